// Text layout and image helpers of the utility routines: measuring, wrapping and cutting texts in a
// font (widths in pixels), pictures from image streams, colour blends and gradients.
// `TUtils` derives from `TUtilsTexto`, so these are called as `TUtils::anchoTexto(...)`.
// They measure and draw with Qt's GUI classes: call them on the user-interface thread of a
// QGuiApplication.
#pragma once

#include "foundation/template/InforAplicacion.h"
#include "foundation/template/Picture.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

namespace korvex {

class TUtilsTexto {
public:
    // Text measuring and wrapping.
    static int32_t anchoTexto(const QFont& fuente, const QString& texto);
    static int32_t altoTexto(const QFont& fuente);
    static int32_t anchoMaximoLineas(const QFont& fuente, const QString& texto);
    static QString ajustarTextoAncho(const QFont& fuente, int32_t ancho, const QString& texto);
    static QString ajustarTextoAnchoInforme(const QFont& fuente, int32_t ancho, const QString& texto);
    static int32_t numeroLineasAjustado(const QFont& fuente, int32_t ancho, const QString& texto);
    static int32_t numeroLineasAjustadoInforme(const QFont& fuente, int32_t ancho, const QString& texto);
    static QString recortarTextoAncho(const QFont& fuente, int32_t ancho, const QString& texto);
    static QString ajustarTextoLineas(const QFont& fuente, int32_t ancho, int32_t maxLineas,
                                      const QString& texto);
    static QString ajustarTextoLineasRecortado(const QFont& fuente, int32_t ancho, bool& recortado,
                                               int32_t maxLineas, const QString& texto);

    // The lines of a text as a string list reads them: CR LF, CR or LF end a line, a final line
    // break adds no empty line, an empty text has no lines.
    static QStringList lineasTexto(const QString& texto);

    // Images. A stream is the bytes of an image file; `liberar` empties the caller's stream.
    static TTipoImagen tipoImagenStream(const QByteArray& stream);
    static QImage streamABitmap(QByteArray& stream, bool liberar);
    static void streamAPicture(QByteArray& stream, TPicture& picture, bool liberar);
    static TPicturePtr streamANuevaPicture(QByteArray& stream, bool liberar);
    static QString bitmapARTF(const QImage& bitmap);

    // Colours ($00BBGGRR; negative values name system colours).
    static TColor colorARGB(TColor color);
    static QColor aQColor(TColor color);
    static TColor mezclarColores(TColor color1, TColor color2, double f);
    static void dibujarDegradadoLineas(QPainter& canvas, const QRect& rect, TColor color1, TColor color2);
    static void dibujarDegradadoBandas(QPainter& canvas, const QRect& rect, TColor color1, TColor color2);
    static void dibujarDegradadoBandasInverso(QPainter& canvas, const QRect& rect, TColor color1,
                                              TColor color2);
};

} // namespace korvex
