/*
 * Drives a host window through a JSON list of steps and prints a PASS or FAIL line as each ends.
 * empezar loads the list and queues siguiente, which passes a step to ejecutarPaso or, for a pause
 * or waitFor, to a polling timer; terminarPaso then settles the verdict, makes the step's click or
 * key delivery and queues the next step. A delivery may open a modal wait with an event loop of
 * its own, and later steps then run inside it, on top of the unfinished one. So the step index,
 * the queued answers and their failures are shared by nested runs, and they have to be updated
 * before anything that may run such a loop.
 */
#include "apps/host/Guion.h"

#include "apps/host/PasosImpresion.h"
#include "apps/host/PasosPantalla.h"
#include "apps/host/VentanaHost.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <vector>

namespace korvex::host {

namespace {

// *out is written only on success; on false *error holds the message. A plain number goes through
// toInt, which yields 0 for a fraction or a value beyond int, so 3000000000 has to be given as an
// object with "vt" VT_UI4.
bool leerArgumento(const QJsonValue& v, com::Variant* out, QString* error)
{
    if (v.isBool()) {
        *out = com::Variant::boolean(v.toBool());
    } else if (v.isDouble()) {
        *out = com::Variant::i4(v.toInt());
    } else if (v.isString()) {
        *out = com::Variant::bstr(v.toString());
    } else if (v.isObject()) {
        const QJsonObject o = v.toObject();
        com::VarType vt{};
        if (!com::varTypeFromName(o.value("vt").toString(), &vt)) {
            *error = QStringLiteral("unknown variant type %1").arg(o.value("vt").toString());
            return false;
        }
        const QJsonValue valor = o.value("value");
        // A "value" that is missing, null or an array ends in toInt and so starts as the integer
        // 0.
        com::Variant base = valor.isString() ? com::Variant::bstr(valor.toString())
                            : valor.isBool() ? com::Variant::boolean(valor.toBool())
                                             : com::Variant::i4(valor.toInt());
        // toInt would give 0 for 3000000000, as it exceeds int, so an unsigned value is built from
        // the double instead. The number has to lie in 0 to 4294967295, since C++ leaves the
        // conversion of a double outside that range undefined.
        if (vt == com::VT_UI4 && valor.isDouble())
            base = com::Variant::ui4(static_cast<uint32_t>(valor.toDouble()));
        if (!base.changeType(vt)) {
            *error = QStringLiteral("value does not fit %1").arg(o.value("vt").toString());
            return false;
        }
        *out = base;
    } else {
        *error = QStringLiteral("unsupported argument");
        return false;
    }
    return true;
}

// The variant's type has to suit the JSON type, without conversion: the string "1" does not match
// an integer 1. JSON null matches only an empty variant, and an array or object matches nothing.
bool valorIgual(const com::Variant& r, const QJsonValue& v)
{
    if (v.isString())
        return r.vt() == com::VT_BSTR && r.toText() == v.toString();
    if (v.isBool())
        return r.vt() == com::VT_BOOL && r.toBool() == v.toBool();
    // An integer variant of whatever width is accepted here; the exact type is checked apart,
    // through "vt".
    if (v.isDouble())
        return r.isInteger() && r.toInt64() == static_cast<int64_t>(v.toDouble());
    if (v.isNull())
        return r.isEmpty();
    return false;
}

// The lines of the log file from byte `desde` on, without stamps and empty lines.
QStringList lineasNuevas(const QString& fichero, qint64 desde)
{
    QFile f(fichero);
    if (fichero.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    // The offset is in bytes, as tamano measured it before the step. The file is opened without
    // text translation, so the offset stays exact and the "\r\n" that the split looks for is kept.
    f.seek(desde);
    // Static, so the pattern is compiled once. Being anchored, it strips only a leading stamp:
    // "01/02/2024 10:20:30 INFO x" becomes "INFO x", and a date later in the line stays.
    static const QRegularExpression sello(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d "));
    QStringList r;
    for (QString l : QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"))) {
        // The text after the last "\r\n" is an empty string and is dropped here. The test precedes
        // the removal of the stamp, so a line holding nothing but a stamp stays in the list as an
        // empty entry.
        if (l.isEmpty())
            continue;
        r << l.remove(sello);
    }
    return r;
}

// Order and number of lines count as well as their text, and a difference gives one failure with
// both lists. An expected [] therefore asserts that the step logged nothing.
void compararLog(const QJsonArray& esperado, const QStringList& reales, QStringList* fallos)
{
    QStringList lineas;
    for (const QJsonValue& l : esperado)
        lineas << l.toString();
    if (reales != lineas)
        *fallos << QStringLiteral("log lines [%1], expected [%2]")
                       .arg(reales.join(QStringLiteral(" | ")), lineas.join(QStringLiteral(" | ")));
}

// Gives the offset from which lineasNuevas reads after the step. A file that does not exist yet
// has size 0, so a log created by the step itself is read from its start.
qint64 tamano(const QString& fichero)
{
    return fichero.isEmpty() ? 0 : QFileInfo(fichero).size();
}

// Sends the events straight to the control's widget with sendEvent, so the handlers have run when
// it returns. Without a control or widget nothing is sent, and an unknown input name sends nothing
// either.
void entrada(VentanaHost& v, const QJsonObject& paso)
{
    QWidget* w = v.control() ? v.control()->widget() : nullptr;
    if (!w)
        return;
    const QString tipo = paso.value("input").toString();
    const QPointF p(5, 5);
    if (tipo == QLatin1String("click") || tipo == QLatin1String("dblclick")) {
        QMouseEvent pulsar(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, {});
        // The buttons argument is the state after the event, hence NoButton on a release.
        QMouseEvent soltar(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(w, &pulsar);
        QApplication::sendEvent(w, &soltar);
        // Follows Qt's own sequence for a double click: press, release, double click, release. The
        // second press arrives as the double click event, so no further press is sent.
        if (tipo == QLatin1String("dblclick")) {
            QMouseEvent doble(QEvent::MouseButtonDblClick, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, {});
            QApplication::sendEvent(w, &doble);
            QApplication::sendEvent(w, &soltar);
        }
    } else if (tipo == QLatin1String("activate") || tipo == QLatin1String("deactivate")) {
        QEvent e(tipo == QLatin1String("activate") ? QEvent::WindowActivate : QEvent::WindowDeactivate);
        QApplication::sendEvent(w, &e);
    } else if (tipo == QLatin1String("key")) {
        const QString texto = paso.value("text").toString();
        // Without "key" the code comes from the first character in upper case, as Qt's letter keys
        // are numbered: "a" gives 65, which is Qt::Key_A, while the event's text stays "a". With
        // neither key nor text the code is 0.
        const int tecla = paso.contains("key") ? paso.value("key").toInt() : (texto.isEmpty() ? 0 : texto.at(0).toUpper().unicode());
        Qt::KeyboardModifiers mods;
        for (const auto& m : paso.value("modifiers").toArray()) {
            const QString n = m.toString();
            // A name not listed here adds no modifier and is not reported.
            mods |= n == QLatin1String("alt")      ? Qt::AltModifier
                    : n == QLatin1String("shift")  ? Qt::ShiftModifier
                    : n == QLatin1String("ctrl")   ? Qt::ControlModifier
                    : n == QLatin1String("keypad") ? Qt::KeypadModifier
                                                   : Qt::NoModifier;
        }
        QKeyEvent k(QEvent::KeyPress, tecla, mods, texto);
        // Each scripted key is an event of its own, as the window tells events apart by their time.
        static quint64 instante = 0;
        k.setTimestamp(++instante);
        QApplication::sendEvent(w, &k);
    }
    // Lets events posted by the handlers run before the caller reads the log, so that lines they
    // write still count for this step.
    QApplication::processEvents();
}

// The member kind and the arguments of a call step (or of its "during" entry).
com::InvokeKind tipoLlamada(const QString& k)
{
    // Any other word, "method" included, means a method call.
    return k == QLatin1String("get")      ? com::DISPATCH_PROPERTYGET
           : k == QLatin1String("put")    ? com::DISPATCH_PROPERTYPUT
           : k == QLatin1String("putref") ? com::DISPATCH_PROPERTYPUTREF
                                          : com::DISPATCH_METHOD;
}

// An argument that cannot be read keeps its place as a default variant, so the later ones do not
// shift, and its message goes to `fallos`. ejecutarPaso then leaves out the step's own call.
std::vector<com::Variant> argumentosLlamada(const QJsonObject& paso, QStringList* fallos)
{
    std::vector<com::Variant> args;
    for (const QJsonValue& a : paso.value("args").toArray()) {
        com::Variant v;
        QString e;
        if (!leerArgumento(a, &v, &e))
            *fallos << e;
        args.push_back(v);
    }
    return args;
}

// A call's HRESULT, variant type and value against "expect" (`prefijo` begins each failure).
void compararResultado(const QJsonObject& esperado, com::HRESULT hr, const com::Variant& r, const QString& prefijo,
                       QStringList* fallos)
{
    // Only the keys present in "expect" are checked, each on its own, so one call can yield up to
    // three failures. HRESULT and type are compared by name, as the script writes them.
    if (esperado.contains("hresult") && esperado.value("hresult").toString() != QLatin1String(com::hresultName(hr)))
        *fallos << prefijo + QStringLiteral("HRESULT %1, expected %2").arg(QLatin1String(com::hresultName(hr)),
                                                                         esperado.value("hresult").toString());
    if (esperado.contains("vt") && esperado.value("vt").toString() != QLatin1String(com::varTypeName(r.vt())))
        *fallos << prefijo + QStringLiteral("type %1, expected %2").arg(QLatin1String(com::varTypeName(r.vt())),
                                                                      esperado.value("vt").toString());
    if (esperado.contains("value") && !valorIgual(r, esperado.value("value")))
        *fallos << prefijo + QStringLiteral("value %1, expected %2").arg(r.toText(), esperado.value("value").toVariant().toString());
}

// A call step's "during" entry: {"call": ..., "kind": ..., "args": [...], "expect": {"hresult", "vt",
// "value"}}. The call is made from a timer of the event loop, that is from inside the step's own call
// while that call pumps messages (a host calling from a sink event or a timer during a wait); its log
// block is part of the step's "log".
struct LlamadaDurante {
    bool enCurso = false; // the step's call is running
    // Set once the timer has fired while the call was running; comprobar needs it to tell a call
    // that was made from one that never came.
    bool hecha = false;
    QString descripcion;
    QStringList fallos;
    QObject contexto; // a timer that has not fired when the step ends goes with it

    void armar(VentanaHost& ventana, const QJsonObject& d)
    {
        // A zero timer fires only when an event loop turns, so during the step's call it fires
        // only if that call pumps messages. The entry `d` is captured by value because the caller
        // passes a temporary.
        QTimer::singleShot(0, &contexto, [this, &ventana, d] {
            // Reached when the step's call returned without pumping: the timer then fires in the
            // processEvents that ejecutarPaso runs afterwards, with enCurso already false.
            if (!enCurso) {
                fallos << QStringLiteral("the call during the step came after it");
                return;
            }
            hecha = true;
            const QString nombre = d.value("call").toString();
            const QString k = d.value("kind").toString(QStringLiteral("method"));
            std::vector<com::Variant> args = argumentosLlamada(d, &fallos);
            com::Variant r;
            const com::HRESULT hr = ventana.llamar(nombre, tipoLlamada(k), args, &r);
            descripcion = QStringLiteral("%1 %2 -> %3 %4").arg(k, nombre, QLatin1String(com::hresultName(hr)), r.describe());
            compararResultado(d.value("expect").toObject(), hr, r, QStringLiteral("during: "), &fallos);
        });
    }
    void comprobar(QStringList* fallosPaso, QString* descripcionPaso) const
    {
        // With a failure already recorded, such as a call that came too late, this message would
        // name the same cause twice.
        if (!hecha && fallos.isEmpty())
            *fallosPaso << QStringLiteral("the call during the step did not run");
        if (hecha)
            *descripcionPaso += QStringLiteral(" (during it: %1)").arg(descripcion);
        *fallosPaso += fallos;
    }
};

} // namespace

// impresion_ is declared before pantalla_ and so is built first: it gets the folder before the
// move into pantalla_ empties the string. Swapping the two members would hand it an empty path.
EjecutorGuion::EjecutorGuion(VentanaHost& ventana, QTextStream& salida, QString carpetaCapturas,
                             std::function<void(const ResultadoGuion&)> terminado)
    : ventana_(ventana), salida_(salida), impresion_(std::make_unique<PasosImpresion>(ventana, carpetaCapturas)),
      pantalla_(std::make_unique<PasosPantalla>(ventana, std::move(carpetaCapturas))),
      terminado_(std::move(terminado))
{
    // Interval 0 makes it fire at each turn of whichever event loop runs, a modal panel's
    // included. It is started only around a delivery.
    vigia_.setInterval(0);
    connect(&vigia_, &QTimer::timeout, this, &EjecutorGuion::vigilarEspera);
    vigiaRespuestas_.setInterval(10);
    connect(&vigiaRespuestas_, &QTimer::timeout, this, &EjecutorGuion::vigilarRespuestas);
    vigiaPausa_.setInterval(10);
    connect(&vigiaPausa_, &QTimer::timeout, this, &EjecutorGuion::vigilarPausa);
}

// Goes through the queue in order and gives at most one answer per tick. An answer whose widget
// cannot be reached, is waiting out "afterMs" or lacks the focus stays queued, and the following
// ones are still tried.
void EjecutorGuion::vigilarRespuestas()
{
    const qint64 ahora = QDateTime::currentMSecsSinceEpoch();
    for (size_t i = 0; i < respuestas_.size();) {
        const QJsonObject r = respuestas_[i].paso;
        QString error;
        // The path is resolved anew at each tick, as the widget may not exist until a panel opens.
        // A failed lookup just means not yet, so its message is not used.
        QWidget* w = resolverRuta(pantalla_->raiz(), r.value("waitFor").toString(), &error);
        bool alcanzable = w && motivoInalcanzable(w).isEmpty();
        bool sinTeclado = false;
        // Stamped once and kept. With "afterMs" 300, a widget first reached at 1000 is answered at
        // the first tick from 1300 on.
        if (alcanzable && respuestas_[i].visto == 0)
            respuestas_[i].visto = ahora;
        // This wait skips the bound below: an answer limited to 5000 ms whose widget appears after
        // 4900 is still given after 5200 when "afterMs" is 300.
        if (alcanzable && ahora - respuestas_[i].visto < r.value("afterMs").toInteger(0)) {
            ++i;
            continue;
        }
        // A user types into a dialog's field once its window has the keyboard, as the dialog's own handling
        // of the field goes by that focus (a file dialog writes the names selected while typing into a
        // field without the focus, over the typed path). A window appears before the window system
        // activates it, later still on a loaded machine: the answer waits for that, within its bound.
        if (alcanzable && r.contains("type") && !(w->isActiveWindow() && w->hasFocus())) {
            // Activation is asked for once only; the window system grants it in its own time, and
            // later ticks merely look whether it has.
            if (!respuestas_[i].activada) {
                respuestas_[i].activada = true;
                w->activateWindow();
            }
            // The focus is asked for only in an active window. Even if it is granted at once, the
            // answer is given at a later tick, which tests both conditions again.
            if (w->isActiveWindow())
                w->setFocus(Qt::OtherFocusReason);
            if (ahora <= respuestas_[i].limite) {
                ++i;
                continue;
            }
            // Past the bound the answer counts as not reachable, so it falls through to the expiry
            // branch; sinTeclado only selects the message there.
            alcanzable = false;
            sinTeclado = true;
        }
        if (alcanzable) {
            // Copied and removed before anything is done with it: a delivery may run an event loop
            // in which other steps append to respuestas_, which would invalidate the index and
            // could let the same answer be given twice.
            Respuesta hecha = respuestas_[i];
            respuestas_.erase(respuestas_.begin() + static_cast<std::ptrdiff_t>(i));
            QStringList fallos;
            QString descripcion;
            // Check and screenshot come before the click, since the click may close the panel they
            // look at.
            if (hecha.paso.contains("check"))
                fallos += pantalla_->comprobar(hecha.paso.value("check").toObject(), &descripcion);
            if (hecha.paso.contains("screenshot")) {
                std::function<void()> ninguna;
                pantalla_->ejecutar(QJsonObject{{"screenshot", hecha.paso.value("screenshot")}}, &fallos, &descripcion,
                                    &ninguna, salida_);
            }
            // A click on the answer's button, or (a file or folder dialog) a text typed into the field it
            // waited for, then a key there (Return unless the answer names another).
            std::vector<QJsonObject> acciones;
            std::function<void()> aceptar;
            QString accion = hecha.paso.value("click").toString();
            if (hecha.paso.contains("type")) {
                const QString campo = r.value("waitFor").toString();
                // A file dialog's field completes paths in a popup filled from a thread of its own: a popup
                // shown before the key would take it. The field is typed into without one, every time.
                if (auto* linea = qobject_cast<QLineEdit*>(w))
                    linea->setCompleter(nullptr);
                accion = QStringLiteral("type \"%1\"").arg(hecha.paso.value("type").toString());
                acciones.push_back({{"type", hecha.paso.value("type")}, {"on", campo}});
                // In a file or folder dialog the typed name is taken as the dialog's Open button takes it
                // (a key there could meet the key bound of the previous key or the dialog's own handling
                // of a directory); elsewhere the key is sent.
                if (!hecha.paso.contains("key"))
                    if (auto* dialogo = qobject_cast<QFileDialog*>(w->window())) {
                        // The acceptance runs in a later turn of the event loop, when the dialog
                        // may already be gone; the QPointer is null by then.
                        const QPointer<QFileDialog> d(dialogo);
                        aceptar = [d] {
                            // Called by name because QFileDialog declares accept as protected.
                            if (d)
                                QMetaObject::invokeMethod(d.data(), "accept");
                        };
                    }
                // Taken for a field outside a QFileDialog, and also inside one when the answer
                // names a key.
                if (!aceptar)
                    acciones.push_back(
                        {{"key", hecha.paso.value("key").toString(QStringLiteral("Return"))}, {"on", campo}});
            } else {
                acciones.push_back({{"click", hecha.paso.value("click")}});
            }
            std::vector<std::function<void()>> entregas;
            // Here the actions are only prepared; what each hands back in `entrega` runs further
            // down, once failures and output are recorded.
            for (const QJsonObject& a : acciones) {
                std::function<void()> entrega;
                pantalla_->ejecutar(a, &fallos, &descripcion, &entrega, salida_);
                entregas.push_back(std::move(entrega));
            }
            for (const QString& f : fallos)
                fallosRespuestas_ << QStringLiteral("answer %1: %2").arg(accion, f);
            // Written and flushed before the deliveries, as one of them may not return until later
            // steps have run, and their lines have to follow this one.
            salida_ << "ANSWER " << accion << "\n";
            salida_.flush();
            for (const std::function<void()>& e : entregas)
                if (e)
                    e();
            // Left to the next turn of the event loop, so that the typed text has been delivered
            // and this handler has returned before the dialog closes.
            if (aceptar)
                QTimer::singleShot(0, this, aceptar);
            // The queue may have changed during the deliveries, so the loop is not resumed; the
            // remaining answers wait for the next tick.
            return;
        }
        if (ahora > respuestas_[i].limite) {
            fallosRespuestas_ << QStringLiteral("answer %1: %2 %3 within the bound")
                                     .arg(r.value("click").toString(), r.value("waitFor").toString(),
                                          sinTeclado ? QStringLiteral("shown but without the keyboard focus")
                                                     : QStringLiteral("not shown"));
            respuestas_.erase(respuestas_.begin() + static_cast<std::ptrdiff_t>(i));
            // Outside a call or delivery, for instance during a pause at the top level, the
            // failure stays in fallosRespuestas_ and terminarPaso adds it to the step that ends
            // next.
            if (pasosEnCurso_ > 0) {
                // Inside the step whose modal wait this answer was to end: nothing else may end it.
                ++resultado_.fallidos;
                // siguiente advances indice_ before it runs a step, so this is the number of the
                // step started last.
                salida_ << "FAIL " << indice_ << ": " << fallosRespuestas_.join(QStringLiteral("; ")) << "\n";
                salida_.flush();
                fallosRespuestas_.clear();
                // Emptied and stopped before terminado_ is called, so no further answer is tried
                // while the step is still on the stack.
                respuestas_.clear();
                vigiaRespuestas_.stop();
                resultado_.atascado = true;
                terminado_(resultado_);
                return;
            }
            // No ++i: the erase moved the next answer to this index.
            continue;
        }
        ++i;
    }
    if (respuestas_.empty())
        vigiaRespuestas_.stop();
}

// Defined here, where PasosImpresion and PasosPantalla are complete types; the header only
// declares them, and unique_ptr needs the full type to delete its object.
EjecutorGuion::~EjecutorGuion() = default;

// On a file that cannot be read or used, terminado_ is called before this returns, so what it
// relies on has to be ready beforehand. On success no step has run yet at the return.
void EjecutorGuion::empezar(const QString& fichero)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly)) {
        resultado_.error = QStringLiteral("cannot read %1").arg(fichero);
        terminado_(resultado_);
        return;
    }
    QJsonParseError pe{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    // Valid JSON without a "steps" array is refused too; the parser's text in the message then
    // reports no error.
    if (!doc.isObject() || !doc.object().value("steps").isArray()) {
        resultado_.error = QStringLiteral("%1: not a script (%2)").arg(fichero, pe.errorString());
        terminado_(resultado_);
        return;
    }
    log_ = doc.object().value("log").toString();
    pasos_ = doc.object().value("steps").toArray();
    indice_ = 0;
    QMetaObject::invokeMethod(this, &EjecutorGuion::siguiente, Qt::QueuedConnection);
}

// Runs one step, or reports the end. At a given time only one continuation is pending: a queued
// call, a pause timer or vigia_. A second one would make steps overlap or call terminado_ twice.
void EjecutorGuion::siguiente()
{
    if (indice_ >= pasos_.size()) {
        terminado_(resultado_);
        return;
    }
    // Advanced before the step runs, because a nested siguiente has to go on with the following
    // step. At the start indice_ goes from 0 to 1, so n is 1 and the step is pasos_[0].
    const int n = static_cast<int>(++indice_);
    const QJsonObject paso = pasos_.at(n - 1).toObject();
    if (paso.contains("pause") || (paso.contains("waitFor") && paso.value("waitFor").isObject())) {
        const int ms = paso.contains("pause") ? paso.value("pause").toInt() : paso.value("ms").toInt(5000);
        pausa_ = Pausa{n, paso, QDeadlineTimer(ms)};
        vigiaPausa_.start();
        // Tried at once, so a condition that already holds does not wait for the first tick. The
        // method then returns to the running event loop instead of blocking in one of its own.
        vigilarPausa();
        return;
    }
    QStringList fallos;
    QString descripcion;
    std::function<void()> entrega;
    // A counter and not a flag, since a step run inside another's modal wait must not clear the
    // mark of the outer one.
    ++pasosEnCurso_;
    ejecutarPaso(paso, &fallos, &descripcion, &entrega);
    --pasosEnCurso_;
    terminarPaso(n, paso, std::move(fallos), descripcion, entrega);
}

void EjecutorGuion::vigilarPausa()
{
    if (!pausa_)
        return;
    // A copy, as pausa_ is reset before the step's data is used for the last time.
    const Pausa p = *pausa_;
    QStringList fallos;
    QString descripcion;
    if (p.paso.contains("pause")) {
        // Real time passes (a new session trace is named by the second it starts in).
        descripcion = QStringLiteral("pause %1 ms").arg(p.paso.value("pause").toInt());
        if (!p.fin.hasExpired())
            return;
    } else {
        const int ms = p.paso.value("ms").toInt(5000);
        const QJsonObject condicion = p.paso.value("waitFor").toObject();
        QString dentro;
        QStringList ultimo;
        if (condicion.contains("answered")) {
            // Every queued answer given: the modal panels and dialogs of a flow answered to its end.
            dentro = QStringLiteral("the queued answers given");
            // An answer that ran out of time has left the queue as well, so it no longer holds up
            // this wait; its failure is reported through fallosRespuestas_.
            for (const Respuesta& r : respuestas_)
                ultimo << QStringLiteral("%1 not answered").arg(r.paso.value("waitFor").toString());
        } else {
            ultimo = pantalla_->comprobar(condicion, &dentro);
        }
        descripcion = QStringLiteral("waitFor %1 within %2 ms").arg(dentro).arg(ms);
        // The condition is looked at before the deadline, so one that holds at the last poll
        // passes even if the time is up by then.
        if (!ultimo.isEmpty()) {
            if (!p.fin.hasExpired())
                return;
            fallos << QStringLiteral("not within %1 ms: %2").arg(ms).arg(ultimo.join(QStringLiteral("; ")));
        }
    }
    pausa_.reset();
    vigiaPausa_.stop();
    terminarPaso(p.n, p.paso, std::move(fallos), descripcion, {});
}

// The verdict is printed before the delivery is made: PASS on a click says that it could be given,
// and its effects are for later steps to check.
void EjecutorGuion::terminarPaso(int n, const QJsonObject& paso, QStringList fallos, const QString& descripcion,
                                 const std::function<void()>& entrega)
{
    fallos += fallosRespuestas_;
    fallosRespuestas_.clear();
    // Turns the verdict round: the joined failures have to equal the text exactly. A step that
    // succeeds although "fails" is "x" is reported as failure "", expected "x".
    if (paso.contains("fails")) {
        const QString esperado = paso.value("fails").toString();
        const QString real = fallos.join(QStringLiteral("; "));
        fallos.clear();
        if (real != esperado)
            fallos << QStringLiteral("failure \"%1\", expected \"%2\"").arg(real, esperado);
    }
    if (fallos.isEmpty()) {
        ++resultado_.pasados;
        salida_ << "PASS " << n << ": " << descripcion << "\n";
    } else {
        ++resultado_.fallidos;
        salida_ << "FAIL " << n << ": " << descripcion << ": " << fallos.join(QStringLiteral("; ")) << "\n";
    }
    salida_.flush();
    if (!entrega) {
        // Queued and not called directly, so the stack does not grow with each step and pending
        // events get their turn in between.
        QMetaObject::invokeMethod(this, &EjecutorGuion::siguiente, Qt::QueuedConnection);
        return;
    }
    // A user's click or key may open a modal panel whose wait runs an event loop of its own: once such a
    // loop runs, the next steps run inside it, as a user's next clicks would. Otherwise the next step
    // follows the delivery.
    nivelEntrega_ = QThread::currentThread()->loopLevel();
    vigia_.start();
    ++pasosEnCurso_;
    entrega();
    --pasosEnCurso_;
    nivelEntrega_ = -1;
    // Still active means that no nested loop was noticed, so the next step is queued here. If
    // vigilarEspera stopped the timer, the script has already gone on inside the delivery, and
    // queueing again would start a second chain of steps.
    if (vigia_.isActive()) {
        vigia_.stop();
        QMetaObject::invokeMethod(this, &EjecutorGuion::siguiente, Qt::QueuedConnection);
    }
}

// A delivery begun at loop level 1 whose panel runs its own loop is seen at level 2, and the
// script goes on there. A plain processEvents does not raise the level, so the timer then just
// keeps waiting.
void EjecutorGuion::vigilarEspera()
{
    if (nivelEntrega_ >= 0 && QThread::currentThread()->loopLevel() > nivelEntrega_) {
        // Stopped before siguiente, both to tell terminarPaso that the script has moved on and
        // because the next step's own delivery starts this timer again.
        vigia_.stop();
        siguiente();
    }
}

// The first key matched in this order decides the kind of step. Mismatches are appended to the
// failures and not returned early; `entrega` is filled only by pantalla_, for an input that
// terminarPaso makes after printing the verdict.
void EjecutorGuion::ejecutarPaso(const QJsonObject& paso, QStringList* fallosOut, QString* descripcionOut,
                                 std::function<void()>* entrega)
{
    VentanaHost& ventana = ventana_;
    const QString& log = log_;
    QStringList& fallos = *fallosOut;
    QString& descripcion = *descripcionOut;
    if (paso.contains("call")) {
        const QString nombre = paso.value("call").toString();
        const QString k = paso.value("kind").toString(QStringLiteral("method"));
        const com::InvokeKind kind = tipoLlamada(k);
        std::vector<com::Variant> args = argumentosLlamada(paso, &fallos);
        // Has to be measured before the call: only what is written from this offset on counts as
        // the step's log.
        const qint64 antes = tamano(log);
        com::Variant r;
        LlamadaDurante durante;
        if (paso.contains("during"))
            durante.armar(ventana, paso.value("during").toObject());
        QElapsedTimer duracion;
        duracion.start();
        durante.enCurso = true;
        // With an unreadable argument the call is not made, and the step shows E_INVALIDARG beside
        // the argument's own failure.
        const com::HRESULT hr = fallos.isEmpty() ? ventana.llamar(nombre, kind, args, &r) : com::E_INVALIDARG;
        durante.enCurso = false;
        // Taken before processEvents, so that handling leftover events does not count as time of
        // the call.
        const qint64 ms = duracion.elapsed();
        // Lets posted work write its log lines before they are compared, and lets a "during" timer
        // that has not fired yet do so and record that it came too late.
        QApplication::processEvents();
        descripcion = QStringLiteral("%1 %2 -> %3 %4").arg(k, nombre, QLatin1String(com::hresultName(hr)), r.describe());
        if (paso.contains("during"))
            durante.comprobar(&fallos, &descripcion);
        const QJsonObject esperado = paso.value("expect").toObject();
        if (esperado.contains("ms")) {
            const QJsonArray limites = esperado.value("ms").toArray();
            descripcion += QStringLiteral(" in %1 ms").arg(ms);
            // Both bounds are inclusive: [15000, 17000] accepts exactly 15000 and exactly 17000.
            if (limites.size() != 2)
                fallos << QStringLiteral("\"ms\" takes [least, most]");
            else if (ms < limites.at(0).toInteger() || ms > limites.at(1).toInteger())
                fallos << QStringLiteral("took %1 ms, expected %2 to %3")
                              .arg(ms)
                              .arg(limites.at(0).toInteger())
                              .arg(limites.at(1).toInteger());
        }
        compararResultado(esperado, hr, r, QString(), &fallos);
        if (esperado.contains("log"))
            compararLog(esperado.value("log").toArray(), lineasNuevas(log, antes), &fallos);
    } else if (paso.contains("input")) {
        descripcion = QStringLiteral("input ") + paso.value("input").toString();
        const qint64 antes = tamano(log);
        entrada(ventana, paso);
        const QJsonObject esperado = paso.value("expect").toObject();
        if (esperado.contains("log"))
            compararLog(esperado.value("log").toArray(), lineasNuevas(log, antes), &fallos);
    } else if (paso.contains("writeback")) {
        const QString evento = paso.value("writeback").toString();
        const QString argumento = paso.value("argument").toString();
        // Left empty without "value", which tells reescribir to stop overwriting the argument.
        std::optional<com::Variant> valor;
        if (paso.contains("value")) {
            com::Variant v;
            QString e;
            if (leerArgumento(paso.value("value"), &v, &e))
                valor = v;
            else
                fallos << e;
        }
        descripcion = QStringLiteral("writeback %1 %2 %3")
                          .arg(evento, argumento, valor ? valor->describe() : QStringLiteral("off"));
        if (fallos.isEmpty()) {
            // Without "expect" this is the empty string, so the request has to be accepted; a
            // refusal is compared by its exact message.
            const QString esperado = paso.value("expect").toObject().value("error").toString();
            const QString error = ventana.reescribir(evento, argumento, valor) ? QString() : ventana.error();
            if (error != esperado)
                fallos << QStringLiteral("error \"%1\", expected \"%2\"").arg(error, esperado);
        }
    } else if (paso.contains("answer")) {
        const QJsonObject r = paso.value("answer").toObject();
        descripcion = QStringLiteral("answer %1 with %2")
                          .arg(r.value("waitFor").toString(),
                               r.contains("type") ? QStringLiteral("\"%1\"").arg(r.value("type").toString())
                                                  : r.value("click").toString());
        if (!r.value("waitFor").isString() || !(r.value("click").isString() || r.value("type").isString())) {
            fallos << QStringLiteral("\"answer\" takes a \"waitFor\" path and a \"click\" path or a \"type\" text");
        } else {
            // The bound runs from now, not from when the panel opens, so it has to cover the steps
            // in between. The step itself passes at once, and the answer is given later by
            // vigilarRespuestas.
            respuestas_.push_back({r, QDateTime::currentMSecsSinceEpoch() + r.value("ms").toInteger(5000)});
            vigiaRespuestas_.start();
        }
    } else if (paso.contains("control")) {
        descripcion = QStringLiteral("control new");
        if (!ventana.nuevoControl())
            fallos << ventana.error();
    } else if (paso.contains("sink")) {
        descripcion = QStringLiteral("sink ") + paso.value("sink").toString();
        ventana.conectarSumidero(paso.value("sink").toString() == QLatin1String("connect"));
    } else if (paso.contains("events")) {
        QStringList esperado;
        for (const QJsonValue& e : paso.value("events").toArray())
            esperado << e.toString();
        // Taken whole before the filtering, so the two event kinds removed below are consumed as
        // well.
        QStringList reales = ventana.tomarEventos();
        // Paints and the modal waits' turns for the host come as often as time allows: never compared.
        reales.removeAll(QStringLiteral("208 OnPaint()"));
        reales.removeAll(QStringLiteral("215 OnPleaseProcessMessages()"));
        descripcion = QStringLiteral("events");
        if (reales != esperado)
            fallos << QStringLiteral("events [%1], expected [%2]")
                          .arg(reales.join(QStringLiteral(" | ")), esperado.join(QStringLiteral(" | ")));
    } else if (!impresion_->ejecutar(paso, &fallos, &descripcion, salida_) &&
               !pantalla_->ejecutar(paso, &fallos, &descripcion, entrega, salida_)) {
        // Reached only when impresion_ and, after it, pantalla_ have both declined the step.
        fallos << QStringLiteral("unknown step");
    }
}

} // namespace korvex::host
