/*
 * Lists the systems a scan found present as a tree of system types, systems and groups, and turns
 * a click on a system into the current selection. cargarFrame clears the state and lets
 * cargarSistemasDetectados rebuild the rows from the selection manager, gathering the detected
 * references on the way. Each system row carries its trade name as its object; the click handler
 * reads it back to select the system, and the double click then presses Continue. obtenerValores
 * walks the rows of the grid itself, so it reports what was last loaded. The finished flag becomes
 * true only after a complete fill, so a load that breaks off leaves it false.
 */
#include "screens/overview/frames/systemscan/Frame_SystemScan.h"
#include "screens/overview/frames/ApoyoOverview.h"

#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "catalogue/selection/SistemaPresente.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Sistema.h"
#include "foundation/types/TipoSistema.h"
#include "foundation/utils/Unit_Utils.h"

#include <QResizeEvent>

namespace korvex {

namespace {

// Used twice and must agree: as the header's caption height and as the offset that keeps the grid
// below it.
constexpr int kAltoCabeceraScan = 36;

// The fault count of a present system, "--" while none is known.
QString numErrores(const TDenominacionComercial& den)
{
    // The cast gives null for a system that is not a present one, and a negative count means not
    // known; both show "--". A count of 0 is a real result and shows "0".
    const auto p = std::dynamic_pointer_cast<TSistemaPresente>(den.getSistema());
    return p && p->getNErrores() >= 0 ? QString::number(p->getNErrores()) : QStringLiteral("--");
}

} // namespace

TFrame_SystemScan::TFrame_SystemScan(QWidget* owner) : TFrameListaHost(QLatin1String(kClase), owner)
{
    resize(782, 422);
    const TInforAplicacion info = apoyoOverview::informacion();
    cabecera_ = apoyoOverview::vestirPantalla(this, "NxHeaderPanel_SystemScan", kAltoCabeceraScan);
    cabecera_->setCaption(apoyoOverview::mensaje("Mensaje_SistemasDetectados"));
    grid_ = crearListaPlantilla(cabecera_, QStringLiteral("ListGridSimple_SystemScan"));
    grid_->setEfectoArbol(true);
    grid_->setLineasArbol(false);
    grid_->setShowIconRoot(true);
    grid_->setOpenRootSimpleClick(true);
    grid_->setMultiSelect(false);
    grid_->setFocusColor(info.colorAzul75);
    // Two equal parent styles, as many as the tree has parent levels: type rows and the group rows
    // under them.
    for (int i = 0; i < 2; ++i)
        grid_->anadirEstiloPadre(std::make_shared<TParentStyle>(info.colorGray150, info.colorGray20, info.colorGray20, true, true));
    // The first column takes the name given to a row's constructor, the second the fault count (or
    // empty text) added with addValor, so each row must add its values in this order.
    grid_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
    grid_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcTamanoFijo, 5, 40));
    grid_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_SystemScanClick(); };
    grid_->OnDblClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_SystemScanDblClick(); };
}

TVentanaPrincipal* TFrame_SystemScan::ventana() const
{
    return pantallas::ventana(this);
}

// Returns -1 when the fill throws; terminado then stays false, while references gathered before
// the exception remain. Continue ends disabled on both paths, because a load chooses no system:
// only a click on a system row does.
int32_t TFrame_SystemScan::cargarFrame()
{
    terminado = false;
    refDetectadas_.clear();
    grid_->borrarObjetos();
    pantallas::habilitar(this, "RoundButton_TroubleShooting", false);
    try {
        cargarSistemasDetectados();
    } catch (...) {
        pantallas::habilitar(this, "RoundButton_Continue", false);
        return -1;
    }
    pantallas::habilitar(this, "RoundButton_Continue", false);
    return 1;
}

void TFrame_SystemScan::cargarSistemasDetectados()
{
    pantallas::habilitar(this, "RoundButton_Continue", false);
    TGestionSeleccion* s = gestionSeleccion();
    // Without a selection manager tipos is null and the loop does not run, so s is dereferenced in
    // it only when it exists.
    const TListaPtr tipos = s ? s->obtenerTiposSistemas(true) : nullptr;
    grid_->borrarObjetos();
    for (int32_t i = 0; tipos && i < tipos->numElementos(); ++i) {
        const auto tipo = std::dynamic_pointer_cast<TTipoSistema>(tipos->getElemento(i));
        if (!tipo || tipo->getId() == kTipoExcluido)
            continue;
        const TListaPtr presentes = s->obtenerDenominacionesComercialesPresentes(tipo->getId());
        if (!presentes || presentes->vacia())
            continue;
        auto filaTipo = std::make_shared<TObjetoGridSimple>(kFilaTipo, tipo->getNombre());
        filaTipo->addValor(QString());
        filaTipo->setObjeto(tipo);
        for (int32_t k = 0; k < presentes->numElementos(); ++k) {
            const auto den = std::dynamic_pointer_cast<TDenominacionComercial>(presentes->getElemento(k));
            const TSistemaPtr sistema = den ? den->getSistema() : nullptr;
            if (!sistema)
                continue;
            // Gathered before the row is built, so a system that gets no row below still counts as
            // detected. References 12 and 40 give "12,40,".
            refDetectadas_ += QString::number(sistema->getReferencia()) + QLatin1Char(',');
            // Below 1 the system gets a plain row. From 1 up it becomes a group, but only under
            // the type kTipoAgrupacion; under another type it gets no row.
            if (sistema->getTipoSistemaAListar() < 1) {
                auto fila = std::make_shared<TObjetoGridSimple>(kFilaSistema, den->getNombre());
                fila->addValor(numErrores(*den));
                fila->setObjeto(den);
                filaTipo->addChild(fila);
            } else if (tipo->getId() == kTipoAgrupacion) {
                auto grupo = std::make_shared<TObjetoGridSimple>(kFilaGrupo, den->getNombre());
                grupo->addValor(QString());
                if (const TListaPtr propias = den->getDenComerciales()) {
                    // The sort runs on a local list, not on the one the trade name handed out.
                    TLista ordenadas;
                    for (int32_t j = 0; j < propias->numElementos(); ++j)
                        ordenadas.setElemento(propias->getElemento(j));
                    ordenadas.ordenarOpcionesPorNombre();
                    for (int32_t j = 0; j < ordenadas.numElementos(); ++j)
                        if (const auto d = std::dynamic_pointer_cast<TDenominacionComercial>(ordenadas.getElemento(j))) {
                            auto fila = std::make_shared<TObjetoGridSimple>(kFilaSistemaGrupo, d->getNombre());
                            fila->addValor(numErrores(*d));
                            fila->setObjeto(d);
                            grupo->addChild(fila);
                        }
                }
                filaTipo->addChild(grupo);
            }
        }
        // A type whose systems all fell through the checks above would be an empty heading, so it
        // is left out.
        if (!filaTipo->objetosHijos.empty())
            grid_->anadirObjeto(filaTipo, true, -1);
    }
    grid_->updateObjetos();
    grid_->setItemIndex(0);
    // Reached only when nothing above threw; this is what systemScanTerminado reports.
    terminado = true;
}

// Only system rows, alone or inside a group, carry a trade name. For a type row, a group row or no
// row, den is null and Continue is switched off, so an earlier choice cannot be continued by
// mistake.
void TFrame_SystemScan::ListGridSimple_SystemScanClick()
{
    pantallas::habilitar(this, "RoundButton_SystemData", false);
    const TObjetoGridSimplePtr fila = grid_->getObjeto(grid_->ItemIndex());
    const auto den = fila && (fila->getId() == kFilaSistema || fila->getId() == kFilaSistemaGrupo)
                         ? std::dynamic_pointer_cast<TDenominacionComercial>(fila->getObjeto())
                         : nullptr;
    if (!den) {
        pantallas::habilitar(this, "RoundButton_Continue", false);
        return;
    }
    TVentanaPrincipal* v = ventana();
    // The scan's multiplexer parameter is the connection of the system chosen.
    const QString parametro = v ? v->getParamMultiplxSystemScan() : QString();
    apoyoOverview::seleccionarDenComercial(this, *den, &parametro);
}

void TFrame_SystemScan::ListGridSimple_SystemScanDblClick()
{
    // Relies on the click handler for the state of Continue: where that left the button disabled,
    // as on a type row, the double click does nothing.
    TVentanaPrincipal* v = ventana();
    if (v && v->componenteHabilitado(QStringLiteral("RoundButton_Continue")))
        if (auto* b = v->findChild<Unit_ImageButton::TImageButton*>(QStringLiteral("RoundButton_Continue")))
            b->Click();
}

QString TFrame_SystemScan::obtenerValores()
{
    const QString noSistema = apoyoOverview::mensaje("Mensaje_NoSistema");
    // Remembers between rows which elements are open, so the loop only announces types and
    // systems; cerrarTodo must come before the closing root tag.
    apoyoOverview::TElementosAbiertos abiertos;
    QString x = QStringLiteral("<systemTypes>");
    // Data rows start after the fixed ones: with 1 fixed row and 4 objects, i runs from 1 to 4.
    // Rows other than types and plain systems add nothing to the text.
    for (int32_t i = grid_->FixedRows(); i < grid_->FixedRows() + grid_->countObjetos(); ++i) {
        const TObjetoGridSimplePtr fila = grid_->getObjeto(i);
        if (!fila)
            break;
        if (fila->getId() == kFilaTipo)
            x += abiertos.abrirTipo(fila->getValor(0));
        else if (fila->getId() == kFilaSistema)
            // Its faults are not listed: the fault list closes at once.
            x += fila->getValor(0) == noSistema ? abiertos.sistemaVacio()
                                                : abiertos.abrirSistema(fila->getValor(0), fila->getValor(1)) +
                                                      abiertos.cerrarErrores();
    }
    x += abiertos.cerrarTodo();
    return x + QStringLiteral("</systemTypes>");
}

// Empties the list only; terminado and the detected references keep their values until the next
// cargarFrame.
void TFrame_SystemScan::resetearFrame()
{
    grid_->borrarObjetos();
    grid_->updateObjetos();
}

TDiagnosisStringGrid* TFrame_SystemScan::gridHost() const
{
    return grid_;
}

void TFrame_SystemScan::filaActualHost(int32_t index)
{
    grid_->setItemIndex(index);
}

void TFrame_SystemScan::resizeEvent(QResizeEvent* e)
{
    TFrameListaHost::resizeEvent(e);
    // The grid is sized from the header, so the header comes first. At 782 x 422 the header gets
    // 772 x 412 and the grid 768 x 372 at (2, 38). The lower limit of 0 keeps a tiny frame from
    // producing negative sizes.
    cabecera_->SetBounds(5, 5, std::max(0, width() - 10), std::max(0, height() - 10));
    grid_->setGeometry(2, kAltoCabeceraScan + 2, std::max(0, cabecera_->width() - 4),
                       std::max(0, cabecera_->height() - kAltoCabeceraScan - 4));
}

void registrarFrame_SystemScan()
{
    // The check makes a repeated call harmless: the class is registered once, however often this
    // runs.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_SystemScan::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_SystemScan::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_SystemScan(owner); });
}

namespace {
// Its initialiser runs during static initialisation, so the class registers itself without a call
// from elsewhere.
const bool kRegistradoSystemScan = [] {
    registrarFrame_SystemScan();
    return true;
}();
} // namespace

} // namespace korvex
