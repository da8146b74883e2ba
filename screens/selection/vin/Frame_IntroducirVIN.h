// The VIN keyboard (INTRODUCIRVIN): seventeen one-character boxes in rounded containers and four rows of
// on-screen keys. A box takes only the digits and the letters of a VIN (no I, O or Q) in upper case; a
// typed or pressed character moves on to the next box. Continue hands the VIN to the manual selection's
// VIN panel or to the North-American entry screen's VIN step.
#pragma once

#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"

#include <QList>
#include <QString>

class QLabel;

namespace korvex {

class TAlignEdit;
class TCustomAlignEdit;
class THeaderPanel;
class TRoundPanel;
namespace Unit_ImageButton {
class TImageButton;
}

class TFrame_IntroducirVIN : public TFrameBase, public IFrameCargaSimple {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_IntroducirVIN";
    // The accepted characters: the digits, then the letters without I, O and Q in lower and upper case.
    static const QString& caracteresVIN();
    // The highlight of the current box: the desktop's hot-light colour.
    static constexpr TColor kColorResalte = 0xCC6600;

    explicit TFrame_IntroducirVIN(QWidget* owner);

    int32_t cargarFrame() override;
    void siguiente() override;

    // --- Handlers.
    void FrameResize();
    void ButtonClick(Unit_ImageButton::TImageButton* boton);
    void Button_BorrarClick();
    void EditEnter(TAlignEdit* caja);
    void Edit_Change(TAlignEdit* caja);
    void Edit_KeyPress(TAlignEdit* caja, QChar& tecla);
    static bool esCaracterVIN(QChar c);
    void colorearCasilla(TColor color);

    // --- State, for the window and tests.
    QString vin() const;
    TAlignEdit* editActual() const { return editActual_; }
    const QList<TAlignEdit*>& listaEdit() const { return listaEdit_; }
    const QList<TRoundPanel*>& listaPanelContEdit() const { return listaPanelContEdit_; }
    const QList<QList<Unit_ImageButton::TImageButton*>>& filas() const { return filas_; }
    THeaderPanel* cabecera() const { return cabecera_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void moverFoco(int desplazamiento);

    THeaderPanel* cabecera_ = nullptr;
    QLabel* labelVIN_ = nullptr;
    QList<TAlignEdit*> listaEdit_;
    QList<TRoundPanel*> listaPanelContEdit_;
    QList<QLabel*> listaLabelEdit_;
    QList<QList<Unit_ImageButton::TImageButton*>> filas_;
    Unit_ImageButton::TImageButton* botonEspacio_ = nullptr;
    TAlignEdit* editActual_ = nullptr;
};

void registrarFrame_IntroducirVIN();

} // namespace korvex
