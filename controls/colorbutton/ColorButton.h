// The colour button: a push button whose face is filled with a background colour of its own, its caption
// in a text colour of its own, and whose background takes a third colour while the mouse is over it. The
// rest is Qt's push button (focus, default role, click, keyboard).
#pragma once

#include "controls/vcl/ControlesVcl.h"

#include <QPushButton>

namespace korvex {

class TColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit TColorButton(QWidget* AOwner = nullptr);
    ~TColorButton() override;

    TColor BackColor() const { return FBackColor; }
    void setBackColor(TColor v);
    TColor ForeColor() const { return FForeColor; }
    void setForeColor(TColor v);
    TColor HoverColor() const { return FHoverColor; }
    void setHoverColor(TColor v);
    // The button shows the default-button look (it is the default button, or an auto-default one with
    // the focus).
    bool IsFocused() const;

    // The face as the button paints it.
    QImage pintar();

protected:
    // Mouse enter and leave swap the background for the hover colour and back.
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;
    virtual void DrawButtonFace(QPainter& p, QRect R, bool seleccionado, bool enfocado, bool desactivado);

private:
    TColor FBackBeforeHoverColor = 0;
    TColor FBackColor = vcl::clBtnFace;
    TColor FForeColor = vcl::clBtnText;
    TColor FHoverColor = vcl::clBtnFace;
};

} // namespace korvex
