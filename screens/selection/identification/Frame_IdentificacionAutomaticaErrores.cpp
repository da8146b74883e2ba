// The faults read of the found control units, listed under their system rows of the identification
// screen: one row per fault, a grouping fault with one row per grouped code under it, the presence and
// occurrence columns as the diagnosis action reports them, and a message row for a unit that did not
// answer or whose memory is empty.
#include "screens/selection/identification/Frame_IdentificacionAutomatica.h"

#include "mainwindow/bar/Botonera.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioPrincipal.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "engine/entities/VarianteDataCom.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Sistema.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "techinfo/services/ExistenciaInformacionTecnica.h"
#include "techinfo/services/GestionAyuda.h"
#include "techinfo/services/InformacionTecnicaErrores.h"

#include <QCoreApplication>

#include <algorithm>

namespace korvex {

namespace {

using FilaErrores = overview::TObjetoGridSimplePtr;

// Fills the grid with the outcome of a reading run and reacts when a resulting row is chosen.
// mostrarResultadosTipoSistema finds the unit's row by trade-name id, picks the fault list by the
// erase result and passes it to anadirFilasErrores, which builds rows with crearFilaError and
// hangs them through anadirHijo. Each fault row keeps its fault object and a help mark, and
// seleccionarFilaError reads both back. The system rows must be in the grid before results arrive;
// limpiarErrores strips the rows under them again.
QString mensajeErrores(const char* clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(QLatin1String(clave)) : QString();
}

int32_t idVariante(const TVarianteDataComPtr& v)
{
    return v ? v->getId() : -1;
}

} // namespace

// Scans only the objects the grid currently counts. indice may be null; otherwise it is written on
// both outcomes, so a caller can test it for -1.
FilaErrores TFrame_IdentificacionAutomatica::obtenerFilaDenComercial(int32_t idDenComercial, int32_t* indice) const
{
    for (int32_t i = 0; i < grid_->countObjetos(); ++i) {
        const FilaErrores f = grid_->getObjeto(i);
        const auto d = f ? std::dynamic_pointer_cast<TDenominacionComercial>(f->getObjeto()) : nullptr;
        if (d && d->getId() == idDenComercial) {
            if (indice)
                *indice = i;
            return f;
        }
    }
    if (indice)
        *indice = -1;
    return nullptr;
}

// Expanding first brings rows under a collapsed parent into the walk. Going from the bottom up
// means that removing the children of row i cannot move the lower indexes still to be visited.
// Type rows hold no trade name and so keep their children, the systems.
void TFrame_IdentificacionAutomatica::limpiarErrores()
{
    grid_->expandirTodo();
    for (int32_t i = grid_->countObjetos() - 1; i >= 0; --i) {
        const FilaErrores f = grid_->getObjeto(i);
        if (f && std::dynamic_pointer_cast<TDenominacionComercial>(f->getObjeto()) && !f->objetosHijos.empty())
            grid_->eliminarHijos(i);
    }
    grid_->updateObjetos();
}

// The parent is matched by pointer, not by content. The child joins the parent's list in either
// case, but the grid is told only when the parent is among its rows.
void TFrame_IdentificacionAutomatica::anadirHijo(const FilaErrores& padre, const FilaErrores& hijo)
{
    int32_t indice = -1;
    for (int32_t i = 0; i < grid_->countObjetos() && indice < 0; ++i)
        if (grid_->getObjeto(i) == padre)
            indice = i;
    padre->addChild(hijo);
    if (indice >= 0)
        grid_->cambiarEstadoObjectoSeleccionadoNewDinamico(indice, hijo, false);
}

bool TFrame_IdentificacionAutomatica::demoSinErroresAsignados(const TSistema& s) const
{
    return motor_.demoSinErroresAsignados && motor_.demoSinErroresAsignados(s.getId());
}

// Builds a row from its first text plus four values appended in order: description, presence,
// occurrences, help mark. seleccionarFilaError reads the mark as value 4, so this order must hold.
// A grouping row has no code text; a grouped code uses 100 in place of 3 and leaves presence and
// occurrences empty. The call also stores the troubleshooting kinds in e.
FilaErrores TFrame_IdentificacionAutomatica::crearFilaError(TErrorDiagnosis_DataCom& e, bool agrupado, bool hijo,
                                                            const TDenOverview& resultado, int32_t idVC, int32_t idVFW,
                                                            bool conAyuda)
{
    FilaErrores fila = agrupado ? std::make_shared<overview::TObjetoGridSimple>(3, QString())
                                : std::make_shared<overview::TObjetoGridSimple>(hijo ? 100 : 3, e.getCodigoError());
    // Description.
    QString d;
    if (agrupado) {
        d = (mensajeErrores("Mensaje_VariosCodError") + QLatin1Char(' ') + e.getCodigoErrorSIMPLE()).trimmed();
    } else {
        // With component text Sensor, long-duration text L and failure text Open, the result is
        // Sensor [L], a line break, a space and Open. The line break depends on the component
        // code, so a fault without one stays on a single line.
        if (!e.getCodComponente().isEmpty())
            d = e.getTextoComponente();
        if (e.getLargaDuracion())
            d += QStringLiteral(" [") + mensajeErrores("Mensaje_LargaDuracion") + QStringLiteral("]");
        if (!e.getTextoFMI().isEmpty() && !e.getCodComponente().isEmpty())
            d += QStringLiteral("\r\n");
        if (!e.getTextoFMI().isEmpty())
            d += QLatin1Char(' ') + e.getTextoFMI();
    }
    fila->addValor(d);
    // Presence and occurrences, as far as the diagnosis action reports them.
    const TAccionPtr accion = resultado.accionDiagnosis;
    const TAdaptadorActiveX* a = adaptadorActiveXHost();
    QString presencia;
    if (!hijo) {
        // Demo status wins over the action: -99 is written whatever the fault says. Otherwise the
        // value is 1 or 0, or stays empty when no action reports presence.
        if (a && a->getFlagDemo() == 1)
            presencia = QStringLiteral("-99");
        else if (accion && accion->getPresencia())
            presencia = e.getPresencia() != 0 ? QStringLiteral("1") : QStringLiteral("0");
    }
    fila->addValor(presencia);
    QString veces;
    if (!hijo)
        veces = (!accion || !accion->getOcurrencia() || e.getOcurrencia() == 0) ? QStringLiteral("--")
                                                                               : QString::number(e.getOcurrencia());
    fila->addValor(veces);
    // The help mark: help for the fault code on the system (the variant ids only for a fault tied to a
    // variant).
    const TDenominacionComercialPtr den = resultado.denComercial;
    // s is set only when den is, which is why the code below uses den after testing s alone.
    const TSistemaPtr s = den ? den->getSistema() : nullptr;
    bool ayuda = false;
    if (!agrupado && s && conAyuda && demoSinErroresAsignados(*s)) {
        // In demo status a system without demo faults of its own offers the help of its main components.
        const IInformacionTecnicaErroresPtr t = informacionTecnicaErrores();
        const TListaPtr componentes =
            t ? t->obtenerComponentesPrincipales(s->getIdSistemaInfo(), den->getModelo(), s->getIdFabricante()) : nullptr;
        ayuda = componentes && !componentes->vacia();
    }
    // Also runs when the demo query found no components, so the fault's own help still counts.
    if (!ayuda && !agrupado && s && conAyuda) {
        const IGestionAyudaPtr g = gestionAyuda();
        const bool variante = e.getRelacionVarianteErrorSistema();
        ayuda = g && g->existeAyudaErrorSistema(s->getId(), den->getModelo(), e.getNTipoDeComponente(),
                                                e.getCodigoNoVisibleError(), e.getCodigoNoVisibleFMI(),
                                                variante ? idVC : -1, variante ? idVFW : -1, -1);
    }
    fila->addValor(agrupado ? QStringLiteral("0") : (ayuda ? QStringLiteral("1") : QStringLiteral("0")));
    // The troubleshooting kinds of the fault code and of its failure mode.
    if (s) {
        // A fault with an ascendant system is looked up under that system; 0 falls back to the
        // unit's own system id.
        const int32_t sistema = e.getSistemaAscendenteError() != 0 ? e.getSistemaAscendenteError() : s->getId();
        if (const IExistenciaInformacionTecnicaPtr x = existenciaInformacionTecnica()) {
            e.setTipoTroubleShootingError(
                x->existeTroubleShooting(sistema, e.getNTipoDeComponente(), e.getCodComponente(), den->getModelo()));
            if (!e.getCodFMI().isEmpty())
                e.setTipoTroubleShootingFmi(x->existeTroubleShooting(sistema, 6, e.getCodFMI(), den->getModelo()));
        }
    }
    return fila;
}

bool TFrame_IdentificacionAutomatica::anadirFilasErrores(const FilaErrores& fila, const TLista& lista,
                                                        const TDenOverview& resultado, int32_t idVC, int32_t idVFW,
                                                        bool conAyuda)
{
    bool conAgrupados = false;
    for (int32_t i = 0; i < lista.numElementos(); ++i) {
        const auto e = lista.getElemento<TErrorDiagnosis_DataCom>(i);
        if (!e)
            continue;
        const TListaPtr codigos = e->getListaErroresMultiples();
        // An empty list of codes already counts for the return value, while the row becomes a
        // grouping one only when the list has entries.
        conAgrupados = conAgrupados || codigos;
        const bool agrupado = codigos && !codigos->vacia();
        const FilaErrores f = crearFilaError(*e, agrupado, false, resultado, idVC, idVFW, conAyuda);
        f->setObjeto(e);
        anadirHijo(fila, f);
        for (int32_t k = 0; agrupado && k < codigos->numElementos(); ++k)
            if (const auto m = codigos->getElemento<TErrorDiagnosis_DataCom>(k)) {
                const FilaErrores c = crearFilaError(*m, false, true, resultado, idVC, idVFW, conAyuda);
                c->setObjeto(m);
                // Grouped codes hang from the grouping row and leave the counter alone: a fault
                // grouping three codes plus one plain fault adds 2 to numErrores.
                f->addChild(c);
            }
        ++numErrores;
    }
    return conAgrupados;
}

// Rows without a fault, such as message rows, return before anything changes. After mostrarEspera
// there is no early return, so cerrarEspera at the end is reached. The unit must be selected
// before seleccionActual is read, because the look-ups use the selected system and model.
void TFrame_IdentificacionAutomatica::seleccionarFilaError(int32_t indice)
{
    const FilaErrores fila = grid_->getObjeto(indice);
    const auto e = fila ? std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(fila->getObjeto()) : nullptr;
    if (!e)
        return;
    TVentanaPrincipal* v = ventana();
    if (v) {
        v->setComponenteVisible(QStringLiteral("RoundButton_Continue"), false);
        v->setComponenteVisible(QStringLiteral("RoundButton_TroubleShooting"), true);
        v->botonera().redimensionarBotonera(IDENTIFICACIONAUTOMATICA);
    }
    const IFormularioPrincipalPtr f = formularioPrincipal();
    if (f)
        f->mostrarEspera(mensajeErrores("Mensaje_Espera"), false);
    // Lets the wait message paint before the look-ups; other queued events can run here too.
    QCoreApplication::processEvents();
    indiceSistemaSeleccionado = indice;
    // The unit of the fault: the first trade-name row above it.
    TDenominacionComercialPtr den;
    for (int32_t i = indice; i >= 0 && !den; --i)
        if (const FilaErrores o = grid_->getObjeto(i))
            den = std::dynamic_pointer_cast<TDenominacionComercial>(o->getObjeto());
    TGestionSeleccion* g = gestionSeleccion();
    if (g && den)
        g->seleccionarDenComercial(den, -1, true);
    tipoAyudaError_ = 0;
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const TSistemaPtr s = sel.SistemaSel;
    if (s && sel.DenComercialSel) {
        const int32_t sistema = e->getSistemaAscendenteError() != 0 ? e->getSistemaAscendenteError() : s->getId();
        const int32_t modelo = sel.DenComercialSel->getModelo();
        if (const IExistenciaInformacionTecnicaPtr x = existenciaInformacionTecnica()) {
            e->setTipoTroubleShootingError(
                x->existeTroubleShooting(sistema, e->getNTipoDeComponente(), e->getCodigoNoVisibleError(), modelo));
            if (!e->getCodFMI().isEmpty())
                e->setTipoTroubleShootingFmi(x->existeTroubleShooting(sistema, 6, e->getCodigoNoVisibleFMI(), modelo));
        }
        if (const IInformacionTecnicaErroresPtr t = informacionTecnicaErrores())
            e->setIdSintomatologia(t->obtenerIdSintomatologiaError(s->getId(), e->getCodigoNoVisibleError()));
    }
    tieneSintomatologia_ = e->getIdSintomatologia() >= 1;
    tieneComunicadoTrouble_ = e->getTroubleShooting();
    const bool sint = e->getSintomatologiaYTroubleShooting();
    const int32_t marca = fila->getValor(4).toInt();
    // The mark contributes 1 and sint contributes 2: mark 1 with sint gives 3, mark 0 with sint
    // gives 2, and mark 0 without it gives 0, which leaves the button disabled unless there is
    // additional information.
    tipoAyudaError_ = marca == 0 ? (sint ? 2 : 0) : (sint ? 3 : 1);
    tieneInfoAdicional_ = e->getInfoAdicional() && !e->getInfoAdicional()->vacia();
    if (v)
        v->setComponenteHabilitado(QStringLiteral("RoundButton_TroubleShooting"), tieneInfoAdicional_ || tipoAyudaError_ >= 1);
    if (f)
        f->cerrarEspera();
}

// The variant ids are read once and used for all results of the call, with -1 for none. With
// answers 1, 2 and 1 the second is skipped, so the branch for 2 is reached only when no unit was
// identified. A result whose unit has no row in the grid is passed over.
void TFrame_IdentificacionAutomatica::mostrarResultadosTipoSistema(const std::vector<TDenOverviewPtr>& resultados)
{
    const int32_t idVC = TFDiagDATA_COM::instancia() ? idVariante(TFDiagDATA_COM::getVarianteContenido()) : -1;
    const int32_t idVFW = TFDiagDATA_COM::instancia() ? idVariante(TFDiagDATA_COM::getVarianteFW()) : -1;
    const bool soloIdentificados = std::any_of(resultados.begin(), resultados.end(),
                                               [](const TDenOverviewPtr& r) { return r && r->ident == 1; });
    // The index is searched afresh because rows added for earlier units may have moved this one.
    // The cast is not tested, since the rows passed in come from obtenerFilaDenComercial and hold
    // a trade name.
    auto expandir = [&](const FilaErrores& fila) {
        int32_t indice = -1;
        obtenerFilaDenComercial(std::dynamic_pointer_cast<TDenominacionComercial>(fila->getObjeto())->getId(), &indice);
        grid_->expandirObjetoDenComercial(indice);
        grid_->updateObjetosTopRowConErrores();
    };
    auto mensajeFila = [&](const FilaErrores& fila, const char* clave) {
        anadirHijo(fila, std::make_shared<overview::TObjetoGridSimple>(3, mensajeErrores(clave)));
    };
    for (const TDenOverviewPtr& r : resultados) {
        if (!r || !r->denComercial || (soloIdentificados && r->ident != 1))
            continue;
        const FilaErrores fila = obtenerFilaDenComercial(r->denComercial->getId());
        if (!fila)
            continue;
        if (r->ident == 2) {
            mensajeFila(fila, "Mensaje_ErrorDesconocidoOverview");
            expandir(fila);
            vistaOverview_ = true;
            continue;
        }
        // The erase result decides which reading is shown: 253, 251 and 255 take errores, 1 takes
        // erroresAct. Other values, including the default 0, leave no list and lead to the message
        // row below.
        TListaPtr lista;
        if (r->borrado == 253 || r->borrado == 251 || r->borrado == 255)
            lista = r->errores;
        else if (r->borrado == 1)
            lista = r->erroresAct;
        if (!lista) {
            mensajeFila(fila, "Mensaje_ErrorDesconocidoOverview2");
            expandir(fila);
            continue;
        }
        fila->setValor(2, QString::number(lista->numElementos()));
        bool ok = false;
        // Value 3 of a system row is an index into sistemasAux, with -1 for none. With 1 and two
        // entries the heading names the second; text that is no number, an index out of range or
        // an empty fault list adds no heading.
        const int32_t aux = fila->getValor(3).toInt(&ok);
        if (lista->numElementos() > 0 && fila->getValor(3) != QLatin1String("-1") && ok && sistemasAux && aux >= 0 &&
            aux < sistemasAux->numElementos()) {
            auto elegido = sistemasAux->getElemento<TDenominacionComercial>(aux);
            auto cabecera = std::make_shared<overview::TObjetoGridSimple>(
                0, QStringLiteral("* ") + mensajeErrores("Mensaje_ErroresObtenidos") + QLatin1Char(' ') +
                       (elegido ? elegido->getNombre() : QString()));
            cabecera->setColorEspecial(true);
            anadirHijo(fila, cabecera);
        }
        const bool conAgrupados = anadirFilasErrores(fila, *lista, *r, idVC, idVFW, true);
        fila->addValor(conAgrupados ? QStringLiteral("-1") : QStringLiteral("0"));
        // The flag is only raised in this method, never cleared: an empty memory leaves it as it
        // was.
        if (lista->numElementos() > 0)
            vistaOverview_ = true;
        else
            mensajeFila(fila, "Mensaje_NoErrores");
        // Comes last so that the unit's new rows exist when it is expanded.
        expandir(fila);
    }
}

} // namespace korvex
