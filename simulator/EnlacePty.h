// The simulated VCI's end of the serial line: a pseudo-terminal whose other end the control opens as its
// serial device. Frames travel in the line form of the connection library (Slip.h). Every frame seen and
// every thing done goes to the frame log, one line each:
//   "RX <hex>"        a frame received            "TX <hex>"     a frame sent
//   "RX! <reason>"    a received frame dropped (escape, crc, overlong)
//   "TX! <damage>"    a damaged frame sent (escape, overlong, random)
//   "UNPLUG"          the line went away in the middle of a frame
//   "END"             the scenario ended
// Apart from the log, a counter file (when one is named) holds the number of received frames the
// simulator has dealt with: the frame taken and every answer due at once sent.
#pragma once

#include "simulator/Simulador.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace korvex::sim {

class RegistroTramas {
public:
    // An empty path keeps no log.
    explicit RegistroTramas(const std::string& fichero);
    ~RegistroTramas();
    RegistroTramas(const RegistroTramas&) = delete;
    RegistroTramas& operator=(const RegistroTramas&) = delete;

    void linea(const std::string& texto);
    void rx(const std::string& trama) { linea(trama.empty() ? "RX" : "RX " + aHex(trama)); }
    void tx(const std::string& trama) { linea(trama.empty() ? "TX" : "TX " + aHex(trama)); }

    // The counter file; an empty path keeps none.
    void contarAtendidas(const std::string& fichero);
    // One more received frame dealt with.
    void atendida();

private:
    std::FILE* f_ = nullptr;
    std::string ficheroAtendidas_;
    uint64_t atendidas_ = 0;
};

class EnlacePty {
public:
    // Opens a pseudo-terminal in raw mode. Throws std::runtime_error.
    EnlacePty();
    ~EnlacePty();
    EnlacePty(const EnlacePty&) = delete;
    EnlacePty& operator=(const EnlacePty&) = delete;

    // The device the control opens.
    const std::string& dispositivo() const { return dispositivo_; }

    // Serves the control until the scenario ends, the line is unplugged, or `fdParar` becomes readable.
    void ejecutar(Simulador& simulador, RegistroTramas& registro, int fdParar);

private:
    bool enviar(const std::string& bytes, RegistroTramas& registro);
    void cerrar();

    int maestro_ = -1;
    std::string dispositivo_;
};

} // namespace korvex::sim
