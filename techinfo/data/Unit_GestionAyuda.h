// The help service: takes the model, the system and the current action from the selection manager and
// the classic communication facade, and reads the helps of the reference database.
#pragma once

#include "techinfo/services/GestionAyuda.h"

namespace korvex {

class TGestionAyuda : public IGestionAyuda {
public:
    TAyudaPtr obtenerAyudaAccion() override;
    bool existeAyudaAccion() override;
    TListaPtr obtenerImagenesAccion() override;
    TAyudaPtr obtenerAyuda(int32_t idAyuda, int32_t idMedida) override;
    TListaPtr obtenerImagenesAyuda(int32_t idMedida) override;
    TAyudaPtr obtenerAyudaTexto(int32_t idTexto) override;
    TAyudaPtr obtenerAyudaSistema(int32_t idAyuda) override;
    TAyudaPtr obtenerAyudaError(int32_t idSistema, int32_t tipoError, const QString& codigo, const QString& fmi,
                                int32_t idVarianteA, int32_t idVarianteB, int32_t idVarianteC) override;
    bool existeAyudaError(int32_t tipoError, const QString& codigo, const QString& fmi, int32_t idVarianteA,
                          int32_t idVarianteB, int32_t idVarianteC) override;
    bool existeAyudaErrorSistema(int32_t idSistema, int32_t idModelo, int32_t tipoError, const QString& codigo,
                                 const QString& fmi, int32_t idVarianteA, int32_t idVarianteB,
                                 int32_t idVarianteC) override;
};

} // namespace korvex
