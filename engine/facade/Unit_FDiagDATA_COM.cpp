#include "engine/facade/Unit_FDiagDATA_COM.h"

#include "foundation/log/FicheroLog.h"
#include "foundation/types/EKorvex.h"
#include "foundation/utils/MessagePump.h"

namespace korvex {

namespace {

TFDiagDATA_COM* g_facade = nullptr;

TGestionDATA_COM& motor()
{
    TGestionDATA_COM* g = gestionDATA_COM();
    if (!g)
        throw EKorvex("The session engine is not started");
    return *g;
}

TGestionDatosSeleccionDATA_COM& seleccion()
{
    TGestionDatosSeleccionDATA_COM* s = gestionDatosSeleccionDATA_COM();
    if (!s)
        throw EKorvex("The selection data of the session are not started");
    return *s;
}

} // namespace

TFDiagDATA_COM::TFDiagDATA_COM(int32_t canal, const QByteArray& mac, int32_t proyectoSetup)
    : TFDATA_COM(canal, mac, proyectoSetup)
{
    g_facade = this;
}

TFDiagDATA_COM::~TFDiagDATA_COM()
{
    if (g_facade == this)
        g_facade = nullptr;
}

TFDiagDATA_COM* TFDiagDATA_COM::instancia()
{
    return g_facade;
}

void TFDiagDATA_COM::configurarDATA_COM(int32_t canal, const QByteArray& mac)
{
    motor().inicializarGestion(canal, mac);
    seleccion().inicializarGestionSeleccion();
}

void TFDiagDATA_COM::configurarErrorDiagnosisDATA_COM(int32_t canal, const QString& mac)
{
    motor().inicializarGestion(canal, mac.toLatin1());
}

void TFDiagDATA_COM::setISeleccion(ISeleccion_DATA_COMPtr iSeleccion)
{
    motor().setISeleccion(std::move(iSeleccion));
}

bool TFDiagDATA_COM::consultarVariableConectado()
{
    return motor().getConectado();
}

void TFDiagDATA_COM::setErroresDisponibles(int32_t error)
{
    motor().setErroresDisponibles(error);
}

TListaPtr TFDiagDATA_COM::realizarDiagnosisOverview(TAccionPtr& accionDiagnosis,
                                                    IExtraTest_DATA_COMPtr extratest)
{
    TGestionDATA_COM& m = motor();
    m.erroresDisponibles = 0;
    if (m.realizarDiagnosisSystemOverview(accionDiagnosis, std::move(extratest)) == -1)
        return nullptr;
    // The poll sets the outcome while the events are processed here.
    if (!MessagePump::esperarHasta([&m] { return m.erroresDisponibles != 0; }, kLimiteDiagnosisOverviewMs)) {
        if (const TFicheroLogPtr log = ficheroLog())
            log->escribir(QStringLiteral("System overview: the fault reading gave no outcome within %1 ms")
                              .arg(kLimiteDiagnosisOverviewMs));
        return nullptr;
    }
    return m.erroresDisponibles == 1 ? m.listaErrores : nullptr;
}

void TFDiagDATA_COM::setTiemposEspera(int32_t tiempoReset, int32_t tiempoDiagnosis, bool pulsoBajo)
{
    TGestionDATA_COM& m = motor();
    m.tiempoEsperaReset = tiempoReset;
    m.tiempoEsperaDiagnosis = tiempoDiagnosis;
    m.pulsoBajo = pulsoBajo;
}

void TFDiagDATA_COM::habilitarArbolDinamico()
{
    motor().arbolDinamico = true;
}

void TFDiagDATA_COM::deshabilitarArbolDinamico()
{
    motor().arbolDinamico = false;
}

bool TFDiagDATA_COM::arbolDinamico()
{
    return motor().arbolDinamico;
}

void TFDiagDATA_COM::setConectadoOverview(int32_t conectado)
{
    motor().conectadoSistemaOverview = conectado;
}

int32_t TFDiagDATA_COM::getConectadoOverview()
{
    return motor().conectadoSistemaOverview;
}

bool TFDiagDATA_COM::getDiagnosisOverview()
{
    return motor().diagnosisSystemOverview;
}

bool TFDiagDATA_COM::tieneVariantesContenidoEdicion()
{
    return motor().variantesContenidoEdicion;
}

bool TFDiagDATA_COM::hilosEnProceso()
{
    return motor().hilosEnProceso.load();
}

bool TFDiagDATA_COM::tieneBorradoSistemaSeleccionado()
{
    return seleccion().tieneAccionBorrado;
}

bool TFDiagDATA_COM::existePresencia(int32_t referencia)
{
    return seleccion().existePresencia(referencia);
}

bool TFDiagDATA_COM::existeOcurrencia(int32_t referencia)
{
    return seleccion().existeOcurrencia(referencia);
}

TAccionPtr TFDiagDATA_COM::obtenerAccion(int32_t codAccion, int32_t refSistema)
{
    return seleccion().obtenerAccion(codAccion, refSistema);
}

TListaPtr TFDiagDATA_COM::obtenerMedidasEstado(const TListaPtr& listaMedidas)
{
    return TGestionDatosSeleccionDATA_COM::obtenerMedidasEstado(listaMedidas);
}

TListaPtr TFDiagDATA_COM::obtenerOtrasMedidas(const TListaPtr& listaMedidas)
{
    return TGestionDatosSeleccionDATA_COM::obtenerOtrasMedidas(listaMedidas);
}

} // namespace korvex
