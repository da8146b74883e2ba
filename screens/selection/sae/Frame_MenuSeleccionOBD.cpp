/*
 * Serves two menus from one list, and the group id given to cargarFrame decides which: -1 lists
 * the OBD and manufacturer options, other values list the models of that group under a message
 * box. Loading clears the choice and disables Continue; a click on a row stores its id in
 * opcionSel_ and enables it again. siguiente then reads opcionSel_ by the same group id, either as
 * a model to open or as a menu option, so the order is load, click, siguiente.
 */
#include "screens/selection/sae/Frame_MenuSeleccionOBD.h"

#include "mainwindow/form/ApoyoPantallas.h"

#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/types/GrupoModelo.h"
#include "foundation/types/Modelo.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "host/adapter/AdaptadorActiveX.h"

#include <QResizeEvent>
#include <QTextEdit>

namespace korvex {

TFrame_MenuSeleccionOBD::TFrame_MenuSeleccionOBD(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(788, 424);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    cabecera_ = new THeaderPanel(this);
    cabecera_->setObjectName(QStringLiteral("NxHeaderPanel_Menu"));
    pantallas::vestirCabecera(cabecera_);
    lista_ = pantallas::nuevaLista(cabecera_, "ListGridSimple_Menu");
    lista_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, 0));
    lista_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_MenuClick(); };
    lista_->OnDblClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_MenuDblClick(); };
    richEdit_ = new QTextEdit(cabecera_);
    richEdit_->setObjectName(QStringLiteral("RichEdit_Mensaje"));
    richEdit_->setReadOnly(true);
    richEdit_->setAcceptRichText(false);
    richEdit_->setFrameShape(QFrame::Box);
    richEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    richEdit_->setFont(pantallas::fuenteLista());
    richEdit_->setVisible(false);
    // colocar uses the header, the list and the message box without null checks, so it runs after
    // all three exist.
    colocar();
}

void TFrame_MenuSeleccionOBD::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    colocar();
}

// Derives the layout from the frame size and topLista_: at 788 x 424 the header is 778 x 414 and,
// with topLista_ at 28, the list is 776 x 385, which leaves one pixel of the header free at the
// left, right and bottom. The max calls keep sizes from going negative in a very small frame.
void TFrame_MenuSeleccionOBD::colocar()
{
    cabecera_->setGeometry(5, 5, std::max(0, width() - 10), std::max(0, height() - 10));
    const int s = cabecera_->HeaderSize();
    richEdit_->setGeometry(0, s, cabecera_->width(), 67);
    lista_->setGeometry(1, topLista_, std::max(0, cabecera_->width() - 2), std::max(0, cabecera_->height() - topLista_ - 1));
}

int32_t TFrame_MenuSeleccionOBD::cargarFrame(int32_t agrupacionModelo, int32_t idEngineType)
{
    agrupacionModelo_ = agrupacionModelo;
    idEngineType_ = idEngineType;
    opcionSel_ = -1;
    lista_->borrarObjetos();
    pantallas::habilitar(this, "RoundButton_Continue", false);
    if (agrupacionModelo_ != -1) {
        TGestionSeleccion* s = gestionSeleccion();
        // Without a selection manager or a known group, g stays null: the information button is
        // disabled and the list stays empty, yet the load still answers 1.
        const TGrupoModeloPtr g = s ? s->getGrupoModeloById(agrupacionModelo_) : nullptr;
        pantallas::habilitar(this, "RoundButton_Info", g && g->getidImagen() > 0);
        const TListaPtr modelos = g ? g->getModelos() : nullptr;
        for (int32_t i = 0; modelos && i < modelos->numElementos(); ++i)
            if (const auto m = modelos->getElemento<TModelo>(i)) {
                auto fila = std::make_shared<TObjetoGridSimple>(m->getId(), m->getNombre());
                fila->setObjeto(m);
                lista_->anadirObjeto(fila);
            }
        // The list starts lower here to make room for the 67-pixel message box; the grouping menu
        // hides the box and moves the list back up to 28.
        topLista_ = 94;
        richEdit_->setPlainText(pantallas::mensaje(QStringLiteral("Mensaje_SelModeloOBD")));
        richEdit_->setVisible(true);
        cabecera_->setCaption(pantallas::mensaje(QStringLiteral("Mensaje_SeleccionaModelo")));
    } else {
        for (const auto& [id, clave] : {std::pair{kOpcionOBD, "Mensaje_AgrupacionOBD"},
                                        std::pair{kOpcionFabricantes, "Mensaje_AgrupacionFabricantes"}}) {
            auto opcion = std::make_shared<TOpcion>(id, pantallas::mensaje(QLatin1String(clave)));
            auto fila = std::make_shared<TObjetoGridSimple>(id, opcion->getNombre());
            fila->setObjeto(opcion);
            lista_->anadirObjeto(fila);
        }
        topLista_ = 28;
        richEdit_->setVisible(false);
        cabecera_->setCaption(pantallas::mensaje(QStringLiteral("Etiqueta_SelConfig")));
    }
    lista_->updateObjetos();
    // topLista_ may have changed without the frame being resized, so the layout is redone here
    // instead of waiting for resizeEvent.
    colocar();
    return 1;
}

void TFrame_MenuSeleccionOBD::ListGridSimple_MenuClick()
{
    const int32_t i = lista_->ItemIndex();
    // ItemIndex counts the fixed rows too: with one fixed row and two objects, 1 and 2 pass while
    // 0 and 3 are ignored. An ignored click leaves the earlier choice and the state of Continue as
    // they were.
    if (i < lista_->FixedRows() || i >= lista_->FixedRows() + lista_->countObjetos())
        return;
    const TObjetoGridSimplePtr fila = lista_->getObjeto(i);
    if (!fila)
        return;
    const auto m = std::dynamic_pointer_cast<TModelo>(fila->getObjeto());
    opcionSel_ = agrupacionModelo_ != -1 && m ? m->getId() : fila->getId();
    pantallas::habilitar(this, "RoundButton_Continue", true);
}

void TFrame_MenuSeleccionOBD::ListGridSimple_MenuDblClick()
{
    // An enabled Continue stands for a choice already made, since loading disables it and a valid
    // click enables it.
    if (!pantallas::habilitado(this, "RoundButton_Continue"))
        return;
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        v->RoundButton_ContinueClick();
}

// Expects a row to have been chosen: in the grouping menu every value other than kOpcionOBD, even
// the -1 left by loading, takes the manufacturers' path.
void TFrame_MenuSeleccionOBD::siguiente()
{
    TAXKorvex_Truck* form = pantallas::formulario(this);
    if (!form)
        return;
    if (agrupacionModelo_ != -1) {
        form->abrirKorvex(opcionSel_, idEngineType_, false);
        return;
    }
    if (opcionSel_ == kOpcionOBD) {
        if (TAdaptadorActiveX* a = adaptadorActiveXHost()) {
            a->seleccionarVehiculo(kModeloOBD);
            a->setMotorizacionSel(nullptr);
        }
        // Both menu paths write this flag before they load the next screen, so a value from an
        // earlier visit does not carry over.
        form->accesoManufacturers = false;
        if (TVentanaPrincipal* v = pantallas::ventana(this))
            v->cargarFrameGeneric();
        return;
    }
    // The system manufacturers: the powertrain catalogue in the manual selection.
    if (TGestionSeleccion* s = gestionSeleccion())
        s->seleccionarTipoVehiculo(TGestionSeleccion::kTipoVehiculoPowertrain);
    form->accesoManufacturers = true;
    pantallas::cargarPantalla(this, "cargarFrameSeleccionManual");
}

void TFrame_MenuSeleccionOBD::resetearFrame()
{
    cabecera_->setCaption(QString());
    lista_->borrarObjetos();
    lista_->borrarColumnas();
}

// Looks the group up again on each call; the grouping menu, a missing selection manager and an
// unknown group all give 0.
int32_t TFrame_MenuSeleccionOBD::visualizarAyuda() const
{
    TGestionSeleccion* s = gestionSeleccion();
    const TGrupoModeloPtr g = s && agrupacionModelo_ != -1 ? s->getGrupoModeloById(agrupacionModelo_) : nullptr;
    return g ? g->getidImagen() : 0;
}

// The check lets this be called repeatedly: once the class is registered, further calls do
// nothing.
void registrarFrame_MenuSeleccionOBD()
{
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_MenuSeleccionOBD::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_MenuSeleccionOBD::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_MenuSeleccionOBD(owner); });
}

namespace {
// Initialising this constant runs the registration during static initialisation, without an
// explicit call.
const bool kRegistrado_menu_obd = [] {
    registrarFrame_MenuSeleccionOBD();
    return true;
}();
} // namespace

} // namespace korvex
