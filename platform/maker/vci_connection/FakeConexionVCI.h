// An in-process connection library for unit tests of the channel: records every call with its
// arguments, answers with the results a test sets, and delivers frames through the registered read
// callback when the test says so (on the test's thread or on a thread of its own, as the real library's
// reader thread does).
#pragma once

#include "platform/maker/vci_connection/ConexionVCI.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace korvex::vci {

class FakeConexionVCI : public Implementacion {
public:
    struct Apertura {
        uint8_t canal = 0;
        uint8_t puerto = 0;
        std::string mac;
        uint8_t puertoToshiba = 0; // the value the caller passed
        uint8_t typeCOM = 0;
        std::string pin;
        std::vector<int32_t> productos;
    };

    // Results of the calls.
    int8_t resultadoApertura = 1;
    int8_t resultadoCierre = 1;
    int8_t resultadoEscritura = 1;
    uint8_t resultadoComando = 1;
    bool presenteUSB = true;
    uint8_t resultadoPila = 1;
    // When set, the open leaves this value in the caller's Toshiba-port byte.
    int puertoToshibaDevuelto = -1;

    int8_t openConnectionEx(uint8_t canal, uint8_t puerto, const char* macDevice, uint8_t* puertoToshiba,
                            uint8_t typeCOM, const char* pin, const int32_t* productIds,
                            int32_t numProductIds) override;
    int8_t closeConnection() override;
    int8_t writeData(const uint8_t* trama, int32_t longitud) override;
    uint8_t directCommand(const uint8_t* comando, int32_t longitud) override;
    bool presentByUSBEx(const int32_t* productIds, int32_t numProductIds) override;
    uint8_t getAPIBluetooth(uint8_t* microsoft, uint8_t* hp, uint8_t* bluesoleil, uint8_t* toshiba) override;
    uint8_t setStack(uint8_t stack) override;

    // Delivers a frame through the read callback on the calling thread.
    void recibir(const std::string& trama);
    // Delivers the frames in order on a thread of the fake's own, and waits until it is done.
    void recibirDesdeHilo(const std::vector<std::string>& tramas);

    // What was called.
    std::vector<Apertura> aperturas() const;
    std::vector<std::string> escritas() const;
    std::vector<std::string> comandos() const;
    std::vector<std::vector<int32_t>> consultasUSB() const;
    std::vector<uint8_t> pilas() const;
    int cierres() const;

private:
    mutable std::mutex m_;
    std::vector<Apertura> aperturas_;
    std::vector<std::string> escritas_;
    std::vector<std::string> comandos_;
    std::vector<std::vector<int32_t>> consultasUSB_;
    std::vector<uint8_t> pilas_;
    int cierres_ = 0;
};

} // namespace korvex::vci
