// The combo box of the screens: while the drop-down list is open, an item whose text is wider than the
// list (its client width less 2 pixels on each side) shows its whole text in a hint window laid over it.
#pragma once

#include "controls/lists/Unit_ComboBoxDiagnosis.h"

#include <QPointer>
#include <QWidget>

namespace korvex {

// The hint window over a wide item: info-background colour, the combo's font, the text wrapped.
class TVentanaHintCombo : public QWidget {
    Q_OBJECT
public:
    explicit TVentanaHintCombo(QWidget* duenno);
    void ActivateHint(const QRect& rect, const QString& texto);
    QString texto() const { return texto_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString texto_;
};

class TComboHintsBox : public TComboBoxDiagnosis {
    Q_OBJECT
public:
    explicit TComboHintsBox(QWidget* AOwner = nullptr);

    // The item whose hint shows, -1 for none.
    int32_t indice() const { return FIndice; }
    // The hint window (none until first needed).
    TVentanaHintCombo* HintWindow() const { return FHintWindow; }

    void ShowItemHint(int32_t index, const QString& text);
    void HideItemHint();

protected:
    // The drop-down list's messages pass here first, then on to the list itself.
    virtual bool HintListWndProc(QEvent* e);
    void CloseUp() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void engancharLista();

    QPointer<QWidget> FListHandle;
    TVentanaHintCombo* FHintWindow = nullptr;
    int32_t FIndice = -1;
};

} // namespace korvex
