// A bounded reader of the RTF that the content's rich texts use, and of the inline markers of the writers.
// It is no general RTF interpreter: it reads groups, paragraphs and line breaks, bold, italic and
// underline, font size, font (from the font table), colour (from the colour table), paragraph alignment,
// hexadecimal and Unicode characters and pictures (device-independent bitmaps, PNG and JPEG), and skips
// the header groups and the groups marked ignorable. Any other control word, and any text outside the
// document's group, is shown as literal text; a text that does not start as an RTF document is plain
// text. One pass over the input, bounded nesting, bounded tables and pictures: no input makes it crash,
// hang or allocate without limit.
#pragma once

#include "foundation/template/InforAplicacion.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace korvex {

enum class TAlineacionRTF : uint8_t { Izquierda, Centro, Derecha, Justificado };

// Character format of a run: bold, italic and underline as the content sets them; what is unset keeps the
// writer's base format.
struct TFormatoRTF {
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
    std::optional<int32_t> mediosPuntos; // font size in half points
    std::optional<TColor> color;
    std::optional<QString> fuente;
    bool operator==(const TFormatoRTF&) const = default;
};

// A run of text in one format, or a picture (imagen not null).
struct TTramoRTF {
    QString texto;
    TFormatoRTF formato;
    QImage imagen;
};

struct TParrafoRTF {
    std::optional<TAlineacionRTF> alineacion; // unset (no paragraph word before it): the writer's alignment
    std::vector<TTramoRTF> tramos;
};

struct TDocumentoRTF {
    std::vector<TParrafoRTF> parrafos; // at least one
    // The plain text, paragraphs joined with "\n" (pictures as U+FFFC), for tests and logs.
    QString textoPlano() const;
};

class TLectorRTF {
public:
    // Limits: nesting beyond kProfundidadMaxima keeps the format of the deepest group; tables hold at
    // most kEntradasTabla entries; a picture's data beyond TPicture's byte limit is dropped.
    static constexpr int kProfundidadMaxima = 64;
    static constexpr int kEntradasTabla = 256;
    static constexpr int kLongitudPalabra = 32;

    // An RTF document (a text starting with "{\rtf") read into paragraphs and runs; any other text is
    // plain text (CR LF, CR and LF end paragraphs).
    static TDocumentoRTF leer(const QString& texto);

    // A plain text with the writers' inline markers "\b", "\b0", "\i", "\i0", "\ul" and "\ulnone" (each
    // ends at a blank, which it takes, or at the next character that is not a letter or digit): the
    // markers switch bold, italic and underline; everything else, other backslashes included, is text.
    // `inicial`: bold, italic and underline before the first marker (those of the text written before).
    static TDocumentoRTF leerMarcadores(const QString& texto, const TFormatoRTF& inicial = {});

    // A plain text as one run per paragraph.
    static TDocumentoRTF textoPlano(const QString& texto);
};

} // namespace korvex
