#include "foundation/settings/CarteraClientes.h"

#include "foundation/database/AvisoBD.h"
#include "foundation/utils/Clock.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/types/EKorvex.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/database/GestionDM.h"
#include "foundation/records/GestionDatosEmpresa.h"
#include "foundation/utils/GestionEspera.h"
#include "foundation/records/GestionInforme.h"
#include "foundation/utils/InyeccionFallos.h"
#include "foundation/utils/MessagePump.h"
#include "foundation/utils/RutaContenido.h"
#include "foundation/utils/RutaInforme.h"
#include "foundation/settings/ServiciosPersonalizados.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/Unit_Utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include <cerrno>
#include <unistd.h>

namespace korvex {

namespace {

using TBDCarteraClientes = TDataModule_BD::TBaseDatos;

// In the order of TRutaInforme::carpetas().
constexpr TTipoInforme kTiposInforme[] = {TTipoInforme::Diagnosis, TTipoInforme::Mantenimiento,
                                          TTipoInforme::TestFinLinea, TTipoInforme::TiemposReparacion};

// The first 16 bytes of every SQLite 3 database file.
const QByteArray kCabeceraSQLite("SQLite format 3\0", 16);

// Thrown inside the import to end it with a result.
struct TFalloCartera {
    TResultadoCartera::TEstado estado;
    QString mensaje;
};

void exigirPaso(const QString& paso, TResultadoCartera::TEstado estado)
{
    if (pasoFallido(paso))
        throw TFalloCartera{estado, QStringLiteral("Portfolio import: step failed: ") + paso};
}

QString conSeparador(const QString& carpeta)
{
    return carpeta.endsWith(QLatin1Char('/')) ? carpeta : carpeta + QLatin1Char('/');
}

// A regular file that is not a symbolic link (files named by outside data are not followed anywhere).
bool esFicheroNormal(const QString& ruta)
{
    const QFileInfo fi(ruta);
    return fi.isFile() && !fi.isSymLink();
}

// The file a stored report path names, when it is a file of the installation `instalacion`: an absolute
// path must lie inside it once links are resolved; a relative one is resolved inside it. Empty for a
// missing file; `fuera` is set when the file exists but lies outside.
QString informeEnInstalacion(const QString& instalacion, const QString& guardada, bool& fuera)
{
    fuera = false;
    QString ruta = guardada;
    ruta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (ruta.trimmed().isEmpty())
        return QString();
    if (!ruta.startsWith(QLatin1Char('/'))) {
        const TRutaContenido r = TRutaContenido::resolver(instalacion, ruta);
        fuera = r.rechazada() && QFileInfo::exists(QDir(instalacion).filePath(ruta));
        return r.encontrada() ? r.ruta() : QString();
    }
    const QFileInfo fi(ruta);
    if (!fi.exists())
        return QString();
    const QString base = QFileInfo(instalacion).canonicalFilePath();
    const QString canonica = fi.canonicalFilePath();
    if (base.isEmpty() || canonica.isEmpty() || !canonica.startsWith(base + QLatin1Char('/'))) {
        fuera = true;
        return QString();
    }
    return canonica;
}

// Whole-file copy that replaces an existing target.
bool copiarSobrescribiendo(const QString& origen, const QString& destino)
{
    return TUtils::copiarFicheroConProgreso(origen, destino, nullptr);
}

void mensajeEspera(const QString& texto)
{
    gestionEspera().actualizarMensajeEspera(texto);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Small rules

QString TCarteraClientes::selloVersion(const QString& version)
{
    const int primero = version.indexOf(QLatin1Char('.'));
    if (primero < 0)
        return version;
    const int segundo = version.indexOf(QLatin1Char('.'), primero + 1);
    return segundo < 0 ? version : version.left(segundo);
}

QString TCarteraClientes::nombreArchivoSeguro(const QString& ruta)
{
    static const QRegularExpression separadores(QStringLiteral("[\\\\/:]"));
    const QStringList partes = ruta.split(separadores);
    for (const QString& p : partes)
        if (p.trimmed() == QLatin1String(".."))
            return QString();
    const QString nombre = partes.isEmpty() ? QString() : partes.last();
    if (nombre.isEmpty() || nombre == QLatin1String(".") || nombre.trimmed().isEmpty())
        return QString();
    for (const QChar c : nombre)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QString();
    return nombre;
}

int32_t TCarteraClientes::incrementoPorcentaje(int32_t total)
{
    return total > 0 ? 25 / total : 0;
}

QString TCarteraClientes::nombreCarpetaBackUp()
{
    return QStringLiteral("BackUp_") + Clock::current()->now().toString(QStringLiteral("ddMMyyyyHHmmss"));
}

QString TCarteraClientes::textoCompletado()
{
    try {
        return hub_.obtenerMensaje(QStringLiteral("Mensaje_Completado"));
    } catch (const std::exception&) {
        return QString();
    }
}

// The user database file: the one connected, else the installation's.
QString TCarteraClientes::rutaBDMant() const
{
    const QString conectada = bd_.getBDMant();
    return conectada.isEmpty() ? hub_.getPath() + QLatin1String(kNombreBDMant) : conectada;
}

// The file the export and backup copy: the portfolio name when such a file exists, else the user database.
QString TCarteraClientes::rutaBDExportar() const
{
    const QString cartera = hub_.getPath() + QLatin1String(kNombreCartera);
    return QFileInfo(cartera).isFile() ? cartera : rutaBDMant();
}

void TCarteraClientes::reconectarBDMant(const QString& ruta)
{
    const QFileInfo fi(ruta);
    try {
        if (bd_.crear_ConexionBDMant(conSeparador(fi.absolutePath()), fi.fileName()) != 0)
            avisoBD() << "user database: it cannot be connected again after a copy";
    } catch (const EKorvex& e) {
        avisoBD() << "user database: it cannot be connected again after a copy:" << e.mensaje();
    }
}

// Copies the user database file into carpeta under its own name, with the user database closed meanwhile.
bool TCarteraClientes::copiarBDMant(const QString& carpeta)
{
    const QString origen = rutaBDExportar();
    const bool conectada = !bd_.getBDMant().isEmpty();
    const QString conectadaA = bd_.getBDMant();
    if (conectada)
        bd_.cerrar_ConexionBDMant();
    const bool ok = copiarSobrescribiendo(origen, carpeta + QFileInfo(origen).fileName());
    if (conectada)
        reconectarBDMant(conectadaA);
    return ok;
}

// ---------------------------------------------------------------------------------------------------
// The user database exported on its own, and the models and groups of another one

int32_t TCarteraClientes::exportarBDMantKorvex(const QString& rutaExport, const QString& nameExportFile,
                                               const QString& nombreBDAExportar)
{
    try {
        const QString origen = hub_.getPath() + nombreBDAExportar;
        if (!QFileInfo(origen).isFile())
            return -1; // nothing to copy: the caller shows its generic error
        QString espera;
        try {
            espera = hub_.obtenerMensaje(QStringLiteral("Mensaje_Espera"));
        } catch (const std::exception&) {
        }
        gestionEspera().comenzarEspera(-1, 1, 1, false, espera);
        const QString carpeta = conSeparador(rutaExport);
        const QString destino = carpeta + nameExportFile;
        const QString conectadaA = bd_.getBDMant();
        if (!conectadaA.isEmpty())
            bd_.cerrar_ConexionBDMant();
        errno = 0;
        const bool ok = copiarSobrescribiendo(origen, destino);
        const int error = errno;
        if (!conectadaA.isEmpty())
            reconectarBDMant(conectadaA);
        if (!ok) {
            gestionEspera().terminarEspera();
            const bool sinPermiso =
                error == EACCES || error == EPERM || error == 0 ||
                ::access(QFile::encodeName(QFileInfo(destino).absolutePath()).constData(), W_OK) != 0;
            return sinPermiso ? -2 : -1;
        }
        bd_.cerrar_ConexionBDMantAux();
        // A copy that cannot be reduced to the user-defined data is not left behind.
        const bool reducida = bd_.crear_ConexionBDMantAux(carpeta, nameExportFile) == 1 && dejarSoloPersonalizados();
        if (reducida)
            establecerVersionBDMantAux(hub_.getVersionSoft());
        bd_.cerrar_ConexionBDMantAux();
        if (!reducida)
            QFile::remove(destino);
        gestionEspera().terminarEspera();
        return reducida ? 1 : -1;
    } catch (const std::exception&) {
        gestionEspera().terminarEspera();
        return -1;
    }
}

bool TCarteraClientes::dejarSoloPersonalizados()
{
    // The exported file travels to other workshops: it keeps the user-defined makes, models, their trade
    // names and engines and the measurement groups; every other table (customers, users, company data,
    // reports) is emptied, and the file rewritten so that no deleted row stays in its free pages.
    static const QStringList kConservadas = {
        QStringLiteral("TDB000"), QStringLiteral("TDB11"), QStringLiteral("TDB12"), QStringLiteral("TDB13"),
        QStringLiteral("TDB14"),  QStringLiteral("TDB15"), QStringLiteral("TDB16"), QStringLiteral("TDB100"),
        QStringLiteral("TDB101")};
    static const QRegularExpression nombreTabla(QStringLiteral("^[A-Za-z0-9_]+$"));
    try {
        QStringList tablas;
        const TConsultaBDPtr q = bd_.realizar_ConsultaBDMantAux(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'"));
        for (; !q->eof(); q->next())
            tablas << q->asString(0);
        for (const QString& t : tablas)
            if (!kConservadas.contains(t) && nombreTabla.match(t).hasMatch() &&
                !bd_.realizar_BorradoBDMantAux(QStringLiteral("DELETE FROM %1").arg(t)))
                return false;
        return static_cast<bool>(bd_.realizar_BorradoBDMantAux(QStringLiteral("VACUUM")));
    } catch (const std::exception&) {
        avisoBD() << "auxiliary database: the export cannot be reduced to the user-defined data";
        return false;
    }
}

void TCarteraClientes::establecerVersionBDMantAux(const QString& version)
{
    // The stamp travels to other installations, each with a cipher key of its own: it is written in the
    // clear (a version number is no secret).
    try {
        bd_.realizar_InsercionBDMantAux(QStringLiteral("INSERT INTO TDB000 (FLD01,FLD02) VALUES (1,?)"),
                                        {selloVersion(version)});
    } catch (const std::exception&) {
        avisoBD() << "auxiliary database: the version stamp cannot be written";
    }
}

QString TCarteraClientes::getVersionBDMant()
{
    try {
        const TConsultaBDPtr q =
            bd_.realizar_ConsultaBDMantAux(QStringLiteral("SELECT FLD02 FROM TDB000 WHERE FLD01=1"));
        if (q->eof())
            return QString();
        const QString guardado = q->asString(0);
        // A stamp in the clear ("major.minor"); an export written before by this installation holds it
        // under the installation's own key.
        static const QRegularExpression claro(QStringLiteral("^[0-9]+\\.[0-9]+$"));
        if (claro.match(guardado).hasMatch())
            return guardado;
        const TCifradoBD cifrado = TCifradoBD::oDeEncriptacion(bd_.getDependenciasActualizacion().cifrado);
        return cifrado.disponible() ? cifrado.desencriptar(guardado) : QString();
    } catch (const std::exception&) {
        return QString();
    }
}

int32_t TCarteraClientes::importarPersonalizados(TImportacion tipo, const QString& pathBDImportar,
                                                 const QString& nombreBD)
{
    // The chosen file is outside input: it is read from a private copy in the working folder (nothing is
    // ever written into the user's file), and it must be a database holding the version record and the
    // tables the merge reads before anything is merged. The merge binds every value it copies.
    const QString copia = hub_.getPath() + QStringLiteral("Temp/") + QLatin1String(kNombreOrigenImportacion);
    auto terminar = [&](int32_t r) {
        bd_.cerrar_ConexionBDMantAux();
        QFile::remove(copia);
        return r;
    };
    try {
        const QFileInfo fi(pathBDImportar);
        if (!fi.isFile())
            return 0;
        QFile f(pathBDImportar);
        if (!f.open(QIODevice::ReadOnly) || f.read(16) != QByteArray("SQLite format 3", 16))
            return -3;
        f.close();
        bd_.cerrar_ConexionBDMantAux();
        if (!copiarSobrescribiendo(pathBDImportar, copia))
            return -1;
        if (bd_.crear_ConexionBDMantAux(hub_.getPath() + QStringLiteral("Temp/"),
                                        QLatin1String(kNombreOrigenImportacion)) != 1)
            return terminar(-3);
        const QStringList tablas = tipo == TImportacion::Modelos
                                       ? QStringList{QStringLiteral("TDB12"), QStringLiteral("TDB13"), QStringLiteral("TDB14")}
                                       : QStringList{QStringLiteral("TDB15"), QStringLiteral("TDB16")};
        for (const QString& t : tablas)
            if (!bd_.existeTablaBDMantAux(t))
                return terminar(-3);
        // Without the version record of an export the file counts as another data version.
        if (getVersionBDMant() != selloVersion(hub_.getVersionSoft()))
            return terminar(-2);
        bd_.cerrar_ConexionBDMantTemp();
        bd_.crear_ConexionBDMantTemp(hub_.getPath() + QStringLiteral("Temp/"), nombreBD);
        const IServiciosPersonalizadosPtr servicios = serviciosPersonalizados();
        const bool ok = tipo == TImportacion::Modelos ? servicios->importarModelosPersonales()
                                                      : servicios->importarGruposMedidasPersonales();
        bd_.cerrar_ConexionBDMantTemp();
        return terminar(ok ? 1 : -1);
    } catch (const std::exception&) {
        bd_.cerrar_ConexionBDMantTemp();
        return terminar(-1);
    }
}

int32_t TCarteraClientes::importarModelosPersonalizados(const QString& pathBDImportar, const QString&,
                                                        const QString& nombreBD)
{
    return importarPersonalizados(TImportacion::Modelos, pathBDImportar, nombreBD);
}

int32_t TCarteraClientes::importarGruposMedidasPersonalizados(const QString& pathBDImportar, const QString&,
                                                              const QString& nombreBD)
{
    return importarPersonalizados(TImportacion::Grupos, pathBDImportar, nombreBD);
}

// ---------------------------------------------------------------------------------------------------
// Export and backup

void TCarteraClientes::copiarInformes(const QString& carpeta, bool conEspera)
{
    const QString completado = textoCompletado();
    int32_t porcentaje = 0;
    for (int k = 0; k < 4; ++k) {
        const QString sub = TRutaInforme::carpetas().at(k);
        const TListaPtr lista = TGestionInforme::instancia().buscar(kTiposInforme[k]);
        const int32_t n = lista ? lista->numElementos() : 0;
        if (n > 0)
            QDir().mkpath(carpeta + sub);
        for (int32_t i = 0; i < n; ++i) {
            const QString guardada = TGestionInforme::nombreArchivo(lista->getElemento(i));
            const QString nombre = nombreArchivoSeguro(guardada);
            bool fuera = false;
            const QString ruta = informeEnInstalacion(hub_.getPath(), guardada, fuera);
            if (fuera)
                escribirLog(QStringLiteral("ATTENTION --> Portfolio export: the report file %1 lies outside the "
                                           "installation; not copied")
                                .arg(guardada));
            if (!nombre.isEmpty() && !ruta.isEmpty() && esFicheroNormal(ruta))
                copiarSobrescribiendo(ruta, carpeta + sub + nombre);
            porcentaje += incrementoPorcentaje(n);
            if (conEspera)
                mensajeEspera(QString::number(porcentaje) + QStringLiteral("% ") + completado);
        }
        if (k == 0) {
            const QDir hojas(hub_.getPath() + sub);
            const QStringList xls = hojas.entryList({QStringLiteral("*.xls*")}, QDir::Files);
            if (!xls.isEmpty())
                QDir().mkpath(carpeta + sub);
            for (const QString& f : xls)
                if (esFicheroNormal(hojas.filePath(f)))
                    copiarSobrescribiendo(hojas.filePath(f), carpeta + sub + f);
        }
    }
}

int32_t TCarteraClientes::exportarCarteraClientes(bool exportInformes, const QString& rutaExport)
{
    const QString carpeta = conSeparador(rutaExport) + nombreCarpetaBackUp() + QLatin1Char('/');
    if (!QDir().mkpath(carpeta))
        return -2;
    if (!exportInformes) {
        copiarBDMant(carpeta);
        return 1;
    }
    const QString completado = textoCompletado();
    gestionEspera().comenzarEspera(-1, 1, 1, false, QStringLiteral("0% ") + completado);
    copiarBDMant(carpeta);
    copiarInformes(carpeta, true);
    mensajeEspera(QStringLiteral("100 % ") + completado);
    gestionEspera().terminarEspera();
    return 1;
}

int32_t TCarteraClientes::realizarBackUpCarteraClientes(const QString& rutaExport)
{
    const QString carpeta = rutaExport + nombreCarpetaBackUp() + QLatin1Char('/');
    if (!QDir().mkpath(carpeta))
        return -2;
    copiarBDMant(carpeta);
    for (const QString& sub : TRutaInforme::carpetas()) {
        QDir().mkpath(carpeta + sub);
        const QDir origen(hub_.getPath() + sub);
        for (const QString& f : origen.entryList(QDir::Files))
            if (esFicheroNormal(origen.filePath(f)))
                copiarSobrescribiendo(origen.filePath(f), carpeta + sub + f);
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------------
// Import

void TCarteraClientes::vaciarCarpetaTemp()
{
    const QDir temp(hub_.getPath() + QStringLiteral("Temp/"));
    for (const QString& f : temp.entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(temp.filePath(f));
}

int32_t TCarteraClientes::adaptarImportacionHZT(const QString& path, const QString& nombreBD)
{
    if (!QFileInfo(path + nombreBD).isFile())
        return -1;
    try {
        bd_.cerrar_ConexionBDMantTemp();
        bd_.crear_ConexionBDMantTemp(path, nombreBD);
        const int32_t r = TGestionDM::prepararImportacion(path, nombreBD);
        bd_.cerrar_ConexionBDMantTemp();
        return r;
    } catch (const std::exception&) {
        bd_.cerrar_ConexionBDMantTemp();
        return -1;
    }
}

namespace {

// What the installation keeps across an import, read from the user database before it is replaced.
struct TConservado {
    int32_t fila4 = TGestionDM::kSinValor;
    TListaUsuariosPtr usuarios;
    TDatosEmpresaPtr empresa;
    std::vector<int32_t> favoritos;
};

// One report file to copy from the portfolio once the import is in place.
struct TCopiaInforme {
    QString origen;
    QString destino;
};

// The reports of an import, per kind in list order, each with the copy of its file when the portfolio
// holds that file.
using TInformesImportacion = std::array<std::vector<std::optional<TCopiaInforme>>, 4>;

// Lists the reports of the connected user database with the import searches; every report whose file
// the portfolio holds gets its path inside the installation's folder of its kind, stored at once. False
// when a list or a path cannot be stored; the reports listed up to there are kept.
bool listarInformesImportacion(const QString& carpetaCartera, const QString& path, TInformesImportacion& lista,
                               TResultadoCartera& res, bool rutaSinFichero)
{
    TGestionInforme& informes = TGestionInforme::instancia();
    for (int k = 0; k < 4; ++k) {
        const QString sub = TRutaInforme::carpetas().at(k);
        const TListaPtr listados = informes.buscarImportacion(kTiposInforme[k]);
        if (!listados)
            return false;
        for (int32_t i = 0; i < listados->numElementos(); ++i) {
            const TObjectPtr informe = listados->getElemento(i);
            const QString nombre = TCarteraClientes::nombreArchivoSeguro(TGestionInforme::nombreArchivo(informe));
            if (nombre.isEmpty()) {
                ++res.informesRechazados;
                lista[k].emplace_back();
                continue;
            }
            const QString desde = carpetaCartera + sub + nombre;
            const QString hacia = path + sub + nombre;
            const bool conFichero = esFicheroNormal(desde);
            if (!conFichero && !rutaSinFichero) {
                lista[k].emplace_back();
                continue;
            }
            // On an import the stored path names this installation's folder, with or without a file:
            // the portfolio's own path would lead outside it.
            if (!conFichero)
                escribirLog(QStringLiteral("ATTENTION --> Portfolio import: the report file %1 is not in "
                                           "the portfolio; its path now names %2")
                                .arg(nombre, hacia));
            TGestionInforme::setNombreArchivo(informe, hacia);
            if (informes.actualizarRuta(kTiposInforme[k], informe) != 1)
                return false;
            if (conFichero)
                lista[k].push_back(TCopiaInforme{desde, hacia});
            else
                lista[k].emplace_back();
        }
    }
    return true;
}

// Copies the listed report files, showing the progress: each report adds 25 div its list's length; the
// sheets of the diagnosis reports follow those reports.
void copiarInformesImportacion(const TInformesImportacion& lista, const QString& carpetaCartera,
                               const QString& path, const QString& completado, TResultadoCartera& res)
{
    int32_t porcentaje = 0;
    for (int k = 0; k < 4; ++k) {
        const int32_t n = static_cast<int32_t>(lista[k].size());
        for (const std::optional<TCopiaInforme>& c : lista[k]) {
            if (c) {
                QDir().mkpath(QFileInfo(c->destino).absolutePath());
                if (copiarSobrescribiendo(c->origen, c->destino))
                    ++res.informesImportados;
            }
            porcentaje += TCarteraClientes::incrementoPorcentaje(n);
            mensajeEspera(QString::number(porcentaje) + QStringLiteral("% ") + completado);
        }
        if (k == 0) {
            const QString sub = TRutaInforme::carpetas().at(0);
            const QDir hojas(carpetaCartera + sub);
            for (const QString& f : hojas.entryList({QStringLiteral("*.xls*")}, QDir::Files)) {
                const QString nombre = TCarteraClientes::nombreArchivoSeguro(f);
                if (nombre.isEmpty() || !esFicheroNormal(hojas.filePath(f)))
                    continue;
                QDir().mkpath(path + sub);
                copiarSobrescribiendo(hojas.filePath(f), path + sub + nombre);
            }
        }
    }
}

// Checks the copy of the portfolio database (on the calling thread's temporary connection).
void validarCopia(TDataModule_BD& bd, const QString& carpeta, const QString& nombre)
{
    bd.cerrar_ConexionBDMantTemp();
    try {
        bd.crear_ConexionBDMantTemp(carpeta, nombre);
        const TConsultaBDPtr q = bd.realizar_ConsultaBDMantTemp(QStringLiteral("PRAGMA quick_check"));
        if (q->eof() || q->asString(0) != QLatin1String("ok"))
            throw TFalloCartera{TResultadoCartera::TEstado::NoEsSQLite,
                                QStringLiteral("Portfolio import refused: the database is damaged")};
    } catch (const EKorvex&) {
        bd.cerrar_ConexionBDMantTemp();
        throw TFalloCartera{
            TResultadoCartera::TEstado::NoEsSQLite,
            QStringLiteral("Portfolio import refused: the file cannot be read as a database")};
    } catch (...) {
        bd.cerrar_ConexionBDMantTemp();
        throw;
    }
    const bool tablas = bd.existeTablaBDMantTemp(QStringLiteral("TDB19")) &&
                        bd.existeTablaBDMantTemp(QStringLiteral("TDB01")) &&
                        bd.existeTablaBDMantTemp(QStringLiteral("TDB02"));
    bd.cerrar_ConexionBDMantTemp();
    if (!tablas)
        throw TFalloCartera{TResultadoCartera::TEstado::BaseDatosVacia,
                            QStringLiteral("Portfolio import refused: the database holds no user tables")};
}

} // namespace

TResultadoCartera TCarteraClientes::importarCarteraClientes(const QString& rutaBackUp)
{
    TResultadoCartera res;
    const QString completado = textoCompletado();
    const QString path = hub_.getPath();
    const QString carpetaTemp = path + QStringLiteral("Temp/");
    const QString copia = carpetaTemp + QLatin1String(kNombreCartera);
    const QString carpetaCartera = conSeparador(rutaBackUp);
    const QString rutaReal = rutaBDMant();
    bool copiaCreada = false;
    gestionEspera().comenzarEspera(-1, 1, 1, false, QStringLiteral("0% ") + completado);
    try {
        // The portfolio database: the portfolio name, else this system's own user-database name.
        QString origen = carpetaCartera + QLatin1String(kNombreCartera);
        if (!esFicheroNormal(origen))
            origen = carpetaCartera + QLatin1String(kNombreBDMant);
        if (!esFicheroNormal(origen)) {
            // Without a database the portfolio's report files still come back: the user database keeps
            // its rows and its reports point at the copied files. The import answers False.
            TInformesImportacion lista;
            const bool listados = listarInformesImportacion(carpetaCartera, path, lista, res, false);
            copiarInformesImportacion(lista, carpetaCartera, path, completado, res);
            throw TFalloCartera{TResultadoCartera::TEstado::SinBaseDatos,
                                listados ? QStringLiteral("Portfolio import: the folder holds no portfolio "
                                                          "database; %1 report files copied")
                                               .arg(res.informesImportados)
                                         : QStringLiteral("Portfolio import: the folder holds no portfolio "
                                                          "database; the report paths cannot be stored")};
        }
        {
            QFile f(origen);
            if (!f.open(QIODevice::ReadOnly))
                throw TFalloCartera{
                    TResultadoCartera::TEstado::CopiaFallida,
                    QStringLiteral("Portfolio import: the portfolio database cannot be read")};
            if (f.size() == 0)
                throw TFalloCartera{TResultadoCartera::TEstado::BaseDatosVacia,
                                    QStringLiteral("Portfolio import refused: the database file is empty")};
            if (f.read(kCabeceraSQLite.size()) != kCabeceraSQLite)
                throw TFalloCartera{
                    TResultadoCartera::TEstado::NoEsSQLite,
                    QStringLiteral("Portfolio import refused: the file is not an SQLite database")};
        }

        // What survives the import.
        TConservado conservado;
        conservado.fila4 = TGestionDM::leerFila4();
        if (conservado.fila4 == TGestionDM::kSinValor)
            throw TFalloCartera{TResultadoCartera::TEstado::DatosLocales,
                                QStringLiteral("Portfolio import: the configuration rows cannot be read")};
        if (conservado.fila4 > 0) {
            conservado.usuarios = TGestionDM::obtenerUsuarios(true);
            if (!conservado.usuarios)
                throw TFalloCartera{TResultadoCartera::TEstado::DatosLocales,
                                    QStringLiteral("Portfolio import: the workshop users cannot be read")};
        }
        conservado.empresa = TGestionDatosEmpresa().obtenerDatosEmpresa(0, true);
        {
            const auto favoritos = serviciosPersonalizados()->obtenerTiposVehiculoFavoritos();
            if (!favoritos)
                throw TFalloCartera{
                    TResultadoCartera::TEstado::DatosLocales,
                    QStringLiteral("Portfolio import: the favourite vehicle types cannot be read")};
            conservado.favoritos = *favoritos;
        }

        // The copy, checked and prepared on a worker thread with its own connections.
        QDir().mkpath(carpetaTemp);
        QFile::remove(copia);
        exigirPaso(QStringLiteral("copy the portfolio database"), TResultadoCartera::TEstado::CopiaFallida);
        if (!copiarSobrescribiendo(origen, copia))
            throw TFalloCartera{TResultadoCartera::TEstado::CopiaFallida,
                                QStringLiteral("Portfolio import: the portfolio database cannot be copied")};
        copiaCreada = true;
        std::atomic<bool> terminado{false};
        std::optional<TFalloCartera> falloHilo;
        int32_t preparacion = -1;
        std::thread hilo([&] {
            try {
                validarCopia(bd_, carpetaTemp, QLatin1String(kNombreCartera));
                preparacion = adaptarImportacionHZT(carpetaTemp, QLatin1String(kNombreCartera));
            } catch (const TFalloCartera& f) {
                falloHilo = f;
            } catch (...) {
                preparacion = -1;
            }
            terminado.store(true);
        });
        while (!terminado.load()) {
            MessagePump::procesarMensajes();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        hilo.join();
        if (falloHilo)
            throw *falloHilo;
        res.resultadoPreparacion = preparacion;
        if (preparacion != 1)
            throw TFalloCartera{
                TResultadoCartera::TEstado::PreparacionFallida,
                QStringLiteral("Portfolio import: the preparation of the database answered %1")
                    .arg(preparacion)};

        // The prepared copy takes this installation's data and the report paths, connected as the user
        // database; only then does it replace the user database.
        TInformesImportacion lista;
        bd_.cerrar_ConexionBDMant();
        try {
            exigirPaso(QStringLiteral("connect the prepared copy"),
                       TResultadoCartera::TEstado::EscrituraFallida);
            if (bd_.crear_ConexionBDMant(carpetaTemp, QLatin1String(kNombreCartera)) != 0)
                throw TFalloCartera{
                    TResultadoCartera::TEstado::EscrituraFallida,
                    QStringLiteral("Portfolio import: the prepared copy cannot be connected")};
            auto exigir = [](bool ok, const QString& que) {
                if (!ok)
                    throw TFalloCartera{TResultadoCartera::TEstado::EscrituraFallida,
                                        QStringLiteral("Portfolio import: ") + que +
                                            QStringLiteral(" failed")};
            };
            if (conservado.fila4 > 0) {
                exigir(TGestionDM::escribirFila4(conservado.fila4) == 1, QStringLiteral("keeping row 4"));
                for (const TUsuarioPtr& u : *conservado.usuarios)
                    exigir(TGestionDM::insertarUsuario(*u) == 1, QStringLiteral("keeping a workshop user"));
            }
            if (conservado.empresa) {
                const TGestionDatosEmpresa empresa;
                exigirPaso(QStringLiteral("company data"), TResultadoCartera::TEstado::EscrituraFallida);
                if (empresa.obtenerDatosEmpresa(0, true))
                    exigir(empresa.actualizarDatosEmpresa(0, QString(QLatin1String("")), false,
                                                          *conservado.empresa) == 1,
                           QStringLiteral("keeping the company data"));
                else
                    exigir(empresa.insertarDatosEmpresa(TDispositivoRed(0, QString(QLatin1String("")),
                                                                        conservado.empresa, nullptr)) == 1,
                           QStringLiteral("keeping the company data"));
            }
            if (!bd_.existeTablaBDMant(QStringLiteral("TDB35"))) {
                exigirPaso(QStringLiteral("CREATE TABLE TDB35"),
                           TResultadoCartera::TEstado::EscrituraFallida);
                exigir(static_cast<bool>(bd_.realizar_InsercionBDMant(QStringLiteral(
                           "CREATE TABLE TDB35 (FLD01 INTEGER PRIMARY KEY AUTOINCREMENT, FLD02 INTEGER)"))),
                       QStringLiteral("creating the favourites table"));
            }
            for (const int32_t tipo : conservado.favoritos)
                exigir(serviciosPersonalizados()->insertarTipoVehiculoFavorito(tipo) == 1,
                       QStringLiteral("keeping a favourite vehicle type"));

            // Report paths: a bare file name inside the installation's folder of its kind.
            exigir(listarInformesImportacion(carpetaCartera, path, lista, res, true),
                   QStringLiteral("storing the report paths"));
            bd_.cerrar_ConexionBDMant();
            exigirPaso(QStringLiteral("replace the user database"),
                       TResultadoCartera::TEstado::SustitucionFallida);
            // QSaveFile renames the finished copy over the user database: it is replaced whole or not at all.
            if (!copiarSobrescribiendo(copia, rutaReal))
                throw TFalloCartera{TResultadoCartera::TEstado::SustitucionFallida,
                                    QStringLiteral("Portfolio import: the user database cannot be replaced")};
        } catch (...) {
            bd_.cerrar_ConexionBDMant();
            reconectarBDMant(rutaReal);
            throw;
        }
        reconectarBDMant(rutaReal);

        // The report files follow the database.
        copiarInformesImportacion(lista, carpetaCartera, path, completado, res);
        vaciarCarpetaTemp();
        res.estado = TResultadoCartera::TEstado::Importada;
        res.mensaje = QStringLiteral("Portfolio imported: %1 report files, %2 report file names refused")
                          .arg(res.informesImportados)
                          .arg(res.informesRechazados);
        escribirLog(QStringLiteral("INFO --> ") + res.mensaje);
    } catch (const TFalloCartera& f) {
        res.estado = f.estado;
        res.mensaje = f.mensaje;
        if (copiaCreada)
            vaciarCarpetaTemp();
        escribirLog(QStringLiteral("ERROR --> ") + res.mensaje);
    } catch (const std::exception& e) {
        res.estado = TResultadoCartera::TEstado::EscrituraFallida;
        res.mensaje = QStringLiteral("Portfolio import failed: ") + QString::fromUtf8(e.what());
        if (copiaCreada)
            vaciarCarpetaTemp();
        escribirLog(QStringLiteral("ERROR --> ") + res.mensaje);
    }
    mensajeEspera(QStringLiteral("100% ") + completado);
    gestionEspera().terminarEspera();
    return res;
}

} // namespace korvex
