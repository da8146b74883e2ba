// The channel to the connection library against the in-process fake of the library: what it hands the
// library, what it gives back, the queue and the response function, and the runtime's routines.
#include "communication/channel/GestionCanalesCOM.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/types/EKorvex.h"
#include "platform/maker/vci_connection/FakeConexionVCI.h"
#include "platform/namedlock/NamedLock.h"

#include "CanalPrueba.h"

#include <thread>

using namespace korvex;
using test::RespuestasRuntime;

namespace {

class CanalFake : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Keys are generated for each test and only the Bluetooth PIN is fixed, so that a test can
        // recognise it when it reaches the library.
        TClavesInstalacion claves = TClavesInstalacion::generar();
        claves.pinBluetooth = "4821";
        establecerEncriptacion(std::make_shared<TEncriptacion>(claves));
        vci::instalarImplementacion(fake);
        // The recorded runtime responses are shared by all tests through static functions, so they
        // must be emptied here.
        RespuestasRuntime::borrar();
    }
    void TearDown() override
    {
        vci::instalarImplementacion(nullptr);
        establecerEncriptacion(nullptr);
    }

    // toshiba is a copy, so the port the library gives back is lost here. Tests that check it call
    // openConnection directly.
    int32_t abrir(TGestionCanalesCOM& c, uint8_t canal, const char* puerto, int32_t toshiba = 0)
    {
        return c.openConnection(canal, puerto, "(00:11:22:33:44:55)", 0, toshiba, 1);
    }

    test::CarpetaCerrojos cerrojos;
    // Shared with the installed library, so tests can set its results and read what it was handed
    // while a channel uses it.
    std::shared_ptr<vci::FakeConexionVCI> fake = std::make_shared<vci::FakeConexionVCI>();
};

} // namespace

TEST_F(CanalFake, ProductsAreSplitAtCommasAndBlanksAndHandedToTheLibrary)
{
    const struct {
        QString texto;
        std::vector<int32_t> productos;
    } casos[] = {{"1,2,3", {1, 2, 3}}, {" 7 , 8", {7, 8}}, {"42", {42}}, {"", {}}, {"5 6,7", {5, 6, 7}}};
    for (const auto& c : casos) {
        // The channel lives only for one turn of the loop. Since a second channel cannot be
        // created while one exists, it has to be gone before the next turn and before the channel
        // made below.
        TGestionCanalesCOM canal(c.texto);
        EXPECT_EQ(canal.getProducts(), c.productos) << c.texto.toStdString();
    }
    TGestionCanalesCOM canal("1,2,3");
    EXPECT_EQ(abrir(canal, 1, "COM1"), 1);
    EXPECT_TRUE(canal.presenciaUSBVCI());
    ASSERT_EQ(fake->aperturas().size(), 1u);
    EXPECT_EQ(fake->aperturas()[0].productos, (std::vector<int32_t>{1, 2, 3}));
    // The presence query carries the same product list as the open.
    EXPECT_EQ(fake->consultasUSB(), (std::vector<std::vector<int32_t>>{{1, 2, 3}}));
    fake->presenteUSB = false;
    EXPECT_FALSE(canal.presenciaUSBVCI());
}

TEST_F(CanalFake, AProductThatIsNotANumberStopsTheCreation)
{
    EXPECT_THROW(TGestionCanalesCOM("1,x,3"), EKorvex);
    // Nothing of the failed channel stays: a new one can be made.
    EXPECT_EQ(TGestionCanalesCOM::instancia(), nullptr);
    TGestionCanalesCOM c("1");
    EXPECT_EQ(TGestionCanalesCOM::instancia(), &c);
}

TEST_F(CanalFake, OneChannelAtATime)
{
    {
        TGestionCanalesCOM c("1");
        // The refused creation must leave the first channel registered, which the next check
        // confirms.
        EXPECT_THROW(TGestionCanalesCOM("2"), EKorvex);
        EXPECT_EQ(TGestionCanalesCOM::instancia(), &c);
        EXPECT_EQ(rutinasCanalRuntime().abrir, TGestionCanalesCOM::rutinasRuntime().abrir);
    }
    EXPECT_EQ(TGestionCanalesCOM::instancia(), nullptr);
    // Without a channel the runtime gets routines that refuse.
    EXPECT_NE(rutinasCanalRuntime().abrir, TGestionCanalesCOM::rutinasRuntime().abrir);
    // The refusing routines can still be called: they return -1 rather than being null pointers,
    // so the runtime needs no check of its own.
    EXPECT_EQ(rutinasCanalRuntime().abrir(1, "COM1", "", 0, nullptr), -1);
}

TEST_F(CanalFake, ThePortNumberComesFromThePortNameAfterItsThirdCharacter)
{
    TGestionCanalesCOM canal("1");
    // The first three characters are skipped and the rest is read as a number: "COM12" gives 12.
    // The port travels as one byte, so 300 becomes 300 - 256 = 44. An empty name gives 0. Channel
    // 4 uses port 1 whatever the name, even "COMx", while on other channels a rest that is no
    // number, or "COM" alone, gives -1.
    const struct {
        uint8_t canal;
        const char* puerto;
        int32_t resultado;
        int puertoLibreria; // -1: the library is not called
    } casos[] = {
        {1, "COM3", 1, 3},   {1, "", 1, 0},     {4, "COM9", 1, 1},    {4, "", 1, 1},   {4, "COMx", 1, 1},
        {1, "COM12", 1, 12}, {3, "", 1, 0},     {1, "COM300", 1, 44}, {1, "COMx", -1, -1},
        {1, "COM", -1, -1},  {5, "COM", -1, -1}, {3, "/dev/ttyUSB0", -1, -1},
    };
    for (const auto& c : casos) {
        // The number of opens so far tells a refusal inside the channel from one made by the
        // library: in the first case it must not grow.
        const size_t antes = fake->aperturas().size();
        EXPECT_EQ(abrir(canal, c.canal, c.puerto), c.resultado) << int(c.canal) << " " << c.puerto;
        const auto a = fake->aperturas();
        if (c.puertoLibreria < 0) {
            EXPECT_EQ(a.size(), antes) << c.puerto;
        } else {
            ASSERT_EQ(a.size(), antes + 1) << c.puerto;
            EXPECT_EQ(a.back().canal, c.canal);
            EXPECT_EQ(a.back().puerto, c.puertoLibreria) << c.puerto;
        }
    }
}

TEST_F(CanalFake, TheOpenHandsOverMacPinTypeAndToshibaPortAndTakesTheToshibaPortBack)
{
    TGestionCanalesCOM canal("1");
    // The port number the fake writes back, which must replace the caller's value.
    fake->puertoToshibaDevuelto = 9;
    int32_t toshiba = 0x105; // only the low byte travels
    EXPECT_EQ(canal.openConnection(1, "COM2", "(AA:BB:CC:DD:EE:FF)", 7, toshiba, 1), 1);
    EXPECT_EQ(toshiba, 9);
    ASSERT_EQ(fake->aperturas().size(), 1u);
    const auto a = fake->aperturas()[0];
    EXPECT_EQ(a.mac, "(AA:BB:CC:DD:EE:FF)");
    EXPECT_EQ(a.pin, "4821"); // the installation's PIN
    EXPECT_EQ(a.typeCOM, 1);
    // 0x105 is 261; its low byte is 5.
    EXPECT_EQ(a.puertoToshiba, 5);

    // A Toshiba byte the library leaves above 127 comes back without sign.
    fake->puertoToshibaDevuelto = 200;
    // 200 does not fit a signed byte and would read as -56 if the sign were kept. The variable
    // still holds 9 from the open before, so the check also shows that it is overwritten.
    EXPECT_EQ(canal.openConnection(1, "COM2", "", 0, toshiba, 1), 1);
    EXPECT_EQ(toshiba, 200);
}

TEST_F(CanalFake, TheLibrarysResultsComeBackAsSignedNumbers)
{
    TGestionCanalesCOM canal("1");
    const uint8_t t[] = {0x00, 'T'};
    // The values cover success, zero, both negative extremes of a signed byte and a plain positive
    // number.
    const struct {
        int8_t libreria;
    } casos[] = {{1}, {0}, {-1}, {-128}, {5}};
    for (const auto& c : casos) {
        fake->resultadoApertura = c.libreria;
        fake->resultadoCierre = c.libreria;
        fake->resultadoEscritura = c.libreria;
        // The fake's command result is unsigned, so -1 is stored as 255 and -128 as 128. The
        // channel has to turn them back into negative numbers, or callers testing for a negative
        // result would miss the failure.
        fake->resultadoComando = static_cast<uint8_t>(c.libreria);
        EXPECT_EQ(abrir(canal, 1, "COM1"), c.libreria);
        EXPECT_EQ(canal.closeConnection(), c.libreria);
        EXPECT_EQ(canal.escribirTrama(t, 2), c.libreria);
        EXPECT_EQ(canal.comando(t, 2), c.libreria);
    }
    // The frame begins with a zero byte, so the length must be given; a plain C string would end
    // before the T.
    EXPECT_EQ(fake->escritas().back(), test::bytes("\x00T", 2));
    EXPECT_EQ(fake->comandos().back(), test::bytes("\x00T", 2));
}

TEST_F(CanalFake, AnotherProgramHoldingLQTGivesMinus100WithoutCallingTheLibrary)
{
    TGestionCanalesCOM canal("1");
    {
        // Stands for the other program and holds the named lock until the end of this block.
        test::CompanionLQT companion;
        EXPECT_EQ(abrir(canal, 1, "COM1"), -100);
        // Channel 2 is tried as well because it sets the Bluetooth stack before opening. The lock
        // must be checked earlier than that, so neither a stack call nor an open may be recorded.
        EXPECT_EQ(abrir(canal, 2, "COM1"), -100);
        EXPECT_TRUE(fake->aperturas().empty());
        EXPECT_TRUE(fake->pilas().empty());
    }
    // The lock went with the program: the open goes through, and holds nothing itself.
    EXPECT_EQ(abrir(canal, 1, "COM1"), 1);
    EXPECT_EQ(fake->aperturas().size(), 1u);
    // The open only looks whether the lock is held. Taking it would make this program's own next
    // open return -100.
    EXPECT_FALSE(platform::NamedLock::isHeld("LQT"));
}

TEST_F(CanalFake, BluetoothNeedsTheStackSetFirst)
{
    TGestionCanalesCOM canal("1");
    fake->resultadoPila = 0;
    // When the stack cannot be set, the open gives -7 and the library's open is never reached.
    EXPECT_EQ(abrir(canal, 2, "COM4"), -7);
    EXPECT_TRUE(fake->aperturas().empty());
    EXPECT_EQ(fake->pilas(), std::vector<uint8_t>{0});

    // The step of the user-interface dispatch, when installed, decides.
    int pasos = 0;
    // Fails on its first call and succeeds from the second on. The library's own stack result is
    // still 0, so the later success shows that the installed step replaces that call.
    canal.setPasoPilaBluetooth([&] { return ++pasos > 1; });
    EXPECT_EQ(abrir(canal, 2, "COM4"), -7);
    EXPECT_TRUE(fake->aperturas().empty());
    EXPECT_EQ(abrir(canal, 2, "COM4"), 1);
    ASSERT_EQ(fake->aperturas().size(), 1u);
    EXPECT_EQ(fake->aperturas()[0].puerto, 4);
    // Other channels never touch the stack.
    EXPECT_EQ(abrir(canal, 1, "COM4"), 1);
    // With an empty name channel 5 opens, unlike with "COM", which is refused.
    EXPECT_EQ(abrir(canal, 5, ""), 1);
    // Two calls for the two opens on channel 2, none for channels 1 and 5.
    EXPECT_EQ(pasos, 2);
}

TEST_F(CanalFake, WithoutAKeyFileTheOpenIsAnException)
{
    TGestionCanalesCOM canal("1");
    // The PIN comes from the installation's cipher. Without one the open cannot build its
    // arguments; the exception is caught inside and becomes -1.
    establecerEncriptacion(nullptr);
    EXPECT_EQ(abrir(canal, 1, "COM1"), -1);
    EXPECT_TRUE(fake->aperturas().empty());
}

TEST_F(CanalFake, AnEmptyQueueLeavesTheBufferAndTheLengthAlone)
{
    TGestionCanalesCOM canal("1");
    // Filled with a marker value, so a write into the buffer or the length would be noticed.
    uint8_t buffer[4] = {9, 9, 9, 9};
    int32_t n = 77;
    EXPECT_EQ(canal.leerTrama(buffer, n, 4), -1);
    EXPECT_EQ(n, 77);
    EXPECT_EQ(buffer[0], 9);
    EXPECT_EQ(buffer[3], 9);
}

TEST_F(CanalFake, DiagnosisAndFirmwareFramesAreQueuedOthersGoToTheRuntime)
{
    TGestionCanalesCOM canal("1");
    // No response function yet: a runtime frame is dropped.
    fake->recibir(test::bytes("\x01" "LOST", 5));
    // The function is static because the library calls back without an object. The frame sent
    // before this line must not turn up later among the responses.
    TGestionCanalesCOM::setCallbackReadData(&RespuestasRuntime::recibir);
    const std::vector<std::string> llegan = {
        test::bytes("\x00" "OK", 3), test::bytes("\x01" "CIF_R|0", 8), test::bytes("\x06" "PIC_09", 7),
        test::bytes("\x00\x00\x00", 3), test::bytes("\x02", 1), std::string(), test::bytes("\x06", 1),
        test::bytes("\x00" "VOLT\x0C\x35", 7), test::bytes("\xFF\x00\xC0", 3)};
    // Delivered from another thread, as the real library does, so the queue is filled on one
    // thread and read on another.
    fake->recibirDesdeHilo(llegan);
    // The first byte decides: 0x00 and 0x06 are queued, and other frames go to the response
    // function, an empty one included. A lone 0x06 is still queued, and zero bytes inside a frame
    // neither end nor shorten it.
    EXPECT_EQ(test::leerTodas(canal),
              (std::vector<std::string>{test::bytes("\x00" "OK", 3), test::bytes("\x06" "PIC_09", 7),
                                        test::bytes("\x00\x00\x00", 3), test::bytes("\x06", 1),
                                        test::bytes("\x00" "VOLT\x0C\x35", 7)}));
    EXPECT_EQ(RespuestasRuntime::todas(),
              (std::vector<std::string>{test::bytes("\x01" "CIF_R|0", 8), test::bytes("\x02", 1), std::string(),
                                        test::bytes("\xFF\x00\xC0", 3)}));
}

TEST_F(CanalFake, AFrameLongerThanTheReadersBufferIsDroppedNeverCut)
{
    TGestionCanalesCOM canal("1");
    // 1001 bytes with its leading zero, one more than the reader's room of 1000. The other one,
    // justa, fills that room exactly.
    const std::string larga = test::bytes("\x00", 1) + std::string(1000, 'L');
    const std::string justa = test::bytes("\x00", 1) + std::string(999, 'J');
    fake->recibir(larga);
    fake->recibir(justa);
    fake->recibir(larga);
    // One byte longer than the room announced, to catch a write past the end.
    std::vector<uint8_t> buffer(1001, 0xEE);
    int32_t n = 0;
    // A single read drops the long frame at the head and goes on to the next one. Returning -1
    // here would make the reader believe the queue was empty.
    EXPECT_EQ(canal.leerTrama(buffer.data(), n, 1000), 1);
    EXPECT_EQ(n, 1000);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data()), 1000), justa);
    EXPECT_EQ(buffer[1000], 0xEE); // nothing written past the room given
    // Drops the last long frame, finds nothing behind it and reports an empty queue.
    EXPECT_EQ(canal.leerTrama(buffer.data(), n, 1000), -1);
    EXPECT_EQ(canal.tramasDescartadas(), 2u);
    // A larger reader would have had it.
    fake->recibir(larga);
    EXPECT_EQ(test::leerTodas(canal, 1001), std::vector<std::string>{larga});
    EXPECT_EQ(canal.tramasRecibidas(), 4u); // read, dropped or not: every frame that came in
}

// A VCI that floods the line: past the queue's bound the oldest frames go, counted; the newest stay in
// order.
TEST_F(CanalFake, AFullQueueDropsItsOldestFramesAndCountsThem)
{
    TGestionCanalesCOM canal("1");
    // Three frames over the bound, each carrying its number as text so that the order can be
    // checked.
    const size_t n = TColaTramas::kMaxTramas + 3;
    for (size_t i = 0; i < n; ++i)
        fake->recibir(test::bytes("\x00", 1) + std::to_string(i));
    EXPECT_EQ(canal.tramasEnCola(), static_cast<int32_t>(TColaTramas::kMaxTramas));
    // Counted apart from tramasDescartadas, which is for frames too long for a reader.
    EXPECT_EQ(canal.tramasDesbordadas(), 3u);
    const std::vector<std::string> leidas = test::leerTodas(canal);
    ASSERT_EQ(leidas.size(), TColaTramas::kMaxTramas);
    // "0", "1" and "2" were pushed out, so the queue begins at "3".
    EXPECT_EQ(leidas.front(), test::bytes("\x00", 1) + "3");
    EXPECT_EQ(leidas.back(), test::bytes("\x00", 1) + std::to_string(n - 1));
    EXPECT_EQ(canal.tramasRecibidas(), n);
}

TEST_F(CanalFake, TheQueueOutlivesACloseUntilItIsCleared)
{
    TGestionCanalesCOM canal("1");
    fake->recibir(test::bytes("\x00" "A", 2));
    fake->recibir(test::bytes("\x00" "B", 2));
    // Closing the connection does not empty the queue: frames that arrived before the close can
    // still be read. Whoever wants a clean start has to call borrarBuffer.
    EXPECT_EQ(canal.closeConnection(), 1);
    EXPECT_EQ(test::leerTodas(canal),
              (std::vector<std::string>{test::bytes("\x00" "A", 2), test::bytes("\x00" "B", 2)}));
    fake->recibir(test::bytes("\x00" "C", 2));
    canal.borrarBuffer();
    EXPECT_TRUE(test::leerTodas(canal).empty());
}

TEST_F(CanalFake, TheRuntimesRoutinesReachTheChannel)
{
    TGestionCanalesCOM canal("1,2");
    // A table of plain functions: the runtime reaches the current channel through them without
    // holding a pointer to it.
    const TRutinasCanalRuntime r = rutinasCanalRuntime();
    r.setCallbackReadData(&RespuestasRuntime::recibir);
    fake->puertoToshibaDevuelto = 3;
    int32_t toshiba = 0;
    EXPECT_EQ(r.abrir(2, "COM7", "(01:02:03:04:05:06)", 0, &toshiba), 1);
    EXPECT_EQ(toshiba, 3);
    ASSERT_EQ(fake->aperturas().size(), 1u);
    EXPECT_EQ(fake->aperturas()[0].puerto, 7);
    // The runtime's open takes no communication type; the routine supplies 1 itself.
    EXPECT_EQ(fake->aperturas()[0].typeCOM, 1);
    // The runtime may pass null when it does not want the Toshiba port back.
    EXPECT_EQ(r.abrir(1, "COM7", "", 0, nullptr), 1);

    const uint8_t t[] = {0x01, 'C', 'I', 'F'};
    EXPECT_EQ(r.escribir(t, 4), 1);
    EXPECT_EQ(r.comandoDirecto(t, 4), 1);
    // Only the written frame is listed. The direct command returns 1 too but takes its own path
    // and must not count as a write.
    EXPECT_EQ(fake->escritas(), std::vector<std::string>{test::bytes("\x01" "CIF", 4)});

    fake->recibir(test::bytes("\x00" "M", 2));
    // Goes to the response function at once, so it neither reaches the reads below nor is lost
    // when the buffer is cleared.
    fake->recibir(test::bytes("\x01" "STEP|1", 7));
    uint8_t buffer[8] = {};
    int32_t n = 0;
    EXPECT_EQ(r.leer(buffer, &n, 1), -1); // too long for one byte: dropped
    fake->recibir(test::bytes("\x00" "M", 2));
    // A null length is refused before the queue is touched. The next read still gets the frame,
    // which proves it was not used up.
    EXPECT_EQ(r.leer(buffer, nullptr, 8), -1);
    EXPECT_EQ(r.leer(buffer, &n, 8), 1);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(buffer[1], 'M');
    fake->recibir(test::bytes("\x00" "M", 2));
    // Clearing returns 0, unlike the other routines here, whose success is 1.
    EXPECT_EQ(r.borrarBuffer(), 0);
    EXPECT_EQ(r.leer(buffer, &n, 8), -1);
    EXPECT_EQ(r.cerrar(), 1);
    EXPECT_EQ(fake->cierres(), 1);
    EXPECT_EQ(RespuestasRuntime::todas(), std::vector<std::string>{test::bytes("\x01" "STEP|1", 7)});
}

TEST_F(CanalFake, CloseRefusesOnAThreadThatHoldsTheCriticalSection)
{
    TGestionCanalesCOM canal("1");
    {
        TBloqueoCanal b;
        // Taken twice on the same thread, so the lock must be reentrant and must count its levels;
        // it is free only after both guards have gone.
        TBloqueoCanal anidado;
        // Refused at once instead of waiting, and the library is not called: the count of closes
        // at the end is 1, from the later call alone.
        EXPECT_EQ(canal.closeConnection(), -1);
    }
    EXPECT_FALSE(TBloqueoCanal::tomadoPorEsteHilo());
    EXPECT_EQ(canal.closeConnection(), 1);
    EXPECT_EQ(fake->cierres(), 1);
}

TEST_F(CanalFake, AReaderWaitingOnTheQueueIsWokenByTheFrameTheLibrarysThreadQueues)
{
    TGestionCanalesCOM canal("1");
    TGestionCanalesCOM::setCallbackReadData(&RespuestasRuntime::recibir);
    // Nothing queued: no wait at all with no time, none on a thread that holds the critical section.
    EXPECT_FALSE(canal.esperarTrama(0));
    {
        TBloqueoCanal b;
        // On a thread inside the critical section the wait ends at once despite its minute.
        // Sleeping there would keep out whoever needs that section to queue the frame.
        EXPECT_FALSE(canal.esperarTrama(60000));
    }
    // Frames for the runtime do not end a wait; the queued frame does, whichever comes first. A lost
    // wake-up would hold the wait for its whole minute.
    for (int i = 0; i < 50; ++i) {
        std::thread libreria([&] {
            fake->recibir(test::bytes("\x01" "R", 2));
            fake->recibir(test::bytes("\x00" "Q", 2));
        });
        EXPECT_TRUE(canal.esperarTrama(60000));
        // Joined before the queue is read, so the library's thread has finished and the captured
        // references stay valid.
        libreria.join();
        // Exactly one frame per turn; a leftover would make the next wait succeed without being
        // woken.
        EXPECT_EQ(test::leerTodas(canal), std::vector<std::string>{test::bytes("\x00" "Q", 2)});
    }
    // One runtime frame for each of the 50 turns: none was lost and none was queued by mistake.
    EXPECT_EQ(RespuestasRuntime::todas().size(), 50u);
    // A frame already queued answers at once, also on a thread that holds the critical section.
    fake->recibir(test::bytes("\x06" "P", 2));
    // Held to the end of the test. With a frame ready no sleep is needed, so holding the section
    // does not stop the wait from answering true.
    TBloqueoCanal b;
    EXPECT_TRUE(canal.esperarTrama(0));
}
