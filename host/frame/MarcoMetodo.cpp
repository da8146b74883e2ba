/*
 * Runs the body of a control method inside a common frame of guards, logging and error
 * translation. Each method has a row in a fixed table that says which guards and log lines apply
 * and what an exception turns into; ejecutar reads the row and takes the steps in order. Log lines
 * gather in the object's buffer and normally go out as one block at the end. TEstadoMarco is
 * shared between calls and holds the VCI lock, the flag that silences errors and the count of
 * running calls, so what a call takes there has to be given back on every way out.
 */
#include "host/frame/MarcoMetodo.h"

#include "foundation/log/FicheroLog.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/NombreExcepcion.h"
#include "foundation/utils/Clock.h"
#include "platform/namedlock/NamedLock.h"
#include "platform/procprobe/ProgramWindowProbe.h"

#include <memory>

namespace korvex {

namespace {

using Politica = TPoliticaExcepcion;

// The flags are positional and of the same type, so a swapped pair still compiles; keep their
// order in step with the column heading of the table and with the fields of TFilaMarco. The
// defaults suit most rows: a fixed -1, no text for a closed window, and guard lines switched on.
TFilaMarco fila(const char* metodo, const char* log, const char* res, bool llamada, bool fw, bool start, bool open,
                bool mutex, bool vci, bool lineaRes, Politica p, bool calculado = false, const char* cerrado = "",
                bool lineasGuardas = true)
{
    return TFilaMarco{QLatin1String(metodo), QLatin1String(log), QLatin1String(res), llamada, fw, start, open,
                      mutex, vci, lineaRes, p, calculado, QLatin1String(cerrado), lineasGuardas};
}

// Steps a method takes itself (its own call lines) are not in its row.
std::vector<TFilaMarco> filasMarcoMetodo()
{
    //       method                         log name                  result-line name         call   fw     start  open   mutex  vci    result policy
    return {
        fila("startKorvexTruck", "startKorvexTruck", "startKorvexTruck", false, false, false, false, false, false, false, Politica::Captura),
        fila("openKorvexTruck", "openKorvexTruck", "openKorvexTruck", false, true, false, false, false, false, true, Politica::Captura),
        fila("closeKorvexTruck", "closeKorvexTruck", "closeKorvexTruck", true, false, true, false, false, false, true, Politica::Captura),
        fila("freeVCI", "freeVCI", "freeVCI", true, false, true, false, false, false, true, Politica::Captura),
        fila("freeKorvexTruck", "freeKorvexTruck", "freeKorvexTruck", false, false, false, false, false, false, false, Politica::CapturaSinLinea),
        fila("truckVCIbusy", "truckVCIbusy", "truckVCIbusy", false, false, false, false, false, false, true, Politica::Plataforma),
        fila("getPrintInformation", "getPrintInformation", "getPrintInformation", true, false, true, true, false, false, true, Politica::Captura, false, "it is not possible to print in this frame."),
        fila("getHelpContext", "getHelpContext", "getHelpContext", true, false, true, false, false, false, true, Politica::CapturaSinLinea),
        fila("testConnection", "testConnection", "testConnection", true, true, true, false, true, true, true, Politica::Captura),
        fila("advancedTestConnection", "advancedTestConnection", "AdvancedTestConnection", true, true, false, false, false, true, true, Politica::Plataforma),
        fila("getVCI_SN", "getVCI_SN", "getVCI_SN", true, true, false, false, false, true, true, Politica::Plataforma),
        fila("getVCI_FW", "getVCI_FW", "getVCI_FW", true, true, false, false, false, true, true, Politica::Plataforma),
        fila("getVCI_Voltage", "getVCI_Voltage", "getVCI_Voltage", true, true, true, false, true, true, true, Politica::Plataforma),
        fila("getVCI_MACBluetoothAddress", "getVCI_MACBluetoothAddress", "getVCI_MACBluetoothAddress", true, true, true, false, true, true, true, Politica::Plataforma),
        // Its start and lock guards answer -2 and -11 without lines of their own.
        fila("getUpdateFirmwareComparision", "getVCI_FW_Comparision", "getVCI_FW_Comparision", false, false, true, false, true, true, true, Politica::CapturaSinLinea, false, "", false),
        fila("startUnits", "startUnits", "startUnits", true, true, true, false, false, false, true, Politica::Captura),
        fila("Get_connectionType", "Get_connectionType", "Get_connectionType", false, false, false, false, false, false, true, Politica::Plataforma),
        fila("Set_connectionType", "Set_connectionType", "Set_connectionType", false, false, false, false, false, false, true, Politica::Plataforma),
        fila("Get_MACaddress", "Get_MACaddress", "Get_MACaddress", false, false, false, false, false, false, true, Politica::Plataforma),
        fila("Set_MACaddress", "Set_MACaddress", "Set_MACaddress", false, false, false, false, false, false, true, Politica::Plataforma),
        fila("Get_version", "Get_version", "Get_version", false, false, false, false, false, false, true, Politica::Plataforma),
        fila("Get_versionFW", "Get_versionFW", "Get_versionFW", false, false, false, false, false, false, true, Politica::Plataforma),
        fila("Get_flagDemo", "Get_flagDemo", "Get_flagDemo", false, false, false, false, false, false, true, Politica::Plataforma),
        fila("Set_flagDemo", "Set_flagDemo", "Set_flagDemo", false, false, false, false, false, false, true, Politica::Plataforma),
        fila("activateSimulationMode", "", "", false, false, false, false, false, false, false, Politica::Plataforma),
        fila("firmwareVersion", "", "", false, false, false, false, false, false, false, Politica::Plataforma),
        fila("serialNumber", "", "", false, false, false, false, false, false, false, Politica::Plataforma),
        fila("voltage", "", "", false, false, false, false, false, false, false, Politica::Plataforma),
        fila("select", "", "", false, false, false, false, false, false, false, Politica::CapturaSinLog),
        fila("pressButton", "", "", false, false, false, false, false, false, false, Politica::CapturaSinLog),
        fila("manageKey", "", "", false, false, false, false, false, false, false, Politica::CapturaSinLog, true),
    };
}

} // namespace

// Built on the first call and kept until the program ends, so references handed out by filaMarco
// stay valid.
const std::vector<TFilaMarco>& tablaMarcos()
{
    static const std::vector<TFilaMarco> tabla = filasMarcoMetodo();
    return tabla;
}

// Matches the method column exactly, including case, and not the log name:
// "getUpdateFirmwareComparision" is found, while its log name "getVCI_FW_Comparision" throws.
const TFilaMarco& filaMarco(const QString& metodo)
{
    for (const auto& f : tablaMarcos())
        if (f.metodo == metodo)
            return f;
    throw EKorvex(QStringLiteral("no frame for ") + metodo);
}

// A caller that wants no result may pass null. The result then goes to a member of this object, so
// the rest of the code can write through resultado_ without testing it.
TMarcoMetodo::TMarcoMetodo(const TFilaMarco& fila, TEstadoMarco& estado, com::Variant* resultado)
    : fila_(fila), estado_(estado), resultado_(resultado ? resultado : &local_)
{
}

// Each line carries its own line end, so blocks are built by plain concatenation. The event code
// uses this too, which gives its lines the same format.
QString TMarcoMetodo::lineaFechada(const QString& texto)
{
    return Clock::current()->now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QLatin1Char(' ') + texto +
           QStringLiteral("\r\n");
}

QString TMarcoMetodo::nombreClase(const std::exception& e)
{
    return nombreClaseExcepcion(e);
}

// Only adds to the buffer; nothing reaches the log until escribir or escribirAhora runs.
void TMarcoMetodo::linea(const QString& texto)
{
    buffer_ += lineaFechada(texto);
}

// Leaves the buffer as it is, so a second call would write the same lines again.
void TMarcoMetodo::escribir()
{
    // One call of the log writer for the whole block.
    if (buffer_.isEmpty())
        return;
    // The writer in the state is a fallback, used only while there is no general log. With
    // neither, the lines are not written.
    if (const auto log = ficheroLog())
        log->escribirLogFile(buffer_);
    else if (estado_.logSinSesion)
        estado_.logSinSesion->escribirLogFile(buffer_);
}

// Sends out the lines gathered so far in the middle of a call. Clearing the buffer keeps the final
// escribir from writing them a second time.
void TMarcoMetodo::escribirAhora()
{
    escribir();
    buffer_.clear();
}

// The error flag is reset in any case, but the lock is let go only if this very call took it. A
// nested call that was refused as busy must not release the lock of the outer one.
void TMarcoMetodo::liberar(bool mutexTomado)
{
    estado_.ocultarError = false;
    if (!mutexTomado)
        return;
    estado_.mutexDeLlamada = false;
    // Tested again because the work may have let the lock go already; it must not be unlocked
    // twice.
    if (estado_.mutexVCI && estado_.mutexVCI->locked())
        estado_.mutexVCI->unlock();
}

// The guards run in a fixed order and the first that applies decides the code: -10 firmware tool,
// -2 not started, -3 not open, -11 lock busy. A getVCI_Voltage call that is both unstarted and
// facing a busy lock therefore answers -2. A refusal still returns S_OK, with the code in the
// result; E_UNEXPECTED is kept for exceptions.
com::HRESULT TMarcoMetodo::ejecutar(const std::function<void(TMarcoMetodo&)>& trabajo)
{
    const QString& n = fila_.nombreLog;
    // Captured by reference in fallo, which therefore sees whether the lock is held at the moment
    // of the exception.
    bool mutexTomado = false;
    // Counted for the whole call, whichever way it ends.
    struct TEnCurso {
        // Refers to the shared counter, so a nested call brings it from 1 to 2 and back again.
        int32_t& cuenta;
        explicit TEnCurso(int32_t& c) : cuenta(c) { ++cuenta; }
        ~TEnCurso() { --cuenta; }
    } enCurso(estado_.llamadasEnCurso);
    // Gives back the lock and the error flag before looking at the policy, so no policy can leave
    // them set.
    auto fallo = [&](const QString& clase, const QString& mensaje) -> com::HRESULT {
        liberar(mutexTomado);
        switch (fila_.excepciones) {
        // The caller gets a failed HRESULT instead of a code. The buffer is not written, so lines
        // that were not sent out earlier with escribirAhora are lost, including the call line.
        case Politica::Plataforma:
            return com::E_UNEXPECTED;
        // Nothing is written here either, but the caller sees -1 with S_OK. In the table only
        // manageKey asks for the i4 form; select and pressButton get the fixed code.
        case Politica::CapturaSinLog:
            *resultado_ = fila_.menosUnoCalculado ? com::Variant::i4(-1) : com::Variant::fixedCode(-1);
            return com::S_OK;
        case Politica::Captura:
            *resultado_ = com::Variant::fixedCode(-1);
            // For openKorvexTruck with class C and message M this reads "ERROR -->
            // openKorvexTruck: -1. C. M". The three texts are filled in by one arg call, so a
            // percent sign in the message is not taken for a placeholder.
            linea(QStringLiteral("ERROR --> %1: -1. %2. %3").arg(n, clase, mensaje));
            escribir();
            return com::S_OK;
        // Writes what was gathered before the exception, such as the call line of getHelpContext,
        // but adds no line about the error.
        case Politica::CapturaSinLinea:
            *resultado_ = com::Variant::fixedCode(-1);
            escribir();
            return com::S_OK;
        }
        return com::E_UNEXPECTED;
    };
    try {
        // 1. Empty result, empty buffer, the call line.
        resultado_->clear();
        buffer_.clear();
        if (fila_.lineaLlamada)
            linea(QStringLiteral("INFO --> %1: function starts").arg(n));
        // 2. The firmware-update tool owns the VCI: nothing at all is logged.
        if (fila_.fw) {
            // The state can supply its own check; otherwise the tool is looked for by its program
            // window.
            const bool herramienta = estado_.herramientaFirmware
                                         ? estado_.herramientaFirmware()
                                         : platform::ProgramWindowProbe::exists(QLatin1String(kHerramientaFirmware));
            if (herramienta) {
                *resultado_ = com::Variant::fixedCode(-10);
                // Discards the call line added above. The early return also skips the result line,
                // so the -10 is the only sign of the refusal.
                buffer_.clear();
                return com::S_OK;
            }
        }
        // Set by a guard that refuses the call. The later guards and the work are then skipped,
        // but the result line and the write are not, so a refusal is logged in rows that ask for
        // it.
        bool hecho = false;
        // 3. Start guard.
        if (fila_.start && !estado_.iniciado()) {
            if (fila_.lineasGuardas)
                linea(QStringLiteral("INFO --> %1: startKorvexTruck function has not been called previously").arg(n));
            *resultado_ = com::Variant::fixedCode(-2);
            hecho = true;
        }
        // 4. Open flag and VCI-sharing lock.
        if (!hecho && fila_.open && !estado_.checkVisible) {
            // In the table only getPrintInformation has the open guard, and it supplies the text
            // for this line.
            if (!fila_.lineaCerrado.isEmpty())
                linea(QStringLiteral("INFO --> %1: %2").arg(n, fila_.lineaCerrado));
            *resultado_ = com::Variant::fixedCode(-3);
            hecho = true;
        }
        if (!hecho && fila_.mutex) {
            // Held already, by another program or by this control (a nested call during a pumped wait): busy.
            if (!estado_.mutexVCI || estado_.mutexVCI->locked() || !estado_.mutexVCI->tryLock()) {
                if (fila_.lineasGuardas)
                    linea(QStringLiteral("INFO --> %1: this function can be called because Fleetwide mutex is busy.").arg(n));
                *resultado_ = com::Variant::fixedCode(-11);
                hecho = true;
            } else {
                // Noted straight after the lock is taken, so that an exception from the work
                // releases it.
                mutexTomado = true;
                estado_.mutexDeLlamada = true;
            }
        }
        if (!hecho) {
            // 5. and 6. The work, with communication errors kept silent while the VCI is queried.
            if (fila_.consultaVCI)
                estado_.ocultarError = true;
            // The work writes its answer through this object and may throw; the handlers below
            // turn that into the row's policy.
            trabajo(*this);
            liberar(mutexTomado);
            // From here on the lock may belong to another call. Without this reset, an exception
            // in the steps below would make fallo release it again.
            mutexTomado = false;
        }
        // 7. and 8.
        if (fila_.lineaResultado)
            linea(QStringLiteral("RESULT --> %1: %2").arg(fila_.nombreResultado, resultado_->toText()));
        // An empty buffer is skipped, so rows without call and result lines write nothing unless
        // the work added lines itself.
        escribir();
        return com::S_OK;
    } catch (const EKorvex& e) {
        // Has to stand before the std::exception handler, which would otherwise catch it too and
        // take the text from what() instead of mensaje().
        return fallo(nombreClase(e), e.mensaje());
    } catch (const std::exception& e) {
        return fallo(nombreClase(e), QString::fromLocal8Bit(e.what()));
    } catch (...) {
        // A thrown object outside std::exception gives no class or text to read, so a fixed class
        // name and an empty message are used.
        return fallo(QStringLiteral("Exception"), QString());
    }
}

} // namespace korvex
