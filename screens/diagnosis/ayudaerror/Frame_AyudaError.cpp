/*
 * Looks up the help lines and the affected components of one fault and shows them in two panels
 * whose layout depends on which of them has content. cargarFrame picks the lookup arguments by the
 * concrete type of the fault object and stores the results in ayuda_ and listaComponentes_;
 * mostrarAyuda and mostrarComponentes then draw from those two members. A click on a component row
 * enables Continue, and siguiente uses the row's id as an index back into listaComponentes_ to
 * open that component. The list overrides let the window address the grid by its object name, and
 * a static initialiser at the end registers the screen's factory.
 */
#include "screens/diagnosis/ayudaerror/Frame_AyudaError.h"

#include "screens/diagnosis/inferror/TextosError.h"
#include "screens/diagnosis/medirvalores/ApoyoDiagnosis.h"

#include "catalogue/selection/Seleccion.h"
#include "controls/panels/HeaderPanel.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/types/ErrorDiagnosis.h"
#include "foundation/utils/Unit_Utils.h"
#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/ApoyoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "platform/forms/FormasVcl.h"
#include "techinfo/data/LineaAyuda.h"
#include "techinfo/services/GestionAyuda.h"
#include "techinfo/services/InformacionTecnicaErrores.h"
#include "techinfo/viewers/Unit_ListGridSimpleComponentes.h"
#include "foundation/settings/Unit_Configuracion.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace korvex {

namespace {

// Turns any exception of f into the given default, so that one failing engine query does not reach
// the catch in cargarFrame, which would abandon the whole load. The result type is taken from the
// default, and f's result is converted to it.
template <class F, class T> T delMotorAyuda(F&& f, T porDefecto)
{
    try {
        return f();
    } catch (...) {
        return porDefecto;
    }
}

} // namespace

TFrame_AyudaError::TFrame_AyudaError(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(788, 424);
    const TInforAplicacion info = diagnosis::inforAplicacion();
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, forms::colorVcl(uint32_t(info.color)));
    setPalette(p);

    // The panel and its header come back through the reference parameters, so the same steps fill
    // both pairs of members. The panel is a Qt child of the frame and is deleted with it, which is
    // why the members are plain pointers and the destructor has nothing to do.
    auto panelConCabecera = [&](const char* panel, const char* cabecera, forms::TPanel*& pn, THeaderPanel*& h) {
        pn = new forms::TPanel(this);
        pn->setObjectName(QLatin1String(panel));
        pn->setColor(uint32_t(info.color));
        h = diagnosis::nuevaCabecera(pn, cabecera, info.colorGray30, info.colorGray60);
    };
    panelConCabecera("Panel_Information", "NxHeaderPanel_Information", panelInformacion_, headerInformacion_);
    panelInformacion_->setGeometry(0, 0, 394, 424);
    headerInformacion_->setGeometry(5, 5, 384, 414);
    forms::setAnchors(headerInformacion_, forms::akLeft | forms::akTop | forms::akRight | forms::akBottom);
    forms::setAlign(panelInformacion_, forms::alLeft);
    richEdit_ = diagnosis::nuevoTextoLectura(headerInformacion_, "RxRichEdit_Informacion", &editAux_);
    forms::gestionarDisposicion(headerInformacion_);
    forms::gestionarDisposicion(panelInformacion_);

    panelConCabecera("Panel_Componentes", "NxHeaderPanel_Componentes", panelComponentes_, headerComponentes_);
    panelComponentes_->setGeometry(394, 0, 394, 424);
    headerComponentes_->setGeometry(5, 5, 384, 414);
    forms::setAnchors(headerComponentes_, forms::akLeft | forms::akTop | forms::akRight | forms::akBottom);
    forms::setAlign(panelComponentes_, forms::alClient);
    // The component grid: one text column sharing the width, a hidden header row, the list look of the
    // other screens (Arial 17 px, 27 px rows, the focus and alternate colours of the application).
    grid_ = new componentes::TListGridSimpleComponentes(headerComponentes_);
    grid_->setObjectName(QStringLiteral("ListGridSimple_Componentes"));
    {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(17);
        grid_->setFont(f);
        TConfiguracion* h = TConfiguracion::instancia();
        // Without a configuration object the colours of a default-constructed TInforAplicacion are
        // used instead of failing.
        const TInforAplicacion colores = h ? h->obtenerInforAplicacion() : TInforAplicacion();
        grid_->setFocusFontColorLista(colores.ColorFuenteFoco);
        grid_->setColor(0xFFFFFF);
        grid_->setColorOther(colores.ColorOtherGrid1);
        grid_->setUseColorOther(true);
    }
    grid_->setDefaultRowHeight(27);
    grid_->setScrollBars(TScrollStyle::ssVertical);
    grid_->setFixedRows(1);
    grid_->setRowHeights(0, 0);
    grid_->setGeometry(1, 1, 382, 412);
    grid_->setFocusColorLista(info.colorAzul75);
    grid_->setGridColor(info.colorGray60);
    grid_->anadirColumna(std::make_shared<componentes::TColumna>(QString(), componentes::acIzquierda,
                                                                 componentes::tcAjustada, 5, -1));
    grid_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_ComponentesClick(); };
    forms::setAlign(grid_, forms::alClient);
    forms::gestionarDisposicion(headerComponentes_);
    forms::gestionarDisposicion(panelComponentes_);
    forms::gestionarDisposicion(this);

    // Neither panel appears until a load has content for it. The realignment comes last so that it
    // works with this visibility.
    forms::setVisiblePropio(panelInformacion_, false);
    forms::setVisiblePropio(panelComponentes_, false);
    forms::realinear(this);
}

TFrame_AyudaError::~TFrame_AyudaError() = default;

// Writes all lines through one cursor, so neighbouring text lines run on in the same paragraph
// until a line-break entry arrives. For example "A" of kind 0, "B" of kind 1, a break and "C" of
// kind 0 give an empty first paragraph, then a plain A directly followed by a bold B, then C in
// its own paragraph. A null list leaves just the initial break.
void TFrame_AyudaError::escribirLineasAyuda(QTextEdit& editor, const TListaPtr& lineas)
{
    editor.clear();
    QTextCursor c(editor.document());
    QTextCharFormat normal;
    normal.setFontWeight(QFont::Normal);
    QTextCharFormat negrita;
    negrita.setFontWeight(QFont::Bold);
    // The text starts with a paragraph break, as the help has always been shown.
    c.insertBlock();
    for (int32_t i = 0; lineas && i < lineas->numElementos(); ++i) {
        const auto linea = std::dynamic_pointer_cast<TLineaAyuda>(lineas->getElemento(i));
        if (!linea)
            continue;
        // Tested before the kind, so a line-break entry starts a paragraph whatever its kind is.
        if (TUtils::esSaltoLinea(linea->getTexto())) {
            c.insertBlock();
        } else if (linea->getTipo() == 0) {
            c.insertText(linea->getTexto().trimmed(), normal);
        } else if (linea->getTipo() == 1) {
            c.insertText(linea->getTexto().trimmed(), negrita);
        }
    }
    // The text was inserted through a separate cursor; moving the editor's own cursor to the start
    // makes the help open at its top.
    editor.moveCursor(QTextCursor::Start);
}

// Drops the previous fault's results first, then fills them from the branch that matches the type
// of error. Either service may be null, and its half then stays empty. If error is of neither
// type, both results stay null and the two mostrar calls hide both panels. An exception does not
// leave the method but ends as -1.
int32_t TFrame_AyudaError::cargarFrame(int32_t idModelo, int32_t idSistema, int32_t NTipoDeComponente,
                                       const QString& TipoDeComponente, const QString& FMI,
                                       const QString& codigoError, const TObjectPtr& error)
{
    try {
        idModelo_ = idModelo;
        codigoError_ = codigoError;
        componenteSel_.reset();
        ayuda_.reset();
        listaComponentes_.reset();
        TVentanaPrincipal* v = pantallas::ventana(this);
        if (v)
            v->setHeadLine(codigoError);
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        const int32_t idFabricante = sel.IdFabricante;
        IGestionAyudaPtr g = gestionAyuda();
        IInformacionTecnicaErroresPtr t = informacionTecnicaErrores();
        if (const auto c = std::dynamic_pointer_cast<TErrorDiagnosis>(error)) {
            if (g)
                ayuda_ = g->obtenerAyudaError(idSistema, NTipoDeComponente, TipoDeComponente, FMI,
                                              c->getIdVarianteContenido(), c->getidVarianteFW(), -1);
            // For a fault that esErrorAyudaFija accepts, the list depends on system and model
            // alone; otherwise the fault's codes and variants take part in the search.
            if (t)
                listaComponentes_ =
                    diagnosis::esErrorAyudaFija(*c)
                        ? t->obtenerComponentesPrincipales(idSistema, idModelo, -1)
                        : t->obtenerComponentes(idSistema, NTipoDeComponente, TipoDeComponente, FMI, idModelo,
                                                idFabricante, c->getIdVarianteContenido(), c->getidVarianteFW(), -1);
        } else if (const auto r = std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(error)) {
            // These two codes replace the caller's TipoDeComponente and FMI in every lookup of
            // this branch.
            const QString codigo = r->getCodigoNoVisibleError();
            const QString fmi = r->getCodigoNoVisibleFMI();
            const bool demo = v && TCallbacksVentana::de(*v)->getDemoStatus();
            // Used just for the demo question below; the lookups themselves keep the idSistema
            // that was passed in. Without a selected system the two are the same.
            const int32_t sistemaSel = sel.SistemaSel ? sel.SistemaSel->getId() : idSistema;
            // The engine is asked only in demo mode. If it fails, the default true makes this
            // condition false, so the fault goes on to the ordinary branches below.
            if (demo && !delMotorAyuda([&] { return TFDiagDATA_COM::tieneAsignadosErroresModoDemo(sistemaSel); },
                                       true)) {
                if (t)
                    listaComponentes_ = t->obtenerComponentesPrincipales(idSistema, idModelo, -1);
                if (g)
                    ayuda_ = g->obtenerAyudaError(idSistema, NTipoDeComponente, codigo, fmi, -1, -1, -1);
            } else if (!r->getRelacionVarianteErrorSistema()) {
                // A fault without a variant relation is searched with -1 for the manufacturer as
                // well as for both variants.
                if (t)
                    listaComponentes_ =
                        t->obtenerComponentes(idSistema, NTipoDeComponente, codigo, fmi, idModelo, -1, -1, -1, -1);
                if (g)
                    ayuda_ = g->obtenerAyudaError(idSistema, NTipoDeComponente, codigo, fmi, -1, -1, -1);
            } else {
                // The variants come from the engine, not from the fault object. Each is fetched on
                // its own, so a failure of one does not lose the other, and a missing one becomes
                // -1, the value the branch above passes.
                const TVarianteDataComPtr vc =
                    delMotorAyuda([] { return TFDiagDATA_COM::getVarianteContenido(); }, TVarianteDataComPtr());
                const TVarianteDataComPtr vf =
                    delMotorAyuda([] { return TFDiagDATA_COM::getVarianteFW(); }, TVarianteDataComPtr());
                const int32_t idC = vc ? vc->getId() : -1;
                const int32_t idF = vf ? vf->getId() : -1;
                if (g)
                    ayuda_ = g->obtenerAyudaError(idSistema, NTipoDeComponente, codigo, fmi, idC, idF, -1);
                if (t)
                    listaComponentes_ = t->obtenerComponentes(idSistema, NTipoDeComponente, codigo, fmi, idModelo,
                                                              idFabricante, idC, idF, -1);
            }
        }
        // This order matters: mostrarComponentes sets the alignment of the help panel and realigns
        // the frame, which also covers the visibility that mostrarAyuda has just changed.
        mostrarAyuda();
        mostrarComponentes();
    } catch (...) {
        return -1;
    }
    return 1;
}

// Settles only the text and the visibility of the help panel. A null help and one without lines
// are treated alike: the panel is hidden.
void TFrame_AyudaError::mostrarAyuda()
{
    richEdit_->clear();
    const TListaPtr lineas = ayuda_ ? ayuda_->getLineas() : nullptr;
    if (lineas && lineas->numElementos() > 0) {
        forms::setVisiblePropio(panelInformacion_, true);
        escribirLineasAyuda(*richEdit_, lineas);
    } else {
        forms::setVisiblePropio(panelInformacion_, false);
    }
}

// With components the help panel moves to the top at 220 pixels and the component panel takes the
// rest, so a frame 424 high leaves 204 for the grid. Without components the help panel fills the
// frame and Continue is hidden, as there is nothing to open.
void TFrame_AyudaError::mostrarComponentes()
{
    grid_->borrarObjetos();
    TVentanaPrincipal* v = pantallas::ventana(this);
    if (listaComponentes_ && listaComponentes_->numElementos() > 0) {
        forms::setAlign(panelInformacion_, forms::alTop);
        panelInformacion_->resize(width(), 220);
        forms::setVisiblePropio(panelComponentes_, true);
        if (v) {
            v->setComponenteVisible(QStringLiteral("RoundButton_Continue"), true);
            // Continue stays disabled until a click on a row has chosen a component.
            v->setComponenteHabilitado(QStringLiteral("RoundButton_Continue"), false);
        }
        for (int32_t i = 0; i < listaComponentes_->numElementos(); ++i) {
            const auto c = std::dynamic_pointer_cast<TComponente>(listaComponentes_->getElemento(i));
            if (!c)
                continue;
            // The row's id is its index in listaComponentes_, not the id of the component, and
            // siguiente depends on that. Skipped entries leave gaps: if entry 1 of three is not a
            // TComponente, the rows carry the ids 0 and 2.
            auto fila = std::make_shared<componentes::TObjetoGridSimple>(i, c->getNombreTotal());
            fila->setObjeto(c);
            grid_->anadirObjeto(fila, true);
        }
        grid_->updateObjetos();
    } else {
        forms::setVisiblePropio(panelComponentes_, false);
        forms::setAlign(panelInformacion_, forms::alClient);
        if (v)
            v->setComponenteVisible(QStringLiteral("RoundButton_Continue"), false);
    }
    forms::realinear(this);
}

// A click that hits no component row changes nothing, so an earlier choice and the state of
// Continue remain.
void TFrame_AyudaError::ListGridSimple_ComponentesClick()
{
    const componentes::TObjetoGridSimplePtr fila = grid_->getObjeto(grid_->ItemIndex());
    const auto c = fila ? std::dynamic_pointer_cast<TComponente>(fila->getObjeto()) : nullptr;
    if (!c)
        return;
    componenteSel_ = c;
    pantallas::habilitar(this, "RoundButton_Continue", true);
}

// Works from the grid's current row, not from componenteSel_, and returns without a message if
// there is no row, list or window.
void TFrame_AyudaError::siguiente()
{
    const componentes::TObjetoGridSimplePtr fila = grid_->getObjeto(grid_->ItemIndex());
    if (!fila || !listaComponentes_)
        return;
    const auto elegido = std::dynamic_pointer_cast<TComponente>(listaComponentes_->getElemento(fila->getId()));
    if (!elegido)
        return;
    IInformacionTecnicaErroresPtr t = informacionTecnicaErrores();
    // Fetches the component again by its id for the loaded model. If the service is absent, or
    // returns null, the entry from the list is used in its place.
    const TComponentePtr componente = t ? t->obtenerComponente(elegido->getId(), idModelo_, -1) : elegido;
    TVentanaPrincipal* v = pantallas::ventana(this);
    if (!v)
        return;
    v->mostrarMensajeEspera(1, diagnosis::mensaje(QStringLiteral("Mensaje_Espera")));
    // Lets Qt paint the wait message before the load occupies the event loop. Other pending events
    // are handled here too.
    QCoreApplication::processEvents();
    TFlujoPantallas::de(*v).cargarInfoComponente(listaComponentes_, componente ? componente : elegido);
    if (v->componenteVisible(QStringLiteral("Panel_Espera")))
        v->cerrarEspera();
    v->setHeadLine((componente ? componente : elegido)->getNombreTotal());
}

// The comparison is exact and case-sensitive, against the object name set in the constructor.
// Renaming the grid there would send the list overrides below to the base class.
bool TFrame_AyudaError::esRejilla(const QString& lista) const
{
    return lista == grid_->objectName();
}

int32_t TFrame_AyudaError::rowCount(const QString& lista) const
{
    return esRejilla(lista) ? grid_->RowCount() : TFrameBase::rowCount(lista);
}

int32_t TFrame_AyudaError::fixedRows(const QString& lista) const
{
    return esRejilla(lista) ? grid_->FixedRows() : TFrameBase::fixedRows(lista);
}

void TFrame_AyudaError::setItemIndex(const QString& lista, int32_t index)
{
    if (!esRejilla(lista)) {
        TFrameBase::setItemIndex(lista, index);
        return;
    }
    // Every negative index is reduced to -1, so -5 has the same effect as -1.
    grid_->setItemIndex(index < 0 ? -1 : index);
}

// Runs the click handler directly on the row that is current at that moment, so the host has to
// set the index before it clicks.
void TFrame_AyudaError::clickLista(const QString& lista)
{
    if (esRejilla(lista))
        ListGridSimple_ComponentesClick();
    else
        TFrameBase::clickLista(lista);
}

TGridOptions TFrame_AyudaError::opciones(const QString& lista) const
{
    return esRejilla(lista) ? grid_->Options() : TFrameBase::opciones(lista);
}

// Only hides the panels. The results and grid rows stay in memory until the next load replaces
// them.
void TFrame_AyudaError::liberarFrame()
{
    forms::setVisiblePropio(panelComponentes_, false);
    forms::setVisiblePropio(panelInformacion_, false);
}

// The check makes repeated calls harmless, since this function is public and also runs from the
// initialiser below.
void registrarFrame_AyudaError()
{
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_AyudaError::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_AyudaError::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_AyudaError(owner); });
}

namespace {
// Exists for its side effect: the screen is registered during static initialisation, before main
// runs, so the registry must already be usable at that time.
const bool kRegistradoAyudaError = [] {
    registrarFrame_AyudaError();
    return true;
}();
} // namespace

} // namespace korvex
