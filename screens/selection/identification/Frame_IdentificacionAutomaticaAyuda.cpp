// The jumps from a fault row of the identification screen: the fault's help, its additional information,
// the symptom steps of its symptom and its troubleshooting document, through the window's screen flow;
// and the information picture of a trade name on the choice panel.
#include "screens/selection/identification/Frame_IdentificacionAutomatica.h"

#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioPrincipal.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/wait/GestionEspera.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/ErrorDiagnosis.h"
#include "foundation/types/ImagenInfo.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/MessagePump.h"
#include "techinfo/services/GestionAyuda.h"

namespace korvex {

namespace {

// The wait while the symptom steps are read: 5000 ticks, configuration 1, time-out error 12.
constexpr int32_t kTicksPasosIdent = 5000;
constexpr int32_t kErrorPasosIdent = 12;

QString mensajeAyudaIdent(const char* clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(QLatin1String(clave)) : QString();
}

// The window's button of that name, pressed when it is shown and enabled.
bool pulsarSiDisponibleIdent(TVentanaPrincipal& v, const char* nombre)
{
    const QString n = QLatin1String(nombre);
    if (!v.componenteVisible(n) || !v.componenteHabilitado(n))
        return false;
    if (auto* b = v.findChild<TImageButton*>(n))
        b->Click();
    return true;
}

} // namespace

TObjectPtr TFrame_IdentificacionAutomatica::errorActual() const
{
    const int32_t i = grid_->ItemIndex();
    const overview::TObjetoGridSimplePtr f = i >= 0 ? grid_->getObjeto(i) : nullptr;
    return f ? f->getObjeto() : nullptr;
}

TDenominacionComercialPtr TFrame_IdentificacionAutomatica::denComercialEncima(int32_t indice) const
{
    for (int32_t i = indice; i >= 0; --i)
        if (const overview::TObjetoGridSimplePtr f = grid_->getObjeto(i))
            if (auto d = std::dynamic_pointer_cast<TDenominacionComercial>(f->getObjeto()))
                return d;
    return nullptr;
}

void TFrame_IdentificacionAutomatica::mostrarInfoAdicional()
{
    TVentanaPrincipal* v = ventana();
    const TObjectPtr o = errorActual();
    if (!v || !o)
        return;
    const TDenominacionComercialPtr den = denComercialEncima(grid_->ItemIndex());
    TFlujoPantallas& flujo = TFlujoPantallas::de(*v);
    // The fault's own kind tells the road it was read on.
    if (const auto e = std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(o))
        flujo.cargarInfoErrorSO_DATA_COM(e, den);
    else if (const auto c = std::dynamic_pointer_cast<TErrorDiagnosis>(o))
        flujo.cargarInfoErrorSO(c, den);
}

void TFrame_IdentificacionAutomatica::mostrarAyudaError()
{
    TVentanaPrincipal* v = ventana();
    const TObjectPtr o = errorActual();
    if (!v || !o)
        return;
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const int32_t modelo = sel.DenComercialSel ? sel.DenComercialSel->getModelo() : -1;
    const int32_t sistema = sel.SistemaSel ? sel.SistemaSel->getId() : -1;
    TFlujoPantallas& flujo = TFlujoPantallas::de(*v);
    if (const auto e = std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(o))
        flujo.cargarAyudaErrorSO(modelo, sistema, e->getNTipoDeComponente(), e->getCodComponente(), e->getCodFMI(),
                                 e->getCodigoError(), o);
    else if (const auto c = std::dynamic_pointer_cast<TErrorDiagnosis>(o))
        flujo.cargarAyudaErrorSO(modelo, sistema, c->getNTipoDeComponente(), c->getTipoDeComponente(), c->getFMI(),
                                 c->getCodigoError(), o);
}

void TFrame_IdentificacionAutomatica::SintomatologiaTroubleShooting(int32_t tipo)
{
    TVentanaPrincipal* v = ventana();
    if (!v || (tipo != 1 && tipo != 2))
        return;
    TGestionSeleccion* s = gestionSeleccion();
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    bool mostrado = false;
    if (tipo == 1) {
        if (s)
            s->setModuloInfoSel(QStringLiteral("GC"));
        const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion();
        if (espera)
            espera->comenzarEspera(kTicksPasosIdent, 1, kErrorPasosIdent, false, mensajeAyudaIdent("Mensaje_Espera"));
        MessagePump::procesarMensajes();
        const auto e = std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(errorActual());
        const int32_t modelo = sel.DenComercialSel ? sel.DenComercialSel->getModelo() : -1;
        const TListaPtr pasos = e && motor_.pasosSintomatologia ? motor_.pasosSintomatologia(e->getIdSintomatologia(), modelo)
                                                                : nullptr;
        if (espera)
            espera->terminarEspera();
        if (pasos && !pasos->vacia()) {
            TFlujoPantallas::de(*v).cargarPasosSintomatologia(pasos, 2);
            mostrado = true;
        }
    } else {
        if (s)
            s->setModuloInfoSel(QStringLiteral("CT"));
        mostrado = TFlujoPantallas::de(*v).cargarTroubleShooting(errorActual()) != -1;
    }
    if (mostrado)
        return;
    // The fallback: the fault's help tab, else its additional-information tab, else back.
    if (!pulsarSiDisponibleIdent(*v, "RoundButton_MenuInfoError") && !pulsarSiDisponibleIdent(*v, "RoundButton_MenuInfoAdicional"))
        if (const IFormularioPrincipalPtr f = formularioPrincipal())
            f->anteriorFrame();
}

void TFrame_IdentificacionAutomatica::ListGridSimple_SistemasClickButton(TObject* objeto, int32_t columna)
{
    const auto* den = dynamic_cast<TDenominacionComercial*>(objeto);
    TVentanaPrincipal* v = ventana();
    TGestionSeleccion* s = gestionSeleccion();
    if (columna != 1 || !den || den->getIdImagenInfo() == 0 || !v || !s)
        return;
    const TImagenInfoPtr imagen = s->obtenerImagenInfoDenominacionComercial(den->getIdImagenInfo());
    if (!imagen)
        return;
    const IGestionAyudaPtr g = gestionAyuda();
    TFlujoPantallas::de(*v).cargarImagenInfo(imagen->getRuta(), g ? g->obtenerAyudaSistema(imagen->getIdAyuda()) : nullptr);
}

} // namespace korvex
