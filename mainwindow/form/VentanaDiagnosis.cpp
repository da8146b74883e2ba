// The window's members the diagnosis function screens call (IVentanaDiagnosis): the loaders go through
// the screen flow, the tester display through the engine's display callback.
#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/EKorvex.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "host/events/BotonStore.h"
#include "host/print/ReenvioImpresion.h"
#include "host/print/Unit_GestionImpresion.h"
#include "techinfo/services/InformacionTecnicaImpresion.h"

#include <QLabel>

namespace korvex {

void TVentanaPrincipal::habilitarPanelesTrabajo()
{
    for (const char* p : {"Panel_Buttons", "Panel_Work", "Panel_BotonesSuperior"})
        setComponenteHabilitado(QLatin1String(p), true);
}

void TVentanaPrincipal::setHeadLine(const QString& texto)
{
    if (auto* l = qobject_cast<QLabel*>(componente(QStringLiteral("Label_HeadLine"))))
        l->setText(texto);
}

void TVentanaPrincipal::cargarAgrupacionAccion(const TNodoPtr& nodoAgrupacion)
{
    TFlujoPantallas::de(*this).cargarAgrupacionAccion(nodoAgrupacion);
}

void TVentanaPrincipal::cargarGruposMedidasUsuario(const QString& textoAccion, const TAccionPtr& accion)
{
    TFlujoPantallas::de(*this).cargarGruposMedidasUsuario(textoAccion, accion);
}

void TVentanaPrincipal::cargarConsultarValoresEspecialParametros(int32_t tipo)
{
    // The special-parameters pages are pages of the live-values screen, with their own instructions.
    TFlujoPantallas::de(*this).cargarConsultarValoresEspecialParametros(tipo);
}

void TVentanaPrincipal::cargarGraficas(const TListaPtr& graficasResumen, const TListaPtr& pasosResumen,
                                       bool desconectarSistema)
{
    TFlujoPantallas::de(*this).cargarGraficas(graficasResumen, pasosResumen, desconectarSistema);
}

void TVentanaPrincipal::mostrarMenuDisplay(int32_t tipoVisualizacion, const QByteArray& textos)
{
    if (const std::shared_ptr<TCallbacksVentana> c = TCallbacksVentana::de(*this))
        c->mostrarMenuDisplay(tipoVisualizacion, textos);
}

void TVentanaPrincipal::RoundButton_StoreClick()
{
    TEntornoStore entorno;
    entorno.ventana = this;
    entorno.frames = &framesHost();
    // The adapter builds the service documents the Store button hands over.
    entorno.adaptador = adaptadorActiveXHost();
    entorno.FEvents = form_->FEvents;
    entorno.obtenerMensaje = [](const QString& clave) {
        TConfiguracion* h = TConfiguracion::instancia();
        return h ? h->obtenerMensaje(clave) : QString();
    };
    try {
        TBotonStore::RoundButton_StoreClick(entorno);
    } catch (const EKorvex&) {
        // A screen without its result (or the service documents without the adapter's forwarders) stores
        // nothing; the run has logged nothing either.
    }
}

ICV_DATA_COMPtr TVentanaPrincipal::consultarValoresCV()
{
    // The frame is owned by the form: the reference shares no ownership.
    auto* cv = dynamic_cast<ICV_DATA_COM*>(frameDe(fConsultarValores));
    return cv ? ICV_DATA_COMPtr(std::shared_ptr<void>(), cv) : nullptr;
}

} // namespace korvex
