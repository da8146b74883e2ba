// The side tab sheet: a control that shows only a tab (drawn, or a picture per state) at one edge of its
// area; a click toggles it between collapsed and open and then raises OnClick. The widget's mask holds only
// the tab's pixels, so everything else under the control stays visible and receives the mouse.
#pragma once

#include "controls/vcl/ControlesVcl.h"
#include "foundation/types/Object.h"

#include <QImage>
#include <QWidget>

#include <cstdint>

namespace korvex {

enum TStateTab { stCerrado, stAbierto };
enum TStateComponentTab { sctUp, sctDisabled, sctDown, sctExclusive };
enum TAdvTabSheetStyle { atssImagen, atssTab };
enum TAdvTabSheetLayout { atslTop, atslCenter, atslBottom };
enum TAdvTabSheetPosition { atspLeft };

class TAdvTabSheet : public QWidget {
    Q_OBJECT
public:
    explicit TAdvTabSheet(QWidget* AOwner = nullptr);
    ~TAdvTabSheet() override;

    TStateTab EstadoTab() const { return FEstadoTab; }
    void setEstadoTab(TStateTab v);
    const QImage& BackgroundCerrado() const { return FBackgroundCerrado; }
    void setBackgroundCerrado(const QImage* v) { copiar(FBackgroundCerrado, v); }
    void setBackgroundCerradoOver(const QImage* v) { copiar(FBackgroundCerradoOver, v); }
    void setBackgroundCerradoDisabled(const QImage* v) { copiar(FBackgroundCerradoDisabled, v); }
    void setBackgroundCerradoDown(const QImage* v) { copiar(FBackgroundCerradoDown, v); }
    const QImage& BackgroundAbierto() const { return FBackgroundAbierto; }
    void setBackgroundAbierto(const QImage* v) { copiar(FBackgroundAbierto, v); }
    void setBackgroundAbiertoOver(const QImage* v) { copiar(FBackgroundAbiertoOver, v); }
    void setBackgroundAbiertoDisabled(const QImage* v) { copiar(FBackgroundAbiertoDisabled, v); }
    void setBackgroundAbiertoDown(const QImage* v) { copiar(FBackgroundAbiertoDown, v); }
    TAdvTabSheetStyle Style() const { return FStyle; }
    void setStyle(TAdvTabSheetStyle v) { FStyle = v; }
    int32_t TabWidth() const { return FTabWidth; }
    void setTabWidth(int32_t v);
    int32_t TabHeight() const { return FTabHeight; }
    void setTabHeight(int32_t v);
    vcl::TAlignment TabAlignment() const { return FTabAlignment; }
    void setTabAlignment(vcl::TAlignment v);
    TAdvTabSheetLayout TabLayout() const { return FTabLayout; }
    void setTabLayout(TAdvTabSheetLayout v);
    TAdvTabSheetPosition TabPosition() const { return FTabPosition; }
    void setTabPosition(TAdvTabSheetPosition v);
    TColor Color() const { return FColor; }
    void setColor(TColor v);
    vcl::TBevelCut BevelInner() const { return FBevelInner; }
    void setBevelInner(vcl::TBevelCut v);
    vcl::TBevelCut BevelOuter() const { return FBevelOuter; }
    void setBevelOuter(vcl::TBevelCut v);
    int32_t BevelWidth() const { return FBevelWidth; }
    void setBevelWidth(int32_t v);
    bool Locked() const { return FLocked; }
    void setLocked(bool v) { FLocked = v; }
    TObject* Objeto() const { return FObject; }
    void setObjeto(TObject* v) { FObject = v; }
    TStateComponentTab State() const { return FState; }
    // 1 while the window region waits to be rebuilt at the next paint.
    int8_t DibujarEspacio() const { return FDibujarEspacio; }

    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // The client rectangle: shrunk by the border width and by each bevel that is not bvNone.
    QRect AdjustClientRect() const;
    // The drawn tab: TabHeight wide, TabWidth high, white where nothing is drawn.
    QImage dibujarTab() const;
    // Paints the control (rebuilding the region when marked) on a transparent surface of its size.
    QImage pintar();

    // The platform's steps (the widget's events lead here).
    virtual void Click();
    virtual void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    virtual void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    void MouseEnter();
    void MouseLeave();

protected:
    virtual void Paint(QImage& lienzo);
    virtual void Resize();
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void copiar(QImage& destino, const QImage* origen);
    void marcarRegion();
    QImage imagenActual() const;
    void reconstruirRegion(const QImage& imagen, int32_t x, int32_t y);
    void realinear();

    int8_t FDibujarEspacio = 0;
    TStateTab FEstadoTab = stCerrado;
    QImage FBackgroundCerrado, FBackgroundCerradoOver, FBackgroundCerradoDisabled, FBackgroundCerradoDown;
    QImage FBackgroundAbierto, FBackgroundAbiertoOver, FBackgroundAbiertoDisabled, FBackgroundAbiertoDown;
    TAdvTabSheetStyle FStyle = atssTab;
    int32_t FTabWidth = 93;
    int32_t FTabHeight = 17;
    bool FDown = false;
    vcl::TAlignment FTabAlignment = vcl::taLeftJustify;
    TAdvTabSheetLayout FTabLayout = atslCenter;
    TAdvTabSheetPosition FTabPosition = atspLeft;
    TObject* FObject = nullptr;
    bool FMouseInControl = false;
    vcl::TBevelCut FBevelInner = vcl::bvNone;
    vcl::TBevelCut FBevelOuter = vcl::bvRaised;
    int32_t FBevelWidth = 1;
    int32_t FBorderWidth = 0;
    bool FLocked = false;
    bool FDragging = false;
    TStateComponentTab FState = sctUp;
    TColor FColor = vcl::clBtnFace;
    QSize FTamanoRegion{-1, -1};
};

} // namespace korvex
