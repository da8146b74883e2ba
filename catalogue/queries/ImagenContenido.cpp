/*
 * Finds a catalogue picture below the installation folder and deciphers it, giving nullopt when
 * there is nothing to show.
 */
#include "catalogue/queries/ImagenContenido.h"

#include "foundation/log/FicheroLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/cipher/Unit_Encriptacion.h"

namespace korvex {

TRutaContenido TImagenContenido::ruta(const QString& instalacion, const QString& nombre)
{
    // The name is checked before the folder is put in front: "/a.png" would become "Files//a.png"
    // and no longer look absolute.
    if (!TRutaContenido::nombreAceptable(nombre))
        return TRutaContenido::resolver(instalacion, nombre);
    return TRutaContenido::resolver(instalacion, QLatin1String(kCarpeta) + QLatin1Char('/') + nombre);
}

std::optional<QByteArray> TImagenContenido::leer(const QString& instalacion, const QString& nombre,
                                                 const TEncriptacion& cifrado)
{
    const TRutaContenido r = ruta(instalacion, nombre);
    if (r.rechazada())
        escribirLog(QStringLiteral("Picture not opened: ") + r.motivo());
    if (!r.encontrada())
        return std::nullopt;
    return cifrado.desencriptarArchivo(r.ruta());
}

std::optional<QByteArray> TImagenContenido::leer(const TImagen& imagen)
{
    const TConfiguracion* hub = TConfiguracion::instancia();
    if (!hub)
        return std::nullopt;
    // Failures of the path, the cipher or the file all end as a missing picture, so callers need
    // no handler.
    try {
        return leer(hub->getPath(), imagen.getNombre(), encriptacion());
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace korvex
