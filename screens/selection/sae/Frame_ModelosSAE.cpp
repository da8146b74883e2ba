/*
 * Shows a two-level tree, manufacturers as parents and trade names as children, and turns a click
 * on a trade name into the current system choice. cargarFrame builds the tree and stores the
 * reason for showing it in info_; a click keeps the row in sistemaGrid_ and enables Continue. For
 * reasons 1 to 5 the click also passes the trade name to the selection manager and refreshes the
 * flow flags for technical data and wiring diagrams. The button column works apart from this: it
 * opens a picture without changing the choice.
 */
#include "screens/selection/sae/Frame_ModelosSAE.h"

#include "mainwindow/form/ApoyoPantallas.h"

#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioPrincipal.h"
#include "techinfo/services/GestionAyuda.h"
#include "techinfo/services/InfoTecnicaSeleccion.h"

#include "catalogue/queries/FabricanteSAE.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Sistema.h"

#include <QResizeEvent>

namespace korvex {

TFrame_ModelosSAE::TFrame_ModelosSAE(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(782, 422);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    cabecera_ = new THeaderPanel(this);
    cabecera_->setObjectName(QStringLiteral("NxHeaderPanel_Model"));
    cabecera_->setCaption(pantallas::mensaje(QStringLiteral("Mensaje_IdentificarSistema")));
    pantallas::vestirCabecera(cabecera_);
    lista_ = pantallas::nuevaLista(cabecera_, "ListGridSimple_Model");
    lista_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, 0));
    const QImage info = pantallas::bitmap(QStringLiteral("BTNInfoDatoTecnico"));
    // The button column is as wide as its icon plus 10 pixels, while the name column before it is
    // the adjusting one. Its index, 1, is what the button handler checks.
    lista_->anadirColumna(std::make_shared<TColumna>(QString(), acCentrar, tcBoton, 0, info.width() + 10, info));
    TConfiguracion* h = TConfiguracion::instancia();
    // Without a configuration object the colours come from a default-constructed TInforAplicacion.
    const TInforAplicacion t = h ? h->obtenerInforAplicacion() : TInforAplicacion();
    lista_->anadirEstiloPadre(std::make_shared<TParentStyle>(t.ColorFuente, t.ColorGrid1, t.ColorOtherGrid1, true, true));
    lista_->anadirEstiloPadre(std::make_shared<TParentStyle>(t.ColorFuente, 0xFFFFFF, 0xFFFFFF, true, false));
    lista_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_ModelClick(); };
    lista_->OnClickButton = [this](TListGridSimple* s, TObject* o, int32_t c) { ListGridSimple_ModelClickButton(s, o, c); };
    // This matches the 782 x 422 set above less a 5-pixel margin on each side. The list gets its
    // geometry in resizeEvent, which Qt delivers before the frame is first shown.
    cabecera_->setGeometry(5, 5, 772, 412);
}

void TFrame_ModelosSAE::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    cabecera_->setGeometry(5, 5, std::max(0, width() - 10), std::max(0, height() - 10));
    const int s = cabecera_->HeaderSize();
    lista_->setGeometry(1, s, std::max(0, cabecera_->width() - 2), std::max(0, cabecera_->height() - s - 1));
}

int32_t TFrame_ModelosSAE::cargarFrame(const TListaPtr& fabricantes, const TListaPtr& denComerciales, bool botonView,
                                       int32_t info)
{
    lista_->borrarObjetos();
    // The remembered row belongs to the tree just cleared, so it is dropped with it; sistemaGrid
    // answers null until a trade name is clicked again.
    sistemaGrid_.reset();
    botonView_ = botonView;
    info_ = info;
    pantallas::habilitar(this, "RoundButton_Continue", false);
    if (fabricantes) {
        // Null and empty differ here: null lists each manufacturer's own trade names, whereas an
        // empty list shows the manufacturers with no children.
        if (denComerciales)
            cargarFabricantesDenComerciales(*fabricantes, *denComerciales);
        else
            cargarFabricantes(*fabricantes);
    }
    lista_->updateObjetos();
    return 1;
}

// Reads the row highlighted now, so it gives null on a manufacturer's row, where sistemaGrid still
// answers the trade name clicked before.
TDenominacionComercialPtr TFrame_ModelosSAE::denComercialSeleccionada() const
{
    const int32_t i = lista_->ItemIndex();
    const TObjetoGridSimplePtr fila =
        i >= lista_->FixedRows() && i < lista_->FixedRows() + lista_->RowCount() ? lista_->getObjeto(i) : nullptr;
    return fila ? std::dynamic_pointer_cast<TDenominacionComercial>(fila->getObjeto()) : nullptr;
}

TDenominacionComercialPtr TFrame_ModelosSAE::sistemaGrid() const
{
    return sistemaGrid_ ? std::dynamic_pointer_cast<TDenominacionComercial>(sistemaGrid_->getObjeto()) : nullptr;
}

namespace {

TObjetoGridSimplePtr filaFabricante(const TFabricanteSAEPtr& f)
{
    auto fila = std::make_shared<TObjetoGridSimple>(f->getId(), f->getNombre());
    fila->addValor(QString());
    fila->setObjeto(f);
    return fila;
}

// The added value fills the button column: "1" for a trade name with a picture, "0" for one
// without. Manufacturer rows put an empty string there.
TObjetoGridSimplePtr filaDenominacion(const TDenominacionComercialPtr& d, bool conImagen)
{
    auto fila = std::make_shared<TObjetoGridSimple>(d->getId(), d->getNombre());
    fila->addValor(conImagen ? QStringLiteral("1") : QStringLiteral("0"));
    fila->setObjeto(d);
    return fila;
}

} // namespace

void TFrame_ModelosSAE::cargarFabricantes(const TLista& fabricantes)
{
    for (int32_t i = 0; i < fabricantes.numElementos(); ++i) {
        const auto f = fabricantes.getElemento<TFabricanteSAE>(i);
        if (!f)
            continue;
        const TObjetoGridSimplePtr padre = filaFabricante(f);
        const TListaPtr dens = f->getDenComerciales();
        for (int32_t j = 0; dens && j < dens->numElementos(); ++j)
            if (const auto d = dens->getElemento<TDenominacionComercial>(j))
                padre->addChild(filaDenominacion(d, d->getIdImagenInfo() != 0));
        lista_->anadirObjeto(padre, true);
    }
}

// Matches by id: a manufacturer with id 12 receives the trade names whose getModelo() is 12. A
// manufacturer without matches is still listed, and a trade name that matches none does not
// appear.
void TFrame_ModelosSAE::cargarFabricantesDenComerciales(const TLista& fabricantes, const TLista& denComerciales)
{
    for (int32_t i = 0; i < fabricantes.numElementos(); ++i) {
        const auto f = fabricantes.getElemento<TFabricanteSAE>(i);
        if (!f)
            continue;
        const TObjetoGridSimplePtr padre = filaFabricante(f);
        for (int32_t j = 0; j < denComerciales.numElementos(); ++j)
            if (const auto d = denComerciales.getElemento<TDenominacionComercial>(j); d && d->getModelo() == f->getId())
                padre->addChild(filaDenominacion(d, d->getIdImagenInfo() >= 1));
        lista_->anadirObjeto(padre, true);
    }
}

void TFrame_ModelosSAE::ListGridSimple_ModelClick()
{
    const int32_t i = lista_->ItemIndex();
    const TObjetoGridSimplePtr fila =
        i >= lista_->FixedRows() && i < lista_->FixedRows() + lista_->RowCount() ? lista_->getObjeto(i) : nullptr;
    if (!fila)
        return;
    // A row holding a TModelo cannot be continued from, so Continue goes off; sistemaGrid_ is left
    // as it was.
    if (std::dynamic_pointer_cast<TModelo>(fila->getObjeto())) {
        pantallas::habilitar(this, "RoundButton_Continue", false);
        return;
    }
    const auto den = std::dynamic_pointer_cast<TDenominacionComercial>(fila->getObjeto());
    if (!den)
        return;
    sistemaGrid_ = fila;
    pantallas::habilitar(this, "RoundButton_Continue", true);
    // For other reasons, such as 0 or 6, the click ends here: the row is remembered and Continue
    // enabled, but the selection manager and the flow flags stay untouched.
    if (info_ < 1 || info_ > 5)
        return;
    TGestionSeleccion* s = gestionSeleccion();
    if (s)
        s->seleccionarDenComercial(den, den->getModelo(), true);
    TEstadoFlujo* e = pantallas::flujo(this);
    const IInfoTecnicaSeleccionPtr it = infoTecnicaSeleccion();
    if (e) {
        // Taken after the trade name was selected above, because the flags are worked out from
        // this selection and not from den.
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        // Both flags are rewritten on each such click and become false when the service or the
        // selected trade name is missing, so no result from an earlier row remains.
        e->tieneDatosTecnicosSistema = it && sel.DenComercialSel && it->existenDatosTecnicos(sel.DenComercialSel);
        e->tieneEsquemaElectrico = it && sel.DenComercialSel && it->existenEsquemasElectricos(sel.DenComercialSel);
        // Fallback: a system without technical data of its own still counts as having some if
        // components exist for its model and manufacturer. The wiring diagram flag has no such
        // second source.
        if (!e->tieneDatosTecnicosSistema && it && sel.SistemaSel && sel.DenComercialSel)
            e->tieneDatosTecnicosSistema = it->existenComponentes(sel.SistemaSel->getIdSistemaInfo(),
                                                                  sel.DenComercialSel->getModelo(), sel.IdFabricante);
    }
    // Called once the flags are written, so the button can be set from the values for this row.
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        f->habilitarBotonSwitch();
}

void TFrame_ModelosSAE::ListGridSimple_ModelClickButton(TListGridSimple*, TObject* objeto, int32_t columna)
{
    const auto* den = dynamic_cast<TDenominacionComercial*>(objeto);
    if (!den || columna != 1 || den->getIdImagenInfo() == 0)
        return;
    // The filtered tree counts a negative picture id as none too.
    if (den->getIdImagenInfo() < 0)
        return;
    TGestionSeleccion* s = gestionSeleccion();
    const TImagenInfoPtr imagen = s ? s->obtenerImagenInfoDenominacionComercial(den->getIdImagenInfo()) : nullptr;
    if (!imagen)
        return;
    const IGestionAyudaPtr ayudas = gestionAyuda();
    // The help may be null and the picture is still shown; a missing picture record, by contrast,
    // ends the handler above and leaves rutaImagen_ unchanged.
    const TAyudaPtr ayuda = ayudas ? ayudas->obtenerAyudaSistema(imagen->getIdAyuda()) : nullptr;
    rutaImagen_ = imagen->getRuta();
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        TFlujoPantallas::de(*v).cargarImagenInfo(rutaImagen_, ayuda);
}

// Registers the factory under kClase unless that name is already taken, so the static initialiser
// below and explicit calls can both use it.
void registrarFrame_ModelosSAE()
{
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_ModelosSAE::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_ModelosSAE::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_ModelosSAE(owner); });
}

namespace {
const bool kRegistrado_modelos_sae = [] {
    registrarFrame_ModelosSAE();
    return true;
}();
} // namespace

} // namespace korvex
