// The display format of one text of a technical-data item (value, information or procedure line).
#pragma once

#include "foundation/types/Object.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <memory>

namespace korvex {

class TFormato : public TObject {
public:
    explicit TFormato(int32_t id) : id_(id) {}

    int32_t getId() const { return id_; }
    void setId(int32_t id) { id_ = id; }
    // The font to draw the text with; null when the format names none.
    std::shared_ptr<QFont> getFuente() const { return fuente_; }
    void setFuente(std::shared_ptr<QFont> fuente) { fuente_ = std::move(fuente); }
    // The icon picture drawn before the text.
    QString getNombreIcono() const { return nombreIcono_; }
    void setNombreIcono(const QString& nombre) { nombreIcono_ = nombre; }
    int32_t getTabulacion() const { return tabulacion_; }
    void setTabulacion(int32_t tabulacion) { tabulacion_ = tabulacion; }
    // The font's colour, red in the low byte; kColorNinguno leaves the default colour.
    static constexpr int32_t kColorNinguno = 0x1FFFFFFF;
    int32_t getColor() const { return color_; }
    void setColor(int32_t color) { color_ = color; }

private:
    int32_t id_;
    std::shared_ptr<QFont> fuente_;
    QString nombreIcono_;
    int32_t tabulacion_ = 0;
    int32_t color_ = kColorNinguno;
};
using TFormatoPtr = std::shared_ptr<TFormato>;

} // namespace korvex
