// The session poll: one 100 ms tick looks at the runtime's error flag, its requests (data console, data
// sets, variant information) and the engine's update flags, in a fixed order, and hands what is ready to
// the screens; the runtime's errors become the numbered communication errors of the screens.
#include "engine/core/Unit_GestionDATA_COM.h"

#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"

#include "foundation/log/GestionLog.h"
#include "foundation/utils/MessagePump.h"

namespace korvex {

namespace {

// Ticks between two pulses of the communication indicator when nothing else pulses it.
constexpr int32_t kTicksLed = 15;

void comentarioPoll(const QString& texto)
{
    if (const TGestionLogPtr log = gestionLog())
        log->escribirComentario(texto);
}

void comentarioEspecialPoll(const QString& texto)
{
    if (const TGestionLogPtr log = gestionLog())
        log->escribirComentarioEspecial(texto);
}

int32_t refSistemaSeleccionado()
{
    const TGestionDatosSeleccionDATA_COM* s = gestionDatosSeleccionDATA_COM();
    return s ? s->refSistema : 0;
}

} // namespace

// Lowers diagnosisSystemOverview and raises no update flag: whoever wants the poll to follow
// something sets its flag too, and a fault reading of the overview must set its own after this
// call.
void TGestionDATA_COM::startTimer()
{
    gTimerDataCom->activarTimer();
    deteccionMedidasRealizada = false;
    diagnosisSystemOverview = false;
}

// The flags of the graph and system-display readings are not touched here, so those two go on if
// the timer is started again while they are set.
void TGestionDATA_COM::stopTimer()
{
    gTimerDataCom->desactivarTimer();
    actualizarMedidas = false;
    actualizarPasos = false;
    actualizarConexion = false;
    diagnosisSystemOverview = false;
    if (actualizarVehicleSystemScan) {
        if (iAspectosGraficos)
            iAspectosGraficos->cargarSistemasVSS_DataCom(VINSel, nullptr, nullptr, errorNavistar,
                                                         DistanciaRecorridaSel, false);
        actualizarVehicleSystemScan = false;
    }
    if (actualizarSegundaIdentificacionVehicleSystemScan) {
        if (iAspectosGraficos)
            iAspectosGraficos->establecerSistemaConcretoSegundaIdentificacion(QString());
        actualizarSegundaIdentificacionVehicleSystemScan = false;
    }
    visualizacionDisplay = false;
    bConectandoSistema = false;
}

void TGestionDATA_COM::pulsarIndicador()
{
    if (iAspectosGraficos)
        iAspectosGraficos->indicarComunicacion();
    contadorLed = 0;
}

// An error that is handled ends the tick, so no answer or value goes out after it in that tick.
// Otherwise the runtime's requests come first, then the engine's flags. Flags of continuous work
// (measurements, steps, connection) stay set from tick to tick; the two of the scan are used up by
// one tick.
void TGestionDATA_COM::ejecutarTimer()
{
    // A tick started from the events pumped inside another tick would run the checks twice at once.
    if (enTick_)
        return;
    // The destructor lowers enTick_ on each way out: the normal end, the return after an error,
    // and an exception. Left set, it would make every later tick return at once.
    struct TEnTick {
        bool& b;
        explicit TEnTick(bool& v) : b(v) { b = true; }
        ~TEnTick() { b = false; }
    } enTick(enTick_);
    try {
        // The events run here may change the flags tested below and may call this method again,
        // which is why enTick_ is set before this line.
        MessagePump::procesarMensajes();
        // From 0 the counter needs 16 ticks to reach 16; the 17th finds it above 15 and pulses, so
        // an idle poll pulses about every 1.7 s at 100 ms a tick.
        if (contadorLed <= kTicksLed)
            ++contadorLed;
        else
            pulsarIndicador();

        TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
        // While modalMostrada is set the error stays in the runtime and the other checks go on; it
        // is handled by the first tick that finds the mark lowered.
        if (x.hasError() && !modalMostrada) {
            gestionarError();
            return;
        }
        // The status goes back to 0 after the answer. If showing the text throws, it stays 1 and
        // the next tick tries again.
        if (visualizacionDisplay && x.getStatusDataConsole() == 1) {
            responderDataConsole();
            x.setStatusDataConsole(0);
        }
        if (juegoDatos && x.getStringRequest(0) == QLatin1String("1"))
            responderJuegoDatos();
        if (variantesInformacion && x.getVariantStatus() == 1)
            responderVariante();
        if (actualizarMedidas) {
            pulsarIndicador();
            if (lecturas.valoresMedidas)
                lecturas.valoresMedidas(false);
            if (valores)
                valores->consultarValores_DATA_COM(listaMedidas);
        }
        if (actualizarMedidasGraficas) {
            pulsarIndicador();
            if (lecturas.valoresMedidas)
                lecturas.valoresMedidas(false);
            if (valoresGraficas)
                valoresGraficas->consultarValoresGraficas_DATA_COM(listaMedidas);
        }
        if (actualizarMedidasSystemDisplay) {
            pulsarIndicador();
            if (lecturas.valoresMedidasAreas)
                lecturas.valoresMedidasAreas();
            if (valores)
                valores->actualizarValoresPaginaSystemDisplay(listaMedidas);
            // The runtime's flag at 0 tells that the action has ended. Lowering
            // flagAccionSystemDisplay makes terminarAccionSD run once per action instead of on
            // each tick.
            if (flagAccionSystemDisplay && x.getflagSystemDisplay() == 0) {
                if (valores)
                    valores->terminarAccionSD();
                flagAccionSystemDisplay = false;
            }
        }
        if (actualizarPasos) {
            pulsarIndicador();
            actualizarPaso();
        }
        if (actualizarConexion) {
            pulsarIndicador();
            if (conectadoSistemaOverview == -1)
                actualizarPasoConexion();
            else
                actualizarPasoConexionOverview();
        }
        if (actualizarVehicleSystemScan) {
            // Lowered before the reading, so that a reading which needs another tick can raise it
            // again; lowering it afterwards would wipe that out.
            actualizarVehicleSystemScan = false;
            pulsarIndicador();
            if (lecturas.vehicleSystemScan)
                lecturas.vehicleSystemScan();
        }
        if (actualizarSegundaIdentificacionVehicleSystemScan) {
            actualizarSegundaIdentificacionVehicleSystemScan = false;
            pulsarIndicador();
            if (lecturas.segundaIdentificacionVSS)
                lecturas.segundaIdentificacionVSS();
        }
    } catch (const std::exception& e) {
        // A tick never throws into the event loop; what failed is noted in the trace.
        comentarioPoll(QStringLiteral("Poll: ") + QString::fromUtf8(e.what()));
    }
}

void TGestionDATA_COM::responderDataConsole()
{
    TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
    const int32_t size = x.getSizeDataConsole();
    QString traza = QStringLiteral("Número de datos consola:") + QString::number(size);
    const QString texto = x.getStringDataConsole(0, size);
    traza += QStringLiteral("|Texto:") + texto;
    if (acciones)
        acciones->mostrarDisplay(tipoVisualizacion, texto.toLatin1());
    comentarioPoll(traza);
}

// Request slot 0 is the mark, slot 1 the count, and pair k lies in slots 2k and 2k + 1; its value
// goes to response slot k. The mark falls before the work, so a lookup that throws is not repeated
// on the next tick.
void TGestionDATA_COM::responderJuegoDatos()
{
    TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
    x.setStringRequest(0, QStringLiteral("0"));
    const QString textoN = x.getStringRequest(1);
    QString traza = QStringLiteral("Número de juegos de datos:") + textoN;
    // A count that is not a decimal number asks for nothing; the count is bounded by the request slots.
    bool ok = false;
    int32_t n = textoN.trimmed().toInt(&ok, 10);
    if (!ok)
        n = 0;
    // Keeps 2k + 1 inside the slots: with 100 slots the limit would be (100 - 2) / 2 = 49, whose
    // pair ends in slot 99. A negative count passes through, and the loop then does not run.
    n = std::min(n, static_cast<int32_t>((KX_DP_PETICIONES_SLOTS - 2) / 2));
    for (int32_t k = 1; k <= n; ++k) {
        const QString tabla = x.getStringRequest(2 * k);
        const QString registro = x.getStringRequest(2 * k + 1);
        const QString valor = consultas ? consultas->obtenerValorJuegoDatos(tabla, registro) : QString();
        x.setStringResponse(k, valor);
        traza += QStringLiteral("|Tabla:") + tabla + QStringLiteral(",Registro:") + registro +
                 QStringLiteral(",Valor:") + valor;
    }
    comentarioPoll(traza);
    // The mark of a ready answer is raised after all the values, so whoever waits for it finds
    // them in place.
    x.setStringResponse(0, QStringLiteral("1"));
    x.setStringRequest(0, QStringLiteral("0"));
}

void TGestionDATA_COM::responderVariante()
{
    TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
    // During a reconnection, or without the queries, no variant is handed over; the status still
    // falls to 0 below, so the same request is not met again on the next tick.
    if (!reconexionSistema && consultas) {
        const QString referencia = x.getVariantEcuReference();
        // A variant for the exact value wins over one for a range, and the base variant is the
        // last resort.
        TVarianteDataComPtr v = consultas->obtenerVarianteByValorSistema(referencia, 1);
        if (!v)
            v = consultas->obtenerVarianteByRangoSistema(referencia, 1);
        if (!v)
            v = consultas->obtenerVarianteBase();
        if (v) {
            const QByteArray codigo = v->getCodigo();
            const QByteArray direcciones = v->getCadenaDirecciones();
            x.setVariantSizeCode(static_cast<int32_t>(codigo.size()));
            x.setVariantCode(codigo);
            x.setAddressStringSize(static_cast<int32_t>(direcciones.size()));
            x.setAddressStringCode(direcciones);
            const int32_t ref = refSistemaSeleccionado();
            const std::vector<int32_t> accionesV = consultas->obtenerAccionesDeVariantes(ref, {v->getId()});
            const std::vector<int32_t> medidasV = consultas->obtenerMedidasDeVariantes(ref, {v->getId()});
            x.setVariantMeasuresSize(static_cast<int32_t>(medidasV.size()));
            x.setVariantMeasuresString(medidasV.data(), static_cast<int32_t>(medidasV.size()));
            x.setVariantActionsSize(static_cast<int32_t>(accionesV.size()));
            x.setVariantActionsString(accionesV.data(), static_cast<int32_t>(accionesV.size()));
        }
    }
    x.setVariantStatus(0);
}

void TGestionDATA_COM::detenerActualizaciones()
{
    actualizarMedidas = false;
    actualizarPasos = false;
    actualizarConexion = false;
    diagnosisSystemOverview = false;
    actualizarVehicleSystemScan = false;
    actualizarSegundaIdentificacionVehicleSystemScan = false;
    bConectandoSistema = false;
}

// An error ends in one of three ways: a connection attempt goes on with the next entry of codMux,
// an error without a number for the screens is dropped, or the error goes to the screen or
// overview state concerned. While hilosEnProceso is set, the last two are put off and the error
// stays for a later tick.
void TGestionDATA_COM::gestionarError()
{
    TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
    const int32_t error = x.getLastError();

    // With three entries, an error at index 0 or 1 moves on to the next one, and an error at index
    // 2 is shown. An empty list gives -1 as the limit and so no retry.
    if ((error == 8 || error == 17) && actualizarConexion && codMux && indexCodMux < codMux->size() - 1) {
        ++indexCodMux;
        stopTimer();
        // The worker gets copies of the pointer and the pulse, so its call reads no field of the
        // engine while this thread goes on processing events.
        TGestionComunicacionXELNIndividual* px = &x;
        const bool pulso = pulsoBajo;
        try {
            hilos_.ejecutar([px, pulso] { return px->desconexionSistema(pulso); });
        } catch (...) {
            // The disconnection gave up; the retry goes on with a new connection all the same.
        }
        comentarioPoll(QStringLiteral("Desconexión correcta del sistema ") + QString::number(refSistemaSeleccionado()));
        conectado = false;
        listaDatosEcuConexion = nullptr;
        detenerActualizaciones();
        // Cleared before the timer starts, or the next tick would handle the old error again.
        clearError();
        startTimer();
        reintentarConexionMux();
        return;
    }

    int32_t codigo = 0;
    // The runtime's numbers are not those of the screens: 8 becomes 4 and 15 becomes 6, while 7
    // stays 7. A number not listed becomes 0 and is cleared below without a message.
    switch (error) {
    case 7:
        codigo = 7;
        break;
    case 8:
        codigo = 4;
        break;
    case 11:
        codigo = 5;
        break;
    case 12:
        codigo = 50;
        break;
    case 13:
        codigo = 51;
        break;
    case 14:
        codigo = 53;
        break;
    case 15:
        codigo = 6;
        break;
    case 16:
        codigo = 54;
        break;
    case 17:
        codigo = 56;
        break;
    default:
        codigo = 0;
        break;
    }
    if (hilosEnProceso.load())
        return;
    if (codigo == 0) {
        clearError();
        return;
    }
    const int32_t subError = x.getLastSubError();
    if (actualizarVehicleSystemScan || actualizarSegundaIdentificacionVehicleSystemScan) {
        if (actualizarVehicleSystemScan)
            x.stopVehicleSystemScan();
        else
            x.stopSystemIdentification();
        if (iErrores) {
            if (codigo == 54)
                iErrores->mostrarErrorRP1210VSS_DATA_COM(54, subError);
            else
                iErrores->mostrarErrorVSS_DATA_COM(codigo);
        }
    } else if (codigo == 54) {
        // Only outside an overview does this error open a message. Inside one it is traced and
        // turned into a state: fault reading ended without a list, clearing failed, or connection
        // failed.
        if (conectadoSistemaOverview == -1) {
            if (iErrores)
                iErrores->mostrarErrorRP1210_DATA_COM(54, subError);
        } else if (diagnosisSystemOverview) {
            comentarioEspecialPoll(QStringLiteral("Error 054 al realizar diagnosis, subError:") +
                               QString::number(subError));
            erroresDisponibles = 2;
        } else if (borradoDiagnosisOverview) {
            comentarioEspecialPoll(QStringLiteral("Error 054 al realizar borrado, subError:") +
                               QString::number(subError));
            estadoBorrado = ebERROR;
        } else {
            comentarioEspecialPoll(QStringLiteral("Error 054, subError:") + QString::number(subError));
            conectadoSistemaOverview = 2;
        }
    } else if (conectadoSistemaOverview == -1) {
        if (iErrores)
            iErrores->mostrarError_DATA_COM(codigo);
    } else if (diagnosisSystemOverview) {
        comentarioPoll(QStringLiteral("Error de comunicación ") + QString::number(codigo) +
                   QStringLiteral(" al realizar diagnosis"));
        erroresDisponibles = 2;
    } else if (borradoDiagnosisOverview) {
        comentarioPoll(QStringLiteral("Error de comunicación ") + QString::number(codigo) +
                   QStringLiteral(" al realizar borrado de errores"));
        estadoBorrado = ebERROR;
    } else if (iErrores) {
        iErrores->mostrarErrorOverview_DATA_COM(codigo);
    }
    // A reconnection keeps its update flags, so the poll goes on following it after the error.
    if (!reconexionSistema)
        detenerActualizaciones();
    clearError();
}

} // namespace korvex
