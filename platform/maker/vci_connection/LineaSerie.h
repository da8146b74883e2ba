// The connection library on a serial device (a VCI cable, or the simulator's pseudo-terminal): the
// device in raw mode, frames in the line form of Slip.h, a reader thread that hands each whole frame to
// the read callback. ConexionVCI.h says what each call does and returns.
#pragma once

#include "platform/maker/vci_connection/ConexionVCI.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include <termios.h>

namespace korvex::vci {

class LineaSerie : public Implementacion {
public:
    // A write waits at most this long for the line to take the bytes.
    static constexpr int kLimiteEscrituraMs = 2000;

    LineaSerie() = default;
    ~LineaSerie() override;
    LineaSerie(const LineaSerie&) = delete;
    LineaSerie& operator=(const LineaSerie&) = delete;

    int8_t openConnectionEx(uint8_t canal, uint8_t puerto, const char* macDevice, uint8_t* puertoToshiba,
                            uint8_t typeCOM, const char* pin, const int32_t* productIds,
                            int32_t numProductIds) override;
    int8_t closeConnection() override;
    int8_t writeData(const uint8_t* trama, int32_t longitud) override;
    uint8_t directCommand(const uint8_t* comando, int32_t longitud) override;
    bool presentByUSBEx(const int32_t* productIds, int32_t numProductIds) override;
    uint8_t getAPIBluetooth(uint8_t* microsoft, uint8_t* hp, uint8_t* bluesoleil, uint8_t* toshiba) override;
    uint8_t setStack(uint8_t stack) override;

    // Whether the line went away under an open connection (the device closed or unplugged).
    bool cortada() const { return cortada_.load(std::memory_order_acquire); }
    // Whether a connection is open (a line gone away stays open until it is closed).
    bool abierta() const;

private:
    void leer();
    void cerrar();

    std::mutex mLlamadas_;  // open and close
    mutable std::mutex mEscritura_; // writes, the descriptor they use and the line buffer
    std::string linea_;     // the wire form of the frame being written
    int fd_ = -1;
    int despertar_[2] = {-1, -1};
    termios original_{};
    std::thread lector_;
    std::atomic<std::thread::id> idLector_{};
    std::atomic<bool> cortada_{false};
};

// The process's one serial line.
std::shared_ptr<Implementacion> lineaSerie();

} // namespace korvex::vci
