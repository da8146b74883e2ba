/*
 * Answers requests for measurement values on the runtime channel, from series, cached texts,
 * collections and table cells given in the scenario's "runtimeValues" object. "GET", "SD" and
 * "STEPMEAS" are answered at once and also replace the list of ids being followed. From then on
 * proximoEnvio and enviarProgramado send further "VALS" lines while some followed value still
 * changes. These calls share ids_, tick_ and seriesPaso_, which empezar resets together. "GETC",
 * "STEPCOLL" and "STEPTABLE" are answered once and leave that state alone.
 */
#include "simulator/ProcesoValoresRuntime.h"

#include "platform/runtime/BloquesRuntime.h"
#include "platform/runtime/LineaRuntime.h"

#include <QJsonArray>
#include <QSet>

#include <stdexcept>

namespace korvex::sim {

namespace {

[[noreturn]] void error(const QString& textoValoresRuntime)
{
    throw std::runtime_error(textoValoresRuntime.toStdString());
}

// Numbers are refused too: a value must be written as a text, which is sent as it stands in UTF-8.
std::string textoValoresRuntime(const QJsonValue& v, const QString& donde)
{
    if (!v.isString())
        error(QStringLiteral("%1: a text is expected").arg(donde));
    return v.toString().toUtf8().toStdString();
}

// JSON keys are texts, while the lookups go by number. "12a" is refused; "7" and "007" mean the
// same id, and the one read later replaces the other.
int32_t clave(const QString& k, const QString& donde)
{
    bool ok = false;
    const int32_t v = k.toInt(&ok);
    if (!ok)
        error(QStringLiteral("%1: \"%2\" is not a whole number").arg(donde, k));
    return v;
}

// Puts the channel byte in front of the composed line, the same byte that atender checks and
// strips.
Salida lineaValoresRuntime(const std::vector<std::string>& campos)
{
    Salida s;
    s.bytes = std::string(1, static_cast<char>(KX_CANAL_RUNTIME)) + runtime::componerLinea(campos);
    return s;
}

class ProcesoValoresRuntime : public Proceso {
public:
    // Each key is optional. Without "values", an id that has no step value is answered with "---".
    explicit ProcesoValoresRuntime(const QJsonObject& o)
    {
        static const QSet<QString> conocidas = {"values", "stepValues", "clock", "periodMs", "cached", "collections",
                                                "table"};
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!conocidas.contains(it.key()))
                error(QStringLiteral("runtimeValues: unknown key \"%1\"").arg(it.key()));
        // An object of value series by measurement id.
        const auto leerSeries = [](const QJsonValue& valor, const QString& nombre, Series& destino) {
            if (!valor.isObject())
                error(nombre + QStringLiteral(": an object is expected"));
            const QJsonObject v = valor.toObject();
            for (auto it = v.begin(); it != v.end(); ++it) {
                const QString donde = nombre + QLatin1Char('.') + it.key();
                // An empty list is refused because valoresActuales subtracts 1 from the size and
                // "GETC" takes the first entry.
                if (!it.value().isArray() || it.value().toArray().isEmpty())
                    error(donde + QStringLiteral(": a list of texts is expected"));
                std::vector<std::string> serie;
                const QJsonArray a = it.value().toArray();
                for (qsizetype i = 0; i < a.size(); ++i)
                    serie.push_back(textoValoresRuntime(a[i], QStringLiteral("%1[%2]").arg(donde).arg(i)));
                destino[clave(it.key(), donde)] = serie;
            }
        };
        if (o.contains("values"))
            leerSeries(o["values"], QStringLiteral("runtimeValues.values"), series_);
        if (o.contains("stepValues")) {
            if (!o["stepValues"].isObject())
                error(QStringLiteral("runtimeValues.stepValues: an object is expected"));
            const QJsonObject a = o["stepValues"].toObject();
            for (auto it = a.begin(); it != a.end(); ++it) {
                const QString donde = QStringLiteral("runtimeValues.stepValues.") + it.key();
                // One level deeper than "values": the outer key is the action and the inner one
                // the measurement id.
                leerSeries(it.value(), donde, seriesAccion_[clave(it.key(), donde)]);
            }
        }
        if (o.contains("clock")) {
            if (!o["clock"].isBool())
                error(QStringLiteral("runtimeValues.clock: true or false is expected"));
            reloj_ = o["clock"].toBool();
        }
        if (o.contains("periodMs")) {
            // toInt() gives 0 for a fraction or a number out of range, so these fail the same test
            // as 0 and negative values.
            if (!o["periodMs"].isDouble() || o["periodMs"].toInt() < 1)
                error(QStringLiteral("runtimeValues.periodMs: a positive whole number is expected"));
            periodo_ = std::chrono::milliseconds(o["periodMs"].toInt());
        }
        // Reads an object of single texts by number; an absent key leaves the destination empty.
        const auto mapa = [&](const char* k, auto& destino) {
            if (!o.contains(k))
                return;
            if (!o[k].isObject())
                error(QStringLiteral("runtimeValues.%1: an object is expected").arg(k));
            const QJsonObject m = o[k].toObject();
            for (auto it = m.begin(); it != m.end(); ++it) {
                const QString donde = QStringLiteral("runtimeValues.%1.%2").arg(k, it.key());
                destino[clave(it.key(), donde)] = textoValoresRuntime(it.value(), donde);
            }
        };
        mapa("cached", cache_);
        mapa("collections", colecciones_);
        if (o.contains("table")) {
            if (!o["table"].isArray())
                error(QStringLiteral("runtimeValues.table: a list of cells is expected"));
            const QJsonArray a = o["table"].toArray();
            for (qsizetype i = 0; i < a.size(); ++i) {
                const QString donde = QStringLiteral("runtimeValues.table[%1]").arg(i);
                if (!a[i].isArray() || a[i].toArray().size() != 3)
                    error(donde + QStringLiteral(": an id, a value and a format are expected"));
                // The cells are stored in one flat list, three per row, in the order in which
                // "STEPTABLE" sends them.
                for (const QJsonValue& t : a[i].toArray())
                    tabla_.push_back(textoValoresRuntime(t, donde));
            }
        }
    }

    // Returns false for another channel or an unknown verb, and true once an answer has been
    // queued.
    bool atender(const std::string& trama, std::vector<Salida>& salidas) override
    {
        if (trama.size() < 2 || static_cast<uint8_t>(trama[0]) != KX_CANAL_RUNTIME)
            return false;
        const std::vector<std::string> c = runtime::separarLinea(std::string_view(trama).substr(1));
        const std::string& verbo = c[0];
        // A field left out of the request reads as an empty text instead of running past the end.
        const auto campo = [&c](size_t i) { return i < c.size() ? c[i] : std::string(); };
        if (verbo == "GET" || verbo == "SD" || verbo == "STEPMEAS") {
            // "SD|action|ids" and "STEPMEAS|action|ids" carry the ids second; a step's measurements read the
            // step values of its action first.
            empezar(runtime::leerEnteros(campo(verbo == "GET" ? 1 : 2)));
            // Must follow empezar, which clears seriesPaso_, and precede valoresActuales, which
            // reads it. If the field does not hold exactly one known action, the general series
            // are used.
            if (verbo == "STEPMEAS") {
                const std::vector<int32_t> accion = runtime::leerEnteros(campo(1));
                const auto it = accion.size() == 1 ? seriesAccion_.find(accion.front()) : seriesAccion_.end();
                seriesPaso_ = it != seriesAccion_.end() ? &it->second : nullptr;
            }
            // "GET" is answered as "GET_R" and "SD" as "SD_R", but "STEPMEAS" gets "VALS", the
            // verb the scheduled lines also use.
            if (verbo != "STEPMEAS")
                salidas.push_back(respuesta(verbo + "_R", valoresActuales()));
            else
                salidas.push_back(respuesta("VALS", valoresActuales()));
            return true;
        }
        // Takes the cached text, else the first entry of the general series, else "---". Step
        // values and the clock play no part, and the values being followed go on unchanged.
        if (verbo == "GETC") {
            std::vector<std::string> v;
            for (int32_t id : runtime::leerEnteros(campo(1))) {
                const auto it = cache_.find(id);
                const auto s = series_.find(id);
                v.push_back(it != cache_.end() ? it->second : s != series_.end() ? s->second.front() : "---");
            }
            salidas.push_back(respuesta("GETC_R", v));
            return true;
        }
        // The codes are in the fourth field. An unknown code gives an empty text, so the answers
        // stay in line with the codes asked for. Unlike respuesta, no count is sent.
        if (verbo == "STEPCOLL") {
            std::vector<std::string> r{"COLLVALS"};
            for (int32_t codigo : runtime::leerEnteros(campo(3))) {
                const auto it = colecciones_.find(codigo);
                r.push_back(it != colecciones_.end() ? it->second : std::string());
            }
            salidas.push_back(lineaValoresRuntime(r));
            return true;
        }
        // The request's other fields are not looked at. Two rows give "TABLEVALS" followed by six
        // fields.
        if (verbo == "STEPTABLE") {
            std::vector<std::string> r{"TABLEVALS"};
            r.insert(r.end(), tabla_.begin(), tabla_.end());
            salidas.push_back(lineaValoresRuntime(r));
            return true;
        }
        return false;
    }

    // Nothing is scheduled once each followed series has reached its last entry, so the sending
    // stops by itself.
    std::optional<Instante> proximoEnvio() const override
    {
        if (!cambiando())
            return std::nullopt;
        return ultimo_ + periodo_;
    }

    void enviarProgramado(Instante ahora, std::vector<Salida>& salidas) override
    {
        if (!cambiando())
            return;
        // Raised before the values are read, since the answer to the request has already sent the
        // entry for tick 0.
        ++tick_;
        // The gap counts from the actual sending, so a late call moves the later ones back instead
        // of causing a burst.
        ultimo_ = ahora;
        // The line repeats all the followed values, including those that did not change.
        salidas.push_back(respuesta("VALS", valoresActuales()));
    }

private:
    using Series = std::map<int32_t, std::vector<std::string>>;

    // Starts a new request and forgets the one before. The series begin again at their first
    // entry, and the first scheduled line comes one period from now.
    void empezar(std::vector<int32_t> ids)
    {
        ids_ = std::move(ids);
        seriesPaso_ = nullptr;
        tick_ = 0;
        ultimo_ = std::chrono::steady_clock::now();
    }
    // Some value of the ids asked for has a later entry than the one sent.
    bool cambiando() const
    {
        // The clock has no last entry, so the sending goes on as long as some id is followed.
        if (reloj_)
            return !ids_.empty();
        for (int32_t id : ids_) {
            const std::vector<std::string>* s = serie(id);
            // A series of three entries holds this true at ticks 0 and 1 and false at tick 2, when
            // its last entry has been sent.
            if (s && tick_ + 1 < s->size())
                return true;
        }
        return false;
    }
    // The series of a measurement asked for: its step value when the step's action has one.
    const std::vector<std::string>* serie(int32_t id) const
    {
        // An id without a step value falls back to the general series, so an action needs to list
        // only the values that differ.
        if (seriesPaso_)
            if (const auto it = seriesPaso_->find(id); it != seriesPaso_->end())
                return &it->second;
        const auto it = series_.find(id);
        return it == series_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> valoresActuales() const
    {
        std::vector<std::string> v;
        if (reloj_) {
            // Every value is the monotonic time of sending, in microseconds.
            const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now().time_since_epoch());
            // One reading serves the whole line, so its values are equal. Ids without a series get
            // the time as well.
            return std::vector<std::string>(ids_.size(), std::to_string(us.count()));
        }
        for (int32_t id : ids_) {
            const std::vector<std::string>* s = serie(id);
            // A shorter series stays at its last entry while others go on: with two entries, tick
            // 4 still gives the second. An id without a series keeps its place with "---".
            v.push_back(s ? (*s)[std::min(tick_, s->size() - 1)] : "---");
        }
        return v;
    }
    // The fields are the verb, the number of values and the values: two values "800" and "12" for
    // "GET" give GET_R, 2, 800, 12.
    static Salida respuesta(const std::string& verbo, const std::vector<std::string>& v)
    {
        std::vector<std::string> r{verbo, std::to_string(v.size())};
        r.insert(r.end(), v.begin(), v.end());
        return lineaValoresRuntime(r);
    }

    Series series_;
    // Filled only in the constructor; seriesPaso_ points into it, so its entries must not be
    // removed later.
    std::map<int32_t, Series> seriesAccion_;
    // The step values of the action whose step measurements were asked last; null otherwise.
    const Series* seriesPaso_ = nullptr;
    std::map<int32_t, std::string> cache_;
    std::map<int32_t, std::string> colecciones_;
    std::vector<std::string> tabla_;
    bool reloj_ = false;
    std::chrono::steady_clock::duration periodo_ = std::chrono::milliseconds(100);
    // Ids in the order asked for, which is also the order of the values in the answer.
    std::vector<int32_t> ids_;
    // One position shared by the followed series, so they advance together.
    size_t tick_ = 0;
    Instante ultimo_{};
};

} // namespace

std::unique_ptr<Proceso> crearProcesoValoresRuntime(const QJsonObject& documento)
{
    const QJsonValue v = documento.value("runtimeValues");
    // Only an absent key means that there is no such process; an explicit null goes on to the
    // error below.
    if (v.isUndefined())
        return nullptr;
    if (!v.isObject())
        error(QStringLiteral("runtimeValues: an object is expected"));
    return std::make_unique<ProcesoValoresRuntime>(v.toObject());
}

} // namespace korvex::sim
