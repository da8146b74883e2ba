/*
 * Fills a help screen with the instruction text that fits the listing kind of the selected system
 * and, for kind 1, a deciphered picture below it. The constructor builds the child controls once;
 * each load then reads the current selection, rewrites the text and shows or hides the picture. A
 * picture that can't be resolved, read or deciphered is hidden and the text stays. Layout is
 * worked out from the frame's size at construction and again on each resize. The frame enters the
 * registry by its class name during static initialisation.
 */
#include "screens/selection/model/Frame_HelpDenComerciales.h"

#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/RutaContenido.h"
#include "foundation/utils/Unit_Utils.h"
#include "host/Unit_AXKorvex_Truck.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QTextEdit>

namespace korvex {

namespace {

constexpr int kAltoMemo = 100;
constexpr int kCabeceraAyuda = 30;

QString mensajeAyuda(const char* clave)
{
    // Without a configuration the text is empty, so the frame still loads, just with nothing to
    // read.
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(QLatin1String(clave)) : QString();
}

// The picture file of a name from the reference database, inside the installation's "Files" folder; an
// empty path when the name is refused (a folder part or "..") or the file is missing, with a log line.
QString rutaImagenModuladores(const QString& instalacion, const QString& nombre)
{
    // An empty name means there is nothing to show, so it returns without the log line that a
    // refused or missing file leaves.
    if (nombre.isEmpty())
        return QString();
    // The name is tested before it is joined to a folder, so it can only be a plain file name. Two
    // dots are refused anywhere in it: "a..b.jpg" fails as well as "..".
    if (nombre.contains(QLatin1Char('/')) || nombre.contains(QLatin1Char('\\')) ||
        nombre.contains(QStringLiteral(".."))) {
        escribirLog(QStringLiteral("Brake modulator picture not shown: refused file name \"%1\"").arg(nombre));
        return QString();
    }
    // "Files" is appended as it stands, so the installation path must already end with its
    // separator.
    const TRutaContenido r = TRutaContenido::resolver(instalacion + QStringLiteral("Files"), nombre);
    if (!r.encontrada()) {
        escribirLog(QStringLiteral("Brake modulator picture not shown: ") + r.motivo());
        return QString();
    }
    return r.ruta();
}

} // namespace

void TImage32Ayuda::setImagen(const QImage& imagen)
{
    imagen_ = imagen;
    update();
}

void TImage32Ayuda::paintEvent(QPaintEvent*)
{
    if (imagen_.isNull())
        return;
    QPainter p(this);
    QImage mostrada = imagen_;
    // Pictures are only ever shrunk; a smaller one keeps its own size. A 1552 x 400 picture in a
    // 776 x 284 control becomes 776 x 200 and is drawn at x 0, y 42.
    if (imagen_.width() > width() || imagen_.height() > height())
        mostrada = imagen_.scaled(size(), Qt::KeepAspectRatio, Qt::FastTransformation);
    p.drawImage((width() - mostrada.width()) / 2, (height() - mostrada.height()) / 2, mostrada);
}

TFrame_HelpDenComerciales::TFrame_HelpDenComerciales(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(784, 424);
    setAutoFillBackground(true);
    TConfiguracion* h = TConfiguracion::instancia();
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();
    color_ = info.color;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, TUtils::aQColor(color_));
    setPalette(pal);

    cabecera_ = new THeaderPanel(this);
    cabecera_->setObjectName(QStringLiteral("NxHeaderPanel_Instruction"));
    cabecera_->setHeaderFontColor(info.ColorFuente);
    memo_ = new QTextEdit(cabecera_);
    memo_->setObjectName(QStringLiteral("RxRichEdit_Informacion"));
    memo_->setReadOnly(true);
    memo_->setFrameShape(QFrame::Box);
    memo_->setLineWidth(1);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Turning off text interaction stops selection and editing, but the click focus policy set
    // below still lets the memo take the focus; the event filter then passes it on to editAux_.
    memo_->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont f(QStringLiteral("Courier New"));
    f.setPointSize(12);
    memo_->setFont(f);
    memo_->setFocusPolicy(Qt::ClickFocus);
    memo_->installEventFilter(this);
    imagen_ = new TImage32Ayuda(cabecera_);
    imagen_->setObjectName(QStringLiteral("Image32_Help"));
    editAux_ = new QLineEdit(this);
    editAux_->setObjectName(QStringLiteral("Edit_Aux"));
    // The edit only takes the focus away from the memo: it lies behind the header.
    editAux_->setGeometry(0, 0, 1, 1);
    editAux_->lower();
    escritor_.establecerEditor(memo_);
    // Qt holds back the resize event of a widget that is not yet shown, so the first layout is
    // done here, once all the children it moves exist.
    colocar();
}

TVentanaPrincipal* TFrame_HelpDenComerciales::ventana() const
{
    // Climbs the parent chain to the host control, from which the main window is obtained; outside
    // such a host the result is null and callers must check it.
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* fm = dynamic_cast<TAXKorvex_Truck*>(o))
            return TVentanaPrincipal::de(fm);
    return nullptr;
}

int32_t TFrame_HelpDenComerciales::cargarFrame()
{
    TGestionSeleccion* s = gestionSeleccion();
    // With no selection manager or no selected system the kind falls to 0, which gives the engine
    // text and no picture.
    const TSistemaPtr sistema = s ? s->obtenerSeleccion().SistemaSel : nullptr;
    const int32_t tipo = sistema ? sistema->getTipoSistemaAListar() : 0;
    if (tipo == 1)
        escribirInstrucciones(mensajeAyuda("Mensaje_InstruccionesDenComercialesBrakes1") +
                              mensajeAyuda("Mensaje_InstruccionesDenComercialesBrakes2"));
    else
        escribirInstrucciones(mensajeAyuda("Mensaje_InstruccionesDenComercialesEngine"));
    if (tipo == 1)
        mostrarImagenModuladores();
    else
        imagen_->setVisible(false);
    // The focus moves to Continue only if the button can take it at this moment; otherwise it is
    // left where it was.
    if (TVentanaPrincipal* v = ventana())
        if (QWidget* c = v->componente(QStringLiteral("RoundButton_Continue")))
            if (c->isVisible() && c->isEnabled())
                c->setFocus(Qt::OtherFocusReason);
    return 1;
}

void TFrame_HelpDenComerciales::escribirInstrucciones(const QString& texto)
{
    // The editor is emptied before writing, so loading the frame again replaces the text instead
    // of adding to it.
    escritor_.establecerEditor(memo_);
    escritor_.limpiarEditor();
    // The text takes the template's colour; a template whose colour is the memo's own background (a
    // white template) would leave the text unseen, so it is written in the memo's text colour instead.
    const QColor fondo = memo_->palette().color(QPalette::Base);
    // TColor keeps red in the lowest byte, the reverse of Qt's rgb() order, hence the shifts: red
    // 0x12, green 0x34, blue 0x56 give 0x563412.
    const QColor tinta = memo_->palette().color(QPalette::Text);
    const TColor color = TUtils::aQColor(color_).rgb() == fondo.rgb()
                             ? TColor(tinta.red() | (tinta.green() << 8) | (tinta.blue() << 16))
                             : color_;
    escritor_.escribirTextoRTFColor(QStringLiteral("\r") + texto, memo_->font().family(), memo_->font().pointSize(),
                                    color);
}

void TFrame_HelpDenComerciales::mostrarImagenModuladores()
{
    // Shown first because an earlier load may have hidden it; each failing path below hides it
    // again.
    imagen_->setVisible(true);
    TGestionSeleccion* s = gestionSeleccion();
    TConfiguracion* h = TConfiguracion::instancia();
    const QString nombre = s ? s->obtenerImagenModuladoresFrenos(kIdImagenModuladores) : QString();
    const QString ruta = h ? rutaImagenModuladores(h->getPath(), nombre) : QString();
    if (ruta.isEmpty()) {
        // A refused name or a missing file: no picture, the text stays.
        imagen_->setImagen(QImage());
        imagen_->setVisible(false);
        return;
    }
    // An exception while reading, deciphering or decoding must not stop the load: the catch drops
    // the old picture and hides the control.
    try {
        std::optional<QByteArray> datos = encriptacion().desencriptarArchivo(ruta);
        if (!datos) {
            escribirLog(QStringLiteral("Brake modulator picture not shown: %1 does not decipher").arg(nombre));
            imagen_->setImagen(QImage());
            imagen_->setVisible(false);
            return;
        }
        // JPEG, BMP or PNG by the first byte; another format clears the picture.
        imagen_->setImagen(TUtils::streamABitmap(*datos, true));
    } catch (...) {
        imagen_->setImagen(QImage());
        imagen_->setVisible(false);
    }
}

bool TFrame_HelpDenComerciales::eventFilter(QObject* objeto, QEvent* e)
{
    // The filter sees the event before the memo does, so the focus is already moving away when the
    // base class is asked whether to let the event through.
    if (objeto == memo_ && e->type() == QEvent::FocusIn)
        RxRichEdit_InformacionEnter();
    return TFrameBase::eventFilter(objeto, e);
}

void TFrame_HelpDenComerciales::RxRichEdit_InformacionEnter()
{
    editAux_->setFocus(Qt::OtherFocusReason);
}

void TFrame_HelpDenComerciales::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    colocar();
}

void TFrame_HelpDenComerciales::colocar()
{
    // The children of the header are placed in its own coordinates. At 784 x 424 the header is 780
    // x 420, the memo 776 x 100 at y 30, and the picture starts at y 134 with a height of 284. The
    // max calls keep a tiny frame from giving negative sizes.
    cabecera_->setGeometry(2, 2, std::max(0, width() - 4), std::max(0, height() - 4));
    const int w = cabecera_->width();
    memo_->setGeometry(2, kCabeceraAyuda, std::max(0, w - 4), kAltoMemo);
    const int arriba = kCabeceraAyuda + kAltoMemo + 4;
    imagen_->setGeometry(2, arriba, std::max(0, w - 4), std::max(0, cabecera_->height() - arriba - 2));
}

void registrarFrame_HelpDenComerciales()
{
    // The check makes a repeated call harmless, as the static initialiser below has normally
    // registered the class already.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_HelpDenComerciales::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_HelpDenComerciales::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_HelpDenComerciales(owner); });
}

namespace {
// The constant exists for its initialiser, which performs the registration without any explicit
// call.
const bool kRegistradoHelpDenComerciales = [] {
    registrarFrame_HelpDenComerciales();
    return true;
}();
} // namespace

} // namespace korvex
