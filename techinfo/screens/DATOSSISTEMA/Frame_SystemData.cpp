/*
 * Fills one tree list with what can be opened for a system and passes the chosen row on to the
 * screen or document behind it. cargarFrame keeps the ids it is given, builds the root rows for
 * the requested display type and then puts them into the list. A row's id is its kind and its
 * object is the item it stands for. The click handler decides from them whether Continue is
 * enabled, and cargarOpcionInformacionTecnica switches on the same id to open the item. The
 * component list stays in a member after filling, because opening one component also needs its
 * neighbours.
 */
#include "techinfo/screens/DATOSSISTEMA/Frame_SystemData.h"

#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/ApoyoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/menus/MenusInformacionTecnica.h"
#include "platform/desktop/AbridorDocumentos.h"
#include "techinfo/screens/ApoyoInformacionTecnica.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/GestionEspera.h"
#include "foundation/utils/RutaContenido.h"
#include "foundation/utils/Unit_Utils.h"
#include "host/Unit_AXKorvex_Truck.h"

#include <QApplication>
#include <QResizeEvent>

namespace korvex {

namespace {

using TFilaPtr = std::shared_ptr<TObjetoGridSimple>;

// The text serves both as the row's name and as the value of the single column. The object is
// optional: plain headings go without one, and the code that opens a row casts it back to the type
// that the row's kind implies.
TFilaPtr fila(int32_t id, const QString& texto, TObjectPtr objeto = nullptr)
{
    auto f = std::make_shared<TObjetoGridSimple>(id, texto);
    f->addValor(texto);
    f->setObjeto(std::move(objeto));
    return f;
}

// Turns an untyped list into a typed vector. A null list gives an empty vector, and elements that
// are null or of another type are left out, so callers can loop without checks. Positions in the
// result can therefore differ from those in the list.
template <class T> std::vector<std::shared_ptr<T>> de(const TListaPtr& l)
{
    std::vector<std::shared_ptr<T>> r;
    if (l)
        for (int32_t i = 0; i < l->numElementos(); ++i)
            if (auto e = std::dynamic_pointer_cast<T>(l->getElemento(i)))
                r.push_back(e);
    return r;
}

// The bulletin tree below a node: a node with children is a group row, one without a bulletin row.
void anadirNodos(const TFilaPtr& padre, const TNodoPtr& nodo)
{
    // Walks the children depth first; `nodo` must not be null, null children are skipped. A node
    // with children gives a row without object, filled before it is hung on its parent. A
    // childless node passes its value on, so that the row can be opened later. A value that is not
    // a TOpcion still gives a row, with an empty text.
    for (int32_t i = 0; i < nodo->countChild(); ++i) {
        const TNodoPtr h = nodo->getChild(i);
        if (!h)
            continue;
        auto valor = std::dynamic_pointer_cast<TOpcion>(h->getValue());
        const QString nombre = valor ? valor->getNombre() : QString();
        if (h->countChild() > 0) {
            auto g = fila(TFrame_SystemData::kGrupoComunicados, nombre);
            anadirNodos(g, h);
            padre->addChild(g);
        } else {
            padre->addChild(fila(TFrame_SystemData::kComunicado, nombre, h->getValue()));
        }
    }
}

} // namespace

TFrame_SystemData::TFrame_SystemData(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(784, 424);
    setAutoFillBackground(true);
    TConfiguracion* h = TConfiguracion::instancia();
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();
    QPalette pal = palette();
    // A colour of 0 counts as not set and gives white, which also covers the default
    // TInforAplicacion if its colour is 0. A template colour of pure black would show as white
    // too.
    pal.setColor(QPalette::Window, TUtils::aQColor(info.color ? info.color : 0xFFFFFF));
    setPalette(pal);
    cabecera_ = new THeaderPanel(this);
    cabecera_->setObjectName(QStringLiteral("NxHeaderPanel_SystemData"));
    pantallas::vestirCabecera(cabecera_);
    lista_ = pantallas::nuevaLista(cabecera_, "ListGridSimple_SystemData");
    lista_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
    lista_->setEfectoArbol(true);
    // A click just decides whether Continue is enabled. A double click goes through the main
    // window's Continue, so both ways of opening a row take the same path.
    lista_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_SystemDataClick(); };
    lista_->OnDblClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_SystemDataDblClick(); };
}

void TFrame_SystemData::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    cabecera_->setGeometry(rect());
    // One pixel is left free on each side so that the panel's edge stays uncovered: a frame of 784
    // by 424 gives a list of 782 by 422. The max keeps the size from going below zero in a tiny
    // frame.
    lista_->setGeometry(QRect(1, 1, std::max(0, width() - 2), std::max(0, height() - 2)));
}

QString TFrame_SystemData::claveKelvaro(int32_t referencia)
{
    // Several references share one message: 2061 gives Mensaje_Kelva1 and 1611 gives
    // Mensaje_Kelva2. The empty key for other references makes llenarComunicados leave out the
    // document row.
    switch (referencia) {
    case 1836:
    case 2061:
    case 2353: return QStringLiteral("Mensaje_Kelva1");
    case 1610:
    case 1611:
    case 2009: return QStringLiteral("Mensaje_Kelva2");
    default: return QString();
    }
}

int32_t TFrame_SystemData::cargarFrame(int32_t idModelo, int32_t idSistema, int32_t tipoVisualizacion, bool kelvaro,
                                       const std::shared_ptr<TComponente>& componente)
{
    // The arguments are stored before anything is read, since the fill methods and the later
    // opening of a row work from the members and not from these parameters.
    idModelo_ = idModelo;
    idSistema_ = idSistema;
    tipoVisualizacion_ = tipoVisualizacion;
    sistemaKelvaro_ = kelvaro;
    componente_ = componente;
    lista_->borrarObjetos();
    // No row of the new tree has been clicked yet, so Continue starts disabled;
    // ListGridSimple_SystemDataClick enables it for a row that can be opened.
    pantallas::habilitar(this, "RoundButton_Continue", false);
    TVentanaPrincipal* v = pantallas::ventana(this);
    auto g = pantallas::gestorInformacionTecnica();
    // Roots are collected here and reach the list after the switch. A root is added once its
    // children are in place, so an exception during the reads leaves an empty tree instead of half
    // a tree, and the result becomes -1.
    std::vector<TFilaPtr> raices;
    int32_t r = 1;
    try {
        switch (tipoVisualizacion) {
        case 0: {
            const auto confs = de<TConfiguracionSistema>(g ? g->obtenerConfiguracionSistema(idSistema, idModelo, -1) : nullptr);
            if (!confs.empty()) {
                // The heading takes row 0 and the configurations follow from row 1;
                // seleccionarConfiguracion counts on this layout.
                auto cab = fila(kGrupo, pantallas::mensaje(QStringLiteral("Etiqueta_Esquema_Electrico")));
                for (const auto& c : confs)
                    cab->addChild(fila(kConfiguracion, c->getNombre(), c));
                raices.push_back(cab);
            }
            break;
        }
        case 1: r = llenarDatosTecnicos(raices); break;
        case 2: r = llenarComunicados(raices); break;
        case 3: {
            if (v)
                v->mostrarMensajeEspera(1, pantallas::mensaje(QStringLiteral("Mensaje_Espera")));
            // Here the types come from the sections of the given component, not from the system as
            // in case 1. Their rows are of kind kTipo, so a type can be opened as a whole as well
            // as by section. Without a manager or a component the list is null and the tree stays
            // empty.
            listaTiposDatosTecnicos_ =
                g && componente ? g->obtenerTiposDatosTecnicosSecciones(componente->getSecciones()) : nullptr;
            const auto tipos = de<TTipoDatoTecnico>(listaTiposDatosTecnicos_);
            if (!tipos.empty()) {
                auto cab = fila(kGrupo, pantallas::mensaje(QStringLiteral("Etiqueta_Datos_Tecnicos")));
                for (const auto& t : tipos) {
                    auto ft = fila(kTipo, t->getNombre(), t);
                    for (const auto& s : de<TSeccion>(t->getSecciones()))
                        ft->addChild(fila(kSeccion, s->getNombre(), s));
                    cab->addChild(ft);
                }
                raices.push_back(cab);
            }
            if (v)
                v->cerrarEspera();
            break;
        }
        default: break;
        }
    } catch (const std::exception&) {
        r = -1;
    }
    for (const auto& f : raices)
        lista_->anadirObjeto(f, true, -1);
    lista_->updateObjetos();
    lista_->setFocus();
    return r;
}

int32_t TFrame_SystemData::llenarDatosTecnicos(std::vector<TFilaPtr>& raices)
{
    TVentanaPrincipal* v = pantallas::ventana(this);
    if (v) {
        v->mostrarMensajeEspera(1, pantallas::mensaje(QStringLiteral("Mensaje_Espera")));
        // Delivers the pending events, so that the wait message can be painted before the reads
        // below hold up the interface.
        QApplication::processEvents();
    }
    auto g = pantallas::gestorInformacionTecnica();
    const TSeleccion sel = gestionSeleccion() ? gestionSeleccion()->obtenerSeleccion() : TSeleccion();
    listaTiposDatosTecnicos_ = g ? g->obtenerDatosTecnicosSistema(idSistema_, false, false) : nullptr;
    // Kept as a member because cargarOpcionInformacionTecnica later builds the component screen's
    // list from it. Model 0 is passed when no commercial name is selected.
    listaComponentes_ = g ? g->obtenerComponentes(idSistema_, sel.DenComercialSel ? sel.DenComercialSel->getModelo() : 0,
                                                  sel.IdFabricante)
                          : nullptr;
    const auto tipos = de<TTipoDatoTecnico>(listaTiposDatosTecnicos_);
    const auto componentes = de<TComponente>(listaComponentes_);
    if (!tipos.empty() || !componentes.empty()) {
        auto cab = fila(kGrupo, pantallas::mensaje(QStringLiteral("Etiqueta_Datos_Tecnicos")));
        // With components only the visible types are listed; without, every type.
        for (const auto& t : tipos) {
            if (!componentes.empty() && !t->getVisible())
                continue;
            // The row is a kGrupo, so Continue stays disabled on it, yet it carries its type:
            // opening a section below it takes the type from this parent row.
            auto ft = fila(kGrupo, t->getNombre(), t);
            for (const auto& s : de<TSeccion>(t->getSecciones()))
                ft->addChild(fila(kSeccion, s->getNombre(), s));
            cab->addChild(ft);
        }
        if (!componentes.empty()) {
            auto fc = fila(kGrupo, pantallas::mensaje(QStringLiteral("Etiqueta_Componentes")));
            for (const auto& c : componentes)
                fc->addChild(fila(kComponente, c->getNombreTotal(), c));
            cab->addChild(fc);
        }
        raices.push_back(cab);
    }
    if (v)
        v->cerrarEspera();
    return 1;
}

int32_t TFrame_SystemData::llenarComunicados(std::vector<TFilaPtr>& raices)
{
    TVentanaPrincipal* v = pantallas::ventana(this);
    if (v)
        v->mostrarMensajeEspera(1, pantallas::mensaje(QStringLiteral("Mensaje_Espera")));
    auto g = pantallas::gestorInformacionTecnica();
    const TSeleccion sel = gestionSeleccion() ? gestionSeleccion()->obtenerSeleccion() : TSeleccion();
    // The manager is given this empty root to hang the bulletins on. Without a selected commercial
    // name or a manager it stays childless and the result stays 0.
    auto raiz = std::make_shared<TNodo>();
    int32_t r = 0;
    if (sel.DenComercialSel && g)
        r = g->obtenerComunicadosTecnicosDenComercialKorvex(raiz, sel.DenComercialSel->getId());
    const QString nombreDen = sel.DenComercialSel ? sel.DenComercialSel->getNombre() : QString();
    const int32_t referencia = sel.SistemaSel ? sel.SistemaSel->getReferencia() : 0;
    const QString clave = claveKelvaro(referencia);
    // The kelvaro flag alone is enough for the two headings; the document row also needs a
    // reference that claveKelvaro knows. With the flag set, 1836 gives a row that carries the id
    // 1836 and the documents folder, while 1700 gives the headings without a document.
    if (raiz->countChild() > 0 || sistemaKelvaro_) {
        auto cab = fila(kGrupoComunicados, pantallas::mensaje(QStringLiteral("Etiqueta_Comunicados_Tecnicos")));
        auto den = fila(kGrupoComunicados, nombreDen);
        anadirNodos(den, raiz);
        if (sistemaKelvaro_ && !clave.isEmpty()) {
            TConfiguracion* h = TConfiguracion::instancia();
            den->addChild(fila(kDocumentoKelvaro, pantallas::mensaje(clave),
                               std::make_shared<TSistema_Kelvaro>(referencia,
                                                                  (h ? h->getPath() : QString()) + QStringLiteral("KLVA Files/"))));
        }
        cab->addChild(den);
        raices.push_back(cab);
    }
    if (v)
        v->cerrarEspera();
    return sel.DenComercialSel ? r : 0;
}

TFilaPtr TFrame_SystemData::filaSeleccionada() const
{
    // The count is tested first so that an empty list is not asked for a row. Callers get null in
    // that case and have to check for it.
    return lista_->countObjetos() > 0 ? lista_->getObjeto(lista_->ItemIndex()) : nullptr;
}

bool TFrame_SystemData::componenteConContenido(const std::shared_ptr<TComponente>& c) const
{
    if (!c)
        return false;
    // What the component already holds is looked at first, and the manager is asked when it has
    // neither information nor locations. A null component or a missing manager counts as no
    // content.
    if (c->getInfo() || (c->getComponenteUbicaciones() && c->getComponenteUbicaciones()->numElementos() > 0))
        return true;
    auto g = pantallas::gestorInformacionTecnica();
    return g && g->tieneSeccionesComponente(c->getId());
}

void TFrame_SystemData::ListGridSimple_SystemDataClick()
{
    const TFilaPtr f = filaSeleccionada();
    bool continuar = false;
    if (f) {
        // Headings cannot be opened, and a component only when it has something to show. The
        // remaining kinds have ids above 0 and pass; with no row selected `continuar` stays false.
        switch (f->getId()) {
        case kGrupo:
        case kGrupoComunicados: continuar = false; break;
        case kComponente: continuar = componenteConContenido(std::dynamic_pointer_cast<TComponente>(f->getObjeto())); break;
        default: continuar = f->getId() > 0; break;
        }
    }
    pantallas::habilitar(this, "RoundButton_Continue", continuar);
}

void TFrame_SystemData::ListGridSimple_SystemDataDblClick()
{
    // The button's state is the test for opening, so a double click on a row whose click left
    // Continue disabled does nothing.
    if (!pantallas::habilitado(this, "RoundButton_Continue"))
        return;
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        v->RoundButton_ContinueClick();
}

void TFrame_SystemData::mensajeInformacion(const QString& clave)
{
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        v->mensajeInformacion(pantallas::mensaje(clave), false);
}

QString TFrame_SystemData::abrirDocumentoKelvaro(const TSistema_Kelvaro& documento, int32_t idioma)
{
    // The file's name is made of two integers only; it is looked for inside the documents folder.
    auto intentar = [&](int32_t lengua, bool& hallado) {
        // Reference 2061 in language 5 gives "2061_5.pdf".
        const QString nombre = QStringLiteral("%1_%2.pdf").arg(documento.getId()).arg(lengua);
        const TRutaContenido r = TRutaContenido::resolver(documento.getRuta(), nombre);
        hallado = r.encontrada();
        if (!hallado)
            return QString();
        TAbridorDocumentos& a = TAbridorDocumentos::instancia();
        // A file that exists but cannot be opened gets its own message. `hallado` stays true, so
        // the base language is not tried in that case.
        if (!a.hayVisorPdf() || !a.abrir(r.ruta()))
            return QStringLiteral("Mensaje_DocModoExperto");
        return QString();
    };
    bool hallado = false;
    QString r = intentar(idioma, hallado);
    if (hallado)
        return r;
    // The second attempt is for a missing file, and is skipped when the base language was already
    // the one asked for. With language 5 the order is 2061_5.pdf, then 2061_123.pdf, then
    // Mensaje_FicheroNoValido.
    if (idioma != kIdiomaBase) {
        r = intentar(kIdiomaBase, hallado);
        if (hallado)
            return r;
    }
    return QStringLiteral("Mensaje_FicheroNoValido");
}

void TFrame_SystemData::cargarOpcionInformacionTecnica()
{
    const TFilaPtr f = filaSeleccionada();
    TVentanaPrincipal* v = pantallas::ventana(this);
    if (!f || !v)
        return;
    TFlujoPantallas& flujo = TFlujoPantallas::de(*v);
    const QString espera = pantallas::mensaje(QStringLiteral("Mensaje_Espera"));
    switch (f->getId()) {
    case kTipo:
        v->mostrarMensajeEspera(1, espera);
        flujo.cargarTipoDatoTecnicoSistema(std::dynamic_pointer_cast<TTipoDatoTecnico>(f->getObjeto()), -1);
        v->cerrarEspera();
        break;
    case kSeccion: {
        v->mostrarMensajeEspera(1, espera);
        // The section alone is not enough for the screen: its type comes from the parent row's
        // object, which is why the type rows carry one even when they are plain groups.
        auto tipo = f->getParent() ? std::dynamic_pointer_cast<TTipoDatoTecnico>(f->getParent()->getObjeto()) : nullptr;
        auto s = std::dynamic_pointer_cast<TSeccion>(f->getObjeto());
        flujo.cargarTipoDatoTecnicoSistema(tipo, s ? s->getID() : -1);
        v->cerrarEspera();
        break;
    }
    case kConfiguracion:
        v->mostrarMensajeEspera(1, espera);
        flujo.cargarEsquemaElectrico(idModelo_, idSistema_, std::dynamic_pointer_cast<TConfiguracionSistema>(f->getObjeto()));
        v->cerrarEspera();
        break;
    case kComunicado:
        TMenusInformacionTecnica::de(*v).estado.notaTecnicaServicio = false;
        if (TAXKorvex_Truck* fm = pantallas::formulario(this))
            fm->comunicadoModelo = false;
        gestionEspera().comenzarEspera(3000, 1, 0, false, espera);
        QApplication::processEvents();
        flujo.cargarComunicadoTecnico(std::dynamic_pointer_cast<TDocumento>(f->getObjeto()), false);
        break;
    case kDocumentoKelvaro: {
        TMenusInformacionTecnica::de(*v).estado.notaTecnicaServicio = false;
        if (TAXKorvex_Truck* fm = pantallas::formulario(this))
            fm->comunicadoModelo = false;
        gestionEspera().comenzarEspera(3000, 1, 0, false, espera);
        TConfiguracion* h = TConfiguracion::instancia();
        QString clave;
        if (auto k = std::dynamic_pointer_cast<TSistema_Kelvaro>(f->getObjeto()))
            clave = abrirDocumentoKelvaro(*k, h ? h->getIdioma() : kIdiomaBase);
        // The wait ends before a message is shown, so that the two are not up together. An empty
        // key means that the document was opened.
        gestionEspera().terminarEspera();
        if (!clave.isEmpty())
            mensajeInformacion(clave);
        break;
    }
    case kComponente: {
        v->mostrarMensajeEspera(1, espera);
        // The list handed on holds just the components with content, by the same test that enables
        // Continue, so the screen does not offer entries with nothing to show. The id tells which
        // of them to start with, -1 if the row holds no component.
        auto lista = std::make_shared<TLista>();
        for (const auto& c : de<TComponente>(listaComponentes_))
            if (componenteConContenido(c))
                lista->setElemento(c);
        auto c = std::dynamic_pointer_cast<TComponente>(f->getObjeto());
        flujo.cargarComponente(lista, c ? c->getId() : -1);
        v->cerrarEspera();
        break;
    }
    default: break;
    }
}

void TFrame_SystemData::seleccionarConfiguracion(int32_t id)
{
    auto g = pantallas::gestorInformacionTecnica();
    const auto confs = de<TConfiguracionSistema>(g ? g->obtenerConfiguracionSistema(idSistema_, idModelo_, -1) : nullptr);
    for (size_t i = 0; i < confs.size(); ++i)
        if (confs[i]->getId() == id) {
            // Row 0 is the heading, so configuration i sits at row i + 1: the third one (i = 2) is
            // row 3. This holds for the tree of display type 0, which cargarFrame builds from the
            // same query in the same order. An unknown id leaves the selection as it is.
            lista_->setItemIndex(int32_t(i) + 1);
            return;
        }
}

void registrarFrame_SystemData()
{
    // The check allows repeated calls: once the class name is registered, a further call changes
    // nothing.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_SystemData::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_SystemData::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_SystemData(owner); });
}

namespace {
// The constant exists for its side effect: its initialiser registers the frame during static
// initialisation, without a call from elsewhere.
const bool kRegistradoSystemData = [] {
    registrarFrame_SystemData();
    return true;
}();
} // namespace

} // namespace korvex
