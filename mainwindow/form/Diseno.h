// Form and frame layouts as data: one static table per form or frame, one row per component (name,
// class, parent, rectangle at design size, Align, Anchors, Visible, font), and a generic builder that
// creates the widgets in table order under their parents with those names as objectName.
#pragma once

#include "platform/forms/FormasVcl.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <span>
#include <vector>

namespace korvex {

enum class TClaseDiseno : uint8_t {
    Panel, Label, Image, Shape, Edit, ScrollBox, ImageButton, RoundButton, CheckBox, RadioButton, Memo,
    ComboBox, ProgressBar, GifAnimator, RoundPanel,
};

// A font of the layout: family and size in pixels (negative: points), bold; size 0 keeps the parent's.
struct TFuenteDiseno {
    const char* familia = "Arial";
    int16_t tamano = 0;
    bool negrita = false;
};

struct TElementoDiseno {
    const char* nombre;
    TClaseDiseno clase;
    const char* padre; // "" for the form or frame itself
    int16_t left, top, width, height;
    forms::TAlign align = forms::alNone;
    forms::TAnchors anchors = forms::kAnclasPorDefecto;
    bool visible = true;
    TFuenteDiseno fuente = {};
};

// What the builder made: every component by name, in table order.
struct TComponentesDiseno {
    QHash<QString, QWidget*> porNombre;
    std::vector<QWidget*> enOrden;
    QWidget* operator[](const QString& nombre) const { return porNombre.value(nombre); }
};

// Creates the components of `tabla` below `raiz`. A row whose parent is unknown goes onto the root.
// Every container gets the Align and Anchors handling of the form platform.
TComponentesDiseno construirDiseno(QWidget* raiz, std::span<const TElementoDiseno> tabla);

// The direct child widgets of `contenedor` in creation order (raise and lower do not change it).
std::vector<QWidget*> hijosEnOrden(const QWidget* contenedor);

} // namespace korvex
