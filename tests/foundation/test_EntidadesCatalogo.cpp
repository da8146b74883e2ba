/*
 * Pins the state catalogue objects have right after construction, and the few getters that work
 * out a value instead of handing back a field. Objects are built in memory from literal arguments
 * and each test makes its own, so no test depends on another. Defaults are asserted object by
 * object, while the derived values (system references and full names with year ranges) run through
 * tables that hold inputs beside expected results. One test links three objects through shared
 * pointers to show that a change at the far end is seen through the chain.
 */
#include "foundation/types/Accion.h"
#include "foundation/types/Ayuda.h"
#include "foundation/types/Conector.h"
#include "foundation/types/Conexion.h"
#include "foundation/types/ConexionDirecta.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/FamiliaModelo.h"
#include "foundation/types/Favorito.h"
#include "foundation/types/FuncionDiagnosis.h"
#include "foundation/types/GrupoModelo.h"
#include "foundation/types/Imagen.h"
#include "foundation/types/ImagenInfo.h"
#include "foundation/types/Marca.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/Motorizacion.h"
#include "foundation/types/Multipuntas.h"
#include "foundation/types/Sistema.h"
#include "foundation/types/TipoSistema.h"
#include "foundation/types/TipoVehiculo.h"
#include "foundation/types/VIN.h"

#include <gtest/gtest.h>

using namespace korvex;

TEST(EntidadesCatalogo, ValuesAtCreation)
{
    TAccion accion(4, QStringLiteral("LEER"));
    EXPECT_EQ(accion.getTotalPag(), -1);
    EXPECT_FALSE(accion.getPresencia() || accion.getOcurrencia() || accion.getBorrado());
    EXPECT_FALSE(accion.getModoExperto() || accion.getModoMaestro() || accion.getEsPeticionASeleccion());
    // The OR of the three numbers is 0 only if each of them is 0, so one check covers them all,
    // though a failure does not say which one differs.
    EXPECT_EQ(accion.getCodigo() | accion.getOrden() | accion.getIdSistemaAccion(), 0);
    // The arguments map in order to presencia, ocurrencia and borrado; the false in the middle
    // would expose a swap with either neighbour.
    accion.settingDiagnosis(true, false, true);
    EXPECT_TRUE(accion.getPresencia());
    EXPECT_FALSE(accion.getOcurrencia());
    EXPECT_TRUE(accion.getBorrado());

    TDenominacionComercial dc(42, QStringLiteral("ABS-8"));
    EXPECT_EQ(dc.getId(), 42);
    EXPECT_EQ(dc.getCodigo(), QStringLiteral("ABS-8"));
    EXPECT_EQ(dc.getNombre(), QStringLiteral("ABS-8"));
    EXPECT_EQ(dc.getModelo(), -1);
    EXPECT_EQ(dc.getIdentificacion(), 0);
    // The id used for connections starts as the object's own id, here 42.
    EXPECT_EQ(dc.getIdDenParaConexiones(), 42);
    EXPECT_EQ(dc.getSistema(), nullptr);
    EXPECT_EQ(dc.getDenComerciales(), nullptr);
    // An explicit 0 must be kept: it does not fall back to the own id 42.
    dc.setIdDenParaConexiones(0);
    EXPECT_EQ(dc.getIdDenParaConexiones(), 0);
    dc.setIdDenParaConexiones(17);
    EXPECT_EQ(dc.getIdDenParaConexiones(), 17);

    TConexionDirecta directa(3);
    EXPECT_EQ(directa.getIdInstrucciones(), 1);
    EXPECT_EQ(directa.getConector(), nullptr);

    TConexion conexion(8);
    EXPECT_EQ(conexion.getId(), 8);
    EXPECT_TRUE(!conexion.getImgDetalle() && !conexion.getImgPin_out() && !conexion.getImgUbicacion() &&
                !conexion.getConexionDirecta() && !conexion.getMultipuntas() &&
                !conexion.getImagenesUbicacion());

    TAyuda ayuda(12);
    EXPECT_TRUE(ayuda.getNombre().isEmpty());
    // Fatal on purpose, because the next line dereferences both lists. They must also be two
    // separate objects, or a line added to the help would turn up among its images.
    ASSERT_TRUE(ayuda.getLineas() && ayuda.getImagenes());
    EXPECT_EQ(ayuda.getLineas()->numElementos() + ayuda.getImagenes()->numElementos(), 0);
    EXPECT_NE(ayuda.getLineas(), ayuda.getImagenes());

    TGrupoModelo grupo(5);
    EXPECT_EQ(grupo.getIdGrupo(), 5);
    EXPECT_EQ(grupo.getModelos(), nullptr);
    EXPECT_EQ(grupo.getidImagen(), 0);

    TImagen imagen(QStringLiteral("c.png"), QStringLiteral("ZC7"));
    EXPECT_EQ(imagen.getNombre(), QStringLiteral("c.png"));
    EXPECT_EQ(imagen.getFirma(), QStringLiteral("ZC7"));
    EXPECT_TRUE(imagen.getDescripcion().isEmpty());

    TImagenInfo info(QStringLiteral("a/b.jpg"));
    EXPECT_EQ(info.getRuta(), QStringLiteral("a/b.jpg"));
    EXPECT_EQ(info.getAyudaImagen(), nullptr);

    TFavorito favorito;
    EXPECT_EQ(favorito.getIdTipoVehiculo() | favorito.getIdMarca() | favorito.getIdModelo() |
                  favorito.getIdFamiliaModelo() | favorito.getIdDenComercial(),
              0);

    TMarca marca(157, QStringLiteral("SAE"));
    EXPECT_FALSE(marca.getRedireccionVIN() || marca.getOrdenarModelos());
    TVIN vin(1, QStringLiteral("x"));
    EXPECT_EQ(vin.getMarca(), nullptr);
    TTipoVehiculo tipo(1, QStringLiteral("Trucks"));
    EXPECT_FALSE(tipo.getEsAgrupacion());
    EXPECT_EQ(tipo.getAgrupacionPadre(), 0);
}

TEST(EntidadesCatalogo, ReferencesAreSharedNotCopied)
{
    auto sistema = std::make_shared<TSistema>(1, QStringLiteral("EBS"));
    auto dc = std::make_shared<TDenominacionComercial>(2, QStringLiteral("C"));
    dc->setSistema(sistema);
    TFuncionDiagnosis funcion(3, QStringLiteral("F"));
    funcion.setDenComercial(dc);
    // The flag is set only after both links exist, so a copy taken by setSistema or
    // setDenComercial would miss the change.
    sistema->setSoft(true);
    EXPECT_TRUE(funcion.getDenComercial()->getSistema()->getSoft());
}

TEST(EntidadesCatalogo, SystemReferencesAndGhostSystems)
{
    struct Caso {
        bool soft;
        int32_t referencia, referenciaQuorvin;
        int32_t getReferencia;
        bool fantasma;
    };
    // With soft off, getReferencia gives the Quorvin reference (1357 in the first row); with soft
    // on it gives the system's own (2468). A system counts as fantasma only when soft is off and
    // the two references differ, so the equal pair in the last two rows is false either way.
    const Caso casos[] = {
        {false, 2468, 1357, 1357, true},
        {true, 2468, 1357, 2468, false},
        {false, 2468, 2468, 2468, false},
        {true, 2468, 2468, 2468, false},
    };
    for (const auto& c : casos) {
        TSistema s(1, QStringLiteral("S"));
        s.setSoft(c.soft);
        s.setReferencia(c.referencia);
        s.setReferenciaQuorvin(c.referenciaQuorvin);
        EXPECT_EQ(s.getReferencia(), c.getReferencia) << c.soft << " " << c.referenciaQuorvin;
        // The real reference ignores both soft and the Quorvin value.
        EXPECT_EQ(s.getReferenciaReal(), c.referencia);
        EXPECT_EQ(s.getEsSistemaFantasma(), c.fantasma) << c.soft << " " << c.referenciaQuorvin;
    }
}

TEST(EntidadesCatalogo, ModelFullName)
{
    struct Caso {
        const char* tipo;
        int32_t inicio, fin;
        const char* motor;
        const char* esperado;
    };
    // The name is built in the order type, years, engine, and an empty part drops out with its
    // brackets or its "engine:" text. A year of 0 or below counts as unknown: 0 and 2005 give "...
    // - 2005", while -3 and -1 leave no year block at all. Equal years shrink to one, as in [ 2010
    // ].
    const Caso casos[] = {
        {"TypeB", 2012, 0, "EngineC", "ModelA (TypeB) [ 2012 - ... ], engine: EngineC"},
        {"", 0, 0, "", "ModelA"},
        {"", 0, 2005, "", "ModelA [ ... - 2005 ]"},
        {"", 2001, 2005, "", "ModelA [ 2001 - 2005 ]"},
        {"", 2010, 2010, "", "ModelA [ 2010 ]"},
        {"", -3, -1, "E", "ModelA, engine: E"},
        {"T", 0, 0, "", "ModelA (T)"},
    };
    for (const auto& c : casos) {
        TModelo m(1, QStringLiteral("ModelA"));
        m.setModelType(QString::fromLatin1(c.tipo));
        m.setAnoInicio(c.inicio);
        m.setAnoFin(c.fin);
        m.setMotor(QString::fromLatin1(c.motor));
        EXPECT_EQ(m.getNombreCompleto(), QString::fromLatin1(c.esperado));
    }
}

TEST(EntidadesCatalogo, EngineFullNameHasNoTypeOrEngineText)
{
    struct Caso {
        int32_t inicio, fin;
        const char* esperado;
    };
    // The year rules match those of the model name: one missing end becomes "...", equal years are
    // written once, and two zeros leave the bare name.
    const Caso casos[] = {
        {2013, 2013, "EngineC [ 2013 ]"},
        {0, 2010, "EngineC [ ... - 2010 ]"},
        {1999, 0, "EngineC [ 1999 - ... ]"},
        {0, 0, "EngineC"},
    };
    for (const auto& c : casos) {
        TMotorizacion m(1, QStringLiteral("EngineC"));
        m.setAgnoInicio(c.inicio);
        m.setAgnoFin(c.fin);
        EXPECT_EQ(m.getNombreCompleto(), QString::fromLatin1(c.esperado));
    }
}
