/*
 * Turns the help lines of the selected system into one marked-up string and writes it into a
 * read-only text area. cargarFrame drives the work: it takes the instructions id from the current
 * selection, asks the help service for the lines, has textoInstrucciones join them and passes the
 * result to escribirInstrucciones. A missing link in that chain, or an exception, ends in the
 * fixed "not available" text instead. The frame class is entered in the frame registry while the
 * program loads.
 */
#include "screens/overview/frames/instrucciones/Frame_Safety.h"
#include "screens/overview/frames/ApoyoOverview.h"

#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "techinfo/data/LineaAyuda.h"
#include "techinfo/services/GestionAyuda.h"

#include "controls/panels/HeaderPanel.h"
#include "controls/richtext/Unit_RxFormatoTexto.h"
#include "foundation/types/Sistema.h"

#include <QLineEdit>
#include <QResizeEvent>
#include <QTextEdit>

namespace korvex {

namespace {

constexpr int kMargenSafety = 5;
constexpr int kAltoCabeceraSafety = 27;

// The editor's normal text colour as a template colour (0x00BBGGRR).
TColor colorTextoSafety(const QTextEdit* e)
{
    // Pure red (255, 0, 0) becomes 0x0000FF and pure blue 0xFF0000, the reverse of the usual RGB
    // order.
    const QColor c = e->palette().color(QPalette::Text);
    return TColor((c.blue() << 16) | (c.green() << 8) | c.red());
}

} // namespace

TFrame_Safety::TFrame_Safety(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    // No child exists yet, but Qt holds back the resize event of a widget that is not shown, so
    // resizeEvent runs after the pointers it uses are set.
    resize(782, 422);
    cabecera_ = apoyoOverview::vestirPantalla(this, "NxHeaderPanel_Instruction", kAltoCabeceraSafety);
    cabecera_->setCaption(apoyoOverview::mensaje("Mensaje_InstruccionesSeguridad"));
    editAux_ = new QLineEdit(this);
    editAux_->setObjectName(QStringLiteral("Edit_Aux"));
    editAux_->setFocusPolicy(Qt::ClickFocus);
    editAux_->setGeometry(0, 0, 0, 0);
    rxInformacion_ = new QTextEdit(cabecera_);
    rxInformacion_->setObjectName(QStringLiteral("RxRichEdit_Informacion"));
    rxInformacion_->setReadOnly(true);
    rxInformacion_->setAcceptRichText(false);
    rxInformacion_->setFrameShape(QFrame::NoFrame);
    rxInformacion_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rxInformacion_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The text takes no focus: the focus goes to the small edit.
    rxInformacion_->setFocusPolicy(Qt::NoFocus);
    rxInformacion_->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont f(QStringLiteral("Courier New"));
    f.setPointSize(12);
    rxInformacion_->setFont(f);
    formato_ = std::make_unique<TRxFormatoTexto>();
}

TFrame_Safety::~TFrame_Safety() = default;

void TFrame_Safety::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    // The header is sized first because the text area is measured from it: a 782 x 422 frame gives
    // a 772 x 412 header and a 770 x 384 text area.
    cabecera_->setGeometry(kMargenSafety, kMargenSafety, width() - 2 * kMargenSafety, height() - 2 * kMargenSafety);
    rxInformacion_->setGeometry(1, kAltoCabeceraSafety, cabecera_->width() - 2, cabecera_->height() - kAltoCabeceraSafety - 1);
}

QString TFrame_Safety::textoInstrucciones(const TListaPtr& lineas)
{
    QString texto;
    if (!lineas)
        return texto;
    for (int32_t i = 0; i < lineas->numElementos(); ++i) {
        const auto l = lineas->getElemento<TLineaAyuda>(i);
        if (!l)
            continue;
        // Tested before the type, so a line break counts whatever type its line has. A plain
        // "Stop" followed by a bold "Now" gives "Stop\b Now\b0 ".
        if (TUtils::esSaltoLinea(l->getTexto()))
            texto += QLatin1Char('\r');
        else if (l->getTipo() == 0)
            texto += l->getTexto().trimmed();
        else if (l->getTipo() == 1)
            texto += QStringLiteral("\\b ") + l->getTexto().trimmed() + QStringLiteral("\\b0 ");
    }
    return texto;
}

int32_t TFrame_Safety::cargarFrame()
{
    try {
        const TSistemaPtr s = TVentanaPrincipal::seleccionActual().SistemaSel;
        // No selected system gives -1, which takes the same path as an id below 1.
        const int32_t id = s ? s->getIdInstrucciones() : -1;
        if (id < 1) {
            escribirInstrucciones(QLatin1String(kSinInformacion));
        } else {
            rxInformacion_->clear();
            const IGestionAyudaPtr g = gestionAyuda();
            // A null service or null help passes on as null lines, so one test below covers these
            // cases and the empty list.
            const TAyudaPtr ayuda = g ? g->obtenerAyuda(id, -1) : nullptr;
            const TListaPtr lineas = ayuda ? ayuda->getLineas() : nullptr;
            if (!lineas || lineas->numElementos() == 0)
                escribirInstrucciones(QLatin1String(kSinInformacion));
            else
                escribirInstrucciones(textoInstrucciones(lineas));
        }
    } catch (...) {
        escribirInstrucciones(QLatin1String(kSinInformacion));
    }
    // Reached after a failed load too, so the focus lands on the button whenever the window has
    // it.
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        if (QWidget* c = v->componente(QStringLiteral("RoundButton_Continue")))
            c->setFocus();
    return 1;
}

void TFrame_Safety::escribirInstrucciones(const QString& texto)
{
    formato_->establecerEditor(rxInformacion_);
    // The text in the editor's own text colour: the frame's background colour would hide it.
    formato_->escribirTextoRTFColor(QLatin1Char('\r') + texto, rxInformacion_->font().family(),
                                    rxInformacion_->font().pointSize(), colorTextoSafety(rxInformacion_));
}

void registrarFrame_Safety()
{
    // The guard makes a repeated call harmless, since this function can also be called from
    // outside.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_Safety::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_Safety::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_Safety(owner); });
}

namespace {
// Initialising this constant runs the registration, without an explicit call.
const bool kRegistradoSafety = [] {
    registrarFrame_Safety();
    return true;
}();
} // namespace

} // namespace korvex
