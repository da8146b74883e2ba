// The settings hub's customer-portfolio operations: forwarded to TCarteraClientes.
#include "foundation/settings/CarteraClientes.h"
#include "foundation/settings/Unit_Configuracion.h"

namespace korvex {

// The portfolio operations of the settings object build a temporary TCarteraClientes from this
// object and the result of bd(), make one call on it and drop it at the end of the statement. No
// member of that helper lasts from one call to the next, so whatever a later operation needs has
// to be kept elsewhere. Results go back to the caller unchanged, except in
// importarCarteraClientes, which reduces the import result to a bool.
int32_t TConfiguracion::exportarBDMantKorvex(const QString& rutaExport, const QString& nameExportFile,
                                             const QString& nombreBDAExportar)
{
    return TCarteraClientes(*this, bd()).exportarBDMantKorvex(rutaExport, nameExportFile, nombreBDAExportar);
}

int32_t TConfiguracion::importarModelosPersonalizados(const QString& pathBDImportar,
                                                      const QString& pathBDTemp, const QString& nombreBD)
{
    return TCarteraClientes(*this, bd()).importarModelosPersonalizados(pathBDImportar, pathBDTemp, nombreBD);
}

int32_t TConfiguracion::importarGruposMedidasPersonalizados(const QString& pathBDImportar,
                                                            const QString& pathBDTemp,
                                                            const QString& nombreBD)
{
    return TCarteraClientes(*this, bd())
        .importarGruposMedidasPersonalizados(pathBDImportar, pathBDTemp, nombreBD);
}

void TConfiguracion::establecerVersionBDMantAux(const QString& version)
{
    TCarteraClientes(*this, bd()).establecerVersionBDMantAux(version);
}

QString TConfiguracion::getVersionBDMant()
{
    return TCarteraClientes(*this, bd()).getVersionBDMant();
}

int32_t TConfiguracion::exportarCarteraClientes(bool exportInformes, const QString& rutaExport)
{
    return TCarteraClientes(*this, bd()).exportarCarteraClientes(exportInformes, rutaExport);
}

int32_t TConfiguracion::realizarBackUpCarteraClientes(const QString& rutaExport)
{
    return TCarteraClientes(*this, bd()).realizarBackUpCarteraClientes(rutaExport);
}

// Runs the same import as importarCartera and keeps only correcto() of its result. A caller that
// needs more than yes or no has to call importarCartera itself.
bool TConfiguracion::importarCarteraClientes(const QString& rutaBackUp)
{
    return importarCartera(rutaBackUp).correcto();
}

TResultadoCartera TConfiguracion::importarCartera(const QString& rutaBackUp)
{
    // The result is returned by value, so it outlives the helper that produced it.
    return TCarteraClientes(*this, bd()).importarCarteraClientes(rutaBackUp);
}

int32_t TConfiguracion::adaptarImportacionHZT(const QString& path, const QString& nombreBD)
{
    return TCarteraClientes(*this, bd()).adaptarImportacionHZT(path, nombreBD);
}

void TConfiguracion::vaciarCarpetaTemp()
{
    TCarteraClientes(*this, bd()).vaciarCarpetaTemp();
}

} // namespace korvex
