/*
 * Plays the other end of the runtime channel, where every message is one line made of a verb and
 * its fields. Scenario scripts are turned into lists of fields when they are loaded, so errors in
 * them appear before the session starts. Some verbs get a fixed answer, while LINK and ACT load a
 * script that continuarGuion() sends until it must wait for an event or a pause. EVT, or the time
 * returned by proximoEnvio(), moves it on from there. Only one script runs at a time, and its
 * position, pause and pending events must be reset together when it is replaced.
 */
#include "simulator/ProcesoRuntime.h"

#include "simulator/ItemsPasoRuntime.h"

#include "platform/runtime/BloquesRuntime.h"
#include "platform/runtime/LineaRuntime.h"

#include <QJsonArray>
#include <QSet>

#include <set>
#include <stdexcept>

namespace korvex::sim {

namespace {

// The noreturn mark matters to the callers: item() ends with this call and has no return after it.
[[noreturn]] void error(const QString& textoRuntime)
{
    throw std::runtime_error(textoRuntime.toStdString());
}

void comprobarClavesRuntime(const QJsonObject& o, const QSet<QString>& conocidas, const QString& donde)
{
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!conocidas.contains(it.key()))
            error(QStringLiteral("%1: unknown key \"%2\"").arg(donde, it.key()));
}

// toInteger() gives 0 for a number with a fraction, so the comparison refuses 1.5. The limits make
// the narrowing to 32 bits exact.
int32_t enteroRuntime(const QJsonValue& v, const QString& donde)
{
    if (!v.isDouble() || v.toDouble() != static_cast<double>(v.toInteger()) || v.toInteger() < INT32_MIN ||
        v.toInteger() > INT32_MAX)
        error(QStringLiteral("%1: a whole number is expected").arg(donde));
    return static_cast<int32_t>(v.toInteger());
}

// Converts to Latin-1, one byte per character, as the fields of a line are plain byte strings.
std::string textoRuntime(const QJsonValue& v, const QString& donde)
{
    if (!v.isString())
        error(QStringLiteral("%1: a text is expected").arg(donde));
    return v.toString().toLatin1().toStdString();
}

std::vector<int32_t> enteros(const QJsonValue& v, const QString& donde)
{
    if (!v.isArray())
        error(QStringLiteral("%1: a list of whole numbers is expected").arg(donde));
    std::vector<int32_t> r;
    const QJsonArray a = v.toArray();
    // The position is added to the path, so a bad third entry is reported as "[2]".
    for (qsizetype i = 0; i < a.size(); ++i)
        r.push_back(enteroRuntime(a[i], QStringLiteral("%1[%2]").arg(donde).arg(i)));
    return r;
}

// Reads one answer to CIF. Keys that are absent leave the fields of a new Identificacion at their
// initial values, so a scenario names only what it wants to change.
ProcesoRuntime::Identificacion identificacion(const QJsonValue& v, const QString& donde)
{
    ProcesoRuntime::Identificacion id;
    if (v.isString()) {
        if (v.toString() != "silence")
            error(QStringLiteral("%1: \"silence\" or an object is expected").arg(donde));
        id.silencio = true;
        return id;
    }
    if (!v.isObject())
        error(QStringLiteral("%1: \"silence\" or an object is expected").arg(donde));
    const QJsonObject o = v.toObject();
    comprobarClavesRuntime(o, {"outcome", "pn", "sn", "sn2", "fw", "fwArm", "expert", "hold"}, donde);
    if (o.contains("outcome"))
        id.resultado = enteroRuntime(o["outcome"], donde + ".outcome");
    // Each entry pairs a key with a reference to a field of "id", so the loop below writes
    // straight into the result.
    const struct {
        const char* clave;
        std::string& campo;
    } textosRuntime[] = {{"pn", id.pn}, {"sn", id.sn}, {"sn2", id.sn2}, {"fw", id.fw}, {"fwArm", id.fwArm}};
    for (const auto& t : textosRuntime)
        if (o.contains(t.clave))
            t.campo = textoRuntime(o[t.clave], donde + "." + t.clave);
    if (o.contains("expert"))
        id.experto = enteroRuntime(o["expert"], donde + ".expert");
    if (o.contains("hold")) {
        // The type is checked first because toBool() would turn a text or a number into false
        // without complaint.
        if (!o["hold"].isBool())
            error(QStringLiteral("%1.hold: true or false is expected").arg(donde));
        id.retener = o["hold"].toBool();
    }
    return id;
}

std::vector<std::string> textosRuntime(const QJsonValue& v, const QString& donde)
{
    if (!v.isArray())
        error(QStringLiteral("%1: a list of texts is expected").arg(donde));
    std::vector<std::string> r;
    const QJsonArray a = v.toArray();
    for (qsizetype i = 0; i < a.size(); ++i)
        r.push_back(textoRuntime(a[i], QStringLiteral("%1[%2]").arg(donde).arg(i)));
    return r;
}

std::string unirLista(const std::vector<int32_t>& v)
{
    return runtime::unirEnteros(v.data(), static_cast<int32_t>(v.size()));
}

// One item of a script as the line it is sent as (empty: wait for an event).
std::vector<std::string> item(const QJsonValue& v, const QString& donde)
{
    // Three shapes come out of here, and continuarGuion() tells them apart: an empty list waits
    // for an event, a list of an empty text and a number is a pause, and anything else is a line
    // to send. The first known key decides the kind of item, and its key check then refuses keys
    // that belong to another kind.
    if (v.isString()) {
        if (v.toString() != "event")
            error(QStringLiteral("%1: \"event\" or an object is expected").arg(donde));
        return {};
    }
    if (!v.isObject())
        error(QStringLiteral("%1: \"event\" or an object is expected").arg(donde));
    const QJsonObject o = v.toObject();
    if (o.contains("pauseMs")) {
        comprobarClavesRuntime(o, {"pauseMs"}, donde);
        const int32_t ms = enteroRuntime(o["pauseMs"], donde + ".pauseMs");
        if (ms < 1 || ms > 60000)
            error(QStringLiteral("%1.pauseMs: from 1 to 60000 is expected").arg(donde));
        // The empty first field marks the pause, as no line starts with an empty verb: 500 ms
        // becomes an empty text and "500". esPausa() depends on this form.
        return {std::string(), std::to_string(ms)};
    }
    if (o.contains("step")) {
        comprobarClavesRuntime(o, {"step", "vars"}, donde);
        // Step 5 with the variables "a" and "b" becomes STEP, 5, a, b; without "vars" the line
        // ends after the number.
        std::vector<std::string> r{"STEP", std::to_string(enteroRuntime(o["step"], donde + ".step"))};
        if (o.contains("vars"))
            for (const std::string& t : textosRuntime(o["vars"], donde + ".vars"))
                r.push_back(t);
        return r;
    }
    if (o.contains("error")) {
        comprobarClavesRuntime(o, {"error", "sub"}, donde);
        // The second number is always sent, as 0 when "sub" is absent, so the line keeps three
        // fields.
        return {"ERR", std::to_string(enteroRuntime(o["error"], donde + ".error")),
                std::to_string(o.contains("sub") ? enteroRuntime(o["sub"], donde + ".sub") : 0)};
    }
    if (o.contains("available")) {
        comprobarClavesRuntime(o, {"available"}, donde);
        if (!o["available"].isObject())
            error(QStringLiteral("%1.available: an object is expected").arg(donde));
        const QJsonObject a = o["available"].toObject();
        comprobarClavesRuntime(a, {"actions", "measures"}, donde + ".available");
        // An absent list is sent as an empty one, so the measures stay in the third field even
        // when there are no actions.
        return {"AVAIL",
                unirLista(a.contains("actions") ? enteros(a["actions"], donde + ".available.actions")
                                                : std::vector<int32_t>()),
                unirLista(a.contains("measures") ? enteros(a["measures"], donde + ".available.measures")
                                                 : std::vector<int32_t>())};
    }
    if (o.contains("dataset")) {
        comprobarClavesRuntime(o, {"dataset"}, donde);
        if (!o["dataset"].isArray())
            error(QStringLiteral("%1.dataset: a list is expected").arg(donde));
        const QJsonArray a = o["dataset"].toArray();
        // The number of pairs goes first and the pairs follow flattened, so two pairs make a line
        // of six fields.
        std::vector<std::string> r{"DATASET", std::to_string(a.size())};
        for (qsizetype i = 0; i < a.size(); ++i) {
            const std::vector<std::string> par = textosRuntime(a[i], QStringLiteral("%1.dataset[%2]").arg(donde).arg(i));
            // The count sent is that of pairs, so an entry of another size would shift the fields
            // after it.
            if (par.size() != 2)
                error(QStringLiteral("%1.dataset[%2]: a table and a register are expected").arg(donde).arg(i));
            r.insert(r.end(), par.begin(), par.end());
        }
        return r;
    }
    if (o.contains("variant")) {
        comprobarClavesRuntime(o, {"variant"}, donde);
        return {"VARREQ", textoRuntime(o["variant"], donde + ".variant")};
    }
    if (o.contains("console")) {
        comprobarClavesRuntime(o, {"console"}, donde);
        return {"CONSOLE", textoRuntime(o["console"], donde + ".console")};
    }
    // Tried last, for the kinds of item that are not built here; without a result the item is
    // refused below.
    if (auto contenido = itemContenidoPaso(o, donde))
        return *contenido;
    error(QStringLiteral("%1: an item of the state machine is expected").arg(donde));
}

// Keeps the order of the items, which is the order in which they are played.
std::vector<std::vector<std::string>> guion(const QJsonValue& v, const QString& donde)
{
    if (!v.isArray())
        error(QStringLiteral("%1: a list of items is expected").arg(donde));
    std::vector<std::vector<std::string>> r;
    const QJsonArray a = v.toArray();
    for (qsizetype i = 0; i < a.size(); ++i)
        r.push_back(item(a[i], QStringLiteral("%1[%2]").arg(donde).arg(i)));
    return r;
}

// The object of the key `clave` of "runtime", whose keys are action codes (empty when it is absent).
QJsonObject porAccion(const QJsonObject& o, const char* clave)
{
    const QString k = QLatin1String(clave);
    // An absent key gives an empty object, so the caller's loops simply do nothing.
    if (!o.contains(k))
        return QJsonObject();
    if (!o[k].isObject())
        error(QStringLiteral("runtime.%1: an object is expected").arg(k));
    return o[k].toObject();
}

int32_t codigoAccion(const QString& texto, const char* clave)
{
    bool ok = false;
    // The whole text must be a number; "3a" is refused, not read as 3.
    const int32_t codigo = texto.toInt(&ok);
    if (!ok)
        error(QStringLiteral("runtime.%1: \"%2\" is not an action code").arg(QLatin1String(clave), texto));
    return codigo;
}

// A script whose fault lists are emptied: the unit answers an erased fault memory.
QJsonValue sinFallos(const QJsonValue& v)
{
    // A value that is not a list goes through unchanged, so that guion() reports it with its path.
    if (!v.isArray())
        return v;
    QJsonArray r;
    for (const QJsonValue& i : v.toArray()) {
        // Only the "faults" list is replaced; the item's other keys and the items around it stay
        // as they were. The change is made on a copy, as the original script is needed until the
        // memory is erased.
        if (i.isObject() && i.toObject().contains("faults")) {
            QJsonObject o = i.toObject();
            o["faults"] = QJsonArray();
            r.append(o);
        } else {
            r.append(i);
        }
    }
    return r;
}

// Builds an output with the channel byte in front of the composed line. atender() expects the same
// layout in the frames it receives.
Salida linea(const std::vector<std::string>& campos)
{
    Salida s;
    s.bytes = std::string(1, static_cast<char>(KX_CANAL_RUNTIME)) + runtime::componerLinea(campos);
    return s;
}

std::string unir(const std::vector<int32_t>& v)
{
    return runtime::unirEnteros(v.data(), static_cast<int32_t>(v.size()));
}

} // namespace

// Gives code outside the unnamed namespace access to the same script reader, with the same checks
// and errors.
std::vector<std::vector<std::string>> ProcesoRuntime::leerGuion(const QJsonValue& v, const QString& donde)
{
    return guion(v, donde);
}

ProcesoRuntime::ProcesoRuntime(const Escenario& escenario)
{
    const QJsonValue raiz = escenario.documento.value("runtime");
    // Without a "runtime" object the members keep their initial values and the process still
    // answers.
    if (raiz.isUndefined())
        return;
    if (!raiz.isObject())
        error(QStringLiteral("runtime: an object is expected"));
    const QJsonObject o = raiz.toObject();
    comprobarClavesRuntime(o, {"identification", "vin", "ecu", "sysconn", "link", "connection", "actions", "firmware",
                               "erase"},
                    QStringLiteral("runtime"));
    if (o.contains("sysconn"))
        rcSysconn_ = enteroRuntime(o["sysconn"], QStringLiteral("runtime.sysconn"));
    if (o.contains("link")) {
        enlaces_ = enteros(o["link"], QStringLiteral("runtime.link"));
        // responder() takes the index of the last entry as size() - 1, which would wrap around on
        // an empty list.
        if (enlaces_.empty())
            error(QStringLiteral("runtime.link: the list is empty"));
    }
    if (o.contains("connection")) {
        if (!o["connection"].isArray() || o["connection"].toArray().isEmpty())
            error(QStringLiteral("runtime.connection: a list of scripts is expected"));
        const QJsonArray a = o["connection"].toArray();
        for (qsizetype i = 0; i < a.size(); ++i)
            conexiones_.push_back(guion(a[i], QStringLiteral("runtime.connection[%1]").arg(i)));
    }
    // Read before "erase", which builds its emptied scripts from these same entries.
    const QJsonObject a = porAccion(o, "actions");
    for (auto it = a.begin(); it != a.end(); ++it)
        acciones_[codigoAccion(it.key(), "actions")] =
            guion(it.value(), QStringLiteral("runtime.actions.%1").arg(it.key()));
    const QJsonObject b = porAccion(o, "erase");
    // An erasing action's named actions get their scripts again with empty fault lists.
    for (auto it = b.begin(); it != b.end(); ++it) {
        const int32_t codigo = codigoAccion(it.key(), "erase");
        const QString donde = QStringLiteral("runtime.erase.%1").arg(it.key());
        const std::vector<int32_t> vaciadas = enteros(it.value(), donde);
        // Both versions of a script are prepared now, so an erase during the session only has to
        // switch between them. The action is looked up by its plain decimal text: the key "3" is
        // found, "03" is not.
        for (const int32_t vaciada : vaciadas) {
            const QString clave = QString::number(vaciada);
            if (!a.contains(clave))
                error(QStringLiteral("%1: the action %2 has no script").arg(donde, clave));
            accionesBorradas_[vaciada] = guion(sinFallos(a[clave]), QStringLiteral("runtime.actions.%1").arg(clave));
        }
        borrados_[codigo] = vaciadas;
    }
    if (o.contains("firmware")) {
        if (!o["firmware"].isObject())
            error(QStringLiteral("runtime.firmware: an object is expected"));
        const QJsonObject f = o["firmware"].toObject();
        comprobarClavesRuntime(f, {"rc", "value"}, QStringLiteral("runtime.firmware"));
        if (f.contains("rc"))
            rcFirmware_ = enteroRuntime(f["rc"], QStringLiteral("runtime.firmware.rc"));
        if (f.contains("value"))
            firmware_ = textoRuntime(f["value"], QStringLiteral("runtime.firmware.value"));
    }
    if (o.contains("identification")) {
        const QJsonValue v = o["identification"];
        // A single answer is treated as a list of one, so responder() has only one case to handle.
        const QJsonArray lista = v.isArray() ? v.toArray() : QJsonArray{v};
        if (lista.isEmpty())
            error(QStringLiteral("runtime.identification: the list is empty"));
        // A list from the scenario replaces the initial one; without this the initial answers
        // would come first.
        identificaciones_.clear();
        for (qsizetype i = 0; i < lista.size(); ++i)
            identificaciones_.push_back(
                identificacion(lista[i], QStringLiteral("runtime.identification[%1]").arg(i)));
    }
    if (o.contains("vin")) {
        if (!o["vin"].isObject())
            error(QStringLiteral("runtime.vin: an object is expected"));
        const QJsonObject vin = o["vin"].toObject();
        comprobarClavesRuntime(vin, {"rc", "vin"}, QStringLiteral("runtime.vin"));
        if (vin.contains("rc"))
            rcVin_ = enteroRuntime(vin["rc"], QStringLiteral("runtime.vin.rc"));
        if (vin.contains("vin"))
            vin_ = textoRuntime(vin["vin"], QStringLiteral("runtime.vin.vin"));
    }
    if (o.contains("ecu")) {
        if (!o["ecu"].isObject())
            error(QStringLiteral("runtime.ecu: an object is expected"));
        const QJsonObject ecu = o["ecu"].toObject();
        comprobarClavesRuntime(ecu, {"rc", "addresses", "errors"}, QStringLiteral("runtime.ecu"));
        if (ecu.contains("rc"))
            rcEcu_ = enteroRuntime(ecu["rc"], QStringLiteral("runtime.ecu.rc"));
        if (ecu.contains("addresses"))
            direcciones_ = enteros(ecu["addresses"], QStringLiteral("runtime.ecu.addresses"));
        if (ecu.contains("errors"))
            erroresEcu_ = enteros(ecu["errors"], QStringLiteral("runtime.ecu.errors"));
    }
}

// Takes a frame only when both the channel byte and the verb are known; otherwise it returns false
// and queues nothing. True does not promise an answer, since a silent identification is taken too.
bool ProcesoRuntime::atender(const std::string& trama, std::vector<Salida>& salidas)
{
    if (trama.size() < 2 || static_cast<uint8_t>(trama[0]) != KX_CANAL_RUNTIME)
        return false;
    std::vector<std::string> campos = runtime::separarLinea(std::string_view(trama).substr(1));
    const std::string& verbo = campos[0];
    // A new verb needs an entry here as well as a branch in responder(). "DIF" is listed without a
    // branch so that it is taken and not passed on.
    static const std::set<std::string> verbos = {"CIF", "DIF", "RELEASE", "VIN", "ECU", "ECUERR", "SYSCONN",
                                                 "LINK", "DISSYS", "ACT", "ACTFP", "EVT", "FWVAL"};
    if (!verbos.count(verbo))
        return false;
    // "verbo" refers into the list that is moved away here, so it must not be read after this
    // call.
    responder(std::move(campos), salidas);
    return true;
}

void ProcesoRuntime::responder(std::vector<std::string> campos, std::vector<Salida>& salidas)
{
    const std::string& verbo = campos[0];
    if (verbo == "CIF") {
        // The last entry repeats once the list is used up: with two entries the requests get
        // entries 0, 1, 1 and so on.
        const Identificacion& id = identificaciones_[std::min(siguiente_, identificaciones_.size() - 1)];
        ++siguiente_;
        // Checked after the counter has moved, so a silent entry uses up its turn and the next
        // request gets the following one.
        if (id.silencio)
            return;
        std::vector<Salida> r{linea({"CIF_R", std::to_string(id.resultado), id.pn, id.sn, id.sn2, id.fw,
                                     id.fwArm, std::to_string(id.experto)})};
        // A held answer is stored and goes out on RELEASE. Several can gather, and they leave in
        // the order of their requests.
        if (id.retener)
            retenida_.insert(retenida_.end(), r.begin(), r.end());
        else
            salidas.insert(salidas.end(), r.begin(), r.end());
    } else if (verbo == "RELEASE") {
        salidas.insert(salidas.end(), retenida_.begin(), retenida_.end());
        retenida_.clear();
    } else if (verbo == "VIN") {
        salidas.push_back(linea({"VIN_R", std::to_string(rcVin_), vin_}));
    } else if (verbo == "ECU") {
        salidas.push_back(linea({"ECU_R", std::to_string(rcEcu_), unir(direcciones_)}));
    } else if (verbo == "ECUERR") {
        salidas.push_back(linea({"ECUERR_R", std::to_string(rcEcu_), unir(direcciones_), unir(erroresEcu_)}));
    } else if (verbo == "SYSCONN") {
        salidas.push_back(linea({"SYSCONN_R", std::to_string(rcSysconn_)}));
    } else if (verbo == "LINK") {
        // Repeats the last result like the identifications do, so a list of 1 and 0 fails once and
        // then succeeds from there on.
        const int32_t rc = enlaces_[std::min(siguienteEnlace_, enlaces_.size() - 1)];
        ++siguienteEnlace_;
        salidas.push_back(linea({"LINK_R", std::to_string(rc)}));
        // Every link attempt drops the running script, even one that fails.
        guion_.clear();
        posicion_ = 0;
        eventosPendientes_ = 0;
        // A failed link does not use up a connection script: with the results 1 and 0, the second
        // attempt plays the first script.
        if (rc == 0 && !conexiones_.empty()) {
            guion_ = conexiones_[std::min(siguienteConexion_, conexiones_.size() - 1)];
            ++siguienteConexion_;
        }
        // Called even with an empty script, because it also clears a pause left over from the
        // previous one.
        continuarGuion(salidas);
    } else if (verbo == "DISSYS") {
        guion_.clear();
        posicion_ = 0;
        // Needed here because this branch does not call continuarGuion(); a pause left set would
        // still be reported by proximoEnvio().
        pausa_.reset();
        eventosPendientes_ = 0;
        salidas.push_back(linea({"DISSYS_R", "0"}));
    } else if (verbo == "ACT" || verbo == "ACTFP") {
        int32_t codigo = 0;
        runtime::leerEntero(campos.size() > 1 ? campos[1] : std::string(), codigo);
        // Done before the script is chosen, so an action that lists itself already plays its
        // emptied script. With "erase" mapping 1600 to 3, running 1600 marks 3, and each later run
        // of 3 reports no faults.
        if (const auto b = borrados_.find(codigo); b != borrados_.end())
            memoriaBorrada_.insert(b->second.begin(), b->second.end());
        const auto it = acciones_.find(codigo);
        // An action without a script is taken but gets no answer.
        guion_ = it == acciones_.end() ? Guion() : it->second;
        // The entry exists for each marked code, since the constructor stores an emptied script
        // for every action an "erase" list names.
        if (memoriaBorrada_.count(codigo))
            guion_ = accionesBorradas_[codigo];
        posicion_ = 0;
        eventosPendientes_ = 0;
        continuarGuion(salidas);
    } else if (verbo == "EVT") {
        // An event during a pause waits for the script's next wait for an event.
        if (pausa_)
            ++eventosPendientes_;
        else
            continuarGuion(salidas);
    } else if (verbo == "FWVAL") {
        salidas.push_back(linea({"FWVAL_R", std::to_string(rcFirmware_), firmware_}));
    }
    // "DIF": the VCI closes its side; nothing is answered.
}

// Sends items from the current position until the script ends or has to wait. For a step, an event
// wait and another step, the first call sends one line and stops, and the next EVT sends the
// second. After the end of the script a call sends nothing.
void ProcesoRuntime::continuarGuion(std::vector<Salida>& salidas)
{
    // Whatever called, the old pause is over; a new one is set only if the script reaches another
    // pause.
    pausa_.reset();
    while (posicion_ < guion_.size()) {
        // The position moves on before the item is examined, so after a wait or a pause the next
        // call resumes behind it and not on it again.
        const std::vector<std::string>& i = guion_[posicion_++];
        if (i.empty()) {
            // An event that arrived during a pause is spent here, one for each wait, and the
            // script goes on at once.
            if (eventosPendientes_ == 0)
                return;
            --eventosPendientes_;
            continue;
        }
        if (esPausa(i)) {
            // The steady clock is not affected by changes of the system time. The conversion
            // cannot overflow, as item() limits pauses to 60000.
            pausa_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::stoi(i[1]));
            return;
        }
        salidas.push_back(linea(i));
    }
}

// Checking the size first also makes it valid for an empty item, which has no first field to look
// at.
bool ProcesoRuntime::esPausa(const std::vector<std::string>& item)
{
    return item.size() == 2 && item[0].empty();
}

// Empty when no pause is running, which means that nothing is due by time alone.
std::optional<Proceso::Instante> ProcesoRuntime::proximoEnvio() const
{
    return pausa_;
}

// The time passed in is not needed, as there is at most one pause and continuing the script ends
// it.
void ProcesoRuntime::enviarProgramado(Instante, std::vector<Salida>& salidas)
{
    continuarGuion(salidas);
}

} // namespace korvex::sim
