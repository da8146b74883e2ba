// The graph report on the demo installation: the report the graph summary assembles, written by the
// builder through the control's document writer with fixed text metrics, a fixed clock and a fixed locale,
// compared whole with golden files, and its pages drawn and compared with golden pictures.
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"
#include "reports_builder/ApoyoDocumentos.h"

#include "foundation/log/GestionLog.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/types/EKorvex.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/Unit_Utils.h"
#include "reports/model/DocumentoXML.h"
#include "reports/reader/gXMLcom.h"
#include "reports/services/gfXML.h"
#include "reports/widgets/builder/GestionInforme.h"
#include "reports/widgets/render/DibujoPagina.h"
#include "reports/widgets/writer/gfXML.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>

#include <gtest/gtest.h>

namespace korvex {
namespace informe_grafica {

using informes::TGestionInforme;

// A pixel counts as different only when one channel is off by more than this: red 200 against 224
// still passes, 200 against 225 does not.
constexpr int kDiferenciaCanal = 24;
// The share of differing pixels a page may have. On a picture of 1653 by 2339 pixels, 3866367 in
// all, the limit is cut down to 7732 whole pixels.
constexpr double kFraccionDistinta = 0.002;

// The texts go in by assigning through the pointer getValores gives, so they replace the line's
// whole list and keep their positions.
TLineaInformePtr linea(int32_t tipo, const QStringList& valores)
{
    auto l = std::make_shared<TLineaInforme>();
    l->setTipo(tipo);
    *l->getValores() = valores;
    return l;
}

// The pressure graph of the step: a framed picture with two stepped curves.
QString graficaBase64()
{
    QImage g(300, 120, QImage::Format_RGB32);
    g.fill(qRgb(255, 255, 255));
    for (int x = 0; x < 300; ++x) {
        g.setPixel(x, 0, qRgb(0, 0, 0));
        g.setPixel(x, 119, qRgb(0, 0, 0));
        // Integer division makes the steps: the red curve rises 8 rows every 30 columns, from row
        // 100 at x = 0 to row 28 at x = 270.
        g.setPixel(x, 100 - (x / 30) * 8, qRgb(200, 30, 30));
        // Nine rows every 40 columns, from row 110 up to row 47; the last step starts at x = 280
        // and is only 20 columns wide.
        g.setPixel(x, 110 - (x / 40) * 9, qRgb(30, 30, 200));
    }
    // The sides are drawn after the curves, so the curve pixels in columns 0 and 299 end up black.
    for (int y = 0; y < 120; ++y) {
        g.setPixel(0, y, qRgb(0, 0, 0));
        g.setPixel(299, y, qRgb(0, 0, 0));
    }
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file name from which QImage could tell it.
    g.save(&b, "BMP");
    return TUtils::streamABase64(b.data());
}

class InformeGrafica : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, while TearDown still runs.
        ASSERT_EQ(test::iniciarDocumentosFijos(inicio, demo.path()), 1) << inicio.error().toStdString();
    }
    void TearDown() override
    {
        test::terminarDocumentosFijos();
    }
    // A report as the graph summary passes it: an empty header and the body's lines.
    static TInforme informe(const std::vector<TLineaInformePtr>& lineas)
    {
        // No footer is set, so a test built on this report also covers the builder working without
        // one.
        TInforme i;
        i.setCabecera(std::make_shared<TCabeceraInforme>());
        i.setCuerpo(std::make_shared<TCuerpoInforme>());
        for (const auto& l : lineas)
            i.getCuerpo()->getLineas()->setElemento(l);
        return i;
    }
    static void compararXML(const QByteArray& escrito, const QString& nombre)
    {
        test::compararDocumentoGolden(escrito, "tests/reports_builder/golden", nombre);
    }

    // Members are built in this order and destroyed in reverse, so the demo installation exists
    // before the start-up object and outlives it.
    test::InstalacionDemo demo;
    TInicioConfiguracion inicio;
    TGestionInforme builder{16777215, -16777194, -16777194, -16777194, -16777194};
};

TEST_F(InformeGrafica, TheDemoSummaryEqualsItsGoldenDocumentAndPages)
{
    const TInforme i = informe({
        linea(7, {"Graph summary - ABS, ABS"}),
        linea(14, {"", "Brake pressure test"}),
        linea(9, {"", "Press the brake pedal fully and hold it.\r\n6.5 bar"}),
        linea(30, {"Brake pressure"}),
        linea(16, {graficaBase64(), "300", "120"}),
        linea(42, {"Measurement", "Actual value", "Minimum", "Maximum"}),
        linea(43, {"Pressure circuit 1", "6.5 bar", "6.0 bar", "8.0 bar"}),
        linea(43, {"Pressure circuit 2", "6.4 bar", "6.0 bar", "8.0 bar"}),
        linea(2, {"Not drawn here", "label and value"}),
        linea(10, {"Nor this", "one"}),
        linea(27, {" "}),
        linea(14, {"", "Release test"}),
        linea(9, {"", "Release the pedal.\r\n0.0 bar"}),
    });
    // The report is const, but its lines are reached through pointers and could still be changed.
    // Counting them before and after the call shows that the builder neither adds to nor removes
    // from the caller's list.
    const int lineasAntes = i.getCuerpo()->getLineas()->numElementos();
    const QByteArray escrito = builder.obtenerInformeGraficaKorvex(i);
    EXPECT_EQ(i.getCuerpo()->getLineas()->numElementos(), lineasAntes);
    compararXML(escrito, "graph-report.xml");

    // The pages are drawn from the written bytes read back, not from the report, so a document
    // that the reader cannot follow fails here too.
    TgXMLcom lector;
    lector.cargarComunicado(escrito, 1);
    EXPECT_TRUE(lector.getInfoGrafic());
    const int32_t paginas = lector.getListaPaginas()->numElementos();
    ASSERT_EQ(paginas, 1);
    TDibujoPagina dibujo;
    dibujo.setInfoGrafic(true);
    dibujo.setGeometria({1653, 2339, 100, 100, 200, 150});
    const QString capturas = QDir(test::binDir() + "/..").absolutePath() + "/screens/reports/";
    QDir().mkpath(capturas);
    const QString golden = test::sourceDir() + "/tests/reports_builder/golden/";
    for (int32_t p = 0; p < paginas; ++p) {
        const QImage pagina =
            dibujo.dibujarPagina(*lector.getListaPaginas()->getElemento<TPaginaXML>(p), paginas)
                .convertToFormat(QImage::Format_RGB32);
        const QString nombre = QStringLiteral("graph-report-%1.png").arg(p + 1);
        // Saved before any comparison, so a failing run leaves the drawn page on disk to look at.
        ASSERT_TRUE(pagina.save(capturas + nombre));
        if (qEnvironmentVariableIsSet("KORVEX_UPDATE_GOLDEN"))
            pagina.save(golden + nombre);
        // When the golden files are being updated this loads the page just saved. A missing file
        // gives a null picture, which fails the size check below.
        const QImage esperada = QImage(golden + nombre).convertToFormat(QImage::Format_RGB32);
        // The loop reads both pictures at the same coordinates, so equal sizes must be settled
        // first.
        ASSERT_EQ(pagina.size(), esperada.size()) << nombre.toStdString();
        int64_t distintos = 0;
        for (int y = 0; y < pagina.height(); ++y)
            for (int x = 0; x < pagina.width(); ++x) {
                const QRgb a = pagina.pixel(x, y), b = esperada.pixel(x, y);
                if (std::abs(qRed(a) - qRed(b)) > kDiferenciaCanal ||
                    std::abs(qGreen(a) - qGreen(b)) > kDiferenciaCanal ||
                    std::abs(qBlue(a) - qBlue(b)) > kDiferenciaCanal)
                    ++distintos;
            }
        EXPECT_LE(distintos, int64_t(kFraccionDistinta * pagina.width() * pagina.height()))
            << nombre.toStdString();
    }
}

TEST_F(InformeGrafica, ATitleOnlyBodyGivesOnePageWithBandFooterAndMarkers)
{
    const QByteArray escrito = builder.obtenerInformeGraficaKorvex(informe({linea(7, {"Graph summary"})}));
    compararXML(escrito, "graph-report-title.xml");
}

TEST_F(InformeGrafica, ALineTheWriterRefusesIsLeftOutAndTheRestIsWritten)
{
    // The zero character is added as a QChar because a plain literal would end there. XML 1.0
    // allows no such character, not even escaped.
    const QString nul = QString("bad") + QChar(0) + QString("value");
    const QByteArray con = builder.obtenerInformeGraficaKorvex(
        informe({linea(7, {"Graph summary"}), linea(9, {"", nul}), linea(9, {"", "Kept text"})}));
    const QByteArray sin = builder.obtenerInformeGraficaKorvex(
        informe({linea(7, {"Graph summary"}), linea(9, {"", "Kept text"})}));
    // Equality with the report that never had the line shows that nothing of it remains, neither
    // an empty component nor a space.
    EXPECT_EQ(QString::fromUtf8(con), QString::fromUtf8(sin));
}

TEST_F(InformeGrafica, AReportWithoutHeaderOrBodyIsRefused)
{
    // Each report lacks just one of the two parts, so the two refusals are checked apart from each
    // other.
    TInforme sinCuerpo;
    sinCuerpo.setCabecera(std::make_shared<TCabeceraInforme>());
    EXPECT_THROW(builder.obtenerInformeGraficaKorvex(sinCuerpo), EKorvex);
    TInforme sinCabecera;
    sinCabecera.setCuerpo(std::make_shared<TCuerpoInforme>());
    EXPECT_THROW(builder.obtenerInformeGraficaKorvex(sinCabecera), EKorvex);
}

} // namespace informe_grafica
} // namespace korvex
