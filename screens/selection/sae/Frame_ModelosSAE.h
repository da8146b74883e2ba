// The SAE manufacturers' screen (MODELOSSAE): a tree of system manufacturers and their trade names; a
// trade name identifies the system, a button on its row opens its information picture. Continue belongs
// to the main window, which reads why the screen was shown.
#pragma once

#include "mainwindow/flow/FramesFlujo.h"

#include "mainwindow/form/FrameBase.h"

#include "controls/grids/Unit_ListGridSimple.h"

namespace korvex {

class THeaderPanel;

class TFrame_ModelosSAE : public TFrameBase, public IFrame_ModelosSAEFlujo {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_ModelosSAE";

    explicit TFrame_ModelosSAE(QWidget* owner);

    // Loaded with the manufacturers, the trade names to list under them (null: each manufacturer's own),
    // whether the connection shows the connection view, and why it is shown (1 to 5 the technical
    // information of a system, 6 the SAE models step, 0 identification); answers 1.
    int32_t cargarFrame(const TListaPtr& fabricantes, const TListaPtr& denComerciales, bool botonView,
                        int32_t info) override;
    int32_t info() const override { return info_; }
    bool botonView() const override { return botonView_; }

    void ListGridSimple_ModelClick();
    void ListGridSimple_ModelClickButton(TListGridSimple* sender, TObject* objeto, int32_t columna);

    TListGridSimple* lista() const { return lista_; }
    TDenominacionComercialPtr denComercialSeleccionada() const override;
    TDenominacionComercialPtr sistemaGrid() const override;
    // The row of the trade name last chosen (sistemaGrid); null before any.
    TObjetoGridSimplePtr filaSistemaGrid() const { return sistemaGrid_; }
    // The picture path and help last handed to the window's picture screen (empty before any).
    QString rutaImagenMostrada() const { return rutaImagen_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void cargarFabricantes(const TLista& fabricantes);
    void cargarFabricantesDenComerciales(const TLista& fabricantes, const TLista& denComerciales);

    THeaderPanel* cabecera_ = nullptr;
    TListGridSimple* lista_ = nullptr;
    bool botonView_ = false;
    int32_t info_ = 0;
    TObjetoGridSimplePtr sistemaGrid_;
    QString rutaImagen_;
};

void registrarFrame_ModelosSAE();

} // namespace korvex
