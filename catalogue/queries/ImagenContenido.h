// The content pictures of the catalogue (connector, connection detail, pin-out and location pictures):
// files stored enciphered below the installation's "Files" folder under the name the reference database
// gives them. Names are resolved inside the installation (TRutaContenido): a name with ".." or an
// absolute name is refused and never opened.
#pragma once

#include "foundation/types/Imagen.h"
#include "foundation/utils/RutaContenido.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace korvex {

class TEncriptacion;

class TImagenContenido {
public:
    static constexpr const char* kCarpeta = "Files";

    // Where the picture lies in the installation folder `instalacion`.
    static TRutaContenido ruta(const QString& instalacion, const QString& nombre);
    // The picture's deciphered bytes; nullopt when the name is refused, the file is missing or it does not
    // decipher.
    static std::optional<QByteArray> leer(const QString& instalacion, const QString& nombre,
                                          const TEncriptacion& cifrado);
    // The same in the running control: the settings hub's installation folder and the cipher front end.
    static std::optional<QByteArray> leer(const TImagen& imagen);
};

} // namespace korvex
