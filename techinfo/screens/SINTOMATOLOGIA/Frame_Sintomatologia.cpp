/*
 * Flattens a tree of symptoms into one list of rows and narrows that list by a typed text.
 * cargarFrame fills the grid from the tree for the given level, then reads the rows back into
 * listaSintomatologias_ and a parallel list of normalised names. A search reads those two lists,
 * not the tree, and refills the grid with the matches, so it finds nothing before a load. The
 * current row then goes to the steps screen through ListGridSimple_SintomatologiaClick, which also
 * switches Continue.
 */
#include "techinfo/screens/SINTOMATOLOGIA/Frame_Sintomatologia.h"

#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Arbol.h"
#include "foundation/types/Nodo.h"
#include "foundation/utils/Unit_Utils.h"
#include "mainwindow/form/ApoyoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "techinfo/data/Sintomatologia.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QResizeEvent>

#include <optional>

namespace korvex {

namespace {

constexpr int kAltoCabeceraSintomas = 21;
constexpr int kAltoSearchSintomas = 60;

QFont fuenteSintomas()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(17);
    return f;
}

// The symptom a tree node carries; null for a group node or another payload.
TSintomatologiaPtr sintomaNodo(const TNodoPtr& n)
{
    return n ? std::dynamic_pointer_cast<TSintomatologia>(n->getValue()) : nullptr;
}

// The children of a node that are nodes (a null entry is skipped).
std::vector<TNodoPtr> hijosNodo(const TNodoPtr& n)
{
    std::vector<TNodoPtr> r;
    // The test of n is part of the loop condition, so a null node gives an empty vector and
    // callers can nest calls unchecked.
    for (int32_t i = 0; n && i < n->countChild(); ++i)
        if (TNodoPtr h = n->getChild(i))
            r.push_back(std::move(h));
    return r;
}

// Restores the arrow cursor however the fill ends.
struct CursorEsperaSintomas {
    // Qt stacks override cursors, so the one set here needs exactly one restore; copying is
    // deleted because a copy would restore twice.
    CursorEsperaSintomas() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEsperaSintomas() { QApplication::restoreOverrideCursor(); }
    CursorEsperaSintomas(const CursorEsperaSintomas&) = delete;
    CursorEsperaSintomas& operator=(const CursorEsperaSintomas&) = delete;
};

} // namespace

TFrame_Sintomatologia::TFrame_Sintomatologia(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(788, 424);
    TConfiguracion* h = TConfiguracion::instancia();
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, TUtils::aQColor(info.color));
    setPalette(p);

    cabecera_ = new THeaderPanel(this);
    cabecera_->setObjectName(QStringLiteral("NxHeaderPanel_Sintomatologias"));
    pantallas::vestirCabecera(cabecera_);
    cabecera_->setHeaderColor(info.colorGray30);
    cabecera_->setBorderColor(info.colorGray60);
    cabecera_->setCaption(pantallas::mensaje(QStringLiteral("Mensaje_TroubleshootingSintoma")));

    auto* etiqueta = new QLabel(cabecera_);
    etiqueta->setObjectName(QStringLiteral("Panel_Cabecera"));
    etiqueta->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    etiqueta->setIndent(5);
    etiqueta->setFont(fuenteSintomas());
    etiqueta->setText(pantallas::mensaje(QStringLiteral("Mensaje_SeleccionaSintoma")));
    panelCabecera_ = etiqueta;

    lista_ = crearListaPlantilla(cabecera_, QStringLiteral("ListGridSimple_Sintomatologia"), 27);
    lista_->setFocusColor(info.colorAzul75);
    lista_->anadirColumna(std::make_shared<TColumna>(QStringLiteral("SINTOMATOLOGIAS"), acIzquierda, tcAjustada, 5, -1));
    lista_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_SintomatologiaClick(); };

    panelSearch_ = new QWidget(cabecera_);
    panelSearch_->setObjectName(QStringLiteral("RoundPanel_Search"));
    editSearch_ = new QLineEdit(panelSearch_);
    editSearch_->setObjectName(QStringLiteral("Edit_Search"));
    editSearch_->setFont(fuenteSintomas());
    editSearch_->installEventFilter(this);
    botonSearch_ = new Unit_ImageButton::TImageButton(panelSearch_);
    botonSearch_->setObjectName(QStringLiteral("RoundButton_Search"));
    botonSearch_->setStyle(Unit_ImageButton::rbImagen);
    botonSearch_->setBackground(pantallas::bitmap(QStringLiteral("BTN130")));
    botonSearch_->setBackgroundDown(pantallas::bitmap(QStringLiteral("BTN130Down")));
    botonSearch_->setBackgroundDisabled(pantallas::bitmap(QStringLiteral("BTN130Dis")));
    botonSearch_->setBackgroundSelected(pantallas::bitmap(QStringLiteral("BTN130Sel")));
    botonSearch_->setCaption(pantallas::mensaje(QStringLiteral("Mensaje_Buscar")));
    botonSearch_->setFunctionCaption(QStringLiteral("F3"));
    botonSearch_->OnClick = [this](QObject*) { RoundButton_SearchClick(); };
    colocar();
}

TFrame_Sintomatologia::~TFrame_Sintomatologia() = default;

void TFrame_Sintomatologia::colocar()
{
    // At the initial 788 by 424 the header panel is 778 by 412 and ancho is 776. The list starts
    // at 28 + 21 = 49 and is 412 - 49 - 60 - 1 = 302 high, so the search strip runs from 351 to
    // 411 and one pixel stays for the border. The max calls keep sizes from going negative in a
    // small frame.
    cabecera_->setGeometry(5, 6, std::max(0, width() - 10), std::max(0, height() - 12));
    const int ancho = std::max(0, cabecera_->width() - 2);
    panelCabecera_->setGeometry(1, 28, ancho, kAltoCabeceraSintomas);
    const int arribaLista = 28 + kAltoCabeceraSintomas;
    const int altoLista = std::max(0, cabecera_->height() - arribaLista - kAltoSearchSintomas - 1);
    lista_->setGeometry(1, arribaLista, ancho, altoLista);
    panelSearch_->setGeometry(1, arribaLista + altoLista, ancho, kAltoSearchSintomas);
    botonSearch_->setGeometry(std::max(0, ancho - 140), 14, 130, 31);
    editSearch_->setGeometry(10, 16, std::max(0, ancho - 160), 27);
}

void TFrame_Sintomatologia::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    colocar();
}

bool TFrame_Sintomatologia::eventFilter(QObject* o, QEvent* e)
{
    if (o == editSearch_ && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Key_Return is the main key and Key_Enter the one on the keypad. Returning true ends the
        // handling here, so the edit does not see the key.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            RoundButton_SearchClick();
            return true;
        }
    }
    return TFrameBase::eventFilter(o, e);
}

QString TFrame_Sintomatologia::normalizar(const QString& texto)
{
    // Names and search text both pass through here, so a change applies to the two sides alike.
    // Upper-casing turns é into É, and the accent removal then leaves E.
    return TUtils::quitarAcentos(QLocale().toUpper(texto));
}

int32_t TFrame_Sintomatologia::cargarFrame(int32_t nivelActual, const std::shared_ptr<TArbol>& arbolSintomatologias)
{
    arbolSintomatologias_ = arbolSintomatologias;
    // Held in an optional so that the catch block can end the wait cursor early; otherwise it ends
    // with the function.
    std::optional<CursorEsperaSintomas> espera(std::in_place);
    editSearch_->clear();
    botonSearch_->setFunctionCaption(QStringLiteral("F3"));
    try {
        llenarDesdeArbol(nivelActual);
    } catch (...) {
        // The cursor goes back first, or the error message would appear under the wait cursor.
        espera.reset();
        if (TVentanaPrincipal* v = pantallas::ventana(this))
            v->mostrarMensajeError(pantallas::mensaje(QStringLiteral("Mensaje_Error4")),
                                   pantallas::mensaje(QStringLiteral("SubMensaje_Error11")), false);
        return -1;
    }
    listaSintomatologias_ = std::make_shared<TLista>();
    nombresNormalizados_.clear();
    for (int32_t i = 0; i < lista_->countObjetos(); ++i)
        if (const TObjetoGridSimplePtr fila = lista_->getObjeto(lista_->FixedRows() + i)) {
            listaSintomatologias_->setElemento(fila->getObjeto());
            const auto s = std::dynamic_pointer_cast<TSintomatologia>(fila->getObjeto());
            // A row without a symptom stores an empty name instead of being skipped, because the
            // search relies on index i meaning the same entry in both lists. The full name is
            // compared even where the row shows the short one.
            nombresNormalizados_.append(s ? normalizar(s->getNombreCompleto()) : QString());
        }
    // Both pointers share one list here; a search puts another list in the filter pointer and
    // leaves the full list as it was.
    listaSintomatologiasFiltro_ = listaSintomatologias_;
    lista_->setItemIndex(0);
    ListGridSimple_SintomatologiaClick();
    return 1;
}

void TFrame_Sintomatologia::anadirFila(const TSintomatologiaPtr& s, const QString& texto)
{
    if (!s)
        return;
    auto fila = std::make_shared<TObjetoGridSimple>(s->getId(), texto);
    fila->setObjeto(s);
    lista_->anadirObjeto(fila, true, -1);
}

void TFrame_Sintomatologia::llenarDesdeArbol(int32_t nivel)
{
    lista_->borrarObjetos();
    const TNodoPtr root = arbolSintomatologias_ ? arbolSintomatologias_->getRoot() : nullptr;
    const std::vector<TNodoPtr> raiz = hijosNodo(root);
    auto completo = [this](const TNodoPtr& n) {
        if (const TSintomatologiaPtr s = sintomaNodo(n))
            anadirFila(s, s->getNombreCompleto());
    };
    // A node with children is a group, one without is a candidate symptom. At level 1, a tree with
    // symptom A and a type that holds symptom B and a system with symptom C gives A in the first
    // pass, B in the second and C in the third. A childless node whose value is not a symptom is
    // dropped by completo. An unknown level leaves the list empty.
    switch (nivel) {
    case 1:
        // The model's own symptoms, then each system type's own, then those of every system.
        for (const TNodoPtr& n : raiz)
            if (n->countChild() == 0)
                completo(n);
        for (const TNodoPtr& tipo : raiz)
            for (const TNodoPtr& n : hijosNodo(tipo))
                if (n->countChild() == 0)
                    completo(n);
        for (const TNodoPtr& tipo : raiz)
            for (const TNodoPtr& sistema : hijosNodo(tipo))
                if (sistema->countChild() > 0)
                    for (const TNodoPtr& n : hijosNodo(sistema))
                        completo(n);
        break;
    case 2:
        // Here the systems hang directly from the root: their symptoms show the full name, while a
        // childless node belongs to the type itself and shows only its short name.
        for (const TNodoPtr& n : raiz) {
            if (n->countChild() > 0) {
                for (const TNodoPtr& h : hijosNodo(n))
                    completo(h);
            } else if (const TSintomatologiaPtr s = sintomaNodo(n)) {
                anadirFila(s, s->getNombre());
            }
        }
        break;
    case 3:
        for (const TNodoPtr& n : raiz)
            completo(n);
        break;
    default: break;
    }
    lista_->updateObjetos();
}

void TFrame_Sintomatologia::llenarDesdeLista(const TListaPtr& l)
{
    lista_->borrarObjetos();
    // With no matches the click handler is not run, so Continue is switched off here; the steps
    // screen still holds the row it got before.
    if (!l || l->numElementos() == 0) {
        lista_->updateObjetos();
        pantallas::habilitar(this, "RoundButton_Continue", false);
        return;
    }
    for (int32_t i = 0; i < l->numElementos(); ++i)
        if (const auto s = l->getElemento<TSintomatologia>(i))
            anadirFila(s, s->getNombreCompleto());
    lista_->updateObjetos();
    lista_->setItemIndex(0);
    ListGridSimple_SintomatologiaClick();
}

TSintomatologiaPtr TFrame_Sintomatologia::sintomatologiaActual() const
{
    const int32_t i = lista_->ItemIndex();
    // Valid indexes start after the fixed rows: with 1 fixed row and 3 objects they are 1 to 3.
    // Anything else gives null.
    if (i < lista_->FixedRows() || i >= lista_->FixedRows() + lista_->countObjetos())
        return nullptr;
    const TObjetoGridSimplePtr fila = lista_->getObjeto(i);
    return fila ? std::dynamic_pointer_cast<TSintomatologia>(fila->getObjeto()) : nullptr;
}

void TFrame_Sintomatologia::ListGridSimple_SintomatologiaClick()
{
    pantallas::habilitar(this, "RoundButton_ComunicadoTrouble", false);
    // A row whose object is not a symptom counts as no row, so it is not passed on and Continue
    // goes off.
    const TObjetoGridSimplePtr fila = sintomatologiaActual() ? lista_->getObjeto(lista_->ItemIndex()) : nullptr;
    if (fila) {
        // Only the row is handed over here; no steps are read yet. The cast to the interface
        // yields null when the frame is absent or does not implement it, and the selection then
        // goes no further.
        if (TVentanaPrincipal* v = pantallas::ventana(this))
            if (auto* pasos = dynamic_cast<IFrame_PasosSintomatologiaSeleccion*>(v->frameDe(fPasosSintomatologia)))
                pasos->setObjetoSeleccionado(fila);
    }
    pantallas::habilitar(this, "RoundButton_Continue", fila != nullptr);
}

void TFrame_Sintomatologia::RoundButton_SearchClick()
{
    const QString buscado = editSearch_->text();
    if (buscado.isEmpty()) {
        listaSintomatologiasFiltro_ = listaSintomatologias_;
    } else {
        const QString clave = normalizar(buscado);
        listaSintomatologiasFiltro_ = std::make_shared<TLista>();
        // With the names ARRANQUE and FRENOS, typing fre gives the key FRE and keeps only entry 1.
        // The name at i decides on the element at i, which holds because cargarFrame filled both
        // lists together.
        for (int32_t i = 0; listaSintomatologias_ && i < listaSintomatologias_->numElementos(); ++i)
            if (i < nombresNormalizados_.size() && TUtils::contieneTexto(nombresNormalizados_[i], clave))
                listaSintomatologiasFiltro_->setElemento(listaSintomatologias_->getElemento(i));
    }
    llenarDesdeLista(listaSintomatologiasFiltro_);
}

void registrarFrame_Sintomatologia()
{
    // The check lets this run more than once: the registration during static initialisation and an
    // explicit call leave a single entry.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_Sintomatologia::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_Sintomatologia::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_Sintomatologia(owner); });
}

namespace {
// The constant exists for its initialiser, which registers the frame before a window can ask for
// it by class name.
const bool kRegistradoSintomatologia = [] {
    registrarFrame_Sintomatologia();
    return true;
}();
} // namespace

} // namespace korvex
