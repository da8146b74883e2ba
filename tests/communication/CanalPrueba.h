// Fixtures of the channel tests: a lock folder of the test's own (so that the named locks of parallel
// tests never meet), the companion program that holds "LQT", and the channel on the serial line against
// korvex-vci-sim with the foundation started on a demo installation.
#pragma once

#include "communication/channel/GestionCanalesCOM.h"
#include "platform/maker/vci_connection/ConexionVCI.h"

#include "RuntimePrueba.h"
#include "common/SimuladorVCI.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace korvex::test {

// The named locks of this test live in a folder of its own.
class CarpetaCerrojos {
public:
    CarpetaCerrojos() : anterior_(qgetenv("XDG_RUNTIME_DIR"))
    {
        QString p = tmp_.path();
        p.chop(1);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(p));
    }
    ~CarpetaCerrojos()
    {
        if (anterior_.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", anterior_);
    }

private:
    TempFolder tmp_;
    QByteArray anterior_;
};

// The companion program holding "LQT" until it is released.
class CompanionLQT {
public:
    CompanionLQT()
    {
        EXPECT_TRUE(p_.iniciar(binDir() + "/korvex_test_companion_lqt", {})) << p_.error().toStdString();
        EXPECT_EQ(p_.primeraLinea(10000), QByteArray("LQT held"));
    }
    ~CompanionLQT() { soltar(); }
    // Closing its input lets the lock go; the companion then ends.
    void soltar()
    {
        p_.cerrarEntrada();
        if (!p_.esperarFin(10000))
            p_.parar();
    }

private:
    ProgramaPrueba p_;
};

// What the runtime's response function received, in order.
struct RespuestasRuntime {
    static std::mutex m;
    static std::vector<std::string> tramas;
    static void recibir(const uint8_t* d, int32_t n)
    {
        std::lock_guard<std::mutex> l(m);
        // (nullptr, 0): the channel's notice that the line went away.
        tramas.push_back(d ? std::string(reinterpret_cast<const char*>(d), static_cast<size_t>(n)) : kLineaPerdida);
    }
    static inline const std::string kLineaPerdida = "<line lost>";
    static size_t cuantas()
    {
        std::lock_guard<std::mutex> l(m);
        return tramas.size();
    }
    static std::vector<std::string> todas()
    {
        std::lock_guard<std::mutex> l(m);
        return tramas;
    }
    static void borrar()
    {
        std::lock_guard<std::mutex> l(m);
        tramas.clear();
    }
};
inline std::mutex RespuestasRuntime::m;
inline std::vector<std::string> RespuestasRuntime::tramas;

inline std::string bytes(const char* s, size_t n)
{
    return std::string(s, n);
}

// Every queued frame, oldest first.
inline std::vector<std::string> leerTodas(TGestionCanalesCOM& c, int32_t capacidad = 8192)
{
    std::vector<std::string> r;
    std::vector<uint8_t> buffer(static_cast<size_t>(capacidad));
    int32_t n = 0;
    while (c.leerTrama(buffer.data(), n, capacidad) == 1)
        r.emplace_back(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(n));
    return r;
}

// Waits for the next queued frame.
inline std::optional<std::string> esperarTrama(TGestionCanalesCOM& c, int limiteMs = 10000)
{
    std::vector<uint8_t> buffer(8192);
    int32_t n = 0;
    if (!esperarHasta([&] { return c.leerTrama(buffer.data(), n, 8192) == 1; }, limiteMs))
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(n));
}

inline int32_t escribir(TGestionCanalesCOM& c, const std::string& trama)
{
    return c.escribirTrama(reinterpret_cast<const uint8_t*>(trama.data()), static_cast<int32_t>(trama.size()));
}

// The foundation on a demo installation, the channel on the serial line, and the simulator on a pty
// with a scenario; torn down in the reverse order.
class CanalConSimulador {
public:
    // bibliotecaSustituta: a runtime put in place of the installation's (the recorder build, say).
    explicit CanalConSimulador(const QByteArray& escenario, const QString& productos = "1,2",
                               const QString& bibliotecaSustituta = QString())
        : sesion_(bibliotecaSustituta), sim_(std::make_unique<SimuladorVCI>(sesion_.instalacion().path(), escenario)), canal_(productos)
    {
        vci::instalarImplementacion(nullptr);
        RespuestasRuntime::borrar();
        TGestionCanalesCOM::setCallbackReadData(&RespuestasRuntime::recibir);
    }
    ~CanalConSimulador()
    {
        canal_.closeConnection();
        sim_.reset();
    }

    TGestionCanalesCOM& canal() { return canal_; }
    SimuladorVCI& sim() { return *sim_; }
    SesionRuntime& sesion() { return sesion_; }
    // The simulator stopped: its end of the line goes away, as a VCI unplugged.
    void detenerSimulador() { sim_.reset(); }
    // A new simulator in place of the one running (stopped first).
    void nuevoSimulador(const QByteArray& escenario)
    {
        sim_.reset();
        sim_ = std::make_unique<SimuladorVCI>(sesion_.instalacion().path(), escenario);
    }

    // Opens on USB, as the demo installation's channel 3.
    int32_t abrir()
    {
        int32_t toshiba = 0;
        return canal_.openConnection(3, "", "(00:11:22:33:44:55)", 0, toshiba, 1);
    }

private:
    CarpetaCerrojos cerrojos_;
    SesionRuntime sesion_;
    std::unique_ptr<SimuladorVCI> sim_;
    TGestionCanalesCOM canal_;
};

} // namespace korvex::test
