// A picture stored enciphered below the installation's "Files" folder, by its stored name: the name is
// resolved inside that folder (a name that would leave it, or no file, reads as no picture), deciphered
// and decoded. A file that is not a picture reads as no picture.
#pragma once

#include <QImage>
#include <QString>

namespace korvex::displaylib {

QImage leerImagenFiles(const QString& nombre);

} // namespace korvex::displaylib
