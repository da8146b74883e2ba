// The system selection screen (SELECCION): the system types of the chosen model with their ticks on the
// left, the trade names of the current type on the right with a search above ten of them; a click on a
// trade name writes it into the selection manager and decides which bar buttons of the main window may be
// pressed. In the North-American market a popup stores the selection as a favourite.
#pragma once

#include "mainwindow/flow/EstadoFlujo.h"
#include "mainwindow/form/FrameBase.h"
#include "screens/selection/services/FramesVentanaSeleccion.h"

#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Motorizacion.h"

#include <QPointer>

class QLineEdit;
class QMenu;
class QAction;
class QLabel;

namespace korvex {

class TAXKorvex_Truck;
class TVentanaPrincipal;
class TListGridSimple;
class THeaderPanel;
class TRoundPanel;
namespace Unit_ImageButton {
class TImageButton;
}
namespace platform {
class TRxSplitter;
}

class TFrame_SeleccionSistema : public TFrameBase, public IFrame_SeleccionSistemaVentana {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_SeleccionSistema";
    static constexpr int32_t kAltoFila = 27;

    explicit TFrame_SeleccionSistema(QWidget* owner);

    // --- Loading.
    int32_t cargarFrame(const TMotorizacionPtr& motorizacion) override;
    void cargarFrameGeneric(const TMotorizacionPtr& motorizacion) override { cargarFrameGenerico(motorizacion); }
    int32_t cargarFrameGenerico(const TMotorizacionPtr& motorizacion);

    // --- Buttons and flags of the window.
    bool habilitarBotonContinuar() override;
    int32_t refrescarBotonera();
    void actualizarVariableSystemScan() override;
    TListaPtr tiposSistemaMarcados() const override;

    // --- Handlers.
    void ListGridSimple_TipoSistemaClick();
    void ListGridSimple_SistemaClick();
    void ListGridSimple_SistemaDblClick();
    void ListGridSimple_SistemaMouseUp(Qt::MouseButton boton, int32_t x, int32_t y);
    void Menu_AddToFavoritosClick();
    void RoundButton_SearchClick();
    void Edit_SearchKeyPress(QChar tecla);
    void FrameResize();

    // --- State read by the window and by tests.
    int32_t vision() const { return vision_; }
    int32_t numeroTipoSistemas() const { return numeroTipoSistemas_; }
    bool seleccionado() const { return seleccionado_; }
    int32_t widthMax() const { return widthMax_; }
    bool conScroll() const { return conScroll_; }
    int32_t indiceSeleccionado() const { return indiceSeleccionado_; }
    TListaPtr listaSinFiltro() const { return listaSinFiltro_; }
    TListaPtr listaConexiones() const { return listaConexiones_; }
    TListGridSimple* gridTipos() const { return gridTipos_; }
    TListGridSimple* gridSistemas() const { return gridSistemas_; }
    platform::TRxSplitter* splitter() const { return splitter_; }
    QMenu* popup() const { return popup_; }
    // Whether the selected model is on the list of models without a system overview.
    bool modeloExcluidoSystemOverview() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    TAXKorvex_Truck* formulario() const;
    TVentanaPrincipal* ventana() const;
    TEstadoFlujo* flujo() const;
    void habilitar(const char* boton, bool habilitado) const;
    bool habilitado(const char* boton) const;

    void reiniciar();
    void ajustarMargenSuperior();
    void cargarTiposSistemas();
    void cargarTiposSistemasGeneric();
    void anadirTipos(const TListaPtr& lista, int32_t primero, bool generico);
    void terminarTipos(int32_t preseleccion);
    void cargarDenominacionesTipoSistema(int32_t idTipo);
    int32_t mostrarDenominaciones();
    void mostrarBusqueda(bool mostrar);
    void anadirFila(const TDenominacionComercialPtr& den, bool marcaFavorito);
    int32_t valorVision(const TLista& lista) const;
    void seleccionarFilaDenComercial(int32_t idDenComercial);
    bool esFavorito(int32_t idDenComercial) const;
    int32_t comprobarInformacionTecnicaModelo(const TMotorizacionPtr& motorizacion);
    void habilitarBotonSystemData();
    void habilitarBotonDTCLookUp();
    void configurarColumnasSistema(int32_t valor);
    void ajustarAnchoPaneles();
    bool modeloConTipo(int32_t idTipo) const;

    QWidget* panelSup_ = nullptr;
    QWidget* panelInf_ = nullptr;
    QWidget* contenedor_ = nullptr;
    platform::TRxSplitter* splitter_ = nullptr;
    QWidget* panelTipo_ = nullptr;
    THeaderPanel* cabeceraTipo_ = nullptr;
    TListGridSimple* gridTipos_ = nullptr;
    QWidget* panelSistema_ = nullptr;
    THeaderPanel* cabeceraSistema_ = nullptr;
    TListGridSimple* gridSistemas_ = nullptr;
    TRoundPanel* panelNoDenominaciones_ = nullptr;
    TRoundPanel* panelSearch_ = nullptr;
    QLineEdit* editSearch_ = nullptr;
    Unit_ImageButton::TImageButton* botonSearch_ = nullptr;
    QWidget* panelMensaje_ = nullptr;
    QMenu* popup_ = nullptr;
    QAction* menuFavoritos_ = nullptr;

    int32_t vision_ = 0;
    int32_t numeroTipoSistemas_ = 0;
    TListaPtr listaFavoritos_;
    int32_t indiceSeleccionado_ = -1;
    int32_t widthMax_ = 0;
    bool conScroll_ = false;
    bool seleccionado_ = false;
    TListaPtr listaConexiones_;
    TListaPtr listaSinFiltro_;
};

// Registers the screen's frame factory (also done when the control's library is loaded).
void registrarFrame_SeleccionSistema();

} // namespace korvex
