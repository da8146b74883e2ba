// The demo bulletin as the technical-document screen gets it: the control starts on the demo
// installation that korvex-mkinstall builds, the bulletin's file is found through its reference rows,
// deciphered by the installation's cipher, read in the session's language and drawn page by page with
// the template's watermarks. The pages are compared with golden pictures.
#include "ComparacionGolden.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"

#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "reports/reader/gXMLcom.h"
#include "reports/widgets/render/DibujoPagina.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace korvex {
namespace {

struct Boletin {
    test::InstalacionDemo demo;
    TInicioConfiguracion inicio;
    TgXMLcom lector;
    TDibujoPagina dibujo;

    explicit Boletin(int32_t idioma, int32_t documento = 1)
    {
        inicio.setTrazaSesion(false);
        if (inicio.iniciar(demo.path(), idioma, false) != 1)
            throw EKorvex(inicio.error());
        TConfiguracion& hub = *TConfiguracion::instancia();
        // The bulletin's file as the document rows name it.
        const TConsultaBDPtr fila = TDataModule_BD::instalado().realizar_ConsultaBD(
            "SELECT TDB144.FLD03 FROM TDB144 JOIN TDB145 ON TDB145.FLD04 = TDB144.FLD06 "
            "WHERE TDB144.FLD01 = ? AND TDB144.FLD05 = 2 AND TDB145.FLD03 = ?",
            {documento, hub.getIdioma()});
        if (fila->eof())
            throw EKorvex("The demo bulletin has no document row");
        const QString ruta = encriptacion().desencriptarBBDD(fila->asString(0), false);
        const std::optional<QByteArray> xml = encriptacion().desencriptarArchivo(demo.path() + "DFilesB/" + ruta);
        if (!xml)
            throw EKorvex("The demo bulletin's file does not decipher");
        lector.cargarComunicado(*xml, hub.getIdioma());
        dibujo.setInfoGrafic(lector.getInfoGrafic());
        dibujo.setGeometria(TDibujoPagina::geometriaDocumentoTecnico());
        dibujo.setMarcaAgua(hub.obtenerBitmap("MarcaAguaFolio"));
        dibujo.setMarcaAguaInteractiva(hub.obtenerBitmap("MarcaAguaInteractiva"));
    }
    int32_t nrPaginas() const { return lector.getListaPaginas()->numElementos(); }
    QImage pagina(int i) { return dibujo.dibujarPagina(*lector.getListaPaginas()->getElemento<TPaginaXML>(i), nrPaginas()); }
};

TEST(BoletinDemo, ThePagesMatchTheirGoldenPictures)
{
    Boletin boletin(1);
    ASSERT_EQ(boletin.nrPaginas(), 4);
    const QString capturas = QDir(test::binDir() + "/..").absolutePath() + "/screens/reports/";
    QDir().mkpath(capturas);
    const QString golden = test::sourceDir() + "/tests/reports_widgets/golden/";
    for (int i = 0; i < 4; ++i) {
        const QImage pagina = boletin.pagina(i);
        const QString nombre = QStringLiteral("bulletin-%1.png").arg(i + 1);
        ASSERT_TRUE(pagina.save(capturas + nombre));
        if (qEnvironmentVariableIsSet("KORVEX_UPDATE_GOLDEN"))
            pagina.save(golden + nombre);
        const QImage esperada = QImage(golden + nombre).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(esperada.isNull()) << "no golden picture " << nombre.toStdString();
        ASSERT_EQ(pagina.size(), esperada.size());
        EXPECT_LE(test::pixelesDistintos(pagina, esperada), int64_t(test::kFraccionDistinta * pagina.width() * pagina.height()))
            << nombre.toStdString();
    }
    // The last page holds only the second interactive diagram: four areas, two of them with the same
    // component id, the last one with a ten-line text.
    EXPECT_TRUE(boletin.dibujo.getEsPagInteractiva());
    ASSERT_EQ(boletin.dibujo.getAreas().numElementos(), 4);
    QStringList ids;
    for (int i = 0; i < 4; ++i)
        ids << QString::number(boletin.dibujo.getAreas().getElemento<TArea>(i)->getComponente(0)->getId());
    EXPECT_EQ(ids.join(','), "4,5,5,6");
    EXPECT_EQ(boletin.dibujo.getAreas().getElemento<TArea>(3)->getComponente(0)->getTexto().count('\n'), 9);
    EXPECT_TRUE(boletin.dibujo.getAreas().getElemento<TArea>(0)->getComponente(0)->getImagen().isNull());
    // The first interactive page: its three areas with their contents.
    boletin.pagina(2);
    ASSERT_EQ(boletin.dibujo.getAreas().numElementos(), 3);
    const auto area = boletin.dibujo.getAreas().getElemento<TArea>(2);
    EXPECT_EQ(area->getComponente(0)->getTexto(), "Modulator: see page 2 for the repair.");
    // The connector picture, 210 x 100, fitted into 181 x 99.
    EXPECT_EQ(area->getComponente(0)->getImagen().size(), QSize(181, 86));
}

TEST(BoletinDemo, TheGalleryPagesMatchTheirGoldenPictures)
{
    // The gallery bulletin: rows, a column table and the line kinds on a portrait page, then the line
    // kinds on a landscape page with margins 50, as plate documents are shown.
    // Line kinds have the column widths of the report writer, whose pages have margins of 100.
    const TDibujoPagina::TGeometria informes = {1653, 2339, 100, 100, 200, 150};
    Boletin galeria(1, 2);
    ASSERT_EQ(galeria.nrPaginas(), 4);
    EXPECT_FALSE(galeria.lector.getInfoGrafic());
    for (int i = 0; i < 4; ++i) {
        if (i == 2)
            galeria.dibujo.setGeometria(informes);
        if (i == 3) {
            galeria.dibujo.setGeometria({2339, 1653, 50, 50, 50, 50});
            galeria.dibujo.setShowMarcaAgua(false);
        }
        test::compararConGolden(galeria.pagina(i), QStringLiteral("gallery-%1.png").arg(i + 1));
    }
    // The report-marked document: its table is drawn as the report page header.
    Boletin informe(1, 4);
    ASSERT_EQ(informe.nrPaginas(), 1);
    EXPECT_TRUE(informe.lector.getInfoGrafic());
    informe.dibujo.setGeometria(informes);
    test::compararConGolden(informe.pagina(0), QStringLiteral("gallery-5.png"));
}

// The pages as the viewer gets them, opaque: the same pixels as each page converted to RGB32.
TEST(BoletinDemo, TheOpaquePagesAreThePagesConvertedToRgb32)
{
    for (const int documento : {1, 2}) {
        Boletin boletin(1, documento);
        for (int i = 0; i < boletin.nrPaginas(); ++i) {
            const TPaginaXML& p = *boletin.lector.getListaPaginas()->getElemento<TPaginaXML>(i);
            QImage opaca = boletin.dibujo.dibujarPaginaOpaca(p, boletin.nrPaginas());
            const QImage convertida = boletin.pagina(i).convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(opaca.format(), QImage::Format_ARGB32_Premultiplied);
            EXPECT_TRUE(opaca.reinterpretAsFormat(QImage::Format_RGB32) && opaca == convertida)
                << "document " << documento << " page " << i + 1;
        }
    }
}

TEST(BoletinDemo, TheSpanishGalleryCarriesSpanishLines)
{
    Boletin galeria(3, 3);
    ASSERT_EQ(galeria.nrPaginas(), 4);
    const auto titulo = galeria.lector.getListaPaginas()->getElemento<TPaginaXML>(2)->getPaginas()->getElemento<TLineaXML>(2);
    EXPECT_EQ(titulo->getListaValores(), QStringList{QString::fromUtf8("Galería 3: tipos de línea en una página vertical")});
    const auto fila = galeria.lector.getListaPaginas()->getElemento<TPaginaXML>(0)->getPaginas()->getElemento<TTextoXML>(0);
    EXPECT_EQ(fila->getTexto(), QString::fromUtf8("Galería 1: filas de imágenes y textos"));
}

TEST(BoletinDemo, ASpanishSessionReadsTheSpanishTexts)
{
    Boletin boletin(3);
    const auto texto = boletin.lector.getListaPaginas()->getElemento<TPaginaXML>(1)->getPaginas()->getElemento<TTextoXML>(0);
    EXPECT_EQ(texto->getTexto(), QString::fromUtf8("Reparación"));
}

} // namespace
} // namespace korvex
