/*
 * Records a run as a sequence of enciphered records handed to the trace library. Construction
 * either reopens a named trace or makes a new file and writes its header; from then on each writer
 * fills an RCOM, passes every text through cifrar and calls its matching library function. The
 * flag RTCom_, settled during construction, gates all of this. cambiarDeRTCom moves a running
 * trace to a new file, and the file name and folder are shared between threads under mutex_. A
 * process-wide shared pointer at namespace level gives the rest of the program access to the
 * instance.
 */
#include "foundation/log/GestionLog.h"

#include "foundation/log/Bios.h"
#include "foundation/utils/Clock.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/cipher/Unit_AccesoDLL.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "platform/maker/trace/SessionTrace.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

namespace korvex {

// The trace library is reached through its wrappers only.
using AccesoDLL::RCOM;

namespace {

const QString kCarpetaLog = "Log Files/";
// Five characters long, a length that setNombreRTCom relies on when it cuts the extension off;
// change both together.
const QString kExtension = ".vtrx";

QString numero(int64_t v)
{
    return QString::number(v);
}

// Undoes the doubling of stored apostrophes: "d''Or" becomes "d'Or".
QString sinApostrofesDobles(QString texto)
{
    return texto.replace("''", "'");
}

// A missing or non-numeric argument counts as 0: " 12 " gives 12, "12a" gives 0.
int32_t enteroDeParametro(const QStringList& args, int i)
{
    if (i >= args.size())
        return 0;
    bool ok = false;
    const int32_t v = args[i].trimmed().toInt(&ok);
    return ok ? v : 0;
}

// The system's own time format: the locale's long time format (hours, minutes and seconds) without its
// time-zone part, as the platform shows a time of day.
QString formatoHoraSistema(const QLocale& local)
{
    const QString formato = local.timeFormat(QLocale::LongFormat);
    QString r;
    bool entreComillas = false;
    // Quoted parts of a format are literal text, so a "t" is dropped only outside quotes.
    // "HH:mm:ss t" becomes "HH:mm:ss " and the final trim removes the space left behind.
    for (const QChar c : formato) {
        if (c == QLatin1Char('\''))
            entreComillas = !entreComillas;
        if (!entreComillas && c == QLatin1Char('t'))
            continue;
        r += c;
    }
    return r.trimmed();
}

} // namespace

TGestionLog::TGestionLog(bool RTCom, const QString& parametro, IFuenteRTComPtr fuente, TCifradoRT cifrado)
    : RTCom_(RTCom), fuente_(std::move(fuente)), cifrado_(std::move(cifrado))
{
    // With the trace off nothing below runs and fuente_ is not used by any method, so it may then
    // be null. With the trace on it must be set.
    if (!RTCom_)
        return;
    if (!cifrado_) {
        if (!hayEncriptacion()) {
            // Clearing the flag makes every later writer return at once, which is what keeps
            // unenciphered text out of the library.
            RTCom_ = false;
            escribirLog("ERROR --> TGestionLog: no cipher for the session trace; the trace is off");
            return;
        }
        TEncriptacion* front = &encriptacion();
        // The lambda holds a bare pointer to the installed front end, which therefore has to
        // outlive this object.
        cifrado_ = [front](const QString& s) { return front->encriptarRT(s); };
    }

    // A name may arrive wrapped in quotes. The size check stops a lone quote character from
    // counting as both the opening and the closing one.
    QString nombre = parametro.trimmed();
    if (nombre.size() >= 2 && nombre.startsWith('"') && nombre.endsWith('"'))
        nombre = nombre.mid(1, nombre.size() - 2);

    // Only a parameter that mentions the extension is treated as a trace name; anything else goes
    // straight to a new trace without a log line. "a.vtrx.bak" gets in here but is then refused by
    // esNombreRTComValido.
    if (nombre.contains(kExtension)) {
        // Continuing the trace of a restarted host: the name must be a bare file name in the log
        // folder, and the file must be a trace. Otherwise a new trace starts.
        if (esNombreRTComValido(nombre)) {
            try {
                // The folder comes first because the path handed to the library is built from it.
                // The name is stored only after the library has accepted the file, so a failure
                // falls through to the new trace below.
                setRutaRTCom(carpetaLog());
                AccesoDLL::changeRTCOM(getRutaRTCom() + nombre);
                setNombreRTCom(nombre);
                // Arguments 2 and 3 carry the image counter and session number of the earlier run,
                // so numbering goes on where it stood. The early return means a continued trace
                // gets no second header.
                const QStringList args = QCoreApplication::arguments();
                contImagenes_.store(enteroDeParametro(args, 2));
                numSesion_.store(enteroDeParametro(args, 3));
                return;
            } catch (const ETrace& e) {
                escribirLog("ATTENTION --> TGestionLog: " + e.mensaje() + "; a new trace is started");
            }
        } else {
            escribirLog("ATTENTION --> TGestionLog: trace name refused (not a bare file name): " + nombre +
                        "; a new trace is started");
        }
    }

    // The name has to be set before crearFichero, which builds the file path from it.
    setNombreRTCom(nombreNuevoRTCom(Clock::current()->now()));
    contImagenes_.store(0);
    numSesion_.store(0);
    try {
        crearFichero();
        escribirCabecera();
    } catch (const std::exception& e) {
        // The header ends where a value could not be collected; the records that follow are still
        // written, and the start goes on.
        escribirLog("ERROR --> TGestionLog: trace header not complete: " + QString::fromLocal8Bit(e.what()));
    }
}

// Closes the library's trace only when its current file is the one this object names, so a trace
// opened since then under another name stays open. Altering the name or folder through the setters
// makes this comparison fail. The flag is tested first so that a disabled trace never calls the
// library.
TGestionLog::~TGestionLog()
{
    // The trace ends with its object: its records are flushed to disk.
    if (RTCom_ && trace::currentTraceFile() == getRutaRTCom() + getNombreRTCom() + kExtension)
        trace::closeTrace();
}

namespace {
std::mutex g_mutexInstancia;
TGestionLogPtr g_instanciaLog;
} // namespace

// Returns a copy of the shared pointer, so a caller can finish its work on the instance even if
// another thread replaces it meanwhile.
TGestionLogPtr gestionLog()
{
    std::lock_guard lock(g_mutexInstancia);
    return g_instanciaLog;
}

void establecerGestionLog(TGestionLogPtr instancia)
{
    std::lock_guard lock(g_mutexInstancia);
    // The previous instance is released while the mutex is held. If this was its last owner its
    // destructor runs here, and so must not call gestionLog() or it would block on the same mutex.
    g_instanciaLog = std::move(instancia);
}

bool TGestionLog::escribirLogFile(const QString& valor)
{
    // Without an installed writer the entry is dropped and the result is false. The text is passed
    // on as it stands; no date is added on this path.
    const TFicheroLogPtr log = ficheroLog();
    return log && log->escribirLogFile(valor);
}

QString TGestionLog::carpetaLog() const
{
    return fuente_->getPath() + kCarpetaLog;
}

// Reads the folder again from the source, creates it if needed, opens the new file and writes the
// creation record into it. Errors from the library are left to the callers, and cambiarDeRTCom
// depends on that to restore the old name.
void TGestionLog::crearFichero()
{
    setRutaRTCom(carpetaLog());
    QDir().mkpath(getRutaRTCom());
    AccesoDLL::createRTCom(getRutaRTCom() + getNombreRTCom() + kExtension, 2);
    // One clock reading serves both time and date, so the pair cannot straddle midnight.
    const QDateTime ahora = Clock::current()->now();
    const QLocale local;
    AccesoDLL::writeInfoCreacion({cifrar(local.toString(ahora.time(), formatoHoraSistema(local))),
                       cifrar(local.toString(ahora.date(), QLocale::ShortFormat))});
}

// Writes the header records one after another. An exception part way leaves the earlier records in
// the file and skips the rest; both callers catch it and carry on with the trace.
void TGestionLog::escribirCabecera()
{
    const QString ruta = fuente_->getPath();
    AccesoDLL::writeInfoSoftware({cifrar(fuente_->getVersionSoft()), cifrar(ruta), cifrar(numero(fuente_->getIdioma()))});

    const QLocale local;
    // Memory is written with the fewest digits that still represent the value, using the locale's
    // decimal sign: 15.9 gives "15.9 GB" or "15,9 GB".
    AccesoDLL::writeInfoHardware({cifrar(hardware::obtenerProcesador()), cifrar(hardware::obtenerIdBios()),
                       cifrar(local.toString(hardware::obtenerMemoriaFisica(), 'g', QLocale::FloatingPointShortest) +
                              " GB"),
                       cifrar(hardware::obtenerNumeroSerieDisco()), cifrar(hardware::obtenerAdaptadoresRed()),
                       cifrar(hardware::obtenerTarjetaGrafica())});

    // This text remains when the application is not a graphical one or has no screen. The cast is
    // checked first because a screen can only be asked for under a QGuiApplication. A screen of
    // 1920 by 1080 gives "1920 X 1080".
    QString resolucion = "0 X 0";
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
            const QSize s = pantalla->size();
            resolucion = numero(s.width()) + " X " + numero(s.height());
        }
    }
    AccesoDLL::writeInfoWindows({cifrar(hardware::obtenerVersionWindows()), cifrar(resolucion)});

    const TDatosDispositivoRT d = fuente_->getDispositivo();
    AccesoDLL::writeInfoDispositivo({cifrar(fuente_->obtenerNombreModoComunicacion()), cifrar(d.mac), cifrar(d.PN),
                          cifrar(d.FW), cifrar(d.FW_ARM), cifrar(d.SN)});

    // No company data: the record is still written, with empty fields.
    const TDatosEmpresaRT e = fuente_->getEmpresa().value_or(TDatosEmpresaRT{});
    AccesoDLL::writeInfoEmpresa({cifrar(sinApostrofesDobles(e.nombre)), cifrar(sinApostrofesDobles(e.direccion)),
                      cifrar(sinApostrofesDobles(e.CIF)), cifrar(sinApostrofesDobles(e.telefono))});

    // Both branches write five fields, so the record has the same shape with or without a user.
    if (const auto u = fuente_->getUsuario())
        AccesoDLL::writeInfoUsuario({cifrar(numero(u->idRed)), cifrar(u->nombre), cifrar(u->apellidos), cifrar(u->usuario),
                          cifrar(numero(u->rol))});
    else
        AccesoDLL::writeInfoUsuario({cifrar("---"), cifrar("---"), cifrar("---"), cifrar("---"), cifrar("---")});

    AccesoDLL::writeInfoProyecto({cifrar(numero(fuente_->getProyectoSetup()))});

    // The path ends with "/", so this names the parent folder, where all the listed files but the
    // first are looked up.
    const QString arriba = ruta + "../";
    auto version = [&](const QString& fichero) { return cifrar(fuente_->versionFichero(fichero)); };
    AccesoDLL::writeInfoVersiones({cifrar(numero(fuente_->getVersionContenido())), version(ruta + "SYS_SGL/libXELN_X0S_SGL.so"),
                        version(arriba + fuente_->getManagerUpdateRealName()), version(arriba + "libvqdes20.so"),
                        version(arriba + "libvqgesRT102.so"), version(arriba + "libvqgcn25.so"),
                        version(arriba + "libvqwsv27.so"), version(arriba + "libvqra16.so"),
                        cifrar(numero(fuente_->getVersionBDReferencia()))});
}

// Switches in the order name, file, header, linking comment. The image counter and session number
// are left alone, so their numbering runs on across the files.
void TGestionLog::cambiarDeRTCom()
{
    if (!RTCom_)
        return;
    const QString anterior = getNombreRTCom();
    const QString nuevo = nombreNuevoRTCom(Clock::current()->now());
    try {
        // crearFichero takes the name from the object, so it is set in advance and put back if the
        // file cannot be made.
        setNombreRTCom(nuevo);
        crearFichero();
    } catch (const ETrace& e) {
        // The new file could not be made (for instance one of the same name already exists): the
        // current trace stays open and keeps its name.
        setNombreRTCom(anterior);
        escribirLog("ERROR --> TGestionLog: " + e.mensaje());
        return;
    }
    // Kept apart from the first try because the new file is already open here: a header failure
    // must not bring the old name back, and the comment that links to the previous trace is still
    // written.
    try {
        escribirCabecera();
    } catch (const std::exception& e) {
        escribirLog("ERROR --> TGestionLog: trace header not complete: " + QString::fromLocal8Bit(e.what()));
    }
    // The stored name has no extension, so it is added again to give the full file name.
    escribirComentario(QString::fromUtf8("CONTINUACIÓN DEL FICHERO RTCOM: ") + anterior + kExtension);
}

QString TGestionLog::getNombreRTCom() const
{
    std::lock_guard lock(mutex_);
    return nombreRTCom_;
}

void TGestionLog::setNombreRTCom(const QString& nombre)
{
    std::lock_guard lock(mutex_);
    // Names are stored without extension: "RTCom01.vtrx", 12 characters, keeps its first 7. This
    // expects the extension at the end, which esNombreRTComValido has checked for the name the
    // constructor passes.
    nombreRTCom_ = nombre.contains(kExtension) ? nombre.left(nombre.size() - 5) : nombre;
}

QString TGestionLog::getRutaRTCom() const
{
    std::lock_guard lock(mutex_);
    return rutaRTCom_;
}

void TGestionLog::setRutaRTCom(const QString& ruta)
{
    std::lock_guard lock(mutex_);
    rutaRTCom_ = ruta;
}

QString TGestionLog::cifrar(const QString& texto) const
{
    // The fallback to plain text is not reached while tracing: the constructor either ends up with
    // a cipher or turns the trace off, and the record writers return before this call when it is
    // off.
    return cifrado_ ? cifrado_(texto) : texto;
}

// The extension must be the exact lower-case ending with something before it, so ".vtrx" alone is
// refused.
bool TGestionLog::esNombreRTComValido(const QString& nombre)
{
    if (!nombre.endsWith(kExtension) || nombre.size() <= kExtension.size())
        return false;
    // Both kinds of slash are refused on every platform. The ".." test is broad: "a..b.vtrx" fails
    // as well.
    if (nombre.contains('/') || nombre.contains('\\') || nombre.contains("..") || nombre.contains(QChar(0)))
        return false;
    // Control characters such as tab and line feed are refused too.
    for (const QChar c : nombre)
        if (c.unicode() < 0x20)
            return false;
    return true;
}

// The name changes once a second, so two traces begun within the same second get the same name.
QString TGestionLog::nombreNuevoRTCom(const QDateTime& momento)
{
    return "RTCom" + momento.toString("ddMMyyyyHHmmss");
}

QByteArray TGestionLog::formatearTrama(const QByteArray& trama, int32_t tipo)
{
    const bool par = trama.startsWith("PAR");
    // Type 1 turns every "PAR" frame into hexadecimal; type 2 does so unless the fourth byte is U,
    // D, F or C; other types leave it unchanged. The size test comes before trama[3] so that a
    // bare "PAR" is not read past its end.
    const bool enHex = par && (tipo == 1 || (tipo == 2 && (trama.size() < 4 || !QByteArray("UDFC").contains(trama[3]))));
    if (!enHex)
        return trama;
    QByteArray out = "PAR";
    // Type 1 with "PAR" followed by bytes 0x0A and 0xAF gives "PAR 0A AF". The cast to uint8_t
    // matters where char is signed, since 0xAF would otherwise be passed on as a negative number.
    for (qsizetype i = 3; i < trama.size(); ++i)
        out += ' ' + QByteArray::number(static_cast<uint8_t>(trama[i]), 16).rightJustified(2, '0').toUpper();
    return out;
}

// The ordinals have gaps. escribirProceso also stores the number itself, so an unlisted one loses
// only its name.
QString TGestionLog::nombreProceso(int32_t o)
{
    switch (o) {
    case 0: return "NULO";
    case 2: return QString::fromUtf8("IDENTIFICACIÓN");
    case 5: return "DETECCION_SISTEMAS_PRESENTES";
    case 7: return "COMUNICACION_SISTEMA";
    case 8: return "EOBD_SILENT_MODE";
    case 9: return "CARGA_DESCARGA_PARAMETROS";
    case 12: return QString::fromUtf8("CONFIGURACIÓN MAC");
    case 13: return "CARGA FICHERO PIC";
    case 16: return "SYSTEM OVERVIEW";
    case 17: return "TEST COMUNICACION";
    default: return {};
    }
}

// Numbered separately from nombreProceso: DETECCION_SISTEMAS_PRESENTES is 3 here and 5 there, so
// the two tables cannot be exchanged.
QString TGestionLog::nombrePeticion(int32_t o)
{
    switch (o) {
    case 0: return "NULO";
    case 2: return QString::fromUtf8("IDENTIFICACIÓN");
    case 3: return "DETECCION_SISTEMAS_PRESENTES";
    case 4: return "COMUNICACION_SISTEMA";
    default: return {};
    }
}

// A third numbering of its own: IDENTIFICACIÓN is 12 here but 2 in the process and request tables.
QString TGestionLog::nombreEstado(int32_t o)
{
    switch (o) {
    case 0: return "INICIAL/FINAL";
    case 1: return "CONEXION";
    case 2: return "CONSULTAR_VALORES";
    case 3: return "MEDIR_VALORES";
    case 4: return "DIAGNOSIS";
    case 5: return QString::fromUtf8("INTERACCIÓN");
    case 9: return "SISTEMAS_PRESENTES";
    case 11: return "ACCIONES_PRESENTES";
    case 12: return QString::fromUtf8("IDENTIFICACIÓN");
    case 13: return "EOBD_SILENTMODE";
    case 15: return "REPOSO";
    case 17: return "INFO VARIANTES";
    case 18: return QString::fromUtf8("CONFIGURACIÓN MAC");
    case 19: return "CARGA FICHERO PIC";
    case 20: return QString::fromUtf8("IDENTIFICACIÓN DEL SISTEMA");
    case 21: return "SYSTEM OVERVIEW";
    case 22: return "SYSTEM INFO";
    default: return {};
    }
}

QString TGestionLog::nombreTipoAccion(int32_t id)
{
    static const char* const nombres[] = {"CONEXION",       "DIAGNOSIS",
                                          "DATOS_ECU",      "GRUPO_DATOS_ECU",
                                          "SELECCION_DINAMICA_MEDIDAS", "GRUPOS_MEDIDAS",
                                          "EXTRATEST",      "SYSTEM_DISPLAY"};
    // Ids start at 1 while the array starts at 0: 1 gives "CONEXION", 8 gives "SYSTEM_DISPLAY", 0
    // and 9 give the empty text. A name added to the array needs the upper bound raised as well.
    return (id >= 1 && id <= 8) ? QString(nombres[id - 1]) : QString();
}

QString TGestionLog::nombrePaso(int32_t r)
{
    switch (r) {
    case 0: return "FINAL";
    case 1: return "INFORMACION";
    case 2: return "RUNNING";
    case 3: return "INTERACCION";
    case 4: return "EDIT";
    case 5: return "SELECCION";
    case 6: return "LOCK";
    case 7: return "ERROR";
    case 8: return "RUNNING CANCELABLE";
    case 9: return "SAVE FILE DIALOG";
    case 10: return "OPEN FILE DIALOG";
    case 12: return "EDIT INFORMACION";
    case 13: return "TABLA";
    case 16: return "INFO RUNNING";
    case 17: return "INFO RUNNING CANCELABLE";
    case 18: return QString::fromUtf8("IMPRESIÓN");
    case 19: return "COMUNICADO TECNICO";
    case 20: return "SELECCION MULTIPLE";
    case 21: return "SELECCION OBD";
    case 22: return "SELECCION MULTIPLE OBD";
    case 251: return "CONEXION CANCELADA";
    case 252: return QString::fromUtf8("CONEXIÓN FALLIDA");
    default: return {};
    }
}

int32_t TGestionLog::escribirProceso(int32_t procesoComunicacion, const QByteArray& rutaSeleccion, bool sistemaNuevo,
                                     int32_t idModelo, int32_t refSistema, bool systemScan)
{
    // RTCom_ does not change after construction, so the writers read it without a lock.
    if (!RTCom_)
        return 0;
    const QDateTime ahora = Clock::current()->now();
    RCOM r;
    r.id = procesoComunicacion;
    r.nombre = cifrar(nombreProceso(procesoComunicacion));
    // The channel name is fetched for each record, so a change of channel during the run shows in
    // the records that follow.
    r.v1 = cifrar(fuente_->obtenerNombreModoComunicacion());
    r.v2 = cifrar(QString::fromLatin1(rutaSeleccion));
    r.v3 = cifrar(sistemaNuevo ? "1" : "0");
    r.v4 = cifrar(numero(idModelo));
    r.v5 = cifrar(numero(refSistema));
    // Fixed 24-hour pattern, unlike the creation record, which follows the locale.
    r.v6 = cifrar(ahora.toString("hh:mm:ss"));
    r.v7 = cifrar(ahora.toString("dd/MM/yyyy"));
    r.v8 = cifrar(systemScan ? "1" : "0");
    return AccesoDLL::writeProceso(r);
}

int32_t TGestionLog::escribirThread(int32_t id, const QString& nombre, const QString& descripcion)
{
    if (!RTCom_)
        return 0;
    RCOM r;
    r.id = id;
    r.nombre = cifrar(nombre);
    r.v1 = cifrar(fuente_->obtenerNombreModoComunicacion());
    r.v2 = cifrar(descripcion);
    return AccesoDLL::writeThread(r);
}

int32_t TGestionLog::escribirPeticion(int32_t peticion, const QString& estado)
{
    if (!RTCom_)
        return 0;
    RCOM r;
    r.id = peticion;
    r.nombre = cifrar(nombrePeticion(peticion));
    r.v1 = cifrar(estado);
    return AccesoDLL::writeRequest(r);
}

int32_t TGestionLog::escribirEstado(int32_t estadoComunicacion, int32_t idAccion, const QString& nombreAccion,
                                    const QString& nombreAccionSPA, const QString& tipoAccion)
{
    if (!RTCom_)
        return 0;
    RCOM r;
    r.id = estadoComunicacion;
    r.nombre = cifrar(nombreEstado(estadoComunicacion));
    // A negative number means there is no action and is written as an empty text; escribirAccion,
    // by contrast, writes the number as it is.
    r.v1 = cifrar(idAccion < 0 ? QString() : numero(idAccion));
    r.v2 = cifrar(nombreAccion);
    r.v3 = cifrar(nombreAccionSPA);
    r.v4 = cifrar(numero(getNumSesion()));
    r.v5 = cifrar(tipoAccion);
    return AccesoDLL::writeEstado(r);
}

int32_t TGestionLog::escribirError(int32_t id, const QString& nombre, const QString& textoError)
{
    if (!RTCom_)
        return 0;
    RCOM r;
    r.id = id;
    r.nombre = cifrar(nombre);
    r.v1 = cifrar(textoError);
    return AccesoDLL::writeError(r);
}

int32_t TGestionLog::escribirTramaA(const QByteArray& trama, int32_t tipo)
{
    if (!RTCom_)
        return 0;
    RCOM r;
    r.id = tipo;
    // Latin-1 maps each byte to one character, so frames left unformatted keep their length and
    // byte values.
    r.nombre = cifrar(QString::fromLatin1(formatearTrama(trama, tipo)));
    return AccesoDLL::writeTrama(r);
}

int32_t TGestionLog::escribirComentario(const QString& texto)
{
    if (!RTCom_)
        return 0;
    RCOM r;
    r.id = 1;
    r.nombre = cifrar(texto);
    return AccesoDLL::writeComentario(r);
}

int32_t TGestionLog::escribirComentarioEspecial(const QString& comentario)
{
    if (!RTCom_)
        return 0;
    // No id is set here, so the record keeps the one RCOM starts with; escribirMedida and
    // escribirMarcaValidacion do the same.
    RCOM r;
    r.nombre = cifrar(comentario);
    return AccesoDLL::writeComentarioEspecial(r);
}

int32_t TGestionLog::escribirAccion(int32_t id, int32_t idAccion, const QString& nombreAccion,
                                    const QString& nombreAccionSPA, int32_t idSistemaAccion, int32_t codAccion)
{
    if (!RTCom_)
        return 0;
    RCOM r;
    r.id = id;
    r.nombre = cifrar(nombreTipoAccion(id));
    r.v1 = cifrar(numero(idAccion));
    r.v2 = cifrar(nombreAccion);
    r.v3 = cifrar(nombreAccionSPA);
    // The session number is read at the moment of writing, so setNumSesion has to be called before
    // the action it should apply to.
    r.v4 = cifrar(numero(getNumSesion()));
    r.v5 = cifrar(numero(idSistemaAccion));
    r.v6 = cifrar(numero(codAccion));
    return AccesoDLL::writeAccion(r);
}

// The end record carries neither action number nor session, so the caller must pass the same type
// id as at the start.
int32_t TGestionLog::escribirAccion(int32_t id)
{
    if (!RTCom_)
        return 0;
    RCOM r;
    r.id = id;
    r.nombre = cifrar(nombreTipoAccion(id));
    return AccesoDLL::writeAccion(r);
}

int32_t TGestionLog::escribirPaso(int32_t id, int32_t idRepresentacion)
{
    if (!RTCom_)
        return 0;
    RCOM r;
    r.id = id;
    // The name comes from idRepresentacion while the id field holds the other argument. For an
    // unlisted representation such as 11 the name is empty and its number appears nowhere in the
    // record.
    r.nombre = cifrar(nombrePaso(idRepresentacion));
    return AccesoDLL::writePaso(r);
}

int32_t TGestionLog::escribirMedida(const QByteArray& medida)
{
    if (!RTCom_)
        return 0;
    RCOM r;
    r.nombre = cifrar(QString::fromLatin1(medida));
    return AccesoDLL::writeMedida(r);
}

// The id is the last parameter here but the first in escribirError.
int32_t TGestionLog::escribirInfoConexion(const QString& nombre, const QString& valor, int32_t id)
{
    if (!RTCom_)
        return 0;
    RCOM r;
    r.id = id;
    r.nombre = cifrar(nombre);
    r.v1 = cifrar(valor);
    return AccesoDLL::writeInfoConexion(r);
}

// Fills the same fields as escribirInfoConexion; only the library function called tells the two
// kinds of record apart.
int32_t TGestionLog::escribirInfoErroresDiagnosis(const QString& nombre, const QString& valor, int32_t id)
{
    if (!RTCom_)
        return 0;
    RCOM r;
    r.id = id;
    r.nombre = cifrar(nombre);
    r.v1 = cifrar(valor);
    return AccesoDLL::writeInfoErroresDiagnosis(r);
}

void TGestionLog::escribirMarcaValidacion(int32_t tipo, int32_t tipoVal, int32_t idSistemaAccion, int32_t codAccion,
                                          const QString& comentario, const QString& ids, const QString& ref1,
                                          const QString& ref2)
{
    if (!RTCom_)
        return;
    static const char* const marcas[] = {"OK", "NO OK", "INDEFINIDO"};
    RCOM r;
    // A tipo of 1 gives "NO OK". A value outside 0 to 2 gives an empty name, but v1 still holds
    // the number.
    r.nombre = cifrar((tipo >= 0 && tipo <= 2) ? QString(marcas[tipo]) : QString());
    r.v1 = cifrar(numero(tipo));
    r.v2 = cifrar(comentario);
    r.v3 = cifrar(numero(tipoVal));
    r.v4 = cifrar(numero(idSistemaAccion));
    r.v5 = cifrar(numero(codAccion));
    r.v6 = cifrar(ids);
    r.v7 = cifrar(ref1);
    r.v8 = cifrar(ref2);
    AccesoDLL::writeMarcaValidacion(r);
}

} // namespace korvex
