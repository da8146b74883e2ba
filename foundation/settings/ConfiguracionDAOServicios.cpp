// Reads of TConfiguracionDAO for the hub services: expert-mode sets (TDB143) and basic data (TDB206).
#include "foundation/settings/ConfiguracionDAO.h"

#include "foundation/database/DataModule_BD.h"
#include "foundation/types/EKorvex.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/utils/Unit_Utils.h"

#include <exception>

namespace korvex {

namespace {

TConsultaBDPtr consultaReferencia(const QString& sql, const TParametrosBD& parametros)
{
    // A missing module becomes an exception here instead of a null dereference, and the public
    // reads call this inside their try block.
    TDataModule_BD* bd = TDataModule_BD::instancia();
    if (!bd)
        throw EKorvex("No database module");
    return bd->realizar_ConsultaBD(sql, parametros);
}

// Writes the failing routine's name and the exception text to the log; the callers then return
// their default value, so the log is the only trace of the failure.
void registrarErrorConfiguracionDAOServicios(const QString& rutina, const std::exception& e)
{
    escribirLog(QStringLiteral("ERROR --> %1: %2").arg(rutina, QString::fromUtf8(e.what())));
}

} // namespace

std::vector<int32_t> TConfiguracionDAO::obtenerModoExpertoArray(int32_t versionContenido)
{
    try {
        const TConsultaBDPtr q = consultaReferencia(
            QStringLiteral("SELECT TDB143.FLD03 FROM TDB143 WHERE TDB143.FLD01=?"), {versionContenido});
        // A version without a row is a normal answer: it gives an empty set and no log entry,
        // unlike a failed read.
        if (q->eof())
            return {};
        // The column holds one enciphered text with the ids separated by commas, so it has to be
        // deciphered before it is split.
        return TUtils::textoAArrayEnteros(QLatin1Char(','), descifrar(q->asString(0), false));
    } catch (const std::exception& e) {
        registrarErrorConfiguracionDAOServicios(QStringLiteral("obtenerModoExpertoArray"), e);
        return {};
    }
}

bool TConfiguracionDAO::esModoExpertoNuevoArray(int32_t versionContenido)
{
    try {
        const TConsultaBDPtr q = consultaReferencia(
            QStringLiteral("SELECT TDB143.FLD04 FROM TDB143 WHERE TDB143.FLD01=?"), {versionContenido});
        // The eof() test comes first so that no column is read from an empty result; a value other
        // than 1 counts as the old style.
        return !q->eof() && q->asInteger(0) == 1;
    } catch (const std::exception& e) {
        registrarErrorConfiguracionDAOServicios(QStringLiteral("esModoExpertoNuevoArray"), e);
        return false;
    }
}

int32_t TConfiguracionDAO::obtenerNumeroModosExpertos(int32_t versionContenido)
{
    try {
        const TConsultaBDPtr q = consultaReferencia(
            QStringLiteral("SELECT TDB143.FLD05 FROM TDB143 WHERE TDB143.FLD01=?"), {versionContenido});
        // The -1 keeps a missing row apart from a stored count of 0.
        return q->eof() ? -1 : q->asInteger(0);
    } catch (const std::exception& e) {
        registrarErrorConfiguracionDAOServicios(QStringLiteral("obtenerNumeroModosExpertos"), e);
        return -1;
    }
}

QString TConfiguracionDAO::obtenerDatoBasico(const QString& atributo, int32_t proyecto)
{
    try {
        // The parameters fill the ? marks in order, first the attribute and then the project. If
        // several rows match, the one with the lowest FLD01 is used.
        const TConsultaBDPtr q = consultaReferencia(
            QStringLiteral("SELECT FLD03 FROM TDB206 WHERE FLD02=? and TDB206.FLD04=? ORDER BY FLD01"),
            {atributo, proyecto});
        return q->eof() ? QString() : descifrar(q->asString(0), false);
    } catch (const std::exception& e) {
        registrarErrorConfiguracionDAOServicios(QStringLiteral("obtenerDatoBasico"), e);
        return QString();
    }
}

} // namespace korvex
