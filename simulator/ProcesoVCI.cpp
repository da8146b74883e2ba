/*
 * Simulates the VCI's start-up handshake and voltage query on channel 0x00, driven by the
 * scenario's "vci" object. An "INIT" request leads to the configured preliminary texts and then to
 * either an injected failure or the start-up sequence, which is one message frame followed by the
 * numbered value frames. Some failures apply only to the first "INIT", so the process counts them,
 * and that counter is its only state that changes after construction. In the "modo2" case the
 * sequence can also be obtained with "ST71".
 */
#include "simulator/ProcesoVCI.h"

#include <QJsonArray>
#include <QSet>

#include <stdexcept>
#include <vector>

namespace korvex::sim {

namespace {

[[noreturn]] void error(const QString& textoVCI)
{
    throw std::runtime_error(textoVCI.toStdString());
}

QJsonObject objeto(const QJsonObject& documento)
{
    // value() gives an undefined value for a missing key, which isObject() refuses like any other
    // wrong type.
    const QJsonValue v = documento.value(QLatin1String("vci"));
    if (!v.isObject())
        error(QStringLiteral("vci: an object is expected"));
    return v.toObject();
}

int32_t mensaje(const QJsonObject& o, const char* clave, int32_t defecto)
{
    if (!o.contains(QLatin1String(clave)))
        return defecto;
    const QJsonValue v = o[QLatin1String(clave)];
    // The upper limit matches the five digits mensajeI() pads to, so each accepted id gives a
    // frame of the same length. A fraction fails the comparison because toInteger() then returns
    // 0.
    if (!v.isDouble() || v.toDouble() != static_cast<double>(v.toInteger()) || v.toInteger() < 0 ||
        v.toInteger() > 99999)
        error(QStringLiteral("vci.%1: a message id from 0 to 99999 is expected").arg(clave));
    return static_cast<int32_t>(v.toInteger());
}

// An empty valores means that any text is accepted. The default is returned before the check, so
// it is not compared with the list.
QString textoVCI(const QJsonObject& o, const char* clave, const QString& defecto, const QSet<QString>& valores = {})
{
    if (!o.contains(QLatin1String(clave)))
        return defecto;
    const QJsonValue v = o[QLatin1String(clave)];
    if (!v.isString())
        error(QStringLiteral("vci.%1: a text is expected").arg(clave));
    if (!valores.isEmpty() && !valores.contains(v.toString()))
        error(QStringLiteral("vci.%1: unknown value \"%2\"").arg(clave, v.toString()));
    return v.toString();
}

// An absent key gives the default, while an empty list is kept as empty: "values": [] makes a
// start-up with no value frames.
std::vector<QString> textosVCI(const QJsonObject& o, const char* clave, std::vector<QString> defecto)
{
    if (!o.contains(QLatin1String(clave)))
        return defecto;
    const QJsonValue v = o[QLatin1String(clave)];
    if (!v.isArray())
        error(QStringLiteral("vci.%1: a list of texts is expected").arg(clave));
    std::vector<QString> r;
    for (const QJsonValue& e : v.toArray()) {
        if (!e.isString() || e.toString().isEmpty())
            error(QStringLiteral("vci.%1: a list of texts is expected").arg(clave));
        r.push_back(e.toString());
    }
    return r;
}

class ProcesoVCI : public Proceso {
public:
    explicit ProcesoVCI(const QJsonObject& o)
    {
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!QSet<QString>{"startup", "values", "before", "inject", "errorMessage", "voltage", "voltageInject"}
                     .contains(it.key()))
                error(QStringLiteral("vci: unknown key \"%1\"").arg(it.key()));
        arranque_ = mensaje(o, "startup", 1501);
        valores_ = textosVCI(o, "values", {"KVX200", "120000", "3.10", "VL8", "1.04"});
        antes_ = textosVCI(o, "before", {});
        inyeccion_ = textoVCI(o, "inject", QStringLiteral("none"), {"none", "error", "busy", "modo2", "silence"});
        mensajeError_ = mensaje(o, "errorMessage", 1514);
        // The voltage is held as raw bytes, not as text, because it is appended unchanged to the
        // "VOLT" reply.
        const std::string v = deHex(textoVCI(o, "voltage", QStringLiteral("02 3A")));
        if (v.size() != 2)
            error(QStringLiteral("vci.voltage: two bytes in hexadecimal are expected"));
        voltaje_ = v;
        silencioVoltaje_ = textoVCI(o, "voltageInject", QStringLiteral("none"), {"none", "silence"}) == "silence";
    }

    bool atender(const std::string& t, std::vector<Salida>& salidas) override
    {
        if (t.size() < 2 || t[0] != '\0')
            return false;
        const std::string textoVCI = t.substr(1);
        if (textoVCI.rfind("INIT", 0) == 0) {
            // Counted before any branch, so the first request is seen as 1 whatever is injected.
            ++inits_;
            // These go out on each "INIT" and ahead of the injection tests, so they are sent even
            // when "silence" suppresses the rest.
            for (const QString& a : antes_)
                enviar(salidas, a.toLatin1().toStdString());
            if (inyeccion_ == QLatin1String("silence"))
                return true;
            // Only the first "INIT" is turned away; a repeated one falls through to the normal
            // start-up.
            if (inits_ == 1 && inyeccion_ == QLatin1String("busy")) {
                enviar(salidas, "MF");
                return true;
            }
            // After this reply the start-up comes with "ST71", or with a second "INIT", which no
            // longer matches here.
            if (inits_ == 1 && inyeccion_ == QLatin1String("modo2")) {
                enviar(salidas, "MODO2");
                return true;
            }
            // Unlike the two cases above this one has no count, so each retry gets the same error
            // frame.
            if (inyeccion_ == QLatin1String("error")) {
                enviar(salidas, mensajeI(mensajeError_));
                return true;
            }
            arranqueVCI(salidas);
            return true;
        }
        // Taken in every mode but answered only under "modo2"; no earlier "INIT" is required for
        // the answer.
        if (textoVCI == "ST71") {
            if (inyeccion_ == QLatin1String("modo2"))
                arranqueVCI(salidas);
            return true;
        }
        if (textoVCI == "DESCON") {
            enviar(salidas, "OKDESCON");
            return true;
        }
        if (textoVCI == "VOLT") {
            // The request is claimed even when it is left unanswered, so the caller sees true in
            // both cases.
            if (!silencioVoltaje_)
                enviar(salidas, "VOLT" + voltaje_);
            return true;
        }
        return false;
    }

private:
    // Pads the id with zeros to five digits: 42 becomes "I00042".
    static std::string mensajeI(int32_t id)
    {
        return QStringLiteral("I%1").arg(id, 5, 10, QLatin1Char('0')).toStdString();
    }

    static void enviar(std::vector<Salida>& salidas, const std::string& textoVCI)
    {
        Salida s;
        s.bytes = Simulador::tramaCanal(0x00, textoVCI);
        salidas.push_back(std::move(s));
    }

    // Shared by "INIT" and "ST71" so that both give the same frames in the same order: the message
    // first, then the values numbered from "V00A". With the defaults that is "I01501",
    // "V00AKVX200" and four more.
    void arranqueVCI(std::vector<Salida>& salidas) const
    {
        enviar(salidas, mensajeI(arranque_));
        for (size_t i = 0; i < valores_.size(); ++i)
            enviar(salidas,
                   QStringLiteral("V%1A%2").arg(static_cast<int>(i), 2, 10, QLatin1Char('0')).arg(valores_[i]).toLatin1().toStdString());
    }

    int32_t arranque_ = 1501;
    std::vector<QString> valores_;
    std::vector<QString> antes_;
    QString inyeccion_;
    int32_t mensajeError_ = 1514;
    std::string voltaje_;
    bool silencioVoltaje_ = false;
    // Number of "INIT" requests seen during the life of the process; nothing resets it, so a
    // "busy" or "modo2" reply to "INIT" happens once per process.
    int32_t inits_ = 0;
};

} // namespace

std::unique_ptr<Proceso> crearProcesoVCI(const QJsonObject& documento)
{
    if (!documento.contains(QLatin1String("vci")))
        return nullptr;
    // objeto() throws before the process is built if "vci" is not an object.
    return std::make_unique<ProcesoVCI>(objeto(documento));
}

} // namespace korvex::sim
