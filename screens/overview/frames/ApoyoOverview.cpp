/*
 * Gives overview and scan screens their common look and moves the selection to a trade name.
 * Selecting one loads it, then recomputes the technical-information flags in the window's flow
 * state from the new selection, and those flags decide whether the system-data button is enabled.
 * The window, the selection manager and the information service are each checked for null before
 * use, so a frame without them skips the steps that need them.
 */
#include "screens/overview/frames/ApoyoOverview.h"

#include "mainwindow/flow/FramesAtras.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/scans/ScansVentana.h"
#include "mainwindow/services/FormularioPrincipal.h"
#include "screens/selection/services/FramesVentanaSeleccion.h"
#include "techinfo/services/InfoTecnicaSeleccion.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/MessagePump.h"

namespace korvex::apoyoOverview {

namespace {

bool algunaInfoSistema(const TEstadoFlujo& e)
{
    return e.tieneDatosTecnicosSistema || e.tieneEsquemaElectrico || e.tieneComunicadosTecnicosSistema ||
           e.tieneSintomatologiaSistema;
}

} // namespace

void colorear(QWidget* w, TColor color)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, TUtils::aQColor(color));
    w->setPalette(p);
}

THeaderPanel* vestirPantalla(QWidget* frame, const char* nombreCabecera, int altoCabecera)
{
    const TInforAplicacion info = informacion();
    colorear(frame, info.color);
    auto* c = new THeaderPanel(frame);
    c->setObjectName(QLatin1String(nombreCabecera));
    c->setHeaderSize(altoCabecera);
    c->setHeaderColor(info.colorGray30);
    c->setBorderColor(info.colorGray60);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(17);
    f.setBold(true);
    c->setHeaderFont(f);
    c->setHeaderFontColor(info.ColorFuente);
    return c;
}

// Needs the new selection to be in place already, because it reads the trade name, system and
// manufacturer from there. Without a window or a selected trade name the flags keep their earlier
// values.
void actualizarInformacionTecnicaSistema(const QObject* frame)
{
    TVentanaPrincipal* v = pantallas::ventana(frame);
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const TDenominacionComercialPtr t = sel.DenComercialSel;
    if (!v || !t)
        return;
    TEstadoFlujo& e = v->flujo;
    const TSistemaPtr s = sel.SistemaSel;
    const IInfoTecnicaSeleccionPtr info = infoTecnicaSeleccion();
    e.tieneDatosTecnicosSistema = info && info->existenDatosTecnicos(t);
    e.tieneEsquemaElectrico = info && info->existenEsquemasElectricos(t);
    // The component search is a second chance, run only when the trade name has no technical data
    // of its own; it also needs a selected system.
    if (!e.tieneDatosTecnicosSistema)
        e.tieneDatosTecnicosSistema = info && s && info->existenComponentes(s->getIdSistemaInfo(), t->getModelo(), sel.IdFabricante);
    e.tieneComunicadosTecnicosSistema = info && info->existenComunicadosTecnicosSistema(t->getId());
    if (!e.tieneComunicadosTecnicosSistema)
        e.tieneComunicadosTecnicosSistema = TScansVentana::de(*v).sistemaKelvaro(-1);
    e.tieneSintomatologiaSistema = info && s && info->existeSintomatologiaSistema(t->getModelo(), s->getId());
    pantallas::habilitar(frame, "RoundButton_SystemData", algunaInfoSistema(e));
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        f->habilitarBotonSwitch();
}

void seleccionarDenComercial(const QObject* frame, const TDenominacionComercial& den, const QString* paramConexion)
{
    TVentanaPrincipal* v = pantallas::ventana(frame);
    TGestionSeleccion* s = gestionSeleccion();
    if (!s)
        return;
    const TSeleccion sel = s->obtenerSeleccion();
    // Comparing ids avoids a reload: for the trade name already selected, the stored flags are
    // enough to set the button.
    if (sel.DenComercialSel && sel.DenComercialSel->getId() == den.getId()) {
        if (v)
            pantallas::habilitar(frame, "RoundButton_SystemData", algunaInfoSistema(v->flujo));
    } else {
        if (v)
            v->mostrarEspera(mensaje("Mensaje_CargandoInfoSistema"), false);
        // Pending messages are handled here so that the wait can appear before the load holds up
        // the thread.
        MessagePump::procesarMensajes();
        // The selection must change before the flags are computed, and the connection is set last,
        // on the selection just made.
        s->seleccionarDenComercial(den.getId(), -1);
        actualizarInformacionTecnicaSistema(frame);
        if (paramConexion)
            s->seleccionarConexion(*paramConexion);
        if (v)
            v->cerrarEspera();
    }
    // The system selection's Continue rule decides for the trade name chosen here.
    if (v) {
        if (auto* sistema = v->frameComo<IFrame_SeleccionSistemaVentana>(fSeleccionSistema))
            sistema->habilitarBotonContinuar();
        else if (auto* otro = v->frameComo<IFrameHabilitarContinuar>(fSeleccionSistema))
            otro->habilitarBotonContinuar();
    }
}

} // namespace korvex::apoyoOverview
