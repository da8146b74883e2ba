// Our connection library: the line framing, the port table, and the serial line on a pseudo-terminal
// whose other end the test plays.
#include "platform/maker/vci_connection/ConexionVCI.h"
#include "platform/maker/vci_connection/LineaSerie.h"
#include "platform/maker/vci_connection/Slip.h"
#include "platform/maker/vci_connection/TablaPuertos.h"

#include "common/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace korvex::vci;

namespace {

// Checks the connection library without hardware. Frames are first encoded and decoded in memory,
// then the port table is read and written as a text file in a temporary folder. Last, a
// pseudo-terminal joins the two: its slave device is entered in the table under USB, the library
// opens it through the vqgcn25 functions, and the test reads and writes the master end. The table
// path, the implementation and the read callback are set through free functions and outlive a
// fixture, so whoever sets them also resets them. Received frames land in static members guarded
// by a mutex.
std::string b(const char* s, size_t n)
{
    // The explicit length keeps zero bytes: b("\x00T", 2) gives two bytes, while a string built
    // from the pointer alone would stop at the first and be empty.
    return std::string(s, n);
}

// Frames and losses are kept apart, each in order of arrival, so a case can require both that the
// good frame came out and that nothing else was reported.
struct Decodificado {
    std::vector<std::string> tramas;
    std::vector<Perdida> perdidas;
};

// Runs one decoder over the whole input and collects what its two callbacks report. With trozo 0
// the bytes go in as one call; otherwise they go in pieces of that size, and the decoder has to
// carry a half-read frame or escape from one call to the next.
Decodificado decodificar(const std::string& linea, size_t max = kMaxTrama, size_t trozo = 0)
{
    Decodificado d;
    DecodificadorSlip dec(max);
    auto t = [&](const uint8_t* p, size_t n) { d.tramas.emplace_back(reinterpret_cast<const char*>(p), n); };
    auto p = [&](Perdida x) { d.perdidas.push_back(x); };
    const auto* bytes = reinterpret_cast<const uint8_t*>(linea.data());
    if (trozo == 0)
        dec.alimentar(bytes, linea.size(), t, p);
    else
        for (size_t i = 0; i < linea.size(); i += trozo)
            dec.alimentar(bytes + i, std::min(trozo, linea.size() - i), t, p);
    return d;
}

std::string enLinea(const std::string& t)
{
    return codificarSlip(reinterpret_cast<const uint8_t*>(t.data()), t.size());
}

} // namespace

// Three frames stand back to back on one line, the middle one empty. It still carries its two CRC
// bytes, which is how it differs from two END bytes in a row, and it must come out as an empty
// string.
TEST(Slip, EveryByteValuePassesAndAFrameSplitAnywhereComesOutWhole)
{
    std::string todas;
    for (int i = 0; i < 256; ++i)
        todas += static_cast<char>(i);
    const std::string linea = enLinea(todas) + enLinea(std::string()) + enLinea(b("\xC0\xDB\xDC\xDD", 4));
    // END and ESC never appear inside a frame's line form.
    EXPECT_EQ(enLinea(b("\xC0\xDB", 2)).substr(1, 4), b("\xDB\xDC\xDB\xDD", 4));
    // Pieces of one byte cut between an escape byte and the one after it; pieces of 300 are longer
    // than the whole line, so the last-piece limit in decodificar applies at once.
    for (size_t trozo : {size_t(0), size_t(1), size_t(7), size_t(300)}) {
        const Decodificado d = decodificar(linea, kMaxTrama, trozo);
        EXPECT_EQ(d.tramas, (std::vector<std::string>{todas, std::string(), b("\xC0\xDB\xDC\xDD", 4)})) << trozo;
        EXPECT_TRUE(d.perdidas.empty());
    }
    // The check value of the CCITT CRC.
    EXPECT_EQ(crc16(reinterpret_cast<const uint8_t*>("123456789"), 9), 0x29B1);
}

// The line form as the installation's documentation writes it down: the tester frame, the service
// request of the set-up, and a frame with both bytes that need an escape.
TEST(Slip, TheWrittenDownByteVectors)
{
    // Layout of each line form: END, the payload, the CRC with its high byte first, END. For 00 54
    // the CRC is 0x077E, sent as 07 7E. In the third case C0 becomes DB DC and DB becomes DB DD,
    // so three payload bytes take five on the line.
    const struct {
        std::string trama;
        std::string linea;
    } casos[] = {
        {b("\x00T", 2), b("\xC0\x00\x54\x07\x7E\xC0", 6)},
        {b("\x12\x00", 2), b("\xC0\x12\x00\x78\x1E\xC0", 6)},
        {b("\x01\xC0\xDB", 3), b("\xC0\x01\xDB\xDC\xDB\xDD\x97\xEE\xC0", 9)},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(enLinea(c.trama), c.linea);
        const Decodificado d = decodificar(c.linea);
        EXPECT_EQ(d.tramas, std::vector<std::string>{c.trama});
        EXPECT_TRUE(d.perdidas.empty());
    }
}

// Each damaged input is followed directly by a good frame, and the decoder must report the
// expected losses and still deliver OK. A loss is counted once per frame, however many bytes are
// thrown away before the next END.
TEST(Slip, DamagedFramesAreDroppedAndTheNextOneDecodes)
{
    const std::string buena = enLinea("OK");
    std::string crcMala = enLinea("OK");
    // Index 0 is the opening END and index 1 the O, so this turns K (0x4B) into J (0x4A) while the
    // CRC bytes stay those of OK.
    crcMala[2] ^= 0x01;
    // DB followed by 0x41 is no valid escape, and neither is DB followed by END. A single X is
    // shorter than the two CRC bytes, so it counts as a CRC loss. Forty bytes overrun the limit of
    // 32. The literals are split because a hex escape would otherwise swallow following letters
    // such as A or C as further digits.
    const struct {
        std::string linea;
        std::vector<Perdida> perdidas;
    } casos[] = {
        {b("\xC0" "AB\xDB\x41" "CD\xC0", 8), {Perdida::Escape}},
        {b("\xC0" "AB\xDB\xC0", 5), {Perdida::Escape}},
        {crcMala, {Perdida::Crc}},
        {b("\xC0X\xC0", 3), {Perdida::Crc}},
        {b("\xC0", 1) + std::string(40, 'L') + b("\xC0", 1), {Perdida::Larga}},
        {b("\xC0\xC0\xC0", 3), {}}, // idle line
        {b("noise without end", 17), {Perdida::Crc}}, // ends at the END that opens the good frame
    };
    for (const auto& c : casos) {
        const Decodificado d = decodificar(c.linea + buena, 32);
        EXPECT_EQ(d.tramas, std::vector<std::string>{"OK"}) << c.linea;
        EXPECT_EQ(d.perdidas, c.perdidas) << c.linea;
    }
    // A frame of exactly the limit passes.
    EXPECT_EQ(decodificar(enLinea(std::string(32, 'M')), 32).tramas, std::vector<std::string>{std::string(32, 'M')});
}

// Four bytes of the line form are END, H, A and L, so a frame is begun but not ended. The first
// cortar drops it, counts one loss and returns true; the second finds nothing begun and returns
// false.
TEST(Slip, ALineThatGoesAwayDropsTheFrameBegun)
{
    DecodificadorSlip dec;
    int tramas = 0;
    const std::string linea = enLinea("HALF");
    dec.alimentar(reinterpret_cast<const uint8_t*>(linea.data()), 4, [&](const uint8_t*, size_t) { ++tramas; },
                  [](Perdida) {});
    EXPECT_TRUE(dec.cortar());
    EXPECT_EQ(dec.perdidas(), 1u);
    EXPECT_FALSE(dec.cortar());
    EXPECT_EQ(tramas, 0);
}

// Gives each test its own folder, so the table file does not exist until the test or registrar
// creates it. Reading the raw text back lets a test check comments and order too, which buscar and
// TablaPuertos::leer do not show.
class PuertosVCI : public ::testing::Test {
protected:
    std::string fichero() const { return carpeta.file("vciports").toStdString(); }
    std::string leer() const
    {
        QFile f(QString::fromStdString(fichero()));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
    korvex::test::TempFolder carpeta;
};

// Replacing a value keeps the entry on its line, while a new key goes to the end: 3 stays below
// the workshop comment and USB follows it.
TEST_F(PuertosVCI, EntriesAreSetReplacedAndTakenOutKeepingTheRest)
{
    {
        std::ofstream f(fichero());
        f << TablaPuertos::textoInicial() << "# a comment of the workshop\n3=/dev/ttyS3\n";
    }
    EXPECT_TRUE(TablaPuertos::registrar(fichero(), "USB", "/dev/pts/7"));
    EXPECT_TRUE(TablaPuertos::registrar(fichero(), "3", "/dev/pts/8"));
    EXPECT_EQ(leer(), TablaPuertos::textoInicial() + "# a comment of the workshop\n3=/dev/pts/8\nUSB=/dev/pts/7\n");
    EXPECT_EQ(TablaPuertos::buscar(fichero(), "3"), std::optional<std::string>("/dev/pts/8"));
    // Taken out only by the one that entered it.
    EXPECT_TRUE(TablaPuertos::quitar(fichero(), "USB", "/dev/pts/9"));
    // The call before named another device and still returned true: leaving a foreign entry alone
    // is not an error. This lookup is what shows that the entry survived.
    EXPECT_EQ(TablaPuertos::buscar(fichero(), "USB"), std::optional<std::string>("/dev/pts/7"));
    EXPECT_TRUE(TablaPuertos::quitar(fichero(), "USB", "/dev/pts/7"));
    EXPECT_EQ(leer(), TablaPuertos::textoInicial() + "# a comment of the workshop\n3=/dev/pts/8\n");
    // A missing file is created with the comment lines.
    QFile::remove(QString::fromStdString(fichero()));
    EXPECT_TRUE(TablaPuertos::registrar(fichero(), "0", "/dev/pts/1"));
    EXPECT_EQ(leer(), TablaPuertos::textoInicial() + "0=/dev/pts/1\n");
}

// Opening a FIFO for reading blocks until a writer appears, so a table path of this kind could
// hang the caller. Reads must give an empty table, writes must fail, and the connection functions
// must answer at once as if no port were entered.
TEST_F(PuertosVCI, ATableThatIsNotARegularFileIsNeverWaitedFor)
{
    // Nobody writes into the FIFO: a read of it would wait for ever.
    ASSERT_EQ(::mkfifo(fichero().c_str(), 0600), 0);
    EXPECT_TRUE(TablaPuertos::leer(fichero()).empty());
    EXPECT_EQ(TablaPuertos::buscar(fichero(), "USB"), std::nullopt);
    std::string error;
    EXPECT_FALSE(TablaPuertos::registrar(fichero(), "USB", "/dev/pts/1", &error));
    EXPECT_EQ(error, fichero() + " is not a regular file");
    EXPECT_FALSE(TablaPuertos::quitar(fichero(), "USB", "/dev/pts/1"));
    establecerTablaPuertos(fichero());
    instalarImplementacion(nullptr);
    EXPECT_EQ(korvex::vqgcn25::openConnectionEx(3, 0, "", nullptr, 1, "", nullptr, 0), -2);
    EXPECT_FALSE(korvex::vqgcn25::presentByUSBEx(nullptr, 0));
    establecerTablaPuertos("");
    // Still the FIFO it was.
    struct stat st {};
    // The type is checked again because a write that replaced the path with a new file would also
    // have returned without waiting.
    ASSERT_EQ(::stat(fichero().c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A key is either USB in capitals or a number from 0 to 255 without leading zeros, and a device is
// an absolute path with something after the slash. Refused values are quoted in the error text.
TEST_F(PuertosVCI, KeysAndDevicesAreChecked)
{
    std::string error;
    for (const char* clave : {"", "256", "007", "COM3", "usb", "-1", "1 2"}) {
        EXPECT_FALSE(TablaPuertos::registrar(fichero(), clave, "/dev/pts/1", &error)) << clave;
        EXPECT_EQ(error, std::string("not a port: \"") + clave + "\"");
    }
    // The last path holds a line break. Written as it stands, it would put a second entry,
    // USB=/tmp/x, into the table.
    for (const char* ruta : {"", "pts/1", "/", "/dev/pts/1\nUSB=/tmp/x"}) {
        EXPECT_FALSE(TablaPuertos::registrar(fichero(), "1", ruta, &error)) << ruta;
        EXPECT_EQ(error, std::string("not a device path: \"") + ruta + "\"");
    }
    {
        std::ofstream f(fichero());
        // Reading is lenient where writing is strict: blanks around the key and the device are
        // trimmed, and lines that do not make a valid entry are skipped without affecting the
        // others.
        f << "1=relative\n2 = /dev/pts/2 \nCOM3=/dev/pts/3\nnonsense\n255=/dev/pts/5\n";
    }
    EXPECT_EQ(TablaPuertos::leer(fichero()),
              (std::map<std::string, std::string>{{"2", "/dev/pts/2"}, {"255", "/dev/pts/5"}}));
    // Channels 3 and 5 lead to USB whatever the port number, so {3, 9} gives USB; for 1, 2 and 4
    // the port number itself is the key.
    const struct {
        uint8_t canal, puerto;
        const char* clave;
    } claves[] = {{1, 3, "3"}, {2, 0, "0"}, {3, 9, "USB"}, {4, 1, "1"}, {5, 2, "USB"}};
    for (const auto& c : claves)
        EXPECT_EQ(TablaPuertos::clave(c.canal, c.puerto), c.clave);
}

// The serial line against a pseudo-terminal whose master end the test holds.
class LineaPty : public PuertosVCI {
protected:
    // Also called a second time inside a test to replace a lost line, so it overwrites maestro and
    // the USB entry; the former master must be closed before that.
    void SetUp() override
    {
        maestro = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(maestro, 0);
        // The slave cannot be opened until grantpt and unlockpt have run on the master, so both
        // precede entering its name in the table.
        ASSERT_EQ(::grantpt(maestro), 0);
        ASSERT_EQ(::unlockpt(maestro), 0);
        // ptsname returns a buffer that a later call may overwrite; the assignment to std::string
        // keeps a copy.
        dispositivo = ::ptsname(maestro);
        ASSERT_TRUE(TablaPuertos::registrar(fichero(), "USB", dispositivo));
        establecerTablaPuertos(fichero());
        instalarImplementacion(linea);
        korvex::vqgcn25::setCallBackRead(&LineaPty::alRecibir);
        std::lock_guard<std::mutex> l(m);
        recibidas.clear();
        alRecibirExtra = nullptr;
    }
    void TearDown() override
    {
        // The implementation and the callback are withdrawn before the master is closed, since
        // closing the master is what makes an open line report itself lost.
        instalarImplementacion(nullptr);
        korvex::vqgcn25::setCallBackRead(nullptr);
        if (maestro >= 0)
            ::close(maestro);
        establecerTablaPuertos("");
    }
    // Runs on the reading side while the test waits. A null pointer with size 0 is the notice of a
    // lost line, whereas an empty frame has size 0 and a pointer that is not null, so it is stored
    // as an empty string.
    static void alRecibir(const uint8_t* d, int32_t n)
    {
        {
            std::lock_guard<std::mutex> l(m);
            // (nullptr, 0): the notice of a line gone away.
            recibidas.push_back(d ? std::string(reinterpret_cast<const char*>(d), static_cast<size_t>(n))
                                  : std::string(n == 0 ? "<line lost>" : "<nullptr with a size>"));
        }
        // Called after the lock is released: the hook may call back into the library or into
        // cuantas, and m cannot be locked twice by one thread.
        if (alRecibirExtra)
            alRecibirExtra();
    }
    static size_t cuantas()
    {
        std::lock_guard<std::mutex> l(m);
        return recibidas.size();
    }
    // Channel 3 maps to the USB key, so this opens the pseudo-terminal that SetUp entered.
    int8_t abrir() { return korvex::vqgcn25::openConnectionEx(3, 0, "", nullptr, 1, "7359", nullptr, 0); }
    int8_t escribir(const std::string& t)
    {
        return korvex::vqgcn25::writeData(reinterpret_cast<const uint8_t*>(t.data()), static_cast<int32_t>(t.size()));
    }
    // Bytes written to the master are what the library reads from the slave. A failed ASSERT here
    // leaves only this helper; the calling test goes on.
    void alMaestro(const std::string& bytes) { ASSERT_EQ(::write(maestro, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    // What the library wrote, read from the master end until `n` frames are there.
    std::vector<std::string> delMaestro(size_t n)
    {
        Decodificado d;
        DecodificadorSlip dec;
        uint8_t buf[4096];
        korvex::test::esperarHasta([&] {
            pollfd p{maestro, POLLIN, 0};
            // The poll waits at most 10 ms, so a silent line returns control to esperarHasta
            // instead of blocking in read.
            if (::poll(&p, 1, 10) > 0) {
                const ssize_t r = ::read(maestro, buf, sizeof buf);
                if (r > 0)
                    dec.alimentar(buf, static_cast<size_t>(r),
                                  [&](const uint8_t* q, size_t k) { d.tramas.emplace_back(reinterpret_cast<const char*>(q), k); },
                                  [](Perdida) {});
            }
            return d.tramas.size() >= n;
        });
        return d.tramas;
    }

    // Static because alRecibir has no object to reach; SetUp empties them so that nothing carries
    // over from the test before.
    static inline std::mutex m;
    static inline std::vector<std::string> recibidas;
    static inline std::function<void()> alRecibirExtra;
    std::shared_ptr<LineaSerie> linea = std::make_shared<LineaSerie>();
    int maestro = -1;
    std::string dispositivo;
};

TEST_F(LineaPty, FramesBothWaysAndTheResultsOfOpenAndClose)
{
    ASSERT_EQ(abrir(), 1);
    EXPECT_EQ(abrir(), 1); // already open: the same line
    EXPECT_EQ(escribir(b("\x00T", 2)), 1);
    // The literal is split after \x00 because B is a hex digit and would be read as part of the
    // escape.
    EXPECT_EQ(korvex::vqgcn25::directCommand(reinterpret_cast<const uint8_t*>("\x00" "BT41"), 5), 1);
    EXPECT_EQ(delMaestro(2), (std::vector<std::string>{b("\x00T", 2), b("\x00" "BT41", 5)}));
    alMaestro(enLinea(b("\x00TOK", 4)) + enLinea(b("\x01\xC0", 2)));
    ASSERT_TRUE(korvex::test::esperarHasta([&] { return cuantas() == 2; }));
    EXPECT_EQ(recibidas, (std::vector<std::string>{b("\x00TOK", 4), b("\x01\xC0", 2)}));
    // One byte above the limit is refused with 0, the same answer as for a null buffer or a closed
    // line.
    EXPECT_EQ(escribir(std::string(kMaxTrama + 1, 'x')), 0);
    EXPECT_EQ(korvex::vqgcn25::writeData(nullptr, 3), 0);
    EXPECT_EQ(korvex::vqgcn25::closeConnection(), 1);
    EXPECT_EQ(korvex::vqgcn25::closeConnection(), 0);
    EXPECT_EQ(escribir(b("\x00T", 2)), 0);
    // Reopened, the line works again.
    ASSERT_EQ(abrir(), 1);
    EXPECT_EQ(escribir(b("\x00" "AGAIN", 6)), 1);
    // Only AGAIN arrives, so the refused writes put no frame on the line.
    EXPECT_EQ(delMaestro(1), std::vector<std::string>{b("\x00" "AGAIN", 6)});
}

// Tells the failures apart: -2 when the table gives no device for the port, -3 when there is one
// but it is not a terminal.
TEST_F(LineaPty, AnOpenWithoutAUsablePortFails)
{
    establecerTablaPuertos("");
    EXPECT_EQ(abrir(), -2);
    establecerTablaPuertos(fichero());
    EXPECT_EQ(korvex::vqgcn25::openConnectionEx(1, 5, "", nullptr, 1, "", nullptr, 0), -2);
    ASSERT_TRUE(TablaPuertos::registrar(fichero(), "5", carpeta.file("vciports").toStdString()));
    EXPECT_EQ(korvex::vqgcn25::openConnectionEx(1, 5, "", nullptr, 1, "", nullptr, 0), -3); // not a device
    ASSERT_TRUE(TablaPuertos::registrar(fichero(), "5", "/dev/null"));
    EXPECT_EQ(korvex::vqgcn25::openConnectionEx(1, 5, "", nullptr, 1, "", nullptr, 0), -3); // not a terminal
    // Port 5 still leads to /dev/null here, yet the answer is -4 and not -3: the negative last
    // argument is judged before the device.
    EXPECT_EQ(korvex::vqgcn25::openConnectionEx(1, 5, "", nullptr, 1, "", nullptr, -1), -4);
}

// The answer -1 differs from 0, nothing open, and from 1, closed. The later close from outside
// returns 1, so the refused one left the connection open.
TEST_F(LineaPty, CloseFromInsideTheReadCallbackIsRefused)
{
    // Atomic because the callback sets it while the test polls it; 99 is none of the close results
    // and means not called yet.
    std::atomic<int> resultado{99};
    alRecibirExtra = [&] { resultado = korvex::vqgcn25::closeConnection(); };
    ASSERT_EQ(abrir(), 1);
    alMaestro(enLinea(b("\x00X", 2)));
    ASSERT_TRUE(korvex::test::esperarHasta([&] { return resultado != 99; }));
    EXPECT_EQ(resultado, -1);
    // The hook refers to the local resultado and is itself static, so it must be cleared before
    // the test returns.
    alRecibirExtra = nullptr;
    EXPECT_EQ(korvex::vqgcn25::closeConnection(), 1);
}

TEST_F(LineaPty, TheLineGoingAwayEndsTheConnectionAndAnOpenStartsAgain)
{
    ASSERT_EQ(abrir(), 1);
    // An empty frame comes as one of size 0, never as the notice of a lost line.
    alMaestro(enLinea(std::string()) + enLinea("WHOLE") + enLinea("HALF").substr(0, 3));
    ASSERT_TRUE(korvex::test::esperarHasta([&] { return cuantas() == 2; }));
    ::close(maestro);
    // Marks the descriptor as closed so that TearDown does not close the same number again.
    maestro = -1;
    ASSERT_TRUE(korvex::test::esperarHasta([&] { return linea->cortada() && cuantas() == 3; }));
    EXPECT_EQ(escribir(b("\x00T", 2)), 0);
    // The readers learn of the lost line once; the connection stays open until it is closed.
    EXPECT_EQ(recibidas, (std::vector<std::string>{"", "WHOLE", "<line lost>"}));
    // Lost and open are separate states: cortada is already true and writes give 0, yet the
    // connection counts as open and still needs its close.
    EXPECT_TRUE(linea->abierta());
    EXPECT_EQ(korvex::vqgcn25::closeConnection(), 1);
    EXPECT_FALSE(linea->abierta());
    // Closing a line already reported as lost must not send a second notice.
    EXPECT_EQ(recibidas.size(), 3u);
    // A new line under the same port: the open closes the dead one and opens it.
    SetUp();
    ASSERT_EQ(abrir(), 1);
    EXPECT_FALSE(linea->cortada());
    EXPECT_EQ(escribir(b("\x00T", 2)), 1);
    EXPECT_EQ(delMaestro(1), std::vector<std::string>{b("\x00T", 2)});
}

TEST_F(LineaPty, USBPresenceAndTheBluetoothStack)
{
    // No connection is open here: presence follows the USB entry in the table and turns false once
    // that entry is taken out.
    EXPECT_TRUE(korvex::vqgcn25::presentByUSBEx(nullptr, 0));
    ASSERT_TRUE(TablaPuertos::quitar(fichero(), "USB", dispositivo));
    EXPECT_FALSE(korvex::vqgcn25::presentByUSBEx(nullptr, 0));
    EXPECT_EQ(korvex::vqgcn25::setStack(2), 1);
    establecerRechazoPila(true);
    EXPECT_EQ(korvex::vqgcn25::setStack(2), 0);
    // The refusal switch is not part of the fixture, so it is turned off again, and the last call
    // shows that setStack accepts as before.
    establecerRechazoPila(false);
    EXPECT_EQ(korvex::vqgcn25::setStack(2), 1);
}
