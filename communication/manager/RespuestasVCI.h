// The reply keywords of the classic road: every reply text (the frame without its channel byte) is matched
// against an ordered table of tests; the first that holds selects the parser, which fills the shared
// record, sets the reply code checkRecibir and hands it to the active state object. Longer keywords stand
// before their prefixes (SPCD before SPC, VOLT before V, MDP, MF and MODO2 before M, PIC_MD before PIC_,
// REF before R). A text that passes no test is dropped; it still counts as a received frame.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace korvex {

class TGestionComunicacion;

// The frame sequences of messages, values, faults and measurement results, which fill the message texts
// and the fault list over several frames. The dispatch calls them; the tick calls the fault-read time-out.
class ITramasMensajes {
public:
    virtual ~ITramasMensajes() = default;
    // A message frame (I, R, L, Y, S); the dispatch has set checkRecibir, IDTrama and, for Y and S,
    // checkInteractividad or checkSeleccion.
    virtual void tramaMensaje(TGestionComunicacion& gestion, const QString& texto) = 0;
    // A value frame (V).
    virtual void tramaValor(TGestionComunicacion& gestion, const QString& texto) = 0;
    // A fault frame (C).
    virtual void tramaError(TGestionComunicacion& gestion, const QString& texto) = 0;
    // "MDRES".
    virtual void tramaMDRES(TGestionComunicacion& gestion) = 0;
    // A fault read that made no progress for 61 ticks.
    virtual void tiempoEsperaLecturaErrores(TGestionComunicacion& gestion) = 0;
};

class TRespuestasVCI {
public:
    // The number of rows of the table.
    static constexpr int32_t kNumFilas = 35;

    // The row (1 to 35) whose test the text passes first; 0 when none does.
    static int32_t filaRespuesta(const QString& texto);
    // Runs the parser of the first matching row on the reply text (bytes as received). 1 when the reply
    // was taken (also when no row matched, and when the reply was dropped as one that belongs to no
    // running process: a fault record or a fault's value frame outside a fault read, a voltage reply
    // without its two bytes); -1 when the reply is malformed (ETramaNoValida: a number field that is not
    // a number): the fields stored before it stay stored. Any other exception (the handling of a
    // well-formed reply failed: a database or settings error) goes to the caller.
    static int32_t despachar(TGestionComunicacion& gestion, const QByteArray& texto);
};

} // namespace korvex
