// The central handler of the classic road's communication errors: for every code of its table (and the
// situations that change a row) the calls it makes in order, the message keys it shows, its trace line
// and the state it leaves.
#include "communication/errors/GestionErrores.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace korvex;

namespace {

// Every service of the handler in one recorder: each call that acts is kept in order; a message key
// reads back as "[key]".
class Grabadora : public IEsperaErrores,
                  public IComunicacionErrores,
                  public IInterfazErrores,
                  public IAjustesErrores {
public:
    // Every service call lands in the same list, so a row can check order across services, for
    // example that the waits end before the connection is closed. In the rows where it appears,
    // this entry comes first.
    void terminarCualquierEspera() override { llamadas << "waits"; }

    // The argument is spelled out only when it is true. The rows all expect a plain "close", so a
    // close that asked for a retry would be recorded as "close(true)" and fail the comparison.
    void terminarConexion(bool reintentar) override { llamadas << (reintentar ? "close(true)" : "close"); }
    void eliminarPeticionEnCurso() override { llamadas << "drop"; }
    void terminarReseteoECU() override { llamadas << "ECU"; }
    void pararValoresTpoReal() override { llamadas << "stopValues"; }
    void validar() override { llamadas << "validate"; }
    void resetearEnvio() override { llamadas << "resetSend"; }
    // All four arguments are recorded, so a row fixes the action number and both names as well as
    // the state. The call does not change proceso, so the handler reads the same process before
    // and after setting a state.
    void setEstadoCOM(TEstadoCOM estado, int32_t idAccion, const QString& nombre, const QString& nombreSPA) override
    {
        llamadas << QStringLiteral("state %1 %2 '%3' '%4'").arg(estado).arg(idAccion).arg(nombre, nombreSPA);
    }
    // Queries return a prepared value and leave no entry in the list. The handler may therefore
    // ask as often and in whatever order it likes; only the calls that act are compared.
    TProcesoCOM getProcesoCOM() override { return proceso; }
    bool estaActivoReseteoECU() override { return reseteo; }
    int32_t getContSWITCH_ON() override { return contSwitchOn; }
    void confirmarSWITCH_ON() override { llamadas << "confirmSwitchOn"; }
    int32_t getNumEtiquetas() override { return static_cast<int32_t>(etiquetas.size()); }
    // value() gives an empty string for an index outside the list instead of asserting, so a wrong
    // loop bound in the handler shows up as a text mismatch rather than a crash.
    QString getEtiqueta(int32_t i) override { return etiquetas.value(i); }

    void cerrarComunicacion() override { llamadas << "closeScreen"; }
    void volverDeTipoAccion() override { llamadas << "back"; }
    void resetearSiInfoTecnica() override { llamadas << "info"; }
    // The code is recorded because the one passed here can differ from the error being handled:
    // error 44 expects reset(7), while its trace line and message still carry 44.
    void resetearTrasError(int32_t codigo) override { llamadas << QStringLiteral("reset(%1)").arg(codigo); }
    void resetearErrorComunicacion() override { llamadas << "resetError"; }
    void finalizarAccion() override { llamadas << "finish"; }
    void mostrarErrorComunicacion(const QString& titulo, const QString& texto, int32_t codigo, bool checkVAL) override
    {
        // checkVAL is written as 0 or 1. The title and text arrive already wrapped in brackets
        // when they came through obtenerMensaje, which tells a looked-up key from a literal text.
        llamadas << QStringLiteral("show %1 / %2 / %3 / %4").arg(titulo, texto).arg(codigo).arg(checkVAL);
    }
    // This is compared with what getFWDispositivo returns, always "3.10" here. Left empty, as in
    // the Normal situation, it does not send code 6 down the firmware branch; "3.20" does.
    QString obtenerVersionFWPlantilla() override { return fwPlantilla; }
    void cargarConsultarValores2(const QString& t) override { llamadas << "loadValues(" + t + ")"; }
    void cargarMedirValores2(const QString& t) override { llamadas << "loadMeasure(" + t + ")"; }
    void cargarInteraccion2(const QString& t) override { llamadas << "loadInteraction(" + t + ")"; }

    QString obtenerMensaje(const QString& clave) override { return "[" + clave + "]"; }
    // The two answers differ so that the trace of code 5 reveals which form was requested: its row
    // ends in "USB", so asking for the extended name would fail.
    QString obtenerNombreModoComunicacion(bool ampliada) override { return ampliada ? "USB (VCI)" : "USB"; }
    QString getFWDispositivo() override { return "3.10"; }
    void escribirError(int32_t id, const QString& nombre, const QString& texto) override
    {
        llamadas << QStringLiteral("trace %1 | %2 | %3").arg(id).arg(nombre, texto);
    }

    // The whole result of a run, in call order. It is compared in full, so a missing, additional
    // or swapped call fails the row.
    QStringList llamadas;
    // The default is a process that takes the full closing path. Switching it to pcVCI shortens
    // codes 5 and 6 to closing the connection, dropping the request and the info reset, with no
    // trace, message or state.
    TProcesoCOM proceso = pcCOMUNICACIONSISTEMA;
    bool reseteo = false;
    int32_t contSwitchOn = 0;
    // Three labels show how code 4 builds its text: each one is followed by a space, giving "Bus
    // CAN fallido " with the trailing space kept. With no labels the text is empty.
    QStringList etiquetas{"Bus", "CAN", "fallido"};
    QString fwPlantilla;
};

// What changes a row.
enum class SituacionErrores { Normal, SoloVCI, OtroFirmware, OtroFirmwareSoloVCI, Reseteo2, Reseteo3, SinEtiquetas };

// The two states a row can end in. Where a state is set it is the last call, after the trace and
// any message; several rows, such as 17, 18 and 26, set none and leave the state as it was.
const QString kInicial = "state 0 -1 '' ''";
const QString kReposo = "state 15 -1 '' ''";
const QString kNoVisible = "Los datos no pueden ser visualizados";
// Shared by code 18 and by code 6 when the firmware versions differ, as the latter is reported
// under number 18. Code 118 traces the same words under its own number, so its row spells them
// out.
const QString kFirmware = "trace 18 | COMPROBACIÓN DE LA VERSIÓN FIRMWARE DEL INTERFACE | Versión desactualizada";

} // namespace

TEST(GestionErrores, EveryCodeTakesItsStepsTracesShowsItsKeysAndSetsItsState)
{
    // Builds the expected entry of mostrarErrorComunicacion. The final 0 is fixed, so each message
    // built with it must be shown with checkVAL false. The title is given as a bare key and
    // bracketed here, while the text must come already bracketed through clave or as a literal.
    const auto muestra = [](const char* titulo, const QString& texto, int32_t codigo) {
        return QStringLiteral("show [%1] / %2 / %3 / 0").arg(QString::fromUtf8(titulo), texto).arg(codigo);
    };
    const auto clave = [](const char* k) { return "[" + QString::fromUtf8(k) + "]"; };
    // The full closing sequence that several rows extend. Codes 2, 3, 4 and 23 do not use it
    // because they skip "drop" and "info", and codes 11, 24 and 40 to 42 skip "ECU" too, so
    // changing this list affects only the rows that build on it.
    const QStringList cierre = {"waits", "close", "drop", "info", "ECU"};
    const struct {
        int32_t codigo;
        SituacionErrores situacion;
        // An empty list is a real expectation: codes 0, 8, 50 and -6 must make no recorded call at
        // all, not even ending the waits.
        QStringList llamadas;
    } casos[] = {
        {1, SituacionErrores::Normal,
         {"waits", "stopValues", "reset(1)", "trace 1 | ERROR DE PETICIÓN | TIEMPO EXPIRADO",
          muestra("Mensaje_Error2", clave("SubMensaje_Error3"), 1), kReposo}},
        {2, SituacionErrores::Normal,
         {"waits", "close", "ECU", "closeScreen", "trace 2 | ERROR DE CONEXIÓN CON INTERFACE | TIEMPO EXPIRADO",
          muestra("Mensaje_Error1", clave("SubMensaje_Error1"), 2), kInicial}},
        {3, SituacionErrores::Normal,
         {"waits", "close", "ECU", "closeScreen", "trace 3 | ERROR DE CONEXIÓN CON SISTEMA | TIEMPO EXPIRADO",
          muestra("Mensaje_Error1", clave("SubMensaje_Error1"), 3), kInicial}},
        {4, SituacionErrores::Normal,
         {"waits", "close", "ECU", "closeScreen", "back", "trace 4 | ERROR DE COMUNICACIÓN | RECIBIDA TRAMA DE ERROR",
          muestra("Mensaje_Error2", "Bus CAN fallido ", 4), kInicial}},
        {4, SituacionErrores::SinEtiquetas,
         {"waits", "close", "ECU", "closeScreen", "back", "trace 4 | ERROR DE COMUNICACIÓN | RECIBIDA TRAMA DE ERROR",
          muestra("Mensaje_Error2", "", 4), kInicial}},
        {5, SituacionErrores::Normal,
         cierre + QStringList{"closeScreen", "back", "trace 5 | ERROR DE LECTURA DEL PUERTO | USB",
                              muestra("Mensaje_Error1", clave("SubMensaje_Error1"), 5), kInicial}},
        {5, SituacionErrores::SoloVCI, {"close", "drop", "info"}},
        {5, SituacionErrores::OtroFirmware, // the firmware test belongs to code 6 only
         cierre + QStringList{"closeScreen", "back", "trace 5 | ERROR DE LECTURA DEL PUERTO | USB",
                              muestra("Mensaje_Error1", clave("SubMensaje_Error1"), 5), kInicial}},
        {6, SituacionErrores::Normal,
         cierre + QStringList{"closeScreen", "trace 6 | ERROR DE PÉRDIDA DE CONEXIÓN | NO SE RECIBE NINGUNA TRAMA",
                              muestra("Mensaje_Error1", clave("SubMensaje_Error1"), 6), kInicial}},
        {6, SituacionErrores::SoloVCI, {"close", "drop", "info"}},
        {6, SituacionErrores::OtroFirmware,
         {"waits", "closeScreen", kFirmware, muestra("Mensaje_Informativo1", clave("SubMensaje_Informativo3"), 18)}},
        {6, SituacionErrores::OtroFirmwareSoloVCI,
         {"waits", "closeScreen", kFirmware, muestra("Mensaje_Informativo1", clave("SubMensaje_Informativo3"), 18)}},
        {7, SituacionErrores::Normal,
         cierre + QStringList{"reset(7)", "trace 7 | ERROR DESCONOCIDO DE CONEXIÓN | ",
                              muestra("Mensaje_Error3", clave("SubMensaje_Error6"), 7), kInicial}},
        {11, SituacionErrores::Normal,
         {"waits", "close", "closeScreen", "trace 11 | ERROR DE CONEXIÓN | AL INTENTAR LA DESCONEXIÓN CON EL SISTEMA",
          kInicial}},
        {12, SituacionErrores::Normal,
         {"waits", "resetSend", "finish",
          "trace 12 | ERROR DE COMUNICACIÓN | AL TERMINAR UNA ACCIÓN DE CONSULTAR VALORES(Envío de VAL o ESC)", kReposo}},
        {12, SituacionErrores::Reseteo2, {"confirmSwitchOn"}},
        {13, SituacionErrores::Normal,
         {"waits", "resetSend", "finish",
          "trace 13 | ERROR DE COMUNICACIÓN | AL TERMINAR UNA ACCIÓN DE MEDIR VALORES(Envío de VAL o ESC)", kReposo}},
        {13, SituacionErrores::Reseteo3, // as code 6
         cierre + QStringList{"closeScreen", "trace 6 | ERROR DE PÉRDIDA DE CONEXIÓN | NO SE RECIBE NINGUNA TRAMA",
                              muestra("Mensaje_Error1", clave("SubMensaje_Error1"), 6), kInicial}},
        {14, SituacionErrores::Normal,
         {"waits", "resetSend", "finish",
          "trace 14 | ERROR DE COMUNICACIÓN | AL TERMINAR UNA ACCIÓN DE DIAGNOSIS(Envío de VAL o ESC)", kReposo}},
        {15, SituacionErrores::Normal,
         {"waits", "resetSend", "finish",
          "trace 15 | ERROR DE COMUNICACIÓN | AL TERMINAR UNA ACCIÓN DE INTERACCIÓN(Envío de VAL o ESC)", kReposo}},
        {15, SituacionErrores::Reseteo2, {"confirmSwitchOn"}},
        {17, SituacionErrores::Normal,
         {"waits", "trace 17 | ERROR DURANTE EL RESETEO DE LA ECU | El usuario no ha encendido el Sistema",
          muestra("Mensaje_Informativo1", clave("SubMensaje_Informativo5"), 17)}},
        {18, SituacionErrores::Normal,
         {"waits", kFirmware, muestra("Mensaje_Informativo1", clave("SubMensaje_Informativo3"), 18)}},
        {23, SituacionErrores::Normal,
         {"waits", "close", "ECU", "closeScreen", "back", "trace 23 | ERROR AL CARGAR VARIANTE BASE -> NO EXISTE | ",
          muestra("Mensaje_Informativo1", clave("SubMensaje_Error9"), 23), kInicial}},
        {24, SituacionErrores::Normal,
         {"waits", "close", "closeScreen",
          "trace 24 | RROR AL LEER LA MAC DEL INTERFACE -> NO SE HA OBTENIDO RESPUESTA | ",
          muestra("Mensaje_Informativo1", clave("Mensaje_ErrorMAC"), 24), kInicial}},
        {25, SituacionErrores::Normal,
         cierre + QStringList{"reset(25)", "trace 25 | VCI OCUPADO | ",
                              muestra("Mensaje_Error2", clave("Mensaje_ErrorVCIOcupado"), 25), kInicial}},
        {26, SituacionErrores::Normal,
         {"waits", "drop", "info", "trace 26 | NO SE PUEDE LANZAR LQT | ",
          muestra("Mensaje_Error2", clave("Mensaje_ErrorLQT"), 26)}},
        {40, SituacionErrores::Normal,
         {"waits", "close", "closeScreen", "trace 40 | ERROR DE CARGA PIC | NO ES POSIBLE REALIZAR LA CARGA",
          muestra("Mensaje_Error1", clave("Mensaje_ErrorPIC1"), 40), kInicial}},
        {41, SituacionErrores::Normal,
         {"waits", "close", "closeScreen", "trace 41 | ERROR DE CARGA PIC | ERROR DE CARGA",
          muestra("Mensaje_Error1", clave("Mensaje_ErrorPIC2"), 41), kInicial}},
        {42, SituacionErrores::Normal,
         {"waits", "close", "closeScreen", "trace 42 | ERROR DE CARGA PIC | NO SE PUEDE ENCONTRAR EL FICHERO",
          muestra("Mensaje_Error1", clave("Mensaje_ErrorPIC2"), 42), kInicial}},
        {43, SituacionErrores::Normal,
         cierre + QStringList{"closeScreen", "trace 43 | ERROR DE PÉRDIDA DE CONEXIÓN | NO SE RECIBE NINGUNA TRAMA",
                              muestra("Mensaje_Error1", clave("Mensaje_ErrorPIC3"), 43), kInicial}},
        {44, SituacionErrores::Normal,
         cierre + QStringList{"reset(7)",
                              "trace 44 | ERROR DESCONOCIDO DE CONEXIÓN - PILA BLUETOOTH ESTABLECIDA NO ENCONTRADA | ",
                              muestra("Mensaje_Error3", clave("Mensaje_NoConexionBluetooth"), 44), kInicial}},
        {47, SituacionErrores::Normal,
         cierre + QStringList{"reset(47)", "trace 47 | DISPOSITIVO EN USO POR OTRA APLICACIÓN | ",
                              muestra("Mensaje_Error3", clave("Mensaje_DispositivoEnUso2") + clave("Mensaje_DesconecteYConecte"), 47),
                              kInicial}},
        {101, SituacionErrores::Normal,
         {"waits", "stopValues", "validate", "resetError",
          "trace 101 | ERROR DE EJECUCIÓN 1 | Error a la hora de mostrar información por pantalla",
          muestra("Mensaje_Error4", clave("SubMensaje_Error9"), 101)}},
        {102, SituacionErrores::Normal, {"waits", "resetError", muestra("Mensaje_Error4", clave("SubMensaje_Error11"), 102)}},
        {104, SituacionErrores::Normal, {muestra("Mensaje_Informativo1", clave("SubMensaje_Informativo4"), 104)}},
        {118, SituacionErrores::Normal,
         {"waits", "trace 118 | COMPROBACIÓN DE LA VERSIÓN FIRMWARE DEL INTERFACE | Versión desactualizada",
          muestra("Etiqueta_AtencionMAY", clave("Mensaje_Error118") + "\r\n" + clave("Mensaje_Reintentar118"), 118)}},
        {201, SituacionErrores::Normal, {"loadValues(" + kNoVisible + ")"}},
        {202, SituacionErrores::Normal, {"loadMeasure(" + kNoVisible + ")"}},
        {203, SituacionErrores::Normal, {"loadInteraction(" + kNoVisible + ")"}},
        {0, SituacionErrores::Normal, {}},
        {8, SituacionErrores::Normal, {}},
        {50, SituacionErrores::Normal, {}}, // a code of the runtime road only
        {-6, SituacionErrores::Normal, {}},
    };
    for (const auto& c : casos) {
        // A new recorder per row keeps the calls and the altered settings of one situation from
        // reaching the next.
        Grabadora g;
        switch (c.situacion) {
        case SituacionErrores::Normal:
            break;
        case SituacionErrores::SoloVCI:
            g.proceso = pcVCI;
            break;
        case SituacionErrores::OtroFirmware:
            // Differs from the device's "3.10". Code 6 then becomes the firmware notice: the
            // connection is not closed and no state is set, while the waits and the screen are
            // still ended.
            g.fwPlantilla = "3.20";
            break;
        case SituacionErrores::OtroFirmwareSoloVCI:
            // Both conditions hold at once, and the expected row equals the one for OtroFirmware
            // alone. This fixes the precedence: for code 6 the firmware test comes before the
            // pcVCI shortcut.
            g.fwPlantilla = "3.20";
            g.proceso = pcVCI;
            break;
        case SituacionErrores::Reseteo2:
            g.reseteo = true;
            // During an ECU reset a count of 2 still lies below the limit, so codes 12 and 15 only
            // confirm the switch-on and report nothing.
            g.contSwitchOn = 2;
            break;
        case SituacionErrores::Reseteo3:
            g.reseteo = true;
            // One step more than Reseteo2 crosses the limit: code 13 is then handled as a lost
            // connection, and its trace and message carry number 6 instead of 13.
            g.contSwitchOn = 3;
            break;
        case SituacionErrores::SinEtiquetas:
            g.etiquetas.clear();
            break;
        }
        // The same object serves as all four services. The shared pointer gets a deleter that does
        // nothing because g lives on the stack; the default one would try to delete it. g is
        // declared first and so outlives the handler.
        TGestionErrores gestion(g, g, g, std::shared_ptr<IAjustesErrores>(&g, [](IAjustesErrores*) {}));
        gestion.gestionarErrorComunicacion(c.codigo);
        // Prints the situation as its position in the enum, counted from 0, since several rows
        // share a code: code 6 alone appears in four situations. The recorded calls follow one per
        // line for comparison with the row.
        EXPECT_EQ(g.llamadas, c.llamadas) << "code " << c.codigo << ", situation " << static_cast<int>(c.situacion)
                                          << ":\n  " << g.llamadas.join("\n  ").toStdString();
    }
}
