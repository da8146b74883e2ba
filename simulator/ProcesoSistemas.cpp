/*
 * Plays the scripted side of a detection session on channel 0x00: each request is matched by its
 * text and answered with values taken from the scenario's "systems" object. The constructor reads
 * and checks the keys up front, so a value it refuses stops the process from being created and
 * does not surface in mid-session. atender() then tries the fixed requests first and the numeric
 * action frames last, appends the replies to salidas in sending order and returns whether it took
 * the frame. After construction the only state that changes is the count of error frames still to
 * be sent.
 */
#include "simulator/ProcesoSistemas.h"

#include <QJsonArray>
#include <QSet>
#include <QString>

#include <stdexcept>

namespace korvex::sim {

namespace {

// Declared noreturn because the readers below call it in mid-function and carry on as if the bad
// case were gone.
[[noreturn]] void error(const QString& textoSistemas)
{
    throw std::runtime_error(textoSistemas.toStdString());
}

int32_t enteroSistemas(const QJsonObject& o, const char* clave, int32_t defecto, int32_t minimo, int32_t maximo)
{
    if (!o.contains(QLatin1String(clave)))
        return defecto;
    const QJsonValue v = o[QLatin1String(clave)];
    // toInteger() gives 0 for a number with a fraction, so 1.5 is compared with 0 and refused. The
    // range is tested on the 64-bit value, before the cast to int32_t could cut it.
    if (!v.isDouble() || v.toDouble() != static_cast<double>(v.toInteger()) || v.toInteger() < minimo ||
        v.toInteger() > maximo)
        error(QStringLiteral("systems.%1: a whole number from %2 to %3 is expected").arg(clave).arg(minimo).arg(maximo));
    return static_cast<int32_t>(v.toInteger());
}

QString textoSistemas(const QJsonObject& o, const char* clave, const QString& defecto)
{
    if (!o.contains(QLatin1String(clave)))
        return defecto;
    if (!o[QLatin1String(clave)].isString())
        error(QStringLiteral("systems.%1: a text is expected").arg(clave));
    return o[QLatin1String(clave)].toString();
}

QStringList textosSistemas(const QJsonObject& o, const char* clave)
{
    QStringList r;
    // An absent key reads as an empty array, so the result is then an empty list.
    for (const QJsonValue& v : o[QLatin1String(clave)].toArray()) {
        if (!v.isString())
            error(QStringLiteral("systems.%1: texts are expected").arg(clave));
        r << v.toString();
    }
    return r;
}

// The action code of an action frame (reference 4, multiplexer 5, code 4, parent 4, demo flag 1, all
// digits); -1 for any other text.
int32_t codigoAccion(const QString& t)
{
    if (t.size() != 18)
        return -1;
    for (const QChar c : t)
        if (!c.isDigit())
            return -1;
    // The code starts after the reference and the multiplexer, 4 + 5 characters in:
    // "000100002015000001" gives "0150", that is 150.
    return t.mid(9, 4).toInt();
}

class ProcesoSistemas : public Proceso {
public:
    explicit ProcesoSistemas(const QJsonObject& o)
    {
        // Without this check a misspelt key would go unnoticed and leave its default in force.
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!QSet<QString>{"startup", "startupValues", "detect", "errorFrames", "errorMessage", "group",
                               "actions", "actionsInject", "mac", "macInject"}
                     .contains(it.key()))
                error(QStringLiteral("systems: unknown key \"%1\"").arg(it.key()));
        inicio_ = enteroSistemas(o, "startup", -1, -1, 99999);
        valoresInicio_ = textosSistemas(o, "startupValues");
        deteccion_ = textoSistemas(o, "detect", QString());
        erroresPendientes_ = enteroSistemas(o, "errorFrames", 0, 0, 1000);
        mensajeError_ = enteroSistemas(o, "errorMessage", 1514, 0, 99999);
        grupo_ = enteroSistemas(o, "group", -1, -1, 9999);
        acciones_ = textosSistemas(o, "actions");
        // The "AP" answer joins the codes without a separator, so only their fixed width of 4 lets
        // them be told apart again.
        for (const QString& a : acciones_)
            if (a.size() != 4)
                error(QStringLiteral("systems.actions: codes of 4 characters are expected"));
        inyeccionAcciones_ = textoSistemas(o, "actionsInject", QStringLiteral("none"));
        if (!QSet<QString>{"none", "error", "descon", "silence", "early"}.contains(inyeccionAcciones_))
            error(QStringLiteral("systems.actionsInject: unknown failure \"%1\"").arg(inyeccionAcciones_));
        mac_ = textoSistemas(o, "mac", QString());
        inyeccionMAC_ = textoSistemas(o, "macInject", QStringLiteral("none"));
        if (!QSet<QString>{"none", "short", "silence"}.contains(inyeccionMAC_))
            error(QStringLiteral("systems.macInject: unknown failure \"%1\"").arg(inyeccionMAC_));
    }

    bool atender(const std::string& t, std::vector<Salida>& salidas) override
    {
        if (t.size() < 2 || t[0] != '\0')
            return false;
        const QString pet = QString::fromLatin1(t.data() + 1, qsizetype(t.size() - 1));
        // With inicio_ at -1 an "INIT" matches none of the branches below either, and ends in the
        // final return false.
        if (pet.startsWith(QLatin1String("INIT")) && inicio_ >= 0) {
            enviar(salidas, QStringLiteral("I%1").arg(inicio_, 5, 10, QLatin1Char('0')));
            // The frame index has two digits, counted from 0: "PN-1" as the first value goes out
            // as "V00APN-1". The value is filled in by the last arg(), so a "%1" inside it is not
            // taken for a placeholder.
            for (qsizetype i = 0; i < valoresInicio_.size(); ++i)
                enviar(salidas, QStringLiteral("V%1A%2").arg(i, 2, 10, QLatin1Char('0')).arg(valoresInicio_[i]));
            return true;
        }
        if (pet.startsWith(QLatin1String("VRT"))) {
            enviar(salidas, QStringLiteral("OKVRT"));
            return true;
        }
        if (pet == QLatin1String("DESCON")) {
            enviar(salidas, QStringLiteral("OKDESCON"));
            return true;
        }
        if (pet == QLatin1String("BT1") && !mac_.isEmpty()) {
            // An injected silence still returns true: the request counts as taken, it just gets no
            // reply.
            if (inyeccionMAC_ == QLatin1String("silence"))
                return true;
            QString r = QStringLiteral("BT101") + mac_;
            if (inyeccionMAC_ == QLatin1String("short"))
                r.chop(1);
            enviar(salidas, r);
            return true;
        }
        const int32_t codigo = codigoAccion(pet);
        // Detection is tested before the group, so with "detect" set a code 0 never reaches the
        // group branch, even if "group" is 0.
        if (codigo == 0 && !deteccion_.isEmpty()) {
            // The count is used up across requests and an "INIT" does not restore it: with
            // "errorFrames" 2 the first two requests get "I01514" by default and the third gets
            // the detection answer.
            if (erroresPendientes_ > 0) {
                --erroresPendientes_;
                enviar(salidas, QStringLiteral("I%1").arg(mensajeError_, 5, 10, QLatin1Char('0')));
            } else {
                enviar(salidas, deteccion_);
            }
            return true;
        }
        // -1 means both "not an action frame" and "no group configured"; the test for codigo >= 0
        // keeps those two from matching each other.
        if (codigo >= 0 && codigo == grupo_) {
            if (inyeccionAcciones_ == QLatin1String("silence"))
                return true;
            if (inyeccionAcciones_ == QLatin1String("error")) {
                enviar(salidas, QStringLiteral("I%1").arg(mensajeError_, 5, 10, QLatin1Char('0')));
                return true;
            }
            if (inyeccionAcciones_ == QLatin1String("descon")) {
                enviar(salidas, QStringLiteral("OKDESCON"));
                return true;
            }
            // This case does not return: the extra "M" goes out first and the normal list with its
            // closing "M" follows.
            if (inyeccionAcciones_ == QLatin1String("early"))
                enviar(salidas, QStringLiteral("M"));
            // Two codes "0101" and "A001" give "AP020101A001": a two-digit count, then the codes.
            enviar(salidas, QStringLiteral("AP%1").arg(acciones_.size(), 2, 10, QLatin1Char('0')) + acciones_.join(QString()));
            enviar(salidas, QStringLiteral("M"));
            return true;
        }
        return false;
    }

private:
    static void enviar(std::vector<Salida>& salidas, const QString& textoSistemas)
    {
        Salida s;
        s.bytes = Simulador::tramaCanal(0x00, textoSistemas.toLatin1().toStdString());
        salidas.push_back(std::move(s));
    }

    int32_t inicio_ = -1;
    QStringList valoresInicio_;
    QString deteccion_;
    int32_t erroresPendientes_ = 0;
    int32_t mensajeError_ = 1514;
    int32_t grupo_ = -1;
    QStringList acciones_;
    QString inyeccionAcciones_;
    QString mac_;
    QString inyeccionMAC_;
};

} // namespace

std::unique_ptr<Proceso> crearProcesoSistemas(const QJsonObject& documento)
{
    if (!documento.contains(QStringLiteral("systems")))
        return nullptr;
    // A "systems" key that is present but null also ends here; only a missing key yields no
    // process.
    if (!documento[QStringLiteral("systems")].isObject())
        error(QStringLiteral("systems: an object is expected"));
    return std::make_unique<ProcesoSistemas>(documento[QStringLiteral("systems")].toObject());
}

} // namespace korvex::sim
