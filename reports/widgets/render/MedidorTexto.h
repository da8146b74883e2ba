// How the page renderer measures and wraps texts in a font. The renderer of the control measures with
// the foundation's text utilities (TUtilsTexto) in the drawn face; a renderer may be given another
// measurer, for example one of fixed metrics, to lay pages out independently of the installed faces.
#pragma once

#include <QFont>
#include <QString>

#include <cstdint>
#include <memory>

namespace korvex {

class TMedidorTexto {
public:
    virtual ~TMedidorTexto() = default;

    // Line height: the height of the text "Hello".
    virtual int32_t altoTexto(const QFont& fuente) const = 0;
    virtual int32_t anchoTexto(const QFont& fuente, const QString& texto) const = 0;
    // Width of the widest line of a text.
    virtual int32_t anchoMaximoLineas(const QFont& fuente, const QString& texto) const = 0;
    // Word wraps at a pixel width, lines separated by CR LF; the report form keeps line feeds as breaks.
    virtual QString ajustarTextoAncho(const QFont& fuente, int32_t ancho, const QString& texto) const = 0;
    virtual QString ajustarTextoAnchoInforme(const QFont& fuente, int32_t ancho, const QString& texto) const = 0;
    // Lines of those wraps; an empty text has 0.
    virtual int32_t numeroLineasAjustado(const QFont& fuente, int32_t ancho, const QString& texto) const = 0;
    virtual int32_t numeroLineasAjustadoInforme(const QFont& fuente, int32_t ancho, const QString& texto) const = 0;
    // The text cut to a width, ending in "...".
    virtual QString recortarTextoAncho(const QFont& fuente, int32_t ancho, const QString& texto) const = 0;

    // The measurer of the control: TUtilsTexto in the given font.
    static std::shared_ptr<const TMedidorTexto> utilsTexto();
};

} // namespace korvex
