// The customer portfolio of a started demo installation: the wait display it shows, the progress of its
// report copies, a portfolio folder without a database, and the network id across an import.
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/database/GestionDM.h"
#include "foundation/settings/CarteraClientes.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/GestionEspera.h"
#include "reports/widgets/builder/GestionInforme.h"

#include "common/InstalacionPrueba.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <array>
#include <memory>
#include <vector>

using namespace korvex;

namespace {

// Records what the control asks of the wait display.
struct PantallaRegistro : IPantallaEspera {
    std::vector<std::array<int32_t, 4>> comienzos;
    QStringList mensajes;
    bool puedeMostrarEspera() const override { return true; }
    void mostrarEspera(int32_t tpoMax, int32_t configEspera, int32_t tipoEspera, bool checkReseteo,
                       const QString& mensaje) override
    {
        comienzos.push_back({tpoMax, configEspera, tipoEspera, checkReseteo ? 1 : 0});
        mensajes << mensaje;
    }
    void actualizarMensajeEspera(const QString& mensaje) override { mensajes << mensaje; }
    void ocultarEspera() override { mensajes << QStringLiteral("<closed>"); }
};

void escribirFicheroCartera(const QString& ruta, const QByteArray& contenido)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
}

QByteArray leerFicheroCartera(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// SQL on a database file with a connection of its own.
void sqlDirectoCartera(const QString& ruta, const QStringList& sentencias)
{
    const QString nombre = QUuid::createUuid().toString();
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        bd.setDatabaseName(ruta);
        ASSERT_TRUE(bd.open());
        QSqlQuery q(bd);
        for (const QString& s : sentencias)
            ASSERT_TRUE(q.exec(s)) << s.toStdString();
    }
    QSqlDatabase::removeDatabase(nombre);
}

// A demo installation started by the foundation's start-up, with a recording wait display.
struct ArranqueCartera {
    ArranqueCartera()
    {
        inicio.setTrazaSesion(false);
        EXPECT_EQ(inicio.iniciar(inst.path(), 1, false), 1) << inicio.error().toStdString();
        gestionEspera().setPantalla(pantalla);
        // The test's own report rows take the place of the demo's.
        for (const char* t : {"TDB03", "TDB05", "TDB20", "TDB28", "TDB34"})
            EXPECT_TRUE(inicio.dataModule()->realizar_BorradoBDMant(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))));
        // The session start's step: the report builder answers the portfolio's report searches.
        informes::iniciarGestionInforme();
    }
    ~ArranqueCartera() { korvex::TGestionInforme::setInstancia(nullptr); }
    TConfiguracion& hub() { return *inicio.configuracion(); }
    QString enc(const QString& t) const { return encriptacion().encriptarBBDD(t); }
    // One report row of a kind's table with its path, and (when given) its file.
    void informe(const char* tabla, int32_t id, const QString& ruta, const QByteArray& contenido = {})
    {
        ASSERT_TRUE(inicio.dataModule()->realizar_InsercionBDMant(
            QStringLiteral("INSERT INTO %1 (FLD01, FLD02, FLD03, FLD04) VALUES (?, ?, ?, -1)")
                .arg(QLatin1String(tabla)),
            {id, enc(QString::number(id)), enc(ruta)}));
        if (!contenido.isEmpty())
            escribirFicheroCartera(ruta, contenido);
    }
    QString rutaGuardada(const char* tabla, int32_t id)
    {
        const TConsultaBDPtr q = inicio.dataModule()->realizar_ConsultaBDMant(
            QStringLiteral("SELECT FLD03 FROM %1 WHERE FLD01 = ?").arg(QLatin1String(tabla)), {id});
        return q->eof() ? QString() : encriptacion().desencriptarBBDD(q->asString(0), false);
    }
    QString completado() { return hub().obtenerMensaje(QStringLiteral("Mensaje_Completado")); }

    test::InstalacionPrueba inst;
    TInicioConfiguracion inicio;
    std::shared_ptr<PantallaRegistro> pantalla = std::make_shared<PantallaRegistro>();
};

} // namespace

TEST(CarteraDemo, ExportAndImportShowTheProgressOfTheReportCopies)
{
    test::TempFolder destino;
    QString carpeta;
    QStringList esperados;
    {
        ArranqueCartera a;
        const QString c = a.completado();
        ASSERT_FALSE(c.isEmpty());
        // Three diagnosis reports, thirty service reports, one repair-times report, all with files.
        for (int32_t i = 1; i <= 3; ++i)
            a.informe("TDB03", i, a.inst.path() + QStringLiteral("Reports/d%1.pdf").arg(i), "diagnosis");
        for (int32_t i = 1; i <= 30; ++i)
            a.informe("TDB05", i, a.inst.path() + QStringLiteral("Service Reports/s%1.pdf").arg(i), "service");
        a.informe("TDB28", 1, a.inst.path() + "Repair Times Reports/t1.pdf", "repair times");

        ASSERT_EQ(a.hub().exportarCarteraClientes(true, destino.path()), 1);
        const QStringList d = QDir(destino.path()).entryList({"BackUp_*"}, QDir::Dirs);
        ASSERT_EQ(d.size(), 1);
        carpeta = destino.path() + d.first() + "/";

        // No time limit, wait configuration 1 and kind 1; each diagnosis report adds 25 div 3 = 8, each
        // of thirty service reports 25 div 30 = 0, the one repair-times report 25.
        EXPECT_EQ(a.pantalla->comienzos, (std::vector<std::array<int32_t, 4>>{{-1, 1, 1, 0}}));
        esperados << "0% " + c << "8% " + c << "16% " + c << "24% " + c;
        for (int32_t i = 0; i < 30; ++i)
            esperados << "24% " + c;
        esperados << "49% " + c;
        EXPECT_EQ(a.pantalla->mensajes, QStringList(esperados) << "100 % " + c << "<closed>");
    }

    ArranqueCartera b;
    const QString c = b.completado();
    const TResultadoCartera r = b.hub().importarCartera(carpeta);
    ASSERT_TRUE(r.correcto()) << r.mensaje.toStdString();
    EXPECT_EQ(b.pantalla->comienzos, (std::vector<std::array<int32_t, 4>>{{-1, 1, 1, 0}}));
    EXPECT_EQ(b.pantalla->mensajes, QStringList(esperados) << "100% " + c << "<closed>");
    EXPECT_EQ(leerFicheroCartera(b.inst.path() + "Reports/d2.pdf"), "diagnosis");
    EXPECT_EQ(b.rutaGuardada("TDB03", 2), b.inst.path() + "Reports/d2.pdf");
    EXPECT_EQ(b.rutaGuardada("TDB05", 30), b.inst.path() + "Service Reports/s30.pdf");
}

TEST(CarteraDemo, AFolderWithoutDatabaseStillBringsBackItsReportFiles)
{
    test::TempFolder carpeta;
    escribirFicheroCartera(carpeta.path() + "Reports/r1.pdf", "first");
    escribirFicheroCartera(carpeta.path() + "Repair Times Reports/t1.pdf", "times");
    ArranqueCartera a;
    const QString c = a.completado();
    a.informe("TDB03", 1, "C:\\old\\Reports\\r1.pdf");
    a.informe("TDB03", 2, "C:\\old\\Reports\\missing.pdf");
    a.informe("TDB28", 1, "D:\\x\\t1.pdf");

    const TResultadoCartera r = a.hub().importarCartera(carpeta.path());
    EXPECT_FALSE(r.correcto());
    EXPECT_EQ(r.estado, TResultadoCartera::TEstado::SinBaseDatos);
    EXPECT_EQ(r.informesImportados, 2);
    EXPECT_EQ(leerFicheroCartera(a.inst.path() + "Reports/r1.pdf"), "first");
    EXPECT_EQ(leerFicheroCartera(a.inst.path() + "Repair Times Reports/t1.pdf"), "times");
    EXPECT_EQ(a.rutaGuardada("TDB03", 1), a.inst.path() + "Reports/r1.pdf");
    EXPECT_EQ(a.rutaGuardada("TDB03", 2), "C:\\old\\Reports\\missing.pdf");
    EXPECT_EQ(a.rutaGuardada("TDB28", 1), a.inst.path() + "Repair Times Reports/t1.pdf");
    // Two diagnosis reports add 12 each; the one repair-times report 25.
    EXPECT_EQ(a.pantalla->mensajes,
              QStringList({"0% " + c, "12% " + c, "24% " + c, "49% " + c, "100% " + c, "<closed>"}));
}

// The hub's network id across an import: a copy that took part in a network leaves it (the copy's and the
// hub's id become 0); a copy without a network leaves the hub's id alone.
TEST(CarteraDemo, TheNetworkIdOfTheHubChangesOnlyWhenTheCopyLeavesANetwork)
{
    for (const bool red : {false, true}) {
        test::TempFolder carpeta;
        ArranqueCartera a;
        ASSERT_EQ(a.hub().setIdRedActual(77), 1);
        ASSERT_TRUE(QFile::copy(a.inst.path() + "x2Korvex", carpeta.path() + "x2qzv"));
        QStringList sql = {"UPDATE TDB19 SET FLD02 = 1 WHERE FLD01 = 1",
                           "UPDATE TDB19 SET FLD02 = 55 WHERE FLD01 = 3"};
        if (red)
            sql << "INSERT INTO TDB27 (FLD02, FLD03) VALUES (1, 'device')";
        sqlDirectoCartera(carpeta.path() + "x2qzv", sql);

        const TResultadoCartera r = a.hub().importarCartera(carpeta.path());
        ASSERT_TRUE(r.correcto()) << r.mensaje.toStdString();
        EXPECT_EQ(a.hub().getIdRedActual(), red ? 0 : 77) << red;
        if (red) {
            EXPECT_EQ(TGestionDM::leerIdRed(), 0);
        }
    }
}
