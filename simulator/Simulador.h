// The simulated VCI: every frame the control sends goes to the processes in order; the first that takes
// it says what the VCI sends back (or that it stays silent). The order: the scenario's scripted table,
// the set-up exchange (the raw request 12 00), the tester frame "T", the processes added by
// agregarProceso (the simulated vehicle's traffic of each communication state, on channel 0x00/0x06, and
// the runtime's traffic on channel 0x01), and last the echo when the scenario asks for it. A frame no
// process takes gets no answer.
#pragma once

#include "simulator/Escenario.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvex::sim {

class Proceso {
public:
    virtual ~Proceso() = default;
    // trama: the whole frame, channel byte first. True when the process takes it; what the VCI then sends
    // or does goes to `salidas` (nothing: silence).
    virtual bool atender(const std::string& trama, std::vector<Salida>& salidas) = 0;

    using Instante = std::chrono::steady_clock::time_point;
    // A process that also sends on its own (a stream of values): when it next wants to; none while it
    // does not.
    virtual std::optional<Instante> proximoEnvio() const { return std::nullopt; }
    // What it sends at `ahora`, called once its proximoEnvio has come.
    virtual void enviarProgramado(Instante /*ahora*/, std::vector<Salida>& /*salidas*/) {}
    // True while the process is offered every frame before all the others (the VCI fell silent, or waits
    // for the switch-on); a frame it does not take goes on in the usual order.
    virtual bool acaparaLinea() const { return false; }
};

class Simulador {
public:
    explicit Simulador(Escenario escenario);

    std::vector<Salida> recibir(const std::string& trama);
    // The earliest time a process wants to send on its own; none when no process does.
    std::optional<Proceso::Instante> proximoEnvio() const;
    // What the processes whose time has come send on their own.
    std::vector<Salida> enviarProgramados(Proceso::Instante ahora);
    // Adds a process after the built-in ones and before the echo.
    void agregarProceso(std::unique_ptr<Proceso> proceso);
    const Escenario& escenario() const { return escenario_; }

    // The built-in answers.
    static constexpr const char* kPeticionPreparacion = "\x12\x00";
    static std::string tramaCanal(uint8_t canal, const std::string& texto);

private:
    Escenario escenario_;
    std::vector<std::unique_ptr<Proceso>> procesos_;
    std::unique_ptr<Proceso> eco_;
};

} // namespace korvex::sim
