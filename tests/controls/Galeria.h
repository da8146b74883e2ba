// The gallery of the system's own controls: tests render each control in its styles and states and save
// the pictures under the build folder ("gallery/"), for a person to review.
#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

#include "common/TestSupport.h"

namespace korvex::test {

// Folder of the gallery: "<build>/gallery/", created on first use.
inline QString carpetaGaleria() {
    const QString carpeta = QDir(binDir() + "/..").absolutePath() + "/gallery/";
    QDir().mkpath(carpeta);
    return carpeta;
}

// Saves a rendered picture as "<name>.png" in the gallery; answers the file written.
inline QString guardarEnGaleria(const QString& nombre, const QImage& imagen) {
    const QString fichero = carpetaGaleria() + nombre + ".png";
    imagen.save(fichero, "PNG");
    return fichero;
}

// Renders a widget off screen at its current size into an image (what a screenshot would show).
inline QImage renderizar(QWidget& control) {
    QImage imagen(control.size(), QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    control.render(&imagen);
    return imagen;
}

} // namespace korvex::test
