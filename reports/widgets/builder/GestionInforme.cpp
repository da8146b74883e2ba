/*
 * Builds the report of a diagnosis session from the current selection, stores it line by line and
 * hands the finished report to the screen side. comenzarInforme creates the header and the stored
 * session row, insertarDenComercial opens sections, and insertarLineaInforme stores lines at once,
 * starting a report itself when none is open. Lines are not gathered in memory: for the export,
 * completarInformeFinal reads them back from storage, adds the footer and lays them out. The
 * session members record which vehicle and section the stored lines belong to, with -1 for none.
 */
#include "reports/widgets/builder/GestionInforme.h"
#include "reports/widgets/builder/CabeceraTaller.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "catalogue/userdata/GestionPersonalizados.h"
#include "catalogue/vin/Gestion_VINDecoder.h"
#include "catalogue/vin/Unit_VINDAO.h"
#include "communication/interface/GestionInterfaz.h"
#include "foundation/log/GestionLog.h"
#include "foundation/records/GestionDatosEmpresa.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/EKorvex.h"
#include "foundation/utils/Clock.h"
#include "reports/records/InformeDAO.h"
#include "reports/records/LineaInformeDAO.h"
#include "reports/services/GestionInforme.h"
#include "reports/widgets/sheets/HojasParametros.h"

namespace korvex::informes {

namespace {

// Fetches the selection again on each call, so a method that needs several values of it takes one
// copy and works on that. A missing selection manager ends in EKorvex, not in an empty selection.
TSeleccion seleccionActual()
{
    TGestionSeleccion* s = gestionSeleccion();
    if (!s)
        throw EKorvex("The report builder needs the selection manager");
    return s->obtenerSeleccion();
}

} // namespace

// The colours are kept as decimal text, sign included, so the value -16777194 is handed out as
// "-16777194".
TGestionInforme::TGestionInforme(TColor colorNaranja, TColor colorCabeceraInforme, TColor colorFuenteAzul,
                                 TColor colorCabeceraPausarSO, TColor colorFuenteGris,
                                 TPantallaInforme pantalla)
    : pantalla_(std::move(pantalla)), colorNaranja_(QString::number(colorNaranja)),
      colorCabeceraInforme_(QString::number(colorCabeceraInforme)),
      colorFuenteAzul_(QString::number(colorFuenteAzul)),
      colorCabeceraPausarSO_(QString::number(colorCabeceraPausarSO)),
      colorFuenteGris_(QString::number(colorFuenteGris))
{
}

void TGestionInforme::comenzarInforme()
{
    const TSeleccion sel = seleccionActual();
    // What the report's header needs is checked before anything changes.
    if (sel.ModeloSel) {
        if (!sel.TipoVehiculoSel || !sel.MarcaSel)
            throw EKorvex("A session report on a model needs its vehicle type and make selected");
    } else if (!sel.VINSel) {
        throw EKorvex("A session report needs a model or a VIN selected");
    }

    // The session number goes up by one with each report started, for example from 4 to 5. Without
    // a log this step is skipped and the report starts all the same.
    if (const TGestionLogPtr log = gestionLog())
        log->setNumSesion(log->getNumSesion() + 1);
    session_ = true;
    preguntarFinalizarInforme_ = true;
    if (sel.ModeloSel) {
        sessionModelo_ = sel.ModeloSel->getId();
        sessionVIN_ = QStringLiteral("-1");
    } else {
        // The fixed id 99999 marks a session opened by VIN; setCabeceraAmericana tests for it to
        // decide whether the VIN is looked up. A model session keeps "-1" as its VIN even when a
        // VIN is selected too.
        sessionModelo_ = kModeloVIN;
        sessionVIN_ = sel.VINSel->getVIN();
    }
    // With no section on record, the next insertarDenComercial opens one even for the trade name
    // that was open in the previous report.
    sessionDenComercial_ = -1;
    insertarDatoECUConexion = false;

    auto informe = std::make_shared<TInforme>();
    auto cabecera = std::make_shared<TCabeceraInforme>();
    auto cuerpo = std::make_shared<TCuerpoInforme>();
    if (sel.ModeloSel) {
        // The grouping is optional and may leave an empty text. Vehicle type and make were checked
        // at the top, so they are used here without a test.
        cabecera->setAgrupacion(sel.AgrupacionSel ? sel.AgrupacionSel->getNombre() : QString());
        cabecera->setTipoVehiculo(sel.TipoVehiculoSel->getNombre());
        cabecera->setMarca(sel.MarcaSel->getNombre());
        cabecera->setModelo(sel.VINSel ? sel.VINSel->getVIN() + QStringLiteral(" - ") +
                                             sel.ModeloSel->getNombreCompleto()
                                       : sel.ModeloSel->getNombreCompleto());
        cabecera->setidModelo(sel.ModeloSel->getId());
        // Models with an id from 9999999 up are user-defined and bring two more ids from the
        // user's own data; a model with id 9999998 gets neither.
        if (sel.ModeloSel->getId() >= kPrimerIdModeloPersonal) {
            cabecera->setIdHZTModelo(TGestionPersonalizados::getFLD04ModeloPersonal(sel.ModeloSel->getId()));
            cabecera->setIdVentaModelo(
                TGestionPersonalizados::getPropietarioModeloPersonal(sel.ModeloSel->getId()));
        }
    } else {
        cabecera->setModelo(sel.VINSel->getVIN());
        cabecera->setidModelo(kModeloVIN);
    }
    // The clock is read once, so date and start hour belong to the same instant even around
    // midnight.
    const QDateTime ahora = Clock::current()->now();
    cabecera->setFecha(ahora.toString(QStringLiteral("dd/MM/yyyy")));
    cabecera->setHoraInicio(ahora.toString(QStringLiteral("HH:mm:ss")));
    if (TConfiguracion* hub = TConfiguracion::instancia()) {
        if (const TDispositivoPtr d = hub->getDispositivo()) {
            cabecera->setPNDispositivo(d->getPN());
            cabecera->setFWDispositivo(d->getFW());
            cabecera->setSNDispositivo(d->getSN());
        }
    }
    // The previous report (if any) is released here; its stored rows stay until a session ends.
    informe_ = informe;
    // insertarLineaInforme takes the id -1 as "not stored", so the report carries it until the
    // insert below gives it a real one. The header is attached after that insert, which is why the
    // model id is passed separately.
    informe_->setId(-1);
    TInformeDAO::insertarInformeSesion(*informe_, cabecera->getidModelo());
    informe_->setCabecera(cabecera);
    informe_->setCuerpo(cuerpo);
    // Raised last, when the report already has its header and body, so a handler can read it
    // through getInforme.
    if (OnCreateReport)
        OnCreateReport();
}

void TGestionInforme::insertarDenComercial()
{
    // Cleared before the comparison, so that a repeated call for the open section leaves it false
    // and the caller does not insert the connection data again.
    insertarDatoECUConexion = false;
    const TSeleccion sel = seleccionActual();
    TOpcionPtr clave;
    if (sel.DenComercialSel)
        clave = sel.DenComercialSel;
    else if (sel.SistemaSel)
        clave = sel.SistemaSel;
    else
        throw EKorvex("A report section needs a trade name or a system selected");
    if (clave->getId() == sessionDenComercial_)
        return;
    // When storing the heading below has to start a report, comenzarInforme sets this back to -1
    // and the nested call of this method records the id again.
    sessionDenComercial_ = clave->getId();
    insertarDatoECUConexion = true;
    auto linea = std::make_shared<TLineaInforme>();
    linea->setTipo(7);
    linea->getValores()->append(clave->getNombre());
    insertarLineaInforme(linea);
}

void TGestionInforme::insertarLineaInforme(const TLineaInformePtr& linea)
{
    // This is the line's own list, so the padding also shows in the caller's line. A heading with
    // one value ends up with six, while a line with five values keeps five.
    QStringList& valores = *linea->getValores();
    if (valores.size() < 5) {
        while (valores.size() < 6)
            valores.append(QString());
    }
    // The heading that opening the section stores comes back here while the report is being started: it
    // goes under the new id and starts nothing again, so a counter that cannot be stored (id -1) loses the
    // lines instead of starting reports without end.
    if (!iniciando_ && (!informe_ || informe_->getId() == -1)) {
        iniciando_ = true;
        try {
            comenzarInforme();
            // A new report has no section yet, so the selected one is opened first and the waiting
            // line comes after its heading.
            insertarDenComercial();
        } catch (...) {
            // If the flag stayed set after a failed start, the next line would skip the start and
            // reach informe_ below, which may still be null.
            iniciando_ = false;
            throw;
        }
        iniciando_ = false;
    }
    if (informe_->getId() != -1)
        TLineaInformeDAO::insertarLineaInforme(*linea, informe_->getId());
}

void TGestionInforme::setCabeceraAmericana(const TListaPtr& denComerciales)
{
    if (!informe_)
        throw EKorvex("No session report to give a VIN header");
    auto cabecera = std::make_shared<TCabeceraAmericana>();
    // A session on a model gets a header with just the detected systems; the VIN lookup below is
    // for sessions opened by VIN.
    if (sessionModelo_ != kModeloVIN) {
        informe_->setCabeceraAmericana(nullptr);
        cabecera->setDenComercialesDet(denComerciales);
        informe_->setCabeceraAmericana(cabecera);
        return;
    }
    const TSeleccion sel = seleccionActual();
    if (!sel.VINSel)
        throw EKorvex("A VIN session's header needs the VIN selected");
    if (informe_->getCabecera())
        informe_->getCabecera()->setModelo(sel.VINSel->getNombre());
    cabecera->setVIN(sel.VINSel->getVIN());
    QStringList info;
    // Stays -1 when neither source is enabled or the decoder is missing. The header then carries
    // the VIN and the systems, without decoded data.
    int32_t resultado = -1;
    TConfiguracion* hub = TConfiguracion::instancia();
    // The two sources exclude each other: with the VIN flag set, a missing decoder does not lead
    // on to TVINDAO.
    if (hub && hub->obtenerInforAplicacion().VIN) {
        if (TGestion_VINDecoder* decodificador = gestionVINDecoder())
            resultado = decodificador->obtenerVINDATA(sel.VINSel->getVIN(), info);
    } else if (hub && hub->getVINEU()) {
        resultado = TVINDAO::obtenerVINDATALigth(sel.VINSel->getVIN(), info);
    }
    if (resultado == 1) {
        // The list holds a label and its value in turn. Five entries give the pairs 0-1 and 2-3,
        // and the last one, having no partner, is left out.
        for (qsizetype k = 0; k + 1 < info.size(); k += 2)
            cabecera->setVINInformation(info[k], info[k + 1]);
    }
    cabecera->setDenComercialesDet(denComerciales);
    informe_->setCabeceraAmericana(cabecera);
}

int32_t TGestionInforme::modeloSeldentroSession() const
{
    if (sessionModelo_ == -1 && sessionVIN_ == QLatin1String("-1"))
        return 1;
    const TSeleccion sel = seleccionActual();
    // The VIN is compared first. A model session has "-1" here and so is recognised by its model
    // id in the next test.
    if (sel.VINSel && sel.VINSel->getVIN() == sessionVIN_)
        return 2;
    if (sel.ModeloSel && sel.ModeloSel->getId() == sessionModelo_)
        return 2;
    return -1;
}

bool TGestionInforme::denComercialSeldentroSession() const
{
    if (sessionDenComercial_ == -1)
        return true;
    const TSeleccion sel = seleccionActual();
    return sel.DenComercialSel && sel.DenComercialSel->getId() == sessionDenComercial_;
}

void TGestionInforme::calcularTabulaciones(TLista& lineas)
{
    auto linea = [&](int32_t i) { return lineas.getElemento<TLineaInforme>(i); };
    auto tabular = [&](int32_t desde, int32_t hasta, int32_t ancho) {
        for (int32_t i = desde; i < hasta; ++i)
            linea(i)->setTabulacion(ancho);
    };
    int32_t posicion = 1;
    int32_t inicio = 0;
    int32_t ancho = 0;
    while (posicion < lineas.numElementos()) {
        const TLineaInformePtr l = linea(posicion);
        const int32_t tipo = l->getTipo();
        if (tipo == 1 || tipo == 7) {
            tabular(inicio, posicion, ancho);
            inicio = posicion;
            ancho = 0;
            auto blanca = std::make_shared<TLineaInforme>();
            *blanca->getValores() = QStringList(5, QString());
            lineas.insertElemento(posicion, blanca);
            // Steps over the blank and the heading it pushed down. A step of one would meet the
            // same heading again and insert blanks without end.
            posicion += 2;
        } else {
            if ((tipo == 2 || tipo == 10) && !l->getValores()->isEmpty())
                ancho = std::max(ancho, int32_t(l->getValores()->at(0).size()));
            ++posicion;
        }
    }
    // No heading follows the last section, so its width is set here. For an empty list the range
    // is empty and nothing happens.
    tabular(inicio, lineas.numElementos(), ancho);
}

bool TGestionInforme::exportarPantalla(const TInformePtr& informe, bool vistaPrevia) const
{
    if (pantalla_.exportarInforme)
        return pantalla_.exportarInforme(informe, vistaPrevia);
    return TGestionInterfaz().exportarInforme(informe, vistaPrevia);
}

bool TGestionInforme::preguntarCierre() const
{
    const QString titulo = mensaje("Etiqueta_AtencionMAY");
    const QString texto = mensaje("Mensaje_InformeAbierto");
    const QString aceptar = mensaje("Mensaje_Aceptar");
    const QString cancelar = mensaje("Mensaje_Cancelar");
    if (pantalla_.mostrarMensajePregunta)
        return pantalla_.mostrarMensajePregunta(titulo, texto, aceptar, cancelar);
    return TGestionInterfaz().mostrarMensajePregunta(titulo, texto, aceptar, cancelar);
}

void TGestionInforme::terminarSesion()
{
    // The stored rows go first and the event comes last, so a handler that asks
    // modeloSeldentroSession already gets 1, no session open.
    TInformeDAO::borrarInformesSesion();
    session_ = false;
    preguntarFinalizarInforme_ = true;
    sessionModelo_ = -1;
    sessionVIN_ = QStringLiteral("-1");
    sessionDenComercial_ = -1;
    if (OnCloseReport)
        OnCloseReport();
}

bool TGestionInforme::completarInformeFinal()
{
    // The company texts go to the footer as they are written (a display text, not SQL).
    auto pie = std::make_shared<TPieInforme>();
    if (const TDatosEmpresaPtr empresa = TGestionDatosEmpresa().obtenerDatosEmpresa(0, false)) {
        pie->setNombreEmpresa(empresa->getNombre());
        pie->setDireccion(empresa->getDireccion());
        pie->setCIF(empresa->getCIF());
        pie->setTelefono(empresa->getTelefono());
    }
    informe_->setPie(pie);
    // A null list means the lines could not be read; the footer has been replaced by then, but the
    // body is left as it was.
    const TListaPtr lineas = TLineaInformeDAO::searchLineasInforme(informe_->getId());
    if (!lineas)
        return false;
    if (!informe_->getCuerpo())
        informe_->setCuerpo(std::make_shared<TCuerpoInforme>());
    informe_->getCuerpo()->setLineas(lineas);
    calcularTabulaciones(*lineas);
    return true;
}

bool TGestionInforme::exportarInformeToIDD(bool mostrarVistaPrevia)
{
    try {
        if (!informe_ || !completarInformeFinal())
            return false;
        if (informe_->getCabecera())
            informe_->getCabecera()->setHoraFin(Clock::current()->now().toString(QStringLiteral("HH:mm:ss")));
        const bool tomado = exportarPantalla(informe_, mostrarVistaPrevia);
        // With the preview flag the session ends whatever the screen side answers. Without it, a
        // refusal keeps the session and its stored lines for another try, which reads the lines
        // anew and sets a new end hour.
        if (mostrarVistaPrevia || tomado)
            terminarSesion();
        return tomado;
    } catch (const std::exception&) {
        // An exception raised before terminarSesion leaves the session open, and the caller sees
        // the same false as for a refused report.
        return false;
    }
}

void TGestionInforme::mostrarMensajePreguntaFinalizarInforme()
{
    if (preguntarCierre()) {
        exportarInformeToIDD(true);
        return;
    }
    // On cancel the report object is dropped too, so the next insertarLineaInforme finds none and
    // starts a new one.
    session_ = false;
    sessionModelo_ = -1;
    sessionVIN_ = QStringLiteral("-1");
    informe_.reset();
    TInformeDAO::borrarInformesSesion();
    if (OnCloseReport)
        OnCloseReport();
}

void TGestionInforme::mostrarMensajePreguntaSalir()
{
    if (preguntarCierre()) {
        exportarInformeToIDD(true);
        return;
    }
    terminarSesion();
}

TGestionInformePtr iniciarGestionInforme()
{
    auto builder = std::make_shared<TGestionInforme>(16777215, -16777194, -16777194, -16777194, -16777194);
    korvex::TGestionInforme::setInstancia(builder);
    return builder;
}

TGestionInforme* gestionInforme()
{
    return dynamic_cast<TGestionInforme*>(&korvex::TGestionInforme::instancia());
}

} // namespace korvex::informes

namespace korvex {

std::shared_ptr<TGestionInforme> crearGestionInformeSesion()
{
    // The builder has to exist first, because the parameter sheets take their header colour from
    // it.
    const informes::TGestionInformePtr builder = informes::iniciarGestionInforme();
    // The parameter sheets of the live-values screen, with the report header colour.
    establecerGestionInforme(std::make_shared<informes::THojasParametros>(builder->getColorCabeceraInforme()));
    return builder;
}

} // namespace korvex
