// The writer of the informative message areas: formatted text into a read-only QTextEdit chosen by the
// screen (the rich edit of the message panel). Texts are written as text: markup in them is never
// interpreted, except the RTF of escribirTextoRTF (read by the bounded reader of LectorRTF.h) and the six
// inline markers of escribirTextoRTFColor.
//
// Where formatting goes depends on the write mode of the last escribirTexto / escribirTextoColor call:
// append (1) changes the format of text inserted at the caret (the editor's current character format)
// and the alignment of the new paragraph; any other value (replace) changes the control's own font (the
// document's default font and the editor's text colour) and the control's alignment (the document's
// default alignment).
#pragma once

#include "controls/richtext/LectorRTF.h"
#include "foundation/template/InforAplicacion.h"

#include <QString>

#include <cstdint>

class QTextEdit;

namespace korvex {

// What the two writers share: the formatting steps on one editor.
class TEscrituraEditor {
public:
    QTextEdit* editor = nullptr; // not owned
    int32_t formaEscribir = 0;

    bool anadir() const { return formaEscribir == 1; }
    void negrita(bool on);
    void subrayado(bool on);
    void tamano(int32_t puntos);
    void fuente(const QString& nombre);
    void color(TColor color);
    void colorSeleccion(TColor color);
    // 1 centre, 2 right, 3 left, anything else unchanged.
    void alineacion(int32_t codigo);
    // Append: a new last line in the caret's format; replace: the whole text in the control's font.
    void texto(const QString& texto);
    // The document replaces the control's text: its runs in the caret's format overlaid with their own
    // (bold, italic and underline as each run has them).
    void documento(const TDocumentoRTF& doc);
    void limpiar();
    // Bold, italic and underline of the text inserted at the caret.
    TFormatoRTF formatoCursor() const;
};

class TFormatoTexto {
public:
    TFormatoTexto() = default;

    void establecerEditor(QTextEdit* editor) { e_.editor = editor; }
    void setColorFuente(TColor colorFuente) { this->colorFuente = colorFuente; }
    void limpiarEditor() { e_.limpiar(); }

    // Colour codes: 1 colorFuente, 2 black, 3 red, 4 white, other unchanged. Alignment codes: 1 centre,
    // 2 right, 3 left, other unchanged. formaEscribir 1 appends a line, any other value replaces the text.
    void escribirTexto(const QString& texto, const QString& fuente, bool negrita, bool subrayado,
                       int32_t alineacion, int32_t tamLetra, int32_t colorLetra, int32_t formaEscribir);
    void escribirTextoColor(const QString& texto, const QString& fuente, bool negrita, bool subrayado,
                            int32_t alineacion, int32_t tamLetra, TColor colorLetra, int32_t formaEscribir);
    // RTF content: its line breaks become paragraph marks, then it replaces the control's text, read by
    // the bounded RTF reader. Uses the stored write mode; changes neither it nor the alignment.
    void escribirTextoRTF(const QString& texto, const QString& fuente, int32_t tamLetra, int32_t colorLetra);
    // Plain text with the markers "\b", "\b0", "\i", "\i0", "\ul", "\ulnone" replaces the control's text.
    void escribirTextoRTFColor(const QString& texto, const QString& fuente, int32_t tamLetra, TColor colorLetra);

    int32_t getFormaEscribir() const { return e_.formaEscribir; }
    TColor getColorFuente() const { return colorFuente; }

private:
    void colorCodigo(int32_t codigo);
    TEscrituraEditor e_;
    TColor colorFuente = 0;
};

} // namespace korvex
