/*
 * Builds a simulated process from the scenario's "values" object and lets it converse in text
 * frames on channel 0x00. The constructor checks and stores the scenario; after that atender
 * matches each request against the reset phase in fase_ first, then the action codes, then the
 * running action in accion_. An action frame sets accion_, and a stream begins either with it or
 * after an "MDS" selection. While emitiendo_ holds, proximoEnvio gives the time of the next value
 * frame and enviarProgramado sends it and moves the schedule on. Ending an action with a reset
 * drops accion_ and hands the conversation over to the phases.
 */
#include "simulator/ProcesoValores.h"

#include <QJsonArray>
#include <QSet>
#include <QString>

#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

namespace korvex::sim {

namespace {

// Marked as not returning, so the checks below can go on without an else branch after calling it.
[[noreturn]] void error(const QString& texto)
{
    throw std::runtime_error(texto.toStdString());
}

// A misspelled key stops the load with its name instead of silently leaving the default in force.
void comprobarClavesValores(const QJsonObject& o, const QSet<QString>& conocidas, const QString& donde)
{
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!conocidas.contains(it.key()))
            error(QStringLiteral("%1: unknown key \"%2\"").arg(donde, it.key()));
}

// The range applies to a value that is present; the default is returned unchecked, so a caller may
// pass one outside the range.
int32_t enteroValores(const QJsonObject& o, const char* clave, int32_t defecto, int32_t minimo, int32_t maximo,
               const QString& donde)
{
    if (!o.contains(QLatin1String(clave)))
        return defecto;
    const QJsonValue v = o[QLatin1String(clave)];
    // toInteger() gives 0 for a fraction, so 2.5 is compared with 0 and refused, while 3.0 passes
    // as 3.
    if (!v.isDouble() || v.toDouble() != static_cast<double>(v.toInteger()) || v.toInteger() < minimo ||
        v.toInteger() > maximo)
        error(QStringLiteral("%1.%2: a whole number from %3 to %4 is expected").arg(donde, clave).arg(minimo).arg(maximo));
    return static_cast<int32_t>(v.toInteger());
}

double numero(const QJsonObject& o, const char* clave, double defecto, const QString& donde)
{
    if (!o.contains(QLatin1String(clave)))
        return defecto;
    if (!o[QLatin1String(clave)].isDouble())
        error(QStringLiteral("%1.%2: a number is expected").arg(donde, clave));
    return o[QLatin1String(clave)].toDouble();
}

// A missing key arrives as an undefined value and means an empty list, whereas an explicit null is
// an error. Latin-1 makes one byte of each character, as the frames need.
std::vector<std::string> textosValores(const QJsonValue& v, const QString& donde)
{
    if (v.isUndefined())
        return {};
    if (!v.isArray())
        error(QStringLiteral("%1: a list of texts is expected").arg(donde));
    std::vector<std::string> r;
    for (const QJsonValue& t : v.toArray()) {
        if (!t.isString())
            error(QStringLiteral("%1: a list of texts is expected").arg(donde));
        r.push_back(t.toString().toLatin1().toStdString());
    }
    return r;
}

// Pads with zeros to five digits: 190 becomes "00190". The callers' values are limited to 99999 on
// reading, so the width holds.
std::string cincoValores(int32_t n)
{
    return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')).toStdString();
}

// How one live value changes from cycle to cycle.
struct Serie {
    // When set, the remaining fields are ignored.
    bool reloj = false;
    double inicio = 0;
    double paso = 0;
    // The limits work only when maximo is greater than minimo; with both left at 0 the value grows
    // without bound.
    double minimo = 0;
    double maximo = 0;
    int32_t decimales = 0;

    std::string valor(int64_t ciclo, Proceso::Instante ahora) const
    {
        if (reloj)
            return std::to_string(
                std::chrono::duration_cast<std::chrono::microseconds>(ahora.time_since_epoch()).count());
        double v = inicio + paso * static_cast<double>(ciclo);
        // Wraps round instead of stopping at the limit. With start 800, step 50 and limits 0 to
        // 3000, cycle 44 gives exactly 3000 and is kept, and cycle 45 gives 3050, which becomes
        // 50. Adding the span before the second fmod turns a negative remainder positive: -50
        // becomes 2950.
        if (maximo > minimo && (v > maximo || v < minimo))
            v = minimo + std::fmod(std::fmod(v - minimo, maximo - minimo) + (maximo - minimo), maximo - minimo);
        return QString::number(v, 'f', decimales).toStdString();
    }
};

// One action as read from the scenario; it is not changed while the simulation runs.
struct Accion {
    int32_t codigo = 0;
    std::vector<std::string> inicio;
    // Codes announced in the "MDP" frame. An empty list also means that "MDS" gets no special
    // treatment for this action.
    std::vector<int32_t> medidas;
    std::vector<Serie> series;
    // Frames by the beginning of the request they answer. An empty list takes the request without
    // answering it.
    std::map<std::string, std::vector<std::string>> respuestas;
    int32_t reseteo = 0;
    // Values streamed right after the start frames (orders 1..flujo), as after a measure selection.
    int32_t flujo = 0;
};

Serie leerSerie(const QJsonValue& v, const QString& donde)
{
    if (!v.isObject())
        error(QStringLiteral("%1: an object is expected").arg(donde));
    const QJsonObject o = v.toObject();
    comprobarClavesValores(o, {"clock", "start", "step", "min", "max", "decimals"}, donde);
    Serie s;
    if (o.contains("clock")) {
        // The other keys would have no effect beside the clock, so they are refused. {"clock":
        // false} leaves a series that stays at "0".
        if (!o["clock"].isBool() || o.size() != 1)
            error(QStringLiteral("%1.clock: true or false, alone").arg(donde));
        s.reloj = o["clock"].toBool();
        return s;
    }
    s.inicio = numero(o, "start", 0, donde);
    s.paso = numero(o, "step", 0, donde);
    s.minimo = numero(o, "min", 0, donde);
    s.maximo = numero(o, "max", 0, donde);
    s.decimales = enteroValores(o, "decimals", 0, 0, 6, donde);
    return s;
}

Accion leerAccion(const QJsonValue& v, const QString& donde)
{
    if (!v.isObject())
        error(QStringLiteral("%1: an object is expected").arg(donde));
    const QJsonObject o = v.toObject();
    comprobarClavesValores(o, {"action", "start", "measures", "series", "on", "reset", "stream"}, donde);
    Accion a;
    if (!o.contains("action"))
        error(QStringLiteral("%1.action is needed").arg(donde));
    // Codes start at 1 because atender keeps 0 for the action frame of the connection.
    a.codigo = enteroValores(o, "action", 0, 1, 9999, donde);
    a.inicio = textosValores(o["start"], donde + ".start");
    if (o.contains("measures")) {
        if (!o["measures"].isArray())
            error(QStringLiteral("%1.measures: a list of codes is expected").arg(donde));
        const QJsonArray m = o["measures"].toArray();
        for (qsizetype i = 0; i < m.size(); ++i) {
            const QJsonValue c = m[i];
            // Five digits at most, since the "MDP" frame joins the codes without separators.
            if (!c.isDouble() || c.toDouble() != double(c.toInteger()) || c.toInteger() < 0 || c.toInteger() > 99999)
                error(QStringLiteral("%1.measures[%2]: a code from 0 to 99999 is expected").arg(donde).arg(i));
            a.medidas.push_back(static_cast<int32_t>(c.toInteger()));
        }
    }
    if (o.contains("series")) {
        if (!o["series"].isArray())
            error(QStringLiteral("%1.series: a list is expected").arg(donde));
        const QJsonArray s = o["series"].toArray();
        for (qsizetype i = 0; i < s.size(); ++i)
            a.series.push_back(leerSerie(s[i], QStringLiteral("%1.series[%2]").arg(donde).arg(i)));
    }
    if (o.contains("on")) {
        if (!o["on"].isObject())
            error(QStringLiteral("%1.on: an object is expected").arg(donde));
        const QJsonObject on = o["on"].toObject();
        for (auto it = on.begin(); it != on.end(); ++it) {
            // A match in atender must be longer than 0 characters, so an empty key could never be
            // chosen.
            if (it.key().isEmpty())
                error(QStringLiteral("%1.on: an empty request").arg(donde));
            a.respuestas[it.key().toLatin1().toStdString()] = textosValores(it.value(), donde + ".on." + it.key());
        }
    }
    a.reseteo = enteroValores(o, "reset", 0, 0, 2, donde);
    // At most 99 values keep the index in the frame, which starts at 0, within two digits.
    a.flujo = enteroValores(o, "stream", 0, 0, 99, donde);
    return a;
}

class ProcesoValores : public Proceso {
public:
    explicit ProcesoValores(const QJsonObject& o)
    {
        const QString d = QStringLiteral("values");
        comprobarClavesValores(o, {"frameMs", "actions", "switchOff", "switchOn", "startup", "startupValues",
                            "testerBeforeSwitchOn"},
                        d);
        periodo_ = std::chrono::milliseconds(enteroValores(o, "frameMs", 80, 1, 60000, d));
        apagado_ = enteroValores(o, "switchOff", 1506, 0, 99999, d);
        encendido_ = enteroValores(o, "switchOn", 1583, 0, 99999, d);
        arranque_ = enteroValores(o, "startup", 1501, 0, 99999, d);
        valoresArranque_ = o.contains("startupValues")
                               ? textosValores(o["startupValues"], d + ".startupValues")
                               : std::vector<std::string>{"KVX200", "120000", "000123", "3.10", "1.04"};
        testerAntes_ = enteroValores(o, "testerBeforeSwitchOn", 1, 1, 1000, d);
        // "actions" is the one key that must be present, though its list may be empty.
        if (!o["actions"].isArray())
            error(QStringLiteral("values.actions: a list is expected"));
        const QJsonArray a = o["actions"].toArray();
        for (qsizetype i = 0; i < a.size(); ++i)
            acciones_.push_back(leerAccion(a[i], QStringLiteral("values.actions[%1]").arg(i)));
    }

    // Returns true when the request is taken, even if nothing is answered, and false when it is
    // not one of this process's. The order of the tests matters: the phases come before the action
    // codes, and those before the running action.
    bool atender(const std::string& t, std::vector<Salida>& salidas) override
    {
        if (t.size() < 2 || t[0] != '\0')
            return false;
        const std::string texto = t.substr(1);
        if (fase_ == Fase::Silencio) {
            // The VCI is off with the ignition: nothing is answered until the line opens again.
            if (texto.rfind("INIT", 0) != 0)
                return true;
            arranque(salidas);
            return true;
        }
        // With testerAntes_ at 3, the first two "T" get "TOK" alone and the third gets "TOK" and
        // then the switch-on frame. Other texts go on to the tests below.
        if (fase_ == Fase::EsperaEncendido && texto == "T") {
            enviar(salidas, "TOK");
            if (++testers_ >= testerAntes_) {
                enviar(salidas, "I" + cincoValores(encendido_));
                fase_ = Fase::Encendido;
            }
            return true;
        }
        if (fase_ == Fase::Encendido && texto == "VAL") {
            arranque(salidas);
            return true;
        }
        const int32_t codigo = codigoAccion(texto);
        // Action code 0 counts only just after the start-up message; in another phase it falls
        // through to the tests below.
        if (fase_ == Fase::Arranque && codigo == 0) {
            fase_ = Fase::Variantes;
            enviar(salidas, "M");
            return true;
        }
        if (fase_ == Fase::Variantes && texto.rfind("VRT", 0) == 0) {
            fase_ = Fase::Ninguna;
            enviar(salidas, "OKVRT");
            return true;
        }
        // A known code starts its action even while another one is running. With a repeated code
        // the first in the list wins, and an unknown one leaves the running action as it was.
        if (codigo > 0) {
            for (const Accion& a : acciones_)
                if (a.codigo == codigo)
                    return comenzar(a, salidas);
            return false;
        }
        if (!accion_)
            return false;
        // accion_ stays set, so a later "MDS" can start the stream again. This test precedes the
        // scenario's own keys, so a key "STOP" is not reached.
        if (texto == "STOP") {
            emitiendo_ = false;
            return true;
        }
        if (texto.rfind("MDS", 0) == 0 && !accion_->medidas.empty())
            return seleccionar(texto.substr(3), salidas);
        // The longest key the request begins with.
        const std::vector<std::string>* respuesta = nullptr;
        size_t largo = 0;
        // With the keys "IO" and "IOPC1", the request "IOPC12" takes the frames of "IOPC1". Two
        // different keys of equal length cannot both begin the same request, so there are no ties.
        for (const auto& [clave, frames] : accion_->respuestas)
            if (texto.rfind(clave, 0) == 0 && clave.size() > largo) {
                respuesta = &frames;
                largo = clave.size();
            }
        if (respuesta) {
            for (const std::string& f : *respuesta)
                enviar(salidas, f);
            return true;
        }
        // Tested after the scenario's keys, so an action with its own "VAL" or "ESC" key answers
        // with those frames and does not end here.
        if (texto == "VAL" || texto == "ESC") {
            terminar(salidas);
            return true;
        }
        return false;
    }

    std::optional<Instante> proximoEnvio() const override
    {
        if (!emitiendo_)
            return std::nullopt;
        return siguiente_;
    }

    // Sends one value frame per call, not a whole cycle, and sets the time of the next one.
    void enviarProgramado(Instante ahora, std::vector<Salida>& salidas) override
    {
        const size_t n = orden_.size();
        const int32_t o = orden_[indice_];
        // Orders count from 1. An order of 0 or past the end of the series uses a default series,
        // which sends "0".
        const Serie serie = o >= 1 && static_cast<size_t>(o) <= accion_->series.size() ? accion_->series[size_t(o - 1)]
                                                                                          : Serie{};
        // The index is the place in the selection, not the order: after "MDS003001", V00 carries
        // series 3 and V01 carries series 1.
        const QString idx = QStringLiteral("%1").arg(indice_, 2, 10, QLatin1Char('0'));
        enviar(salidas, "V" + idx.toStdString() + "A" + serie.valor(ciclo_, ahora));
        // The next frame on the schedule; after the cycle's last value one gap more. A schedule that
        // fell behind (the line was full) starts again from now.
        siguiente_ += periodo_ * (indice_ + 1 == n ? 2 : 1);
        // A delay of up to one gap is made up by sending the next frame early. With a gap of 80 ms
        // and the next frame due at 1080, a call at 1100 keeps 1080, but a call at 1200 moves it
        // to 1280.
        if (siguiente_ + periodo_ < ahora)
            siguiente_ = ahora + periodo_;
        // The cycle number rises only after the last value, so the values of one cycle are
        // computed from the same step.
        if (++indice_ == n) {
            indice_ = 0;
            ++ciclo_;
        }
    }

    // True from the switch-off frame on, while the ignition counts as off; the phases from
    // Encendido on no longer claim the line.
    bool acaparaLinea() const override { return fase_ == Fase::Silencio || fase_ == Fase::EsperaEncendido; }

private:
    // A reset of type 1 runs through EsperaEncendido, Encendido, Arranque, Variantes and back to
    // Ninguna; type 2 goes from Silencio straight to Arranque. Starting an action returns to
    // Ninguna from wherever the sequence stood.
    enum class Fase { Ninguna, EsperaEncendido, Encendido, Silencio, Arranque, Variantes };

    // The action code of an action frame (reference 4, multiplexer 5, code 4, parent 4, demo flag 1, all
    // digits but the multiplexer code, which may hold letters); -1 for any other text.
    static int32_t codigoAccion(const std::string& texto)
    {
        if (texto.size() != 18)
            return -1;
        for (size_t i = 0; i < texto.size(); ++i) {
            const char c = texto[i];
            const bool letra = i >= 4 && i < 9 && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
            if ((c < '0' || c > '9') && !letra)
                return -1;
        }
        // The loop has already ensured four digits here, so stoi cannot fail. "0001ABCDE002000001"
        // gives 20.
        return std::stoi(texto.substr(9, 4));
    }

    // Uses the same channel byte that atender accepts. Frames are appended, so the order of the
    // calls is the order of sending.
    static void enviar(std::vector<Salida>& salidas, const std::string& texto)
    {
        Salida s;
        s.bytes = Simulador::tramaCanal(0x00, texto);
        salidas.push_back(std::move(s));
    }

    bool comenzar(const Accion& a, std::vector<Salida>& salidas)
    {
        accion_ = &a;
        // Ends the stream of the action before, whose orders no longer fit the new series.
        emitiendo_ = false;
        fase_ = Fase::Ninguna;
        for (const std::string& f : a.inicio)
            enviar(salidas, f);
        if (!a.medidas.empty()) {
            // The measures 190 and 110 give "MDP0019000110".
            std::string mdp = "MDP";
            for (const int32_t c : a.medidas)
                mdp += cincoValores(c);
            enviar(salidas, mdp);
        }
        if (a.flujo > 0) {
            orden_.clear();
            for (int32_t o = 1; o <= a.flujo; ++o)
                orden_.push_back(o);
            empezarFlujo();
        }
        return true;
    }

    // The caller fills orden_ first, because enviarProgramado indexes it without a check. Cycles
    // start again from 0, so each series returns to its start value.
    void empezarFlujo()
    {
        emitiendo_ = true;
        indice_ = 0;
        ciclo_ = 0;
        // The first value waits one gap, which leaves the answers queued by the caller ahead of
        // it.
        siguiente_ = std::chrono::steady_clock::now() + periodo_;
    }

    // "MDS" + the orders: the results and then the stream, from the next gap on.
    bool seleccionar(const std::string& ordenes, std::vector<Salida>& salidas)
    {
        orden_.clear();
        // Takes three digits at a time: "003001" gives the orders 3 and 1. One or two characters
        // left over at the end are ignored.
        for (size_t p = 0; p + 3 <= ordenes.size(); p += 3) {
            const std::string o = ordenes.substr(p, 3);
            if (o.find_first_not_of("0123456789") != std::string::npos)
                return false;
            orden_.push_back(std::stoi(o));
        }
        if (orden_.empty())
            return false;
        enviar(salidas, "MDRES");
        empezarFlujo();
        return true;
    }

    // Needs a running action, which atender has checked before calling.
    void terminar(std::vector<Salida>& salidas)
    {
        emitiendo_ = false;
        // Read before accion_ is cleared below.
        const int32_t reseteo = accion_->reseteo;
        if (reseteo == 0) {
            // Back at the menu of the action: a new selection of measures may follow.
            enviar(salidas, "M");
            return;
        }
        accion_ = nullptr;
        enviar(salidas, "L" + cincoValores(apagado_));
        // Each reset counts its tester frames afresh.
        testers_ = 0;
        fase_ = reseteo == 1 ? Fase::EsperaEncendido : Fase::Silencio;
    }

    // Shared by both reset types. With the default values it sends "I01501", "V00AKVX200",
    // "V01A120000" and so on.
    void arranque(std::vector<Salida>& salidas)
    {
        fase_ = Fase::Arranque;
        enviar(salidas, "I" + cincoValores(arranque_));
        for (size_t i = 0; i < valoresArranque_.size(); ++i)
            enviar(salidas, "V" + QStringLiteral("%1").arg(int(i), 2, 10, QLatin1Char('0')).toStdString() + "A" +
                                valoresArranque_[i]);
    }

    std::chrono::milliseconds periodo_{80};
    int32_t apagado_ = 1506;
    int32_t encendido_ = 1583;
    int32_t arranque_ = 1501;
    std::vector<std::string> valoresArranque_;
    int32_t testerAntes_ = 1;
    std::vector<Accion> acciones_;

    // Points into acciones_, which must not change after the constructor, or the pointer would
    // dangle. Null when no action is running.
    const Accion* accion_ = nullptr;
    Fase fase_ = Fase::Ninguna;
    int32_t testers_ = 0;
    bool emitiendo_ = false;
    // Orders of the stream in sending order, counted from 1; the same order may appear twice.
    std::vector<int32_t> orden_;
    size_t indice_ = 0;
    int64_t ciclo_ = 0;
    // Has a meaning only while emitiendo_ is true.
    Instante siguiente_{};
};

} // namespace

// The constructor reads the whole object, so a malformed scenario fails here and not in the middle
// of a conversation. A "values" key holding null counts as malformed, not as absent.
std::unique_ptr<Proceso> crearProcesoValores(const QJsonObject& documento)
{
    if (!documento.contains(QStringLiteral("values")))
        return nullptr;
    if (!documento[QStringLiteral("values")].isObject())
        error(QStringLiteral("values: an object is expected"));
    return std::make_unique<ProcesoValores>(documento[QStringLiteral("values")].toObject());
}

} // namespace korvex::sim
