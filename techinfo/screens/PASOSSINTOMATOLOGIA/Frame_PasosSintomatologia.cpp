/*
 * Shows the steps of a symptom as indented grid rows with their pictures, components, documents
 * and technical data, and follows the links in the step texts. Both cargarFrame overloads keep the
 * opening list in listaPasos_ and pass it to mostrarPasos, which clears the grid and rebuilds it
 * step by step. A click on a symptom link pushes a return entry on pilaVolver_ and replaces the
 * rows with the linked symptom's steps; volver_pilaVolver takes the entry back off. The overload
 * without arguments needs setObjetoSeleccionado called first, since it reads the symptom from that
 * object.
 */
#include "techinfo/screens/PASOSSINTOMATOLOGIA/Frame_PasosSintomatologia.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/ImagenInfo.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/GestionEspera.h"
#include "foundation/utils/Unit_Utils.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/ApoyoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/menus/MenusInformacionTecnica.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "techinfo/data/Componente.h"
#include "techinfo/data/Documento.h"
#include "techinfo/data/TipoDatoTecnico.h"
#include "techinfo/data/HipervinculoSintoma.h"
#include "techinfo/data/LineaAyuda.h"
#include "techinfo/data/PasoSintomatologia.h"
#include "techinfo/data/Sintomatologia.h"
#include "techinfo/screens/ApoyoInformacionTecnica.h"
#include "techinfo/screens/AYUDAACCION/Frame_Ayuda.h"
#include "techinfo/screens/DATOSTECNICOS/Frame_TechnicalData.h"
#include "techinfo/viewers/ListGrid_DatosTecnicos.h"
#include "techinfo/viewers/Visor_DatosTecnicos.h"

#include <QApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>

namespace korvex {

namespace {

// Text put into the viewer's mark-up: "<", ">", "&" and the double quote as entities.
QString escaparMarcado(const QString& t)
{
    QString r;
    r.reserve(t.size());
    // One pass over the source characters, so the ampersand of an entity just written is not
    // escaped a second time.
    for (const QChar c : t) {
        switch (c.unicode()) {
        case u'<': r += QStringLiteral("&lt;"); break;
        case u'>': r += QStringLiteral("&gt;"); break;
        case u'&': r += QStringLiteral("&amp;"); break;
        case u'"': r += QStringLiteral("&quot;"); break;
        default: r += c;
        }
    }
    return r;
}

// A symptom name as it came through a link target: the entities of the mark-up read back.
QString nombreDeEnlace(const QString& t)
{
    QString r = t;
    r.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    r.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    r.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    // The ampersand entity must be read back last. Decoded first, an escaped text that itself
    // spelled an entity would be decoded twice and come out as another character.
    r.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return r;
}

// Collects the elements of the list that getElemento gives as a T and drops the null ones, keeping
// the order. A null list gives an empty vector, so callers can loop without a check of their own.
template <class T> std::vector<std::shared_ptr<T>> pasosDe(const TListaPtr& l)
{
    std::vector<std::shared_ptr<T>> r;
    for (int32_t i = 0; l && i < l->numElementos(); ++i)
        if (auto e = l->getElemento<T>(i))
            r.push_back(std::move(e));
    return r;
}

constexpr int32_t kEsperaDocumentoPaso = 3000;
constexpr int32_t kEsperaSintomaEnlazado = 10000;

} // namespace

TFrame_PasosSintomatologia::TFrame_PasosSintomatologia(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    info_ = TFrame_Ayuda::vestirFrame(this);
    cabecera_ = new THeaderPanel(this);
    cabecera_->setObjectName(QStringLiteral("NxHeaderPanel_PasosSintomatologias"));
    pantallas::vestirCabecera(cabecera_);
    panelCabecera_ = new QLabel(cabecera_);
    panelCabecera_->setObjectName(QStringLiteral("Panel_Cabecera"));
    panelCabecera_->setTextFormat(Qt::PlainText);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(15);
    panelCabecera_->setFont(f);
    panelCabecera_->setIndent(5);
    cabSintoma_ = new QLabel(cabecera_);
    cabSintoma_->setObjectName(QStringLiteral("RoundPanel_CabSintoma"));
    cabSintoma_->setTextFormat(Qt::PlainText);
    cabSintoma_->setIndent(10);
    // The band for a linked symptom's name starts hidden; mostrarPasos shows it when it is given a
    // name, and colocar then makes room for it.
    cabSintoma_->hide();
    visor_ = new TVisor_DatosTecnicos(cabecera_);
    visor_->setObjectName(QStringLiteral("Visor_PasosSintomatologia"));
    TListGrid_DatosTecnicos* g = visor_->ListGrid_DatosTecnicos();
    g->setObjectName(QStringLiteral("ListGrid_DatosTecnicos"));
    // The pictures the step texts name, copies of the template's.
    for (const char* n : {"BTNFlechaDown", "BTNFlechaUp", "ImagenHipervinculo"})
        imagenes_.anadir(QLatin1String(n), pantallas::bitmap(QLatin1String(n)));
    visor_->setPictureContainer(&imagenes_);
    visor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->ShowIconRoot = true;
    g->EfectoArbol = true;
    g->OpenRootSimpleClick = true;
    g->subirNodo = true;
    g->GridColor = info_.colorAzulOscuro;
    g->IconRootOpen = pantallas::bitmap(QStringLiteral("Abajo"));
    g->IconRootClose = pantallas::bitmap(QStringLiteral("Arriba"));
    g->IconNoRoot = pantallas::bitmap(QStringLiteral("IconoNoRoot"));
    g->IconHipervinculo = pantallas::bitmap(QStringLiteral("ImagenHipervinculo"));
    g->OnClickImagen = [this](TListGrid_DatosTecnicos*, const TObjectPtr& objeto, int32_t, int32_t, int32_t) {
        clickImagen(objeto);
    };
    // The row pointer belongs to the grid, which took the row over in anadirObjeto. A handler that
    // rebuilds the rows must read what it needs from it beforehand.
    g->OnClickHipervinculo = [this](TListGrid_DatosTecnicos*, TObjetoDatosTecnicos* fila, const TObjectPtr& objeto,
                                    int32_t, int32_t idComponente, int32_t idSistema, const QString& href) {
        clickHipervinculo(fila, objeto, idComponente, idSistema, href);
    };
    // Comes last because colocar touches the header, both labels and the viewer, which must all
    // exist by now.
    colocar();
}

TFrame_PasosSintomatologia::~TFrame_PasosSintomatologia() = default;

// Stacks the title, the optional linked-symptom band and the viewer inside the header, each size
// held at zero or more. In a frame of 400 by 300 the header is 390 by 288, the title runs from 28
// to 57 and the viewer gets a height of 230; with the 40-pixel band the viewer starts at 97 and
// keeps 190.
void TFrame_PasosSintomatologia::colocar()
{
    cabecera_->setGeometry(5, 6, std::max(0, width() - 10), std::max(0, height() - 12));
    const int ancho = std::max(0, cabecera_->width() - 2);
    int y = 28;
    panelCabecera_->setGeometry(1, y, ancho, 29);
    y += 29;
    // isVisibleTo tells whether the band would show along with its header, even while the frame
    // itself is not on screen. isVisible would be false before the first show and leave the band
    // without room.
    if (cabSintoma_->isVisibleTo(cabecera_)) {
        cabSintoma_->setGeometry(1, y, ancho, 40);
        y += 40;
    }
    visor_->setGeometry(1, y, ancho, std::max(0, cabecera_->height() - y - 1));
    // The header cut to its width, the whole text in the hint when cut.
    const QFontMetrics m(panelCabecera_->font());
    // The cut starts from the full name each time and not from the label's text, so widening the
    // frame brings the lost letters back. The 10 pixels allow for the label's indent.
    const QString corto = m.elidedText(nombreSintomaSel_, Qt::ElideRight, std::max(0, ancho - 10));
    panelCabecera_->setText(corto);
    panelCabecera_->setToolTip(corto != nombreSintomaSel_ ? nombreSintomaSel_ : QString());
    cabSintoma_->setText(nombreSintomaPaso_);
}

void TFrame_PasosSintomatologia::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    colocar();
}

// The selected model wins, then the model of the selected commercial name; -1 when neither is
// selected. The step and configuration reads here take their model from this.
int32_t TFrame_PasosSintomatologia::idModelo() const
{
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    if (sel.ModeloSel)
        return sel.ModeloSel->getId();
    return sel.DenComercialSel ? sel.DenComercialSel->getModelo() : -1;
}

// Stores the object and nothing more; the rows change when cargarFrame() reads it.
void TFrame_PasosSintomatologia::setObjetoSeleccionado(const std::shared_ptr<TObjetoGridSimple>& objetoSel)
{
    objeto_ = objetoSel;
}

// Clears the name and the rows. The return stack and the opening list stay until a cargarFrame
// replaces them.
void TFrame_PasosSintomatologia::resetearFrame()
{
    nombreSintomaSel_.clear();
    visor_->ListGrid_DatosTecnicos()->borrarObjetos();
    visor_->ListGrid_DatosTecnicos()->updateObjetos();
}

// Loads the selected symptom. The return stack and the linked names are cleared first, since they
// belong to the previous visit. Gives -1 when no object is set or it does not hold a symptom,
// leaving the rows as they are, and 1 otherwise, even if no steps were found.
int32_t TFrame_PasosSintomatologia::cargarFrame()
{
    tipoPasos_ = 1;
    pilaVolver_.clear();
    nombreSintoma_.clear();
    nombreSintomaPaso_.clear();
    cabecera_->setCaption(pantallas::mensaje(QStringLiteral("Mensaje_TroubleshootingSintoma")));
    const auto s = objeto_ ? std::dynamic_pointer_cast<TSintomatologia>(objeto_->getObjeto()) : nullptr;
    if (!s)
        return -1;
    nombreSintomaSel_ = s->getNombreCompleto();
    TListaPtr pasos = s->getListaPasos();
    // Steps the symptom already carries are reused. A null or empty list causes a read, whose
    // result is stored on the symptom so that the next opening can do without one.
    if (!pasos || pasos->numElementos() == 0) {
        const auto g = pantallas::gestorInformacionTecnica();
        pasos = g ? g->obtenerPasosSintomatologia(s->getId(), idModelo()) : nullptr;
        ++lecturas_;
        s->setListaPasos(pasos);
    }
    // Kept apart from pasosEnlazados_, so that going back to the opening symptom needs no read.
    listaPasos_ = pasos;
    mostrarPasos(pasos, QString());
    return 1;
}

// Shows steps handed in by the caller under a general heading, with no selected symptom and no
// read.
int32_t TFrame_PasosSintomatologia::cargarFrame(const TListaPtr& listaPasos, int32_t tipoPasos)
{
    tipoPasos_ = tipoPasos;
    pilaVolver_.clear();
    nombreSintoma_.clear();
    nombreSintomaPaso_.clear();
    cabecera_->setCaption(pantallas::mensaje(QStringLiteral("Mensaje_InfoGeneralTroubleshooting")));
    nombreSintomaSel_ = pantallas::mensaje(QStringLiteral("Mensaje_SugerenciaTroubleShooting"));
    if (listaPasos && listaPasos->numElementos() > 0) {
        listaPasos_ = listaPasos;
        mostrarPasos(listaPasos, QString());
    }
    // mostrarPasos already lays the frame out, but it does not run for an empty list, and the new
    // title reaches its label through colocar alone.
    colocar();
    return 1;
}

// Takes back one symptom link. An entry reads "#step_symptom", where the symptom part is itself
// "id_heading", or empty for the opening list. For "#12_45_Step 3: Noise" the first underscore is
// at 3, so the reference is "12" and the rest "45_Step 3: Noise", which is then split into id 45
// and its heading.
void TFrame_PasosSintomatologia::volver_pilaVolver()
{
    if (pilaVolver_.isEmpty())
        return;
    QString entrada = pilaVolver_.takeLast();
    QString referencia;
    if (entrada.startsWith(QLatin1Char('#'))) {
        const qsizetype b = entrada.indexOf(QLatin1Char('_'));
        referencia = b < 0 ? entrada.mid(1) : entrada.mid(1, b - 1);
        entrada = b < 0 ? QString() : entrada.mid(b + 1);
    }
    // When the entry names the symptom already shown there is nothing to reload and the grid just
    // moves to the step.
    if (entrada != nombreSintoma_) {
        nombreSintoma_ = entrada;
        if (entrada.isEmpty()) {
            // The steps the visit was opened with, as they were given: no read.
            gestionEspera().comenzarEspera(kEsperaSintomaEnlazado, 1, 0, false, pantallas::mensaje(QStringLiteral("Mensaje_Espera")));
            QApplication::processEvents();
            pasosEnlazados_.reset();
            if (listaPasos_ && listaPasos_->numElementos() > 0)
                mostrarPasos(listaPasos_, QString());
            gestionEspera().terminarEspera();
        } else {
            const qsizetype b = entrada.indexOf(QLatin1Char('_'));
            mostrarSintomaEnlazado(entrada.left(b).toInt(), b < 0 ? QString() : entrada.mid(b + 1));
        }
    }
    // Must follow the rebuild: mostrarPasos replaces the rows and ends by scrolling to the top,
    // which would undo the jump.
    if (!referencia.isEmpty())
        visor_->goToReference(referencia);
}

// Reads and shows the steps of a linked symptom, with cabecera as the text of the band. True when
// the read gave a list, even an empty one; a null list or a failed read gives false and leaves the
// rows in place.
bool TFrame_PasosSintomatologia::mostrarSintomaEnlazado(int32_t id, const QString& cabecera)
{
    gestionEspera().comenzarEspera(kEsperaSintomaEnlazado, 1, 0, false, pantallas::mensaje(QStringLiteral("Mensaje_Espera")));
    // Lets pending events such as repaints run before the read holds up this thread.
    QApplication::processEvents();
    bool mostrado = false;
    try {
        const auto g = pantallas::gestorInformacionTecnica();
        TListaPtr pasos = g ? g->obtenerPasosSintomatologia(id, idModelo()) : nullptr;
        ++lecturas_;
        if (pasos) {
            // listaPasos_ is left alone here, because volver_pilaVolver returns to it.
            pasosEnlazados_ = std::move(pasos);
            mostrarPasos(pasosEnlazados_, cabecera);
            mostrado = true;
        }
    } catch (const std::exception&) {
        // A failed read of the linked symptom ends this click; the rows shown stay.
    }
    // Reached after a caught exception too, so the wait begun above is also ended when the read
    // fails.
    gestionEspera().terminarEspera();
    return mostrado;
}

// Handles a link between steps of the list shown, telling the two cases apart by the row's parent:
// a child row holds the step text with the link, a row without parent is a step title whose arrow
// was clicked. This method changes title texts but does not scroll.
void TFrame_PasosSintomatologia::seguirEnlacePaso(TObjetoDatosTecnicos* fila, const QString& href)
{
    TListGrid_DatosTecnicos* g = visor_->ListGrid_DatosTecnicos();
    if (fila->getParent()) {
        // The target title gets one arrow back to the step the link was followed from.
        const QString vuelta = QStringLiteral("<a href=\"#%1\">  <img src=\"BTNFlechaUP\"></a>")
                                   .arg(escaparMarcado(fila->getParent()->FReference));
        // If a text under step 7 links to "#12", the title with reference 12 gets an arrow to
        // "#7". A title that already has an arrow gets no second one, so it keeps pointing back to
        // the first step that led there.
        for (int32_t i = 0; i < g->countObjetos(); ++i) {
            TObjetoDatosTecnicos* t = g->getObjeto(i);
            if (QLatin1Char('#') + t->FReference == href && !t->FReference.isEmpty() &&
                !t->texto().contains(QLatin1String("BTNFlechaUP")))
                t->setTexto(t->texto() + vuelta);
        }
    } else {
        // The arrow on a title clicked: the arrow goes.
        const qsizetype a = fila->texto().indexOf(QLatin1String("<a href"));
        // The title's own text was escaped in anadirPaso, so the first anchor found is the added
        // arrow, and cutting there restores the original title.
        if (a >= 0)
            fila->setTexto(fila->texto().left(a));
    }
    g->updateObjetos();
}

// Sorts clicks by their target. An empty href means the row's object is what to open, a document
// or a system configuration; one starting with "#" leads to a step of this list; anything else is
// a symptom link of the form "id_name".
void TFrame_PasosSintomatologia::clickHipervinculo(TObjetoDatosTecnicos* fila, const TObjectPtr& objeto,
                                                   int32_t idComponente, int32_t idSistema, const QString& href)
{
    TVentanaPrincipal* v = pantallas::ventana(this);
    if (href.isEmpty()) {
        if (auto doc = std::dynamic_pointer_cast<TDocumento>(objeto)) {
            if (!v)
                return;
            auto& estado = TMenusInformacionTecnica::de(*v).estado;
            estado.notaTecnicaServicio = false;
            estado.comunicadoTrouble = true;
            if (TAXKorvex_Truck* fm = pantallas::formulario(this))
                fm->comunicadoModelo = false;
            gestionEspera().comenzarEspera(kEsperaDocumentoPaso, 1, 0, false, pantallas::mensaje(QStringLiteral("Mensaje_Espera")));
            QApplication::processEvents();
            TFlujoPantallas::de(*v).cargarComunicadoTecnico(doc, false);
        } else if (auto conf = std::dynamic_pointer_cast<TConfiguracionSistema>(objeto)) {
            const auto g = pantallas::gestorInformacionTecnica();
            if (!v || !g)
                return;
            const int32_t modelo = idModelo();
            // The wiring diagrams are opened with the component itself, so it is looked up from
            // its id for the current model first.
            const auto componente = g->obtenerComponente(idComponente, modelo, -1);
            TMenusInformacionTecnica::de(*v).accederAEsquemasElectricosSintomatologia(false, modelo, idSistema, -1,
                                                                                      conf->getId(), true, componente);
        }
        return;
    }
    if (!fila)
        return;
    if (href.startsWith(QLatin1Char('#'))) {
        seguirEnlacePaso(fila, href);
        return;
    }
    // A symptom link: the way back first, then the linked symptom's steps.
    const TObjetoDatosTecnicos* paso = fila->getParent() ? fila->getParent() : fila;
    // Pushed before nombreSintoma_ changes, as the entry must name the symptom being left. From
    // step 12 of the opening list it is "#12_"; the empty tail sends volver_pilaVolver back to
    // listaPasos_.
    pilaVolver_.append(QLatin1Char('#') + paso->FReference + QLatin1Char('_') + nombreSintoma_);
    const qsizetype b = href.indexOf(QLatin1Char('_'));
    // Split at the first underscore, so a name may contain others: "45_Noise_left" gives id 45 and
    // name "Noise_left".
    const int32_t id = href.left(b).toInt();
    // marcadoDescripcion escaped the name for the link target. The band shows plain text, where
    // entities would appear literally, so they are decoded here.
    const QString nombre = nombreDeEnlace(href.mid(b + 1));
    const auto p = std::dynamic_pointer_cast<TPasoSintomatologia>(paso->FObjeto);
    const QString cabecera = etiquetaPaso_ + QLatin1Char(' ') + (p ? p->getCodigo() : QString()) +
                             QStringLiteral(": ") + nombre;
    // The same "id_heading" form that volver_pilaVolver splits, so a later return can rebuild both
    // the steps and the band from this string.
    nombreSintoma_ = QString::number(id) + QLatin1Char('_') + cabecera;
    // Comes last because it rebuilds the grid: fila and paso point to rows about to be removed.
    mostrarSintomaEnlazado(id, cabecera);
}

// Opens the picture attached to the row by anadirImagen, passing its help along. A click on a row
// with another object or with a picture without path does nothing.
void TFrame_PasosSintomatologia::clickImagen(const TObjectPtr& objeto)
{
    auto img = std::dynamic_pointer_cast<TImagenInfo>(objeto);
    TVentanaPrincipal* v = pantallas::ventana(this);
    if (!img || img->getRuta().isEmpty() || !v)
        return;
    TFlujoPantallas::de(*v).cargarImagenInfo(img->getRuta(), img->getAyudaImagen());
}

// Rebuilds the whole grid from a step list. An empty nombreSintomaPaso means the opening list and
// hides the band; a null list leaves the grid empty.
void TFrame_PasosSintomatologia::mostrarPasos(const TListaPtr& pasos, const QString& nombreSintomaPaso)
{
    nombreSintomaPaso_ = nombreSintomaPaso;
    TListGrid_DatosTecnicos* g = visor_->ListGrid_DatosTecnicos();
    g->borrarObjetos();
    cabecera_->update();
    // Read before the steps are added, since anadirPaso and anadirComponente build their texts
    // from these labels; clickHipervinculo uses the step label later for its heading.
    etiquetaPaso_ = pantallas::mensaje(QStringLiteral("Etiqueta_Paso"));
    etiquetaConfiguraciones_ = pantallas::mensaje(QStringLiteral("Etiqueta_Configuraciones"));
    // Top steps, then under each the steps naming it as parent, depth first; a step whose parent is not
    // in the list is never reached.
    std::vector<std::shared_ptr<TPasoSintomatologia>> todos;
    for (int32_t i = 0; pasos && i < pasos->numElementos(); ++i)
        if (auto p = pasos->getElemento<TPasoSintomatologia>(i))
            todos.push_back(std::move(p));
    std::function<void(int32_t, int32_t, int32_t)> recorrer = [&](int32_t padre, int32_t profundidad, int32_t guarda) {
        // A valid chain is not cut short: three steps, each under the one before, call with guarda
        // 0 to 3, and 3 is not above the list size of 3.
        if (guarda > int32_t(todos.size()))
            return;  // a cycle of parent ids ends here
        for (const auto& p : todos)
            if (p->getIdPasoPadre() == padre) {
                anadirPaso(p, profundidad);
                // A step with id 0 must not be descended into, because 0 as parent means the top
                // level and the walk would start over from there.
                if (p->getId() != 0)
                    recorrer(p->getId(), profundidad + 1, guarda + 1);
            }
    };
    // Steps 1 (parent 0), 2 (parent 0) and 3 (parent 1) come out as 1, 3, 2 with depths 0, 1, 0.
    recorrer(0, 0, 0);
    // Set before colocar, which reads this state to place the band and size the viewer.
    cabSintoma_->setVisible(!nombreSintomaPaso_.isEmpty());
    g->updateObjetos();
    colocar();
    visor_->ajustarGrid();
    visor_->verticalScrollBar()->setValue(0);
}

// Makes a text row in the screen's style. The text is taken as mark-up, so callers escape plain
// data first; those needing another paragraph type change it on the row returned.
std::unique_ptr<TObjetoDatosTecnicos> TFrame_PasosSintomatologia::fila(const QString& texto, int32_t puntos,
                                                                       bool negrita, bool subrayado, int32_t tab,
                                                                       const TObjectPtr& objeto, TColor color) const
{
    return TFrame_TechnicalData::nuevaFila(info_, texto, puntos, color, negrita, subrayado, tab, tpTexto, objeto);
}

// Adds a picture row under the title, indented by tab from the title's own indent. An object that
// is not a TImagenInfo adds nothing.
void TFrame_PasosSintomatologia::anadirImagen(TObjetoDatosTecnicos& titulo, const TObjectPtr& imagen,
                                              int32_t tab) const
{
    auto info = std::dynamic_pointer_cast<TImagenInfo>(imagen);
    if (!info)
        return;
    // A picture that cannot be read or decoded leaves its row without a picture.
    auto r = std::make_unique<TObjetoDatosTecnicos>(-1, QString());
    r->FTipoParrafo = tpImagen;
    r->FIndiceTab = titulo.FIndiceTab + tab;
    r->FImagen = TFrame_TechnicalData::cargarImagen(info->getRuta());
    // clickImagen gets its path and help from this object, so the row needs it even when the
    // picture failed to load.
    r->FObjeto = imagen;
    titulo.addChild(std::move(r));
}

// Adds a component's rows: name, configurations, note, pictures, locations and technical data. It
// also writes to the component, replacing its configurations with those of the current model
// whenever there is a manager.
void TFrame_PasosSintomatologia::anadirComponente(TObjetoDatosTecnicos& titulo, const std::shared_ptr<TComponente>& c)
{
    const auto g = pantallas::gestorInformacionTecnica();
    const int32_t modelo = idModelo();
    if (g)
        c->setConfiguraciones(g->obtenerConfiguracionesComponente(c->getIdSistema(), modelo, c->getId(), -1));
    const auto configuraciones = pasosDe<TConfiguracionSistema>(c->getConfiguraciones());
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    // With a system selected, the component must belong to it by either of the system's two ids,
    // and its configurations do not matter. Without one, it needs at least one configuration. A
    // component that fails this adds no rows at all.
    const bool visible = sel.SistemaSel ? (sel.SistemaSel->getId() == c->getIdSistema() ||
                                           sel.SistemaSel->getIdSistemaInfo() == c->getIdSistema())
                                        : !configuraciones.empty();
    if (!visible)
        return;
    const int32_t t = titulo.FIndiceTab;
    const TColor color = info_.ColorFuente3;
    titulo.addChild(fila(escaparMarcado(c->getNombreTotal()), 13, true, true, t, c, color));
    titulo.addChild(fila(escaparMarcado(etiquetaConfiguraciones_ + QStringLiteral(": ")), 13, true, false, t, c, color));
    const QString verEsquema = pantallas::mensaje(QStringLiteral("Mensaje_VerEsquema"));
    for (const auto& conf : configuraciones) {
        auto r = fila(TFrame_TechnicalData::textoConfiguracion(conf->getNombre(), verEsquema), 11, false, true, t, conf,
                      color);
        r->FTipoParrafo = tpRamek;
        // Configuration rows are the ones that carry these ids; clickHipervinculo needs a
        // component and a system id to open the wiring diagram.
        r->FIdComponente = c->getId();
        r->FIdSistema = c->getIdSistema();
        titulo.addChild(std::move(r));
    }
    if (c->getNota() && c->getNota()->numElementos() > 0)
        titulo.addChild(fila(escaparMarcado(TFrame_TechnicalData::textoNota(c->getNota()).trimmed()), 12, false, false,
                             t + 1, c, color));
    // Pictures first, then locations, both one level in from the title. Either list may be null.
    for (const auto& l : {c->getComponenteImagenes(), c->getComponenteUbicaciones()})
        for (int32_t i = 0; l && i < l->numElementos(); ++i)
            anadirImagen(titulo, l->getElemento(i), 1);
    if (!g || !g->tieneSeccionesComponente(c->getId()))
        return;
    // Types, sections and data each go one indent deeper. Under a title at indent 5 they stand at
    // 6, 7 and 8, with the extra information at 9; a data picture stands at 6, as anadirImagen
    // counts from the title and not from the data row.
    for (const auto& tipo : pasosDe<TTipoDatoTecnico>(g->obtenerTiposDatosTecnicosSecciones(c->getSecciones()))) {
        titulo.addChild(fila(escaparMarcado(tipo->getNombre()), 12, true, false, t + 1, tipo, color));
        for (const auto& s : pasosDe<TSeccion>(tipo->getSecciones())) {
            titulo.addChild(fila(escaparMarcado(s->getNombre()), 11, true, false, t + 2, s, color));
            for (const auto& d : pasosDe<TDatoTecnico>(s->getDatosTecnicos())) {
                titulo.addChild(fila(escaparMarcado(TFrame_TechnicalData::textoDato(*d)), 11, false,
                                     d->getCabecera() || d->getDestacado(), t + 3, d, color));
                if (!d->getInfoDatoTecnico().isEmpty())
                    titulo.addChild(
                        fila(escaparMarcado(d->getInfoDatoTecnico()), 11, false, false, t + 4, d, info_.ColorFuenteGris));
                if (d->getImagenDatoTecnico() && !d->getImagenDatoTecnico()->getRuta().isEmpty())
                    anadirImagen(titulo, d->getImagenDatoTecnico(), 1);
            }
        }
    }
}

// Adds the section a step carries itself, without asking the manager: its name at the title's
// indent, data one deeper, their information two deeper. Header and highlighted data are
// underlined, as in anadirComponente.
void TFrame_PasosSintomatologia::anadirSeccion(TObjetoDatosTecnicos& titulo, const std::shared_ptr<TSeccion>& seccion) const
{
    const int32_t t = titulo.FIndiceTab;
    const TColor color = info_.ColorFuente3;
    titulo.addChild(fila(escaparMarcado(seccion->getNombre()), 13, true, false, t, seccion, color));
    for (const auto& d : pasosDe<TDatoTecnico>(seccion->getDatosTecnicos())) {
        titulo.addChild(fila(escaparMarcado(TFrame_TechnicalData::textoDato(*d)), 12, false,
                             d->getCabecera() || d->getDestacado(), t + 1, d, color));
        if (!d->getInfoDatoTecnico().isEmpty())
            titulo.addChild(fila(escaparMarcado(d->getInfoDatoTecnico()), 12, false, false, t + 2, d, info_.ColorFuenteGris));
        if (d->getImagenDatoTecnico() && !d->getImagenDatoTecnico()->getRuta().isEmpty())
            anadirImagen(titulo, d->getImagenDatoTecnico(), 1);
    }
}

// Builds one step's title row with everything under it and hands it to the grid. Steps are not
// nested in the grid: a substep is another top-level row, and its depth shows as five indent units
// per level, so depth 2 gives 10. seguirEnlacePaso counts on this when it takes a row without
// parent for a title.
void TFrame_PasosSintomatologia::anadirPaso(const std::shared_ptr<TPasoSintomatologia>& paso, int32_t profundidad)
{
    const TColor color = info_.ColorFuente3;
    auto titulo = fila(etiquetaPaso_ + QLatin1Char(' ') + escaparMarcado(paso->getCodigo()) + QStringLiteral(": ") +
                           escaparMarcado(paso->getNombre()),
                       13, true, false, profundidad * 5, paso, color);
    // The plain id in decimal, matching the "#id" targets that marcadoDescripcion writes and the
    // references kept on the return stack.
    titulo->FReference = QString::number(paso->getId());
    if (const TAyudaPtr d = paso->getDescripcion())
        titulo->addChild(fila(marcadoDescripcion(d), 12, false, false, titulo->FIndiceTab, d, color));
    for (const auto& im : pasosDe<TObject>(paso->getListaImagenes()))
        anadirImagen(*titulo, im, 0);
    for (const auto& c : pasosDe<TComponente>(paso->getListaComponentes()))
        anadirComponente(*titulo, c);
    for (const auto& doc : pasosDe<TDocumento>(paso->getListaDocumentos())) {
        // The document travels as the row's object, which is where clickHipervinculo finds it when
        // the href is empty.
        auto r = fila(escaparMarcado(doc->getNombre()), 11, false, true, titulo->FIndiceTab, doc, color);
        r->FTipoParrafo = tpHipervinculo;
        titulo->addChild(std::move(r));
    }
    if (const auto s = paso->getSeccion())
        anadirSeccion(*titulo, s);
    // The children are added before this line because the move gives the row to the grid and
    // leaves titulo null.
    visor_->ListGrid_DatosTecnicos()->anadirObjeto(std::move(titulo), false, 1);
}

// Turns the lines of a description into one mark-up string, with a carriage return for each line
// break. Null lines are skipped, and a null description gives an empty text.
QString TFrame_PasosSintomatologia::marcadoDescripcion(const TAyudaPtr& descripcion)
{
    QString r;
    const TListaPtr lineas = descripcion ? descripcion->getLineas() : nullptr;
    for (int32_t i = 0; lineas && i < lineas->numElementos(); ++i) {
        const auto l = lineas->getElemento<TLineaAyuda>(i);
        if (!l)
            continue;
        if (TUtils::esSaltoLinea(l->getTexto())) {
            r += QLatin1Char('\r');
            continue;
        }
        const auto h = l->getHipervinculoSintoma();
        const QString texto = escaparMarcado(l->getTexto());
        // A step target takes precedence when a link has both kinds. Its href is "#" and the step
        // id, which clickHipervinculo passes to seguirEnlacePaso.
        if (h && h->getIdPasoDestino() >= 1) {
            r += QStringLiteral("<a href=\"#%1\">").arg(h->getIdPasoDestino()) + texto + QLatin1Char(' ') +
                 escaparMarcado(h->getCodigoPasoDestino()) + QStringLiteral("</>  <img src=\"BTNFlechaDown\"></a>");
        } else if (h && h->getIdSintomatologiaDestino() > 0) {
            // Escaped because the name also goes inside the quoted href, where a bare double quote
            // would end the attribute early.
            const QString nombre = escaparMarcado(h->getNombreSintomatologiaDestino());
            r += QStringLiteral("<a href=\"%1_").arg(h->getIdSintomatologiaDestino()) + nombre + QStringLiteral("\">") +
                 texto + QStringLiteral(" \"") + nombre + QStringLiteral("\"</>  <img src=\"ImagenHipervinculo\"></a>");
        } else if (!h && (l->getTipo() == 0 || l->getTipo() == 1)) {
            // Plain text is kept for line types 0 and 1 alone. Lines of other types, and links
            // with neither a step nor a symptom as target, add nothing.
            r += escaparMarcado(l->getTexto().trimmed());
        }
    }
    return r;
}

// Registers the factory under the class name. The check lets it be called repeatedly without a
// second registration; the frame made belongs to the owner passed in.
void registrarFrame_PasosSintomatologia()
{
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_PasosSintomatologia::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_PasosSintomatologia::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_PasosSintomatologia(owner); });
}

namespace {
// Runs during static initialisation, so the frame is registered without an explicit call; the
// registry must therefore be usable that early.
const bool kRegistradoPasosSintomatologia = [] {
    registrarFrame_PasosSintomatologia();
    return true;
}();
} // namespace

} // namespace korvex
