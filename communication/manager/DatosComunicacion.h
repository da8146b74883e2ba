// The shared record of the classic road, filled by the reply parsers and read by the state objects and
// the facade, and the field readers the reply, frame and request code share. User-interface thread only:
// the record has no lock.
#pragma once

#include "foundation/types/Accion.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/ErrorDiagnosis.h"
#include "foundation/types/EstadoComunicacion.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Nodo.h"
#include "foundation/types/Variante.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace korvex {

struct TDatos_Comunicacion {
    TAccionPtr accionSel;            // the action in progress (not owned)
    TAccionPtr funcDiagnosis;        // the diagnosis function of the connected system
    TEstadoCOM estadoInicio = ecINICIAL; // the state to return to when an action ends
    int32_t IDTrama = 0;             // id of the message frame received last
    QString IDENTTrama;              // identifier of that message
    int32_t tratamientoTrama = 0;    // how the message text is treated
    QStringList etiquetas;           // the labels of the message, split at "|"
    QString mensaje;                 // the message text with the variables filled in so far
    QString mensajeOriginal;         // the message text as read, with its variable marks
    int32_t numVariables = 0;
    QStringList listaVariables;      // the value of each variable as received
    std::vector<TErrorDiagnosisPtr> errores_Diagnosis; // the faults read
    int32_t numSistemasPresentes = 0;
    QStringList listaSistPre;        // codes of the systems found present (SPV)
    QStringList listaNErrores;       // fault count of each present system (SPV)
    QString parametroIdentificacion; // SPC, SPCD
    QString numErrores;              // number of faults as text
    QStringList listaAccPre;         // codes of the actions found present (AP)
    TNodoPtr nodoAccion;             // the menu node whose actions are asked for
    int32_t protocolo = 0;           // P
    QString medidasDinamicas;        // MDP
    TListaPtr listaMedidasDinamicas;
    TListaPtr listaMedidasDinamicasSel;
    int32_t tratamientoMedidasDinamicas = 0;
    int32_t checkRecibir = 0;        // reply code of the last reply
    int32_t checkInteractividad = 0; // Y
    int32_t checkSeleccion = 0;      // S
    int32_t checkEnviar = 0;         // code of the last request sent
    bool checkReseteoECU = false;
    bool leyendoErrorDiagnosis = false;
    bool checkFalloLecturaErrores = false;
    bool peticionEnCurso = false;
    bool checkDiagDirecta = false;
    int32_t maxError004 = 0;
    int32_t error004 = 0;
    QString referenciaECU;           // REF
    TVariantePtr varianteCont;
    TVariantePtr varianteFW;
    bool ECUDesconocida = false;
    QString MAC_VCI;                 // BT1
    QString fichero_PIC;
    int32_t version_PIC = 0;         // PIC_
    bool modoDemo = false;
    QString JDS;
    uint8_t volt1 = 0;               // VOLT
    uint8_t volt2 = 0;
    bool mostrarEsperaMAC = false;
    QStringList codMux;
    int32_t indexcodMux = 0;
};

// A field of a frame from the VCI that is not what the frame's layout says (a number field that is not a
// number, a negative length): the frame is malformed and is dropped, unlike a failure of the code that
// handles a well-formed frame (a database or settings error), which raises plain EKorvex.
class ETramaNoValida : public EKorvex {
public:
    using EKorvex::EKorvex;
};

// The field readers of reply, value and fault frames. Positions are 1-based character positions; a text
// shorter than a field gives what is there (possibly nothing). A number field that is not a number raises
// ETramaNoValida.
class TLectorCampos {
public:
    // The characters from `posicion` on, at most `cantidad` of them (nothing for a count of 0 or less or a
    // position past the end).
    static QString copiar(const QString& texto, int32_t posicion, int32_t cantidad);
    // From `posicion` to the end.
    static QString resto(const QString& texto, int32_t posicion);
    // Control characters and blanks removed at both ends.
    static QString recortar(const QString& texto);
    // A whole number as the platform writes one (blanks before it, a sign, decimal digits, or hexadecimal
    // after "$" or "0x").
    static int32_t numero(const QString& texto);

    // Every character from `posicion` to the end, blanks removed, as a number.
    static int32_t numeroDesde(const QString& texto, int32_t posicion);
    // Positions 2-3.
    static int32_t dosDigitosEn2(const QString& texto);
    // Position 4 (value frames).
    static QString tipoEn4(const QString& texto);
    // From position 5 when the text is longer than 4 characters, otherwise a single blank.
    static QString valorDesde5(const QString& texto);
    // Positions 2-6 / 8-12 as a number; -1 when they are five blanks.
    static int32_t cincoDigitosEn2(const QString& texto);
    static int32_t cincoDigitosEn8(const QString& texto);
    // The one character at 13, 14 or 15 as a number.
    static int32_t digitoEn(const QString& texto, int32_t posicion);
    // Positions 16-26 / 27-31, trimmed.
    static QString textoEn16(const QString& texto);
    static QString textoEn27(const QString& texto);
    // True when the text has at least 32 characters and the number at 32-33 is above 0.
    static bool extraFlag(const QString& texto);
    // Cut at "|": an entry between bars; a bar at the start or right after another adds nothing; the last
    // entry is added when the text does not end with a bar.
    static QStringList split(const QString& texto);
};

// The text with "0" put in front until it is `ancho` long; a longer text stays as it is.
QString rellenarCeros(const QString& texto, int32_t ancho);

} // namespace korvex
