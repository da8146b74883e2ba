/*
 * Plays several control units at once, each with its own connection answers, fault records and
 * delay, kept in a map by the four-digit reference that opens an action frame. An action frame
 * selects the current unit and either connects it (code 0) or starts a fault query. The shorter
 * texts that follow carry no reference, so they go to the unit selected last, until a disconnect
 * clears the selection. The fault frames are built in full when the scenario is read; answering
 * only copies them out, one record per "NEXT". The read position and the pending flags are shared
 * by all units, not kept per unit.
 */
#include "simulator/ProcesoOverview.h"

#include <QJsonArray>
#include <QMap>
#include <QSet>
#include <QString>

#include <stdexcept>
#include <vector>

namespace korvex::sim {

namespace {

[[noreturn]] void error(const QString& textoOverview)
{
    throw std::runtime_error(textoOverview.toStdString());
}

// The default is returned as it is, even outside the range. The caller uses this for "reference",
// where -1 can only mean that the key is absent. The path in "donde" goes into the message, so an
// error names the exact unit or fault.
int32_t enteroOverview(const QJsonObject& o, const QString& donde, const char* clave, int32_t defecto, int32_t minimo,
               int32_t maximo)
{
    if (!o.contains(QLatin1String(clave)))
        return defecto;
    const QJsonValue v = o[QLatin1String(clave)];
    if (!v.isDouble() || v.toDouble() != static_cast<double>(v.toInteger()) || v.toInteger() < minimo ||
        v.toInteger() > maximo)
        error(QStringLiteral("%1.%2: a whole number from %3 to %4 is expected").arg(donde, clave).arg(minimo).arg(maximo));
    return static_cast<int32_t>(v.toInteger());
}

// An absent key and an empty text give the same result, an empty string, and the callers treat
// both as "not set".
QString textoOverview(const QJsonObject& o, const QString& donde, const char* clave)
{
    if (!o.contains(QLatin1String(clave)))
        return QString();
    if (!o[QLatin1String(clave)].isString())
        error(QStringLiteral("%1.%2: a text is expected").arg(donde, clave));
    return o[QLatin1String(clave)].toString();
}

// Refuses any key outside the known set. Each level of the object is checked with its own set, so
// a key put at the wrong level is reported too.
void claves(const QJsonObject& o, const QSet<QString>& conocidas, const QString& donde)
{
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!conocidas.contains(it.key()))
            error(QStringLiteral("%1: unknown key \"%2\"").arg(donde, it.key()));
}

QString cincoOverview(int32_t n)
{
    return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

// One control unit as the scenario describes it. It is filled in the constructor and only read
// afterwards; what changes during a session lives in ProcesoOverview.
struct Unidad {
    // Answer mode by the five-character parameter text of the action frame, so the keys must be
    // written with their leading zeros, as in "00002".
    QMap<QString, QString> parametros;
    int32_t opcion = 1;
    QString referenciaECU;
    // The frames of each fault record: the fault frame, then one value frame per mark.
    std::vector<std::vector<QString>> registros;
    int32_t retardo = 0;
    QString consulta;
};

class ProcesoOverview : public Proceso {
public:
    explicit ProcesoOverview(const QJsonObject& o)
    {
        const QString donde = QStringLiteral("overview");
        claves(o, {"countMessage", "noFaultsMessage", "errorMessage", "menuMessage", "unknownMessage", "faultAction", "units"},
               donde);
        // -1 stands for "not set" and lets every code but 0 start the fault query.
        accionErrores_ = enteroOverview(o, donde, "faultAction", -1, -1, 9999);
        mensajeNumero_ = enteroOverview(o, donde, "countMessage", 1502, 0, 99999);
        mensajeSinErrores_ = enteroOverview(o, donde, "noFaultsMessage", 1503, 0, 99999);
        mensajeError_ = enteroOverview(o, donde, "errorMessage", 1514, 0, 99999);
        mensajeMenu_ = enteroOverview(o, donde, "menuMessage", 2901, 0, 99999);
        mensajeDesconocida_ = enteroOverview(o, donde, "unknownMessage", 2902, 0, 99999);
        const QJsonArray unidades = o["units"].toArray();
        for (qsizetype i = 0; i < unidades.size(); ++i) {
            const QString du = QStringLiteral("overview.units[%1]").arg(i);
            const QJsonObject u = unidades[i].toObject();
            claves(u, {"reference", "parameters", "option", "ecuReference", "faults", "query", "delayMs"}, du);
            Unidad unidad;
            // The range starts at 0, so a scenario cannot give -1 itself; a negative result
            // therefore means that the key is missing.
            const int32_t referencia = enteroOverview(u, du, "reference", -1, 0, 9999);
            if (referencia < 0)
                error(du + QStringLiteral(".reference: needed"));
            const QJsonObject p = u["parameters"].toObject();
            for (auto it = p.begin(); it != p.end(); ++it) {
                const QString modo = it.value().toString();
                // The modes are checked here because conectar() answers any mode it does not
                // recognise with the error frame, which would hide a misspelling.
                if (!QSet<QString>{"ok", "error", "menu", "unknown", "silence"}.contains(modo))
                    error(QStringLiteral("%1.parameters.%2: unknown answer \"%3\"").arg(du, it.key(), modo));
                unidad.parametros.insert(it.key(), modo);
            }
            unidad.opcion = enteroOverview(u, du, "option", 1, 1, 99);
            unidad.referenciaECU = textoOverview(u, du, "ecuReference");
            unidad.retardo = enteroOverview(u, du, "delayMs", 0, 0, 60000);
            unidad.consulta = textoOverview(u, du, "query");
            if (unidad.consulta.isEmpty())
                unidad.consulta = QStringLiteral("normal");
            if (!QSet<QString>{"normal", "zero", "silence"}.contains(unidad.consulta))
                error(QStringLiteral("%1.query: unknown answer \"%2\"").arg(du, unidad.consulta));
            const QJsonArray fallos = u["faults"].toArray();
            for (qsizetype j = 0; j < fallos.size(); ++j) {
                const QString df = du + QStringLiteral(".faults[%1]").arg(j);
                const QJsonObject f = fallos[j].toObject();
                claves(f, {"component", "type", "code", "fmi", "values"}, df);
                // The fields have fixed widths: texts that are too short are padded with blanks
                // and longer ones are cut, so the frame is always 31 characters. Component 20101,
                // type 21001, code "110" and FMI "4" give "C20101 21001102110", eight blanks, "4"
                // and four blanks.
                std::vector<QString> tramas{QStringLiteral("C") + cincoOverview(enteroOverview(f, df, "component", 0, 0, 99999)) +
                                            QLatin1Char(' ') + cincoOverview(enteroOverview(f, df, "type", 0, 0, 99999)) +
                                            QStringLiteral("102") +
                                            textoOverview(f, df, "code").leftJustified(11, QLatin1Char(' '), true) +
                                            textoOverview(f, df, "fmi").leftJustified(5, QLatin1Char(' '), true)};
                const QJsonArray valores = f["values"].toArray();
                // The index in the frame is the position in the list, from 0: the single value "3"
                // becomes "V00A3".
                for (qsizetype k = 0; k < valores.size(); ++k) {
                    if (!valores[k].isString())
                        error(df + QStringLiteral(".values: a list of texts is expected"));
                    tramas.push_back(QStringLiteral("V%1A").arg(k, 2, 10, QLatin1Char('0')) + valores[k].toString());
                }
                unidad.registros.push_back(std::move(tramas));
            }
            // The key is padded to match the first four characters of an action frame, so
            // reference 77 is stored as "0077". If a reference appears twice, the later unit
            // replaces the earlier one.
            unidades_.insert(QStringLiteral("%1").arg(referencia, 4, 10, QLatin1Char('0')), unidad);
        }
    }

    // The order of the tests matters: action frames name their unit and are handled first, the
    // rest needs a current unit. A false result leaves the frame unanswered here.
    bool atender(const std::string& t, std::vector<Salida>& salidas) override
    {
        if (t.size() < 2 || t[0] != '\0')
            return false;
        const QString pet = QString::fromLatin1(t.data() + 1, qsizetype(t.size() - 1));
        if (esAccion(pet) && unidades_.contains(pet.left(4))) {
            // Indexing a QMap that is not const would insert a missing key; the contains() test
            // before it keeps the map unchanged.
            const Unidad& u = unidades_[pet.left(4)];
            const int32_t codigo = pet.mid(9, 4).toInt();
            // With a fault action of 3, a frame with code 4 is turned away before the current unit
            // is changed, so a refused frame does not disturb the running dialogue.
            if (codigo != 0 && accionErrores_ >= 0 && codigo != accionErrores_)
                return false;
            // Both kinds of action select the unit, so a fault query also works without a
            // connection request before it.
            actual_ = pet.left(4);
            if (codigo != 0) {
                consulta(u, salidas);
                return true;
            }
            // A parameter that is not listed falls back to "error".
            parametro_ = pet.mid(4, 5);
            conectar(u, u.parametros.value(parametro_, QStringLiteral("error")), salidas);
            return true;
        }
        if (actual_.isEmpty())
            return false;
        const Unidad& u = unidades_[actual_];
        if (pet.startsWith(QLatin1String("OPC"))) {
            retardo(u, salidas);
            // "OPC03" is read as 3. A text that is not a number gives 0, which can never match
            // because the option is at least 1.
            if (pet.mid(3).toInt() == u.opcion)
                conectado(u, salidas);
            else
                enviar(salidas, QStringLiteral("I") + cincoOverview(mensajeError_));
            return true;
        }
        // Tested before the pending unknown unit: if both flags are set, the first "VAL" ends the
        // fault query and a second one accepts the unit.
        if (pet == QLatin1String("VAL") && enConsulta_) {
            // The end of a fault reading shown on a screen.
            enConsulta_ = false;
            retardo(u, salidas);
            enviar(salidas, QStringLiteral("M"));
            return true;
        }
        if (pet == QLatin1String("VAL") && desconocidaPendiente_) {
            desconocidaPendiente_ = false;
            retardo(u, salidas);
            conectado(u, salidas);
            return true;
        }
        if (pet.startsWith(QLatin1String("VRT"))) {
            retardo(u, salidas);
            enviar(salidas, QStringLiteral("OKVRT"));
            return true;
        }
        if (pet == QLatin1String("NEXT")) {
            // After the last record a "NEXT" is still taken, but neither a delay nor a frame is
            // queued.
            if (siguiente_ < u.registros.size()) {
                retardo(u, salidas);
                // The loop evaluates its range once, so the position moves on by one record, not
                // by one per frame.
                for (const QString& trama : u.registros[siguiente_++])
                    enviar(salidas, trama);
            }
            return true;
        }
        if (pet.startsWith(QLatin1String("DISCONNECT"))) {
            enConsulta_ = false;
            retardo(u, salidas);
            enviar(salidas, QStringLiteral("OKDISCONNECT"));
            // From here on the short texts are refused until another action frame selects a unit.
            actual_.clear();
            return true;
        }
        return false;
    }

private:
    // An action frame: reference (4 digits), multiplexer code (5 characters, letters too), action code and
    // parent (4 digits each), demo flag.
    static bool esAccion(const QString& t)
    {
        if (t.size() != 18)
            return false;
        // Letters are allowed only at positions 4 to 8. The limit of 128 keeps out accented
        // letters, which isLetter() would accept.
        for (qsizetype i = 0; i < t.size(); ++i)
            if (!(t[i].isDigit() || (i >= 4 && i < 9 && t[i].isLetter() && t[i].unicode() < 128)))
                return false;
        return true;
    }

    // Appends a channel 0 frame to the answer; the order of the calls is the order of the frames.
    static void enviar(std::vector<Salida>& salidas, const QString& textoOverview)
    {
        Salida s;
        s.bytes = Simulador::tramaCanal(0x00, textoOverview.toLatin1().toStdString());
        salidas.push_back(std::move(s));
    }

    // Queues the unit's delay as an entry of its own, so it has to be called before the frames it
    // should hold back. A delay of 0 adds no entry.
    static void retardo(const Unidad& u, std::vector<Salida>& salidas)
    {
        if (u.retardo <= 0)
            return;
        Salida s;
        s.tipo = Salida::Tipo::Retardo;
        s.ms = u.retardo;
        salidas.push_back(std::move(s));
    }

    // Shared by a direct connection, the right menu option and an accepted unknown unit. The
    // reference is preceded by its length in three digits: "ABCDE" gives "REF005ABCDE", then "M".
    void conectado(const Unidad& u, std::vector<Salida>& salidas)
    {
        if (!u.referenciaECU.isEmpty())
            enviar(salidas, QStringLiteral("REF%1").arg(u.referenciaECU.size(), 3, 10, QLatin1Char('0')) + u.referenciaECU);
        enviar(salidas, QStringLiteral("M"));
    }

    void conectar(const Unidad& u, const QString& modo, std::vector<Salida>& salidas)
    {
        retardo(u, salidas);
        if (modo == QLatin1String("ok")) {
            conectado(u, salidas);
        } else if (modo == QLatin1String("menu")) {
            enviar(salidas, QStringLiteral("S01") + cincoOverview(mensajeMenu_));
        } else if (modo == QLatin1String("silence")) {
            return;
        } else if (modo == QLatin1String("unknown")) {
            // The connection stays open until "VAL" arrives, which atender() answers through
            // conectado().
            desconocidaPendiente_ = true;
            enviar(salidas, QStringLiteral("Y01") + cincoOverview(mensajeDesconocida_));
        } else {
            enviar(salidas, QStringLiteral("I") + cincoOverview(mensajeError_));
        }
    }

    void consulta(const Unidad& u, std::vector<Salida>& salidas)
    {
        retardo(u, salidas);
        // Each query starts again from the first record, whichever unit was read before.
        siguiente_ = 0;
        // Set before the early returns, so a "VAL" is answered with "M" even after a silent or
        // zero query.
        enConsulta_ = true;
        if (u.consulta == QLatin1String("silence"))
            return;
        // Reports a count of 0 as a number, "I01502" and "V00A0" by default, unlike the "no
        // faults" text of a unit without records.
        if (u.consulta == QLatin1String("zero")) {
            enviar(salidas, QStringLiteral("I") + cincoOverview(mensajeNumero_));
            enviar(salidas, QStringLiteral("V00A0"));
            return;
        }
        if (u.registros.empty()) {
            enviar(salidas, QStringLiteral("I") + cincoOverview(mensajeSinErrores_));
            return;
        }
        // Only the count is sent now; the records wait for "NEXT". Two records give "V00A2".
        enviar(salidas, QStringLiteral("I") + cincoOverview(mensajeNumero_));
        enviar(salidas, QStringLiteral("V00A") + QString::number(u.registros.size()));
    }

    int32_t mensajeNumero_ = 1502;
    int32_t mensajeSinErrores_ = 1503;
    int32_t mensajeError_ = 1514;
    int32_t mensajeMenu_ = 2901;
    int32_t mensajeDesconocida_ = 2902;
    QMap<QString, Unidad> unidades_;
    // Reference of the current unit as four digits; empty while none is selected.
    QString actual_;
    QString parametro_;
    // Index of the record the next "NEXT" will send.
    size_t siguiente_ = 0;
    int32_t accionErrores_ = -1;
    bool enConsulta_ = false;
    bool desconocidaPendiente_ = false;
};

} // namespace

std::unique_ptr<Proceso> crearProcesoOverview(const QJsonObject& documento)
{
    if (!documento.contains(QStringLiteral("overview")))
        return nullptr;
    if (!documento[QStringLiteral("overview")].isObject())
        error(QStringLiteral("overview: an object is expected"));
    return std::make_unique<ProcesoOverview>(documento[QStringLiteral("overview")].toObject());
}

} // namespace korvex::sim
