// A picture loaded from the bytes of an image file, with the bitmap, icon and PNG views the screens use.
#pragma once

#include "foundation/types/Object.h"

#include <QByteArray>
#include <QIcon>
#include <QImage>

#include <memory>

namespace korvex {

// Kind of an image stream, told by its first byte.
enum class TTipoImagen { tiDesconocido, tiJPEG, tiBitmap, tiPNG, tiIcono, tiGIF };

// The kind of image held by `datos`: 0xFF JPEG, "B" bitmap, 0x89 PNG, 0x00 icon, "G" GIF.
TTipoImagen tipoImagenDatos(const QByteArray& datos);

class TPicture : public TObject {
public:
    // Longest side accepted for a picture (the limit of the drawing surfaces).
    static constexpr int kLadoMaximo = 32767;
    // Largest picture accepted: 16 megapixels, and at most 32 MB of image file. A header may claim a
    // size its bytes never hold; the size is checked before decoding and the decoder may allocate no
    // more than one picture of the largest size.
    static constexpr int64_t kAreaMaxima = 16LL * 1024 * 1024;
    static constexpr int64_t kBytesMaximos = 32LL * 1024 * 1024;
    static constexpr int kMegasDecodificacion = 80;

    TPicture() = default;

    // Loads the bytes by the kind their first byte names (icons and GIFs only when admitted); an
    // unknown kind or bytes that do not decode leave the picture empty. Returns whether it loaded.
    bool cargar(const QByteArray& datos, bool admitirIconoYGif = true);
    void limpiar();

    bool vacia() const { return imagen_.isNull(); }
    TTipoImagen tipo() const { return tipo_; }
    const QByteArray& datos() const { return datos_; }

    // Bitmap view (owned by the picture).
    const QImage& getBitmap() const { return imagen_; }
    // Icon view (owned by the picture); empty without a GUI application object.
    const QIcon& getIcono() const;
    // A new image of the picture's graphic, independent of the picture and of earlier calls.
    QImage nuevaPNG() const;

private:
    QByteArray datos_;
    QImage imagen_;
    TTipoImagen tipo_ = TTipoImagen::tiDesconocido;
    mutable QIcon icono_;
    mutable bool iconoHecho_ = false;
};
using TPicturePtr = std::shared_ptr<TPicture>;

} // namespace korvex
