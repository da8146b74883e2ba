/*
 * Gives the host access to a screen frame's controls by object name. A name goes through
 * componente, which throws EKorvex when nothing matches, so the queries and actions after it work
 * on a non-null widget. List calls pass through lista as well, which rejects a widget of another
 * class. Actions either call the control's own click method or run its stored handler.
 */
#include "mainwindow/form/FrameBase.h"

#include "controls/buttons/Unit_ImageButton.h"
#include "controls/buttons/Unit_RoundButton.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "foundation/types/EKorvex.h"
#include "foundation/widgets/TextoControl.h"
#include "platform/forms/FormasVcl.h"

#include <QAbstractButton>

namespace korvex {

namespace {

TListGridSimple* lista(const TFrameBase& f, const QString& nombre)
{
    auto* g = qobject_cast<TListGridSimple*>(f.componente(nombre));
    if (!g)
        throw EKorvex(QStringLiteral("%1 is not a list of %2").arg(nombre, f.objectName()));
    return g;
}

// Runs the button's stored handler directly, with no Qt mouse event sent. An unset handler or a
// widget of another class is passed over silently, whereas click throws for a widget that is no
// button.
void raton(QWidget* w, bool abajo)
{
    if (auto* b = qobject_cast<TImageButton*>(w)) {
        const botones::TMouseEvent& h = abajo ? b->OnMouseDown : b->OnMouseUp;
        if (h)
            h(b, Qt::LeftButton, Qt::NoModifier, 0, 0);
    } else if (auto* r = qobject_cast<TRoundButton*>(w)) {
        const botones::TMouseEvent& h = abajo ? r->OnMouseDown : r->OnMouseUp;
        if (h)
            h(r, Qt::LeftButton, Qt::NoModifier, 0, 0);
    }
}

} // namespace

TFrameBase::TFrameBase(const QString& clase, QWidget* owner) : QWidget(owner)
{
    setObjectName(nombreDeClase(clase));
    marcarPropietario(this);
    // An explicit hide keeps the frame from appearing together with its owner;
    // TVentanaPrincipal::cambiarFrame shows it.
    setVisible(false);
}

QString TFrameBase::nombreDeClase(const QString& clase)
{
    return clase.startsWith(QLatin1Char('T')) ? clase.mid(1) : clase;
}

QWidget* TFrameBase::componente(const QString& nombre) const
{
    // The search covers nested children too, not just direct ones.
    auto* w = findChild<QWidget*>(nombre);
    if (!w)
        throw EKorvex(QStringLiteral("%1 has no component %2").arg(objectName(), nombre));
    return w;
}

bool TFrameBase::visible(const QString& c) const
{
    return forms::visiblePropio(componente(c));
}

bool TFrameBase::habilitado(const QString& c) const
{
    return forms::habilitadoPropio(componente(c));
}

bool TFrameBase::enfocado(const QString& c) const
{
    return componente(c)->hasFocus();
}

void TFrameBase::click(const QString& boton)
{
    QWidget* w = componente(boton);
    if (auto* b = qobject_cast<TImageButton*>(w))
        b->Click();
    else if (auto* r = qobject_cast<TRoundButton*>(w))
        r->Click();
    else if (auto* a = qobject_cast<QAbstractButton*>(w))
        a->click();
    else
        throw EKorvex(QStringLiteral("%1 is not a button of %2").arg(boton, objectName()));
}

void TFrameBase::setFocus(const QString& control)
{
    QWidget* w = componente(control);
    // Qt's setFocus reports no failure, so the conditions are tested first and the host gets an
    // exception.
    if (!forms::alcanzable(w, this) || w->focusPolicy() == Qt::NoFocus)
        throw EKorvex(QStringLiteral("Cannot focus a disabled or invisible window"));
    w->setFocus(Qt::OtherFocusReason);
}

void TFrameBase::mouseDown(const QString& boton)
{
    raton(componente(boton), true);
}

void TFrameBase::mouseUp(const QString& boton)
{
    raton(componente(boton), false);
}

int32_t TFrameBase::rowCount(const QString& l) const
{
    return lista(*this, l)->RowCount();
}

int32_t TFrameBase::fixedRows(const QString& l) const
{
    return lista(*this, l)->FixedRows();
}

void TFrameBase::setItemIndex(const QString& l, int32_t index)
{
    TListGridSimple* g = lista(*this, l);
    // Negative values collapse to -1, so -5 becomes -1 while 3 stays 3.
    g->setItemIndex(index < 0 ? -1 : index);
}

void TFrameBase::clickLista(const QString& l)
{
    TListGridSimple* g = lista(*this, l);
    // The selection is left as it is; a caller wanting another row calls setItemIndex first.
    if (g->OnClick)
        g->OnClick(g);
}

TGridOptions TFrameBase::opciones(const QString& l) const
{
    return lista(*this, l)->Options();
}

} // namespace korvex
