// Vehicle types, makes, models, families and system types on the fixture reference database.
#include "FixtureCatalogo.h"

#include "catalogue/queries/Unit_FamiliaModeloDAO.h"
#include "catalogue/queries/Unit_MarcaDAO.h"
#include "catalogue/queries/Unit_ModeloDAO.h"
#include "catalogue/queries/Unit_TipoSistemaDAO.h"
#include "catalogue/queries/Unit_TipoVehiculoDAO.h"
#include "catalogue/selection/EntornoCatalogo.h"
#include "foundation/database/DataModule_BD.h"

#include <QMap>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace korvex;
using korvex::test::FixtureCatalogo;

namespace {

template <class T> QList<int32_t> idsConsultasCatalogo(const TListaPtr& lista)
{
    QList<int32_t> r;
    for (int32_t i = 0; i < lista->numElementos(); ++i)
        r << lista->getElemento<T>(i)->getId();
    return r;
}

template <class T> QStringList nombres(const TListaPtr& lista)
{
    QStringList r;
    for (int32_t i = 0; i < lista->numElementos(); ++i)
        r << lista->getElemento<T>(i)->getNombre();
    return r;
}

class ConsultasCatalogo : public ::testing::Test {
protected:
    FixtureCatalogo fixture;
};

} // namespace

TEST_F(ConsultasCatalogo, TiposDeVehiculoPorIdiomaYAgrupacion)
{
    auto todos = TTipoVehiculoDAO::getTiposVehiculos();
    ASSERT_TRUE(todos);
    // Type 8 has no English name: missing from the list and unknown by id.
    EXPECT_EQ(idsConsultasCatalogo<TTipoVehiculo>(todos), (QList<int32_t>{1, 2, 3, 4, 5, 7, 11, 50, 51, 52}));
    EXPECT_EQ(TTipoVehiculoDAO::getTipoVehiculoById(8), nullptr);
    // Names pass through the term filter.
    EXPECT_EQ(TTipoVehiculoDAO::getTipoVehiculoById(7)->getNombre(), QStringLiteral("Power*train"));

    auto grupo = TTipoVehiculoDAO::getTipoVehiculoById(50);
    ASSERT_TRUE(grupo);
    EXPECT_TRUE(grupo->getEsAgrupacion());
    EXPECT_EQ(grupo->getAgrupacionPadre(), 0);
    auto grua = TTipoVehiculoDAO::getTipoVehiculoById(51);
    EXPECT_FALSE(grua->getEsAgrupacion());
    EXPECT_EQ(grua->getAgrupacionPadre(), 50);

    auto hijos = TTipoVehiculoDAO::getTiposVehiculosAgrupacion(50);
    ASSERT_TRUE(hijos);
    EXPECT_EQ(idsConsultasCatalogo<TTipoVehiculo>(hijos), (QList<int32_t>{51, 52}));
    EXPECT_FALSE(hijos->getElemento<TTipoVehiculo>(0)->getEsAgrupacion());
    EXPECT_EQ(hijos->getElemento<TTipoVehiculo>(0)->getAgrupacionPadre(), 50);

    EXPECT_EQ(idsConsultasCatalogo<TTipoVehiculo>(TTipoVehiculoDAO::getTiposVehiculosPersonales()),
              (QList<int32_t>{1, 2, 3, 4, 7, 11}));

    fixture.setIdioma(2);
    EXPECT_EQ(TTipoVehiculoDAO::getTipoVehiculoById(8)->getNombre(), QStringLiteral("Solo espanol"));
    EXPECT_EQ(TTipoVehiculoDAO::getTipoVehiculoById(1)->getNombre(), QStringLiteral("Camiones"));

    EXPECT_EQ(TTipoVehiculoDAO::getIdTipoVehiculoDeModelo(1001), 1);
    EXPECT_EQ(TTipoVehiculoDAO::getIdTipoVehiculoDeModelo(999), -1);
}

TEST_F(ConsultasCatalogo, MarcasOcultasYOrdenDeModelos)
{
    auto marcas = TMarcaDAO::getMarcas(1);
    ASSERT_TRUE(marcas);
    EXPECT_EQ(idsConsultasCatalogo<TMarca>(marcas), (QList<int32_t>{10, 11}));
    EXPECT_TRUE(marcas->getElemento<TMarca>(0)->getOrdenarModelos());
    EXPECT_TRUE(marcas->getElemento<TMarca>(1)->getRedireccionVIN());
    EXPECT_EQ(marcas->getElemento<TMarca>(0)->getIdTipoVehiculo(), 1);

    // The only make of type 2 is hidden: no make listed, yet makes exist and it reads by id.
    EXPECT_EQ(TMarcaDAO::getMarcas(2)->numElementos(), 0);
    EXPECT_TRUE(TMarcaDAO::existenMarcasTipoVehiculo(2));
    EXPECT_FALSE(TMarcaDAO::existenMarcasTipoVehiculo(9));
    auto oculta = TMarcaDAO::getMarcaById(12);
    ASSERT_TRUE(oculta);
    EXPECT_EQ(oculta->getNombre(), QStringLiteral("Hidden"));
    // Only the make list reads the model-order flag.
    EXPECT_FALSE(oculta->getOrdenarModelos());
    EXPECT_FALSE(TMarcaDAO::getMarcaById(10)->getOrdenarModelos());
    EXPECT_FALSE(TMarcaDAO::getMarcaDeModelo(1001)->getOrdenarModelos());

    // Names and WMIs are stored enciphered; the search value is compared in its enciphered form.
    QSqlQuery crudo(fixture.db());
    ASSERT_TRUE(crudo.exec(QStringLiteral("SELECT TDB21.FLD02, TDB182.FLD03 FROM TDB21, TDB182 "
                                          "WHERE TDB21.FLD01 = 11 AND TDB182.FLD02 = 11")));
    ASSERT_TRUE(crudo.next());
    EXPECT_NE(crudo.value(0).toString(), QStringLiteral("Birch"));
    EXPECT_NE(crudo.value(1).toString(), QStringLiteral("WBI"));
    auto porWmi = TMarcaDAO::getMarcaByWMI(QStringLiteral("WBI"));
    ASSERT_TRUE(porWmi);
    EXPECT_EQ(porWmi->getId(), 11);
    EXPECT_TRUE(porWmi->getRedireccionVIN());
    EXPECT_EQ(TMarcaDAO::getMarcaByWMI(QStringLiteral("ZZZ")), nullptr);
    // A quote in a search value is data, not SQL.
    EXPECT_EQ(TMarcaDAO::getMarcaByWMI(QStringLiteral("' OR 1=1 --")), nullptr);

    EXPECT_EQ(TMarcaDAO::getMarcaDeModelo(1101)->getId(), 11);
    EXPECT_EQ(TMarcaDAO::getIdMarcaDeModelo(1003), 10);
    EXPECT_EQ(TMarcaDAO::getIdMarcaDeModelo(4711), -1);
    EXPECT_EQ(TMarcaDAO::getIdMarcaByReferenciaDenComercial(QStringLiteral("R2003")), 13);
    EXPECT_EQ(TMarcaDAO::getIdMarcaByReferenciaDenComercial(QStringLiteral("nothing")), -1);
    EXPECT_EQ(idsConsultasCatalogo<TMarca>(TMarcaDAO::getMarcasConTiemposReparacion(1)), (QList<int32_t>{10, 11}));
    EXPECT_EQ(nombres<TMarca>(TMarcaDAO::getMarcasConTiemposReparacion(1)),
              (QStringList{QStringLiteral("Alder"), QStringLiteral("Birch")}));
}

// The system's reader walks the model rows one by one; a reader put in its place (a test's, which
// records the statements) reads them whole: both give the same lists.
TEST_F(ConsultasCatalogo, ModelosPorOtroLectorComoPorElDelSistema)
{
    auto listas = [] {
        QList<QStringList> r;
        for (const int32_t marca : {10, 11})
            for (const bool porPosicion : {true, false}) {
                QStringList l;
                const TListaPtr modelos = TModeloDAO::getModelos(marca, porPosicion);
                for (int32_t i = 0; modelos && i < modelos->numElementos(); ++i) {
                    const auto m = modelos->getElemento<TModelo>(i);
                    l << QString::number(m->getId()) + QLatin1Char(' ') + m->getNombreCompleto();
                }
                r << l;
            }
        return r;
    };
    ASSERT_TRUE(TEntornoCatalogo::instancia().referenciaDelSistema());
    const QList<QStringList> delSistema = listas();
    ASSERT_EQ(delSistema.size(), 4);
    EXPECT_EQ(delSistema[0].size(), 3);

    const TEntornoCatalogo anterior = TEntornoCatalogo::instancia();
    QStringList sentencias;
    TEntornoCatalogo::instancia().consultaReferencia = [&](const QString& sql, const TParametrosBD& p) {
        sentencias << sql;
        return anterior.consultaReferencia(sql, p);
    };
    EXPECT_FALSE(TEntornoCatalogo::instancia().referenciaDelSistema());
    EXPECT_EQ(listas(), delSistema);
    TEntornoCatalogo::instancia() = anterior;
    EXPECT_EQ(sentencias.size(), 4);
}

TEST_F(ConsultasCatalogo, ModelosEnLosDosOrdenes)
{
    // By position: orden 3, 1, 2 come out 1, 2, 3.
    auto porOrden = TModeloDAO::getModelos(10, true);
    ASSERT_TRUE(porOrden);
    EXPECT_EQ(idsConsultasCatalogo<TModelo>(porOrden), (QList<int32_t>{1002, 1003, 1001}));
    auto m3 = porOrden->getElemento<TModelo>(2);
    EXPECT_EQ(m3->getModelType(), QStringLiteral("Tractor"));
    EXPECT_EQ(m3->getMotor(), QStringLiteral("D13"));
    EXPECT_TRUE(m3->getMostrarDC());
    EXPECT_TRUE(m3->getModeloVIN());
    EXPECT_EQ(m3->getOrden(), 3);

    // By full name, ordinal: capitals first, then small letters.
    auto porNombre = TModeloDAO::getModelos(11, false);
    ASSERT_TRUE(porNombre);
    QStringList completos;
    for (int32_t i = 0; i < porNombre->numElementos(); ++i)
        completos << porNombre->getElemento<TModelo>(i)->getNombreCompleto();
    EXPECT_EQ(completos, (QStringList{QStringLiteral("ALPHA"), QStringLiteral("Alpha"),
                                      QStringLiteral("Zeta (T) [ 2012 - ... ], engine: E6"),
                                      QStringLiteral("alpha"), QStringLiteral("beta")}));
    // The same make ordered by position.
    EXPECT_EQ(idsConsultasCatalogo<TModelo>(TModeloDAO::getModelos(11, true)), (QList<int32_t>{1105, 1104, 1103, 1102, 1101}));
    EXPECT_EQ(TModeloDAO::getModelos(999, false)->numElementos(), 0);

    auto m = TModeloDAO::getModeloById(1001);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->getIdFamiliaModelo(), 1);
    EXPECT_EQ(m->getAnoInicio(), 2010);
    EXPECT_EQ(m->getAnoFin(), 2015);
    EXPECT_EQ(m->getMotor(), QStringLiteral("D13"));
    EXPECT_TRUE(m->getMostrarDC());
    // Not read by id.
    EXPECT_EQ(m->getModelType(), QString());
    EXPECT_EQ(m->getOrden(), 0);
    EXPECT_FALSE(m->getModeloVIN());
    // Model id 0 is an ordinary id.
    ASSERT_TRUE(TModeloDAO::getModeloById(0));
    EXPECT_EQ(TModeloDAO::getModeloById(0)->getNombre(), QStringLiteral("Zero"));
    EXPECT_EQ(TModeloDAO::getModeloById(4711), nullptr);

    EXPECT_EQ(TModeloDAO::getIdModeloByReferenciaDenComercial(QStringLiteral("R1010")), 101);
    EXPECT_EQ(TModeloDAO::getIdModeloByReferenciaDenComercial(QStringLiteral("R9")), -1);
    EXPECT_EQ(idsConsultasCatalogo<TModelo>(TModeloDAO::getModelosConTiemposReparacion(10)), (QList<int32_t>{1001, 1002}));

    TLista vacia;
    TModeloDAO::ordenarModelosPorNombre(vacia);
    TModeloDAO::ordenarModelosPorOrden(vacia);
    EXPECT_EQ(vacia.numElementos(), 0);
}

// Makes of hundreds of models whose full names test the name sort: names that start alike for more than
// four characters, names that begin other names, equal full names, characters outside the basic plane
// (two UTF-16 units) against ones just below them, an empty name. Make 77 has them all, make 78 only those
// that start with "Model" (every name of the list shares that start). The system's list is sorted by its
// own comparison: it gives the order the general sort gives with QString keys.
TEST(ConsultasCatalogoListaLarga, ElOrdenPorNombreEsElDeLaOrdenacionGeneral)
{
    // Shown bare (no type, years or engine).
    const QStringList raros = {QStringLiteral("Model"),
                               QStringLiteral("Mode"),
                               QStringLiteral("Model "),
                               QString(),
                               QStringLiteral("Model 1"),
                               QStringLiteral("Model 1"),
                               QStringLiteral("Ab") + QString::fromUcs4(U"\U0001F600"),
                               QStringLiteral("Ab") + QChar(0xFFFF),
                               QStringLiteral("Ab") + QChar(0xFF21),
                               QStringLiteral("Ab") + QString::fromUcs4(U"\U00010000") + QStringLiteral("x"),
                               QStringLiteral("AbC"),
                               QStringLiteral("Ab"),
                               QStringLiteral("Model 1234567"),
                               QStringLiteral("Model 1234568"),
                               QStringLiteral("Model 12345"),
                               QStringLiteral("Model 12")};
    constexpr int kModelos = 700;
    QStringList filas;
    QMap<int32_t, int> porMarca;
    for (int i = 0; i < kModelos; ++i) {
        const bool raro = i < raros.size();
        const QString nombre = raro ? raros[i] : QStringLiteral("Model %1").arg((i * 37) % 250);
        for (const int32_t marca : {77, 78}) {
            if (marca == 78 && !nombre.startsWith(QStringLiteral("Model")))
                continue;
            ++porMarca[marca];
            filas << QStringLiteral("(%1, '%2', %3, 1, %4, %5, '%6', '%7', 0, %8, 0)")
                         .arg(marca * 1000 + i)
                         .arg(nombre)
                         .arg(marca)
                         .arg(!raro && i % 4 ? 2000 + i % 3 : 0)
                         .arg(!raro && i % 5 == 0 ? 2010 : 0)
                         .arg(!raro && i % 6 ? QStringLiteral("E%1").arg(i % 2) : QString())
                         .arg(!raro && i % 7 == 0 ? QStringLiteral("T") : QString())
                         .arg(i);
        }
    }
    FixtureCatalogo fixture(
        QStringLiteral("INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05, FLD06, FLD07, FLD08, "
                       "FLD09, FLD10, FLD11, FLD12) VALUES\n") +
        filas.join(QStringLiteral(",\n")) + QLatin1Char(';'));

    for (const int32_t marca : {77, 78}) {
        const TListaPtr lista = TModeloDAO::getModelos(marca, false);
        ASSERT_TRUE(lista);
        ASSERT_EQ(lista->numElementos(), porMarca[marca]);
        // The same models in the order they were read, sorted the general way.
        std::vector<TModeloPtr> porId;
        for (int32_t i = 0; i < lista->numElementos(); ++i)
            porId.push_back(lista->getElemento<TModelo>(i));
        std::sort(porId.begin(), porId.end(),
                  [](const TModeloPtr& a, const TModeloPtr& b) { return a->getId() < b->getId(); });
        auto general = std::make_shared<TLista>();
        for (const TModeloPtr& m : porId)
            general->setElemento(m);
        TModeloDAO::ordenarModelosPorNombre(*general);
        EXPECT_EQ(idsConsultasCatalogo<TModelo>(lista), idsConsultasCatalogo<TModelo>(general)) << marca;
        for (int32_t i = 1; i < lista->numElementos(); ++i)
            ASSERT_LE(lista->getElemento<TModelo>(i - 1)->getNombreCompleto(),
                      lista->getElemento<TModelo>(i)->getNombreCompleto())
                << marca << " " << i;
    }

    // A decipher function of the environment's own (not the running control's) deciphers the names one by
    // one: the same list.
    auto completos = [](const TListaPtr& l) {
        QStringList r;
        for (int32_t i = 0; l && i < l->numElementos(); ++i)
            r << l->getElemento<TModelo>(i)->getNombreCompleto();
        return r;
    };
    const QStringList delSistema = completos(TModeloDAO::getModelos(77, false));
    const auto original = TEntornoCatalogo::instancia().desencriptar;
    int llamadas = 0;
    TEntornoCatalogo::instancia().desencriptar = [&](const QString& t, bool filtro) {
        ++llamadas;
        return original(t, filtro);
    };
    EXPECT_EQ(completos(TModeloDAO::getModelos(77, false)), delSistema);
    TEntornoCatalogo::instancia().desencriptar = original;
    EXPECT_GE(llamadas, kModelos - 1); // every name but the empty one, with engines and types

    // A model kept after its list and every other model of the list are gone keeps its values.
    TModeloPtr guardado;
    {
        const TListaPtr lista = TModeloDAO::getModelos(77, false);
        for (int32_t i = 0; i < lista->numElementos(); ++i)
            if (lista->getElemento<TModelo>(i)->getId() == 77600)
                guardado = lista->getElemento<TModelo>(i);
    }
    ASSERT_TRUE(guardado);
    EXPECT_EQ(guardado->getNombreCompleto(), QStringLiteral("Model %1 [ ... - 2010 ]").arg((600 * 37) % 250));
    EXPECT_EQ(guardado->getOrden(), 600);
}

TEST_F(ConsultasCatalogo, FamiliasYTiposDeSistema)
{
    EXPECT_EQ(TFamiliaModeloDAO::getFamiliaModeloById(2)->getNombre(), QStringLiteral("Light"));
    EXPECT_EQ(TFamiliaModeloDAO::getFamiliaModeloById(9), nullptr);
    EXPECT_EQ(idsConsultasCatalogo<TFamiliaModelo>(TFamiliaModeloDAO::getFamiliasModelos(10)), (QList<int32_t>{1, 2}));

    EXPECT_EQ(TTipoSistemaDAO::getTipoSistemaById(30)->getNombre(), QStringLiteral("Bra*kes"));
    EXPECT_EQ(TTipoSistemaDAO::getTipoSistemaById(31), nullptr);
    EXPECT_EQ(idsConsultasCatalogo<TTipoSistema>(TTipoSistemaDAO::getTiposSistemasModelo(100)),
              (QList<int32_t>{1, 25, 26, 27, 30}));
    // No ids: every type named in the language.
    EXPECT_EQ(idsConsultasCatalogo<TTipoSistema>(TTipoSistemaDAO::getTiposSistemas({})), (QList<int32_t>{1, 25, 26, 27, 30}));
    EXPECT_EQ(idsConsultasCatalogo<TTipoSistema>(TTipoSistemaDAO::getTiposSistemas({25})), (QList<int32_t>{25}));
    EXPECT_EQ(idsConsultasCatalogo<TTipoSistema>(TTipoSistemaDAO::getTiposSistemas({26, 31, 1})), (QList<int32_t>{1, 26}));
    fixture.setIdioma(2);
    EXPECT_EQ(idsConsultasCatalogo<TTipoSistema>(TTipoSistemaDAO::getTiposSistemas({})),
              (QList<int32_t>{1, 25, 26, 27, 30, 31}));
    EXPECT_EQ(TTipoSistemaDAO::getTipoSistemaById(30)->getNombre(), QStringLiteral("Frenos"));
}

TEST_F(ConsultasCatalogo, FallosDeLaBaseDanResultadosVacios)
{
    // A broken database (table gone) gives null lists, -1 ids and False, never an exception.
    QSqlQuery q(fixture.db());
    ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE TDB23")));
    EXPECT_EQ(TModeloDAO::getModelos(10, true), nullptr);
    EXPECT_EQ(TModeloDAO::getModeloById(1001), nullptr);
    EXPECT_EQ(TMarcaDAO::getIdMarcaDeModelo(1001), -1);
    EXPECT_EQ(TMarcaDAO::getMarcaDeModelo(1001), nullptr);
    ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE TDB21")));
    EXPECT_FALSE(TMarcaDAO::existenMarcasTipoVehiculo(1));
    EXPECT_EQ(TMarcaDAO::getMarcas(1), nullptr);
}

TEST_F(ConsultasCatalogo, TipoDeVehiculoDeUnModeloPersonal)
{
    TDataModule_BD& modulo = fixture.abrirBDUsuario();
    ASSERT_TRUE(modulo.realizar_InsercionBDMant(
        QStringLiteral("INSERT INTO TDB11 (FLD01, FLD02, FLD03) VALUES (1000000, 'RAMEK', 4)")));
    ASSERT_TRUE(modulo.realizar_InsercionBDMant(
        QStringLiteral("INSERT INTO TDB12 (FLD01, FLD02, FLD03) VALUES (10000000, 'My model', 1000000)")));
    EXPECT_EQ(TTipoVehiculoDAO::getIdTipoVehiculoDeModeloPersonal(10000000), 4);
    EXPECT_EQ(TTipoVehiculoDAO::getIdTipoVehiculoDeModeloPersonal(10000001), -1);
    // The lock is given back: a further user-database operation goes through at once.
    EXPECT_TRUE(modulo.realizar_InsercionBDMant(
        QStringLiteral("INSERT INTO TDB12 (FLD01, FLD02, FLD03) VALUES (10000001, 'Other', 1000000)")));
    EXPECT_EQ(TTipoVehiculoDAO::getIdTipoVehiculoDeModeloPersonal(10000001), 4);
}

TEST(ConsultasCatalogoSinEntorno, SinBaseDeReferenciaNadaFalla)
{
    EXPECT_EQ(TModeloDAO::getModelos(10, true), nullptr);
    EXPECT_EQ(TTipoVehiculoDAO::getIdTipoVehiculoDeModelo(1), -1);
    EXPECT_EQ(TTipoVehiculoDAO::getIdTipoVehiculoDeModeloPersonal(1), -1);
}
