/*
 * Turns a static table of layout rows into a tree of live widgets. construirDiseno walks the rows
 * once, from top to bottom: it finds the parent by name among the widgets already built, has crear
 * make the widget for the row's class, then applies creation number, rectangle, font, anchors,
 * visibility and alignment. Because parents are looked up while the table is being read, a
 * parent's row must stand before its children's rows. hijosEnOrden later reads the creation
 * numbers back to list siblings in the order they were built.
 */
#include "controls/panels/Unit_RoundPanel.h"
#include "mainwindow/form/Diseno.h"
#include "mainwindow/form/EtiquetaTexto.h"

#include "controls/buttons/Unit_ImageButton.h"
#include "controls/buttons/Unit_RoundButton.h"
#include "platform/widgets/AdvSmoothProgressBar.h"
#include "platform/widgets/AnimadorSprites.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace korvex {

namespace {

// The form's scroll box. Without a frame, a style sheet or the corner between two scroll bars its own
// paint draws nothing (its text lies on the viewport, which paints itself), so that paint is skipped.
class TCajaDesplazable : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Paint && frameShape() == QFrame::NoFrame && !testAttribute(Qt::WA_StyleSheet) &&
            !(horizontalScrollBar()->isVisible() && verticalScrollBar()->isVisible()))
            return true;
        return QScrollArea::event(e);
    }
};

// Numbers start at 1 because hijosEnOrden reads 0 as "not numbered". The counter is shared by all
// calls of construirDiseno, so widgets of a later table sort after those of an earlier one.
int32_t siguienteOrden()
{
    static int32_t n = 0;
    return ++n;
}

QWidget* crear(TClaseDiseno clase, QWidget* padre)
{
    switch (clase) {
    case TClaseDiseno::Panel:
        return new forms::TPanel(padre);
    case TClaseDiseno::RoundPanel:
        return new TRoundPanel(padre);
    case TClaseDiseno::Label: {
        auto* l = new TEtiquetaTexto(padre);
        // Texts from data are shown as they are: no rich text, no mnemonic.
        l->setTextFormat(Qt::PlainText);
        return l;
    }
    case TClaseDiseno::Image:
        return new QLabel(padre);
    case TClaseDiseno::GifAnimator:
        return new TAnimadorSprites(padre);
    case TClaseDiseno::Shape: {
        auto* f = new QFrame(padre);
        f->setFrameShape(QFrame::Box);
        return f;
    }
    case TClaseDiseno::Edit:
        return new QLineEdit(padre);
    case TClaseDiseno::ScrollBox: {
        auto* s = new TCajaDesplazable(padre);
        s->setFrameShape(QFrame::NoFrame);
        s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The box shows its container's colour behind the text.
        s->setAutoFillBackground(false);
        s->viewport()->setAutoFillBackground(false);
        return s;
    }
    case TClaseDiseno::ImageButton:
        return new TImageButton(padre);
    case TClaseDiseno::RoundButton:
        return new TRoundButton(padre);
    case TClaseDiseno::CheckBox:
        return new QCheckBox(padre);
    case TClaseDiseno::RadioButton:
        return new QRadioButton(padre);
    case TClaseDiseno::Memo:
        return new QPlainTextEdit(padre);
    case TClaseDiseno::ComboBox:
        return new QComboBox(padre);
    case TClaseDiseno::ProgressBar:
        // The smooth progress bar of the connection wait.
        return new TAdvSmoothProgressBar(padre);
    }
    // Reached only by a value outside the enumeration; the row still gets a plain widget, so its
    // name and its children keep a place.
    return new QWidget(padre);
}

} // namespace

TComponentesDiseno construirDiseno(QWidget* raiz, std::span<const TElementoDiseno> tabla)
{
    TComponentesDiseno c;
    forms::gestionarDisposicion(raiz);
    for (const TElementoDiseno& e : tabla) {
        const QString padreNombre = QLatin1String(e.padre);
        // An empty parent name means the root, and so does a name not built yet: a child listed
        // above its parent lands on the root without any message.
        QWidget* padre = padreNombre.isEmpty() ? raiz : c.porNombre.value(padreNombre, raiz);
        auto* caja = qobject_cast<QScrollArea*>(padre);
        QWidget* w = crear(e.clase, caja ? caja->viewport() : padre);
        w->setObjectName(QLatin1String(e.nombre));
        // The first control of a scroll box is what it scrolls.
        if (caja && !caja->widget()) {
            caja->setWidgetResizable(false);
            // setWidget switches the child's background filling on, so the line that switches it
            // off has to follow. It would also delete a widget set earlier, hence the test that
            // the box is still empty; later children stay on the viewport and do not scroll.
            caja->setWidget(w);
            w->setAutoFillBackground(false);
        }
        forms::setOrdenCreacion(w, siguienteOrden());
        w->setGeometry(e.left, e.top, e.width, e.height);
        // The sign chooses the unit: 17 gives 17 pixels, -10 gives 10 points, and 0 leaves the
        // inherited font alone.
        if (e.fuente.tamano > 0)
            w->setFont(forms::fuentePixeles(QLatin1String(e.fuente.familia), e.fuente.tamano, e.fuente.negrita));
        else if (e.fuente.tamano < 0)
            w->setFont(forms::fuentePuntos(QLatin1String(e.fuente.familia), -e.fuente.tamano, e.fuente.negrita));
        forms::setAnchors(w, e.anchors);
        w->setVisible(e.visible);
        if (e.clase == TClaseDiseno::Panel || e.clase == TClaseDiseno::RoundPanel)
            forms::gestionarDisposicion(w);
        if (e.align != forms::alNone)
            forms::setAlign(w, e.align);
        // A repeated name replaces the earlier entry here, while enOrden keeps both widgets.
        c.porNombre.insert(w->objectName(), w);
        c.enOrden.push_back(w);
    }
    return c;
}

std::vector<QWidget*> hijosEnOrden(const QWidget* contenedor)
{
    std::vector<QWidget*> hijos;
    for (QObject* o : contenedor->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            hijos.push_back(w);
    std::stable_sort(hijos.begin(), hijos.end(), [](const QWidget* a, const QWidget* b) {
        // Widgets without a number go last and, as the sort is stable, keep their order among
        // themselves: numbers 3, 0, 1 come out as 1, 3, 0.
        const int oa = forms::ordenCreacion(a) ? forms::ordenCreacion(a) : INT32_MAX;
        const int ob = forms::ordenCreacion(b) ? forms::ordenCreacion(b) : INT32_MAX;
        return oa < ob;
    });
    return hijos;
}

} // namespace korvex
