// Fixtures of the communication-manager tests: recording fakes of what the manager calls and is called
// through (state objects, the frame sequences, the error handler, the wait manager, the requests), and
// the manager started on a demo installation with korvex-vci-sim on a pseudo-terminal.
#pragma once

#include "communication/manager/GestionComunicacion.h"
#include "platform/maker/vci_connection/ConexionVCI.h"

#include "CanalPrueba.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvex::test {

// A state object that keeps every code handed to it; `alGestionar` runs inside the hand-over.
class EstadoGrabador : public TEstadoComunicacionEspera {
public:
    void gestionar(int32_t checkRecibir) override
    {
        codigos.push_back(checkRecibir);
        if (alGestionar)
            alGestionar(checkRecibir);
    }
    std::vector<int32_t> codigos;
    std::function<void(int32_t)> alGestionar;
};

// A state object of a state without a waiting caller.
class EstadoSimpleGrabador : public TEstadoComunicacion {
public:
    void gestionar(int32_t checkRecibir) override { codigos.push_back(checkRecibir); }
    std::vector<int32_t> codigos;
};

// The frame sequences: every call as "kind:text" with the codes the dispatch had set.
class TramasGrabadoras : public ITramasMensajes {
public:
    void tramaMensaje(TGestionComunicacion& g, const QString& texto) override
    {
        const TDatos_Comunicacion& d = g.datos_Comunicacion;
        llamadas.push_back(QStringLiteral("mensaje:%1 code %2 id %3 interactividad %4 seleccion %5")
                               .arg(texto)
                               .arg(d.checkRecibir)
                               .arg(d.IDTrama)
                               .arg(d.checkInteractividad)
                               .arg(d.checkSeleccion)
                               .toStdString());
    }
    void tramaValor(TGestionComunicacion&, const QString& texto) override
    {
        llamadas.push_back("valor:" + texto.toStdString());
    }
    void tramaError(TGestionComunicacion&, const QString& texto) override
    {
        llamadas.push_back("error:" + texto.toStdString());
    }
    void tramaMDRES(TGestionComunicacion&) override { llamadas.push_back("MDRES"); }
    void tiempoEsperaLecturaErrores(TGestionComunicacion&) override { llamadas.push_back("tiempo"); }
    std::vector<std::string> llamadas;
};

// The services: every call kept.
struct ServiciosGrabadores {
    std::vector<int32_t> errores;
    int32_t reseteosEspera = 0;
    int32_t finesEspera = 0;
    std::vector<int32_t> conexionesInterfaz;

    void instalar(TGestionComunicacion& g)
    {
        g.servicios().gestionarErrorComunicacion = [this](int32_t c) { errores.push_back(c); };
        g.servicios().resetearTiempoEspera = [this] { ++reseteosEspera; };
        g.servicios().terminarCualquierEspera = [this] { ++finesEspera; };
        g.servicios().conectarConInterfaz = [this](int32_t t) {
            conexionesInterfaz.push_back(t);
            return 1;
        };
    }
};

// The foundation on a demo installation, the simulator on a pty with a scenario, and the manager with
// recording fakes; torn down in the reverse order.
class GestionConSimulador {
public:
    explicit GestionConSimulador(const QByteArray& escenario)
        : sim_(std::make_unique<SimuladorVCI>(sesion_.instalacion().path(), escenario)),
          gestion_(std::make_unique<TGestionComunicacion>("1,2", "0A", false)),
          tramas_(std::make_shared<TramasGrabadoras>())
    {
        vci::instalarImplementacion(nullptr);
        // The demo settings name a Linux device as the port; the set-up reads a port number from the name's
        // 4th character on (COM1 gives 1), and USB ignores it.
        sesion_.hub()->setPuerto("COM1");
        servicios.instalar(*gestion_);
        gestion_->setTramasMensajes(tramas_);
    }
    ~GestionConSimulador()
    {
        gestion_.reset();
        sim_.reset();
    }

    TGestionComunicacion& g() { return *gestion_; }
    SimuladorVCI& sim() { return *sim_; }
    TramasGrabadoras& tramas() { return *tramas_; }
    SesionRuntime& sesion() { return sesion_; }

    // Connected without the service exchange, the receive timer stopped so that the test gives the ticks.
    void conectar()
    {
        ASSERT_EQ(gestion_->iniciarConexion(3, false), 1);
        ASSERT_EQ(gestion_->getEstado_Conexion(), CONECTADO);
        gestion_->enabledTimer(false);
    }
    // A state with a recording state object.
    std::shared_ptr<EstadoGrabador> estado(TEstadoCOM e)
    {
        auto s = std::make_shared<EstadoGrabador>();
        gestion_->registrarEstado(e, s);
        gestion_->setEstadoCOM(e, -1, QString(), QString(), QString());
        return s;
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            gestion_->timerCOMTimer();
    }
    // Waits until `n` frames are queued (the reader thread delivered them).
    bool esperarCola(int32_t n) { return esperarHasta([&] { return gestion_->canal().tramasEnCola() >= n; }); }
    // The simulator's log up to the frame `texto` sent now (frames arrive in order, so everything sent
    // before it is in the log once it is).
    std::string logHasta(const QByteArray& texto)
    {
        EXPECT_EQ(gestion_->enviarPeticion(texto), 1);
        const QByteArray linea = "RX 00 " + aHex(texto) + "\n";
        EXPECT_TRUE(esperarHasta([&] { return sim_->log().contains(linea); })) << texto.toStdString();
        return sim_->log().toStdString();
    }
    static QByteArray aHex(const QByteArray& texto) { return texto.toHex(' ').toUpper(); }

    ServiciosGrabadores servicios;

private:
    CarpetaCerrojos cerrojos_;
    SesionRuntime sesion_;
    std::unique_ptr<SimuladorVCI> sim_;
    std::unique_ptr<TGestionComunicacion> gestion_;
    std::shared_ptr<TramasGrabadoras> tramas_;
};

} // namespace korvex::test
