// The utility routines that need the GUI: measuring, wrapping and cutting texts in a font (widths in
// pixels), gradients, and whether a printer exists. The image and colour helpers they build on are
// TUtils (foundation/utils/Unit_Utils.h). They measure and draw with Qt's GUI classes: call them on the
// user-interface thread of a QGuiApplication.
#pragma once

#include "foundation/template/InforAplicacion.h"

#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;

namespace korvex {

// A text cut into the words that the word wrap of TUtilsTexto::ajustarTextoAncho sees, in one font. Each
// width the wrap asks for is measured once, when first needed, and kept: wrapping the same text again at
// another width measures little or nothing. The widths of words already measured in the font (in any text)
// are looked up, not measured again.
class TTextoMedido {
public:
    TTextoMedido() = default;
    TTextoMedido(const QFont& fuente, const QString& texto);

    const QString& texto() const { return texto_; }
    // The text wrapped at the width, as ajustarTextoAncho gives it.
    QString ajustar(int32_t ancho) const;
    // The number of lines of the wrapped text, as numeroLineasAjustado gives it.
    int32_t lineas(int32_t ancho) const;

private:
    struct TPalabra {
        int32_t inicio = 0;      // first character in the text
        int32_t largo = 0;       // characters of the word, without its line break
        bool forzada = false;    // a line break ends the word (it is appended as CR LF)
        // Widths, -1 until measured: the word alone and after a blank, each with and without its line break.
        int32_t sola = -1, conBlanco = -1, solaSin = -1, conBlancoSin = -1;
    };
    int32_t medir(const TPalabra& p, bool blanco, bool conSalto, int32_t& guardado) const;
    int32_t envolver(int32_t ancho, QString* salida) const;

    QString texto_;
    QFont fuente_;
    QFontMetrics metricas_{QFont()};
    bool saltosDentro_ = false; // a word holds a line break that the wrap does not cut at
    mutable std::vector<TPalabra> palabras_;
};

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
