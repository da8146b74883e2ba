// Hardware identification: the SMBIOS walk, the text formats, and the live sources never failing.
#include "foundation/log/Bios.h"

#include <gtest/gtest.h>

using namespace korvex;

namespace {

// One SMBIOS structure: header, formatted area of `largo` bytes, strings, closing zeros.
QByteArray estructura(uint8_t tipo, uint8_t largo, const QByteArray& area, const QByteArray& textos = {})
{
    // The length byte counts the four header bytes too, so the area is cut or zero-filled to largo
    // - 4. The handle is 0x1234, low byte first. Two zeros close a structure even when it has no
    // strings.
    QByteArray s;
    s.append(char(tipo)).append(char(largo)).append('\x34').append('\x12');
    s.append(area.left(largo - 4).leftJustified(largo - 4, '\0'));
    s.append(textos.isEmpty() ? QByteArray(2, '\0') : textos + QByteArray(2, '\0'));
    return s;
}

QByteArray sistema(const QByteArray& uuid, uint8_t largo = 27)
{
    // Four header bytes and four filler bytes put the UUID at offsets 8 to 23. The default length
    // of 27 leaves three zero bytes after it.
    return estructura(1, largo, QByteArray(4, '\x01') + uuid, "Maker\0Model");
}

const QByteArray kUuid = QByteArray::fromHex("00112233445566778899aabbccddeeff");

} // namespace

TEST(Bios, SystemUuidFromTheStructureTable)
{
    // Type 127 marks the end of the table, so a system structure placed after it must not be
    // found. In the first case the walk has to step over a type 0 structure with a string. Length
    // 24 would just hold the UUID (8 + 16) but is still refused, and 20 bytes end in the middle of
    // it.
    const QByteArray fin = estructura(127, 4, {});
    struct Caso {
        const char* nombre;
        QByteArray tabla;
        QString id;
    } casos[] = {
        {"uuid in table order", estructura(0, 24, "bios", "v1") + sistema(kUuid) + fin,
         "00112233445566778899AABBCCDDEEFF"},
        {"all 0xFF", sistema(QByteArray(16, '\xFF')) + fin, ""},
        {"all zero", sistema(QByteArray(16, '\0')) + fin, ""},
        {"type 1 shorter than 25", sistema(kUuid, 24) + fin, ""},
        {"after the end marker", fin + sistema(kUuid), ""},
        {"truncated table", (sistema(kUuid)).left(20), ""},
        {"empty", QByteArray(), ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TBios::idDeTablaSMBIOS(c.tabla), c.id) << c.nombre;
}

TEST(Bios, EntryPointSearchedInTheFirmwareImage)
{
    const QByteArray tabla = sistema(kUuid) + estructura(127, 4, {});
    // The image stands for the 128 KiB from 0xE0000 to 0xFFFFF, and the entry point holds a
    // physical address: 0xE0000 + 0x4000 = 0xE4000, stored as 00 40 0E 00. The reader has to
    // subtract the base to find the table.
    QByteArray imagen(0x20000, '\0');
    const uint32_t base = 0xE0000;
    const int off = 0x1230, tablaOff = 0x4000;
    imagen.replace(tablaOff, tabla.size(), tabla);
    QByteArray ep(31, '\0');
    ep.replace(0, 4, "_SM_");
    ep[5] = 31;
    ep.replace(16, 5, "_DMI_");
    ep[22] = char(tabla.size() & 0xFF);
    ep[23] = char(tabla.size() >> 8);
    const uint32_t dir = base + tablaOff;
    for (int i = 0; i < 4; ++i)
        ep[24 + i] = char((dir >> (8 * i)) & 0xFF);
    // Makes the n bytes from desde add up to zero modulo 256. If they add up to 0x2C0, s is 0xC0
    // and the zero byte at pos becomes 0x40, for a total of 0x300.
    auto ajustar = [&](int desde, int n, int pos) {
        uint8_t s = 0;
        for (int i = 0; i < n; ++i)
            s = uint8_t(s + uint8_t(ep[desde + i]));
        ep[pos] = char(uint8_t(ep[pos]) - s);
    };
    // This one must come first: byte 21 lies inside the 31 bytes of the second sum, so changing it
    // later would spoil that sum.
    ajustar(16, 15, 21); // intermediate checksum
    ajustar(0, 31, 4);   // entry-point checksum
    QByteArray conEP = imagen;
    conEP.replace(off, 31, ep);
    EXPECT_EQ(TBios::idDeImagenROM(conEP, base), "00112233445566778899AABBCCDDEEFF");

    QByteArray malaSuma = conEP;
    // Byte 30 lies in both summed ranges, so both checksums fail while the table itself stays
    // intact.
    malaSuma[off + 30] = char(malaSuma[off + 30] + 1);
    EXPECT_EQ(TBios::idDeImagenROM(malaSuma, base), "");
    QByteArray desalineado = imagen;
    // Offset 0x1238 is not a multiple of 16, and the search looks for the entry point only on
    // 16-byte boundaries.
    desalineado.replace(off + 8, 31, ep);
    EXPECT_EQ(TBios::idDeImagenROM(desalineado, base), "");
    EXPECT_EQ(TBios::idDeImagenROM(imagen, base), "");
}

TEST(Bios, TextFormats)
{
    EXPECT_EQ(TBios::formatearSerieVolumen(0x00AB0C0D), "00AB-0C0D");
    EXPECT_EQ(hardware::formatearAdaptadoresRed({}), "- no entries.\r\n");
    // An adapter without an address prints twelve zeros with no dashes, unlike a real address.
    EXPECT_EQ(hardware::formatearAdaptadoresRed(
                  {{"eth0 (e1000e)", QByteArray::fromHex("001a2b3c4d0e")}, {"tun0", QByteArray()}}),
              "- Driver: eth0 (e1000e) | MAC:00-1A-2B-3C-4D-0E\r\n- Driver: tun0 | MAC:000000000000\r\n");
    // Only the first processor counts: the second vendor_id must not replace the first.
    EXPECT_EQ(hardware::procesadorDeCpuinfo("processor\t: 0\nvendor_id\t: GenuineIntel\n"
                                            "model name\t: Intel(R) Core(TM) i5\nprocessor\t: 1\n"
                                            "vendor_id\t: Other\n"),
              "GenuineIntel Intel(R) Core(TM) i5");
    EXPECT_EQ(hardware::procesadorDeCpuinfo(""), "");
}

TEST(Bios, LiveSourcesGiveUsableValues)
{
    EXPECT_GT(hardware::obtenerMemoriaFisica(), 0.0);
    EXPECT_TRUE(hardware::obtenerAdaptadoresRed().endsWith("\r\n"));
    const QString id = hardware::obtenerIdBios(); // root only: empty for an ordinary user
    EXPECT_TRUE(id.isEmpty() || id.size() == 32) << id.toStdString();
    EXPECT_TRUE(hardware::obtenerVersionWindows().endsWith(").") ||
                hardware::obtenerVersionWindows() == "UNKNOWN");
    // These three may have nothing to report on some machines, so the test only requires that they
    // return.
    hardware::obtenerProcesador();
    hardware::obtenerNumeroSerieDisco();
    hardware::obtenerTarjetaGrafica();
    // Nine characters are two groups of four hexadecimal digits and a dash, the format checked
    // above for 0x00AB0C0D.
    EXPECT_EQ(TBios().obteneridHd().size(), 9);
}
