/*
 * Turns a numbered communication error into a fixed reaction that is looked up in a constant
 * table. The code is first reported to the host adapter, then a few codes are diverted by tests on
 * firmware, process and ECU reset. Otherwise the row's steps run in order through the
 * communication, wait and interface objects, and after them come the trace line, the message and
 * the new communication state. The small adapter classes connect those interfaces to the running
 * program and look up their target on each call, so they hold no state of their own.
 */
#include "communication/errors/GestionErrores.h"

#include "communication/interface/GestionInterfaz.h"
#include "communication/wait/GestionEspera.h"
#include "mainwindow/services/FormularioPrincipal.h" // the host adapter's accessor
#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Dispositivo.h"

#include <initializer_list>
#include <vector>

namespace korvex {

namespace {

// What a row does before its message, in the row's order.
enum class Paso {
    Esperas,             // terminarCualquierEspera
    PararValores,        // pararValoresTpoReal
    Validar,             // validar
    Cerrar,              // terminarConexion(false)
    Eliminar,            // eliminarPeticionEnCurso
    Info,                // resetearSiInfoTecnica
    ECU,                 // terminarReseteoECU
    CerrarPantalla,      // cerrarComunicacion
    Volver,              // volverDeTipoAccion
    Reset,               // resetearTrasError(reset)
    ResetearError,       // resetearErrorComunicacion
    ResetearEnvio,       // resetearEnvio
    Finalizar,           // finalizarAccion
    ConsultarValores,    // cargarConsultarValores2
    MedirValores,        // cargarMedirValores2
    Interaccion,         // cargarInteraccion2
};

// How the row's message text is made.
enum class Texto {
    Clave,     // the text of `texto`
    Etiquetas, // the labels of the error frame, each followed by a blank
    Dos,       // the text of `texto` and then that of `texto2`, joined by `union`
};

// Marks a row that leaves the communication state alone. Fila keeps estado as a plain integer so
// that this value fits beside the TEstadoCOM ones, none of which may therefore be -1 if a row is
// to set it.
constexpr int32_t kSinEstado = -1;
// An exception while a delivery was shown.
constexpr int32_t kErrorPresentacion = 101;

// The rows are brace-initialised by position, so a field inserted in the middle would shift the
// values of the rows below; new fields belong at the end with a default. Fields that few rows
// need, from tipoTexto on, are set by name on a local row before it is stored.
struct Fila {
    int32_t codigo;
    std::vector<Paso> pasos;
    int32_t reset = 0;
    const char* titulo = nullptr; // nullptr: no message
    const char* texto = nullptr;
    const char* situacion = nullptr; // nullptr: no trace line
    const char* detalle = "";
    int32_t estado = kSinEstado;
    Texto tipoTexto = Texto::Clave;
    const char* texto2 = nullptr;
    const char* union_ = "";
    bool detalleCanal = false; // the detail is the channel's short name
};


// One row for each handled code. A row with Paso::Cerrar ends in ecINICIAL, and no other row does;
// rows that end an action or a request while keeping the connection go to ecREPOSO or leave the
// state as it is. Keep this pairing when adding a row, since nothing checks it.
const std::vector<Fila>& tabla()
{
    // Built once, on the first call, and constant afterwards. The rows copy their steps into
    // vectors of their own, so the local step lists may end with the lambda.
    static const std::vector<Fila> t = [] {
        const std::initializer_list<Paso> esperasCerrar = {Paso::Esperas, Paso::Cerrar, Paso::CerrarPantalla};
        const std::initializer_list<Paso> cierreCompleto = {Paso::Esperas, Paso::Cerrar, Paso::Eliminar, Paso::Info, Paso::ECU};
        std::vector<Fila> f;
        // Traced for code 1: waits end, the live values stop, resetearTrasError(1) runs, the trace
        // line is written, the message appears and the state becomes ecREPOSO.
        f.push_back({1, {Paso::Esperas, Paso::PararValores, Paso::Reset}, 1, "Mensaje_Error2", "SubMensaje_Error3",
                     "ERROR DE PETICIÓN", "TIEMPO EXPIRADO", ecREPOSO});
        f.push_back({2, {Paso::Esperas, Paso::Cerrar, Paso::ECU, Paso::CerrarPantalla}, 0, "Mensaje_Error1", "SubMensaje_Error1",
                     "ERROR DE CONEXIÓN CON INTERFACE", "TIEMPO EXPIRADO", ecINICIAL});
        // Differs from code 2 only in the trace line; the user sees the same message for both.
        f.push_back({3, {Paso::Esperas, Paso::Cerrar, Paso::ECU, Paso::CerrarPantalla}, 0, "Mensaje_Error1", "SubMensaje_Error1",
                     "ERROR DE CONEXIÓN CON SISTEMA", "TIEMPO EXPIRADO", ecINICIAL});
        // The text key may be null here because Texto::Etiquetas never reads it: the message comes
        // from the labels of the received error frame.
        Fila f4{4, {Paso::Esperas, Paso::Cerrar, Paso::ECU, Paso::CerrarPantalla, Paso::Volver}, 0, "Mensaje_Error2", nullptr,
                "ERROR DE COMUNICACIÓN", "RECIBIDA TRAMA DE ERROR", ecINICIAL};
        f4.tipoTexto = Texto::Etiquetas;
        f.push_back(f4);
        Fila f5{5, {Paso::Esperas, Paso::Cerrar, Paso::Eliminar, Paso::Info, Paso::ECU, Paso::CerrarPantalla, Paso::Volver}, 0,
                "Mensaje_Error1", "SubMensaje_Error1", "ERROR DE LECTURA DEL PUERTO", "", ecINICIAL};
        // Makes the trace show the communication mode's name, so the empty detail in the row is
        // not used.
        f5.detalleCanal = true;
        f.push_back(f5);
        // Runs only when neither the firmware test nor the process test has taken code 6. It is
        // also where codes 12 to 15 can end up during an ECU reset.
        f.push_back({6, {Paso::Esperas, Paso::Cerrar, Paso::Eliminar, Paso::Info, Paso::ECU, Paso::CerrarPantalla}, 0,
                     "Mensaje_Error1", "SubMensaje_Error1", "ERROR DE PÉRDIDA DE CONEXIÓN",
                     "NO SE RECIBE NINGUNA TRAMA", ecINICIAL});
        // An initializer_list cannot grow, hence the copy into a vector. Codes 7, 44 and 47 share
        // these steps.
        std::vector<Paso> reset(cierreCompleto);
        reset.push_back(Paso::Reset);
        f.push_back({7, reset, 7, "Mensaje_Error3", "SubMensaje_Error6", "ERROR DESCONOCIDO DE CONEXIÓN", "",
                     ecINICIAL});
        f.push_back({11, esperasCerrar, 0, nullptr, nullptr, "ERROR DE CONEXIÓN",
                     "AL INTENTAR LA DESCONEXIÓN CON EL SISTEMA", ecINICIAL});
        const std::initializer_list<Paso> finAccion = {Paso::Esperas, Paso::ResetearEnvio, Paso::Finalizar};
        // Codes 12 to 15 have no title, so the user sees no message: the action is finished, the
        // trace line tells which kind it was, and the state returns to ecREPOSO.
        f.push_back({12, finAccion, 0, nullptr, nullptr, "ERROR DE COMUNICACIÓN",
                     "AL TERMINAR UNA ACCIÓN DE CONSULTAR VALORES(Envío de VAL o ESC)", ecREPOSO});
        f.push_back({13, finAccion, 0, nullptr, nullptr, "ERROR DE COMUNICACIÓN",
                     "AL TERMINAR UNA ACCIÓN DE MEDIR VALORES(Envío de VAL o ESC)", ecREPOSO});
        f.push_back({14, finAccion, 0, nullptr, nullptr, "ERROR DE COMUNICACIÓN",
                     "AL TERMINAR UNA ACCIÓN DE DIAGNOSIS(Envío de VAL o ESC)", ecREPOSO});
        f.push_back({15, finAccion, 0, nullptr, nullptr, "ERROR DE COMUNICACIÓN",
                     "AL TERMINAR UNA ACCIÓN DE INTERACCIÓN(Envío de VAL o ESC)", ecREPOSO});
        f.push_back({17, {Paso::Esperas}, 0, "Mensaje_Informativo1", "SubMensaje_Informativo5",
                     "ERROR DURANTE EL RESETEO DE LA ECU", "El usuario no ha encendido el Sistema"});
        // pruebaFirmware repeats these text keys and trace strings in its own code instead of
        // using this row, so a change here must be made there too.
        f.push_back({18, {Paso::Esperas}, 0, "Mensaje_Informativo1", "SubMensaje_Informativo3",
                     "COMPROBACIÓN DE LA VERSIÓN FIRMWARE DEL INTERFACE", "Versión desactualizada"});
        f.push_back({23, {Paso::Esperas, Paso::Cerrar, Paso::ECU, Paso::CerrarPantalla, Paso::Volver}, 0, "Mensaje_Informativo1",
                     "SubMensaje_Error9", "ERROR AL CARGAR VARIANTE BASE -> NO EXISTE", "", ecINICIAL});
        f.push_back({24, esperasCerrar, 0, "Mensaje_Informativo1", "Mensaje_ErrorMAC",
                     "RROR AL LEER LA MAC DEL INTERFACE -> NO SE HA OBTENIDO RESPUESTA", "", ecINICIAL});
        std::vector<Paso> reset25(cierreCompleto);
        reset25.push_back(Paso::Reset);
        f.push_back({25, reset25, 25, "Mensaje_Error2", "Mensaje_ErrorVCIOcupado", "VCI OCUPADO", "", ecINICIAL});
        f.push_back({26, {Paso::Esperas, Paso::Eliminar, Paso::Info}, 0, "Mensaje_Error2", "Mensaje_ErrorLQT",
                     "NO SE PUEDE LANZAR LQT", ""});
        f.push_back({40, esperasCerrar, 0, "Mensaje_Error1", "Mensaje_ErrorPIC1", "ERROR DE CARGA PIC",
                     "NO ES POSIBLE REALIZAR LA CARGA", ecINICIAL});
        f.push_back({41, esperasCerrar, 0, "Mensaje_Error1", "Mensaje_ErrorPIC2", "ERROR DE CARGA PIC",
                     "ERROR DE CARGA", ecINICIAL});
        // Shows the same message as code 41; only the trace detail tells a missing file from a
        // failed load.
        f.push_back({42, esperasCerrar, 0, "Mensaje_Error1", "Mensaje_ErrorPIC2", "ERROR DE CARGA PIC",
                     "NO SE PUEDE ENCONTRAR EL FICHERO", ecINICIAL});
        std::vector<Paso> cierre43(cierreCompleto);
        cierre43.push_back(Paso::CerrarPantalla);
        // Has the trace texts of code 6 but is not subject to its firmware and process tests,
        // which compare the code itself.
        f.push_back({43, cierre43, 0, "Mensaje_Error1", "Mensaje_ErrorPIC3", "ERROR DE PÉRDIDA DE CONEXIÓN",
                     "NO SE RECIBE NINGUNA TRAMA", ecINICIAL});
        // The reset value stays 7, so the interface resets as for code 7 while the trace and the
        // message carry 44.
        f.push_back({44, reset, 7, "Mensaje_Error3", "Mensaje_NoConexionBluetooth",
                     "ERROR DESCONOCIDO DE CONEXIÓN - PILA BLUETOOTH ESTABLECIDA NO ENCONTRADA", "", ecINICIAL});
        Fila f47{47, reset, 47, "Mensaje_Error3", "Mensaje_DispositivoEnUso2",
                 "DISPOSITIVO EN USO POR OTRA APLICACIÓN", "", ecINICIAL};
        // union_ stays empty here, so the second text follows the first with nothing between them;
        // code 118 puts a line break there.
        f47.tipoTexto = Texto::Dos;
        f47.texto2 = "Mensaje_DesconecteYConecte";
        f.push_back(f47);
        f.push_back({101, {Paso::Esperas, Paso::PararValores, Paso::Validar, Paso::ResetearError}, 0, "Mensaje_Error4",
                     "SubMensaje_Error9", "ERROR DE EJECUCIÓN 1",
                     "Error a la hora de mostrar información por pantalla"});
        // No situation is given, so this code shows its message without leaving a trace line.
        f.push_back({102, {Paso::Esperas, Paso::ResetearError}, 0, "Mensaje_Error4", "SubMensaje_Error11"});
        f.push_back({104, {}, 0, "Mensaje_Informativo1", "SubMensaje_Informativo4"});
        Fila f118{118, {Paso::Esperas}, 0, "Etiqueta_AtencionMAY", "Mensaje_Error118",
                  "COMPROBACIÓN DE LA VERSIÓN FIRMWARE DEL INTERFACE", "Versión desactualizada"};
        f118.tipoTexto = Texto::Dos;
        f118.texto2 = "Mensaje_Reintentar118";
        f118.union_ = "\r\n";
        f.push_back(f118);
        // Codes 201 to 203 only reload their screen with the text for data that cannot be shown:
        // no message, no trace line and no change of state.
        f.push_back({201, {Paso::ConsultarValores}});
        f.push_back({202, {Paso::MedirValores}});
        f.push_back({203, {Paso::Interaccion}});
        return f;
    }();
    return t;
}

// Returns nullptr for a code without a row. The pointer stays valid for as long as the table does,
// also when a step leads back into the error handler.
const Fila* fila(int32_t codigo)
{
    for (const Fila& f : tabla())
        if (f.codigo == codigo)
            return &f;
    return nullptr;
}

// The running control's settings hub and session trace.
class AjustesHub : public IAjustesErrores {
public:
    QString obtenerMensaje(const QString& clave) override
    {
        // The hub is asked for at each call because it may not exist; the text is then empty and
        // the error is still handled.
        TConfiguracion* hub = TConfiguracion::instancia();
        return hub ? hub->obtenerMensaje(clave) : QString();
    }
    QString obtenerNombreModoComunicacion(bool informacionAmpliada) override
    {
        TConfiguracion* hub = TConfiguracion::instancia();
        return hub ? hub->obtenerNombreModoComunicacion(informacionAmpliada) : QString();
    }
    QString getFWDispositivo() override
    {
        TConfiguracion* hub = TConfiguracion::instancia();
        // Without a hub or a device the firmware is an empty string, which pruebaFirmware compares
        // like any other value.
        const TDispositivoPtr d = hub ? hub->getDispositivo() : nullptr;
        return d ? d->getFW() : QString();
    }
    void escribirError(int32_t id, const QString& nombre, const QString& textoError) override
    {
        if (const TGestionLogPtr log = gestionLog())
            log->escribirError(id, nombre, textoError);
    }
};

// The installed wait manager (nothing while none is installed).
class EsperaInstalada : public IEsperaErrores {
public:
    void terminarCualquierEspera() override
    {
        if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
            e->terminarCualquierEspera();
    }
};

// The user-interface dispatch.
class Despacho : public IInterfazErrores {
public:
    void cerrarComunicacion() override { gestionInterfaz().cerrarComunicacion(); }
    void volverDeTipoAccion() override { gestionInterfaz().volverDeTipoAccion(); }
    void resetearSiInfoTecnica() override { gestionInterfaz().resetearSiInfoTecnica(); }
    void resetearTrasError(int32_t codigo) override { gestionInterfaz().resetearTrasError(codigo); }
    void resetearErrorComunicacion() override { gestionInterfaz().resetearErrorComunicacion(); }
    void finalizarAccion() override { gestionInterfaz().finalizarAccion(); }
    void mostrarErrorComunicacion(const QString& titulo, const QString& texto, int32_t codigo, bool checkVAL) override
    {
        gestionInterfaz().mostrarErrorComunicacion(titulo, texto, codigo, checkVAL);
    }
    QString obtenerVersionFWPlantilla() override { return gestionInterfaz().obtenerVersionFWPlantilla(); }
    void cargarConsultarValores2(const QString& texto) override { gestionInterfaz().cargarConsultarValores2(texto); }
    void cargarMedirValores2(const QString& texto) override { gestionInterfaz().cargarMedirValores2(texto); }
    void cargarInteraccion2(const QString& texto) override { gestionInterfaz().cargarInteraccion2(texto); }
};

} // namespace

IEsperaErrores& esperaDeLaComunicacion()
{
    // A function-local static, so the reference given to a TGestionErrores stays valid after this
    // call returns.
    static EsperaInstalada e;
    return e;
}

IInterfazErrores& despachoDeLaInterfaz()
{
    static Despacho d;
    return d;
}

std::shared_ptr<IAjustesErrores> ajustesYTrazaDelHub()
{
    return std::make_shared<AjustesHub>();
}

// The first three objects are used by reference and not owned, so they must outlive this one. The
// settings are shared, and they are used without a null check, so a real object must be passed.
TGestionErrores::TGestionErrores(IComunicacionErrores& comunicacion, IEsperaErrores& espera,
                                 IInterfazErrores& interfaz, std::shared_ptr<IAjustesErrores> ajustes)
    : espera_(espera), com_(comunicacion), interfaz_(interfaz), ajustes_(std::move(ajustes))
{
}

// Codes 5 and 6 while the process works on the VCI alone: only the connection ends. True when so.
bool TGestionErrores::pruebaProceso()
{
    // In any other process the caller goes on to the row. When this test takes the error, the row
    // is skipped whole: no message, no trace line and no change of state.
    if (com_.getProcesoCOM() != pcVCI)
        return false;
    com_.terminarConexion(false);
    com_.eliminarPeticionEnCurso();
    interfaz_.resetearSiInfoTecnica();
    return true;
}

// Code 6 with a VCI firmware other than the template's: the firmware message instead. True when so.
bool TGestionErrores::pruebaFirmware()
{
    const QString plantilla = interfaz_.obtenerVersionFWPlantilla();
    // An empty template version means there is nothing to compare, so code 6 keeps its normal
    // handling.
    if (plantilla.isEmpty() || plantilla == ajustes_->getFWDispositivo())
        return false;
    espera_.terminarCualquierEspera();
    interfaz_.cerrarComunicacion();
    const QString titulo = ajustes_->obtenerMensaje(QStringLiteral("Mensaje_Informativo1"));
    const QString texto = ajustes_->obtenerMensaje(QStringLiteral("SubMensaje_Informativo3"));
    // Traced and shown as 18 although the error came in as 6; the host adapter has already been
    // given -6.
    ajustes_->escribirError(18, QStringLiteral("COMPROBACIÓN DE LA VERSIÓN FIRMWARE DEL INTERFACE"),
                            QStringLiteral("Versión desactualizada"));
    interfaz_.mostrarErrorComunicacion(titulo, texto, 18, false);
    return true;
}

// Handles one code from start to end on the calling thread. The adapter is told before the lookup,
// so it also learns of codes without a row: 16 sets -16 and then nothing more happens.
void TGestionErrores::gestionarErrorComunicacion(int32_t codigo)
{
    // A connection test of the host that waits for the identification ends with the error.
    if (const IAdaptadorActiveXPtr a = adaptadorActiveX())
        a->setEstadoActivacion(-codigo);
    const Fila* f = fila(codigo);
    if (!f)
        return;
    // Must come before the process test: with pcVCI that test would take code 6 first and the
    // firmware message would never appear.
    if (codigo == 6 && pruebaFirmware())
        return;
    if ((codigo == 5 || codigo == 6) && pruebaProceso())
        return;
    if (codigo >= 12 && codigo <= 15 && com_.estaActivoReseteoECU()) {
        // The silence belongs to the ECU reset.
        if (com_.getContSWITCH_ON() >= 3)
            gestionarErrorComunicacion(6);
        else
            com_.confirmarSWITCH_ON();
        return;
    }

    const QString datosNoVisualizables = QString::fromUtf8(kDatosNoVisualizables);
    // A step of the runtime road that could not be shown raises 101 while the classic link is down: the
    // stop and the validation of the classic road have no VCI to reach, and sending them would end the
    // runtime session with a false error 5.
    const bool sinEnlace = codigo == kErrorPresentacion && !com_.enlaceConectado();
    // The order in the row is the order of execution. There is no default case, so a new Paso
    // value does nothing until it gets a case here.
    for (const Paso p : f->pasos) {
        switch (p) {
        case Paso::Esperas:
            espera_.terminarCualquierEspera();
            break;
        case Paso::PararValores:
            // Only code 101 can skip this step; code 1 sends the stop whatever the state of the
            // link. The other steps of 101, ending the waits and resetting the error, run even
            // without a link.
            if (!sinEnlace)
                com_.pararValoresTpoReal();
            break;
        case Paso::Validar:
            if (!sinEnlace)
                com_.validar();
            break;
        case Paso::Cerrar:
            com_.terminarConexion(false);
            break;
        case Paso::Eliminar:
            com_.eliminarPeticionEnCurso();
            break;
        case Paso::Info:
            interfaz_.resetearSiInfoTecnica();
            break;
        case Paso::ECU:
            com_.terminarReseteoECU();
            break;
        case Paso::CerrarPantalla:
            interfaz_.cerrarComunicacion();
            break;
        case Paso::Volver:
            interfaz_.volverDeTipoAccion();
            break;
        case Paso::Reset:
            interfaz_.resetearTrasError(f->reset);
            break;
        case Paso::ResetearError:
            interfaz_.resetearErrorComunicacion();
            break;
        case Paso::ResetearEnvio:
            com_.resetearEnvio();
            break;
        case Paso::Finalizar:
            interfaz_.finalizarAccion();
            break;
        case Paso::ConsultarValores:
            interfaz_.cargarConsultarValores2(datosNoVisualizables);
            break;
        case Paso::MedirValores:
            interfaz_.cargarMedirValores2(datosNoVisualizables);
            break;
        case Paso::Interaccion:
            interfaz_.cargarInteraccion2(datosNoVisualizables);
            break;
        }
    }

    QString titulo, texto;
    // The title decides whether there is a message at all; without one the text keys are not
    // looked up.
    if (f->titulo) {
        // Row strings are decoded as UTF-8, so the accented literals of the table must be compiled
        // as UTF-8 or they would come out garbled.
        titulo = ajustes_->obtenerMensaje(QString::fromUtf8(f->titulo));
        switch (f->tipoTexto) {
        case Texto::Clave:
            texto = ajustes_->obtenerMensaje(QString::fromUtf8(f->texto));
            break;
        case Texto::Etiquetas:
            // Labels A and B give "A B " with a blank at the end; with no labels the message has a
            // title and an empty text.
            for (int32_t i = 0, n = com_.getNumEtiquetas(); i < n; ++i)
                texto += com_.getEtiqueta(i) + QLatin1Char(' ');
            break;
        case Texto::Dos:
            texto = ajustes_->obtenerMensaje(QString::fromUtf8(f->texto)) + QString::fromUtf8(f->union_) +
                    ajustes_->obtenerMensaje(QString::fromUtf8(f->texto2));
            break;
        }
    }
    // Written before the message is shown, so the trace line is there even if showing the message
    // fails.
    if (f->situacion)
        ajustes_->escribirError(codigo, QString::fromUtf8(f->situacion),
                                f->detalleCanal ? ajustes_->obtenerNombreModoComunicacion(false)
                                                : QString::fromUtf8(f->detalle));
    if (f->titulo)
        interfaz_.mostrarErrorComunicacion(titulo, texto, codigo, false);
    // Comes last, after the steps and the message, so the row's state overrides one that a step
    // may have set.
    if (f->estado != kSinEstado)
        com_.setEstadoCOM(static_cast<TEstadoCOM>(f->estado), -1, QString(), QString());
}

} // namespace korvex
