// The frame every automation method of the control follows: its call log buffer (written once, at the
// end of the call), the firmware-tool, start, open and VCI-sharing guards, the error-hiding flag while
// the VCI is queried, the result line, and the method's exception policy. One row per method says which
// steps it uses.
#pragma once

#include "platform/com/Hresult.h"
#include "platform/com/Variant.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace korvex {

class TFicheroLog;

namespace platform {
class NamedLock;
}

// What an exception that ends a method becomes.
enum class TPoliticaExcepcion : uint8_t {
    Captura,         // -1 with S_OK, the error line last in the log block
    CapturaSinLinea, // -1 with S_OK, the log block without an error line
    CapturaSinLog,   // -1 with S_OK, no log at all (remote-control methods)
    Plataforma,      // E_UNEXPECTED, the result as stored, nothing logged
};

struct TFilaMarco {
    QString metodo;
    QString nombreLog;       // N of the log lines
    QString nombreResultado; // N of the result line
    bool lineaLlamada = false;
    bool fw = false;
    bool start = false;
    bool open = false;
    bool mutex = false;
    bool consultaVCI = false; // sets ocultarError during the work
    bool lineaResultado = false;
    TPoliticaExcepcion excepciones = TPoliticaExcepcion::Plataforma;
    bool menosUnoCalculado = false; // the exception's -1 as VT_I4 instead of VT_I1
    QString lineaCerrado;           // the line of the open guard's -3, after "INFO --> N: " (none if empty)
    bool lineasGuardas = true;      // the start and lock guards write their lines (else only the result line)
};

// The rows of the control's methods and logged property accessors, by method (accessors as "Get_x" and
// "Set_x").
const std::vector<TFilaMarco>& tablaMarcos();
// The row of a method; throws EKorvex for a name without a row.
const TFilaMarco& filaMarco(const QString& metodo);

// The session state the frame reads and writes: fields of the control's form.
struct TEstadoMarco {
    int32_t checkStart = 0;
    bool checkVisible = false;
    bool ocultarError = false;
    platform::NamedLock* mutexVCI = nullptr; // "BRENVIK_WORKFLOW_MUTEX"
    // Whether the firmware-update tool runs; the /proc probe unless replaced.
    std::function<bool()> herramientaFirmware;
    // Method calls in progress on the host's thread (a call that arrives during a pumped wait nests).
    int32_t llamadasEnCurso = 0;
    // A call in progress took the VCI-sharing lock: it alone releases it, when it ends.
    bool mutexDeLlamada = false;
    // The control's own log writer, for the calls made while no session has installed one (before the
    // start, after a failed start).
    std::shared_ptr<TFicheroLog> logSinSesion;

    bool iniciado() const { return checkStart == 1 || checkStart == -3; }
};

class TMarcoMetodo {
public:
    static constexpr const char* kHerramientaFirmware = "doridudezizo.exe";
    static constexpr const char* kNombreMutex = "BRENVIK_WORKFLOW_MUTEX";

    TMarcoMetodo(const TFilaMarco& fila, TEstadoMarco& estado, com::Variant* resultado);

    // Runs the frame around `trabajo`, which stores the method's result through resultado().
    com::HRESULT ejecutar(const std::function<void(TMarcoMetodo&)>& trabajo);

    com::Variant& resultado() { return *resultado_; }
    // Appends one dated line to the call's buffer.
    void linea(const QString& texto);
    const QString& buffer() const { return buffer_; }
    // Writes the buffer now and starts it again (a method that must log before it ends).
    void escribirAhora();
    // Drops the buffer: a method whose block was written by someone else.
    void descartarBuffer() { buffer_.clear(); }

    // "DD/MM/YYYY HH:MM:SS " + texto + CR LF, on the clock service.
    static QString lineaFechada(const QString& texto);
    // The class name of an exception as the error line writes it (no namespace).
    static QString nombreClase(const std::exception& e);

private:
    void escribir();
    void liberar(bool mutexTomado);

    const TFilaMarco& fila_;
    TEstadoMarco& estado_;
    com::Variant* resultado_;
    com::Variant local_;
    QString buffer_;
};

} // namespace korvex
