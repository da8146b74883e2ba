/*
 * Appends session records to one process-wide trace file through a plain file descriptor. The
 * record writers end in header() or event(), which count the call and hand the fields, as ordered
 * lists, to the single TraceWriter; it encodes them with encodeRecord and writes them under its
 * mutex. create() and change() prepare a new descriptor without touching the current one and pass
 * it to adopt() only once it is ready. Until one of them has succeeded, and again after
 * closeTrace(), records are dropped with result 0.
 */
#include "platform/maker/trace/SessionTrace.h"

#include "platform/maker/trace/TraceFile.h"

#include <QDateTime>
#include <QFile>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace korvex {

namespace {

using trace::RecordKind;
using namespace vqgesRT102;

// Atomic because it is incremented outside the writer's lock. Failed creations and dropped records
// count too; closeTrace and currentTraceFile do not.
std::atomic<uint64_t> g_calls{0};

// Writes all bytes, retrying short writes and interrupted calls.
bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // With 100 bytes to go and 60 accepted, the next round starts at byte 60 with 40 left. A
        // false result can therefore leave the first part in the file.
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Reads errno at the moment of the call, so it must run before any cleanup that could change it.
QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The one open trace file of the process.
class TraceWriter {
public:
    ~TraceWriter() { close(); }

    void create(const QString& fichero, uint8_t modo)
    {
        const QByteArray path = QFile::encodeName(fichero);
        // O_EXCL makes an existing file an error, so the unlink further down can only remove a
        // file that this call created.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0)
            throw ETrace(QString("cannot create trace file %1: %2").arg(fichero, errnoText()));
        const QByteArray header = trace::encodeHeader(modo);
        if (!writeAll(fd, header.constData(), static_cast<size_t>(header.size()))) {
            // Taken before close and unlink, which may overwrite errno. The file is removed
            // because its name would otherwise block the next attempt.
            const QString why = errnoText();
            ::close(fd);
            ::unlink(path.constData());
            throw ETrace(QString("cannot write trace file %1: %2").arg(fichero, why));
        }
        adopt(fd, fichero);
    }

    void change(const QString& fichero)
    {
        const QByteArray path = QFile::encodeName(fichero);
        // Opened without O_APPEND, since a header repair has to write at offset 0; the flag is
        // added once the file is in order.
        const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            throw ETrace(QString("cannot open trace file %1: %2").arg(fichero, errnoText()));
        try {
            QFile f;
            // DontCloseHandle leaves fd with this function: f.close() and the destructor of f keep
            // it open for the repair and for adopt().
            if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
                throw ETrace(QString("cannot read trace file %1").arg(fichero));
            const trace::TraceContents contents = trace::parseTrace(f.readAll(), fichero);
            f.close();
            // A file cut inside its header gets its header again; a torn last record is cut off, so
            // that the records appended now are readable after it.
            if (contents.validBytes < trace::kHeaderSize) {
                const QByteArray header = trace::encodeHeader(2);
                // The read moved the offset to the end of the file, so it is set back to 0 after
                // truncating; otherwise the new header would land behind a gap of zero bytes. A
                // 10-byte file that matches the magic comes here with validBytes 0.
                if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0 ||
                    !writeAll(fd, header.constData(), static_cast<size_t>(header.size())))
                    throw ETrace(QString("cannot repair trace file %1: %2").arg(fichero, errnoText()));
            } else if (contents.tornBytes > 0 && ::ftruncate(fd, contents.validBytes) != 0) {
                throw ETrace(QString("cannot repair trace file %1: %2").arg(fichero, errnoText()));
            }
            // From here on each write goes to the current end of the file, whatever offset the
            // read left. That matters after a torn tail was cut, when the offset lies beyond the
            // new end.
            const int flags = ::fcntl(fd, F_GETFL);
            if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_APPEND) != 0)
                throw ETrace(QString("cannot open trace file %1 for appending: %2").arg(fichero, errnoText()));
        } catch (...) {
            ::close(fd);
            throw;
        }
        adopt(fd, fichero);
    }

    int32_t append(RecordKind kind, const std::vector<int32_t>& ints, const QStringList& texts)
    {
        // Time stamping and encoding happen before the lock to keep it short. Two threads can
        // therefore reach the file in the opposite order of their time stamps.
        const QByteArray rec = trace::encodeRecord(static_cast<uint8_t>(kind),
                                                   QDateTime::currentMSecsSinceEpoch(), ints, texts);
        std::lock_guard lock(mutex_);
        if (fd_ < 0)
            return 0;
        return writeAll(fd_, rec.constData(), static_cast<size_t>(rec.size())) ? 1 : -1;
    }

    void close()
    {
        std::lock_guard lock(mutex_);
        if (fd_ >= 0) {
            ::fdatasync(fd_);
            ::close(fd_);
        }
        // Resetting to -1 makes append() return 0 and lets close() run again harmlessly, as it
        // does from the destructor after closeTrace().
        fd_ = -1;
        name_.clear();
    }

    QString name()
    {
        std::lock_guard lock(mutex_);
        return name_;
    }

private:
    // Takes ownership of fd. The old file is flushed, closed and replaced under one lock, so a
    // concurrent append() goes whole to either the old or the new file.
    void adopt(int fd, const QString& name)
    {
        std::lock_guard lock(mutex_);
        if (fd_ >= 0) {
            ::fdatasync(fd_);
            ::close(fd_);
        }
        fd_ = fd;
        name_ = name;
    }

    std::mutex mutex_;
    int fd_ = -1;
    QString name_;
};

TraceWriter& writer()
{
    // Created on first use, with initialisation that the language makes thread-safe; its
    // destructor closes the open trace at normal process exit.
    static TraceWriter w;
    return w;
}

// Header records carry no integers, so their integer count is 0. The texts are stored without
// names and must follow the order of textFieldNames for the same kind.
int32_t header(RecordKind kind, const QStringList& texts)
{
    ++g_calls;
    return writer().append(kind, {}, texts);
}

// The order is part of the format: formatRecord names the values by position from intFieldNames
// and textFieldNames. All nine texts are stored, empty ones included, to keep those positions.
int32_t event(RecordKind kind, const RCOM& r)
{
    ++g_calls;
    return writer().append(kind, {r.tipo, r.nivel, r.id},
                           {r.nombre, r.v1, r.v2, r.v3, r.v4, r.v5, r.v6, r.v7, r.v8});
}

} // namespace

namespace vqgesRT102 {

void createRTCom(QString fichero, uint8_t modo)
{
    ++g_calls;
    writer().create(fichero, modo);
}

void changeRTCOM(QString fichero)
{
    ++g_calls;
    writer().change(fichero);
}

int32_t writeInfoCreacion(RInfoCreacion r)
{
    return header(RecordKind::InfoCreacion, {r.horaCreacion, r.fechaCreacion});
}
int32_t writeInfoSoftware(RInfoSoftware r)
{
    return header(RecordKind::InfoSoftware, {r.versionSoft, r.rutaAplicacion, r.idiomaAplicacion});
}
int32_t writeInfoHardware(RInfoHardware r)
{
    return header(RecordKind::InfoHardware, {r.procesador, r.idBios, r.memoriaFisica, r.SNDiscoDuro,
                                             r.infoAdaptadoresRed, r.tarjetaGrafica});
}
int32_t writeInfoWindows(RInfoWindows r)
{
    return header(RecordKind::InfoWindows, {r.version, r.resolucion});
}
int32_t writeInfoDispositivo(RInfoDispositivo r)
{
    return header(RecordKind::InfoDispositivo, {r.modoComunicacion, r.mac, r.PN, r.FW, r.FW_ARM, r.SN});
}
int32_t writeInfoEmpresa(RInfoEmpresa r)
{
    return header(RecordKind::InfoEmpresa, {r.nombre, r.direccion, r.CIF, r.telefono});
}
int32_t writeInfoUsuario(RInfoUsuario r)
{
    return header(RecordKind::InfoUsuario, {r.id, r.nombre, r.apellidos, r.usuario, r.rol});
}
int32_t writeInfoProyecto(RInfoProyecto r)
{
    return header(RecordKind::InfoProyecto, {r.idProyecto});
}
// Nine texts in the order textFieldNames lists for this kind; swapping two here would show them
// under each other's name.
int32_t writeInfoVersiones(RInfoVersiones r)
{
    return header(RecordKind::InfoVersiones, {r.contenido, r.syssgl, r.managerUpdate, r.vqdes20, r.vqgesRT102,
                                              r.vqgcn25, r.vqwsv27, r.vqra16, r.bdReferencia});
}

// The event writers differ only in the kind stored, which is what tells the records apart when the
// file is read.
int32_t writeProceso(RCOM r) { return event(RecordKind::Proceso, r); }
int32_t writeThread(RCOM r) { return event(RecordKind::Thread, r); }
int32_t writeRequest(RCOM r) { return event(RecordKind::Request, r); }
int32_t writeEstado(RCOM r) { return event(RecordKind::Estado, r); }
int32_t writeTrama(RCOM r) { return event(RecordKind::Trama, r); }
int32_t writeError(RCOM r) { return event(RecordKind::Error, r); }
int32_t writeComentario(RCOM r) { return event(RecordKind::Comentario, r); }
int32_t writeComentarioEspecial(RCOM r) { return event(RecordKind::ComentarioEspecial, r); }
int32_t writeMarcaValidacion(RCOM r) { return event(RecordKind::MarcaValidacion, r); }
int32_t writeInfoErroresDiagnosis(RCOM r) { return event(RecordKind::InfoErroresDiagnosis, r); }
int32_t writeAccion(RCOM r) { return event(RecordKind::Accion, r); }
int32_t writePaso(RCOM r) { return event(RecordKind::Paso, r); }
int32_t writeMedida(RCOM r) { return event(RecordKind::Medida, r); }
int32_t writeInfoConexion(RCOM r) { return event(RecordKind::InfoConexion, r); }

} // namespace vqgesRT102

namespace trace {

void closeTrace()
{
    writer().close();
}

QString currentTraceFile()
{
    // A copy made under the lock, so it stays valid when another thread switches files.
    return writer().name();
}

uint64_t libraryCalls()
{
    return g_calls.load();
}

} // namespace trace
} // namespace korvex
