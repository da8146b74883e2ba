// The jumps from a fault row of the identification screen: the fault's help, its additional information,
// the symptom steps of its symptom and its troubleshooting document, through the window's screen flow;
// and the information picture of a trade name on the choice panel.
#include "screens/selection/identification/Frame_IdentificacionAutomatica.h"

#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/ApoyoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "foundation/types/ImagenInfo.h"
#include "techinfo/services/GestionAyuda.h"

namespace korvex {

// Turns the chosen grid row into a call on the window's screen flow. The fault jumps start from
// errorActual, which returns whatever object the row at the grid's ItemIndex carries, or null when
// no row is chosen; the unit a fault belongs to comes from the trade-name row above it. The
// picture handler does not use the grid and works from the object handed to it.
TObjectPtr TFrame_IdentificacionAutomatica::errorActual() const
{
    const int32_t i = grid_->ItemIndex();
    const overview::TObjetoGridSimplePtr f = i >= 0 ? grid_->getObjeto(i) : nullptr;
    return f ? f->getObjeto() : nullptr;
}

TDenominacionComercialPtr TFrame_IdentificacionAutomatica::denComercialEncima(int32_t indice) const
{
    // Starts at the row itself, so a trade-name row yields its own unit; an index of -1 skips the
    // loop and gives null.
    for (int32_t i = indice; i >= 0; --i)
        if (const overview::TObjetoGridSimplePtr f = grid_->getObjeto(i))
            if (auto d = std::dynamic_pointer_cast<TDenominacionComercial>(f->getObjeto()))
                return d;
    return nullptr;
}

void TFrame_IdentificacionAutomatica::mostrarInfoAdicional()
{
    TVentanaPrincipal* v = ventana();
    if (const TObjectPtr o = errorActual(); v && o)
        pantallas::abrirInfoAdicional(*v, o, denComercialEncima(grid_->ItemIndex()));
}

void TFrame_IdentificacionAutomatica::mostrarAyudaError()
{
    TVentanaPrincipal* v = ventana();
    if (const TObjectPtr o = errorActual(); v && o)
        pantallas::abrirAyudaError(*v, o);
}

void TFrame_IdentificacionAutomatica::SintomatologiaTroubleShooting(int32_t tipo)
{
    TVentanaPrincipal* v = ventana();
    if (!v || (tipo != 1 && tipo != 2))
        return;
    const TObjectPtr o = errorActual();
    // The symptom steps come from a callback that holds o by reference, so it may run only while
    // this call lasts. It gives null when the object is no fault or the hook is not set.
    pantallas::sintomatologiaTroubleShooting(*v, tipo, o, [this, &o]() -> TListaPtr {
        const auto e = std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(o);
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        const int32_t modelo = sel.DenComercialSel ? sel.DenComercialSel->getModelo() : -1;
        return e && motor_.pasosSintomatologia ? motor_.pasosSintomatologia(e->getIdSintomatologia(), modelo) : nullptr;
    });
}

void TFrame_IdentificacionAutomatica::ListGridSimple_SistemasClickButton(TObject* objeto, int32_t columna)
{
    const auto* den = dynamic_cast<TDenominacionComercial*>(objeto);
    TVentanaPrincipal* v = ventana();
    TGestionSeleccion* s = gestionSeleccion();
    // An image id of 0 counts as no picture, and clicks outside column 1 are ignored.
    if (columna != 1 || !den || den->getIdImagenInfo() == 0 || !v || !s)
        return;
    const TImagenInfoPtr imagen = s->obtenerImagenInfoDenominacionComercial(den->getIdImagenInfo());
    if (!imagen)
        return;
    const IGestionAyudaPtr g = gestionAyuda();
    // Without a help service the picture is still opened, with null as its help.
    TFlujoPantallas::de(*v).cargarImagenInfo(imagen->getRuta(), g ? g->obtenerAyudaSistema(imagen->getIdAyuda()) : nullptr);
}

} // namespace korvex
