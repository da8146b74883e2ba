/*
 * Turns one JSON object of a runtime script into the line that gives the next step its contents: a
 * list of texts whose first element is the verb. The key present in the object selects the form,
 * and each form refuses other keys beside its own. Small converters check the type of each value
 * and throw with the path of the value at fault, so a bad script stops at the exact place. No
 * state is kept between calls.
 */
#include "simulator/ItemsPasoRuntime.h"

#include "platform/runtime/LineaRuntime.h"

#include <QJsonArray>
#include <QSet>

#include <stdexcept>

namespace korvex::sim {

namespace {

[[noreturn]] void error(const QString& textoItemsPasoRuntime)
{
    throw std::runtime_error(textoItemsPasoRuntime.toStdString());
}

// Throws at the first key outside the given set, so a misspelt optional key is reported instead of
// silently leaving its default in force.
void soloClaves(const QJsonObject& o, const QSet<QString>& conocidas, const QString& donde)
{
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!conocidas.contains(it.key()))
            error(QStringLiteral("%1: unknown key \"%2\"").arg(donde, it.key()));
}

// JSON numbers are doubles, so the value is compared with its integer form: 7.0 passes, 1.5 does
// not. The range is tested before the cast to 32 bits. A missing key arrives as an undefined value
// and fails the first test.
int32_t enteroItemsPasoRuntime(const QJsonValue& v, const QString& donde)
{
    if (!v.isDouble() || v.toDouble() != static_cast<double>(v.toInteger()) || v.toInteger() < INT32_MIN ||
        v.toInteger() > INT32_MAX)
        error(QStringLiteral("%1: a whole number is expected").arg(donde));
    return static_cast<int32_t>(v.toInteger());
}

// A missing key fails here too, which makes a field compulsory unless the caller tests for it
// first. An empty text is accepted.
std::string textoItemsPasoRuntime(const QJsonValue& v, const QString& donde)
{
    if (!v.isString())
        error(QStringLiteral("%1: a text is expected").arg(donde));
    return v.toString().toUtf8().toStdString();
}

QJsonArray lista(const QJsonValue& v, const QString& donde)
{
    if (!v.isArray())
        error(QStringLiteral("%1: a list is expected").arg(donde));
    return v.toArray();
}

// Common form of the selection, row and column lines: verb, collection code, then one element per
// code. STEPSEL with collection 7 and items ["A"] gives "STEPSEL", "7", "A".
std::vector<std::string> codigos(const QString& verbo, const QJsonValue& v, const QString& donde,
                                 const char* claveLista)
{
    if (!v.isObject())
        error(QStringLiteral("%1: an object is expected").arg(donde));
    const QJsonObject o = v.toObject();
    soloClaves(o, {"collection", claveLista}, donde);
    // The collection takes its place even when the object leaves it out, as "0", because the codes
    // start at the third element.
    std::vector<std::string> r{verbo.toStdString(),
                               std::to_string(o.contains("collection") ? enteroItemsPasoRuntime(o["collection"], donde + ".collection")
                                                                       : 0)};
    const QJsonArray a = lista(o[claveLista], donde + "." + claveLista);
    for (qsizetype i = 0; i < a.size(); ++i)
        r.push_back(textoItemsPasoRuntime(a[i], QStringLiteral("%1.%2[%3]").arg(donde, claveLista).arg(i)));
    return r;
}

} // namespace

// The keys are tried in a fixed order and the first one found decides the form. An object holding
// both "stepRows" and "slots" enters the rows branch and is then refused there for its second key.
std::optional<std::vector<std::string>> itemContenidoPaso(const QJsonObject& o, const QString& donde)
{
    if (o.contains("stepMeasures")) {
        soloClaves(o, {"stepMeasures"}, donde);
        const QJsonArray a = lista(o["stepMeasures"], donde + ".stepMeasures");
        std::vector<int32_t> ids;
        for (qsizetype i = 0; i < a.size(); ++i)
            ids.push_back(enteroItemsPasoRuntime(a[i], QStringLiteral("%1.stepMeasures[%2]").arg(donde).arg(i)));
        // The ids share a single element of the line, unlike the codes of the other forms, which
        // take one element each.
        return std::vector<std::string>{"STEPMEASIDS", runtime::unirEnteros(ids.data(), static_cast<int32_t>(ids.size()))};
    }
    if (o.contains("stepSelection")) {
        soloClaves(o, {"stepSelection"}, donde);
        return codigos(QStringLiteral("STEPSEL"), o["stepSelection"], donde + ".stepSelection", "items");
    }
    if (o.contains("stepRows")) {
        soloClaves(o, {"stepRows"}, donde);
        return codigos(QStringLiteral("STEPROWS"), o["stepRows"], donde + ".stepRows", "codes");
    }
    if (o.contains("stepColumns")) {
        soloClaves(o, {"stepColumns"}, donde);
        return codigos(QStringLiteral("STEPCOLS"), o["stepColumns"], donde + ".stepColumns", "codes");
    }
    // The slots are copied without adding or checking a count, so the script itself must write one
    // where the step expects it.
    if (o.contains("slots")) {
        soloClaves(o, {"slots"}, donde);
        std::vector<std::string> r{"SLOTS"};
        const QJsonArray a = lista(o["slots"], donde + ".slots");
        for (qsizetype i = 0; i < a.size(); ++i)
            r.push_back(textoItemsPasoRuntime(a[i], QStringLiteral("%1.slots[%2]").arg(donde).arg(i)));
        return r;
    }
    if (o.contains("faults")) {
        soloClaves(o, {"faults"}, donde);
        const QJsonArray a = lista(o["faults"], donde + ".faults");
        // The count comes first, then the faults one after another. One fault with kind 1,
        // occurrence 2, presence 1, code "5021", fmi "9" and info [["01","7"]] gives "SLOTS", "1",
        // "1", "2", "1", "", "5021", "9", "1", "01", "7".
        std::vector<std::string> r{"SLOTS", std::to_string(a.size())};
        for (qsizetype i = 0; i < a.size(); ++i) {
            const QString d = QStringLiteral("%1.faults[%2]").arg(donde).arg(i);
            if (!a[i].isObject())
                error(d + QStringLiteral(": an object is expected"));
            const QJsonObject f = a[i].toObject();
            soloClaves(f, {"kind", "occurrence", "presence", "alternative", "code", "fmi", "info"}, d);
            // The slots are told apart by position alone, so an absent field still pushes its
            // default (kind 1, numbers 0, texts empty). The code has no default and must be given.
            r.push_back(std::to_string(f.contains("kind") ? enteroItemsPasoRuntime(f["kind"], d + ".kind") : 1));
            r.push_back(std::to_string(f.contains("occurrence") ? enteroItemsPasoRuntime(f["occurrence"], d + ".occurrence") : 0));
            r.push_back(std::to_string(f.contains("presence") ? enteroItemsPasoRuntime(f["presence"], d + ".presence") : 0));
            r.push_back(f.contains("alternative") ? textoItemsPasoRuntime(f["alternative"], d + ".alternative") : std::string());
            r.push_back(textoItemsPasoRuntime(f["code"], d + ".code"));
            r.push_back(f.contains("fmi") ? textoItemsPasoRuntime(f["fmi"], d + ".fmi") : std::string());
            const QJsonArray info = f.contains("info") ? lista(f["info"], d + ".info") : QJsonArray();
            // The number of pairs precedes them, since it is what tells where the next fault
            // begins.
            r.push_back(std::to_string(info.size()));
            for (qsizetype k = 0; k < info.size(); ++k) {
                const QJsonArray par = lista(info[k], QStringLiteral("%1.info[%2]").arg(d).arg(k));
                if (par.size() != 2)
                    error(QStringLiteral("%1.info[%2]: a code and a value are expected").arg(d).arg(k));
                r.push_back(textoItemsPasoRuntime(par[0], QStringLiteral("%1.info[%2]").arg(d).arg(k)));
                r.push_back(textoItemsPasoRuntime(par[1], QStringLiteral("%1.info[%2]").arg(d).arg(k)));
            }
        }
        return r;
    }
    // None of the known keys: not an error here, so the caller can treat the object as another
    // kind of item.
    return std::nullopt;
}

} // namespace korvex::sim
