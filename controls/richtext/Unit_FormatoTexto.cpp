/*
 * Puts formatted text into a text editor in small steps: one step changes one property (weight,
 * size, colour, alignment) and a last one places the text. The steps keep their results in the
 * editor itself, as caret format, default font or palette, and texto and documento pick them up
 * from there, so the order of the calls matters. RTF and marker texts are first parsed into
 * paragraphs and runs, which documento then draws over the caret's format. The write mode stays
 * stored between calls and also steers the font steps of the two RTF writers. Without an editor
 * the steps do nothing.
 */
#include "controls/richtext/Unit_FormatoTexto.h"

#include "foundation/utils/Unit_Utils.h"

#include <QAtomicInt>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

namespace korvex {

namespace {

QString lineasComoParrafos(QString t)
{
    // The pair goes first: replacing single CRs before it would turn "a\r\nb" into "a\n\nb", with
    // an empty paragraph between the two lines.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

// Names of the pictures placed in the editors' documents: never a file or network address.
QString nombreImagen()
{
    // One counter serves all editors of the process, so two pictures in one document cannot share
    // a name and replace each other's resource. fetchAndAddRelaxed returns the old value, hence
    // the + 1: the first name ends in 1.
    static QAtomicInt contador;
    return QStringLiteral("korvex-imagen:%1").arg(contador.fetchAndAddRelaxed(1) + 1);
}

} // namespace

// ---- Formatting steps

void TEscrituraEditor::negrita(bool on)
{
    // The same pattern serves the other font steps. Appending merges a format that holds just this
    // one property, so the rest of the caret's format stays; replacing edits a copy of the default
    // font and sets it back, which reaches text whose own format leaves the property unset.
    if (!editor)
        return;
    if (anadir()) {
        QTextCharFormat f;
        f.setFontWeight(on ? QFont::Bold : QFont::Normal);
        editor->mergeCurrentCharFormat(f);
    } else {
        QFont df = editor->document()->defaultFont();
        df.setBold(on);
        editor->document()->setDefaultFont(df);
    }
}

void TEscrituraEditor::subrayado(bool on)
{
    if (!editor)
        return;
    if (anadir()) {
        QTextCharFormat f;
        f.setFontUnderline(on);
        editor->mergeCurrentCharFormat(f);
    } else {
        QFont df = editor->document()->defaultFont();
        df.setUnderline(on);
        editor->document()->setDefaultFont(df);
    }
}

void TEscrituraEditor::tamano(int32_t puntos)
{
    // Zero and negative sizes leave the current size alone, as QFont accepts positive sizes only.
    // The unit is whole points here, against the half points of TFormatoRTF.
    if (!editor || puntos <= 0)
        return;
    if (anadir()) {
        QTextCharFormat f;
        f.setFontPointSize(puntos);
        editor->mergeCurrentCharFormat(f);
    } else {
        QFont df = editor->document()->defaultFont();
        df.setPointSize(puntos);
        editor->document()->setDefaultFont(df);
    }
}

void TEscrituraEditor::fuente(const QString& nombre)
{
    // An empty name means that the font in use stays.
    if (!editor || nombre.isEmpty())
        return;
    if (anadir()) {
        QTextCharFormat f;
        f.setFontFamilies(QStringList{nombre});
        editor->mergeCurrentCharFormat(f);
    } else {
        QFont df = editor->document()->defaultFont();
        df.setFamilies(QStringList{nombre});
        editor->document()->setDefaultFont(df);
    }
}

void TEscrituraEditor::color(TColor color)
{
    if (!editor)
        return;
    if (anadir()) {
        colorSeleccion(color);
    } else {
        // The palette colour shows only where the text has no foreground of its own; a foreground
        // set through colorSeleccion wins over it.
        QPalette pal = editor->palette();
        pal.setColor(QPalette::Text, TUtils::aQColor(color));
        editor->setPalette(pal);
    }
}

// Ignores the write mode and puts the colour in the caret's format. escribirTextoRTFColor needs
// that, because documento builds its runs on the caret's format and not on the palette.
void TEscrituraEditor::colorSeleccion(TColor color)
{
    if (!editor)
        return;
    QTextCharFormat f;
    f.setForeground(TUtils::aQColor(color));
    editor->mergeCurrentCharFormat(f);
}

void TEscrituraEditor::alineacion(int32_t codigo)
{
    if (!editor)
        return;
    Qt::Alignment a;
    switch (codigo) {
    case 1:
        a = Qt::AlignHCenter;
        break;
    case 2:
        a = Qt::AlignRight;
        break;
    case 3:
        a = Qt::AlignLeft;
        break;
    default:
        return;
    }
    if (anadir()) {
        // Works on the block that holds the caret, so in append mode it has to follow texto, which
        // moves the caret into the new line. Called earlier, it would realign the line before.
        QTextCursor c = editor->textCursor();
        QTextBlockFormat b;
        b.setAlignment(a);
        c.mergeBlockFormat(b);
    } else {
        QTextOption o = editor->document()->defaultTextOption();
        o.setAlignment(a);
        editor->document()->setDefaultTextOption(o);
    }
}

void TEscrituraEditor::texto(const QString& texto)
{
    if (!editor)
        return;
    const QString t = lineasComoParrafos(texto);
    if (anadir()) {
        // Read before the caret moves, because a cursor set at the end brings the format found
        // there. The saved format is used for the insertion and set again at the end, so the next
        // append starts from it.
        const QTextCharFormat f = editor->currentCharFormat();
        // In an empty document the text goes straight into the first block, which avoids a blank
        // line at the top.
        QTextCursor c = editor->textCursor();
        c.movePosition(QTextCursor::End);
        // The new line takes over the paragraph format of the line before, as a new paragraph does.
        if (!editor->document()->isEmpty())
            c.insertBlock(c.blockFormat(), f);
        // Line feeds in t start new blocks here, which is why the line ends were unified first.
        c.insertText(t, f);
        editor->setTextCursor(c);
        editor->setCurrentCharFormat(f);
    } else {
        // The whole text in the control's font: no format of earlier appended lines carries over.
        editor->setCurrentCharFormat(QTextCharFormat());
        editor->setPlainText(t); // never read as markup
    }
}

// Replaces the text in either write mode. The caret's format is the base for each text run, and
// the control's font and alignment show through wherever neither the base nor the run sets a
// value.
void TEscrituraEditor::documento(const TDocumentoRTF& doc)
{
    if (!editor)
        return;
    // Must be read before clear(), which can reset the caret's format along with the text.
    const QTextCharFormat base = editor->currentCharFormat();
    QTextDocument* d = editor->document();
    // Clearing the editor resets the document's options; the control's font and alignment stay.
    const QFont fuente = d->defaultFont();
    const QTextOption opcion = d->defaultTextOption();
    editor->clear();
    d->setDefaultFont(fuente);
    d->setDefaultTextOption(opcion);
    QTextCursor c(d);
    bool primero = true;
    // The first paragraph fills the block that clear() leaves. Later ones open a block with an
    // empty block format, so the alignment of one paragraph does not spill into the next and an
    // unset one falls back to the document's default.
    for (const TParrafoRTF& p : doc.parrafos) {
        if (!primero)
            c.insertBlock(QTextBlockFormat(), base);
        primero = false;
        if (p.alineacion) {
            QTextBlockFormat b;
            switch (*p.alineacion) {
            case TAlineacionRTF::Izquierda:
                b.setAlignment(Qt::AlignLeft);
                break;
            case TAlineacionRTF::Centro:
                b.setAlignment(Qt::AlignHCenter);
                break;
            case TAlineacionRTF::Derecha:
                b.setAlignment(Qt::AlignRight);
                break;
            case TAlineacionRTF::Justificado:
                b.setAlignment(Qt::AlignJustify);
                break;
            }
            c.mergeBlockFormat(b);
        }
        for (const TTramoRTF& t : p.tramos) {
            // A run with a picture shows the picture alone; its texto and formato are not used.
            if (!t.imagen.isNull()) {
                const QString nombre = nombreImagen();
                // The image is registered under its name before the insertion, since the document
                // holds only the name and looks the pixels up by it.
                d->addResource(QTextDocument::ImageResource, QUrl(nombre), QVariant(t.imagen));
                QTextImageFormat img;
                img.setName(nombre);
                img.setWidth(t.imagen.width());
                img.setHeight(t.imagen.height());
                c.insertImage(img);
                continue;
            }
            // Bold, italic and underline are written for on and off alike, so a bold base does not
            // leak into a plain run. Size, colour and font replace the base only when the run has
            // them.
            QTextCharFormat f = base;
            f.setFontWeight(t.formato.negrita ? QFont::Bold : QFont::Normal);
            f.setFontItalic(t.formato.cursiva);
            f.setFontUnderline(t.formato.subrayado);
            // Dividing by 2.0 keeps half sizes: 24 gives 12 points, 25 gives 12.5.
            if (t.formato.mediosPuntos)
                f.setFontPointSize(*t.formato.mediosPuntos / 2.0);
            if (t.formato.color)
                f.setForeground(TUtils::aQColor(*t.formato.color));
            if (t.formato.fuente)
                f.setFontFamilies(QStringList{*t.formato.fuente});
            // Line breaks inside a run are line separators, not new paragraphs.
            QString texto = t.texto;
            texto.replace(u'\n', QChar::LineSeparator);
            c.insertText(texto, f);
        }
    }
    // Leaves the caret as it was before the call, so later steps and writers do not inherit the
    // format of the last run.
    editor->setCurrentCharFormat(base);
}

TFormatoRTF TEscrituraEditor::formatoCursor() const
{
    TFormatoRTF r;
    if (!editor)
        return r;
    // A property set in the caret's format wins, otherwise the default font answers; so the result
    // holds in both write modes. Size, colour and font stay unset in the result, and runs built
    // from it take them from documento's base.
    const QTextCharFormat f = editor->currentCharFormat();
    const QFont df = editor->document()->defaultFont();
    r.negrita = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::Bold : df.bold();
    r.cursiva = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : df.italic();
    // Qt stores the underline as an underline style, so both properties are checked before falling
    // back to the font.
    r.subrayado = f.hasProperty(QTextFormat::TextUnderlineStyle) || f.hasProperty(QTextFormat::FontUnderline)
                      ? f.fontUnderline()
                      : df.underline();
    return r;
}

void TEscrituraEditor::limpiar()
{
    if (!editor)
        return;
    QTextDocument* d = editor->document();
    // Saved first and set again after clear(), so an emptied control still writes in the font and
    // alignment set earlier.
    const QFont fuente = d->defaultFont();
    const QTextOption opcion = d->defaultTextOption();
    editor->clear();
    d->setDefaultFont(fuente);
    d->setDefaultTextOption(opcion);
}

// ---- TFormatoTexto

void TFormatoTexto::colorCodigo(int32_t codigo)
{
    // TColor has red in the low byte and blue in the high one, so 0x0000FF is red. A code outside
    // 1 to 4 leaves the colour of the earlier call.
    switch (codigo) {
    case 1:
        e_.color(colorFuente);
        break;
    case 2:
        e_.color(0x000000);
        break;
    case 3:
        e_.color(0x0000FF);
        break;
    case 4:
        e_.color(0xFFFFFF);
        break;
    default:
        break;
    }
}

void TFormatoTexto::escribirTexto(const QString& texto, const QString& fuente, bool negrita, bool subrayado,
                                  int32_t alineacion, int32_t tamLetra, int32_t colorLetra, int32_t formaEscribir)
{
    // The mode comes first because the steps below branch on it. The format steps precede texto,
    // which in append mode inserts with the caret's format, and alineacion comes last because it
    // then aligns the block where texto left the caret.
    e_.formaEscribir = formaEscribir;
    e_.negrita(negrita);
    e_.subrayado(subrayado);
    e_.tamano(tamLetra);
    e_.fuente(fuente);
    colorCodigo(colorLetra);
    e_.texto(texto);
    e_.alineacion(alineacion);
}

void TFormatoTexto::escribirTextoColor(const QString& texto, const QString& fuente, bool negrita, bool subrayado,
                                       int32_t alineacion, int32_t tamLetra, TColor colorLetra,
                                       int32_t formaEscribir)
{
    // Same order of steps as escribirTexto, for the same reasons; the colour is passed directly,
    // so there is no value that means unchanged.
    e_.formaEscribir = formaEscribir;
    e_.negrita(negrita);
    e_.subrayado(subrayado);
    e_.tamano(tamLetra);
    e_.fuente(fuente);
    e_.color(colorLetra);
    e_.texto(texto);
    e_.alineacion(alineacion);
}

void TFormatoTexto::escribirTextoRTF(const QString& texto, const QString& fuente, int32_t tamLetra,
                                     int32_t colorLetra)
{
    e_.tamano(tamLetra);
    e_.fuente(fuente);
    colorCodigo(colorLetra);
    QString rtf = texto;
    // The blank ends the control word: without it "\nab" would read as the unknown word "\parab".
    // The CR LF pair goes first so that one line end gives one paragraph: "a\r\nb" becomes "a\par
    // b".
    rtf.replace(QStringLiteral("\r\n"), QStringLiteral("\\par "));
    rtf.replace(QStringLiteral("\r"), QStringLiteral("\\par "));
    rtf.replace(QStringLiteral("\n"), QStringLiteral("\\par "));
    e_.documento(TLectorRTF::leer(rtf));
}

void TFormatoTexto::escribirTextoRTFColor(const QString& texto, const QString& fuente, int32_t tamLetra,
                                          TColor colorLetra)
{
    e_.tamano(tamLetra);
    e_.fuente(fuente);
    e_.colorSeleccion(colorLetra);
    // The caret's bold, italic and underline are handed over as the starting state, because
    // documento writes these three explicitly for each run; without them a control set to bold
    // would show its unmarked text as normal.
    e_.documento(TLectorRTF::leerMarcadores(texto, e_.formatoCursor()));
}

} // namespace korvex
