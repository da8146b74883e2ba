// Export and import of the user's models through the window's export/import box, on the demo installation
// and its real user database: the box's prompt, the questions, the exported file, the results of every
// refused file (leaving the user database byte for byte as it was) and a model carried to a second
// installation. The dialogs are answered by the test; the merge runs on the import's worker thread.
#include "mainwindow/userdata/ExportacionImportacion.h"
#include "screens/selection/usermodels/Frame_ConfiguracionModelo.h"

#include "mainwindow/form/VentanaPrincipal.h"

#include "catalogue/userdata/GestionPersonalizados.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "host/Unit_AXKorvex_Truck.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace {

using G = TGestionPersonalizados;

// Returns the SHA-256 of the whole file, so a single changed byte shows. A file that can't be
// opened gives an empty array, which means two failed readings compare equal.
QByteArray huella(const QString& fichero)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Each test runs on its own demo installation and scratch folder. The dialogs are replaced by
// callbacks that log their text and hand back whatever the test has put in the answer fields.
class ExportImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString runtime = carpeta.path() + "run";
        QDir().mkpath(runtime);
        // Qt expects the runtime directory to be accessible to its owner alone, so the permissions
        // are narrowed before the variable points to it.
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        arrancar(demo.path());
    }
    void TearDown() override
    {
        // The control goes first, while the folders it was started on still exist; the fixture's
        // members are destroyed after TearDown.
        control.reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }
    // Starts a control on the given installation and opens the model list. Tests call it again to
    // move to another installation, so it fetches every window pointer anew and empties both logs.
    // A failed ASSERT here leaves just this helper, not the test that called it.
    void arrancar(const QString& instalacion)
    {
        // Assigning the new control directly would create it while the old one was still alive;
        // the reset makes sure the first has been released.
        control.reset();
        control = test::nuevoControl();
        ASSERT_TRUE(control);
        ASSERT_EQ(llamada("startKorvexTruck", {Variant::bstr(instalacion), Variant::i4(1), Variant::i4(0)}),
                  Variant::i4(1));
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        ASSERT_NE(v, nullptr);
        // The stored value is "0" followed by the text derived from the current software version.
        // It has to be in place before the open call, whose resulting screen is asserted below.
        TConfiguracion::instancia()->guardarMostrarMensaje_VehicleConfiguration("0" +
            TConfiguracion::getVersionOCXMant(TConfiguracion::instancia()->getVersionSoft()));
        ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(99999999), Variant::i4(0)}),
                  Variant::ui1(1));
        ASSERT_EQ(v->frame_Actual, CONFIGURACIONMODELO);
        lista = dynamic_cast<TFrame_ConfiguracionModelo*>(v->frameDe(fConfiguracionModelo));
        e = &TExportImportUsuario::de(*v);
        preguntas.clear();
        mensajes.clear();
        // The callbacks capture the fixture and read the answer fields when they are called, so a
        // test can set or change an answer after the start.
        e->dialogos().preguntar = [this](const QString& t) {
            preguntas << t;
            return respuesta;
        };
        e->dialogos().informar = [this](const QString& t) { mensajes << t; };
        e->dialogos().elegirCarpeta = [this] { return carpetaElegida; };
        e->dialogos().elegirFichero = [this] { return ficheroElegido; };
        // Follows the installation now configured, so after a second start it names that
        // installation's user database.
        bd = TConfiguracion::instancia()->getPath() + e->nombreBDMant();
    }
    // Calls the control as a host does: the name is resolved to a dispatch id, then invoked.
    // Failures are recorded without stopping, and the caller still gets a Variant to compare.
    Variant llamada(const QString& nombre, std::vector<Variant> args = {})
    {
        int32_t dispid = 0;
        EXPECT_EQ(control->getIDOfName(nombre, &dispid), S_OK);
        Variant r;
        EXPECT_EQ(control->invoke(dispid, DISPATCH_METHOD, args, &r), S_OK) << nombre.toStdString();
        return r;
    }
    static QString m(const char* clave) { return TConfiguracion::instancia()->obtenerMensaje(clave); }
    // The user picks an entry of the box: 0 import, 1 export.
    void elegir(int indice)
    {
        e->caja()->setCurrentIndex(indice);
        // The change handler is called directly, and the tests check messages and files straight
        // after, so they rely on the import having finished when this returns.
        e->JvComboBox_ExportImportChange();
    }
    // Writes the model straight to the user database and then reloads the list, because the insert
    // goes through the catalogue and not through the screen.
    void guardarModelo(const QString& nombre)
    {
        auto mo = std::make_shared<TModeloPersonal>(0, nombre);
        mo->setDenComerciales(std::make_shared<TLista>());
        mo->setMotorizaciones(std::make_shared<TLista>());
        ASSERT_EQ(G::insertarModeloPersonal(G::kIdMarcaPersonal, *mo), 1);
        lista->cargarFrame(false);
    }
    QStringList modelos() const
    {
        QStringList r;
        // Objects sit below the fixed rows: with one fixed row and two models, rows 1 and 2 are
        // read. The names come in grid order.
        for (int32_t i = 0; i < lista->grid()->countObjetos(); ++i)
            r << lista->grid()->getObjeto(lista->grid()->FixedRows() + i)->getValor(0);
        return r;
    }

    // The folders are declared before the control, so they outlive it even if TearDown has not
    // released it.
    test::TempFolder carpeta;
    test::InstalacionDemo demo;
    IControlLikePtr control;
    // This pointer and the two after it are borrowed from the running control's window and must
    // not be used once the control is reset.
    TVentanaPrincipal* v = nullptr;
    TFrame_ConfiguracionModelo* lista = nullptr;
    TExportImportUsuario* e = nullptr;
    QString bd;
    QStringList preguntas, mensajes;
    // Questions are answered yes unless a test sets this to false.
    bool respuesta = true;
    // An empty string stands for a chooser that was cancelled.
    QString carpetaElegida, ficheroElegido;
};

} // namespace

TEST_F(ExportImport, WithoutModelsExportOnlyTellsAndCancelOnlyRestoresThePrompt)
{
    EXPECT_EQ(e->caja()->count(), 2);
    EXPECT_EQ(e->caja()->currentIndex(), -1);
    EXPECT_EQ(e->caja()->placeholderText(), m("Mensaje_ImportExport"));
    carpetaElegida = carpeta.path();
    elegir(1);
    // With no models the export stops before asking anything, even though a folder is ready to be
    // chosen.
    EXPECT_TRUE(preguntas.isEmpty());
    EXPECT_EQ(mensajes, (QStringList{m("Mensaje_ExportNoModelos")}));
    EXPECT_EQ(e->caja()->currentIndex(), -1);
    EXPECT_TRUE(e->timer()->isActive());
    // The timer's handler is run by hand to avoid waiting for it; it must stop the timer itself.
    e->Timer_ExportImportTimer();
    EXPECT_FALSE(e->timer()->isActive());
    // Cancel on the import question: nothing but the prompt.
    mensajes.clear();
    respuesta = false;
    // An existing file is offered, so the refusal has to come from the "no" answer and not from a
    // missing file.
    ficheroElegido = bd;
    const QByteArray antes = huella(bd);
    elegir(0);
    EXPECT_EQ(preguntas, (QStringList{m("Mensaje_SelImportModelos")}));
    EXPECT_TRUE(mensajes.isEmpty());
    EXPECT_EQ(e->caja()->currentIndex(), -1);
    EXPECT_EQ(huella(bd), antes);
    EXPECT_FALSE(QFileInfo::exists(TConfiguracion::instancia()->getPath() + "Temp/" + e->nombreBDMant()));
}

TEST_F(ExportImport, ExportWritesOnlyItsFixedNameAndReplacesOnlyThatFile)
{
    // Without a saved model the export would end at its "no models" message and write nothing.
    guardarModelo("Export me");
    const QString destino = carpeta.path() + "out";
    QDir().mkpath(destino);
    QFile otro(destino + "/keep.txt");
    ASSERT_TRUE(otro.open(QIODevice::WriteOnly));
    otro.write("other");
    otro.close();
    QFile viejo(destino + "/vehicle_list_export");
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    // Three bytes of old content: the size check below, greater than 3, shows that the file was
    // really replaced.
    viejo.write("old");
    viejo.close();
    carpetaElegida = destino;
    elegir(1);
    EXPECT_EQ(preguntas, (QStringList{m("Mensaje_SelExportModelos")}));
    EXPECT_EQ(mensajes, (QStringList{m("Mensaje_ExportOK")}));
    // The exact listing also proves that no temporary or renamed file is left beside the export.
    EXPECT_EQ(QDir(destino).entryList(QDir::Files, QDir::Name), (QStringList{"keep.txt", "vehicle_list_export"}));
    EXPECT_GT(QFileInfo(destino + "/vehicle_list_export").size(), 3);
    // The export holds the user-defined data and the version record, and no other row of the user
    // database (the workshop's customers and company records stay at home).
    {
        const QStringList conservadas{"TDB000", "TDB11", "TDB12", "TDB13", "TDB14", "TDB15", "TDB16", "TDB100", "TDB101"};
        // Maps each table to its row count, or to -1 if the count fails. A database that can't be
        // opened gives an empty map.
        auto filas = [](const QString& fichero) {
            QMap<QString, int> r;
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "exportada");
            db.setDatabaseName(fichero);
            db.setConnectOptions("QSQLITE_OPEN_READONLY");
            if (db.open()) {
                QStringList tablas;
                QSqlQuery q("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'", db);
                while (q.next())
                    tablas << q.value(0).toString();
                for (const QString& t : tablas) {
                    QSqlQuery c("SELECT COUNT(*) FROM " + t, db);
                    r[t] = c.next() ? c.value(0).toInt() : -1;
                }
                db.close();
            }
            // Qt wants no handle or query left on a connection when it is removed. The queries
            // ended with their block, and this drops the last handle, so the same connection name
            // can be used for the second file.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase("exportada");
            return r;
        };
        const QMap<QString, int> enCasa = filas(bd);
        const QMap<QString, int> fuera = filas(destino + "/vehicle_list_export");
        int otrasEnCasa = 0;
        for (auto it = enCasa.begin(); it != enCasa.end(); ++it)
            if (!conservadas.contains(it.key()))
                otrasEnCasa += it.value();
        // The home database must hold rows outside the kept tables, or finding none of them in the
        // export would prove nothing.
        EXPECT_GT(otrasEnCasa, 0);
        for (auto it = fuera.begin(); it != fuera.end(); ++it) {
            if (it.key() == "TDB000")
                continue;
            // A kept table must have as many rows as at home; any other must be empty. One with 7
            // rows at home and not in the list is expected to have 0 here.
            const int esperadas = conservadas.contains(it.key()) ? enCasa.value(it.key()) : 0;
            EXPECT_EQ(it.value(), esperadas) << it.key().toStdString();
        }
        // Guards against an empty map, for which the loop above would pass without checking
        // anything.
        EXPECT_GT(fuera.value("TDB12"), 0);
    }
    QFile k(destino + "/keep.txt");
    ASSERT_TRUE(k.open(QIODevice::ReadOnly));
    EXPECT_EQ(k.readAll(), "other");
    // Cancelling the folder choice changes nothing and tells nothing.
    mensajes.clear();
    carpetaElegida.clear();
    elegir(1);
    EXPECT_TRUE(mensajes.isEmpty());
    // Root ignores permission bits and could write to the closed folder, so this case runs for
    // ordinary users only.
    if (::geteuid() != 0) {
        const QString cerrada = carpeta.path() + "closed";
        QDir().mkpath(cerrada);
        QFile::setPermissions(cerrada, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        carpetaElegida = cerrada;
        mensajes.clear();
        elegir(1);
        EXPECT_EQ(mensajes, (QStringList{m("Mensaje_AccesoRestringido")}));
    }
}

TEST_F(ExportImport, RefusedFilesLeaveTheUserDatabaseByteForByte)
{
    guardarModelo("Mine");
    const QString temp = TConfiguracion::instancia()->getPath() + "Temp/";
    // Not a database.
    const QString basura = carpeta.path() + "not-a-database";
    QFile b(basura);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    // Long enough to be read as a file with content, but without the header that SQLite requires.
    b.write(QByteArray(4096, 'x'));
    b.close();
    // An export of another data version.
    const QString otraVersion = carpeta.path() + "v";
    QDir().mkpath(otraVersion);
    const QString version = TConfiguracion::instancia()->getVersionSoft();
    // The version is changed just for this export, so the file is stamped with 99.1.0 while the
    // installation goes back to its own version before importing.
    TConfiguracion::instancia()->setVersionSoft("99.1.0");
    carpetaElegida = otraVersion;
    elegir(1);
    ASSERT_EQ(mensajes, (QStringList{m("Mensaje_ExportOK")}));
    TConfiguracion::instancia()->setVersionSoft(version);

    struct Caso {
        QString fichero;
        const char* mensaje;
    };
    const Caso casos[] = {
        {basura, "Mensaje_FicheroSelNoValido"},
        {otraVersion + "/vehicle_list_export", "Mensaje_VersionNoCompatible"},
        {carpeta.path() + "missing", "Mensaje_FicheroSelNoValido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        // The fingerprint is taken anew for each case, so a change is blamed on the file that
        // caused it.
        const QByteArray antes = huella(bd);
        mensajes.clear();
        ficheroElegido = c.fichero;
        elegir(0);
        EXPECT_EQ(mensajes, (QStringList{m(c.mensaje)}));
        EXPECT_EQ(huella(bd), antes);
        EXPECT_EQ(modelos(), (QStringList{"Mine"}));
        // A refusal must also end the import and enable the box again, or the next case could not
        // start.
        EXPECT_FALSE(e->enCurso());
        EXPECT_TRUE(e->caja()->isEnabled());
    }
    // No working-copy folder: every import ends with the generic error and changes nothing.
    ASSERT_TRUE(QDir(temp).removeRecursively());
    const QByteArray antes = huella(bd);
    mensajes.clear();
    // The same file was refused for its version above; now the generic error comes instead, so the
    // missing folder is noticed before the version is judged.
    ficheroElegido = otraVersion + "/vehicle_list_export";
    elegir(0);
    EXPECT_EQ(mensajes, (QStringList{m("Mensaje_Error4")}));
    EXPECT_EQ(huella(bd), antes);
    // The user database is open again.
    EXPECT_TRUE(G::getMarcaPersonal(G::kIdMarcaPersonal, true));
}

TEST_F(ExportImport, AnExportedModelIsImportedIntoASecondInstallationAndListed)
{
    // Names that are values, never statements or paths: a quote, SQL text, a path, 10 000 characters.
    const QString largo = QString(10000, QChar(u'n'));
    const QString sql = QStringLiteral("x'); DROP TABLE TDB12; --");
    const QString ruta = QStringLiteral("../../etc/passwd");
    guardarModelo("Carried O'Brien");
    guardarModelo(sql);
    guardarModelo(ruta);
    guardarModelo(largo);
    const QString destino = carpeta.path() + "usb";
    QDir().mkpath(destino);
    carpetaElegida = destino;
    elegir(1);
    ASSERT_EQ(mensajes, (QStringList{m("Mensaje_ExportOK")}));
    test::InstalacionDemo segunda;
    arrancar(segunda.path());
    // The second installation starts without models, so the four listed later can come only from
    // the file.
    EXPECT_TRUE(modelos().isEmpty());
    ficheroElegido = destino + "/vehicle_list_export";
    elegir(0);
    EXPECT_EQ(mensajes, (QStringList{m("Mensaje_ImportOK")}));
    EXPECT_EQ(modelos(), (QStringList{"Carried O'Brien", sql, ruta, largo}));
    // The merge ran against the working copy: the importing installation's own tables are all there.
    EXPECT_EQ(G::getMarcaPersonal(G::kIdMarcaPersonal, false)->getModelos()->numElementos(), 4);
    // The working copy must be gone after a successful import too, not just after a cancelled one.
    EXPECT_FALSE(QFileInfo::exists(TConfiguracion::instancia()->getPath() + "Temp/" + e->nombreBDMant()));
}

TEST_F(ExportImport, AnExportIsImportedByAFreshInstallationWithAKeyOfItsOwn)
{
    // A second installation built anew has its own cipher key: the export's version stamp must still read.
    guardarModelo("Moved between workshops");
    const QString destino = carpeta.path() + "stick";
    QDir().mkpath(destino);
    carpetaElegida = destino;
    elegir(1);
    ASSERT_EQ(mensajes, (QStringList{m("Mensaje_ExportOK")}));
    mkinstall::TOpcionesInstalacion o;
    o.carpetaDatos = test::sourceDir() + "/data";
    o.destino = carpeta.path() + "other/";
    mkinstall::construirInstalacion(o);
    QFile a(o.destino + "keys"), b(demo.path() + "keys");
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // If both installations had the same key, the import below would succeed without showing that
    // the stamp can be read under a different one.
    ASSERT_NE(a.readAll(), b.readAll());
    arrancar(o.destino);
    mensajes.clear();
    ficheroElegido = destino + "/vehicle_list_export";
    elegir(0);
    EXPECT_EQ(mensajes, (QStringList{m("Mensaje_ImportOK")}));
    EXPECT_EQ(modelos(), (QStringList{"Moved between workshops"}));
}
