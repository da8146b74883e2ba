// The ".vtrx" file format, shared by the writer and the readers.
//
// File header (16 bytes): the magic "KVXTRACE", format version (u16), mode (u16), CRC-32 of the
// 12 bytes before it (u32). Then records, appended one after the other:
//   u32 payload length, u32 CRC-32 of the payload, payload
// Payload: u8 kind, i64 time of writing (ms since the epoch, UTC), u8 count of integers, each i32,
// u8 count of texts, each as u32 byte length and UTF-8 bytes. All numbers little-endian.
// A record is valid only when it is whole and its checksum matches, so a record torn by a crash is
// recognised and everything before it stays readable.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace korvex::trace {

inline constexpr char kMagic[8] = {'K', 'V', 'X', 'T', 'R', 'A', 'C', 'E'};
inline constexpr int kHeaderSize = 16;
inline constexpr uint16_t kFormatVersion = 1;
inline constexpr int kFrameSize = 8;
inline constexpr uint32_t kMaxPayload = 64u * 1024u * 1024u;

enum class RecordKind : uint8_t {
    InfoCreacion = 1,
    InfoSoftware = 2,
    InfoHardware = 3,
    InfoWindows = 4,
    InfoDispositivo = 5,
    InfoEmpresa = 6,
    InfoUsuario = 7,
    InfoProyecto = 8,
    InfoVersiones = 9,
    Proceso = 20,
    Thread = 21,
    Request = 22,
    Estado = 23,
    Trama = 24,
    Error = 25,
    Comentario = 26,
    ComentarioEspecial = 27,
    MarcaValidacion = 28,
    InfoErroresDiagnosis = 29,
    Accion = 30,
    Paso = 31,
    Medida = 32,
    InfoConexion = 33,
};

// Name of the kind as the writer function spells it without "write" ("InfoSoftware", "Proceso");
// empty for an unknown kind.
QString recordKindName(uint8_t kind);
// True for the header records (InfoCreacion ... InfoVersiones).
bool isHeaderKind(uint8_t kind);
// Names of the text fields of a kind, in order; event records have nombre, v1 ... v8.
QStringList textFieldNames(uint8_t kind);
// Names of the integer fields: tipo, nivel, id for event records, none for header records.
QStringList intFieldNames(uint8_t kind);

QByteArray encodeHeader(uint16_t mode);
QByteArray encodeRecord(uint8_t kind, int64_t timeMs, const std::vector<int32_t>& ints,
                        const QStringList& texts);

struct TraceRecord {
    uint8_t kind = 0;
    int64_t offset = 0; // file offset of the record's frame
    int64_t timeMs = 0;
    std::vector<int32_t> ints;
    QStringList texts;
};

struct TraceContents {
    uint16_t version = 0;
    uint16_t mode = 0;
    std::vector<TraceRecord> records;
    int64_t validBytes = 0; // header plus every whole record
    int64_t tornBytes = 0;  // bytes after the last whole record (a torn write), 0 when the file is whole
    QString tornReason;
};

// Parses trace bytes. Raises korvex::ETrace with a clear message when the bytes are not a trace file
// (wrong magic, damaged header, unknown format version). A file cut short, even inside its header, reads
// as far as its last whole record.
TraceContents parseTrace(const QByteArray& bytes, const QString& name);
// Reads and parses a file; ETrace when it cannot be read or is not a trace file.
TraceContents readTraceFile(const QString& path);

// One line for a record: its kind, time of writing (UTC) and fields as name="value", every text passed
// through decipher first. Line breaks, tabs, quotes and other control characters are escaped, so a
// record never spans two lines. Header records show every field, event records their integers and
// the texts that are not empty.
QString formatRecord(const TraceRecord& record, const std::function<QString(const QString&)>& decipher);

} // namespace korvex::trace
