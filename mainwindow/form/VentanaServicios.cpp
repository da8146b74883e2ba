// The services of the main window for the host interface (IVentanaPrincipal, IVentanaPantallas) and the
// communication side (IFormularioPrincipal, through TFormularioVentana), and the host's frame texts
// (IFramesHost). Members whose screens or panels come later answer as the callers get without a window.
#include "mainwindow/form/FormularioVentana.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "controls/buttons/Unit_RoundButton.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "platform/forms/FormasVcl.h"
#include "screens/diagnosis/services/FramesComunicacion.h"
#include "screens/diagnosis/services/ValoresHostDiagnosis.h"
#include "screens/overview/services/ValoresHostOverview.h"
#include "screens/selection/services/Frame_IdentificacionAutomatica.h"
#include "screens/selection/services/ValoresHostSeleccion.h"
#include "techinfo/services/FrameService.h"
#include "techinfo/services/FrameServiceVentana.h"

#include <QApplication>

#include <vector>
#include "controls/grids/Unit_ListGridSimple.h"

namespace korvex {

namespace {

// The control with the input focus, as the host's remote control reads it.
class TControlActivo : public IControlActivo {
public:
    explicit TControlActivo(QWidget* w) : w_(w) {}
    TClaseControl clase() const override
    {
        if (qobject_cast<TImageButton*>(w_))
            return TClaseControl::ImageButton;
        if (qobject_cast<TListGridSimple*>(w_))
            return TClaseControl::ListGridSimple;
        return TClaseControl::Otro;
    }
    QString nombre() const override { return w_ ? w_->objectName() : QString(); }
    void click() override
    {
        if (auto* b = qobject_cast<TImageButton*>(w_))
            b->Click();
        else if (auto* r = qobject_cast<TRoundButton*>(w_))
            r->Click();
    }
    void mouseDown() override { raton(true); }
    void mouseUp() override { raton(false); }

private:
    void raton(bool abajo)
    {
        if (auto* b = qobject_cast<TImageButton*>(w_)) {
            const botones::TMouseEvent& h = abajo ? b->OnMouseDown : b->OnMouseUp;
            if (h)
                h(b, Qt::LeftButton, Qt::NoModifier, 0, 0);
        }
    }
    QPointer<QWidget> w_;
};

} // namespace

// --- Components.

bool TVentanaPrincipal::componenteVisible(const QString& nombre) const
{
    return forms::visiblePropio(componente(nombre));
}

bool TVentanaPrincipal::componenteHabilitado(const QString& nombre) const
{
    return forms::habilitadoPropio(componente(nombre));
}

void TVentanaPrincipal::setComponenteVisible(const QString& nombre, bool visible)
{
    if (QWidget* w = componente(nombre))
        forms::setVisiblePropio(w, visible);
}

void TVentanaPrincipal::setComponenteHabilitado(const QString& nombre, bool habilitado)
{
    if (QWidget* w = componente(nombre))
        forms::setHabilitadoPropio(w, habilitado);
}

QWidget* TVentanaPrincipal::botonVentana(TBotonVentana b) const
{
    return componente(QLatin1String(nombreBotonVentana(b)));
}

void TVentanaPrincipal::pulsarBoton(TBotonVentana boton)
{
    QWidget* w = botonVentana(boton);
    if (auto* b = qobject_cast<TImageButton*>(w))
        b->Click();
    else if (auto* r = qobject_cast<TRoundButton*>(w))
        r->Click();
}

TImageButton* TVentanaPrincipal::botonPrincipal(TBotonPrincipal b) const
{
    switch (b) {
    case TBotonPrincipal::RoundButton_Continue:
        return botonera_->boton(bContinue);
    case TBotonPrincipal::RoundButton_Back:
        return botonera_->boton(bBack);
    case TBotonPrincipal::ImageButton_Switch:
        return botonera_->boton(bSwitch);
    }
    return nullptr;
}

// --- IVentanaPantallas.

IFramePantalla* TVentanaPrincipal::frame(TFramePantalla f)
{
    const QLatin1String campo(nombreFramePantalla(f));
    for (int i = 0; i < kNumCamposFrame; ++i)
        if (campo == QLatin1String(infoCampoFrame(TCampoFrame(i)).campo))
            return frameDe(TCampoFrame(i));
    return nullptr;
}

IFrame_DiagnosisPantalla* TVentanaPrincipal::frame_Diagnosis()
{
    return frameComo<IFrame_DiagnosisPantalla>(fDiagnosis);
}

bool TVentanaPrincipal::ventanaVisible() const
{
    return forms::visiblePropio(form_);
}

bool TVentanaPrincipal::componenteEnfocado(const QString& nombre) const
{
    const QWidget* w = componente(nombre);
    return w && w->hasFocus();
}

QString TVentanaPrincipal::functionCaption(TBotonVentana boton) const
{
    auto* b = qobject_cast<TImageButton*>(botonVentana(boton));
    return b ? b->FunctionCaption() : QString();
}

IControlActivoPtr TVentanaPrincipal::controlActivo() const
{
    QWidget* w = QApplication::focusWidget();
    if (!w || (w != form_ && !form_->isAncestorOf(w)))
        return nullptr;
    return std::make_shared<TControlActivo>(w);
}

// --- Members whose panels and screens come later.

void TVentanaPrincipal::cargarInformationArea(TFrameActual) {}
void TVentanaPrincipal::cargarTextosControles()
{
    // Of the window's set-up, the pictures of the image buttons for each state and their caption colours;
    // the rest of the set-up comes with the overlay panels and menus.
    TConfiguracion* h = TConfiguracion::instancia();
    if (!h)
        return;
    struct TSet {
        const char* set;
        const char* sel; // null: the selected state keeps no picture
        std::vector<const char*> botones;
    };
    static const TSet sets[] = {
        {"BTN130", "SelWhite", {"RoundButton_SystemData", "RoundButton_ModelInfo", "RoundButton_Vin"}},
        {"BTNSwitch", "SelWhite", {"ImageButton_Switch"}},
        {"BTN130", "Sel",
         {"RoundButton_SystemOverview", "RoundButton_DTCLookUp", "RoundButton_Continue", "RoundButton_Back",
          "RoundButton_Crear", "RoundButton_Modificar", "RoundButton_Eliminar", "RoundButton_AceptarMsj",
          "RoundButton_InfoConexion", "RoundButton_Aceptar", "RoundButton_Cancelar", "RoundButton_AceptarVIN",
          "RoundButton_CancelarVIN", "RoundButton_AceptarMsjAtencion", "RoundButton_InfoMsjAtencion"}},
        {"BTN168", "Sel",
         {"RoundButton_VSS", "RoundButton_ManualSelectionVSS", "RoundButton_TroubleShooting",
          "RoundButton_ComunicadoTrouble", "RoundButton_Connector", "RoundButton_MultiPin", "RoundButton_Imagenes",
          "RoundButton_Info", "RoundButton_Store", "RoundButton_Help", "RoundButton_Print"}},
        {"BTN75", "Sel", {"RoundButton_ZoomAjuste", "RoundButton_Prev", "RoundButton_Next", "RoundButton_Simbolos"}},
        {"BTN52", "Sel", {"RoundButton_ZoomMas", "RoundButton_ZoomMenos"}},
        {"BTNTimeProfile", nullptr, {"RoundButton_TimeProfile"}},
        {"BTNInst", nullptr, {"RoundButton_InstrumentosVirtuales"}},
    };
    const TInforAplicacion info = h->obtenerInforAplicacion();
    for (const TSet& s : sets) {
        const QString base = QLatin1String(s.set);
        for (const char* n : s.botones) {
            auto* b = qobject_cast<TImageButton*>(componente(QLatin1String(n)));
            if (!b)
                continue;
            b->setColorDisabledFont(info.colorGray60);
            botones::TFont f = b->FunctionFont();
            f.Color = info.colorGray150;
            b->setFunctionFont(f);
            b->setBackground(h->obtenerBitmap(base));
            b->setBackgroundDown(h->obtenerBitmap(base + QStringLiteral("Down")));
            b->setBackgroundDisabled(h->obtenerBitmap(base + QStringLiteral("Dis")));
            if (s.sel)
                b->setBackgroundSelected(h->obtenerBitmap(base + QLatin1String(s.sel)));
        }
    }
}
void TVentanaPrincipal::mostrarMensajeEspera(int32_t, const QString&) {}
void TVentanaPrincipal::actualizarBarraProgresoConexion(int32_t) {}
void TVentanaPrincipal::mensajeInformacion(const QString&, bool) {}
void TVentanaPrincipal::mostrarMensajeDeveloperMode(bool) {}
void TVentanaPrincipal::mostrarPanelMarcaValidacion() {}
void TVentanaPrincipal::mostrarMensajeError_DATA_COM(int32_t) {}
void TVentanaPrincipal::desconectarSilencioso() {}
void TVentanaPrincipal::finalizarConexion() {}

void TVentanaPrincipal::cerrarEspera()
{
    setComponenteVisible(QStringLiteral("Panel_Espera"), false);
}

void TVentanaPrincipal::cerrarEsperaConexion()
{
    setComponenteVisible(QStringLiteral("Panel_EsperaConexion"), false);
}

QString TVentanaPrincipal::estaCheckeadoServicio(int32_t idServicio) const
{
    const IFrame_ServiceVentana* s = frameComo<IFrame_ServiceVentana>(fService);
    return s ? s->estaChequeado(idServicio) : QStringLiteral("NO");
}

QString TVentanaPrincipal::obtenerComentarios(int32_t idServicio) const
{
    const IFrame_ServiceVentana* s = frameComo<IFrame_ServiceVentana>(fService);
    return s ? s->getComentarios(idServicio) : QString();
}

// --- IFormularioPrincipal.

void TFormularioVentana::setBotonHabilitado(TBotonPrincipal boton, bool habilitado)
{
    v_.botonPrincipal(boton)->setEnabled(habilitado);
}

void TFormularioVentana::enfocarBoton(TBotonPrincipal boton)
{
    TImageButton* b = v_.botonPrincipal(boton);
    if (forms::alcanzable(b))
        b->setFocus(Qt::OtherFocusReason);
}

bool TFormularioVentana::panelEsperaVisible() const
{
    return v_.componenteVisible(QStringLiteral("Panel_Espera"));
}

bool TFormularioVentana::panelEsperaConexionVisible() const
{
    return v_.componenteVisible(QStringLiteral("Panel_EsperaConexion"));
}

TFrameActual TFormularioVentana::getFrameActual() const
{
    return v_.frame_Actual;
}

bool TFormularioVentana::getOcultarError() const
{
    return v_.ocultarError;
}

void TFormularioVentana::setOcultarError(bool ocultar)
{
    v_.ocultarError = ocultar;
}

bool TFormularioVentana::getCerrarInfoTecnica() const
{
    return v_.formulario().cerrarInfoTecnica;
}

IAXKorvex_TruckEventsPtr TFormularioVentana::getFEvents() const
{
    return v_.formulario().FEvents;
}

IFrame_TipoAccion* TFormularioVentana::frame_TipoAccion()
{
    return v_.frameComo<IFrame_TipoAccion>(fTipoAccion);
}

IFrame_Diagnosis* TFormularioVentana::frame_Diagnosis()
{
    return v_.frameComo<IFrame_Diagnosis>(fDiagnosis);
}

IFrame_ConsultarValores* TFormularioVentana::frame_ConsultarValores()
{
    return v_.frameComo<IFrame_ConsultarValores>(fConsultarValores);
}

IFrame_MedirValores* TFormularioVentana::frame_MedirValores()
{
    return v_.frameComo<IFrame_MedirValores>(fMedirValores);
}

IFrame_Interaccion* TFormularioVentana::frame_Interaccion()
{
    return v_.frameComo<IFrame_Interaccion>(fInteraccion);
}

IFrame_InteraccionTotal* TFormularioVentana::frame_InteraccionTotal()
{
    return v_.frameComo<IFrame_InteraccionTotal>(fInteraccionTotal);
}

IFrame_IdentificacionAutomatica* TFormularioVentana::frame_IdentificacionAutomatica()
{
    return v_.frameComo<IFrame_IdentificacionAutomatica>(fIdentificacionAutomatica);
}

void TFormularioVentana::anteriorFrame()
{
    v_.anteriorFrame();
}

void TFormularioVentana::resetearFrameMostrado(bool obtenerValores)
{
    v_.resetearFrameMostrado(obtenerValores);
}

void TFormularioVentana::habilitarAceptar_Cancelar(bool aceptar, bool cancelar)
{
    v_.habilitarAceptar_Cancelar(aceptar, cancelar);
}

void TFormularioVentana::bloquear(bool bloqueo)
{
    v_.bloquear(bloqueo);
}

// --- IFramesHost.

IFrame_DiagnosisHost* TFramesHostVentana::frame_Diagnosis()
{
    return v_.frameComo<IFrame_DiagnosisHost>(fDiagnosis);
}
IFrame_ConsultarValoresHost* TFramesHostVentana::frame_ConsultarValores()
{
    return v_.frameComo<IFrame_ConsultarValoresHost>(fConsultarValores);
}
IFrame_MedirValoresHost* TFramesHostVentana::frame_MedirValores()
{
    return v_.frameComo<IFrame_MedirValoresHost>(fMedirValores);
}
IFrame_InteraccionHost* TFramesHostVentana::frame_Interaccion()
{
    return v_.frameComo<IFrame_InteraccionHost>(fInteraccion);
}
IFrame_TipoAccionHost* TFramesHostVentana::frame_TipoAccion()
{
    return v_.frameComo<IFrame_TipoAccionHost>(fTipoAccion);
}
IFrame_Service* TFramesHostVentana::frame_Service()
{
    return v_.frameComo<IFrame_Service>(fService);
}
IFrame_SystemOverview* TFramesHostVentana::frame_SystemOverview()
{
    return v_.frameComo<IFrame_SystemOverview>(fSystemOverview);
}
IFrame_SystemScan* TFramesHostVentana::frame_SystemScan()
{
    return v_.frameComo<IFrame_SystemScan>(fSystemScan);
}
IFrame_IdentificacionAutomaticaHost* TFramesHostVentana::frame_IdentificacionAutomatica()
{
    return v_.frameComo<IFrame_IdentificacionAutomaticaHost>(fIdentificacionAutomatica);
}
IFrame_VinInfo* TFramesHostVentana::frame_VinInfo()
{
    return v_.frameComo<IFrame_VinInfo>(fVinInfo);
}
IFrame_InfError* TFramesHostVentana::frame_InfError()
{
    return v_.frameComo<IFrame_InfError>(fInfError);
}
IFrame_BasicLiveData* TFramesHostVentana::frame_BasicLiveData()
{
    return v_.frameComo<IFrame_BasicLiveData>(fBasicLiveData);
}

} // namespace korvex
