// The OBD menu (MENUSELECCIONOBD, also the model-group menu GRUPOMODELO): the choice between the OBD
// grouping and the system manufacturers, or the models of one model group with its text and help picture.
// A double click continues.
#pragma once

#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"

class QTextEdit;

namespace korvex {

class THeaderPanel;
class TListGridSimple;

class TFrame_MenuSeleccionOBD : public TFrameBase, public IFrame_MenuSeleccionOBDFlujo {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_MenuSeleccionOBD";
    // The entries of the grouping menu.
    static constexpr int32_t kOpcionOBD = 1;
    static constexpr int32_t kOpcionFabricantes = 2;
    // The generic model the OBD grouping opens.
    static constexpr int32_t kModeloOBD = 690;

    explicit TFrame_MenuSeleccionOBD(QWidget* owner);

    int32_t cargarFrame(int32_t agrupacionModelo, int32_t idEngineType) override;
    void siguiente() override;
    void resetearFrame() override;
    // The picture id of the group's help (what the window's information button shows); 0 for none.
    int32_t visualizarAyuda() const;

    void ListGridSimple_MenuClick();
    void ListGridSimple_MenuDblClick();

    int32_t agrupacionModelo() const { return agrupacionModelo_; }
    int32_t opcionSel() const { return opcionSel_; }
    TListGridSimple* lista() const { return lista_; }
    QTextEdit* richEditMensaje() const { return richEdit_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void colocar();

    THeaderPanel* cabecera_ = nullptr;
    TListGridSimple* lista_ = nullptr;
    QTextEdit* richEdit_ = nullptr;
    int32_t agrupacionModelo_ = -1;
    int32_t idEngineType_ = 0;
    int32_t opcionSel_ = -1;
    int32_t topLista_ = 28;
};

void registrarFrame_MenuSeleccionOBD();

} // namespace korvex
