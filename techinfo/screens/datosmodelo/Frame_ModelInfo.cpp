/*
 * Lists one kind of technical information about a model or its engine in a tree grid: technical
 * data, maintenance or bulletins. cargarFrame keeps the engine and the kind, empties the grid and
 * lets llenar pick the method that reads the data and builds the rows. A row's id tells what sort
 * of row it is, and its object holds the data behind it. The click handler enables the buttons by
 * that id, and cargarOpcionInformacionTecnica opens the matching screen or PDF by it, so a new
 * sort of row needs a case in both.
 */
#include "techinfo/screens/datosmodelo/Frame_ModelInfo.h"

#include "catalogue/selection/Seleccion.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Marca.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/TipoServicio.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "mainwindow/bar/Botonera.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/ApoyoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/menus/MenusInformacionTecnica.h"
#include "techinfo/Unit_GestionInformacionTecnica.h"
#include "techinfo/data/Documento.h"
#include "techinfo/screens/comun/PanelInfoTecnica.h"
#include "techinfo/data/TipoDatoTecnico.h"
#include "platform/desktop/AbridorDocumentos.h"

#include <QApplication>
#include <QFileInfo>
#include <QUrl>

namespace korvex {

namespace {

constexpr int kAnchoModelInfo = 784;
constexpr int kAltoModelInfo = 424;
// The language tried when a dosing document lacks the configured one. The same number is written
// out in the file name in abrirDocumentoDosificacion, so the two have to change together.
constexpr int32_t kIdiomaReserva = 123;

// Null when there is no service or it is of another class, so callers test the result before using
// it.
std::shared_ptr<infotecnica::TGestionInformacionTecnica> gestorModelInfo()
{
    return std::dynamic_pointer_cast<infotecnica::TGestionInformacionTecnica>(gestionInformacionTecnica());
}

// The id passed here is the sort of row, not the database id of the object; that one stays
// reachable through the object. Heading rows are built with a null object and padre set.
TObjetoGridSimplePtr filaModelInfo(int32_t id, const QString& texto, TObjectPtr objeto, bool padre)
{
    auto fila = std::make_shared<TObjetoGridSimple>(id, texto);
    fila->setObjeto(std::move(objeto));
    fila->setEstiloComoPadre(padre);
    return fila;
}

// A null node, or a value that is not a TOpcion, gives an empty name.
QString nombreValor(const TNodoPtr& nodo)
{
    const auto o = nodo ? std::dynamic_pointer_cast<TOpcion>(nodo->getValue()) : nullptr;
    return o ? o->getNombre() : QString();
}

} // namespace

TFrame_ModelInfo::TFrame_ModelInfo(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(kAnchoModelInfo, kAltoModelInfo);
    TConfiguracion* h = TConfiguracion::instancia();
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();
    // The same fallback to white as in crearCabeceraInfoTecnica, so the grid and the frame around
    // it keep one background.
    const TColor fondo = info.color ? info.color : 0xFFFFFF;
    cabecera_ = infotecnica::crearCabeceraInfoTecnica(this, "NxHeaderPanel_ModelInfo");
    const QFont fuente = pantallas::fuenteLista();
    cabecera_->setCaption(pantallas::mensaje(QStringLiteral("Mensaje_ModelInfo")));

    grid_ = new TListGridSimple(cabecera_);
    grid_->setObjectName(QStringLiteral("ListGridSimple_ModelInfo"));
    grid_->setFont(fuente);
    // Without fixed rows ItemIndex needs no offset, and the handlers below pass it straight to
    // getObjeto.
    grid_->setFixedRows(0);
    grid_->setOptions(TGridOptions(goRangeSelect));
    grid_->setDefaultRowHeight(27);
    grid_->setScrollBars(TScrollStyle::ssVertical);
    grid_->setMultiSelect(false);
    grid_->setEfectoArbol(true);
    grid_->setShowIconRoot(true);
    grid_->setOpenRootSimpleClick(true);
    grid_->setFocusColor(info.colorAzul75 ? info.colorAzul75 : info.ColorFoco);
    grid_->setFocusFontColor(info.ColorFuenteFoco);
    grid_->setColor(fondo);
    grid_->setColorOther(fondo);
    grid_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
    for (int i = 0; i < 5; ++i)
        grid_->anadirEstiloPadre(
            std::make_shared<TParentStyle>(info.colorGray150, info.colorGray20, info.colorGray20, true, true));
    grid_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_ModelInfoClick(); };
    grid_->OnDblClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_ModelInfoDbClick(); };
    colocar();
}

TFrame_ModelInfo::~TFrame_ModelInfo() = default;

void TFrame_ModelInfo::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    colocar();
}

void TFrame_ModelInfo::colocar()
{
    infotecnica::colocarCabeceraInfoTecnica(this, cabecera_, grid_);
}

TVentanaPrincipal* TFrame_ModelInfo::ventana() const
{
    return pantallas::ventana(this);
}

void TFrame_ModelInfo::habilitar(const char* boton, bool estado) const
{
    pantallas::habilitar(this, boton, estado);
}

void TFrame_ModelInfo::mensaje(const QString& clave)
{
    if (TVentanaPrincipal* v = ventana())
        v->mensajeInformacion(pantallas::mensaje(clave), false);
}

int32_t TFrame_ModelInfo::cargarFrame(int32_t idModelo, const TMotorizacionPtr& motorizacion, int32_t tipoVisualizacion)
{
    idModelo_ = idModelo;
    motorizacion_ = motorizacion;
    tipoVisualizacion_ = tipoVisualizacion;
    int32_t r = -1;
    // The grid is emptied before anything is read, so a failed read returns -1 and does not leave
    // the previous model's rows on screen. updateObjetos and setFocus run in both cases.
    try {
        // The previous rows and lists go with the refill (the rows hold the lists' objects).
        grid_->borrarObjetos();
        listaTiposDatosTecnicos_.reset();
        listaTipoServicio_.reset();
        // Only the maintenance fill sets this id again, so the note of an earlier engine cannot be
        // opened from another view.
        idNotaTecnica_ = 0;
        r = llenar();
    } catch (const std::exception&) {
        r = -1;
    }
    grid_->updateObjetos();
    grid_->setFocus();
    return r;
}

int32_t TFrame_ModelInfo::llenar()
{
    // Nothing has been clicked in the new list yet; the click handler switches Continue on again
    // once a row that can be opened is chosen.
    habilitar("RoundButton_Continue", false);
    // A kind other than 0, 1 or 2 leaves the grid empty and still reports success.
    switch (tipoVisualizacion_) {
    case 0: return llenarDatosTecnicos();
    case 1: return llenarMantenimiento();
    case 2: return llenarComunicados();
    default: return 1;
    }
}

int32_t TFrame_ModelInfo::llenarDatosTecnicos()
{
    TVentanaPrincipal* v = ventana();
    if (v) {
        // The button bar goes off before the events are processed, because processEvents would
        // also deliver a click on one of its buttons in the middle of the fill. The same call lets
        // the wait message be painted before the read blocks the thread.
        v->setComponenteHabilitado(QStringLiteral("Panel_Buttons"), false);
        v->mostrarEspera(pantallas::mensaje(QStringLiteral("Mensaje_Espera")), false);
    }
    QApplication::processEvents();
    const auto g = gestorModelInfo();
    // Without a service or an engine the list is null and no heading is added; the method still
    // returns 1, so an empty result is not an error.
    listaTiposDatosTecnicos_ = g && motorizacion_ ? g->obtenerDatosTecnicosMotorizacion(motorizacion_->getId(), false) : nullptr;
    if (listaTiposDatosTecnicos_ && !listaTiposDatosTecnicos_->vacia()) {
        auto cabecera = filaModelInfo(fCabeceraDatos, pantallas::mensaje(QStringLiteral("Etiqueta_Datos_Tecnicos")), nullptr, true);
        // Types that are not visible, or that are marked as relevant, get no row. The heading is
        // added even if this leaves it without children.
        for (int32_t i = 0; i < listaTiposDatosTecnicos_->numElementos(); ++i) {
            const auto t = std::dynamic_pointer_cast<TTipoDatoTecnico>(listaTiposDatosTecnicos_->getElemento(i));
            if (t && t->getVisible() && !t->getRelevante())
                cabecera->addChild(filaModelInfo(fTipoDatoTecnico, t->getNombre(), t, false));
        }
        grid_->anadirObjeto(cabecera, true);
    }
    if (v) {
        v->cerrarEspera();
        v->setComponenteHabilitado(QStringLiteral("Panel_Buttons"), true);
    }
    return 1;
}

int32_t TFrame_ModelInfo::llenarMantenimiento()
{
    const auto g = gestorModelInfo();
    // Without an engine the link is -1 and the queries are still made with it.
    const int32_t enlace = motorizacion_ ? motorizacion_->getIdMotorizacionModelo() : -1;
    listaTipoServicio_ = g ? g->obtenerTipoServiciosMotorizaciones(enlace) : nullptr;
    if (!listaTipoServicio_ || listaTipoServicio_->vacia())
        return 1;
    TVentanaPrincipal* v = ventana();
    if (v)
        v->setComponenteHabilitado(QStringLiteral("RoundButton_Info"), true);
    // g cannot be null here: without it the list would be null and the method would have returned
    // above.
    idNotaTecnica_ = g->obtenerIdNotaTecnicaByMotorizacionModelo(enlace);
    if (v) {
        // The button shows only for a note id above 0, and the bar is laid out again when it does,
        // since one more button then needs room.
        v->setComponenteVisible(QStringLiteral("RoundButton_Info"), idNotaTecnica_ > 0);
        if (idNotaTecnica_ > 0)
            v->botonera().redimensionarBotonera(v->frame_Actual);
    }
    auto cabecera =
        filaModelInfo(fCabeceraMantenimiento, pantallas::mensaje(QStringLiteral("Etiqueta_Datos_Mantenimiento")), nullptr, true);
    for (int32_t i = 0; i < listaTipoServicio_->numElementos(); ++i) {
        const auto t = std::dynamic_pointer_cast<TTipoServicio>(listaTipoServicio_->getElemento(i));
        if (!t)
            continue;
        // The intervals are read now, with one call per service type, and kept in the type;
        // cargarOpcionInformacionTecnica later passes them on without another read.
        t->setIntervalos(g->obtenerIntervalosMotorizaciones(enlace, t->getId()));
        cabecera->addChild(filaModelInfo(fTipoServicio, t->getNombre(), t, false));
    }
    grid_->anadirObjeto(cabecera, true);
    return 1;
}

TObjetoGridSimplePtr TFrame_ModelInfo::filaDeNodo(const TNodoPtr& nodo) const
{
    const QString nombre = nombreValor(nodo);
    // A node with children becomes a heading without an object and calls this method for its
    // children, so the rows follow the tree to any depth. A childless node becomes a row that can
    // be opened. The node itself must not be null; the callers check that.
    if (nodo->countChild() > 0) {
        auto fila = filaModelInfo(fGrupoComunicados, nombre, nullptr, true);
        for (int32_t i = 0; i < nodo->countChild(); ++i)
            if (const TNodoPtr h = nodo->getChild(i))
                fila->addChild(filaDeNodo(h));
        return fila;
    }
    // A dosing document is recognised only by its name, which has to equal one of these two texts
    // exactly as pantallas::mensaje returns them. Any other name makes the row an ordinary
    // bulletin, which opens through the flow and not as a PDF.
    const bool dosificacion = nombre == pantallas::mensaje(QStringLiteral("Mensaje_Kelva1")) ||
                              nombre == pantallas::mensaje(QStringLiteral("Mensaje_Kelva2"));
    return filaModelInfo(dosificacion ? fDocumentoDosificacion : fComunicado, nombre, nodo->getValue(), false);
}

int32_t TFrame_ModelInfo::llenarComunicados()
{
    TVentanaPrincipal* v = ventana();
    if (v) {
        v->setComponenteHabilitado(QStringLiteral("Panel_Buttons"), false);
        v->mostrarEspera(pantallas::mensaje(QStringLiteral("Mensaje_Espera")), false);
    }
    auto raiz = std::make_shared<TNodo>();
    int32_t r = 0;
    // The bulletins come from the current selection of the window, not from the idModelo given to
    // cargarFrame. Without a selected model nothing is read and the result is 0; a missing make is
    // passed as -1.
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const auto g = gestorModelInfo();
    if (sel.ModeloSel && g)
        r = g->obtenerComunicadosTecnicosModeloKorvex(raiz, sel.MarcaSel ? sel.MarcaSel->getId() : -1,
                                                       sel.ModeloSel->getIdFamiliaModelo(), sel.ModeloSel->getId());
    // The service hangs the bulletins under raiz. The grid gets a general heading, below it a
    // heading named after the value of raiz, and below that the converted children; an empty tree
    // adds no row at all.
    if (raiz->countChild() > 0) {
        auto cabecera =
            filaModelInfo(fGrupoComunicados, pantallas::mensaje(QStringLiteral("Etiqueta_Comunicados_Tecnicos")), nullptr, true);
        auto marca = filaModelInfo(fGrupoComunicados, nombreValor(raiz), nullptr, true);
        for (int32_t i = 0; i < raiz->countChild(); ++i)
            if (const TNodoPtr h = raiz->getChild(i))
                marca->addChild(filaDeNodo(h));
        cabecera->addChild(marca);
        grid_->anadirObjeto(cabecera, true);
    }
    if (v) {
        v->cerrarEspera();
        v->setComponenteHabilitado(QStringLiteral("Panel_Buttons"), true);
    }
    return r;
}

void TFrame_ModelInfo::ListGridSimple_ModelInfoClick()
{
    const TObjetoGridSimplePtr fila = grid_->getObjeto(grid_->ItemIndex());
    // Without a current row the id is 0.
    const int32_t id = fila ? fila->getId() : 0;
    const bool continuar = id == fComunicado || id == fDocumentoDosificacion || id == fTipoServicio ||
                           id == fTipoDatoTecnico || id == fSeccion || id == fIntervalo;
    // Info belongs to maintenance: it is on for the maintenance heading and for a service type,
    // and a click on another sort of row turns it off.
    const bool info = id == fTipoServicio || id == fCabeceraMantenimiento;
    habilitar("RoundButton_Continue", continuar);
    habilitar("RoundButton_Info", info);
}

void TFrame_ModelInfo::ListGridSimple_ModelInfoDbClick()
{
    TVentanaPrincipal* v = ventana();
    // A double click goes through the Continue button and its state, so it opens what the button
    // would open and does nothing on a heading.
    if (v && v->componenteHabilitado(QStringLiteral("RoundButton_Continue")))
        v->RoundButton_ContinueClick();
}

void TFrame_ModelInfo::cargarOpcionInformacionTecnica()
{
    const TObjetoGridSimplePtr fila = grid_->getObjeto(grid_->ItemIndex());
    TVentanaPrincipal* v = ventana();
    if (!fila || !v)
        return;
    TFlujoPantallas& flujo = TFlujoPantallas::de(*v);
    switch (fila->getId()) {
    case fTipoDatoTecnico:
        // The -1 asks for the data type without a particular section; the next case passes the id
        // of one.
        flujo.cargarTipoDatoTecnicoMotorizacion(std::dynamic_pointer_cast<TTipoDatoTecnico>(fila->getObjeto()), -1);
        break;
    case fSeccion: {
        // The row of a section holds only the section, so its data type is taken from the parent
        // row; without a parent the type is null.
        const TObjetoGridSimple* padre = fila->getParent();
        const auto s = std::dynamic_pointer_cast<TOpcion>(fila->getObjeto());
        flujo.cargarTipoDatoTecnicoMotorizacion(
            padre ? std::dynamic_pointer_cast<TTipoDatoTecnico>(padre->getObjeto()) : nullptr, s ? s->getId() : -1);
        break;
    }
    case fTipoServicio: {
        const auto t = std::dynamic_pointer_cast<TTipoServicio>(fila->getObjeto());
        // These are the intervals stored in the type by llenarMantenimiento.
        flujo.cargarServicioNew(motorizacion_, t, t ? t->getIntervalos() : nullptr);
        break;
    }
    case fIntervalo:
        flujo.cargarServicio(motorizacion_, std::dynamic_pointer_cast<TIntervalo>(fila->getObjeto()));
        break;
    case fComunicado:
        // The flag is set on the form before the flow starts, so it already holds while the
        // bulletin is loaded.
        if (auto* f = pantallas::formulario(this))
            f->comunicadoModelo = true;
        v->mostrarEspera(pantallas::mensaje(QStringLiteral("Mensaje_Espera")), false);
        QApplication::processEvents();
        flujo.cargarComunicadoTecnico(std::dynamic_pointer_cast<TDocumento>(fila->getObjeto()), false);
        break;
    case fDocumentoDosificacion:
        v->mostrarEspera(pantallas::mensaje(QStringLiteral("Mensaje_Espera")), false);
        // This case does not use the flow, so it closes the wait it opened itself.
        abrirDocumentoDosificacion(std::dynamic_pointer_cast<TDocumento>(fila->getObjeto()));
        v->cerrarEspera();
        break;
    default: break;
    }
}

bool TFrame_ModelInfo::abrirPdf(const QString& ruta)
{
    if (!QFileInfo(ruta).isFile())
        return false;
    TAbridorDocumentos& a = TAbridorDocumentos::instancia();
    // The result says whether the file exists, not whether it was opened. Without a PDF viewer a
    // message is shown and true is still returned, which keeps the caller from trying the other
    // language and showing a second message.
    if (a.hayVisorPdf())
        a.abrir(ruta);
    else
        mensaje(QStringLiteral("Mensaje_DocModoExperto"));
    return true;
}

void TFrame_ModelInfo::abrirDocumentoDosificacion(const std::shared_ptr<TDocumento>& documento)
{
    TConfiguracion* h = TConfiguracion::instancia();
    if (!documento || !h)
        return;
    // The reference is a number read from the database; the name is built from it alone.
    const QString base = h->getPath() + QStringLiteral("KLVA Files/") + QString::number(documento->getId());
    const int32_t idioma = h->getIdioma();
    // For document 45 and language 7 this tries 45_7.pdf and then 45_123.pdf in the same folder.
    // The error message comes only when neither file exists.
    if (abrirPdf(base + QLatin1Char('_') + QString::number(idioma) + QStringLiteral(".pdf")))
        return;
    // If the configured language is already the fallback, the same file has just been tried, so it
    // is not tried again.
    if (idioma != kIdiomaReserva && abrirPdf(base + QStringLiteral("_123.pdf")))
        return;
    mensaje(QStringLiteral("Mensaje_FicheroNoValido"));
}

void TFrame_ModelInfo::visualizarNotaTecnica()
{
    TVentanaPrincipal* v = ventana();
    if (!v)
        return;
    // Cleared before the flow starts, so the note loads with the flag already off. The id is the
    // one read by llenarMantenimiento.
    TMenusInformacionTecnica::de(*v).estado.notaTecnicaServicio = false;
    TFlujoPantallas::de(*v).cargarNotaTecnica(idNotaTecnica_);
}

void TFrame_ModelInfo::liberarFrame()
{
    // Drops only the list. The rows share ownership of their types, so those stay alive until the
    // grid is emptied at the next load.
    listaTiposDatosTecnicos_.reset();
}

// --- Registration.

void registrarFrame_ModelInfo()
{
    // Registers the class once, however often this is called; the factory builds a new frame on
    // each request.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_ModelInfo::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_ModelInfo::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_ModelInfo(owner); });
}

namespace {
// Its initialiser performs the registration during static initialisation; the value itself carries
// no information.
const bool kRegistradoModelInfo = [] {
    registrarFrame_ModelInfo();
    return true;
}();
} // namespace

} // namespace korvex
