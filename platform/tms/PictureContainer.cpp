/*
 * Keeps pictures in the order they were added; an index stays valid until borrar, since replacing
 * a picture keeps its place.
 */
#include "platform/tms/PictureContainer.h"

namespace korvex {

void TGDIPPictureContainer::anadir(const QString& nombre, const QImage& imagen)
{
    // Counted for a replacement too: the index stays the same, so only the version shows the
    // change.
    ++version_;
    const int32_t i = indice(nombre);
    if (i >= 0) {
        items_[size_t(i)].imagen = imagen;
        return;
    }
    items_.push_back({nombre, imagen});
}

int32_t TGDIPPictureContainer::indice(const QString& nombre) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return int32_t(i);
    return -1;
}

void TGDIPPictureContainer::borrar()
{
    ++version_;
    items_.clear();
}

} // namespace korvex
