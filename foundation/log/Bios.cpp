/*
 * Gathers text and numbers that describe the machine, mixing small reads of /proc and /sys with
 * statvfs, sysinfo and Qt queries. Reading is kept apart from interpreting: leerBios fetches the
 * bytes, and helpers that take the content as a parameter parse or format it, so they work on any
 * supplied data. Both SMBIOS entry routes, the bare table and the firmware image, end in
 * recorrerTabla. Nothing is cached or shared between calls, so the order of calls is free, and a
 * source that fails gives an empty or zero result.
 */
#include "foundation/log/Bios.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QSysInfo>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>

namespace korvex {

namespace {

// Reads a small file of /proc or /sys; empty when it cannot be read (missing, or no rights).
QByteArray leerBios(const QString& ruta, qint64 max = 1 << 20)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(max);
}

QString leerTexto(const QString& ruta)
{
    // The trim removes the newline that ends a sysfs attribute, which would otherwise end up
    // inside the assembled texts.
    return QString::fromUtf8(leerBios(ruta, 4096)).trimmed();
}

uint8_t byteEn(const QByteArray& b, qsizetype i)
{
    // Plain char may be signed: without the cast a byte 0xFF would widen to -1 and spoil lengths,
    // sums and shifts. The caller must keep i inside the array.
    return static_cast<uint8_t>(b[i]);
}

// Checksum rule of the SMBIOS entry point: the n bytes, checksum byte included, add up to 0 modulo
// 256. The caller guarantees that the range lies inside b.
bool sumaCero(const QByteArray& b, qsizetype desde, qsizetype n)
{
    uint8_t suma = 0;
    for (qsizetype i = 0; i < n; ++i)
        suma = static_cast<uint8_t>(suma + byteEn(b, desde + i));
    return suma == 0;
}

// Walks the structures of an SMBIOS table held in bytes [inicio, fin) of datos.
QString recorrerTabla(const QByteArray& datos, qsizetype inicio, qsizetype fin)
{
    QString id;
    qsizetype pos = inicio;
    // A structure starts with a 4-byte header, so fewer remaining bytes cannot hold another one.
    while (pos + 4 <= fin) {
        const uint8_t tipo = byteEn(datos, pos);
        const uint8_t largo = byteEn(datos, pos + 1);
        if (largo < 4)
            break; // malformed structure: nothing further can be trusted
        // The UUID occupies offsets 8 to 23, hence the check that 24 bytes lie before fin even
        // when the declared length promises them.
        if (tipo == 1 && largo >= 25 && pos + 24 <= fin) {
            const QByteArray uuid = datos.mid(pos + 8, 16);
            // By the SMBIOS standard these two patterns mean that no UUID is set, so they must not
            // pass as an identifier.
            if (uuid == QByteArray(16, '\0') || uuid == QByteArray(16, '\xFF'))
                id.clear();
            else
                id = QString::fromLatin1(uuid.toHex().toUpper());
        }
        if (tipo == 127)
            break;
        // Step over the formatted area, then the strings up to and over their closing pair of zeros.
        qsizetype sig = pos + largo;
        // With pos 0, largo 27 and the one string "AB", the zeros lie at 29 and 30: the scan stops
        // at 29 and the next structure starts at 31. A structure without strings has its pair
        // directly after the formatted area.
        while (sig + 1 < fin && !(datos[sig] == '\0' && datos[sig + 1] == '\0'))
            ++sig;
        sig += 2;
        while (sig < fin && datos[sig] == '\0')
            ++sig;
        if (sig <= pos)
            break;
        pos = sig;
    }
    return id;
}

} // namespace

QString TBios::idDeTablaSMBIOS(const QByteArray& tabla)
{
    return recorrerTabla(tabla, 0, tabla.size());
}

QString TBios::idDeImagenROM(const QByteArray& imagen, uint32_t base)
{
    const qsizetype n = imagen.size();
    for (qsizetype off = 0; off + 31 <= n; off += 16) {
        // The length byte must be 31 and two checksums must hold, one over all 31 bytes and one
        // over the 15 from "_DMI_" on, so a chance "_SM_" in the image is passed over.
        if (!imagen.mid(off, 4).startsWith("_SM_") || byteEn(imagen, off + 5) != 31 || !sumaCero(imagen, off, 31) ||
            imagen.mid(off + 16, 5) != "_DMI_" || !sumaCero(imagen, off + 16, 15))
            continue;
        // Both fields are little-endian: bytes 34 12 at offset 22 give a table length of 0x1234.
        const uint32_t largo = byteEn(imagen, off + 22) | (byteEn(imagen, off + 23) << 8);
        const uint32_t dir = byteEn(imagen, off + 24) | (byteEn(imagen, off + 25) << 8) |
                             (byteEn(imagen, off + 26) << 16) | (static_cast<uint32_t>(byteEn(imagen, off + 27)) << 24);
        // The address is compared with base first because the unsigned subtraction would wrap
        // below it. For base 0xE0000, address 0xE1000 becomes image offset 0x1000.
        if (dir < base || dir - base >= static_cast<uint32_t>(n))
            return {};
        const qsizetype inicio = dir - base;
        return recorrerTabla(imagen, inicio, std::min<qsizetype>(n, inicio + largo));
    }
    return {};
}

QString TBios::formatearSerieVolumen(uint32_t serie)
{
    // Padding to eight digits keeps the dash in place: 0x1A2B3C becomes "001A2B3C", then
    // "001A-2B3C".
    const QString hex = QString("%1").arg(serie, 8, 16, QChar('0')).toUpper();
    return hex.left(4) + "-" + hex.mid(4);
}

QString TBios::obtenerIdBios()
{
    // The kernel exposes the raw structure table; it is readable by root only, so an ordinary user
    // gets the empty identifier.
    const QByteArray tabla = leerBios("/sys/firmware/dmi/tables/DMI", 1 << 22);
    return tabla.isEmpty() ? QString() : idDeTablaSMBIOS(tabla);
}

QString TBios::obteneridHd()
{
    struct statvfs st {};
    if (::statvfs("/", &st) != 0)
        return {};
    return formatearSerieVolumen(static_cast<uint32_t>(st.f_fsid & 0xFFFFFFFFu));
}

namespace hardware {

QString procesadorDeCpuinfo(const QString& cpuinfo)
{
    QString vendedor, modelo;
    for (const QString& linea : cpuinfo.split('\n')) {
        const qsizetype dos = linea.indexOf(':');
        if (dos < 0)
            continue;
        const QString clave = linea.left(dos).trimmed();
        const QString valor = linea.mid(dos + 1).trimmed();
        // The keys repeat for each logical processor, so only the first non-empty value counts.
        // Splitting at the first colon keeps later colons in the value.
        if (clave == "vendor_id" && vendedor.isEmpty())
            vendedor = valor;
        else if (clave == "model name" && modelo.isEmpty())
            modelo = valor;
    }
    if (vendedor.isEmpty() || modelo.isEmpty())
        return vendedor + modelo;
    return vendedor + " " + modelo;
}

QString obtenerProcesador()
{
    return procesadorDeCpuinfo(QString::fromUtf8(leerBios("/proc/cpuinfo")));
}

QString obtenerIdBios()
{
    try {
        TBios bios;
        return bios.obtenerIdBios();
    } catch (...) {
        return {};
    }
}

double obtenerMemoriaFisica()
{
    struct sysinfo si {};
    if (::sysinfo(&si) != 0)
        return 0;
    // totalram counts units of mem_unit bytes; widening before the product avoids overflow where
    // long has 32 bits. 4194304 units of 4096 bytes give 16.0 GiB.
    const uint64_t bytes = static_cast<uint64_t>(si.totalram) * si.mem_unit;
    return static_cast<double>(bytes) / 1073741824.0;
}

QString obtenerNumeroSerieDisco()
{
    const QDir bloques("/sys/block");
    const QStringList nombres = bloques.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString& n : nombres) {
        // Loop, RAM, device-mapper, software RAID and optical devices are left out; of the rest,
        // in name order, the first one with a readable serial number wins.
        if (n.startsWith("loop") || n.startsWith("ram") || n.startsWith("zram") || n.startsWith("dm-") ||
            n.startsWith("md") || n.startsWith("sr"))
            continue;
        const QString disp = bloques.filePath(n) + "/device/";
        QString serie = leerTexto(disp + "serial");
        if (serie.isEmpty()) {
            // SCSI/SATA: unit serial number page (4-byte page header, then the text); root only.
            const QByteArray pagina = leerBios(disp + "vpd_pg80", 4096);
            if (pagina.size() > 4)
                serie = QString::fromLatin1(pagina.mid(4)).trimmed();
        }
        if (!serie.isEmpty())
            return serie;
    }
    return {};
}

QString formatearAdaptadoresRed(const std::vector<TAdaptadorRed>& adaptadores)
{
    QStringList lineas;
    for (const TAdaptadorRed& a : adaptadores) {
        QString mac;
        if (a.mac.isEmpty()) {
            mac = "000000000000";
        } else {
            QStringList partes;
            for (char b : a.mac)
                partes << QString("%1").arg(static_cast<uint8_t>(b), 2, 16, QChar('0')).toUpper();
            // Bytes 00 1B 2C give "00-1B-2C", while a missing address is shown as twelve zeros
            // without dashes.
            mac = partes.join('-');
        }
        lineas << "Driver: " + a.descripcion + " | MAC:" + mac;
    }
    if (lineas.isEmpty())
        lineas << "no entries.";
    QString resultado;
    for (const QString& l : lineas)
        resultado += "- " + l + "\r\n";
    return resultado;
}

QString obtenerAdaptadoresRed()
{
    std::vector<TAdaptadorRed> lista;
    for (const QNetworkInterface& ni : QNetworkInterface::allInterfaces()) {
        if (ni.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        TAdaptadorRed a;
        a.descripcion = ni.humanReadableName();
        const QString driver = QFileInfo("/sys/class/net/" + ni.name() + "/device/driver").symLinkTarget();
        if (!driver.isEmpty())
            a.descripcion += " (" + QFileInfo(driver).fileName() + ")";
        for (const QString& parte : ni.hardwareAddress().split(':', Qt::SkipEmptyParts)) {
            bool ok = false;
            const uint v = parte.toUInt(&ok, 16);
            if (ok)
                a.mac.append(static_cast<char>(v));
        }
        // An all-zero address counts as none; otherwise it would be listed as dashed zeros instead
        // of the undashed form.
        if (a.mac == QByteArray(a.mac.size(), '\0'))
            a.mac.clear();
        lista.push_back(a);
    }
    return formatearAdaptadoresRed(lista);
}

QString obtenerTarjetaGrafica()
{
    // A display controller: DRM cards first, then any PCI device of the display class (0x03xxxx).
    auto describir = [](const QString& disp) {
        const QString vendor = leerTexto(disp + "/vendor").remove("0x");
        const QString device = leerTexto(disp + "/device").remove("0x");
        // An empty result tells the DRM loop to try the next card. Otherwise vendor 0x1234, device
        // 0x5678 and driver "abc" give "abc [1234:5678]".
        if (vendor.isEmpty())
            return QString();
        const QString driver = QFileInfo(QFileInfo(disp + "/driver").symLinkTarget()).fileName();
        const QString id = "[" + vendor + ":" + device + "]";
        return driver.isEmpty() ? id : driver + " " + id;
    };
    const QDir drm("/sys/class/drm");
    for (const QString& c : drm.entryList({"card*"}, QDir::Dirs | QDir::System, QDir::Name)) {
        if (c.contains('-'))
            continue; // connectors such as card0-HDMI-A-1
        const QString d = describir(drm.filePath(c) + "/device");
        if (!d.isEmpty())
            return d;
    }
    const QDir pci("/sys/bus/pci/devices");
    for (const QString& p : pci.entryList(QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        if (leerTexto(pci.filePath(p) + "/class").startsWith("0x03"))
            return describir(pci.filePath(p));
    }
    return {};
}

QString obtenerVersionWindows()
{
    // Describes the running system, whatever its platform; the kernel type and version, with the
    // closing full stop, are added only when Qt reports a version.
    const QString nombre = QSysInfo::prettyProductName();
    QString texto = (nombre.isEmpty() || QSysInfo::productType() == "unknown") ? QString("UNKNOWN") : nombre;
    const QString nucleo = QSysInfo::kernelVersion();
    if (!nucleo.isEmpty())
        texto += " (" + QSysInfo::kernelType() + " " + nucleo + ").";
    return texto;
}

} // namespace hardware
} // namespace korvex
