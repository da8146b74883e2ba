// The technical-information entities: the display name of a component, what a new entity holds, and that
// entities share (never copy) the lists, pictures, fonts and sub-entities stored in them.
#include "techinfo/data/Componente.h"
#include "techinfo/data/LineaAyuda.h"
#include "techinfo/data/PasoSintomatologia.h"
#include "techinfo/data/TipoDatoTecnico.h"

#include <gtest/gtest.h>

using namespace korvex;

TEST(EntidadesInfoTecnica, NombreTotalDelComponente)
{
    const struct {
        const char* codigo;
        const char* nombre;
        const char* total;
    } casos[] = {
        {"", "Relay", "Relay"},
        {"A", "Relay", "A, Relay"},
        {"A12", "Coolant sensor", "A12, Coolant sensor"},
        {" ", "Blank code", " , Blank code"},
        {"B1", "", "B1, "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(TComponente(1, QString::fromUtf8(c.codigo), QString::fromUtf8(c.nombre)).getNombreTotal(),
                  QString::fromUtf8(c.total));
    }
}

TEST(EntidadesInfoTecnica, UnComponenteNuevoTieneNotaVaciaYNadaMas)
{
    const TComponente c(7, QStringLiteral("K3"), QStringLiteral("Valve"));
    EXPECT_EQ(c.getId(), 7);
    EXPECT_EQ(c.getCodigo(), QStringLiteral("K3"));
    EXPECT_EQ(c.getNombre(), QStringLiteral("Valve"));
    ASSERT_TRUE(c.getNota());
    EXPECT_EQ(c.getNota()->numElementos(), 0);
    EXPECT_FALSE(c.getComponenteImagenes());
    EXPECT_FALSE(c.getComponenteUbicaciones());
    EXPECT_FALSE(c.getConfiguraciones());
    EXPECT_FALSE(c.getListaTiposDatosTecnicos());
    EXPECT_TRUE(c.getSecciones().isEmpty());
    EXPECT_FALSE(c.getInfo());
    EXPECT_FALSE(c.getLocalizacion());
    EXPECT_EQ(c.getTipo(), 0);
    EXPECT_EQ(c.getIdSistema(), 0);
}

TEST(EntidadesInfoTecnica, LasEntidadesCompartenLoQueGuardan)
{
    // A section made with a list keeps that very list.
    auto datos = std::make_shared<TLista>();
    auto seccion = std::make_shared<TSeccion>(3, QStringLiteral("Oil"), datos);
    seccion->getDatosTecnicos()->setElemento(std::make_shared<TDatoTecnico>(1, QStringLiteral("Capacity")));
    EXPECT_EQ(datos->numElementos(), 1);
    EXPECT_EQ(seccion->getID(), 3);

    // Dropping an item, a format or a section leaves what they referred to alive with its other owners.
    auto imagen = std::make_shared<TImagenInfo>(QStringLiteral("Files/techinfo/oil.png"));
    auto fuente = std::make_shared<QFont>(QStringLiteral("Arial"), 9);
    auto formato = std::make_shared<TFormato>(4);
    formato->setFuente(fuente);
    auto procedimiento = std::make_shared<TSintomatologia>(5, QStringLiteral("Check"));
    {
        auto dato = std::make_shared<TDatoTecnico>(2, QStringLiteral("Grade"), QStringLiteral("15W40"),
                                                   QStringLiteral("Info"), imagen);
        dato->setFormatoDT(formato);
        dato->setProcedimiento(procedimiento);
        EXPECT_EQ(dato->getImagenDatoTecnico(), imagen);
        EXPECT_EQ(dato->getValor(), QStringLiteral("15W40"));
        EXPECT_EQ(dato->getInfoDatoTecnico(), QStringLiteral("Info"));
    }
    const std::weak_ptr<TFormato> formatoVivo = formato;
    formato.reset();
    seccion.reset();
    EXPECT_EQ(imagen.use_count(), 1);
    EXPECT_EQ(fuente.use_count(), 1);
    EXPECT_TRUE(formatoVivo.expired());
    EXPECT_EQ(procedimiento.use_count(), 1);
    EXPECT_EQ(datos->numElementos(), 1);

    // A help line's link stays the list's: the line only refers to it.
    auto vinculos = std::make_shared<TLista>();
    auto vinculo = std::make_shared<THipervinculoSintoma>(9);
    vinculos->setElemento(vinculo);
    {
        TLineaAyuda linea(1, QStringLiteral("Heading"));
        EXPECT_EQ(linea.getTipo(), 1);
        EXPECT_EQ(linea.getId(), 0);
        EXPECT_FALSE(linea.getHipervinculoSintoma());
        linea.setHipervinculoSintoma(vinculo);
    }
    EXPECT_EQ(vinculos->getElemento<THipervinculoSintoma>(0), vinculo);

    // The step's id arrays are copies of what it was given.
    TPasoSintomatologia paso(1, QStringLiteral("Step"));
    QList<int32_t> ids(TPasoSintomatologia::kNumComponentes, 0);
    ids[0] = 11;
    paso.setIdsComponentes(ids);
    ids[0] = 12;
    EXPECT_EQ(paso.getIdsComponentes().value(0), 11);
    EXPECT_EQ(paso.getIdsComponentes().size(), 13);
}
