// A customer portfolio comes from another workshop on a stick: its user database is checked, copied,
// prepared and put in place of this installation's. The input is the portfolio's user database; the
// installation's own database is restored before every input.
#include "FuzzSupport.h"
#include "catalogue/userdata/GestionPersonalizados.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/settings/CarteraClientes.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/EKorvex.h"

#include <QDir>
#include <QFile>

using namespace korvex;

namespace {

TDataModule_BD* g_modulo = nullptr;
TConfiguracion* g_hub = nullptr;

QString instalacion()
{
    return fuzz::scratchFolder() + "inst/";
}

void escribir(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    fuzz::instalarEncriptacion();
    QDir().mkpath(instalacion() + "Temp");
    // An empty user database brought to the current schema by the system's own code, kept as the
    // state every input starts from.
    escribir(instalacion() + "x2Korvex", {});
    g_modulo = new TDataModule_BD();
    TDependenciasActualizacionBDMant d;
    d.rutaInstalacion = instalacion();
    g_modulo->setDependenciasActualizacion(d);
    g_modulo->setEsperaMaximaBloqueo(1000);
    g_modulo->crear_ConexionBDMant(instalacion(), QStringLiteral("x2Korvex"));
    g_modulo->cerrar_ConexionBDMant();
    QFile::copy(instalacion() + "x2Korvex", instalacion() + "x2Korvex.limpia");
    TDataModule_BD::setInstancia(g_modulo);
    g_hub = new TConfiguracion(instalacion());
    g_hub->setDataModule(g_modulo);
    TConfiguracion::setInstancia(g_hub);
    TGestionPersonalizados::registrarServicios();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    g_modulo->cerrar_ConexionBDMant();
    QFile::remove(instalacion() + "x2Korvex");
    QFile::copy(instalacion() + "x2Korvex.limpia", instalacion() + "x2Korvex");
    try {
        if (g_modulo->crear_ConexionBDMant(instalacion(), QStringLiteral("x2Korvex")) != 0)
            return 0;
    } catch (const EKorvex&) {
        return 0;
    }
    const QString cartera = fuzz::scratchFolder() + "cartera/";
    QDir(cartera).removeRecursively();
    QDir().mkpath(cartera + "Reports");
    escribir(cartera + "x2Korvex", fuzz::bytes(data, size));
    escribir(cartera + "Reports/0000001.pdf", "report");
    (void)g_hub->importarCartera(cartera);
    return 0;
}
