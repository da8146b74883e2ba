// The drawing of one cell of the system-overview grid: styles by level, the show/hide-faults button of
// system rows, the open/closed icon of group rows, button-column pictures, fault rows as one ruled box
// across the grid with four fields, message lines and the dotted focus frame.
#include "screens/diagnosis/grids/overview/Unit_ListGridSimpleOverviewSimple.h"

#include "foundation/widgets/UtilsTexto.h"

namespace korvex::overview {

namespace {

// TColor keeps blue in the high byte and red in the low one, the reverse of the #RRGGBB notation:
// 0x00669CD9 reads as #D99C66.
constexpr TColor kGris = 0x00808080;
constexpr TColor kBlanco = 0x00FFFFFF;
constexpr TColor kColorFoco = 0x00669CD9;     // #D99C66
constexpr TColor kTextoCerrado = 0x007D4F20;  // #204F7D

int alineacionQt(TAlineacion a)
{
    return a == acCentrar ? Qt::AlignHCenter : (a == acDerecha ? Qt::AlignRight : Qt::AlignLeft);
}

// A bitmap drawn transparently: the colour of its bottom-left pixel is see-through.
QImage transparente(const QImage& bmp)
{
    // A null image has no pixel to read as key, and one with an alpha channel already carries its
    // own transparency, so both go back untouched.
    if (bmp.isNull() || bmp.hasAlphaChannel())
        return bmp;
    QImage r = bmp.convertToFormat(QImage::Format_ARGB32);
    // The key is copied out first because the loop also clears the bottom-left pixel it came from.
    const QRgb clave = r.pixel(0, r.height() - 1);
    for (int y = 0; y < r.height(); ++y) {
        auto* linea = reinterpret_cast<QRgb*>(r.scanLine(y));
        // Only red, green and blue are compared. Writing 0 clears the alpha too, which is what
        // makes the pixel see-through.
        for (int x = 0; x < r.width(); ++x)
            if ((linea[x] & 0xFFFFFF) == (clave & 0xFFFFFF))
                linea[x] = 0;
    }
    return r;
}

void aplicarEstilo(QFont& f, TFontStyles s)
{
    // All four attributes are written, so one missing from s is switched off, not left as the font
    // had it.
    f.setBold(s & fsBold);
    f.setItalic(s & fsItalic);
    f.setUnderline(s & fsUnderline);
    f.setStrikeOut(s & fsStrikeOut);
}

// The text cut to the width; a text that fits is used unchanged, without measuring its prefixes.
QString cortar(const QFont& f, int32_t ancho, const QString& texto)
{
    if (texto.isEmpty() || QFontMetrics(f).horizontalAdvance(texto) <= ancho)
        return texto;
    return TUtilsTexto::recortarTextoAncho(f, ancho, texto);
}

// The text word-wrapped to the width, as lines; a text on one line that fits is not wrapped.
QStringList envolver(const QFont& f, int32_t ancho, const QString& texto)
{
    if (texto.isEmpty())
        return {};
    // A text with a line break goes to the wrapper even when it would fit, because here it would
    // come back as a single line.
    if (!texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r')) &&
        QFontMetrics(f).horizontalAdvance(texto) <= ancho)
        return {texto};
    return TUtilsTexto::lineasTexto(TUtilsTexto::ajustarTextoAncho(f, ancho, texto));
}

// A solid line from the pen position to (x, y), the end pixel left out, the pen moving there. The lines of
// the fault boxes run along one axis: one span each.
void linea(TLienzo& c, int32_t& px, int32_t& py, int32_t x, int32_t y)
{
    // From (4, 10) down to (4, 20) the span covers y 10 to 19; back up from (4, 20) to (4, 10) it
    // covers 20 to 11. The start pixel is in and the end pixel out in both directions, so chained
    // lines paint each corner once.
    if (px == x && py != y)
        c.fillRect(y > py ? QRect(x, py, 1, y - py) : QRect(x, y + 1, 1, py - y), c.penColor());
    else if (py == y && px != x)
        c.fillRect(x > px ? QRect(px, y, x - px, 1) : QRect(x + 1, y, px - x, 1), c.penColor());
    else if (px != x || py != y) {
        c.moveTo(px, py);
        c.lineTo(x, y);
    }
    px = x;
    py = y;
}

} // namespace

// Right edge, counted from x = 0, of the focus frame that runs round a whole row.
int32_t TListGridSimpleOverviewSimple::anchoFilas() const
{
    int32_t s = 0;
    for (int32_t i = 0; i < ColCount(); ++i)
        s += ColWidths(i);
    return s;
}

// Walks the four sides clockwise from the top-left corner, alternating k and black; R and B lie
// just outside the frame. The pattern depends on the frame's corners and not on the cell being
// drawn, so cells of one row that repeat the call put the same colour on the same pixel.
void TListGridSimpleOverviewSimple::dibujarFoco(TLienzo& c, int32_t L, int32_t T, int32_t R, int32_t B, TColor k)
{
    // With horizontal grid lines on, the frame ends one pixel higher and leaves the row's line
    // visible.
    const int32_t Bp = (Options() & goHorzLine) ? B - 1 : B;
    int32_t contador = 0;
    auto punto = [&](int32_t x, int32_t y) {
        c.pixel(x, y, contador % 2 == 0 ? k : clBlack);
        ++contador;
    };
    for (int32_t x = L; x <= R - 1; ++x)
        punto(x, T);
    // Each corner is painted by both sides that meet there, and the extra step keeps its colour.
    // With a top side 4 pixels wide the corner is dot 3, black; the counter then goes from 4 to 5,
    // so the right side starts on the same pixel in black again.
    ++contador;
    for (int32_t y = T; y <= Bp - 1; ++y)
        punto(R - 1, y);
    ++contador;
    for (int32_t x = R - 1; x >= L; --x)
        punto(x, Bp - 1);
    ++contador;
    for (int32_t y = Bp - 1; y >= T; --y)
        punto(L, y);
}

void TListGridSimpleOverviewSimple::DrawCell(int32_t ACol, int32_t ARow, QRect ARect, TGridDrawState AState)
{
    // A grid without columns, or a column index with no TColumna behind it, draws nothing;
    // dibujarCelda indexes listaColumnas without a further check.
    if (listaColumnas.empty() || ACol < 0 || ACol >= int32_t(listaColumnas.size()))
        return;
    TDiagnosisStringGrid::DrawCell(ACol, ARow, ARect, AState);
    dibujarCelda(ACol, ARow, ARect);
}

// Draws in layers: colours and font, background, grid line, then the content for the kind of row,
// and the focus frame last so that nothing covers it. Later steps rely on the brush and font left
// by earlier ones.
void TListGridSimpleOverviewSimple::dibujarCelda(int32_t ACol, int32_t ARow, QRect ARect)
{
    TLienzo* lienzo = Canvas();
    if (!lienzo)
        return;
    TLienzo& cv = *lienzo;
    const TColumna& c = *listaColumnas[size_t(ACol)];
    // QRect's right() and bottom() name the last pixel inside, so one is added; from here on R and
    // B are the first pixel outside and R - L is the width.
    int32_t L = ARect.left(), T = ARect.top(), R = ARect.right() + 1, B = ARect.bottom() + 1;
    const int32_t H = B - T;
    // The shared pointer is held for the whole call, which keeps the raw pointer o valid.
    const TObjetoGridSimplePtr oPtr = getObjeto(ARow);
    const TObjetoGridSimple* o = oPtr.get();
    const bool seleccionada = ARow == FItemIndex && FRowFocus;

    // 1-2. Pen, font and the colours of the selected row.
    cv.setPenDotted(false);
    // The font is set anew for each cell because the steps below change its size and style in
    // place through fontRef.
    cv.setFont(font());
    cv.setFontColor(FontColor());
    if (seleccionada) {
        cv.setBrushColor(FFocusColorLista);
        cv.setFontColor(FFocusFontColorLista);
        if (o) {
            // This sets italic from the focus style, so the italic of a colorEspecial row has to
            // be added after it.
            aplicarEstilo(cv.fontRef(), FFocusFontStyle);
            if (o->colorEspecial)
                cv.fontRef().setItalic(true);
        }
    } else {
        cv.setBrushColor(Color());
    }

    // 3. The row's style and background.
    bool ocultarLinea = false;
    bool hojaHija = false;
    QString texto;
    if (o) {
        // A row that has a parent but no children of its own.
        hojaHija = o->nodoPadre && o->objetosHijos.empty();
        texto = o->getValor(ACol);
        // A level outside the style list gives a null style, and the row then keeps the grid's own
        // font.
        const TParentStylePtr s =
            o->nivel >= 0 && o->nivel < int32_t(listaEstilosPadres.size()) ? listaEstilosPadres[size_t(o->nivel)] : nullptr;
        if (s) {
            // The level's colours apply only while row focus is on and the row is not the selected
            // one, whose focus colours set above must survive.
            if (FRowFocus && !seleccionada) {
                cv.setBrushColor(s->color);
                if (o->colorEspecial) {
                    cv.setFontColor(kGris);
                    cv.fontRef().setItalic(true);
                } else {
                    cv.setFontColor(s->FontColor);
                    cv.fontRef().setItalic(false);
                }
            }
            // Bold and size come from the level even on the selected row; a size of 0 or less
            // keeps that of the grid font.
            cv.fontRef().setBold(s->bold);
            if (s->size > 0)
                cv.fontRef().setPointSize(s->size);
            ocultarLinea = s->HideVerticalLine;
        } else if (pareceError(*o) && o->textos.size() > 1) {
            // This also replaces the focus colour of a selected fault row: the strip outside its
            // box keeps the grid background, and dibujarError colours the inside.
            cv.setBrushColor(Color());
        }
    }
    cv.fillRect(QRect(L, T, R - L, H));

    // 4. Vertical grid line.
    if ((Options() & goVertLine) && (hojaHija || !ocultarLinea) && width() > R) {
        // Leaf rows under a parent get the line even where their level hides it; a column reaching
        // the widget's right edge gets none.
        cv.setPenColor(FGridColor);
        cv.moveTo(R - 1, T);
        cv.lineTo(R - 1, B - 1);
    }
    // A row without an object ends here, with its background and grid line only.
    if (!o)
        return;

    const bool conFoco = FRowFocus && FDrawRectFocus && hasFocus();
    // The frame goes round the row at FItemIndex. If no object is there, the first row below the
    // fixed ones is framed in white, so the keyboard focus still shows.
    auto foco = [&](int32_t fl, int32_t ft, int32_t fr, int32_t fb) {
        if (!conFoco)
            return;
        if (getObjeto(FItemIndex)) {
            if (ARow == FItemIndex)
                dibujarFoco(cv, fl, ft, fr, fb, kColorFoco);
        } else if (ARow == FixedRows()) {
            dibujarFoco(cv, fl, ft, fr, fb, kBlanco);
        }
    };
    const int flags = alineacionQt(c.alineacion);

    if (pareceError(*o) && o->textos.size() == 1) {
        // 5. A message line: italics, one point smaller than the rows of the level above.
        L += c.margen;
        R -= c.margen;
        // With a style of size 10 at the level above, the message is set in 9 points. The test for
        // a size over 1 keeps the result at 1 or more.
        const int32_t arriba = o->nivel - 1;
        if (arriba >= 0 && arriba < int32_t(listaEstilosPadres.size()) && listaEstilosPadres[size_t(arriba)]->size > 1)
            cv.fontRef().setPointSize(listaEstilosPadres[size_t(arriba)]->size - 1);
        cv.fontRef().setItalic(true);
        const int32_t top = T + (H - cv.textHeight(texto)) / 2;
        cv.drawText(QRect(L, top, R - L, B - top), flags | Qt::AlignTop,
                    cortar(cv.font(), R - L, texto));
        foco(0, T, anchoFilas(), B);
        return;
    }
    if (pareceError(*o)) {
        // 6. A fault: one box across the grid, the same in every column; each cell paints its own part
        // of it, so that no text is drawn twice over itself.
        cv.painter().save();
        // The clip is intersected with the one already on the painter, so it can only shrink it;
        // restore then removes it before the next cell.
        cv.painter().setClipRect(QRect(ARect.left(), T, ARect.width(), H), Qt::IntersectClip);
        dibujarError(cv, *o, ARow, T, B, ARect.left(), ARect.right() + 1);
        cv.painter().restore();
        return;
    }

    // 7. Any other row.
    L += c.margen;
    R -= c.margen;
    // The indent applies to the first column only: with a margin of 5, a level 2 row starts at 5 +
    // 40 = 45 pixels.
    if (ACol == 0)
        L += 4 * c.margen * o->nivel;
    if (ACol == 1 && o->nivel == 1 && mostrarBoton) {
        if (!hojaHija) {
            // Picture and caption name the action, not the state: an open row offers to close, a
            // closed one to open.
            const bool abierto = o->nodoAbierto;
            const QImage& img = abierto ? FIconCloseError : FIconOpenError;
            cv.setFontColor(abierto ? kBlanco : kTextoCerrado);
            if (!img.isNull()) {
                int32_t x = L;
                if (c.alineacion == acCentrar)
                    x = L + ((R - L) - img.width()) / 2;
                else if (c.alineacion == acDerecha)
                    x = R - img.width();
                cv.painter().drawImage(x, T + (H - img.height()) / 2, img);
            }
            // The caption is drawn over the picture, so its background must not be filled; the
            // brush is made solid again afterwards.
            cv.setBrushClear(true);
            QFont f = cv.font();
            f.setFamily(FFontButton.family());
            // QFont reports a pixel size of -1 when its size was given in points, so the size is
            // copied in whichever unit the button font uses.
            if (FFontButton.pixelSize() > 0)
                f.setPixelSize(FFontButton.pixelSize());
            else
                f.setPointSizeF(FFontButton.pointSizeF());
            f.setBold(FFontButton.bold());
            f.setItalic(FFontButton.italic());
            f.setUnderline(FFontButton.underline());
            f.setStrikeOut(FFontButton.strikeOut());
            cv.setFont(f);
            const QString caption = abierto ? FOcultarErrores : FMostrarErrores;
            const int32_t top = T + (H - cv.textHeight(caption)) / 2;
            cv.drawText(QRect(L, top, R - L, B - top), flags | Qt::AlignTop,
                        cortar(cv.font(), R - L, caption));
            cv.setBrushClear(false);
        }
    } else if (ACol == 1 && o->nivel == 0) {
        // Only the last column can hold the icon, and only for a group with children. The text of
        // this cell is not drawn in either case.
        if (!o->objetosHijos.empty() && ACol == int32_t(listaColumnas.size()) - 1) {
            const QImage& img = o->nodoAbierto ? FIconRootClose : FIconRootOpen;
            if (img.height() > 0)
                cv.painter().drawImage(R + 5 - img.width(), T + (H - img.height()) / 2, transparente(img));
        }
    } else if (c.tipoColumna == tcBoton) {
        // The picture appears for the value "1" alone; any other value leaves the cell empty.
        if (texto == QLatin1String("1") && !c.imagen.isNull())
            cv.painter().drawImage(L, T + (H - c.imagen.height()) / 2, c.imagen);
    } else {
        const int32_t top = T + (H - cv.textHeight(texto)) / 2;
        cv.drawText(QRect(L, top, R - L, B - top), flags | Qt::AlignTop,
                    cortar(cv.font(), R - L, texto));
    }
    foco(0, T, anchoFilas(), B);
}

// Runs once for each column of the row, with the same box every time: positions come from
// ClientWidth and the fixed field widths, not from the columns. celdaL and celdaR are the cell's
// edges and only serve to skip fields that lie elsewhere; the caller's clip cuts those that cross
// an edge.
void TListGridSimpleOverviewSimple::dibujarError(TLienzo& cv, const TObjetoGridSimple& o, int32_t ARow, int32_t T,
                                                 int32_t B, int32_t celdaL, int32_t celdaR)
{
    // The cell paints only its part of the box: a field outside it is not laid out.
    auto enCelda = [&](int32_t izq, int32_t der) { return der > celdaL && izq < celdaR; };
    const int32_t m = FMargenError;
    const int32_t L0 = m, R0 = ClientWidth() - m;
    const TObjetoGridSimplePtr arriba = getObjeto(ARow - 1);
    // True when the box must draw its own top line. A sub-entry (level 3), or a row right below
    // another fault, uses the bottom line of the box above.
    const bool primera =
        !(o.nivel == 3 || (arriba && (arriba->nivel == 2 || arriba->nivel == 3) && arriba->textos.size() > 1));
    const bool seleccionada = ARow == FItemIndex && FRowFocus;

    // a. The outer box; a following box shares the bottom line of the one above.
    if (width() > R0) {
        cv.setPenColor(FGridColor);
        // The path goes down the left side, along the bottom and up the right. The first box
        // closes along its top; a following one goes up to T - 1, since the end pixel is left out
        // and row T would otherwise miss its dot.
        int32_t x = L0, y = T;
        linea(cv, x, y, L0, B - 1);
        linea(cv, x, y, R0 - 1, B - 1);
        if (primera) {
            linea(cv, x, y, R0 - 1, T);
            linea(cv, x, y, L0, T);
        } else {
            linea(cv, x, y, R0 - 1, T - 1);
        }
    }
    // b. The inner box.
    const int32_t IL = L0 + 1, IR = R0 - 1, IT = primera ? T + 1 : T, IB = B - 1;
    // Only the inside is filled, so the box lines just drawn stay. With T 40 and B 60 it spans
    // rows 41 to 58 in a first box and 40 to 58 in a following one.
    if (seleccionada)
        cv.fillRect(QRect(IL, IT, IR - IL, IB - IT), FFocusColorLista);
    const int32_t altoInterior = IB - IT;
    // Centres the wrapped block by height and stops at the first line that would start at or below
    // the bottom. With 40 pixels inside and two lines of 15, the block starts 5 below the top. An
    // empty text draws nothing.
    auto envuelto = [&](int32_t izq, int32_t der, const QString& t) {
        if (!enCelda(izq, der))
            return;
        const int32_t ancho = std::max(0, der - izq);
        const QStringList lineas = envolver(cv.font(), ancho, t);
        const int32_t alto = cv.textHeight(QStringLiteral("Ag"));
        int32_t top = IT + (altoInterior - alto * int32_t(std::max<qsizetype>(1, lineas.size()))) / 2;
        for (const QString& linea : lineas) {
            if (top >= IB)
                break;
            cv.drawText(QRect(izq, top, ancho, IB - top), Qt::AlignLeft | Qt::AlignTop, linea);
            top += alto;
        }
    };
    auto separador = [&](int32_t x) {
        cv.setPenColor(FGridColor);
        int32_t px = x, py = IT;
        linea(cv, px, py, x, IB);
    };

    // c. Code, with the open/closed icon of a fault that has sub-entries.
    int32_t codL = IL + m;
    // The right edge is fixed before a sub-entry's indent is added to codL, so the indent narrows
    // the code field and the separators of all the boxes stay in line.
    const int32_t codR = codL + FWidthCodigoError;
    if (o.nivel == 2 && !o.objetosHijos.empty()) {
        const QImage& img = o.nodoAbierto ? FIconRootClose : FIconRootOpen;
        if (img.height() > 0)
            cv.painter().drawImage(codL, IT + (altoInterior - img.height()) / 2, transparente(img));
    } else if (o.nivel == 3) {
        codL += FIconRootOpen.width() + m;
    }
    envuelto(codL, codR, o.getValor(0));
    // d-e. Description.
    const int32_t sep1 = codR + m;
    separador(sep1);
    const int32_t desL = sep1 + m + 1;
    // Laid out from the right: 5 * m + 2 is the margin after the occurrence, one on each side of
    // two separators, and their two pixels. With IR 600, m 5, presence 100 and occurrence 60, desR
    // is 413, the separators stand at 418 and 529, presence takes 424 to 524 and occurrence 535 to
    // 595.
    const int32_t desR = IR - FWidthColPresencia - FWidthOcurrenciaError - 5 * m - 2;
    envuelto(desL, desR, o.getValor(1));
    const int32_t sep2 = desR + m;
    separador(sep2);
    // f. Presence, coloured like a traffic light except on the selected row.
    const int32_t preL = sep2 + m + 1;
    const int32_t preR = IR - 3 * m - 1 - FWidthOcurrenciaError;
    const QString codigo = o.getValor(2);
    QString presencia;
    // The colour starts as the row's own, so "-99" is written in it, and an unknown code leaves
    // the field empty.
    TColor color = cv.fontColor();
    const TColor anterior = cv.fontColor();
    if (codigo == QLatin1String("0")) {
        presencia = FErrorNoPresente;
        color = FColorErrorNoPresente;
    } else if (codigo == QLatin1String("1")) {
        presencia = FErrorPresente;
        color = FColorErrorPresente;
    } else if (codigo == QLatin1String("2")) {
        presencia = FErrorOthers;
        color = FColorErrorOthers;
    } else if (codigo == QLatin1String("-99")) {
        presencia = QStringLiteral("DEMO");
    }
    if (!seleccionada)
        cv.setFontColor(color);
    // Presence and occurrence are single lines; measuring a fixed sample gives both the same top
    // whatever their text.
    const int32_t topLinea = IT + (altoInterior - cv.textHeight(QStringLiteral("Ag"))) / 2;
    if (enCelda(preL, preR))
        cv.drawText(QRect(preL, topLinea, std::max(0, preR - preL), IB - topLinea), Qt::AlignLeft | Qt::AlignTop,
                    cortar(cv.font(), preR - preL, presencia));
    // The traffic-light colour must not reach the occurrence written below.
    cv.setFontColor(anterior);
    separador(preR + m);
    // g. Occurrence.
    const int32_t ocuL = IR - m - FWidthOcurrenciaError, ocuR = IR - m;
    if (enCelda(ocuL, ocuR))
        cv.drawText(QRect(ocuL, topLinea, std::max(0, ocuR - ocuL), IB - topLinea), Qt::AlignHCenter | Qt::AlignTop,
                    cortar(cv.font(), ocuR - ocuL, o.getValor(3)));
    // h. The focus frame around the inner box.
    if (FRowFocus && FDrawRectFocus && hasFocus()) {
        // Same choice of row as in dibujarCelda, but the frame follows the inner box and not the
        // full row width.
        if (getObjeto(FItemIndex)) {
            if (ARow == FItemIndex)
                dibujarFoco(cv, IL, IT, IR, IB, kColorFoco);
        } else if (ARow == FixedRows()) {
            dibujarFoco(cv, IL, IT, IR, IB, kBlanco);
        }
    }
}

} // namespace korvex::overview
