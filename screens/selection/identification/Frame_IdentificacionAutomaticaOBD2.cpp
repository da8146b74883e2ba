// The OBD2 system overview of the identification screen, run when the mechanic accepts the OBD2 warning:
// per system type the present units, grouped by their detection type, are connected one after the other
// with their OBD2 multiplexer codes and their faults read (never erased). Where the model lists a
// generic trade name for a type, the first unit that answers stands for the whole type and no faults are
// read. Units marked for the system scan are never connected.
#include "screens/selection/identification/Frame_IdentificacionAutomatica.h"

#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/callbacks/MotorVentana.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/scans/ScansVentana.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/wait/GestionEspera.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/Sistema.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "platform/forms/FormasVcl.h"
#include "platform/widgets/AdvSmoothProgressBar.h"

#include <QLabel>

#include <algorithm>

namespace korvex {

using FilaOBD2 = overview::TObjetoGridSimplePtr;

namespace {

// The types an overview reads: not none, the system scan, the vehicle system scan or its companion.
bool tipoOBD2(int32_t id)
{
    // The manual selection screen uses 725 as the type it reads the VIN from, and leaves out the
    // same 25, 27 and 725 when it decides whether a model has systems to diagnose. A type let
    // through here is both counted in the progress total and connected.
    return id != -1 && id != 25 && id != 27 && id != 725;
}

} // namespace

// Works in three stages: the types are filtered and their present units counted, the types are
// read one by one, and the buttons are set from numSistemas and numErrores. A cancelled run goes
// through the last stage too, so the rows gathered up to then can still be used.
void TFrame_IdentificacionAutomatica::realizarOverviewOBD2()
{
    vistaOverview_ = true;
    empezarRun();
    bool cancelado = false;
    if (const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion())
        espera->terminarEspera();

    TGestionSeleccion* s = gestionSeleccion();
    const TListaPtr tipos = s ? s->obtenerTiposSistemas(true) : nullptr;
    std::vector<TTipoSistemaPtr> leidos;
    for (int32_t i = 0; tipos && i < tipos->numElementos(); ++i)
        if (const auto t = tipos->getElemento<TTipoSistema>(i); t && tipoOBD2(t->getId())) {
            leidos.push_back(t);
            if (const TListaPtr p = motor_.presentesTipo ? motor_.presentesTipo(t->getId()) : nullptr)
                numeroTotalSistemasOverview += p->numElementos();
        }
    // The part of the progress that one unit stands for: 8 present units give 12.5 each. With no
    // units the step is 0, which avoids dividing by zero.
    intervaloEstimacion = numeroTotalSistemasOverview > 0 ? 100.0 / numeroTotalSistemasOverview : 0;
    for (const TTipoSistemaPtr& t : leidos) {
        leerTipoSistemaOBD2(t, cancelado);
        if (cancelado)
            break;
    }

    terminarRunMotor();

    labelCab_->setText(textoRun("Mensaje_SistemasDetectados") + QStringLiteral(": ") + QString::number(numSistemas));
    forms::setHabilitadoPropio(grid_, true);
    forms::setHabilitadoPropio(cabecera_, true);
    habilitar("RoundButton_Store", numSistemas > 0);
    forms::setVisiblePropio(botonReset_, true);
    forms::setVisiblePropio(botonLectura_, numSistemas > 0);
    actualizarFuncionesDiagnosis();
    forms::setVisiblePropio(botonBorrar_, numErrores > 0);
    forms::setVisiblePropio(botonShowAll_, numErrores > 0);
    if (numErrores > 0)
        botonShowAllMostrar();
    habilitar("Panel_BotonesSuperior", true);
    // The first row is a type heading, so the selection goes to the row after it, and only when
    // there is one.
    if (grid_->countObjetos() > 1) {
        grid_->setFocus(Qt::OtherFocusReason);
        grid_->setItemIndex(1);
        ListBox_SistemaClick();
    }
    habilitar("RoundButton_Vin", VINhabilitado);
    habilitar("RoundButton_Continue", numErrores > 0 && habilitarBotonContinuar());
    habilitar("RoundButton_Back", true);
    actualizarBotonDatosSistema();
    grid_->setTopRow(0);
    FrameResize();
}

// Units are connected group by group, not in list order. With units A, B and C of detection types
// 5, 7 and 5, grupos becomes 5, 7 and the connections go A, C, B. sistemaActual still holds the
// place in the whole list, so it runs 1, 3, 2. The answers of one group are shown before the next
// group starts.
void TFrame_IdentificacionAutomatica::leerTipoSistemaOBD2(const TTipoSistemaPtr& tipo, bool& cancelado)
{
    TGestionSeleccion* s = gestionSeleccion();
    if (!s)
        return;
    // The model's generic trade name of this type, when it lists one.
    TDenominacionComercialPtr generica;
    if (const TListaPtr listar = motor_.genericas ? motor_.genericas() : nullptr)
        for (int32_t i = 0; i < listar->numElementos() && !generica; ++i)
            if (const auto d = listar->getElemento<TDenominacionComercial>(i);
                d && d->getSistema() && d->getSistema()->getTipoSistemaAListar() == tipo->getId())
                generica = d;
    if (generica)
        s->establecerSystemOverview();

    std::vector<TDenominacionComercialPtr> sistemas;
    if (const TListaPtr p = motor_.presentesTipo ? motor_.presentesTipo(tipo->getId()) : nullptr)
        for (int32_t i = 0; i < p->numElementos(); ++i)
            if (const auto d = p->getElemento<TDenominacionComercial>(i); d && d->getSistema() && !d->getSistema()->getSystemScan())
                sistemas.push_back(d);
    // With a generic name the type counts as one system, however many units are tried until one
    // answers.
    totalSistemas = generica ? 1 : static_cast<int32_t>(sistemas.size());
    nombreTipoSistema = tipo->getNombre();

    std::vector<int32_t> grupos;
    for (const auto& d : sistemas)
        if (std::find(grupos.begin(), grupos.end(), d->getSistema()->getIdTipoSistemaAutodeteccion()) == grupos.end())
            grupos.push_back(d->getSistema()->getIdTipoSistemaAutodeteccion());
    // Set only when a generic name gets its answer. It is declared outside the group loop because
    // the units of the later groups must then be passed over as well.
    bool conectado = false;
    FilaOBD2 filaTipo;
    for (const int32_t grupo : grupos) {
        // Gathered per group because mostrarResultadosOBD2 judges them together: an identified
        // unit hides the unidentified ones of its own group, not those of another.
        std::vector<TDenOverviewPtr> resultados;
        for (size_t i = 0; i < sistemas.size() && !conectado; ++i) {
            const TDenominacionComercialPtr& d = sistemas[i];
            if (d->getSistema()->getIdTipoSistemaAutodeteccion() != grupo)
                continue;
            // A value of 2 means the run was cancelled. Testing it before each connection keeps a
            // cancel between two units from starting another one. The return after the loop then
            // drops the answers of the group in progress, while groups already shown stay in the
            // grid.
            if (mutexSystemOverviewInProccess == 2) {
                cancelado = true;
                break;
            }
            sistemaActual = generica ? 1 : static_cast<int32_t>(i) + 1;
            actualizarPanelEspera(generica ? generica->getNombre() : d->getNombre());
            const QStringList codigos = motor_.codigosOBD2 ? motor_.codigosOBD2(*d) : QStringList();
            TDenOverviewPtr resultado;
            leerSistemaOBD2(d, generica, codigos, resultado, conectado, cancelado);
            if (cancelado)
                return;
            if (resultado)
                resultados.push_back(resultado);
        }
        if (cancelado)
            return;
        if (!resultados.empty()) {
            // The first group with answers makes the type row and the later groups share it, so a
            // type does not appear twice. Its object, the type, is what esTipo looks for when the
            // Store texts are built.
            if (!filaTipo) {
                filaTipo = std::make_shared<overview::TObjetoGridSimple>(1, nombreTipoSistema);
                filaTipo->setObjeto(tipo);
                grid_->anadirObjeto(filaTipo, true);
                grid_->updateObjetosTopRow(filaTipo);
            }
            mostrarResultadosOBD2(resultados, filaTipo);
        }
    }
    // True when no unit answered and also when there was none to connect. Neither this row nor its
    // child is given an object, so the Store texts, which tell rows apart by their object, write
    // nothing for them.
    if (!filaTipo && !cancelado) {
        auto fila = std::make_shared<overview::TObjetoGridSimple>(1, nombreTipoSistema);
        grid_->anadirObjeto(fila, true);
        anadirHijo(fila, std::make_shared<overview::TObjetoGridSimple>(2, textoRun("Mensaje_NoSistema")));
        grid_->updateObjetosTopRow(fila);
    }
}

// Tries the codes in order and stops at the first that answers. States 1 and 3 are answers; after
// 2 the link is closed before the next code; 4 cancels the run. With no codes nothing is connected
// and resultado stays null, which the caller takes as no answer.
void TFrame_IdentificacionAutomatica::leerSistemaOBD2(const TDenominacionComercialPtr& den,
                                                     const TDenominacionComercialPtr& generica,
                                                     const QStringList& codigos, TDenOverviewPtr& resultado,
                                                     bool& conectado, bool& cancelado)
{
    resultado.reset();
    IMotorVentana& m = motorVentana();
    for (const QString& codigo : codigos) {
        const int32_t estado = intentarConexion(den, den, codigo);
        if (mutexSystemOverviewInProccess == 2) {
            m.desconectarSistemaOverview();
            cancelado = true;
            return;
        }
        if (estado == 4) {
            cancelado = true;
            return;
        }
        if (estado == 2) {
            // No answer with this code: the next one is tried.
            m.desconectarSistemaOverview();
            continue;
        }
        if (estado != 1 && estado != 3)
            continue;
        resultado = std::make_shared<TDenOverview>();
        // A generic name is filed as identified even if the state was 3, and the code that worked
        // is kept on the generic name, not on the unit. errores stays null because no diagnosis is
        // run.
        if (generica) {
            resultado->ident = 1;
            resultado->denComercial = generica;
            generica->setParametroMultiplexorOverview(codigo);
            conectado = true;
        } else {
            resultado->ident = estado;
            resultado->denComercial = den;
            den->setParametroMultiplexorOverview(codigo);
            // The faults are read while the unit is connected, so this has to stay ahead of the
            // disconnection below. Without the engine hook errores remains null, which is shown
            // differently from an empty list.
            TAccionPtr accionLeida;
            if (motor_.realizarDiagnosisOverview)
                resultado->errores = motor_.realizarDiagnosisOverview(accionLeida);
            resultado->accionDiagnosis = accionLeida;
        }
        m.desconectarSistemaOverview();
        return;
    }
}

void TFrame_IdentificacionAutomatica::mostrarResultadosOBD2(const std::vector<TDenOverviewPtr>& resultados,
                                                           const FilaOBD2& filaTipo)
{
    // For states 3, 1, 3 only the unit with state 1 gets a row and numSistemas grows by one. For
    // 3, 3 both get a row, marked by colour and an added text.
    const bool soloIdentificados = std::any_of(resultados.begin(), resultados.end(),
                                               [](const TDenOverviewPtr& r) { return r && r->ident == 1; });
    for (const TDenOverviewPtr& r : resultados) {
        if (!r || !r->denComercial || (soloIdentificados ? r->ident != 1 : (r->ident != 1 && r->ident != 3)))
            continue;
        ++numSistemas;
        const TSistemaPtr sistema = r->denComercial->getSistema();
        const QString ref = QString::number(sistema ? sistema->getReferencia() : 0) + QLatin1Char(',');
        FilaOBD2 fila;
        if (r->ident == 1) {
            fila = std::make_shared<overview::TObjetoGridSimple>(2, r->denComercial->getNombre());
            refIdentificadas += ref;
        } else {
            fila = std::make_shared<overview::TObjetoGridSimple>(
                2, r->denComercial->getNombre() + QStringLiteral(" - ") + textoRun("mensaje_ReferenciaECUDes"));
            fila->setColorEspecial(true);
            refNoIdentificadas += ref;
        }
        // The row's text may carry a suffix, so the plain name is set apart for the Store texts.
        // The values added from here on keep a fixed order: an empty one, the number of faults,
        // then -1. obtenerValoresSystemOverview reads the number with getValor(2).
        fila->setNombre(r->denComercial->getNombre());
        fila->addValor(QString());
        fila->setObjeto(r->denComercial);
        anadirHijo(filaTipo, fila);
        // A null list means no faults were obtained, as with a generic name, and gives 0 with a
        // message of its own. An empty list means they were read and there are none.
        if (r->errores) {
            fila->addValor(QString::number(r->errores->numElementos()));
            fila->addValor(QStringLiteral("-1"));
            anadirFilasErrores(fila, *r->errores, *r, -1, -1, false);
            if (r->errores->vacia())
                anadirHijo(fila, std::make_shared<overview::TObjetoGridSimple>(3, textoRun("Mensaje_NoErrores")));
        } else {
            fila->addValor(QStringLiteral("0"));
            fila->addValor(QStringLiteral("-1"));
            anadirHijo(fila, std::make_shared<overview::TObjetoGridSimple>(
                                 3, textoRun("Mensaje_ErrorDesconocidoOverview2")));
        }
        grid_->updateObjetosTopRow(fila->objetosHijos.empty() ? fila : fila->objetosHijos.back());
    }
}

} // namespace korvex
