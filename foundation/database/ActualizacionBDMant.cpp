/*
 * Brings the user's SQLite database to the current table layout: missing tables are created, some
 * with starting rows, and tables of a known older layout get the columns they lack. A static list
 * drives the work; it holds each table's columns in order and the column counts an upgrade may
 * start from. ejecutar locks the database, opens one transaction and passes the list through
 * actualizarTabla, which chooses between creating, extending and seeding. The company row and the
 * report paths of TDB20 are stored enciphered, so those steps need the cipher functions taken from
 * the dependencies.
 */
#include "foundation/database/ActualizacionBDMant.h"

#include "foundation/database/AvisoBD.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/types/EKorvex.h"
#include "foundation/settings/GestionCFG.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace korvex {

namespace {

constexpr const char* T = "TEXT";
constexpr const char* I = "INTEGER";
constexpr const char* B = "BLOB";
constexpr const char* R = "REAL";

// Without defecto the column gets no DEFAULT clause, so rows that do not name it hold NULL.
TColumnaBDMant c(const char* nombre, const char* tipo, const char* defecto = nullptr)
{
    return TColumnaBDMant{nombre, tipo, defecto};
}

// Columns FLDdd..FLDhh of one type, e.g. rango(2, 12, T) for FLD02 to FLD12.
std::vector<TColumnaBDMant> rango(int desde, int hasta, const char* tipo, const char* defecto = nullptr)
{
    // Both bounds of a range index this array directly and are not checked, so they must lie
    // within 0 to 18. A table that needs FLD19 needs a new entry here first. A range with desde
    // above hasta gives no columns.
    static const char* const nombres[] = {"FLD00", "FLD01", "FLD02", "FLD03", "FLD04", "FLD05", "FLD06",
                                          "FLD07", "FLD08", "FLD09", "FLD10", "FLD11", "FLD12", "FLD13",
                                          "FLD14", "FLD15", "FLD16", "FLD17", "FLD18"};
    std::vector<TColumnaBDMant> r;
    for (int i = desde; i <= hasta; ++i)
        r.push_back(c(nombres[i], tipo, defecto));
    return r;
}

// Joins the parts into one column list that starts with FLD01. The parts must follow on without
// gaps, so that index i holds column FLD(i+1): anadirColumnas relies on it when it takes a table's
// column count as the index of the first missing column.
std::vector<TColumnaBDMant> cols(std::initializer_list<std::vector<TColumnaBDMant>> partes)
{
    std::vector<TColumnaBDMant> r{c("FLD01", I)};
    for (const auto& p : partes)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

std::vector<TColumnaBDMant> uno(const char* nombre, const char* tipo, const char* defecto = nullptr)
{
    return {c(nombre, tipo, defecto)};
}

// Each entry gives the name, whether FLD01 is AUTOINCREMENT, the columns, and the older column
// counts (inicios) that may be extended. TDB01 now has 15 columns and lists 12 and 14: a file with
// 12 gets FLD13 to FLD15, one with 14 gets FLD15, and one with 13 is left as it is. A new column
// therefore goes at the end of its table, and the count before it joins inicios; for FLD16 in
// TDB01 that means adding 15. Otherwise existing databases never receive the column.
std::vector<TTablaBDMant> construirTablas()
{
    return {
        // Workshop records: customers, vehicles, diagnosis reports, contacts.
        {"TDB01",
         true,
         cols({rango(2, 12, T), uno("FLD13", I, "0"), uno("FLD14", I, "1"), uno("FLD15", I, "0")}),
         {12, 14}},
        {"TDB02",
         true,
         cols({rango(2, 3, T), rango(4, 8, I), uno("FLD09", I, "0"), uno("FLD10", I, "1"),
               uno("FLD11", I, "0"), uno("FLD12", T), rango(13, 16, I, "0"), uno("FLD17", I, "-1"),
               uno("FLD18", T)}),
         {8, 10, 11, 12, 13, 16}},
        {"TDB03",
         true,
         cols({rango(2, 3, T), uno("FLD04", I), uno("FLD05", T), uno("FLD06", B), uno("FLD07", I, "0"),
               uno("FLD08", I, "1"), rango(9, 14, I, "0")}),
         {4, 5, 8, 9, 11}},
        {"TDB04",
         true,
         cols({rango(2, 4, T), uno("FLD05", I), uno("FLD06", I, "0"), uno("FLD07", I, "1"),
               rango(8, 9, I, "0")}),
         {5, 7, 8}},
        {"TDB05",
         true,
         cols({rango(2, 3, T), uno("FLD04", I), uno("FLD05", T), uno("FLD06", B), uno("FLD07", I, "0"),
               uno("FLD08", I, "1"), rango(9, 12, I, "0")}),
         {5, 8, 9, 11}},
        {"TDB06", true, cols({rango(2, 3, T), uno("FLD04", I), rango(5, 6, T)}), {}},
        {"TDB07", true, cols({rango(2, 4, T)}), {}},
        {"TDB08", true, cols({rango(2, 7, I)}), {5}},
        {"TDB09", true, cols({rango(2, 3, I), rango(4, 9, T)}), {}},
        {"TDB10", true, cols({rango(2, 3, I)}), {}},
        // User-defined makes and models, their trade names and engines.
        {"TDB11",
         false,
         cols({uno("FLD02", T), uno("FLD03", I), uno("FLD04", I, "0"), uno("FLD05", I, "1"),
               uno("FLD06", I, "0")}),
         {3, 5}},
        {"TDB12",
         false,
         cols({uno("FLD02", T), uno("FLD03", I), uno("FLD04", I, "0"), uno("FLD05", I, "1"),
               rango(6, 7, I, "0")}),
         {3, 5, 6}},
        {"TDB13",
         true,
         cols({rango(2, 3, I), rango(4, 5, T), uno("FLD06", B), uno("FLD07", I, "0"), uno("FLD08", I, "1"),
               rango(9, 10, I, "0")}),
         {3, 5, 6, 8, 9}},
        {"TDB14",
         true,
         cols({rango(2, 3, I), uno("FLD04", I, "0"), uno("FLD05", I, "1"), rango(6, 7, I, "0")}),
         {3, 5, 6}},
        // Id counters of user-defined records.
        {"TDB00", false, cols({uno("FLD02", I)}), {}},
        // Measurement groups and their members.
        {"TDB15",
         false,
         cols({uno("FLD02", T), uno("FLD03", I), uno("FLD04", I, "0"), uno("FLD05", I, "1")}),
         {3}},
        {"TDB16",
         true,
         cols({rango(2, 3, I), uno("FLD04", I, "0"), uno("FLD05", I, "1"), uno("FLD06", I, "0")}),
         {3, 5}},
        {"TDB17", true, cols({rango(2, 4, T), uno("FLD05", I)}), {4}},
        // History of last vehicles.
        {"TDB18", true, cols({rango(2, 7, I), rango(8, 11, T)}), {5}},
        // Configuration rows.
        {"TDB19", false, cols({rango(2, 3, I), uno("FLD04", T)}), {2}},
        // End-of-line test reports.
        {"TDB20",
         true,
         cols({rango(2, 3, T), uno("FLD04", I), uno("FLD05", T), uno("FLD06", I), uno("FLD07", B),
               uno("FLD08", I, "0"), uno("FLD09", I, "1"), rango(10, 14, I, "0")}),
         {5, 6, 9, 11, 13}},
        // Favourites.
        {"TDB21", true, cols({rango(2, 5, I)}), {}},
        // Session-report counter and lines.
        {"TDB22", true, cols({uno("FLD02", I)}), {}},
        {"TDB23", true, cols({rango(2, 3, I), uno("FLD04", B), rango(5, 8, T)}), {}},
        // Workshop network.
        {"TDB24", true, cols({rango(2, 11, I)}), {10}},
        {"TDB25", true, cols({rango(2, 4, I), uno("FLD05", T)}), {}},
        {"TDB26", true, cols({rango(2, 4, I), uno("FLD05", T)}), {}},
        {"TDB27", true, cols({uno("FLD02", I), rango(3, 6, T)}), {}},
        // Repair-times reports.
        {"TDB28",
         true,
         cols({rango(2, 3, T), uno("FLD04", I), uno("FLD05", T), uno("FLD06", I, "0"), uno("FLD07", I, "1"),
               rango(8, 11, I, "0")}),
         {10}},
        // Repair orders: the other report tables' column types.
        {"TDB34",
         true,
         cols({rango(2, 3, T), uno("FLD04", I), uno("FLD05", T), uno("FLD06", I, "0"), rango(7, 9, I, "0")}),
         {}},
        // Users.
        {"TDB29",
         true,
         cols({rango(2, 5, T), uno("FLD06", I), uno("FLD07", I, "1"), uno("FLD08", I, "0"), uno("FLD09", T)}),
         {8}},
        // Favourite vehicle types.
        {"TDB35", true, cols({uno("FLD02", I)}), {}},
        // Company data.
        {"TDB30",
         true,
         cols({uno("FLD02", I), rango(3, 12, T), uno("FLD13", B), uno("FLD14", R), uno("FLD15", T),
               uno("FLD16", R)}),
         {}},
    };
}

// The column definition shared by CREATE TABLE and ALTER TABLE, so a new and an upgraded table
// agree on type and default. FLD17 of TDB02 gives "FLD17 INTEGER DEFAULT -1". The default is
// inserted as raw SQL, so a text default would have to carry its own quotes.
QString clausula(const TColumnaBDMant& col)
{
    QString s = QString::fromLatin1(col.nombre) + QLatin1Char(' ') + QString::fromLatin1(col.tipo);
    if (col.defecto)
        s += QStringLiteral(" DEFAULT ") + QString::fromLatin1(col.defecto);
    return s;
}

} // namespace

const std::vector<TTablaBDMant>& TActualizacionBDMant::tablas()
{
    // Built on the first call and kept until the program ends, so the pointers that tabla() hands
    // out stay valid. The initialisation of a function's static is thread-safe in C++.
    static const std::vector<TTablaBDMant> t = construirTablas();
    return t;
}

// Exact, case-sensitive search; a name that is not in the list gives a null pointer, which the
// caller has to check.
const TTablaBDMant* TActualizacionBDMant::tabla(const QString& nombre)
{
    for (const TTablaBDMant& t : tablas())
        if (nombre == QLatin1String(t.nombre))
            return &t;
    return nullptr;
}

QString TActualizacionBDMant::sentenciaCrear(const TTablaBDMant& tabla, int numColumnas)
{
    // A negative numColumnas means the full layout. Another value cuts the table to its first
    // columns and is capped at the real count: 12 for TDB01 stops at FLD12, 99 gives all 15, and 0
    // or 1 still gives FLD01.
    const int n = numColumnas < 0 ? static_cast<int>(tabla.columnas.size())
                                  : std::min<int>(numColumnas, static_cast<int>(tabla.columnas.size()));
    QStringList partes;
    partes << (tabla.autonumerica ? QStringLiteral("FLD01 INTEGER PRIMARY KEY AUTOINCREMENT")
                                  : QStringLiteral("FLD01 INTEGER PRIMARY KEY"));
    // Starts at 1 because FLD01, at index 0, is written above with its key clause, which clausula
    // does not know about.
    for (int i = 1; i < n; ++i)
        partes << clausula(tabla.columnas[i]);
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(QString::fromLatin1(tabla.nombre), partes.join(QStringLiteral(", ")));
}

// cifrado_ is built from dependencias_, so dependencias_ must be declared before it in the class:
// members are initialised in the order of declaration, not in the order of this list.
TActualizacionBDMant::TActualizacionBDMant(TDataModule_BD& modulo)
    : modulo_(modulo), dependencias_(modulo.getDependenciasActualizacion()),
      cifrado_(TCifradoBD::oDeEncriptacion(dependencias_.cifrado))
{
}

void TActualizacionBDMant::ejecutar()
{
    // The whole upgrade runs in one hold of the user database, so that two processes connecting at the
    // same time cannot both find a table missing and seed it twice.
    // It is also one transaction: a file is never left half upgraded, and a fresh database is written once.
    TGuardaBDMant guarda = modulo_.EntrarEnCriticalSection();
    // Without its transaction the upgrade does not run at all: statement by statement it could leave the
    // file half upgraded. A read-only database (said at the connect) has nothing to upgrade into.
    if (!modulo_.realizar_InsercionBDMant(QStringLiteral("BEGIN IMMEDIATE"))) {
        if (!modulo_.bdMantSoloLectura())
            avisoBD() << "user database: the schema upgrade cannot begin its transaction; not upgraded now, it "
                         "runs again on the next connect";
        return;
    }
    for (const TTablaBDMant& t : tablas())
        actualizarTabla(t);
    if (!modulo_.realizar_InsercionBDMant(QStringLiteral("COMMIT"))) {
        avisoBD()
            << "user database: the schema upgrade could not be committed; it runs again on the next connect";
        // SQLite can keep the transaction open when a COMMIT fails, for instance on a busy
        // database. The rollback ends it, so later statements on this connection do not run inside
        // it, and the next attempt finds the old layout again.
        modulo_.realizar_InsercionBDMant(QStringLiteral("ROLLBACK"));
    }
}

// Handles one table inside the transaction of ejecutar. A missing table is created in its full
// layout and seeded, with no column step. An existing one is extended when its column count is
// listed in inicios, and then has its seed rows completed whether or not columns were added.
void TActualizacionBDMant::actualizarTabla(const TTablaBDMant& t)
{
    const QString nombre = QString::fromLatin1(t.nombre);
    if (nombre == QLatin1String("TDB30") && !cifrado_.disponible()) {
        // Without the cipher the company row could not be written: the table is left for a later connect.
        if (!modulo_.existeTablaBDMant(nombre))
            avisoBD() << "user database: no database cipher, the company table is not created yet";
        return;
    }
    if (!modulo_.existeTablaBDMant(nombre)) {
        if (!modulo_.realizar_InsercionBDMant(sentenciaCrear(t)))
            return;
        if (nombre == QLatin1String("TDB00"))
            sembrarTDB00(true);
        else if (nombre == QLatin1String("TDB19"))
            sembrarTDB19(true);
        else if (nombre == QLatin1String("TDB30"))
            insertarDatosEmpresa();
        return;
    }
    const int n = modulo_.obtenerNumColumnasTablaBDMant(nombre);
    if (std::find(t.inicios.begin(), t.inicios.end(), n) != t.inicios.end()) {
        anadirColumnas(t, n);
        // Layouts with 5 or 6 columns keep the report itself in the table, so it is moved out to
        // files. This must follow anadirColumnas, because the export filters on FLD09, which those
        // layouts lack. With n = 5, FLD06 to FLD14 have just been added and FLD09 is 1 in the
        // existing rows, so they pass the filter. An export function supplied in the dependencies
        // replaces the built-in one.
        if (nombre == QLatin1String("TDB20") && (n == 5 || n == 6)) {
            if (dependencias_.exportarArchivos)
                dependencias_.exportarArchivos();
            else
                exportarArchivosLQT();
        }
    }
    if (nombre == QLatin1String("TDB00"))
        sembrarTDB00(false);
    else if (nombre == QLatin1String("TDB19"))
        sembrarTDB19(false);
}

// desde is the number of columns the table has now, which is also the index of the first missing
// one. TDB04 with 7 columns starts at columnas[7], giving "ALTER TABLE TDB04 ADD FLD08 INTEGER
// DEFAULT 0", and goes on to FLD09. Columns whose ALTER failed are kept out of the list, so the
// update below does not name a column that does not exist.
void TActualizacionBDMant::anadirColumnas(const TTablaBDMant& t, int desde)
{
    const QString nombre = QString::fromLatin1(t.nombre);
    std::vector<const TColumnaBDMant*> anadidas;
    for (size_t i = static_cast<size_t>(desde); i < t.columnas.size(); ++i) {
        if (modulo_.realizar_InsercionBDMant(
                QStringLiteral("ALTER TABLE %1 ADD %2").arg(nombre, clausula(t.columnas[i]))))
            anadidas.push_back(&t.columnas[i]);
    }
    // SQLite gives existing rows the default of an added column; the update makes sure of it.
    for (const TColumnaBDMant* col : anadidas)
        if (col->defecto)
            modulo_.realizar_InsercionBDMant(
                QStringLiteral("UPDATE %1 SET %2=%3")
                    .arg(nombre, QString::fromLatin1(col->nombre), QString::fromLatin1(col->defecto)));
}

// A new table gets rows 1 to 3. In an existing one, exactly two rows are taken to mean that row 3
// is still to come; with another count nothing is inserted, and the values already stored are not
// touched.
void TActualizacionBDMant::sembrarTDB00(bool creada)
{
    const QString insertar = QStringLiteral("INSERT INTO TDB00 (FLD01, FLD02) VALUES (?, ?)");
    if (creada) {
        modulo_.realizar_InsercionBDMant(insertar, {1, 999999});
        modulo_.realizar_InsercionBDMant(insertar, {2, 9999999});
        modulo_.realizar_InsercionBDMant(insertar, {3, 0});
    } else if (modulo_.obtenerNumFilasTablaBDMant(QStringLiteral("TDB00")) == 2) {
        modulo_.realizar_InsercionBDMant(insertar, {3, 0});
    }
}

// Row 1 is inserted at creation only, while rows 3 to 6 are completed on each run. A table holding
// rows 1, 3 and 5 gets 4 and 6. New rows start with FLD02 at 0 and the remaining columns at NULL.
void TActualizacionBDMant::sembrarTDB19(bool creada)
{
    const QString insertar = QStringLiteral("INSERT INTO TDB19 (FLD01,FLD02) VALUES (?,0)");
    if (creada)
        modulo_.realizar_InsercionBDMant(insertar, {1});
    // Rows 3 to 6 once each: only the missing ones are inserted.
    QList<int> presentes;
    try {
        const TConsultaBDPtr q = modulo_.realizar_ConsultaBDMant(
            QStringLiteral("SELECT FLD01 FROM TDB19 WHERE FLD01 BETWEEN 3 AND 6"));
        for (; !q->eof(); q->next())
            presentes << q->asInteger(0);
    } catch (const EKorvex&) {
        // If the existing rows cannot be read, it is unknown which are missing, so none is
        // inserted.
        return;
    }
    for (int fila = 3; fila <= 6; ++fila)
        if (!presentes.contains(fila))
            modulo_.realizar_InsercionBDMant(insertar, {fila});
}

// The constructor takes its texts by position, and the empty ones fill the places for which
// nothing is read from the settings. insertarDatosEmpresa writes the same order into FLD04 to
// FLD12, so a shifted argument would end up in the wrong column.
TDatosEmpresaPtr TActualizacionBDMant::datosEmpresaDeCFG(TGestionCFG& cfg)
{
    const QString vacio = QString(QLatin1String(""));
    auto d = std::make_shared<TDatosEmpresa>(cfg.leer_NombreEmpresa(), cfg.leer_TelefonoEmpresa(), vacio,
                                             vacio, cfg.leer_DireccionEmpresa(), vacio, vacio, vacio,
                                             cfg.leer_CIFEmpresa());
    d->setNombreLogo(cfg.leer_LogoEmpresa());
    d->setTasa(cfg.leer_TasaEmpresa());
    d->setMoneda(cfg.leer_MonedaEmpresa());
    d->setImpuestos(cfg.leer_ImpuestosEmpresa());
    return d;
}

// Writes the single row of a newly created TDB30, first from the settings and, if that fails, with
// empty values. Both the exception and a refused insert fall through to the second attempt. The
// result tells whether one of the two rows was written.
bool TActualizacionBDMant::insertarDatosEmpresa()
{
    const auto& E = cifrado_.encriptar;
    if (!E)
        return false;
    const QString vacio = QString(QLatin1String(""));
    // FLD02 and FLD03 are fixed, and the thirteen placeholders stand for FLD04 to FLD16. Both
    // value lists below must supply thirteen values in that order.
    const QString insertar = QStringLiteral(
        "INSERT INTO TDB30 "
        "(FLD02,FLD03,FLD04,FLD05,FLD06,FLD07,FLD08,FLD09,FLD10,FLD11,FLD12,FLD13,FLD14,FLD15,FLD16) "
        "VALUES (0,'',?,?,?,?,?,?,?,?,?,?,?,?,?)");
    try {
        TDatosEmpresaPtr datos;
        if (dependencias_.obtenerDatosEmpresaCFG)
            datos = dependencias_.obtenerDatosEmpresaCFG();
        else if (const TGestionCFGPtr cfg = gestionCFG())
            datos = datosEmpresaDeCFG(*cfg);
        // Thrown to reach the handler below, so that missing settings also lead to the row of
        // empty values.
        if (!datos)
            throw EKorvex("no company data in the settings file");
        QVariant logo; // NULL when there is no logo
        // The logo name only tells whether there is a logo; the image is read from a fixed path
        // under the installation. A missing file leaves the logo NULL, but one that exists and
        // cannot be opened gives up the whole settings row in favour of the empty one.
        if (!datos->getNombreLogo().trimmed().isEmpty()) {
            QFile fichero(dependencias_.rutaInstalacion + QStringLiteral("Backups/lg"));
            if (fichero.exists()) {
                if (!fichero.open(QIODevice::ReadOnly))
                    throw EKorvex("the logo file cannot be read");
                logo = fichero.readAll();
            }
        }
        const QString eVacio = E(vacio);
        const TParametrosBD valores{E(datos->getNombre()),
                                    E(datos->getTelefono()),
                                    eVacio,
                                    eVacio,
                                    E(datos->getDireccion()),
                                    eVacio,
                                    eVacio,
                                    eVacio,
                                    E(datos->getCIF()),
                                    logo,
                                    datos->getTasa(),
                                    E(datos->getMoneda()),
                                    datos->getImpuestos()};
        if (modulo_.realizar_InsercionBDMant(insertar, valores))
            return true;
    } catch (const std::exception& e) {
        avisoBD() << "user database: company row from the settings file not written:" << e.what();
    }
    const QString eVacio = E(vacio);
    TParametrosBD vacios;
    // Nine enciphered empty texts for FLD04 to FLD12; then come the NULL logo, the two numbers and
    // the empty currency text in the order of the insert.
    for (int i = 0; i < 9; ++i)
        vacios << eVacio;
    vacios << QVariant() << 0.0 << eVacio << 0.0;
    return static_cast<bool>(modulo_.realizar_InsercionBDMant(insertar, vacios));
}

// Writes the reports still stored in TDB20 to files under "LQT Reports/" and points FLD03 at the
// new file. The files lie outside the transaction: after a rollback they remain, and the next run
// exports again and replaces them. FLD05 is not cleared.
void TActualizacionBDMant::exportarArchivosLQT()
{
    const TCifradoBD& cifrado = cifrado_;
    if (!cifrado.disponible() || dependencias_.rutaInstalacion.isEmpty())
        return;
    const QString carpeta = dependencias_.rutaInstalacion + QStringLiteral("LQT Reports/");
    TConsultaBDPtr q;
    try {
        q = modulo_.realizar_ConsultaBDMant(
            QStringLiteral("SELECT FLD01, FLD03, FLD05 FROM TDB20 WHERE FLD09 <> -1 ORDER BY FLD01"));
    } catch (const EKorvex&) {
        return;
    }
    for (; !q->eof(); q->next()) {
        // The report itself is in FLD05, the one long-text column of the five- and six-column layouts
        // besides the code and the path; FLD07 is new with this step and still empty.
        if (q->esNulo(2) || q->asBlob(2).isEmpty())
            continue; // nothing stored in the table for this report
        const QString ruta = cifrado.desencriptar(q->asString(1));
        // The report's own file name: the text after the last "\", "/" or ":".
        QString nombre = ruta;
        const qsizetype corte =
            std::max({nombre.lastIndexOf(QLatin1Char('\\')), nombre.lastIndexOf(QLatin1Char('/')),
                      nombre.lastIndexOf(QLatin1Char(':'))});
        // lastIndexOf gives -1 when a separator does not occur, so a bare name has corte = -1 and
        // mid(0) keeps it whole. "C:\x\a.lqt" has its last separator at index 4 and gives "a.lqt".
        // A path that ends in a separator gives an empty name, which is rejected next.
        nombre = nombre.mid(corte + 1);
        if (nombre.isEmpty() || nombre == QLatin1String(".") || nombre == QLatin1String("..")) {
            avisoBD() << "user database: end-of-line test report" << q->asInteger(0)
                      << "has no usable file name; left in the table";
            continue;
        }
        // mkpath also succeeds when the folder already exists. Being inside the loop, it creates
        // the folder only once a report needs it; a failure ends the export, as the other reports
        // go to the same folder.
        if (!QDir().mkpath(carpeta)) {
            avisoBD() << "user database: the folder for end-of-line test reports cannot be created";
            return;
        }
        const QString destino = carpeta + nombre;
        QSaveFile fichero(destino);
        const QByteArray contenido = q->asBlob(2);
        // QSaveFile writes to a temporary file and puts it in place on commit, so a failed or
        // short write leaves an earlier file of that name as it was. The content is written as
        // stored, without deciphering.
        if (!fichero.open(QIODevice::WriteOnly) || fichero.write(contenido) != contenido.size() ||
            !fichero.commit()) {
            avisoBD() << "user database: end-of-line test report" << q->asInteger(0)
                      << "could not be written to its file; left in the table";
            continue;
        }
        // Runs after the commit of the file, so FLD03 does not name a file that was not written; a
        // skipped report keeps its old path. The path is enciphered again because FLD03 is
        // deciphered when read.
        modulo_.realizar_InsercionBDMant(QStringLiteral("UPDATE TDB20 SET FLD03=? WHERE FLD01=?"),
                                         {cifrado.encriptar(destino), q->asInteger(0)});
    }
}

} // namespace korvex
