// One picture of the technical information in full size, framed, with the picture's own help on a side
// tab (INFOTROUBLESHOOTING and the other picture screens the window opens from a clicked picture).
#pragma once

#include "foundation/template/InforAplicacion.h"
#include "foundation/types/Ayuda.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"

#include <QString>

#include <cstdint>

class QLineEdit;
class QPushButton;
class QTextEdit;

namespace korvex {

class THeaderPanel;
namespace platform {
class TImage32;
}

class TFrame_InfTroubleShooting : public TFrameBase, public IFrame_InfTroubleShootingFlujo {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_InfTroubleShooting";
    static constexpr int32_t kAnchoInfoImagen = 201;

    explicit TFrame_InfTroubleShooting(QWidget* owner);
    ~TFrame_InfTroubleShooting() override;

    // The picture at `ruta` below the content folder, and the side tab when `ayudaImagen` has lines.
    int32_t cargarFrame(const QString& ruta, const TAyudaPtr& ayudaImagen) override;
    void liberarFrame() override;
    void AdvTabSheet_InfoImagenClick();

    // What the tests look at.
    QString ruta() const { return ruta_; }
    QWidget* panelImagenes() const { return panelImagenes_; }
    QWidget* panelInfoImagen() const { return panelInfoImagen_; }
    QPushButton* pestanaInfoImagen() const { return pestana_; }
    QTextEdit* editorInformacion() const { return editor_; }
    platform::TImage32* imagen() const { return imagen_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void colocar();

    TInforAplicacion info_;
    QLineEdit* editAux_ = nullptr;
    QWidget* panelImagenes_ = nullptr;
    THeaderPanel* cabecera_ = nullptr;
    platform::TImage32* imagen_ = nullptr;
    QPushButton* pestana_ = nullptr;
    QWidget* panelInfoImagen_ = nullptr;
    QTextEdit* editor_ = nullptr;
    QWidget* splitter_ = nullptr;
    QString ruta_;
    int32_t estadoTab_ = 0;
};

void registrarFrame_InfTroubleShooting();

} // namespace korvex
