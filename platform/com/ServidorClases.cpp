/*
 * Serves classes to a host and records them in a per-user text registry. Registered classes become
 * factories in one process-wide state, from which getClassObject hands out pointers, while counts
 * of live objects and locks decide whether the library may be unloaded. registerServer and
 * unregisterServer rewrite only the sections of the classes held at that moment, so classes must
 * be added before either call has anything to do. On the host's side, resolverProgId follows the
 * same sections from ProgID to CLSID to library path, and checks owner and permissions on the way.
 */
#include "platform/com/ServidorClases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace korvex::com {

namespace {

// Owned by the shared state through a unique_ptr; a host only ever receives a raw pointer to it.
class Fabrica final : public IClassFactoryLike {
public:
    explicit Fabrica(ClaseServida c) : clase(std::move(c)) {}

    HRESULT createInstance(const Guid& iid, IControlLikePtr* out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        // The result is already null here, so a refused interface never leaves an old pointer with
        // the caller.
        if (!(iid == IID_IUnknown || iid == IID_IDispatch || iid == clase.typeLib->iid))
            return E_NOINTERFACE;
        // No exception from the class's creator may cross into the host; a throw and a null object
        // both come back as E_UNEXPECTED.
        try {
            *out = clase.crear();
        } catch (...) {
            return E_UNEXPECTED;
        }
        return *out ? S_OK : E_UNEXPECTED;
    }

    HRESULT lockServer(bool lock) override;

    ClaseServida clase;
};

QString seccionClase(const Guid& g)
{
    return QStringLiteral("CLSID/") + g.toString();
}

QString seccionProgId(const QString& p)
{
    return QStringLiteral("ProgID/") + p;
}

QString seccionTypeLib(const TypeLibInfo& t)
{
    return QStringLiteral("TypeLib/%1/%2.%3").arg(t.libid.toString()).arg(t.majorVersion).arg(t.minorVersion);
}

// Returns the name inside a "[...]" line, or an empty string for other lines. Trimming first also
// drops a carriage return, so files with CRLF endings are read alike. "[]" gives an empty name and
// so counts as an ordinary line.
QString nombreSeccion(const QByteArray& linea)
{
    const QByteArray t = linea.trimmed();
    if (t.startsWith('[') && t.endsWith(']'))
        return QString::fromUtf8(t.mid(1, t.size() - 2)).trimmed();
    return QString();
}

// Sections as name -> key/value pairs, first occurrence wins.
// Why `ruta` (links followed) may not be trusted to name or be the library a host loads; empty when it
// may: it must be a folder (`carpeta`) or a regular file, belong to this user (or to the superuser, when
// `delSistema` admits an installed library) and be writable by no one else.
QString motivoNoSeguro(const QString& ruta, bool carpeta, bool delSistema)
{
    struct stat st {};
    if (::stat(QFile::encodeName(ruta).constData(), &st) != 0)
        return QStringLiteral("cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (carpeta ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))
        return carpeta ? QStringLiteral("is not a folder") : QStringLiteral("is not a regular file");
    // User 0 is accepted only with `delSistema`, which resolverProgId sets for the library and its
    // folder but not for the registry.
    if (st.st_uid != ::geteuid() && !(delSistema && st.st_uid == 0))
        return QStringLiteral("belongs to user %1, not to this user (%2)").arg(st.st_uid).arg(::geteuid());
    // One write bit for group or others is enough to refuse: 0755 passes, 0775 does not. The mask
    // 07777 drops the file type, so a regular file's 0100664 is reported as "0664".
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QStringLiteral("is writable by others (mode %1)")
            .arg(QStringLiteral("%1").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0')));
    return {};
}

// Finds the value of a key in a section, ignoring case in both names. The first match wins; a
// missing section, a missing key and an empty value all come back as an empty string, so callers
// can't tell them apart.
QString leerValor(const QByteArray& texto, const QString& seccion, const QString& clave)
{
    bool dentro = false;
    for (const QByteArray& linea : texto.split('\n')) {
        const QString s = nombreSeccion(linea);
        if (!s.isEmpty()) {
            // Decided anew at each header, so a section that occurs twice is searched in both
            // places.
            dentro = s.compare(seccion, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!dentro)
            continue;
        // Only the first '=' separates, so a value may contain more: "Path=/a=b" gives "/a=b".
        const int igual = linea.indexOf('=');
        if (igual < 0)
            continue;
        if (QString::fromUtf8(linea.left(igual)).trimmed().compare(clave, Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(linea.mid(igual + 1)).trimmed();
    }
    return QString();
}

// A missing file is a success with empty text and `existe` false, which lets a first registration
// start from nothing. False means the file is there but could not be opened.
bool leerFichero(const QString& ruta, QByteArray* texto, bool* existe)
{
    QFile f(ruta);
    *existe = f.exists();
    if (!*existe) {
        texto->clear();
        return true;
    }
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *texto = f.readAll();
    return true;
}

// The registration folder is the user's alone (0700) and the file too (0600): whoever may change the
// file chooses the library a host loads.
bool escribirFichero(const QString& ruta, const QByteArray& texto)
{
    const QString carpeta = QFileInfo(ruta).absolutePath();
    // Parent folders get default permissions; only the last one is made by mkdir with 0700, so it
    // never exists with wider access, not even briefly.
    if (!QDir().mkpath(QFileInfo(carpeta).absolutePath()))
        return false;
    if (::mkdir(QFile::encodeName(carpeta).constData(), 0700) != 0 && errno != EEXIST)
        return false;
    // EEXIST was let through above, so a folder made earlier by something else still has to pass
    // the check here.
    if (!motivoNoSeguro(carpeta, true, false).isEmpty())
        return false;
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failure on the
    // way leaves the old registry in place. Permissions are narrowed before any content is
    // written.
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
        f.write(texto) != texto.size())
        return false;
    return f.commit();
}

} // namespace

// The mutex guards the factory list and, within this process, the read-change-write of the
// registry file. The counters are atomic because they are changed without taking it.
struct ServidorClases::Estado {
    std::mutex mutex;
    std::vector<std::unique_ptr<Fabrica>> fabricas;
    std::atomic<int> vivos{0};
    std::atomic<int> cerrojos{0};
};

ServidorClases::Estado& ServidorClases::estado()
{
    // Built on first use, so a class may be registered from a static initializer in any
    // translation unit.
    static Estado e;
    return e;
}

HRESULT Fabrica::lockServer(bool lock)
{
    ServidorClases::cerrojo(lock);
    return S_OK;
}

void ServidorClases::cerrojo(bool lock)
{
    auto& e = estado();
    if (lock)
        ++e.cerrojos;
    else if (e.cerrojos.load() > 0)
        --e.cerrojos;
}

// The first registration of a CLSID stays; a later one with the same CLSID is silently ignored.
void ServidorClases::registrarClase(ClaseServida clase)
{
    auto& e = estado();
    std::lock_guard<std::mutex> g(e.mutex);
    for (const auto& f : e.fabricas)
        if (f->clase.typeLib->clsid == clase.typeLib->clsid)
            return;
    e.fabricas.push_back(std::make_unique<Fabrica>(std::move(clase)));
}

// Destroys the factories, so pointers obtained earlier from getClassObject dangle afterwards. The
// object and lock counts are left as they are.
void ServidorClases::quitarClases()
{
    auto& e = estado();
    std::lock_guard<std::mutex> g(e.mutex);
    e.fabricas.clear();
}

HRESULT ServidorClases::getClassObject(const Guid* clsid, const Guid* iid, void** out)
{
    if (!out || !clsid || !iid)
        return E_POINTER;
    *out = nullptr;
    auto& e = estado();
    std::lock_guard<std::mutex> g(e.mutex);
    for (const auto& f : e.fabricas)
        if (f->clase.typeLib->clsid == *clsid) {
            // `iid` names the interface of the factory itself, not of the class it creates; that
            // one goes to createInstance.
            if (!(*iid == IID_IClassFactory || *iid == IID_IUnknown))
                return E_NOINTERFACE;
            *out = static_cast<IClassFactoryLike*>(f.get());
            return S_OK;
        }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ServidorClases::canUnloadNow()
{
    auto& e = estado();
    return e.vivos.load() == 0 && e.cerrojos.load() == 0 ? S_OK : S_FALSE;
}

// Must be paired with exactly one objetoDestruido per object, as canUnloadNow answers S_OK only at
// a count of zero.
void ServidorClases::objetoCreado()
{
    ++estado().vivos;
}

void ServidorClases::objetoDestruido()
{
    --estado().vivos;
}

int ServidorClases::objetosVivos()
{
    return estado().vivos.load();
}

int ServidorClases::cerrojos()
{
    return estado().cerrojos.load();
}

QString ServidorClases::ficheroRegistro()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is treated as unset, so the registry's place does not depend on
    // the working directory.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/korvex/registry.ini");
}

// Copies the text line by line, leaving out the named sections from their header up to the next
// header. The rest stays byte for byte: removing "A" from "[A]\nx=1\n[B]\ny=2" leaves "[B]\ny=2".
QByteArray quitarSecciones(const QByteArray& texto, const QStringList& secciones)
{
    QByteArray r;
    bool quitando = false;
    qsizetype pos = 0;
    while (pos < texto.size()) {
        qsizetype fin = texto.indexOf('\n', pos);
        fin = fin < 0 ? texto.size() : fin + 1;
        const QByteArray linea = texto.mid(pos, fin - pos);
        const QString s = nombreSeccion(linea);
        if (!s.isEmpty()) {
            quitando = false;
            for (const QString& q : secciones)
                if (q.compare(s, Qt::CaseInsensitive) == 0)
                    quitando = true;
        }
        if (!quitando)
            r += linea;
        pos = fin;
    }
    return r;
}

HRESULT ServidorClases::registerServer(const QString& libraryPath)
{
    if (!QDir::isAbsolutePath(libraryPath))
        return SELFREG_E_CLASS;
    auto& e = estado();
    std::lock_guard<std::mutex> g(e.mutex);
    const QString ruta = ficheroRegistro();
    QByteArray texto;
    bool existe = false;
    if (!leerFichero(ruta, &texto, &existe))
        return SELFREG_E_CLASS;
    for (const auto& f : e.fabricas) {
        const TypeLibInfo& t = *f->clase.typeLib;
        // Old entries go before new ones are appended, so registering again replaces them instead
        // of piling up copies.
        texto = quitarSecciones(texto, {seccionClase(t.clsid), seccionProgId(t.progId()), seccionTypeLib(t)});
        // Without this newline the new header would join an unfinished last line and no longer be
        // recognised as a section.
        if (!texto.isEmpty() && !texto.endsWith('\n'))
            texto += '\n';
        QString s;
        s += QStringLiteral("[%1]\n").arg(seccionClase(t.clsid));
        s += QStringLiteral("Name=%1\n").arg(t.coclassHelp);
        s += QStringLiteral("InprocServer=%1\n").arg(libraryPath);
        s += QStringLiteral("ThreadingModel=%1\n").arg(f->clase.threadingModel);
        s += QStringLiteral("ProgID=%1\n").arg(t.progId());
        s += QStringLiteral("Control=1\n");
        s += QStringLiteral("MiscStatus=%1\n").arg(f->clase.miscStatus);
        s += QStringLiteral("ToolboxBitmap=%1,%2\n").arg(libraryPath).arg(f->clase.toolboxBitmap);
        s += QStringLiteral("TypeLib=%1\n").arg(t.libid.toString());
        s += QStringLiteral("Version=%1.%2\n").arg(t.majorVersion).arg(t.minorVersion);
        s += QStringLiteral("[%1]\n").arg(seccionProgId(t.progId()));
        s += QStringLiteral("CLSID=%1\n").arg(t.clsid.toString());
        s += QStringLiteral("[%1]\n").arg(seccionTypeLib(t));
        s += QStringLiteral("Name=%1\n").arg(t.name);
        s += QStringLiteral("HelpString=%1\n").arg(t.helpString);
        // Written in hexadecimal without a prefix: 1033 becomes "409".
        s += QStringLiteral("LCID=%1\n").arg(t.lcid, 0, 16);
        s += QStringLiteral("Path=%1\n").arg(libraryPath);
        texto += s.toUtf8();
    }
    // One write after all classes, so a failure does not leave only some of them recorded.
    return escribirFichero(ruta, texto) ? S_OK : SELFREG_E_CLASS;
}

HRESULT ServidorClases::unregisterServer()
{
    auto& e = estado();
    std::lock_guard<std::mutex> g(e.mutex);
    const QString ruta = ficheroRegistro();
    QByteArray texto;
    bool existe = false;
    if (!leerFichero(ruta, &texto, &existe))
        return SELFREG_E_CLASS;
    if (!existe)
        return S_OK;
    const QByteArray antes = texto;
    for (const auto& f : e.fabricas) {
        const TypeLibInfo& t = *f->clase.typeLib;
        texto = quitarSecciones(texto, {seccionClase(t.clsid), seccionProgId(t.progId()), seccionTypeLib(t)});
    }
    // Nothing of these classes was recorded, so the file is not rewritten.
    if (texto == antes)
        return S_OK;
    // A file that held nothing but these entries goes with them.
    if (texto.trimmed().isEmpty())
        return QFile::remove(ruta) ? S_OK : SELFREG_E_CLASS;
    return escribirFichero(ruta, texto) ? S_OK : SELFREG_E_CLASS;
}

// Fills `out` only once every check has passed; on failure it is untouched and `error`, when
// given, holds the reason.
bool resolverProgId(const QString& progId, ClaseRegistrada* out, QString* error)
{
    const QString ruta = ServidorClases::ficheroRegistro();
    QByteArray texto;
    bool existe = false;
    auto fallo = [&](const QString& t) {
        if (error)
            *error = t;
        return false;
    };
    if (!QFileInfo::exists(ruta))
        return fallo(QStringLiteral("no registration file %1").arg(ruta));
    // The folder is checked as well as the file, because write access to a folder is enough to
    // replace a file in it.
    const QString carpeta = QFileInfo(ruta).absolutePath();
    if (const QString m = motivoNoSeguro(carpeta, true, false); !m.isEmpty())
        return fallo(QStringLiteral("the registration folder %1 %2; not used").arg(carpeta, m));
    if (const QString m = motivoNoSeguro(ruta, false, false); !m.isEmpty())
        return fallo(QStringLiteral("the registration file %1 %2; not used").arg(ruta, m));
    if (!leerFichero(ruta, &texto, &existe) || !existe)
        return fallo(QStringLiteral("no registration file %1").arg(ruta));
    Guid clsid;
    if (!Guid::parse(leerValor(texto, seccionProgId(progId), QStringLiteral("CLSID")), &clsid))
        return fallo(QStringLiteral("ProgID %1 is not registered").arg(progId));
    const QString lib = leerValor(texto, seccionClase(clsid), QStringLiteral("InprocServer"));
    if (lib.isEmpty() || !QDir::isAbsolutePath(lib))
        return fallo(QStringLiteral("class %1 names no absolute library path").arg(clsid.toString()));
    const QString carpetaLib = QFileInfo(lib).absolutePath();
    if (const QString m = motivoNoSeguro(carpetaLib, true, true); !m.isEmpty())
        return fallo(QStringLiteral("the library folder %1 %2; not loaded").arg(carpetaLib, m));
    if (const QString m = motivoNoSeguro(lib, false, true); !m.isEmpty())
        return fallo(QStringLiteral("the library %1 %2; not loaded").arg(lib, m));
    if (out) {
        out->clsid = clsid;
        out->libraryPath = lib;
        out->threadingModel = leerValor(texto, seccionClase(clsid), QStringLiteral("ThreadingModel"));
        // A missing or non-numeric value reads as 0.
        out->miscStatus = leerValor(texto, seccionClase(clsid), QStringLiteral("MiscStatus")).toUInt();
    }
    return true;
}

} // namespace korvex::com
