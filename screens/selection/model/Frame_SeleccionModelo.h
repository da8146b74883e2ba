// The model screen (SELECCIONMODELO): the model families of the make in the selection on the left, with
// the 'all' entry first, and the models of the family clicked on the right; a click on a model remembers
// which of its engines have technical data. Continue hands the model to the host adapter and opens it.
#pragma once

#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"

#include "foundation/types/Lista.h"

namespace korvex {

class TListGridSimple;
class THeaderPanel;
class TVentanaPrincipal;
namespace platform {
class TRxSplitter;
}

class TFrame_SeleccionModelo : public TFrameBase, public IFrameCargaSimple {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_SeleccionModelo";
    static constexpr int32_t kAltoFila = 27;

    explicit TFrame_SeleccionModelo(QWidget* owner);

    // Back and Continue off, both lists filled again; 1, or -1 on a failure inside.
    int32_t cargarFrame() override;
    void siguiente() override;
    // The engines with technical data of the model last clicked (null before the first click).
    TListaPtr getListadoMotorizaciones() const { return listaMotorizaciones_; }

    // --- Handlers.
    void ListGridSimple_FamiliaClick();
    void ListGridSimple_ModeloClick();
    void FrameResize();

    // --- State read by tests.
    int32_t idFamiliaSeleccionada() const { return idFamiliaSeleccionada_; }
    int32_t idModeloSeleccionado() const { return idModeloSeleccionado_; }
    int32_t widthMax() const { return widthMax_; }
    bool conScroll() const { return conScroll_; }
    TListGridSimple* gridFamilias() const { return gridFamilias_; }
    TListGridSimple* gridModelos() const { return gridModelos_; }
    platform::TRxSplitter* splitter() const { return splitter_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    TVentanaPrincipal* ventana() const;
    void habilitar(const char* boton, bool habilitado) const;
    void cargarFamiliasModelo();
    void ajustarAnchoPaneles();
    void colocar();

    QWidget* panelSup_ = nullptr;
    QWidget* panelInf_ = nullptr;
    QWidget* contenedor_ = nullptr;
    platform::TRxSplitter* splitter_ = nullptr;
    QWidget* panelFamilia_ = nullptr;
    THeaderPanel* cabeceraFamilia_ = nullptr;
    TListGridSimple* gridFamilias_ = nullptr;
    QWidget* panelModelo_ = nullptr;
    THeaderPanel* cabeceraModelo_ = nullptr;
    TListGridSimple* gridModelos_ = nullptr;

    int32_t idFamiliaSeleccionada_ = -1;
    int32_t idModeloSeleccionado_ = -1;
    TListaPtr listaMotorizaciones_;
    int32_t widthMax_ = 0;
    bool conScroll_ = false;
    // The widest full name of the models listed, measured when the list is filled.
    int anchoModelosMax_ = 0;
};

void registrarFrame_SeleccionModelo();

} // namespace korvex
