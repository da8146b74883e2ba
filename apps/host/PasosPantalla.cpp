/*
 * Runs the script steps that work the control's widgets as a user would and check what they show.
 * Mouse and key steps resolve a dotted path of objectNames to one widget, test that a user could
 * reach it, and hand the caller a closure in `entrega` instead of acting at once; checks, waits,
 * locks, resizes and screenshots run on the spot. Input is sent to the window, not straight to the
 * widget, so focus and covering count. The closures guard their widget against deletion, but those
 * that capture this object must run while it lives. Named locks are held by child processes until
 * they are released or this object ends.
 */
#include "apps/host/PasosPantalla.h"

#include "apps/host/VentanaHost.h"

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QMetaMethod>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace korvex::host {

namespace {

// The form keeps the name of the screen it shows in this property.
constexpr const char* kPropiedadPantalla = "screen";

// Pumps events until `hecho` holds or `ms` milliseconds have passed; whether it holds.
template <class F> bool bombearHasta(F hecho, int ms)
{
    QDeadlineTimer fin(ms);
    // The condition is tested before the clock, so one that holds already needs no events, and 0
    // ms still gives it one try. After each round of events it is tested again before the time can
    // run out.
    while (!hecho()) {
        if (fin.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

QString nombreDe(const QWidget* w)
{
    // A widget without a name appears as its class in brackets, such as (QFrame).
    return w->objectName().isEmpty() ? QStringLiteral("(%1)").arg(QLatin1String(w->metaObject()->className()))
                                     : w->objectName();
}

// A widget's dotted path up to its top-level window, for messages.
QString rutaDe(const QWidget* w)
{
    // From the control's widget down: the host window is left out.
    QStringList partes;
    // The first test keeps `w` itself in the path even when it is a window; above it the walk
    // stops at the first window.
    for (const QWidget* p = w; p && (p == w || !p->isWindow()); p = p->parentWidget())
        partes.prepend(nombreDe(p));
    return partes.join(QLatin1Char('.'));
}

// The widgets of that name under `base` that lie nearest to it: a screen's frame may carry a hidden panel
// of the same name as one of the form's, and the form's own, fewer levels down, is the one meant.
QList<QWidget*> buscar(QWidget* base, const QString& nombre)
{
    const QList<QWidget*> todos = base->findChildren<QWidget*>(nombre, Qt::FindChildrenRecursively);
    // Counts the steps up to `base`: a direct child has depth 1.
    const auto profundidad = [base](const QWidget* w) {
        int n = 0;
        for (const QObject* p = w; p && p != base; p = p->parent())
            ++n;
        return n;
    };
    int minima = INT_MAX;
    for (const QWidget* w : todos)
        minima = std::min(minima, profundidad(w));
    // Of matches at depths 1, 3 and 3 only the first stays; two at the same least depth both stay,
    // and resolverRuta reports them as ambiguous. Without a match the list is empty.
    QList<QWidget*> cercanos;
    for (QWidget* w : todos)
        if (profundidad(w) == minima)
            cercanos << w;
    return cercanos;
}

QString describirJson(const QJsonValue& v)
{
    // Quotes tell the text "5" from the number 5 in a message.
    if (v.isString())
        return QLatin1Char('"') + v.toString() + QLatin1Char('"');
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    return v.toVariant().toString();
}

// A property's value as the script writes it: texts, numbers and Booleans.
bool valorIgual(const QVariant& real, const QJsonValue& esperado)
{
    // A property the widget lacks reads as an invalid value and equals nothing.
    if (!real.isValid())
        return false;
    // An expected Boolean is met only by a real Boolean, not by a number or text that converts to
    // one.
    if (esperado.isBool())
        return real.typeId() == QMetaType::Bool && real.toBool() == esperado.toBool();
    if (esperado.isDouble()) {
        bool ok = false;
        const double d = real.toDouble(&ok);
        // The text "5" would convert to 5, so texts are ruled out by their type.
        return ok && real.typeId() != QMetaType::QString && d == esperado.toDouble();
    }
    return real.typeId() == QMetaType::QString && real.toString() == esperado.toString();
}

QString describirVariant(const QVariant& v)
{
    if (!v.isValid())
        return QStringLiteral("none");
    if (v.typeId() == QMetaType::QString)
        return QLatin1Char('"') + v.toString() + QLatin1Char('"');
    return v.toString();
}

// The rows of a grid's data (below its fixed rows), each with the text of every column.
bool celdasGrid(QWidget* w, QList<QStringList>* filas)
{
    // The methods are called by name, so no grid class is needed here; invokeMethod answers false
    // for a widget without them, which is how a widget that is no grid is told apart. The direct
    // connection has each result ready on return.
    int nFilas = 0, nColumnas = 0;
    if (!QMetaObject::invokeMethod(w, "filasDatos", Qt::DirectConnection, Q_RETURN_ARG(int, nFilas)) ||
        !QMetaObject::invokeMethod(w, "columnasDatos", Qt::DirectConnection, Q_RETURN_ARG(int, nColumnas)))
        return false;
    for (int f = 0; f < nFilas; ++f) {
        QStringList fila;
        for (int c = 0; c < nColumnas; ++c) {
            QString t;
            // The column goes before the row, both counted from 0.
            QMetaObject::invokeMethod(w, "textoCelda", Qt::DirectConnection, Q_RETURN_ARG(QString, t), Q_ARG(int, c), Q_ARG(int, f));
            fila << t;
        }
        *filas << fila;
    }
    return true;
}

QString describirFilas(const QList<QStringList>& filas)
{
    // Two rows of two cells read as "[a | b] [c | d]".
    QStringList r;
    for (const QStringList& f : filas)
        r << QStringLiteral("[") + f.join(QStringLiteral(" | ")) + QStringLiteral("]");
    return r.join(QLatin1Char(' '));
}

// Each scripted key is an event of its own (the host tells events apart by their time): one count for
// every key the script sends.
quint64 siguienteInstante()
{
    // Shared by all calls and only growing: the first event gets 1000000001, and press and release
    // of one key get different times.
    static quint64 instante = 1'000'000'000;
    return ++instante;
}

} // namespace

// Walks the path name by name and returns one widget, or null with the reason in `error`, which
// must not be null. A name may lie several levels below the one before, so a path need not list
// every parent.
QWidget* resolverRuta(QWidget* raiz, const QString& ruta, QString* error)
{
    if (!raiz) {
        *error = QStringLiteral("no control");
        return nullptr;
    }
    QWidget* actual = raiz;
    const QStringList nombres = ruta.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < nombres.size(); ++i) {
        const QString& nombre = nombres[i];
        // An empty path splits into one empty name, so it fails here just as "a..b" does.
        if (nombre.isEmpty()) {
            *error = QStringLiteral("\"%1\" is not a path of objectNames").arg(ruta);
            return nullptr;
        }
        // The root's own name may open the path or be left out: below a root called Form,
        // "Form.Panel" and "Panel" mean the same widget. The name of the root alone gives the
        // root.
        if (i == 0 && raiz->objectName() == nombre)
            continue;
        const QList<QWidget*> hallados = buscar(actual, nombre);
        const QString donde = nombres.mid(0, i).join(QLatin1Char('.'));
        if (hallados.isEmpty()) {
            *error = donde.isEmpty() ? QStringLiteral("no widget %1").arg(nombre)
                                     : QStringLiteral("no widget %1 under %2").arg(nombre, donde);
            return nullptr;
        }
        // Two equally near widgets are an error rather than a silent choice; the message names the
        // first two.
        if (hallados.size() > 1) {
            *error = QStringLiteral("%1 widgets named %2%3: %4")
                         .arg(hallados.size())
                         .arg(nombre, donde.isEmpty() ? QString() : QStringLiteral(" under ") + donde,
                              rutaDe(hallados[0]) + QStringLiteral(", ") + rutaDe(hallados[1]));
            return nullptr;
        }
        actual = hallados.first();
    }
    return actual;
}

// Returns the first reason why a user could not click the widget, or an empty text when there is
// none. The flags come first, then the window, the clipping by parents and last what lies on top,
// so the message names the plainest cause.
QString motivoInalcanzable(QWidget* w)
{
    // The own flags, as the form reads them, of the widget and of every parent up to the window.
    for (QWidget* p = w; p; p = p->isWindow() ? nullptr : p->parentWidget()) {
        const QString quien = p == w ? rutaDe(w) : QStringLiteral("%1 (a parent of %2)").arg(rutaDe(p), nombreDe(w));
        // isHidden tells a widget's own state, whereas isVisible is also false below a hidden
        // parent; that way the message names the widget that is really hidden.
        if (p->isHidden())
            return QStringLiteral("%1 is hidden").arg(quien);
        if (p->testAttribute(Qt::WA_ForceDisabled))
            return QStringLiteral("%1 is disabled").arg(quien);
    }
    if (!w->window()->isVisible())
        return QStringLiteral("the window is not shown");
    // The centre stands for the widget: one that is partly cut off by a parent passes as long as
    // its centre lies inside each of them.
    const QPoint centro = w->rect().center();
    for (QWidget* p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
        if (!p->rect().contains(w->mapTo(p, centro)))
            return QStringLiteral("the centre of %1 lies outside %2").arg(rutaDe(w), rutaDe(p));
    QWidget* ventana = w->window();
    // childAt gives the innermost widget at that place, so a child of `w` lying there counts as
    // `w` itself. Anything else there covers it. The window as target skips this test.
    QWidget* arriba = ventana->childAt(w->mapTo(ventana, centro));
    if (w != ventana && arriba != w && !(arriba && w->isAncestorOf(arriba)))
        return QStringLiteral("%1 is covered by %2").arg(rutaDe(w), arriba ? rutaDe(arriba) : QStringLiteral("nothing"));
    return QString();
}

QString textoWidget(const QWidget* w)
{
    // The first property that exists decides, even when its text is empty; the later names are
    // then not asked.
    for (const char* nombre : {"Caption", "text", "plainText", "currentText", "title"}) {
        const QVariant v = w->property(nombre);
        if (v.isValid() && v.canConvert<QString>())
            return v.toString();
    }
    return QString();
}

QWidget* PasosPantalla::raiz() const
{
    // Asked of the window at each use and not stored; null while the window has no control.
    return ventana_.control() ? ventana_.control()->widget() : nullptr;
}

PasosPantalla::PasosPantalla(VentanaHost& ventana, QString carpetaCapturas)
    : ventana_(ventana), capturas_(std::move(carpetaCapturas))
{
}

PasosPantalla::~PasosPantalla()
{
    // The end of a holder closes its descriptor and thereby frees the lock, so no lock stays
    // behind when the script stops without releasing it.
    for (auto& [nombre, p] : cerrojos_) {
        p->kill();
        p->waitForFinished(5000);
    }
}

namespace {

// The file of a named lock as the workflow's programs share it: "<name>.lock" in $XDG_RUNTIME_DIR/korvex,
// or in <home>/.korvex-locks without that variable. Empty for a name that is not a plain identifier.
QString ficheroCerrojo(const QString& nombre)
{
    // The name becomes part of a path, so slashes and dots are refused. With XDG_RUNTIME_DIR at
    // /run/user/1000, the name "printer" gives /run/user/1000/korvex/printer.lock.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!valido.match(nombre).hasMatch())
        return {};
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString carpeta = runtime.isEmpty() ? QDir::homePath() + QStringLiteral("/.korvex-locks")
                                              : runtime + QStringLiteral("/korvex");
    return carpeta + QLatin1Char('/') + nombre + QStringLiteral(".lock");
}

// Whether someone holds the lock on the file now (taken and let go at once when free).
bool cerrojoTomado(const QString& fichero)
{
    // Makes the file when it is missing, but not its folder; a file that cannot be opened counts
    // as not taken.
    const int fd = ::open(QFile::encodeName(fichero).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // LOCK_NB makes flock fail at once instead of waiting. The lock belongs to this separate
    // opening of the file, so it clashes with any other holder, and close gives it back.
    const bool tomado = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return tomado;
}

} // namespace

// Takes or releases a named lock for the script. Each lock has its own child process in
// `cerrojos_`, which keeps it across steps.
QStringList PasosPantalla::bloquear(const QJsonObject& paso, QString* descripcion)
{
    const bool tomar = paso.contains("holdLock");
    const QString nombre = paso.value(tomar ? "holdLock" : "releaseLock").toString();
    *descripcion = (tomar ? QStringLiteral("holdLock ") : QStringLiteral("releaseLock ")) + nombre;
    const QString fichero = ficheroCerrojo(nombre);
    if (fichero.isEmpty())
        return {QStringLiteral("\"%1\" is not a lock name").arg(nombre)};
    if (!tomar) {
        auto it = cerrojos_.find(nombre);
        if (it == cerrojos_.end())
            return {QStringLiteral("no program holds %1 for the script").arg(nombre)};
        // The wait lets the holder be gone, and the lock with it, before the next step runs.
        it->second->kill();
        it->second->waitForFinished(5000);
        cerrojos_.erase(it);
        return {};
    }
    // A second holder of the same name would only wait behind the first one.
    if (cerrojos_.count(nombre))
        return {QStringLiteral("%1 is held for the script already").arg(nombre)};
    // The folder must exist before the shell and cerrojoTomado open the file in it.
    QDir().mkpath(QFileInfo(fichero).path());
    // The program that takes the lock is the one killed on release (exec keeps its pid and descriptor).
    auto p = std::make_unique<QProcess>();
    // Descriptor 9 stays open through the last exec, so sleep keeps the lock and it ends by itself
    // after 600 seconds. The file goes in as $1, with "holder" filling $0, so its path needs no
    // quoting inside the command.
    p->start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("exec 9>\"$1\" && flock -x 9 && exec sleep 600"),
                                       QStringLiteral("holder"), fichero});
    if (!p->waitForStarted(5000))
        return {QStringLiteral("the program holding %1 did not start").arg(nombre)};
    QDeadlineTimer limite(5000);
    // A started shell has not locked yet, so the file is probed until the lock shows. A probe may
    // itself hold the lock for an instant; the child's flock waits, so that does no harm to it.
    while (!cerrojoTomado(fichero) && !limite.hasExpired())
        QThread::msleep(5);
    if (!cerrojoTomado(fichero)) {
        // Without this the late child could still take the lock after the step has failed.
        p->kill();
        p->waitForFinished(5000);
        return {QStringLiteral("%1 was not held within 5000 ms").arg(nombre)};
    }
    cerrojos_.emplace(nombre, std::move(p));
    return {};
}

void PasosPantalla::raton(QWidget* w, bool doble, const QPoint* punto)
{
    // Through the host window, as the window system delivers a user's click: the widget under the pointer
    // gets it, with the press, release and double-click handling of the toolkit.
    QWindow* ventana = w->window()->windowHandle();
    // Points are relative to the widget, a null `punto` meaning its centre, while the events need
    // window coordinates: point 10, 5 of a widget at 100, 50 becomes 110, 55.
    const QPoint p = w->mapTo(w->window(), punto ? *punto : w->rect().center());
    if (doble)
        QTest::mouseDClick(ventana, Qt::LeftButton, {}, p);
    else
        QTest::mouseClick(ventana, Qt::LeftButton, {}, p);
}

void PasosPantalla::tecla(QWidget* destino, int key, Qt::KeyboardModifiers mods, const QString& texto)
{
    // Press and release go to the host window, which hands them to the widget with the focus, through the
    // host's own key handling.
    QWidget* ventanaHost = destino ? destino->window() : &ventana_;
    QWindow* ventana = ventanaHost->windowHandle();
    // A window that was never created in the window system has no handle, and there is nothing to
    // send the key to.
    if (!ventana)
        return;
    // The events are built by hand so that each carries its own time stamp. sendEvent delivers
    // them directly, so both are handled before this method returns.
    for (QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(tipo, key, mods, texto);
        e.setTimestamp(siguienteInstante());
        QCoreApplication::sendEvent(ventana, &e);
    }
}

// Shared by drag and hover: resolves the path, then requires a well-formed point inside the
// widget, then a reachable widget. `conPunto` is false when the script's arrays have the wrong
// length. On null the reason is in `error`.
QWidget* PasosPantalla::alcanzableEn(const QString& ruta, bool conPunto, const QPoint& punto, QString* error)
{
    QWidget* w = resolverRuta(raiz(), ruta, error);
    if (!w)
        return nullptr;
    if (!conPunto || !w->rect().contains(punto)) {
        *error = QStringLiteral("refused: the point lies outside %1").arg(ruta);
        return nullptr;
    }
    const QString motivo = motivoInalcanzable(w);
    if (!motivo.isEmpty()) {
        *error = motivo.startsWith(QLatin1String("refused: ")) ? motivo : QStringLiteral("refused: ") + motivo;
        return nullptr;
    }
    return w;
}

// The mouse and key branches only prepare `entrega`, which stays as it was when they fail; the
// other branches finish their work here and return. False means that no known key was found, true
// only that the step was recognised. With several keys the first branch wins.
bool PasosPantalla::ejecutar(const QJsonObject& paso, QStringList* fallos, QString* descripcion,
                             std::function<void()>* entrega, QTextStream& salida)
{
    QString error;
    if (paso.contains("click") || paso.contains("dblclick")) {
        const bool doble = paso.contains("dblclick");
        const QString ruta = paso.value(doble ? "dblclick" : "click").toString();
        *descripcion = (doble ? QStringLiteral("dblclick ") : QStringLiteral("click ")) + ruta;
        QWidget* w = resolverRuta(raiz(), ruta, &error);
        // "at": a point of the widget (a row of a grid), which must lie inside it.
        std::optional<QPoint> punto;
        if (paso.contains("at")) {
            const QJsonArray at = paso.value("at").toArray();
            // A missing coordinate becomes -1, which lies outside any widget and so is refused.
            punto = QPoint(at.at(0).toInt(-1), at.at(1).toInt(-1));
            *descripcion += QStringLiteral(" at %1, %2").arg(punto->x()).arg(punto->y());
            if (w && (at.size() != 2 || !w->rect().contains(*punto)))
                error = QStringLiteral("refused: the point lies outside %1").arg(ruta);
        }
        // Reachability is tested only when nothing failed before; its reason lands in `error`, and
        // the closure is made only if that stays empty. The branch after it adds "refused: " where
        // it is lacking, but leaves the message of an unresolved path as it is.
        if (w && error.isEmpty() && (error = motivoInalcanzable(w)).isEmpty())
            *entrega = [this, p = QPointer<QWidget>(w), doble, punto] {
                // The widget may have been deleted between the preparation and the delivery; the
                // guarded pointer is then null.
                if (p)
                    raton(p, doble, punto ? &*punto : nullptr);
                QApplication::processEvents();
            };
        else if (w && !error.startsWith(QLatin1String("refused: ")))
            error = QStringLiteral("refused: ") + error;
    } else if (paso.contains("drag")) {
        // Press at a point of the widget, hold it with the event loop running, move the mouse by the offset
        // in small steps and release: a user dragging the widget.
        const QString ruta = paso.value("drag").toString();
        const QJsonArray desde = paso.value("from").toArray();
        const QJsonArray por = paso.value("by").toArray();
        const int espera = paso.value("hold").toInt(0);
        const QPoint punto(desde.at(0).toInt(-1), desde.at(1).toInt(-1));
        const QPoint offset(por.at(0).toInt(), por.at(1).toInt());
        *descripcion = QStringLiteral("drag %1 from %2, %3 by %4, %5")
                           .arg(ruta)
                           .arg(punto.x())
                           .arg(punto.y())
                           .arg(offset.x())
                           .arg(offset.y());
        if (QWidget* w = alcanzableEn(ruta, desde.size() == 2 && por.size() == 2, punto, &error))
            *entrega = [p = QPointer<QWidget>(w), punto, offset, espera] {
                if (!p)
                    return;
                QWindow* ventana = p->window()->windowHandle();
                // Worked out once, before the press: the widget may move along with the mouse, and
                // mapping the point again would add that movement to the offset.
                const QPoint inicio = p->mapTo(p->window(), punto);
                QTest::mousePress(ventana, Qt::LeftButton, {}, inicio);
                // Runs the event loop during the hold, so timers and delayed reactions to the
                // press can fire.
                QTest::qWait(espera);
                constexpr int kPasos = 8;
                for (int i = 1; i <= kPasos; ++i) {
                    // For an offset of 80, 0 the pointer goes to 10, 20 and on to 80. Multiplying
                    // first makes the eighth step land exactly on the release point.
                    QTest::mouseMove(ventana, inicio + offset * i / kPasos);
                    QApplication::processEvents();
                }
                QTest::mouseRelease(ventana, Qt::LeftButton, {}, inicio + offset);
                QApplication::processEvents();
            };
    } else if (paso.contains("hover")) {
        // The pointer moved onto a point of the widget and left there, no button held: the window system's
        // pointer goes there too, so what asks where the cursor stands sees it.
        const QString ruta = paso.value("hover").toString();
        const QJsonArray at = paso.value("at").toArray();
        const QPoint punto(at.at(0).toInt(-1), at.at(1).toInt(-1));
        *descripcion = QStringLiteral("hover %1 at %2, %3").arg(ruta).arg(punto.x()).arg(punto.y());
        if (QWidget* w = alcanzableEn(ruta, at.size() == 2, punto, &error))
            *entrega = [p = QPointer<QWidget>(w), punto] {
                if (!p)
                    return;
                QWindow* ventana = p->window()->windowHandle();
                const QPoint destino = p->mapTo(p->window(), punto);
                // Two steps, so the widget sees a move onto the point whatever stood under the pointer.
                QCursor::setPos(ventana->mapToGlobal(destino - QPoint(2, 2)));
                // For a target of 50, 20 the first stop is 48, 18.
                QTest::mouseMove(ventana, destino - QPoint(2, 2));
                QApplication::processEvents();
                QCursor::setPos(ventana->mapToGlobal(destino));
                QTest::mouseMove(ventana, destino);
                QApplication::processEvents();
            };
    } else if (paso.contains("key") || paso.contains("type")) {
        const bool escribir = paso.contains("type");
        const QString ruta = paso.value("on").toString();
        const QString valor = paso.value(escribir ? "type" : "key").toString();
        *descripcion = (escribir ? QStringLiteral("type \"%1\"") : QStringLiteral("key %1")).arg(valor) +
                       (ruta.isEmpty() ? QString() : QStringLiteral(" on ") + ruta);
        // Without "on" this stays null: no widget is tested or focused, and the keys go to the
        // host window for whatever has the focus.
        QWidget* w = nullptr;
        if (!ruta.isEmpty()) {
            w = resolverRuta(raiz(), ruta, &error);
            if (w && !(error = motivoInalcanzable(w)).isEmpty())
                error = QStringLiteral("refused: ") + error;
        }
        const QPointer<QWidget> destino(w);
        // Focus is given at delivery and not at preparation, since steps or events in between
        // could move it.
        auto enfocar = [destino] {
            // A user clicks into the widget (or tabs to it) before typing.
            if (destino) {
                destino->setFocus(Qt::MouseFocusReason);
                QApplication::processEvents();
            }
        };
        if (error.isEmpty() && escribir) {
            *entrega = [this, destino, enfocar, valor] {
                enfocar();
                // Qt's key codes for letters are those of the capitals, so "a" is sent as code
                // 0x41 with the text "a". The text alone carries the case; no Shift is set for a
                // capital.
                for (const QChar c : valor)
                    tecla(destino, c.isLetterOrNumber() ? c.toUpper().unicode() : c.unicode(), {}, QString(c));
                QApplication::processEvents();
            };
        } else if (error.isEmpty()) {
            const QKeySequence secuencia = QKeySequence::fromString(valor, QKeySequence::PortableText);
            // Exactly one combination is allowed: "Ctrl+S" passes, "Ctrl+K, Ctrl+S" holds two and
            // is refused, as are an empty text and unknown names.
            if (secuencia.count() != 1 || valor.isEmpty() || secuencia[0].key() == Qt::Key_unknown ||
                secuencia[0].key() == Qt::Key(0)) {
                error = QStringLiteral("\"%1\" is not a key").arg(valor);
            } else {
                const QKeyCombination k = secuencia[0];
                const int codigo = static_cast<int>(k.key());
                const Qt::KeyboardModifiers mods = k.keyboardModifiers();
                QString texto;
                // Printable ASCII keys carry a text unless Ctrl or Alt is held: "A" sends "a", and
                // "Shift+A" sends "A". Return, Enter, Escape and Tab get their control characters;
                // others, such as F5, send an empty text.
                if (codigo >= 0x20 && codigo < 0x7F && !(mods & (Qt::ControlModifier | Qt::AltModifier)))
                    texto = (mods & Qt::ShiftModifier) ? QString(QChar(codigo)) : QString(QChar(codigo)).toLower();
                else if (codigo == Qt::Key_Return || codigo == Qt::Key_Enter)
                    texto = QStringLiteral("\r");
                else if (codigo == Qt::Key_Escape)
                    texto = QString(QChar(27));
                else if (codigo == Qt::Key_Tab)
                    texto = QStringLiteral("\t");
                *entrega = [this, destino, enfocar, codigo, mods, texto] {
                    enfocar();
                    tecla(destino, codigo, mods, texto);
                    QApplication::processEvents();
                };
            }
        }
    } else if (paso.contains("check") || paso.contains("screen")) {
        *fallos << comprobar(paso, descripcion);
        return true;
    } else if (paso.contains("waitFor")) {
        const QJsonObject condicion = paso.value("waitFor").toObject();
        const int ms = paso.value("ms").toInt(5000);
        QString dentro;
        QStringList ultimo;
        // The inner step is checked again after each round of events, and `ultimo` keeps the
        // failures of the latest try, so a timeout reports what was still wrong at the end.
        const bool hecho = bombearHasta([&] { return (ultimo = comprobar(condicion, &dentro)).isEmpty(); }, ms);
        *descripcion = QStringLiteral("waitFor %1 within %2 ms").arg(dentro).arg(ms);
        if (!hecho)
            *fallos << QStringLiteral("not within %1 ms: %2").arg(ms).arg(ultimo.join(QStringLiteral("; ")));
        return true;
    } else if (paso.contains("holdLock") || paso.contains("releaseLock")) {
        *fallos << bloquear(paso, descripcion);
        return true;
    } else if (paso.contains("resize")) {
        *fallos << redimensionar(paso, descripcion);
        return true;
    } else if (paso.contains("screenshot")) {
        *fallos << capturar(paso.value("screenshot").toString(), descripcion, salida);
        return true;
    } else {
        return false;
    }
    // Only the mouse and key branches get this far; an error means that `entrega` was not filled.
    if (!error.isEmpty())
        *fallos << error;
    return true;
}

QStringList PasosPantalla::comprobar(const QJsonObject& paso, QString* descripcion)
{
    if (paso.contains("screen")) {
        *descripcion = QStringLiteral("screen %1").arg(paso.value("screen").toString());
        if (paso.contains("frame"))
            *descripcion += QStringLiteral(" frame \"%1\"").arg(paso.value("frame").toString());
        return comprobarPantalla(paso);
    }
    *descripcion = QStringLiteral("check ") + paso.value("check").toString();
    // ejecutar calls this directly only with one of the two keys, so the message is for a
    // "waitFor" whose inner step has neither.
    if (!paso.contains("check"))
        return {QStringLiteral("waitFor takes a check or a screen step")};
    return comprobarWidget(paso);
}

// Each key is optional and tested by itself, and the failures add up, so one run shows all that
// differs. Only a path that cannot be resolved ends the check at once.
QStringList PasosPantalla::comprobarWidget(const QJsonObject& paso)
{
    QString error;
    QWidget* w = resolverRuta(raiz(), paso.value("check").toString(), &error);
    if (!w)
        return {error};
    QStringList fallos;
    if (paso.contains("text") && textoWidget(w) != paso.value("text").toString())
        fallos << QStringLiteral("text \"%1\", expected \"%2\"").arg(textoWidget(w), paso.value("text").toString());
    // The own flags, whatever the parents.
    if (paso.contains("visible") && w->isHidden() == paso.value("visible").toBool())
        fallos << QStringLiteral("own Visible flag %1, expected %2")
                      .arg(w->isHidden() ? "false" : "true", paso.value("visible").toBool() ? "true" : "false");
    // isEnabled would also be false below a disabled parent; this attribute is set only when the
    // widget itself was disabled.
    const bool activo = !w->testAttribute(Qt::WA_ForceDisabled);
    if (paso.contains("enabled") && activo != paso.value("enabled").toBool())
        fallos << QStringLiteral("own Enabled flag %1, expected %2")
                      .arg(activo ? "true" : "false", paso.value("enabled").toBool() ? "true" : "false");
    const QJsonObject propiedades = paso.value("properties").toObject();
    for (auto it = propiedades.begin(); it != propiedades.end(); ++it) {
        // A misspelt property is not passed over: it reads as invalid and fails with "none".
        const QVariant v = w->property(it.key().toUtf8().constData());
        if (!valorIgual(v, it.value()))
            fallos << QStringLiteral("%1 %2, expected %3").arg(it.key(), describirVariant(v), describirJson(it.value()));
    }
    if (paso.contains("geometry")) {
        const QJsonArray g = paso.value("geometry").toArray();
        const QRect r = w->geometry();
        // A list without exactly four items becomes an empty rectangle, which no widget of a real
        // size equals. Position is relative to the parent.
        const QRect esperado = g.size() == 4 ? QRect(g[0].toInt(), g[1].toInt(), g[2].toInt(), g[3].toInt()) : QRect();
        if (r != esperado)
            fallos << QStringLiteral("geometry [%1, %2, %3, %4], expected %5")
                          .arg(r.x())
                          .arg(r.y())
                          .arg(r.width())
                          .arg(r.height())
                          .arg(describirJson(paso.value("geometry")));
    }
    if (paso.contains("rows") || paso.contains("cells")) {
        QList<QStringList> filas;
        // Read once for both keys.
        if (!celdasGrid(w, &filas)) {
            fallos << QStringLiteral("%1 is not a grid").arg(rutaDe(w));
        } else {
            if (paso.contains("rows") && filas.size() != paso.value("rows").toInt())
                fallos << QStringLiteral("%1 rows, expected %2").arg(filas.size()).arg(paso.value("rows").toInt());
            if (paso.contains("cells")) {
                QList<QStringList> esperadas;
                for (const QJsonValue& f : paso.value("cells").toArray()) {
                    QStringList fila;
                    for (const QJsonValue& c : f.toArray())
                        fila << c.toString();
                    esperadas << fila;
                }
                // Order, number of rows and number of columns must all agree.
                if (filas != esperadas)
                    fallos << QStringLiteral("cells %1, expected %2").arg(describirFilas(filas), describirFilas(esperadas));
            }
        }
    }
    return fallos;
}

QStringList PasosPantalla::comprobarPantalla(const QJsonObject& paso)
{
    QWidget* r = raiz();
    if (!r)
        return {QStringLiteral("no control")};
    // The form is the widget that keeps the screen's name.
    QWidget* form = r->property(kPropiedadPantalla).isValid() ? r : nullptr;
    // The root is asked first, then its descendants, and the first widget with the property is the
    // form. Its presence decides, not its value, so a form with an empty screen name is still
    // found.
    if (!form)
        for (QWidget* w : r->findChildren<QWidget*>())
            if (w->property(kPropiedadPantalla).isValid()) {
                form = w;
                break;
            }
    if (!form)
        return {QStringLiteral("no widget keeps the screen's name (property \"%1\")").arg(QLatin1String(kPropiedadPantalla))};
    QStringList fallos;
    const QString pantalla = form->property(kPropiedadPantalla).toString();
    // A wrong screen does not end the check; the frame is compared as well.
    if (pantalla != paso.value("screen").toString())
        fallos << QStringLiteral("screen %1, expected %2").arg(pantalla, paso.value("screen").toString());
    if (paso.contains("frame")) {
        QString error;
        QWidget* trabajo = resolverRuta(form, QStringLiteral("Panel_Work"), &error);
        if (!trabajo)
            return fallos << error;
        // The frame shown: the child of the work panel whose own Visible flag is on among the frames (their
        // objectNames are their class names without the leading "T": "Frame_...").
        QStringList mostrados;
        // Direct children only, so frames nested deeper are not counted.
        for (QObject* o : trabajo->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isHidden() && w->objectName().startsWith(QLatin1String("Frame_")))
                mostrados << w->objectName();
        }
        // Two shown frames read as "Frame_A,Frame_B" and fail against a single name. With none
        // shown the text is empty, so an expected "" checks just that.
        const QString frame = mostrados.join(QLatin1Char(','));
        if (frame != paso.value("frame").toString())
            fallos << QStringLiteral("frame \"%1\" in Panel_Work, expected \"%2\"").arg(frame, paso.value("frame").toString());
    }
    return fallos;
}

QStringList PasosPantalla::redimensionar(const QJsonObject& paso, QString* descripcion)
{
    const QJsonArray t = paso.value("resize").toArray();
    // Anything but a list of two becomes 0x0 and is refused below.
    const QSize tamano(t.size() == 2 ? t[0].toInt() : 0, t.size() == 2 ? t[1].toInt() : 0);
    *descripcion = QStringLiteral("resize %1x%2").arg(tamano.width()).arg(tamano.height());
    if (tamano.width() <= 0 || tamano.height() <= 0)
        return {QStringLiteral("\"resize\" takes [width, height]")};
    ventana_.resize(tamano);
    // The window system answers the new size with a resize of its own.
    if (!bombearHasta([&] { return ventana_.size() == tamano; }, 5000))
        return {QStringLiteral("the window is %1x%2").arg(ventana_.width()).arg(ventana_.height())};
    // Once the size holds, events still queued by the change are handled before the next step.
    QApplication::processEvents();
    return {};
}

QStringList PasosPantalla::capturar(const QString& nombre, QString* descripcion, QTextStream& salida)
{
    *descripcion = QStringLiteral("screenshot ") + nombre;
    // A plain name: the picture goes into the screens folder and nowhere else.
    // A plain name, or a plain folder and a plain name ("menu/PopupMenu2").
    static const QRegularExpression valido(
        QStringLiteral("^([A-Za-z0-9_][A-Za-z0-9_.-]*/)?[A-Za-z0-9_][A-Za-z0-9_.-]*$"));
    // The slash is allowed once, between folder and name; ".." is refused apart from the pattern,
    // which would let it through inside a name.
    if (!valido.match(nombre).hasMatch() || nombre.contains(QLatin1String("..")))
        return {QStringLiteral("\"%1\" is not a plain name").arg(nombre)};
    // Lets waiting repaints happen before the picture is taken.
    QApplication::processEvents();
    // With 32 bits per pixel the rows can be read as QRgb further down.
    QImage imagen = ventana_.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A popup menu of the control open over the window is a window of its own: drawn where it stands.
    if (QWidget* control = raiz()) {
        QPainter p(&imagen);
        // Both corners are taken in screen coordinates and their difference is the place in the
        // picture: a menu at 300, 200 over a window at 100, 150 is drawn at 200, 50.
        for (QMenu* m : control->findChildren<QMenu*>())
            if (m->isVisible())
                p.drawImage(m->mapToGlobal(QPoint(0, 0)) - ventana_.mapToGlobal(QPoint(0, 0)), m->grab().toImage());
    }
    // The number of different colours tells a painted window from a blank one.
    QSet<QRgb> colores;
    for (int y = 0; y < imagen.height(); ++y) {
        const auto* linea = reinterpret_cast<const QRgb*>(imagen.constScanLine(y));
        if (imagen.depth() != 32) {
            for (int x = 0; x < imagen.width(); ++x)
                colores.insert(imagen.pixel(x, y));
            continue;
        }
        for (int x = 0; x < imagen.width(); ++x)
            colores.insert(linea[x]);
    }
    const QString fichero = QDir(capturas_).filePath(nombre + QStringLiteral(".png"));
    // Written before the colours are judged, so a blank picture can still be looked at.
    if (!QDir().mkpath(QFileInfo(fichero).path()) || !imagen.save(fichero, "PNG"))
        return {QStringLiteral("cannot write %1").arg(fichero)};
    salida << "screenshot " << nombre << ".png " << imagen.width() << "x" << imagen.height()
           << " colours=" << colores.size() << "\n";
    // A single colour is taken as a window that has painted nothing, and fails the step.
    if (colores.size() <= 1)
        return {QStringLiteral("the window shows one colour only")};
    return {};
}

} // namespace korvex::host
