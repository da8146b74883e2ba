/*
 * Joins the communication manager, which holds the connection, its data and the state objects,
 * with the request builder that works on it, and offers both as one facade. The constructor wires
 * them together through callbacks: the manager reaches errors, waits and the interface connection,
 * and the builder reaches back into the manager. Most other methods forward to one of the two or
 * read the manager's data with bounds checks. The end of the file keeps the installed facade
 * behind a mutex and installs or removes the central error handler along with it.
 */
#include "communication/facade/FComunicacion.h"

#include "communication/errors/ErrorComunicacion.h"
#include "communication/errors/GestionErroresClasica.h"
#include "communication/interface/GestionInterfaz.h"
#include "communication/lookups/ConsultasMedidasCOM.h"
#include "communication/states/EstadosClasicos.h"
#include "communication/states/GestionAccionesPresentes.h"
#include "communication/states/GestionCargaPIC.h"
#include "communication/states/GestionConfiguracionMAC.h"
#include "communication/states/GestionEOBDSilentMode.h"
#include "communication/states/GestionInfoSistema.h"
#include "communication/states/GestionInfoVariantes.h"
#include "communication/states/GestionSistemasPresentes.h"
#include "communication/states/GestionSystemOverview.h"
#include "communication/wait/GestionEspera.h"

#include <QLocale>

#include <mutex>

namespace korvex::comunicacion {

namespace {

// Shared by the manager and the ECU reset. The wait is looked up at each call, so one installed
// after the facade is still found, and without one nothing happens.
void terminarEsperas()
{
    if (const TGestionEsperaPtr e = esperaComunicacion())
        e->terminarCualquierEspera();
}

} // namespace

// The request builder takes a reference to the manager, so gestion_ has to be initialised before
// peticiones_.
TFComunicacion::TFComunicacion(const QString& Products, const QString& proyecto, bool porcentajeConexionSistema)
    : gestion_(std::make_unique<TGestionComunicacion>(Products, proyecto, porcentajeConexionSistema)),
      peticiones_(std::make_unique<TGestionPeticiones>(*gestion_, proyecto))
{
    TServiciosComunicacion& s = gestion_->servicios();
    // Goes through the global entry point, because the handler is normally installed only after
    // this facade has been built.
    s.gestionarErrorComunicacion = [](int32_t codigo) { korvex::gestionarErrorComunicacion(codigo); };
    s.resetearTiempoEspera = [] {
        if (const TGestionEsperaPtr e = esperaComunicacion())
            e->resetearTiempoEspera();
    };
    s.terminarCualquierEspera = terminarEsperas;
    // The callbacks capture the raw pointer, not the facade. It stays valid until the destructor
    // resets peticiones_, so neither object may be replaced while the callbacks are in use.
    TGestionPeticiones* peticiones = peticiones_.get();
    s.conectarConInterfaz = [peticiones](int32_t tipoInit) { return peticiones->conectarConInterfaz(tipoInit); };
    gestion_->reseteoECU().terminarCualquierEspera = terminarEsperas;
    gestion_->reseteoECU().establecerComunicacion(gestion_.get(), peticiones_.get());
    // Before a Bluetooth connection the channel hands over the stack chosen on the main form.
    gestion_->canal().setPasoPilaBluetooth([] { return gestionInterfaz().establecerPilaBluetooth(); });

    // The state objects and what the requests hand to them.
    TGestionComunicacion* g = gestion_.get();
    TServiciosPeticiones& sp = peticiones_->servicios();
    TGestionPeticiones* p = peticiones_.get();
    // Each state object is registered under the state it serves. Those that also start requests
    // receive the builder besides the manager.
    gestion_->registrarEstado(ecFICHEROPIC, std::make_shared<TGestionCargaPIC>(*g));
    gestion_->registrarEstado(ecSISTEMASPRESENTES, std::make_shared<TGestionSistemasPresentes>(*g, *p));
    gestion_->registrarEstado(ecACCIONESPRESENTES, std::make_shared<TGestionAccionesPresentes>(*g));
    gestion_->registrarEstado(ecINFOVARIANTES, std::make_shared<TGestionInfoVariantes>(*g, *p));
    gestion_->registrarEstado(ecCONFIGURACIONMAC, std::make_shared<TGestionConfiguracionMAC>(*g));
    gestion_->registrarEstado(ecSYSTEM_OVERVIEW, std::make_shared<TGestionSystemOverview>(*g, *p));
    gestion_->registrarEstado(ecSYSTEM_INFO, std::make_shared<TGestionInfoSistema>(*g, *p));
    gestion_->registrarEstado(ecEOBD, std::make_shared<TGestionEOBDSilentMode>(*g, *p));
    crearEstadosClasicos(*g, *p);
    // These callbacks are the way back from the request builder to the manager, the opposite
    // direction to conectarConInterfaz above.
    sp.obtenerVoltaje = [g](uint8_t& volt1, uint8_t& volt2) { return g->obtenerVoltaje(volt1, volt2); };
    sp.comenzarAccionEOBD = [g] { g->comenzarAccionEOBD(); };
    sp.iniciarPIC = [g](bool silent, bool onlyPIC) { return g->iniciarPIC(silent, onlyPIC); };
    sp.accionesPresentes = [g](const QByteArray& trama) { return g->accionesPresentes(trama); };
    sp.tipoFicheroPIC = [](int32_t idSistema) { return consultasMedidasCOM().tipoFicheroFirmware(idSistema); };
}

TFComunicacion::~TFComunicacion()
{
    // The request builder goes first: its timer must not run a request on a manager being freed.
    gestion_->reseteoECU().establecerComunicacion(nullptr, nullptr);
    peticiones_.reset();
    gestion_.reset();
}

int32_t TFComunicacion::conectar(bool diagDirecta, const TAccionPtr& funcDiagnosis, const QStringList& codMux)
{
    return peticiones_->conectar(diagDirecta, funcDiagnosis, codMux);
}

int32_t TFComunicacion::peticionAccionesPresentes(const TAccionPtr& accion, TNodoPtr& nodoAccion)
{
    return peticiones_->peticionAccionesPresentes(accion, nodoAccion);
}

void TFComunicacion::setEstadoCOM(TEstadoCOM estadoCOM, int32_t idAccion, const QString& nombreAccion,
                                  const QString& nombreAccionSPA)
{
    gestion_->setEstadoCOM(estadoCOM, idAccion, nombreAccion, nombreAccionSPA, QString());
}

int32_t TFComunicacion::terminarConexion(bool estadoInicial)
{
    // The manager always receives false; estadoInicial only decides the clean-up below, and the
    // result returned is the manager's in both cases.
    const int32_t r = gestion_->terminarConexion(false);
    if (estadoInicial) {
        datos().peticionEnCurso = false;
        peticiones_->terminarPeticiones();
    }
    return r;
}

QString TFComunicacion::getEtiqueta(int32_t index)
{
    const QStringList& e = datos().etiquetas;
    // An index outside the list gives an empty label instead of failing in at(), so callers need
    // not check the count first.
    return index >= 0 && index < e.size() ? e.at(index) : QString();
}

TErrorDiagnosisPtr TFComunicacion::getErrorDiagnosis(int32_t index)
{
    const auto& e = datos().errores_Diagnosis;
    // The negative test comes before the cast, since -1 as size_t would become a huge value.
    return index >= 0 && static_cast<size_t>(index) < e.size() ? e[static_cast<size_t>(index)] : nullptr;
}

TMedidaDinamicaPtr TFComunicacion::getMedidaDinamicaSel(int32_t index)
{
    const TListaPtr& l = datos().listaMedidasDinamicasSel;
    if (!l || index < 0 || index >= l->numElementos())
        return nullptr;
    // The list holds general elements, so one that is not a dynamic measure comes back as null,
    // just like a bad index.
    return std::dynamic_pointer_cast<TMedidaDinamica>(l->getElemento(index));
}

int32_t TFComunicacion::getNumMedidasDinamicasSel()
{
    const TListaPtr& l = datos().listaMedidasDinamicasSel;
    return l ? l->numElementos() : 0;
}

void TFComunicacion::setModoVisualizacion(int32_t modoVisualizacion)
{
    // Mode 3 gives 8, mode 2 gives 7 and any other value gives 4. Frames and dynamic measures
    // receive the same treatment.
    const int32_t t = modoVisualizacion == 3 ? 8 : modoVisualizacion == 2 ? 7 : 4;
    datos().tratamientoTrama = t;
    datos().tratamientoMedidasDinamicas = t;
}

// Extracts the number from a measure text and returns it as text with the locale's decimal
// separator, or "-----" when no valid number results. With a decimal comma, "- 12.5 V" becomes
// "-12,5".
QString TFComunicacion::obtenerValorNumericoMedida(const QString& valorMedida)
{
    static const QString kSinValor = QStringLiteral("-----");
    QString texto = valorMedida.trimmed();
    // Tested first because the loop would otherwise take the dashes for signs.
    if (texto == kSinValor)
        return kSinValor;
    const QLocale locale;
    const QString separador = locale.decimalPoint();
    QString numero;
    qsizetype i = 0;
    while (i < texto.size()) {
        const QChar c = texto.at(i);
        if (c == u'+' || c == u'-') {
            numero += c;
            // Cuts the text after the sign and trims it, so that the blank in "- 5" is not taken
            // for the end of the number. The index restarts because the text is now shorter.
            texto = texto.mid(i + 1).trimmed();
            i = 0;
            continue;
        }
        // The first blank after the number ends it, which keeps digits in a unit out of the
        // result.
        if (c == u' ')
            break;
        // Only ASCII digits are kept. Other characters are skipped without ending the scan, so
        // "A12" gives "12".
        if (c.isDigit() && c.unicode() < 128)
            numero += c;
        else if (c == u',' || c == u'.')
            numero += separador;
        ++i;
    }
    bool ok = false;
    // Rejects what the scan lets through, such as an empty result or "10-20", where the second
    // sign lands inside the number.
    locale.toDouble(numero, &ok);
    return ok ? numero : kSinValor;
}

namespace {

std::mutex& cerrojoFComunicacion()
{
    static std::mutex m;
    return m;
}

TFComunicacionPtr& instanciaFComunicacion()
{
    static TFComunicacionPtr i;
    return i;
}

} // namespace

// Returns a copy taken under the lock, so the caller's facade lives on even if another thread
// replaces it.
TFComunicacionPtr fComunicacionClasica()
{
    std::lock_guard<std::mutex> g(cerrojoFComunicacion());
    return instanciaFComunicacion();
}

void establecerFComunicacionClasica(TFComunicacionPtr facade)
{
    // The central error handler works through the installed facade: it comes with the first facade
    // unless another handler was installed before, and goes with the facade.
    static IGestionErroresPtr manejador;
    // Noted now because facade is moved from before the handler is decided.
    const bool conFacade = facade != nullptr;
    {
        // The lock covers only the exchange. It is not recursive, and fComunicacionClasica() takes
        // it as well, so the calls below must run outside it.
        std::lock_guard<std::mutex> g(cerrojoFComunicacion());
        instanciaFComunicacion() = facade;
    }
    korvex::establecerFComunicacion(std::move(facade));
    // Replacing one facade with another keeps the present handler, which finds the new facade by
    // itself at its next call.
    if (conFacade && !gestionErrores()) {
        manejador = std::make_shared<TGestionErroresClasica>();
        establecerGestionErrores(manejador);
    } else if (!conFacade && manejador) {
        // Removes the handler only if it is still the one created here; one installed later by
        // someone else stays in place.
        if (gestionErrores() == manejador)
            establecerGestionErrores(nullptr);
        manejador.reset();
    }
}

} // namespace korvex::comunicacion
