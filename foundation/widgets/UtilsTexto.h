// The utility routines that need the GUI: measuring, wrapping and cutting texts in a font (widths in
// pixels), gradients, and whether a printer exists. The image and colour helpers they build on are
// TUtils (foundation/utils/Unit_Utils.h). They measure and draw with Qt's GUI classes: call them on the
// user-interface thread of a QGuiApplication.
#pragma once

#include "foundation/template/InforAplicacion.h"

#include <QByteArray>
#include <QFont>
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

    // Gradients over a rectangle, from color1 to color2.
    static void dibujarDegradadoLineas(QPainter& canvas, const QRect& rect, TColor color1, TColor color2);
    static void dibujarDegradadoBandas(QPainter& canvas, const QRect& rect, TColor color1, TColor color2);
    static void dibujarDegradadoBandasInverso(QPainter& canvas, const QRect& rect, TColor color1,
                                              TColor color2);

    // A printer is installed (false without a GUI application object).
    static bool hayImpresora();
};

} // namespace korvex
