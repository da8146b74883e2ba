// The channel to the VCI connection library, shared by both roads: opens and closes the connection,
// writes frames, and keeps the frames the library delivers (first byte 0x00 or 0x06) in a queue until a
// reader takes them; frames with any other first byte go to the response function the diagnosis runtime
// registers, or are dropped while none is registered.
//
// One instance exists (a second is refused). The library's read callback and the runtime's six routines
// carry no context: they reach the instance through the unit's global, which the constructor sets and
// the destructor clears under the critical section, so no callback reaches a freed channel.
//
// The critical section (recursive) guards the queue, the call of the response function and the
// connection state of the communication manager; take it with TBloqueoCanal. Nothing that holds it may
// wait for another thread: the library's reader thread needs it to deliver, so closeConnection refuses
// (-1) on a thread that holds it instead of waiting for the reader forever.
#pragma once

#include "communication/channel/ColaTramas.h"
#include "communication/runtime/DataComSistemaIndividual.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace korvex {

// Holds the channel's critical section for its lifetime (nests on one thread).
class TBloqueoCanal {
public:
    TBloqueoCanal();
    ~TBloqueoCanal();
    TBloqueoCanal(const TBloqueoCanal&) = delete;
    TBloqueoCanal& operator=(const TBloqueoCanal&) = delete;

    // Whether the calling thread holds the critical section.
    static bool tomadoPorEsteHilo();
};

class TGestionCanalesCOM {
public:
    // The named lock whose holder is another program that wants the VCI.
    static constexpr const char* kSemaforoVCI = "LQT";
    // The port table in the installation folder.
    static constexpr const char* kTablaPuertos = "vciports";

    // Products: product numbers separated by commas (blanks also separate). A piece that is not an
    // integer raises EKorvex; so does a second channel while one exists.
    explicit TGestionCanalesCOM(const QString& Products);
    ~TGestionCanalesCOM();
    TGestionCanalesCOM(const TGestionCanalesCOM&) = delete;
    TGestionCanalesCOM& operator=(const TGestionCanalesCOM&) = delete;

    // -100 another program holds "LQT" (the library is not called); -7 channel 2 and the Bluetooth stack
    // could not be set; -1 an exception (a port name whose tail from its 4th character is not a number);
    // otherwise the library's result (1 or more: open). toshibaPort comes back as the library left it.
    int32_t openConnection(uint8_t canal, const char* comPort, const char* macDevice, uint8_t checkUpdate,
                           int32_t& toshibaPort, uint8_t typeCOM);
    // The library's result; -1 on an exception, or on a thread that holds the critical section.
    int32_t closeConnection();
    int32_t escribirTrama(const uint8_t* data, int32_t longData);
    // 1 with the oldest queued frame (channel byte first) in `data`, which has room for `capacidad` bytes,
    // and its length in `longData`; -1 when none is queued. A frame longer than `capacidad` is dropped.
    int32_t leerTrama(uint8_t* data, int32_t& longData, int32_t capacidad);
    // Waits until a frame is queued for leerTrama, at most `ms` milliseconds: true when one is queued. The
    // library's thread wakes the waiter as it queues a frame, so a reader need not poll the queue. False
    // at once on a thread that holds the critical section (the library's thread could not deliver).
    bool esperarTrama(int32_t ms);
    void borrarBuffer();
    bool presenciaUSBVCI();
    int32_t comando(const uint8_t* data, int32_t longData);

    // Stores the runtime's response function (handed to the runtime's "initializeResponseFunction").
    static void setCallbackReadData(TCallbackReadRuntime funcion);

    // The Bluetooth-stack step the open runs for channel 2: true when the stack was set. The
    // user-interface dispatch installs the step that hands over the stack chosen in the main window;
    // until then the library gets stack 0.
    using TPasoPilaBluetooth = std::function<bool()>;
    void setPasoPilaBluetooth(TPasoPilaBluetooth paso);

    const std::vector<int32_t>& getProducts() const { return Products; }
    // Frames dropped by leerTrama because they did not fit the reader's buffer.
    uint64_t tramasDescartadas() const;
    // Frames dropped, oldest first, because the queue was full (TColaTramas::kMaxTramas).
    uint64_t tramasDesbordadas() const;
    // Frames the serial line dropped as damaged (bad escape or CRC, beyond the line's limit), since the
    // program started.
    static uint64_t tramasDanadas();
    // Frames waiting in the queue.
    int32_t tramasEnCola() const;
    // Frames of the classic road (channel 0x00 / 0x06) queued since the channel was created.
    uint64_t tramasRecibidas() const;

    // The one instance, or nullptr.
    static TGestionCanalesCOM* instancia();
    // The routines handed to the runtime (installed for the runtime binding while the channel exists).
    static TRutinasCanalRuntime rutinasRuntime();

private:
    static void alRecibir(const uint8_t* data, int32_t size);
    static bool ponerTablaPuertos();

    TCallbackReadRuntime callBackDLLS = nullptr;
    TColaTramas myBuffer;
    uint64_t recibidas_ = 0; // guarded by the channel's critical section
    std::vector<int32_t> Products;
    TPasoPilaBluetooth pasoPila_;
};

} // namespace korvex
