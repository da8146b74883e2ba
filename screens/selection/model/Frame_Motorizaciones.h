// The engine screen (MOTORIZACIONESDISPONIBLES): the engines handed in by the caller, none preselected; a
// click stores the engine in the host adapter and allows Continue when the engine has technical data.
#pragma once

#include "mainwindow/form/FrameBase.h"

#include "foundation/types/Lista.h"

namespace korvex {

class TListGridSimple;
class THeaderPanel;
class TVentanaPrincipal;

class TFrame_Motorizaciones : public TFrameBase {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_Motorizaciones";

    explicit TFrame_Motorizaciones(QWidget* owner);

    // Shows the engines of `lista` (TMotorizacion, not owned) in its order; 1, or -1 on a failure inside.
    int32_t cargarFrame(const TListaPtr& lista);

    void ListGridSimple_MotorizacionesClick();
    void ListGridSimple_MotorizacionesDblClick();

    int32_t idMotorizacionSel() const { return idMotorizacionSel_; }
    TListGridSimple* grid() const { return grid_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    TVentanaPrincipal* ventana() const;
    void mostrarMotorizaciones();

    THeaderPanel* cabecera_ = nullptr;
    TListGridSimple* grid_ = nullptr;
    int32_t idMotorizacionSel_ = -1;
    TListaPtr listaMotorizaciones_;
};

void registrarFrame_Motorizaciones();

} // namespace korvex
