// Actions the screens start in the runtime, the special actions of a connection, the values of a system
// display, the runtime settings the screens send and the facts of the session they ask for.
#include "engine/core/Unit_GestionDATA_COM.h"

#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"

#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"

namespace korvex {

namespace {

// The answer that validarStepDiag and enviarValidMedidasAutomaticas hand to enviar; both also log
// it as VALID.
constexpr int32_t kValid = 1;
constexpr int32_t kAccionBorradoEspecial = 1600;
constexpr int32_t kAccionDiagnosis = 3;

// Throws instead of returning null, so callers use the result without a check. The methods below
// do not catch the exception: it reaches the screen that called them.
TGestionDatosSeleccionDATA_COM& datosSeleccion()
{
    TGestionDatosSeleccionDATA_COM* s = gestionDatosSeleccionDATA_COM();
    if (!s)
        throw EKorvex("The selection data of the session are not started");
    return *s;
}

void comentarioEspecial(const QString& texto)
{
    if (const TGestionLogPtr log = gestionLog())
        log->escribirComentarioEspecial(texto);
}

} // namespace

// doAction runs before the fields change, so if it throws, the previous action's codes and
// interface stay in place. realizarDiagnosis works in the opposite order.
int32_t TGestionDATA_COM::realizarAccionExtraTest(int32_t idAccion, int32_t codAccionNuevo,
                                                  IExtraTest_DATA_COMPtr extraTest)
{
    doAction(codAccionNuevo);
    iddAccion = idAccion;
    codAccion = codAccionNuevo;
    extratest = std::move(extraTest);
    bConectandoSistema = false;
    codigoActual = 0;
    codigoMaquinaEstados = 0;
    actualizarPasos = true;
    diagnosisSystemOverview = false;
    return 0;
}

// The interfaces and codes are already the new ones when doAction runs. Keep that in mind before
// sharing code with realizarAccionExtraTest, where doAction still finds the old ones.
int32_t TGestionDATA_COM::realizarDiagnosis(int32_t idAccion, int32_t codAccionNuevo,
                                            IDiagnosis_DATA_COMPtr diagnosisNuevo, IExtraTest_DATA_COMPtr extraTest)
{
    extratest = std::move(extraTest);
    diagnosis = std::move(diagnosisNuevo);
    iddAccion = idAccion;
    codAccion = codAccionNuevo;
    doAction(codAccionNuevo);
    bConectandoSistema = false;
    codigoActual = 0;
    codigoMaquinaEstados = 0;
    actualizarPasos = true;
    diagnosisSystemOverview = false;
    return 0;
}

// The interface passed in is ignored: the one stored by realizarDiagnosis stays in use.
int32_t TGestionDATA_COM::validarStepDiag(IDiagnosis_DATA_COMPtr)
{
    comentarioEspecial(QStringLiteral("VALID"));
    enviar(kValid);
    actualizarPasos = true;
    diagnosisSystemOverview = false;
    return 0;
}

void TGestionDATA_COM::realizarAccionEspecialBorrado()
{
    const TAccionPtr a = datosSeleccion().obtenerAccion(kAccionBorradoEspecial, datosSeleccion().refSistema);
    if (acciones)
        acciones->realizarAccion_DATA_COM(a, kAccionBorradoEspecial);
}

void TGestionDATA_COM::realizarAccionEspecialDiagnosis()
{
    // The lookup comes before the test of acciones, so missing selection data throw even when no
    // screen is there to run the action.
    const TAccionPtr a = datosSeleccion().obtenerAccion(kAccionDiagnosis, datosSeleccion().refSistema);
    if (!acciones)
        return;
    // The route is set before the action is started. An action not found in the selection gives an
    // empty route, while the code is still passed on.
    acciones->establecerRutaAccion(a ? a->getNombre() : QString());
    acciones->realizarAccion_DATA_COM(a, kAccionDiagnosis);
}

void TGestionDATA_COM::realizarAccionFuncionesEspeciales(int32_t codAccionEspecial)
{
    const TAccionPtr a = datosSeleccion().obtenerAccion(codAccionEspecial, datosSeleccion().refSistema);
    if (acciones)
        acciones->realizarAccion_DATA_COM(a, codAccionEspecial);
}

// A single query: valoresNuevo gets the display at once and is not kept, unlike in
// obtenerValoresSystemDisplay, which stores its interface and list.
int32_t TGestionDATA_COM::obtenerSystemDisplay(int32_t idAccion, ICV_DATA_COMPtr valoresNuevo)
{
    const TSystemDisplayPtr sd = datosSeleccion().obtenerSystemDisplay(idAccion, padreMedidas);
    if (valoresNuevo)
        valoresNuevo->consultarSystemDisplay_DATA_COM(sd);
    return 0;
}

int32_t TGestionDATA_COM::obtenerValoresSystemDisplay(int32_t codAccionSD, TListaPtr listaAreas,
                                                      ICV_DATA_COMPtr valoresNuevo)
{
    valores = std::move(valoresNuevo);
    listaMedidas = std::move(listaAreas);
    // One id per area, in list order, with 0 where the area, its measure or its label is missing.
    // Skipping such areas would shift the later ids: three areas whose second has no label give
    // {12, 0, 15} and a count of 3.
    std::vector<int32_t> ids;
    // A null list makes no pass, and the runtime is then called with a count of 0.
    for (int32_t i = 0; listaMedidas && i < listaMedidas->numElementos(); ++i) {
        const auto area = listaMedidas->getElemento<TAreaSystemDisplayDataCom>(i);
        const TMedidaDataComPtr m = area ? area->getMedidaArea() : nullptr;
        const TEtiquetaDesarrolloPtr e = m ? m->getEtiquetaDesarrollo() : nullptr;
        ids.push_back(e ? e->getId() : 0);
    }
    // The ids belong to this method and are gone when it returns, so the pointer is good for the
    // duration of the call.
    gComunicacionXELNIndividual->executeSystemDisplay(static_cast<int32_t>(ids.size()), ids.data(), codAccionSD);
    actualizarMedidasSystemDisplay = true;
    return 0;
}

void TGestionDATA_COM::enviarModoExperto()
{
    TConfiguracion* c = TConfiguracion::instancia();
    if (!c)
        return;
    gComunicacionXELNIndividual->setExpertMode(c->claveCorrecta.constData(),
                                               static_cast<int32_t>(c->claveCorrecta.size()),
                                               c->obtenerInforAplicacion().VersionContenido, 1);
}

int32_t TGestionDATA_COM::setOpenPath(const char* rutaUsuario, int32_t longitudRuta)
{
    return gComunicacionXELNIndividual->setOpenPath(rutaUsuario, longitudRuta);
}

int32_t TGestionDATA_COM::setSavePath(const char* rutaUsuario, int32_t longitudUsuario, const char* rutaBackUp,
                                      int32_t longitudBackUp)
{
    return gComunicacionXELNIndividual->setSavePath(rutaUsuario, longitudUsuario, rutaBackUp, longitudBackUp);
}

// Returns the result of enviar and leaves the step flags alone, whereas validarStepDiag returns 0
// and asks for the steps to be updated.
int32_t TGestionDATA_COM::enviarValidMedidasAutomaticas()
{
    const int32_t r = enviar(kValid);
    comentarioEspecial(QStringLiteral("VALID"));
    return r;
}

int32_t TGestionDATA_COM::measuresDetection() const
{
    return gComunicacionXELNIndividual->getDeteccionMedidas();
}

int32_t TGestionDATA_COM::stopStateMachine()
{
    return gComunicacionXELNIndividual->stopStateMachine();
}

int32_t TGestionDATA_COM::stateMachineActive() const
{
    return gComunicacionXELNIndividual->getStateMachineActive();
}

// Refreshes the values, then hands out the session's own list, not a copy. lanzarConexionSistema
// puts a new list in its place and desconectarSistema drops it, so a caller that holds on to it
// may be looking at an earlier connection.
TListaPtr TGestionDATA_COM::getDatosECUConexion()
{
    obtenerValoresDatosEcuConexion();
    return listaDatosEcuConexion;
}

TAccionPtr TGestionDATA_COM::obtenerAccionDiagnosisSistemaConectado() const
{
    return datosSeleccion().checkExisteDiagnosis(varianteContenido, varianteFW, varianteEdicion);
}

QByteArray TGestionDATA_COM::getVINAutomatico()
{
    return gComunicacionXELNIndividual->getVinAutomatico().toLatin1();
}

std::vector<int32_t> TGestionDATA_COM::getEcuAddressesDetected(int32_t& size)
{
    return gComunicacionXELNIndividual->getEcuAddressesDetected(size);
}

std::vector<int32_t> TGestionDATA_COM::getEcuAddressesDetectedAndErrors(std::vector<int32_t>& errors, int32_t& size)
{
    return gComunicacionXELNIndividual->getEcuAddressesDetectedAndErrors(errors, size);
}

TIntArray TGestionDATA_COM::obtenerIdsConfiguracionEsquema(int32_t id) const
{
    return datosSeleccion().obtenerIdsConfiguracionEsquema(id);
}

// The first argument is ignored and command 0 is sent, the one conectarSistema uses to open a
// trace file. It goes out on the calling thread, without the five-second pause of
// sendCommandSnapshot.
int32_t TGestionDATA_COM::sendCommandSnapshotNewFile(int32_t, const char* path, int32_t sizePath, const char* header,
                                                     int32_t sizeHeader)
{
    gComunicacionXELNIndividual->commandSnapshot(0, path, sizePath, header, sizeHeader);
    return 0;
}

} // namespace korvex
