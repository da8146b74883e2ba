// Message, value and fault frames of the classic road. The VCI sends the id of a message whose text, in
// every language, is in the reference database with a mark "#" where each value goes; the values follow
// in value frames ("V", index, kind, value). A fault frame ("C") carries the message ids of the fault's
// component and fault type, which value frames fill the same way, and the fault's presence, occurrence,
// code and additional information. This unit turns those sequences into the shared record's message,
// labels and fault list and hands the reply code to the active state when a sequence is complete.
//
// Message texts: "#" marks a variable (numbered from 0 in text order); "|" separates labels (with
// treatment 0 it becomes a blank); "*", "µ", "œ" and "£" are removed. A fault's text is the component's,
// the separator "**c|t**" and the fault type's.
//
// The fields below are the communication manager's (it holds one TGestionTramas); the record is the
// manager's shared record. User-interface thread only, inside the receive tick.
#pragma once

#include "communication/frames/RegistroTramas.h"
#include "communication/lookups/ConsultasMedidasCOM.h"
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
// nothing (answers 0, -1 or empty).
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
    // (TGestionConversion.conversion); without it values stay as they came.
    std::function<void(const TUnidadPtr& unidad, QString& valor, TUnidadPtr& unidadMostrada)> convertir;

    // The services of the running control: the trace, the settings hub's messages and the converter.
    // The hand-over, the requests, the state and the selection are left to the manager.
    static TServiciosTramas delSistema();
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

    // Message frame (I, R, L, Y, S): after the dispatch has set IDTrama and checkRecibir.
    void tramaMensaje(TRegistroTramas& d);
    // Value frame: "V", the index as two digits, a kind character, the value from position 5.
    void tramaValor(TRegistroTramas& d, const QString& trama);
    // Fault frame: "C" and its fixed fields (see the .cpp).
    void tramaError(TRegistroTramas& d, const QString& trama);
    // "MDRES": the selected measurements' text, filled by the value frames that follow (code 29).
    void resultadosMedidas(TRegistroTramas& d);
    // The fault-read time-out, run by the receive tick.
    void tiempoLecturaError(TRegistroTramas& d);
    // The fault-read watch of one receive tick while leyendoErrorDiagnosis is set: counts, and runs the
    // time-out on every 61st tick.
    void vigilarLecturaError(TRegistroTramas& d);
    // Empties the word cache.
    void liberarCache();

    // Treatment of a message text: "|" to blank with treatment 0; "*", "µ", "œ" and "£" removed.
    static QString tratarTexto(const QString& texto, int32_t tratamiento);
    // The text cut at "|": empty pieces add nothing.
    static QStringList separar(const QString& texto);

    // Fields of the manager.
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
    // TOpcion entries: the id of a word and its text.
    TListaPtr cacheWord;
    int32_t idSistemaSO = 0;

private:
    void reiniciarVariables(TRegistroTramas& d);
    void colocarVariables(TRegistroTramas& d);
    void rellenarVariable(TRegistroTramas& d, int32_t i, const QString& valor);
    void terminarError(TRegistroTramas& d);
    QString textoPalabra(int32_t id);
    QString mensaje(const char* clave) const;
    void traza(const QString& texto) const;
    bool accionSinPresencia(const TRegistroTramas& d) const;
    bool accionSinOcurrencia(const TRegistroTramas& d) const;

    TServiciosTramas servicios_;
};

} // namespace korvex
