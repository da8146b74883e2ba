// What a widget's children cover of it with opaque paint. On a shown window Qt leaves those parts out of
// the region a widget paints; a widget rendered while its window is hidden (into a picture) is asked for
// its whole area, and a container that fills it all only has its lists and panels paint over it again.
#pragma once

#include <QRegion>

class QWidget;

namespace korvex::forms {

// `region` of `w` less what its children cover, counted as Qt counts them: a child that is not hidden
// and not a window covers its rectangle (within its mask) when it is opaque (it paints every pixel,
// Qt::WA_OpaquePaintEvent, or fills its background with an opaque brush); one that is not opaque covers
// what its own children cover.
QRegion regionSinHijosOpacos(const QWidget& w, const QRegion& region);

} // namespace korvex::forms
