/*
 * Turns whole user-defined records into sequences of data-access calls: a model or group row
 * first, then the rows assigned to it. Saves and changes of models and groups run inside
 * enUnaTransaccion, so a step that reports failure there takes the earlier ones back with it.
 * Deletions and imports run call by call without a shared transaction, and their assignment steps
 * do not report back. The remaining methods forward to one data-access class, a few of them
 * sorting the list they get. No state is kept here; the objects passed in carry the ids from one
 * step to the next.
 */
#include "catalogue/userdata/GestionPersonalizados.h"

#include "catalogue/userdata/AccesoUsuario.h"
#include "catalogue/userdata/DenComercialPersonal.h"
#include "catalogue/userdata/Unit_DenComercialPersonalDAO.h"
#include "catalogue/queries/Unit_DenominacionComercialDAO.h"
#include "catalogue/userdata/Unit_GrupoMedidasPersonalDAO.h"
#include "catalogue/queries/Unit_MarcaDAO.h"
#include "catalogue/userdata/Unit_MarcaPersonalDAO.h"
#include "catalogue/queries/Unit_ModeloDAO.h"
#include "catalogue/userdata/Unit_ModeloPersonalDAO.h"
#include "catalogue/queries/Unit_MotorizacionDAO.h"
#include "catalogue/userdata/Unit_MotorizacionPersonalDAO.h"
#include "catalogue/queries/Unit_TipoVehiculoDAO.h"
#include "catalogue/userdata/Unit_TipoVehiculoFavoritoDAO.h"
#include "foundation/database/AvisoBD.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/Motorizacion.h"
#include "foundation/settings/ServiciosPersonalizados.h"

namespace korvex {

namespace {

// The list is dereferenced without a check, so callers take their loop bound from
// numElementosPersonalizados or test for null first.
template <class T> std::shared_ptr<T> elemento(const TListaPtr& lista, int32_t i)
{
    return lista->getElemento<T>(i);
}

// Null counts as an empty list, which lets the loops below run zero times without a check of their
// own. In the modificar methods this means that a record with a null list loses its stored
// assignments, just as with an empty one.
int32_t numElementosPersonalizados(const TListaPtr& lista)
{
    return lista ? lista->numElementos() : 0;
}

// Linear search by id; a null list contains nothing. The comparisons of wanted and stored lists in
// modificarModeloPersonal rest on it, so two entries with the same id count as the same one
// whatever else differs.
bool contieneId(const TListaPtr& lista, int32_t id)
{
    for (int32_t i = 0; i < numElementosPersonalizados(lista); ++i)
        if (elemento<TOpcion>(lista, i)->getId() == id)
            return true;
    return false;
}

// The same search for lists whose elements are read as TMedidaPersonal.
bool contieneMedida(const TListaPtr& lista, int32_t id)
{
    for (int32_t i = 0; i < numElementosPersonalizados(lista); ++i)
        if (elemento<TMedidaPersonal>(lista, i)->getId() == id)
            return true;
    return false;
}

void ordenarPorNombrePersonalizados(const TListaPtr& lista)
{
    if (lista)
        lista->ordenarOpcionesPorNombre();
}

// Runs the steps of one save (a row and its assignments) as one transaction under the user-database
// lock: either all of them are stored or none, and the answer says which. 1 done, -1 when a step failed
// (a refused first row included) or the whole could not be committed.
template <class F> int32_t enUnaTransaccion(const char* que, F pasos)
{
    using usuario::TBD;
    try {
        // The lock comes before the savepoint and, by reverse destruction, goes after it, so the
        // rollback of a failed save still happens under the lock. The data-access calls made by
        // the steps find the lock held by this thread.
        usuario::TOperacion operacion;
        usuario::TTransaccion t(TBD::BDMant);
        if (!t.iniciada())
            return -1;
        // confirmar() is reached only when the steps answered true. Otherwise the transaction is
        // dropped at the end of this block, which undoes what was written.
        if (pasos() && t.confirmar())
            return 1;
        avisoBD() << QStringLiteral("user data: the user-defined record could not be %1; nothing of it was stored")
                         .arg(QLatin1String(que));
    } catch (const EKorvex& e) {
        // By the time control arrives here, unwinding has already rolled the savepoint back and
        // released the lock. Exceptions of other types are not caught and pass on to the caller.
        avisoBD() << QStringLiteral("user data: the user-defined record could not be %1; nothing of it was stored: %2")
                         .arg(QLatin1String(que), e.mensaje());
    }
    return -1;
}

// The foundation's services: its own lookups and favourites, the manager's imports of models and groups.
class TServiciosCatalogo : public TServiciosPersonalizadosBD {
public:
    bool importarModelosPersonales() override
    {
        return importar([] { TGestionPersonalizados::importarModelosPersonales(); });
    }
    bool importarGruposMedidasPersonales() override
    {
        return importar([] { TGestionPersonalizados::importarGruposMedidasPersonales(); });
    }

private:
    // The import reads from the auxiliary database and writes to the temporary one, so both must
    // be connected before it starts. True means that the pass ran to its end without an EKorvex;
    // records refused one by one along the way do not change the answer.
    template <class F> static bool importar(F paso)
    {
        TDataModule_BD* m = TDataModule_BD::instancia();
        if (!m || !m->conectada(TDataModule_BD::TBaseDatos::BDMantAux) ||
            !m->conectada(TDataModule_BD::TBaseDatos::BDMantTemp))
            return false;
        try {
            paso();
            return true;
        } catch (const EKorvex&) {
            return false;
        }
    }
};

} // namespace

void TGestionPersonalizados::registrarServicios(bool registrar)
{
    // A null pointer takes the registered services away again.
    registrarServiciosPersonalizados(registrar ? std::make_shared<TServiciosCatalogo>() : nullptr);
}

// --- Makes and models ------------------------------------------------------------------------------

int32_t TGestionPersonalizados::insertarMarcaPersonal(TMarcaPersonal& marca, int32_t id)
{
    // The make is stored on its own, and each model then runs in a transaction of its own. A
    // refused model therefore leaves the make and the other models in place, and the answer 1
    // speaks for the make row alone.
    if (TMarcaPersonalDAO::insertarMarca(marca, id) != 1)
        return -1;
    const TListaPtr modelos = marca.getModelos();
    for (int32_t i = 0; i < numElementosPersonalizados(modelos); ++i)
        insertarModeloPersonal(marca.getId(), *elemento<TModeloPersonal>(modelos, i));
    return 1;
}

int32_t TGestionPersonalizados::insertarModeloPersonal(int32_t idMarca, TModeloPersonal& modelo)
{
    // Kept because the insert may give the model a new id. If a later step fails, that id belongs
    // to no stored row: a model that came in with id 0 and was given 10000001 leaves with 0 again,
    // so a second attempt starts from the same state.
    const int32_t idAnterior = modelo.getId();
    const int32_t r = enUnaTransaccion("saved", [&] {
        // The owner of the make is read once, under the lock, and handed to the model and its
        // assignments, so they are all stored with the same owner.
        const int32_t propietario = TMarcaPersonalDAO::getPropietarioMarca(idMarca);
        if (TModeloPersonalDAO::insertarModelo(idMarca, modelo, propietario) != 1)
            return false;
        const TListaPtr dens = modelo.getDenComerciales();
        for (int32_t i = 0; i < numElementosPersonalizados(dens); ++i)
            TDenComercialPersonalDAO::insertarDenComercial(modelo.getId(), *elemento<TDenComercialPersonal>(dens, i),
                                                           propietario);
        const TListaPtr motores = modelo.getMotorizaciones();
        // Only a negative answer stops the save; 0 passes as well as 1. The false returned here
        // also undoes the model row and the trade names written before it.
        for (int32_t i = 0; i < numElementosPersonalizados(motores); ++i)
            if (TMotorizacionPersonalDAO::insertarMotorizacion(modelo.getId(), elemento<TOpcion>(motores, i)->getId(),
                                                               propietario) < 0)
                return false;
        return true;
    });
    if (r != 1)
        modelo.setId(idAnterior); // the id handed out was undone with the rest
    return r;
}

int32_t TGestionPersonalizados::modificarModeloPersonal(const TModeloPersonal& modelo)
{
    return enUnaTransaccion("changed", [&] {
        const int32_t idModelo = modelo.getId();
        // The owner is found through the stored rows, from model to make to owner, and not taken
        // from the object passed in. It is needed just for assignments that are new.
        const int32_t propietario =
            TMarcaPersonalDAO::getPropietarioMarca(TModeloPersonalDAO::getIdMarcaModelo(idModelo));
        if (TModeloPersonalDAO::modificarModelo(modelo) != 1)
            return false;

        // The stored list is read once, before any change, and both loops compare against it. With
        // 3 and 5 stored and 5 and 8 wanted, the first loop deletes 3, and the second updates 5
        // and inserts 8. Reading it again between the loops would cost a query and give the same
        // decisions.
        const TListaPtr dens = modelo.getDenComerciales();
        const TListaPtr guardadas = TDenComercialPersonalDAO::getDenComercialesModeloPersonal(idModelo);
        for (int32_t i = 0; i < numElementosPersonalizados(guardadas); ++i) {
            const int32_t id = elemento<TOpcion>(guardadas, i)->getId();
            // A deletion must answer exactly 1; anything else abandons the change and brings back
            // the assignments deleted so far.
            if (!contieneId(dens, id) && TDenComercialPersonalDAO::eliminarDenComercial(idModelo, id) != 1)
                return false;
        }
        for (int32_t i = 0; i < numElementosPersonalizados(dens); ++i) {
            const auto den = elemento<TDenComercialPersonal>(dens, i);
            // A trade name that stays is written again, because its note or picture may have
            // changed while its id did not.
            if (contieneId(guardadas, den->getId()))
                TDenComercialPersonalDAO::modificarDenComercial(idModelo, *den);
            else
                TDenComercialPersonalDAO::insertarDenComercial(idModelo, *den, propietario);
        }

        // Engines are passed on by id alone, so one that stays needs no update: with 2 and 4
        // stored and 4 and 7 wanted, 2 is deleted, 7 is inserted and 4 is left untouched.
        const TListaPtr motores = modelo.getMotorizaciones();
        const TListaPtr guardados = TMotorizacionPersonalDAO::getMotorizacionesAsignadas(idModelo);
        for (int32_t i = 0; i < numElementosPersonalizados(guardados); ++i) {
            const int32_t id = elemento<TOpcion>(guardados, i)->getId();
            if (!contieneId(motores, id) && TMotorizacionPersonalDAO::eliminarMotorizacion(idModelo, id) != 1)
                return false;
        }
        for (int32_t i = 0; i < numElementosPersonalizados(motores); ++i) {
            const int32_t id = elemento<TOpcion>(motores, i)->getId();
            if (!contieneId(guardados, id) &&
                TMotorizacionPersonalDAO::insertarMotorizacion(idModelo, id, propietario) < 0)
                return false;
        }
        return true;
    });
}

void TGestionPersonalizados::eliminarModeloPersonal(const TModeloPersonal& modelo)
{
    // Works from the lists held by the object, not from the stored rows: with null lists the only
    // call made is the one for the model row. That row goes last, so a run that stops halfway
    // leaves a model with fewer assignments and not assignments whose model is gone.
    const int32_t idModelo = modelo.getId();
    const TListaPtr dens = modelo.getDenComerciales();
    for (int32_t i = 0; i < numElementosPersonalizados(dens); ++i)
        TDenComercialPersonalDAO::eliminarDenComercial(idModelo, elemento<TOpcion>(dens, i)->getId());
    const TListaPtr motores = modelo.getMotorizaciones();
    for (int32_t i = 0; i < numElementosPersonalizados(motores); ++i)
        TMotorizacionPersonalDAO::eliminarMotorizacion(idModelo, elemento<TOpcion>(motores, i)->getId());
    TModeloPersonalDAO::eliminarModelo(idModelo);
}

// --- Measurement groups ----------------------------------------------------------------------------

int32_t TGestionPersonalizados::insertarGrupoMedidasPersonal(TGrupoMedidasPersonal& grupo)
{
    // Restored below when the save fails, for the same reason as in insertarModeloPersonal: the
    // group must not keep an id whose row was rolled back.
    const int32_t idAnterior = grupo.getId();
    const int32_t r = enUnaTransaccion("saved", [&] {
        if (TGrupoMedidasPersonalDAO::insertarGrupo(grupo) != 1)
            return false;
        const TListaPtr medidas = grupo.getMedidas();
        // The group's id is read after its insert, so the measurements are stored under the id the
        // group has by then. A negative answer undoes the group as well.
        for (int32_t i = 0; i < numElementosPersonalizados(medidas); ++i)
            if (TMedidaPersonalDAO::insertarMedida(grupo.getId(), elemento<TMedidaPersonal>(medidas, i)->getId()) < 0)
                return false;
        return true;
    });
    if (r != 1)
        grupo.setId(idAnterior);
    return r;
}

int32_t TGestionPersonalizados::modificarGrupoMedidasPersonal(const TGrupoMedidasPersonal& grupo)
{
    return enUnaTransaccion("changed", [&] {
        if (TGrupoMedidasPersonalDAO::modificarGrupo(grupo) != 1)
            return false;
        const TListaPtr medidas = grupo.getMedidas();
        // Read before any change, to find the measurements that are no longer wanted. With 1 and 2
        // stored and 2 and 3 wanted, 1 is deleted here and the loop below then calls the insert
        // for both 2 and 3.
        const TListaPtr guardadas = TMedidaPersonalDAO::getMedidasGrupo(grupo.getId());
        for (int32_t i = 0; i < numElementosPersonalizados(guardadas); ++i) {
            const int32_t id = elemento<TMedidaPersonal>(guardadas, i)->getId();
            if (!contieneMedida(medidas, id) && TMedidaPersonalDAO::eliminarMedida(grupo.getId(), id) != 1)
                return false;
        }
        // Unlike the engines of a model, measurements already stored are not skipped; they go
        // through the insert too, and any answer that is not negative is accepted.
        for (int32_t i = 0; i < numElementosPersonalizados(medidas); ++i)
            if (TMedidaPersonalDAO::insertarMedida(grupo.getId(), elemento<TMedidaPersonal>(medidas, i)->getId()) < 0)
                return false;
        return true;
    });
}

void TGestionPersonalizados::eliminarGrupoMedidasPersonal(const TGrupoMedidasPersonal& grupo)
{
    // As with models, the assignments listed in the object go first and the group row last.
    const TListaPtr medidas = grupo.getMedidas();
    for (int32_t i = 0; i < numElementosPersonalizados(medidas); ++i)
        TMedidaPersonalDAO::eliminarMedida(grupo.getId(), elemento<TMedidaPersonal>(medidas, i)->getId());
    TGrupoMedidasPersonalDAO::eliminarGrupo(grupo.getId());
}

TListaPtr TGestionPersonalizados::obtenerGruposMedidasPersonalesSistema(int32_t refSistema)
{
    TListaPtr grupos = TGrupoMedidasPersonalDAO::getGruposMedidas(refSistema, false);
    // A null list is returned as it came; a list of none or one needs no sorting.
    if (grupos && grupos->numElementos() >= 2)
        grupos->ordenarOpcionesPorId();
    return grupos;
}

TListaPtr TGestionPersonalizados::obtenerMotorizacionesMarcaModelo(int32_t idMarca, int32_t idModelo)
{
    // With a real model id the make is not looked at; -1 is the one value that switches to the
    // engines of the whole make, so other negative ids are still looked up as models.
    TListaPtr lista = idModelo != -1 ? TMotorizacionDAO::getMotorizacionesModelo(idModelo)
                                     : TMotorizacionDAO::getMotorizacionesMarca(idMarca);
    ordenarPorNombrePersonalizados(lista);
    return lista;
}

// --- Import ----------------------------------------------------------------------------------------

void TGestionPersonalizados::importarModelosPersonales()
{
    // The models are read under the fixed make 1000000 and written under the same one. Each is
    // imported independently, so a refused model does not stop those after it, but an EKorvex ends
    // the loop and reaches the caller.
    const TListaPtr modelos = TModeloPersonalDAO::getModelosPersonalesAux(kIdMarcaPersonal, false);
    for (int32_t i = 0; i < numElementosPersonalizados(modelos); ++i)
        importarModeloPersonal(kIdMarcaPersonal, *elemento<TModeloPersonal>(modelos, i));
}

int32_t TGestionPersonalizados::importarModeloPersonal(int32_t idMarca, TModeloPersonal& modelo)
{
    // Without the model row there is nothing to attach names or engines to, so a refusal ends the
    // import of this model. The id is read again after this call, so the assignments follow
    // whatever id the model carries by then.
    if (TModeloPersonalDAO::insertarModeloTemp(idMarca, modelo) != 1)
        return -1;
    const TListaPtr dens = modelo.getDenComerciales();
    for (int32_t i = 0; i < numElementosPersonalizados(dens); ++i)
        TDenComercialPersonalDAO::insertarDenComercialTemp(modelo.getId(),
                                                           *elemento<TDenComercialPersonal>(dens, i));
    const TListaPtr motores = modelo.getMotorizaciones();
    // A null list of engines is a normal case: the model and its names are already written, so the
    // answer is still 1.
    if (!motores)
        return 1;
    for (int32_t i = 0; i < motores->numElementos(); ++i)
        TMotorizacionPersonalDAO::insertarMotorizacionTemp(modelo.getId(),
                                                           elemento<TOpcion>(motores, i)->getId());
    return 1;
}

void TGestionPersonalizados::importarGruposMedidasPersonales()
{
    const TListaPtr grupos = TGrupoMedidasPersonalDAO::getGruposMedidasAux(-1, false);
    for (int32_t i = 0; i < numElementosPersonalizados(grupos); ++i) {
        const auto grupo = elemento<TGrupoMedidasPersonal>(grupos, i);
        // A refused group is passed over together with its measurements, which would otherwise
        // refer to a group that was not written; the loop goes on with the next one.
        if (TGrupoMedidasPersonalDAO::insertarGrupoTemp(*grupo) != 1)
            continue;
        const TListaPtr medidas = grupo->getMedidas();
        for (int32_t k = 0; k < numElementosPersonalizados(medidas); ++k)
            TMedidaPersonalDAO::insertarMedidaTemp(grupo->getId(),
                                                   elemento<TMedidaPersonal>(medidas, k)->getId());
    }
}

// --- Pass-through ----------------------------------------------------------------------------------

TMarcaPersonalPtr TGestionPersonalizados::getMarcaPersonal(int32_t id, bool sinModelos)
{
    // From here down, each method makes one data-access call and returns its answer unchanged,
    // null or -1 included, without opening a transaction. The exceptions are
    // obtenerMarcasTipoVehiculo and obtenerDenComercialesModeloSinGenericos, which also sort the
    // result.
    return TMarcaPersonalDAO::getMarcaPersonalById(id, sinModelos);
}

TListaPtr TGestionPersonalizados::obtenerMarcasPersonales(int32_t idTipoVehiculo)
{
    return TMarcaPersonalDAO::getMarcasPersonales(idTipoVehiculo);
}

TModeloPersonalPtr TGestionPersonalizados::obtenerModeloPersonal(int32_t id, bool sinDetalle)
{
    return TModeloPersonalDAO::getModeloPersonalById(id, sinDetalle);
}

TListaPtr TGestionPersonalizados::obtenerModelosPersonales(int32_t idMarca)
{
    return TModeloPersonalDAO::getModelosPersonales(idMarca, true);
}

TListaPtr TGestionPersonalizados::obtenerDenComercialesModeloPersonal(int32_t idModelo)
{
    return TDenComercialPersonalDAO::getDenComercialesModeloPersonal(idModelo);
}

TListaPtr TGestionPersonalizados::obtenerMotorizacionesModeloPersonal(int32_t idModelo)
{
    return TMotorizacionPersonalDAO::getMotorizacionesAsignadas(idModelo);
}

int32_t TGestionPersonalizados::obtenerMarcaDeModeloPersonal(int32_t idModelo)
{
    return TModeloPersonalDAO::getIdMarcaModelo(idModelo);
}

int32_t TGestionPersonalizados::getFLD04ModeloPersonal(int32_t idModelo)
{
    // The field named in this method is what the data access calls the model's idRed, the value
    // buscarIdModeloPersonal takes together with an owner.
    return TModeloPersonalDAO::getIdRedModelo(idModelo);
}

int32_t TGestionPersonalizados::getPropietarioModeloPersonal(int32_t idModelo)
{
    return TModeloPersonalDAO::getPropietarioModelo(idModelo);
}

int32_t TGestionPersonalizados::obtenerPropietarioMarcaPersonal(int32_t idMarca)
{
    return TMarcaPersonalDAO::getPropietarioMarca(idMarca);
}

int32_t TGestionPersonalizados::buscarIdMarcaPersonal(int32_t idRed, int32_t propietario)
{
    return TMarcaPersonalDAO::getIdMarcaPorIdRed(idRed, propietario);
}

int32_t TGestionPersonalizados::buscarIdModeloPersonal(int32_t idRed, int32_t propietario)
{
    return TModeloPersonalDAO::getIdModeloPorIdRed(idRed, propietario);
}

int32_t TGestionPersonalizados::buscarIdMarcaPersonalTemp(int32_t idRed, int32_t propietario)
{
    return TMarcaPersonalDAO::getIdMarcaPorIdRedTemp(idRed, propietario);
}

int32_t TGestionPersonalizados::buscarIdModeloPersonalTemp(int32_t idRed, int32_t propietario)
{
    return TModeloPersonalDAO::getIdModeloPorIdRedTemp(idRed, propietario);
}

TListaPtr TGestionPersonalizados::obtenerTiposVehiculoFavoritos()
{
    return TTipoVehiculoFavoritoDAO::getTiposVehiculoFavoritos();
}

int32_t TGestionPersonalizados::insertarTipoVehiculoFavorito(int32_t idTipoVehiculo)
{
    return TTipoVehiculoFavoritoDAO::insertarTipoVehiculo(idTipoVehiculo);
}

int32_t TGestionPersonalizados::eliminarTiposVehiculoFavoritos()
{
    return TTipoVehiculoFavoritoDAO::eliminarTodos();
}

TListaPtr TGestionPersonalizados::obtenerTiposVehiculoMantenimiento()
{
    return TTipoVehiculoDAO::getTiposVehiculosPersonales();
}

TListaPtr TGestionPersonalizados::obtenerMarcasTipoVehiculo(int32_t idTipoVehiculo)
{
    // Sorted in place after the read; a null answer skips the sort and is returned as null.
    TListaPtr lista = TMarcaDAO::getMarcas(idTipoVehiculo);
    ordenarPorNombrePersonalizados(lista);
    return lista;
}

TListaPtr TGestionPersonalizados::obtenerModelosMarca(int32_t idMarca)
{
    // Returned in the order the data access gives, without the sort by name applied to makes and
    // trade names.
    return TModeloDAO::getModelos(idMarca, false);
}

TListaPtr TGestionPersonalizados::obtenerDenComercialesModeloSinGenericos(int32_t idModelo)
{
    // Names of system types 25 and 26 are left out by the query itself, so the sort works on the
    // remaining ones.
    TListaPtr lista = TDenominacionComercialDAO::getDenComercialesSinTiposSistema(idModelo, {25, 26});
    ordenarPorNombrePersonalizados(lista);
    return lista;
}

} // namespace korvex
