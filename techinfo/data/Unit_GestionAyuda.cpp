/*
 * Answers help requests by passing them to TAyudaDAO and filling in what the caller leaves out
 * from the current state of the program. The action calls take the model from the selected trade
 * name and the system-action id from the communication's current action, while the check for an
 * error's help takes system and model from the selection. When one of these is missing the answer
 * is null or false and nothing is read. The service in use sits in one shared slot behind a mutex,
 * which establecerGestionAyuda fills and gestionAyuda reads.
 */
#include "techinfo/data/Unit_GestionAyuda.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "foundation/types/FComunicacion.h"
#include "techinfo/data/Unit_AyudaDAO.h"

#include <mutex>

namespace korvex {

namespace {

// The selected trade name's model and the current action's system-action id; false when either is
// missing.
bool modeloYAccion(int32_t& idModelo, int32_t& idSistemaAccion)
{
    TGestionSeleccion* seleccion = gestionSeleccion();
    const TFComunicacionPtr comunicacion = fComunicacion();
    if (!seleccion || !comunicacion)
        return false;
    const TDenominacionComercialPtr den = seleccion->obtenerSeleccion().DenComercialSel;
    const TAccionPtr accion = comunicacion->getAccion();
    if (!den || !accion)
        return false;
    // The outputs are written only once both sources are known, so after a false answer they still
    // hold the caller's values.
    idModelo = den->getModelo();
    idSistemaAccion = accion->getIdSistemaAccion();
    return true;
}

std::mutex& cerrojo()
{
    // A function-local static is built on first use, so the lock also works when another file's
    // static initialiser calls in early.
    static std::mutex m;
    return m;
}

IGestionAyudaPtr& instancia()
{
    static IGestionAyudaPtr i;
    return i;
}

} // namespace

IGestionAyudaPtr gestionAyuda()
{
    // The pointer is copied while the lock is held, so a caller keeps the service it received even
    // if another is set meanwhile.
    std::lock_guard<std::mutex> g(cerrojo());
    return instancia();
}

void establecerGestionAyuda(IGestionAyudaPtr gestion)
{
    // Null is stored like any other value, and gestionAyuda then returns null.
    std::lock_guard<std::mutex> g(cerrojo());
    instancia() = std::move(gestion);
}

TAyudaPtr TGestionAyuda::obtenerAyudaAccion()
{
    int32_t modelo = 0;
    int32_t accion = 0;
    return modeloYAccion(modelo, accion) ? TAyudaDAO::obtenerAyudaSistemaModelo(modelo, accion) : nullptr;
}

bool TGestionAyuda::existeAyudaAccion()
{
    int32_t modelo = 0;
    int32_t accion = 0;
    return modeloYAccion(modelo, accion) && TAyudaDAO::existeAyudaSistemaModelo(modelo, accion);
}

TListaPtr TGestionAyuda::obtenerImagenesAccion()
{
    // Needs the action alone: unlike obtenerAyudaAccion, it also works while no trade name is
    // selected.
    const TFComunicacionPtr comunicacion = fComunicacion();
    const TAccionPtr accion = comunicacion ? comunicacion->getAccion() : nullptr;
    return accion ? TAyudaDAO::obtenerImagenesSistema(accion->getIdSistemaAccion()) : nullptr;
}

TAyudaPtr TGestionAyuda::obtenerAyuda(int32_t idAyuda, int32_t idMedida)
{
    return TAyudaDAO::obtenerAyudaConImagenes(idAyuda, idMedida);
}

TListaPtr TGestionAyuda::obtenerImagenesAyuda(int32_t idMedida)
{
    return TAyudaDAO::obtenerImagenesAyuda(idMedida);
}

TAyudaPtr TGestionAyuda::obtenerAyudaTexto(int32_t idTexto)
{
    return TAyudaDAO::obtenerAyudaTexto(idTexto);
}

TAyudaPtr TGestionAyuda::obtenerAyudaSistema(int32_t idAyuda)
{
    return TAyudaDAO::obtenerAyuda(idAyuda);
}

TAyudaPtr TGestionAyuda::obtenerAyudaError(int32_t idSistema, int32_t tipoError, const QString& codigo,
                                           const QString& fmi, int32_t idVarianteA, int32_t idVarianteB,
                                           int32_t idVarianteC)
{
    return TAyudaDAO::obtenerAyudaError(idSistema, tipoError, codigo, fmi, idVarianteA, idVarianteB, idVarianteC);
}

bool TGestionAyuda::existeAyudaError(int32_t tipoError, const QString& codigo, const QString& fmi,
                                     int32_t idVarianteA, int32_t idVarianteB, int32_t idVarianteC)
{
    TGestionSeleccion* seleccion = gestionSeleccion();
    if (!seleccion)
        return false;
    // System and model are taken from one copy of the selection, so they belong together.
    const TSeleccion s = seleccion->obtenerSeleccion();
    if (!s.DenComercialSel || !s.SistemaSel)
        return false;
    return TAyudaDAO::existeAyudaError(s.SistemaSel->getId(), s.DenComercialSel->getModelo(), tipoError, codigo, fmi,
                                       idVarianteA, idVarianteB, idVarianteC);
}

bool TGestionAyuda::existeAyudaErrorSistema(int32_t idSistema, int32_t idModelo, int32_t tipoError,
                                            const QString& codigo, const QString& fmi, int32_t idVarianteA,
                                            int32_t idVarianteB, int32_t idVarianteC)
{
    // Takes both ids from the caller, so it answers for a system and model that are not selected.
    return TAyudaDAO::existeAyudaError(idSistema, idModelo, tipoError, codigo, fmi, idVarianteA, idVarianteB,
                                       idVarianteC);
}

} // namespace korvex
