/*
 * Lets a screen placed in the window reach what surrounds it without keeping a pointer to it: the
 * form is found by walking up the frame's parents, the window is taken from the form, and button
 * states, visibility and screen loading go through the window. A frame that has no form above it
 * gets null, false or no effect. Texts, pictures and colours come from the settings instance and
 * fall back to empty values when there is none. The rest builds the list screens' question panel
 * and carries a fault row's jumps to the screen flow, choosing the call by the fault's class.
 */
#include "mainwindow/form/ApoyoPantallas.h"

#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "mainwindow/services/FormularioPrincipal.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/wait/GestionEspera.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "foundation/types/ErrorDiagnosis.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/MessagePump.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "controls/buttons/Unit_RoundButton.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "platform/forms/FormasVcl.h"

#include <QLabel>
#include <QScrollArea>

#include <functional>
#include <memory>
#include <vector>

namespace korvex::pantallas {

namespace {

// Without settings the result is a default-built value; crearPanelMensaje therefore tests each
// colour before it uses it.
TInforAplicacion infoPlantilla()
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerInforAplicacion() : TInforAplicacion();
}

// Sized in pixels, not points, because the panel that uses it is laid out with fixed pixel
// rectangles.
QFont arial(int pixeles, bool negrita)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    return f;
}

// The pictures of the round buttons live as long as the panel that shows them.
class TImagenesPanel : public QObject {
public:
    using QObject::QObject;
    // The returned pointer is not null, even without settings: the button then gets an empty
    // image. It stays valid until this object is destroyed.
    const QImage* retener(const QString& nombre)
    {
        TConfiguracion* h = TConfiguracion::instancia();
        imagenes_.push_back(std::make_unique<QImage>(h ? h->obtenerBitmap(nombre) : QImage()));
        return imagenes_.back().get();
    }

private:
    // Held through pointers because buttons keep the addresses: when the vector grows it moves the
    // pointers, while the images stay where they are.
    std::vector<std::unique_ptr<QImage>> imagenes_;
};

} // namespace


QString mensaje(const QString& clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(clave) : QString();
}

QImage bitmap(const QString& nombre)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerBitmap(nombre) : QImage();
}

QFont fuenteLista()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(17);
    return f;
}

// The search starts at the parent, so the frame itself is not tested, and the nearest form wins. A
// null frame, or one not yet placed under a form, gives null.
TAXKorvex_Truck* formulario(const QObject* frame)
{
    for (QObject* o = frame ? frame->parent() : nullptr; o; o = o->parent())
        if (auto* f = dynamic_cast<TAXKorvex_Truck*>(o))
            return f;
    return nullptr;
}

TVentanaPrincipal* ventana(const QObject* frame)
{
    return TVentanaPrincipal::de(formulario(frame));
}

// Points into the window object, so the result must not be kept beyond the window's life.
TEstadoFlujo* flujo(const QObject* frame)
{
    TVentanaPrincipal* v = ventana(frame);
    return v ? &v->flujo : nullptr;
}

void habilitar(const QObject* frame, const char* boton, bool estado)
{
    if (TVentanaPrincipal* v = ventana(frame))
        v->setComponenteHabilitado(QLatin1String(boton), estado);
}

// False means either a disabled button or a frame outside a window; the two cases can't be told
// apart here.
bool habilitado(const QObject* frame, const char* boton)
{
    TVentanaPrincipal* v = ventana(frame);
    return v && v->componenteHabilitado(QLatin1String(boton));
}

bool visibleEnVentana(const QObject* frame, const char* componente)
{
    TVentanaPrincipal* v = ventana(frame);
    return v && v->componenteVisible(QLatin1String(componente));
}

// The loader is named by the caller, and the callback handed to the flow fills the frame. A frame
// that does not implement IFrameCargaSimple is left unfilled by it.
void cargarPantalla(const QObject* frame, const char* cargador)
{
    TVentanaPrincipal* v = ventana(frame);
    if (!v)
        return;
    v->setComponenteVisible(QStringLiteral("Panel_Buttons"), true);
    TFlujoPantallas::de(*v).cargar(cargador, [](TFrameBase* f) {
        if (auto* c = dynamic_cast<IFrameCargaSimple*>(f))
            c->cargarFrame();
    });
}

TListGridSimple* nuevaLista(QWidget* padre, const char* nombre)
{
    return crearListaPlantilla(padre, QLatin1String(nombre));
}

void vestirCabecera(THeaderPanel* c)
{
    TConfiguracion* h = TConfiguracion::instancia();
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();
    c->setHeaderFontColor(info.ColorFuente);
}

// The parent owns the panel and the panel owns its parts, so deleting it frees everything. Only
// the panel is returned: the caller reaches the empty text label by its object name,
// Label_Mensaje. Both functions must be set, since calling an empty std::function throws.
QWidget* crearPanelMensaje(QWidget* padre, const std::function<void()>& aceptar, const std::function<void()>& cancelar)
{
    const TInforAplicacion info = infoPlantilla();
    auto* panel = new forms::TPanel(padre);
    panel->setObjectName(QStringLiteral("Panel_Mensaje"));
    // A colour of 0 counts as not given and is replaced by white; the header strip below has its
    // own fallback in the same way.
    panel->setColor(info.color ? info.color : 0xFFFFFF);
    panel->resize(480, 189);
    auto* imagenes = new TImagenesPanel(panel);

    auto* cab = new forms::TPanel(panel);
    cab->setObjectName(QStringLiteral("Panel_CabMensaje"));
    cab->setGeometry(2, 2, 476, 32);
    cab->setColor(info.colorAzulClaro ? info.colorAzulClaro : 0xC08040);
    auto* fondo = new QLabel(cab);
    fondo->setObjectName(QStringLiteral("Image_FondoCabMensaje"));
    fondo->setGeometry(0, 0, 476, 32);
    auto* titulo = new QLabel(cab);
    titulo->setObjectName(QStringLiteral("Label_CabMensaje"));
    // Plain text keeps characters such as < in a message from being read as markup.
    titulo->setTextFormat(Qt::PlainText);
    titulo->setGeometry(10, 0, 456, 32);
    titulo->setFont(arial(17, true));
    titulo->setStyleSheet(QStringLiteral("color: white"));
    titulo->setText(mensaje(QStringLiteral("Etiqueta_Informacion")));

    auto* scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("ScrollBox1"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The label follows the width of the scroll area, so long text wraps and grows downwards; only
    // vertical scrolling is needed.
    scroll->setWidgetResizable(true);
    scroll->setGeometry(10, 40, 460, 100);
    // Created without a parent because setWidget below takes ownership of it.
    auto* texto = new QLabel;
    texto->setObjectName(QStringLiteral("Label_Mensaje"));
    texto->setTextFormat(Qt::PlainText);
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    texto->setFont(arial(16, false));
    scroll->setWidget(texto);

    // The captured references are used only while this function runs. With x at 100 and 250 and a
    // width of 130, the buttons cover 100 to 230 and 250 to 380, leaving a gap of 20.
    auto boton = [&](const char* nombre, const char* clave, int x, const std::function<void()>& accion) {
        auto* b = new TRoundButton(panel);
        b->setObjectName(QLatin1String(nombre));
        b->setStyle(Unit_RoundButton::rbImagen);
        b->setBackground(imagenes->retener(QStringLiteral("BTN130")));
        b->setBackgroundDown(imagenes->retener(QStringLiteral("BTN130Down")));
        b->setBackgroundDisabled(imagenes->retener(QStringLiteral("BTN130Dis")));
        b->setBackgroundSelected(imagenes->retener(QStringLiteral("BTN130Sel")));
        b->setCaption(mensaje(QLatin1String(clave)));
        b->setGeometry(x, 148, 130, 31);
        // The action is captured by copy, since the click comes long after the caller's function
        // object may be gone.
        b->OnClick = [accion](QObject*) { accion(); };
    };
    boton("RoundButton_Cancelar", "Estado_Bloqueo2", 100, cancelar);
    boton("RoundButton_Aceptar", "Estado_Bloqueo1", 250, aceptar);
    panel->setVisible(false);
    return panel;
}


// --- A fault row's jumps.

namespace {

// The wait while the symptom steps are read: 5000 ticks, configuration 1, time-out error 12.
constexpr int32_t kTicksPasosSintoma = 5000;
constexpr int32_t kErrorPasosSintoma = 12;

// The window's button of that name, pressed when it is shown and enabled.
bool pulsarDisponible(TVentanaPrincipal& v, const char* nombre)
{
    const QString n = QLatin1String(nombre);
    // False tells the caller to try its next way out.
    if (!v.componenteVisible(n) || !v.componenteHabilitado(n))
        return false;
    if (auto* b = v.findChild<TImageButton*>(n))
        b->Click();
    return true;
}

} // namespace

// A missing trade name or system is passed on as -1. Both branches hand over the same set of
// values, read through different getters; a fault of neither class opens nothing.
void abrirAyudaError(TVentanaPrincipal& v, const TObjectPtr& error)
{
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const int32_t modelo = sel.DenComercialSel ? sel.DenComercialSel->getModelo() : -1;
    const int32_t sistema = sel.SistemaSel ? sel.SistemaSel->getId() : -1;
    TFlujoPantallas& flujo = TFlujoPantallas::de(v);
    // The fault's own kind tells the road it was read on.
    if (const auto e = std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(error))
        flujo.cargarAyudaErrorSO(modelo, sistema, e->getNTipoDeComponente(), e->getCodComponente(), e->getCodFMI(),
                                 e->getCodigoError(), error);
    else if (const auto c = std::dynamic_pointer_cast<TErrorDiagnosis>(error))
        flujo.cargarAyudaErrorSO(modelo, sistema, c->getNTipoDeComponente(), c->getTipoDeComponente(), c->getFMI(),
                                 c->getCodigoError(), error);
}

void abrirInfoAdicional(TVentanaPrincipal& v, const TObjectPtr& error, const TDenominacionComercialPtr& den)
{
    TFlujoPantallas& flujo = TFlujoPantallas::de(v);
    if (const auto e = std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(error))
        flujo.cargarInfoErrorSO_DATA_COM(e, den);
    else if (const auto c = std::dynamic_pointer_cast<TErrorDiagnosis>(error))
        flujo.cargarInfoErrorSO(c, den);
}

// Any outcome that shows no screen ends in the fallback at the bottom: an unknown tipo, a null or
// empty step list, or a document that could not be loaded.
void sintomatologiaTroubleShooting(TVentanaPrincipal& v, int32_t tipo, const TObjectPtr& error,
                                   const std::function<TListaPtr()>& pasos)
{
    TGestionSeleccion* s = gestionSeleccion();
    bool mostrado = false;
    if (tipo == 1) {
        if (s)
            s->setModuloInfoSel(QStringLiteral("GC"));
        const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion();
        if (espera)
            espera->comenzarEspera(kTicksPasosSintoma, 1, kErrorPasosSintoma, false, mensaje(QStringLiteral("Mensaje_Espera")));
        // Pending events are handled once so that the wait can appear before the steps are read in
        // this same thread. Other handlers may run at this point.
        MessagePump::procesarMensajes();
        const TListaPtr lista = pasos ? pasos() : nullptr;
        if (espera)
            espera->terminarEspera();
        if (lista && !lista->vacia()) {
            TFlujoPantallas::de(v).cargarPasosSintomatologia(lista, 2);
            mostrado = true;
        }
    } else if (tipo == 2) {
        if (s)
            s->setModuloInfoSel(QStringLiteral("CT"));
        // The loader's -1 means that nothing was shown, which leads to the fallback.
        mostrado = TFlujoPantallas::de(v).cargarTroubleShooting(error) != -1;
    }
    if (mostrado)
        return;
    // The tests stop at the first button that is available: if the fault-help button is pressed,
    // the additional-information button is not tried and the screen does not go back.
    if (!pulsarDisponible(v, "RoundButton_MenuInfoError") && !pulsarDisponible(v, "RoundButton_MenuInfoAdicional"))
        if (const IFormularioPrincipalPtr f = formularioPrincipal())
            f->anteriorFrame();
}

} // namespace korvex::pantallas
