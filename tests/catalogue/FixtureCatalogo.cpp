/*
 * Builds an enciphered reference database in a temporary folder and points process-wide state at
 * it: the cipher, the database module instance and the catalogue environment. The constructor
 * fills the file before the module opens it, and the destructor resets that state before the
 * members go. As the state is shared, two fixtures alive at once would replace each other's
 * settings.
 */
#include "FixtureCatalogo.h"

#include "catalogue/selection/EntornoCatalogo.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/types/EKorvex.h"
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include <QFile>
#include <QSqlError>
#include <QUuid>

namespace korvex::test {

namespace {

QString leer(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw EKorvex(QStringLiteral("cannot read %1").arg(ruta));
    return QString::fromUtf8(f.readAll());
}

} // namespace

FixtureCatalogo::FixtureCatalogo(const QString& extra)
{
    cifrado_ = std::make_shared<TEncriptacion>(TClavesInstalacion::generar());
    cifrado_->setFiltroTerminos([](const QString& t) {
        QString r = t;
        return r.replace(QLatin1Char('~'), QLatin1Char('*'));
    });
    establecerEncriptacion(cifrado_);

    QStringList contenidos{leer(sourceDir() + QStringLiteral("/tests/catalogue/fixture_catalogo.sql"))};
    if (!extra.isEmpty())
        contenidos << extra;
    const auto esquema = mkinstall::TEsquemaReferencia::leerFichero(
        sourceDir() + QStringLiteral("/data/schema/reference.sql"));
    // A local copy lets the lambda hold the cipher itself; its keys are the ones installed above,
    // so the rows can be deciphered later.
    auto cifrado = cifrado_;
    mkinstall::construirBDReferencia(carpeta_.file(QStringLiteral("x1Korvex1")), esquema, contenidos,
                                     [cifrado](const QString& t) { return cifrado->encriptarBBDD(t); });

    modulo_ = std::make_unique<TDataModule_BD>();
    modulo_->crear_ConexionBD(carpeta_.path(), QStringLiteral("x1Korvex1"));
    TDataModule_BD::setInstancia(modulo_.get());
    // Reads the member at each call, so setIdioma takes effect without a rebuild.
    TEntornoCatalogo::usarSistema([this] { return idioma_; });
}

FixtureCatalogo::~FixtureCatalogo()
{
    // The callback holds `this`, so it is replaced first; the instance pointer is cleared before
    // its module is destroyed.
    TEntornoCatalogo::usarSistema();
    TDataModule_BD::setInstancia(nullptr);
    modulo_.reset();
    establecerEncriptacion(nullptr);
    if (!conexion_.isEmpty()) {
        {
            // The inner scope ends this handle before removeDatabase, which needs the connection
            // out of use; `false` avoids reopening it.
            QSqlDatabase db = QSqlDatabase::database(conexion_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(conexion_);
    }
}

TDataModule_BD& FixtureCatalogo::abrirBDUsuario()
{
    // WriteOnly truncates, so each call starts from a zero-length file, which SQLite accepts as an
    // empty database.
    QFile f(carpeta_.file(QStringLiteral("x2Korvex")));
    if (!f.open(QIODevice::WriteOnly))
        throw EKorvex(QStringLiteral("cannot create the user database"));
    f.close();
    if (modulo_->crear_ConexionBDMant(carpeta_.path(), QStringLiteral("x2Korvex")) != 0)
        throw EKorvex(QStringLiteral("cannot open the user database"));
    return *modulo_;
}

QSqlDatabase FixtureCatalogo::db()
{
    if (conexion_.isEmpty()) {
        // Qt connection names are process-wide, hence the unique suffix.
        conexion_ = QStringLiteral("fixture-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion_);
        db.setDatabaseName(carpeta_.file(QStringLiteral("x1Korvex1")));
        if (!db.open())
            throw EKorvex(db.lastError().text());
    }
    return QSqlDatabase::database(conexion_, false);
}

} // namespace korvex::test
