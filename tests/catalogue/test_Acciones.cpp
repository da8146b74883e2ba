// The action catalogue: actions by id and code, the menu entries of a system with their variant
// filters and master mode, the leaf and present-measurement code sets, flags and action types.
#include "FixtureCatalogo.h"

#include "catalogue/queries/Unit_AccionDAO.h"
#include "catalogue/queries/Unit_TipoAccionDAO.h"
#include "foundation/types/EKorvex.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace korvex;
using korvex::test::FixtureCatalogo;

namespace {

QString filasAcciones()
{
    QFile f(korvex::test::sourceDir() + QStringLiteral("/tests/catalogue/fixture_acciones.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw EKorvex("cannot read the action fixture");
    return QString::fromUtf8(f.readAll());
}

QList<int32_t> idsAcciones(const TListaPtr& lista)
{
    QList<int32_t> r;
    for (int32_t i = 0; i < lista->numElementos(); ++i)
        r << lista->getElemento<TOpcion>(i)->getId();
    return r;
}

QList<int32_t> sistemaAcciones(const TListaPtr& lista)
{
    QList<int32_t> r;
    for (int32_t i = 0; i < lista->numElementos(); ++i)
        r << lista->getElemento<TAccion>(i)->getIdSistemaAccion();
    return r;
}

class Acciones : public ::testing::Test {
protected:
    FixtureCatalogo fixture{filasAcciones()};
    TAccionDAO dao{7};
};

} // namespace

TEST_F(Acciones, AccionPorIdYPorCodigo)
{
    auto a = dao.getAccionById(104);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getId(), 104);
    // Upper case of the whole name, accented letters included; the term filter applies.
    EXPECT_EQ(a->getNombre(), QStringLiteral("PRESSURE ÑANDÚ É*"));
    EXPECT_EQ(a->getCodigo(), 51);
    EXPECT_EQ(a->getIdTipoAccion(), 5);
    EXPECT_EQ(a->getIdTratamiento(), 1);
    EXPECT_EQ(a->getCodAccionPadre(), 0);

    auto c = dao.getAccionByCodigo(1600);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->getId(), 102);
    EXPECT_EQ(c->getNombre(), QStringLiteral("ERASE FAULTS"));

    fixture.setIdioma(2);
    EXPECT_EQ(dao.getAccionById(104)->getNombre(), QStringLiteral("PRESIÓN"));
    // No name text in the current language: not found.
    EXPECT_FALSE(dao.getAccionById(102));
    fixture.setIdioma(1);
    EXPECT_FALSE(dao.getAccionById(108));
    EXPECT_FALSE(dao.getAccionById(999));
    EXPECT_FALSE(dao.getAccionByCodigo(12345));

    // The base-language name, not converted.
    EXPECT_EQ(dao.getNombreAccionEsp(104), QStringLiteral("Presión * base"));
    EXPECT_EQ(dao.getNombreAccionEsp(999), QString());
}

TEST_F(Acciones, FilaCompletaDeUnaAccionDeSistema)
{
    auto a = dao.getAccionByIdAccionSistema(2);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getId(), 102);
    // FLD11 = 25 selects the system-specific text.
    EXPECT_EQ(a->getNombre(), QStringLiteral("SPECIAL ÇEDILLA NAME"));
    EXPECT_EQ(a->getCodigo(), 1600);
    EXPECT_EQ(a->getIdTipoAccion(), 22);
    EXPECT_EQ(a->getIdTratamiento(), 4);
    EXPECT_FALSE(a->getEsPeticionASeleccion());
    EXPECT_EQ(a->getTotalPag(), 0);
    EXPECT_FALSE(a->getPresencia());
    EXPECT_TRUE(a->getOcurrencia());
    EXPECT_TRUE(a->getBorrado());
    EXPECT_TRUE(a->getModoExperto());
    EXPECT_EQ(a->getIdSistemaAccion(), 2);
    EXPECT_EQ(a->getOrden(), 20);
    EXPECT_EQ(a->getIdAccionImpresionPlaca(), 77);
    EXPECT_EQ(a->getCodAccionPadre(), 0);

    auto lectura = dao.getAccionByIdAccionSistema(1);
    ASSERT_TRUE(lectura);
    EXPECT_EQ(lectura->getNombre(), QStringLiteral("READ FAULTS"));
    EXPECT_EQ(lectura->getTotalPag(), 2);
    EXPECT_TRUE(lectura->getPresencia());

    // A child entry carries the code of its parent action; a specific text that is missing gives an
    // empty name.
    auto hijo = dao.getAccionByIdAccionSistema(5);
    ASSERT_TRUE(hijo);
    EXPECT_EQ(hijo->getCodAccionPadre(), 50);
    EXPECT_EQ(hijo->getNombre(), QString());
    EXPECT_FALSE(dao.getAccionByIdAccionSistema(999));
}

TEST_F(Acciones, ModoMaestroSegunElProyecto)
{
    struct Caso {
        int32_t proyecto;
        bool accion1;
        bool accion2;
    };
    for (const Caso& c : {Caso{7, true, false}, Caso{8, false, true}, Caso{0, false, false}}) {
        SCOPED_TRACE(c.proyecto);
        TAccionDAO d(c.proyecto);
        EXPECT_EQ(d.getProyectoSetup(), c.proyecto);
        EXPECT_EQ(d.getAccionByIdAccionSistema(1)->getModoMaestro(), c.accion1);
        EXPECT_EQ(d.getAccionByIdAccionSistema(2)->getModoMaestro(), c.accion2);
        auto lista = d.searchAccion(9000, 2, -1, -1);
        ASSERT_TRUE(lista);
        ASSERT_EQ(lista->numElementos(), 1);
        EXPECT_EQ(lista->getElemento<TAccion>(0)->getModoMaestro(), c.accion1);
    }
}

TEST_F(Acciones, MenuDeUnTipoYSubacciones)
{
    // Top-level entries of type 5 only (children 4 and 5 hang below 3).
    auto tipo5 = dao.searchAccion(9000, 5, -1, -1);
    ASSERT_TRUE(tipo5);
    EXPECT_EQ(sistemaAcciones(tipo5), (QList<int32_t>{3, 9, 10, 11}));
    EXPECT_EQ(tipo5->getElemento<TAccion>(0)->getOrden(), 30);
    EXPECT_TRUE(tipo5->getElemento<TAccion>(0)->getEsPeticionASeleccion());
    EXPECT_EQ(tipo5->getClave(0), QString());

    auto hijos = dao.searchSubAccion(3, 50, -1, -1);
    ASSERT_TRUE(hijos);
    EXPECT_EQ(sistemaAcciones(hijos), (QList<int32_t>{4, 5}));
    for (int32_t i = 0; i < hijos->numElementos(); ++i)
        EXPECT_EQ(hijos->getElemento<TAccion>(i)->getCodAccionPadre(), 50);
    EXPECT_EQ(hijos->getElemento<TAccion>(1)->getOrden(), 1);

    auto vacia = dao.searchSubAccion(999, 50, -1, -1);
    ASSERT_TRUE(vacia);
    EXPECT_EQ(vacia->numElementos(), 0);
}

TEST_F(Acciones, FiltroDeVariantes)
{
    struct Caso {
        int32_t cont;
        int32_t fw;
        QList<int32_t> esperado;
    };
    const Caso casos[] = {
        {-1, -1, {30, 31, 32, 33}}, // no variant known: every entry
        {501, -1, {31, 32, 33}},    // one variant
        {-1, 502, {32, 33}},        // one variant, in the other position
        {501, 502, {32, 33}},       // two variants
        {503, 501, {33}},           // the join does not tell the kinds apart
        {999, -1, {}},              // a variant no row names
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.cont).arg(c.fw).toStdString());
        auto lista = dao.searchAccion(9002, 5, c.cont, c.fw);
        ASSERT_TRUE(lista);
        EXPECT_EQ(sistemaAcciones(lista), c.esperado);
    }

    // Fault reading and erasing: the two-variant form and the three-variant form.
    EXPECT_EQ(dao.searchAccionDiagnosis(9002, -1, -1)->getIdSistemaAccion(), 34);
    EXPECT_EQ(dao.searchAccionDiagnosis(9002, 502, -1)->getIdSistemaAccion(), 34);
    EXPECT_FALSE(dao.searchAccionDiagnosis(9002, 999, -1));
    auto tres = dao.searchAccionDiagnosisTipo8(9002, 501, 502, 503);
    ASSERT_TRUE(tres);
    EXPECT_EQ(tres->getIdSistemaAccion(), 34);
    EXPECT_EQ(tres->getOrden(), 0); // not read by these operations
    EXPECT_TRUE(tres->getPresencia());
    // Any -1 in the three-variant form finds nothing.
    EXPECT_FALSE(dao.searchAccionDiagnosisTipo8(9002, 501, 502, -1));
    EXPECT_FALSE(dao.searchAccionDiagnosisTipo8(9002, -1, -1, -1));

    EXPECT_EQ(dao.searchAccionBorradoErrores(9002, 501, 503)->getIdSistemaAccion(), 36);
    EXPECT_EQ(dao.searchAccionBorradoErroresTipo8(9002, 503, 502, 501)->getIdSistemaAccion(), 36);
    EXPECT_FALSE(dao.searchAccionBorradoErroresTipo8(9002, 501, 502, 504));
    auto borrado = dao.searchAccionBorradoErrores(9000, -1, -1);
    ASSERT_TRUE(borrado);
    EXPECT_EQ(borrado->getIdSistemaAccion(), 2);
    EXPECT_EQ(borrado->getOrden(), 0);

    // Selection-request children: generic name whatever the specific text, the parent code as given.
    auto porCodigo = dao.getAccionByCodigo(52, 3, 777, -1, -1);
    ASSERT_TRUE(porCodigo);
    EXPECT_EQ(porCodigo->getIdSistemaAccion(), 5);
    EXPECT_EQ(porCodigo->getNombre(), QStringLiteral("TEMPERATURE"));
    EXPECT_EQ(porCodigo->getCodAccionPadre(), 777);
    EXPECT_FALSE(dao.getAccionByCodigo(52, 3, 777, 501, -1));
    EXPECT_FALSE(dao.getAccionByCodigo(52, 4, 777, -1, -1));

    // Matched by code and system, without variants.
    auto refCodigo = dao.getAccionByRefSistemaAndIdAccion(92, 9002);
    ASSERT_TRUE(refCodigo);
    EXPECT_EQ(refCodigo->getIdSistemaAccion(), 33);
    EXPECT_EQ(refCodigo->getOrden(), 0);
    EXPECT_FALSE(dao.getAccionByRefSistemaAndIdAccion(111, 9002));
}

TEST_F(Acciones, ConjuntosDeHojasYGrupos)
{
    // 103 is the parent of 104 and 105, so it is in no leaf set whatever its treatment.
    EXPECT_EQ(dao.getIdAccionesHojasNoGrupo(9000), (TIntArray{3, 1600, 51, 70, 80, 92, 93}));
    EXPECT_EQ(dao.getIdAccionesHojaGrupo(9000), (TIntArray{52, 60, 90, 91}));
    EXPECT_EQ(dao.getCodigoAccionesHojasGrupo(9000), (TIntArray{90, 91}));
    EXPECT_TRUE(dao.getIdAccionesHojaGrupo(12345).empty());

    const QList<int32_t> presentes{300, 301, 302, 303, 304};
    // 301 is of treatment 11, 302 has FLD13 = 1, 303 belongs to the parent group.
    EXPECT_EQ(dao.searchIdAccionesGrupoPresentes(9000, presentes), (TIntArray{52, 90}));
    EXPECT_EQ(dao.searchIdAccionesGrupoPresentesPadre(9000, presentes, {52, 60}), (TIntArray{52}));
    // The FLD13 = 1 entry reached through a system display does make the display's actions present.
    EXPECT_EQ(dao.searchIdAccionesSystemDisplayPresentes(9000, {302}), (TIntArray{91, 92}));
    EXPECT_TRUE(dao.searchIdAccionesSystemDisplayPresentes(9000, {300}).empty());
    // Empty lists answer empty sets.
    EXPECT_TRUE(dao.searchIdAccionesGrupoPresentes(9000, {}).empty());
    EXPECT_TRUE(dao.searchIdAccionesGrupoPresentesPadre(9000, presentes, {}).empty());
    EXPECT_TRUE(dao.searchIdAccionesSystemDisplayPresentes(9000, {}).empty());

    // One value per id; an unknown id leaves a trailing zero.
    EXPECT_EQ(dao.getCodigoAccionesById({104, 999, 101}), (TIntArray{3, 51, 0}));
    EXPECT_TRUE(dao.getCodigoAccionesById({}).empty());
}

TEST_F(Acciones, BanderasYSistemaPresente)
{
    EXPECT_TRUE(dao.existePresencia(9000, 101));
    EXPECT_FALSE(dao.existeOcurrencia(9000, 101));
    EXPECT_TRUE(dao.existeOcurrencia(9000, 102));
    EXPECT_TRUE(dao.getAccionModoExperto(9000, 102));
    EXPECT_FALSE(dao.getAccionModoExperto(9000, 101));
    EXPECT_FALSE(dao.existePresencia(9000, 999));
    EXPECT_FALSE(dao.existePresencia(9001, 101));

    EXPECT_EQ(dao.getSistemaPresente(QStringLiteral("128"), QStringLiteral("J1708")), QStringLiteral("710"));
    EXPECT_EQ(dao.getSistemaPresente(QStringLiteral("17"), QStringLiteral("J1939")), QStringLiteral("9501"));
    EXPECT_EQ(dao.getSistemaPresente(QStringLiteral("99"), QStringLiteral("J1939")), QStringLiteral("0"));
    EXPECT_EQ(dao.getSistemaPresente(QStringLiteral("128"), QStringLiteral("j1708")), QStringLiteral("0"));
    // A quote in the address is only a value.
    EXPECT_EQ(dao.getSistemaPresente(QStringLiteral("1' OR '1'='1"), QStringLiteral("J1708")),
              QStringLiteral("0"));
}

TEST_F(Acciones, TiposDeAccion)
{
    // 16 first, then by display order; 7 is not offered, 8 has no name in English.
    auto tipos = TTipoAccionDAO::getTiposAccionSistema(9000);
    ASSERT_TRUE(tipos);
    EXPECT_EQ(idsAcciones(tipos), (QList<int32_t>{16, 5, 2, 22}));
    auto t16 = tipos->getElemento<TTipoAccion>(0);
    EXPECT_EQ(t16->getNombre(), QStringLiteral("Identifi*cation")); // filtered, not upper-cased
    EXPECT_TRUE(t16->getFinal());
    EXPECT_EQ(t16->getOrden(), 30);
    EXPECT_EQ(t16->getIdTipoAccionPadre(), 40);
    EXPECT_EQ(tipos->getClave(0), QString());

    auto vacia = TTipoAccionDAO::getTiposAccionSistema(12345);
    ASSERT_TRUE(vacia);
    EXPECT_EQ(vacia->numElementos(), 0);

    // By ids: each once, by order, the not-offered type included, the unnamed one not.
    auto porIds = TTipoAccionDAO::getTiposAccionByIds({40, 40, 7, 8});
    ASSERT_TRUE(porIds);
    EXPECT_EQ(idsAcciones(porIds), (QList<int32_t>{40, 7}));
    EXPECT_FALSE(porIds->getElemento<TTipoAccion>(0)->getFinal());
    EXPECT_EQ(idsAcciones(TTipoAccionDAO::getTiposAccionByIds(QList<int32_t>{22})), (QList<int32_t>{22}));
    EXPECT_EQ(TTipoAccionDAO::getTiposAccionByIds(QList<int32_t>{99})->numElementos(), 0);
    EXPECT_FALSE(TTipoAccionDAO::getTiposAccionByIds(QList<int32_t>{}));
    // The id text the grouped tree prepares.
    EXPECT_EQ(idsAcciones(TTipoAccionDAO::getTiposAccionByIds(QStringLiteral("40,16,40,22"))),
              (QList<int32_t>{40, 16, 22}));
    EXPECT_FALSE(TTipoAccionDAO::getTiposAccionByIds(QString()));
    EXPECT_FALSE(TTipoAccionDAO::getTiposAccionByIds(QStringLiteral("22) OR (1=1")));
}

TEST(AccionesSinBD, TodoFallaSinBaseDeDatos)
{
    TAccionDAO dao(1);
    EXPECT_FALSE(dao.getAccionById(1));
    EXPECT_FALSE(dao.searchAccion(9000, 5, -1, -1));
    EXPECT_TRUE(dao.getIdAccionesHojaGrupo(9000).empty());
    EXPECT_FALSE(TTipoAccionDAO::getTiposAccionSistema(9000));
    // These let the error reach the caller.
    EXPECT_THROW(dao.getNombreAccionEsp(1), EKorvex);
    EXPECT_THROW(dao.existePresencia(9000, 1), EKorvex);
    EXPECT_THROW(dao.getSistemaPresente(QStringLiteral("128"), QStringLiteral("J1708")), EKorvex);
    EXPECT_EQ(dao.getSistemaPresente(QStringLiteral("128"), QStringLiteral("CAN")), QStringLiteral("0"));
}
