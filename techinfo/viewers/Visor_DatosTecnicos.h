// The scroll box of the paragraph grid: borderless and white, it owns the grid, gives it its width,
// scrolls it (also by dragging the content with the mouse) and brings found paragraphs into view.
#pragma once

#include "techinfo/viewers/ListGrid_DatosTecnicos.h"

#include <QScrollArea>

namespace korvex {

class TVisor_DatosTecnicos : public QScrollArea {
    Q_OBJECT
public:
    explicit TVisor_DatosTecnicos(QWidget* owner = nullptr);

    TListGrid_DatosTecnicos* ListGrid_DatosTecnicos() const { return grid_; }
    TGDIPPictureContainer* PictureContainer() const { return grid_->PictureContainer(); }
    void setPictureContainer(TGDIPPictureContainer* c) { grid_->setPictureContainer(c); }

    bool search(const QString& texto);
    bool searchNext();
    bool searchPrevious();
    bool goToReference(const QString& reference);

    int32_t posicion() const;
    // Gives the grid its width (less a scroll bar when the grid is higher than the viewer).
    void ajustarGrid();

    bool pulsadoBoton = false;
    QPoint TheSpot;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    enum class TVisibilidad { Completa, Inferior, Ninguna };
    void desplazarA(int32_t top, int32_t height, TVisibilidad prueba);
    void pulsar(int32_t X, int32_t Y);
    void mover(int32_t X, int32_t Y);
    void soltar();

    TListGrid_DatosTecnicos* grid_;
};

} // namespace korvex
