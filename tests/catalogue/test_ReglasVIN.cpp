// The VIN rule table of North-American systems: every rule row, then the edge cases.
#include "FixtureCatalogo.h"

#include "catalogue/queries/Unit_DenominacionComercialDAO.h"
#include "common/ListasPrueba.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace korvex;
using korvex::test::FixtureCatalogo;

namespace {

using Regla = TDenominacionComercialDAO::ReglaVIN;

QString vinPara(const Regla& r)
{
    const QString wmi = r.grupo == 'A'   ? QStringLiteral("1HT")
                        : r.grupo == 'B' ? QStringLiteral("3AK")
                                         : QStringLiteral("2NP");
    const QString modelo = r.grupo == 'B' ? QStringLiteral("HB") : QStringLiteral("ZZ");
    const QString ano = r.noDigito         ? QStringLiteral("K")
                        : r.anos.isEmpty() ? QStringLiteral("5")
                                           : r.anos.right(1);
    return wmi + QStringLiteral("X") + modelo + QStringLiteral("XXX") + ano + QStringLiteral("1234567");
}

// Every trade name found: the one, or those of each manufacturer of a pseudo trade name.
QList<TDenominacionComercialPtr> encontradas(const TDenominacionComercialPtr& d)
{
    if (!d->getFabricantes())
        return {d};
    QList<TDenominacionComercialPtr> r;
    for (int32_t k = 0; k < d->getFabricantes()->numElementos(); ++k) {
        auto lista = d->getFabricantes()->getElemento<TFabricanteSAE>(k)->getDenComerciales();
        for (int32_t i = 0; i < lista->numElementos(); ++i)
            r << lista->getElemento<TDenominacionComercial>(i);
    }
    return r;
}

using test::nombres;

} // namespace

TEST(ReglasVIN, CadaFilaDeLaTabla)
{
    FixtureCatalogo fixture;
    ASSERT_EQ(TDenominacionComercialDAO::reglasVIN().size(), 16);
    for (const Regla& r : TDenominacionComercialDAO::reglasVIN()) {
        const QString vin = vinPara(r);
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(QChar::fromLatin1(r.grupo))
                         .arg(r.refSistema)
                         .arg(vin)
                         .toStdString());
        EXPECT_EQ(TDenominacionComercialDAO::buscarReglaVIN(r.refSistema, vin), &r);

        TDenominacionComercialPtr d;
        TFabricanteSAEPtr f;
        ASSERT_EQ(TDenominacionComercialDAO::buscarDenComercialesPorVIN(d, f, r.refSistema, vin, 157),
                  r.respuesta);
        ASSERT_TRUE(d);
        QList<int32_t> refs;
        for (const auto& e : encontradas(d))
            refs << e->getSistema()->getReferenciaReal();
        std::sort(refs.begin(), refs.end());
        QList<int32_t> esperadas = r.referencias;
        std::sort(esperadas.begin(), esperadas.end());
        EXPECT_EQ(refs, esperadas);
        if (r.referencias.size() == 1) {
            ASSERT_TRUE(f);
            EXPECT_EQ(f->getId(), d->getModelo());
        }
    }
}

TEST(ReglasVIN, CasosLimite)
{
    FixtureCatalogo fixture;
    TDenominacionComercialPtr d;
    TFabricanteSAEPtr f;

    // Letter case of the WMI does not matter; year 9 in group A picks 1945.
    ASSERT_EQ(TDenominacionComercialDAO::buscarDenComercialesPorVIN(d, f, 1221, "1hsX", 157), 0);
    ASSERT_EQ(TDenominacionComercialDAO::buscarDenComercialesPorVIN(d, f, 1221, "1hsXZZXXX9", 157), 1);
    EXPECT_EQ(d->getSistema()->getReferenciaReal(), 1945);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->getNombre(), QStringLiteral("Acme Engines"));

    // Nine characters: no year character, so the fallback rule with answer 2, grouped by manufacturer
    // in reader order (not sorted), each manufacturer's trade names sorted by name.
    d.reset();
    f.reset();
    auto centinela = std::make_shared<TFabricanteSAE>(42, QStringLiteral("caller's"));
    f = centinela;
    ASSERT_EQ(TDenominacionComercialDAO::buscarDenComercialesPorVIN(d, f, 1425, "1XKXZZXXX", 157), 2);
    EXPECT_EQ(f, centinela);
    EXPECT_EQ(d->getId(), -1);
    EXPECT_EQ(d->getCodigo(), QString());
    ASSERT_TRUE(d->getFabricantes());
    EXPECT_EQ(nombres(d->getFabricantes()), (QStringList{"Zenith Brakes", "Acme Engines"}));
    EXPECT_EQ(nombres(d->getFabricantes()->getElemento<TFabricanteSAE>(1)->getDenComerciales()),
              (QStringList{"V3008x, Vin sys", "V3012x, Vin sys"}));

    // Group A has no rule for 1408 although group B has; group C 1425 with year 0 to 3 has none.
    d.reset();
    EXPECT_EQ(TDenominacionComercialDAO::buscarDenComercialesPorVIN(d, f, 1408, "1HSXZZXXX9", 157), 0);
    EXPECT_EQ(TDenominacionComercialDAO::buscarDenComercialesPorVIN(d, f, 1425, "1XKXZZXXX2", 157), 0);
    EXPECT_EQ(d, nullptr);
    // Group B needs its model code.
    EXPECT_EQ(TDenominacionComercialDAO::buscarDenComercialesPorVIN(d, f, 1221, "1FUXGAXXX1", 157), 1);
    EXPECT_EQ(d->getSistema()->getReferenciaReal(), 2380);
    d.reset();
    EXPECT_EQ(TDenominacionComercialDAO::buscarDenComercialesPorVIN(d, f, 1221, "1FUXZZXXX1", 157), 0);
    EXPECT_EQ(TDenominacionComercialDAO::buscarDenComercialesPorVIN(d, f, 1221, "", 157), 0);

    // A rule applies, but the make holds none of its trade names: out arguments untouched.
    f = centinela;
    EXPECT_EQ(TDenominacionComercialDAO::buscarDenComercialesPorVIN(d, f, 1217, "1HTXZZXXX1", 13), 0);
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(f, centinela);
}

TEST(ReglasVIN, DosDenominacionesDelMismoFabricante)
{
    FixtureCatalogo fixture(QStringLiteral("INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05) "
                                           "VALUES (80100, 'A-second', 'RV100', 8001, 1571);"));
    TDenominacionComercialPtr d;
    auto centinela = std::make_shared<TFabricanteSAE>(42, QStringLiteral("caller's"));
    TFabricanteSAEPtr f = centinela;
    ASSERT_EQ(TDenominacionComercialDAO::buscarDenComercialesPorVIN(d, f, 1217, "4DRXZZXXXA", 157), 1);
    EXPECT_EQ(f, centinela);
    ASSERT_TRUE(d->getFabricantes());
    ASSERT_EQ(d->getFabricantes()->numElementos(), 1);
    EXPECT_EQ(nombres(d->getFabricantes()->getElemento<TFabricanteSAE>(0)->getDenComerciales()),
              (QStringList{"A-second, Vin sys", "V1161, Vin sys"}));
}
