// korvex-demo INSTALLATION [--language N] [--simulator PROGRAM --scenario FILE]: drives both roads of
// the communication side through their facades against a VCI registered in the installation's port
// table, as the control's screens will. The classic road: identifies the VCI, reads the supply voltage,
// connects the engine control, reads its faults and a few live values, disconnects, and runs a system
// overview of the vehicle's control units. The runtime road, through the session facade and the
// installation's runtime: connects the brake control of the runtime vehicle, reads its faults and live
// values and disconnects. Prints what a mechanic would see. With --simulator it starts
// korvex-vci-sim on the installation with the scenario itself and stops it at the end.
// Exit code 0 when every step gave its result, 1 when one failed, 2 for a wrong command line.
#include "tools/korvex-demo/PantallaConsola.h"
#include "tools/korvex-demo/PantallaRuntime.h"

#include "catalogue/queries/Unit_AccionDAO.h"
#include "catalogue/queries/Unit_DenominacionComercialDAO.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "engine/entities/MedidaDataCom.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "engine/entities/VarianteDataCom.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Accion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Dispositivo.h"
#include "foundation/types/ErrorDiagnosis.h"
#include "foundation/types/OpcionError.h"
#include "foundation/types/Sistema.h"
#include "foundation/types/Variante.h"
#include "foundation/types/VoltajeVCI.h"
#include "foundation/utils/MessagePump.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTextStream>

#include <functional>
#include <memory>

using namespace korvex;

namespace {

// The demo vehicle: the engine control of the demo truck model and the model's control units.
constexpr int32_t kDenComercialMotor = 50001;
// The overview looks up its control units by this model; the connections use the ids of single
// systems instead.
constexpr int32_t kModelo = 10101;
// The engine control's system actions: the fault reading and the injector test (its live values).
constexpr int32_t kLecturaErrores = 1001;
// An id for the catalogue lookup. What realizarAccion() receives is the code of the action found
// with it.
constexpr int32_t kPruebaInyectores = 1009;
// Live-value cycles shown before the stream is stopped.
constexpr int kCiclos = 3;
// The runtime road: the brake control of the runtime vehicle, its fault reading (action id 1, code 3)
// and its system measurements.
constexpr int32_t kDenComercialFrenoRT = 50302;
constexpr int32_t kIdLecturaRT = 1;
constexpr int32_t kCodLecturaRT = 3;
// Used both to look up the action's name and to start the measurements.
constexpr int32_t kMedidasRT = 1308;
// The session facade's action of the runtime connection.
constexpr int32_t kAccionConexionRT = 1523;

// Runs the demo as a chain of steps that return true on success and print their own reason on
// failure. Each step starts an operation through a facade, then pumps messages until a link state
// or a field filled by a screen object shows the result. The steps depend on their order: the
// fault and value steps need the connection made before them, and the overview opens a link of its
// own after the engine control has been disconnected.
class Demo {
public:
    // pantalla_ has to exist before rt_, whose default initialiser dereferences it; members are
    // built in the order of their declaration.
    explicit Demo(QTextStream& out) : out_(out), pantalla_(std::make_shared<demo::PantallaConsola>(out)) {}

    int ejecutar(const QString& instalacion, int32_t idioma)
    {
        const int32_t inicio = inicio_.iniciar(instalacion, idioma, false);
        // Both 1 and -3 let the demo go on; any other result stops it before anything has been
        // registered, so there is nothing to undo.
        if (inicio != 1 && inicio != -3)
            return fallo(QStringLiteral("the installation did not start (%1): %2").arg(inicio).arg(inicio_.error()));
        TConfiguracion* hub = inicio_.configuracion();
        // The VCI on USB, as the simulator registers it in the port table (the port number is not read
        // for USB; the set-up reads one from the name's 4th character on).
        hub->setCanalCOM(3);
        // From the 4th character on, "COM1" leaves "1", which is a readable number.
        hub->setPuerto("COM1");
        // The form and the wait handling are registered before the classic facade is built, and
        // the facade before the selection. The end of this method takes them down in the opposite
        // order.
        establecerFormularioPrincipal(pantalla_);
        espera_ = std::make_shared<comunicacion::TGestionEspera>();
        comunicacion::establecerEsperaComunicacion(espera_);
        facade_ = std::make_shared<comunicacion::TFComunicacion>("1,2", "0A", false);
        comunicacion::establecerFComunicacionClasica(facade_);
        iniciarGestionSeleccion(10);

        // The session facade on the same channel, as the control starts it after the classic facade.
        runtime_ = std::make_unique<TFDiagDATA_COM>(hub->getCanalCOM(), QByteArray(), 0);
        // Registered before the first step runs, but its fields are filled only in
        // conectarRuntime(), just before the engine needs them.
        TFDiagDATA_COM::setISeleccion(seleccionRT_);

        // The && chain stops at the first step that fails. That step has already printed why, and
        // the later ones, which would work on a missing connection, are not started.
        const bool ok = identificar() && voltaje() && conectarMotor() && errores() && valores() && desconectar() &&
                        overview() && conectarRuntime() && erroresRuntime() && valoresRuntime() &&
                        desconectarRuntime();
        // This part also runs after a failed step. The timer stops first, and each registered
        // pointer is cleared before the driver lets go of the object behind it.
        TFDiagDATA_COM::stopTimer();
        TFDiagDATA_COM::setISeleccion(nullptr);
        runtime_.reset();
        establecerGestionSeleccion(nullptr);
        comunicacion::establecerFComunicacionClasica(nullptr);
        facade_.reset();
        comunicacion::establecerEsperaComunicacion(nullptr);
        establecerFormularioPrincipal(nullptr);
        // The reason is already on the console, so only the exit code is left to give.
        if (!ok)
            return 1;
        out_ << "Demo finished.\n";
        return 0;
    }

private:
    // Returns a reference into the facade, so this and d() may be used only between the creation
    // of facade_ and its reset in ejecutar().
    TGestionComunicacion& g() { return facade_->gestion(); }
    TDatos_Comunicacion& d() { return g().datos_Comunicacion; }

    // Returns the exit code, so that ejecutar() can print and leave in one statement; falla() does
    // the same for the steps, which return false.
    int fallo(const QString& texto)
    {
        out_ << "FAILED: " << texto << "\n";
        out_.flush();
        return 1;
    }
    bool falla(const QString& texto)
    {
        fallo(texto);
        return false;
    }
    // Pumps messages (the receive timer runs) until `hecho` holds, at most `ms` of the clock.
    static bool hasta(const std::function<bool()>& hecho, int64_t ms)
    {
        return MessagePump::esperarHasta(hecho, ms);
    }
    // For the identification and the voltage reading this state marks the end of the work; while
    // connecting, it means that the attempt was given up.
    bool desconectado() { return g().getEstado_Conexion() == NO_CONECTADO; }

    bool identificar()
    {
        out_ << "VCI identification\n";
        // A result of 1 only says that the identification started. It is over when the link is
        // back at NO_CONECTADO, within 30 seconds.
        if (facade_->identificarDispositivo() != 1 || !hasta([&] { return desconectado(); }, 30000))
            return falla(QStringLiteral("the VCI did not identify itself"));
        const TDispositivoPtr vci = inicio_.configuracion()->getDispositivo();
        // The link also closes when no versions came back, so the stored device record decides
        // whether the identification succeeded.
        if (!vci || vci->getFW().isEmpty())
            return falla(QStringLiteral("no firmware versions were stored"));
        out_ << "    firmware " << vci->getFW() << ", ARM firmware " << vci->getFW_ARM() << "\n";
        return true;
    }

    bool voltaje()
    {
        uint8_t v1 = 0;
        uint8_t v2 = 0;
        // v1 and v2 are filled by the call and are used only when it returns 1.
        const int32_t r = facade_->obtenerVoltaje(v1, v2);
        if (r != 1)
            return falla(QStringLiteral("the supply voltage could not be read (%1)").arg(r));
        // The bytes are a raw reading: volts through the VCI hardware's polynomial, as the host's voltage
        // query gives them (the hardware of a "P" serial number's family, else of the device record).
        TConfiguracion& hub = *inicio_.configuracion();
        // The dashes are dropped before the family lookup: a label "P12-345" is looked up as
        // "P12345".
        const QString sn = facade_->getEtiqueta(3).remove(QLatin1Char('-'));
        const TDispositivoPtr vci = hub.getDispositivo();
        // The serial number's family comes first, then the device record. With neither, the name
        // stays empty, which does not equal "VL8", so the conversion for other hardware is used.
        const QString hardware = sn.startsWith(QLatin1Char('P')) ? hub.getFamiliaHW(sn)
                                 : vci                           ? vci->getVersionHardware()
                                                                 : QString();
        out_ << QStringLiteral("Supply voltage: %1 V\n").arg(textoVoltajeVCI(v1, v2, hardware == QLatin1String("VL8")));
        // The result is ignored because the voltage has already been read. The wait only gives the
        // link up to 10 seconds to close before the engine control is connected.
        hasta([&] { return desconectado(); }, 10000);
        return true;
    }

    bool conectarMotor()
    {
        TGestionSeleccion* seleccion = gestionSeleccion();
        seleccion->seleccionarDenComercial(kDenComercialMotor, -1);
        // The selection is read back to see whether the id was found; a null entry means that the
        // catalogue does not hold it.
        const TDenominacionComercialPtr dc = seleccion->obtenerSeleccion().DenComercialSel;
        if (!dc)
            return falla(QStringLiteral("the engine control is not in the catalogue"));
        const QStringList mux = seleccion->obtenerCodMuxConexionesDirectas(kDenComercialMotor);
        out_ << dc->getNombre() << ": connecting\n";
        // Both signs are cleared before conectar(), since a value left from earlier would end the
        // wait below at once.
        pantalla_->tiposAccion = 0;
        pantalla_->variantesOfrecidas.reset();
        if (facade_->conectar(false, nullptr, mux) != 1)
            return falla(QStringLiteral("the connection could not start"));
        // The engine control has data sets to choose from: the first offered is taken.
        if (!hasta([&] { return pantalla_->tiposAccion > 0 || pantalla_->variantesOfrecidas || desconectado(); }, 60000))
            return falla(QStringLiteral("the engine control did not answer"));
        // An empty menu skips the choice and falls through to the connection check below, which
        // decides the result.
        if (pantalla_->variantesOfrecidas && pantalla_->variantesOfrecidas->numElementos() > 0) {
            const auto v = pantalla_->variantesOfrecidas->getElemento<TVariante>(0);
            out_ << "    data set: " << (v ? v->getNombre() : QString()) << "\n";
            // The content variant is chosen first, then the firmware variant is set, and
            // establecerVariantes() goes on with the connection using both.
            facade_->setVarianteContenido(v);
            facade_->setVarianteFirmware();
            facade_->establecerVariantes();
            // The menu is left out of this condition because its list is still set and would end
            // the wait immediately. The result is not tested here; the next check covers a timeout
            // as well as a lost link.
            hasta([&] { return pantalla_->tiposAccion > 0 || desconectado(); }, 60000);
        }
        // Both are required: the action screen was reached and the communication is idle, ready
        // for the first action.
        if (pantalla_->tiposAccion == 0 || g().getEstadoCOM() != ecREPOSO)
            return falla(QStringLiteral("the engine control did not connect"));
        out_ << "    connected\n";
        return true;
    }

    bool errores()
    {
        const TAccionPtr lectura = accionDAO()->getAccionByIdAccionSistema(kLecturaErrores);
        if (!lectura)
            return falla(QStringLiteral("no fault reading"));
        // The facade is given the whole action first; realizarAccion() then receives only its
        // code.
        facade_->setAccion(lectura);
        out_ << "  " << lectura->getNombre() << "\n";
        // The wait also ends when the state leaves ecDIAGNOSIS, so a reading that stops early does
        // not use up the whole minute.
        if (facade_->realizarAccion(lectura->getCodigo()) != 1 ||
            !hasta([&] { return d().checkRecibir == 5 || g().getEstadoCOM() != ecDIAGNOSIS; }, 60000))
            return falla(QStringLiteral("the fault memory was not read"));
        const int32_t n = facade_->getNumErroresDiagnosis();
        if (n == 0)
            out_ << "    no faults stored\n";
        // Indexes run from 0 to n - 1, while the printed numbers start at 1.
        for (int32_t i = 0; i < n; ++i)
            out_ << "    " << (i + 1) << ". " << textoError(facade_->getErrorDiagnosis(i)) << "\n";
        // Accepting the list ends the reading. The next action may start only from ecREPOSO, so
        // the step waits for that state before it returns.
        facade_->validar();
        if (!hasta([&] { return g().getEstadoCOM() == ecREPOSO; }, 30000))
            return falla(QStringLiteral("the fault reading did not end"));
        return true;
    }

    // Formats one classic fault for the fault reading and the overview alike. A component "Rail
    // sensor" of type "Open circuit" with code "P0190" and presence 1 gives "Rail sensor: Open
    // circuit [P0190], present".
    static QString textoError(const TErrorDiagnosisPtr& e)
    {
        if (!e)
            return QStringLiteral("(fault not read)");
        // A fault may lack its component or its type; that part is then left empty and the code in
        // brackets still identifies it.
        const QString componente = e->getComponente() ? e->getComponente()->getEtiquetas().join(QLatin1Char(' ')) : QString();
        const QString tipo = e->getTipo() ? e->getTipo()->getEtiquetas().join(QLatin1Char(' ')) : QString();
        // Only presence 1 prints as present; every other value prints as stored.
        return QStringLiteral("%1: %2 [%3]%4")
            .arg(componente, tipo, e->getCodigoErrorSIMPLE(),
                 e->getPresencia() == 1 ? QStringLiteral(", present") : QStringLiteral(", stored"));
    }

    bool valores()
    {
        const TAccionPtr accion = accionDAO()->getAccionByIdAccionSistema(kPruebaInyectores);
        if (!accion)
            return falla(QStringLiteral("no live-values action"));
        facade_->setAccion(accion);
        out_ << "  " << accion->getNombre() << ", live values\n";
        pantalla_->medidasOfrecidas.reset();
        // Here the sign of success is the offered list itself; the values start to flow only after
        // the selection is confirmed below.
        if (facade_->realizarAccion(accion->getCodigo()) != 1 ||
            !hasta([&] { return pantalla_->medidasOfrecidas != nullptr; }, 30000))
            return falla(QStringLiteral("no live values were offered"));
        QStringList ciclos;
        // The callback captures the local list by reference, so it has to be removed before this
        // method returns. No return stands between here and that line.
        pantalla_->alCargarValores = [&] {
            QStringList e;
            for (int32_t i = 0; i < facade_->getNumEtiquetas(); ++i)
                e << facade_->getEtiqueta(i);
            // Cycles keep arriving until the stream is stopped; those after the third are dropped.
            if (ciclos.size() < kCiclos)
                ciclos << e.join(QStringLiteral("  "));
        };
        // Every value the control unit offers is chosen.
        facade_->mostrarSeleccionMedidas(d().listaMedidasDinamicas, 1);
        // The result is kept instead of tested at once, so that the callback is removed and the
        // stream stopped on the failure path too.
        const bool llegaron = hasta([&] { return ciclos.size() >= kCiclos; }, 30000);
        pantalla_->alCargarValores = nullptr;
        facade_->pararValoresTpoReal();
        // Cycles that did arrive are printed even when fewer than three came.
        for (const QString& c : ciclos)
            out_ << "    " << c << "\n";
        if (!llegaron)
            return falla(QStringLiteral("the live values did not come"));
        facade_->validar();
        // As after the fault reading, the state has to return to ecREPOSO, here before the
        // disconnection.
        if (!hasta([&] { return g().getEstadoCOM() == ecREPOSO; }, 30000))
            return falla(QStringLiteral("the live values did not end"));
        return true;
    }

    bool desconectar()
    {
        facade_->desconectar();
        // desconectar() only starts the closing; the overview that follows needs the old link gone
        // before it opens its own.
        if (!hasta([&] { return desconectado(); }, 30000))
            return falla(QStringLiteral("the engine control did not disconnect"));
        out_ << "    disconnected\n";
        return true;
    }

    bool overview()
    {
        const TListaPtr denominaciones = TDenominacionComercialDAO::getDenComercialesSystemOverview(kModelo);
        if (!denominaciones || denominaciones->numElementos() == 0)
            return falla(QStringLiteral("the vehicle has no control units for an overview"));
        out_ << "System overview (" << denominaciones->numElementos() << " control units)\n";
        // The overview works on a link opened for it.
        if (g().iniciarConexion(inicio_.configuracion()->getCanalCOM(), false) != 1)
            return falla(QStringLiteral("the link to the VCI did not open"));
        // Cleared by a control unit that could not be reached, while the loop goes on, so one
        // silent unit does not hide the results of the others.
        bool ok = true;
        for (int32_t i = 0; i < denominaciones->numElementos(); ++i) {
            const auto dc = denominaciones->getElemento<TDenominacionComercial>(i);
            const std::shared_ptr<QStringList> mux =
                gestionSeleccion()->obtenerCodMultiplexorDenominacionComercial(dc->getId());
            QString linea = QStringLiteral("    %1: ").arg(dc->getNombre());
            // A system scan is a pseudo-system that scans the others: no control unit answers for it.
            if (dc->getSistema() && dc->getSistema()->getSystemScan()) {
                out_ << linea << "a system scan, not a control unit\n";
                continue;
            }
            // A unit without multiplexer codes cannot be asked. It is reported and skipped, and
            // does not count as a failure.
            if (!mux || mux->isEmpty()) {
                out_ << linea << "no connection for the overview\n";
                continue;
            }
            // Declared inside the loop, so each control unit starts with a null list and cannot
            // show the faults of the one before.
            TListaPtr lista;
            bool varianteContenido = false;
            const int32_t r = facade_->systemOverview(dc, *mux, lista, varianteContenido);
            // Both 1 and 2 mean that the control unit answered and its faults can be shown; 2 adds
            // the note about its identification.
            if (r == 1 || r == 2) {
                // A null list counts as no faults once the unit has answered.
                const int32_t n = lista ? lista->numElementos() : 0;
                linea += n == 0 ? QStringLiteral("no faults") : QStringLiteral("%1 fault(s)").arg(n);
                if (r == 2)
                    linea += QStringLiteral(" (control unit not identified exactly)");
            } else {
                linea += QStringLiteral("not reached (%1)").arg(r);
                ok = false;
            }
            out_ << linea << "\n";
            // The null test stands in the loop condition because the list can still be null, for
            // instance after a unit that was not reached.
            for (int32_t k = 0; lista && k < lista->numElementos(); ++k)
                out_ << "        " << textoError(lista->getElemento<TErrorDiagnosis>(k)) << "\n";
        }
        // Closes the link opened for the overview before the result is judged, so it is closed
        // after a failed unit as well.
        g().terminarConexion(false);
        if (!ok)
            return falla(QStringLiteral("the overview did not reach every control unit"));
        return true;
    }

    // The runtime road, as the control's adapter connects a system that is not on the classic road.
    bool conectarRuntime()
    {
        TGestionSeleccion& seleccion = *gestionSeleccion();
        seleccion.seleccionarDenComercial(kDenComercialFrenoRT, -1);
        const TSeleccion sel = seleccion.obtenerSeleccion();
        // The engine is configured from the system record and the selection data from the
        // commercial name, so both must be present.
        const TSistemaPtr sistema = sel.SistemaSel;
        if (!sel.DenComercialSel || !sistema)
            return falla(QStringLiteral("the brake control is not in the catalogue"));
        // The engine asks for these values through ISeleccion while it connects, so they are set
        // before conectarSistema() is called.
        seleccionRT_->idDenominacionComercial = sel.DenComercialSel->getId();
        seleccionRT_->idModelo = sel.DenComercialSel->getModelo();
        seleccionRT_->nombreDenominacionComercial = sel.DenComercialSel->getNombre().toLatin1();
        seleccionRT_->tipoVisualizacion = sistema->getTipoVisualizacion();
        seleccionRT_->tipoHerencia = sistema->getTipoHerencia();
        // Kept for the two reading steps, which look up their actions by code together with this
        // reference.
        refRT_ = sistema->getReferencia();
        out_ << sel.DenComercialSel->getNombre() << ": connecting (runtime)\n";

        TConfiguracion* hub = inicio_.configuracion();
        // Ends the classic facade's connection before the session facade is configured on the same
        // channel.
        facade_->terminarConexion(false);
        TFDiagDATA_COM::configurarDATA_COM(hub->getCanalCOM(), QByteArray());
        facade_->setAccion(TFDiagDATA_COM::obtenerAccion(kAccionConexionRT, sistema->getReferencia()));
        TFDiagDATA_COM::setTiemposEspera(sistema->getTReset(), sistema->getTDiag(), sistema->getPulsoBajo());
        // The same screen object serves as each callback interface the call asks for. Success is 0
        // here, whereas the classic facade's conectar() returns 1.
        const int32_t r = runtime_->conectarSistema(
            sistema->getReferencia(), sistema->getReferenciaReal(), sistema->getId(),
            std::make_shared<QStringList>(seleccion.obtenerCodMux()), rt_, rt_, rt_, rt_, seleccion.getRuta(),
            sistema->getTipoSistemaNuevo(), rt_, false, sistema->getDllIndividual(), sistema->getTipoConexion(),
            sistema->getMID(), sistema->getSA(), -1, sistema->getCadenaConexion());
        // The outcome is already held in r, so clearing the error does not affect the test below.
        TFDiagDATA_COM::clearError();
        if (r != 0)
            return falla(QStringLiteral("the runtime connection could not start (%1)").arg(r));
        // Used for both waits of this method. A disconnection or a shown error ends the wait too,
        // so leaving it does not yet mean connected.
        const auto terminado = [&] {
            return rt_->arbolAcciones || rt_->variantesOfrecidas || rt_->desconectado || rt_->errores > 0;
        };
        if (!hasta(terminado, 60000))
            return falla(QStringLiteral("the brake control did not answer"));
        // The brake control has data sets to choose from: the first offered is taken.
        if (!rt_->arbolAcciones && rt_->variantesOfrecidas && rt_->variantesOfrecidas->numElementos() > 0) {
            const auto v = rt_->variantesOfrecidas->getElemento<TVarianteDataCom>(0);
            out_ << "    data set: " << (v ? v->getNombre() : QString()) << "\n";
            // Without this reset the second wait would end at once, because terminado also accepts
            // an offered menu.
            rt_->variantesOfrecidas.reset();
            TFDiagDATA_COM::setVarianteContenido(v);
            // Named copies keep the bytes alive while their pointers are passed below; without a
            // variant they are empty and the lengths are 0.
            const QByteArray direcciones = v ? v->getCadenaDirecciones() : QByteArray();
            const QByteArray codigo = v ? v->getCodigo() : QByteArray();
            TFDiagDATA_COM::setCadenaDireccionesContenido(direcciones.constData(), int32_t(direcciones.size()));
            TFDiagDATA_COM::setVarianteContenidoComunicacion(codigo.constData(), int32_t(codigo.size()));
            TFDiagDATA_COM::conectarVarianteContenido();
            // The result is not used: after a timeout, an error or a second menu the action tree
            // is missing, and the next check reports it.
            hasta(terminado, 60000);
        }
        // The tree shows that the engine reached its actions, and the variable that the connection
        // is still up.
        if (!rt_->arbolAcciones || !TFDiagDATA_COM::consultarVariableConectado())
            return falla(QStringLiteral("the brake control did not connect"));
        out_ << "    connected\n";
        return true;
    }

    bool erroresRuntime()
    {
        const TAccionPtr lectura = TFDiagDATA_COM::obtenerAccion(kCodLecturaRT, refRT_);
        // The lookup serves only the heading. The reading itself is started with the constants, so
        // a null action falls back to a fixed name and does not stop the step.
        out_ << "  " << (lectura ? lectura->getNombre() : QStringLiteral("Fault codes")) << "\n";
        // Both signs are cleared before the reading starts, so that whatever ends the wait comes
        // from this reading.
        rt_->pasoErrores.reset();
        rt_->accionFinalizada = false;
        runtime_->realizarDiagnosis(kIdLecturaRT, kCodLecturaRT, rt_, rt_);
        // Three events end the wait, but only an arrived step counts as a reading. If the action
        // ended or an error was shown without one, the step fails without waiting out the minute.
        if (!hasta([&] { return rt_->pasoErrores != nullptr || rt_->accionFinalizada || rt_->errores > 0; }, 60000) ||
            !rt_->pasoErrores)
            return falla(QStringLiteral("the fault memory was not read"));
        const TListaPtr fallos = rt_->pasoErrores->getErroresPaso();
        const int32_t n = fallos ? fallos->numElementos() : 0;
        if (n == 0)
            out_ << "    no faults stored\n";
        for (int32_t i = 0; i < n; ++i) {
            const auto e = fallos->getElemento<TErrorDiagnosis_DataCom>(i);
            // An unreadable entry keeps its number in the list, so the count still matches.
            if (!e) {
                out_ << "    " << (i + 1) << ". (fault not read)\n";
                continue;
            }
            // The FMI is added only when there is one: component code "94" with FMI "3" prints as
            // [94 FMI:3], and without it as [94].
            QString codigo = e->getCodComponente();
            if (!e->getCodFMI().isEmpty())
                codigo += QStringLiteral(" FMI:") + e->getCodFMI();
            // simplified() turns line breaks and runs of spaces into single spaces, which keeps
            // each fault on one line.
            out_ << "    " << (i + 1) << ". " << e->getTextoComponente().simplified() << " [" << codigo << "]"
                 << (e->getPresencia() == 1 ? ", present" : ", stored");
            // A count of 0 is left out instead of printed; 1 takes the singular word.
            if (e->getOcurrencia() > 0)
                out_ << ", " << e->getOcurrencia() << (e->getOcurrencia() == 1 ? " occurrence" : " occurrences");
            out_ << "\n";
        }
        // The mechanic accepts the list: the runtime ends the reading.
        runtime_->validarPasoDiagnosis(rt_);
        // An error ends this wait early, but only accionFinalizada counts as the end of the
        // reading.
        if (!hasta([&] { return rt_->accionFinalizada || rt_->errores > 0; }, 30000) || !rt_->accionFinalizada)
            return falla(QStringLiteral("the fault reading did not end"));
        return true;
    }

    bool valoresRuntime()
    {
        const TAccionPtr accion = TFDiagDATA_COM::obtenerAccion(kMedidasRT, refRT_);
        out_ << "  " << (accion ? accion->getNombre() : QString()) << ", live values\n";
        rt_->medidasOfrecidas.reset();
        runtime_->realizarMedidasDinamicas(kMedidasRT, rt_);
        // Read without pumping messages: the offer arrives through mostrarMedidasDATA_COM() while
        // the call above is running.
        const TListaPtr ofrecidas = rt_->medidasOfrecidas;
        if (!ofrecidas || ofrecidas->numElementos() == 0)
            return falla(QStringLiteral("no live values were offered"));
        // Every value the control unit offers is chosen; the first screen on which each has arrived is shown
        // (before its value arrives a measurement reads empty or "---").
        QStringList vistos;
        rt_->alConsultarValores = [&](const TListaPtr& l) {
            // Once a full screen has been taken, later ones are ignored, so the printed values all
            // come from one screen.
            if (!vistos.isEmpty() || !l)
                return;
            QStringList v;
            for (int32_t i = 0; i < l->numElementos(); ++i) {
                const auto m = l->getElemento<TMedidaDataCom>(i);
                // One missing value discards the whole screen. The rows built so far are in the
                // local list and vanish with it, and the next screen is tried afresh.
                if (!m || m->getValor().isEmpty() || m->getValor() == QLatin1String("---"))
                    return;
                QString linea = m->getNombre() + QStringLiteral("  ") + m->getValor();
                // The unit is added only to a real reading, as in "Pressure  8.5 bar"; a value
                // marked as an exception is printed without one.
                if (m->getUnidad() && !m->getUnidad()->getNombre().isEmpty() && !m->getValorEsExcepcion())
                    linea += QLatin1Char(' ') + m->getUnidad()->getNombre();
                v << linea;
            }
            vistos = v;
        };
        runtime_->mostrarMedidasSeleccionadas(ofrecidas, rt_);
        // An error ends the wait as well, so the second test makes sure that a complete screen was
        // really taken.
        const bool llegaron = hasta([&] { return !vistos.isEmpty() || rt_->errores > 0; }, 30000) && !vistos.isEmpty();
        // The measurements are stopped first and the callback is removed next, on failure too; it
        // refers to vistos, which ends with this method.
        runtime_->PararMedidas(rt_);
        rt_->alConsultarValores = nullptr;
        for (const QString& v : vistos)
            out_ << "    " << v << "\n";
        if (!llegaron)
            return falla(QStringLiteral("the live values did not come"));
        return true;
    }

    bool desconectarRuntime()
    {
        // Cleared for the new disconnection, although the wait below goes by the engine's own
        // connected variable.
        rt_->desconectado = false;
        runtime_->desconectarSistema(rt_, true, true);
        if (!hasta([&] { return !TFDiagDATA_COM::consultarVariableConectado(); }, 30000))
            return falla(QStringLiteral("the brake control did not disconnect"));
        // The VCI is let go only after the system has reported itself disconnected.
        TFDiagDATA_COM::desconectarVCI();
        out_ << "    disconnected\n";
        return true;
    }

    // Belongs to main(), which creates it before this object and flushes it afterwards.
    QTextStream& out_;
    TInicioConfiguracion inicio_;
    std::shared_ptr<demo::PantallaConsola> pantalla_;
    comunicacion::TGestionEsperaPtr espera_;
    comunicacion::TFComunicacionPtr facade_;
    std::unique_ptr<TFDiagDATA_COM> runtime_;
    // 0 until conectarRuntime() stores the brake control's reference; the runtime reading steps
    // must not run before that.
    int32_t refRT_ = 0;
    std::shared_ptr<demo::SeleccionRuntime> seleccionRT_ = std::make_shared<demo::SeleccionRuntime>();
    // Holds a reference to the console form, so it must stay declared after pantalla_: it is built
    // later and released earlier.
    std::shared_ptr<demo::PantallaRuntime> rt_ = std::make_shared<demo::PantallaRuntime>(*pantalla_);
};

// Returns the exit code for a wrong command line, so main() can print the usage and leave in one
// statement.
int uso(QTextStream& err, const QString& texto)
{
    err << "korvex-demo: " << texto << "\n"
        << "usage: korvex-demo INSTALLATION [--language N] [--simulator PROGRAM --scenario FILE]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // The application object has to exist before the simulator process and the timers that the
    // message pump serves.
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QString instalacion;
    QString simulador;
    QString escenario;
    int32_t idioma = 1;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option needs a value after it. Given as the last argument, "--language" fails this
        // test, falls to the next branch and is reported as an unknown argument.
        if ((a == QLatin1String("--language") || a == QLatin1String("--simulator") || a == QLatin1String("--scenario")) &&
            i + 1 < args.size()) {
            // Advances past the value, so the loop does not take it for an installation.
            const QString& v = args[++i];
            if (a == QLatin1String("--language")) {
                bool ok = false;
                idioma = v.toInt(&ok);
                if (!ok)
                    return uso(err, QStringLiteral("the language is a number"));
            } else {
                (a == QLatin1String("--simulator") ? simulador : escenario) = v;
            }
        } else if (a.startsWith(QLatin1Char('-')) || !instalacion.isEmpty()) {
            // A second plain argument ends up here too, since only one installation is accepted.
            return uso(err, QStringLiteral("unknown argument \"%1\"").arg(a));
        } else {
            instalacion = a;
        }
    }
    // The two emptiness tests differ exactly when only one of simulator and scenario was given;
    // both together or neither is accepted.
    if (instalacion.isEmpty() || simulador.isEmpty() != escenario.isEmpty())
        return uso(err, QStringLiteral("an installation is needed, and a scenario with the simulator"));
    // The installation's runtime is loaded by an absolute path only.
    instalacion = QDir(instalacion).absolutePath();
    // "/opt/demo" becomes "/opt/demo/", while the root "/" already ends in a slash and stays as it
    // is.
    if (!instalacion.endsWith(QLatin1Char('/')))
        instalacion += QLatin1Char('/');

    // Declared outside the block that holds the demo, so the simulated VCI is still there while
    // the demo object is destroyed.
    QProcess sim;
    if (!simulador.isEmpty()) {
        sim.setProgram(simulador);
        sim.setArguments({"--install", instalacion, "--scenario", escenario});
        // Standard output stays readable here, because the simulator announces its device on it;
        // its error output goes straight to the console.
        sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sim.start();
        QDeadlineTimer plazo(10000);
        // Waits in short turns for one complete line. It stops early if the program does not start
        // or has already ended, and otherwise after 10 seconds.
        while (sim.waitForStarted(100) && !sim.canReadLine() && !plazo.hasExpired() && sim.state() == QProcess::Running)
            sim.waitForReadyRead(100);
        // If the loop ended without a line, this text is empty and fails the test for a device
        // path below.
        const QString dispositivo = QString::fromLocal8Bit(sim.readLine()).trimmed();
        if (!dispositivo.startsWith(QLatin1String("/dev/"))) {
            err << "korvex-demo: the simulator did not start\n";
            return 1;
        }
        out << "Simulated VCI on " << dispositivo << "\n";
    }
    // Stays at failure unless ejecutar() returns its own result.
    int r = 1;
    {
        // The inner block ends the demo, and with it its hold on the VCI, before the simulator is
        // stopped.
        try {
            Demo demo(out);
            r = demo.ejecutar(instalacion, idioma);
        } catch (const std::exception& e) {
            out << "FAILED: " << QString::fromUtf8(e.what()) << "\n";
            r = 1;
        }
    }
    out.flush();
    // Also true to its purpose without --simulator: a process that was not started is NotRunning,
    // so nothing is stopped.
    if (sim.state() != QProcess::NotRunning) {
        sim.terminate();
        // The simulator gets 10 seconds to end by itself; after that it is killed, and the second
        // wait collects the ended process.
        if (!sim.waitForFinished(10000)) {
            sim.kill();
            sim.waitForFinished(10000);
        }
    }
    return r;
}
