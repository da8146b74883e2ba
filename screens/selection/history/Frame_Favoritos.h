// The favourites screen (FAVORITOS) of the North-American market: the vehicles the mechanic stored as
// favourites from the system selection. Continue re-selects the chosen one and goes straight on to the
// system selection with the stored trade name, or to the vehicle-system-scan screens; ticked favourites
// are deleted after a question. Without favourites an information panel stands in place of the list.
#pragma once

#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"
#include "screens/selection/services/FramesVentanaSeleccion.h"

class QTextEdit;

namespace korvex {

class TAdvListGrid;
class THeaderPanel;
class TFavorito;

class TFrame_Favoritos : public TFrameBase, public IFrame_FavoritosVentana, public IFrameCargaSimple {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_Favoritos";

    explicit TFrame_Favoritos(QWidget* owner);

    // --- The screen protocol.
    int32_t cargarFrame() override;
    void resetearFrame() override;
    void siguiente() override;
    // The delete button of the bar: the deletion question.
    void eliminarFavorito() override;

    // --- Handlers.
    void AdvListGrid_FavoritosClick();
    void AdvListGrid_FavoritosClickCheck();
    void RoundButton_AceptarClick();
    void RoundButton_CancelarClick();
    void FrameResize();

    // --- IFrame_FavoritosVentana.
    int32_t getIdDenComercial() const override { return idDenComercial_; }

    // --- State read by tests.
    int32_t idModeloSel() const { return idModeloSel_; }
    bool tieneDenComercialesModelo() const { return tieneDenComercialesModelo_; }
    bool tieneVSSModelo() const { return tieneVSSModelo_; }
    TAdvListGrid* grid() const { return grid_; }
    QWidget* panelMensaje() const { return panelMensaje_; }
    QWidget* panelMensajeInformativo() const { return panelInformativo_; }
    QTextEdit* RichEdit_Mensaje() const { return richEdit_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void cargarFavoritos();
    // False when the model offers no diagnosis (Continue stays disabled).
    bool comprobarModelo();
    void mostrarMensajeEliminar();
    void mostrarSinFavoritos();
    std::shared_ptr<TFavorito> favoritoActual() const;

    THeaderPanel* cabecera_ = nullptr;
    QWidget* linea_ = nullptr;
    TAdvListGrid* grid_ = nullptr;
    QWidget* panelMensaje_ = nullptr;
    QWidget* panelInformativo_ = nullptr;
    THeaderPanel* cabeceraInformativo_ = nullptr;
    QTextEdit* richEdit_ = nullptr;

    int32_t idModeloSel_ = -1;
    int32_t idDenComercial_ = -1;
    bool tieneDenComercialesModelo_ = false;
    bool tieneVSSModelo_ = false;
};

// Registers the screen's frame factory (also done when the control's library is loaded).
void registrarFrame_Favoritos();

} // namespace korvex
