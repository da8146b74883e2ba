/*
 * Turns trace records into checksummed byte frames and back, and renders decoded records as text
 * lines. Encoding reserves the frame, appends the payload and then fills in length and checksum.
 * parseTrace checks the header, then walks frame by frame, handing each payload whose checksum
 * matches to decodePayload, and stops at the first one it cannot accept; validBytes then tells a
 * writer where to continue. Fields are stored without names, so the name tables here and the
 * argument order of the record writers must stay in step.
 */
#include "platform/maker/trace/TraceFile.h"

#include "platform/maker/trace/SessionTrace.h"

#include <QDateTime>
#include <QFile>
#include <cstring>
#include <zlib.h>

namespace korvex::trace {

namespace {

// The inner crc32 call with Z_NULL yields zlib's required start value. Writer and reader share
// this function, so both compute the checksum alike.
uint32_t crc(const char* data, size_t size)
{
    return static_cast<uint32_t>(::crc32(::crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data),
                                         static_cast<uInt>(size)));
}

// Low byte first, whatever the byte order of the machine: 0x0102 is stored as 02 01.
void putU16(QByteArray& out, uint16_t v)
{
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}

void putU32(QByteArray& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void putU64(QByteArray& out, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Overwrites four bytes in place, so they must already exist; encodeRecord reserves them with
// putU32(out, 0).
void setU32(QByteArray& out, int at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Inverse of the put functions for n up to 8, starting at the highest byte: 02 01 gives first
// 0x01, then 0x0102. The cast to uint8_t keeps bytes from 0x80 up from being sign-extended where
// char is signed.
uint64_t getLE(const char* p, int n)
{
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(p[i]);
    return v;
}

// Bounded reader over one payload.
class Cursor {
public:
    Cursor(const char* p, size_t n) : p_(p), end_(p + n) {}
    bool take(int n, uint64_t& v)
    {
        // On a failed read neither the position nor v changes.
        if (end_ - p_ < n)
            return false;
        v = getLE(p_, n);
        p_ += n;
        return true;
    }
    bool bytes(size_t n, const char*& out)
    {
        // Compares with the bytes left instead of computing p_ + n, since n may be a length read
        // from the file and could point far outside the buffer.
        if (static_cast<size_t>(end_ - p_) < n)
            return false;
        out = p_;
        p_ += n;
        return true;
    }
    bool atEnd() const { return p_ == end_; }

private:
    const char* p_;
    const char* end_;
};

// Reads the fields in the order encodeRecord writes them; the shortest payload is 11 bytes (1 + 8
// + 1 + 1, both counts 0). On false r may be partly filled, and parseTrace discards it.
bool decodePayload(const char* p, size_t n, TraceRecord& r)
{
    Cursor c(p, n);
    uint64_t v = 0;
    if (!c.take(1, v))
        return false;
    r.kind = static_cast<uint8_t>(v);
    if (!c.take(8, v))
        return false;
    r.timeMs = static_cast<int64_t>(v);
    if (!c.take(1, v))
        return false;
    const int nInts = static_cast<int>(v);
    for (int i = 0; i < nInts; ++i) {
        if (!c.take(4, v))
            return false;
        // Goes through uint32_t to restore the sign: FF FF FF FF comes back as -1.
        r.ints.push_back(static_cast<int32_t>(static_cast<uint32_t>(v)));
    }
    if (!c.take(1, v))
        return false;
    const int nTexts = static_cast<int>(v);
    for (int i = 0; i < nTexts; ++i) {
        if (!c.take(4, v))
            return false;
        const char* s = nullptr;
        if (!c.bytes(v, s))
            return false;
        r.texts.append(QString::fromUtf8(s, static_cast<qsizetype>(v)));
    }
    // Bytes left over after the last text mean that the counts do not describe the payload, so the
    // record is refused.
    return c.atEnd();
}

const QStringList kEventTexts = {"nombre", "v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8"};

} // namespace

// An empty result doubles as the test for an unknown kind in textFieldNames, intFieldNames and
// formatRecord. A new RecordKind needs a case here, or its fields lose their names.
QString recordKindName(uint8_t kind)
{
    switch (static_cast<RecordKind>(kind)) {
    case RecordKind::InfoCreacion: return "InfoCreacion";
    case RecordKind::InfoSoftware: return "InfoSoftware";
    case RecordKind::InfoHardware: return "InfoHardware";
    case RecordKind::InfoWindows: return "InfoWindows";
    case RecordKind::InfoDispositivo: return "InfoDispositivo";
    case RecordKind::InfoEmpresa: return "InfoEmpresa";
    case RecordKind::InfoUsuario: return "InfoUsuario";
    case RecordKind::InfoProyecto: return "InfoProyecto";
    case RecordKind::InfoVersiones: return "InfoVersiones";
    case RecordKind::Proceso: return "Proceso";
    case RecordKind::Thread: return "Thread";
    case RecordKind::Request: return "Request";
    case RecordKind::Estado: return "Estado";
    case RecordKind::Trama: return "Trama";
    case RecordKind::Error: return "Error";
    case RecordKind::Comentario: return "Comentario";
    case RecordKind::ComentarioEspecial: return "ComentarioEspecial";
    case RecordKind::MarcaValidacion: return "MarcaValidacion";
    case RecordKind::InfoErroresDiagnosis: return "InfoErroresDiagnosis";
    case RecordKind::Accion: return "Accion";
    case RecordKind::Paso: return "Paso";
    case RecordKind::Medida: return "Medida";
    case RecordKind::InfoConexion: return "InfoConexion";
    }
    return {};
}

// A range test, so header kinds must stay contiguous: 1 to 9 are headers, 20 (Proceso) is not.
bool isHeaderKind(uint8_t kind)
{
    return kind >= static_cast<uint8_t>(RecordKind::InfoCreacion) &&
           kind <= static_cast<uint8_t>(RecordKind::InfoVersiones);
}

QStringList textFieldNames(uint8_t kind)
{
    switch (static_cast<RecordKind>(kind)) {
    case RecordKind::InfoCreacion: return {"horaCreacion", "fechaCreacion"};
    case RecordKind::InfoSoftware: return {"versionSoft", "rutaAplicacion", "idiomaAplicacion"};
    case RecordKind::InfoHardware:
        return {"procesador", "idBios", "memoriaFisica", "SNDiscoDuro", "infoAdaptadoresRed", "tarjetaGrafica"};
    case RecordKind::InfoWindows: return {"version", "resolucion"};
    case RecordKind::InfoDispositivo: return {"modoComunicacion", "mac", "PN", "FW", "FW_ARM", "SN"};
    case RecordKind::InfoEmpresa: return {"nombre", "direccion", "CIF", "telefono"};
    case RecordKind::InfoUsuario: return {"id", "nombre", "apellidos", "usuario", "rol"};
    case RecordKind::InfoProyecto: return {"idProyecto"};
    case RecordKind::InfoVersiones:
        return {"contenido", "syssgl",  "managerUpdate", "vqdes20",     "vqgesRT102",
                "vqgcn25",   "vqwsv27", "vqra16",        "bdReferencia"};
    default: break;
    }
    // Known kinds without a list of their own are events and share kEventTexts; an unknown kind
    // gets no names.
    return recordKindName(kind).isEmpty() ? QStringList() : kEventTexts;
}

QStringList intFieldNames(uint8_t kind)
{
    if (isHeaderKind(kind) || recordKindName(kind).isEmpty())
        return {};
    return {"tipo", "nivel", "id"};
}

QByteArray encodeHeader(uint16_t mode)
{
    QByteArray out(kMagic, sizeof kMagic);
    putU16(out, kFormatVersion);
    putU16(out, mode);
    // The checksum covers the 12 bytes written so far (8 magic, 2 version, 2 mode); its own 4
    // bring the header to kHeaderSize.
    putU32(out, crc(out.constData(), static_cast<size_t>(out.size())));
    return out;
}

QByteArray encodeRecord(uint8_t kind, int64_t timeMs, const std::vector<int32_t>& ints, const QStringList& texts)
{
    QByteArray out;
    out.reserve(64 + texts.size() * 32);
    putU32(out, 0); // length, filled below
    putU32(out, 0); // checksum, filled below
    out.append(static_cast<char>(kind));
    putU64(out, static_cast<uint64_t>(timeMs));
    // The count takes one byte, so a record can hold at most 255 integers; the same limit applies
    // to the texts below.
    out.append(static_cast<char>(ints.size()));
    for (int32_t v : ints)
        putU32(out, static_cast<uint32_t>(v));
    out.append(static_cast<char>(texts.size()));
    for (const QString& t : texts) {
        const QByteArray u = t.toUtf8();
        // The length is in UTF-8 bytes, not characters: a text of one "ñ" has length 2.
        putU32(out, static_cast<uint32_t>(u.size()));
        out.append(u);
    }
    // The frame is not part of the length. A record without integers and with the single text "ab"
    // has a payload of 17 bytes (1 + 8 + 1 + 1 + 4 + 2) and takes 25 in the file.
    const auto payload = static_cast<size_t>(out.size() - kFrameSize);
    setU32(out, 0, static_cast<uint32_t>(payload));
    setU32(out, 4, crc(out.constData() + kFrameSize, payload));
    return out;
}

TraceContents parseTrace(const QByteArray& bytes, const QString& name)
{
    TraceContents result;
    const char* data = bytes.constData();
    const auto size = static_cast<int64_t>(bytes.size());

    // Header. A file shorter than its header is a trace cut before its first record when what is there
    // agrees with the magic; anything else is not a trace.
    if (size == 0) {
        result.tornReason = "empty file";
        return result;
    }
    // Compares only as much of the magic as the file has: five bytes "KVXTR" pass as a cut trace,
    // while five other bytes raise ETrace.
    const int64_t magicPart = std::min<int64_t>(size, sizeof kMagic);
    if ( std::memcmp(data, kMagic, static_cast<size_t>(magicPart)) != 0)
        throw ETrace(QString("%1 is not a session trace file (no trace header)").arg(name));
    // validBytes stays 0 here, which tells the writer's change() to write a new header.
    if (size < kHeaderSize) {
        result.tornBytes = size;
        result.tornReason = "file ends inside the header";
        return result;
    }
    // Checked before version and mode are used, so a damaged version field is reported as damage
    // and not as an unknown version.
    if (getLE(data + 12, 4) != crc(data, 12))
        throw ETrace(QString("%1 is not a session trace file (damaged trace header)").arg(name));
    result.version = static_cast<uint16_t>(getLE(data + 8, 2));
    result.mode = static_cast<uint16_t>(getLE(data + 10, 2));
    if (result.version != kFormatVersion)
        throw ETrace(QString("%1 has trace format version %2, this reader knows version %3")
                         .arg(name)
                         .arg(result.version)
                         .arg(kFormatVersion));

    int64_t pos = kHeaderSize;
    // At the top of each round pos is the end of the last accepted record. Since a damaged frame
    // gives no reliable start for the next one, any failure ends the walk.
    while (pos < size) {
        if (size - pos < kFrameSize) {
            result.tornReason = "file ends inside a record frame";
            break;
        }
        const uint64_t len = getLE(data + pos, 4);
        const uint64_t sum = getLE(data + pos + 4, 4);
        if (len > kMaxPayload) {
            result.tornReason = "record length out of range";
            break;
        }
        // The frame check above keeps the left side from going negative, which the unsigned
        // comparison needs. Passing it also guarantees that crc and decodePayload stay inside the
        // buffer.
        if (static_cast<uint64_t>(size - pos - kFrameSize) < len) {
            result.tornReason = "file ends inside a record";
            break;
        }
        const char* payload = data + pos + kFrameSize;
        if (crc(payload, len) != sum) {
            result.tornReason = "record checksum mismatch";
            break;
        }
        TraceRecord r;
        r.offset = pos;
        if (!decodePayload(payload, len, r)) {
            result.tornReason = "malformed record";
            break;
        }
        result.records.push_back(std::move(r));
        pos += kFrameSize + static_cast<int64_t>(len);
    }
    // With a 16-byte header, one 25-byte record and 5 stray bytes, pos is 41 and size 46, so
    // validBytes is 41 and tornBytes 5.
    result.validBytes = pos;
    result.tornBytes = size - pos;
    return result;
}

TraceContents readTraceFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ETrace(QString("cannot open trace file %1: %2").arg(path, f.errorString()));
    const QByteArray bytes = f.readAll();
    // readAll returns whatever it got, so a read error shows only here; without the check it would
    // look like a cut file.
    if (f.error() != QFileDevice::NoError)
        throw ETrace(QString("cannot read trace file %1: %2").arg(path, f.errorString()));
    return parseTrace(bytes, path);
}

namespace {

QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    for (const QChar c : text) {
        switch (c.unicode()) {
        // The backslash is escaped as well, so a literal \n in a text stays distinguishable from a
        // line break.
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::LineSeparator ||
                c == QChar::ParagraphSeparator)
                out += QString("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
            else
                out += c;
        }
    }
    return out;
}

} // namespace

QString formatRecord(const TraceRecord& record, const std::function<QString(const QString&)>& decipher)
{
    QString name = recordKindName(record.kind);
    // An unknown kind is still printed, for example as "kind12", with its values named i0, i1 and
    // t0, t1 by position.
    if (name.isEmpty())
        name = QString("kind%1").arg(record.kind);
    QString line = QDateTime::fromMSecsSinceEpoch(record.timeMs, Qt::UTC).toString(Qt::ISODateWithMs) +
                   " " + name;
    const QStringList intNames = intFieldNames(record.kind);
    for (size_t i = 0; i < record.ints.size(); ++i) {
        const QString field = static_cast<qsizetype>(i) < intNames.size() ? intNames[static_cast<qsizetype>(i)]
                                                                          : QString("i%1").arg(i);
        line += QString(" %1=%2").arg(field).arg(record.ints[i]);
    }
    const QStringList textNames = textFieldNames(record.kind);
    const bool header = isHeaderKind(record.kind);
    for (qsizetype i = 0; i < record.texts.size(); ++i) {
        // An empty decipher function leaves the texts as stored. The test for empty event texts
        // follows deciphering, so it judges the text that would be shown.
        const QString text = decipher ? decipher(record.texts[i]) : record.texts[i];
        if (!header && text.isEmpty())
            continue;
        const QString field = i < textNames.size() ? textNames[i] : QString("t%1").arg(i);
        // The two-argument form of arg replaces both places in one pass; chained calls could take
        // a "%1" or "%2" inside the text for a placeholder.
        line += QString(" %1=\"%2\"").arg(field, escaped(text));
    }
    return line;
}

} // namespace korvex::trace
