// The help screen on a started control with the demo installation, opened as the help buttons open it:
// the text column beside two pictures and their paging, the text alone, the picture view of a help
// without lines, each picture's own help on the side tab, a missing picture, and the framed bitmap.
#include "tests/techinfo_screens/FramesFalsos.h"

#include "techinfo/screens/AYUDAACCION/Frame_Ayuda.h"
#include "techinfo/screens/INFOTROUBLESHOOTING/Frame_InfTroubleShooting.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "foundation/types/ImagenInfo.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "platform/widgets/Image32.h"
#include "techinfo/data/LineaAyuda.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace korvex;

namespace {

TAyudaPtr ayudaDe(std::initializer_list<std::pair<int32_t, QString>> lineas, std::initializer_list<QString> imagenes = {})
{
    auto a = std::make_shared<TAyuda>(-1);
    for (const auto& [tipo, texto] : lineas)
        a->getLineas()->setElemento(std::make_shared<TLineaAyuda>(tipo, texto));
    for (const QString& ruta : imagenes)
        a->getImagenes()->setElemento(std::make_shared<TImagenInfo>(ruta));
    return a;
}

// The format of the first character of `texto` in the editor; false when it is absent.
bool formato(const QTextEdit* e, const QString& texto, QTextCharFormat& f)
{
    QTextCursor c = e->document()->find(texto);
    if (c.isNull())
        return false;
    c.setPosition(c.selectionStart() + 1);
    f = c.charFormat();
    return true;
}

class ControlAyuda : public ::testing::Test {
protected:
    void SetUp() override { test::carpetaEjecucionPropia(carpeta.path()); }
    void TearDown() override
    {
        control.reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }
    TFrame_Ayuda* abrir(const TAyudaPtr& ayuda)
    {
        // The real screen in place of the stand-in other tests of this program register.
        TRegistroFrames::registrar(QLatin1String(TFrame_Ayuda::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_Ayuda(owner); });
        if (!v)
            v = test::arrancarDemo(control, demo.path(), true);
        EXPECT_NE(v, nullptr);
        if (!v)
            return nullptr;
        TFlujoPantallas::de(*v).cargarAyuda(-1, false, -1, ayuda);
        EXPECT_EQ(v->frame_Actual, AYUDAACCION);
        return v->frameComo<TFrame_Ayuda>(fAyuda);
    }
    bool visible(const char* boton) const { return v->componenteVisible(QLatin1String(boton)); }

    QTemporaryDir carpeta;
    test::InstalacionDemo demo;
    com::IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
};

} // namespace

TEST_F(ControlAyuda, TextColumnBesideTwoPicturesPagesThroughThem)
{
    TAyudaPtr ayuda = ayudaDe({{2, "Heading"}, {0, "Plain text."}, {1, "Bold"}, {0, "\r\n"}, {0, "End."}},
                              {"techinfo/wheel_sensor.png", "techinfo/abs_ecu.png"});
    ayuda->getImagenes()->getElemento<TImagenInfo>(1)->setAyudaImagen(
        ayudaDe({{2, "Hidden heading"}, {0, "Gap 0.5 mm."}}));
    TFrame_Ayuda* f = abrir(ayuda);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->panelInformacion()->isVisible());
    EXPECT_EQ(f->panelInformacion()->width(), 400);
    EXPECT_TRUE(f->panelImagenes()->isVisible());
    EXPECT_EQ(f->panelImagenes()->x(), 400);
    EXPECT_TRUE(visible("RoundButton_Imagenes"));
    EXPECT_FALSE(visible("RoundButton_Info"));
    EXPECT_EQ(f->numImagenSel(), 0);
    EXPECT_EQ(f->labelNumImagenes()->text(), "1/2");
    EXPECT_TRUE(f->labelNumImagenes()->isVisible());
    EXPECT_FALSE(f->botonPrev()->isEnabled());
    EXPECT_TRUE(f->botonNext()->isEnabled());
    EXPECT_FALSE(f->imagen()->Empty());

    // The headings as character formats; the text in the editor's text colour, not the background's.
    QTextCharFormat c;
    ASSERT_TRUE(formato(f->editorInformacion(), "Heading", c));
    EXPECT_TRUE(c.font().bold());
    EXPECT_TRUE(c.fontUnderline());
    ASSERT_TRUE(formato(f->editorInformacion(), "Bold", c));
    EXPECT_TRUE(c.font().bold());
    EXPECT_FALSE(c.fontUnderline());
    ASSERT_TRUE(formato(f->editorInformacion(), "Plain", c));
    EXPECT_FALSE(c.font().bold());
    EXPECT_NE(c.foreground().color(), f->palette().color(QPalette::Window));
    EXPECT_TRUE(f->editorInformacion()->toPlainText().contains("End."));

    QWidget* ventana = f->window();
    QImage captura(ventana->size(), QImage::Format_ARGB32_Premultiplied);
    ventana->render(&captura);
    captura.save(QDir(test::binDir() + "/..").absolutePath() + "/screens/AYUDAACCION-test.png", "PNG");

    f->RoundButton_NextClick();
    EXPECT_EQ(f->labelNumImagenes()->text(), "2/2");
    EXPECT_TRUE(f->botonPrev()->isEnabled());
    EXPECT_FALSE(f->botonNext()->isEnabled());
    f->RoundButton_NextClick();
    EXPECT_EQ(f->numImagenSel(), 1);
    // The picture's own help leaves its type-2 line out.
    EXPECT_TRUE(f->tieneInfoImagen());
    EXPECT_TRUE(f->editorInfoImagen()->toPlainText().contains("Gap 0.5 mm."));
    EXPECT_FALSE(f->editorInfoImagen()->toPlainText().contains("Hidden heading"));
    // In the text view the side tab stays hidden; the picture view shows it.
    EXPECT_FALSE(f->pestanaInfoImagen()->isVisible());
    f->visualizarAyuda(vaImagenes);
    EXPECT_FALSE(f->panelInformacion()->isVisible());
    EXPECT_TRUE(f->pestanaInfoImagen()->isVisible());
    EXPECT_TRUE(visible("RoundButton_Info"));
    EXPECT_FALSE(visible("RoundButton_Imagenes"));
    f->AdvTabSheet_InfoImagenClick();
    EXPECT_TRUE(f->panelInfoImagen()->isVisible());
    f->RoundButton_PrevClick();
    EXPECT_EQ(f->labelNumImagenes()->text(), "1/2");
    EXPECT_FALSE(f->tieneInfoImagen());

    f->liberarFrame();
    EXPECT_EQ(f->ayuda(), nullptr);
    EXPECT_FALSE(f->panelInfoImagen()->isVisibleTo(f));
    EXPECT_EQ(f->panelInfoImagen()->width(), TFrame_Ayuda::kAnchoInfoImagen);
    EXPECT_TRUE(f->imagen()->Empty());
    f->visualizarAyuda(vaImagenes);  // nothing loaded: nothing changes
    EXPECT_FALSE(f->panelImagenes()->isVisibleTo(f));
}

TEST_F(ControlAyuda, TextAlonePictureViewAndMissingPicture)
{
    // Lines without pictures fill the frame.
    TFrame_Ayuda* f = abrir(ayudaDe({{0, "Only text."}}));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->panelInformacion()->isVisible());
    EXPECT_EQ(f->panelInformacion()->geometry(), f->rect());
    EXPECT_FALSE(f->panelImagenes()->isVisible());

    // No lines: the picture view, the information button hidden; a missing picture leaves the area empty
    // and the counter hidden with one picture.
    f = abrir(ayudaDe({}, {"techinfo/no_such_picture.png"}));
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->panelInformacion()->isVisible());
    EXPECT_TRUE(f->panelImagenes()->isVisible());
    EXPECT_FALSE(visible("RoundButton_Info"));
    EXPECT_TRUE(f->imagen()->Empty());
    EXPECT_FALSE(f->labelNumImagenes()->isVisible());
    EXPECT_FALSE(f->botonPrev()->isEnabled());
    EXPECT_FALSE(f->botonNext()->isEnabled());

    // Neither lines nor pictures: an empty picture area.
    f = abrir(ayudaDe({}));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->numImagenSel(), -1);
    EXPECT_TRUE(f->imagen()->Empty());

    f->visualizarInfo(QStringLiteral("<b>plain</b>"));
    EXPECT_TRUE(f->panelInformacion()->isVisible());
    EXPECT_EQ(f->editorInformacion()->toPlainText(), "<b>plain</b>");
}

TEST(MarcoImagen, APictureIsFramedThreePixelsInsideASixByFiveLargerBitmap)
{
    QImage imagen(100, 50, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(QColor(10, 200, 30));
    const TColor gris60 = 0x999999;
    const QImage r = TFrame_Ayuda::enmarcarImagen(imagen, gris60);
    ASSERT_EQ(r.size(), QSize(106, 55));
    struct Caso {
        QPoint p;
        QColor color;
    };
    const Caso casos[] = {
        {{0, 0}, QColor(0x79, 0x79, 0x79)},     {{105, 54}, QColor(0x79, 0x79, 0x79)},
        {{1, 1}, QColor(0x59, 0x59, 0x59)},     {{104, 53}, QColor(0x59, 0x59, 0x59)},
        {{2, 2}, Qt::black},                    {{103, 52}, Qt::black},
        {{2, 30}, Qt::black},                   {{3, 3}, QColor(10, 200, 30)},
        {{102, 51}, QColor(10, 200, 30)},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(r.pixelColor(c.p), c.color) << c.p.x() << "," << c.p.y();
    EXPECT_TRUE(TFrame_Ayuda::enmarcarImagen(QImage(), gris60).isNull());
}

TEST_F(ControlAyuda, TroubleshootingPictureFramedWithItsHelpTab)
{
    registrarFrame_InfTroubleShooting();
    v = test::arrancarDemo(control, demo.path(), true);
    ASSERT_NE(v, nullptr);
    auto* f = v->frameComo<TFrame_InfTroubleShooting>(fInfTroubleShooting);
    ASSERT_NE(f, nullptr);
    f->show();

    // A picture without help: framed, no tab.
    EXPECT_EQ(f->cargarFrame(QStringLiteral("techinfo/wheel_sensor.png"), nullptr), 1);
    EXPECT_TRUE(f->panelImagenes()->isVisible());
    ASSERT_FALSE(f->imagen()->Empty());
    const QImage dibujada = f->imagen()->Bitmap().imagen();
    EXPECT_EQ(dibujada.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_FALSE(f->pestanaInfoImagen()->isVisible());

    // A help of CR LF lines only still has lines: the tab shows, its text is empty.
    EXPECT_EQ(f->cargarFrame(QStringLiteral("techinfo/wheel_sensor.png"), ayudaDe({{0, "\r\n"}, {0, "\r\n"}})), 1);
    EXPECT_TRUE(f->pestanaInfoImagen()->isVisible());
    EXPECT_EQ(f->editorInformacion()->toPlainText().trimmed(), QString());
    f->AdvTabSheet_InfoImagenClick();
    EXPECT_TRUE(f->panelInfoImagen()->isVisible());
    f->panelInfoImagen()->resize(320, f->panelInfoImagen()->height());

    // Released, then a picture without help: tab hidden, panel closed at 201.
    f->liberarFrame();
    EXPECT_TRUE(f->imagen()->Empty());
    EXPECT_EQ(f->cargarFrame(QStringLiteral("techinfo/abs_ecu.png"), nullptr), 1);
    EXPECT_FALSE(f->pestanaInfoImagen()->isVisible());
    EXPECT_FALSE(f->panelInfoImagen()->isVisible());
    EXPECT_EQ(f->panelInfoImagen()->width(), TFrame_InfTroubleShooting::kAnchoInfoImagen);

    // A missing or damaged file: the empty frame and the help, no crash.
    QFile roto(demo.path() + "Files/techinfo/roto.png");
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    roto.write("not a picture");
    roto.close();
    for (const QString& ruta : {QStringLiteral("techinfo/no_such.png"), QStringLiteral("techinfo/roto.png"),
                                QStringLiteral("../../etc/passwd")}) {
        EXPECT_EQ(f->cargarFrame(ruta, ayudaDe({{1, "Gap"}, {0, "0.5 mm"}})), 1);
        EXPECT_TRUE(f->imagen()->Empty()) << ruta.toStdString();
        EXPECT_TRUE(f->pestanaInfoImagen()->isVisible());
        EXPECT_EQ(f->editorInformacion()->toPlainText().trimmed(), "Gap0.5 mm");
    }
}

TEST(BotonesAyuda, APictureButtonsCaptionIsFittedToItsInside)
{
    struct Caso {
        const char* caption;
        int32_t puntos;  // 0: the font as it was
        bool ajuste;
        int32_t margen;
    };
    for (const Caso& c : {Caso{"Next", 0, false, 4}, Caso{"Siguiente imagen (F4)", 10, true, 4},
                          Caso{"Siguiente imagen del grupo de ayudas de este sistema", 8, true, 14}}) {
        SCOPED_TRACE(c.caption);
        Unit_ImageButton::TImageButton b;
        b.resize(168, 31);
        botones::TFont f = b.Font();
        f.font.setPointSize(13);
        b.setFont(f);
        b.setCaption(QString::fromUtf8(c.caption));
        TFrame_Ayuda::ajustarCaption(&b);
        EXPECT_EQ(b.Font().font.pointSize(), c.puntos ? c.puntos : 13);
        EXPECT_EQ(b.WordWrap(), c.ajuste);
        EXPECT_EQ(b.InnerMargins().Left(), c.margen);
        EXPECT_EQ(b.InnerMargins().Right(), c.margen);
        if (c.puntos) {
            EXPECT_EQ(b.SelectedFont().font.pointSize(), c.puntos);
        }
    }
}
