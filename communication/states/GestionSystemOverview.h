// The state object of the system overview (state ecSYSTEM_OVERVIEW): one system at a time is connected
// with each of its connection parameters in turn, the VCI's questions are answered by themselves, the
// variants are handled, the faults are read (through the system-information state) and the system is
// disconnected with its own options. It reports to its blocking caller through `mutex`.
// User-interface thread only; the waits pump messages, so the replies arrive through nested receive
// ticks.
#pragma once

#include "communication/manager/GestionComunicacion.h"

#include <cstdint>

namespace korvex {

class TGestionPeticiones;

class TGestionSystemOverview : public TEstadoComunicacionEspera, public IGestionSystemOverview {
public:
    // The disconnect waits this long for "OKDISCONNECT" (ms).
    static constexpr int32_t kEsperaDesconexion = 3000;
    // The connection of one parameter waits at most this long when neither a reply nor the manager's
    // silence detection ends it (during an ECU reset, or frames that answer nothing): then the result is
    // that of silence.
    static constexpr int32_t kLimiteConexion = 60000;
    // How often one parameter is connected again for the VCI's next menu option (or an unidentified
    // control unit) before it counts as failed.
    static constexpr int32_t kMaxReintentos = 10;

    TGestionSystemOverview(TGestionComunicacion& gestion, TGestionPeticiones& peticiones);

    // 1 faults read with the control unit identified; 2 faults read, the control unit not identified
    // exactly; -1 no parameter tried, the control unit unidentified, or the fault query gave no answer;
    // -4 every parameter failed; -5 a request was not written; -6 the VCI fell silent; other negative
    // values as the connection gave them. Another call while one runs gives -1 at once.
    int32_t systemOverview(const TDenominacionComercialPtr& denComercial, const QStringList& paramConexion,
                           TListaPtr& listaErrores, bool& varianteContenido) override;
    void gestionar(int32_t checkRecibir) override;

    bool getDesconocida() const { return desconocida; }
    int32_t getPosSelection() const { return posSelection; }
    int32_t getTotalSelection() const { return totalSelection; }

private:
    int32_t conectarParametro(const QString& parametro, TListaPtr& listaErrores);
    void variantes();
    void liberar();

    TGestionComunicacion& gestion_;
    TGestionPeticiones& peticiones_;
    TDenominacionComercialPtr denComercial;
    bool desconocida = false;
    int32_t posSelection = 0;
    int32_t totalSelection = 0;
    bool sistemaConVarianteContenido = false;
    // The control unit answered "connected" for the parameter being tried.
    bool conectada_ = false;
    bool enCurso_ = false;
};

} // namespace korvex
