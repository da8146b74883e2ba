// The form's text label against QLabel: the same pixels on the first paint (drawn directly) and on later
// paints from its kept picture, a new picture after each change of what shapes the text, QLabel's own
// painting for what it does not keep; and the overlay panel's own outline against the framed panel it
// replaces; the form's scroll box against a plain QScrollArea set up the same way.
#include "mainwindow/form/Diseno.h"
#include "mainwindow/form/EtiquetaTexto.h"

#include "platform/forms/FormasVcl.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace korvex;

namespace {

// The largest difference of a colour channel between two pictures of one size.
int diferenciaMaxima(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    int m = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            m = std::max({m, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
        }
    return m;
}

// A label of either kind on a background of its own: a plain colour or the header strip's gradient.
struct Escena {
    QWidget fondo;
    QLabel* etiqueta;
    Escena(bool cacheada, QColor colorFondo, bool gradiente)
        : etiqueta(cacheada ? new TEtiquetaTexto(&fondo) : new QLabel(&fondo))
    {
        fondo.resize(480, 130);
        fondo.setAutoFillBackground(true);
        QPalette p = fondo.palette();
        if (gradiente) {
            QLinearGradient g(0, 0, 0, 130);
            g.setColorAt(0, colorFondo);
            g.setColorAt(1, colorFondo.darker(160));
            p.setBrush(QPalette::Window, g);
        } else {
            p.setColor(QPalette::Window, colorFondo);
        }
        fondo.setPalette(p);
        etiqueta->setTextFormat(Qt::PlainText);
        etiqueta->setGeometry(6, 8, 468, 113);
    }
    QImage pintar()
    {
        QImage img(fondo.size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        fondo.render(&img);
        return img;
    }
};

struct Caso {
    const char* nombre;
    QString texto;
    bool negrita;
    QColor colorTexto;
    QColor colorFondo;
    bool gradiente;
    Qt::Alignment alineacion;
    bool ajuste;
    bool habilitada;
    // The largest channel difference allowed for a picture blended from the kept one: 0 for dark text on
    // a light ground; light text on a dark ground may round one level apart in a few pixels.
    int tolerancia;
};

void preparar(QLabel* l, const Caso& c)
{
    l->setFont(forms::fuentePixeles(QStringLiteral("Arial"), 17, c.negrita));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c.colorTexto);
    l->setPalette(p);
    l->setAlignment(c.alineacion);
    l->setWordWrap(c.ajuste);
    l->setEnabled(c.habilitada);
    l->setText(c.texto);
}

const QString kLargo = QStringLiteral("The communication with the interface failed. Unplug it and plug it in again. "
                                      "Wait 30 seconds.\tKeep the interface within range & retry <now>.");

} // namespace

TEST(EtiquetaTexto, SamePixelsAsALabelDirectlyAndFromItsPicture)
{
    const Caso casos[] = {
        {"message text", kLargo, false, Qt::black, Qt::white, false, Qt::AlignLeft | Qt::AlignTop, true, true, 0},
        {"header", QStringLiteral("Information"), true, Qt::white, QColor(32, 79, 125), true,
         Qt::AlignLeft | Qt::AlignTop, true, true, 1},
        {"centred, no wrap", QStringLiteral("PLEASE WAIT"), true, Qt::black, Qt::white, false, Qt::AlignCenter, false,
         true, 0},
        {"right, coloured", kLargo, false, QColor(0x17, 0x56, 0x87), QColor(200, 220, 240), true,
         Qt::AlignRight | Qt::AlignBottom, true, true, 1},
        {"disabled", QStringLiteral("Reading the unit"), false, Qt::black, Qt::white, false,
         Qt::AlignLeft | Qt::AlignVCenter, false, false, 0},
        {"right to left", QStringLiteral("\u05E9\u05DC\u05D5\u05DD world"), false, Qt::black, Qt::white, false,
         Qt::AlignLeft | Qt::AlignTop, true, true, 0},
    };
    for (const Caso& c : casos) {
        Escena qt(false, c.colorFondo, c.gradiente), propia(true, c.colorFondo, c.gradiente);
        preparar(qt.etiqueta, c);
        preparar(propia.etiqueta, c);
        auto* e = static_cast<TEtiquetaTexto*>(propia.etiqueta);
        const QImage esperado = qt.pintar();
        EXPECT_EQ(diferenciaMaxima(propia.pintar(), esperado), 0) << c.nombre;
        EXPECT_FALSE(e->pintadaDesdeCache()) << c.nombre;
        for (int i = 0; i < 2; ++i) {
            EXPECT_LE(diferenciaMaxima(propia.pintar(), esperado), c.tolerancia) << c.nombre;
            EXPECT_TRUE(e->pintadaDesdeCache()) << c.nombre;
        }
    }
}

TEST(EtiquetaTexto, EachChangeOfWhatShapesTheTextIsDrawnAnew)
{
    const Caso base = {"", kLargo, false, Qt::black, Qt::white, false, Qt::AlignLeft | Qt::AlignTop, true, true, 0};
    struct Cambio {
        const char* nombre;
        std::function<void(QLabel*)> aplicar;
    };
    const Cambio cambios[] = {
        {"text", [](QLabel* l) { l->setText(QStringLiteral("The interface is busy.")); }},
        {"size", [](QLabel* l) { l->resize(300, 140); }},
        {"font", [](QLabel* l) { l->setFont(forms::fuentePixeles(QStringLiteral("Arial"), 14, true)); }},
        {"colour",
         [](QLabel* l) {
             QPalette p = l->palette();
             p.setColor(QPalette::WindowText, Qt::red);
             l->setPalette(p);
         }},
        {"alignment", [](QLabel* l) { l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom); }},
        {"word wrap", [](QLabel* l) { l->setWordWrap(false); }},
        {"margin", [](QLabel* l) { l->setMargin(7); }},
        {"enabled", [](QLabel* l) { l->setEnabled(false); }},
    };
    for (const Cambio& c : cambios) {
        Escena qt(false, Qt::white, false), propia(true, Qt::white, false);
        preparar(qt.etiqueta, base);
        preparar(propia.etiqueta, base);
        auto* e = static_cast<TEtiquetaTexto*>(propia.etiqueta);
        propia.pintar();
        propia.pintar();
        ASSERT_TRUE(e->pintadaDesdeCache()) << c.nombre;
        c.aplicar(qt.etiqueta);
        c.aplicar(propia.etiqueta);
        const QImage esperado = qt.pintar();
        EXPECT_EQ(diferenciaMaxima(propia.pintar(), esperado), 0) << c.nombre;
        EXPECT_FALSE(e->pintadaDesdeCache()) << c.nombre;
        EXPECT_EQ(diferenciaMaxima(propia.pintar(), esperado), 0) << c.nombre;
        EXPECT_TRUE(e->pintadaDesdeCache()) << c.nombre;
    }
}

TEST(EtiquetaTexto, WhatItDoesNotKeepIsPaintedByTheLabel)
{
    // Rich text, a frame and an empty label: QLabel's own painting (nothing at all for the empty one).
    struct Caso2 {
        const char* nombre;
        std::function<void(QLabel*)> aplicar;
    };
    const Caso2 casos[] = {
        {"rich text",
         [](QLabel* l) {
             l->setTextFormat(Qt::RichText);
             l->setText(QStringLiteral("<b>Bold</b> and plain"));
         }},
        {"frame",
         [](QLabel* l) {
             l->setFrameShape(QFrame::Box);
             l->setText(QStringLiteral("Framed"));
         }},
        {"empty", [](QLabel* l) { l->setText(QString()); }},
    };
    for (const Caso2& c : casos) {
        Escena qt(false, Qt::white, false), propia(true, Qt::white, false);
        c.aplicar(qt.etiqueta);
        c.aplicar(propia.etiqueta);
        const QImage esperado = qt.pintar();
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(diferenciaMaxima(propia.pintar(), esperado), 0) << c.nombre;
            EXPECT_FALSE(static_cast<TEtiquetaTexto*>(propia.etiqueta)->pintadaDesdeCache()) << c.nombre;
        }
    }
}

TEST(EtiquetaTexto, ThePanelsOwnOutlineLooksLikeTheFramedPanel)
{
    for (const QSize s : {QSize(480, 189), QSize(530, 300), QSize(3, 3), QSize(2, 40)}) {
        // Before: a white panel with a plain one-pixel box of 0x7F7F7F below its controls.
        forms::TPanel enmarcado;
        enmarcado.setColor(0xFFFFFF);
        enmarcado.resize(s);
        auto* marco = new QFrame(&enmarcado);
        marco->setFrameShape(QFrame::Box);
        marco->setFrameShadow(QFrame::Plain);
        QPalette p = marco->palette();
        p.setColor(QPalette::WindowText, QColor(0x7F, 0x7F, 0x7F));
        marco->setPalette(p);
        marco->setGeometry(enmarcado.rect());
        forms::TPanel propio;
        propio.setColor(0xFFFFFF);
        propio.setColorBorde(0x7F7F7F);
        propio.resize(s);
        QImage a(s, QImage::Format_ARGB32_Premultiplied), b(s, QImage::Format_ARGB32_Premultiplied);
        a.fill(Qt::transparent);
        b.fill(Qt::transparent);
        enmarcado.render(&a);
        propio.render(&b);
        EXPECT_EQ(diferenciaMaxima(a, b), 0) << s.width() << "x" << s.height();
        EXPECT_EQ(b.pixel(0, 0), qRgb(0x7F, 0x7F, 0x7F));
        EXPECT_EQ(b.pixel(s.width() - 1, s.height() - 1), qRgb(0x7F, 0x7F, 0x7F));
    }
}

// The form's scroll box paints the same pixels as a plain QScrollArea with the same settings: without a
// frame (its own paint is skipped), with a frame, with one scroll bar and with the corner of two.
TEST(EtiquetaTexto, TheFormsScrollBoxLooksLikeAPlainScrollArea)
{
    struct CasoCaja {
        const char* nombre;
        QFrame::Shape marco;
        Qt::ScrollBarPolicy vertical;
        Qt::ScrollBarPolicy horizontal;
    };
    const CasoCaja casos[] = {
        {"no frame, no bar", QFrame::NoFrame, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff},
        {"no frame, vertical bar", QFrame::NoFrame, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOff},
        {"no frame, both bars and their corner", QFrame::NoFrame, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOn},
        {"box frame", QFrame::Box, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff},
    };
    const TElementoDiseno tabla[] = {
        {"Panel_Caja", TClaseDiseno::Panel, "", 0, 0, 480, 160},
        {"ScrollBox_Prueba", TClaseDiseno::ScrollBox, "Panel_Caja", 6, 20, 468, 114},
        {"Label_Prueba", TClaseDiseno::Label, "ScrollBox_Prueba", 0, 0, 468, 200},
    };
    const QString texto = QStringLiteral("The connection was lost.\nSwitch the ignition off and on, then try again.");
    for (const CasoCaja& c : casos) {
        QWidget raizPropia;
        raizPropia.resize(480, 160);
        const TComponentesDiseno comp = construirDiseno(&raizPropia, tabla);
        qobject_cast<forms::TPanel*>(comp[QStringLiteral("Panel_Caja")])->setColor(0xFFFFFF);
        auto* propia = qobject_cast<QScrollArea*>(comp[QStringLiteral("ScrollBox_Prueba")]);
        ASSERT_NE(propia, nullptr);
        auto* etiquetaPropia = qobject_cast<QLabel*>(comp[QStringLiteral("Label_Prueba")]);
        etiquetaPropia->setText(texto);

        // The same box made of Qt's own classes.
        QWidget raizQt;
        raizQt.resize(480, 160);
        auto* panel = new forms::TPanel(&raizQt);
        panel->setColor(0xFFFFFF);
        panel->setGeometry(0, 0, 480, 160);
        auto* caja = new QScrollArea(panel);
        caja->setFrameShape(QFrame::NoFrame);
        caja->setAutoFillBackground(false);
        caja->viewport()->setAutoFillBackground(false);
        auto* etiqueta = new QLabel(caja->viewport());
        etiqueta->setTextFormat(Qt::PlainText);
        caja->setWidgetResizable(false);
        caja->setWidget(etiqueta);
        etiqueta->setAutoFillBackground(false);
        etiqueta->setGeometry(0, 0, 468, 200);
        etiqueta->setText(texto);
        caja->setGeometry(6, 20, 468, 114);

        // Texts are shown from the top left, word-wrapped, as the overlay panels show them.
        for (QLabel* l : {etiquetaPropia, etiqueta}) {
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        for (QScrollArea* a : {propia, caja}) {
            a->setFrameShape(c.marco);
            a->setVerticalScrollBarPolicy(c.vertical);
            a->setHorizontalScrollBarPolicy(c.horizontal);
        }
        raizPropia.show();
        raizQt.show();
        QImage esperado(480, 160, QImage::Format_ARGB32_Premultiplied), visto(480, 160, QImage::Format_ARGB32_Premultiplied);
        esperado.fill(Qt::transparent);
        visto.fill(Qt::transparent);
        raizQt.render(&esperado);
        raizPropia.render(&visto);
        EXPECT_EQ(diferenciaMaxima(visto, esperado), 0) << c.nombre;
        // The text is there: some dark pixel on the white panel.
        bool tinta = false;
        for (int y = 20; y < 40 && !tinta; ++y)
            for (int x = 6; x < 200 && !tinta; ++x)
                tinta = qGray(visto.pixel(x, y)) < 128;
        EXPECT_TRUE(tinta) << c.nombre;
    }
}
