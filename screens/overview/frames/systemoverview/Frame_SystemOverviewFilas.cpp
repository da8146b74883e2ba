// The rows of the overview grid built from the outcomes of one system type: a system row per shown
// outcome under its type row, a fault row per fault under the system (the codes of a multiple-code fault
// one level deeper), and message rows where no fault list exists; after an erase run the faults read
// again under the existing system rows.
#include "screens/overview/frames/systemoverview/Frame_SystemOverview.h"
#include "screens/overview/frames/ApoyoOverview.h"

#include "screens/diagnosis/diagnosis/Frame_Diagnosis.h"

#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/types/OpcionError.h"
#include "foundation/types/Sistema.h"
#include "techinfo/services/ExistenciaInformacionTecnica.h"
#include "techinfo/services/GestionAyuda.h"

namespace korvex {

using FilaGrid = overview::TObjetoGridSimple;
using FilaGridPtr = overview::TObjetoGridSimplePtr;

namespace {

// Builds the grid rows of a system type from its outcomes. mostrarResultadosTipoSistema filters
// them, makes a system row for each one shown and lets anadirFilasErrores hang the fault rows
// below it, made by a runtime or a classic builder according to the fault's class.
// mostrarResultadosBorrado works later on those same rows, found again by trade name id, so it
// needs the first display to have run. Building a row also writes the troubleshooting kinds into
// the fault object, which the row then carries.
const QString kCrLf = QStringLiteral("\r\n");

// Returns the default when there is no engine or the call throws, so a failed question to the
// engine does not stop a row from being built. T comes from the default alone, which is why
// callers pass one of the exact type.
template <class F, class T> T delMotor(F&& f, T porDefecto)
{
    if (!TFDiagDATA_COM::instancia())
        return porDefecto;
    try {
        return f();
    } catch (...) {
        return porDefecto;
    }
}

// Keeps the order and leaves out elements of other classes; a null list gives an empty vector.
std::vector<TErrorDiagnosis_DataComPtr> erroresDataCom(const TListaPtr& lista)
{
    std::vector<TErrorDiagnosis_DataComPtr> r;
    for (int32_t i = 0; lista && i < lista->numElementos(); ++i)
        if (auto e = std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(lista->getElemento(i)))
            r.push_back(e);
    return r;
}

// "-1" when a runtime fault of the list has a multiple-code list (even an empty one), else "0".
QString marcaMultiple(const TListaPtr& lista)
{
    for (const TErrorDiagnosis_DataComPtr& e : erroresDataCom(lista))
        if (e->getListaErroresMultiples())
            return QStringLiteral("-1");
    return QStringLiteral("0");
}

// 0 stands for no system.
int32_t idSistemaDe(const TDenComercialOverview& r)
{
    return r.denComercial && r.denComercial->getSistema() ? r.denComercial->getSistema()->getId() : 0;
}

int32_t modeloDe(const TDenComercialOverview& r)
{
    return r.denComercial ? r.denComercial->getModelo() : -1;
}

// Without a system the information service is not asked and the answer is false.
bool tieneComponentesPrincipales(const TDenComercialOverview& r)
{
    const TSistemaPtr s = r.denComercial ? r.denComercial->getSistema() : nullptr;
    return s && existeInformacionTecnica([&](IExistenciaInformacionTecnica& x) {
               return x.existenComponentes(s->getIdSistemaInfo(), modeloDe(r), s->getIdFabricante());
           });
}

// Gives 0 without the service. Both row builders pass 6 as ntipo when they ask about the FMI code
// instead of the component.
int32_t troubleShooting(int32_t sistema, int32_t ntipo, const QString& codigo, int32_t modelo)
{
    const IExistenciaInformacionTecnicaPtr x = existenciaInformacionTecnica();
    return x ? x->existeTroubleShooting(sistema, ntipo, codigo, modelo) : 0;
}

QString flag(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

bool TFrame_SystemOverview::esErrorAyudaFija(const TErrorDiagnosis& e)
{
    // The catalogue's one fault that counts as having help whenever the system has main components, as on
    // the fault-code screen.
    using F = TErrorAyudaFija;
    // All six properties must match; a fault without component or type fails here before its id is
    // read.
    return e.getNumError() == F::kNumError && e.getComponente() && e.getComponente()->getId() == F::kIdComponente &&
           e.getTipo() && e.getTipo()->getId() == F::kIdTipo && e.getNTipoDeComponente() == F::kNTipoDeComponente &&
           e.getTipoDeComponente() == QLatin1String(F::kTipoDeComponente) && e.getFMI() == QLatin1String(F::kFMI);
}

// Adds the values in a fixed order: text, presence, occurrence, help. A multiple fault gets one
// general row and a child row per code. The children are built with multiple false, so the
// recursion ends one level down, and with hijo true, which leaves their presence and occurrence
// empty.
FilaGridPtr TFrame_SystemOverview::crearFilaErrorDataCom(const TDenComercialOverview& r, const TErrorDiagnosis_DataComPtr& e,
                                                          bool multiple, bool hijo) const
{
    FilaGridPtr fila = multiple ? std::make_shared<FilaGrid>(kFilaError, QString())
                                : std::make_shared<FilaGrid>(hijo ? kFilaCodigo : kFilaError, e->getCodigoError());
    QString texto;
    if (multiple) {
        // The trim removes the separating blank when the simple code is empty.
        texto = (apoyoOverview::mensaje("Mensaje_VariosCodError") + QLatin1Char(' ') + e->getCodigoErrorSIMPLE()).trimmed();
    } else {
        if (!e->getCodComponente().isEmpty())
            texto = e->getTextoComponente();
        if (e->getLargaDuracion())
            texto += QStringLiteral(" [") + apoyoOverview::mensaje("Mensaje_LargaDuracion") + QStringLiteral("]");
        // The break is added only between two parts: component X with FMI text Y gives X, a line
        // break, a blank and Y, while a fault without a component code gets just the blank and Y.
        if (!e->getTextoFMI().isEmpty() && !e->getCodComponente().isEmpty())
            texto += kCrLf;
        if (!e->getTextoFMI().isEmpty())
            texto += QLatin1Char(' ') + e->getTextoFMI();
    }
    fila->addValor(texto);
    const bool demo = apoyoOverview::modoDemo();
    // Stays empty for a child code and when the action cannot report presence, so unknown is not
    // shown as 0. Demo mode always uses -99 for a main row.
    QString presencia;
    if (!hijo) {
        if (demo)
            presencia = QStringLiteral("-99");
        else if (r.accionDiagnosis && r.accionDiagnosis->getPresencia())
            presencia = e->getPresencia() != 0 ? QStringLiteral("1") : QStringLiteral("0");
    }
    fila->addValor(presencia);
    QString ocurrencia;
    // A count of 0 is shown as "--", just like an action that reports no counts; a count of 3
    // gives "3".
    if (!hijo)
        ocurrencia = !r.accionDiagnosis || !r.accionDiagnosis->getOcurrencia() || e->getOcurrencia() == 0
                         ? QStringLiteral("--")
                         : QString::number(e->getOcurrencia());
    fila->addValor(ocurrencia);
    // The general row of a multiple fault keeps 0; help is looked up for each of its codes in
    // their own rows.
    bool ayuda = false;
    if (!multiple) {
        const int32_t sistema = idSistemaDe(r);
        // In demo mode a system without demo faults of its own has help as soon as it has main
        // components. The default true makes an engine failure skip this shortcut and use the
        // normal lookup below.
        if (demo && !delMotor([&] { return TFDiagDATA_COM::tieneAsignadosErroresModoDemo(sistema); }, true))
            ayuda = tieneComponentesPrincipales(r);
        if (!ayuda)
            if (const IGestionAyudaPtr g = gestionAyuda()) {
                const bool variante = e->getRelacionVarianteErrorSistema();
                const TVarianteDataComPtr vc = delMotor([] { return TFDiagDATA_COM::getVarianteContenido(); }, TVarianteDataComPtr());
                const TVarianteDataComPtr vfw = delMotor([] { return TFDiagDATA_COM::getVarianteFW(); }, TVarianteDataComPtr());
                // The variant ids narrow the lookup only for a fault tied to a variant; otherwise,
                // or when the engine has no variant, -1 is passed.
                ayuda = g->existeAyudaErrorSistema(sistema, modeloDe(r), e->getNTipoDeComponente(), e->getCodigoNoVisibleError(),
                                                   e->getCodigoNoVisibleFMI(), variante && vc ? vc->getId() : -1,
                                                   variante && vfw ? vfw->getId() : -1, -1);
            }
    }
    fila->addValor(flag(ayuda));
    // A fault inherited from another system is looked up there: ascendant 0 uses the system of the
    // outcome, any other value replaces it.
    const int32_t s = e->getSistemaAscendenteError() != 0 ? e->getSistemaAscendenteError() : idSistemaDe(r);
    e->setTipoTroubleShootingError(troubleShooting(s, e->getNTipoDeComponente(), e->getCodComponente(), modeloDe(r)));
    if (!e->getCodFMI().isEmpty())
        e->setTipoTroubleShootingFmi(troubleShooting(s, 6, e->getCodFMI(), modeloDe(r)));
    // obtenerValores later reads the fault from here and not from the texts of the row.
    fila->setObjeto(e);
    if (multiple)
        for (const TErrorDiagnosis_DataComPtr& c : erroresDataCom(e->getListaErroresMultiples()))
            fila->addChild(crearFilaErrorDataCom(r, c, false, true));
    return fila;
}

// Adds its values in the same order as the runtime builder, so both kinds of fault share the
// grid's columns. Classic faults have no child rows.
FilaGridPtr TFrame_SystemOverview::crearFilaErrorClasico(const TDenComercialOverview& r, const TErrorDiagnosisPtr& e) const
{
    QString texto;
    if (const TOpcionErrorPtr c = e->getComponente())
        for (const QString& t : c->getEtiquetas())
            texto += QLatin1Char(' ') + t;
    if (e->getTipo() && e->getComponente())
        texto += kCrLf;
    if (const TOpcionErrorPtr t = e->getTipo())
        for (const QString& et : t->getEtiquetas())
            texto += QLatin1Char(' ') + et;
    auto fila = std::make_shared<FilaGrid>(kFilaError, e->getCodigoError());
    fila->addValor(texto);
    fila->addValor(apoyoOverview::modoDemo() ? QStringLiteral("-99") : QString::number(e->getPresencia()));
    const QString oc = e->getOcurrencia();
    // Occurrence is text on this road; "-1" and "--" both mean no count, and other texts are shown
    // as they are.
    fila->addValor(oc == QLatin1String("-1") || oc == QLatin1String("--") ? QStringLiteral("--") : oc);
    const int32_t sistema = idSistemaDe(r);
    e->setTipoTroubleShootingError(troubleShooting(sistema, e->getNTipoDeComponente(), e->getTipoDeComponente(), modeloDe(r)));
    if (!e->getFMI().isEmpty())
        e->setTipoTroubleShootingFmi(troubleShooting(sistema, 6, e->getFMI(), modeloDe(r)));
    // The fixed fault needs only main components to count as having help; when that fails, the
    // normal lookup still decides.
    bool ayuda = esErrorAyudaFija(*e) && tieneComponentesPrincipales(r);
    if (!ayuda)
        if (const IGestionAyudaPtr g = gestionAyuda())
            ayuda = g->existeAyudaErrorSistema(sistema, modeloDe(r), e->getNTipoDeComponente(), e->getTipoDeComponente(),
                                               e->getFMI(), e->getIdVarianteContenido(), e->getidVarianteFW(), -1);
    fila->addValor(flag(ayuda));
    fila->setObjeto(e);
    return fila;
}

// lista must not be null; both callers test it first. Value 1 of the system row receives the size
// of the list and value 2 the multiple mark, while numErrores grows by one per row added, so a
// multiple fault with four codes counts once.
void TFrame_SystemOverview::anadirFilasErrores(const FilaGridPtr& filaSistema, const TDenComercialOverview& r,
                                               const TListaPtr& lista)
{
    filaSistema->setValor(1, QString::number(lista->numElementos()));
    for (int32_t i = 0; i < lista->numElementos(); ++i) {
        const TObjectPtr o = lista->getElemento(i);
        FilaGridPtr fila;
        if (const auto e = std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(o)) {
            const TListaPtr m = e->getListaErroresMultiples();
            // A multiple list that exists but is empty gives a plain fault row, although
            // marcaMultiple still answers "-1" for it.
            fila = crearFilaErrorDataCom(r, e, m && !m->vacia(), false);
        } else if (const auto c = std::dynamic_pointer_cast<TErrorDiagnosis>(o)) {
            fila = crearFilaErrorClasico(r, c);
        }
        if (!fila)
            continue;
        filaSistema->addChild(fila);
        ++numErrores;
    }
    // This row gets no fault object, so obtenerValores writes no error element for it.
    if (lista->vacia())
        filaSistema->addChild(std::make_shared<FilaGrid>(kFilaError, apoyoOverview::mensaje("Mensaje_NoErrores")));
    filaSistema->setValor(2, marcaMultiple(lista));
}

namespace {

// The results shown of a group: with one identified, only the identified (and, outside an erase run, those
// whose second identification failed); otherwise all.
std::vector<TDenComercialOverviewPtr> resultadosMostrados(const TLista& resultados, bool borrado)
{
    std::vector<TDenComercialOverviewPtr> todos;
    bool alguno1 = false;
    for (int32_t i = 0; i < resultados.numElementos(); ++i)
        if (auto r = std::dynamic_pointer_cast<TDenComercialOverview>(resultados.getElemento(i))) {
            todos.push_back(r);
            alguno1 |= r->ident == 1;
        }
    // The filter can start only after the whole list has been seen, as the identified outcome may
    // come last. Idents 3, 1, 4 leave 1 and 4 in a normal run and just 1 in an erase run; idents
    // 3, 3 are both kept.
    if (!alguno1)
        return todos;
    std::vector<TDenComercialOverviewPtr> r;
    for (const auto& x : todos)
        if (x->ident == 1 || (!borrado && x->ident == 4))
            r.push_back(x);
    return r;
}

QString referenciaDe(const TDenComercialOverview& r)
{
    // The comma follows every reference, so the lists can be extended by plain appending: 12 and
    // then 15 give "12,15,".
    const TSistemaPtr s = r.denComercial ? r.denComercial->getSistema() : nullptr;
    return s ? QString::number(s->getReferencia()) + QLatin1Char(',') : QString();
}

} // namespace

// Adds one row per shown outcome under filaTipo. The ident decides its form: 1 and 3 carry faults,
// 5 has a message only, 4 is a not identified row, and other values are skipped.
void TFrame_SystemOverview::mostrarResultadosTipoSistema(const TLista& resultados, const FilaGridPtr& filaTipo,
                                                         int32_t indiceTipo)
{
    if (!filaTipo)
        return;
    for (const TDenComercialOverviewPtr& r : resultadosMostrados(resultados, false)) {
        if (!r->denComercial)
            continue;
        const QString nombre = r->denComercial->getNombre();
        FilaGridPtr fila;
        if (r->ident == 1 || r->ident == 3) {
            // An unknown reference enters both lists: here with the identified ones and below in
            // refDesconocidas_.
            refIdentificadas_ += referenciaDe(*r);
            if (r->ident == 3) {
                fila = std::make_shared<FilaGrid>(kFilaSistema,
                                                  nombre + QStringLiteral(" - ") + apoyoOverview::mensaje("mensaje_ReferenciaECUDes"));
                fila->setColorEspecial(true);
                refDesconocidas_ += referenciaDe(*r);
            } else {
                fila = std::make_shared<FilaGrid>(kFilaSistema, nombre);
            }
            // buscarFilaDenComercial finds the row again through this object after an erase.
            fila->setObjeto(r->denComercial);
            // A null list means that the faults could not be read and gives a message row, while
            // an empty list goes to anadirFilasErrores and is shown as no faults. With listar set,
            // neither is added.
            if (r->errores && !r->listar) {
                anadirFilasErrores(fila, *r, r->errores);
            } else if (!r->listar) {
                fila->addChild(std::make_shared<FilaGrid>(kFilaError, apoyoOverview::mensaje("Mensaje_ErrorDesconocidoOverview2")));
                fila->setValor(1, QStringLiteral("0"));
            }
        } else if (r->ident == 5) {
            fila = std::make_shared<FilaGrid>(kFilaSistema, nombre);
            fila->setObjeto(r->denComercial);
            fila->addChild(std::make_shared<FilaGrid>(kFilaError, apoyoOverview::mensaje("Mensaje_ErrorDesconocidoOverview2")));
            fila->setValor(1, QStringLiteral("0"));
        } else if (r->ident == 4) {
            // No trade name is attached, so an erase run does not find this row.
            fila = std::make_shared<FilaGrid>(kFilaNoIdentificado,
                                              nombre + QStringLiteral(" - ") + apoyoOverview::mensaje("mensaje_NoIdentificado"));
            fila->setColorEspecial(true);
        } else {
            continue;
        }
        // The row is complete, children included, before it is hung under its type and the grid is
        // told about it.
        filaTipo->addChild(fila);
        grid_->cambiarEstadoObjectoSeleccionadoNewDinamico(indiceTipo, fila, false);
        grid_->updateObjetosTopRow(fila);
    }
}

// Compares ids and not pointers, so another object for the same trade name still matches. Rows
// carrying a fault or nothing fail the cast and are passed over; -1 means not found.
int32_t TFrame_SystemOverview::buscarFilaDenComercial(int32_t idDenComercial) const
{
    for (int32_t i = 0; i < grid_->countObjetos(); ++i) {
        const FilaGridPtr f = grid_->getObjeto(i);
        const auto d = f ? std::dynamic_pointer_cast<TDenominacionComercial>(f->getObjeto()) : nullptr;
        if (d && d->getId() == idDenComercial)
            return i;
    }
    return -1;
}

// Adds the faults that remain after an erase run to the rows already in the grid. Outcomes that
// have no row there are skipped.
void TFrame_SystemOverview::mostrarResultadosBorrado(const TLista& resultados)
{
    for (const TDenComercialOverviewPtr& r : resultadosMostrados(resultados, true)) {
        if ((r->ident != 1 && r->ident != 3) || !r->denComercial)
            continue;
        const int32_t indice = buscarFilaDenComercial(r->denComercial->getId());
        const FilaGridPtr fila = grid_->getObjeto(indice);
        if (!fila)
            continue;
        TListaPtr lista;
        // The first reading still holds when nothing was erased (-3, -5), when the erase gave -1,
        // and for classic outcomes. After a successful erase (1) the second reading replaces it.
        // Other codes, such as -4, leave lista null and lead to the message row.
        if (r->borrado == -3 || r->borrado == -5 || r->borrado == -1 || r->esViejo)
            lista = r->errores;
        else if (r->borrado == 1)
            lista = r->erroresAct;
        if (lista && !r->listar)
            anadirFilasErrores(fila, *r, lista);
        else if (!r->listar)
            fila->addChild(std::make_shared<FilaGrid>(kFilaError, apoyoOverview::mensaje("Mensaje_ErrorDesconocidoOverview2")));
    }
    // One refresh after all rows are changed, not one per system.
    grid_->updateObjetos();
}

} // namespace korvex
