// What a widget's children cover of it with opaque paint, counted as Qt counts it on a shown window.
#include "platform/forms/PinturaCubierta.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace korvex;
using korvex::forms::regionSinHijosOpacos;

namespace {

// The parent owns the child through Qt's object tree, so no test deletes it. The rectangle is in
// the parent's coordinates.
QWidget* hijo(QWidget* padre, QRect r)
{
    auto* w = new QWidget(padre);
    w->setGeometry(r);
    return w;
}

// Sets the colour under the role the widget itself uses for its background, then turns on
// auto-fill. The colour's alpha is all that separates the white case from the see-through one.
void rellenoDe(QWidget* w, QColor c)
{
    QPalette p = w->palette();
    p.setColor(w->backgroundRole(), c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

struct CasoCubierta {
    const char* que;
    std::function<void(QWidget*)> hijos;
    QRegion esperada; // of the parent's 200 x 100
};

} // namespace

TEST(PinturaCubierta, LaRegionPierdeLoQueCubrenLosHijosOpacos)
{
    const QRegion todo(0, 0, 200, 100);
    // Expected regions are in the parent's coordinates: the grandchild at 5,5 inside a child at
    // 50,20 counts at 55,25, and the 50 x 50 child at 180,90 counts only for the 20 x 10 inside
    // the parent.
    const std::vector<CasoCubierta> casos = {
        {"no children", [](QWidget*) {}, todo},
        {"a child that paints every pixel",
         [](QWidget* p) { hijo(p, QRect(10, 10, 50, 40))->setAttribute(Qt::WA_OpaquePaintEvent); },
         todo - QRegion(10, 10, 50, 40)},
        {"a child filled with an opaque colour", [](QWidget* p) { rellenoDe(hijo(p, QRect(100, 0, 20, 20)), Qt::white); },
         todo - QRegion(100, 0, 20, 20)},
        {"a child filled with a see-through colour",
         [](QWidget* p) { rellenoDe(hijo(p, QRect(100, 0, 20, 20)), QColor(0, 0, 0, 128)); }, todo},
        {"a plain child", [](QWidget* p) { hijo(p, QRect(0, 0, 200, 100)); }, todo},
        {"a hidden opaque child",
         [](QWidget* p) {
             QWidget* h = hijo(p, QRect(10, 10, 50, 40));
             h->setAttribute(Qt::WA_OpaquePaintEvent);
             // The parent is never shown either, so this explicit hide is what sets the case apart
             // from the second one.
             h->hide();
         },
         todo},
        {"an opaque grandchild in a plain child",
         [](QWidget* p) { hijo(hijo(p, QRect(50, 20, 100, 60)), QRect(5, 5, 10, 10))->setAttribute(Qt::WA_OpaquePaintEvent); },
         todo - QRegion(55, 25, 10, 10)},
        {"an opaque child with a mask",
         [](QWidget* p) {
             QWidget* h = hijo(p, QRect(10, 10, 50, 40));
             h->setAttribute(Qt::WA_OpaquePaintEvent);
             // The mask is in the child's own coordinates, so with the child at 10,10 it leaves
             // 10,10 20 x 20 covered.
             h->setMask(QRegion(0, 0, 20, 20));
         },
         todo - QRegion(10, 10, 20, 20)},
        {"an opaque child over the edge", [](QWidget* p) { hijo(p, QRect(180, 90, 50, 50))->setAttribute(Qt::WA_OpaquePaintEvent); },
         todo - QRegion(180, 90, 20, 10)},
        {"an opaque child that is a window",
         [](QWidget* p) {
             QWidget* h = hijo(p, QRect(10, 10, 50, 40));
             // It keeps its parent as owner but becomes a top-level window, so it paints nothing
             // over the parent.
             h->setWindowFlags(Qt::Window);
             h->setAttribute(Qt::WA_OpaquePaintEvent);
         },
         todo},
    };
    for (const CasoCubierta& c : casos) {
        QWidget padre;
        padre.resize(200, 100);
        c.hijos(&padre);
        EXPECT_EQ(regionSinHijosOpacos(padre, todo), c.esperada) << c.que;
        // Only the region asked for.
        EXPECT_EQ(regionSinHijosOpacos(padre, QRegion(0, 0, 30, 30)), c.esperada & QRegion(0, 0, 30, 30)) << c.que;
    }
}
