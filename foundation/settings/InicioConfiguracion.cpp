/*
 * Starts and ends a session on an installation folder. The start builds service objects one after
 * another, publishes them as globals, and opens first the user database and then the reference
 * database of a language. The stages run inside one try block, so an exception in any of them
 * becomes the result -1 and desmontar undoes whatever had been built; the destructor uses the same
 * teardown. The language choice sits in pasoIdioma, shared by the first start and by
 * cargarIdiomaInicio, which needs a start that succeeded. Order matters throughout, because
 * several objects and callbacks hold plain pointers to the settings hub.
 */
#include "foundation/settings/InicioConfiguracion.h"

#include "foundation/database/ActualizacionBDMant.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/records/DatosEmpresa.h"
#include "foundation/settings/CarteraClientes.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/NombreExcepcion.h"
#include "foundation/types/ErrorDiagnosis.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/log/FuenteRTComConfiguracion.h"
#include "foundation/settings/GestionCFG.h"
#include "foundation/utils/FicheroRegular.h"
#include "foundation/utils/GestionEspera.h"
#include "foundation/units/GestionConversion.h"
#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/template/gXML.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <typeinfo>

namespace korvex {

namespace {

const QString kPrefijo = QStringLiteral("startKorvexTruck: ");

QString nombreBDUsuario(bool nafta)
{
    return nafta ? QStringLiteral("x2KorvexNafta") : QStringLiteral("x2Korvex");
}

QString nombreBDReferencia(bool nafta)
{
    return nafta ? QStringLiteral("x1KorvexNafta") : QStringLiteral("x1Korvex");
}

} // namespace

TInicioConfiguracion::TInicioConfiguracion() = default;

TInicioConfiguracion::~TInicioConfiguracion()
{
    desmontar();
}

// Only collects the text; nothing reaches the log until escribirLineas runs.
void TInicioConfiguracion::linea(const QString& texto)
{
    lineas_ << texto;
}

// Leaves lineas_ filled, so lineas() still returns the block after the write; a second call would
// write it again. The next iniciar or cargarIdiomaInicio empties it.
void TInicioConfiguracion::escribirLineas()
{
    // The whole block in one write.
    if (!log_ || lineas_.isEmpty())
        return;
    QString bloque;
    for (const QString& l : lineas_)
        bloque += TFicheroLog::formatearEntrada(l);
    log_->escribirLogFile(bloque);
}

// Also works on a half-built start: each stage is tested before it is undone, so members not
// reached yet are skipped and a second call finds nothing left to remove.
void TInicioConfiguracion::desmontar()
{
    // Reverse order of creation; each global is removed only when it is ours.
    if (conversion_ && ::korvex::gestionConversion() == conversion_)
        establecerGestionConversion(nullptr);
    conversion_.reset();
    // The installed function holds a plain pointer to the hub, so it must be withdrawn before hub_
    // is destroyed. A function cannot be compared with the installed one, hence the flag.
    if (fuenteMensajes_) {
        TErrorDiagnosis::setFuenteMensajes(nullptr);
        fuenteMensajes_ = false;
    }
    // The trace reads its data through a source built on the hub pointer, so it goes before the
    // hub.
    if (gestionLog_ && ::korvex::gestionLog() == gestionLog_)
        establecerGestionLog(nullptr);
    gestionLog_.reset();
    if (cfg_ && ::korvex::gestionCFG() == cfg_)
        establecerGestionCFG(nullptr);
    if (hub_ && TConfiguracion::instancia() == hub_.get())
        TConfiguracion::setInstancia(nullptr);
    // The filter calls into the hub, while the cipher is shared and can outlive it; clearing the
    // filter here keeps it from reaching a destroyed hub.
    if (cifrado_)
        cifrado_->setFiltroTerminos(nullptr);
    cfg_.reset();
    hub_.reset();
    // The hub was given a plain pointer to the template, so the template goes after it. The same
    // holds for the database module below.
    xml_.reset();
    if (bd_ && TDataModule_BD::instancia() == bd_.get())
        TDataModule_BD::setInstancia(nullptr);
    bd_.reset();
    if (espera_) {
        establecerGestionEspera(nullptr);
        espera_.reset();
    }
    // encriptacion() yields a reference, so hayEncriptacion() has to be asked first.
    if (cifrado_ && hayEncriptacion() && &encriptacion() == cifrado_.get())
        establecerEncriptacion(nullptr);
    cifrado_.reset();
    if (log_ && ficheroLog() == log_)
        establecerFicheroLog(nullptr);
    log_.reset();
    // Allows iniciar to be called again on the same object.
    iniciado_ = false;
}

// Returns what pasoIdioma gave (1 or -3) when all stages pass and -1 after any exception. A call
// on a session already started returns -2 and leaves its objects in place, although the lines and
// the error text of the earlier call are cleared.
int32_t TInicioConfiguracion::iniciar(const QString& pathArg, int32_t language, bool nafta)
{
    lineas_.clear();
    error_.clear();
    // Replaced before the first log line, so a request for 97 is logged as 123.
    if (language == 97)
        language = 123;
    if (iniciado_) {
        linea(QStringLiteral("RESULT --> ") + kPrefijo +
              QStringLiteral("-2. It has been activated previously "));
        // Written even when the lines are kept for the caller.
        escribirLineas();
        return -2;
    }
    path_ = pathArg;
    // File names are appended directly to path_, so "/opt/k" must become "/opt/k/". An empty path
    // stays empty; with a slash added it would name the root folder and pass the folder test
    // below.
    if (!path_.isEmpty() && !path_.endsWith(QLatin1Char('/')))
        path_ += QLatin1Char('/');
    nafta_ = nafta;

    // The log first, so that every stage can be reported, even a failing one.
    log_ = std::make_shared<TFicheroLog>(std::function<QString()>([this] {
        // Until the hub exists the folder comes from path_, which is why path_ is set before the
        // log is created. The function reads members of this object, so it depends on this object
        // being alive.
        const TConfiguracion* hub = hub_.get();
        return hub ? hub->getPath() : path_;
    }));
    establecerFicheroLog(log_);
    linea(QStringLiteral("INFO --> ") + kPrefijo +
          QStringLiteral("Path:%1, Language:%2, Nafta:%3").arg(pathArg).arg(language).arg(nafta ? 1 : 0));
    linea(QStringLiteral("INFO --> ") + kPrefijo +
          (nafta ? QStringLiteral("Market: NAFTA") : QStringLiteral("Market: ROW")));

    int32_t resultado = -1;
    try {
        if (path_.isEmpty() || !QFileInfo(path_).isDir())
            throw EKorvex(QStringLiteral("The installation folder %1 does not exist").arg(pathArg));

        // Utilities: cipher front end (from the key file), wait manager, database module.
        cifrado_ = TEncriptacion::crear(path_);
        establecerEncriptacion(cifrado_);
        // Each step is optional; calling an empty std::function would throw and end the start.
        if (pasos_.trasCifrado)
            pasos_.trasCifrado();
        espera_ = std::make_shared<TGestionEspera>();
        establecerGestionEspera(espera_);
        bd_ = std::make_unique<TDataModule_BD>();
        TDataModule_BD::setInstancia(bd_.get());
        linea(QStringLiteral("INFO --> ") + kPrefijo + QStringLiteral("utilities properly instantiated"));

        // Settings hub, runtime folder, "Temp" (the one working folder, also of imports).
        hub_ = std::make_unique<TConfiguracion>(path_);
        TConfiguracion::setInstancia(hub_.get());
        hub_->setDataModule(bd_.get());
        hub_->setVariableEntorno(path_);
        // mkpath also succeeds when the folder is already there.
        if (!QDir().mkpath(path_ + QStringLiteral("Temp")))
            throw EKorvex(QStringLiteral("The folder %1Temp cannot be created").arg(path_));
        cifrado_->setFiltroTerminos(
            [hub = hub_.get()](const QString& t) { return hub->reemplazarTerminosSubIdioma(t); });

        // Application template.
        xml_ = std::make_unique<TgXML>(path_);
        xml_->iniciar(QLatin1String(kPlantilla), hub_->getVisualizacionGrafica(), QString());
        hub_->setGXML(xml_.get());
        linea(QStringLiteral("INFO --> ") + kPrefijo +
              QStringLiteral("designtemplate has been initialized correctly"));

        // Settings file: it must exist (it is never created).
        cfg_ = std::make_shared<TGestionCFG>(path_, QLatin1String(kCFG), false);
        // A non-empty tipo selects the message that says what the path is; otherwise the file is
        // reported as missing.
        if (!cfg_->ficheroCFG()) {
            const QString ruta = path_ + QLatin1String(kCFG);
            const QString tipo = tipoNoRegular(ruta);
            if (!tipo.isEmpty())
                throw EKorvex(QStringLiteral("The settings file %1").arg(motivoNoRegular(ruta, tipo)));
            throw EKorvex(QStringLiteral("The settings file %1 does not exist").arg(ruta));
        }
        if (!QFileInfo(path_ + QLatin1String(kCFG)).isReadable())
            throw EKorvex(QStringLiteral("The settings file %1%2 cannot be read").arg(path_, QLatin1String(kCFG)));
        // What the start writes to the settings file is stored only once the start has succeeded.
        cfg_->retenerEscrituras();
        // Passed as a function, so the unit settings are fetched from the hub when asked for, not
        // at this point of the start.
        cfg_->setFuenteConfiguracionUnidades(
            [hub = hub_.get()] { return hub->obtenerInforAplicacion().configuracionUnidades; });
        establecerGestionCFG(cfg_);
        hub_->setGestionCFG(cfg_.get());
        linea(QStringLiteral("INFO --> ") + kPrefijo + QStringLiteral("cfg has been initialized correctly"));
        if (pasos_.trasFicheroCFG)
            pasos_.trasFicheroCFG();

        // User database, created or brought up to date by its schema code.
        TDependenciasActualizacionBDMant dependencias;
        // The copy gives the two functions below their own share of the cipher, so it stays alive
        // for the database module even after cifrado_ is reset.
        const TEncriptacionPtr cifrado = cifrado_;
        dependencias.cifrado.encriptar = [cifrado](const QString& t) { return cifrado->encriptarBBDD(t); };
        dependencias.cifrado.desencriptar = [cifrado](const QString& t) {
            return cifrado->desencriptarBBDD(t, false);
        };
        dependencias.obtenerDatosEmpresaCFG = [hub = hub_.get()] { return hub->obtenerDatosEmpresaCFG(); };
        dependencias.rutaInstalacion = path_;
        // Must come before crear_ConexionBDMant, whose schema code works with these functions and
        // the folder.
        bd_->setDependenciasActualizacion(dependencias);
        bd_->cerrar_ConexionBDMant();
        int8_t bdMant = 0;
        // An EKorvex is thrown again with the database path in front of its text; the outer
        // handlers then end the start. Other exceptions go to those handlers unchanged.
        try {
            bdMant = bd_->crear_ConexionBDMant(path_, nombreBDUsuario(nafta_));
        } catch (const EKorvex& e) {
            throw EKorvex(QStringLiteral("The user database %1%2 cannot be opened: %3")
                              .arg(path_, nombreBDUsuario(nafta_), e.mensaje()));
        }
        if (bdMant == -1)
            throw EKorvex(
                QStringLiteral("The user database %1%2 does not exist").arg(path_, nombreBDUsuario(nafta_)));
        // 0 is success and -1 was handled above, so any other code is treated as a link problem.
        // canonicalFilePath is empty for a link whose target is missing, which leads to the
        // "cannot be resolved" text; a target of another kind is named instead.
        if (bdMant != 0) {
            const QString destino = QFileInfo(path_ + nombreBDUsuario(nafta_)).canonicalFilePath();
            const QString tipo = destino.isEmpty() ? QString() : tipoNoRegular(destino);
            if (!tipo.isEmpty())
                throw EKorvex(QStringLiteral("The user database %1%2 links to %3, which is %4, not a regular file")
                                  .arg(path_, nombreBDUsuario(nafta_), destino, tipo));
            throw EKorvex(QStringLiteral("The user database %1%2 is a link that cannot be resolved")
                              .arg(path_, nombreBDUsuario(nafta_)));
        }
        linea(QStringLiteral("INFO --> ") + kPrefijo +
              QStringLiteral("customized database has been initialized correctly"));

        // Reference database of the language, then the stored configuration.
        resultado = pasoIdioma(language, false);
        const TInforAplicacion info = hub_->obtenerInforAplicacion();
        hub_->setVersionSoft(info.versionSoftware);
        hub_->setDisGrafico(info.id);
        hub_->cargarConfiguracion();
        linea(QStringLiteral("INFO --> ") + kPrefijo +
              QStringLiteral("system configuration has been written correctly"));
        if (pasos_.gestores)
            pasos_.gestores();
        if (nafta_)
            hub_->establecerProyectoSetup(11);

        // Fault codes read their labels ("Mensaje_Codigo") from the hub's messages.
        TErrorDiagnosis::setFuenteMensajes(
            [hub = hub_.get()](const QString& nombre) { return hub->obtenerMensaje(nombre); });
        fuenteMensajes_ = true;

        if (pasos_.antesDeTraza)
            pasos_.antesDeTraza();
        // The session trace: a new trace file with its header, from the loaded hub.
        gestionLog_ = std::make_shared<TGestionLog>(trazaSesion_, QString(),
                                                    std::make_shared<TFuenteRTComConfiguracion>(hub_.get()),
                                                    TCifradoRT{});
        establecerGestionLog(gestionLog_);
        if (pasos_.trasTraza)
            pasos_.trasTraza();

        // The unit converter on the stored unit choices.
        TConfiguracion* hub = hub_.get();
        // The language is given as a function, so the converter asks the hub for it instead of
        // holding a fixed number.
        conversion_ = TGestionConversion::iniciar(cfg_.get(), [hub] { return hub->getIdioma(); });

        // A copy that cannot be removed only adds an ATTENTION line; the start goes on.
        limpiarCopiaImportacion();
        // The installation's port table, which the VCI calls read: one that is not a regular file is said
        // here, and the calls find no port in it.
        admitirFichero(path_ + QStringLiteral("vciports"), QStringLiteral("port table"));
        // A read-only installation starts all the same: what could not be stored is said once.
        if (const QString noGuardado = cfg_->confirmarEscrituras(); !noGuardado.isEmpty())
            linea(QStringLiteral("ATTENTION --> ") + kPrefijo + noGuardado);
        // Set only after all the stages, so a start that threw never counts as started.
        iniciado_ = true;
        if (!lineasAlLlamador_)
            linea(QStringLiteral("RESULT --> ") + kPrefijo + QString::number(resultado));
    } catch (const EKorvex& e) {
        error_ = e.mensaje();
        claseError_ = nombreClaseExcepcion(e);
        // A later stage may fail when resultado already holds 1 or -3, so it has to be put back to
        // -1.
        resultado = -1;
    } catch (const std::exception& e) {
        error_ = QString::fromLocal8Bit(e.what());
        claseError_ = nombreClaseExcepcion(e);
        resultado = -1;
    } catch (...) {
        error_ = QStringLiteral("unknown error");
        claseError_ = QStringLiteral("Exception");
        resultado = -1;
    }
    if (resultado == -1) {
        // "%1-1" is the prefix followed by the code, giving "startKorvexTruck: -1. " and then the
        // class and the text. All three values go in through one arg call, so a "%2" inside the
        // error text is not taken for a placeholder.
        linea(QStringLiteral("ERROR --> %1-1. %2. %3").arg(kPrefijo, claseError_, error_));
        // Has to precede desmontar, which resets log_; without log_ the block would be dropped.
        escribirLineas();
        // A failed start stores nothing in the settings file and leaves nothing installed.
        if (cfg_)
            cfg_->descartarEscrituras();
        // Keeps the log object alive until the return, past the teardown.
        std::shared_ptr<TFicheroLog> log = log_;
        desmontar();
        Q_UNUSED(log);
        return -1;
    }
    if (!lineasAlLlamador_)
        escribirLineas();
    return resultado;
}

// The copy of a portfolio that an interrupted import left in "Temp" is removed, unless an import of
// another process is using it (it holds the copy's lock file).
void TInicioConfiguracion::limpiarCopiaImportacion()
{
    const QString copia = path_ + QStringLiteral("Temp/") + QLatin1String(TCarteraClientes::kNombreCartera);
    // SQLite keeps its journal, write-ahead log and shared memory beside the database under these
    // suffixes. They go with the copy, since a leftover journal could be applied to a later
    // database of the same name.
    const QStringList restos{copia, copia + QStringLiteral("-journal"), copia + QStringLiteral("-wal"),
                             copia + QStringLiteral("-shm")};
    // One leftover is enough: a lone "-wal" without its database is still cleaned up.
    bool hay = false;
    for (const QString& r : restos)
        hay = hay || QFileInfo(r).isFile();
    if (!hay)
        return;
    // O_CLOEXEC keeps a child process from inheriting the descriptor and, with it, the lock.
    const int fd = ::open(QFile::encodeName(copia + QStringLiteral(".lock")).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    // LOCK_NB makes flock fail at once when another holder has the lock; the files are then left
    // alone and no line is added.
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    bool quitado = true;
    // remove stands before quitado in the condition, so the remaining files are still tried after
    // one has failed.
    for (const QString& r : restos)
        if (QFileInfo(r).isFile())
            quitado = QFile::remove(r) && quitado;
    // Closing releases the lock, so it is held until the last file has been dealt with.
    if (fd >= 0)
        ::close(fd);
    linea((quitado ? QStringLiteral("INFO --> ") : QStringLiteral("ATTENTION --> ")) + kPrefijo +
          (quitado ? QStringLiteral("the copy %1 left by an interrupted import has been removed")
                   : QStringLiteral("the copy %1 left by an interrupted import cannot be removed"))
              .arg(copia));
}

// Turns every hub result other than 1 into -3 and every exception into -1, so callers need no
// handler. It uses hub_, so iniciar must have created it first.
int32_t TInicioConfiguracion::buscarBDIdioma(int32_t language)
{
    try {
        return hub_->buscarBaseDeDatosConfiguracion(path_, nombreBDReferencia(nafta_), language) == 1 ? 1
                                                                                                      : -3;
    } catch (...) {
        return -1;
    }
}

// Tries the requested language, then the one in the settings file, then English. The result tells
// whether the request was met, not which fallback was opened: asked for 5 with 7 stored and only 7
// present, it opens 7 and returns -3.
int32_t TInicioConfiguracion::pasoIdioma(int32_t language, bool repetido)
{
    int32_t resultado = 1;
    if (buscarBDIdioma(language) == 1) {
        // Reached only when the requested language was found; a fallback does not call
        // guardarIdioma.
        hub_->guardarIdioma(language);
        linea(QStringLiteral("INFO --> ") + kPrefijo +
              QStringLiteral("database with the introduced language has been initialized correctly"));
        if (repetido)
            hub_->cargarConfiguracion();
    } else {
        resultado = -3;
        linea(QStringLiteral("ATTENTION --> ") + kPrefijo +
              QStringLiteral("introduced language has not been found in the database"));
        if (buscarBDIdioma(cfg_->leer_Idioma()) == -3) {
            // The result is not looked at, because the connection test below decides whether
            // anything was opened.
            buscarBDIdioma(-1);
            linea(QStringLiteral("INFO --> ") + kPrefijo +
                  QStringLiteral("database with English language has been initialized correctly"));
        }
    }
    // Whatever the language, a reference database must be open from here on.
    if (!bd_->conectada(TDataModule_BD::TBaseDatos::BD)) {
        // Both callers turn this exception into -1.
        throw EKorvex(QStringLiteral("No reference database %1%2<N> can be opened")
                          .arg(path_, nombreBDReferencia(nafta_)));
    }
    return resultado;
}

// A failure here returns -1 but does not call desmontar, so the session stays installed.
int32_t TInicioConfiguracion::cargarIdiomaInicio(int32_t language)
{
    lineas_.clear();
    error_.clear();
    if (language == 97)
        language = 123;
    int32_t resultado = -1;
    try {
        // Thrown inside the try so that it takes the same path as other failures. Without a log_
        // nothing is written, but the line can still be read through lineas().
        if (!iniciado_)
            throw EKorvex("startKorvexTruck function has not been called previously");
        resultado = pasoIdioma(language, true);
    } catch (const EKorvex& e) {
        error_ = e.mensaje();
        claseError_ = nombreClaseExcepcion(e);
        resultado = -1;
    } catch (const std::exception& e) {
        error_ = QString::fromLocal8Bit(e.what());
        claseError_ = nombreClaseExcepcion(e);
        resultado = -1;
    }
    if (resultado == -1)
        linea(QStringLiteral("ERROR --> %1-1. %2. %3").arg(kPrefijo, claseError_, error_));
    else if (!lineasAlLlamador_)
        linea(QStringLiteral("RESULT --> ") + kPrefijo + QString::number(resultado));
    // Here the failure line is also left to the caller, whereas iniciar writes its failure block
    // itself.
    if (!lineasAlLlamador_)
        escribirLineas();
    return resultado;
}

} // namespace korvex
