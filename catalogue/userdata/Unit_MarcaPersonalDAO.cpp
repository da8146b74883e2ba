/*
 * Stores and reads the makes defined in TDB11, and works out the sharing permission of each one
 * read. Without a workshop network the makes are read alone; with one they are joined to TDB24
 * through their owner, and the device's sharing flag and permission decide what the make gets.
 * Models are loaded through TModeloPersonalDAO, and only for a single make on request.
 */
#include "catalogue/userdata/Unit_MarcaPersonalDAO.h"

#include "catalogue/userdata/AccesoUsuario.h"
#include "catalogue/userdata/Unit_ModeloPersonalDAO.h"
#include "foundation/types/EKorvex.h"

namespace korvex {

using namespace usuario;

int32_t TMarcaPersonalDAO::insertarMarca(TMarcaPersonal& marca, int32_t id)
{
    // The id comes from the caller and no counter is advanced here. The object takes it only once
    // the row has been accepted.
    if (!escribir(TBD::BDMant, QStringLiteral("INSERT INTO TDB11 (FLD01,FLD02,FLD03) VALUES (?,?,?)"),
                  {id, marca.getNombre(), marca.getIdTipoVehiculo()}))
        return -1;
    marca.setId(id);
    return 1;
}

TMarcaPersonalPtr TMarcaPersonalDAO::getMarcaPersonalById(int32_t id, bool sinModelos)
{
    if (!conectada(TBD::BDMant))
        return nullptr;
    try {
        const int32_t idRed = idRedActual();
        TConsultaBDPtr c;
        // This query returns two columns and the network one five, so columns 2 to 4 may be read
        // only when idRed is not 0.
        if (idRed == 0)
            c = leer(TBD::BDMant,
                     QStringLiteral("SELECT FLD02,FLD03 FROM TDB11 WHERE TDB11.FLD01=? AND TDB11.FLD05>0"),
                     {id});
        else
            c = leer(TBD::BDMant,
                     QStringLiteral("SELECT TDB11.FLD02,TDB11.FLD03,TDB11.FLD06,TDB24.FLD04,TDB24.FLD06 FROM "
                                    "TDB11,TDB24 WHERE TDB11.FLD01=? AND TDB11.FLD05>0 AND TDB24.FLD02=? AND "
                                    "TDB11.FLD06=TDB24.FLD03"),
                     {id, idRed});
        if (c->eof())
            return nullptr;
        auto marca = std::make_shared<TMarcaPersonal>(id, c->asString(0));
        marca->setIdTipoVehiculo(c->asInteger(1));
        marca->setRedireccionVIN(false);
        // The test of idRed comes first and keeps column 2 from being read when it does not exist.
        // In a network, owner 5 with sharing flag 1 and permission 1 gives 1; with any other flag
        // the make is still returned, but with permission 0.
        if (idRed == 0 || c->asInteger(2) == 0)
            marca->setPermisos(2);
        else
            marca->setPermisos(c->asInteger(3) == 1 ? c->asInteger(4) : 0);
        // An EKorvex thrown while the models are read also ends in the catch below, so the caller
        // gets null and not a make with half its models.
        if (!sinModelos)
            marca->setModelos(TModeloPersonalDAO::getModelosPersonales(id, false));
        return marca;
    } catch (const EKorvex&) {
        return nullptr;
    }
}

int32_t TMarcaPersonalDAO::getPropietarioMarca(int32_t idMarca)
{
    return valorUnico(TBD::BDMant, QStringLiteral("SELECT FLD06 FROM TDB11 WHERE FLD01=?"), {idMarca});
}

TListaPtr TMarcaPersonalDAO::getMarcasPersonales(int32_t idTipoVehiculo)
{
    auto lista = std::make_shared<TLista>();
    if (!conectada(TBD::BDMant))
        return lista;
    const int32_t idRed = idRedActual();
    QString sql;
    TParametrosBD p;
    if (idRed != 0) {
        // Both statements already contain a WHERE, which lets the vehicle type be added with AND.
        // The network id is bound first because its placeholder stands first.
        sql = QStringLiteral(
            "SELECT TDB11.FLD01,TDB11.FLD02,TDB11.FLD03,TDB11.FLD06,TDB24.FLD04,TDB24.FLD06 FROM "
            "TDB11,TDB24 WHERE TDB11.FLD05>0 AND TDB24.FLD02=? AND TDB11.FLD06=TDB24.FLD03");
        p << idRed;
    } else {
        sql = QStringLiteral(
            "SELECT TDB11.FLD01,TDB11.FLD02,TDB11.FLD03 FROM TDB11 WHERE TDB11.FLD05>0 AND TDB11.FLD06=0");
    }
    if (idTipoVehiculo != -1) {
        sql += QStringLiteral(" AND TDB11.FLD03=?");
        p << idTipoVehiculo;
    }
    sql += QStringLiteral(" ORDER BY TDB11.FLD01");
    for (TConsultaBDPtr c = leer(TBD::BDMant, sql, p); !c->eof(); c->next()) {
        auto marca = std::make_shared<TMarcaPersonal>(c->asInteger(0), c->asString(1));
        marca->setIdTipoVehiculo(c->asInteger(2));
        // Own makes get 2. For other owners the flag must be 1 and the permission at least 1: flag
        // 1 with permission 0 drops the make from the list, whereas getMarcaPersonalById would
        // return it with 0.
        if (idRed == 0 || c->asInteger(3) == 0) {
            marca->setPermisos(2);
        } else if (c->asInteger(4) == 1 && c->asInteger(5) >= 1) {
            marca->setPermisos(c->asInteger(5));
        } else {
            continue; // a device that does not share its makes
        }
        lista->setElemento(marca);
    }
    return lista;
}

int32_t TMarcaPersonalDAO::getIdMarcaPorIdRed(int32_t idRed, int32_t propietario)
{
    // Network id and owner must both match, so the same network id under another owner is not
    // taken for this make.
    return valorUnico(TBD::BDMant, QStringLiteral("SELECT FLD01 FROM TDB11 WHERE FLD04=? AND FLD06=?"),
                      {idRed, propietario});
}

int32_t TMarcaPersonalDAO::getIdMarcaPorIdRedTemp(int32_t idRed, int32_t propietario)
{
    return valorUnico(TBD::BDMantTemp, QStringLiteral("SELECT FLD01 FROM TDB11 WHERE FLD04=? AND FLD06=?"),
                      {idRed, propietario});
}

} // namespace korvex
