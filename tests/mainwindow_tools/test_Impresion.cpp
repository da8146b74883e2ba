// Printing the current screen: the printer title, the live-values sheet by its bands and against a
// golden picture, the footer band of the watermark sheet, plain text and clipping, and the Print button
// on the real window printing through a recording printer and to a PDF file.
#include "VentanaHerramientas.h"
#include "common/ImpresoraGrabadora.h"

#include "foundation/widgets/ImpresoraDocumento.h"
#include "mainwindow/print/ImpresionVentana.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>

using namespace korvex;
using namespace korvex::test;

namespace {

QString carpetaHojas()
{
    const QString d = binDir() + "/../screens/print/";
    QDir().mkpath(d);
    return d;
}

class ImpresionTest : public VentanaHerramientasTest {
protected:
    TImpresionVentana& imp() { return TImpresionVentana::de(*v); }
    // Printing goes to a recording printer that answers the question with one copy of page 1.
    void aGrabadora()
    {
        grabadora->rango = {1, 1, 1};
        imp().impresora = grabadora;
    }
    // Printing goes through the PDF mode of the system's back end into the test's folder.
    void aPdf() { imp().impresora = std::make_shared<TImpresoraQt>(tmp.path() + "pdf"); }
    QString pdf() const { return tmp.path() + "pdf/print-001.pdf"; }
    int paginasPdf() const
    {
        QFile f(pdf());
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray d = f.readAll();
        return int(d.count("/Type /Page\n") + d.count("/Type /Page\r") + d.count("/Type /Page/") +
                   d.count("/Type /Page>"));
    }
    TempFolder tmp;
    std::shared_ptr<TImpresoraGrabadora> grabadora = std::make_shared<TImpresoraGrabadora>();
};

} // namespace

TEST(ImpresionTitulo, ThePrinterTitleHoldsNoCharacterTheSpoolerRefuses)
{
    const std::pair<QString, QString> casos[] = {
        {"Live values (ABS) 1/2", "Live values _ABS_ 1_2"},
        {"a\\b:c*d\"e<f>g|h", "a_b_c_d_e_f_g_h"},
        {"(())", "____"},
        {"", ""},
        {"Plain text & more", "Plain text & more"},
    };
    for (const auto& [headline, titulo] : casos)
        EXPECT_EQ(TImpresionVentana::tituloImpresora(headline), titulo) << headline.toStdString();
}

TEST_F(ImpresionTest, TheLiveValuesSheetHasItsBandsAndMatchesTheGoldenPicture)
{
    const QImage hoja = TImpresionVentana::hojaValores("Live values (ABS) 1/2", texto("Etiqueta_Informacion"),
                                                       "Wheel speed front left: 12 km/h\nSupply voltage: 24.3 V\n"
                                                       "Brake pressure axle 1: 7.5 bar");
    hoja.save(carpetaHojas() + "live-values-sheet.png");
    ASSERT_EQ(hoja.size(), QSize(1653, 2339));
    // Nothing above or left of the texts; headline, title and values each start in their band.
    EXPECT_FALSE(tinta(hoja, QRect(0, 0, 1653, 200)).hay());
    EXPECT_FALSE(tinta(hoja, QRect(0, 0, 200, 2339)).hay());
    const Tinta cabecera = tinta(hoja, QRect(0, 200, 1653, 80));
    const Tinta titulo = tinta(hoja, QRect(0, 280, 1653, 50));
    const Tinta valores = tinta(hoja, QRect(0, 330, 1653, 2009));
    ASSERT_TRUE(cabecera.hay() && titulo.hay() && valores.hay());
    EXPECT_LT(cabecera.primeraFila, 215);
    EXPECT_GE(titulo.primeraFila, 280);
    EXPECT_LT(titulo.primeraFila, 295);
    EXPECT_GE(valores.primeraFila, 330);
    EXPECT_GE(valores.primeraColumna, 220);
    // 22 points at the screen's 96 dpi are 29 pixels: three lines end well before 330 + 4 lines.
    EXPECT_LT(valores.ultimaFila, 330 + 4 * 34);
    // The title is underlined: one row holds ink across most of its width.
    const QFont ft = TImpresionVentana::fuenteHoja(24, true, true);
    EXPECT_EQ(ft.pixelSize(), 32);
    EXPECT_EQ(TImpresionVentana::fuenteHoja(30, true).pixelSize(), 40);

    // Against the golden sheet (Liberation Sans): a pixel counts as different when a channel is more than
    // 64 apart; anti-aliasing of another FreeType build may change up to 0.5 % of the inked pixels.
    const QString ruta = sourceDir() + "/tests/mainwindow_tools/golden/live-values-sheet.png";
    if (qEnvironmentVariableIsSet("KORVEX_UPDATE_GOLDEN"))
        hoja.save(ruta);
    const QImage golden = QImage(ruta).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(golden.size(), hoja.size()) << ruta.toStdString();
    int64_t tinta = 0, distintos = 0;
    for (int y = 0; y < hoja.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(hoja.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(golden.constScanLine(y));
        for (int x = 0; x < hoja.width(); ++x) {
            if (b[x] != qRgb(255, 255, 255))
                ++tinta;
            if (std::abs(qRed(a[x]) - qRed(b[x])) > 64 || std::abs(qGreen(a[x]) - qGreen(b[x])) > 64 ||
                std::abs(qBlue(a[x]) - qBlue(b[x])) > 64)
                ++distintos;
        }
    }
    ASSERT_GT(tinta, 1000);
    EXPECT_LE(distintos * 200, tinta) << distintos << " of " << tinta;
}

TEST_F(ImpresionTest, AnEmptyValuesTextPrintsHeadlineAndTitleOnly)
{
    const QImage hoja = TImpresionVentana::hojaValores("Live values", "Information", QString());
    EXPECT_TRUE(tinta(hoja, QRect(0, 200, 1653, 80)).hay());
    EXPECT_TRUE(tinta(hoja, QRect(0, 280, 1653, 50)).hay());
    EXPECT_FALSE(tinta(hoja, QRect(0, 330, 1653, 2009)).hay());
}

TEST_F(ImpresionTest, TextsAreDrawnAsTheyStandAndClippedToTheirRectangles)
{
    // "&" is no mnemonic and "<b>" no tag: the values look exactly as the same text drawn plainly.
    const QString raro = "A & B <b>bold</b> &amp;";
    const QImage hoja = TImpresionVentana::hojaValores(QString(), QString(), raro);
    QImage plano(1653, 2339, QImage::Format_RGB32);
    plano.fill(Qt::white);
    {
        QPainter p(&plano);
        p.setFont(TImpresionVentana::fuenteHoja(22, false));
        p.setPen(Qt::black);
        p.drawText(TImpresionVentana::rectValores(), Qt::AlignLeft | Qt::AlignTop, raro);
    }
    EXPECT_EQ(hoja, plano);

    // A line without a break point is cut at the values' right edge (x 1599); a long headline at the
    // sheet's edge, on one line; a long values text at the sheet's bottom.
    const QImage larga = TImpresionVentana::hojaValores(QString(400, 'H'), QString(200, 'T'),
                                                        QString(300, 'W') + QString("\nline").repeated(200));
    EXPECT_FALSE(tinta(larga, QRect(1600, 280, 53, 2059)).hay());
    EXPECT_TRUE(tinta(larga, QRect(1590, 330, 10, 40)).hay());
    EXPECT_TRUE(tinta(larga, QRect(1640, 200, 13, 60)).hay());
    EXPECT_FALSE(tinta(larga, QRect(0, 250, 1653, 30)).hay()) << "the headline wrapped";
    EXPECT_TRUE(tinta(larga, QRect(220, 2300, 200, 39)).hay());
}

TEST_F(ImpresionTest, TheFooterStaysInsideItsEightyPixelBandAndTheWatermarkIsDrawnBehind)
{
    QImage hoja(1653, 2339, QImage::Format_RGB32);
    hoja.fill(Qt::white);
    {
        QPainter p(&hoja);
        TImpresionVentana::dibujarPie(p, QString("Footer text that goes on and on. ").repeated(60));
    }
    const Tinta t = tinta(hoja, hoja.rect());
    ASSERT_TRUE(t.hay());
    EXPECT_GE(t.primeraFila, 2240);
    EXPECT_LE(t.ultimaFila, 2319);
    EXPECT_GT(t.ultimaFila, 2305) << "the band is filled to its bottom";
    EXPECT_GE(t.primeraColumna, 100);
    EXPECT_LE(t.ultimaColumna, 1549);

    // The watermark sheet of the installation: its picture (the grey head band of the demo's letterhead)
    // and the centred footer text.
    QImage marca(1653, 2339, QImage::Format_RGB32);
    marca.fill(Qt::white);
    {
        QPainter p(&marca);
        TImpresionVentana::insertarMarcaAguaHoja(p, 1, 1);
    }
    marca.save(carpetaHojas() + "watermark-sheet.png");
    EXPECT_EQ(marca.pixel(800, 40), qRgb(215, 215, 215));
    const Tinta pie = tinta(marca, QRect(0, 2240, 1653, 99));
    ASSERT_TRUE(pie.hay());
    EXPECT_NEAR((pie.primeraColumna + pie.ultimaColumna) / 2.0, (100 + 1549) / 2.0, 6);

    // Without the pictures (no settings hub) the sheet is drawn without them, and nothing fails.
    TConfiguracion* hub = TConfiguracion::instancia();
    TConfiguracion::setInstancia(nullptr);
    QImage sin(1653, 2339, QImage::Format_RGB32);
    sin.fill(Qt::white);
    {
        QPainter p(&sin);
        TImpresionVentana::insertarMarcaAguaHoja(p, 1653, 2339);
        TImpresionVentana::insertarMarcaAguaHojaESQ(p, 1653, 2339);
    }
    TConfiguracion::setInstancia(hub);
    EXPECT_FALSE(tinta(sin, sin.rect(), 255).hay());
}

TEST_F(ImpresionTest, PrintOnTheLiveValuesScreenPrintsOneSheetToThePrinterChosen)
{
    auto* valores = new FrameValoresGrabador(form.get());
    valores->texto = "Wheel speed: 12 km/h";
    v->establecerFrame(fConsultarValores, valores);
    qobject_cast<QLabel*>(c("Label_HeadLine"))->setText("Live values (ABS) 1/2");
    aGrabadora();

    // Other screens print nothing and ask nothing.
    for (const TFrameActual pantalla : {SELECCION, TIPOACCION, MEDIRVALORES, DIAGNOSIS}) {
        v->frame_Actual = pantalla;
        v->botonera().boton(bPrint)->Click();
    }
    EXPECT_TRUE(grabadora->llamadas.isEmpty());

    v->frame_Actual = CONSULTARVALORES;
    v->botonera().boton(bPrint)->Click();
    EXPECT_EQ(valores->lecturas, 1);
    EXPECT_EQ(grabadora->llamadas, (QStringList{"hayImpresora", "preguntarRango 1", "comenzar Live values _ABS_ 1_2 portrait 1",
                                                "dibujarPagina 1653x2339", "terminar"}));
    ASSERT_EQ(grabadora->paginas.size(), 1u);
    EXPECT_EQ(grabadora->paginas[0], TImpresionVentana::hojaValores("Live values (ABS) 1/2",
                                                                    TConfiguracion::instancia()->obtenerMensaje("Etiqueta_Informacion"),
                                                                    "Wheel speed: 12 km/h"));

    // Two copies chosen: one job of two copies.
    grabadora->llamadas.clear();
    grabadora->rango = {1, 1, 2};
    EXPECT_TRUE(imp().imprimirValores());
    EXPECT_EQ(grabadora->llamadas[2], "comenzar Live values _ABS_ 1_2 portrait 2");

    // Into a PDF file: one sheet.
    aPdf();
    EXPECT_TRUE(imp().imprimirValores());
    EXPECT_EQ(paginasPdf(), 1);

    // No printer, a cancelled question or no copies: nothing printed, nothing shown.
    aGrabadora();
    grabadora->llamadas.clear();
    grabadora->hay = false;
    EXPECT_FALSE(imp().imprimirValores());
    grabadora->hay = true;
    grabadora->acepta = false;
    EXPECT_FALSE(imp().imprimirValores());
    grabadora->acepta = true;
    grabadora->rango.copias = 0;
    EXPECT_FALSE(imp().imprimirValores());
    EXPECT_EQ(grabadora->llamadas, (QStringList{"hayImpresora", "hayImpresora", "preguntarRango 1", "hayImpresora",
                                                "preguntarRango 1"}));
    EXPECT_FALSE(v->componenteVisible("Panel_Mensaje"));
}

namespace {

class FrameNotaGrabador : public TFrameBase {
public:
    explicit FrameNotaGrabador(QWidget* owner) : TFrameBase(QStringLiteral("TFrame_NotaTecnica"), owner) {}
    void siguiente() override { ++siguientes; }
    int siguientes = 0;
};

class FrameGraficaGrabador : public TFrameBase, public IFrame_GraficaImpresion {
public:
    explicit FrameGraficaGrabador(QWidget* owner) : TFrameBase(QStringLiteral("TFrame_Grafica"), owner) {}
    void cargarInforme() override { ++informes; }
    int informes = 0;
};

} // namespace

TEST_F(ImpresionTest, TheDocumentAndGraphScreensPrintThemselves)
{
    auto* nota = new FrameNotaGrabador(form.get());
    auto* grafica = new FrameGraficaGrabador(form.get());
    v->establecerFrame(fNotaTecnica, nota);
    v->establecerFrame(fGrafica, grafica);
    aGrabadora();
    v->frame_Actual = NOTATECNICA;
    v->botonera().boton(bPrint)->Click();
    v->frame_Actual = GRAFICA;
    v->botonera().boton(bPrint)->Click();
    EXPECT_EQ(nota->siguientes, 1);
    EXPECT_EQ(grafica->informes, 1);
    EXPECT_TRUE(grabadora->llamadas.isEmpty());
}
