// The simulated VCI's end of the serial line: a pseudo-terminal whose other end the control opens as its
// serial device. Frames travel in the line form of the connection library (Slip.h). Every frame seen and
// every thing done goes to the frame log, one line each:
//   "RX <hex>"        a frame received            "TX <hex>"     a frame sent
//   "RX! <reason>"    a received frame dropped (escape, crc, overlong)
//   "TX! <damage>"    a damaged frame sent (escape, overlong, random)
//   "UNPLUG"          the line went away in the middle of a frame
//   "END"             the scenario ended
#pragma once

#include "simulator/Simulador.h"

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

private:
    std::FILE* f_ = nullptr;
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
