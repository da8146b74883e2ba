// The central error handler of the classic road as the control runs it: raised on a connection to
// korvex-vci-sim through the facade, with the handler that comes with the facade, the real wait
// manager, the user-interface dispatch over the recording main form, the texts of the demo reference
// data and the session trace read back with korvex-trace. For every code of the table (and the
// situations that change a row): the form calls, the trace records it adds, the requests the VCI gets,
// whether the link stays open, and the state that follows.
#include "communication/errors/ErrorComunicacion.h"
#include "common/ImpresionQt.h"
#include "foundation/types/Dispositivo.h"

#include "FacadeSimulador.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <ostream>

using namespace korvex;
using namespace korvex::test;

namespace {

// What changes a row.
enum class Situacion {
    // Connected and at rest, with labels in the last frame. The number of each situation ends up
    // in the test names, so a new one put in the middle would rename the tests of those after it.
    Normal,
    SoloVCI,      // the running process is the work on the VCI alone
    OtroFirmware, // the application template names another VCI firmware than the device record's
    SinEtiquetas, // the last frame has no labels
    Reseteo,      // an ECU reset runs, the VCI asks for the switch-on itself, no confirmation yet
    Reseteo3,     // the same after three confirmations
    SinEnlace,    // the classic link is not up, as while the runtime road drives the VCI
};

// One row of the table. The rows are filled by position, so a field that is moved or inserted here
// has to be moved in each row of kCasos as well.
struct Caso {
    // The code given to the handler, which is not always the one reported: 6 with another firmware
    // is shown and traced as 18, and 13 after three confirmations as 6.
    int32_t codigo;
    Situacion situacion;
    // Compared in order, so a call too many or in another place fails the row. Where a message is
    // shown, the adaptador.setMutex call comes right after it and ends the list; its value depends
    // on the code, for example -6 for code 6 and -99 for code 1.
    QStringList llamadas;   // the form calls, whole
    // The order counts here too. For code 1 the STOP frame is traced before the error line and the
    // rest state after it, so the stop goes out before the error is written.
    QStringList traza;      // the trace records added, whole (time and kind first)
    // Empty when the handler sends nothing. Code 101 expects two frames, which the trace names
    // STOP and VAL, in that order.
    QStringList peticiones; // the frames the VCI got after the error
    // In each row an open link goes with ecREPOSO and a closed one with ecINICIAL. Both are
    // checked because they come from different getters and could drift apart.
    bool conectado;         // the link is still open
    TEstadoCOM estado;      // the state that follows
    // True in the rows whose calls do not contain kEsperas, such as 104 or 201: there the handler
    // leaves the running wait alone.
    bool espera;            // the wait that ran is still shown
};

// GoogleTest finds this through the namespace of Caso, so it has to stay beside the struct. It
// makes a failure show code and situation, such as 6/2, instead of a dump of the bytes of the row.
void PrintTo(const Caso& c, std::ostream* os)
{
    *os << c.codigo << '/' << static_cast<int>(c.situacion);
}

// Holds no state: each row builds its own simulator and facade in the test body, so a link closed
// by one row cannot affect the next.
class ErroresClasicos : public ::testing::TestWithParam<Caso> {};

// Brings the connection into the situation of the row, notes how much trace and traffic there is
// already, raises the error once and compares only what was added. The order of these steps
// matters, because whatever is recorded before the counts are taken is left out of the comparison.
TEST_P(ErroresClasicos, CadaCodigoSobreLaConexionReal)
{
    const Caso& k = GetParam();
    // Comes first and lives to the end of the test, since the steps below all go through it: the
    // facade, the form, the trace and the simulator frames.
    FacadeConSimulador c(R"({"vci": {}, "connection": {}})");
    // Without this step the state stays ecINICIAL and the link closed, which is what the row 101
    // with SinEnlace expects after the error as well.
    if (k.situacion != Situacion::SinEnlace) {
        ASSERT_EQ(c.f().conectar(false, nullptr, {"00003"}), 1);
        // A successful conectar() is not yet the rest state, so the test waits for it. An error
        // raised earlier would meet a connection still being set up, and its frames and trace
        // records would mix with those of the row.
        ASSERT_TRUE(c.hasta([&] { return c.g().getEstadoCOM() == ecREPOSO; }));
    }
    // The action types on screen and a technical-information screen to close: "back" and "info" act.
    c.formulario().frameActual = TIPOACCION;
    // Without this flag and the current frame set above, the "resetearDesconexion()" and
    // "anteriorFrame()" steps of the rows would have nothing to act on.
    c.formulario().cerrarInfoTecnica = true;
    // Code 4 builds its message from these labels, each followed by a blank: Bus, CAN and fallido
    // give "Bus CAN fallido " with the blank at the end, which the expected text keeps.
    c.d().etiquetas = QStringList{"Bus", "CAN", "fallido"};
    switch (k.situacion) {
    case Situacion::SoloVCI:
        // Changes codes 5 and 6: the link is closed and the initial state traced once, but there
        // is no error line and no message, and the wait stays on screen.
        c.g().setProcesoCOM(pcVCI, QByteArray(), false, -1, -1);
        break;
    case Situacion::OtroFirmware:
        // Turns code 6 from a lost connection into an outdated firmware: the link stays open, the
        // state stays at rest and 18 is reported.
        c.formulario().versionFW = "3.40";
        break;
    case Situacion::SinEtiquetas:
        // Code 4 then shows its message with an empty text between the two commas, and the rest of
        // the row is the same as with labels.
        c.d().etiquetas.clear();
        break;
    case Situacion::Reseteo:
    case Situacion::Reseteo3:
        // With a reset running and no confirmation yet, code 12 does not count as an error: VAL is
        // sent, no form call is made, and the wait and the link stay.
        c.g().reseteoECU().iniciarReseteoECU();
        c.g().reseteoECU().setTipoSwitchOFF(1);
        if (k.situacion == Situacion::Reseteo3) {
            // Three confirmations are the limit that the row of code 13 relies on: the handler no
            // longer sends VAL but closes the link and reports error 6. Each one must be accepted,
            // or the test would run in another situation than its name says.
            for (int i = 0; i < 3; ++i) {
                ASSERT_TRUE(c.f().confirmarSWITCH_ON());
            }
        }
        break;
    // Both are listed instead of using a default, so that a compiler with switch warnings can
    // point out a situation added later and not handled here.
    case Situacion::Normal:
    case Situacion::SinEnlace:
        break;
    }
    // A wait runs when the error comes.
    c.espera().comenzarEspera(-1, 1, 1, false, QStringLiteral("Procesando"));
    // Taken after the set-up, so that the records of connecting and of the situation are not
    // counted as results of the error.
    const QStringList trazaAntes = c.traza();
    // Counts the frames in both directions, not only the received ones; the cut below relies on
    // this.
    const qsizetype tramasAntes = c.tramas().size();
    // Has to follow the start of the wait, so that form calls made during the set-up do not appear
    // at the head of the list.
    c.olvidar();

    // The only action under test. What is read directly after it must already be done when the
    // handler returns.
    gestionarErrorComunicacion(k.codigo);

    // The form calls, the state, the link and the wait are read before time passes, so that later
    // events of the connection cannot hide or change what the handler left.
    const QStringList llamadas = c.llamadas();
    const TEstadoCOM estado = c.g().getEstadoCOM();
    // Any state other than NO_CONECTADO counts as an open link.
    const bool conectado = c.g().getEstado_Conexion() != comunicacion::NO_CONECTADO;
    const bool espera = c.espera().mostrandoEspera();
    // Frames reach the simulator and the trace with some delay, so both are read only after this
    // pause. Without it, the rows that expect a STOP or VAL could find their lists still empty.
    c.pasar(200);
    // The trace only grows during the test, so dropping as many records as there were before
    // leaves those added by the error.
    const QStringList traza = c.traza().mid(trazaAntes.size());
    // The cut comes before the filter because the earlier count includes both directions;
    // filtering first would drop too many frames. The pattern then keeps what the VCI received and
    // leaves out its own answers.
    const QStringList peticiones = c.tramas().mid(tramasAntes).filter(QRegularExpression("^RX"));
    // These six checks are not fatal, so one run of a failing row shows all the differences
    // together.
    EXPECT_EQ(llamadas, k.llamadas);
    EXPECT_EQ(traza, k.traza);
    EXPECT_EQ(peticiones, k.peticiones);
    EXPECT_EQ(conectado, k.conectado);
    EXPECT_EQ(estado, k.estado);
    EXPECT_EQ(espera, k.espera);
}

// These constants are built when the program starts, in the order in which they are written, and
// kCasos copies them. They must stay above the table, or its rows would be made from lists that
// are not built yet.
const QStringList kEsperas = {"cerrarEspera()", "cerrarEsperaConexion()"};
// The second call also appears without the first in several rows, so it does not by itself show
// that the communication screen was closed.
const QStringList kPantalla = {"cerrarFrameMostradoComunicacion(true)", "resetearDesconexion()"};
// Most rows that lose the link expect this record twice, around the error line: once from closing
// the link and once for the state that follows. Code 2, for example, gives initial state, error 2,
// initial state.
const QString kTrazaInicial = R"(Estado tipo=0 nivel=0 id=0 nombre="INICIAL/FINAL" v4="0")";
// The plain raw string form is enough here. The rows use the delimiter t because some trace texts,
// such as that of code 12, contain a closing parenthesis followed by a quote, which would end a
// plain raw string too early.
const QString kTrazaReposo = R"(Estado tipo=0 nivel=0 id=15 nombre="REPOSO" v4="0")";

// Read with the steps of each row: the waits end (kEsperas; once more when the ECU reset ends), the
// communication screen closes (kPantalla), the technical-information screen closes
// ("resetearDesconexion()" alone), the action types go back ("anteriorFrame()"); closing the link writes
// the initial state to the trace before the error's own line.
const Caso kCasos[] = {
    {1, Situacion::Normal,
     kEsperas + QStringList{"reseteoErrorComunicacion(1)", "mensajeError(Error de comunicación,Se ha agotado el tiempo de la petición.,1,false)", "adaptador.setMutex(-99)"},
     {R"t(Trama tipo=0 nivel=0 id=2 nombre="STOP")t", R"t(Error tipo=0 nivel=0 id=1 nombre="ERROR DE PETICIÓN" v1="TIEMPO EXPIRADO")t", kTrazaReposo},
     {"RX 00 53 54 4F 50"}, true, ecREPOSO, false},
    {2, Situacion::Normal,
     kEsperas + kEsperas + kPantalla + QStringList{"mensajeError(Error de conexión,Se ha perdido la conexión con el interface.,2,false)", "adaptador.setMutex(-99)"},
     {kTrazaInicial, R"t(Error tipo=0 nivel=0 id=2 nombre="ERROR DE CONEXIÓN CON INTERFACE" v1="TIEMPO EXPIRADO")t", kTrazaInicial},
     {}, false, ecINICIAL, false},
    {3, Situacion::Normal,
     kEsperas + kEsperas + kPantalla + QStringList{"mensajeError(Error de conexión,Se ha perdido la conexión con el interface.,3,false)", "adaptador.setMutex(-99)"},
     {kTrazaInicial, R"t(Error tipo=0 nivel=0 id=3 nombre="ERROR DE CONEXIÓN CON SISTEMA" v1="TIEMPO EXPIRADO")t", kTrazaInicial},
     {}, false, ecINICIAL, false},
    {4, Situacion::Normal,
     kEsperas + kEsperas + kPantalla + QStringList{"anteriorFrame()", "mensajeError(Error de comunicación,Bus CAN fallido ,4,false)", "adaptador.setMutex(-99)"},
     {kTrazaInicial, R"t(Error tipo=0 nivel=0 id=4 nombre="ERROR DE COMUNICACIÓN" v1="RECIBIDA TRAMA DE ERROR")t", kTrazaInicial},
     {}, false, ecINICIAL, false},
    {4, Situacion::SinEtiquetas,
     kEsperas + kEsperas + kPantalla + QStringList{"anteriorFrame()", "mensajeError(Error de comunicación,,4,false)", "adaptador.setMutex(-99)"},
     {kTrazaInicial, R"t(Error tipo=0 nivel=0 id=4 nombre="ERROR DE COMUNICACIÓN" v1="RECIBIDA TRAMA DE ERROR")t", kTrazaInicial},
     {}, false, ecINICIAL, false},
    {5, Situacion::Normal,
     kEsperas + QStringList{"resetearDesconexion()"} + kEsperas + kPantalla + QStringList{"anteriorFrame()", "mensajeError(Error de conexión,Se ha perdido la conexión con el interface.,5,false)", "adaptador.setMutex(-6)"},
     {kTrazaInicial, R"t(Error tipo=0 nivel=0 id=5 nombre="ERROR DE LECTURA DEL PUERTO" v1="USB")t", kTrazaInicial},
     {}, false, ecINICIAL, false},
    {5, Situacion::SoloVCI,
     {"resetearDesconexion()"},
     {kTrazaInicial},
     {}, false, ecINICIAL, true},
    {6, Situacion::Normal,
     kEsperas + QStringList{"resetearDesconexion()"} + kEsperas + kPantalla + QStringList{"mensajeError(Error de conexión,Se ha perdido la conexión con el interface.,6,false)", "adaptador.setMutex(-6)"},
     {kTrazaInicial, R"t(Error tipo=0 nivel=0 id=6 nombre="ERROR DE PÉRDIDA DE CONEXIÓN" v1="NO SE RECIBE NINGUNA TRAMA")t", kTrazaInicial},
     {}, false, ecINICIAL, false},
    {6, Situacion::SoloVCI,
     {"resetearDesconexion()"},
     {kTrazaInicial},
     {}, false, ecINICIAL, true},
    {6, Situacion::OtroFirmware,
     kEsperas + kPantalla + QStringList{"mensajeError(Información,El firmware del interface está desactualizado.,18,false)", "adaptador.setMutex(-99)"},
     {R"t(Error tipo=0 nivel=0 id=18 nombre="COMPROBACIÓN DE LA VERSIÓN FIRMWARE DEL INTERFACE" v1="Versión desactualizada")t"},
     {}, true, ecREPOSO, false},
    {7, Situacion::Normal,
     kEsperas + QStringList{"resetearDesconexion()"} + kEsperas + kPantalla + QStringList{"mensajeError(Error desconocido de conexión,No se ha podido conectar el interface.,7,false)", "adaptador.setMutex(-7)"},
     {kTrazaInicial, R"t(Error tipo=0 nivel=0 id=7 nombre="ERROR DESCONOCIDO DE CONEXIÓN")t", kTrazaInicial},
     {}, false, ecINICIAL, false},
    {11, Situacion::Normal,
     kEsperas + kPantalla,
     {kTrazaInicial, R"t(Error tipo=0 nivel=0 id=11 nombre="ERROR DE CONEXIÓN" v1="AL INTENTAR LA DESCONEXIÓN CON EL SISTEMA")t", kTrazaInicial},
     {}, false, ecINICIAL, false},
    {12, Situacion::Normal,
     kEsperas + QStringList{"cerrarFrameMostradoComunicacion(true)", "reseteoFinalAccion()"},
     {R"t(Error tipo=0 nivel=0 id=12 nombre="ERROR DE COMUNICACIÓN" v1="AL TERMINAR UNA ACCIÓN DE CONSULTAR VALORES(Envío de VAL o ESC)")t", kTrazaReposo},
     {}, true, ecREPOSO, false},
    {12, Situacion::Reseteo,
     {},
     {R"t(Trama tipo=0 nivel=0 id=2 nombre="VAL")t"},
     {"RX 00 56 41 4C"}, true, ecREPOSO, true},
    {13, Situacion::Normal,
     kEsperas + QStringList{"cerrarFrameMostradoComunicacion(true)", "reseteoFinalAccion()"},
     {R"t(Error tipo=0 nivel=0 id=13 nombre="ERROR DE COMUNICACIÓN" v1="AL TERMINAR UNA ACCIÓN DE MEDIR VALORES(Envío de VAL o ESC)")t", kTrazaReposo},
     {}, true, ecREPOSO, false},
    {13, Situacion::Reseteo3,
     kEsperas + QStringList{"resetearDesconexion()"} + kEsperas + kPantalla + QStringList{"mensajeError(Error de conexión,Se ha perdido la conexión con el interface.,6,false)", "adaptador.setMutex(-6)"},
     {R"t(Error tipo=0 nivel=0 id=6 nombre="ERROR DE PÉRDIDA DE CONEXIÓN" v1="NO SE RECIBE NINGUNA TRAMA")t", kTrazaInicial},
     {}, false, ecINICIAL, false},
    {14, Situacion::Normal,
     kEsperas + QStringList{"cerrarFrameMostradoComunicacion(true)", "reseteoFinalAccion()"},
     {R"t(Error tipo=0 nivel=0 id=14 nombre="ERROR DE COMUNICACIÓN" v1="AL TERMINAR UNA ACCIÓN DE DIAGNOSIS(Envío de VAL o ESC)")t", kTrazaReposo},
     {}, true, ecREPOSO, false},
    {15, Situacion::Normal,
     kEsperas + QStringList{"cerrarFrameMostradoComunicacion(true)", "reseteoFinalAccion()"},
     {R"t(Error tipo=0 nivel=0 id=15 nombre="ERROR DE COMUNICACIÓN" v1="AL TERMINAR UNA ACCIÓN DE INTERACCIÓN(Envío de VAL o ESC)")t", kTrazaReposo},
     {}, true, ecREPOSO, false},
    {17, Situacion::Normal,
     kEsperas + QStringList{"mensajeError(Información,No se ha vuelto a encender el sistema.,17,false)", "adaptador.setMutex(-99)"},
     {R"t(Error tipo=0 nivel=0 id=17 nombre="ERROR DURANTE EL RESETEO DE LA ECU" v1="El usuario no ha encendido el Sistema")t"},
     {}, true, ecREPOSO, false},
    {18, Situacion::Normal,
     kEsperas + QStringList{"mensajeError(Información,El firmware del interface está desactualizado.,18,false)", "adaptador.setMutex(-99)"},
     {R"t(Error tipo=0 nivel=0 id=18 nombre="COMPROBACIÓN DE LA VERSIÓN FIRMWARE DEL INTERFACE" v1="Versión desactualizada")t"},
     {}, true, ecREPOSO, false},
    {23, Situacion::Normal,
     kEsperas + kEsperas + kPantalla + QStringList{"anteriorFrame()", "mensajeError(Información,No existe la variante base del sistema.,23,false)", "adaptador.setMutex(-99)"},
     {kTrazaInicial, R"t(Error tipo=0 nivel=0 id=23 nombre="ERROR AL CARGAR VARIANTE BASE -> NO EXISTE")t", kTrazaInicial},
     {}, false, ecINICIAL, false},
    {24, Situacion::Normal,
     kEsperas + kPantalla + QStringList{"mensajeError(Información,No se ha podido leer la dirección MAC del interface.,24,false)", "adaptador.setMutex(-99)"},
     {kTrazaInicial, R"t(Error tipo=0 nivel=0 id=24 nombre="RROR AL LEER LA MAC DEL INTERFACE -> NO SE HA OBTENIDO RESPUESTA")t", kTrazaInicial},
     {}, false, ecINICIAL, false},
    {25, Situacion::Normal,
     kEsperas + QStringList{"resetearDesconexion()"} + kEsperas + QStringList{"mensajeError(Error de comunicación,El interface está ocupado.,25,false)", "adaptador.setMutex(-99)"},
     {kTrazaInicial, R"t(Error tipo=0 nivel=0 id=25 nombre="VCI OCUPADO")t", kTrazaInicial},
     {}, false, ecINICIAL, false},
    {26, Situacion::Normal,
     kEsperas + QStringList{"resetearDesconexion()", "mensajeError(Error de comunicación,No se puede lanzar el programa del interface.,26,false)", "adaptador.setMutex(-99)"},
     {R"t(Error tipo=0 nivel=0 id=26 nombre="NO SE PUEDE LANZAR LQT")t"},
     {}, true, ecREPOSO, false},
    {40, Situacion::Normal,
     kEsperas + kPantalla + QStringList{"mensajeError(Error de conexión,No es posible realizar la carga del fichero de firmware.,40,false)", "adaptador.setMutex(-99)"},
     {kTrazaInicial, R"t(Error tipo=0 nivel=0 id=40 nombre="ERROR DE CARGA PIC" v1="NO ES POSIBLE REALIZAR LA CARGA")t", kTrazaInicial},
     {}, false, ecINICIAL, false},
    {41, Situacion::Normal,
     kEsperas + kPantalla + QStringList{"mensajeError(Error de conexión,Error en la carga del fichero de firmware.,41,false)", "adaptador.setMutex(-99)"},
     {kTrazaInicial, R"t(Error tipo=0 nivel=0 id=41 nombre="ERROR DE CARGA PIC" v1="ERROR DE CARGA")t", kTrazaInicial},
     {}, false, ecINICIAL, false},
    {42, Situacion::Normal,
     kEsperas + kPantalla + QStringList{"mensajeError(Error de conexión,Error en la carga del fichero de firmware.,42,false)", "adaptador.setMutex(-99)"},
     {kTrazaInicial, R"t(Error tipo=0 nivel=0 id=42 nombre="ERROR DE CARGA PIC" v1="NO SE PUEDE ENCONTRAR EL FICHERO")t", kTrazaInicial},
     {}, false, ecINICIAL, false},
    {43, Situacion::Normal,
     kEsperas + QStringList{"resetearDesconexion()"} + kEsperas + kPantalla + QStringList{"mensajeError(Error de conexión,Se ha perdido la conexión durante la carga del fichero de firmware.,43,false)", "adaptador.setMutex(-99)"},
     {kTrazaInicial, R"t(Error tipo=0 nivel=0 id=43 nombre="ERROR DE PÉRDIDA DE CONEXIÓN" v1="NO SE RECIBE NINGUNA TRAMA")t", kTrazaInicial},
     {}, false, ecINICIAL, false},
    {44, Situacion::Normal,
     kEsperas + QStringList{"resetearDesconexion()"} + kEsperas + kPantalla + QStringList{"mensajeError(Error desconocido de conexión,No se ha encontrado la pila Bluetooth.,44,false)", "adaptador.setMutex(-12)"},
     {kTrazaInicial, R"t(Error tipo=0 nivel=0 id=44 nombre="ERROR DESCONOCIDO DE CONEXIÓN - PILA BLUETOOTH ESTABLECIDA NO ENCONTRADA")t", kTrazaInicial},
     {}, false, ecINICIAL, false},
    {47, Situacion::Normal,
     kEsperas + QStringList{"resetearDesconexion()"} + kEsperas + kPantalla + QStringList{"mensajeError(Error desconocido de conexión,El interface está en uso por otra aplicación. Desconéctelo y vuelva a conectarlo.,47,false)", "adaptador.setMutex(-11)"},
     {kTrazaInicial, R"t(Error tipo=0 nivel=0 id=47 nombre="DISPOSITIVO EN USO POR OTRA APLICACIÓN")t", kTrazaInicial},
     {}, false, ecINICIAL, false},
    {101, Situacion::Normal,
     kEsperas + QStringList{"cerrarFrameMostradoComunicacion(true)", "reseteoErrorComunicacion(1)", "mensajeError(No se ha podido completar la operación,No existe la variante base del sistema.,101,false)", "adaptador.setMutex(-99)"},
     {R"t(Trama tipo=0 nivel=0 id=2 nombre="STOP")t", R"t(Trama tipo=0 nivel=0 id=2 nombre="VAL")t", R"t(Error tipo=0 nivel=0 id=101 nombre="ERROR DE EJECUCIÓN 1" v1="Error a la hora de mostrar información por pantalla")t"},
     {"RX 00 53 54 4F 50", "RX 00 56 41 4C"}, true, ecREPOSO, false},
    // Without the classic link the stop and the validation are not sent: no false error 5 follows.
    {101, Situacion::SinEnlace,
     kEsperas + QStringList{"cerrarFrameMostradoComunicacion(true)", "reseteoErrorComunicacion(1)", "mensajeError(No se ha podido completar la operación,No existe la variante base del sistema.,101,false)", "adaptador.setMutex(-99)"},
     {R"t(Error tipo=0 nivel=0 id=101 nombre="ERROR DE EJECUCIÓN 1" v1="Error a la hora de mostrar información por pantalla")t"},
     {}, false, ecINICIAL, false},
    {102, Situacion::Normal,
     kEsperas + QStringList{"cerrarFrameMostradoComunicacion(true)", "reseteoErrorComunicacion(1)", "mensajeError(No se ha podido completar la operación,Los datos no se pueden mostrar.,102,false)", "adaptador.setMutex(-99)"},
     {},
     {}, true, ecREPOSO, false},
    {104, Situacion::Normal,
     {"mensajeError(Información,La operación no está disponible.,104,false)", "adaptador.setMutex(-99)"},
     {},
     {}, true, ecREPOSO, true},
    {118, Situacion::Normal,
     kEsperas + QStringList{"mensajeError(ATENCIÓN,Hay que actualizar el firmware del interface.\r\nActualícelo y vuelva a intentarlo.,118,false)", "adaptador.setMutex(-99)"},
     {R"t(Error tipo=0 nivel=0 id=118 nombre="COMPROBACIÓN DE LA VERSIÓN FIRMWARE DEL INTERFACE" v1="Versión desactualizada")t"},
     {}, true, ecREPOSO, false},
    {201, Situacion::Normal,
     {"frame_ConsultarValores.configurarTipoGrafico(2)", "cargarConsultarValores()", "frame_ConsultarValores.escribirMensajeInformativo(Los datos no pueden ser visualizados,false,false,3,13,2,2)"},
     {},
     {}, true, ecREPOSO, true},
    {202, Situacion::Normal,
     {"frame_MedirValores.configurarTipoGrafico(2)", "cargarMedirValores()", "frame_MedirValores.escribirMensajeInformativo(Los datos no pueden ser visualizados,false,false,3,13,2,2)"},
     {},
     {}, true, ecREPOSO, true},
    {203, Situacion::Normal,
     {"frame_Interaccion.configurarTipoGrafico(2)", "cargarInteraccion()", "frame_Interaccion.escribirMensajeInformativo(Los datos no pueden ser visualizados,false,false,3,13,2,2)"},
     {},
     {}, true, ecREPOSO, true},
};

// Makes one test for each row. The names come from code and situation and must be unique, so a
// pair may appear only once in the table: code 6 has three rows, each with another situation.
INSTANTIATE_TEST_SUITE_P(Tabla, ErroresClasicos, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) {
                             // Gives names such as Codigo6_2. Letters, digits and the underscore
                             // are used because GoogleTest accepts no other characters here, and
                             // the cast is needed because a scoped enum does not convert to a
                             // number by itself.
                             return "Codigo" + std::to_string(i.param.codigo) + "_" +
                                    std::to_string(static_cast<int>(i.param.situacion));
                         });

} // namespace
