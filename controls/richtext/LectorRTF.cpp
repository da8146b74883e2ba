/*
 * Turns RTF, plain text or text with a few inline markers into a document of paragraphs, each a
 * list of runs holding text in one format or a picture. Text that starts as RTF is walked once by
 * Lector, which keeps a stack of states for the braces and routes characters and control words by
 * the current destination: body, font table, colour table, picture or skipped content. Fonts and
 * colours are looked up when the word that selects them is read, so the tables must come before
 * the text that uses them. Control words that are not recognised stay visible as literal text
 * instead of failing the read.
 */
#include "controls/richtext/LectorRTF.h"

#include "foundation/template/Picture.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace korvex {

namespace {

// Windows code page 1252 for the bytes 0x80..0x9F (the rest is Latin-1); 0 = unassigned.
constexpr char16_t kCp1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Maps one byte of a \'hh escape to Unicode: 0x80 gives U+20AC from the table, 0xE9 falls outside
// it and gives U+00E9, and the unassigned 0x81 gives U+FFFD.
QChar byteCp1252(uint8_t b)
{
    if (b >= 0x80 && b < 0xA0)
        return kCp1252[b - 0x80] ? QChar(kCp1252[b - 0x80]) : QChar(0xFFFD);
    return QChar(char16_t(b));
}

// Gives 0 to 15, or -1 when the character is no hex digit; callers use the sign as the test, so -1
// must stay outside the valid range.
int valorHex(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// ASCII only, unlike QChar::isLetter: an accented letter straight after a control word must end
// the word, not extend it.
bool esLetra(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool esDigito(QChar c)
{
    const char16_t u = c.unicode();
    return u >= '0' && u <= '9';
}

// Control words read and not shown, whose effect this reader does not need (header and paragraph
// spacing words as the rich-edit controls write them).
const QSet<QString>& palabrasIgnoradas()
{
    // A word found neither here nor in aplicar is printed into the document, so a harmless word
    // that should stay hidden has to be listed here.
    static const QSet<QString> s = {
        "rtf",      "ansi",     "mac",      "pc",       "pca",       "deff",     "deflang",   "deflangfe",
        "deftab",   "adeflang", "lang",     "langfe",   "langnp",    "langfenp", "viewkind",  "viewscale",
        "nowidctlpar", "widctlpar", "hyphpar", "kerning", "li",     "ri",       "fi",        "sa",
        "sb",       "sl",       "slmult",   "nouicompat", "htmautsp", "sbauto",  "saauto",    "lin",
        "rin",      "itap",     "cb",       "highlight", "chshdng",  "chcbpat",  "expnd",
        "expndtw",  "charscalex", "noproof", "loch",     "hich",      "dbch",     "af",        "afs",
        "ltrpar",   "rtlpar",   "ltrch",    "rtlch",    "ansicpg",   "fbidis",   "jclisttab", "tx",
    };
    return s;
}

// Header destinations skipped with all their content.
const QSet<QString>& destinosSaltados()
{
    // These words count only as the first thing in a group; see the test on primera in aplicar.
    static const QSet<QString> s = {"stylesheet", "info", "header", "footer", "headerl", "headerr", "footerl",
                                    "footerr", "listtable", "listoverridetable", "rsidtbl", "generator",
                                    "latentstyles", "themedata", "colorschememapping", "datastore",
                                    "xmlnstbl", "mmathPr", "pgdsctbl", "filetbl", "revtbl"};
    return s;
}

// Where incoming characters go. The destination is part of Estado, so nested groups inherit it and
// a closing brace brings the outer one back.
enum class Destino : uint8_t { Texto, Saltar, TablaFuentes, TablaColores, Imagen };

struct Estado {
    TFormatoRTF formato;
    std::optional<TAlineacionRTF> alineacion;
    Destino destino = Destino::Texto;
    int32_t uc = 1;
};

// One-pass reader for a single document: leer moves the result out, so an instance serves for one
// call.
class Lector {
public:
    explicit Lector(const QString& t) : t_(t) {}

    TDocumentoRTF leer()
    {
        // There must be a paragraph from the start, as caracterTexto, parrafo and terminarImagen
        // use back() without checking.
        doc_.parrafos.emplace_back();
        const qsizetype n = t_.size();
        while (i_ < n) {
            const QChar c = t_[i_];
            if (c == u'{') {
                ++i_;
                abrirGrupo();
            } else if (c == u'}') {
                ++i_;
                // The last paragraph takes the paragraph format in force when the document ends.
                if (pila_.size() == 1 && exceso_ == 0)
                    doc_.parrafos.back().alineacion = e_.alineacion;
                // Has to follow the alignment assignment: closing the outermost group restores the
                // initial state, which has no alignment.
                cerrarGrupo();
                if (pila_.empty() && exceso_ == 0 && abierto_) {
                    // The document's group closed: what follows is not RTF, shown as it is.
                    textoLiteral(t_.mid(i_));
                    break;
                }
            } else if (c == u'\\') {
                ++i_;
                palabraDeControl();
            } else if (c == u'\r' || c == u'\n') {
                ++i_; // line breaks of the file carry no meaning in RTF
            } else {
                ++i_;
                // Line breaks above leave this flag alone, so a destination word on the line after
                // its brace still counts as first in the group.
                primeraDelGrupo_ = false;
                caracter(c);
            }
        }
        if (!pila_.empty()) {
            // The input ended inside the document's group.
            if (e_.destino == Destino::Imagen)
                terminarImagen();
            doc_.parrafos.back().alineacion = e_.alineacion;
        }
        return std::move(doc_);
    }

private:
    void abrirGrupo()
    {
        abierto_ = true;
        // Groups beyond the depth limit are counted but not stacked. Their contents are read in
        // the state of the deepest stacked group, and the count lets cerrarGrupo pair their
        // closing braces without popping a state that belongs to an outer group.
        if (int(pila_.size()) >= TLectorRTF::kProfundidadMaxima) {
            ++exceso_;
            return;
        }
        pila_.push_back(e_);
        primeraDelGrupo_ = true;
        if (e_.destino == Destino::TablaFuentes)
            fuenteActual_ = -1;
    }

    void cerrarGrupo()
    {
        primeraDelGrupo_ = false;
        if (exceso_ > 0) {
            --exceso_;
            return;
        }
        if (pila_.empty()) {
            caracterTexto(u'}'); // an unmatched closing brace is text
            return;
        }
        // Pictures and pending fonts are finished before the pop, while e_ still describes the
        // group being closed. The test on the parent makes a group nested inside a picture leave
        // the data open; only the brace that leaves the picture completes it.
        if (e_.destino == Destino::Imagen && pila_.back().destino != Destino::Imagen)
            terminarImagen();
        // Stores a font entry whose name was not ended by a semicolon.
        if (e_.destino == Destino::TablaFuentes && fuenteActual_ >= 0)
            guardarFuente();
        e_ = pila_.back();
        pila_.pop_back();
    }

    // After a backslash.
    void palabraDeControl()
    {
        const qsizetype n = t_.size();
        // Taken before the flag is cleared, because aplicar needs to know whether this word opened
        // its group.
        const bool primera = primeraDelGrupo_;
        primeraDelGrupo_ = false;
        if (i_ >= n) {
            caracterTexto(u'\\');
            return;
        }
        const QChar c = t_[i_];
        if (!esLetra(c)) {
            ++i_;
            simbolo(c);
            return;
        }
        const qsizetype inicio = i_ - 1;
        qsizetype j = i_;
        // Runs at most one letter past the limit, just enough for the next test to see that the
        // word is too long. Only the backslash is emitted there; i_ still points at the first
        // letter, so the main loop reads the rest as ordinary characters.
        while (j < n && esLetra(t_[j]) && j - i_ <= TLectorRTF::kLongitudPalabra)
            ++j;
        if (j - i_ > TLectorRTF::kLongitudPalabra) {
            // Longer than any control word: text.
            caracterTexto(u'\\');
            return;
        }
        const QString palabra = t_.mid(i_, j - i_);
        std::optional<int32_t> param;
        qsizetype k = j;
        bool negativo = false;
        // A hyphen belongs to the number only when a digit follows; in \b-x it stays in the text.
        if (k < n && t_[k] == u'-' && k + 1 < n && esDigito(t_[k + 1])) {
            negativo = true;
            ++k;
        }
        const qsizetype inicioNum = k;
        int64_t v = 0;
        // Ten digits fit easily in 64 bits, so v cannot overflow here; the value is clamped to 32
        // bits afterwards, and 9999999999 becomes 2147483647.
        while (k < n && esDigito(t_[k]) && k - inicioNum < 10) {
            v = v * 10 + (t_[k].unicode() - '0');
            ++k;
        }
        if (k < n && esDigito(t_[k])) {
            caracterTexto(u'\\'); // a number longer than ten digits: text
            return;
        }
        if (k > inicioNum)
            param = int32_t(std::clamp<int64_t>(negativo ? -v : v, INT32_MIN, INT32_MAX));
        else if (negativo)
            k = j;
        // One space after a word is its delimiter and is swallowed; a second one is text.
        if (k < n && t_[k] == u' ')
            ++k;
        i_ = k;
        // An unknown word is shown exactly as written, from the backslash through its number and
        // delimiter: \foo12 followed by a space reappears with both.
        if (!aplicar(palabra, param, primera))
            textoLiteral(t_.mid(inicio, k - inicio));
    }

    void simbolo(QChar c)
    {
        switch (c.unicode()) {
        case u'\\':
        case u'{':
        case u'}':
            caracterTexto(c);
            return;
        case u'~':
            caracterTexto(QChar(0x00A0));
            return;
        case u'_':
            caracterTexto(QChar(0x2011));
            return;
        case u'-':
            return; // optional hyphen
        case u'\r':
        case u'\n':
            // A backslash before a line break acts as \par. With CR LF the CR makes the paragraph
            // and the main loop drops the LF.
            if (e_.destino == Destino::Texto)
                parrafo();
            return;
        case u'*':
            // An ignorable destination: skipped with its content.
            e_.destino = Destino::Saltar;
            return;
        case u'\'': {
            const qsizetype n = t_.size();
            // Both digits must be present; otherwise just the backslash and quote are shown, and
            // what follows is read normally.
            if (i_ + 1 < n && valorHex(t_[i_]) >= 0 && valorHex(t_[i_ + 1]) >= 0) {
                const uint8_t b = uint8_t(valorHex(t_[i_]) * 16 + valorHex(t_[i_ + 1]));
                i_ += 2;
                if (saltar_ > 0) {
                    --saltar_;
                    return;
                }
                caracterTexto(byteCp1252(b));
                return;
            }
            textoLiteral(QStringLiteral("\\'"));
            return;
        }
        default:
            textoLiteral(QString(u'\\') + c);
            return;
        }
    }

    // Applies a control word; false when it is not one this reader knows (it is then shown as text).
    bool aplicar(const QString& w, std::optional<int32_t> p, bool primera)
    {
        const int32_t valor = p.value_or(1);
        // The destination checks come first, so inside skipped content, pictures and tables no
        // word can alter the text format or start another destination.
        if (e_.destino == Destino::Saltar)
            return true;
        if (e_.destino == Destino::Imagen)
            return palabraImagen(w, p);
        if (e_.destino == Destino::TablaColores) {
            if (w == u"red")
                rojo_ = std::clamp(valor, 0, 255);
            else if (w == u"green")
                verde_ = std::clamp(valor, 0, 255);
            else if (w == u"blue")
                azul_ = std::clamp(valor, 0, 255);
            else
                return true;
            // Marks the entry as having a colour of its own, so that black written as three zeros
            // differs from an empty entry.
            entradaColor_ = true;
            return true;
        }
        if (e_.destino == Destino::TablaFuentes) {
            if (w == u"f") {
                // In a table without inner groups the next \f is also what ends a name that lacks
                // its semicolon.
                if (fuenteActual_ >= 0)
                    guardarFuente();
                fuenteActual_ = valor;
                nombreFuente_.clear();
            }
            return true; // the font families and character sets of the table are not needed
        }
        if (w == u"fonttbl") {
            e_.destino = Destino::TablaFuentes;
            fuenteActual_ = -1;
            return true;
        }
        if (w == u"colortbl") {
            e_.destino = Destino::TablaColores;
            rojo_ = verde_ = azul_ = 0;
            return true;
        }
        if (w == u"pict") {
            e_.destino = Destino::Imagen;
            tipoImagen_ = TipoImagen::Ninguno;
            datosImagen_.clear();
            nibble_ = -1;
            return true;
        }
        if (destinosSaltados().contains(w) && primera) {
            e_.destino = Destino::Saltar;
            return true;
        }
        TFormatoRTF& f = e_.formato;
        if (w == u"b")
            f.negrita = valor != 0;
        else if (w == u"i")
            f.cursiva = valor != 0;
        else if (w == u"ul")
            f.subrayado = valor != 0;
        else if (w == u"ulnone")
            f.subrayado = false;
        else if (w == u"fs") {
            // The size is in half points: \fs20 is 10 points. A missing, zero, negative or too
            // large value falls back to 24, which is 12 points.
            if (p && valor > 0 && valor <= 3276)
                f.mediosPuntos = valor;
            else
                f.mediosPuntos = 24;
        } else if (w == u"cf") {
            // Entry 0, an index past the table and an entry without a colour all clear the colour,
            // leaving the choice to whoever draws the text.
            if (valor > 0 && valor < int32_t(colores_.size()) && colores_[valor])
                f.color = *colores_[valor];
            else
                f.color.reset();
        } else if (w == u"f") {
            // An unknown font number leaves the current font in place.
            const auto it = fuentes_.find(valor);
            if (it != fuentes_.end())
                f.fuente = it.value();
        } else if (w == u"plain")
            f = TFormatoRTF{};
        else if (w == u"par")
            parrafo();
        else if (w == u"line")
            caracterTexto(QChar(0x2028));
        else if (w == u"tab")
            caracterTexto(u'\t');
        else if (w == u"pard")
            e_.alineacion = TAlineacionRTF::Izquierda; // the paragraph defaults
        else if (w == u"ql")
            e_.alineacion = TAlineacionRTF::Izquierda;
        else if (w == u"qc")
            e_.alineacion = TAlineacionRTF::Centro;
        else if (w == u"qr")
            e_.alineacion = TAlineacionRTF::Derecha;
        else if (w == u"qj")
            e_.alineacion = TAlineacionRTF::Justificado;
        else if (w == u"uc")
            e_.uc = std::clamp(valor, 0, 10);
        else if (w == u"u") {
            if (!p)
                return false;
            int32_t u = *p;
            // RTF writes the parameter as a signed 16-bit number, so codes above 32767 arrive
            // negative: -3913 + 65536 = 61623, which is U+F0B7. Zero, surrogates and values out of
            // range become U+FFFD.
            if (u < 0)
                u += 65536;
            const bool valido = u > 0 && u < 65536 && !(u >= 0xD800 && u <= 0xDFFF);
            caracterTexto(valido ? QChar(char16_t(u)) : QChar(0xFFFD));
            // The next uc characters are the substitute for readers without Unicode and must not
            // appear as well.
            saltar_ = e_.uc;
            return true;
        } else if (w == u"lquote")
            caracterTexto(QChar(0x2018));
        else if (w == u"rquote")
            caracterTexto(QChar(0x2019));
        else if (w == u"ldblquote")
            caracterTexto(QChar(0x201C));
        else if (w == u"rdblquote")
            caracterTexto(QChar(0x201D));
        else if (w == u"bullet")
            caracterTexto(QChar(0x2022));
        else if (w == u"endash")
            caracterTexto(QChar(0x2013));
        else if (w == u"emdash")
            caracterTexto(QChar(0x2014));
        else if (!palabrasIgnoradas().contains(w))
            return false;
        return true;
    }

    enum class TipoImagen : uint8_t { Ninguno, Dib, Png, Jpeg, Otro };

    bool palabraImagen(const QString& w, std::optional<int32_t>)
    {
        if (w == u"dibitmap")
            tipoImagen_ = TipoImagen::Dib;
        else if (w == u"pngblip")
            tipoImagen_ = TipoImagen::Png;
        else if (w == u"jpegblip")
            tipoImagen_ = TipoImagen::Jpeg;
        else if (w == u"wbitmap" || w == u"wmetafile" || w == u"emfblip" || w == u"macpict" || w == u"pmmetafile")
            tipoImagen_ = TipoImagen::Otro;
        else if (w == u"bin")
            tipoImagen_ = TipoImagen::Otro; // raw binary data is not read
        return true; // sizes, scales and tags of the picture are not needed
    }

    // Joins hex digits in pairs, high half first: 4 then D gives 0x4D. Other characters are
    // ignored without losing a pending half, and bytes beyond the size limit are dropped while the
    // pairing goes on.
    void datoImagen(QChar c)
    {
        const int v = valorHex(c);
        if (v < 0)
            return;
        if (nibble_ < 0) {
            nibble_ = v;
            return;
        }
        if (datosImagen_.size() < TPicture::kBytesMaximos)
            datosImagen_.append(char(nibble_ * 16 + v));
        nibble_ = -1;
    }

    // Decodes the collected bytes and adds the picture as a run of its own to the current
    // paragraph. An unsupported kind, empty data or a failed load adds nothing, and the text
    // around it is kept.
    void terminarImagen()
    {
        QImage img;
        QByteArray bytes;
        if (tipoImagen_ == TipoImagen::Dib)
            bytes = conCabeceraBMP(datosImagen_);
        else if (tipoImagen_ == TipoImagen::Png || tipoImagen_ == TipoImagen::Jpeg)
            bytes = datosImagen_;
        if (!bytes.isEmpty()) {
            TPicture picture;
            if (picture.cargar(bytes, false))
                img = picture.getBitmap();
        }
        datosImagen_.clear();
        tipoImagen_ = TipoImagen::Ninguno;
        if (!img.isNull()) {
            TTramoRTF t;
            t.imagen = img;
            // The format is that of the picture's own group, as the callers run this before that
            // state is popped.
            t.formato = e_.formato;
            doc_.parrafos.back().tramos.push_back(std::move(t));
        }
    }

    // A device-independent bitmap as a bitmap file: the file header in front of it.
    static QByteArray conCabeceraBMP(const QByteArray& dib)
    {
        // Data too short, or with a header size outside 12 to 124 or larger than the data, gives
        // an empty array, which terminarImagen treats as no picture.
        if (dib.size() < 16)
            return {};
        auto u32 = [&](int o) -> uint32_t {
            if (o + 4 > dib.size())
                return 0;
            return uint8_t(dib[o]) | (uint8_t(dib[o + 1]) << 8) | (uint8_t(dib[o + 2]) << 16) |
                   (uint32_t(uint8_t(dib[o + 3])) << 24);
        };
        auto u16 = [&](int o) -> uint32_t {
            if (o + 2 > dib.size())
                return 0;
            return uint8_t(dib[o]) | (uint8_t(dib[o + 1]) << 8);
        };
        const uint32_t tamCabecera = u32(0);
        if (tamCabecera < 12 || tamCabecera > 124 || tamCabecera > uint32_t(dib.size()))
            return {};
        uint32_t paleta = 0;
        if (tamCabecera >= 40) {
            const uint32_t bits = u16(14);
            const uint32_t usados = u32(32);
            // Up to 8 bits per pixel there is a palette of 4-byte entries. With no declared count
            // it is full: at 8 bits, 256 * 4 = 1024 bytes.
            if (bits <= 8)
                paleta = (usados ? std::min<uint32_t>(usados, 256) : (1u << bits)) * 4;
            // Compression 3 with a 40-byte header puts three 4-byte colour masks between header
            // and pixels; longer headers contain them.
            if (tamCabecera == 40 && u32(16) == 3)
                paleta += 12;
        } else {
            // The short 12-byte header keeps its bit count at offset 10 and uses 3-byte palette
            // entries: 16 * 3 = 48 bytes at 4 bits.
            const uint32_t bits = u16(10);
            if (bits <= 8)
                paleta = (1u << bits) * 3;
        }
        // Where the pixels start in the finished file: 14 + 40 + 0 = 54 for 24 bits, 14 + 40 +
        // 1024 = 1078 for a full 8-bit palette.
        const uint32_t desplazamiento = 14 + tamCabecera + paleta;
        QByteArray r;
        r.reserve(dib.size() + 14);
        const uint32_t total = uint32_t(dib.size()) + 14;
        r.append("BM", 2);
        // Written byte by byte, low byte first, so the result does not depend on the machine. Two
        // letters and three 4-byte values make the 14 bytes counted above.
        for (uint32_t x : {total, 0u, desplazamiento})
            for (int b = 0; b < 4; ++b)
                r.append(char((x >> (8 * b)) & 0xFF));
        r.append(dib);
        return r;
    }

    // Files the collected name under fuenteActual_ and returns to "no font open", so characters up
    // to the next \f are ignored. An empty name or a full table stores nothing.
    void guardarFuente()
    {
        QString nombre = nombreFuente_.trimmed();
        if (nombre.endsWith(u';'))
            nombre.chop(1);
        if (fuentes_.size() < TLectorRTF::kEntradasTabla && !nombre.isEmpty())
            fuentes_.insert(fuenteActual_, nombre.trimmed());
        fuenteActual_ = -1;
        nombreFuente_.clear();
    }

    void caracter(QChar c)
    {
        switch (e_.destino) {
        case Destino::Saltar:
            return;
        case Destino::Imagen:
            datoImagen(c);
            return;
        case Destino::TablaColores:
            // The semicolon closes an entry, and its position is the index \cf uses. In a table of
            // ";\red255\green0\blue0;" entry 0 has no colour and entry 1 is red, 0x0000FF, since
            // red sits in the low byte.
            if (c == u';') {
                if (colores_.size() < size_t(TLectorRTF::kEntradasTabla)) {
                    if (entradaColor_)
                        colores_.push_back(TColor(rojo_ | (verde_ << 8) | (azul_ << 16)));
                    else
                        colores_.push_back(std::nullopt); // "auto"
                }
                // Cleared so that a component missing from the next entry counts as 0.
                rojo_ = verde_ = azul_ = 0;
                entradaColor_ = false;
            }
            return;
        case Destino::TablaFuentes:
            if (fuenteActual_ >= 0 && nombreFuente_.size() < 256) {
                if (c == u';')
                    guardarFuente();
                else
                    nombreFuente_.append(c);
            }
            return;
        case Destino::Texto:
            if (saltar_ > 0) {
                --saltar_;
                return;
            }
            caracterTexto(c);
            return;
        }
    }

    // Appends to the last run while the format is unchanged; a new run starts in an empty
    // paragraph, after a picture or when the format differs. Outside the body the character is
    // discarded, so callers need not check the destination.
    void caracterTexto(QChar c)
    {
        if (e_.destino != Destino::Texto)
            return;
        auto& tramos = doc_.parrafos.back().tramos;
        if (tramos.empty() || !tramos.back().imagen.isNull() || !(tramos.back().formato == e_.formato))
            tramos.push_back(TTramoRTF{QString(), e_.formato, QImage()});
        tramos.back().texto.append(c);
    }

    void textoLiteral(const QString& s)
    {
        const Destino d = e_.destino;
        if (d != Destino::Texto)
            return;
        // Line breaks are dropped here too, as in the main loop, so literal text cannot carry one
        // into a run.
        for (QChar c : s) {
            if (c == u'\r' || c == u'\n')
                continue;
            caracterTexto(c);
        }
    }

    // The alignment is written when the paragraph ends, because a word anywhere before \par may
    // still change it. It stays in e_, so the next paragraph keeps it until another word sets it.
    void parrafo()
    {
        doc_.parrafos.back().alineacion = e_.alineacion;
        doc_.parrafos.emplace_back();
    }

    // A reference, so the caller's string must outlive the reader.
    const QString& t_;
    qsizetype i_ = 0;
    TDocumentoRTF doc_;
    Estado e_;
    std::vector<Estado> pila_;
    // Open groups beyond the depth limit; while it is above zero, closing braces reduce it and
    // leave pila_ alone.
    int32_t exceso_ = 0;
    bool abierto_ = false;
    bool primeraDelGrupo_ = false;
    int32_t saltar_ = 0;
    std::vector<std::optional<TColor>> colores_;
    int32_t rojo_ = 0, verde_ = 0, azul_ = 0;
    bool entradaColor_ = false;
    QHash<int32_t, QString> fuentes_;
    // Number of the font entry being read, or -1 when none is open.
    int32_t fuenteActual_ = -1;
    QString nombreFuente_;
    TipoImagen tipoImagen_ = TipoImagen::Ninguno;
    QByteArray datosImagen_;
    // High half of a picture byte waiting for its second digit, or -1.
    int nibble_ = -1;
};

} // namespace

// Line breaks go between paragraphs, with none after the last. A picture counts as one U+FFFC, so
// it keeps a place in the text.
QString TDocumentoRTF::textoPlano() const
{
    QString r;
    for (size_t p = 0; p < parrafos.size(); ++p) {
        if (p > 0)
            r += u'\n';
        for (const TTramoRTF& t : parrafos[p].tramos)
            r += t.imagen.isNull() ? t.texto : QString(QChar(0xFFFC));
    }
    return r;
}

TDocumentoRTF TLectorRTF::leer(const QString& texto)
{
    // The match is exact and at the very first character: a leading space is enough for the input
    // to be taken as plain text.
    if (!texto.startsWith(QStringLiteral("{\\rtf")))
        return textoPlano(texto);
    Lector l(texto);
    return l.leer();
}

// Gives one paragraph per line, with CR LF taken as a single break. "a\r\nb" gives two paragraphs,
// an empty line a paragraph without runs, and empty input one such paragraph.
TDocumentoRTF TLectorRTF::textoPlano(const QString& texto)
{
    TDocumentoRTF d;
    d.parrafos.emplace_back();
    const qsizetype n = texto.size();
    qsizetype inicio = 0;
    auto cerrar = [&](qsizetype fin) {
        if (fin > inicio)
            d.parrafos.back().tramos.push_back(TTramoRTF{texto.mid(inicio, fin - inicio), {}, {}});
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (c == u'\r' || c == u'\n') {
            cerrar(i);
            if (c == u'\r' && i + 1 < n && texto[i + 1] == u'\n')
                ++i;
            d.parrafos.emplace_back();
            inicio = i + 1;
        }
    }
    cerrar(n);
    return d;
}

TDocumentoRTF TLectorRTF::leerMarcadores(const QString& texto, const TFormatoRTF& inicial)
{
    TDocumentoRTF d;
    d.parrafos.emplace_back();
    TFormatoRTF f = inicial;
    auto anadir = [&](QChar c) {
        auto& tramos = d.parrafos.back().tramos;
        if (tramos.empty() || !(tramos.back().formato == f))
            tramos.push_back(TTramoRTF{QString(), f, QImage()});
        tramos.back().texto.append(c);
    };
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = texto[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && texto[i + 1] == u'\n')
                ++i;
            ++i;
            d.parrafos.emplace_back();
            continue;
        }
        if (c == u'\\') {
            qsizetype j = i + 1;
            // Takes up to 8 letters here and up to 3 digits below, enough for the known markers.
            while (j < n && esLetra(texto[j]) && j - i <= 8)
                ++j;
            const QString palabra = texto.mid(i + 1, j - i - 1);
            qsizetype k = j;
            while (k < n && esDigito(texto[k]) && k - j < 3)
                ++k;
            const QString param = texto.mid(j, k - j);
            // A marker must end where the scan stopped: in \b0123 the scan takes 012, the 3 that
            // follows makes this false, and the whole stays text.
            const bool fin = k >= n || !(esLetra(texto[k]) || esDigito(texto[k]));
            bool marcador = fin;
            if (marcador) {
                if (palabra == u"b" && param.isEmpty())
                    f.negrita = true;
                else if (palabra == u"b" && param == u"0")
                    f.negrita = false;
                else if (palabra == u"i" && param.isEmpty())
                    f.cursiva = true;
                else if (palabra == u"i" && param == u"0")
                    f.cursiva = false;
                else if (palabra == u"ul" && param.isEmpty())
                    f.subrayado = true;
                else if (palabra == u"ulnone" && param.isEmpty())
                    f.subrayado = false;
                else
                    marcador = false;
            }
            if (marcador) {
                // Swallows one delimiting space, as in RTF.
                i = (k < n && texto[k] == u' ') ? k + 1 : k;
                continue;
            }
        }
        // For a backslash that starts no marker only the backslash is added; its letters follow on
        // the next turns, so C:\bin comes out unchanged.
        anadir(c);
        ++i;
    }
    return d;
}

} // namespace korvex
