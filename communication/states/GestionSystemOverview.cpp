/*
 * Tries the connection parameters of one system in turn, reading the faults and disconnecting once
 * one connects. systemOverview runs the loop and conectarParametro makes one attempt, blocking on
 * `mutex`: it is zeroed before a request, and a nonzero value written by gestionar or variantes,
 * which run while the wait pumps messages, ends the wait. The value 1 means connected, -2 asks for
 * the same parameter again and -4 moves on to the next. The menu counters outlive the repeats of
 * one parameter, so that a repeat can pick the next option.
 */
#include "communication/states/GestionSystemOverview.h"

#include "catalogue/queries/Unit_VarianteDAO.h"
#include "communication/requests/GestionPeticiones.h"
#include "communication/wait/GestionEspera.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/MessagePump.h"

namespace korvex {

namespace {

void terminarEsperaSystemOverview()
{
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->terminarEspera();
}

// Clears the flag of a running overview however the call ends.
class TEnCurso {
public:
    explicit TEnCurso(bool& f) : f_(f) { f_ = true; }
    ~TEnCurso() { f_ = false; }
    TEnCurso(const TEnCurso&) = delete;
    TEnCurso& operator=(const TEnCurso&) = delete;

private:
    bool& f_;
};

} // namespace

TGestionSystemOverview::TGestionSystemOverview(TGestionComunicacion& gestion, TGestionPeticiones& peticiones)
    : gestion_(gestion), peticiones_(peticiones)
{
}

// Runs before a connection and again before its disconnect, so that variantes judges by the data
// of the present connection and not by the reference or variants of the one before. It also clears
// `desconocida`, so a result that depends on it has to be worked out first.
void TGestionSystemOverview::liberar()
{
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    d.referenciaECU.clear();
    d.varianteCont.reset();
    d.varianteFW.reset();
    desconocida = false;
}

int32_t TGestionSystemOverview::systemOverview(const TDenominacionComercialPtr& denComercialN,
                                               const QStringList& paramConexion, TListaPtr& listaErrores,
                                               bool& varianteContenido)
{
    // The waits below pump messages, so a second call can come in while one runs; it leaves before
    // touching the list, the flag or the system of the running one.
    if (enCurso_)
        return -1;
    TEnCurso enCurso(enCurso_);
    sistemaConVarianteContenido = false;
    denComercial = denComercialN;
    int32_t resultado = -1;
    listaErrores.reset();
    QStringList probados;
    for (const QString& parametro : paramConexion) {
        if (probados.contains(parametro))
            continue;
        // Reset per parameter and not per attempt: the repeats below need the menu position
        // reached so far.
        totalSelection = 0;
        posSelection = 0;
        resultado = conectarParametro(parametro, listaErrores);
        // With kMaxReintentos at 10, the first attempt is followed by at most nine more; if the
        // tenth still gives -2, n reaches 10 and the parameter counts as failed with -4.
        for (int32_t n = 1; resultado == -2; ++n)
            resultado = n < kMaxReintentos ? conectarParametro(parametro, listaErrores) : -4;
        probados << parametro;
        // Just -4 leads to the next parameter. Success, but also -1, -5 and -6, end the whole
        // overview with that value.
        if (resultado != -4)
            break;
    }
    varianteContenido = sistemaConVarianteContenido;
    denComercial.reset();
    return resultado;
}

// One full attempt: request, wait for the connection, diagnosis time, fault query, disconnect.
// Without a system it gives -1 and sends nothing.
int32_t TGestionSystemOverview::conectarParametro(const QString& parametro, TListaPtr& listaErrores)
{
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    const TSistemaPtr sistema = denComercial ? denComercial->getSistema() : nullptr;
    if (!sistema)
        return -1;

    // 1. - 3. The connection request of the parameter, and its answer.
    gestion_.setEstadoCOM(ecSYSTEM_OVERVIEW, -1, QString(), QString(), QString());
    // Cleared before the request goes out, so that an answer is not overwritten and no value from
    // the last attempt ends the wait early.
    mutex = 0;
    liberar();
    conectada_ = false;
    const QByteArray peticion =
        TGestionPeticiones::tramaAccion(sistema->getReferenciaQuorvin(), parametro, 0, 0, d.modoDemo);
    if (gestion_.enviarPeticion(peticion) != 1)
        return -5;
    if (!MessagePump::esperarHasta([this] { return mutex != 0; }, kLimiteConexion))
        mutex = -6;

    // 4. - 5. Connected: the diagnosis time, then the faults.
    int32_t resultado = mutex;
    if (mutex == 1) {
        if (denComercial)
            denComercial->setParametroMultiplexorOverview(parametro);
        // The connection has to hold for getTDiag before the faults are read. A failure arriving
        // meanwhile replaces the 1, for example with -4, and becomes the result.
        MessagePump::esperarHasta([this] { return mutex != 1; }, sistema->getTDiag());
        if (mutex == 1) {
            const int32_t r = gestion_.obtenerErrores(QString::number(sistema->getReferenciaQuorvin()),
                                                      sistema->getId(), parametro, listaErrores);
            // A fault query that failed or gave no answer is not a fault list read.
            resultado = r < 0 ? r : (desconocida ? 2 : 1);
        } else {
            resultado = mutex;
        }
    }

    // 6. - 7. The control unit connected is disconnected with the system's own options.
    const bool unidadConectada = conectada_;
    // Comes after the result is fixed, since the choice between 1 and 2 reads `desconocida`, which
    // is cleared here.
    liberar();
    // After -5 or -6 no disconnect is sent, and after -1 it is sent just when code 2 had reported
    // the unit connected.
    if (resultado >= 1 || resultado == -2 || resultado == -4 || (resultado == -1 && unidadConectada)) {
        // The fault query goes through another state, so this one is set again for the
        // disconnect's reply to arrive here.
        gestion_.setEstadoCOM(ecSYSTEM_OVERVIEW, -1, QString(), QString(), QString());
        // The two options follow the word as digits: getDesconexion82 true and getPulsoBajo false
        // give "DISCONNECT10".
        const QByteArray texto = QByteArray("DISCONNECT") + (sistema->getDesconexion82() ? "1" : "0") +
                                 (sistema->getPulsoBajo() ? "1" : "0");
        d.checkEnviar = 46;
        mutex = 0;
        // A disconnect that cannot be written turns even a good result into -5, while one that
        // gets no reply in time leaves the result as it was.
        if (gestion_.enviarPeticion(texto) != 1)
            resultado = -5;
        else
            MessagePump::esperarHasta([this] { return mutex != 0; }, kEsperaDesconexion);
        MessagePump::esperar(sistema->getTReset());
    }
    return resultado;
}

// Looks for the content and firmware variants of the connected unit, then either ends the wait
// itself or sends the variants and leaves `mutex` at 0 for a later code to set.
void TGestionSystemOverview::variantes()
{
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    conectada_ = true;
    const TSistemaPtr sistema = denComercial ? denComercial->getSistema() : nullptr;
    const int32_t idSistema = sistema ? sistema->getId() : -1;
    const TListaPtr contenido = TVarianteDAO::getVariantesContenido(idSistema);
    if (contenido && contenido->numElementos() > 0) {
        peticiones_.establecerVarianteContenido(contenido->getElemento<TVariante>(0));
        sistemaConVarianteContenido = true;
    }
    if (!d.referenciaECU.isEmpty()) {
        // An unknown reference falls back on the system's default variant and marks the unit as
        // not identified. With no default either, -2 makes the caller connect again.
        d.varianteFW = TVarianteDAO::getVarianteByIdentificacion(d.referenciaECU, idSistema);
        if (!d.varianteFW) {
            d.varianteFW = TVarianteDAO::getVarianteDefecto(idSistema);
            desconocida = true;
            if (!d.varianteFW) {
                mutex = -2;
                return;
            }
        }
    } else if (TVarianteDAO::existenVariantesFirmware(idSistema)) {
        d.varianteFW = TVarianteDAO::getVarianteDefecto(idSistema);
        desconocida = true;
        if (!d.varianteFW) {
            // Firmware variants but no reference and no default: the control unit cannot be identified.
            mutex = -1;
            return;
        }
    }
    // With no variant to send there is no further reply to wait for, so the connection is complete
    // now.
    if (!d.varianteCont && !d.varianteFW)
        mutex = 1;
    else
        peticiones_.enviarVariantes(false);
}

void TGestionSystemOverview::gestionar(int32_t checkRecibir)
{
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;
    switch (checkRecibir) {
    case 2:
        variantes();
        return;
    case 3:
        if (d.tratamientoTrama == 2)
            peticiones_.validar();
        else if (d.tratamientoTrama == 3)
            mutex = posSelection >= totalSelection ? -4 : -2;
        return;
    case 7:
        if (d.tratamientoTrama == 4 || d.tratamientoTrama == 5) {
            desconocida = true;
            peticiones_.validar();
        }
        return;
    case 11: {
        terminarEsperaSystemOverview();
        TConfiguracion* hub = TConfiguracion::instancia();
        // An unidentified unit gets option "01" unless getPuertaTrasera is set; a null
        // configuration counts as not set. The counters stay as they are.
        if (d.ECUDesconocida && !(hub && hub->getPuertaTrasera())) {
            peticiones_.indicarOpcMenuSeleccion(QStringLiteral("01"));
            return;
        }
        // The first menu fixes the total as one less than the number of labels, so four labels
        // give three options. Each later menu moves one on: "01", then "02".
        if (totalSelection == 0) {
            totalSelection = static_cast<int32_t>(d.etiquetas.size()) - 1;
            posSelection = 1;
        } else {
            ++posSelection;
        }
        peticiones_.indicarOpcMenuSeleccion(QStringLiteral("%1").arg(posSelection, 2, 10, QLatin1Char('0')));
        return;
    }
    case 44:
    case 63:
        mutex = 1;
        return;
    // Codes 57 and 58 send something and leave `mutex` alone, so the blocked caller goes on
    // waiting.
    case 57:
        gestion_.reenviarPeticion();
        return;
    case 58:
        gestion_.enviarPeticion("ST71");
        return;
    default:
        return;
    }
}

} // namespace korvex
