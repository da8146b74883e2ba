/*
 * Shows the symbols of a chosen group as rows with a picture, a name and an information button,
 * and opens the help of the selected one. cargarFrame() fills the group box and then the list;
 * choosing a group empties the list and refills it, both through cargarSimbolos(). The pictures
 * live in the image column, and each row names its picture by position, so rows and pictures have
 * to be renewed together. simboloActual() turns the grid's selection back into a symbol for the
 * click handler, which switches Continue, and for siguiente(), which opens the help.
 */
#include "techinfo/screens/simbologia/Frame_Simbologia.h"

#include "catalogue/queries/ImagenContenido.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/lists/Unit_ComboHintsBox.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/Unit_Utils.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/ApoyoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "techinfo/data/Simbolos.h"
#include "techinfo/data/Unit_SimbolosDAO.h"

#include <QLabel>
#include <QResizeEvent>

namespace korvex {

namespace {

// Without a configuration the default values are used, so the screen can still be built.
TInforAplicacion inforSimbologia()
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerInforAplicacion() : TInforAplicacion();
}

QFont arial17(bool negrita = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(17);
    f.setBold(negrita);
    return f;
}

// A symbol's picture below the content folder, deciphered and decoded; a refused, missing or damaged
// file gives an empty picture (its row stays listed).
QImage imagenSimbolo(const QString& nombre)
{
    const TConfiguracion* h = TConfiguracion::instancia();
    try {
        // A missing result and a thrown error both end as an empty picture here. An exception let
        // through would reach the catch in cargarFrame() and turn one bad file into a failed load
        // of the whole screen.
        std::optional<QByteArray> bytes = TImagenContenido::leer(h ? h->getPath() : QString(), nombre, encriptacion());
        return bytes ? TUtils::streamABitmap(*bytes, true) : QImage();
    } catch (...) {
        return QImage();
    }
}

} // namespace

TFrame_Simbologia::TFrame_Simbologia(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    // On a widget not yet shown, Qt delays the resize event, so colocar() does not run before the
    // panels below have been created.
    resize(788, 424);
    const TInforAplicacion info = inforSimbologia();
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, TUtils::aQColor(info.color));
    setPalette(p);

    filtro_ = new THeaderPanel(this);
    filtro_->setObjectName(QStringLiteral("NxHeaderPanel_Filtro"));
    filtro_->setHeaderStyle(sFlat);
    filtro_->setHeaderColor(0x00FFFFFF);
    filtro_->setBorderColor(info.colorGray60);
    filtro_->setHeaderFont(arial17());
    etiqueta_ = new QLabel(filtro_);
    etiqueta_->setObjectName(QStringLiteral("Label_GrupoSimbolos"));
    etiqueta_->setFont(arial17());
    combo_ = new TComboHintsBox(filtro_);
    combo_->setObjectName(QStringLiteral("ComboBox_GrupoSimbolos"));
    combo_->setFont(arial17());
    combo_->setItemHeight(21);
    combo_->setFocusColor(info.colorAzul75);
    combo_->OnSelect = [this](QObject*) { ComboBox_GrupoSimbolosSelect(); };

    cabecera_ = new THeaderPanel(this);
    cabecera_->setObjectName(QStringLiteral("NxHeaderPanel_Simbologia"));
    cabecera_->setHeaderStyle(sFlat);
    cabecera_->setHeaderFont(arial17(true));
    cabecera_->setIndent(5);
    cabecera_->setHeaderColor(info.colorGray30);
    cabecera_->setBorderColor(info.colorGray60);

    lista_ = crearListaPlantilla(cabecera_, QStringLiteral("ListGridSimple_Simbolos"), 116);
    lista_->setFocusColor(info.colorAzul75);
    lista_->setGridColor(info.colorGray60);
    lista_->setFocusFontColor(0x00FFFFFF);
    lista_->setDrawRectFocus(false);
    lista_->setEfectoArbol(true);
    lista_->setShowIconRoot(false);
    // Kept as a member as well as handed to the grid, because cargarSimbolos() fills this column's
    // picture list on every load.
    columnaImagen_ = std::make_shared<TColumna>(QString(), acCentrar, tcImagen, 0, kAnchoImagen);
    lista_->anadirColumna(columnaImagen_);
    lista_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
    const QImage info2 = pantallas::bitmap(QStringLiteral("BTNInfo"));
    lista_->anadirColumna(std::make_shared<TColumna>(QString(), acCentrar, tcBoton, 0, info2.width() + 12, info2));
    lista_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_SimbolosClick(); };
    lista_->OnDblClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_SimbolosDblClick(); };
    colocar();
}

TFrame_Simbologia::~TFrame_Simbologia() = default;

const QList<QImage>& TFrame_Simbologia::imagenes() const
{
    return columnaImagen_->imagenes;
}

// Order matters: the list is sized from the header panel's new size, and the combo starts 5 pixels
// after the label's measured width. At 788 x 424 the filter is 778 x 50, the header panel 778 x
// 357 and the list 776 x 328. The lower bound of 0 keeps a very small window from giving negative
// sizes.
void TFrame_Simbologia::colocar()
{
    filtro_->setGeometry(5, 6, std::max(0, width() - 10), 50);
    cabecera_->setGeometry(5, 62, std::max(0, width() - 10), std::max(0, height() - 67));
    lista_->setGeometry(1, 28, std::max(0, cabecera_->width() - 2), std::max(0, cabecera_->height() - 29));
    etiqueta_->adjustSize();
    etiqueta_->move(10, 15);
    combo_->setGeometry(etiqueta_->x() + etiqueta_->width() + 5, 12, 298, 27);
}

void TFrame_Simbologia::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    colocar();
}

// Returns 1 when loaded, also with no symbols at all, and -1 when something throws. The panels are
// hidden while they are refilled and shown again on both paths. The groups come before the symbols
// because cargarSimbolos() takes its caption from the combo's text.
int32_t TFrame_Simbologia::cargarFrame()
{
    try {
        filtro_->hide();
        cabecera_->hide();
        colocar();
        combo_->Clear();
        lista_->borrarObjetos();
        lista_->updateObjetos();
        cargarGruposSimbolos();
        const TListaPtr simbolos = TSimbolosDAO::obtenerSimbolosOrdenados();
        if (simbolos && simbolos->numElementos() > 0)
            cargarSimbolos(simbolos);
        filtro_->show();
        cabecera_->show();
        return 1;
    } catch (...) {
        filtro_->show();
        cabecera_->show();
        return -1;
    }
}

// The combo stores bare pointers to the groups, and grupos_ is what keeps them alive. The combo
// must be cleared before this call, as cargarFrame() does, since replacing grupos_ may free the
// groups its old entries point to. The first entry is selected, or none (-1) when the combo is
// empty.
void TFrame_Simbologia::cargarGruposSimbolos()
{
    grupos_ = TSimbolosDAO::obtenerGruposSimbolosConTodos();
    for (int32_t i = 0; grupos_ && i < grupos_->numElementos(); ++i) {
        const auto g = grupos_->getElemento<TGrupoSimbolos>(i);
        if (g && g->getId() != TSimbolosDAO::kGrupoOculto)
            combo_->AddItem(g->getNombre(), g.get());
    }
    combo_->setItemIndex(combo_->count() > 0 ? 0 : -1);
}

void TFrame_Simbologia::ComboBox_GrupoSimbolosSelect()
{
    // Emptied before the group is checked, so no selection, or a group without symbols, leaves an
    // empty list instead of the previous group's rows.
    lista_->borrarObjetos();
    lista_->updateObjetos();
    const int32_t i = combo_->ItemIndex();
    const auto* g = i >= 0 ? dynamic_cast<const TGrupoSimbolos*>(combo_->Items().Objects(i)) : nullptr;
    if (!g)
        return;
    const TListaPtr simbolos = TSimbolosDAO::obtenerSimbolosGrupoOrdenados(g->getId());
    if (simbolos && simbolos->numElementos() > 0)
        cargarSimbolos(simbolos);
}

// Expects the caller to have emptied the list: it clears the pictures but not the rows, and old
// rows would then point at the wrong pictures. Continue is disabled until a row is clicked.
void TFrame_Simbologia::cargarSimbolos(const TListaPtr& simbolos)
{
    columnaImagen_->imagenes.clear();
    cabecera_->setCaption(combo_->Text());
    pantallas::habilitar(this, "RoundButton_Continue", false);
    for (int32_t i = 0; simbolos && i < simbolos->numElementos(); ++i) {
        const auto s = simbolos->getElemento<TSimbolos>(i);
        if (!s || s->getGrupo() == TSimbolosDAO::kGrupoOculto)
            continue;
        // Appended even when empty, so that the row's first text, the picture's index, stays
        // right. If the second of three symbols belongs to the hidden group, it is skipped before
        // this step and the other two get "0" and "1".
        columnaImagen_->imagenes.append(imagenSimbolo(s->getImagen()));
        auto fila = std::make_shared<TObjetoGridSimple>(s->getId(), QString::number(columnaImagen_->imagenes.size() - 1));
        fila->setObjeto(s);
        fila->addValor(s->getNombre());
        fila->addValor(s->getAyuda() > 0 ? QStringLiteral("1") : QString());
        lista_->anadirObjeto(fila, true, -1);
    }
    lista_->updateObjetos();
}

// Accepts only rows that hold an object: with 1 fixed row and 3 objects, indexes 1 to 3 pass,
// while -1, 0 and 4 give null.
std::shared_ptr<TSimbolos> TFrame_Simbologia::simboloActual() const
{
    const int32_t i = lista_->ItemIndex();
    if (i < lista_->FixedRows() || i >= lista_->FixedRows() + lista_->countObjetos())
        return nullptr;
    const TObjetoGridSimplePtr fila = lista_->getObjeto(i);
    return fila ? std::dynamic_pointer_cast<TSimbolos>(fila->getObjeto()) : nullptr;
}

void TFrame_Simbologia::ListGridSimple_SimbolosClick()
{
    const auto s = simboloActual();
    pantallas::habilitar(this, "RoundButton_Continue", s && s->getAyuda() > 0);
}

// Goes through the window's own Continue handler, so a double click does the same as pressing the
// button, and nothing while the button is disabled.
void TFrame_Simbologia::ListGridSimple_SimbolosDblClick()
{
    if (!pantallas::habilitado(this, "RoundButton_Continue"))
        return;
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        v->RoundButton_ContinueClick();
}

// Checks the symbol and its help id again instead of relying on the button's state, so a call
// without a suitable selection does nothing.
void TFrame_Simbologia::siguiente()
{
    const auto s = simboloActual();
    if (!s || s->getAyuda() <= 0)
        return;
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        TFlujoPantallas::de(*v).cargarAyuda(s->getAyuda(), false, -1, nullptr);
}

void registrarFrame_Simbologia()
{
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_Simbologia::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_Simbologia::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_Simbologia(owner); });
}

namespace {
// Runs the registration during static initialisation; the test inside makes a later explicit call
// do nothing.
const bool kRegistradoSimbologia = [] {
    registrarFrame_Simbologia();
    return true;
}();
} // namespace

} // namespace korvex
