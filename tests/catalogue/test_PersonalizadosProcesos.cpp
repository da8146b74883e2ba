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

namespace {

// Programs killed with SIGKILL at a fixed write statement of a save of two models: after every kill each
// model in the database is whole (three trade names, two engines) or absent, and exactly the models
// whose save had finished before the kill are there.
class PersonalizadosInterrumpidos : public UsuarioTest {
protected:
    void SetUp() override
    {
        TMarcaPersonal marca(0, QStringLiteral("RAMEK"));
        marca.setIdTipoVehiculo(1);
        ASSERT_EQ(
            TGestionPersonalizados::insertarMarcaPersonal(marca, TGestionPersonalizados::kIdMarcaPersonal), 1);
    }

    // Runs children side by side on the one database, child i with tags[i] and kill point matarEn[i]
    // (0: never), and waits for them: each must end as asked (killed, or done with exit code 0).
    void ejecutar(const QStringList& tags, const QList<int>& matarEn, QByteArray* salida = nullptr)
    {
        const QString carpetaBin =
            test::binDir().isEmpty() ? QCoreApplication::applicationDirPath() : test::binDir();
        const QString programa = carpetaBin + "/korvex_test_guardar_interrumpido";
        ASSERT_TRUE(QFileInfo(programa).isExecutable()) << programa.toStdString();
        const QFileInfo bdUsuario(bd.getBDMant());
        std::vector<std::unique_ptr<QProcess>> hijos;
        for (int i = 0; i < tags.size(); ++i) {
            hijos.push_back(std::make_unique<QProcess>());
            hijos.back()->start(programa, {bdUsuario.absolutePath() + "/", bdUsuario.fileName(), tags[i],
                                           QString::number(matarEn[i])});
        }
        for (int i = 0; i < tags.size(); ++i) {
            QProcess& p = *hijos[size_t(i)];
            ASSERT_TRUE(p.waitForFinished(30000));
            if (matarEn[i] == 0) {
                ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
                ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
            } else {
                ASSERT_EQ(p.exitStatus(), QProcess::CrashExit) << "not killed at statement " << matarEn[i];
            }
            if (salida)
                *salida = p.readAllStandardOutput();
        }
    }

    // Every stored model is whole; answers how many models carry the tag.
    void comprobarEnteros(const QString& tag, int64_t& conTag)
    {
        EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB12 WHERE (SELECT COUNT(*) FROM TDB13 WHERE TDB13.FLD02 = "
                         "TDB12.FLD01 AND TDB13.FLD06 = CAST(TDB12.FLD02 AS BLOB)) <> 3 OR (SELECT COUNT(*) "
                         "FROM TDB14 WHERE TDB14.FLD02 = TDB12.FLD01) <> 2"),
                  0)
            << "a model is half saved";
        EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB13 WHERE FLD02 NOT IN (SELECT FLD01 FROM TDB12)"), 0);
        EXPECT_EQ(entero("SELECT COUNT(*) FROM TDB14 WHERE FLD02 NOT IN (SELECT FLD01 FROM TDB12)"), 0);
        EXPECT_GE(entero("SELECT FLD02 FROM TDB00 WHERE FLD01=2"), entero("SELECT MAX(FLD01) FROM TDB12"));
        conTag = entero("SELECT COUNT(*) FROM TDB12 WHERE FLD02 LIKE ?", {tag + " _"});
    }
};

} // namespace

TEST_F(PersonalizadosInterrumpidos, TwoHundredKillsDuringSavesLeaveEveryModelWholeOrAbsent)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the kill loop runs in the build without sanitizers";
#endif
    // One uninterrupted run tells how many write statements the two saves take.
    QByteArray salida;
    ASSERT_NO_FATAL_FAILURE(ejecutar({QStringLiteral("full")}, {0}, &salida));
    const int total = salida.trimmed().toInt();
    ASSERT_GE(total, 4);
    ASSERT_EQ(total % 2, 0);
    const int porModelo = total / 2;
    int64_t n = 0;
    comprobarEnteros(QStringLiteral("full"), n);
    EXPECT_EQ(n, 2);

    // Four children at a time on the one database, each killed at its own fixed statement: 200 kills.
    constexpr int kALaVez = 4;
    for (int k = 0; k < 200; k += kALaVez) {
        QStringList tags;
        QList<int> puntos;
        for (int i = 0; i < kALaVez; ++i) {
            tags << QStringLiteral("k%1").arg(k + i);
            puntos << 1 + (k + i) % total;
        }
        ASSERT_NO_FATAL_FAILURE(ejecutar(tags, puntos));
        for (int i = 0; i < kALaVez; ++i) {
            int64_t guardados = -1;
            ASSERT_NO_FATAL_FAILURE(comprobarEnteros(tags[i], guardados));
            // Statements 1 .. point-1 ran: the first model is stored once its last statement ran.
            ASSERT_EQ(guardados, (puntos[i] - 1) / porModelo) << "killed before statement " << puntos[i];
        }
    }
    // The database is still usable by this process.
    TModeloPersonal despues(0, QStringLiteral("after"));
    EXPECT_EQ(TGestionPersonalizados::insertarModeloPersonal(TGestionPersonalizados::kIdMarcaPersonal, despues), 1);
}
