// Message, value and fault frames of the classic road. The VCI sends the id of a message whose text, in
// every language, is in the reference database with a mark "#" where each value goes; the values follow
// in value frames ("V", index, kind, value). A fault frame ("C") carries the message ids of the fault's
// component and fault type, which value frames fill the same way, and the fault's presence, occurrence,
// code and additional information. These routines turn those sequences into the shared record's
// message, labels and fault list and hand the reply code to the active state when a sequence is complete.
//
// Message texts: "#" marks a variable (numbered from 0 in text order); "|" separates labels (with
// treatment 0 it becomes a blank); "*", "µ", "œ" and "£" are removed. A fault's text is the component's,
// the separator "**c|t**" and the fault type's.
//
// The routines work on the communication manager's frame fields and shared record (TGestionComunicacion),
// or on a TCamposTramas holding the same fields. User-interface thread only, inside the receive tick.
#pragma once

#include "communication/lookups/ConsultasMedidasCOM.h"
#include "communication/manager/DatosComunicacion.h"
#include "foundation/types/ErrorDiagnosis.h"
#include "foundation/types/EstadoComunicacion.h"
#include "foundation/types/Lista.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace korvex {

// What the frames need of the rest of the classic road. Each starts empty; an empty function does
// nothing (answers ecINICIAL, 0 or -1, or leaves a value as it is).
struct TServiciosTramas {
    // The hand-over: the active state's gestionar(checkRecibir).
    std::function<void(int32_t checkRecibir)> gestionarEstado;
    // "NEXT": the next fault record (TGestionPeticiones.siguienteErrorDiagnosis).
    std::function<void()> siguienteErrorDiagnosis;
    // A decoded record of the session trace (TGestionLog.escribirTramaA).
    std::function<void(const QByteArray& texto, int32_t tipo)> escribirTramaA;
    // The communication state (TGestionComunicacion.getEstadoCOM).
    std::function<TEstadoCOM()> estadoCOM;
    // The id of the selected system; the content and firmware variant ids of the connection (-1: none).
    std::function<int32_t()> idSistemaSeleccionado;
    std::function<int32_t()> idVarianteContenido;
    std::function<int32_t()> idVarianteFW;
    // A message text of the current language (TConfiguracion.obtenerMensaje).
    std::function<QString(const QString& clave)> mensaje;
    // A value in the user's unit of its group: the converted text and the unit it is now in
    // (TGestionConversion.conversion).
    std::function<void(const TUnidadPtr& unidad, QString& valor, TUnidadPtr& unidadMostrada)> convertir;

    // The services of the running control: the trace, the settings hub's messages, the converter and
    // the selected system (selection manager). The hand-over, the requests, the state and the variants
    // are left to the owner of the frames.
    static TServiciosTramas delSistema();
};

// The frame fields of the communication manager, for frames that run without one (tests, fuzzing).
struct TCamposTramas {
    TDatos_Comunicacion datos_Comunicacion;
    int32_t pos_Errores = 0;
    TErrorDiagnosisPtr t_error;
    int32_t estado_Valor = 0;
    std::vector<int32_t> posVariables;
    std::vector<int32_t> longVariables;
    bool totalVarRecibidas = false;
    int32_t indVariableMedida = -1;
    bool rechazarTramaV = false;
    int32_t tratarOcurrencia = 0;
    int32_t CONTADOR_LECTURAERROR = 0;
    TLista cacheWord;
    int32_t idSistemaSO = 0;
};

class TGestionTramas {
public:
    static constexpr const char* kSeparadorError = "**c|t**";
    static constexpr const char* kIdentificadorNumErrores = "BODY_ECU_ERROR";
    static constexpr const char* kMensajeNoDisponible = "TITLE_ERROR_NOT_AVAILABLE";
    static constexpr const char* kMensajeDesconocido = "TITLE_UNKNOWN_ERROR";
    // The fault-read watch runs its time-out on every 61st tick.
    static constexpr int32_t kTicksLecturaError = 60;

    explicit TGestionTramas(TServiciosTramas servicios = {});

    TServiciosTramas& servicios() { return servicios_; }

    // G is TGestionComunicacion or TCamposTramas.
    // Message frame (I, R, L, Y, S): after the dispatch has set IDTrama and checkRecibir.
    template <class G> void tramaMensaje(G& g);
    // Value frame: "V", the index as two digits, a kind character, the value from position 5.
    template <class G> void tramaValor(G& g, const QString& trama);
    // Fault frame: "C" and its fixed fields (see the .cpp).
    template <class G> void tramaError(G& g, const QString& trama);
    // "MDRES": the selected measurements' text, filled by the value frames that follow (code 29).
    template <class G> void resultadosMedidas(G& g);
    // The fault-read time-out, run by the receive tick on the 61st tick without progress.
    template <class G> void tiempoLecturaError(G& g);
    // The fault-read watch of one receive tick (the manager's tick has its own): while
    // leyendoErrorDiagnosis is set, counts, and runs the time-out on every 61st tick.
    template <class G> void vigilarLecturaError(G& g);

    // Treatment of a message text: "|" to blank with treatment 0; "*", "µ", "œ" and "£" removed.
    static QString tratarTexto(const QString& texto, int32_t tratamiento);

private:
    template <class G> void reiniciarVariables(G& g);
    template <class G> void colocarVariables(G& g);
    template <class G> void rellenarVariable(G& g, int32_t i, const QString& valor);
    template <class G> void terminarError(G& g);
    template <class G> QString textoPalabra(G& g, int32_t id);
    QString mensaje(const char* clave) const;
    void traza(const QString& texto) const;

    TServiciosTramas servicios_;
};

} // namespace korvex
