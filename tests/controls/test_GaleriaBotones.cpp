// The gallery of the buttons and the rich-text writers: every control in each of its styles and states,
// saved as PNG files under the build folder's "gallery/" for review.
#include "ApoyoBotones.h"
#include "Galeria.h"

#include "controls/buttons/Unit_BitBtnFunction.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/buttons/Unit_RoundButton.h"
#include "controls/richtext/Unit_FormatoTexto.h"
#include "controls/richtext/Unit_RxFormatoTexto.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// A picture of a button face in the template's manner: a rounded plate in one colour with a darker rim.
QImage placa(int w, int h, QRgb color)
{
    // The alpha format leaves the corners outside the rounded rim see-through. A new QImage holds
    // undefined pixels, so the transparent fill has to come before the painting.
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(color));
    p.setPen(QColor(color).darker(140));
    // The half-pixel offset centres the one-pixel pen on pixel centres: for 168 x 36 the rim runs
    // from 0.5 to 167.5 and from 0.5 to 35.5, so it stays sharp and inside the picture.
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
    return img;
}

QImage icono(QRgb color)
{
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(color));
    p.setPen(Qt::NoPen);
    // Covers pixels 1 to 14 both ways, which keeps a one-pixel transparent margin in the 16 x 16
    // icon.
    p.drawEllipse(QRect(1, 1, 14, 14));
    return img;
}

// Moves the real cursor to the centre and also sends the enter event straight to the widget, so
// the hover look does not wait for the platform to report the move.
void mirarEncima(QWidget& w)
{
    QCursor::setPos(w.mapToGlobal(QPoint(w.width() / 2, w.height() / 2)));
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&w, &e);
}

// Keeps what guardarEnGaleria returns, which the tests use at their end as the file path to check
// that the picture was written.
void guardar(std::vector<QString>& escritos, const QString& nombre, const QImage& img)
{
    escritos.push_back(guardarEnGaleria(nombre, img));
}

enum class Estado { Normal, Encima, Pulsado, Enclavado, Inhabilitado, Foco };
// The text becomes the end of the file name. A new entry adds three image button files, two round
// button files and, unless its loop skips it, two bit button files, so the total expected at the
// end of the Botones test changes with this list.
const std::vector<std::pair<Estado, QString>> kEstados = {
    {Estado::Normal, "normal"},   {Estado::Encima, "encima"},       {Estado::Pulsado, "pulsado"},
    {Estado::Enclavado, "enclavado"}, {Estado::Inhabilitado, "inhabilitado"}, {Estado::Foco, "foco"}};

// Puts a fresh button into a state, as the user or the screen gets it there.
template <typename B>
void ponerEstado(VentanaPrueba& v, B& b, Estado e)
{
    // Encima leaves the real cursor over a button, and the next window may open in the same place;
    // moving it away first keeps the hover look out of the other states.
    cursorFuera();
    switch (e) {
    case Estado::Normal:
        break;
    case Estado::Encima:
        mirarEncima(b);
        break;
    case Estado::Pulsado:
        pulsar(b, 5, 5);
        break;
    case Estado::Enclavado:
        // The group comes before the click, so that the click already finds the button in a group;
        // the latched state is reached through the click and not set directly.
        b.setGroupIndex(1);
        clic(b);
        break;
    case Estado::Inhabilitado:
        b.setEnabled(false);
        break;
    case Estado::Foco:
        // Focus goes through the window helper; this is the one state that needs the window
        // argument.
        v.enfocar(b);
        break;
    }
}

} // namespace

TEST(Galeria, Botones)
{
    std::vector<QString> escritos;
    // The plates measure 168 x 36, the size given to the image button below, and their fills all
    // differ, so a saved picture tells which background was drawn. These are QRgb values, red
    // first, unlike the TColor values passed to the colour setters, which have blue first.
    const QImage fondo = placa(168, 36, 0xFFEBEBEB), fondoAbajo = placa(168, 36, 0xFFD2D2D2),
                 fondoDis = placa(168, 36, 0xFFC9C7BA), fondoEncima = placa(168, 36, 0xFFF5E6C8),
                 fondoSel = placa(168, 36, 0xFF9CC8F0);
    // The buttons receive the addresses of these icons, so they are declared outside the loops and
    // outlive the image and round buttons built there.
    const QImage glyph = icono(0xFF3C74C0), glyphAbajo = icono(0xFF204080), glyphDis = icono(0xFFA0A0A0);

    // Image button: the three styles in every state.
    {
    using namespace Unit_ImageButton;
    for (auto [estilo, nombreEstilo] : std::vector<std::pair<TRoundButtonStyle, QString>>{
             {rbButton3D, "3d"}, {rbImagen, "imagen"}, {rbThemed, "tema"}}) {
        for (const auto& [estado, nombreEstado] : kEstados) {
            // A new window and button for each picture, so that no latch, focus or disabled state
            // carries over to the next one.
            VentanaPrueba v(QSize(200, 60));
            // Declared after the window and so destroyed before it. In the other order the parent
            // would try to delete a child that lives on the stack.
            TImageButton b(v.padre());
            b.resize(168, 36);
            b.setStyle(estilo);
            b.setFont(TFont(fuenteArial(16), clBlack));
            b.setAlignment(taCenter);
            b.setCaption("Diagnosis");
            b.setFunctionCaption("F10");
            b.setColor(0x00EBEBEB);
            b.setColorWhenDown(0x00D2D2D2);
            b.setLightColor(clWhite);
            b.setShadowColor(TColor(0x00743C00));
            b.setBackground(fondo);
            b.setBackgroundDown(fondoAbajo);
            b.setBackgroundDisabled(fondoDis);
            b.setBackgroundOver(fondoEncima);
            b.setBackgroundSelected(fondoSel);
            b.setGlyph(&glyph);
            b.setGlyphDown(&glyphAbajo);
            b.setGlyphDisabled(&glyphDis);
            b.show();
            QApplication::processEvents();
            // Comes after show() and the event round because focus and mouse input need a visible
            // widget, and just before the rendering so that nothing changes the state in between.
            ponerEstado(v, b, estado);
            guardar(escritos, "ImageButton_" + nombreEstilo + "_" + nombreEstado, renderizar(b));
        }
    }
    }

    // Round button: 3D with and without a flat band, pictures centred and stretched, a row of tabs.
    {
        using namespace Unit_RoundButton;
        for (const auto& [estado, nombreEstado] : kEstados) {
            for (int percent : {0, 40}) {
                VentanaPrueba v(QSize(200, 60));
                TRoundButton b(v.padre());
                b.resize(120, 36);
                b.setFont(TFont(fuenteArial(16), clBlack));
                b.setAlignment(taCenter);
                b.setCaption("Reset");
                b.setLightColor(clWhite);
                // TColor order is blue, green, red: 0x00C08040 is red 0x40, green 0x80, blue 0xC0,
                // a medium blue.
                b.setColor(0x00C08040);
                b.setDarkColor(0x00602000);
                b.setHotLightColor(clWhite);
                b.setHotColor(0x00E0A060);
                b.setHotDarkColor(0x00804020);
                b.setDownLightColor(0x00C08040);
                b.setDownColor(0x00804020);
                b.setDownDarkColor(0x00401000);
                b.setDisabledLightColor(0x00E0E0E0);
                b.setDisabledColor(0x00C0C0C0);
                b.setDisabledDarkColor(0x00909090);
                b.setSelectLightColor(0x00FFE0C0);
                b.setSelectColor(0x00FFA040);
                b.setSelectDarkColor(0x00805020);
                b.setPercent(int8_t(percent));
                b.setGlyph(&glyph);
                b.show();
                QApplication::processEvents();
                // Focus gets no picture for this button: its pass is prepared as Normal and then
                // not saved. That leaves five states for each of the two percents, ten files.
                ponerEstado(v, b, estado == Estado::Foco ? Estado::Normal : estado);
                if (estado != Estado::Foco)
                    guardar(escritos, QString("RoundButton_3d_percent%1_%2").arg(percent).arg(nombreEstado),
                            renderizar(b));
            }
        }
        for (auto [modo, nombreModo] : std::vector<std::pair<TRoundButtonBackgroundStyle, QString>>{
                 {rbbsNormal, "normal"}, {rbbsStretchHorz, "estirado_horz"}, {rbbsStretchVert, "estirado_vert"}}) {
            VentanaPrueba v(QSize(300, 100));
            TRoundButton b(v.padre());
            // Both sizes exceed the 40 x 30 plate in width and height, so centring and stretching
            // look different in the saved picture. The vertical case gets a tall button, 60 x 80,
            // to give the stretch room.
            b.resize(modo == rbbsStretchVert ? 60 : 240, modo == rbbsStretchVert ? 80 : 36);
            b.setStyle(rbImagen);
            b.setBackgroundStyle(modo);
            const QImage pieza = placa(40, 30, 0xFF9CC8F0);
            b.setBackground(&pieza);
            b.setFont(TFont(fuenteArial(14), clBlack));
            b.setAlignment(taCenter);
            b.setCaption("OK");
            b.show();
            QApplication::processEvents();
            guardar(escritos, "RoundButton_imagen_" + nombreModo, renderizar(b));
        }
        VentanaPrueba v(QSize(400, 60));
        // The tabs sit in a container of their own so that the whole row can be rendered as one
        // picture; its width is three tabs of 120.
        QWidget fila(v.padre());
        fila.resize(360, 30);
        fila.show();
        // Declared after the container, so the tabs are destroyed first and leave their parent.
        // Otherwise the container would delete them and the unique_ptr would delete them again.
        std::vector<std::unique_ptr<TRoundButton>> tabs;
        for (int i = 0; i < 3; ++i) {
            auto t = std::make_unique<TRoundButton>(&fila);
            t->setGeometry(i * 120, 0, 120, 30);
            t->setStyle(rbTab);
            // Tab positions count from 1: with three tabs the loop gives 1, 2 and 3.
            t->setIndexTab(i + 1);
            t->setTotalTabs(3);
            t->setGroupIndex(5);
            t->setColor(clWhite);
            t->setDisabledColor(0x00D8D8D8);
            t->setTabBorderColor(0x00743C00);
            t->setFont(TFont(fuenteArial(14), clBlack));
            t->setAlignment(taCenter);
            t->setCaption(QString("Tab %1").arg(i + 1));
            t->show();
            tabs.push_back(std::move(t));
        }
        QApplication::processEvents();
        for (int activa = 0; activa < 3; ++activa) {
            // The row is reused, so each picture follows from the clicks before it. Nothing here
            // lifts the tab clicked earlier; that is left to the group index the three share.
            clic(*tabs[activa]);
            guardar(escritos, QString("RoundButton_pestanas_activa%1").arg(activa + 1), renderizar(fila));
        }
    }

    // Bit button with function caption: a text button and a picture button, in each state.
    {
        using namespace Unit_BitBtnFunction;
        QImage grande(64, 48, QImage::Format_RGB32);
        grande.fill(0xFF808000);
        {
            QPainter p(&grande);
            p.setBrush(QColor(0x3C, 0x74, 0xC0));
            p.drawRect(8, 8, 48, 32);
        }
        // The trip through greyscale drops the colour, and the way back gives the disabled picture
        // the same format as the normal one.
        QImage grandeDis = grande.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
        for (const auto& [estado, nombreEstado] : kEstados) {
            for (bool imagen : {false, true}) {
                VentanaPrueba v(QSize(300, 150));
                TBitBtnFunction b(v.padre());
                b.resize(imagen ? 200 : 182, imagen ? 113 : 37);
                b.setFont(TFont(fuenteArial(14), clBlack));
                b.setCaption(imagen ? "VIN" : "Favoritos");
                b.setFunctionCaption(imagen ? "F2" : "ALT+F9");
                TFont ff(QFont("Tahoma"), clGray);
                // A size in pixels keeps the small caption at the same height whatever the screen
                // resolution.
                ff.font.setPixelSize(9);
                b.setFunctionFont(ff);
                if (imagen) {
                    b.setGlyph(grande);
                    b.setGlyphDisabled(grandeDis);
                    b.setLayout(blGlyphBottom);
                }
                b.show();
                QApplication::processEvents();
                // States are set by direct calls here. Normal matches no branch and is saved as
                // built; the two skipped states leave four, times text and picture, eight files.
                if (estado == Estado::Pulsado)
                    b.setDown(true);
                else if (estado == Estado::Inhabilitado)
                    b.setEnabled(false);
                else if (estado == Estado::Foco)
                    v.enfocar(b);
                else if (estado == Estado::Encima || estado == Estado::Enclavado)
                    continue; // the bit button has no hot or latched look of its own
                guardar(escritos, QString("BitBtnFunction_%1_%2").arg(imagen ? "imagen" : "texto", nombreEstado),
                        renderizar(b));
            }
        }
    }

    // EXPECT rather than ASSERT, so that one missing or empty file does not hide the others.
    for (const QString& f : escritos) {
        EXPECT_TRUE(QFileInfo(f).isFile()) << f.toStdString();
        EXPECT_GT(QFileInfo(f).size(), 0) << f.toStdString();
    }
    // Image button 3 styles x 6 states, round button 2 x 5 + 3 pictures + 3 tab rows, bit button 2 x 4.
    EXPECT_EQ(escritos.size(), size_t(18 + 10 + 3 + 3 + 8));
}

TEST(Galeria, TextoEnriquecido)
{
    std::vector<QString> escritos;
    auto editor = [](VentanaPrueba& v) {
        // Owned by its Qt parent and deleted with the window, so the callers never delete it.
        auto* e = new QTextEdit(v.padre());
        // Read-only stops the user's typing, not writes made by code, so the writers still work on
        // it.
        e->setReadOnly(true);
        e->setGeometry(0, 0, 420, 220);
        e->show();
        return e;
    };
    {
        // The message writer: lines appended with their codes, then one replaced text.
        VentanaPrueba v(QSize(440, 240));
        QTextEdit* e = editor(v);
        TFormatoTexto f;
        f.establecerEditor(e);
        // Sets the colour that code 1 selects, so it must precede the first write. 0x00875617
        // shows as red 0x17, green 0x56, blue 0x87.
        f.setColorFuente(0x00875617);
        f.escribirTexto("Centrado en colorFuente, negrita", "Arial", true, false, 1, 12, 1, 1);
        f.escribirTexto("A la derecha, subrayado, rojo", "Arial", false, true, 2, 11, 3, 1);
        f.escribirTexto("A la izquierda, negro", "Arial", false, false, 3, 10, 2, 1);
        // Alignment code 4 and colour code 0 keep what the line before had, so this one also comes
        // out left-aligned and black, with its markup shown as plain characters.
        f.escribirTexto("<b>Marcado</b> {\\rtf1 \\b tal cual}", "Arial", false, false, 4, 10, 0, 1);
        QApplication::processEvents();
        guardar(escritos, "FormatoTexto_anadir", renderizar(*e));
        // Mode 0 drops the four lines above and formats the whole control. The mode also stays in
        // force for the two writers below, which take none themselves and therefore replace the
        // text too.
        f.escribirTexto("Reemplazado: todo el texto\r\nen la fuente del control", "Tahoma", true, false, 1, 13, 3, 0);
        QApplication::processEvents();
        guardar(escritos, "FormatoTexto_reemplazar", renderizar(*e));
        // The text starts in the bold left by the replacing write, so "Pulse" is bold as well
        // until "\b0" ends it. A marker swallows one blank after it, hence the double blanks where
        // one has to remain.
        f.escribirTextoRTFColor("Pulse \\b F10\\b0  para \\i seguir\\i0  o \\ul salir\\ulnone .", "Arial", 12,
                                0x00000000);
        QApplication::processEvents();
        guardar(escritos, "FormatoTexto_marcadores", renderizar(*e));
        // Sizes are in half points: "\fs32" gives 16 points and "\fs20" gives 10. "\cf1" picks the
        // first colour after the empty entry, and the word the reader does not know stays visible
        // as text.
        f.escribirTextoRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red200\\green0\\blue0;}\\pard\\qc"
                           "\\fs32\\b T\\'edtulo\\b0\\par\\pard\\fs20 Texto \\cf1 rojo\\cf0 , \\i cursiva\\i0 , "
                           "\\ul subrayado\\ulnone  y \\objdata desconocido.\\par}",
                           "Arial", 10, 2);
        QApplication::processEvents();
        guardar(escritos, "FormatoTexto_rtf", renderizar(*e));
    }
    {
        // The help writer: a document of runs and a picture.
        VentanaPrueba v(QSize(440, 240));
        QTextEdit* e = editor(v);
        // The function supplies the colour for code 1, used by the last write of this block:
        // 0x00800000 is a dark blue.
        TRxFormatoTexto rx([] { return std::optional<TColor>(0x00800000); });
        rx.establecerEditor(e);
        QImage img(120, 40, QImage::Format_RGB32);
        img.fill(0xFF3C74C0);
        {
            QPainter p(&img);
            p.setPen(Qt::white);
            p.drawText(img.rect(), Qt::AlignCenter, "imagen");
        }
        // Starting empties the pending document, the insertions add to it in order, and nothing
        // reaches the editor until escribirDocRTF.
        rx.iniciarDocRTF();
        // The size is text in half points, so "28" means 14 points, and the "20" and "18" below
        // mean 10 and 9.
        rx.insertarTextoDocRTF("Conector X1", true, false, "28");
        rx.insertarImagenDocRTF(img);
        rx.insertarTextoDocRTF("Pin 4: masa", false, true, "20");
        rx.insertarTextoDocRTF("Nota: {\\b literal}", false, false, "18");
        rx.escribirDocRTF();
        QApplication::processEvents();
        guardar(escritos, "RxFormatoTexto_documento", renderizar(*e));
        // Mode 0 again, so the document with its picture gives way to this single line.
        rx.escribirTexto("Azul oscuro de la plantilla", "Arial", true, false, 1, 14, 1, 0);
        QApplication::processEvents();
        guardar(escritos, "RxFormatoTexto_azul", renderizar(*e));
    }
    for (const QString& f : escritos)
        EXPECT_GT(QFileInfo(f).size(), 0) << f.toStdString();
    // Four pictures from the message writer and two from the help writer.
    EXPECT_EQ(escritos.size(), size_t(6));
}
