// What the screens ask of the help service: whether the current action or a fault code has help, and the
// helps themselves. The technical information implements it (TGestionAyuda) and the start-up installs
// the one instance; until it does, the accessor answers null and the screens offer no help.
#pragma once

#include "foundation/types/Ayuda.h"
#include "foundation/types/Lista.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace korvex {

class IGestionAyuda {
public:
    virtual ~IGestionAyuda() = default;

    // The help of the current action for the selected trade name's model; none without a selected trade
    // name or a current action.
    virtual TAyudaPtr obtenerAyudaAccion() = 0;
    virtual bool existeAyudaAccion() = 0;
    // The pictures of the current action; none without one.
    virtual TListaPtr obtenerImagenesAccion() = 0;
    // A help with the pictures of a measurement (-1: none).
    virtual TAyudaPtr obtenerAyuda(int32_t idAyuda, int32_t idMedida) = 0;
    virtual TListaPtr obtenerImagenesAyuda(int32_t idMedida) = 0;
    // The help of one paragraph.
    virtual TAyudaPtr obtenerAyudaTexto(int32_t idTexto) = 0;
    // A help, lines only.
    virtual TAyudaPtr obtenerAyudaSistema(int32_t idAyuda) = 0;
    // The help of a fault code (id -1, possibly without lines); variant ids -1 for none.
    virtual TAyudaPtr obtenerAyudaError(int32_t idSistema, int32_t tipoError, const QString& codigo, const QString& fmi,
                                        int32_t idVarianteA, int32_t idVarianteB, int32_t idVarianteC) = 0;
    // Whether a fault code of the selected system has help for the selected model; false without them.
    virtual bool existeAyudaError(int32_t tipoError, const QString& codigo, const QString& fmi, int32_t idVarianteA,
                                  int32_t idVarianteB, int32_t idVarianteC) = 0;
    virtual bool existeAyudaErrorSistema(int32_t idSistema, int32_t idModelo, int32_t tipoError, const QString& codigo,
                                         const QString& fmi, int32_t idVarianteA, int32_t idVarianteB,
                                         int32_t idVarianteC) = 0;
};

using IGestionAyudaPtr = std::shared_ptr<IGestionAyuda>;

// The help service of the running control (a shared reference); null until the start-up installs it.
IGestionAyudaPtr gestionAyuda();
void establecerGestionAyuda(IGestionAyudaPtr gestion);

} // namespace korvex
