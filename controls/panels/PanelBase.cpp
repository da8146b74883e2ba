/*
 * Shared setters of the two panels. A change to bevel or border recomputes the children's area
 * before asking for a repaint, while a colour change only asks for the repaint, since the client
 * rectangle does not depend on it.
 */
#include "controls/panels/PanelBase.h"

namespace korvex {

TPanelBase::TPanelBase(QWidget* AOwner, vcl::TBevelCut bevelOuter, int32_t borderWidth, TColor color)
    : QWidget(AOwner), FBevelOuter(bevelOuter), FBorderWidth(borderWidth), FColor(color)
{
}

TPanelBase::~TPanelBase() = default;

// QRect::right() is left + width - 1, so the far margins are computed from left plus width
// instead. It calls the derived AdjustClientRect, so each derived constructor has to call it
// itself.
void TPanelBase::realinear()
{
    const QRect r = AdjustClientRect();
    setContentsMargins(r.left(), r.top(), width() - (r.left() + r.width()), height() - (r.top() + r.height()));
}

void TPanelBase::setBevelInner(vcl::TBevelCut v)
{
    FBevelInner = v;
    realinear();
    aspectoCambiado();
}

void TPanelBase::setBevelOuter(vcl::TBevelCut v)
{
    FBevelOuter = v;
    realinear();
    aspectoCambiado();
}

void TPanelBase::setBevelWidth(int32_t v)
{
    FBevelWidth = v;
    realinear();
    aspectoCambiado();
}

void TPanelBase::setBorderWidth(int32_t v)
{
    FBorderWidth = v;
    realinear();
    aspectoCambiado();
}

void TPanelBase::setColor(TColor v)
{
    FColor = v;
    aspectoCambiado();
}

void TPanelBase::setFontColor(TColor v)
{
    FFontColor = v;
    aspectoCambiado();
}

} // namespace korvex
