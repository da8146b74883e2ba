/*
 * Turns the host's calls into work on the managers and keeps the state between calls: the selected
 * engines, the demonstration flag and the activation flag. Small accessors at the top fetch a
 * manager and throw EKorvex when it does not exist, so the methods that use them need no null
 * checks of their own. Opening goes through the selection methods, which report failures as codes,
 * and then settles the engine. Print requests pass through a forwarder made for the call over the
 * one print-data builder. The settings hub must exist before an adapter is constructed, because
 * the constructor reads the installation path from it.
 */
#include "host/adapter/AdaptadorActiveX.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/facade/FComunicacion.h"
#include "communication/manager/GestionComunicacion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Dispositivo.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/Marca.h"
#include "catalogue/vin/Gestion_VINDecoder.h"
#include "host/events/EventosSeleccion.h"
#include "host/print/ReenvioImpresion.h"
#include "host/print/Unit_GestionImpresion.h"
#include "mainwindow/services/VentanaPrincipal.h"
#include "techinfo/GestionInformacionTecnica.h"

#include <exception>

namespace korvex {

namespace {

// The function-local static is created on first use and starts empty, which is why
// adaptadorActiveXHost() gives null before an adapter is installed. It holds a share of the
// ownership, so the adapter lives at least until this slot is replaced.
TAdaptadorActiveXPtr& instanciaAdaptadorActiveX()
{
    static TAdaptadorActiveXPtr i;
    return i;
}

// Throws rather than returning null, so callers can work on a reference. The two methods that
// select a make or a vehicle call it inside their try block, where a missing manager becomes the
// code -1.
TGestionSeleccion& seleccion()
{
    TGestionSeleccion* s = gestionSeleccion();
    if (!s)
        throw EKorvex(QStringLiteral("The selection manager has not been created"));
    return *s;
}

TConfiguracion& hub()
{
    TConfiguracion* h = TConfiguracion::instancia();
    if (!h)
        throw EKorvex(QStringLiteral("The settings hub has not been created"));
    return *h;
}

TGestionInformacionTecnicaPtr informacionTecnica()
{
    TGestionInformacionTecnicaPtr t = gestionInformacionTecnica();
    if (!t)
        throw EKorvex(QStringLiteral("The technical-information manager has not been created"));
    return t;
}

comunicacion::TFComunicacionPtr comunicacionClasica()
{
    comunicacion::TFComunicacionPtr f = comunicacion::fComunicacionClasica();
    if (!f)
        throw EKorvex(QStringLiteral("The communication facade has not been created"));
    return f;
}

// An engine read by id with its engine-of-model id; null when the engine does not exist.
TMotorizacionPtr leerMotorizacion(int32_t idMotorizacion, int32_t idMotorizacionModelo)
{
    TMotorizacionPtr m = informacionTecnica()->obtenerMotorizacion(idMotorizacion);
    // The engine-of-model id is not part of the lookup; it is set on the engine afterwards, and
    // only when one was found.
    if (m)
        m->setIdMotorizacionModelo(idMotorizacionModelo);
    return m;
}

} // namespace

TAdaptadorActiveX* adaptadorActiveXHost()
{
    return instanciaAdaptadorActiveX().get();
}

void establecerAdaptadorActiveXHost(TAdaptadorActiveXPtr adaptador)
{
    // The pointer is copied here first and moved on the next line. The other order would leave
    // this slot empty, since a moved-from shared pointer is null. Passing null clears both places.
    instanciaAdaptadorActiveX() = adaptador;
    establecerAdaptadorActiveX(std::move(adaptador));
}

TAdaptadorActiveX::TAdaptadorActiveX()
{
    // The folder names below are appended without a separator, so the path has to end in one
    // already. Without a settings hub this line throws and no adapter comes into being.
    const QString path = hub().getPath();
    establecerGestionImpresion(
        std::make_shared<TGestionImpresion>(path + QStringLiteral("Temp"), path + QStringLiteral("Files/")));
    // 1 stands for no activation in progress: hayActivacionEnProceso() tests for 0.
    checkActivation = 1;
    diagDirecta = false;
}

TAdaptadorActiveX::~TAdaptadorActiveX() = default;

// --- Print data.

namespace {

// A forwarder over the one builder, which reads the running control's technical information.
TReenvioImpresion reenvioImpresion()
{
    const TGestionImpresionPtr gestion = gestionImpresion();
    if (!gestion)
        throw EKorvex(QStringLiteral("The print-data builder has not been created"));
    const IInformacionTecnicaImpresionPtr info = informacionTecnicaImpresion();
    // Set again on each request, so the builder and the forwarder work on the same technical
    // information, the one current at the time of this call.
    gestion->setInformacionTecnica(info);
    return TReenvioImpresion(gestion, info);
}

} // namespace

QString TAdaptadorActiveX::infoPrintTechnicalDataTypeEngineType(const TMotorizacionPtr& m, const TObjectPtr& tipo)
{
    return reenvioImpresion().infoPrintTechnicalDataTypeEngineType(m, tipo);
}
QString TAdaptadorActiveX::infoPrintTechnicalDataTypeSystem(const TObjectPtr& tipo)
{
    return reenvioImpresion().infoPrintTechnicalDataTypeSystem(tipo);
}
QString TAdaptadorActiveX::infoPrintIntervalEngineType(const TMotorizacionPtr& m, const TTipoServicioPtr& tipo)
{
    return reenvioImpresion().infoPrintIntervalEngineType(m, tipo);
}
QString TAdaptadorActiveX::infoPrintIntervalListEngineType(const TMotorizacionPtr& m, const TListaPtr& tipos)
{
    return reenvioImpresion().infoPrintIntervalListEngineType(m, tipos);
}
QString TAdaptadorActiveX::infoPrintWiringDiagram(const TConfiguracionSistemaPtr& c, const TEsquemaElectricoPtr& e)
{
    return reenvioImpresion().infoPrintWiringDiagram(c, e);
}
QString TAdaptadorActiveX::infoPrintWiringdiagramComponents(const TConfiguracionSistemaPtr& c,
                                                            const TEsquemaElectricoPtr& e, const TListaPtr& l)
{
    return reenvioImpresion().infoPrintWiringdiagramComponents(c, e, l);
}
QString TAdaptadorActiveX::infoPrintComponents(const TListaPtr& l)
{
    return reenvioImpresion().infoPrintComponents(l);
}
QString TAdaptadorActiveX::infoPrintTechnicalDocuments(int32_t notaTecnica, bool comunicadoModelo)
{
    return reenvioImpresion().infoPrintTechnicalDocuments(notaTecnica, comunicadoModelo);
}
QString TAdaptadorActiveX::infoPrintTechnicalDocumentsTroubleShooting()
{
    return reenvioImpresion().infoPrintTechnicalDocumentsTroubleShooting();
}
QString TAdaptadorActiveX::infoPrintComponent(const TConfiguracionSistemaPtr& c, const TComponentePtr& componente)
{
    return reenvioImpresion().infoPrintComponent(c, componente);
}
QString TAdaptadorActiveX::infoPrintComponentComunicado(const TComponenteComunicadoPtr& componente)
{
    return reenvioImpresion().infoPrintComponentComunicado(componente);
}

int32_t TAdaptadorActiveX::abrirActiveX(int32_t idMarca)
{
    const int32_t r = seleccionarMarca(idMarca);
    // The engine is dropped only once the make is selected, because an opening by make has none.
    // After -3 or -1 the previous engine stays.
    if (r == 1)
        motorizacion.reset();
    return r;
}

int32_t TAdaptadorActiveX::abrirActiveX(int32_t idModelo, int32_t idMotorizacion)
{
    const int32_t r = seleccionarVehiculo(idModelo);
    if (r != 1)
        return r;
    // The pair of model and engine is looked up first; -1 means that the engine does not belong to
    // the model.
    const int32_t idMotorizacionModelo = informacionTecnica()->obtenerIdMotorizacionModelo(idModelo, idMotorizacion);
    if (idMotorizacionModelo != -1) {
        motorizacion = leerMotorizacion(idMotorizacion, idMotorizacionModelo);
        return 1;
    }
    motorizacion.reset();
    // With no matching pair, engine 0 is a valid opening of the model alone and gives 1, while an
    // engine id such as 12 gives -3. In both cases the vehicle stays selected and the engine is
    // cleared.
    return idMotorizacion > 0 ? -3 : 1;
}

int32_t TAdaptadorActiveX::seleccionarMarca(int32_t idMarca)
{
    try {
        TGestionSeleccion& s = seleccion();
        if (s.seleccionarMarca(idMarca) != 1)
            return -3;
        // Selecting the make's vehicle type clears the make and its models: the make is selected again.
        const TMarcaPtr marca = s.obtenerSeleccion().MarcaSel;
        // The local pointer carries the make across the vehicle-type selection, which clears it in
        // the manager. The null test comes first, as the type is read from the make. A refusal
        // here returns -3 without undoing the make selection above.
        if (!marca || s.seleccionarTipoVehiculo(marca->getIdTipoVehiculo()) != 1)
            return -3;
        s.seleccionarMarca(marca);
        return 1;
    } catch (const std::exception&) {
        return -1;
    }
}

int32_t TAdaptadorActiveX::seleccionarVehiculo(int32_t idModelo)
{
    try {
        TGestionSeleccion& s = seleccion();
        // The order is vehicle type, make, model. Selecting the type clears the make and its
        // models, so doing it later would lose what had been chosen.
        if (s.seleccionarTipoVehiculo(s.obtenerTipoVehiculoDeModelo(idModelo)) != 1)
            return -3;
        s.seleccionarMarca(s.obtenerMarcaDeModelo(idModelo));
        // The generic-diagnosis models 689 and 690 have their own selection call; other ids take
        // the normal one. Whatever either returns besides 1 reaches the caller as -3.
        const bool generico = idModelo == kModeloGenerico1 || idModelo == kModeloGenerico2;
        const int32_t r = generico ? s.seleccionarModeloGeneric(idModelo) : s.seleccionarModelo(idModelo);
        return r == 1 ? 1 : -3;
    } catch (const std::exception&) {
        return -1;
    }
}

void TAdaptadorActiveX::seleccionarMotorizacion(int32_t idMotorizacion, int32_t idMotorizacionModelo)
{
    // Replaces the engine unconditionally: an id that finds no engine leaves the selection null.
    motorizacion = leerMotorizacion(idMotorizacion, idMotorizacionModelo);
}

void TAdaptadorActiveX::seleccionarMotorizacionModeloMarca(int32_t idMotorizacion, int32_t idMotorizacionModelo)
{
    // Kept apart from the engine in motorizacion, so setting one does not disturb the other.
    motorizacionModeloMarca = leerMotorizacion(idMotorizacion, idMotorizacionModelo);
}

QString TAdaptadorActiveX::getNombreDenComercialSel() const
{
    // Asks the manager's accessor directly instead of seleccion(), so a missing manager gives an
    // empty name and no exception.
    const TGestionSeleccion* s = gestionSeleccion();
    if (!s)
        return QString();
    const TDenominacionComercialPtr dc = s->obtenerSeleccion().DenComercialSel;
    return dc ? dc->getNombre() : QString();
}

int32_t TAdaptadorActiveX::cerrarActiveX()
{
    // Uses the raw accessor so that closing without a communication facade answers 0 like an
    // unconnected one, where comunicacionClasica() would throw.
    const comunicacion::TFComunicacionPtr f = comunicacion::fComunicacionClasica();
    if (!f || f->gestion().getEstado_Conexion() != comunicacion::CONECTADO)
        return 0;
    // The disconnection comes before the end of the connection, and the latter's result is what
    // the caller gets.
    f->desconectar();
    return f->terminarConexion(false);
}

void TAdaptadorActiveX::cargarConfiguracion(QObject* formulario)
{
    hub().cargarTextoControl(formulario);
}

void TAdaptadorActiveX::setConnectionType(int32_t connectionType)
{
    TConfiguracion& h = hub();
    // For example, 258 (0x102) sets channel 2 in memory, while the next line saves 258.
    h.setCanalCOM(connectionType & 0xFF);
    h.guardarCanalCOM(connectionType);
}

int32_t TAdaptadorActiveX::getConnectionType() const
{
    return hub().getCanalCOM();
}

void TAdaptadorActiveX::setMACaddress(const QString& MACaddress)
{
    TConfiguracion& h = hub();
    const TDispositivoPtr d = h.getDispositivo();
    // Tested before anything is written, so without a device record the address is not saved
    // either.
    if (!d)
        throw EKorvex(QStringLiteral("The settings hub has no VCI device record"));
    d->setMAC(MACaddress);
    h.guardarMAC_Dispositivo(MACaddress);
}

QString TAdaptadorActiveX::getMACaddress() const
{
    const TDispositivoPtr d = hub().getDispositivo();
    // Unlike the setter, a missing device record is no error here and reads as an empty address.
    return d ? QString::fromLatin1(d->getMAC()) : QString();
}

void TAdaptadorActiveX::setFlagDemo(int32_t valor)
{
    flagDemo = valor;
    // The comparison is with exactly 1: a value of 2 is kept in flagDemo and returned by
    // getFlagDemo(), yet leaves demonstration mode off. The flag is stored before the facade is
    // fetched, so it holds the new value even if that throws.
    comunicacionClasica()->setModoDemo(valor == 1);
}

TProcesoCOM TAdaptadorActiveX::getProcesoCOM() const
{
    // Throws when the classic facade does not exist, so it can be asked only after the start-up
    // has created it; getEstadoCOM() behaves the same.
    return comunicacionClasica()->getProcesoCOM();
}

TEstadoCOM TAdaptadorActiveX::getEstadoCOM() const
{
    return comunicacionClasica()->getEstadoCOM();
}

void TAdaptadorActiveX::mostrarMensajeInformacion_DATA_COM(const QString& sms)
{
    // Without a main window the message is dropped silently.
    if (const IVentanaPrincipalPtr v = ventanaPrincipal())
        v->mensajeInformacion(sms, false);
}

void TAdaptadorActiveX::obtenerSistemaSel(const IAXKorvex_TruckEventsPtr& fEvents)
{
    TEventosSeleccion::obtenerSistemaSel(fEvents, seleccion().obtenerSeleccion());
}

void TAdaptadorActiveX::obtenerVehiculoSelNafta(const IAXKorvex_TruckEventsPtr& fEvents, bool scan)
{
    // The decoder exists only in the North-American market; without it no VIN was decoded.
    TDatosVINDecoder decoder;
    // The decoded values are copied into a local record, which keeps its initial contents when
    // there is no decoder, so the event code below needs no knowledge of the market.
    if (TGestion_VINDecoder* vin = gestionVINDecoder()) {
        decoder.tipoVehiculoVIN = vin->getTipoVehiculoVIN();
        decoder.marcaVIN = vin->getMarcaVIN();
        decoder.modeloVIN = vin->getModeloVIN();
        decoder.yearVIN = vin->getYearVIN();
    }
    // The text looked up under this key is handed over with the selection, so both the selection
    // manager and the settings hub must exist; otherwise the call throws before any event is
    // fired.
    TEventosSeleccion::obtenerVehiculoSelNafta(fEvents, scan, seleccion().obtenerSeleccion(), decoder,
                                               hub().obtenerMensaje(QStringLiteral("Etiqueta_DESCONOCIDO")));
}

void TAdaptadorActiveX::obtenerVehiculoSelTrailerNafta(const IAXKorvex_TruckEventsPtr& fEvents)
{
    TEventosSeleccion::obtenerVehiculoSelTrailerNafta(fEvents, seleccion().obtenerSeleccion());
}

} // namespace korvex
