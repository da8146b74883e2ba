// The page container and its pages: the container keeps its pages in order and shows exactly one of them
// (the active page) over its whole client area. Pages carry tab attributes (caption, glyph, image index,
// display mode, colour, font, width, visibility) that the container stores and announces; it draws no tab
// strip, and keeps the strip's button pictures and height only as properties.
#pragma once

#include "controls/vcl/ControlesVcl.h"
#include "foundation/types/Object.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

namespace korvex {

class TTabSheetDiagnosis;

enum TTabDisplayMode { tdTextOnly, tdGlyph, tdImageIndex };
using TPageChangingEvent = std::function<void(QObject* Sender, int32_t PageIndex, bool& AllowChange)>;
using TPageCloseEvent = std::function<void(QObject* Sender, int32_t PageIndex, bool& Accept)>;

class TCustomNotebookDiagnosis : public QWidget {
    Q_OBJECT
public:
    explicit TCustomNotebookDiagnosis(QWidget* AOwner = nullptr);
    ~TCustomNotebookDiagnosis() override;

    TTabSheetDiagnosis* ActivePage() const { return FActivePage; }
    void setActivePage(TTabSheetDiagnosis* Page);
    int32_t ActivePageIndex() const { return FActivePageIndex; }
    void setActivePageIndex(int32_t i);
    int32_t PageCount() const { return int32_t(FPageList.size()); }
    TTabSheetDiagnosis* Pages(int32_t i) const;
    int32_t ButtonsHeight() const { return FButtonsHeight; }
    void setButtonsHeight(int32_t v) { FButtonsHeight = v; }
    TColor Color() const { return FColor; }
    void setColor(TColor v) { FColor = v; update(); }
    // While set, activating a page asks and tells nobody (a container being read from its layout).
    void setLoading(bool v) { FLoading = v; }
    bool Loading() const { return FLoading; }

    // The strip's pictures: each setter copies the picture (nothing when none is given) and repaints.
    const QImage& Popup() const { return FPopup; }
    void setPopup(const QImage* v) { copiar(FPopup, v); }
    void setPopupOver(const QImage* v) { copiar(FPopupOver, v); }
    void setPopupDown(const QImage* v) { copiar(FPopupDown, v); }
    const QImage& ScrollLeft() const { return FScrollLeft; }
    void setScrollLeft(const QImage* v) { copiar(FScrollLeft, v); }
    void setScrollLeftOver(const QImage* v) { copiar(FScrollLeftOver, v); }
    void setScrollLeftDown(const QImage* v) { copiar(FScrollLeftDown, v); }
    void setScrollLeftDisabled(const QImage* v) { copiar(FScrollLeftDisabled, v); }
    const QImage& ScrollRight() const { return FScrollRight; }
    void setScrollRight(const QImage* v) { copiar(FScrollRight, v); }
    void setScrollRightOver(const QImage* v) { copiar(FScrollRightOver, v); }
    void setScrollRightDown(const QImage* v) { copiar(FScrollRightDown, v); }
    void setScrollRightDisabled(const QImage* v) { copiar(FScrollRightDisabled, v); }

    void AddPage(TTabSheetDiagnosis* Page, bool Insert);
    void DeletePage(TTabSheetDiagnosis* TabSheet);
    void InsertPage(int32_t Index, TTabSheetDiagnosis* TabSheet);
    virtual void RemovePage(TTabSheetDiagnosis* Page);
    int32_t GetPageIndex(const TTabSheetDiagnosis* Page) const;
    void SetPageIndex(TTabSheetDiagnosis* Page, int32_t Index);
    void SelectNextPage();
    void SelectPrevPage();
    virtual void RefreshPage(int32_t Index);
    // Only pages may be inserted: anything else raises EKorvex "Cannot insert <class> into <class>".
    void InsertControl(QWidget* control);
    // The height a page gets: the client height.
    virtual int32_t GetPageHeight() const { return height(); }

    TNotifyEvent OnChange;
    TPageChangingEvent OnChanging;
    TPageCloseEvent OnPageClose;

protected:
    virtual void Change();
    virtual bool Changing(int32_t PageIndex);
    virtual bool PageClose(int32_t PageIndex);
    virtual void UpdateTabs() {}
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class TTabSheetDiagnosis;
    void copiar(QImage& destino, const QImage* origen);
    // A page being destroyed (or taken away) leaves the list.
    void paginaQuitada(TTabSheetDiagnosis* Page);
    void colocar(TTabSheetDiagnosis* Page);

    TTabSheetDiagnosis* FActivePage = nullptr;
    int32_t FActivePageIndex = 0;
    std::vector<TTabSheetDiagnosis*> FPageList;
    QImage FPopup, FPopupOver, FPopupDown;
    QImage FScrollLeft, FScrollLeftOver, FScrollLeftDown, FScrollLeftDisabled;
    QImage FScrollRight, FScrollRightOver, FScrollRightDown, FScrollRightDisabled;
    int32_t FButtonsHeight = 25;
    TColor FColor = vcl::clBtnFace;
    bool FLoading = false;
    bool FDestroying = false;
};

class TTabSheetDiagnosis : public QWidget {
    Q_OBJECT
public:
    explicit TTabSheetDiagnosis(QWidget* AOwner = nullptr);
    ~TTabSheetDiagnosis() override;

    QString Caption() const { return FCaption; }
    void setCaption(const QString& v);
    TObject* Data() const { return FData; }
    void setData(TObject* v) { FData = v; }
    TTabDisplayMode DisplayMode() const { return FDisplayMode; }
    void setDisplayMode(TTabDisplayMode v);
    const QImage& Glyph() const { return FGlyph; }
    void setGlyph(const QImage& v);
    int32_t ImageIndex() const { return FImageIndex; }
    void setImageIndex(int32_t v);
    int32_t Margin() const { return FMargin; }
    void setMargin(int32_t v);
    TCustomNotebookDiagnosis* PageControl() const { return FPageControl; }
    void setPageControl(TCustomNotebookDiagnosis* v);
    int32_t PageIndex() const;
    void setPageIndex(int32_t v);
    bool PageVisible() const { return FPageVisible; }
    void setPageVisible(bool v);
    bool ParentTabFont() const { return FParentTabFont; }
    void setParentTabFont(bool v);
    TColor TabColor() const { return FTabColor; }
    void setTabColor(TColor v);
    const QFont& TabFont() const { return FTabFont; }
    void setTabFont(const QFont& v);
    bool TabVisible() const { return FTabVisible; }
    void setTabVisible(bool v);
    int32_t TabWidth() const { return FTabWidth; }
    void setTabWidth(int32_t v);
    TColor TransparentColor() const { return FTransparentColor; }
    void setTransparentColor(TColor v);
    TColor Color() const { return FColor; }
    void setColor(TColor v) { FColor = v; update(); }
    // The glyph as the tab would draw it (transparent colour applied).
    QImage GlyphTransparente() const;
    bool Updating() const { return FUpdating; }

    TNotifyEvent OnHide;
    TNotifyEvent OnShow;

    QRect AdjustClientRect() const;
    // The accelerator of the caption ("&" before it): activates the page; true when it was.
    bool DialogChar(QChar c);

protected:
    virtual void Changed();
    virtual void DoHide();
    virtual void DoShow();
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    friend class TCustomNotebookDiagnosis;
    void copiarFuenteContenedor();

    QString FCaption;
    TObject* FData = nullptr;
    TTabDisplayMode FDisplayMode = tdGlyph;
    QImage FGlyph;
    int32_t FImageIndex = -1;
    int32_t FMargin = 0;
    TCustomNotebookDiagnosis* FPageControl = nullptr;
    bool FPageVisible = true;
    bool FParentTabFont = true;
    TColor FTabColor = vcl::clGray;
    QFont FTabFont;
    bool FTabFontUpdating = false;
    bool FTabVisible = true;
    int32_t FTabWidth = 0;
    TColor FTransparentColor = vcl::clNone;
    bool FUpdating = true;
    TColor FColor = vcl::clBtnFace;
};

} // namespace korvex
