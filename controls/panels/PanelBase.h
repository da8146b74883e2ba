// What the header panel and the round panel share: the frame of bevels and border that sets the client
// rectangle, the body and font colours, and the platform panel's FullRepaint and Locked flags. Each panel
// keeps its own defaults, its own client rectangle (the header panel's leaves room for its header) and
// its own drawing.
#pragma once

#include "controls/vcl/ControlesVcl.h"

#include <QRect>
#include <QWidget>

#include <cstdint>

namespace korvex {

class TPanelBase : public QWidget {
    Q_OBJECT
public:
    ~TPanelBase() override;

    vcl::TBevelCut BevelInner() const { return FBevelInner; }
    void setBevelInner(vcl::TBevelCut v);
    vcl::TBevelCut BevelOuter() const { return FBevelOuter; }
    void setBevelOuter(vcl::TBevelCut v);
    int32_t BevelWidth() const { return FBevelWidth; }
    void setBevelWidth(int32_t v);
    int32_t BorderWidth() const { return FBorderWidth; }
    void setBorderWidth(int32_t v);
    bool FullRepaint() const { return FFullRepaint; }
    void setFullRepaint(bool v) { FFullRepaint = v; }
    bool Locked() const { return FLocked; }
    void setLocked(bool v) { FLocked = v; }
    TColor Color() const { return FColor; }
    void setColor(TColor v);
    // The font's colour (a platform font carries its colour).
    TColor FontColor() const { return FFontColor; }
    virtual void setFontColor(TColor v);

    // The client rectangle the children sit in.
    virtual QRect AdjustClientRect() const = 0;

protected:
    TPanelBase(QWidget* AOwner, vcl::TBevelCut bevelOuter, int32_t borderWidth, TColor color);
    // The children's area follows the client rectangle (the widget's contents margins carry it).
    void realinear();
    // A property that the face shows changed: repaints (a panel that keeps its face drops it first).
    virtual void aspectoCambiado() { update(); }

    vcl::TBevelCut FBevelInner = vcl::bvNone;
    vcl::TBevelCut FBevelOuter;
    int32_t FBevelWidth = 1;
    int32_t FBorderWidth;
    bool FFullRepaint = true;
    bool FLocked = false;
    TColor FColor;
    TColor FFontColor = TColor(0xFF000008); // clWindowText
};

} // namespace korvex
