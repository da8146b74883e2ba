/*
 * Reads the scenario's "eobd" object once into settled members and then answers session frames
 * from them, turning each request into queued frames on channel 0. The constructor checks every
 * setting, so the answering code relies on widths and ranges already enforced. Requests are tried
 * in a fixed order: protocol, group action, other actions, and last the two texts that only count
 * once an action has started values. A false result means the frame was not handled here, and
 * nothing has been queued for it.
 */
#include "simulator/ProcesoEOBD.h"

#include <QJsonArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace korvex::sim {

namespace {

[[noreturn]] void error(const QString& texto)
{
    throw std::runtime_error(texto.toStdString());
}

// An absent key returns the default without a range check. toInteger() yields 0 for a number with
// a fraction, so 6.5 differs from its integer form and is refused instead of rounded.
int32_t enteroEOBD(const QJsonObject& o, const char* clave, int32_t defecto, int32_t minimo, int32_t maximo)
{
    if (!o.contains(QLatin1String(clave)))
        return defecto;
    const QJsonValue v = o[QLatin1String(clave)];
    if (!v.isDouble() || v.toDouble() != static_cast<double>(v.toInteger()) || v.toInteger() < minimo ||
        v.toInteger() > maximo)
        error(QStringLiteral("eobd.%1: a whole number from %2 to %3 is expected").arg(clave).arg(minimo).arg(maximo));
    return static_cast<int32_t>(v.toInteger());
}

QStringList textosEOBD(const QJsonObject& o, const char* clave, const QStringList& defecto)
{
    if (!o.contains(QLatin1String(clave)))
        return defecto;
    const QJsonValue v = o[QLatin1String(clave)];
    if (!v.isArray())
        error(QStringLiteral("eobd.%1: a list of texts is expected").arg(clave));
    QStringList r;
    for (const QJsonValue& e : v.toArray()) {
        if (!e.isString())
            error(QStringLiteral("eobd.%1: a list of texts is expected").arg(clave));
        r << e.toString();
    }
    return r;
}

// Pads to at least five digits, so 88 becomes "00088". Longer numbers are not cut; the limit of
// 99999 on the message settings keeps the width fixed.
QString cincoEOBD(int32_t n)
{
    return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

class ProcesoEOBD : public Proceso {
public:
    explicit ProcesoEOBD(const QJsonObject& o)
    {
        // An unknown key stops the load, so a misspelt setting cannot silently fall back to its
        // default.
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!QSet<QString>{"protocol", "group", "actions", "valueMessage", "values", "valueFrames", "skip", "inject",
                               "errorMessage"}
                     .contains(it.key()))
                error(QStringLiteral("eobd: unknown key \"%1\"").arg(it.key()));
        protocolo_ = enteroEOBD(o, "protocol", 6, 0, 99);
        grupo_ = enteroEOBD(o, "group", 950, 1, 9999);
        acciones_ = textosEOBD(o, "actions", {QStringLiteral("0951")});
        // The codes are joined without separators in the "AP" frame, so each must fill exactly
        // four characters.
        for (const QString& a : acciones_)
            if (a.size() != 4)
                error(QStringLiteral("eobd.actions: codes of 4 characters are expected"));
        // The count is sent as two digits, which is why 99 is the limit.
        if (acciones_.size() > 99)
            error(QStringLiteral("eobd.actions: at most 99 codes"));
        mensajeValor_ = enteroEOBD(o, "valueMessage", 1520, 0, 99999);
        valores_ = textosEOBD(o, "values", {QStringLiteral("88")});
        if (valores_.size() > 99)
            error(QStringLiteral("eobd.values: at most 99 values"));
        tramasValor_ = enteroEOBD(o, "valueFrames", 6, 0, 1000);
        mensajeError_ = enteroEOBD(o, "errorMessage", 1514, 0, 99999);
        const QJsonValue omitir = o.value(QLatin1String("skip"));
        // An absent "skip" means 1028, while an empty list skips nothing.
        if (omitir.isUndefined()) {
            omitir_ = {1028};
        } else {
            if (!omitir.isArray())
                error(QStringLiteral("eobd.skip: a list of action codes is expected"));
            for (const QJsonValue& v : omitir.toArray()) {
                if (!v.isDouble() || v.toInteger() < 0 || v.toInteger() > 9999)
                    error(QStringLiteral("eobd.skip: a list of action codes is expected"));
                omitir_.insert(static_cast<int32_t>(v.toInteger()));
            }
        }
        const QJsonValue iny = o.value(QLatin1String("inject"));
        if (!iny.isUndefined()) {
            if (!iny.isString() || !QSet<QString>{"none", "error"}.contains(iny.toString()))
                error(QStringLiteral("eobd.inject: \"none\" or \"error\" is expected"));
            errorProtocolo_ = iny.toString() == QLatin1String("error");
        }
    }

    // Checks the channel byte and strips it before comparing the text.
    bool atender(const std::string& t, std::vector<Salida>& salidas) override
    {
        if (t.size() < 2 || t[0] != '\0')
            return false;
        const QString pet = QString::fromLatin1(t.data() + 1, qsizetype(t.size() - 1));
        if (pet == QLatin1String("PROTOCOL")) {
            enviar(salidas, errorProtocolo_ ? QStringLiteral("I") + cincoEOBD(mensajeError_)
                                            : QStringLiteral("P%1").arg(protocolo_));
            return true;
        }
        const int32_t codigo = codigoAccion(pet);
        // The group code is tested before the skip list, so listing it there has no effect. With
        // the one code "0951" the answer is "AP010951", then "M".
        if (codigo == grupo_) {
            QString ap = QStringLiteral("AP%1").arg(acciones_.size(), 2, 10, QLatin1Char('0'));
            for (const QString& a : acciones_)
                ap += a;
            enviar(salidas, ap);
            enviar(salidas, QStringLiteral("M"));
            return true;
        }
        // The test above 0 rejects both the connection code 0 and the -1 of a text that is no
        // action frame. With the defaults, six rounds of "I01520" and "V00A88" are queued at once,
        // 12 frames in all.
        if (codigo > 0 && !omitir_.contains(codigo)) {
            enValores_ = true;
            for (int32_t i = 0; i < tramasValor_; ++i) {
                enviar(salidas, QStringLiteral("I") + cincoEOBD(mensajeValor_));
                // The replacement works on a copy, so the stored value keeps its "%n" for the next
                // round.
                for (qsizetype j = 0; j < valores_.size(); ++j)
                    enviar(salidas, QStringLiteral("V%1A").arg(j, 2, 10, QLatin1Char('0')) +
                                        QString(valores_[j]).replace(QLatin1String("%n"), QString::number(i + 1)));
            }
            return true;
        }
        if (!enValores_)
            return false;
        // Nothing is sent, and the value state stays on so that a following "VAL" still gets its
        // "M".
        if (pet == QLatin1String("STOP"))
            return true;
        if (pet == QLatin1String("VAL")) {
            enValores_ = false;
            enviar(salidas, QStringLiteral("M"));
            return true;
        }
        return false;
    }

private:
    // The action code of an action frame (18 digits), -1 for any other text.
    static int32_t codigoAccion(const QString& t)
    {
        // The code sits at positions 9 to 12: "122100001095109500" gives 951.
        if (t.size() != 18)
            return -1;
        for (const QChar c : t)
            if (!c.isDigit())
                return -1;
        return t.mid(9, 4).toInt();
    }

    static void enviar(std::vector<Salida>& salidas, const QString& texto)
    {
        Salida s;
        s.bytes = Simulador::tramaCanal(0x00, texto.toLatin1().toStdString());
        salidas.push_back(std::move(s));
    }

    int32_t protocolo_ = 6;
    int32_t grupo_ = 950;
    QStringList acciones_;
    int32_t mensajeValor_ = 1520;
    QStringList valores_;
    int32_t tramasValor_ = 6;
    int32_t mensajeError_ = 1514;
    QSet<int32_t> omitir_;
    bool errorProtocolo_ = false;
    // Set by an action that sends values and cleared by "VAL"; "STOP" and "VAL" are left alone
    // while it is false.
    bool enValores_ = false;
};

} // namespace

// Absence is a normal case and gives null, but a value that is not an object is an error.
std::unique_ptr<Proceso> crearProcesoEOBD(const QJsonObject& documento)
{
    if (!documento.contains(QStringLiteral("eobd")))
        return nullptr;
    if (!documento[QStringLiteral("eobd")].isObject())
        error(QStringLiteral("eobd: an object is expected"));
    return std::make_unique<ProcesoEOBD>(documento[QStringLiteral("eobd")].toObject());
}

} // namespace korvex::sim
