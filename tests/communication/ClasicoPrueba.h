// Fixtures of the end-to-end tests of the classic road's state objects: the control as it starts (the
// foundation on a test installation, the communication facade with the wait and the selection manager,
// the recording main form, host adapter and error handler) against korvex-vci-sim on a pseudo-terminal.
//
// Time is the clock service's and moves only when the line is quiet: RelojSimulado lets time pass in a
// pump only once the simulator has answered every frame written and every answer has reached the
// channel, and it drives the manager's receive tick (80 ms) and the wait's tick (40 ms) from that time
// itself. So a 15-second silence takes a few milliseconds, the order of two limits (the manager's
// silence against a wait's limit) is the order their times give, and no result depends on the speed of
// the machine.
#pragma once

#include "communication/facade/FComunicacion.h"
#include "common/ImpresionQt.h"
#include "communication/wait/GestionEspera.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/MessagePump.h"
#include "platform/maker/vci_connection/ConexionVCI.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include "CanalPrueba.h"
#include "InterfazPrueba.h"
#include "SeleccionPrueba.h"
#include "common/FormularioPrincipalGrabador.h"
#include "common/InstalacionPrueba.h"
#include "common/SimuladorVCI.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace korvex::test {

// The message keys the states of these tests show; each text is "[key]".
inline const QStringList& clavesEstados()
{
    static const QStringList claves = [] {
        QStringList c = clavesComunicacion();
        c << "Mensaje_EsperaMAC" << "Mensaje_ErrorMAC" << "Mensaje_Error1" << "Mensaje_Error2"
          << "SubMensaje_Error1" << "Mensaje_Informativo1" << "Mensaje_ErrorPIC1" << "Mensaje_ErrorPIC2"
          << "Mensaje_ErrorPIC3";
        return c;
    }();
    return claves;
}

// A test installation with those keys, with systems that need a firmware file (system 3999 needs only
// that file, the EBS (3004) that file and others), with a selection menu (2901, three options) and
// an unknown-control-unit screen (2902) of the VCI, and with disconnect options of two systems.
class InstalacionEstados {
public:
    static const QString& plantilla()
    {
        // One per test program, removed when it ends.
        static TempFolder carpetaPlantilla;
        static TempFolder* carpeta = nullptr;
        static QString ruta;
        if (!carpeta) {
            carpeta = &carpetaPlantilla;
            mkinstall::TOpcionesInstalacion o;
            o.carpetaDatos = sourceDir() + "/data";
            o.destino = carpeta->path() + "inst";
            o.contenidoAdicional = contenidoPrueba();
            QString huecos = "INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES ";
            QString textos = "INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES ";
            for (int i = 0; i < clavesEstados().size(); ++i) {
                const int id = 7001 + i;
                const QString& c = clavesEstados()[i];
                huecos += QString("%1(%2, 0, '', '%3', 0, %2)").arg(i ? ", " : "").arg(id).arg(c);
                textos += QString("%1(%2, '%3', %2, 3), (%4, '%3', %2, 1)")
                              .arg(i ? ", " : "")
                              .arg(id)
                              .arg(textoDe(c))
                              .arg(id + 500);
            }
            o.contenidoAdicional["x1Korvex1"] << huecos + ";" + textos + ";"
                                              << "INSERT INTO TDB169 (FLD01, FLD02, FLD04) VALUES (3999, 4, -1), "
                                                 "(3004, 5, -1);"
                                              // The ABS disconnects with the 82 flag, the trailer EBS with the
                                              // low pulse.
                                              << "UPDATE TDB28 SET FLD31 = -1 WHERE FLD01 = 3003;"
                                                 "UPDATE TDB28 SET FLD32 = -1 WHERE FLD01 = 3008;"
                                              << "INSERT INTO TDB22 (FLD01, FLD02, FLD03) VALUES "
                                                 "(2901, 'BODY_SELECT_OPTION', 1), (2902, 'BODY_UNKNOWN_ECU', 5);"
                                                 "INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES "
                                                 "('Select|One|Two|Three', 2901, 1), ('Elija|Uno|Dos|Tres', 2901, 3), "
                                                 "('Unknown control unit', 2902, 1), ('Unidad desconocida', 2902, 3);";
            korvex::test::construirInstalacionCompartida(o);
            ruta = carpeta->path() + "inst/";
        }
        return ruta;
    }

    InstalacionEstados() { copiarCarpeta(plantilla(), path()); }
    QString path() const { return tmp_.path() + "inst/"; }

private:
    TempFolder tmp_;
};

// The serial line with every frame the control writes counted. It can also tell how many frames the
// simulator has sent so far: it writes a marker frame on a channel nobody answers (0xEE) and waits until
// the simulator has logged it; the simulator handles frames one after the other, so every answer to the
// frames before the marker is then in its log. When the control closes the line, the answers the
// simulator sent that never arrived are counted as lost.
class LineaContada : public vci::Implementacion {
public:
    LineaContada(std::shared_ptr<vci::Implementacion> linea, const SimuladorVCI& sim)
        : linea_(std::move(linea)), sim_(sim)
    {
    }
    int8_t openConnectionEx(uint8_t canal, uint8_t puerto, const char* mac, uint8_t* toshiba, uint8_t typeCOM,
                            const char* pin, const int32_t* productos, int32_t n) override
    {
        return linea_->openConnectionEx(canal, puerto, mac, toshiba, typeCOM, pin, productos, n);
    }
    int8_t closeConnection() override
    {
        const int64_t enviadas = enviadasPorSimulador();
        const int8_t r = linea_->closeConnection();
        if (enviadas >= 0 && entregadas)
            perdidas.store(std::max<int64_t>(0, enviadas - static_cast<int64_t>(entregadas())));
        return r;
    }
    int8_t writeData(const uint8_t* trama, int32_t longitud) override
    {
        const int8_t r = linea_->writeData(trama, longitud);
        if (r == 1)
            escritas.fetch_add(1);
        return r;
    }
    uint8_t directCommand(const uint8_t* c, int32_t n) override
    {
        const uint8_t r = linea_->directCommand(c, n);
        if (r == 1)
            escritas.fetch_add(1);
        return r;
    }
    bool presentByUSBEx(const int32_t* p, int32_t n) override { return linea_->presentByUSBEx(p, n); }
    uint8_t getAPIBluetooth(uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d) override
    {
        return linea_->getAPIBluetooth(a, b, c, d);
    }
    uint8_t setStack(uint8_t s) override { return linea_->setStack(s); }

    // The frames the simulator has sent so far (its "TX" lines before the marker); -1 when the line is
    // not open or the marker did not come back.
    int64_t enviadasPorSimulador()
    {
        const QByteArray marca = "#" + QByteArray::number(++marcas_);
        const QByteArray trama = char(0xEE) + marca;
        if (linea_->writeData(reinterpret_cast<const uint8_t*>(trama.constData()), int32_t(trama.size())) != 1)
            return -1;
        const QByteArray linea = "RX " + trama.toHex(' ').toUpper();
        int64_t tx = -1;
        esperarHasta(
            [&] {
                const QList<QByteArray> lineas = sim_.log().split('\n');
                int64_t n = 0;
                for (const QByteArray& l : lineas) {
                    if (l == linea) {
                        tx = n;
                        return true;
                    }
                    if (l.startsWith("TX ") || l == "TX")
                        ++n;
                }
                return false;
            },
            10000);
        return tx;
    }

    std::atomic<int64_t> escritas{0};
    // Answers lost when the line was closed, in all.
    std::atomic<int64_t> perdidas{0};
    // The frames the channel has been handed (set by the fixture).
    std::function<uint64_t()> entregadas;

private:
    std::shared_ptr<vci::Implementacion> linea_;
    const SimuladorVCI& sim_;
    int32_t marcas_ = 0;
};

// The clock of these tests (see the top of the file). Its time moves only on the test's thread, never
// while a connection is being set up (the set-up's worker reads the same time), and only when the line
// is quiet: so what is queued at each receive tick is the same on every run.
class RelojSimulado : public Clock {
public:
    RelojSimulado(LineaContada& linea, TGestionComunicacion& gestion, comunicacion::TGestionEsperaPtr espera)
        : linea_(linea), gestion_(gestion), espera_(std::move(espera)), hilo_(std::this_thread::get_id())
    {
        ticker_.setInterval(0);
        QObject::connect(&ticker_, &QTimer::timeout, [this] { alProcesar(); });
        ticker_.start();
    }

    int64_t ms() const override { return ms_.load(); }
    QDateTime now() const override { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)).addMSecs(ms_.load()); }
    void sleepMs(int32_t ms) override
    {
        if (std::this_thread::get_id() != hilo_ || gestion_.getEstado_Conexion() == CONECTANDO) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            return;
        }
        esperarQuieto();
        ms_.fetch_add(ms);
    }

    // Lets `ms` of this clock pass while the test's thread pumps messages.
    void pasar(int64_t ms) { MessagePump::esperar(ms); }
    // Pumps until `hecho` holds, within `ms` of this clock.
    bool hasta(const std::function<bool()>& hecho, int64_t ms = 60000) { return MessagePump::esperarHasta(hecho, ms); }

    // Receive ticks given so far.
    int64_t ticks() const { return ticks_; }

private:
    // Whether every frame written was answered and every answer reached the channel (or was lost when
    // the line closed).
    bool quieto()
    {
        if (gestion_.getEstado_Conexion() != CONECTADO)
            return true;
        const int64_t escritas = linea_.escritas.load();
        if (escritas != escritasSync_) {
            const int64_t tx = linea_.enviadasPorSimulador();
            if (tx < 0)
                return true;
            txSync_ = tx;
            escritasSync_ = escritas;
        }
        return static_cast<int64_t>(gestion_.canal().tramasRecibidas()) + linea_.perdidas.load() >= txSync_;
    }

    void esperarQuieto()
    {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!quieto()) {
            if (std::chrono::steady_clock::now() > limite) {
                ADD_FAILURE() << "the line did not become quiet";
                return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    // On every round of the test thread's event processing: the manager's own timer is kept off and its
    // tick given on this clock's time, one per 80 ms; the wait runs its due ticks.
    void alProcesar()
    {
        if (enTick_)
            return;
        enTick_ = true;
        if (gestion_.timerActivo())
            gestion_.enabledTimer(false);
        const int64_t ahora = ms_.load();
        if (ahora >= proximoTick_) {
            proximoTick_ = ahora + TGestionComunicacion::kIntervaloTimer;
            ++ticks_;
            gestion_.timerCOMTimer();
        }
        if (espera_)
            espera_->Timer_EsperaTimer();
        enTick_ = false;
    }

    LineaContada& linea_;
    TGestionComunicacion& gestion_;
    comunicacion::TGestionEsperaPtr espera_;
    std::thread::id hilo_;
    std::atomic<int64_t> ms_{100000};
    int64_t proximoTick_ = 0;
    int64_t ticks_ = 0;
    bool enTick_ = false;
    int64_t escritasSync_ = -1;
    int64_t txSync_ = 0;
    QTimer ticker_;
};

// The control against the simulated VCI; torn down in the reverse order.
class ClasicoConSimulador {
public:
    explicit ClasicoConSimulador(const QByteArray& escenario)
        : sim_(std::make_unique<SimuladorVCI>(inst_.path(), escenario))
    {
        EXPECT_EQ(inicio_.iniciar(inst_.path(), 3, false), 1) << inicio_.error().toStdString();
        vci::instalarImplementacion(nullptr);
        linea_ = std::make_shared<LineaContada>(vci::implementacion(), *sim_);
        vci::instalarImplementacion(linea_);
        hub()->setCanalCOM(3);
        // The demo settings name a Linux device as the port; the set-up reads a number from its 4th
        // character on (USB ignores it).
        hub()->setPuerto("COM1");
        espera_ = std::make_shared<comunicacion::TGestionEspera>();
        comunicacion::establecerEsperaComunicacion(espera_);
        facade_ = std::make_shared<comunicacion::TFComunicacion>("1,2", "0A", false);
        comunicacion::establecerFComunicacionClasica(facade_);
        seleccion_ = std::make_unique<SeleccionPrueba>();
        TGestionComunicacion* g = &facade_->gestion();
        linea_->entregadas = [g] { return g->canal().tramasRecibidas(); };
        reloj_ = std::make_shared<RelojSimulado>(*linea_, facade_->gestion(), espera_);
        Clock::install(reloj_);
    }
    ~ClasicoConSimulador()
    {
        Clock::install(nullptr);
        seleccion_.reset();
        comunicacion::establecerFComunicacionClasica(nullptr);
        linea_->entregadas = nullptr;
        reloj_.reset();
        facade_.reset();
        comunicacion::establecerEsperaComunicacion(nullptr);
        vci::instalarImplementacion(nullptr);
        sim_.reset();
    }
    ClasicoConSimulador(const ClasicoConSimulador&) = delete;
    ClasicoConSimulador& operator=(const ClasicoConSimulador&) = delete;

    comunicacion::TFComunicacion& f() { return *facade_; }
    TGestionComunicacion& g() { return facade_->gestion(); }
    TDatos_Comunicacion& d() { return facade_->gestion().datos_Comunicacion; }
    SimuladorVCI& sim() { return *sim_; }
    RelojSimulado& reloj() { return *reloj_; }
    TConfiguracion* hub() const { return inicio_.configuracion(); }
    SeleccionPrueba& seleccion() { return *seleccion_; }
    comunicacion::TGestionEspera& espera() { return *espera_; }
    QString instalacion() const { return inst_.path(); }
    QStringList llamadas() const { return ui_.llamadas(); }
    void olvidar() { ui_.olvidar(); }
    InterfazGrabadora& ui() { return ui_; }

    // The texts the simulator received on a channel, in order.
    QList<QByteArray> recibidas(uint8_t canal = 0x00) const
    {
        const QByteArray prefijo = "RX " + QByteArray(1, char(canal)).toHex().toUpper();
        QList<QByteArray> r;
        for (const QByteArray& linea : sim_->log().split('\n')) {
            if (linea == prefijo)
                r << QByteArray();
            else if (linea.startsWith(prefijo + ' '))
                r << QByteArray::fromHex(linea.mid(prefijo.size() + 1).replace(' ', ""));
        }
        return r;
    }

private:
    CarpetaCerrojos cerrojos_;
    InterfazGrabadora ui_;
    InstalacionEstados inst_;
    TInicioConfiguracion inicio_;
    std::unique_ptr<SimuladorVCI> sim_;
    std::shared_ptr<LineaContada> linea_;
    comunicacion::TGestionEsperaPtr espera_;
    comunicacion::TFComunicacionPtr facade_;
    std::unique_ptr<SeleccionPrueba> seleccion_;
    std::shared_ptr<RelojSimulado> reloj_;
};

} // namespace korvex::test
