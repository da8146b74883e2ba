/*
 * Loads a picture by resolving its name, deciphering the file in memory and decoding the bytes. A
 * step that fails ends in a null QImage, so callers test isNull() and need no exception handling.
 */
#include "screens/overview/displaylib/ImagenFiles.h"

#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/RutaContenido.h"
#include "foundation/utils/Unit_Utils.h"

#include <exception>
#include <optional>

namespace korvex::displaylib {

QImage leerImagenFiles(const QString& nombre)
{
    TConfiguracion* h = TConfiguracion::instancia();
    // These checks come before encriptacion() is used and before the configuration pointer is
    // dereferenced below.
    if (!h || nombre.trimmed().isEmpty() || !hayEncriptacion())
        return {};
    try {
        const TRutaContenido ruta = TRutaContenido::resolver(h->getPath() + QStringLiteral("Files"), nombre);
        if (!ruta.encontrada())
            return {};
        std::optional<QByteArray> datos = encriptacion().desencriptarArchivo(ruta.ruta());
        if (!datos)
            return {};
        return TUtils::streamABitmap(*datos, true);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace korvex::displaylib
