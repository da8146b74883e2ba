/*
 * Loads a control's library, creates the control through its class factory and shows its widget as
 * the central widget of a main window, logging what passes between host and control. Creation
 * makes an event sink but does not connect it; conectarSumidero hands it to the control, and from
 * then on its events are logged and queued until tomarEventos takes them. Key presses are caught
 * by an application-wide filter, encoded and offered to the control's manageKey before the focused
 * widget sees them. The control, its widget and the library depend on one another, so teardown
 * detaches the widget first, then drops the control, then the library handle.
 */
#include "apps/host/VentanaHost.h"

#include "platform/com/ServidorClases.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>

#include <dlfcn.h>

namespace korvex::host {

namespace {

// Marks key codes that are not characters, so they cannot collide with one: Key_Up gives 16777217,
// while a typed character keeps its own small code.
constexpr int32_t kBitCodigo = 1 << 24;
constexpr int32_t kAlt = 1 << 16;
constexpr int32_t kShift = 1 << 17;
constexpr int32_t kCtrl = 1 << 18;

} // namespace

// Returns false and leaves `out` untouched for a modifier pressed alone or a key with no text that
// is not listed here; the event filter then makes no manageKey call.
bool codificarTecla(int key, Qt::KeyboardModifiers mods, const QString& texto, TeclaHost* out)
{
    TeclaHost t;
    if (mods & Qt::AltModifier)
        t.stateMask |= kAlt;
    if (mods & Qt::ShiftModifier)
        t.stateMask |= kShift;
    if (mods & Qt::ControlModifier)
        t.stateMask |= kCtrl;
    // Tells a keypad digit from the same digit on the main row. The main-row 2 falls through to
    // the default case and gets character 50 and key code 50; the keypad 2 gets character 2 and
    // key code 16777266.
    const bool teclado = mods & Qt::KeypadModifier;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        // F5 is four after F1, so it becomes 16777216 + 10 + 4 = 16777230.
        t.keyCode = kBitCodigo + 10 + (key - Qt::Key_F1);
    } else if (teclado && key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Keypad digits carry the digit's value as their character (keypad 2: character 2).
        t.keyCode = kBitCodigo + 48 + (key - Qt::Key_0);
        t.character = key - Qt::Key_0;
    } else {
        switch (key) {
        case Qt::Key_Up: t.keyCode = kBitCodigo + 1; break;
        case Qt::Key_Down: t.keyCode = kBitCodigo + 2; break;
        case Qt::Key_Left: t.keyCode = kBitCodigo + 3; break;
        case Qt::Key_Right: t.keyCode = kBitCodigo + 4; break;
        case Qt::Key_PageUp: t.keyCode = kBitCodigo + 5; break;
        case Qt::Key_PageDown: t.keyCode = kBitCodigo + 6; break;
        case Qt::Key_Home: t.keyCode = kBitCodigo + 7; break;
        case Qt::Key_End: t.keyCode = kBitCodigo + 8; break;
        case Qt::Key_Insert: t.keyCode = kBitCodigo + 9; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: t.keyCode = 13; break;
        case Qt::Key_Escape: t.keyCode = 27; break;
        case Qt::Key_Tab: t.keyCode = 9; break;
        case Qt::Key_Space: t.keyCode = 32; break;
        case Qt::Key_Backspace: t.keyCode = 8; break;
        case Qt::Key_Delete: t.keyCode = 127; break;
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
            return false;
        default:
            if (texto.isEmpty())
                return false;
            // The character keeps its case and the key code does not: Shift+A gives character 65,
            // key code 97 and state mask 131072. Only the first UTF-16 unit of the text counts.
            t.character = texto.at(0).unicode();
            t.keyCode = texto.at(0).toLower().unicode();
            break;
        }
    }
    *out = t;
    return true;
}

// Logs every event with its arguments as they arrive (DISPID, name from the control's type library). A
// value set with reescribir() is written into its by-reference argument before the call returns, as a host
// handler that changes an argument does; the event's line then names what was written.
class SumideroHost final : public com::IDispatchLike {
public:
    // Both arguments are kept as references, so the stream and the type library must outlive the
    // sink.
    SumideroHost(QTextStream& salida, const com::TypeLibInfo& lib) : salida_(salida), lib_(lib) {}

    com::HRESULT getIDOfName(const QString& name, int32_t* dispid) override
    {
        for (const auto& e : lib_.events)
            if (e.name.compare(name, Qt::CaseInsensitive) == 0) {
                *dispid = e.dispid;
                return com::S_OK;
            }
        return com::DISP_E_UNKNOWNNAME;
    }

    // Matches event and argument names exactly, case included, unlike getIDOfName. Without a value
    // it removes the rewrite set earlier; on failure it sets `error` and leaves the stored
    // rewrites as they were.
    bool reescribir(const QString& evento, const QString& argumento, const std::optional<com::Variant>& valor,
                    QString* error)
    {
        const com::EventInfo* e = nullptr;
        for (const auto& i : lib_.events)
            if (i.name == evento)
                e = &i;
        if (!e) {
            *error = QStringLiteral("no event %1").arg(evento);
            return false;
        }
        for (size_t i = 0; i < e->params.size(); ++i) {
            if (e->params[i].name != argumento)
                continue;
            if (!e->params[i].byRef) {
                *error = QStringLiteral("%1 of %2 is not passed by reference").arg(argumento, evento);
                return false;
            }
            // Dropping the old entry first keeps at most one rewrite per event argument, so a new
            // value replaces the earlier one and an empty one just clears it.
            std::erase_if(reescrituras_, [&](const Reescritura& r) { return r.dispid == e->dispid && r.indice == i; });
            if (valor)
                reescrituras_.push_back({e->dispid, i, *valor});
            return true;
        }
        *error = QStringLiteral("%1 has no argument %2").arg(evento, argumento);
        return false;
    }

    // The arguments are described before any rewrite, so the line shows the values as they
    // arrived, followed by what was written. An event the type library does not know is logged as
    // "?" and is never rewritten.
    com::HRESULT invoke(int32_t dispid, com::InvokeKind, std::span<com::Variant> args, com::Variant*) override
    {
        const com::EventInfo* e = lib_.event(dispid);
        QStringList a;
        for (const auto& v : args)
            a << v.describe();
        // The last two texts go in with a single arg() call, so a "%3" inside an event's values is
        // not taken for a placeholder.
        QString fila = QStringLiteral("%1 %2(%3)").arg(dispid).arg(e ? e->name : QStringLiteral("?"),
                                                         a.join(QStringLiteral(", ")));
        QStringList escritos;
        // The size check covers an event fired with fewer arguments than the type library
        // declares.
        for (const Reescritura& r : reescrituras_)
            if (r.dispid == dispid && e && r.indice < args.size()) {
                args[r.indice] = r.valor;
                escritos << e->params[r.indice].name + QLatin1Char(' ') + r.valor.describe();
            }
        if (!escritos.isEmpty())
            fila += QStringLiteral(" wrote ") + escritos.join(QStringLiteral(", "));
        // Paint events come often; they are counted in the event list but logged once per run.
        if (dispid != 208 || !pintadoVisto_) {
            salida_ << "EVENT " << fila << "\n";
            salida_.flush();
        }
        if (dispid == 208)
            pintadoVisto_ = true;
        eventos << fila;
        return com::S_OK;
    }

    QStringList eventos;

private:
    struct Reescritura {
        int32_t dispid;
        size_t indice;
        com::Variant valor;
    };

    QTextStream& salida_;
    const com::TypeLibInfo& lib_;
    std::vector<Reescritura> reescrituras_;
    // Kept per sink, so a control made by nuevoControl gets its first such event logged again.
    bool pintadoVisto_ = false;
};

VentanaHost::VentanaHost(QTextStream& salida, QWidget* parent) : QMainWindow(parent), salida_(salida)
{
    setWindowTitle(QStringLiteral("korvex-host"));
    resize(1024, 768);
    // Key events go to the focused child widget, not to the window, so the filter has to sit on
    // the application to see them first.
    qApp->installEventFilter(this);
}

VentanaHost::~VentanaHost()
{
    qApp->removeEventFilter(this);
    liberar();
}

bool VentanaHost::crearControl(const QString& progId)
{
    com::ClaseRegistrada clase;
    if (!com::resolverProgId(progId, &clase, &error_))
        return false;
    if (clase.threadingModel != QLatin1String("Apartment")) {
        error_ = QStringLiteral("unexpected threading model %1").arg(clase.threadingModel);
        return false;
    }
    // RTLD_NOW makes an unresolved symbol fail here, with a message from dlerror, instead of at
    // some later call into the control.
    biblioteca_ = dlopen(QFile::encodeName(clase.libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca_) {
        error_ = QString::fromLocal8Bit(dlerror());
        return false;
    }
    // Kept so that nuevoControl can create another instance without looking up the ProgID again.
    clsid_ = clase.clsid;
    return crearInstancia();
}

// Needs biblioteca_ and clsid_ already set by crearControl. It is shared by the first creation and
// by nuevoControl.
bool VentanaHost::crearInstancia()
{
    auto obtener = reinterpret_cast<com::DllGetClassObjectFn>(dlsym(biblioteca_, "DllGetClassObject"));
    if (!obtener) {
        error_ = QStringLiteral("the library exports no DllGetClassObject");
        return false;
    }
    void* pv = nullptr;
    com::HRESULT hr = obtener(&clsid_, &com::IID_IClassFactory, &pv);
    if (hr != com::S_OK || !pv) {
        error_ = QStringLiteral("DllGetClassObject: %1").arg(QLatin1String(com::hresultName(hr)));
        return false;
    }
    hr = static_cast<com::IClassFactoryLike*>(pv)->createInstance(com::IID_IDispatch, &control_);
    if (hr != com::S_OK || !control_) {
        error_ = QStringLiteral("CreateInstance: %1").arg(QLatin1String(com::hresultName(hr)));
        return false;
    }
    // Each instance gets a new sink, not yet connected: after nuevoControl the caller has to call
    // conectarSumidero again and set its rewrites again, and events not yet taken from the old
    // sink are no longer returned.
    sumidero_ = std::make_shared<SumideroHost>(salida_, control_->typeLib());
    setCentralWidget(control_->widget());
    control_->widget()->show();
    return true;
}

// Replaces the control with a fresh instance from the library already loaded; only the instance
// changes, not the class.
bool VentanaHost::nuevoControl()
{
    if (!biblioteca_) {
        error_ = QStringLiteral("no control was created");
        return false;
    }
    // The widget belongs to the control: take it out of the window before the control goes.
    if (QWidget* w = takeCentralWidget())
        w->setParent(nullptr);
    control_.reset();
    return crearInstancia();
}

void VentanaHost::conectarSumidero(bool conectar)
{
    if (control_)
        control_->eventSinkChanged(conectar ? sumidero_ : nullptr);
}

// A name the control does not know returns getIDOfName's result without invoking anything. `args`
// is not const, so the control can write back into by-reference arguments.
com::HRESULT VentanaHost::llamar(const QString& nombre, com::InvokeKind kind, std::vector<com::Variant>& args,
                                 com::Variant* result)
{
    if (!control_)
        return com::E_UNEXPECTED;
    int32_t dispid = 0;
    const com::HRESULT hr = control_->getIDOfName(nombre, &dispid);
    if (hr != com::S_OK)
        return hr;
    return control_->invoke(dispid, kind, args, result);
}

bool VentanaHost::reescribir(const QString& evento, const QString& argumento, const std::optional<com::Variant>& valor)
{
    if (!sumidero_) {
        error_ = QStringLiteral("no control was created");
        return false;
    }
    return sumidero_->reescribir(evento, argumento, valor, &error_);
}

// Hands over the queued events and empties the queue, so each event is returned once.
QStringList VentanaHost::tomarEventos()
{
    if (!sumidero_)
        return {};
    QStringList r = sumidero_->eventos;
    sumidero_->eventos.clear();
    return r;
}

// The control goes before the library handle because its code lives in that library. A second call
// finds nothing left and does nothing.
void VentanaHost::liberar()
{
    if (control_) {
        // The widget belongs to the control: take it out of the window before the control goes.
        if (QWidget* w = takeCentralWidget())
            w->setParent(nullptr);
        control_.reset();
    }
    sumidero_.reset();
    if (biblioteca_) {
        auto puede = reinterpret_cast<com::DllCanUnloadNowFn>(dlsym(biblioteca_, "DllCanUnloadNow"));
        // Qt keeps references into a library that made widgets: it stays loaded until the process ends.
        if (puede && puede() == com::S_OK)
            salida_ << "DllCanUnloadNow: S_OK\n";
        biblioteca_ = nullptr;
    }
}

bool VentanaHost::eventFilter(QObject* obj, QEvent* e)
{
    // Qt also delivers a key press to the native window object, which is not a widget; the type
    // check keeps it from being counted twice. The window() check leaves out keys typed in dialogs
    // and popups.
    if (e->type() == QEvent::KeyPress && control_ && obj->isWidgetType() &&
        static_cast<QWidget*>(obj)->window() == this) {
        auto* k = static_cast<QKeyEvent*>(e);
        TeclaHost t;
        // A key the control does not take propagates to the window: the same event, passed on once. The
        // line tells a key the control let through from one it took (or the host suppressed).
        if (e == ultimaTecla_ && k->timestamp() == ultimoInstante_) {
            if (obj == this && codificarTecla(k->key(), k->modifiers(), k->text(), &t)) {
                salida_ << "KEY passed on to the host window(" << t.character << ", " << t.keyCode << ", "
                        << t.stateMask << ")\n";
                salida_.flush();
            }
            return QMainWindow::eventFilter(obj, e);
        }
        // Remembered even when the key cannot be encoded, so its propagation through the parents
        // is still recognised as the same key.
        ultimaTecla_ = e;
        ultimoInstante_ = k->timestamp();
        if (codificarTecla(k->key(), k->modifiers(), k->text(), &t)) {
            std::vector<com::Variant> args{com::Variant::i4(t.character), com::Variant::i4(t.keyCode),
                                           com::Variant::i4(t.stateMask)};
            com::Variant r;
            const com::HRESULT hr = llamar(QStringLiteral("manageKey"), com::DISPATCH_METHOD, args, &r);
            salida_ << "KEY manageKey(" << t.character << ", " << t.keyCode << ", " << t.stateMask << ") -> "
                    << com::hresultName(hr) << " " << r.describe() << "\n";
            salida_.flush();
        }
    }
    // What manageKey returned is only logged; the key press still goes on to the widget it was
    // meant for.
    return QMainWindow::eventFilter(obj, e);
}

com::HRESULT registrarBiblioteca(const QString& ruta, bool registrar, QString* error)
{
    // dlopen searches the system library paths for a name without a slash, so a bare file name in
    // the current directory must be made absolute.
    const QString absoluta = QFileInfo(ruta).absoluteFilePath();
    void* h = dlopen(QFile::encodeName(absoluta).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        *error = QString::fromLocal8Bit(dlerror());
        return com::E_FAIL;
    }
    auto f = reinterpret_cast<com::DllRegisterServerFn>(
        dlsym(h, registrar ? "DllRegisterServer" : "DllUnregisterServer"));
    if (!f) {
        *error = QStringLiteral("%1 exports no class-server registration").arg(absoluta);
        return com::E_FAIL;
    }
    // `error` is filled only when loading or the symbol lookup fails; a failure of the
    // registration itself shows only in the returned code.
    return f();
}

} // namespace korvex::host
