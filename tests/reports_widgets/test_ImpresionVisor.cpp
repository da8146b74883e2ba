// Printing and export of the viewer's document: through a recording printer, once into a PDF file,
// and the three export lists.
#include "common/ImpresoraGrabadora.h"
#include "common/FormularioPrincipalGrabador.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"
#include "reports/DocumentosPrueba.h"

#include "foundation/log/FicheroLog.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/utils/Clock.h"
#include "reports/widgets/viewer/VisorFicheroXML.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace korvex {
namespace {

using test::componenteEspacio;
using test::componenteImagen;
using test::componenteTexto;
using test::documento;
using test::pagina;

// The three pages differ in their text, and the third also has a centred picture, so a page
// printed out of turn fails the pixel comparison.
QByteArray tresPaginas()
{
    return documento({1}, pagina(1, componenteTexto({{1, "First page"}})) + pagina(2, componenteTexto({{1, "Second page"}})) +
                              pagina(3, componenteTexto({{1, "Third page"}}) +
                                            componenteImagen(test::base64Imagen(60, 40, qRgb(200, 30, 30)), 1)));
}

// A viewer with the document loaded and a recording printer in place of a real one. The failure
// handler captures this object, so it must stay where it was built and not be copied.
struct VisorImpresion {
    TVisor_FicheroXML visor;
    std::shared_ptr<test::TImpresoraGrabadora> impresora = std::make_shared<test::TImpresoraGrabadora>();
    QStringList errores;

    explicit VisorImpresion(const QByteArray& xml)
    {
        // The same geometry as in renderizada(); with another one the printed pages could not
        // match pixel for pixel.
        visor.setGeometria(TDibujoPagina::geometriaDocumentoTecnico());
        visor.setIdIdioma(1);
        visor.setImpresora(impresora);
        visor.setAlFallarImpresion([this](const QString& clave) { errores << clave; });
        // EXPECT and not ASSERT, since ASSERT returns from the function and cannot be used in a
        // constructor. A test therefore goes on after a failed load.
        EXPECT_EQ(visor.cargarFicheroXML(xml), 1);
    }
    // The page as the renderer alone draws it, opaque.
    QImage renderizada(int i)
    {
        TDibujoPagina dibujo;
        dibujo.setGeometria(TDibujoPagina::geometriaDocumentoTecnico());
        const TListaPtr paginas = visor.getGestionXMLcom().getListaPaginas();
        // The index counts from zero. The conversion matters because the renderer returns ARGB32
        // and QImage's comparison fails on different formats even when the pixels look alike.
        return dibujo.dibujarPagina(*paginas->getElemento<TPaginaXML>(i), paginas->numElementos())
            .convertToFormat(QImage::Format_RGB32);
    }
};

TEST(ImpresionVisor, ARangeOfPagesPrintsThosePagesOnly)
{
    struct Caso {
        const char* nombre;
        bool hay, acepta;
        // First page, last page and copies, with pages counted from 1.
        IImpresoraDocumento::TRango rango;
        QStringList llamadas;
        // Zero-based indices of the pages expected on paper: the range {2, 3, 2} gives {1, 2}. The
        // two copies go to comenzar as a number, and each page is still drawn once.
        std::vector<int> paginas;
    } casos[] = {
        {"range 2 to 3", true, true, {2, 3, 2},
         {"hayImpresora", "preguntarRango 3", "comenzar Bulletin landscape 2", "dibujarPagina 1653x2339", "nuevaPagina",
          "dibujarPagina 1653x2339", "terminar"}, {1, 2}},
        {"no printer", false, true, {1, 3, 1}, {"hayImpresora"}, {}},
        {"cancelled", true, false, {1, 3, 1}, {"hayImpresora", "preguntarRango 3"}, {}},
        {"copies 0", true, true, {1, 3, 0}, {"hayImpresora", "preguntarRango 3"}, {}},
        {"last before first", true, true, {3, 2, 1}, {"hayImpresora", "preguntarRango 3"}, {}},
    };
    for (const Caso& c : casos) {
        VisorImpresion v(tresPaginas());
        v.impresora->hay = c.hay;
        v.impresora->acepta = c.acepta;
        v.impresora->rango = c.rango;
        v.visor.imprimirComunicadoTecnico("Bulletin", QPageLayout::Landscape);
        // The whole sequence is compared, so order counts: nuevaPagina comes between two pages,
        // not before the first or after the last. A missing printer ends the job before the range
        // is asked; a refusal, zero copies or a reversed range end it right after, without
        // comenzar.
        EXPECT_EQ(v.impresora->llamadas, c.llamadas) << c.nombre;
        // Stops the test on a different count, because the loop below indexes both lists.
        ASSERT_EQ(v.impresora->paginas.size(), c.paginas.size()) << c.nombre;
        // The pictures handed to the printer are the renderer's pages, pixel for pixel.
        for (size_t i = 0; i < c.paginas.size(); ++i)
            EXPECT_EQ(v.impresora->paginas[i], v.renderizada(c.paginas[i])) << c.nombre << " " << i;
        // A job that is turned down or cancelled is not a failure, so the handler stays silent.
        EXPECT_TRUE(v.errores.isEmpty()) << c.nombre;
    }
}

TEST(ImpresionVisor, AFailureAfterTheFirstPageAbortsLogsAndTellsTheUserOnce)
{
    QTemporaryDir carpeta;
    // With the clock standing still, the entry formatted later for the comparison carries the same
    // time as the one written during the job.
    ScopedClock reloj(std::make_shared<ManualClock>());
    establecerFicheroLog(std::make_shared<TFicheroLog>(carpeta.path() + "/"));
    VisorImpresion v(tresPaginas());
    v.impresora->rango = {1, 3, 1};
    // The count starts at comenzar; hayImpresora and preguntarRango do not add to it.
    v.impresora->falloEn = 3; // comenzar, dibujarPagina, then nuevaPagina fails
    v.visor.imprimirComunicadoTecnico("Bulletin", QPageLayout::Portrait);
    // The log is global, so it is removed before the first ASSERT that could leave the test early.
    establecerFicheroLog(nullptr);
    // After the failure abortar takes the place of terminar, and the second page is never drawn.
    EXPECT_EQ(v.impresora->llamadas, (QStringList{"hayImpresora", "preguntarRango 3", "comenzar Bulletin portrait 1",
                                                  "dibujarPagina 1653x2339", "nuevaPagina", "abortar"}));
    // The handler receives the message's key, not its text, and only once.
    EXPECT_EQ(v.errores, QStringList{"Mensaje_ErrorImpresion"});
    QFile log(carpeta.path() + "/Log Files/korvexTruck.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(log.readAll()),
              TFicheroLog::formatearEntrada("Printing \"Bulletin\" failed at new page 2: printer out of paper") + "\r\n\r\n");
    // The viewer stays usable: the next job prints.
    v.impresora->llamadas.clear();
    // Zero switches the failure off, so the same printer object can complete a job.
    v.impresora->falloEn = 0;
    v.visor.imprimirComunicadoTecnico("Bulletin", QPageLayout::Portrait);
    EXPECT_EQ(v.impresora->llamadas.last(), "terminar");
}

TEST(ImpresionVisor, WithoutAHandlerAFailedJobShowsTheMainWindowsErrorPanelOnce)
{
    test::InstalacionDemo demo;
    TInicioConfiguracion inicio;
    inicio.setTrazaSesion(false);
    ASSERT_EQ(inicio.iniciar(demo.path(), 1, false), 1) << inicio.error().toStdString();
    const auto formulario = std::make_shared<test::FormularioPrincipalGrabador>();
    establecerFormularioPrincipal(formulario);
    // Built without VisorImpresion, because that one sets a failure handler and this test needs a
    // viewer that has none.
    TVisor_FicheroXML visor;
    visor.setGeometria(TDibujoPagina::geometriaDocumentoTecnico());
    visor.setIdIdioma(1);
    const auto impresora = std::make_shared<test::TImpresoraGrabadora>();
    impresora->rango = {1, 3, 1};
    impresora->falloEn = 3;
    visor.setImpresora(impresora);
    ASSERT_EQ(visor.cargarFicheroXML(tresPaginas()), 1);
    visor.imprimirComunicadoTecnico("Bulletin", QPageLayout::Portrait);
    // Taken out before the checks, as the main window is global too; the local pointer keeps the
    // recorded calls readable.
    establecerFormularioPrincipal(nullptr);
    EXPECT_EQ(impresora->llamadas.last(), "abortar");
    // Here the title and the text arrive already resolved, unlike the key a handler gets. The list
    // has one entry: the panel is shown once.
    EXPECT_EQ(formulario->llamadas(),
              QStringList{"mostrarMensajeError(Printing,The document could not be printed. Check the printer and try "
                          "again.,false)"});
}

TEST(ImpresionVisor, ThePdfPrinterWritesEveryPageOnTheOrientedSheet)
{
    // A4 in points: 210 x 297 mm is about 595 x 842, and landscape swaps the two sides.
    for (const auto& [orientacion, caja] : {std::pair{QPageLayout::Portrait, QString("595 842")},
                                            std::pair{QPageLayout::Landscape, QString("842 595")}}) {
        QTemporaryDir carpeta;
        // A new folder and printer for each orientation, so the file numbers start again at 001.
        auto pdf = std::make_shared<TImpresoraQt>(carpeta.path());
        VisorImpresion v(tresPaginas());
        v.visor.setImpresora(pdf);
        v.visor.imprimirComunicadoTecnico("Bulletin", orientacion);
        ASSERT_EQ(pdf->ultimoPdf(), carpeta.path() + "/print-001.pdf");
        QFile f(pdf->ultimoPdf());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Latin-1 turns each byte into one character, so the PDF's binary parts cannot upset the
        // search.
        const QString texto = QString::fromLatin1(f.readAll());
        // The word boundary leaves out the "/Type /Pages" node of the page tree, which would
        // otherwise be counted as a fourth page.
        EXPECT_EQ(texto.count(QRegularExpression("/Type /Page\\b")), 3);
        // Each page's box in points, [0 0 w h], written with or without decimals.
        const QStringList lados = caja.split(' ');
        const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 %1(\\.0+)? %2(\\.0+)?\\]").arg(lados[0], lados[1]));
        EXPECT_EQ(texto.count(mediaBox), 3) << caja.toStdString();
        EXPECT_TRUE(v.errores.isEmpty());
        // The next job goes into the next file.
        v.visor.imprimirComunicadoTecnico("Bulletin", orientacion);
        EXPECT_EQ(pdf->ultimoPdf(), carpeta.path() + "/print-002.pdf");
    }
}

TEST(ImpresionVisor, TheExportListsOfPagesTextsAndPictures)
{
    // The file's bytes are kept because the picture list must return them unchanged, not encoded
    // again.
    const QByteArray png = test::ficheroImagen(30, 20, qRgb(0, 120, 0));
    const QString celda = QStringLiteral("<componente borderr=\"1\" colorr=\"255\">%1</componente>")
                              .arg(componenteImagen(test::base64Imagen(10, 10, qRgb(1, 2, 3)), 0));
    VisorImpresion v(documento({1}, pagina(1, componenteTexto({{1, "text"}}) + componenteEspacio(5) + componenteTexto({{1, "more"}})) +
                               pagina(2, celda + componenteImagen(png.toBase64(), 0))));
    const std::vector<QByteArray> paginas = v.visor.obtenerListaPaginas();
    ASSERT_EQ(paginas.size(), 2u);
    for (size_t i = 0; i < paginas.size(); ++i) {
        const QByteArray& bmp = paginas[i];
        EXPECT_TRUE(bmp.startsWith("BM"));
        // Width and a positive height (rows bottom-up) in the header.
        EXPECT_EQ(qFromLittleEndian<qint32>(bmp.constData() + 18), 1653);
        EXPECT_EQ(qFromLittleEndian<qint32>(bmp.constData() + 22), 2339);
        // Decoding the file and comparing it with the renderer's page also proves the row order
        // and the colours, which the header alone does not.
        EXPECT_EQ(QImage::fromData(bmp, "BMP").convertToFormat(QImage::Format_RGB32), v.renderizada(int(i)));
    }
    QStringList textos;
    const TListaPtr lista = v.visor.obtenerListaTextos();
    for (const TLista::Entrada& e : lista->entradas())
        textos << e.clave;
    // Entries follow the page's order, and the space component between the texts is listed as a
    // single blank.
    EXPECT_EQ(textos, (QStringList{"text", " ", "more"}));
    // The picture of the table cell is not listed.
    EXPECT_EQ(v.visor.obtenerListaImagenes(), std::vector<QByteArray>{png});

    // With no document loaded the lists come back empty; the text list is still an object that can
    // be asked for its count.
    TVisor_FicheroXML vacio;
    EXPECT_TRUE(vacio.obtenerListaPaginas().empty());
    EXPECT_EQ(vacio.obtenerListaTextos()->numElementos(), 0);
    EXPECT_TRUE(vacio.obtenerListaImagenes().empty());
}

} // namespace
} // namespace korvex
