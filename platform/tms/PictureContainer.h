// Named pictures that mark-up texts refer to by name (an IMG tag's src). Names are looked up without
// regard to case: the stored texts spell some names in two ways ("BTNFlechaUP" for "BTNFlechaUp").
#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace korvex {

class TGDIPPictureContainer {
public:
    // Adds a picture, or replaces the one of the same name (case ignored).
    void anadir(const QString& nombre, const QImage& imagen);
    // The index of the picture of that name, -1 when there is none.
    int32_t indice(const QString& nombre) const;
    const QImage& imagen(int32_t indice) const { return items_[size_t(indice)].imagen; }
    int32_t cuenta() const { return int32_t(items_.size()); }
    void borrar();
    // Grows on every change, so that laid-out texts that name pictures are laid out again.
    uint64_t version() const { return version_; }

private:
    struct TItem {
        QString nombre;
        QImage imagen;
    };
    std::vector<TItem> items_;
    uint64_t version_ = 0;
};

} // namespace korvex
