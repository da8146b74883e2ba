/*
 * Plays the receiving side of a firmware download on channel 0x06, answering each text and putting
 * in at most one kind of failure chosen by the scenario. The constructor checks the whole
 * configuration, so a bad one fails before any frame is exchanged. After that, atender maps each
 * request to an answer; "ST_PIC" starts a new count of records, and that count decides which
 * record the "nok" and "busy" failures hit. The order of the requests is not enforced: a record or
 * "FINPIC" is answered whenever it comes.
 */
#include "simulator/ProcesoCargaPIC.h"

#include <QSet>
#include <QString>

#include <stdexcept>

namespace korvex::sim {

namespace {

[[noreturn]] void error(const QString& texto)
{
    throw std::runtime_error(texto.toStdString());
}

class ProcesoCargaPIC : public Proceso {
public:
    explicit ProcesoCargaPIC(const QJsonObject& o)
    {
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!QSet<QString>{"version", "inject", "at"}.contains(it.key()))
                error(QStringLiteral("pic: unknown key \"%1\"").arg(it.key()));
        version_ = entero(o, "version", 9, 0, 99);
        en_ = entero(o, "at", 1, 1, 100000);
        // toString falls back to its default for a value of another type as well, so without this
        // test a number would pass as "none".
        if (o.contains("inject") && !o["inject"].isString())
            error(QStringLiteral("pic.inject: a text is expected"));
        inyeccion_ = o["inject"].toString(QStringLiteral("none"));
        if (!QSet<QString>{"none", "md", "np", "silence", "modo2", "nokpic", "nok", "busy", "nokfin"}.contains(inyeccion_))
            error(QStringLiteral("pic.inject: unknown failure \"%1\"").arg(inyeccion_));
    }

    // True means the request was dealt with, even if nothing was added to salidas; that is how
    // "silence" swallows "ST_PIC". False leaves salidas untouched.
    bool atender(const std::string& t, std::vector<Salida>& salidas) override
    {
        if (t.size() < 2 || t[0] != '\x06')
            return false;
        const std::string texto = t.substr(1);
        if (texto == "OFF_PIC") {
            // The flag is set by the first "OFF_PIC" and not cleared again, not even by "ST_PIC",
            // so "MODO2" is sent once in the life of the object.
            enviar(salidas, inyeccion_ == QLatin1String("modo2") && !modo2Enviado_ ? "MODO2" : "OK");
            modo2Enviado_ = true;
        } else if (texto == "ST71") {
            enviar(salidas, "OK");
        } else if (texto == "ST_PIC") {
            // Both are reset so that "at" counts from the first record of each download and the
            // failure happens again in a repeated one.
            registro_ = 0;
            ocupado_ = false;
            // "silence" matches none of the three branches and sends nothing. The version is
            // padded to two digits, which its limit of 99 guarantees is enough.
            if (inyeccion_ == QLatin1String("md"))
                enviar(salidas, "PIC_MD");
            else if (inyeccion_ == QLatin1String("np"))
                enviar(salidas, "PIC_NP");
            else if (inyeccion_ != QLatin1String("silence"))
                enviar(salidas, "PIC_" + QStringLiteral("%1").arg(version_, 2, 10, QLatin1Char('0')).toStdString());
        } else if (texto == "PIC") {
            enviar(salidas, inyeccion_ == QLatin1String("nokpic") ? "NOKPIC" : "OKPIC");
        } else if (!texto.empty() && texto[0] == ':') {
            // registro_ holds the records already counted, so the one arriving now is registro_ +
            // 1: with "at" 3 this is true when two have been counted.
            const bool este = registro_ + 1 == en_;
            if (inyeccion_ == QLatin1String("busy") && este && !ocupado_) {
                // Returns before the count goes up, so the repetition is still record "at";
                // ocupado_ then lets it through to "OK".
                ocupado_ = true;
                enviar(salidas, "MF");
                return true;
            }
            // A record answered "NOK" is counted too, so sending it again makes it the next record
            // and it gets "OK".
            ++registro_;
            enviar(salidas, inyeccion_ == QLatin1String("nok") && este ? "NOK" : "OK");
        } else if (texto == "FINPIC") {
            enviar(salidas, inyeccion_ == QLatin1String("nokfin") ? "NOKFINPIC" : "OKFINPIC");
        } else {
            return false;
        }
        return true;
    }

private:
    static int32_t entero(const QJsonObject& o, const char* clave, int32_t defecto, int32_t minimo, int32_t maximo)
    {
        if (!o.contains(QLatin1String(clave)))
            return defecto;
        const QJsonValue v = o[QLatin1String(clave)];
        if (!v.isDouble() || v.toDouble() != static_cast<double>(v.toInteger()) || v.toInteger() < minimo ||
            v.toInteger() > maximo)
            error(QStringLiteral("pic.%1: a whole number from %2 to %3 is expected").arg(clave).arg(minimo).arg(maximo));
        return static_cast<int32_t>(v.toInteger());
    }

    static void enviar(std::vector<Salida>& salidas, const std::string& texto)
    {
        Salida s;
        s.bytes = Simulador::tramaCanal(0x06, texto);
        salidas.push_back(std::move(s));
    }

    int32_t version_ = 9;
    int32_t en_ = 1;
    QString inyeccion_;
    int32_t registro_ = 0;
    bool ocupado_ = false;
    bool modo2Enviado_ = false;
};

} // namespace

std::unique_ptr<Proceso> crearProcesoCargaPIC(const QJsonObject& documento)
{
    // A "pic" key with the value null counts as present and is refused below as not being an
    // object.
    if (!documento.contains(QStringLiteral("pic")))
        return nullptr;
    if (!documento[QStringLiteral("pic")].isObject())
        error(QStringLiteral("pic: an object is expected"));
    return std::make_unique<ProcesoCargaPIC>(documento[QStringLiteral("pic")].toObject());
}

} // namespace korvex::sim
