// Step handling of an action in the runtime and what the user answers: the poll reads the step block
// (code, then the status word it acknowledges with 1), fetches the step from the reference database,
// traces it and hands it to the screen; answers, keys, buttons and measurement confirmations go back to the
// runtime as events.
#include "engine/core/Unit_GestionDATA_COM.h"

#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"

#include "foundation/log/GestionLog.h"
#include "foundation/utils/MessagePump.h"

#include <cstring>

namespace korvex {

namespace {

// Event codes passed to sendEvento. They share one number range with the other answers sent from
// here: 3 to 6 are the interactive buttons and 8 to 28 the keys, so a new code must not collide
// with those.
constexpr int32_t kValidPasos = 1;
constexpr int32_t kCancelPasos = 2;

void comentarioEspecialPasos(const QString& texto)
{
    // Without a log the text is dropped and the answer still goes out, so tracing is never a
    // condition for talking to the runtime.
    if (const TGestionLogPtr log = gestionLog())
        log->escribirComentarioEspecial(texto);
}

void trazaPasoPasos(int32_t codigo, int32_t representacion)
{
    if (const TGestionLogPtr log = gestionLog())
        log->escribirPaso(codigo, representacion);
}

// Both ends are included: entre(244, 240, 244) is true and entre(245, 240, 244) is false, which
// keeps neighbouring step ranges apart.
bool entre(int32_t v, int32_t desde, int32_t hasta)
{
    return v >= desde && v <= hasta;
}

} // namespace

// Common exit for the answers. An empty text goes out as length 0 with a null pointer.
// gComunicacionXELNIndividual is used unchecked here and in the rest of the file, so it must exist
// before any call.
int32_t TGestionDATA_COM::enviar(int32_t evento, const QByteArray& texto)
{
    return gComunicacionXELNIndividual->sendEvento(evento, static_cast<int32_t>(texto.size()),
                                                  texto.isEmpty() ? nullptr : texto.constData());
}

// Sends the same event as validarStep but leaves the polling flags alone, so the poll can use it
// in branches that set those flags themselves.
void TGestionDATA_COM::confirmar()
{
    comentarioEspecialPasos(QStringLiteral("VALID"));
    enviar(kValidPasos);
}

void TGestionDATA_COM::tramaPaso()
{
    if (lecturas.tramaPaso && pasoActual)
        lecturas.tramaPaso(pasoActual);
}

// The status word is read before the code. Status 0 means the step is not yet acknowledged; with
// any other value idPaso keeps what the caller had, so the poll goes on working with its previous
// step.
void TGestionDATA_COM::leerPaso(int32_t& idPaso, bool& fresco)
{
    fresco = gComunicacionXELNIndividual->stepStatus() == 0;
    if (fresco)
        idPaso = gComunicacionXELNIndividual->getPaso();
}

// Reads the code without looking at the status word, so it can return a step that was already
// acknowledged.
int32_t TGestionDATA_COM::obtenerPaso() const
{
    return gComunicacionXELNIndividual->getPaso();
}

// One pass of the poll. It refreshes idPasoAccion, compares it with the code of the previous pass
// and takes exactly one branch. The order of the tests matters: 255 and 254 come first, then the
// two overview modes, and only then the ranges for a normal action. The result is always 0.
int32_t TGestionDATA_COM::actualizarPaso()
{
    TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
    bool fresco = false;
    leerPaso(idPasoAccion, fresco);
    // Writes the acknowledgement only if this pass read the step as fresh. An unconditional write
    // could acknowledge a step that arrived after the read and was not yet seen.
    const auto reconocer = [&] {
        if (fresco)
            x.setStepStatus(1);
    };
    // Leaves pasoActual null when there is no query object. The step is traced either way, with
    // representation 0 if it was not found.
    const auto buscar = [&] {
        pasoActual = consultas ? consultas->obtenerPaso(iddAccion, idPasoAccion) : nullptr;
        trazaPasoPasos(idPasoAccion, pasoActual ? pasoActual->getIdRepresentacion() : 0);
    };
    const auto leerVariables = [&] {
        if (lecturas.medidasVariablesPaso && pasoActual)
            lecturas.medidasVariablesPaso(pasoActual);
    };
    const int32_t codigo = idPasoAccion;
    // Must be worked out before any branch changes codigoMaquinaEstados. It is what keeps a step
    // that stays in the block over several passes from being fetched or answered again.
    const bool distinto = codigo != codigoMaquinaEstados;

    if (codigo == 255 && diagnosisSystemOverview) {
        trazaPasoPasos(255, 255);
        // In this mode the end of the action only marks the errors as available; the status word
        // and pasoActual are left untouched.
        erroresDisponibles = 2;
    } else if (codigo == 255 && borradoDiagnosisOverview) {
        trazaPasoPasos(255, 255);
        estadoBorrado = ebFINALIZADO;
    } else if (codigo == 255) {
        // End of a normal action: the polling flag goes down and the step is dropped before the
        // acknowledgement, and only then is the action closed.
        actualizarPasos = false;
        trazaPasoPasos(255, 0);
        pasoActual = nullptr;
        reconocer();
        // -1 means that no special function is running. Otherwise the system is disconnected only
        // if finalizarFuncionEspecial returns true.
        if (accionFuncionEspecial != -1) {
            if (acciones && acciones->finalizarFuncionEspecial())
                desconectarSistema(acciones, true, true);
        } else if (!borradoDiagnosis) {
            if (extratest)
                extratest->finalizarAccion_DATA_COM();
        } else {
            // End of an error clearing: the test screen is not told to finish, because the wait in
            // cancelarStepDiagStartClearErrors looks for the 255 itself.
            trazaPasoPasos(255, 255);
        }
    } else if (codigo == 254) {
        if (distinto) {
            codigoMaquinaEstados = codigo;
            buscar();
            if (pasoActual) {
                // The errors are attached before the step is shown, since the diagnosis screen
                // receives only the step. Without the reading hook they are set to null.
                pasoActual->setErroresPaso(lecturas.erroresPaso ? lecturas.erroresPaso(pasoActual) : nullptr);
                if (!diagnosisSystemOverview && diagnosis)
                    diagnosis->mostrarErroresDiagnosis_DATA_COM(pasoActual);
                reconocer();
            }
        }
    } else if (diagnosisSystemOverview && (codigo == 250 || codigo == 252)) {
        trazaPasoPasos(codigo, 0);
        erroresDisponibles = 2;
        reconocer();
    } else if (borradoDiagnosisOverview) {
        if (distinto) {
            if (entre(codigo, 240, 244)) {
                buscar();
                tramaPaso();
                leerVariables();
                reconocer();
                // The polling flag stays down until the message has been handed over and the
                // confirmation sent.
                actualizarPasos = false;
                QString texto;
                // Each line gets its own line break, the last one too: "A" and "B" become
                // "A\r\nB\r\n". A step without a label gives an empty message.
                if (pasoActual && pasoActual->getEtiquetaDesarrollo())
                    for (const QString& linea : pasoActual->getEtiquetaDesarrollo()->getTextoEtiquetas())
                        texto += linea + QStringLiteral("\r\n");
                if (iAspectosGraficos)
                    iAspectosGraficos->mostrarMensajeInformacion_DATA_COM(texto);
                confirmar();
                actualizarPasos = true;
            } else if (entre(codigo, 245, 249)) {
                reconocer();
                buscar();
                // Only steps with representation 1 are answered automatically; the others are just
                // acknowledged.
                if (pasoActual && pasoActual->getIdRepresentacion() == 1)
                    confirmar();
            } else {
                buscar();
                tramaPaso();
                if (pasoActual) {
                    actualizarPasos = false;
                    // The acknowledgement goes out and pending messages are handled before the
                    // reconnection, so neither has to wait for it.
                    reconocer();
                    MessagePump::procesarMensajes();
                    // A missing hook counts as -1, a failure. Only 1 confirms the step and resumes
                    // polling; any other result ends the clearing as ebERROR with the polling flag
                    // still down.
                    const int32_t r = lecturas.reconectarTrasSwitchOff ? lecturas.reconectarTrasSwitchOff() : -1;
                    if (r == 1) {
                        confirmar();
                        actualizarPasos = true;
                        actualizarConexion = false;
                    } else {
                        estadoBorrado = ebERROR;
                    }
                }
            }
        }
    } else if (diagnosisSystemOverview) {
        if (distinto) {
            reconocer();
            buscar();
            if (pasoActual && pasoActual->getIdRepresentacion() == 1)
                confirmar();
        }
    } else if (entre(codigo, 240, 244)) {
        // The step is fetched and traced once, but its variables are read and shown on every pass.
        // With 242 in two passes, the second reuses pasoActual and only refreshes the values.
        if (distinto) {
            codigoMaquinaEstados = codigo;
            buscar();
            tramaPaso();
        }
        if (pasoActual) {
            leerVariables();
            if (extratest)
                extratest->mostrarPaso_DATA_COM(pasoActual);
            reconocer();
            actualizarPasos = true;
        }
    } else if (entre(codigo, 245, 249)) {
        if (distinto) {
            buscar();
            tramaPaso();
            if (pasoActual) {
                if (extratest)
                    extratest->mostrarPaso_DATA_COM(pasoActual);
                actualizarPasos = false;
                reconocer();
                MessagePump::procesarMensajes();
                if (lecturas.reconectarTrasSwitchOff)
                    lecturas.reconectarTrasSwitchOff();
                // validarStep and not confirmar, because the flags lowered above must also be set
                // again after the answer.
                validarStep(extratest);
            }
        }
    } else if (codigo == 252) {
        // Traced and acknowledged once: the flag goes down, so later ticks do not write the record again.
        if (fresco) {
            trazaPasoPasos(252, 252);
            reconocer();
        }
        actualizarPasos = false;
    } else if (codigo == 0) {
        // No step.
    } else {
        // Ordinary step. The polling flag comes back up only if the step is found; otherwise error
        // 55 is shown and it stays down. Clearing borradoDiagnosis lets a later 255 finish the
        // test screen again.
        actualizarPasos = false;
        borradoDiagnosis = false;
        if (distinto) {
            codigoMaquinaEstados = codigo;
            buscar();
            tramaPaso();
        }
        if (pasoActual) {
            leerVariables();
            reconocer();
            if (extratest)
                extratest->mostrarPaso_DATA_COM(pasoActual);
            actualizarPasos = true;
        } else if (iErrores) {
            iErrores->mostrarError_DATA_COM(55);
        }
    }
    // Covers the branches that do not store the code themselves. Without it, a 245 still in the
    // block would count as new on the next pass and be answered twice.
    if (codigoMaquinaEstados != idPasoAccion)
        codigoMaquinaEstados = idPasoAccion;
    return 0;
}

// Raises exactly one of the two flags: the connection one while a system is being connected, the
// step one otherwise. It also leaves the overview mode, so later steps are handled as those of a
// normal action.
void TGestionDATA_COM::despuesDeRespuesta()
{
    if (bConectandoSistema) {
        actualizarConexion = true;
        actualizarPasos = false;
    } else {
        actualizarPasos = true;
        actualizarConexion = false;
    }
    diagnosisSystemOverview = false;
}

int32_t TGestionDATA_COM::validarStep(IExtraTest_DATA_COMPtr)
{
    comentarioEspecialPasos(QStringLiteral("VALID"));
    const int32_t r = enviar(kValidPasos);
    despuesDeRespuesta();
    return r;
}

int32_t TGestionDATA_COM::cancelarStep(IExtraTest_DATA_COMPtr)
{
    comentarioEspecialPasos(QStringLiteral("CANCEL"));
    const int32_t r = enviar(kCancelPasos);
    despuesDeRespuesta();
    return r;
}

// Unlike cancelarStep, it resumes step polling even while connecting and does not touch
// actualizarConexion.
int32_t TGestionDATA_COM::cancelarStepDiag(IDiagnosis_DATA_COMPtr)
{
    comentarioEspecialPasos(QStringLiteral("CANCEL"));
    const int32_t r = enviar(kCancelPasos);
    actualizarPasos = true;
    diagnosisSystemOverview = false;
    return r;
}

int32_t TGestionDATA_COM::cancelarStepDiagStartClearErrors(IDiagnosis_DATA_COMPtr)
{
    comentarioEspecialPasos(QStringLiteral("CANCEL DIAG;START CLEAR ERRORS"));
    // Lowered before the event is sent, so the clearing's steps are not taken by the overview
    // branches of the poll.
    diagnosisSystemOverview = false;
    const int32_t r = enviar(kCancelPasos);
    actualizarPasos = true;
    // Set before the wait, so that a 255 arriving during it is traced as the end of the clearing.
    borradoDiagnosis = true;
    // The clearing's steps are shown and answered by the poll meanwhile; bounded like every blocking wait.
    MessagePump::esperarHasta([this] { return gComunicacionXELNIndividual->getPaso() == 255; },
                              THilosDataCom::kLimiteHiloMs);
    // This is the result of sending the cancel, not of the clearing, which may also have run into
    // the time limit.
    return r;
}

int32_t TGestionDATA_COM::realizarSeleccion(const QByteArray& opcionSeleccionada, IExtraTest_DATA_COMPtr)
{
    comentarioEspecialPasos(QStringLiteral("Opción Seleccionada: ") + QString::fromLatin1(opcionSeleccionada));
    // The bytes are sent as received; the Latin-1 conversion above serves only the log.
    const int32_t r = enviar(kValidPasos, opcionSeleccionada);
    despuesDeRespuesta();
    return r;
}

int32_t TGestionDATA_COM::realizarEdit(const QByteArray& edit, IExtraTest_DATA_COMPtr)
{
    comentarioEspecialPasos(QStringLiteral("Texto Enviado: ") + QString::fromLatin1(edit));
    const int32_t r = enviar(kValidPasos, edit);
    despuesDeRespuesta();
    return r;
}

// Only sends the option: unlike realizarSeleccion it writes no trace and leaves the polling flags
// as they are.
int32_t TGestionDATA_COM::validarSeleccion(const QString& opcion, IExtraTest_DATA_COMPtr)
{
    // The runtime's texts are single-byte: characters outside Latin-1 become "?".
    return enviar(kValidPasos, opcion.toLatin1());
}

int32_t TGestionDATA_COM::validarEdit(const QString& edit, IExtraTest_DATA_COMPtr)
{
    return enviar(kValidPasos, edit.toLatin1());
}

void TGestionDATA_COM::enviarEvento(int32_t evento)
{
    static const char* const teclas[] = {"Tecla 0", "Tecla 1", "Tecla 2", "Tecla 3", "Tecla 4", "Tecla 5",
                                         "Tecla 6", "Tecla 7", "Tecla 8", "Tecla 9", "Tecla A", "Tecla B",
                                         "Tecla C", "Tecla D", "Tecla E", "Tecla F"};
    QString nombre;
    // Codes 8 to 23 index the table from 0: 8 is "Tecla 0", 18 is "Tecla A" and 23 is "Tecla F".
    // The range must match the 16 entries. A code without a name is still sent, with an empty name
    // in the log.
    if (entre(evento, 8, 23))
        nombre = QString::fromLatin1(teclas[evento - 8]);
    else if (evento == 24)
        nombre = QStringLiteral("Tecla Arriba_MouseUp");
    else if (evento == 25)
        nombre = QStringLiteral("Tecla Arriba_MouseDown");
    else if (evento == 26)
        nombre = QStringLiteral("Tecla Abajo_MouseUp");
    else if (evento == 27)
        nombre = QStringLiteral("Tecla Abajo_MouseDown");
    else if (evento == 28)
        nombre = QStringLiteral("Tecla HHMenu");
    comentarioEspecialPasos(QStringLiteral("Pulsación: ") + nombre);
    enviar(evento);
}

void TGestionDATA_COM::realizarInteraccion(int32_t evento, const QByteArray& cadena)
{
    // Events 3 to 6 are buttons 1 to 4, so 5 is logged as "Botón 3". Other events are sent without
    // a name.
    const QString nombre = entre(evento, 3, 6) ? QStringLiteral("Botón %1").arg(evento - 2) : QString();
    // The text goes up to its first zero byte.
    const qsizetype cero = cadena.indexOf('\0');
    // "AB\0CD" is sent as "AB". A text that starts with a zero byte becomes empty and goes out as
    // a plain event.
    const QByteArray texto = cero < 0 ? cadena : cadena.left(cero);
    if (texto.isEmpty()) {
        comentarioEspecialPasos(QStringLiteral("Botón Interactivo: ") + nombre);
        enviar(evento);
        return;
    }
    comentarioEspecialPasos(QStringLiteral("Botón Interactivo: ") + nombre + QStringLiteral(", cadenaEnviada: ") +
                       QString::fromLatin1(texto));
    enviar(evento, texto);
}

int32_t TGestionDATA_COM::validarMedidas(ICV_DATA_COMPtr v)
{
    comentarioEspecialPasos(QStringLiteral("VALID"));
    // The screen accepts its measurements before the runtime hears the confirmation. Without a
    // screen the event is still sent, and the polling flags do not change. The other measurement
    // answers follow the same order.
    if (v)
        v->aceptarMedidas_DATA_COM();
    return enviar(kValidPasos);
}

int32_t TGestionDATA_COM::validarMedidasGraficas(ICV_DATA_COMPtr v)
{
    comentarioEspecialPasos(QStringLiteral("VALID"));
    if (v)
        v->aceptarMedidasGraficas_DATA_COM();
    return enviar(kValidPasos);
}

int32_t TGestionDATA_COM::validarMedidsDisplay(ICV_DATA_COMPtr v)
{
    comentarioEspecialPasos(QStringLiteral("VALID"));
    if (v)
        v->aceptarMedidasDisplay_DATA_COM();
    return enviar(kValidPasos);
}

int32_t TGestionDATA_COM::cancelarMedidas(ICV_DATA_COMPtr v)
{
    comentarioEspecialPasos(QStringLiteral("CANCEL"));
    // The screen discards first and the runtime is told afterwards, with the cancel event in place
    // of the valid one.
    if (v)
        v->cancelarMedidas_DATA_COM();
    return enviar(kCancelPasos);
}

int32_t TGestionDATA_COM::cancelarMedidasGraficas(ICV_DATA_COMPtr v)
{
    comentarioEspecialPasos(QStringLiteral("CANCEL"));
    if (v)
        v->cancelarMedidasGraficas_DATA_COM();
    return enviar(kCancelPasos);
}

void TGestionDATA_COM::setflagSystemDisplay(int32_t estado)
{
    gComunicacionXELNIndividual->setflagSystemDisplay(estado);
}

int32_t TGestionDATA_COM::getflagSystemDisplay() const
{
    return gComunicacionXELNIndividual->getflagSystemDisplay();
}

} // namespace korvex
