// The focus mark of the focusable buttons, however the focus came (by code, by a click, by Tab): the image
// button's own dotted mark 3 pixels inside (pictures and 3D styles), the platform's dotted focus rectangle
// over the themed image button's content and 4 pixels inside the bit button, and nothing of the style's
// own focus frame.
#include "ApoyoBotones.h"

#include "controls/buttons/Unit_BitBtnFunction.h"
#include "controls/buttons/Unit_ImageButton.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace korvex;
using namespace korvex::test;
using namespace korvex::Unit_ImageButton;

namespace {

constexpr QRgb kNegro = 0xFF000000u;

enum class Via { Codigo, Clic, Tab };

// The pixels of the mark: position -> set or left alone; and the colour of the set ones.
struct Patron {
    std::map<std::pair<int, int>, bool> puntos;
    QRgb color = kNegro;
};

// The image button's mark: a counter from 0 runs the top edge rightwards, the right edge downwards, the
// bottom edge leftwards and the left edge upwards, one per position and one more between edges; a pixel is
// set when the counter is odd (a corner seen twice keeps the first verdict that sets it).
Patron patronContador(int w, int h, int margen)
{
    Patron p;
    auto& puntos = p.puntos;
    const int izq = margen, arr = margen, der = w - 1 - margen, aba = h - 1 - margen;
    int contador = 0;
    auto paso = [&](int x, int y) {
        ++contador;
        puntos[{x, y}] = puntos[{x, y}] || contador % 2 == 1;
    };
    for (int x = izq; x <= der; ++x)
        paso(x, arr);
    ++contador;
    for (int y = arr; y <= aba; ++y)
        paso(der, y);
    ++contador;
    for (int x = der; x >= izq; --x)
        paso(x, aba);
    ++contador;
    for (int y = aba; y >= arr; --y)
        paso(izq, y);
    return p;
}

// The platform's focus rectangle: the outline's pixels with an even x + y are set, in clWindowFrame.
Patron patronPlataforma(const QRect& r)
{
    Patron p;
    p.color = qcolor(clWindowFrame).rgb();
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y : {r.top(), r.bottom()})
            p.puntos[{x, y}] = (x + y) % 2 == 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x : {r.left(), r.right()})
            p.puntos[{x, y}] = (x + y) % 2 == 0;
    return p;
}

// Every pixel of the pattern: in the mark's colour where it is set, in another where it is not.
void comprobarPatron(const QImage& img, const Patron& patron)
{
    int fallos = 0;
    for (const auto& [pos, puesto] : patron.puntos) {
        const QRgb c = img.pixel(pos.first, pos.second);
        if ((c == patron.color) != puesto && ++fallos <= 5)
            ADD_FAILURE() << "pixel (" << pos.first << ", " << pos.second << ") " << std::hex << c
                          << (puesto ? " should be the mark's colour" : " should not be the mark's colour");
    }
    EXPECT_EQ(fallos, 0);
}

struct CasoFoco {
    const char* nombre;
    // Makes the button in the window; returns it and its expected mark.
    std::function<std::pair<QWidget*, Patron>(QWidget* padre)> crear;
};

const CasoFoco kCasos[] = {
    {"image button, pictures",
     [](QWidget* padre) {
         auto* b = new TImageButton(padre);
         b->setStyle(rbImagen);
         b->setGeometry(0, 0, 100, 23);
         return std::pair<QWidget*, Patron>(b, patronContador(100, 23, 3));
     }},
    {"image button, 3D",
     [](QWidget* padre) {
         auto* b = new TImageButton(padre);
         b->setStyle(rbButton3D);
         b->setGeometry(0, 0, 100, 23);
         return std::pair<QWidget*, Patron>(b, patronContador(100, 23, 3));
     }},
    {"image button, themed",
     [](QWidget* padre) {
         auto* b = new TImageButton(padre);
         b->setStyle(rbThemed);
         b->setGeometry(0, 0, 100, 30);
         QStyleOptionButton o;
         o.initFrom(b);
         o.rect = QRect(0, 0, 100, 30);
         o.features |= QStyleOptionButton::DefaultButton; // a focused themed button is drawn defaulted
         const QRect contenido = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
         return std::pair<QWidget*, Patron>(b, patronPlataforma(contenido));
     }},
    {"bit button",
     [](QWidget* padre) {
         auto* b = new Unit_BitBtnFunction::TBitBtnFunction(padre);
         b->setGeometry(0, 0, 100, 30);
         return std::pair<QWidget*, Patron>(b, patronPlataforma(QRect(4, 4, 92, 22)));
     }},
};

} // namespace

TEST(FocoBotones, MarcaPunteadaPorCodigoClicYTab)
{
    for (const CasoFoco& caso : kCasos) {
        for (Via via : {Via::Codigo, Via::Clic, Via::Tab}) {
            SCOPED_TRACE(std::string(caso.nombre) + (via == Via::Codigo ? ", by code" : via == Via::Clic ? ", by click" : ", by Tab"));
            VentanaPrueba ventana(QSize(300, 80));
            // A control before the button takes the focus first, so that Tab moves it onto the button.
            QPushButton antes(QStringLiteral("antes"), ventana.padre());
            antes.setGeometry(200, 40, 80, 30);
            auto [boton, patron] = caso.crear(ventana.padre());
            boton->setFocusPolicy(Qt::StrongFocus); // Tab reaches it as a click does
            QWidget::setTabOrder(&antes, boton);
            antes.show();
            boton->show();
            QApplication::processEvents();
            cursorFuera();
            const QImage sinFoco = boton->grab().toImage();
            for (const auto& [pos, puesto] : patron.puntos) {
                if (puesto) {
                    ASSERT_NE(sinFoco.pixel(pos.first, pos.second), patron.color) << "a mark before the focus";
                }
            }

            antes.setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            switch (via) {
            case Via::Codigo: boton->setFocus(Qt::OtherFocusReason); break;
            case Via::Clic:
                QTest::mousePress(boton, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
                QTest::mouseRelease(boton, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
                break;
            case Via::Tab: QTest::keyClick(&antes, Qt::Key_Tab); break;
            }
            QApplication::processEvents();
            ASSERT_TRUE(boton->hasFocus());
            // The mark is the same with the cursor away from the button.
            cursorFuera();
            comprobarPatron(boton->grab().toImage(), patron);
        }
    }
}
