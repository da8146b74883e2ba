/*
 * Stores and reads the models defined in TDB12 and fills them with their engines and trade names,
 * which come from the DAOs of those two. Inserting draws an id from the model counter and writes
 * the row in the same locked transaction. Reading builds bare models from id and name first, then
 * loads the detail of each from the same database, or attaches empty lists when no detail is
 * wanted. Changing and deleting a model act on its TDB12 row alone.
 */
#include "catalogue/userdata/Unit_ModeloPersonalDAO.h"

#include "catalogue/userdata/AccesoUsuario.h"
#include "catalogue/userdata/Unit_DenComercialPersonalDAO.h"
#include "catalogue/userdata/Unit_MotorizacionPersonalDAO.h"
#include "foundation/database/AvisoBD.h"
#include "foundation/types/EKorvex.h"

namespace korvex {

using namespace usuario;

namespace {

// The queries here read only id and name, so the family and the years get fixed values: -1 for the
// family and 0 for both years.
TModeloPersonalPtr nuevoModelo(int32_t id, const QString& nombre)
{
    auto m = std::make_shared<TModeloPersonal>(id, nombre);
    m->setIdFamiliaModelo(-1);
    m->setAnoInicio(0);
    m->setAnoFin(0);
    return m;
}

void cargarDetalle(TModeloPersonal& m, bool sinDetalle, bool aux)
{
    // The lists are empty and not null, so callers can walk them without a test. They say nothing
    // about what is stored, so a model read this way must not be taken for one without engines.
    if (sinDetalle) {
        m.setMotorizaciones(std::make_shared<TLista>());
        m.setDenComerciales(std::make_shared<TLista>());
    } else if (aux) {
        // Both lists come from the auxiliary database, like the model itself; a model id looked up
        // in another database could belong to a different model.
        m.setMotorizaciones(TMotorizacionPersonalDAO::getMotorizacionesAsignadasAux(m.getId()));
        m.setDenComerciales(TDenComercialPersonalDAO::getDenComercialesModeloPersonalAux(m.getId()));
    } else {
        m.setMotorizaciones(TMotorizacionPersonalDAO::getMotorizacionesAsignadas(m.getId()));
        m.setDenComerciales(TDenComercialPersonalDAO::getDenComercialesModeloPersonal(m.getId()));
    }
}

// Counter and row in one transaction under the lock: an id is never handed out twice and never lost.
int32_t insertarModeloPersonal(TBD bd, int32_t idMarca, TModeloPersonal& modelo, const int32_t* propietario)
{
    try {
        // Taken before the transaction starts and, by the order of declaration, released after it
        // has ended.
        auto guarda = bloquear(bd);
        TTransaccion t(bd);
        if (!t.iniciada())
            return -1;
        const int32_t id = avanzarContador(bd, kContadorModelos);
        if (id < 0)
            return -1;
        // Without an owner FLD07 is left out and the column takes whatever the table supplies; a
        // pointer to 0 would write the 0 explicitly.
        const bool hecho =
            propietario
                ? escribir(bd, QStringLiteral("INSERT INTO TDB12 (FLD01,FLD02,FLD03,FLD07) VALUES (?,?,?,?)"),
                           {id, modelo.getNombre(), idMarca, *propietario})
                : escribir(bd, QStringLiteral("INSERT INTO TDB12 (FLD01,FLD02,FLD03) VALUES (?,?,?)"),
                           {id, modelo.getNombre(), idMarca});
        // A refused INSERT skips the commit, so the counter step made above is not kept.
        if (!hecho || !t.confirmar())
            return -1;
        // Set only after the commit, so a failed insert leaves the object's id as it was.
        modelo.setId(id);
        return 1;
    } catch (const EKorvex& e) {
        avisoBD() << "user data: the user-defined model could not be stored:" << e.mensaje();
        return -1;
    }
}

TListaPtr modelos(TBD bd, int32_t idMarca, bool sinDetalle)
{
    auto lista = std::make_shared<TLista>();
    if (!conectada(bd))
        return lista;
    const bool aux = bd == TBD::BDMantAux;
    QString sql = QStringLiteral("SELECT TDB12.FLD01,TDB12.FLD02 FROM TDB12");
    TParametrosBD p;
    // As the auxiliary statement has no state filter, the make condition below has to begin with
    // WHERE there and with AND elsewhere. A make id of -1 adds no condition and lists the models
    // of all makes.
    if (!aux)
        sql += QStringLiteral(" WHERE TDB12.FLD05>0");
    if (idMarca != -1) {
        sql += aux ? QStringLiteral(" WHERE TDB12.FLD03=?") : QStringLiteral(" AND TDB12.FLD03=?");
        p << idMarca;
    }
    sql += QStringLiteral(" ORDER BY TDB12.FLD01");
    // The list is read and its query done before the detail of each model is read.
    for (TConsultaBDPtr c = leer(bd, sql, p); !c->eof(); c->next())
        lista->setElemento(nuevoModelo(c->asInteger(0), c->asString(1)));
    // The engine and trade name reads run for each model, so a long list with detail costs several
    // queries per element. An EKorvex from any of them is not caught here and ends the whole
    // listing.
    for (int32_t i = 0; i < lista->numElementos(); ++i)
        cargarDetalle(*lista->getElemento<TModeloPersonal>(i), sinDetalle, aux);
    return lista;
}

} // namespace

int32_t TModeloPersonalDAO::siguienteIdModelo()
{
    return siguienteId(TBD::BDMant, kContadorModelos);
}

int32_t TModeloPersonalDAO::siguienteIdModeloTemp()
{
    return siguienteId(TBD::BDMantTemp, kContadorModelos);
}

int32_t TModeloPersonalDAO::insertarModelo(int32_t idMarca, TModeloPersonal& modelo, int32_t propietario)
{
    return insertarModeloPersonal(TBD::BDMant, idMarca, modelo, &propietario);
}

int32_t TModeloPersonalDAO::insertarModeloTemp(int32_t idMarca, TModeloPersonal& modelo)
{
    return insertarModeloPersonal(TBD::BDMantTemp, idMarca, modelo, nullptr);
}

int32_t TModeloPersonalDAO::modificarModelo(const TModeloPersonal& modelo)
{
    // Only the name is needed, so the detail is not loaded. The lookup finds live models only: a
    // deleted or missing model, a closed connection and a failed read all give -1.
    const TModeloPersonalPtr guardado = getModeloPersonalById(modelo.getId(), true);
    if (!guardado)
        return -1;
    // An unchanged name counts as done without a write, so the state does not become 2. Engines
    // and trade names are neither compared nor stored here.
    if (guardado->getNombre() == modelo.getNombre())
        return 1;
    return escribir(TBD::BDMant, QStringLiteral("UPDATE TDB12 SET FLD02=?, FLD05=2 WHERE FLD01=?"),
                    {modelo.getNombre(), modelo.getId()})
               ? 1
               : -1;
}

int32_t TModeloPersonalDAO::eliminarModelo(int32_t idModelo)
{
    // Only network id 0 allows the DELETE; -1 from a missing row or a failed lookup falls to the
    // UPDATE. The assigned engines and trade names are not addressed by either statement.
    const bool hecho =
        getIdRedModelo(idModelo) == 0
            ? escribir(TBD::BDMant, QStringLiteral("DELETE FROM TDB12 WHERE TDB12.FLD01=?"), {idModelo})
            : escribir(TBD::BDMant, QStringLiteral("UPDATE TDB12 SET FLD05=-1 WHERE TDB12.FLD01=?"),
                       {idModelo});
    return hecho ? 1 : -1;
}

TModeloPersonalPtr TModeloPersonalDAO::getModeloPersonalById(int32_t id, bool sinDetalle)
{
    if (!conectada(TBD::BDMant))
        return nullptr;
    try {
        // The state filter hides models marked as deleted, which therefore look the same to the
        // caller as models that do not exist.
        const TConsultaBDPtr c =
            leer(TBD::BDMant, QStringLiteral("SELECT FLD02 FROM TDB12 WHERE FLD01=? AND FLD05>0"), {id});
        if (c->eof())
            return nullptr;
        TModeloPersonalPtr m = nuevoModelo(id, c->asString(0));
        // Still inside the try, so a failure while reading engines or trade names gives null and
        // not a partly filled model.
        cargarDetalle(*m, sinDetalle, false);
        return m;
    } catch (const EKorvex&) {
        return nullptr;
    }
}

TListaPtr TModeloPersonalDAO::getModelosPersonales(int32_t idMarca, bool sinDetalle)
{
    // Read errors pass through to the caller, unlike in getModeloPersonalById;
    // TMarcaPersonalDAO::getMarcaPersonalById relies on its own catch for them.
    return modelos(TBD::BDMant, idMarca, sinDetalle);
}

TListaPtr TModeloPersonalDAO::getModelosPersonalesAux(int32_t idMarca, bool sinDetalle)
{
    return modelos(TBD::BDMantAux, idMarca, sinDetalle);
}

int32_t TModeloPersonalDAO::getIdRedModelo(int32_t idModelo)
{
    return valorUnico(TBD::BDMant, QStringLiteral("SELECT FLD04 FROM TDB12 WHERE TDB12.FLD01=?"), {idModelo});
}

int32_t TModeloPersonalDAO::getPropietarioModelo(int32_t idModelo)
{
    return valorUnico(TBD::BDMant, QStringLiteral("SELECT FLD07 FROM TDB12 WHERE TDB12.FLD01=?"), {idModelo});
}

int32_t TModeloPersonalDAO::getIdMarcaModelo(int32_t idModelo)
{
    return valorUnico(TBD::BDMant, QStringLiteral("SELECT FLD03 FROM TDB12 WHERE TDB12.FLD01=?"), {idModelo});
}

int32_t TModeloPersonalDAO::getIdModeloPorIdRed(int32_t idRed, int32_t propietario)
{
    // The network id is matched together with the owner in FLD07, so equal network ids of two
    // owners lead to different models.
    return valorUnico(TBD::BDMant, QStringLiteral("SELECT FLD01 FROM TDB12 WHERE FLD04=? AND FLD07=?"),
                      {idRed, propietario});
}

int32_t TModeloPersonalDAO::getIdModeloPorIdRedTemp(int32_t idRed, int32_t propietario)
{
    return valorUnico(TBD::BDMantTemp, QStringLiteral("SELECT FLD01 FROM TDB12 WHERE FLD04=? AND FLD07=?"),
                      {idRed, propietario});
}

} // namespace korvex
