#include "platform/ini/IniFile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QThread>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <vector>

namespace korvex {

namespace {

// A settings file is a few kilobytes; anything beyond this is read only in part and never rewritten.
constexpr qint64 kTamanoMaximo = 64LL * 1024 * 1024;
// How long a write waits for another writer of the same folder.
constexpr int kEsperaBloqueoMs = 5000;

enum class TipoLinea { Otra, Seccion, Clave };

struct Linea {
    QByteArray bruta;        // the line's bytes without its line end
    bool conRetorno = false; // ended with "\r\n" rather than "\n"
    TipoLinea tipo = TipoLinea::Otra;
    QString nombre; // section or key name without blanks around it
    QString valor;  // key value without blanks around it
};

struct Contenido {
    std::vector<Linea> lineas;
    bool terminaEnSalto = true; // the last line has a line end (or there is no line)
    bool saltoWindows = true;   // line end for new lines: "\r\n" unless the file uses "\n"
};

// Lines are UTF-8 when they are valid UTF-8; anything else is taken byte for byte (Latin-1).
QString decodificar(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return texto;
}

Linea analizarLinea(QByteArray bruta, bool conRetorno, bool primera)
{
    Linea linea;
    linea.conRetorno = conRetorno;
    QByteArray util = bruta;
    if (primera && util.startsWith("\xEF\xBB\xBF"))
        util.remove(0, 3);
    linea.bruta = std::move(bruta);
    const QString texto = decodificar(util).trimmed();
    if (texto.startsWith(u'[')) {
        const qsizetype fin = texto.indexOf(u']');
        linea.tipo = TipoLinea::Seccion;
        linea.nombre = (fin < 0 ? texto.mid(1) : texto.mid(1, fin - 1)).trimmed();
    } else if (!texto.startsWith(u';')) {
        const qsizetype igual = texto.indexOf(u'=');
        if (igual >= 0) {
            linea.tipo = TipoLinea::Clave;
            linea.nombre = texto.left(igual).trimmed();
            linea.valor = texto.mid(igual + 1).trimmed();
        }
    }
    return linea;
}

Contenido analizar(const QByteArray& datos)
{
    Contenido contenido;
    bool saltoDecidido = false;
    qsizetype inicio = 0;
    while (inicio < datos.size()) {
        const qsizetype fin = datos.indexOf('\n', inicio);
        if (fin < 0) {
            contenido.lineas.push_back(analizarLinea(datos.mid(inicio), false, inicio == 0));
            contenido.terminaEnSalto = false;
            break;
        }
        const bool conRetorno = fin > inicio && datos.at(fin - 1) == '\r';
        const qsizetype largo = fin - inicio - (conRetorno ? 1 : 0);
        contenido.lineas.push_back(analizarLinea(datos.mid(inicio, largo), conRetorno, inicio == 0));
        if (!saltoDecidido) {
            contenido.saltoWindows = conRetorno;
            saltoDecidido = true;
        }
        inicio = fin + 1;
    }
    return contenido;
}

QByteArray serializar(const Contenido& contenido)
{
    QByteArray datos;
    for (size_t i = 0; i < contenido.lineas.size(); ++i) {
        const Linea& linea = contenido.lineas[i];
        datos += linea.bruta;
        const bool ultima = i + 1 == contenido.lineas.size();
        if (ultima && !contenido.terminaEnSalto)
            break;
        datos += linea.conRetorno ? "\r\n" : "\n";
    }
    return datos;
}

bool mismoNombre(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool esFichero(const QString& fileName)
{
    return QFileInfo(fileName).isFile();
}

// The file's bytes, at most kTamanoMaximo of them; nothing when it cannot be opened.
std::optional<QByteArray> leerBytes(const QString& fileName, bool* completo = nullptr)
{
    if (!esFichero(fileName))
        return std::nullopt;
    QFile fichero(fileName);
    if (!fichero.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read no more than the file holds: a read of the whole limit would reserve all of it at once.
    const bool grande = fichero.size() > kTamanoMaximo;
    QByteArray datos = grande ? fichero.read(kTamanoMaximo) : fichero.readAll();
    if (completo)
        *completo = !grande && fichero.atEnd();
    return datos;
}

// Index of the key line in the sections named section, or -1.
qsizetype buscarClave(const Contenido& contenido, const QString& section, const QString& key)
{
    bool dentro = false;
    for (size_t i = 0; i < contenido.lineas.size(); ++i) {
        const Linea& linea = contenido.lineas[i];
        if (linea.tipo == TipoLinea::Seccion)
            dentro = mismoNombre(linea.nombre, section);
        else if (dentro && linea.tipo == TipoLinea::Clave && mismoNombre(linea.nombre, key))
            return qsizetype(i);
    }
    return -1;
}

Linea nuevaLinea(const QString& texto, bool saltoWindows)
{
    Linea linea = analizarLinea(texto.toUtf8(), saltoWindows, false);
    return linea;
}

// Exclusive lock over the writers of one folder (the file itself is replaced on every write, so it
// cannot carry the lock). Released when the process ends.
class BloqueoCarpeta {
public:
    explicit BloqueoCarpeta(const QString& carpeta)
    {
        fd_ = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0)
            return; // folder not readable: the write itself will tell whether it can go on
        QDeadlineTimer plazo(kEsperaBloqueoMs);
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                tomado_ = true; // locking not supported here: write unlocked
                return;
            }
            if (plazo.hasExpired())
                return;
            QThread::msleep(2);
        }
        tomado_ = true;
    }
    ~BloqueoCarpeta()
    {
        if (fd_ >= 0) {
            ::flock(fd_, LOCK_UN);
            ::close(fd_);
        }
    }
    BloqueoCarpeta(const BloqueoCarpeta&) = delete;
    BloqueoCarpeta& operator=(const BloqueoCarpeta&) = delete;

    bool permiteEscribir() const { return fd_ < 0 || tomado_; }

private:
    int fd_ = -1;
    bool tomado_ = false;
};

bool nombreValido(const QString& nombre, bool esClave)
{
    if (nombre.isEmpty() || nombre != nombre.trimmed())
        return false;
    if (nombre.contains(u'\n') || nombre.contains(u'\r'))
        return false;
    if (esClave)
        return !nombre.contains(u'=') && !nombre.startsWith(u'[') && !nombre.startsWith(u';');
    return !nombre.contains(u']');
}

// What tells one state of a file from another without reading it.
struct Identidad {
    dev_t dispositivo = 0;
    ino_t nodo = 0;
    off_t tamano = -1;
    struct timespec modificado {};
    struct timespec cambiado {};

    static Identidad de(const struct stat& st)
    {
        return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    }
    bool operator==(const Identidad& o) const
    {
        return dispositivo == o.dispositivo && nodo == o.nodo && tamano == o.tamano &&
               modificado.tv_sec == o.modificado.tv_sec && modificado.tv_nsec == o.modificado.tv_nsec &&
               cambiado.tv_sec == o.cambiado.tv_sec && cambiado.tv_nsec == o.cambiado.tv_nsec;
    }
};

} // namespace

struct IniFile::Lectura {
    Identidad identidad;
    Contenido contenido;
};

IniFile::IniFile(QString fileName) : fileName_(std::move(fileName)) {}

std::shared_ptr<const IniFile::Lectura> IniFile::leer() const
{
    static const auto vacia = std::make_shared<const Lectura>();
    const QByteArray ruta = QFile::encodeName(fileName_);
    struct stat st {};
    if (::stat(ruta.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return vacia;
    {
        std::lock_guard<std::mutex> g(mutex_);
        if (lectura_ && lectura_->identidad == Identidad::de(st))
            return lectura_;
    }
    // The identity kept is the one of the descriptor read, so a replacement between the check above
    // and the read is parsed again on the next call.
    const int fd = ::open(ruta.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return vacia;
    QFile fichero;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !fichero.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return vacia;
    }
    const bool grande = st.st_size > kTamanoMaximo;
    const QByteArray datos = grande ? fichero.read(kTamanoMaximo) : fichero.readAll();
    auto nueva = std::make_shared<Lectura>();
    nueva->identidad = Identidad::de(st);
    nueva->contenido = analizar(datos);
    std::lock_guard<std::mutex> g(mutex_);
    lectura_ = nueva;
    return nueva;
}

bool IniFile::exists() const
{
    return esFichero(fileName_);
}

QString IniFile::readString(const QString& section, const QString& key) const
{
    const std::shared_ptr<const Lectura> lectura = leer();
    const Contenido& contenido = lectura->contenido;
    const qsizetype i = buscarClave(contenido, section, key);
    if (i < 0)
        return QString();
    return contenido.lineas[size_t(i)].valor.left(kLongitudMaximaLectura);
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return buscarClave(leer()->contenido, section, key) >= 0;
}

QStringList IniFile::readSection(const QString& section) const
{
    QStringList claves;
    bool dentro = false;
    const std::shared_ptr<const Lectura> lectura = leer();
    for (const Linea& linea : lectura->contenido.lineas) {
        if (linea.tipo == TipoLinea::Seccion)
            dentro = mismoNombre(linea.nombre, section);
        else if (dentro && linea.tipo == TipoLinea::Clave)
            claves.append(linea.nombre);
    }
    return claves;
}

QStringList IniFile::readSections() const
{
    QStringList secciones;
    const std::shared_ptr<const Lectura> lectura = leer();
    for (const Linea& linea : lectura->contenido.lineas) {
        if (linea.tipo != TipoLinea::Seccion)
            continue;
        bool repetida = false;
        for (const QString& s : secciones)
            repetida = repetida || mismoNombre(s, linea.nombre);
        if (!repetida)
            secciones.append(linea.nombre);
    }
    return secciones;
}

namespace {

// Sets the key in the parsed file: the line replaced, or added after the last non-blank line of the
// first section of that name (a new section goes at the end of the file).
void ponerClave(Contenido& contenido, const QString& section, const QString& key, const QString& value)
{
    const qsizetype existente = buscarClave(contenido, section, key);
    if (existente >= 0) {
        Linea& linea = contenido.lineas[size_t(existente)];
        const bool conRetorno = linea.conRetorno;
        linea = nuevaLinea(linea.nombre + u'=' + value, conRetorno);
        return;
    }
    qsizetype insertar = -1;
    bool dentro = false;
    for (size_t i = 0; i < contenido.lineas.size(); ++i) {
        const Linea& linea = contenido.lineas[i];
        if (linea.tipo == TipoLinea::Seccion) {
            if (dentro)
                break;
            dentro = mismoNombre(linea.nombre, section);
            if (dentro)
                insertar = qsizetype(i) + 1;
        } else if (dentro && !decodificar(linea.bruta).trimmed().isEmpty()) {
            insertar = qsizetype(i) + 1;
        }
    }
    std::vector<Linea> nuevas;
    if (insertar < 0) {
        nuevas.push_back(nuevaLinea(u'[' + section + u']', contenido.saltoWindows));
        insertar = qsizetype(contenido.lineas.size());
    }
    nuevas.push_back(nuevaLinea(key + u'=' + value, contenido.saltoWindows));
    if (insertar == qsizetype(contenido.lineas.size()) && !contenido.terminaEnSalto) {
        contenido.lineas.back().conRetorno = contenido.saltoWindows;
        contenido.terminaEnSalto = true;
    }
    contenido.lineas.insert(contenido.lineas.begin() + insertar, nuevas.begin(), nuevas.end());
}

// Removes every occurrence of the key; whether there was one.
bool quitarClave(Contenido& contenido, const QString& section, const QString& key)
{
    bool borrada = false;
    for (qsizetype i; (i = buscarClave(contenido, section, key)) >= 0;) {
        const bool ultima = size_t(i) + 1 == contenido.lineas.size();
        contenido.lineas.erase(contenido.lineas.begin() + i);
        if (ultima)
            contenido.terminaEnSalto = true;
        borrada = true;
    }
    return borrada;
}

} // namespace

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    return applyChanges({Change{section, key, value}});
}

bool IniFile::deleteKey(const QString& section, const QString& key)
{
    return applyChanges({Change{section, key, std::nullopt}});
}

bool IniFile::applyChanges(const std::vector<Change>& changes)
{
    error_.clear();
    bool escribe = false;
    for (const Change& c : changes) {
        if (!c.value)
            continue;
        escribe = true;
        if (!nombreValido(c.section, false) || !nombreValido(c.key, true) || c.value->contains(u'\n') ||
            c.value->contains(u'\r')) {
            error_ = QStringLiteral("Unable to write to %1: a name or the value cannot be stored on one line")
                         .arg(fileName_);
            return false;
        }
    }
    const QString destino = QFileInfo(fileName_).canonicalFilePath();
    if (destino.isEmpty() || !esFichero(destino)) {
        // Removing keys of a missing file is no error.
        if (!escribe)
            return true;
        error_ = QStringLiteral("Unable to write to %1: the file does not exist").arg(fileName_);
        return false;
    }
    BloqueoCarpeta bloqueo(QFileInfo(destino).absolutePath());
    if (!bloqueo.permiteEscribir()) {
        error_ = QStringLiteral("Unable to write to %1: another program keeps it locked").arg(fileName_);
        return false;
    }
    bool completo = false;
    const std::optional<QByteArray> datos = leerBytes(destino, &completo);
    if (!datos || !completo) {
        error_ = QStringLiteral("Unable to write to %1").arg(fileName_);
        return false;
    }
    Contenido contenido = analizar(*datos);
    bool cambiado = false;
    for (const Change& c : changes) {
        if (c.value) {
            ponerClave(contenido, c.section, c.key, *c.value);
            cambiado = true;
        } else {
            cambiado = quitarClave(contenido, c.section, c.key) || cambiado;
        }
    }
    return !cambiado || replaceContent(serializar(contenido));
}

bool IniFile::replaceContent(const QByteArray& content)
{
    // A file without write permission is left alone, whoever runs the program.
    const QFileInfo info(fileName_);
    if (!info.isWritable() || !(info.permissions() & QFile::WriteOwner)) {
        error_ = QStringLiteral("Unable to write to %1").arg(fileName_);
        return false;
    }
    // Written beside the file, synced and renamed over it: readers, and a file left by a program killed
    // on the way, see the old or the new file, never half. Every write is checked: a short write (a full
    // disk, a file-size limit) leaves the old file and reports the failure.
    const QByteArray destino = QFile::encodeName(QFileInfo(fileName_).canonicalFilePath());
    const auto fallo = [this] {
        error_ = QStringLiteral("Unable to write to %1").arg(fileName_);
        return false;
    };
    struct stat original {};
    if (destino.isEmpty() || ::stat(destino.constData(), &original) != 0)
        return fallo();
    QByteArray temporal = destino + ".XXXXXX";
    const int fd = ::mkostemp(temporal.data(), O_CLOEXEC);
    if (fd < 0)
        return fallo();
    bool bien = ::fchmod(fd, original.st_mode & 07777) == 0;
    if (bien && ::geteuid() == 0)
        bien = ::fchown(fd, original.st_uid, original.st_gid) == 0;
    for (qsizetype hecho = 0; bien && hecho < content.size();) {
        const ssize_t n = ::write(fd, content.constData() + hecho, size_t(content.size() - hecho));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            bien = false;
        else
            hecho += n;
    }
    bien = bien && ::fsync(fd) == 0;
    bien = ::close(fd) == 0 && bien;
    if (!bien || ::rename(temporal.constData(), destino.constData()) != 0) {
        ::unlink(temporal.constData());
        return fallo();
    }
    return true;
}

} // namespace korvex
