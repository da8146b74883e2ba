/*
 * Shows a fixed message in a read-only text box and, when the user goes on by hand, opens the
 * model held in the selection. Loading joins three configured texts and writes them through the
 * formatter, while an event filter sends any focus the box receives to a hidden edit. Going on
 * hands the model to the host adapter, writes the history and opens the model behind a wait
 * message, in that order.
 */
#include "screens/selection/nafta/Frame_InfoVSS.h"

#include "screens/selection/history/ApoyoNafta.h"

#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioPrincipal.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/TipoVehiculo.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QResizeEvent>
#include <QTextEdit>

namespace korvex {


namespace {
constexpr int kAnchoDisenoInfoVSS = 782;
constexpr int kAltoDisenoInfoVSS = 422;
// Must equal the id that the trailers button of TFrame_SeleccionNafta selects, since
// siguienteFrame tells trailers by it.
constexpr int32_t kTipoTrailerInfoVSS = 2;
} // namespace

TFrame_InfoVSS::TFrame_InfoVSS(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(kAnchoDisenoInfoVSS, kAltoDisenoInfoVSS);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // The edit takes the focus the text box would get, so that no caret shows in the text; the header
    // panel made after it lies over it.
    editAux_ = new QLineEdit(this);
    editAux_->setObjectName(QStringLiteral("Edit_Aux"));
    editAux_->setGeometry(8, 32, 121, 27);
    // Click focus keeps the edit out of the Tab order, while setFocus can still give it the focus.
    editAux_->setFocusPolicy(Qt::ClickFocus);
    cabecera_ = new THeaderPanel(this);
    cabecera_->setObjectName(QStringLiteral("NxHeaderPanel_Mensaje"));
    nafta::configurarCabecera(*cabecera_);
    cabecera_->setCaption(nafta::mensaje(QStringLiteral("Etiqueta_Informacion")));
    // The box is a child of the header panel, so FrameResize places it in the panel's coordinates,
    // not the frame's.
    richEdit_ = new QTextEdit(cabecera_);
    richEdit_->setObjectName(QStringLiteral("RichEdit_Mensaje"));
    richEdit_->setReadOnly(true);
    richEdit_->setFrameShape(QFrame::NoFrame);
    richEdit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    richEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The filter sits on the text edit and not on its viewport, because the viewport passes its
    // focus on to the edit.
    richEdit_->installEventFilter(this);
    // The text box covers the edit that keeps the focus.
    richEdit_->viewport()->setAutoFillBackground(true);
    FrameResize();
}

int32_t TFrame_InfoVSS::cargarFrame()
{
    FrameResize();
    const QString crlf = QStringLiteral("\r\n");
    // The texts are separated by line breaks, and escribirMensaje puts one more in front, so the
    // message starts with an empty line.
    const QString texto = nafta::mensaje(QStringLiteral("Mensaje_DCVSS1")) + crlf + nafta::mensaje(QStringLiteral("Mensaje_DCVSS2")) +
                          crlf + nafta::mensaje(QStringLiteral("Mensaje_DCVSS3"));
    escribirMensaje(texto, false, false, 3, 13, 2, 2);
    return 1;
}

void TFrame_InfoVSS::escribirMensaje(const QString& texto, bool negrita, bool subrayado, int32_t alineacion,
                                     int32_t tamLetra, int32_t colorLetra, int32_t formaEscribir)
{
    richEdit_->setFocusPolicy(Qt::ClickFocus);
    // The formatter is pointed at the box before each writing, since it is given no target in the
    // constructor.
    formato_.establecerEditor(richEdit_);
    formato_.escribirTexto(QStringLiteral("\r\n") + texto, QStringLiteral("Arial"), negrita, subrayado, alineacion,
                           tamLetra, colorLetra, formaEscribir);
    // Only the width is set again here; the height stays as FrameResize left it.
    richEdit_->resize(std::max(0, cabecera_->width() - 2), richEdit_->height());
    richEdit_->update();
}

void TFrame_InfoVSS::RichEdit_MensajeEnter()
{
    editAux_->setFocus(Qt::OtherFocusReason);
}

bool TFrame_InfoVSS::eventFilter(QObject* o, QEvent* e)
{
    if (o == richEdit_ && e->type() == QEvent::FocusIn)
        RichEdit_MensajeEnter();
    // The event is not swallowed here: after the focus has been moved on, the base class decides
    // what becomes of it.
    return TFrameBase::eventFilter(o, e);
}

void TFrame_InfoVSS::siguienteFrame()
{
    nafta::habilitar(this, "RoundButton_Back", true);
    TGestionSeleccion* s = gestionSeleccion();
    const TSeleccion sel = s ? s->obtenerSeleccion() : TSeleccion();
    // -1 stands for no model, and it is passed on to the adapter and the host form in that case
    // too.
    const int32_t idModelo = sel.ModeloSel ? sel.ModeloSel->getId() : -1;
    if (TAdaptadorActiveX* a = adaptadorActiveXHost())
        a->seleccionarVehiculo(idModelo);
    // The selection is read again after the adapter call, so the trailer test sees it as it is now
    // and not as it was copied before.
    const TSeleccion ahora = s ? s->obtenerSeleccion() : TSeleccion();
    // Trailers are written to the history on the system selection's Continue.
    if (s && !(ahora.TipoVehiculoSel && ahora.TipoVehiculoSel->getId() == kTipoTrailerInfoVSS))
        s->insertarSeleccionHistorialKorvex(30);
    // Lets pending events, such as repaints, run before the opening starts. Other handlers may run
    // here too.
    QCoreApplication::processEvents();
    const IFormularioPrincipalPtr f = formularioPrincipal();
    // The wait message is optional: without a main form service the model is opened all the same.
    // It is closed after abrirKorvex returns, also when no host form was found.
    if (f)
        f->mostrarEspera(nafta::mensaje(QStringLiteral("Mensaje_Espera")), true);
    TVentanaPrincipal* v = nafta::ventana(this);
    if (TAXKorvex_Truck* form = nafta::formulario(this))
        form->abrirKorvex(idModelo, nafta::motorizacionApertura(v), false);
    if (f)
        f->cerrarEspera();
}

void TFrame_InfoVSS::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    FrameResize();
}

void TFrame_InfoVSS::FrameResize()
{
    // At 782 by 422 the panel becomes 774 by 414 from (5, 5), which leaves 3 pixels free at the
    // right and at the bottom. The panel is sized first because its client area, read next, places
    // the text box.
    cabecera_->SetBounds(5, 5, std::max(0, width() - 8), std::max(0, height() - 8));
    const QRect r = cabecera_->AdjustClientRect();
    richEdit_->setGeometry(r.left(), r.top(), std::max(0, cabecera_->width() - 2), r.height());
}

void registrarFrame_InfoVSS()
{
    // The screen can be registered both by an explicit call and by the static initialiser below;
    // the second one finds it there and does nothing.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_InfoVSS::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_InfoVSS::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_InfoVSS(owner); });
}

namespace {
const bool kRegistradoInfoVSS = [] {
    registrarFrame_InfoVSS();
    return true;
}();
} // namespace

} // namespace korvex
