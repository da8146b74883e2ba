// Fixtures of the value and interaction screens of the classic road end to end: an installation whose
// reference data also hold a live-values, a measurement and an interaction action and the messages
// their frames name, the foundation started on it, the communication facade connected to korvex-vci-sim
// on a pseudo-terminal, the recording main form (which also keeps the labels each live-values cycle
// hands to its screen) and the wait on a manual clock. The test gives the receive ticks.
#pragma once

#include "communication/errors/GestionErroresClasica.h"
#include "communication/facade/FComunicacion.h"
#include "foundation/types/Accion.h"
#include "common/InstalacionCompartida.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include "CanalPrueba.h"
#include "InterfazPrueba.h"
#include "SeleccionPrueba.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace korvex::test {

// Action codes of the test installation and the message ids of its frames.
constexpr int32_t kAccionValores = 200;     // treatment 2: live values
constexpr int32_t kAccionMedida = 300;      // treatment 3: measurement
constexpr int32_t kAccionInteraccion = 500; // treatment 5: interaction
constexpr int32_t kMensajeCalculando = 2801; // treatment 5, for "R" and "I"
constexpr int32_t kMensajePregunta = 2802;   // treatment 2
constexpr int32_t kMensajeOpciones = 2803;   // treatment 5, for "Y"
constexpr int32_t kMensajeListo = 2804;      // treatment 4, for "Y"

class InstalacionValores {
public:
    static const QString& plantilla()
    {
        static std::unique_ptr<TempFolder> carpeta; // removed with its contents when the program ends
        static QString ruta;
        if (!carpeta) {
            carpeta = std::make_unique<TempFolder>();
            mkinstall::TOpcionesInstalacion o;
            o.carpetaDatos = sourceDir() + "/data";
            o.destino = carpeta->path() + "inst";
            o.contenidoAdicional = contenidoPrueba();
            QString huecos = "INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES ";
            QString textos = "INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES ";
            for (int i = 0; i < clavesComunicacion().size(); ++i) {
                const int id = 7001 + i;
                const QString& c = clavesComunicacion()[i];
                huecos += QString("%1(%2, 0, '', '%3', 0, %2)").arg(i ? ", " : "").arg(id).arg(c);
                textos += QString("%1(%2, '%3', %2, 3), (%4, '%3', %2, 1)")
                              .arg(i ? ", " : "")
                              .arg(id)
                              .arg(textoDe(c))
                              .arg(id + 500);
            }
            o.contenidoAdicional["x1Korvex1"]
                << huecos + ";" + textos + ";"
                << "INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES "
                   "(2801, 'Valores del motor en tiempo real', 200, 5, 2, 2801), "
                   "(2802, 'Medición de la batería', 300, 5, 3, 2802), "
                   "(2803, 'Prueba del ventilador', 500, 8, 5, 2803);"
                << "INSERT INTO TDB70 (FLD02, FLD03, FLD04) VALUES "
                   "('Engine live values', 2801, 1), ('Valores del motor en tiempo real', 2801, 3), "
                   "('Battery measurement', 2802, 1), ('Medición de la batería', 2802, 3), "
                   "('Fan test', 2803, 1), ('Prueba del ventilador', 2803, 3);"
                << "INSERT INTO TDB22 (FLD01, FLD02, FLD03) VALUES (2801, 'BODY_CALCULATING', 5), "
                   "(2802, 'BODY_FAN_QUESTION', 2), (2803, 'BODY_FAN_OPTIONS', 5), (2804, 'BODY_FAN_READY', 4);"
                << "INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES "
                   "('Calculating|please wait', 2801, 1), ('Calculando|espere', 2801, 3), "
                   "('Is the fan running?|Check it', 2802, 1), ('¿Gira el ventilador?|Compruébelo', 2802, 3), "
                   "('Fan|slow|Slow speed|fast|Fast speed', 2803, 1), "
                   "('Ventilador|lento|Velocidad lenta|rápido|Velocidad rápida', 2803, 3), "
                   "('Fan ready', 2804, 1), ('Ventilador listo', 2804, 3);";
            korvex::test::construirInstalacionCompartida(o);
            ruta = carpeta->path() + "inst/";
        }
        return ruta;
    }

    InstalacionValores() { copiarCarpeta(plantilla(), path()); }
    QString path() const { return tmp_.path() + "inst/"; }

private:
    TempFolder tmp_;
};

// The main form that also keeps what the live-values screen reads when it is loaded: the labels of the
// cycle (through the facade, as the screen does).
class FormularioValores : public FormularioPrincipalGrabador {
public:
    using FormularioPrincipalGrabador::FormularioPrincipalGrabador;
    void cargarConsultarValores() override
    {
        FormularioPrincipalGrabador::cargarConsultarValores();
        QStringList etiquetas;
        if (const comunicacion::TFComunicacionPtr f = comunicacion::fComunicacionClasica())
            for (int32_t i = 0; i < f->getNumEtiquetas(); ++i)
                etiquetas << f->getEtiqueta(i);
        ciclos << etiquetas.join(QLatin1Char('|'));
        if (alCargar)
            alCargar();
    }
    QStringList ciclos;
    std::function<void()> alCargar;
};

// Every code the central handler gets, kept, and then handled by the control's own handler.
class ErroresRegistrados : public IGestionErrores {
public:
    explicit ErroresRegistrados(std::shared_ptr<IGestionErrores> real) : real_(std::move(real)) {}
    void gestionarErrorComunicacion(int32_t codigo) override
    {
        codigos.push_back(codigo);
        real_->gestionarErrorComunicacion(codigo);
    }
    std::vector<int32_t> codigos;

private:
    std::shared_ptr<IGestionErrores> real_;
};

// The facade connected to the simulator (no service exchange), idle, with an action of the reference
// data selected; the receive timer stopped so that the test gives the ticks.
class ConexionValores {
public:
    explicit ConexionValores(const QByteArray& escenario)
    {
        EXPECT_EQ(inicio_.iniciar(inst_.path(), 3, false), 1) << inicio_.error().toStdString();
        inicio_.configuracion()->setPuerto("COM1");
        seleccion_ = std::make_unique<SeleccionPrueba>();
        formulario = std::make_shared<FormularioValores>(ui.formulario->registro());
        establecerFormularioPrincipal(formulario);
        sim_ = std::make_unique<SimuladorVCI>(inst_.path(), escenario);
        vci::instalarImplementacion(nullptr);
        facade = std::make_shared<comunicacion::TFComunicacion>("1,2", "0A", false);
        comunicacion::establecerFComunicacionClasica(facade);
        TGestionComunicacion& g = facade->gestion();
        errores = std::make_shared<ErroresRegistrados>(std::make_shared<TGestionErroresClasica>());
        establecerGestionErrores(errores);
        EXPECT_EQ(g.iniciarConexion(inicio_.configuracion()->getCanalCOM(), false), 1);
        g.enabledTimer(false);
        g.setEstadoCOM(ecREPOSO, -1, QString(), QString(), QString());
    }
    ~ConexionValores()
    {
        establecerGestionErrores(nullptr);
        if (facade)
            facade->gestion().terminarConexion(false);
        comunicacion::establecerFComunicacionClasica(nullptr);
        facade.reset();
        sim_.reset();
        establecerFormularioPrincipal(nullptr);
    }
    ConexionValores(const ConexionValores&) = delete;
    ConexionValores& operator=(const ConexionValores&) = delete;

    TGestionComunicacion& g() { return facade->gestion(); }
    TDatos_Comunicacion& d() { return facade->gestion().datos_Comunicacion; }
    SimuladorVCI& sim() { return *sim_; }
    SeleccionPrueba& seleccion() { return *seleccion_; }

    // The action of the selection: a system action of the engine control's live values (its measures
    // are looked up by it).
    void seleccionarAccion(int32_t codigo)
    {
        auto a = std::make_shared<TAccion>(2801, QStringLiteral("Valores del motor en tiempo real"));
        a->setCodigo(codigo);
        a->setIdSistemaAccion(1004);
        facade->setAccion(a);
    }
    bool esperarCola(int32_t n = 1)
    {
        return esperarHasta([&] { return g().canal().tramasEnCola() >= n; });
    }
    // One receive tick; after a tick that sent the tester frame its answer is awaited, so the link never
    // looks silent.
    void tick()
    {
        g().timerCOMTimer();
        if (g().CONTADOR_TESTER == 0 && g().getEstado_Conexion() == CONECTADO) {
            EXPECT_TRUE(esperarCola(1));
        }
    }
    // One tick per queued frame until `hecho` holds (at most `maxTramas` frames).
    bool hasta(const std::function<bool()>& hecho, int maxTramas = 400)
    {
        for (int i = 0; i < maxTramas && !hecho(); ++i) {
            if (!esperarCola(1))
                return hecho();
            tick();
        }
        return hecho();
    }
    // The simulator's log from the line `desde` on, once the frame sent now is in it (and, for the tester
    // frame, the simulator's answer to it: it logs that after the frame).
    QList<QByteArray> logDesde(const QByteArray& desde, const QByteArray& sonda = "T")
    {
        g().enviarPeticion(sonda);
        QByteArray linea = "RX 00 " + sonda.toHex(' ').toUpper() + "\n";
        if (sonda == "T")
            linea += "TX 00 54 4F 4B\n";
        EXPECT_TRUE(esperarHasta([&] {
            const QByteArray log = sim_->log();
            const qsizetype desdeEn = log.indexOf(desde);
            return desdeEn >= 0 && log.lastIndexOf(linea) > desdeEn;
        }));
        const QByteArray log = sim_->log();
        const qsizetype i = log.indexOf(desde);
        return i < 0 ? QList<QByteArray>{} : log.mid(i).trimmed().split('\n');
    }

private:
    CarpetaCerrojos cerrojos_;
    InstalacionValores inst_;
    TInicioConfiguracion inicio_;
    std::unique_ptr<SeleccionPrueba> seleccion_;

public:
    EsperaPrueba espera;
    InterfazGrabadora ui;
    std::shared_ptr<FormularioValores> formulario;

private:
    std::unique_ptr<SimuladorVCI> sim_;

public:
    comunicacion::TFComunicacionPtr facade;
    std::shared_ptr<ErroresRegistrados> errores;
};

} // namespace korvex::test
