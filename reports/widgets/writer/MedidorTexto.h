// How the document writer measures texts: the height of one line in a font and the number of lines of
// a text word-wrapped to a width. The control measures with the foundation's text utilities
// (TUtilsTexto), as the page renderer draws; tests may measure with fixed metrics.
#pragma once

#include <QFont>
#include <QString>

#include <cstdint>

namespace korvex {

class IMedidorTexto {
public:
    virtual ~IMedidorTexto() = default;
    virtual int32_t altoLinea(const QFont& fuente) const = 0;
    // Lines of the text wrapped to `ancho` pixels; an empty text has none.
    virtual int32_t numeroLineas(const QFont& fuente, int32_t ancho, const QString& texto) const = 0;
};

class TMedidorTextoUtils : public IMedidorTexto {
public:
    int32_t altoLinea(const QFont& fuente) const override;
    int32_t numeroLineas(const QFont& fuente, int32_t ancho, const QString& texto) const override;
};

} // namespace korvex
