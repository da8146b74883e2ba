// The runtime's side of the VCI link: the routines the control handed over, the frames of channel 0x01
// that arrive through the response hook, and request/reply transactions with a time limit.
#pragma once

#include "platform/runtime/BloquesRuntime.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace korvex::runtime {

struct TRutinas {
    std::atomic<TOpenCallBack> abrir{nullptr};
    std::atomic<TCloseCallBack> cerrar{nullptr};
    std::atomic<TWriteCallBack> escribir{nullptr};
    std::atomic<TReadCallBack> leer{nullptr};
    std::atomic<TDirectCommandCallBack> directo{nullptr};
    std::atomic<TClearBufferCallBack> limpiar{nullptr};
};

class TEnlace {
public:
    using TCampos = std::vector<std::string>;
    // Lines that are not replies (the VCI speaks first): handled on the library's thread, quickly.
    using TManejador = std::function<void(const TCampos&)>;

    // Every line sent (true) or received (false), as it travels after the channel byte; any thread.
    using TRegistro = void (*)(bool enviada, const std::string& linea);

    TRutinas& rutinas() { return rutinas_; }
    void setManejador(TManejador m);
    void setRegistro(TRegistro r) { registro_.store(r); }

    // Opens through the open routine; the result is the routine's (1 or more: open).
    int32_t abrir(uint8_t canal, const char* puerto, const char* mac, int32_t& puertoToshiba);
    void cerrar();
    bool abierto() const { return abierto_.load(std::memory_order_acquire); }
    // The line went away under the open link: from now until the next open nothing is sent, and every
    // transaction (those waiting too) ends at once without a reply. Any thread; never blocks for long.
    void perder();
    bool perdido() const { return perdido_.load(std::memory_order_acquire); }

    // Sends one line; false when the link is not open or the write failed.
    bool enviar(const TCampos& campos);
    // Sends one line and waits for the reply whose verb is the request's verb + "_R"; nothing when the link
    // is not open, the write failed or no reply came within `limiteMs`. Transactions of different verbs run
    // side by side (a quick call of the user-interface thread never waits for a blocking call of a worker);
    // one of the same verb waits for the one in progress, within the same limit.
    std::optional<TCampos> transaccion(const TCampos& campos, int32_t limiteMs);

    // The receiver handed to the channel (any thread; never blocks for long).
    void recibir(const uint8_t* datos, int32_t cantidad);

private:
    TRutinas rutinas_;
    std::atomic<bool> abierto_{false};
    std::atomic<bool> perdido_{false};
    std::mutex mBuzon_;
    std::condition_variable cvBuzon_;
    // Replies of the verbs awaited, in arrival order.
    std::deque<TCampos> buzon_;
    // The reply verbs of the transactions in progress.
    std::set<std::string> esperados_;
    TManejador manejador_;
    std::atomic<TRegistro> registro_{nullptr};
};

} // namespace korvex::runtime
