/*
 * Turns the JSON of a scenario into an Escenario and stops with std::runtime_error at the first
 * thing it does not accept, mostly naming the place, such as "replies[2].reply[0]". leer checks
 * the top-level keys and reads the sections; entrada builds one script entry and respuesta the
 * outputs of its reply. Both expand names of reference data through one shared Nombres, which
 * fetches that data at first use. The "reference" key therefore has to be read before units and
 * replies. deHex and aHex convert between frames and their hexadecimal text.
 */
#include "simulator/Escenario.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <stdexcept>

namespace korvex::sim {

namespace {

// Being noreturn, it lets callers use a pointer or value right after the check that guards it, as
// unidad does with *u.
[[noreturn]] void error(const QString& texto)
{
    throw std::runtime_error(texto.toStdString());
}

// Fails on a key outside the given set, so a misspelt "tmies" is reported instead of leaving the
// default in force unnoticed.
void comprobarClaves(const QJsonObject& o, const QSet<QString>& conocidas, const QString& donde)
{
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!conocidas.contains(it.key()))
            error(QStringLiteral("%1: unknown key \"%2\"").arg(donde, it.key()));
}

// JSON numbers may carry fractions. For 2.5 toInteger gives 0, which differs from 2.5, so it is
// refused, while 3.0 passes as 3. The limits are inclusive and lie within int32_t, so the cast at
// the end loses nothing.
int32_t entero(const QJsonValue& v, const QString& donde, int32_t minimo, int32_t maximo)
{
    if (!v.isDouble() || v.toDouble() != static_cast<double>(v.toInteger()) || v.toInteger() < minimo ||
        v.toInteger() > maximo)
        error(QStringLiteral("%1: a whole number from %2 to %3 is expected").arg(donde).arg(minimo).arg(maximo));
    return static_cast<int32_t>(v.toInteger());
}

// toString would turn a number or a missing key into an empty text, hence the type check first.
QString texto(const QJsonValue& v, const QString& donde)
{
    if (!v.isString())
        error(QStringLiteral("%1: a text is expected").arg(donde));
    return v.toString();
}

// The names of reference data in the scenario's texts, looked up when the first is met.
class Nombres {
public:
    Nombres(const FuenteReferencia& fuente, const QString& base) : fuente_(fuente), base_(base) {}

    // Loads on the first call and reuses the result afterwards. A scenario that names no unit or
    // message can thus be read with no source at all; donde tells where the first name stood if
    // there is none.
    const DatosReferencia& datos(const QString& donde)
    {
        if (!datos_) {
            if (!fuente_)
                error(QStringLiteral("%1: reference data is named, but there is no installation to read it from")
                          .arg(donde));
            datos_ = &fuente_(base_);
        }
        return *datos_;
    }

    const UnidadControl& unidad(const QString& nombre, const QString& donde)
    {
        const UnidadControl* u = datos(donde).unidad(nombre.toStdString());
        if (!u)
            error(QStringLiteral("%1: no control unit \"%2\" in the reference data").arg(donde, nombre));
        return *u;
    }

    // The text with every "${unit:NAME[:W]}" and "${message:IDENT[:W]}" replaced, as single bytes.
    std::string expandir(const QString& texto, const QString& donde)
    {
        // Works from left to right: desde is the first character not yet copied. In
        // "A${unit:X:3}B" it copies "A", appends the number for X, moves past the "}" and copies
        // "B" after the loop. Inserted text is not searched again, and a "$" without "{" is
        // ordinary text.
        QString r;
        qsizetype desde = 0;
        for (;;) {
            const qsizetype inicio = texto.indexOf(QLatin1String("${"), desde);
            if (inicio < 0)
                break;
            const qsizetype fin = texto.indexOf(u'}', inicio + 2);
            if (fin < 0)
                error(QStringLiteral("%1: \"${\" without \"}\"").arg(donde));
            r += texto.mid(desde, inicio - desde);
            r += valor(texto.mid(inicio + 2, fin - inicio - 2), donde);
            desde = fin + 1;
        }
        r += texto.mid(desde);
        return r.toLatin1().toStdString();
    }

private:
    // Splits at the first colon into kind and name, and takes an optional width from the last one.
    // With a reference of 57, "unit:ABC:4" gives "0057" and "unit:ABC" gives "57".
    QString valor(const QString& dentro, const QString& donde)
    {
        const qsizetype dosPuntos = dentro.indexOf(u':');
        const QString tipo = dentro.left(dosPuntos < 0 ? 0 : dosPuntos);
        QString nombre = dosPuntos < 0 ? QString() : dentro.mid(dosPuntos + 1);
        if ((tipo != QLatin1String("unit") && tipo != QLatin1String("message")) || nombre.isEmpty())
            error(QStringLiteral("%1: \"${%2}\" names neither a unit nor a message").arg(donde, dentro));
        int ancho = 0;
        // Whatever follows the last colon is taken as the width, so a name that itself holds a
        // colon has to be written with one: "unit:A:B" fails on the width "B", while "unit:A:B:3"
        // looks up "A:B".
        if (const qsizetype c = nombre.lastIndexOf(u':'); c >= 0) {
            bool ok = false;
            ancho = nombre.mid(c + 1).toInt(&ok);
            // The length check refuses forms toInt would accept, such as "03" or "+3".
            if (!ok || ancho < 1 || ancho > 9 || nombre.mid(c + 1).size() != 1)
                error(QStringLiteral("%1: the width in \"${%2}\" is a digit from 1 to 9").arg(donde, dentro));
            nombre.truncate(c);
        }
        int32_t numero = 0;
        // A unit stands for its system reference, not its id; a message stands for its id.
        if (tipo == QLatin1String("unit")) {
            numero = unidad(nombre, donde).referencia;
        } else {
            const MensajeReferencia* m = datos(donde).mensaje(nombre.toStdString());
            if (!m)
                error(QStringLiteral("%1: no message \"%2\" in the reference data").arg(donde, nombre));
            numero = m->id;
        }
        QString t = QString::number(numero);
        if (ancho > 0) {
            // A number too long is an error, not cut: 1234 does not go into 3 digits. Negative
            // numbers are refused because the padding would put zeros before the minus sign.
            if (numero < 0 || t.size() > ancho)
                error(QStringLiteral("%1: %2 of \"${%3}\" does not fit in %4 digits").arg(donde, t, dentro).arg(ancho));
            t = t.rightJustified(ancho, u'0');
        }
        return t;
    }

    // Held by reference, so the source must outlive this object; leer keeps to that by using it
    // only as a local.
    const FuenteReferencia& fuente_;
    QString base_;
    // Points to data owned by the source, which has to keep it in place while the scenario is
    // read.
    const DatosReferencia* datos_ = nullptr;
};

const QSet<QString> kPreparacion{"ok", "busy", "refused", "silence"};
const QSet<QString> kModos{"reply", "silence", "mute", "busy", "unplug", "corrupt"};
// danada in EnlacePty.cpp produces these. It tests for "escape" and "overlong" and treats any
// other name as "random", so a name added here needs a branch there.
const QSet<QString> kCorrupciones{"escape", "overlong", "random"};

// Makes one output per list item and keeps their order, which is the order of sending. A plain
// text goes out on the channel of the entry; an object gives a text with an optional channel of
// its own, a whole frame in hexadecimal, or a pause. tipo is set only for the pause; frames keep
// its default.
std::vector<Salida> respuesta(const QJsonValue& v, uint8_t canal, const QString& donde, Nombres& nombres)
{
    if (!v.isArray())
        error(QStringLiteral("%1: a list is expected").arg(donde));
    std::vector<Salida> r;
    const QJsonArray a = v.toArray();
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QString d = QStringLiteral("%1[%2]").arg(donde).arg(i);
        Salida s;
        if (a[i].isString()) {
            // A frame starts with its channel byte: channel 2 and "OK" give 02 4F 4B.
            s.bytes = std::string(1, static_cast<char>(canal)) + nombres.expandir(a[i].toString(), d);
        } else if (a[i].isObject()) {
            const QJsonObject o = a[i].toObject();
            comprobarClaves(o, {"text", "channel", "hex", "delayMs"}, d);
            if (o.contains("delayMs")) {
                // A pause is an output of its own, so to delay a frame the pause goes in as a
                // separate item before it.
                if (o.size() != 1)
                    error(QStringLiteral("%1: a delay stands alone").arg(d));
                s.tipo = Salida::Tipo::Retardo;
                s.ms = entero(o["delayMs"], d + ".delayMs", 0, 600000);
            } else if (o.contains("hex")) {
                if (o.size() != 1)
                    error(QStringLiteral("%1: \"hex\" is the whole frame").arg(d));
                // The digits are the frame as it stands: no channel byte is put in front and no
                // "${" is expanded.
                s.bytes = deHex(texto(o["hex"], d + ".hex"));
            } else if (o.contains("text")) {
                const uint8_t c = o.contains("channel")
                                      ? static_cast<uint8_t>(entero(o["channel"], d + ".channel", 0, 255))
                                      : canal;
                s.bytes = std::string(1, static_cast<char>(c)) + nombres.expandir(texto(o["text"], d + ".text"), d + ".text");
            } else {
                error(QStringLiteral("%1: \"text\", \"hex\" or \"delayMs\" is expected").arg(d));
            }
        } else {
            error(QStringLiteral("%1: a text or an object is expected").arg(d));
        }
        r.push_back(std::move(s));
    }
    return r;
}

// Builds one entry of the script. The request is read before the reply because e.canal, settled
// there, is the channel for reply texts that name none.
EntradaGuion entrada(const QJsonValue& v, const QString& donde, Nombres& nombres)
{
    if (!v.isObject())
        error(QStringLiteral("%1: an object is expected").arg(donde));
    const QJsonObject o = v.toObject();
    comprobarClaves(o, {"channel", "request", "match", "requestHex", "times", "mode", "corrupt", "reply", "then"},
                    donde);
    EntradaGuion e;
    if (o.contains("requestHex")) {
        if (o.contains("request") || o.contains("match"))
            error(QStringLiteral("%1: \"requestHex\" goes without \"request\" and \"match\"").arg(donde));
        e.tramaExacta = deHex(texto(o["requestHex"], donde + ".requestHex"));
        // The first byte of an exact frame is its channel, so after "02 41" plain reply texts go
        // out on channel 2. An empty frame has no such byte and leaves the default.
        if (!e.tramaExacta->empty())
            e.canal = static_cast<uint8_t>((*e.tramaExacta)[0]);
    } else {
        if (!o.contains("request"))
            error(QStringLiteral("%1: \"request\" or \"requestHex\" is needed").arg(donde));
        e.peticion = nombres.expandir(texto(o["request"], donde + ".request"), donde + ".request");
        if (o.contains("channel"))
            e.canal = static_cast<uint8_t>(entero(o["channel"], donde + ".channel", 0, 255));
        // Without "match" the whole request text has to agree; a prefix match must be asked for.
        const QString m = o.contains("match") ? texto(o["match"], donde + ".match") : QStringLiteral("exact");
        if (m != "exact" && m != "prefix")
            error(QStringLiteral("%1.match: \"exact\" or \"prefix\" is expected").arg(donde));
        e.prefijo = m == "prefix";
    }
    if (o.contains("times"))
        e.veces = entero(o["times"], donde + ".times", 1, 1000000);
    if (o.contains("mode")) {
        e.modo = texto(o["mode"], donde + ".mode").toStdString();
        if (!kModos.contains(QString::fromStdString(e.modo)))
            error(QStringLiteral("%1.mode: unknown mode \"%2\"").arg(donde, QString::fromStdString(e.modo)));
    }
    if (o.contains("corrupt")) {
        e.corrupcion = texto(o["corrupt"], donde + ".corrupt").toStdString();
        if (!kCorrupciones.contains(QString::fromStdString(e.corrupcion)))
            error(QStringLiteral("%1.corrupt: unknown damage \"%2\"")
                      .arg(donde, QString::fromStdString(e.corrupcion)));
    }
    // Both sides must agree: the mode "corrupt" without a kind of damage fails, and so does damage
    // given with another mode. An empty corrupcion means the key was absent, since an empty text
    // was refused above.
    if ((e.modo == "corrupt") != !e.corrupcion.empty())
        error(QStringLiteral("%1: \"corrupt\" goes with the mode \"corrupt\", and only there").arg(donde));
    if (o.contains("reply"))
        e.respuesta = respuesta(o["reply"], e.canal, donde + ".reply", nombres);
    if (o.contains("then")) {
        const QString luego = texto(o["then"], donde + ".then");
        if (luego != "end" && luego != "pass")
            error(QStringLiteral("%1.then: \"end\" or \"pass\" is expected").arg(donde));
        // silence, mute and unplug are refused with "pass"; reply, busy and corrupt are allowed.
        if (luego == "pass" && (e.modo == "silence" || e.modo == "mute" || e.modo == "unplug"))
            error(QStringLiteral("%1.then: \"pass\" goes with a mode that answers").arg(donde));
        e.terminar = luego == "end";
        e.pasar = luego == "pass";
    }
    return e;
}

} // namespace

// Spaces are skipped wherever they stand and lower case is accepted, so "4F 4b" and "4F4B" give
// the same two bytes. An empty text gives no bytes.
std::string deHex(const QString& t)
{
    std::string r;
    // The high digit waiting for its low one, or -1 between bytes. If one is still waiting at the
    // end, the number of digits was odd.
    int alto = -1;
    for (const QChar c : t) {
        if (c == u' ')
            continue;
        const int v = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (v < 0)
            error(QStringLiteral("\"%1\" is not hexadecimal").arg(t));
        if (alto < 0) {
            alto = v;
        } else {
            // For "4F" alto is 4 and v is 15, which gives 0x4F.
            r += static_cast<char>((alto << 4) | v);
            alto = -1;
        }
    }
    if (alto >= 0)
        error(QStringLiteral("\"%1\" has an odd number of digits").arg(t));
    return r;
}

// Writes upper case pairs with single spaces between them, a form deHex reads back.
std::string aHex(const std::string& bytes)
{
    static const char* d = "0123456789ABCDEF";
    std::string r;
    r.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        // char may be signed; without the cast a byte such as 0xF0 would give a negative index
        // into the digits.
        const auto b = static_cast<unsigned char>(c);
        if (!r.empty())
            r += ' ';
        r += d[b >> 4];
        r += d[b & 0x0F];
    }
    return r;
}

Escenario Escenario::leer(const QByteArray& json, const FuenteReferencia& referencia)
{
    QJsonParseError pe{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (pe.error != QJsonParseError::NoError)
        error(QStringLiteral("not JSON at offset %1: %2").arg(pe.offset).arg(pe.errorString()));
    if (!doc.isObject())
        error(QStringLiteral("a scenario is a JSON object"));
    const QJsonObject o = doc.object();
    // Some keys accepted here, such as "faults" and "vehicle", are not read below; they stay
    // available in the document kept in e.documento.
    comprobarClaves(o,
                    {"port", "reference", "units", "setup", "tester", "echo", "replies", "runtime", "faults", "pic",
                     "systems", "overview", "vci", "connection", "values", "vehicle", "eobd",
                     "runtimeValues"},
                    QStringLiteral("scenario"));
    Escenario e;
    e.documento = o;
    if (o.contains("reference")) {
        e.baseReferencia = texto(o["reference"], QStringLiteral("reference"));
        // The same rule as in DatosReferencia::leer, applied here so that a bad name fails even
        // when the scenario never needs the reference data.
        if (e.baseReferencia.isEmpty() || e.baseReferencia.contains(u'/') || e.baseReferencia.contains(u'\\') ||
            e.baseReferencia == QLatin1String(".") || e.baseReferencia == QLatin1String(".."))
            error(QStringLiteral("reference: a file name of the installation is expected"));
    }
    // Takes the base name as it is now, so "reference" has to be handled before this line.
    Nombres nombres(referencia, e.baseReferencia);
    if (o.contains("units")) {
        if (!o["units"].isArray())
            error(QStringLiteral("units: a list is expected"));
        const QJsonArray a = o["units"].toArray();
        for (qsizetype i = 0; i < a.size(); ++i) {
            const QString d = QStringLiteral("units[%1]").arg(i);
            e.unidades.push_back(nombres.unidad(texto(a[i], d), d));
        }
    }
    if (o.contains("port")) {
        const QJsonValue p = o["port"];
        // A number and its text are the same port: 5 and "5" both store "5".
        e.puerto = p.isString() ? p.toString().toStdString()
                                : std::to_string(entero(p, QStringLiteral("port"), 0, 255));
        if (e.puerto != "USB") {
            bool ok = false;
            const int n = QString::fromStdString(e.puerto).toInt(&ok);
            // Comparing with the number written back refuses other spellings of it, such as "05"
            // or "+5".
            if (!ok || n < 0 || n > 255 || std::to_string(n) != e.puerto)
                error(QStringLiteral("port: \"USB\" or a number from 0 to 255 is expected"));
        }
    }
    if (o.contains("setup")) {
        // The given answers replace the default ones instead of following them.
        e.preparacion.clear();
        const QJsonValue s = o["setup"];
        // A single text is treated as a list of one: "busy" means the same as ["busy"].
        const QJsonArray lista = s.isArray() ? s.toArray() : QJsonArray{s};
        if (lista.isEmpty())
            error(QStringLiteral("setup: the list is empty"));
        for (const QJsonValue& v : lista) {
            const QString t = texto(v, QStringLiteral("setup"));
            if (!kPreparacion.contains(t))
                error(QStringLiteral("setup: unknown answer \"%1\"").arg(t));
            e.preparacion.push_back(t.toStdString());
        }
    }
    if (o.contains("tester")) {
        // null removes the tester text, which differs from leaving the key out, where the default
        // stays, and from "", which sets an empty text.
        if (o["tester"].isNull())
            e.tester.reset();
        else
            e.tester = texto(o["tester"], QStringLiteral("tester")).toLatin1().toStdString();
    }
    if (o.contains("echo")) {
        if (!o["echo"].isBool())
            error(QStringLiteral("echo: true or false is expected"));
        e.eco = o["echo"].toBool();
    }
    if (o.contains("replies")) {
        if (!o["replies"].isArray())
            error(QStringLiteral("replies: a list is expected"));
        const QJsonArray a = o["replies"].toArray();
        // Entries are stored in the order of the file.
        for (qsizetype i = 0; i < a.size(); ++i)
            e.guion.push_back(entrada(a[i], QStringLiteral("replies[%1]").arg(i), nombres));
    }
    return e;
}

// Reads the whole file into memory and applies the same checks as leer; the file closes itself
// when f goes out of scope, also on an error.
Escenario Escenario::leerFichero(const QString& fichero, const FuenteReferencia& referencia)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        error(QStringLiteral("cannot read the scenario %1: %2").arg(fichero, f.errorString()));
    return leer(f.readAll(), referencia);
}

} // namespace korvex::sim
