// The vehicle system scan on the runtime road: the runtime lists every control unit that answers on the
// vehicle's buses as records in the scan's string area; the engine recognises each one through the main
// form, hands back the reference and runtime file of those the runtime must identify further, and collects
// the outcome. Also the second identification of one unit, and the grouping of the trade names one unit
// answered under on two protocols.
#include "engine/core/Unit_GestionDATA_COM.h"

#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"

#include "catalogue/queries/FabricanteSAE.h"
#include "catalogue/selection/SistemaPresente.h"
#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Dispositivo.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/MessagePump.h"

#include <algorithm>

namespace korvex {

namespace {

// The catalogue system whose connection string serves the scan when the selection gives none.
constexpr int32_t kSistemaVSS = 1938;
// Record i occupies ten slots from 10*i on: 0 state, 1 address, 2 protocol, 3 VIN, 4 manufacturer,
// 5 model, 6 distance, 7 reference, 8 runtime file, 9 connection parameter. The parameter of
// record 2 is therefore slot 29. Both readings below and the record limit depend on this layout.
constexpr int32_t kSlotsRegistro = 10;
// Trade names kept for a scan's records, at the least.
constexpr size_t kDenominacionesVSS = 50;

// Throws when the settings are missing, because the runtime cannot be initialised without them.
// The start methods catch this and end without starting anything.
TConfiguracion& hubVehicleSystemScan()
{
    TConfiguracion* c = TConfiguracion::instancia();
    if (!c)
        throw EKorvex("The settings of the control are not loaded");
    return *c;
}

// Throws like the settings accessor; the returned reference also serves to write refSistema, which
// the second identification reads back later.
TGestionDatosSeleccionDATA_COM& datosSeleccionVehicleSystemScan()
{
    TGestionDatosSeleccionDATA_COM* s = gestionDatosSeleccionDATA_COM();
    if (!s)
        throw EKorvex("The selection data of the session are not started");
    return *s;
}

// Unlike the accessor that throws, this one falls back to an empty text, since a missing message
// is no reason to give up the scan.
QString mensajeVehicleSystemScan(const char* clave)
{
    TConfiguracion* c = TConfiguracion::instancia();
    return c ? c->obtenerMensaje(QString::fromLatin1(clave)) : QString();
}

void comentarioVehicleSystemScan(const QString& texto)
{
    if (const TGestionLogPtr log = gestionLog())
        log->escribirComentario(texto);
}

// A lone dash counts as a value that was not given. " - " becomes empty, while a dash inside a
// text, as in "A-1", is kept and only the outer blanks go.
QString sinGuion(const QString& t)
{
    const QString r = t.trimmed();
    return r == QStringLiteral("-") ? QString() : r;
}

QString str(int64_t v)
{
    return QString::number(v);
}

// An object that is not a TOpcion compares as an empty name, so such objects gather at the front
// and the order stays consistent for the sort.
bool porNombre(const TObjectPtr& a, const TObjectPtr& b)
{
    const auto oa = std::dynamic_pointer_cast<TOpcion>(a);
    const auto ob = std::dynamic_pointer_cast<TOpcion>(b);
    return (oa ? oa->getNombre() : QString()) < (ob ? ob->getNombre() : QString());
}

// The list's objects sorted by name (stable: equal names keep their order).
void ordenarPorNombre(const TListaPtr& l)
{
    if (!l)
        return;
    // The pointers are gathered in a vector first; they keep the objects alive while the list is
    // emptied and filled again in the new order. The list object itself stays the same, so other
    // holders of it see the sorted content.
    std::vector<TObjectPtr> v;
    for (int32_t i = 0; i < l->numElementos(); ++i)
        v.push_back(l->getElemento(i));
    std::stable_sort(v.begin(), v.end(), porNombre);
    l->vaciar();
    for (const TObjectPtr& o : v)
        l->setElemento(o);
}

} // namespace

// ---- Start -----------------------------------------------------------------------------------------

void TGestionDATA_COM::reinicializarRuntime()
{
    // Gives the runtime the channel, the address of the chosen device and the project of the
    // setup. With no device chosen the address is an empty array. The start methods call this
    // before anything else is asked of the runtime.
    TConfiguracion& c = hubVehicleSystemScan();
    const TDispositivoPtr d = c.getDispositivo();
    gComunicacionXELNIndividual->inicializarXELN(c.getCanalCOM(), d ? d->getMAC() : QByteArray(),
                                                 c.obtenerInforAplicacion().ProyectoSetup);
}

// Starts the runtime's work on a worker: the full scan for true, the identification of a single
// unit for false. The result is not looked at here; the outcome is found later through the error
// state, the status and the record slots. The captured bare pointer requires the runtime object to
// outlive the worker's run.
void TGestionDATA_COM::iniciarEnHilo(bool escaneo)
{
    TGestionComunicacionXELNIndividual* x = gComunicacionXELNIndividual.get();
    hilos_.ejecutarOMenosUno([x, escaneo] {
        return escaneo ? x->startVehicleSystemScan() : x->startSystemIdentification();
    });
}

// New list objects are made instead of clearing the old ones, so whoever still holds a list of the
// previous scan keeps its content.
void TGestionDATA_COM::crearListasVSS()
{
    sistemasPresentes = std::make_shared<QStringList>();
    fabricantes = std::make_shared<QStringList>();
    modelos = std::make_shared<QStringList>();
    VIN = std::make_shared<QStringList>();
    errores = std::make_shared<QStringList>();
}

// The result is the value that enviarCadenaSistema left in r, and the start methods stop when it
// is not 0. The three runtime settings are made only after the string was sent without error.
int32_t TGestionDATA_COM::enviarCadenaConexionVSS(const QString& cadena)
{
    int32_t r = 0;
    if (const int32_t error = enviarCadenaSistema(cadena.toLatin1(), r)) {
        mostrarErrorVCIoOverview(error);
        return r;
    }
    TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
    TConfiguracion& c = hubVehicleSystemScan();
    // conectadoSistemaOverview is -1 outside a system overview, so the runtime gets 0 there and 1
    // for any other value.
    x.setStatusSystemOverview(conectadoSistemaOverview == -1 ? 0 : 1);
    x.setStatusAdvancedMode(c.getPuertaTrasera() ? 1 : 0);
    const int32_t version = c.obtenerInforAplicacion().VersionContenido;
    // Expert and master mode are the same to the runtime: key, length and flag 1. Otherwise null,
    // length 0 and flag 0 are sent, which also takes back a mode set earlier. The content version
    // goes along in both cases.
    if (c.modoExpertoActivado || c.modoMaestroActivado)
        x.setExpertMode(c.claveCorrecta.constData(), static_cast<int32_t>(c.claveCorrecta.size()), version, 1);
    else
        x.setExpertMode(nullptr, 0, version, 0);
    return r;
}

// Initialises the runtime, connects the VCI, sends the connection string and starts the scan on a
// worker. It does not wait for the result; getVehicleSystemScan collects it in later passes. The
// return value is 0 on every path, failures included, so callers must not read success from it.
int32_t TGestionDATA_COM::iniciarVehicleSystemScan(const QString& codMuxScan, IErrores_DATA_COMPtr iErroresNuevo,
                                                   IAspectosGraficos_DATA_COMPtr iAspectosGraficosNuevo,
                                                   bool mostrarEspera)
{
    try {
        iAspectosGraficos = iAspectosGraficosNuevo;
        reinicializarRuntime();
        const int32_t r = conectarVCISystemOverview(QString(), iErroresNuevo, iAspectosGraficosNuevo);
        if (iAspectosGraficos && !iAspectosGraficos->estaMostradoMensajeEspera_DATA_COM() && mostrarEspera) {
            iAspectosGraficos->mostrarMensajeEspera(1, mensajeVehicleSystemScan("Mensaje_Espera"));
            MessagePump::procesarMensajes();
        }
        // Back to 0 before a scan, because the reading goes on counting from this member over
        // several calls. A value left from the last scan would make it stop before the new records
        // are finished.
        finalizado = 0;
        if (iSeleccion)
            iSeleccion->resetearDenComercialesPresentes();
        // The VCI did not connect: the wait is closed and the screen is loaded without lists. The
        // last argument is true here and false at the regular end of a scan, which is how the
        // screen can tell the two apart.
        if (r != 0) {
            if (iAspectosGraficos) {
                iAspectosGraficos->cerrarFormularioEspera();
                iAspectosGraficos->cargarSistemasVSS_DataCom(VINSel, nullptr, nullptr, errorNavistar,
                                                             DistanciaRecorridaSel, true);
            }
            return 0;
        }
        // From here the timer's ticks can come in whenever messages are handled.
        // getVehicleSystemScan stops the timer once the scan is complete.
        startTimer();
        VINSel.clear();
        errorNavistar = false;
        DistanciaRecorridaSel.clear();
        // The string of the selection has priority; only when it is empty, or there is no
        // selection, is that of the fixed catalogue system looked up.
        QString cadena = iSeleccion ? iSeleccion->obtenerCadenaConexionVSS() : QString();
        if (cadena.isEmpty())
            cadena = datosSeleccionVehicleSystemScan().obtenerCadenaConexion(kSistemaVSS);
        gComunicacionXELNIndividual->setMux(codMuxScan.toLatin1());
        comentarioVehicleSystemScan(QStringLiteral("COMANDO MX = ") + codMuxScan);
        if (enviarCadenaConexionVSS(cadena) != 0)
            return 0;
        // The result lists are renewed before the worker starts, so the scan cannot begin with
        // entries of the previous one.
        crearListasVSS();
        // A new scan: no trade name of the last one stays.
        denominacionesComercialesVSS.clear();
        iniciarEnHilo(true);
        // The scan runs from here on: a tick the events below let in must treat an error as the scan's.
        actualizarVehicleSystemScan = true;
        // The wait changes from the plain kind to the one with a progress bar, which stands at 7
        // while units are being detected and moves to 8 when the scan is finished.
        if (mostrarEspera && iAspectosGraficos) {
            iAspectosGraficos->mostrarMensajeEspera(3, mensajeVehicleSystemScan("Mensaje_DetectandoSistemas"));
            iAspectosGraficos->actualizarBarraProgresoConexion(7);
        }
        MessagePump::procesarMensajes();
    } catch (...) {
        // Nothing more starts; the operation's result carries nothing.
    }
    return 0;
}

// Identifies one unit whose system is already known. The runtime file, both addresses and the
// reference are kept in members, and getSegundaIdentificacionVSS later writes them into the record
// when the runtime reports one. As with the scan, 0 is returned whatever happens.
int32_t TGestionDATA_COM::iniciarSegundaIdentificacionVehicleSystemScan(
    const QByteArray& codMuxScan, int32_t refSistema, const QByteArray& dll, const QByteArray& midNuevo,
    const QByteArray& saNuevo, IErrores_DATA_COMPtr iErroresNuevo, IAspectosGraficos_DATA_COMPtr iAspectosGraficosNuevo,
    bool mostrarEspera)
{
    try {
        iAspectosGraficos = iAspectosGraficosNuevo;
        nombreDll = dll;
        mid = midNuevo;
        sa = saNuevo;
        datosSeleccionVehicleSystemScan().refSistema = refSistema;
        // Emptied before the start, so that an empty value at the end means no parameter was
        // obtained and not that an old one was kept.
        parametro.clear();
        reinicializarRuntime();
        const int32_t r = conectarVCISystemOverview(QString(), iErroresNuevo, iAspectosGraficosNuevo);
        if (iAspectosGraficos && !iAspectosGraficos->estaMostradoMensajeEspera_DATA_COM() && mostrarEspera) {
            iAspectosGraficos->mostrarMensajeEspera(1, mensajeVehicleSystemScan("Mensaje_Espera"));
            MessagePump::procesarMensajes();
        }
        finalizado = 0;
        // Without a VCI only the wait is closed; the timer is not started and neither lists nor
        // worker are set up.
        if (r != 0) {
            if (iAspectosGraficos)
                iAspectosGraficos->cerrarFormularioEspera();
            return 0;
        }
        startTimer();
        // Only the string of the selection is used here. There is no second lookup in the
        // catalogue as in the full scan, and without a selection the string is empty.
        if (enviarCadenaConexionVSS(iSeleccion ? iSeleccion->obtenerCadenaConexionVSS() : QString()) != 0)
            return 0;
        crearListasVSS();
        gComunicacionXELNIndividual->setMux(codMuxScan);
        comentarioVehicleSystemScan(QStringLiteral("COMANDO MX = ") + QString::fromLatin1(codMuxScan));
        // The false starts the identification of a single unit. Its reading accepts records in
        // state 0 straight away, whereas the scan's reading waits for the end of the scan before
        // it does so.
        iniciarEnHilo(false);
        // Running from here on, as the scan: a tick the events below let in treats an error as its own.
        actualizarSegundaIdentificacionVehicleSystemScan = true;
        if (mostrarEspera && iAspectosGraficos) {
            iAspectosGraficos->mostrarMensajeEspera(3, mensajeVehicleSystemScan("Mensaje_DetectandoSistemas"));
            iAspectosGraficos->actualizarBarraProgresoConexion(7);
        }
        MessagePump::procesarMensajes();
    } catch (...) {
        // Nothing more starts; the operation's result carries nothing.
    }
    return 0;
}

// The same identification inside a system overview. It does not connect the VCI itself, takes the
// connection string from the caller, shows no wait, and reads the result directly in this call
// instead of leaving it to a tick.
int32_t TGestionDATA_COM::iniciarSegundaIdentificacionSystemOverview(
    const QByteArray& codMuxScan, int32_t refSistema, const QByteArray& dll, const QByteArray& midNuevo,
    const QByteArray& saNuevo, IErrores_DATA_COMPtr iErroresNuevo, IAspectosGraficos_DATA_COMPtr iAspectosGraficosNuevo,
    const QString& cadena, QString& parametroOverview)
{
    (void)iErroresNuevo;
    try {
        iAspectosGraficos = std::move(iAspectosGraficosNuevo);
        nombreDll = dll;
        mid = midNuevo;
        sa = saNuevo;
        datosSeleccionVehicleSystemScan().refSistema = refSistema;
        parametro.clear();
        reinicializarRuntime();
        finalizado = 0;
        startTimer();
        if (enviarCadenaConexionVSS(cadena) != 0)
            return 0;
        crearListasVSS();
        gComunicacionXELNIndividual->setMux(codMuxScan);
        comentarioVehicleSystemScan(QStringLiteral("COMANDO MX = ") + QString::fromLatin1(codMuxScan));
        iniciarEnHilo(false);
        MessagePump::procesarMensajes();
        // This reading blocks until the record is finished, an error comes up or the waiting limit
        // passes. Only on true are the state set to 5 and parametroOverview written; otherwise the
        // caller's text stays as it was.
        if (getSegundaIdentificacionVSS()) {
            conectadoSistemaOverview = 5;
            parametroOverview = parametro;
        }
    } catch (...) {
        // Nothing more starts; the operation's result carries nothing.
    }
    return 0;
}

// ---- Results ---------------------------------------------------------------------------------------

void TGestionDATA_COM::getVehicleSystemScan()
{
    // Slot 0 carries a record's state between runtime and engine. States 0 and 1 are to be
    // recognised here; 2 hands the record back with reference and runtime file; 3, 5 and 6 are
    // answers to be collected; 4 marks it finished. A record sent back with 2 usually needs a
    // later pass, and often a later call, to reach 4.
    TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
    TGestionDatosSeleccionDATA_COM& datos = datosSeleccionVehicleSystemScan();
    // Every record's ten texts lie inside the area: a count beyond it is cut.
    const int32_t n = std::clamp(x.getSystemsSizeVSS(), 0, static_cast<int32_t>(KX_VSS_SLOTS / kSlotsRegistro));
    // 50 trade names, more when the runtime reports more records; a reading only adds to them, so that a
    // unit recognised in an earlier reading keeps its trade name.
    const size_t entradas = std::max<size_t>(kDenominacionesVSS, static_cast<size_t>(n));
    // Growing only keeps the entries at their record numbers. With 12 records there are 50
    // entries, with 60 there are 60; a later, smaller count does not shrink the vector.
    if (denominacionesComercialesVSS.size() < entradas)
        denominacionesComercialesVSS.resize(entradas);
    // The demo state is read once per call; it changes only how a record in state 2 is treated
    // further down.
    const bool demo = iSeleccion && iSeleccion->getDemoStatus();
    // These two lambdas turn record and field into the flat slot number, for instance record 3,
    // field 7 into slot 37.
    const auto slot = [&x](int32_t i, int32_t k) { return x.getStringVSS(kSlotsRegistro * i + k); };
    const auto poner = [&x](int32_t i, int32_t k, const QString& v) { x.setStringVSS(kSlotsRegistro * i + k, v); };
    QString datosTexto;

    struct TRegistro {
        QString midSa, protocolo, vin, fabricante, modelo, distancia, sistPre;
    };
    // Reads fields 1 to 6 and adds them to the text used for the log. The looked-up present system
    // depends on address and protocol alone; the text "0" is its answer for no match.
    const auto leer = [&](int32_t i) {
        TRegistro r{slot(i, 1), slot(i, 2), slot(i, 3).trimmed(), sinGuion(slot(i, 4)), sinGuion(slot(i, 5)),
                    slot(i, 6).trimmed(), QString()};
        datosTexto += QStringLiteral("MID/SA:") + r.midSa + QStringLiteral(",Protocolo:") + r.protocolo +
                      QStringLiteral(",VIN:") + r.vin + QStringLiteral(",Fabricante:") + r.fabricante +
                      QStringLiteral(",Modelo:") + r.modelo + QStringLiteral(",DistanciaRecorrida:") + r.distancia +
                      QLatin1Char(',');
        r.sistPre = datos.obtenerSistemaPresente(r.midSa, r.protocolo);
        return r;
    };
    // The main form fills den when it recognises the unit. The result is stored even when it is
    // null, under the record's own number, because the state that settles the record may come in a
    // later call.
    const auto preguntar = [&](int32_t i, const TRegistro& r) {
        TDenominacionComercialPtr den;
        if (iAspectosGraficos)
            iAspectosGraficos->vehicleSystemScanDataCom(r.sistPre, QStringLiteral("0"), r.fabricante, r.vin, r.modelo,
                                                        r.distancia, den, VINSel, DistanciaRecorridaSel);
        denominacionesComercialesVSS[static_cast<size_t>(i)] = den;
        return den;
    };
    // Uses the trade name stored for this record by preguntar, so it has to come after the
    // recognition, whether in this call or an earlier one.
    const auto concreto = [&](int32_t i, const QString& p) {
        if (iSeleccion)
            iSeleccion->establecerSistemaConcreto(denominacionesComercialesVSS[static_cast<size_t>(i)], p,
                                                  errorNavistar);
    };

    // Passes until every record is finished. The bound (clock service) counts from the last record
    // finished: a scan that goes on finding units goes on; one the runtime no longer moves on ends this
    // reading, and the next tick reads again.
    int64_t inicio = Clock::current()->ms();
    // The error flag is needed because the break inside the for loop leaves only that loop; the
    // while loop tests it afterwards.
    bool hayError = false;
    // finalizado is a member and survives the return, so the next call continues the count.
    // Records finished earlier are not counted again: they stand at state 4, for which no branch
    // below exists.
    while (finalizado < n) {
        const int32_t antes = finalizado;
        for (int32_t i = 0; i < n; ++i) {
            // Messages are handled before every record, so the window keeps reacting during a long
            // scan. The error test follows directly, because handling messages may have taken time
            // in which the runtime failed.
            MessagePump::procesarMensajes();
            if (x.hasError()) {
                hayError = true;
                break;
            }
            // The state is read once and kept. When the first block writes 2 or 4, the second
            // block still sees the old value, so a record is not handled twice in one pass, not
            // even in demo mode.
            const QString s = slot(i, 0);
            // State 0 is taken up only once the runtime reports the scan as finished with status
            // 1; before that the record may still change to 1. State 1 is taken up at once.
            if (s == QStringLiteral("1") || (s == QStringLiteral("0") && x.getStatusVSS() == 1)) {
                const TRegistro r = leer(i);
                // Address and protocol match no known system, so the form is not asked and the
                // record ends here without a trade name.
                if (r.sistPre == QStringLiteral("0")) {
                    poner(i, 0, QStringLiteral("4"));
                    comentarioVehicleSystemScan(QStringLiteral("Registro ") + str(i) +
                               QStringLiteral(" no hemos obtenido la referencia, MID/SA vacío. Datos: ") + datosTexto);
                    ++finalizado;
                } else {
                    const TDenominacionComercialPtr den = preguntar(i, r);
                    // A missing trade name gives identification 0 and a null system, so it falls
                    // through both conditions below and ends in the last branch.
                    const int32_t identificacion = den ? den->getIdentificacion() : 0;
                    const auto sistema = den ? std::dynamic_pointer_cast<TSistemaAmericano>(den->getSistema()) : nullptr;
                    // Identification 1 or 2 means the unit is settled by its model already. The
                    // runtime does not have to identify it further, so the record is finished
                    // without reference or file.
                    if (identificacion == 1 || identificacion == 2) {
                        poner(i, 0, QStringLiteral("4"));
                        comentarioVehicleSystemScan(QStringLiteral("Registro ") + str(i) + QStringLiteral(" identificado por modelo. Datos: ") +
                                   datosTexto);
                        ++finalizado;
                    } else if (sistema && sistema->getSystemScan()) {
                        const int32_t referencia = sistema->getReferenciaQuorvin();
                        const QString dll = datos.obtenerNombreDllBySistema(referencia);
                        // Reference and file are written before the state changes to 2, so the
                        // runtime finds both in place when it sees that state. finalizado stays as
                        // it is here: the record counts only after it has come back with 3, 5 or
                        // 6, or at once in demo mode.
                        poner(i, 7, str(referencia));
                        poner(i, 8, dll);
                        if (!dll.isEmpty()) {
                            poner(i, 0, QStringLiteral("2"));
                            comentarioVehicleSystemScan(QStringLiteral("Registro ") + str(i) + QStringLiteral(". Escribimos referencia ") +
                                       str(referencia) + QStringLiteral(" y dll ") + dll + QStringLiteral(". Datos: ") +
                                       datosTexto);
                        } else {
                            // Without a runtime file the record cannot be identified further. It
                            // is finished at once, and identification 4 on the trade name records
                            // that this step did not succeed.
                            poner(i, 0, QStringLiteral("4"));
                            den->setIdentificacion(4);
                            comentarioVehicleSystemScan(QStringLiteral("Registro ") + str(i) +
                                       QStringLiteral(". no hemos obtenido la referencia, nombre dll incorrecto ") +
                                       str(referencia) + QStringLiteral(" y dll ") + dll + QStringLiteral(". Datos: ") +
                                       datosTexto);
                            ++finalizado;
                        }
                    } else {
                        // Either no trade name was found or its system does not take part in the
                        // system scan. A trade name that does exist is marked with identification
                        // 4 as above.
                        poner(i, 0, QStringLiteral("4"));
                        if (den)
                            den->setIdentificacion(4);
                        comentarioVehicleSystemScan(QStringLiteral("Registro ") + str(i) +
                                   QStringLiteral(" no hemos obtenido la referencia. Datos: ") + datosTexto);
                        ++finalizado;
                    }
                }
            }
            // State 3 brings the connection parameter in field 9. In demo mode state 2 is accepted
            // as well, so a record that was handed back is settled on the following pass without
            // waiting for an answer.
            if (s == QStringLiteral("3") || (s == QStringLiteral("2") && demo)) {
                const QString p = slot(i, 9).trimmed();
                poner(i, 0, QStringLiteral("4"));
                comentarioVehicleSystemScan(QStringLiteral("Registro ") + str(i) + QStringLiteral(": Parámetro:") + p);
                concreto(i, p);
                ++finalizado;
            } else if (s == QStringLiteral("5")) {
                // The further identification failed in the runtime. The trade name found earlier
                // is still settled, only with an empty parameter.
                concreto(i, QString());
                poner(i, 0, QStringLiteral("4"));
                comentarioVehicleSystemScan(QStringLiteral("Registro ") + str(i) + QStringLiteral(": Estado 5 (error"));
                ++finalizado;
            } else if (s == QStringLiteral("6")) {
                // The unit is asked for here, because state 6 can arrive without the record having
                // passed through the recognition above. The call stores the trade name that
                // concreto needs a few lines later, so the order matters.
                preguntar(i, leer(i));
                const QString p = slot(i, 9).trimmed();
                poner(i, 0, QStringLiteral("4"));
                comentarioVehicleSystemScan(QStringLiteral("Estado 6 (caso especial parámetros), Registro ") + str(i) +
                           QStringLiteral(": Parámetro:") + p);
                concreto(i, p);
                ++finalizado;
            }
        }
        if (hayError)
            break;
        // Any finished record restarts the waiting time; the limit therefore applies to standstill
        // and not to the length of the whole scan.
        if (finalizado != antes)
            inicio = Clock::current()->ms();
        // Nothing moved in this pass. Below the limit the loop pauses for 10 ms to spare the
        // processor; at the limit the flag is raised again, which lets the next tick continue with
        // the count reached so far.
        if (finalizado < n && finalizado == antes) {
            if (Clock::current()->ms() - inicio >= kLimiteEsperaOverviewMs) {
                actualizarVehicleSystemScan = true;
                return;
            }
            MessagePump::esperar(10);
        }
    }
    if (hayError) {
        // The scan is still what runs (the tick took its flag down only for this pass): its error is the
        // scan's, which stops the scan and is shown as such.
        actualizarVehicleSystemScan = true;
        gestionarError();
        return;
    }
    // All known records are finished but the scan is not, so units may still be added. The flag
    // goes up again, and the next call reads the number of records anew.
    if (x.getStatusVSS() != 1) {
        actualizarVehicleSystemScan = true;
        return;
    }
    MessagePump::procesarMensajes();
    if (iAspectosGraficos)
        iAspectosGraficos->actualizarBarraProgresoConexion(8);
    comentarioVehicleSystemScan(QStringLiteral("Status Vehicle System Scan=1: Finalizado"));
    // The timer stops before the VCI is disconnected, so no further tick starts a reading during
    // the closing steps.
    stopTimer();
    x.desconexionVCI();
    if (hubVehicleSystemScan().getFicheroRTCOM())
        sendCommandSnapshot(4);
    QStringList vins, distancias;
    // The VINs are read a second time only if none has been settled so far. The same goes for the
    // distance, each on its own, since one may be known and the other not.
    const bool conVins = VINSel.trimmed().isEmpty();
    const bool conDistancias = DistanciaRecorridaSel.trimmed().isEmpty();
    if (conVins) {
        QString t;
        // An entry is added for every record, even an empty one, so the position in the list
        // remains the record number.
        for (int32_t i = 0; i < n; ++i) {
            vins << slot(i, 3).trimmed();
            t += vins.back() + QLatin1Char(',');
        }
        comentarioVehicleSystemScan(QStringLiteral("Segunda Lectura de VINs:") + t);
    }
    if (conDistancias) {
        QString t;
        for (int32_t i = 0; i < n; ++i) {
            distancias << slot(i, 6).trimmed();
            t += distancias.back() + QLatin1Char(',');
        }
        comentarioVehicleSystemScan(QStringLiteral("Segunda Lectura de Distancia Recorrida:") + t);
    }
    if (iAspectosGraficos) {
        // A null pointer tells the screen that the value is settled and no list is offered. The
        // addresses are those of local lists, so they are valid only during this call.
        iAspectosGraficos->cargarSistemasVSS_DataCom(VINSel, conVins ? &vins : nullptr,
                                                     conDistancias ? &distancias : nullptr, errorNavistar,
                                                     DistanciaRecorridaSel, false);
        if (iAspectosGraficos->estaMostradoMensajeEspera_DATA_COM())
            iAspectosGraficos->cerrarFormularioEspera();
    }
    // With the count at 0 a stray reading finds no records to go through. The local n, taken at
    // the start, has served the second readings until here.
    x.setSystemsSizeVSS(0);
}

// Works through the same states as the scan's reading, but without asking the form, since the unit
// is known. It returns true only when the records are finished and the runtime reports status 1;
// an error or an expired wait gives false.
bool TGestionDATA_COM::getSegundaIdentificacionVSS()
{
    TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
    TGestionDatosSeleccionDATA_COM& datos = datosSeleccionVehicleSystemScan();
    const int32_t n = std::clamp(x.getSystemsSizeVSS(), 0, static_cast<int32_t>(KX_VSS_SLOTS / kSlotsRegistro));
    // One unit is being identified, so a single trade name entry is kept, whatever number the last
    // scan needed.
    denominacionesComercialesVSS.resize(1);
    const auto slot = [&x](int32_t i, int32_t k) { return x.getStringVSS(kSlotsRegistro * i + k); };
    const auto poner = [&x](int32_t i, int32_t k, const QString& v) { x.setStringVSS(kSlotsRegistro * i + k, v); };
    // The SA has priority over the MID, and the same test later chooses the protocol: with an SA
    // it is J1939, without one J1708. Address and protocol therefore always belong together.
    const QString direccion = QString::fromLatin1(sa.isEmpty() ? mid : sa);

    // Bounded as the scan's reading: from the last record finished.
    int64_t inicio = Clock::current()->ms();
    bool hayError = false;
    bool agotado = false;
    while (finalizado < n) {
        const int32_t antes = finalizado;
        for (int32_t i = 0; i < n; ++i) {
            MessagePump::procesarMensajes();
            if (x.hasError()) {
                hayError = true;
                break;
            }
            const QString s = slot(i, 0);
            // The record is filled with the known data, whatever the runtime found. Address,
            // protocol, reference and file are written first and state 2 last, so the runtime does
            // not pick up a half-filled record.
            if (s == QStringLiteral("0") || s == QStringLiteral("1")) {
                const QString protocolo = sa.isEmpty() ? QStringLiteral("J1708") : QStringLiteral("J1939");
                poner(i, 1, direccion);
                poner(i, 2, protocolo);
                const QString texto =
                    QStringLiteral("MID/SA:") + direccion + QStringLiteral(",Protocolo:") + protocolo + QLatin1Char('.');
                poner(i, 7, str(datos.refSistema));
                poner(i, 8, QString::fromLatin1(nombreDll));
                poner(i, 0, QStringLiteral("2"));
                comentarioVehicleSystemScan(QStringLiteral("Registro ") + str(i) + QStringLiteral(". Escribimos referencia ") +
                           str(datos.refSistema) + QStringLiteral(" y dll ") + QString::fromLatin1(nombreDll) +
                           QStringLiteral(". Datos:") + texto);
            } else if (s == QStringLiteral("3")) {
                // The parameter goes into the member from which the callers take the result. If
                // several records answer, the last one read prevails.
                parametro = slot(i, 9).trimmed();
                poner(i, 0, QStringLiteral("4"));
                comentarioVehicleSystemScan(QStringLiteral("Registro ") + str(i) + QStringLiteral(": Parámetro:") + parametro);
                ++finalizado;
            } else if (s == QStringLiteral("5")) {
                // A failed record is finished without touching parametro, so a parameter obtained
                // from another record remains.
                poner(i, 0, QStringLiteral("4"));
                comentarioVehicleSystemScan(QStringLiteral("Registro ") + str(i) + QStringLiteral(": Estado 5 (error)"));
                ++finalizado;
            } else if (s == QStringLiteral("6")) {
                const QString p = slot(i, 9).trimmed();
                // State 6 can belong to another unit. Its parameter is taken only when the address
                // is the one sought and the text is not empty; otherwise the former value stays.
                // The record is finished either way, or the loop would not end.
                if (slot(i, 1) == direccion && !p.isEmpty()) {
                    parametro = p;
                    comentarioVehicleSystemScan(QStringLiteral("Registro ") + str(i) +
                               QStringLiteral(": Estado 6. Obtenemos un nuevo parámetro de conexión:") + parametro);
                }
                poner(i, 0, QStringLiteral("4"));
                ++finalizado;
            }
        }
        if (hayError)
            break;
        // As in the scan, each finished record restarts the waiting time. When the limit is
        // reached, agotado is set so that the code after the loop does not take the result as
        // complete.
        if (finalizado != antes)
            inicio = Clock::current()->ms();
        if (finalizado < n && finalizado == antes) {
            if (Clock::current()->ms() - inicio >= kLimiteEsperaOverviewMs) {
                agotado = true;
                break;
            }
            MessagePump::esperar(10);
        }
    }
    if (hayError) {
        // Read by the poll for the scan's screen, the identification is what runs (the tick took its flag
        // down only for this pass): its error stops it and is shown as the scan's.
        if (conectadoSistemaOverview == -1)
            actualizarSegundaIdentificacionVehicleSystemScan = true;
        else if (conectadoSistemaOverview == 0 && !actualizarSegundaIdentificacionVehicleSystemScan)
            x.stopSystemIdentification();
        // By now the identification is either flagged as running again or, in an overview without
        // that flag, stopped, so the error handling meets the state it has to deal with.
        gestionarError();
        return false;
    }
    if (!agotado && x.getStatusVSS() == 1) {
        MessagePump::procesarMensajes();
        // Outside an overview the operation ends here, with progress bar, VCI disconnection and
        // handover of the parameter to the screen. Inside an overview the VCI stays connected and
        // the caller takes the parameter itself.
        const bool fuera = conectadoSistemaOverview == -1;
        if (fuera && iAspectosGraficos)
            iAspectosGraficos->actualizarBarraProgresoConexion(8);
        comentarioVehicleSystemScan(QStringLiteral("Status Vehicle System Scan (Segundas Identificaciones)=1: Finalizado"));
        stopTimer();
        if (fuera)
            x.desconexionVCI();
        if (hubVehicleSystemScan().getFicheroRTCOM())
            sendCommandSnapshot(4);
        // Clearing the count keeps a later reading from going through these records again.
        x.setSystemsSizeVSS(0);
        nuevoFicheroSnapshot = false;
        if (fuera && iAspectosGraficos)
            iAspectosGraficos->establecerSistemaConcretoSegundaIdentificacion(parametro);
        return true;
    }
    // Unfinished within an overview: the identification is stopped and state 2 noted, so it is not
    // continued. In any other state the flag goes up again and a later tick reads on from the
    // count reached.
    if (conectadoSistemaOverview == 0) {
        x.stopSystemIdentification();
        conectadoSistemaOverview = 2;
    } else {
        actualizarSegundaIdentificacionVehicleSystemScan = true;
    }
    return false;
}

// ---- Trade-name grouping ---------------------------------------------------------------------------

int32_t TGestionDATA_COM::realizarAgrupacionesDenComercialesVSS(const TListaPtr& agrupacion,
                                                                TDenominacionComercialPtr& denComercial)
{
    // Sorts the group by identification and then decides by rank: those with 1 come before those
    // with 2, and the rest count only when neither list holds one or two entries. Other
    // identification values appear in todas alone. Objects that are not trade names are skipped.
    std::vector<TDenominacionComercialPtr> todas, l0, l1, l2;
    for (int32_t i = 0; agrupacion && i < agrupacion->numElementos(); ++i) {
        const auto d = std::dynamic_pointer_cast<TDenominacionComercial>(agrupacion->getElemento(i));
        if (!d)
            continue;
        todas.push_back(d);
        if (d->getIdentificacion() == 0)
            l0.push_back(d);
        else if (d->getIdentificacion() == 1)
            l1.push_back(d);
        else if (d->getIdentificacion() == 2)
            l2.push_back(d);
    }
    // A trade name without a system counts as reference 0, so two of them compare as equal.
    const auto referenciaReal = [](const TDenominacionComercialPtr& d) {
        return d->getSistema() ? d->getSistema()->getReferenciaReal() : 0;
    };
    // The J1708 one and its twin; with one side missing nothing can be built and the group's first stays.
    const auto combinar = [this](const std::vector<TDenominacionComercialPtr>& lista, int32_t identificacion) {
        // Everything that is not J1708 lands in tO, including trade names without a system of the
        // expected type. If several fall on the same side, the last one wins.
        TDenominacionComercialPtr tJ, tO;
        for (const auto& d : lista) {
            const auto s = std::dynamic_pointer_cast<TSistemaAmericano>(d->getSistema());
            if (s && s->getProtocolo() == QStringLiteral("J1708"))
                tJ = d;
            else
                tO = d;
        }
        if (!tJ || !tO)
            return lista.empty() ? TDenominacionComercialPtr() : lista.front();
        // The new trade name carries the identification passed in, 11, 12 or 14, which shows from
        // which rank it was built. If the two cannot be combined, the first of the list is
        // returned with its identification unchanged.
        TDenominacionComercialPtr n = combinarDenComercialesVSS(tJ, tO);
        if (n)
            n->setIdentificacion(identificacion);
        return n ? n : lista.front();
    };
    // A single trade name with identification 1 decides the group, whatever the others are.
    if (l1.size() == 1) {
        denComercial = l1[0];
    } else if (l1.size() == 2) {
        // Two with the same real reference are the same system, so the first is enough. References
        // 500 and 620, for example, are two systems and are combined into one with identification
        // 11.
        denComercial = referenciaReal(l1[0]) != referenciaReal(l1[1]) ? combinar(l1, 11) : l1[0];
    } else if (l2.size() == 1) {
        denComercial = l2[0];
    } else if (l2.size() == 2) {
        // No comparison of references here, unlike the rank before: two entries with
        // identification 2 are combined in any case.
        denComercial = combinar(l2, 12);
    } else if (l0.size() != 1) {
        // No entry with identification 0, or several of them: the whole group is combined. An
        // empty group gives null, and denComercial then keeps the value the caller passed in.
        if (const TDenominacionComercialPtr d = combinar(todas, 14))
            denComercial = d;
    } else {
        // Exactly one entry has identification 0, so one of the others is taken, the last if there
        // are several. If there is no other, denComercial remains unchanged.
        for (const auto& d : todas)
            if (d->getIdentificacion() != 0)
                denComercial = d;
    }
    return 1;
}

// Builds a new trade name from the data of tJ and adds error count, system model, address and
// manufacturers of tO. Both must be non-null, and both systems must be TSistemaAmericano,
// otherwise null is returned.
TDenominacionComercialPtr TGestionDATA_COM::combinarDenComercialesVSS(const TDenominacionComercialPtr& tJ,
                                                                      const TDenominacionComercialPtr& tO)
{
    const auto sJ = std::dynamic_pointer_cast<TSistemaAmericano>(tJ->getSistema());
    const auto sO = std::dynamic_pointer_cast<TSistemaAmericano>(tO->getSistema());
    if (!sJ || !sO)
        return nullptr;
    // The new id must differ from the one it comes from: 345 becomes -345, and an id that is
    // already negative, such as -345, becomes -10345.
    const int32_t id = tJ->getId() > 0 ? -tJ->getId() : tJ->getId() - 10000;
    auto n = std::make_shared<TDenominacionComercial>(id, tJ->getCodigo());
    n->setNombre(tJ->getNombre());
    n->setReferencia(tJ->getReferencia());
    n->setModelo(tJ->getModelo());
    n->setDiagnosisManual(tJ->getDiagnosisManual());
    // The id for connections is carried over only when it differs from tJ's own id, that is, when
    // it points to another trade name.
    if (tJ->getIdDenParaConexiones() != tJ->getId())
        n->setIdDenParaConexiones(tJ->getIdDenParaConexiones());

    // A system of its own is filled field by field instead of sharing sJ, because error count,
    // model and address are changed below and tJ's system must keep its values. A field added to
    // the class has to be added here too.
    auto s = std::make_shared<TSistemaAmericano>(sJ->getId(), sJ->getNombre());
    s->setAcronimo(sJ->getAcronimo());
    s->setFabricante(sJ->getFabricante());
    s->setIdProtocolo(sJ->getIdProtocolo());
    s->setProtocolo(sJ->getProtocolo());
    s->setRefTemp(sJ->getRefTemp());
    s->setAgrupacion(sJ->getAgrupacion());
    s->setConsultado(sJ->getConsultado());
    // The real reference of sJ becomes the plain reference of the new system; the other reference
    // is copied separately on the next line.
    s->setReferencia(sJ->getReferenciaReal());
    s->setReferenciaQuorvin(sJ->getReferenciaQuorvin());
    s->setIdTipoSistema(sJ->getIdTipoSistema());
    s->setInfo(sJ->getInfo());
    s->setSoft(sJ->getSoft());
    s->setTipoSistemaAListar(sJ->getTipoSistemaAListar());
    s->setIdInstrucciones(sJ->getIdInstrucciones());
    s->setConexionVieja(sJ->getConexionVieja());
    s->setEsSAE(sJ->getEsSAE());
    s->setTipoSistemaNuevo(sJ->getTipoSistemaNuevo());
    s->setIdFabricante(sJ->getIdFabricante());
    s->setSystemScan(sJ->getSystemScan());
    s->setIdSistemaInfo(sJ->getIdSistemaInfo());
    s->setOrdenarAcciones(sJ->getOrdenarAcciones());
    s->setIdAyudaVariantes(sJ->getIdAyudaVariantes());
    s->setDllIndividual(sJ->getDllIndividual());
    s->setMID(sJ->getMID());
    s->setTipoConexion(sJ->getTipoConexion());
    s->setSA(sJ->getSA());
    s->setTReset(sJ->getTReset());
    s->setTDiag(sJ->getTDiag());
    s->setDesconexion82(sJ->getDesconexion82());
    s->setPulsoBajo(sJ->getPulsoBajo());
    s->setTipoHerencia(sJ->getTipoHerencia());
    s->setTipoVisualizacion(sJ->getTipoVisualizacion());
    s->setIdParrafoVarianteEdicion(sJ->getIdParrafoVarianteEdicion());
    s->setOrdenarAccionesKorvex(sJ->getOrdenarAccionesKorvex());
    s->setTituloVarianteEdicionDC(sJ->getTituloVarianteEdicionDC());
    // The errors of both protocols belong to one unit, so they are added: 2 and 3 give 5.
    s->setNErrores(sJ->getNErrores() + sO->getNErrores());
    // The trim removes the joining blank when one of the two models is empty, so "" and "X" give
    // "X".
    s->setModeloSistema((sJ->getModeloSistema() + QLatin1Char(' ') + sO->getModeloSistema()).trimmed());
    // The twin's MID replaces the one copied from sJ. Its SA is taken only when it has no MID; the
    // MID of sJ then stays beside it. With neither, both copied addresses remain.
    if (!sO->getMID().isEmpty())
        s->setMID(sO->getMID());
    else if (!sO->getSA().isEmpty())
        s->setSA(sO->getSA());
    n->setSistema(s);

    auto lista = std::make_shared<TLista>();
    n->setFabricantes(lista);
    const TListaPtr deJ = tJ->getFabricantes();
    if (deJ && deJ->numElementos() > 0) {
        for (int32_t i = 0; i < deJ->numElementos(); ++i) {
            const auto g = std::dynamic_pointer_cast<TFabricanteSAE>(deJ->getElemento(i));
            if (!g)
                continue;
            // Each manufacturer is copied with a list of its own, since trade names of the twin
            // are added below; without the copy they would turn up in tJ's manufacturers as well.
            // The trade names in the lists are shared, not copied.
            auto copia = std::make_shared<TFabricanteSAE>(g->getId(), g->getNombre());
            auto dens = std::make_shared<TLista>();
            for (int32_t k = 0; g->getDenComerciales() && k < g->getDenComerciales()->numElementos(); ++k)
                dens->setElemento(g->getDenComerciales()->getElemento(k));
            copia->setDenComerciales(dens);
            lista->setElemento(copia);
        }
        const TListaPtr deO = tO->getFabricantes();
        for (int32_t i = 0; deO && i < deO->numElementos(); ++i) {
            const auto g = std::dynamic_pointer_cast<TFabricanteSAE>(deO->getElemento(i));
            if (!g)
                continue;
            TFabricanteSAEPtr m;
            // Manufacturers are matched by id, not by name. The search also covers entries taken
            // over from the twin in earlier turns.
            for (int32_t k = 0; k < lista->numElementos() && !m; ++k) {
                const auto c = std::dynamic_pointer_cast<TFabricanteSAE>(lista->getElemento(k));
                if (c && c->getId() == g->getId())
                    m = c;
            }
            if (!m) {
                // A manufacturer known only to the twin is added as the same object, not as a
                // copy, with its trade names in their present order.
                lista->setElemento(g);
                continue;
            }
            if (!m->getDenComerciales())
                m->setDenComerciales(std::make_shared<TLista>());
            const TListaPtr dm = m->getDenComerciales();
            for (int32_t k = 0; g->getDenComerciales() && k < g->getDenComerciales()->numElementos(); ++k) {
                const TObjectPtr o = g->getDenComerciales()->getElemento(k);
                const auto d = std::dynamic_pointer_cast<TOpcion>(o);
                bool ya = false;
                // A trade name whose id is already listed is not added twice. Under the
                // manufacturer with id -1 the comparison is switched off, so there every entry of
                // the twin is added. Objects that are not a TOpcion are added without comparison
                // too.
                for (int32_t j = 0; d && j < dm->numElementos() && m->getId() != -1; ++j) {
                    const auto e = std::dynamic_pointer_cast<TOpcion>(dm->getElemento(j));
                    if (e && e->getId() == d->getId())
                        ya = true;
                }
                if (!ya)
                    dm->setElemento(o);
            }
            ordenarPorNombre(dm);
        }
        // The manufacturers are sorted after the merge, because those of the twin were appended at
        // the end. Only the trade names of manufacturers found on both sides were sorted before.
        ordenarPorNombre(lista);
    } else {
        // Without manufacturers on tJ's side one is made up from its model, used as id, and its
        // system's manufacturer name. It holds both original trade names; the manufacturers of tO
        // are not looked at in this case.
        auto g = std::make_shared<TFabricanteSAE>(tJ->getModelo(), sJ->getFabricante());
        auto dens = std::make_shared<TLista>();
        dens->setElemento(tJ);
        dens->setElemento(tO);
        g->setDenComerciales(dens);
        lista->setElemento(g);
    }
    return n;
}

} // namespace korvex
