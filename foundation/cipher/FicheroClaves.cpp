/*
 * Creates, writes and reads the key file of an installation. Random keys from generar go to
 * escribir, which checks them, has texto turn them into lines and puts the result in place through
 * a temporary file; leer parses such lines back into the same structure. Writer and reader both
 * check the table ranges and the PIN, so a bad value is stopped on either side. Failures raise
 * EKorvex, and the buffer with the file text is overwritten on the normal way out and by the local
 * error helper of each function.
 */
#include "foundation/cipher/FicheroClaves.h"

#include "foundation/types/EKorvex.h"
#include "foundation/utils/FicheroRegular.h"
#include "foundation/log/FicheroLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace korvex {
namespace {

// texto writes this number and leer accepts no other, so raising it makes existing key files
// unreadable unless leer also learns the older format.
constexpr int kFormato = 1;
// 767 is 512 + 255: xor with a byte changes only the low eight bits, so the result stays at 767 or
// below and fits three decimal digits. An entry from 768 up could give as much as 1023.
constexpr uint16_t kMaxEntradaCFG = 767;
// Length of the tables generar makes; leer takes tables of 1 to 255 digits.
constexpr int kLongitudTablaCOM = 19;

// RAND_bytes reports success as 1 only; anything else raises, so no key is built from a buffer
// that was not filled.
void aleatorio(uint8_t* destino, size_t n)
{
    if (RAND_bytes(destino, static_cast<int>(n)) != 1)
        throw EKorvex("key generation failed: no random source");
}

// The result -1 lets callers tell a bad character from the digit 0. Both letter cases are
// accepted, since toHex writes lower case and the communication tables are written in upper case.
int valorHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Compares with the characters 0 to 9 directly, so digits of other scripts are refused and
// toLatin1 in texto cannot lose anything.
bool esPin(const QString& pin)
{
    if (pin.size() != 4)
        return false;
    for (QChar c : pin)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

TClavesInstalacion TClavesInstalacion::generar()
{
    TClavesInstalacion c;
    aleatorio(c.material.data(), c.material.size());
    for (auto& e : c.tablaCFG) {
        uint16_t r = 0;
        aleatorio(reinterpret_cast<uint8_t*>(&r), sizeof r);
        // The remainder brings 16 random bits into 0..767; for example 1000 becomes 232.
        e = static_cast<uint16_t>(r % (kMaxEntradaCFG + 1));
    }
    // These are the selectors leer insists on; a generated set without one of them could be
    // written but not read back.
    for (int selector : {17, 18, 19}) {
        QByteArray t(kLongitudTablaCOM, '\0');
        aleatorio(reinterpret_cast<uint8_t*>(t.data()), static_cast<size_t>(t.size()));
        // Keeping the low four bits gives 0..15, so 0xB7 becomes 7 and texto can write each byte
        // as a single digit.
        for (auto& b : t)
            b = static_cast<char>(static_cast<uint8_t>(b) & 0x0F);
        c.comunicacion[selector] = t;
    }
    // The pairing PIN is the one the VCIs ship with; an installation for other devices writes its own.
    c.pinBluetooth = QStringLiteral("7359");
    return c;
}

QString TFicheroClaves::rutaEnInstalacion(const QString& rutaInstalacion)
{
    QString ruta = rutaInstalacion;
    // An empty path gets no separator: the result is then the bare file name, relative to the
    // working directory, and not a file in the root directory.
    if (!ruta.isEmpty() && !ruta.endsWith(u'/'))
        ruta += u'/';
    return ruta + QLatin1String(kNombre);
}

QByteArray TFicheroClaves::texto(const TClavesInstalacion& claves)
{
    QByteArray t;
    t += "# Keys of this installation. Keep this file private (owner read/write only).\n";
    t += "format " + QByteArray::number(kFormato) + "\n";
    t += "material " +
         QByteArray(reinterpret_cast<const char*>(claves.material.data()),
                    static_cast<qsizetype>(claves.material.size()))
             .toHex() +
         "\n";
    t += "cfg";
    for (uint16_t e : claves.tablaCFG)
        t += " " + QByteArray::number(e);
    t += "\n";
    // The map is ordered by selector, so the same keys give the same text each time.
    for (const auto& [selector, tabla] : claves.comunicacion) {
        t += "com" + QByteArray::number(selector) + " ";
        // number() does not pad, so a byte of 0..15 gives one digit, 11 becoming B. A larger byte
        // would give two digits and read back as two table entries; escribir rules that out before
        // it calls here.
        for (char b : tabla)
            t += QByteArray::number(static_cast<uint8_t>(b), 16).toUpper();
        t += "\n";
    }
    t += "pin " + claves.pinBluetooth.toLatin1() + "\n";
    return t;
}

void TFicheroClaves::escribir(const QString& fichero, const TClavesInstalacion& claves)
{
    // All checks run before the file system is touched, so refused keys leave an existing key file
    // as it was.
    for (uint16_t e : claves.tablaCFG)
        if (e > kMaxEntradaCFG)
            throw EKorvex(QStringLiteral("key file %1: settings-cipher entry %2 above %3")
                              .arg(fichero)
                              .arg(e)
                              .arg(kMaxEntradaCFG));
    for (const auto& [selector, tabla] : claves.comunicacion) {
        if (selector < 0 || tabla.isEmpty())
            throw EKorvex(
                QStringLiteral("key file %1: empty communication table %2").arg(fichero).arg(selector));
        for (char b : tabla)
            if (static_cast<uint8_t>(b) > 15)
                throw EKorvex(QStringLiteral("key file %1: communication table %2 holds a byte above 15")
                                  .arg(fichero)
                                  .arg(selector));
    }
    if (!esPin(claves.pinBluetooth))
        throw EKorvex(QStringLiteral("key file %1: the Bluetooth PIN must be four digits").arg(fichero));

    QByteArray contenido = texto(claves);
    const QByteArray destino = QFile::encodeName(fichero);
    // The temporary file lies beside the target because rename replaces a file in one step only
    // within one file system. The process number keeps two writing processes apart, and the unlink
    // clears a leftover of the same name.
    QByteArray temporal = destino + ".tmp" + QByteArray::number(::getpid());
    ::unlink(temporal.constData());
    // O_EXCL makes the call fail if the name exists again by now, so the keys go into a file
    // created here, with owner-only rights from its first moment.
    const int fd = ::open(temporal.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // Shared way out for failures: removes the temporary file and raises. It does not return, and
    // the code after each call relies on that.
    auto fallo = [&](const char* paso) {
        // Saved first, because the unlink below may change errno before the message is built.
        const int err = errno;
        OPENSSL_cleanse(contenido.data(), static_cast<size_t>(contenido.size()));
        ::unlink(temporal.constData());
        throw EKorvex(
            QStringLiteral("key file %1: cannot %2: %3")
                .arg(fichero, QString::fromLatin1(paso), QString::fromLocal8Bit(std::strerror(err))));
    };
    if (fd < 0)
        fallo("create");
    qsizetype escrito = 0;
    // write may take only part of the data, so the loop goes on from the count reached; a call
    // interrupted by a signal is repeated.
    while (escrito < contenido.size()) {
        const ssize_t n =
            ::write(fd, contenido.constData() + escrito, static_cast<size_t>(contenido.size() - escrito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(fd);
            fallo("write");
        }
        escrito += n;
    }
    // fchmod sets the exact rights whatever the umask took away at creation. fsync comes before
    // the rename, so that the final name is not given to data still waiting to reach the disk.
    if (::fchmod(fd, 0600) != 0 || ::fsync(fd) != 0) {
        ::close(fd);
        fallo("write");
    }
    // close can report a late write error, so the rename waits for its result.
    if (::close(fd) != 0)
        fallo("write");
    // Until this succeeds the old key file is intact; afterwards a reader opening the name gets
    // the complete new one.
    if (::rename(temporal.constData(), destino.constData()) != 0)
        fallo("replace");
    OPENSSL_cleanse(contenido.data(), static_cast<size_t>(contenido.size()));
}

TClavesInstalacion TFicheroClaves::leer(const QString& fichero)
{
    QFile f;
    if (!QFileInfo::exists(fichero))
        throw EKorvex(QStringLiteral("key file %1 is missing").arg(fichero));
    QString error;
    if (!abrirFicheroRegular(f, fichero, error))
        throw EKorvex(QStringLiteral("key file %1 cannot be read: %2").arg(fichero, error));
    // Checked before readAll, so a wrong, huge file is not loaded into memory.
    if (f.size() > 64 * 1024)
        throw EKorvex(QStringLiteral("key file %1 is malformed: too large").arg(fichero));
    QByteArray contenido = f.readAll();
    f.close();
    // Rights that are too wide are only logged; reading goes on, so an installation with such a
    // file still starts.
    if (QFileInfo(fichero).permissions() &
        (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther))
        escribirLog(
            QStringLiteral("ATTENTION --> key file %1 is open to other users; it should be owner-only")
                .arg(fichero));

    TClavesInstalacion c;
    std::set<QByteArray> vistos;
    int numLinea = 0;
    // Wipes the file text and raises, so parsing never continues after a call. While numLinea is
    // above zero the message names that line.
    auto malformado = [&](const QString& motivo) {
        OPENSSL_cleanse(contenido.data(), static_cast<size_t>(contenido.size()));
        if (numLinea > 0)
            throw EKorvex(QStringLiteral("key file %1 is malformed: line %2: %3")
                              .arg(fichero)
                              .arg(numLinea)
                              .arg(motivo));
        throw EKorvex(QStringLiteral("key file %1 is malformed: %2").arg(fichero, motivo));
    };
    bool formatoVisto = false;
    const QList<QByteArray> lineas = contenido.split('\n');
    for (const QByteArray& bruta : lineas) {
        ++numLinea;
        // Trimming also removes the carriage return of files with CRLF line ends.
        const QByteArray linea = bruta.trimmed();
        if (linea.isEmpty() || linea.startsWith('#'))
            continue;
        // simplified turns runs of blanks and tabs into one space, so no part is empty. A # later
        // in the line does not start a comment; it counts as a further part and fails the size
        // checks.
        const QList<QByteArray> partes = linea.simplified().split(' ');
        const QByteArray& nombre = partes.front();
        // insert reports false for a name already present, so a second entry is refused instead of
        // silently replacing the first.
        if (!vistos.insert(nombre).second)
            malformado(QStringLiteral("\"%1\" appears twice").arg(QString::fromLatin1(nombre)));
        if (!formatoVisto && nombre != "format")
            malformado(QStringLiteral("the file must start with \"format %1\"").arg(kFormato));
        if (nombre == "format") {
            if (partes.size() != 2 || partes[1] != QByteArray::number(kFormato))
                malformado(QStringLiteral("unknown format (expected %1)").arg(kFormato));
            formatoVisto = true;
        } else if (nombre == "material") {
            if (partes.size() != 2 || partes[1].size() != 128)
                malformado(QStringLiteral("material needs 128 hexadecimal digits"));
            for (int i = 0; i < 64; ++i) {
                const int hi = valorHex(partes[1].at(2 * i));
                const int lo = valorHex(partes[1].at(2 * i + 1));
                if (hi < 0 || lo < 0)
                    malformado(QStringLiteral("material needs 128 hexadecimal digits"));
                // Two digits make one byte, the high one first: 3F gives 3 * 16 + 15 = 63.
                c.material[static_cast<size_t>(i)] = static_cast<uint8_t>(hi * 16 + lo);
            }
        } else if (nombre == "cfg") {
            if (partes.size() != 11)
                malformado(QStringLiteral("cfg needs ten entries"));
            for (int i = 0; i < 10; ++i) {
                bool ok = false;
                const uint v = partes[i + 1].toUInt(&ok, 10);
                if (!ok || v > kMaxEntradaCFG)
                    malformado(
                        QStringLiteral("cfg entries must be whole numbers from 0 to %1").arg(kMaxEntradaCFG));
                c.tablaCFG[static_cast<size_t>(i)] = static_cast<uint16_t>(v);
            }
        } else if (nombre.startsWith("com")) {
            bool ok = false;
            const int selector = nombre.mid(3).toInt(&ok, 10);
            // Comparing with the number written back refuses forms such as com017 or com+17. They
            // would pass the duplicate check beside com17 and then overwrite its table.
            if (!ok || selector < 0 || selector > 255 || nombre.mid(3) != QByteArray::number(selector))
                malformado(QStringLiteral("unknown entry \"%1\"").arg(QString::fromLatin1(nombre)));
            if (partes.size() != 2 || partes[1].size() > 255)
                malformado(QStringLiteral("%1 needs one run of hexadecimal digits")
                               .arg(QString::fromLatin1(nombre)));
            QByteArray tabla;
            for (char d : partes[1]) {
                const int v = valorHex(d);
                if (v < 0)
                    malformado(QStringLiteral("%1 needs one run of hexadecimal digits")
                                   .arg(QString::fromLatin1(nombre)));
                tabla += static_cast<char>(v);
            }
            c.comunicacion[selector] = tabla;
        } else if (nombre == "pin") {
            if (partes.size() != 2 || !esPin(QString::fromLatin1(partes[1])))
                malformado(QStringLiteral("the Bluetooth PIN must be four digits"));
            c.pinBluetooth = QString::fromLatin1(partes[1]);
        } else {
            malformado(QStringLiteral("unknown entry \"%1\"").arg(QString::fromLatin1(nombre)));
        }
    }
    OPENSSL_cleanse(contenido.data(), static_cast<size_t>(contenido.size()));
    // Errors from here on concern the whole file, so the message must not name the last line read.
    numLinea = 0;
    // Any other entry ahead of the format line has already raised, so this is reached only when
    // the file holds nothing but blank lines and comments.
    if (!formatoVisto)
        malformado(QStringLiteral("empty file"));
    for (const char* requerido : {"material", "cfg", "com17", "com18", "com19", "pin"})
        if (!vistos.count(requerido))
            malformado(QStringLiteral("\"%1\" is missing").arg(QString::fromLatin1(requerido)));
    return c;
}

} // namespace korvex
