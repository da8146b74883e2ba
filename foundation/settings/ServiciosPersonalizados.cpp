/*
 * Looks up personal makes and models in the user database, keeps the list of favourite vehicle
 * types, and hands out the object that offers these services. Lookups let an EKorvex reach the
 * caller, while the statements that change data turn it into -1. A registered implementation takes
 * precedence over the database one defined here, whose two imports only log a notice and return
 * false.
 */
#include "foundation/settings/ServiciosPersonalizados.h"

#include "foundation/database/AvisoBD.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/types/EKorvex.h"
#include "foundation/utils/InyeccionFallos.h"

#include <mutex>

namespace korvex {

namespace {

// Guards g_registrados, which is read and replaced under this lock.
std::mutex g_mutexServiciosPersonalizados;
// Null means that the database implementation is handed out.
IServiciosPersonalizadosPtr g_registrados;

// Returns the first column of the first row, or -1 when there is no row; a failure is an
// exception, not -1.
int32_t primerEntero(TDataModule_BD::TBaseDatos bd, const QString& sql, const TParametrosBD& p)
{
    if (pasoFallido(sql))
        throw EKorvex(QStringLiteral("Step refused"));
    const TConsultaBDPtr q = TDataModule_BD::instalado().consulta(bd, sql, p);
    return q->eof() ? -1 : q->asInteger(0);
}

// Returns 1 on success and -1 for a refused step, a failed statement or an EKorvex.
int32_t sentenciaServiciosPersonalizados(TDataModule_BD::TBaseDatos bd, const QString& sql, const TParametrosBD& p = {})
{
    try {
        if (pasoFallido(sql))
            return -1;
        return TDataModule_BD::instalado().ejecutar(bd, sql, p) ? 1 : -1;
    } catch (const EKorvex&) {
        return -1;
    }
}

} // namespace

int32_t TServiciosPersonalizadosBD::buscarIdMarcaPersonalTemp(int32_t idRed, int32_t propietario)
{
    return primerEntero(TDataModule_BD::TBaseDatos::BDMantTemp,
                        QStringLiteral("SELECT FLD01 FROM TDB11 WHERE FLD04=? AND FLD06=?"),
                        {idRed, propietario});
}

int32_t TServiciosPersonalizadosBD::buscarIdModeloPersonalTemp(int32_t idRed, int32_t propietario)
{
    return primerEntero(TDataModule_BD::TBaseDatos::BDMantTemp,
                        QStringLiteral("SELECT FLD01 FROM TDB12 WHERE FLD04=? AND FLD07=?"),
                        {idRed, propietario});
}

// An empty list means that there are no favourites, while nullopt means that reading failed;
// callers must keep the two apart.
std::optional<std::vector<int32_t>> TServiciosPersonalizadosBD::obtenerTiposVehiculoFavoritos()
{
    const QString sql = QStringLiteral("SELECT FLD02 FROM TDB35 ORDER BY FLD01");
    try {
        if (pasoFallido(sql))
            return std::nullopt;
        std::vector<int32_t> tipos;
        if (!TDataModule_BD::instalado().existeTablaBDMant(QStringLiteral("TDB35")))
            return tipos; // an installation that never had favourites
        const TConsultaBDPtr q = TDataModule_BD::instalado().realizar_ConsultaBDMant(sql);
        for (; !q->eof(); q->next())
            tipos.push_back(q->asInteger(0));
        return tipos;
    } catch (const EKorvex&) {
        return std::nullopt;
    }
}

// FLD01, by which the list is sorted when read, is left for the table to fill.
int32_t TServiciosPersonalizadosBD::insertarTipoVehiculoFavorito(int32_t idTipoVehiculo)
{
    return sentenciaServiciosPersonalizados(TDataModule_BD::TBaseDatos::BDMant,
                     QStringLiteral("INSERT INTO TDB35 (FLD02) VALUES (?)"), {idTipoVehiculo});
}

int32_t TServiciosPersonalizadosBD::eliminarTiposVehiculoFavoritos()
{
    return sentenciaServiciosPersonalizados(TDataModule_BD::TBaseDatos::BDMantTemp, QStringLiteral("DELETE FROM TDB35"));
}

bool TServiciosPersonalizadosBD::importarModelosPersonales()
{
    avisoBD() << "user-defined models: no user-data manager is registered to import them";
    return false;
}

bool TServiciosPersonalizadosBD::importarGruposMedidasPersonales()
{
    avisoBD() << "measurement groups: no user-data manager is registered to import them";
    return false;
}

// Returns a shared pointer, so a caller keeps its implementation alive even if another is
// registered meanwhile.
IServiciosPersonalizadosPtr serviciosPersonalizados()
{
    static const IServiciosPersonalizadosPtr propios = std::make_shared<TServiciosPersonalizadosBD>();
    std::lock_guard<std::mutex> g(g_mutexServiciosPersonalizados);
    return g_registrados ? g_registrados : propios;
}

// Registering null brings back the database implementation.
void registrarServiciosPersonalizados(IServiciosPersonalizadosPtr servicios)
{
    std::lock_guard<std::mutex> g(g_mutexServiciosPersonalizados);
    g_registrados = std::move(servicios);
}

} // namespace korvex
