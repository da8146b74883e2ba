// The reference database is enciphered and read-only, but a damaged or tampered file reaches the
// catalogue queries with any value in any column. The demo reference database is built once; each input
// is a list of changes to it (table, column, row and the new value, each record ended by the byte 0x1E),
// then the catalogue is walked from the vehicle types down to the trade names of each model.
#include "FuzzSupport.h"
#include "catalogue/queries/Unit_ConexionDAO.h"
#include "catalogue/queries/Unit_DenominacionComercialDAO.h"
#include "catalogue/queries/Unit_FuncionDiagnosisDAO.h"
#include "catalogue/queries/Unit_MarcaDAO.h"
#include "catalogue/queries/Unit_ModeloDAO.h"
#include "catalogue/queries/Unit_TipoVehiculoDAO.h"
#include "catalogue/queries/Unit_VarianteDAO.h"
#include "catalogue/selection/EntornoCatalogo.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/Marca.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/Sistema.h"
#include "foundation/types/TipoVehiculo.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace korvex;

namespace {

// Path of the untouched copy of the built database. It is set once at start-up and only read
// afterwards: each input works on a fresh copy of it, so the changes of one input never reach the
// next.
QString g_plantilla;
// Table names of that copy, sorted. A record's first byte picks one by its remainder, and the list
// stays empty when the copy cannot be opened.
QStringList g_tablas;

// The trailing slash matters, since callers append file names to the result directly.
QString instalacion()
{
    return fuzz::scratchFolder() + "inst/";
}

// Applies the input's changes through a connection of its own, without syncing.
void aplicar(const QString& fichero, const QByteArray& entrada)
{
    const QString nombre = QStringLiteral("fuzz_referencia");
    {
        // The inner block ends the life of bd and q before removeDatabase runs. Qt requires that
        // no connection object or query is still using a connection when it is removed.
        QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        bd.setDatabaseName(fichero);
        if (bd.open()) {
            QSqlQuery q(bd);
            q.exec(QStringLiteral("PRAGMA synchronous=OFF"));
            // No rollback is needed, because the file is a throwaway copy that the next input
            // replaces.
            q.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
            for (const QByteArray& registro : entrada.split('\x1e')) {
                // The first four bytes are the header: table, column, row and kind of value. A
                // record of exactly four bytes is accepted and writes an empty value. The
                // empty-list test also keeps the remainder below from dividing by zero.
                if (registro.size() < 4 || g_tablas.isEmpty())
                    continue;
                // The cast to uint8_t keeps the index from going negative where char is signed.
                // With 10 tables, the byte 0xFF gives 255 % 10 = 5.
                const QString tabla = g_tablas.at(uint8_t(registro[0]) % g_tablas.size());
                const QStringList columnas = [&] {
                    QStringList c;
                    const QSqlRecord r = bd.record(tabla);
                    for (int i = 0; i < r.count(); ++i)
                        c << r.fieldName(i);
                    return c;
                }();
                if (columnas.isEmpty())
                    continue;
                const QString columna = columnas.at(uint8_t(registro[1]) % columnas.size());
                // Rows 0 to 255 can be reached. An offset past the end of the table makes the
                // subquery yield NULL, which matches no row, so the record changes nothing.
                const int fila = uint8_t(registro[2]);
                const QByteArray bytes = registro.mid(4);
                QVariant valor;
                // The kind decides the type stored, whatever the column was declared as: 0 text, 1
                // integer, 2 raw bytes, 3 text enciphered first. A byte of 0x07 gives 3. Bytes
                // that are no number are stored as 0 by kind 1.
                switch (uint8_t(registro[3]) % 4) {
                case 0: valor = QString::fromUtf8(bytes); break;
                case 1: valor = bytes.toLongLong(); break;
                case 2: valor = bytes; break;
                default: valor = encriptacion().encriptarBBDD(QString::fromUtf8(bytes)); break;
                }
                // Table and column names cannot be bound as parameters, so they are put into the
                // text; they come from the database's own lists, never from the input. The value
                // and the row are bound in the order of the question marks.
                q.prepare(QStringLiteral("UPDATE %1 SET %2=? WHERE rowid=(SELECT rowid FROM %1 LIMIT 1 OFFSET ?)")
                              .arg(tabla, columna));
                q.addBindValue(valor);
                q.addBindValue(fila);
                // The result is not checked, so a change the database refuses is passed over and
                // the next record still runs.
                q.exec();
            }
        }
    }
    QSqlDatabase::removeDatabase(nombre);
}

// Only EKorvex is swallowed; any other exception leaves the target and ends the run as a finding.
// Calls are nested: an inner one loses a single query, the outer one ends the whole walk.
template <class F> void paso(F&& f)
{
    try {
        f();
    } catch (const EKorvex&) {
        // A query that cannot be answered is reported to the caller: fine.
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    mkinstall::TOpcionesInstalacion o;
    o.destino = instalacion();
    mkinstall::construirInstalacion(o);
    // Must follow the construction, as the cipher is created from the installation folder, and
    // must precede the first input, as aplicar enciphers values with it.
    establecerEncriptacion(TEncriptacion::crear(instalacion()));
    g_plantilla = instalacion() + "x1Korvex1.plantilla";
    QFile::copy(instalacion() + "x1Korvex1", g_plantilla);
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tablas"));
        bd.setDatabaseName(g_plantilla);
        if (bd.open())
            g_tablas = bd.tables();
        // A fixed order makes a saved input pick the same tables on every run, whatever order the
        // driver lists them in.
        g_tablas.sort();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tablas"));
    TEntornoCatalogo::usarSistema([] { return 1; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString fichero = fuzz::scratchFolder() + "x1Korvex1";
    // QFile::copy refuses to overwrite, so the previous input's file has to go first.
    QFile::remove(fichero);
    if (!QFile::copy(g_plantilla, fichero))
        return 0;
    aplicar(fichero, fuzz::bytes(data, size));
    TDataModule_BD modulo;
    TDataModule_BD::setInstancia(&modulo);
    // Opening is inside the guarded step as well: if it throws EKorvex, the walk is skipped but
    // the closing below still happens.
    paso([&] {
        modulo.crear_ConexionBD(fuzz::scratchFolder(), QStringLiteral("x1Korvex1"));
        const TListaPtr tipos = TTipoVehiculoDAO::getTiposVehiculos();
        // Taking at most four elements per level bounds the cost of an input: 4 types, 16 makes,
        // 64 models and 256 trade names at the most. The pointer is tested first because a list
        // may be null.
        for (int32_t t = 0; tipos && t < tipos->numElementos() && t < 4; ++t) {
            const auto tipo = tipos->getElemento<TTipoVehiculo>(t);
            const TListaPtr marcas = TMarcaDAO::getMarcas(tipo->getId());
            for (int32_t m = 0; marcas && m < marcas->numElementos() && m < 4; ++m) {
                const auto marca = marcas->getElemento<TMarca>(m);
                const TListaPtr modelos = TModeloDAO::getModelos(marca->getId(), true);
                for (int32_t o = 0; modelos && o < modelos->numElementos() && o < 4; ++o) {
                    const auto modelo = modelos->getElemento<TModelo>(o);
                    paso([&] { (void)TFuncionDiagnosisDAO::getFuncionesDiagnosisModelo(modelo->getId()); });
                    paso([&] { (void)TDenominacionComercialDAO::getDenComercialesSystemOverview(modelo->getId()); });
                    // Declared outside the guarded step so that it outlives it. If the query
                    // throws, it stays null and the loop ends at once.
                    TListaPtr dens;
                    paso([&] { dens = TDenominacionComercialDAO::getDenComercialesSinTiposSistema(modelo->getId(), {25, 26}); });
                    for (int32_t d = 0; dens && d < dens->numElementos() && d < 4; ++d) {
                        const auto den = dens->getElemento<TDenominacionComercial>(d);
                        paso([&] { (void)TConexionDAO::getConexionesDenComercial(den->getId()); });
                        if (const auto s = den->getSistema()) {
                            paso([&] { (void)TVarianteDAO::getVariantesContenido(s->getId()); });
                            paso([&] { (void)TVarianteDAO::getVarianteDefecto(s->getId()); });
                        }
                    }
                }
            }
        }
    });
    modulo.cerrar_ConexionBD();
    // modulo is a local object, so the global pointer has to be cleared before it is destroyed on
    // return.
    TDataModule_BD::setInstancia(nullptr);
    return 0;
}
