// The wiring-diagram viewer: a scroll box that shows one page scaled on the resampling worker, with one
// layer per hot spot over it. It highlights every area of a chosen component, reports what the user
// points at, clicks or double-clicks, pans by dragging, zooms in steps of 150 pixels and fits the page.
#pragma once

#include "foundation/utils/HiloReSample.h"
#include "techinfo/data/EsquemaElectrico.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QLineEdit>
#include <QPoint>
#include <QRect>
#include <QScrollArea>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QIODevice;

namespace korvex {

enum class TAreaStyle { asBorde, asOpacidad };

// One layer over the picture: 0 the background, 1 an area, 2 a comment icon. Its rectangle is in
// pixels of the scaled picture.
class TBitmapLayer_ComponenteEsquema {
public:
    enum class TDrawMode { dmTransparent, dmBlend };

    int32_t getId() const { return id_; }
    void setId(int32_t id) { id_ = id; }
    int32_t tipo = 0;
    QRect rect;
    bool visible = true;
    TDrawMode drawMode = TDrawMode::dmTransparent;
    int32_t masterAlpha = 255;
    graphics32::TBitmap32 bitmap;
    // Clock time of the last press; none before the first.
    int64_t ultimoClick = -1;
    bool dobleClick = false;
    void setComponente(TComponenteEsquemaPtr c) { componentes_.append(std::move(c)); }
    TComponenteEsquemaPtr getComponente(int32_t i) const { return componentes_.value(i); }
    int32_t numComponentes() const { return int32_t(componentes_.size()); }
    bool tieneComponente(int32_t id) const;
    QList<int32_t> idsComponentes() const;
    const QList<TComponenteEsquemaPtr>& componentes() const { return componentes_; }

private:
    int32_t id_ = 0;
    QList<TComponenteEsquemaPtr> componentes_;
};

class TVisor_EsquemasElectricos;

// The picture control: paints the scaled page centred in itself and the visible layers over it, and
// hands the mouse to the viewer.
class TImagenEsquemaWidget : public QWidget {
    Q_OBJECT
public:
    explicit TImagenEsquemaWidget(TVisor_EsquemasElectricos* visor);
    graphics32::TBitmap32 bitmap;
    // Where the scaled page starts inside the control.
    QPoint origen() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TVisor_EsquemasElectricos* visor_;
};

class TVisor_EsquemasElectricos : public QScrollArea {
    Q_OBJECT
public:
    explicit TVisor_EsquemasElectricos(QWidget* owner = nullptr);
    ~TVisor_EsquemasElectricos() override;

    // Shows a page: 1 done, -2 the areas were not taken, -1 the picture was not read (then hidden).
    int32_t cargarEsquemaElectrico(const QImage& imagen, const TAreas& areas);
    // The same from a stream of any picture format Qt reads.
    int32_t cargarEsquemaElectrico(QIODevice& imagen, const TAreas& areas);
    // Highlights every area of the component and scrolls to it: 1 shown, -2 not on this page or already
    // selected, -1 failure.
    int32_t seleccionarComponente(int32_t idComponente);
    void Ajustar();
    void ZoomMas();
    void ZoomMenos();
    bool canZoomMas() const;
    bool canZoomMenos() const;
    void resampleImagen();
    void ocultarImagen();
    void limpiarComponente();
    void SetFocus();

    uint32_t AreaColor = 0x1FFFFFFF;
    uint32_t AreaBorderColor = 0xFFFF0000;
    TAreaStyle AreaStyle = TAreaStyle::asBorde;
    // The comment icon as PNG bytes (empty: none).
    void setIconoComentario(const QByteArray& png);
    QString Version() const { return QStringLiteral("1.0.5"); }

    // What the tests and the screen look at.
    TImagenEsquemaWidget* esquemaElectrico() const { return esquema_; }
    const QList<std::shared_ptr<TBitmapLayer_ComponenteEsquema>>& capas() const { return capas_; }
    const graphics32::TBitmap32& original() const { return original_; }
    int32_t idComponenteSel() const { return idComponenteSel_; }
    int32_t idCapaSel() const { return idCapaSel_; }
    QLineEdit* alignEditAux() const { return alignEdit_; }
    // The picture control's place in the scroll box (before scrolling).
    QRect rectImagen() const { return QRect(left_, top_, esquema_->width(), esquema_->height()); }
    void centrarImagen();

    // Mouse handling of the picture control, in its coordinates.
    void ratonPulsado(const QPoint& p, const QPoint& global);
    void ratonMovido(const QPoint& p, const QPoint& global);
    void ratonSoltado(const QPoint& p, const QPoint& global);

signals:
    void OnDblClickComponent(const QList<int32_t>& componentes);
    void OnAreaSelected(const QList<int32_t>& componentes);
    void OnAreaEnter(const QList<korvex::TComponenteEsquemaPtr>& componentes);
    void OnClick();

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void seleccionarCapa(int32_t indice);
    void construirCapas(int32_t w, int32_t h);
    void colocar();
    void pan(const QPoint& global);
    std::shared_ptr<TBitmapLayer_ComponenteEsquema> capaEn(const QPoint& p) const;
    // Runs `accion` now, or once the running scaling is done (the latest of each kind).
    bool aplazar(int tipo, std::function<void()> accion);
    int32_t borde() const;

    QWidget* contenedor_;
    TImagenEsquemaWidget* esquema_;
    QLineEdit* alignEdit_;
    graphics32::TBitmap32 original_;
    graphics32::TBitmap32 icono_;
    TAreas areas_;
    QList<std::shared_ptr<TBitmapLayer_ComponenteEsquema>> capas_;
    int32_t idComponenteSel_ = -1;
    int32_t idCapaSel_ = -1;
    int32_t ultimaEntrada_ = -1;
    QPoint theSpot_;
    bool pulsadoBoton_ = false;
    std::shared_ptr<TBitmapLayer_ComponenteEsquema> capaPulsada_;
    QPoint raton_{-1, -1};
    int32_t left_ = 0;
    int32_t top_ = 0;
    std::unique_ptr<THiloReSample> hiloRS_;
    std::map<int, std::function<void()>> pendientes_;
};

} // namespace korvex
