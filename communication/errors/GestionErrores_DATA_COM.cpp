/*
 * Turns an error code of the runtime road into screen resets, one trace line and one message.
 * Ordinary codes are looked up in a constant table whose row says which resets to run, which
 * message keys to join and which codes to trace and show; code 54 is built apart because its text
 * depends on a sub-error. Both paths close the wait first and show the message last, after the
 * trace. Texts come from the settings hub and the trace goes to the session log, and either may be
 * absent.
 */
#include "communication/errors/GestionErrores_DATA_COM.h"

#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Dispositivo.h"

#include <array>

namespace korvex {

namespace {

// Bits of TFila::pasos, combined with |: W closes the wait form, P resets the partial
// disconnection, C goes back to the connectors frame. W | C is 5 and leaves out P.
enum TPasos : uint8_t { W = 1, P = 2, C = 4 };

// One row per error code, holding message keys for the user and literal texts for the trace.
struct TFila {
    int32_t codigo;
    uint8_t pasos;
    // A message key, translated only when the error is handled, so a change of language needs no
    // change here.
    const char* titulo;
    // The text: the first key's text, then `union` and the second key's text when there is one.
    const char* texto;
    // Read only when texto2 is set. Code 47 joins its two texts with nothing between them, code
    // 118 with a line break.
    const char* union_;
    const char* texto2;
    // Usually equal to codigo, but code 19 is traced as 18 and code 77 as 6.
    int32_t idTraza;
    const char* situacion;
    // Detail of the trace line; null for the channel's name.
    const char* detalle;
    // The code handed to the message, which follows the same two exceptions: 19 shows 18 and 77
    // shows 6.
    int32_t codigoMostrado;
};

// Error 46 (the runtime refused the system's connection string) has a row of its own, so that it is shown.
constexpr std::array<TFila, 21> kFilas{{
    {4, W | P | C, "Mensaje_Error2", "SubMensaje_Error12", "", nullptr, 4, "ERROR DE COMUNICACIÓN",
     "RECIBIDA TRAMA DE ERROR", 4},
    {5, W | P, "Mensaje_Error1", "SubMensaje_Error1", "", nullptr, 5, "ERROR DE LECTURA DEL PUERTO", nullptr,
     5},
    {6, W | P, "Mensaje_Error1", "SubMensaje_Error1", "", nullptr, 6, "ERROR DE PÉRDIDA DE CONEXIÓN",
     "NO SE RECIBE NINGUNA TRAMA", 6},
    {7, W | P, "Mensaje_Error3", "SubMensaje_Error6", "", nullptr, 7, "ERROR DESCONOCIDO DE CONEXIÓN", "", 7},
    {17, W, "Mensaje_Informativo1", "SubMensaje_Informativo5", "", nullptr, 17,
     "ERROR DESCONOCIDO DE CONEXIÓN EN SWITCH OFF", "", 17},
    {18, W, "Mensaje_Informativo1", "SubMensaje_Informativo3", "", nullptr, 18,
     "COMPROBACIÓN DE LA VERSIÓN FIRMWARE DEL INTERFACE", "Versión desactualizada", 18},
    {19, W, "Mensaje_Informativo1", "SubMensaje_Informativo3", "", nullptr, 18,
     "COMPROBACIÓN DE LA VERSIÓN FIRMWARE DEL INTERFACE: Misma versión, diferente región USA-ROW",
     "Misma versión, diferente región USA-ROW", 18},
    {23, W | P | C, "Mensaje_Informativo1", "SubMensaje_Error9", "", nullptr, 23,
     "ERROR AL CARGAR VARIANTE BASE -> NO EXISTE", "", 23},
    {25, W | P, "Mensaje_Error3", "Mensaje_ErrorVCIOcupado", "", nullptr, 25, "VCI OCUPADO", "", 25},
    {44, W | P, "Mensaje_Error3", "Mensaje_NoConexionBluetooth", "", nullptr, 44,
     "ERROR DESCONOCIDO DE CONEXIÓN - PILA BLUETOOTH ESTABLECIDA NO ENCONTRADA", "", 44},
    {46, W | P | C, "Mensaje_Error2", "SubMensaje_Error56", "", nullptr, 46,
     "ERROR EN LA CONEXIÓN CON EL SISTEMA", "CADENA DE CONEXIÓN NO ACEPTADA", 46},
    {47, W | P, "Mensaje_Error3", "Mensaje_DispositivoEnUso2", "", "Mensaje_DesconecteYConecte", 47,
     "DISPOSITIVO EN USO POR OTRA APLICACIÓN", "", 47},
    {50, W | C, "Mensaje_Error2", "SubMensaje_Error12", "", nullptr, 50, "ERROR DE COMUNICACIÓN EN DIAGNOSIS",
     "PERDIDA DE TRAMA DE ERROR", 50},
    {51, W | C, "Mensaje_Error2", "SubMensaje_Error12", "", nullptr, 51,
     "ERROR DE COMUNICACIÓN EN BORRADO DE ERRORES", "PERDIDA DE TRAMA DE ERROR", 51},
    {52, W | P | C, "Mensaje_Error2", "SubMensaje_Error12", "", nullptr, 52,
     "ERROR DE COMUNICACIÓN EN LA CONSTRUCCIÓN DEL ARBOL", "RECIBIDA TRAMA DE ERROR", 52},
    {53, W, "Mensaje_Error2", "SubMensaje_Error12", "", nullptr, 53, "ERROR DE COMUNICACIÓN EN ACTUACIONES",
     "RECIBIDA TRAMA DE ERROR", 53},
    {55, W | P | C, "Mensaje_Error2", "SubMensaje_Error55", "", nullptr, 55,
     "ERROR DEBIDO A QUE ACCIÓN SELECCIÓN NO TIENE HIJOS O EL PASO INDICADO NO ESTÁ EN BD", "", 55},
    {56, W | P | C, "Mensaje_Error2", "SubMensaje_Error56", "", nullptr, 56, "ERROR EN LA CONEXIÓN",
     "COMUNICACIÓN OK PERO CONEXIÓN MAL", 56},
    {57, W | P | C, "Mensaje_Error2", "SubMensaje_Error57", "", nullptr, 57,
     "ERROR EN LA CONEXIÓN CON EL SISTEMA", "DLL DE SISTEMA NO ESTÁ DISPONIBLE", 57},
    {77, W, "Mensaje_Error1", "SubMensaje_Error1", "", nullptr, 6, "ERROR DE PÉRDIDA DE CONEXIÓN",
     "NO SE RECIBE NINGUNA TRAMA AL REALIZAR SYSTEM OVERVIEW", 6},
    {118, W, "Mensaje_Informativo1", "Mensaje_Error118", "\r\n", "Mensaje_Reintentar118", 118,
     "COMPROBACIÓN DE LA VERSIÓN FIRMWARE DEL INTERFACE", "Versión desactualizada", 118},
}};

// Returns the first row with this code, or null when there is none. The size given to kFilas must
// match its number of rows: a spare entry would be zero-filled and would match code 0.
const TFila* buscar(int32_t codigo)
{
    for (const TFila& f : kFilas)
        if (f.codigo == codigo)
            return &f;
    return nullptr;
}

// Gives an empty text when the settings hub does not exist, so an error can still be handled then,
// though with a blank message.
QString mensaje(const char* clave)
{
    TConfiguracion* hub = TConfiguracion::instancia();
    return hub ? hub->obtenerMensaje(QString::fromUtf8(clave)) : QString();
}

void trazaError(int32_t id, const QString& situacion, const QString& detalle)
{
    // Without a session log the line is dropped and the rest of the handling goes on.
    if (const TGestionLogPtr log = gestionLog())
        log->escribirError(id, situacion, detalle);
}

// Runs the chosen steps in a fixed order, whatever the order of the flags in the row: wait form,
// partial disconnection, connectors frame.
void pasos(uint8_t p, IAspectosGraficos_DATA_COM* intf)
{
    if (p & W)
        intf->cerrarFormularioEspera();
    if (p & P)
        intf->resetearDesconexionParcial_DATA_COM();
    if (p & C)
        intf->volverFrameConectores_DATA_COM();
}

} // namespace

TGestionErrores_DATA_COM::TGestionErrores_DATA_COM(TNombreErrorRP1210 nombreErrorRP1210)
    : nombreErrorRP1210_(std::move(nombreErrorRP1210))
{
}

void TGestionErrores_DATA_COM::textoErrorComunicacion_DATA_COM(int32_t idError,
                                                               IAspectosGraficos_DATA_COM* intf) const
{
    const TFila* fila = buscar(idError);
    // An unknown code leaves before any reset, so it changes no screen and writes no trace.
    if (!fila || !intf)
        return;
    // Code 6 may be reported as the outdated firmware of row 18. With "5.2" in the template and
    // "5.1" in the device, the title, text, trace and shown code all come from row 18.
    if (idError == 6) {
        // A VCI whose firmware is not the one the template names has lost the connection for being old.
        TConfiguracion* hub = TConfiguracion::instancia();
        const QString plantilla = intf->obtenerVersionFWDesigntemplate();
        // Without a hub or a device record the version is empty, which differs from any version
        // the template names and so also selects row 18.
        const QString fw = hub && hub->getDispositivo() ? hub->getDispositivo()->getFW() : QString();
        // An empty template version turns the comparison off and keeps row 6.
        if (!plantilla.isEmpty() && plantilla != fw)
            fila = buscar(18);
        // The steps are fixed here instead of read from fila, which may now be row 18: that row
        // has only W, and a lost connection needs the partial disconnection reset too.
        pasos(W | P, intf);
    } else {
        pasos(fila->pasos, intf);
    }
    const QString titulo = mensaje(fila->titulo);
    QString texto = mensaje(fila->texto);
    if (fila->texto2)
        texto += QString::fromUtf8(fila->union_) + mensaje(fila->texto2);
    QString detalle;
    // Null and "" mean different things: null, as in row 5, asks for the channel's name, while ""
    // leaves the detail blank.
    if (fila->detalle) {
        detalle = QString::fromUtf8(fila->detalle);
    } else if (TConfiguracion* hub = TConfiguracion::instancia()) {
        detalle = hub->obtenerNombreModoComunicacion(false);
    }
    // Written before the message is shown, so the trace does not depend on what the user interface
    // does with the message.
    trazaError(fila->idTraza, QString::fromUtf8(fila->situacion), detalle);
    intf->mostrarMensajeError_DATA_COM(titulo, texto, fila->codigoMostrado, false);
}

void TGestionErrores_DATA_COM::textoErrorRP1210_DATA_COM(int32_t idError, int32_t subError,
                                                         IAspectosGraficos_DATA_COM* intf) const
{
    // Code 54 has no row in the table, so the ordinary method ignores it and it has to come
    // through here.
    if (idError != 54 || !intf)
        return;
    intf->cerrarFormularioEspera();
    const QString titulo = mensaje("Mensaje_Error2");
    // The name source is optional and is tested first, because calling an empty std::function
    // throws.
    const QString nombre = nombreErrorRP1210_ ? nombreErrorRP1210_(subError) : QString();
    // For sub-error 142 the text ends in the code label followed by ":142", and then "; " and the
    // name when one is known.
    QString texto = mensaje("SubMensaje_Error54") + QStringLiteral(". ") + mensaje("Mensaje_CodigoError") +
                    QStringLiteral(":") + QString::number(subError);
    if (!nombre.isEmpty())
        texto += QStringLiteral("; ") + nombre;
    intf->resetearDesconexionParcial_DATA_COM();
    intf->volverFrameConectores_DATA_COM();
    // The sub-error and its name go into the situation, so the detail is empty. An unknown name
    // leaves nothing after "TextoSubError=".
    trazaError(54,
               QStringLiteral("ERROR RELACIONADO CON PROTOCOLO RP1210. SubError=") +
                   QString::number(subError) + QStringLiteral(", TextoSubError=") + nombre,
               QString());
    intf->mostrarMensajeError_DATA_COM(titulo, texto, 54, false);
}

TGestionErrores_DATA_COM& gestionErroresDataCom()
{
    // Created on first use without a name source; until setNombreErrorRP1210 is called, code 54
    // shows the sub-error number alone.
    static TGestionErrores_DATA_COM g;
    return g;
}

} // namespace korvex
