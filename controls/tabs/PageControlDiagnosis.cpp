/*
 * Keeps a set of pages stacked in one container and shows the active one. The container's list
 * gives the page order, and each page points back to its container, so the two must change
 * together. Changes of the active page go through setActivePage, whether they come from an index,
 * an accelerator key, a change in stacking order or the removal of the active page; it asks
 * OnChanging first and reports through OnHide, OnShow and OnChange. A page that is destroyed or
 * moved to another container reports to paginaQuitada, which repairs the list and chooses a
 * successor.
 */
#include "controls/tabs/PageControlDiagnosis.h"

#include "foundation/types/EKorvex.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace korvex {

using namespace vcl;

namespace {

// The class name as the platform names it (without our namespace).
QString nombreClase(const QObject* o)
{
    QString n = QString::fromLatin1(o->metaObject()->className());
    const qsizetype p = n.lastIndexOf(QStringLiteral("::"));
    return p >= 0 ? n.mid(p + 2) : n;
}

// The accelerator character of a caption: the one after a single "&".
QChar acelerador(const QString& texto)
{
    // The loop stops one short of the end, so a trailing "&" has no accelerator. "&&" stands for a
    // literal ampersand and is skipped as a pair: "A && &B" gives 'B'. Without any accelerator the
    // result is a null QChar.
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        if (texto.at(i) != QLatin1Char('&'))
            continue;
        if (texto.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return texto.at(i + 1);
    }
    return QChar();
}

} // namespace

// ---- Container

TCustomNotebookDiagnosis::TCustomNotebookDiagnosis(QWidget* AOwner) : QWidget(AOwner)
{
    resize(300, 250);
}

TCustomNotebookDiagnosis::~TCustomNotebookDiagnosis()
{
    // The pages go from the last to the first, without activating one another.
    FDestroying = true;
    FActivePage = nullptr;
    while (!FPageList.empty()) {
        TTabSheetDiagnosis* p = FPageList.back();
        FPageList.pop_back();
        // The link is cut before the delete, because the page's destructor would otherwise call
        // paginaQuitada on a container that is being torn down.
        p->FPageControl = nullptr;
        delete p;
    }
}

TTabSheetDiagnosis* TCustomNotebookDiagnosis::Pages(int32_t i) const
{
    // An index out of range gives null instead of an error.
    return i >= 0 && i < PageCount() ? FPageList[size_t(i)] : nullptr;
}

int32_t TCustomNotebookDiagnosis::GetPageIndex(const TTabSheetDiagnosis* Page) const
{
    // Compares addresses without touching the page, so it also works for a page in the middle of
    // its destruction. Pages not in the list give -1.
    const auto it = std::find(FPageList.begin(), FPageList.end(), Page);
    return it == FPageList.end() ? -1 : int32_t(it - FPageList.begin());
}

void TCustomNotebookDiagnosis::copiar(QImage& destino, const QImage* origen)
{
    // Without a source the target keeps its picture, but the container is still repainted.
    if (origen)
        destino = *origen;
    update();
}

void TCustomNotebookDiagnosis::colocar(TTabSheetDiagnosis* Page)
{
    Page->setGeometry(0, 0, width(), GetPageHeight());
}

void TCustomNotebookDiagnosis::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Hidden pages are resized too, so a page already has the right size when it becomes active.
    for (TTabSheetDiagnosis* p : FPageList)
        colocar(p);
}

bool TCustomNotebookDiagnosis::Changing(int32_t PageIndex)
{
    // The change is allowed unless a handler clears the flag.
    bool permitir = true;
    if (OnChanging)
        OnChanging(this, PageIndex, permitir);
    return permitir;
}

void TCustomNotebookDiagnosis::Change()
{
    if (OnChange)
        OnChange(this);
}

bool TCustomNotebookDiagnosis::PageClose(int32_t PageIndex)
{
    bool aceptar = true;
    if (OnPageClose)
        OnPageClose(this, PageIndex, aceptar);
    return aceptar;
}

// Asks, hides the old page, shows the new one and then reports, in that order. A refusal by
// OnChanging comes before anything has been touched, so the old page simply stays. While FLoading
// is set neither OnChanging nor OnChange runs, but OnHide and OnShow still do.
void TCustomNotebookDiagnosis::setActivePage(TTabSheetDiagnosis* Page)
{
    if (FDestroying || Page == FActivePage)
        return;
    if (Page && Page->FPageControl != this)
        return; // a page of another container
    const int32_t indice = Page ? GetPageIndex(Page) : -1;
    if (!FLoading && !Changing(indice))
        return;
    if (FActivePage) {
        // FActivePage still names the old page during OnHide, and already names the new one when
        // OnShow runs.
        TTabSheetDiagnosis* anterior = FActivePage;
        anterior->hide();
        anterior->DoHide();
    }
    if (Page) {
        FActivePage = Page;
        // A page with FPageVisible off becomes active without being shown; setPageVisible can show
        // it later.
        if (Page->FPageVisible) {
            Page->show();
            Page->DoShow();
            // Raising the page sends it a ZOrderChange event; the flag keeps
            // TTabSheetDiagnosis::event from treating that as a request to change pages.
            Page->FUpdating = true;
            Page->raise();
        }
        Page->FUpdating = false;
        FActivePageIndex = indice;
    } else {
        FActivePage = nullptr;
    }
    if (!FLoading)
        Change();
    update();
}

void TCustomNotebookDiagnosis::setActivePageIndex(int32_t i)
{
    // Indexes out of range are ignored, so this cannot be used to leave the container without an
    // active page; setActivePage(nullptr) does that.
    if (i >= 0 && i <= PageCount() - 1)
        setActivePage(FPageList[size_t(i)]);
}

void TCustomNotebookDiagnosis::AddPage(TTabSheetDiagnosis* Page, bool Insert)
{
    // Null and a page already in the list are ignored, which keeps the list free of duplicates.
    // The new page is appended but not activated.
    if (!Page || GetPageIndex(Page) >= 0)
        return;
    FPageList.push_back(Page);
    if (Insert && Page->parentWidget() != this) {
        Page->setParent(this);
        if (Page != FActivePage)
            Page->hide();
    }
    // Set before the font is copied, since copiarFuenteContenedor reads the font through this link
    // and does nothing without it.
    Page->FPageControl = this;
    if (Page->FCaption.isEmpty())
        Page->FCaption = Page->objectName();
    if (Page->FParentTabFont)
        Page->copiarFuenteContenedor();
    colocar(Page);
    update();
}

void TCustomNotebookDiagnosis::InsertPage(int32_t Index, TTabSheetDiagnosis* TabSheet)
{
    if (!TabSheet || GetPageIndex(TabSheet) >= 0)
        return;
    // Positions beyond the ends are clamped: with three pages, 7 inserts at 3 (the end) and -2 at
    // 0.
    const size_t pos = size_t(std::clamp(Index, 0, PageCount()));
    FPageList.insert(FPageList.begin() + std::ptrdiff_t(pos), TabSheet);
    if (TabSheet->parentWidget() != this) {
        TabSheet->setParent(this);
        TabSheet->hide();
    }
    // The link must be in place before setActivePage, which turns away pages that belong to
    // another container. If OnChanging refuses, the page stays inserted but is not the active one.
    TabSheet->FPageControl = this;
    colocar(TabSheet);
    setActivePage(TabSheet);
    update();
}

void TCustomNotebookDiagnosis::RemovePage(TTabSheetDiagnosis* Page)
{
    const int32_t i = GetPageIndex(Page);
    if (i >= 0)
        FPageList.erase(FPageList.begin() + i);
    update();
}

void TCustomNotebookDiagnosis::DeletePage(TTabSheetDiagnosis* TabSheet)
{
    // The page's destructor calls paginaQuitada, which updates the list and the active page, so
    // nothing else is needed here.
    delete TabSheet;
}

void TCustomNotebookDiagnosis::paginaQuitada(TTabSheetDiagnosis* Page)
{
    // The page leaves the list first, so it cannot be chosen as its own successor below.
    const int32_t i = GetPageIndex(Page);
    if (i >= 0)
        FPageList.erase(FPageList.begin() + i);
    if (FDestroying)
        return;
    if (FPageList.empty()) {
        FActivePage = nullptr;
    } else if (Page == FActivePage) {
        // Cleared before the successor is activated, so setActivePage does not hide the leaving
        // page or run its OnHide, as it may be half destroyed. If OnChanging refuses the
        // successor, no page is active.
        FActivePage = nullptr;
        setActivePage(FPageList.front());
    } else if (FActivePage) {
        // The active page may have moved down: with A, B and C and C active at 2, removing A
        // leaves it at 1.
        FActivePageIndex = GetPageIndex(FActivePage);
    }
    update();
}

void TCustomNotebookDiagnosis::SetPageIndex(TTabSheetDiagnosis* Page, int32_t Index)
{
    const int32_t actual = GetPageIndex(Page);
    if (actual < 0 || Index < 0 || Index >= PageCount() || Index == actual)
        return;
    // Index is the final position, counted after the page has been taken out: moving A to 2 in A,
    // B, C, D gives B, C, A, D. The last valid index then equals the shortened size and inserts at
    // the end.
    FPageList.erase(FPageList.begin() + actual);
    FPageList.insert(FPageList.begin() + Index, Page);
    // The active page's position follows the move.
    if (FActivePage)
        FActivePageIndex = GetPageIndex(FActivePage);
    update();
}

void TCustomNotebookDiagnosis::SelectNextPage()
{
    // Starts at the active position, skips the active page itself and takes the first page with
    // both page and tab visible. There is no wrap-around: at the last such page nothing happens.
    // The lower bound of 0 covers a negative index.
    for (int32_t i = std::max(0, FActivePageIndex); i < PageCount(); ++i) {
        TTabSheetDiagnosis* p = FPageList[size_t(i)];
        if (p != FActivePage && p->FPageVisible && p->FTabVisible) {
            setActivePage(p);
            return;
        }
    }
}

void TCustomNotebookDiagnosis::SelectPrevPage()
{
    // Mirror of SelectNextPage towards the front. The start is capped at the last page, because
    // the stored index may lie past the end of a shortened list.
    for (int32_t i = std::min(FActivePageIndex, PageCount() - 1); i >= 0; --i) {
        TTabSheetDiagnosis* p = FPageList[size_t(i)];
        if (p != FActivePage && p->FPageVisible && p->FTabVisible) {
            setActivePage(p);
            return;
        }
    }
}

void TCustomNotebookDiagnosis::RefreshPage(int32_t)
{
    // No tab strip is drawn: nothing to refresh.
}

void TCustomNotebookDiagnosis::InsertControl(QWidget* control)
{
    auto* pagina = qobject_cast<TTabSheetDiagnosis*>(control);
    // Only pages can live in this container; anything else raises an error that names both
    // classes.
    if (!pagina)
        throw EKorvex(QStringLiteral("Cannot insert %1 into %2").arg(nombreClase(control), nombreClase(this)));
    AddPage(pagina, true);
}

void TCustomNotebookDiagnosis::paintEvent(QPaintEvent*)
{
    // Pages fill their own area, so the background is needed only while there are none.
    if (!FPageList.empty())
        return;
    QPainter p(this);
    rellenar(p, rect(), FColor);
}

void TCustomNotebookDiagnosis::keyPressEvent(QKeyEvent* e)
{
    // Alt and a letter: the page whose caption has it as accelerator becomes active.
    if ((e->modifiers() & Qt::AltModifier) && !e->text().isEmpty()) {
        // Runs over a copy of the list, because activating a page calls handlers that may add or
        // remove pages. The first match in page order wins and the key goes no further.
        for (TTabSheetDiagnosis* p : std::vector<TTabSheetDiagnosis*>(FPageList))
            if (p->DialogChar(e->text().at(0)))
                return;
    }
    QWidget::keyPressEvent(e);
}

// ---- Page

TTabSheetDiagnosis::TTabSheetDiagnosis(QWidget* AOwner) : QWidget(AOwner)
{
}

TTabSheetDiagnosis::~TTabSheetDiagnosis()
{
    // The link is null when the container itself deletes the page, or when the page has no
    // container; then there is nobody to tell.
    if (FPageControl)
        FPageControl->paginaQuitada(this);
}

void TTabSheetDiagnosis::Changed()
{
    if (FPageControl)
        FPageControl->update();
}

void TTabSheetDiagnosis::DoHide()
{
    if (OnHide)
        OnHide(this);
}

void TTabSheetDiagnosis::DoShow()
{
    if (OnShow)
        OnShow(this);
}

void TTabSheetDiagnosis::copiarFuenteContenedor()
{
    if (!FPageControl)
        return;
    // The flag tells setTabFont that the font comes from the container; without it the copy would
    // switch FParentTabFont off.
    FTabFontUpdating = true;
    setTabFont(FPageControl->font());
    FTabFontUpdating = false;
}

void TTabSheetDiagnosis::setCaption(const QString& v)
{
    FCaption = v;
    Changed();
}

void TTabSheetDiagnosis::setDisplayMode(TTabDisplayMode v)
{
    FDisplayMode = v;
    Changed();
}

void TTabSheetDiagnosis::setGlyph(const QImage& v)
{
    FGlyph = v;
    Changed();
}

// Returns the glyph with the key colour made fully transparent. The stored glyph is not changed,
// and it is returned as it is when no key colour is set.
QImage TTabSheetDiagnosis::GlyphTransparente() const
{
    if (FTransparentColor == clNone || FGlyph.isNull())
        return FGlyph;
    // The format needs an alpha channel to hold transparent pixels. The comparison masks alpha
    // out, so with a key of 0xFF0000 both 0xFFFF0000 and 0x80FF0000 become 0.
    QImage r = FGlyph.convertToFormat(QImage::Format_ARGB32);
    const QRgb clave = rgbDe(FTransparentColor) & 0xFFFFFF;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            if ((r.pixel(x, y) & 0xFFFFFF) == clave)
                r.setPixel(x, y, 0);
    return r;
}

void TTabSheetDiagnosis::setImageIndex(int32_t v)
{
    FImageIndex = v;
    if (FPageControl)
        FPageControl->RefreshPage(PageIndex());
}

void TTabSheetDiagnosis::setTabColor(TColor v)
{
    FTabColor = v;
    if (FPageControl)
        FPageControl->RefreshPage(PageIndex());
}

void TTabSheetDiagnosis::setMargin(int32_t v)
{
    FMargin = v;
    setContentsMargins(v, v, v, v);
    update();
}

QRect TTabSheetDiagnosis::AdjustClientRect() const
{
    // The area inside the margin: a page of 300 by 250 with a margin of 4 leaves 292 by 242.
    return rect().adjusted(FMargin, FMargin, -FMargin, -FMargin);
}

void TTabSheetDiagnosis::setPageControl(TCustomNotebookDiagnosis* v)
{
    if (v == FPageControl)
        return;
    if (FPageControl) {
        TCustomNotebookDiagnosis* anterior = FPageControl;
        // Cleared before the old container chooses a successor, so handlers that run meanwhile no
        // longer see this page as belonging to it.
        FPageControl = nullptr;
        anterior->paginaQuitada(this);
    }
    // AddPage links, reparents and hides the page. With null the page loses its parent, so no
    // container will delete it and its owner must.
    if (v)
        v->AddPage(this, true);
    else
        setParent(nullptr);
}

int32_t TTabSheetDiagnosis::PageIndex() const
{
    return FPageControl ? FPageControl->GetPageIndex(this) : -1;
}

void TTabSheetDiagnosis::setPageIndex(int32_t v)
{
    if (FPageControl)
        FPageControl->SetPageIndex(this, v);
}

void TTabSheetDiagnosis::setPageVisible(bool v)
{
    FPageVisible = v;
    if (FPageControl) {
        // A visible page shows only while it is the active one. Hiding the active page leaves it
        // active and does not choose another.
        setVisible(v && FPageControl->FActivePage == this);
        FPageControl->update();
    } else {
        hide();
    }
}

void TTabSheetDiagnosis::setParentTabFont(bool v)
{
    // Without a container the flag is just stored, and AddPage copies the font when the page is
    // added.
    FParentTabFont = v;
    if (v)
        copiarFuenteContenedor();
    Changed();
}

void TTabSheetDiagnosis::setTabFont(const QFont& v)
{
    FTabFont = v;
    // A font set from outside ends the inheritance from the container; one copied by
    // copiarFuenteContenedor keeps it.
    if (!FTabFontUpdating)
        FParentTabFont = false;
    Changed();
}

void TTabSheetDiagnosis::setTabVisible(bool v)
{
    // Read by SelectNextPage and SelectPrevPage, which skip pages with a hidden tab; the
    // accelerator and setActivePage still reach them.
    FTabVisible = v;
    Changed();
}

void TTabSheetDiagnosis::setTabWidth(int32_t v)
{
    FTabWidth = v;
    if (FPageControl)
        FPageControl->update();
}

void TTabSheetDiagnosis::setTransparentColor(TColor v)
{
    FTransparentColor = v;
}

bool TTabSheetDiagnosis::DialogChar(QChar c)
{
    const QChar a = acelerador(FCaption);
    // Case does not matter. The null test comes first, so a caption without an accelerator matches
    // no key.
    if (a.isNull() || a.toUpper() != c.toUpper() || !FPageControl)
        return false;
    FPageControl->setActivePage(this);
    // Reports the key as used even if OnChanging refused the change, so it is not offered to other
    // pages.
    return true;
}

bool TTabSheetDiagnosis::event(QEvent* e)
{
    if (e->type() == QEvent::ZOrderChange && !FUpdating && FPageControl && parentWidget() == FPageControl) {
        // Brought to the front: this page becomes active. The active page sent to the back: the
        // container's front child takes over when it is a page.
        const QObjectList& hijos = FPageControl->children();
        // Qt keeps child widgets in stacking order, so the first one found is at the back and the
        // last at the front. Raising A in A, B, C gives B, C, A and activates A; lowering the
        // active C gives C, A, B and activates B.
        QWidget* frente = nullptr;
        QWidget* fondo = nullptr;
        for (QObject* o : hijos)
            if (auto* w = qobject_cast<QWidget*>(o)) {
                if (!fondo)
                    fondo = w;
                frente = w;
            }
        if (frente == this)
            FPageControl->setActivePage(this);
        else if (fondo == this && FPageControl->FActivePage == this)
            if (auto* p = qobject_cast<TTabSheetDiagnosis*>(frente))
                FPageControl->setActivePage(p);
    }
    return QWidget::event(e);
}

void TTabSheetDiagnosis::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    rellenar(p, rect(), FColor);
}

} // namespace korvex
