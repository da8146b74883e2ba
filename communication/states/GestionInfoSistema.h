// The state object of the fault query of one system of the system overview (state ecSYSTEM_INFO): the
// faults are read record by record into the shared record and handed to the caller as a list. It reports
// to its blocking caller through `mutex`. User-interface thread only; the wait pumps messages.
#pragma once

#include "communication/manager/GestionComunicacion.h"

#include <cstdint>

namespace korvex {

class TGestionPeticiones;

class TGestionInfoSistema : public TEstadoComunicacionEspera, public IGestionInfoSistema {
public:
    // The query waits this long for the faults (ms).
    static constexpr int32_t kEsperaErrores = 120000;

    TGestionInfoSistema(TGestionComunicacion& gestion, TGestionPeticiones& peticiones);

    // 1 with a new list of the faults read; -1 no answer within the limit; -4 an error frame; -5 the
    // request was not written; -6 the VCI fell silent.
    int32_t obtenerErrores(const QString& referenciaQuorvin, const QString& paramConexion,
                           TListaPtr& listaErrores) override;
    void gestionar(int32_t checkRecibir) override;

    // Faults the VCI announced; -1 before the query.
    int32_t numErrores = -1;

private:
    TGestionComunicacion& gestion_;
    TGestionPeticiones& peticiones_;
};

} // namespace korvex
