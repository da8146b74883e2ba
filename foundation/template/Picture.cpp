/*
 * Decodes the bytes of an image file into a picture and keeps the bytes, the decoded image and its
 * kind together. The kind told by the first byte picks the decoder, and size limits are checked
 * before and after decoding. The three are stored only once every check has passed, so a refused
 * load leaves the picture empty. The icon is built from the image on first request and kept until
 * the picture is cleared.
 */
#include "foundation/template/Picture.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>

#include <algorithm>

namespace korvex {

TTipoImagen tipoImagenDatos(const QByteArray& datos)
{
    if (datos.isEmpty())
        return TTipoImagen::tiDesconocido;
    // The cast matters because char may be signed: 0xFF would then read as -1 and match neither
    // the JPEG nor, for 0x89, the PNG case.
    switch (static_cast<uint8_t>(datos.at(0))) {
    case 0xFF:
        return TTipoImagen::tiJPEG;
    case 'B':
        return TTipoImagen::tiBitmap;
    case 0x89:
        return TTipoImagen::tiPNG;
    case 0x00:
        return TTipoImagen::tiIcono;
    case 'G':
        return TTipoImagen::tiGIF;
    default:
        return TTipoImagen::tiDesconocido;
    }
}

namespace {

const char* formatoDe(TTipoImagen tipo)
{
    switch (tipo) {
    case TTipoImagen::tiJPEG:
        return "JPEG";
    case TTipoImagen::tiBitmap:
        return "BMP";
    case TTipoImagen::tiPNG:
        return "PNG";
    case TTipoImagen::tiIcono:
        return "ICO";
    case TTipoImagen::tiGIF:
        return "GIF";
    case TTipoImagen::tiDesconocido:
        break;
    }
    return nullptr;
}

} // namespace

bool TPicture::cargar(const QByteArray& datos, bool admitirIconoYGif)
{
    limpiar();
    const TTipoImagen tipo = tipoImagenDatos(datos);
    if (tipo == TTipoImagen::tiDesconocido)
        return false;
    if (!admitirIconoYGif && (tipo == TTipoImagen::tiIcono || tipo == TTipoImagen::tiGIF))
        return false;
    if (datos.size() > kBytesMaximos)
        return false;

    QBuffer buffer;
    buffer.setData(datos);
    buffer.open(QIODevice::ReadOnly);
    // The format comes from the first byte only: the reader must not guess another one.
    QImageReader lector(&buffer, formatoDe(tipo));
    lector.setDecideFormatFromContent(false);
    lector.setAllocationLimit(kMegasDecodificacion);
    // A header may claim any size: a side beyond what can be drawn, or an area beyond the bound, is
    // refused before decoding.
    auto demasiado = [](const QSize& t) {
        return t.width() > kLadoMaximo || t.height() > kLadoMaximo ||
               int64_t(std::max(t.width(), 0)) * std::max(t.height(), 0) > kAreaMaxima;
    };
    if (demasiado(lector.size()))
        return false;
    QImage imagen = lector.read();
    // Repeated on the decoded image, since the header may have given no size.
    if (demasiado(imagen.size()))
        return false;
    if (imagen.isNull())
        return false;
    datos_ = datos;
    imagen_ = std::move(imagen);
    tipo_ = tipo;
    return true;
}

void TPicture::limpiar()
{
    datos_.clear();
    imagen_ = QImage();
    tipo_ = TTipoImagen::tiDesconocido;
    icono_ = QIcon();
    iconoHecho_ = false;
}

const QIcon& TPicture::getIcono() const
{
    // A QPixmap needs a GUI application. Without one the flag stays false, so a later call can
    // still build the icon.
    if (!iconoHecho_ && !imagen_.isNull() && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        icono_ = QIcon(QPixmap::fromImage(imagen_));
        iconoHecho_ = true;
    }
    return icono_;
}

QImage TPicture::nuevaPNG() const
{
    // convertToFormat already gives new pixels unless the format is the same.
    if (imagen_.format() == QImage::Format_ARGB32)
        return imagen_.copy();
    return imagen_.convertToFormat(QImage::Format_ARGB32);
}

} // namespace korvex
