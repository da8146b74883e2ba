// What every state object of the classic road shares: the manager and the request builder it works
// through, the reactions common to the states (a busy "MF" resends the last request, "MODO2" is answered
// with "ST71"), the labels of the last reply joined for a message or a wait, the end of a connection on
// "OKDESCON", and the bounded waits of a state (a reply flag polled while messages are pumped, and a
// pause that keeps the user interface alive), both measured on the clock service. A state class derives
// from TEstadoComunicacion (or TEstadoComunicacionEspera when a caller waits on its `mutex`) and from
// this class, and acts only through the user-interface dispatch, the wait manager, the central error
// handler, the requests and the manager.
#pragma once

#include "communication/manager/GestionComunicacion.h"

#include <QString>

#include <cstdint>

namespace korvex {

class TGestionInterfaz;
class TGestionPeticiones;

class TEstadoClasico {
public:
    TEstadoClasico(TGestionComunicacion& gestion, TGestionPeticiones& peticiones)
        : gestion_(gestion), peticiones_(peticiones)
    {
    }

    // The reply code of the common reactions (57 "MF", 58 "MODO2").
    static constexpr int32_t kRespuestaOcupado = 57;
    static constexpr int32_t kRespuestaMODO2 = 58;

public:
    // The limit of the waits on the texts "R" of the identification, the idle state and the connection
    // (120 s): a VCI that announces work and then only answers the tester frames ends in the state's
    // error instead of an endless wait.
    static constexpr int32_t kLimiteEsperaTextos = 3000;

protected:
    TDatos_Comunicacion& datos() const { return gestion_.datos_Comunicacion; }
    static const TGestionInterfaz& ui();

    // The common reactions; true when `checkRecibir` was one of them.
    bool reaccionComun(int32_t checkRecibir);

    // The labels of the last reply, each followed by CR LF; and joined with no separator.
    QString etiquetasConSalto() const;
    QString etiquetasSinSeparador() const;
    // The label `indice` (from 0); empty when the reply has fewer.
    QString etiqueta(int32_t indice) const;
    // A wait (configuration 1, no reset) of kind `tipo` with the labels as its text; endless unless a
    // limit in ticks of 40 ms is given.
    void esperarConEtiquetas(int32_t tipo = 1, int32_t limite = -1) const;
    // The bound of a control unit's connection, where the progress display stands in for the wait
    // panel: a wait with a limit that runs counts again from now; otherwise a wait of kind 3 (error 3)
    // with the same limit and no panel of its own starts.
    static void esperarConexionSistema();

    // The wait manager's two ends (nothing while none is installed).
    static void terminarEspera();
    static void terminarCualquierEspera();
    // The text of a message key in the current language (empty without a settings hub).
    static QString mensaje(const char* clave);

    // "OKDESCON": state ecINICIAL, the connection ended, and the communication screen closed when the
    // process started from the initial or the idle state (the screens stay as they are otherwise).
    void desconexionConfirmada();

    // Pumps messages until `flag` is not 0 or `limiteMs` of the clock service have passed; the flag's
    // value (0 when the limit passed).
    static int32_t esperarRespuesta(const int32_t& flag, int64_t limiteMs);
    // Pumps messages for `ms` of the clock service.
    static void pausa(int64_t ms);

    TGestionComunicacion& gestion_;
    TGestionPeticiones& peticiones_;
};

} // namespace korvex
