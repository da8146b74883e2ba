// The fields of the classic road's shared record that the message, value and fault frames fill and read.
#pragma once

#include "foundation/types/Accion.h"
#include "foundation/types/ErrorDiagnosis.h"
#include "foundation/types/Lista.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace korvex {

struct TRegistroTramas {
    // The action in progress (not owned); its presence and occurrence flags decide what a fault shows.
    TAccionPtr accionSel;
    // Id and identifier of the message frame received last, and its treatment.
    int32_t IDTrama = 0;
    QString IDENTTrama;
    int32_t tratamientoTrama = 0;
    // The labels of the message, split at "|".
    QStringList etiquetas;
    // The message text with the variables filled so far, and as read with its marks.
    QString mensaje;
    QString mensajeOriginal;
    int32_t numVariables = 0;
    // The value of each variable as received.
    QStringList listaVariables;
    // The faults read; sized to the fault count before the first record is asked for.
    std::vector<TErrorDiagnosisPtr> errores_Diagnosis;
    // The fault count as text.
    QString numErrores;
    bool leyendoErrorDiagnosis = false;
    bool checkFalloLecturaErrores = false;
    // The selected live values (TMedidaDinamica) and their display treatment.
    TListaPtr listaMedidasDinamicasSel;
    int32_t tratamientoMedidasDinamicas = 0;
    int32_t checkRecibir = 0;
};

} // namespace korvex
