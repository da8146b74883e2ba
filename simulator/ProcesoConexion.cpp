/*
 * Simulates the dialogue that connects a control unit, on channel 0x00. A connection request sends
 * the configured preliminary frames and then either waits for "VAL", when the unit is set as
 * unknown, or goes straight on. From there siguiente sends one menu at a time, each waiting for an
 * "OPC" text, and finally the closing answer. The flags esperaVAL_ and enMenu_ record which reply
 * is awaited, so the same text out of turn is declined.
 */
#include "simulator/ProcesoConexion.h"

#include <QJsonArray>
#include <QSet>

#include <algorithm>

#include <stdexcept>
#include <vector>

namespace korvex::sim {

namespace {

[[noreturn]] void error(const QString& texto)
{
    throw std::runtime_error(texto.toStdString());
}

// The default is returned as it stands, without the range test; limits apply to values written in
// the scenario.
int32_t enteroConexion(const QJsonObject& o, const char* clave, int32_t defecto, int32_t minimo, int32_t maximo)
{
    if (!o.contains(QLatin1String(clave)))
        return defecto;
    const QJsonValue v = o[QLatin1String(clave)];
    if (!v.isDouble() || v.toDouble() != static_cast<double>(v.toInteger()) || v.toInteger() < minimo ||
        v.toInteger() > maximo)
        error(QStringLiteral("connection.%1: a whole number from %2 to %3 is expected").arg(clave).arg(minimo).arg(maximo));
    return static_cast<int32_t>(v.toInteger());
}

// An absent key gives an empty list. Empty entries are refused, and the texts become Latin-1, one
// byte per character, as the frames carry them.
std::vector<std::string> textos(const QJsonObject& o, const char* clave)
{
    std::vector<std::string> r;
    if (!o.contains(QLatin1String(clave)))
        return r;
    const QJsonValue v = o[QLatin1String(clave)];
    if (!v.isArray())
        error(QStringLiteral("connection.%1: a list of texts is expected").arg(clave));
    for (const QJsonValue& e : v.toArray()) {
        if (!e.isString() || e.toString().isEmpty())
            error(QStringLiteral("connection.%1: a list of texts is expected").arg(clave));
        r.push_back(e.toString().toLatin1().toStdString());
    }
    return r;
}

// Message ids travel as five digits: 1514 becomes "01514". The upper limit of 99999 in the
// constructor keeps them from growing longer.
std::string cinco(int32_t id)
{
    return QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0')).toStdString();
}

class ProcesoConexion : public Proceso {
public:
    explicit ProcesoConexion(const QJsonObject& o)
    {
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!QSet<QString>{"before", "deadMux", "noAnswerMessage", "info", "unknown", "interactivity",
                               "unknownMessage", "menus", "menuMessage", "inject"}
                     .contains(it.key()))
                error(QStringLiteral("connection: unknown key \"%1\"").arg(it.key()));
        antes_ = textos(o, "before");
        for (const std::string& m : textos(o, "deadMux")) {
            // The codes are compared as text with five characters of the request, so "1" could not
            // match "00001"; the exact form is demanded here.
            if (m.size() != 5 || m.find_first_not_of("0123456789") != std::string::npos)
                error(QStringLiteral("connection.deadMux: multiplexer codes of 5 digits are expected"));
            muxMuertos_.push_back(m);
        }
        sinRespuesta_ = enteroConexion(o, "noAnswerMessage", 1514, 0, 99999);
        // -1 stands for no information frame, because 0 is a valid message id.
        info_ = enteroConexion(o, "info", -1, -1, 99999);
        desconocida_ = enteroConexion(o, "unknown", 0, 0, 5);
        if (desconocida_ != 0 && desconocida_ != 4 && desconocida_ != 5)
            error(QStringLiteral("connection.unknown: 0, 4 or 5 is expected"));
        interactividad_ = enteroConexion(o, "interactivity", 1, 0, 99);
        // Must follow the reading of desconocida_, on which its default depends: 1562 for
        // treatment 5, otherwise 1561.
        mensajeDesconocida_ = enteroConexion(o, "unknownMessage", desconocida_ == 5 ? 1562 : 1561, 0, 99999);
        menus_ = enteroConexion(o, "menus", 0, 0, 99);
        mensajeMenu_ = enteroConexion(o, "menuMessage", 1563, 0, 99999);
        const QString inyeccion = o.value(QLatin1String("inject")).toString(QStringLiteral("none"));
        if (inyeccion != QLatin1String("none") && inyeccion != QLatin1String("descon"))
            error(QStringLiteral("connection.inject: unknown failure \"%1\"").arg(inyeccion));
        descon_ = inyeccion == QLatin1String("descon");
    }

    bool atender(const std::string& t, std::vector<Salida>& salidas) override
    {
        if (t.size() < 2 || t[0] != '\0')
            return false;
        const std::string texto = t.substr(1);
        if (esConexion(texto)) {
            // The multiplexer code sits at offset 4. In "000100001000000000" it is "00001"; if
            // that is listed, the error frame is the whole answer and none of the frames below is
            // sent.
            if (std::find(muxMuertos_.begin(), muxMuertos_.end(), texto.substr(4, 5)) != muxMuertos_.end()) {
                enviar(salidas, "I" + cinco(sinRespuesta_));
                return true;
            }
            for (const std::string& a : antes_)
                enviar(salidas, a);
            if (info_ >= 0)
                enviar(salidas, "I" + cinco(info_));
            // Refilled at each connection, so connecting again goes through all the menus once
            // more.
            menusPendientes_ = menus_;
            if (desconocida_ != 0) {
                // The menus and the closing answer are held back until "VAL". With the default
                // values the frame is "Y0101561".
                esperaVAL_ = true;
                enviar(salidas, "Y" + QStringLiteral("%1").arg(interactividad_, 2, 10, QLatin1Char('0')).toStdString() +
                                    cinco(mensajeDesconocida_));
                return true;
            }
            siguiente(salidas);
            return true;
        }
        // Without the flag a "VAL" would send the next menu or the closing answer with no question
        // pending; here it is declined instead.
        if (texto == "VAL" && esperaVAL_) {
            esperaVAL_ = false;
            siguiente(salidas);
            return true;
        }
        if (texto.rfind("OPC", 0) == 0 && enMenu_) {
            // Cleared before the call because siguiente sets it again when another menu follows.
            // The option after "OPC" is not looked at.
            enMenu_ = false;
            siguiente(salidas);
            return true;
        }
        // Answered at any moment, also while a menu or a "VAL" is pending, and without changing
        // either.
        if (texto.rfind("VRT", 0) == 0) {
            enviar(salidas, "OKVRT");
            return true;
        }
        return false;
    }

private:
    // An action frame of code 0.
    static bool esConexion(const std::string& texto)
    {
        // The code is the four digits at offset 9, after the reference (4) and the multiplexer
        // (5); other action codes are declined.
        return texto.size() == 18 && texto.find_first_not_of("0123456789") == std::string::npos &&
               texto.substr(9, 4) == "0000";
    }

    static void enviar(std::vector<Salida>& salidas, const std::string& texto)
    {
        Salida s;
        s.bytes = Simulador::tramaCanal(0x00, texto);
        salidas.push_back(std::move(s));
    }

    // The next menu, or the end of the connection.
    void siguiente(std::vector<Salida>& salidas)
    {
        // With "menus" 2, the connection sends the first menu, the first "OPC" brings the second,
        // and the second "OPC" brings the closing answer.
        if (menusPendientes_ > 0) {
            --menusPendientes_;
            enMenu_ = true;
            enviar(salidas, "S01" + cinco(mensajeMenu_));
            return;
        }
        // Reached with no menus left, so "OKDESCON" too comes after all of them.
        enviar(salidas, descon_ ? "OKDESCON" : "M");
    }

    std::vector<std::string> antes_;
    std::vector<std::string> muxMuertos_;
    int32_t sinRespuesta_ = 1514;
    int32_t info_ = -1;
    int32_t desconocida_ = 0;
    int32_t interactividad_ = 1;
    int32_t mensajeDesconocida_ = 1561;
    int32_t menus_ = 0;
    int32_t mensajeMenu_ = 1563;
    bool descon_ = false;
    // State of the dialogue under way; the fields above are set in the constructor and not changed
    // later.
    int32_t menusPendientes_ = 0;
    bool esperaVAL_ = false;
    bool enMenu_ = false;
};

} // namespace

std::unique_ptr<Proceso> crearProcesoConexion(const QJsonObject& documento)
{
    const QJsonValue v = documento.value(QLatin1String("connection"));
    // Only an absent key means no process: a JSON null is not undefined and is refused below.
    if (v.isUndefined())
        return nullptr;
    if (!v.isObject())
        error(QStringLiteral("connection: an object is expected"));
    return std::make_unique<ProcesoConexion>(v.toObject());
}

} // namespace korvex::sim
