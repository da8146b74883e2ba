// The data holders of the runtime road: the derived name operations of a measurement and what the
// constructors leave set.
#include "engine/entities/MedidaDataCom.h"
#include "engine/entities/Paso.h"
#include "engine/entities/SystemDisplay.h"
#include "engine/entities/VarianteDataCom.h"

#include <gtest/gtest.h>

using namespace korvex;

// The order of the two removals matters. "Pressure.:" loses the colon first and then the full stop
// it exposed, while "Pressure:." has no colon at its end, loses only the full stop and keeps the
// colon. Neither removal repeats, so "Pressure::" keeps one colon, and ":" alone ends up empty.
TEST(MedidaDataCom, TheNameLosesOneTrailingColonThenOneTrailingFullStop)
{
    const struct {
        QString dado;
        QString guardado;
    } casos[] = {
        {"Pressure:", "Pressure"},
        {"Pressure.:", "Pressure"},
        {"Pressure:.", "Pressure:"},
        {"Pressure::", "Pressure:"},
        {"Pressure..", "Pressure."},
        {"", ""},
        {":", ""},
        {"Pres:sure", "Pres:sure"},
    };
    for (const auto& c : casos) {
        TMedidaDataCom m(nullptr);
        m.setNombre(c.dado);
        // The reading is in upper case, so the expected text is folded too; the table can then
        // keep the case in which names are given.
        EXPECT_EQ(m.getNombre(), c.guardado.toUpper()) << c.dado.toStdString();
    }
}

TEST(MedidaDataCom, TheNameReadsInUpperCaseWhileTheStoredNameKeepsItsCase)
{
    TMedidaDataCom m(nullptr);
    m.setNombre("Oil pressure Ñ:");
    // The Ñ has to survive both the removal of the colon and the upper-casing.
    EXPECT_EQ(m.getNombre(), "OIL PRESSURE Ñ");
    // Storing the upper-case reading again changes nothing: the stored text was not altered by reading it.
    TMedidaDataCom otra(nullptr);
    otra.setNombre("oil pressure ñ");
    EXPECT_EQ(otra.getNombre(), m.getNombre());
}

TEST(EntidadesDataCom, ConstructorsStoreTheirArgumentsAndCreateNoList)
{
    const auto etiqueta = std::make_shared<TEtiquetaDesarrollo>(12, "Text");
    TPaso paso(etiqueta, 254);
    EXPECT_EQ(paso.getEtiquetaDesarrollo(), etiqueta);
    EXPECT_EQ(paso.getCodPaso(), 254);
    EXPECT_EQ(paso.getIdRepresentacion(), 0);
    // Lists start null, not empty, so a caller has to test the pointer before walking one.
    EXPECT_FALSE(paso.getMedidasPaso());
    EXPECT_FALSE(paso.getErroresPaso());
    EXPECT_FALSE(paso.getColeccionesPaso());
    EXPECT_FALSE(paso.getComunicadoTecnico());

    TMedidaDataCom medida(etiqueta);
    EXPECT_EQ(medida.getEtiquetaDesarrollo(), etiqueta);
    EXPECT_FALSE(medida.getEstados());
    EXPECT_FALSE(medida.getUnidad());
    EXPECT_EQ(medida.getRangoFinal(), 0.0);

    TVarianteDataCom variante(7, "Variant");
    EXPECT_EQ(variante.getId(), 7);
    EXPECT_FALSE(variante.getRangos());
    EXPECT_TRUE(variante.getIdsConfiguracionEsquema().empty());

    // Single-byte names are kept byte for byte.
    TAreaSystemDisplayDataCom area(3, QByteArray("\xC1rea", 4));
    // 0xC1 followed by "r" is not valid UTF-8, so the name matches only if the four bytes are read
    // as Latin-1.
    EXPECT_EQ(area.getNombre(), QString::fromLatin1("\xC1rea"));
    TPaginaSystemDisplay pagina(5, "pics/page.png");
    EXPECT_EQ(pagina.getId(), 5);
    EXPECT_EQ(pagina.getRuta(), "pics/page.png");
    EXPECT_FALSE(pagina.getAreas());
}
