// Hardware identification for the session-trace header: processor, firmware identifier, memory, disk,
// network adapters, graphics adapter and operating system, read from /proc, /sys and Qt. Every
// operation ends with a usable value (empty text, 0) when its source cannot be read, for instance
// because it needs rights the process does not have.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace korvex {

// Firmware identification from the SMBIOS tables. Created for one call.
class TBios {
public:
    // SMBIOS system UUID as 32 upper-case hexadecimal digits in table order, or empty.
    QString obtenerIdBios();
    // Serial number of the root file system as "XXXX-XXXX", or empty.
    QString obteneridHd();

    // The identifier found in an SMBIOS structure table (the bytes of the table, starting at its first
    // structure): the UUID of the first type-1 structure of at least 25 bytes, empty when there is none
    // or when it is all 0x00 or all 0xFF.
    static QString idDeTablaSMBIOS(const QByteArray& tabla);
    // The identifier found in an image of the firmware area that starts at physical address base: the
    // "_SM_" entry point is searched on 16-byte boundaries, checked, and its structure table walked.
    static QString idDeImagenROM(const QByteArray& imagen, uint32_t base = 0xE0000);
    // A 32-bit volume serial number as eight upper-case hexadecimal digits with "-" after the fourth.
    static QString formatearSerieVolumen(uint32_t serie);
};

// A network adapter as the trace lists it.
struct TAdaptadorRed {
    QString descripcion;
    QByteArray mac; // raw hardware address, empty when there is none
};

namespace hardware {

QString obtenerProcesador();
QString obtenerIdBios();
// Installed physical memory in GiB, 0 when unknown.
double obtenerMemoriaFisica();
QString obtenerNumeroSerieDisco();
QString obtenerAdaptadoresRed();
QString obtenerTarjetaGrafica();
QString obtenerVersionWindows();

// The text of obtenerProcesador from the content of /proc/cpuinfo.
QString procesadorDeCpuinfo(const QString& cpuinfo);
// The adapter list as the trace shows it: one "- Driver: ... | MAC:AA-BB-..." line per adapter, each
// ended by CR LF; "- no entries." when there are none.
QString formatearAdaptadoresRed(const std::vector<TAdaptadorRed>& adaptadores);

} // namespace hardware
} // namespace korvex
