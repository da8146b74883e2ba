/*
 * Finds the systems present in a vehicle and brings them to the identification screen. The system
 * scan and the OBD2 scan drive the engine themselves: for each multiplexer code they connect, poll
 * the overview state and pass the detected addresses to the selection manager. The vehicle scan
 * instead receives its VINs, distances and systems as arguments, settles which to use and ends in
 * cargarSistemasVSS. Data passes between the steps mostly through the shared selection, so it must
 * be set before the connection data is read from it. Waiting processes messages, during which the
 * window can go away, and v_ is therefore tested again between steps.
 */
#include "mainwindow/scans/ScansVentana.h"

#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/callbacks/MotorVentana.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/panels/PanelesVentana.h"

#include "catalogue/vin/Gestion_VINDecoder.h"
#include "communication/wait/GestionEspera.h"
#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Conector.h"
#include "foundation/types/Dispositivo.h"
#include "foundation/types/Sistema.h"
#include "foundation/types/VIN.h"
#include "foundation/utils/MessagePump.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "platform/com/ServidorClases.h"
#include "platform/forms/FormasVcl.h"
#include "screens/selection/services/Frame_IdentificacionAutomatica.h"
#include "screens/selection/services/FramesVentanaSeleccion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariant>

namespace korvex {

namespace {

constexpr const char* kPropiedadScans = "korvexScansVentana";

// Ties the scans object to the window's lifetime by being its QObject child. The class has no
// Q_OBJECT, which is why de() finds it with dynamic_cast and not with qobject_cast.
class TPortadorScans : public QObject {
public:
    TPortadorScans(TVentanaPrincipal& v) : QObject(&v), scans(v) {}
    TScansVentana scans;
};

QString textoMensajeSc(const char* clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(QLatin1String(clave)) : QString();
}

void terminarEsperaSc()
{
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->terminarEspera();
}

void infoConexionSc(const QString& nombre, const QString& valor)
{
    if (const TGestionLogPtr l = gestionLog())
        l->escribirInfoConexion(nombre, valor, 3);
}

// The data of the selected trade name's system an overview connection is made with.
struct TDatosSistemaScan {
    // With no trade name or system selected these defaults go to the engine as they are: ids of
    // -1, zero times and empty byte strings.
    int32_t idDenComercial = -1;
    QString nombreDenComercial;
    int32_t idSistema = -1;
    int32_t referencia = 0;
    int32_t referenciaReal = 0;
    int32_t tipoSistemaNuevo = 0;
    int32_t tipoConexion = 0;
    QByteArray dll;
    QByteArray SA;
    QByteArray MID;
    QByteArray cadenaConexion;
    int32_t tReset = 0;
    int32_t tDiag = 0;
    bool pulsoBajo = false;
};

// Copies the values out of the selection in one go, so that the connection calls in the loops work
// on a fixed set even if the selection changes while messages are processed.
TDatosSistemaScan datosSistemaSc(const TSeleccion& sel)
{
    TDatosSistemaScan d;
    if (sel.DenComercialSel) {
        d.idDenComercial = sel.DenComercialSel->getId();
        d.nombreDenComercial = sel.DenComercialSel->getNombre();
    }
    // The system of the selected trade name wins; the separately selected system is used when
    // there is no trade name or it has no system.
    const TSistemaPtr s = sel.DenComercialSel && sel.DenComercialSel->getSistema() ? sel.DenComercialSel->getSistema()
                                                                                   : sel.SistemaSel;
    if (s) {
        d.idSistema = s->getId();
        d.referencia = s->getReferencia();
        d.referenciaReal = s->getReferenciaReal();
        d.tipoSistemaNuevo = s->getTipoSistemaNuevo();
        d.tipoConexion = s->getTipoConexion();
        d.dll = s->getDllIndividual().toLatin1();
        d.SA = s->getSA().toLatin1();
        d.MID = s->getMID().toLatin1();
        d.cadenaConexion = s->getCadenaConexion().toLatin1();
        d.tReset = s->getTReset();
        d.tDiag = s->getTDiag();
        d.pulsoBajo = s->getPulsoBajo();
    }
    return d;
}

} // namespace

TScansVentana& TScansVentana::de(TVentanaPrincipal& ventana)
{
    // On the first call the property is not set, the cast gives null and a carrier is made below.
    if (auto* p = dynamic_cast<TPortadorScans*>(ventana.property(kPropiedadScans).value<QObject*>()))
        return p->scans;
    auto* p = new TPortadorScans(ventana);
    // The pointer is stored as QObject*, the same type it is read back with; a QVariant holding
    // the derived pointer type would not be a registered match for that read.
    ventana.setProperty(kPropiedadScans, QVariant::fromValue(static_cast<QObject*>(p)));
    return p->scans;
}

// Both scans take 1 and 3 as connected. A timeout is reported as 2: the system scan then notes a
// failure and tries the next code, while the OBD2 scan takes 2 as reason enough to go on to the
// next protocol.
int32_t TScansVentana::esperarConexionOverview()
{
    IMotorVentana& m = motorVentana();
    // State 0 keeps the wait going; the connection wait's limit ends it as a failed connection.
    if (!MessagePump::esperarHasta([&m] { return m.getConectadoOverview() != 0; }, kLimiteEsperaMs))
        return 2;
    return m.getConectadoOverview();
}

// --- System scan.

int32_t TScansVentana::realizarSystemScan()
{
    if (!v_)
        return -1;
    // Stays -1 unless a connection reports addresses or a positive count; it becomes 0 then, even
    // if the list of systems turns out empty.
    int32_t resultado = -1;
    // Remembers that a code failed to connect. A later code that brings a result clears it, so the
    // error at the end is not shown after a scan that worked.
    bool fallo = false;
    MessagePump::procesarMensajes();
    // A diagnosis connection still open or being set up is taken down before the interface is
    // connected for the overview.
    desconectarSilencioso();
    IMotorVentana& m = motorVentana();
    TGestionSeleccion* g = gestionSeleccion();
    const TCallbacksVentanaPtr c = TCallbacksVentana::de(*v_);
    // These pointers share ownership with c while pointing at one of its interfaces, so the
    // callbacks object stays alive for as long as a holder keeps either of them.
    const IErrores_DATA_COMPtr errores(c, static_cast<IErrores_DATA_COM*>(c.get()));
    const IAspectosGraficos_DATA_COMPtr aspectos(c, static_cast<IAspectosGraficos_DATA_COM*>(c.get()));
    // 0 means that the interface is connected. On any other result the loop is skipped, but the
    // closing steps after it still run.
    if (g && m.conectarVCISystemOverview(g->getRuta(), errores, aspectos) == 0) {
        const TSeleccion sel = g->obtenerSeleccion();
        const TDatosSistemaScan d = datosSistemaSc(sel);
        TConfiguracion* h = TConfiguracion::instancia();
        const IFormularioConexionPtr fc = formularioConexion();
        for (const QString& codigo : g->obtenerCodMux()) {
            if (!v_)
                break;
            m.configurarDATA_COM(h ? h->getCanalCOM() : 0,
                                 h && h->getDispositivo() ? h->getDispositivo()->getMAC() : QByteArray());
            MessagePump::procesarMensajes();
            if (!v_)
                break;
            v_->codigoPasoActual = 0;
            // The state must go back to 0 before the connection starts. A value left by the
            // previous code would end the wait at once and be read as this code's result.
            m.setConectadoOverview(0);
            m.setTiemposEspera(d.tReset, d.tDiag, d.pulsoBajo);
            // The outcome is not taken from this call; it is read from the overview state that the
            // wait below polls.
            m.conectarSistemaByOverview(d.referencia, d.referenciaReal, d.idSistema, codigo.toLatin1(),
                                        fc ? fc->accionesTipoAccion() : nullptr,
                                        IPasoConexion_DATA_COMPtr(c, static_cast<IPasoConexion_DATA_COM*>(c.get())),
                                        errores, aspectos, d.nombreDenComercial, d.tipoSistemaNuevo,
                                        fc ? fc->diagnosisFrame() : nullptr, d.dll, d.tipoConexion, d.MID, d.SA, -1,
                                        d.cadenaConexion, d.idDenComercial, true);
            const int32_t estado = esperarConexionOverview();
            if (estado == 1 || estado == 3) {
                std::vector<int32_t> errs;
                int32_t n = 0;
                const std::vector<int32_t> dirs = m.getEcuAddressesDetectedAndErrors(errs, n);
                if (n > 0 || !dirs.empty()) {
                    fallo = false;
                    QStringList direcciones, numErrores;
                    QString traza;
                    // Takes the smaller of the list's length and the reported count: three
                    // addresses with n = 2 give two. max() turns a negative n into 0, which would
                    // otherwise become a huge size_t.
                    const size_t total = std::min(dirs.size(), static_cast<size_t>(std::max(n, 0)));
                    for (size_t k = 0; k < total; ++k) {
                        // An address without an entry in the error list is counted with 0 errors,
                        // which keeps the two text lists equally long.
                        const int32_t e = k < errs.size() ? errs[k] : 0;
                        direcciones << QString::number(dirs[k]);
                        numErrores << QString::number(e);
                        traza += QStringLiteral("%1 E: %2, ").arg(dirs[k]).arg(e);
                    }
                    resultado = 0;
                    g->establecerSistemasPresentesMID(direcciones, numErrores, true, true, TProtocoloDeteccion::pdNONE);
                    infoConexionSc(QStringLiteral("MID Presentes-> "), traza);
                    // An empty list is possible here, for example with n = 1 and no addresses. The
                    // user then gets the message that no systems are present and the
                    // identification screen is reset.
                    if (v_ && !direcciones.isEmpty()) {
                        TFlujoPantallas::de(*v_).cargarSystemScan();
                    } else if (v_) {
                        v_->mostrarMensajeInformacion(textoMensajeSc("Mensaje_SistemasPresentes0"), false);
                        if (auto* i = v_->frameComo<IFrame_IdentificacionAutomatica>(fIdentificacionAutomatica))
                            i->restablecerFrame();
                    }
                    m.desconectarSistemaOverview();
                    break;
                }
                // A connection that found nothing ends the search as well: the remaining codes are
                // not tried and the result stays -1.
                m.desconectarSistemaOverview();
                break;
            }
            m.desconectarSistemaOverview();
            fallo = true;
        }
    }
    // Reached on every path past the first test of v_, also when the interface did not connect.
    // The error message comes last, after the connection and the wait have been ended.
    m.desconectarVCI();
    desconectarSistemaOverview_DATA_COM();
    terminarEsperaSc();
    if (fallo && v_)
        v_->mensajeError(textoMensajeSc("Mensaje_Error2"), textoMensajeSc("SubMensaje_Error12"), 4, false);
    return resultado;
}

// --- Vehicle system scan.

bool TScansVentana::decodificable(const QString& VIN) const
{
    // Only the result 1 counts as decodable. The decoded data in info is dropped, and without a
    // decoder no VIN passes.
    TGestion_VINDecoder* d = gestionVINDecoder();
    QStringList info;
    return d && d->obtenerVINDATA(VIN, info) == 1;
}

// Runs through the whole list, so a later match replaces an earlier one: if the first and third of
// three VINs can be decoded, the third is returned. Empty when none can.
QString TScansVentana::ultimoVINDecodificable(const QStringList& VINs,
                                              const std::function<bool(const QString&)>& decodificable)
{
    QString r;
    for (const QString& vin : VINs)
        if (decodificable(vin))
            r = vin;
    return r;
}

// Brings a distance to the decimal sign of the given locale. With a decimal comma "1234.5" becomes
// "1234,5". Point and comma both turn into that sign, so "1.234,5" becomes "1,234,5", is no number
// and gives an empty text, as blank input does.
QString TScansVentana::distanciaLocal(const QString& texto, const QLocale& formato)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    const QString sep = formato.decimalPoint();
    t.replace(QLatin1Char('.'), sep);
    t.replace(QLatin1Char(','), sep);
    bool ok = false;
    // The conversion serves as a test; the text is what is returned, so its digits stay as they
    // were received.
    formato.toDouble(t, &ok);
    return ok ? t : QString();
}

int32_t TScansVentana::vehicleSystemScanDataCom(const QString& sistPre, const QString& numErrores,
                                                const QString& fabricante, const QString& VIN,
                                                const QString& modeloSistema, const QString& distanciaRecorrida,
                                                TDenominacionComercialPtr& denComercial, QString& VINSel,
                                                QString& DistanciaRecorridaSel)
{
    // Noted before VINSel may be filled in below, because the result depends on it: -1 when the
    // caller came without a VIN, even if one was adopted here, and 0 when it brought one.
    const bool sinVIN = VINSel.isEmpty();
    if (sinVIN && v_ && v_->formulario().nafta && decodificable(VIN))
        VINSel = VIN;
    // A distance the caller already has is kept. One that cannot be read as a number is ignored
    // and the parameter stays empty.
    if (DistanciaRecorridaSel.isEmpty() && !distanciaRecorrida.trimmed().isEmpty()) {
        const QString d = distanciaLocal(distanciaRecorrida, formatoNumeros);
        if (!d.isEmpty())
            DistanciaRecorridaSel = d;
    }
    // The vehicle's texts are kept as they came: the selection stores them as plain text.
    if (TGestionSeleccion* g = gestionSeleccion())
        g->establecerSistemaPresenteSAE(sistPre, numErrores, fabricante, modeloSistema, VINSel, denComercial);
    return sinVIN ? -1 : 0;
}

int32_t TScansVentana::establecerSistemaConcreto(TDenominacionComercialPtr& denComercialPrincipal,
                                                 const QString& parametroIdentificacion, bool& errorNavistar)
{
    TGestionSeleccion* g = gestionSeleccion();
    if (!g)
        return -1;
    const int32_t r = g->establecerSistemaConcreto(denComercialPrincipal, parametroIdentificacion);
    // Read after the call, since denComercialPrincipal is handed over by reference and the system
    // tested must be the one it holds afterwards.
    const TSistemaPtr s = denComercialPrincipal ? denComercialPrincipal->getSistema() : nullptr;
    // The flag is raised here but not lowered, so the caller has to start it at false. It needs
    // the result 1 together with an empty identification parameter and the manufacturer and system
    // type tested here.
    if (r == 1 && s && s->getIdFabricante() == 26 && s->getIdTipoSistema() == 3 && parametroIdentificacion.isEmpty())
        errorNavistar = true;
    return r;
}

// Settles the VIN and the distance, gives the VIN to the selection and to the systems not yet
// identified, then shows them. Past the test of v_, each early return closes the wait and gives
// -1. DistanciaRecorridaSel is also an output: the distance found in the list is written back to
// the caller.
int32_t TScansVentana::cargarSistemasVSS_DataCom(const QString& VINSel, const QStringList* VINs,
                                                 const QStringList* distancias, bool, QString& DistanciaRecorridaSel,
                                                 bool error)
{
    if (!v_)
        return -1;
    TVentanaPrincipal& v = *v_;
    TAXKorvex_Truck& f = v.formulario();
    auto* ident = v.frameComo<IFrame_IdentificacionAutomatica>(fIdentificacionAutomatica);
    const auto cerrar = [&] { v.paneles().cerrarFormularioEspera(); };
    if (error) {
        cerrar();
        if (ident)
            ident->restablecerFrame();
        f.liberarMutexNew();
        return -1;
    }
    distTotalRecorrida = QStringLiteral("---");
    QString vinSel = VINSel;
    // The list is consulted when no VIN was passed in. Here the last decodable entry wins, whereas
    // the distance below takes the first readable one.
    if (vinSel.trimmed().isEmpty() && VINs && f.nafta)
        vinSel = ultimoVINDecodificable(*VINs, [this](const QString& vin) { return decodificable(vin); });
    if (DistanciaRecorridaSel.trimmed().isEmpty() && distancias)
        for (const QString& d : *distancias) {
            if (d.trimmed().isEmpty())
                continue;
            const QString local = distanciaLocal(d, formatoNumeros);
            if (!local.isEmpty()) {
                DistanciaRecorridaSel = local;
                break;
            }
        }
    v.setComponenteHabilitado(QStringLiteral("Panel_Work"), true);
    v.setComponenteHabilitado(QStringLiteral("Panel_Buttons"), true);
    TGestionSeleccion* g = gestionSeleccion();
    if (!g) {
        cerrar();
        return -1;
    }
    const TListaPtr presentes = g->obtenerDenominacionesComercialesPresentes(TGestionSeleccion::kTipoSistemaSystemScan);
    // A missing list and an empty one are treated alike.
    const bool sinPresentes = !presentes || presentes->numElementos() == 0;
    const TSeleccion sel = g->obtenerSeleccion();
    QString vinUsar;
    // Without a chosen model the VIN has to identify the vehicle, so this branch demands one. With
    // a model vinUsar stays empty and the systems found are enough.
    if (!sel.ModeloSel) {
        auto* ultimos = v.frameComo<IFrame_UltimosVehiculosVentana>(fUltimosVehiculos);
        if (sinPresentes) {
            cerrar();
            v.mostrarMensajeInformacion(textoMensajeSc("Mensaje_SistemasPresentes0") + QStringLiteral("\r\n\r\n") +
                                            textoMensajeSc("mensaje_ErrorVIN3"),
                                        false);
            if (ident)
                ident->restablecerFrame();
            return -1;
        }
        if (ultimos && ultimos->tieneVSSVIN() && !ultimos->diferenteVIN()) {
            vinUsar = vinSel;
            // Compares the first ten characters, not the whole VIN: 1ABCD23EF4G000001 and
            // 1ABCD23EF4H000099 share 1ABCD23EF4 and pass as the same vehicle type. A difference
            // within those ten shows the VIN message and stops the loading.
            if (ultimos->VINSel().left(10) != vinSel.left(10)) {
                ultimos->mostrarMensajeVIN();
                cerrar();
                return -1;
            }
        } else if (!vinSel.isEmpty()) {
            vinUsar = vinSel;
        } else {
            v.paneles().mostrarMensajeVIN(textoMensajeSc("Mensaje_ErrorVIN4"));
            if (QWidget* p = v.componente(QStringLiteral("Panel_MensajeVIN")))
                p->raise();
            cerrar();
            return -1;
        }
    } else if (sinPresentes) {
        cerrar();
        v.mostrarMensajeInformacion(textoMensajeSc("Mensaje_SistemasPresentes0"), false);
        if (ident)
            ident->restablecerFrame();
        f.liberarMutexNew();
        return -1;
    }
    if (!vinUsar.isEmpty()) {
        TGestion_VINDecoder* d = gestionVINDecoder();
        // Without a decoder the object is made with an empty description, but it still carries the
        // VIN set on the next line.
        auto vin = std::make_shared<TVIN>(1, d ? d->obtenerSeleccion(vinUsar) : QString());
        vin->setVIN(vinUsar);
        g->seleccionarVIN(vin);
    } else if (f.nafta) {
        // No VIN was settled on, so a TVIN without one is selected in place of whatever VIN the
        // selection held.
        g->seleccionarVIN(std::make_shared<TVIN>(1, QString()));
    }
    if (presentes)
        for (const TLista::Entrada& e : presentes->entradas()) {
            auto dc = std::dynamic_pointer_cast<TDenominacionComercial>(e.objeto);
            // Entries whose identification is already 1 are left as they are, and entries that are
            // no trade name are skipped by the cast.
            if (dc && dc->getIdentificacion() != 1)
                g->identificarDenComercialByVIN(dc, vinUsar);
        }
    // Set just before the screen is loaded; the early returns after the reset above leave the
    // dashes in place.
    if (!DistanciaRecorridaSel.isEmpty())
        distTotalRecorrida = DistanciaRecorridaSel;
    return cargarSistemasVSS();
}

// Sets the flags shared by the vehicle and the OBD2 results before their screen is shown. It uses
// v_ without a test, so a caller must have made one. Clearing the "different VIN" mark makes the
// next vehicle scan compare VINs again.
void TScansVentana::marcarIdentificacion()
{
    TVentanaPrincipal& v = *v_;
    v.flujo.systemScanFirm = false;
    v.systemOverviewInProcess = false;
    vinPantallaAnterior = 2;
    v.formulario().accesoPorVSS = true;
    if (auto* u = v.frameComo<IFrame_UltimosVehiculosVentana>(fUltimosVehiculos))
        u->setDiferenteVIN(false);
}

int32_t TScansVentana::cargarSistemasVSS()
{
    if (!v_)
        return -1;
    TVentanaPrincipal& v = *v_;
    marcarIdentificacion();
    v.configurarBotonera(IDENTIFICACIONAUTOMATICA);
    v.configurarOrdenTabulacion(IDENTIFICACIONAUTOMATICA);
    // The screen is switched before its Continue state is asked for and before its systems are
    // loaded, so both work on the screen now shown.
    v.cambiarFrame(IDENTIFICACIONAUTOMATICA, v.frameDe(fIdentificacionAutomatica));
    auto* ident = v.frameComo<IFrame_IdentificacionAutomatica>(fIdentificacionAutomatica);
    // Continue as the screen allows; without the screen nothing can be chosen yet.
    v.formularioPrincipal().setBotonHabilitado(TBotonPrincipal::RoundButton_Continue,
                                               ident && ident->habilitarBotonContinuar());
    auto* nafta = v.frameComo<IFrame_SeleccionNaftaIdentificacion>(fSeleccionNafta);
    const bool vinBoton = nafta && nafta->getIdentificacionAuto();
    // The VIN button follows the automatic identification setting of the selection screen and is
    // off when that screen does not exist.
    v.setComponenteHabilitado(QStringLiteral("RoundButton_Vin"), vinBoton);
    if (ident) {
        ident->setVINhabilitado(vinBoton);
        ident->cargarFrameSistemaVSS();
    }
    TGestionSeleccion* g = gestionSeleccion();
    TAdaptadorActiveX* a = adaptadorActiveXHost();
    const TSeleccion sel = g ? g->obtenerSeleccion() : TSeleccion{};
    if (sel.VINSel && !sel.VINSel->getVIN().isEmpty()) {
        // The host is told of the vehicle in both branches; the history takes the VIN only if it
        // can be decoded.
        if (decodificable(sel.VINSel->getVIN())) {
            if (a)
                a->obtenerVehiculoSelNafta(v.formulario().FEvents, true);
            if (g)
                g->insertarSeleccionHistorialKorvex(sel.VINSel->getVIN(), kRegistrosHistorial);
            // The window is looked up anew, as it may have gone during the calls above. A VIN from
            // the vehicle scan turns the VIN button on even if the setting above had turned it
            // off.
            auto* u = v_ ? v_->frameComo<IFrame_UltimosVehiculosVentana>(fUltimosVehiculos) : nullptr;
            if (u && u->tieneVSSVIN()) {
                v_->setComponenteHabilitado(QStringLiteral("RoundButton_Vin"), true);
                if (ident)
                    ident->setVINhabilitado(true);
            }
        } else if (a) {
            a->obtenerVehiculoSelNafta(v.formulario().FEvents, true);
        }
    }
    return 0;
}

// --- OBD2 scan.

bool TScansVentana::systemScanOBD2()
{
    // The OBD2 road chooses no socket of its own: without a chosen connector the pseudo-systems would
    // have no multiplexer code to connect with. The model's only system-overview connector is taken,
    // as the identification screen takes it for the overview's codes.
    if (TGestionSeleccion* g = gestionSeleccion(); g && !g->obtenerSeleccion().ConectorModelo)
        if (const TListaPtr c = g->obtenerConectoresSystemOverview(-1); c && c->numElementos() == 1)
            g->seleccionarConectorModelo(c->getElemento<TConector>(0));
    // The order is J1708, J1939, UDS, and the first false ends the scan, so later protocols are
    // not tried. False means that no code of that protocol gave addresses or the state 2.
    if (!escanearProtocoloOBD2(QLatin1String(kReferenciaJ1708), false, TProtocoloDeteccion::pdJ1708))
        return false;
    if (!escanearProtocoloOBD2(QLatin1String(kReferenciaJ1939), false, TProtocoloDeteccion::pdJ1939))
        return false;
    return escanearProtocoloOBD2(QLatin1String(kReferenciaUDS), false, TProtocoloDeteccion::pdUDS);
}

// Selects the pseudo-system of one protocol, connects it with each multiplexer code and clears the
// selection again. Unlike the system scan it does not stop at the first connection: addresses
// found with any code are passed on, and one good code is enough for true.
bool TScansVentana::escanearProtocoloOBD2(const QString& referencia, bool limpiar, TProtocoloDeteccion protocolo)
{
    bool resultado = false;
    TGestionSeleccion* g = gestionSeleccion();
    if (!g || !v_)
        return false;
    // Must come before the next line, which reads the connection data of the system selected here.
    g->seleccionarDenComercial(g->obtenerDenComercialByReferencia(referencia), -1, true);
    const TDatosSistemaScan d = datosSistemaSc(g->obtenerSeleccion());
    IMotorVentana& m = motorVentana();
    TConfiguracion* h = TConfiguracion::instancia();
    const TCallbacksVentanaPtr c = TCallbacksVentana::de(*v_);
    const IFormularioConexionPtr fc = formularioConexion();
    const QString nombre = protocolo == TProtocoloDeteccion::pdJ1708   ? QStringLiteral("MID Presentes-> ")
                           : protocolo == TProtocoloDeteccion::pdJ1939 ? QStringLiteral("SA Presentes-> ")
                                                                        : QStringLiteral("UDS Presentes-> ");
    for (const QString& codigo : g->obtenerCodMux()) {
        if (!v_)
            break;
        m.configurarDATA_COM(h ? h->getCanalCOM() : 0,
                             h && h->getDispositivo() ? h->getDispositivo()->getMAC() : QByteArray());
        MessagePump::procesarMensajes();
        if (!v_)
            break;
        v_->codigoPasoActual = 0;
        m.setConectadoOverview(0);
        m.setTiemposEspera(d.tReset, d.tDiag, d.pulsoBajo);
        m.conectarSistemaByOverview(d.referencia, d.referenciaReal, d.idSistema, codigo.toLatin1(),
                                    fc ? fc->accionesTipoAccion() : nullptr,
                                    IPasoConexion_DATA_COMPtr(c, static_cast<IPasoConexion_DATA_COM*>(c.get())),
                                    IErrores_DATA_COMPtr(c, static_cast<IErrores_DATA_COM*>(c.get())),
                                    IAspectosGraficos_DATA_COMPtr(c, static_cast<IAspectosGraficos_DATA_COM*>(c.get())),
                                    d.nombreDenComercial, d.tipoSistemaNuevo, fc ? fc->diagnosisFrame() : nullptr,
                                    d.dll, d.tipoConexion, d.MID, d.SA, -1, d.cadenaConexion, d.idDenComercial, true);
        const int32_t estado = esperarConexionOverview();
        if (estado == 1 || estado == 3) {
            int32_t n = 0;
            const std::vector<int32_t> dirs = m.getEcuAddressesDetected(n);
            // Both a positive count and a filled list are needed here. A connection without
            // addresses leaves the result as it was.
            if (n > 0 && !dirs.empty()) {
                QStringList direcciones, menos1;
                QString traza;
                const size_t total = std::min(dirs.size(), static_cast<size_t>(n));
                for (size_t k = 0; k < total; ++k) {
                    direcciones << QString::number(dirs[k]);
                    // This scan asks the engine for addresses without error counts, so -1 fills
                    // the second list, one entry per address.
                    menos1 << QStringLiteral("-1");
                    traza += QStringLiteral("%1, ").arg(dirs[k]);
                }
                resultado = true;
                g->establecerSistemasPresentesMID(direcciones, menos1, false, limpiar, protocolo);
                infoConexionSc(nombre, traza);
            }
        } else if (estado == 2) {
            resultado = true;
        }
        m.desconectarSistemaOverview();
    }
    // Takes the pseudo-system out of the selection on the way out, also when the loop ended
    // because the window had gone.
    g->seleccionarDenComercial(TDenominacionComercialPtr(), -1, true);
    return resultado;
}

// Shows the OBD2 result on the same screen as the vehicle scan, but with the VIN entry switched
// off and without touching the selected VIN or the history. Returns -1 when there is no window and
// 0 otherwise.
int32_t TScansVentana::cargarSistemasOBD2()
{
    if (!v_)
        return -1;
    TVentanaPrincipal& v = *v_;
    v.setComponenteHabilitado(QStringLiteral("Panel_Work"), true);
    marcarIdentificacion();
    v.configurarBotonera(IDENTIFICACIONAUTOMATICA);
    v.configurarOrdenTabulacion(IDENTIFICACIONAUTOMATICA);
    v.cargarInformationArea(IDENTIFICACIONAUTOMATICA);
    v.cambiarFrame(IDENTIFICACIONAUTOMATICA, v.frameDe(fIdentificacionAutomatica));
    auto* ident = v.frameComo<IFrame_IdentificacionAutomatica>(fIdentificacionAutomatica);
    v.formularioPrincipal().setBotonHabilitado(TBotonPrincipal::RoundButton_Continue,
                                               ident && ident->habilitarBotonContinuar());
    v.setComponenteHabilitado(QStringLiteral("RoundButton_Vin"), false);
    if (ident)
        ident->setVINhabilitado(false);
    if (TAdaptadorActiveX* a = adaptadorActiveXHost())
        a->obtenerVehiculoSelNafta(v.formulario().FEvents, false);
    // ident was fetched before the host was called, so it is used only while the window that owns
    // the screens still exists.
    if (ident && v_)
        ident->cargarFrameSistemaOBD2();
    return 0;
}

// --- Shared services.

void TScansVentana::desconectarSilencioso()
{
    // Takes down a finished connection or one still being made, without a message to the user;
    // with neither there is nothing to do. The wait for the engine's threads comes first, so that
    // no connection is closed under a running thread.
    IMotorVentana& m = motorVentana();
    const auto traza = [] {
        if (const TGestionLogPtr l = gestionLog())
            l->escribirThread(2, QStringLiteral("Desconexión"), QStringLiteral("Terminación de la Conexión: 0"));
    };
    // The engine's threads are waited for up to the connection wait's limit; then nothing is taken down.
    if (m.hilosEnProceso() &&
        !MessagePump::esperarHasta([&m] { return !m.hilosEnProceso(); }, kLimiteEsperaMs))
        return;
    if (m.consultarVariableConectado()) {
        traza();
        m.desconectarSistema(nullptr, true, true);
        MessagePump::esperar(kPausaDesconexionMs);
    } else if (m.getEstaConectandoSistema()) {
        traza();
        // A connection still being made has its timer stopped first, so that it cannot fire during
        // the teardown; the callbacks' partial disconnection state is reset afterwards.
        m.stopTimer();
        m.desconectarSistema(nullptr, true, true);
        if (v_)
            TCallbacksVentana::de(*v_)->resetearDesconexionParcial_DATA_COM();
        MessagePump::esperar(kPausaDesconexionMs);
    }
}

void TScansVentana::desconectarSistemaOverview_DATA_COM()
{
    if (!v_)
        return;
    // Closing the frame can lead to the window going away, hence the second test before the reset.
    v_->formularioPrincipal().cerrarFrameMostradoComunicacion(true);
    if (v_)
        v_->formularioPrincipal().resetearDesconexion();
}

int32_t TScansVentana::getTipoVisualizacionSistema() const
{
    const TSistemaPtr s = TVentanaPrincipal::seleccionActual().SistemaSel;
    return s ? s->getTipoVisualizacion() : 0;
}

QString TScansVentana::obtenerCadenaConexionVSS() const
{
    const TSistemaPtr s = TVentanaPrincipal::seleccionActual().SistemaSel;
    return s ? s->getCadenaConexion() : QString();
}

// Looks for a reference in a comma-separated list on disk; an id of -1 stands for the reference of
// the selected system. A missing or unreadable file, no configuration or no selected system all
// give false.
bool TScansVentana::sistemaKelvaro(int32_t id) const
{
    TConfiguracion* h = TConfiguracion::instancia();
    if (!h)
        return false;
    QFile f(h->getPath() + QStringLiteral("KLVA Files/docs"));
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return false;
    int32_t referencia = id;
    if (id == -1) {
        const TSistemaPtr s = TVentanaPrincipal::seleccionActual().SistemaSel;
        if (!s)
            return false;
        referencia = s->getReferencia();
    }
    // The comparison is between exact texts. In "120, 345," the reference 120 matches, but 345
    // does not, because its token begins with a space.
    const QByteArray buscado = QByteArray::number(referencia);
    const QByteArray datos = f.readAll();
    QByteArray token;
    // Each reference is ended by a comma; a text after the last comma is never compared.
    for (const char ch : datos) {
        if (ch == ',') {
            if (token == buscado)
                return true;
            token.clear();
        } else {
            token.append(ch);
        }
    }
    return false;
}

QString TScansVentana::ficheroPilaBT()
{
    return QFileInfo(com::ServidorClases::ficheroRegistro()).absolutePath() + QStringLiteral("/QmSystem.ini");
}

// Returns -2 when the file does not exist, -1 when it cannot be opened or an exception occurs, 2
// for the value BTH and 4 for anything else, a missing section or key included.
int32_t TScansVentana::getPilaBT() const
{
    try {
        const QString fichero = ficheroPilaBT();
        if (!QFileInfo::exists(fichero))
            return -2;
        QFile f(fichero);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        // Section "Bluetooth", key "BluetoothStack"; names compared without regard to case.
        QString seccion;
        QString valor;
        for (const QByteArray& linea : f.readAll().split('\n')) {
            // Trimming also removes the carriage return that splitting at the line feed leaves on
            // files with Windows line ends; without it a section line would not end in its
            // bracket.
            const QString l = QString::fromLatin1(linea).trimmed();
            if (l.startsWith(QLatin1Char('[')) && l.endsWith(QLatin1Char(']'))) {
                seccion = l.mid(1, l.size() - 2).trimmed();
            } else if (seccion.compare(QLatin1String("Bluetooth"), Qt::CaseInsensitive) == 0) {
                // An equals sign at position 0 means a line without a key and is passed over. If
                // the key occurs more than once, the last value stands.
                const qsizetype igual = l.indexOf(QLatin1Char('='));
                if (igual > 0 && l.left(igual).trimmed().compare(QLatin1String("BluetoothStack"), Qt::CaseInsensitive) == 0)
                    valor = l.mid(igual + 1).trimmed();
            }
        }
        // The value, unlike the names, is compared with regard to case: "bth" gives 4.
        return valor == QLatin1String("BTH") ? 2 : 4;
    } catch (...) {
        return -1;
    }
}

} // namespace korvex
