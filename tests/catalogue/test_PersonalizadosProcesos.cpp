// Several programs saving user-defined models into one user database at the same time.
#include "UsuarioTestSupport.h"

#include "catalogue/userdata/DenComercialPersonal.h"
#include "catalogue/userdata/GestionPersonalizados.h"
#include "catalogue/userdata/Unit_ModeloPersonalDAO.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <memory>
#include <set>

using namespace korvex;
using korvex::test::UsuarioTest;

namespace {

class PersonalizadosProcesos : public UsuarioTest {
protected:
    // Starts the helper programs, each ready to run `cuantos` steps of kind `tag`, and lets them go.
    void arrancar(const QStringList& tags, int cuantos)
    {
        const QString carpetaBin =
            test::binDir().isEmpty() ? QCoreApplication::applicationDirPath() : test::binDir();
        const QString programa = carpetaBin + "/korvex_test_guardar_modelos";
        ASSERT_TRUE(QFileInfo(programa).isExecutable()) << programa.toStdString();
        const QFileInfo bdUsuario(bd.getBDMant());
        for (const QString& tag : tags) {
            auto p = std::make_unique<QProcess>();
            p->start(programa,
                     {bdUsuario.absolutePath() + "/", bdUsuario.fileName(), QString::number(cuantos), tag});
            ASSERT_TRUE(p->waitForStarted(10000));
            while (!p->canReadLine())
                ASSERT_TRUE(p->waitForReadyRead(30000)) << p->readAllStandardError().toStdString();
            ASSERT_EQ(p->readLine().trimmed(), "ready");
            procesos.push_back(std::move(p));
        }
        for (auto& p : procesos)
            p->write("go\n");
        for (auto& p : procesos)
            ASSERT_TRUE(p->waitForBytesWritten(10000));
    }

    // Waits for the helpers and adds the ids they printed to `ids`; each must be new.
    void recoger(std::set<int32_t>& ids, int cuantos)
    {
        for (auto& p : procesos) {
            ASSERT_TRUE(p->waitForFinished(120000));
            EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
            int n = 0;
            for (const QByteArray& l : p->readAllStandardOutput().split('\n')) {
                if (l.trimmed().isEmpty())
                    continue;
                ++n;
                EXPECT_TRUE(ids.insert(l.trimmed().toInt()).second) << "id given twice: " << l.toStdString();
            }
            EXPECT_EQ(n, cuantos);
        }
        procesos.clear();
    }

    std::vector<std::unique_ptr<QProcess>> procesos;
};

} // namespace

TEST_F(PersonalizadosProcesos, TwoProcessesAndThisOneLoseNoModelAndNeverShareAnId)
{
    TMarcaPersonal marca(0, QStringLiteral("RAMEK"));
    marca.setIdTipoVehiculo(1);
    ASSERT_EQ(TGestionPersonalizados::insertarMarcaPersonal(marca, TGestionPersonalizados::kIdMarcaPersonal),
              1);

    constexpr int kPorProceso = 40;
    arrancar({"P1", "P2"}, kPorProceso);
    // This process saves its own models meanwhile.
    std::set<int32_t> todos;
    for (int i = 0; i < kPorProceso; ++i) {
        TModeloPersonal m(0, QStringLiteral("T0 %1").arg(i));
        auto den = std::make_shared<TDenComercialPersonal>(1004, QString());
        den->setImagen(m.getNombre().toUtf8());
        auto dens = std::make_shared<TLista>();
        dens->setElemento(den);
        m.setDenComerciales(dens);
        ASSERT_EQ(TGestionPersonalizados::insertarModeloPersonal(TGestionPersonalizados::kIdMarcaPersonal, m),
                  1);
        EXPECT_TRUE(todos.insert(m.getId()).second) << m.getId();
    }
    recoger(todos, kPorProceso);

    // Every model stored once, ids without gaps, the counter at the last one, each trade name with the
    // picture of its own model.
    constexpr int kTotal = 3 * kPorProceso;
    ASSERT_EQ(static_cast<int>(todos.size()), kTotal);
    EXPECT_EQ(*todos.begin(), 10000000);
    EXPECT_EQ(*todos.rbegin(), 10000000 + kTotal - 1);
    EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB12"), kTotal);
    EXPECT_EQ(entero("SELECT COUNT(DISTINCT FLD02) FROM TDB12"), kTotal);
    EXPECT_EQ(entero("SELECT FLD02 FROM TDB00 WHERE FLD01=2"), 10000000 + kTotal - 1);
    EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB13 INNER JOIN TDB12 ON TDB13.FLD02 = TDB12.FLD01 "
                     "WHERE TDB13.FLD06 = CAST(TDB12.FLD02 AS BLOB)"),
              kTotal);
}

TEST_F(PersonalizadosProcesos, TheCounterIsReadAndAdvancedInOneStep)
{
    // Many short takes of the counter from three programs: no id twice, none skipped.
    constexpr int kPorProceso = 200;
    arrancar({"ids", "ids"}, kPorProceso);
    std::set<int32_t> todos;
    for (int i = 0; i < kPorProceso; ++i)
        EXPECT_TRUE(todos.insert(TModeloPersonalDAO::siguienteIdModelo()).second);
    recoger(todos, kPorProceso);
    ASSERT_EQ(static_cast<int>(todos.size()), 3 * kPorProceso);
    EXPECT_EQ(*todos.begin(), 10000000);
    EXPECT_EQ(*todos.rbegin(), 10000000 + 3 * kPorProceso - 1);
    EXPECT_EQ(entero("SELECT FLD02 FROM TDB00 WHERE FLD01=2"), 10000000 + 3 * kPorProceso - 1);
}
