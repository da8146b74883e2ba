// The symbol legend (SIMBOLOGIA): the symbols of the wiring diagrams with their pictures and names, one
// row each, narrowed to one group by a combo box; a symbol with a help shows the help button and opens
// its help with Continue. Made on its first use from the wiring-diagram screen's symbols button.
#pragma once

#include "foundation/types/Lista.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"

#include <QImage>
#include <QList>

#include <cstdint>
#include <memory>

class QLabel;

namespace korvex {

class TColumna;
class TComboHintsBox;
class THeaderPanel;
class TListGridSimple;
class TSimbolos;

class TFrame_Simbologia : public TFrameBase, public IFrameCargaSimple {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_Simbologia";
    static constexpr int32_t kAnchoImagen = 220;

    explicit TFrame_Simbologia(QWidget* owner);
    ~TFrame_Simbologia() override;

    int32_t cargarFrame() override;
    void ComboBox_GrupoSimbolosSelect();
    void ListGridSimple_SimbolosClick();
    void ListGridSimple_SimbolosDblClick();
    void siguiente() override;

    // What the tests look at.
    TListGridSimple* lista() const { return lista_; }
    TComboHintsBox* combo() const { return combo_; }
    THeaderPanel* cabeceraSimbolos() const { return cabecera_; }
    const QList<QImage>& imagenes() const;
    // The symbol of the current row; null without one.
    std::shared_ptr<TSimbolos> simboloActual() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void cargarGruposSimbolos();
    void cargarSimbolos(const TListaPtr& simbolos);
    void colocar();

    THeaderPanel* cabecera_ = nullptr;
    THeaderPanel* filtro_ = nullptr;
    QLabel* etiqueta_ = nullptr;
    TComboHintsBox* combo_ = nullptr;
    TListGridSimple* lista_ = nullptr;
    std::shared_ptr<TColumna> columnaImagen_;
    // The groups the combo box's items point at.
    TListaPtr grupos_;
};

void registrarFrame_Simbologia();

} // namespace korvex
