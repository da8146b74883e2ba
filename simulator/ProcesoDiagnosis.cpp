/*
 * Simulates reading and erasing a control unit's fault memory on channel 0x00. The constructor
 * turns each configured record into finished frames, so answering is mostly a matter of choosing
 * which to send. A read action opens the dialogue and reports the number of faults, each "NEXT"
 * then takes one record, and "VAL" or "ESC" closes it. An erase empties the stored records, which
 * later reads share. The injected failures alter the count, hold back frames or end the action
 * early.
 */
#include "simulator/ProcesoDiagnosis.h"

#include <QJsonArray>
#include <QSet>

#include <stdexcept>
#include <vector>

namespace korvex::sim {

namespace {

[[noreturn]] void error(const QString& textoDiagnosis)
{
    throw std::runtime_error(textoDiagnosis.toStdString());
}

// Serves both the "faults" object and its records. A whole number within the limits is demanded
// because the frames give most of these values fixed widths, which a larger number would overrun.
int32_t enteroDiagnosis(const QJsonObject& o, const char* clave, int32_t defecto, int32_t minimo, int32_t maximo)
{
    if (!o.contains(QLatin1String(clave)))
        return defecto;
    const QJsonValue v = o[QLatin1String(clave)];
    if (!v.isDouble() || v.toDouble() != static_cast<double>(v.toInteger()) || v.toInteger() < minimo ||
        v.toInteger() > maximo)
        error(QStringLiteral("faults.%1: a whole number from %2 to %3 is expected").arg(clave).arg(minimo).arg(maximo));
    return static_cast<int32_t>(v.toInteger());
}

// An absent key takes the default, while a present value of another type is an error.
QString textoDiagnosis(const QJsonObject& o, const char* clave, const QString& defecto)
{
    if (!o.contains(QLatin1String(clave)))
        return defecto;
    if (!o[QLatin1String(clave)].isString())
        error(QStringLiteral("faults.%1: a text is expected").arg(clave));
    return o[QLatin1String(clave)].toString();
}

// A negative code means none and becomes five blanks, so the fields after it keep their positions.
QString cincoDiagnosis(int32_t codigo)
{
    return codigo < 0 ? QString(5, QLatin1Char(' ')) : QStringLiteral("%1").arg(codigo, 5, 10, QLatin1Char('0'));
}

QString dos(int32_t n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

struct Registro {
    // The frames of the record: the fault frame first, then its value frames.
    std::vector<QString> tramas;
};

// Checks one record and builds its frames in sending order. The index serves to name the record in
// some of the error messages.
Registro leerRegistro(const QJsonObject& o, int indice)
{
    const QString donde = QStringLiteral("faults.records[%1]").arg(indice);
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!QSet<QString>{"component", "type", "present", "kind", "code", "fmi", "values", "occurrence", "info"}
                 .contains(it.key()))
            error(QStringLiteral("%1: unknown key \"%2\"").arg(donde, it.key()));
    const int32_t componente = enteroDiagnosis(o, "component", -1, -1, 99999);
    const int32_t tipo = enteroDiagnosis(o, "type", -1, -1, 99999);
    const int32_t presente = enteroDiagnosis(o, "present", 1, 0, 9);
    const int32_t clase = enteroDiagnosis(o, "kind", 0, 0, 9);
    const QString codigo = textoDiagnosis(o, "code", QString());
    const QString fmi = textoDiagnosis(o, "fmi", QString());
    const bool conOcurrencia = o.contains("occurrence");
    QString info;
    int32_t nInfo = 0;
    for (const QJsonValue& e : o["info"].toArray()) {
        const QJsonArray par = e.toArray();
        // The value's length is written with two digits, hence the limit of 99, and the code takes
        // exactly two characters. The pair ["01","7"] becomes "01017": code, length 01, value.
        if (par.size() != 2 || !par[0].isString() || !par[1].isString() || par[0].toString().size() != 2 ||
            par[1].toString().size() > 99)
            error(QStringLiteral("%1.info: pairs of a 2-character code and a value are expected").arg(donde));
        info += par[0].toString() + dos(int32_t(par[1].toString().size())) + par[1].toString();
        ++nInfo;
    }
    Registro r;
    // Every field has a fixed width. Component 12, type 3, present 1, no occurrence and kind 0
    // give "C00012 00003100", followed by the code in 11 characters and the fmi in 5. Shorter
    // texts are filled with blanks and longer ones cut, so the frame is 31 characters long before
    // any information.
    QString c = QStringLiteral("C") + cincoDiagnosis(componente) + QLatin1Char(' ') + cincoDiagnosis(tipo) +
                QString::number(presente) + (conOcurrencia ? QStringLiteral("1") : QStringLiteral("0")) +
                QString::number(clase) + codigo.leftJustified(11, QLatin1Char(' '), true) +
                fmi.leftJustified(5, QLatin1Char(' '), true);
    // The number of pairs is written only when there are some; otherwise the frame ends after the
    // fmi.
    if (nInfo > 0)
        c += dos(nInfo) + info;
    r.tramas.push_back(c);
    const QJsonArray valores = o["values"].toArray();
    // Each value goes in its own frame, numbered from 00: the first value "12.5" gives "V00A12.5".
    // With two values, an occurrence then takes index 02.
    for (qsizetype i = 0; i < valores.size(); ++i)
        r.tramas.push_back(QStringLiteral("V") + dos(int32_t(i)) + QStringLiteral("A") + valores[i].toString());
    // The occurrence follows the marks with the next index (index 00 would put the text back).
    if (conOcurrencia)
        r.tramas.push_back(QStringLiteral("V") + dos(int32_t(valores.size())) + QStringLiteral("A") +
                           textoDiagnosis(o, "occurrence", QString()));
    return r;
}

class ProcesoDiagnosis : public Proceso {
public:
    explicit ProcesoDiagnosis(const QJsonObject& o)
    {
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!QSet<QString>{"read", "erase", "countMessage", "noFaultsMessage", "clearedMessage", "endMessage",
                               "records", "inject", "at", "request"}
                     .contains(it.key()))
                error(QStringLiteral("faults: unknown key \"%1\"").arg(it.key()));
        // Both action codes stop at 9999 because the action frame has four digits for them.
        lectura_ = enteroDiagnosis(o, "read", 3, 0, 9999);
        borrado_ = enteroDiagnosis(o, "erase", 1600, 0, 9999);
        mensajeNumero_ = enteroDiagnosis(o, "countMessage", 1502, 0, 99999);
        mensajeSinErrores_ = enteroDiagnosis(o, "noFaultsMessage", 1503, 0, 99999);
        mensajeBorrado_ = enteroDiagnosis(o, "clearedMessage", 1504, 0, 99999);
        mensajeFin_ = enteroDiagnosis(o, "endMessage", 1515, 0, 99999);
        inyeccion_ = textoDiagnosis(o, "inject", QStringLiteral("none"));
        if (!QSet<QString>{"none", "count0", "noerror", "stall", "silence", "end", "dataset"}.contains(inyeccion_))
            error(QStringLiteral("faults.inject: unknown failure \"%1\"").arg(inyeccion_));
        en_ = enteroDiagnosis(o, "at", 1, 1, 1000);
        peticionJDS_ = textoDiagnosis(o, "request", QStringLiteral("003ABC002X1"));
        // An absent list gives no records, so a read then reports zero faults.
        const QJsonArray registros = o["records"].toArray();
        for (qsizetype i = 0; i < registros.size(); ++i)
            registros_.push_back(leerRegistro(registros[i].toObject(), int(i)));
    }

    bool atender(const std::string& t, std::vector<Salida>& salidas) override
    {
        if (t.size() < 2 || t[0] != '\0')
            return false;
        // The channel byte is skipped and each remaining byte becomes one character, so offsets in
        // the text match those in the frame.
        const QString textoDiagnosis = QString::fromLatin1(t.data() + 1, qsizetype(t.size() - 1));
        const int32_t accion = codigoAccion(textoDiagnosis);
        // Tested before the erase, so the read wins if both are given the same code. siguiente_
        // goes back to 0 so that each read starts at the first record.
        if (accion >= 0 && accion == lectura_) {
            enAccion_ = true;
            siguiente_ = 0;
            // The count is put off: the "JDS" request goes out first, and contar runs when a text
            // beginning with "JDS" comes back.
            if (inyeccion_ == QLatin1String("dataset")) {
                enviar(salidas, QStringLiteral("JDS") + peticionJDS_);
                return true;
            }
            contar(salidas);
            return true;
        }
        if (accion >= 0 && accion == borrado_) {
            // The erased memory holds no faults: a later read counts none.
            enAccion_ = true;
            registros_.clear();
            enviar(salidas, QStringLiteral("I%1").arg(mensajeBorrado_, 5, 10, QLatin1Char('0')));
            return true;
        }
        // The texts below have meaning only inside an action. "VAL" in particular is also used by
        // the connection dialogue, so outside an action it is declined here.
        if (!enAccion_)
            return false;
        if (textoDiagnosis.startsWith(QLatin1String("JDS"))) {
            contar(salidas);
            return true;
        }
        if (textoDiagnosis == QLatin1String("NEXT")) {
            // The position advances on every "NEXT", whether or not anything is sent. Past the
            // last record the request is taken without an answer.
            const int32_t n = siguiente_++;
            if (n >= static_cast<int32_t>(registros_.size()))
                return true;
            // "at" counts from 1 and n from 0. The record is skipped, not delayed: the following
            // "NEXT" gets the one after it.
            if (inyeccion_ == QLatin1String("silence") && n + 1 == en_)
                return true;
            const std::vector<QString>& tramas = registros_[n].tramas;
            // With "stall" the chosen record sends its fault frame alone, and its value frames
            // never follow. A record of three frames thus sends one.
            const size_t hasta = inyeccion_ == QLatin1String("stall") && n + 1 == en_ ? 1 : tramas.size();
            for (size_t i = 0; i < hasta; ++i)
                enviar(salidas, tramas[i]);
            return true;
        }
        if (textoDiagnosis == QLatin1String("VAL") || textoDiagnosis == QLatin1String("ESC")) {
            // Closing the action makes further "NEXT" texts be declined until another read or
            // erase.
            enAccion_ = false;
            enviar(salidas, QStringLiteral("M"));
            return true;
        }
        return false;
    }

private:
    // The action code of an action frame: reference (4), multiplexer (5), code (4), parent (4), demo
    // flag (1), all digits but the multiplexer code, which may hold letters; -1 for any other text.
    static int32_t codigoAccion(const QString& textoDiagnosis)
    {
        // -1 keeps other texts apart from a genuine code 0. "000100001000300000" splits into 0001,
        // 00001, 0003, 0000 and 0, which gives 3, the default read action.
        if (textoDiagnosis.size() != 18)
            return -1;
        // Letters are accepted at offsets 4 to 8, the multiplexer, and the limit of 128 leaves out
        // accented ones.
        for (qsizetype i = 0; i < textoDiagnosis.size(); ++i)
            if (!textoDiagnosis[i].isDigit() && !(i >= 4 && i < 9 && textoDiagnosis[i].isLetter() && textoDiagnosis[i].unicode() < 128))
                return -1;
        return textoDiagnosis.mid(9, 4).toInt();
    }

    static void enviar(std::vector<Salida>& salidas, const QString& textoDiagnosis)
    {
        Salida s;
        s.bytes = Simulador::tramaCanal(0x00, textoDiagnosis.toLatin1().toStdString());
        salidas.push_back(std::move(s));
    }

    // Opens the answer to a read, directly or after the "JDS" exchange, and applies the failures
    // that concern the count.
    void contar(std::vector<Salida>& salidas)
    {
        // The action stays open after this message, so "VAL" or "ESC" still closes it with "M".
        if (inyeccion_ == QLatin1String("noerror")) {
            enviar(salidas, QStringLiteral("I%1").arg(mensajeSinErrores_, 5, 10, QLatin1Char('0')));
            return;
        }
        if (inyeccion_ == QLatin1String("end")) {
            // This frame ends the action by itself, so a "VAL" sent after it is no longer taken
            // here.
            enAccion_ = false;
            enviar(salidas, QStringLiteral("L%1").arg(mensajeFin_, 5, 10, QLatin1Char('0')));
            return;
        }
        // "count0" changes the number reported and leaves the stored records as they are.
        const int32_t n = inyeccion_ == QLatin1String("count0") ? 0 : static_cast<int32_t>(registros_.size());
        // The message frame goes first and its value follows: with two records and the default
        // message, "I01502" and then "V00A2".
        enviar(salidas, QStringLiteral("I%1").arg(mensajeNumero_, 5, 10, QLatin1Char('0')));
        enviar(salidas, QStringLiteral("V00A") + QString::number(n));
    }

    int32_t lectura_ = 3;
    int32_t borrado_ = 1600;
    int32_t mensajeNumero_ = 1502;
    int32_t mensajeSinErrores_ = 1503;
    int32_t mensajeBorrado_ = 1504;
    int32_t mensajeFin_ = 1515;
    QString inyeccion_;
    int32_t en_ = 1;
    QString peticionJDS_;
    // Filled by the constructor and emptied for good by an erase, since nothing loads the records
    // again.
    std::vector<Registro> registros_;
    bool enAccion_ = false;
    int32_t siguiente_ = 0;
};

} // namespace

std::unique_ptr<Proceso> crearProcesoDiagnosis(const QJsonObject& documento)
{
    // Absence of the key gives no process; a present value that is not an object, null included,
    // is an error.
    if (!documento.contains(QStringLiteral("faults")))
        return nullptr;
    if (!documento[QStringLiteral("faults")].isObject())
        error(QStringLiteral("faults: an object is expected"));
    return std::make_unique<ProcesoDiagnosis>(documento[QStringLiteral("faults")].toObject());
}

} // namespace korvex::sim
