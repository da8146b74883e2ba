// The writer of the help and information screens: formatted text into a read-only QTextEdit chosen by
// the screen, and documents of text runs and pictures assembled piece by piece. As TFormatoTexto, texts
// are written as text; only the six inline markers of escribirTextoRTFColor switch formats.
#pragma once

#include "controls/richtext/Unit_FormatoTexto.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QTextEdit;

namespace korvex {

class TRxFormatoTexto {
public:
    // The colour of colour code 1: the application template's dark blue; unset (colour unchanged) when
    // no template is loaded.
    using TColorAzulOscuro = std::function<std::optional<TColor>()>;
    explicit TRxFormatoTexto(TColorAzulOscuro colorAzulOscuro = {});

    void establecerEditor(QTextEdit* editor) { e_.editor = editor; }
    void limpiarEditor() { e_.limpiar(); }

    // Colour codes: 1 the template's dark blue, 2 black, 3 red, 4 white, other unchanged; alignment and
    // write mode as TFormatoTexto::escribirTexto.
    void escribirTexto(const QString& texto, const QString& fuente, bool negrita, bool subrayado,
                       int32_t alineacion, int32_t tamLetra, int32_t colorLetra, int32_t formaEscribir);
    void escribirTextoRTFColor(const QString& texto, const QString& fuente, int32_t tamLetra, TColor colorLetra);

    // Document assembly: runs of text (bold, underline, size in half points as text) and pictures, in
    // order, each ending its paragraph; escribirDocRTF shows the document and keeps it.
    void iniciarDocRTF();
    void insertarTextoDocRTF(const QString& texto, bool negrita, bool subrayado, const QString& tamano);
    void insertarImagenDocRTF(const QImage& bitmap);
    void escribirDocRTF();

    int32_t getFormaEscribir() const { return e_.formaEscribir; }
    const TDocumentoRTF& getDocumentoRTF() const { return documentoRTF; }

private:
    TEscrituraEditor e_;
    TColorAzulOscuro colorAzulOscuro_;
    TDocumentoRTF documentoRTF;
    std::optional<int32_t> mediosPuntos_; // the size of the last run, which carries over
};

} // namespace korvex
