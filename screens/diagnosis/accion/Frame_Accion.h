// The function menu of one function group (ACCION): the group's function types with their functions, or
// the functions of a single type, as a tree, with an entry for the user-defined measurement groups.
// Continue starts the chosen function through the function-groups screen; before a function whose
// plate-printing companion the control unit reports present, an in-frame question offers to print first.
#pragma once

#include "mainwindow/flow/FramesAtras.h"
#include "mainwindow/flow/FramesFlujoInformacion.h"
#include "mainwindow/form/FrameBase.h"

#include "foundation/types/Accion.h"
#include "foundation/types/Nodo.h"

#include <vector>

class QCheckBox;
class QLabel;
class QScrollArea;

namespace korvex {

class THeaderPanel;
class TListGridSimple;
class TObjetoGridSimple;
class TVentanaPrincipal;
namespace Unit_ImageButton {
class TImageButton;
}

class TFrame_Accion : public TFrameBase, public IFrame_AccionFlujo, public IFrame_AccionReseteo {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_Accion";
    // The row of the user-defined measurement groups.
    static constexpr int32_t kIdGruposUsuario = -2;
    static constexpr int32_t kTratamientoMedidas = 6;
    // The question's text box and its line height when it scrolls.
    static constexpr int kAnchoMensaje = 468;
    static constexpr int kAltoMensaje = 75;
    static constexpr int kAltoLineaMensaje = 20;
    static constexpr int kLineasScroll = 5;

    explicit TFrame_Accion(QWidget* owner);
    ~TFrame_Accion() override;

    // --- The window's calls.
    int32_t cargarFrame(const TNodoPtr& nodoAgrupacion) override;
    void siguiente() override;
    bool lanzarAccion() const override { return lanzarAccion_; }
    void setLanzarAccion(bool lanzar) override { lanzarAccion_ = lanzar; }

    // --- Handlers.
    void ListGridSimple_AccionClick();
    void ListGridSimple_AccionDblClick();
    void RoundButton_AceptarClick();
    void RoundButton_CancelarClick();

    // --- State read by tests.
    TListGridSimple* grid() const { return grid_; }
    QWidget* panelMensaje() const { return panelMensaje_; }
    QLabel* labelMensaje() const { return labelMensaje_; }
    QCheckBox* checkMostrarMensaje() const { return checkMostrar_; }
    TAccionPtr accionImpresion() const { return accionImpresion_; }
    TNodoPtr nodoAgrupacion() const { return nodoAgrupacion_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    TVentanaPrincipal* ventana() const;
    void cargarAcciones();
    // Sorts the children of a node by order or name; with `mover`, the live-value functions (treatment 6)
    // are then moved to the front one by one, so they lead in reverse of their sorted order.
    void ordenar(const TNodoPtr& nodo, bool mover) const;
    void anadirSubacciones(const std::shared_ptr<TObjetoGridSimple>& fila, const TNodoPtr& nodo) const;
    std::shared_ptr<TObjetoGridSimple> filaGruposUsuario() const;
    std::shared_ptr<TObjetoGridSimple> filaSeleccionada() const;
    bool requiereImpresionPlaca(const TAccionPtr& accion);
    void mostrarMensajeImpresion();
    void cerrarMensajeImpresion();
    void realizarAccionNodo(const TNodoPtr& nodo);
    void realizarAccion(const TAccionPtr& accion);
    void habilitar(const char* boton, bool estado) const;
    void colocar();

    QWidget* panelAcciones_ = nullptr;
    THeaderPanel* cabecera_ = nullptr;
    TListGridSimple* grid_ = nullptr;
    QWidget* panelMensaje_ = nullptr;
    QWidget* panelCabMensaje_ = nullptr;
    QLabel* imagenFondoCab_ = nullptr;
    QLabel* labelCabMensaje_ = nullptr;
    QScrollArea* scrollBox_ = nullptr;
    QLabel* labelMensaje_ = nullptr;
    QCheckBox* checkMostrar_ = nullptr;
    Unit_ImageButton::TImageButton* botonCancelar_ = nullptr;
    Unit_ImageButton::TImageButton* botonAceptar_ = nullptr;

    TNodoPtr nodoAgrupacion_;
    bool porOrden_ = false;
    TAccionPtr accionImpresion_;
    bool lanzarAccion_ = false;
};

void registrarFrame_Accion();

} // namespace korvex
