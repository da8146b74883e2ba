// korvex-mkinstall builds an installation from the plain sources of a data folder. The first byte of the
// input picks the source it replaces (schema, manifest, content SQL, settings, template, VIN data); the
// rest of the input is that file. Every other source is the project's own data.
#include "FuzzSupport.h"
#include "foundation/types/EKorvex.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

using namespace korvex;

namespace {

const char* const kFuentes[] = {"schema/reference.sql", "demo/reference.manifest", "demo/catalogue.sql",
                                "demo/settings.ini",    "demo/designtemplate.xml", "schema/vin.sql",
                                "demo/vin.sql",         "demo/VinPOWER/models.txt"};

QString g_datos;

void copiarArbol(const QString& origen, const QString& destino)
{
    QDirIterator it(origen, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString rel = QDir(origen).relativeFilePath(f);
        QDir().mkpath(QFileInfo(destino + rel).absolutePath());
        QFile::copy(f, destino + rel);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    g_datos = fuzz::scratchFolder() + "data/";
    copiarArbol(QStringLiteral(KORVEX_DATA_DIR) + "/", g_datos);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QString fuente = g_datos + QLatin1String(kFuentes[data[0] % std::size(kFuentes)]);
    const QString respaldo = fuente + ".orig";
    QFile::copy(fuente, respaldo);
    {
        QFile f(fuente);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(fuzz::bytes(data + 1, size - 1));
    }
    const QString destino = fuzz::scratchFolder() + "inst/";
    QDir(destino).removeRecursively();
    mkinstall::TOpcionesInstalacion o;
    o.carpetaDatos = g_datos;
    o.destino = destino;
    try {
        mkinstall::construirInstalacion(o);
    } catch (const EKorvex&) {
        // A source that cannot be built from is refused with a clear reason: fine.
    }
    QFile::remove(fuente);
    QFile::rename(respaldo, fuente);
    return 0;
}
