// The installation's key file "keys": the key material and the tables of the ciphers, kept outside the
// program. The installation builder and the tests write it (owner read/write only); the control and
// the VCI simulator read it. Text format, one entry a line ("#" starts a comment line):
//
//   format 1
//   material <128 hexadecimal digits: the 64-byte key-material table>
//   cfg <ten decimal entries 0..767: the settings-cipher table>
//   com17 <one hexadecimal digit per byte of the communication table of selector 17>
//   com18 ...          (com<n> for every selector the VCI speaks; 17, 18 and 19 are required)
//   pin <the Bluetooth pairing PIN, four digits>
//
// The database, file and trace keys are derived from the key material by the cipher front end.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <map>

namespace korvex {

struct TClavesInstalacion {
    std::array<uint8_t, 64> material{};
    std::array<uint16_t, 10> tablaCFG{};        // each 0..767, so a code xor entry fits three digits
    std::map<int32_t, QByteArray> comunicacion; // selector -> table; each byte 0..15
    QString pinBluetooth;

    // Fresh random keys for a new installation (and for tests); selectors 17, 18, 19 get 19 bytes; the
    // PIN is the VCIs' default pairing PIN.
    static TClavesInstalacion generar();
};

class TFicheroClaves {
public:
    static constexpr const char* kNombre = "keys";

    // rutaInstalacion + "keys" (the path ends with a separator or gets one).
    static QString rutaEnInstalacion(const QString& rutaInstalacion);

    // Reads and checks the file. A missing, unreadable or malformed file raises EKorvex naming the file
    // and, for a malformed one, the line.
    static TClavesInstalacion leer(const QString& fichero);

    // Writes the file whole (a temporary file renamed over it), readable by the owner only.
    // Raises EKorvex when it cannot.
    static void escribir(const QString& fichero, const TClavesInstalacion& claves);

    // The text of the file, as escribir writes it.
    static QByteArray texto(const TClavesInstalacion& claves);
};

} // namespace korvex
