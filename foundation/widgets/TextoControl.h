// Control texts on Qt widgets: a form or frame is a QWidget whose children carry the component names as
// objectName. A dotted path ("panel.button") is followed from a start component as the component
// library did: each step looks only among the components the container owns, without regard to case;
// forms and frames own their components, so a frame is a namespace of its own.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

namespace korvex {

// Kinds of control text (the kind column of the control-text rows).
enum TTipoTextoControl : int32_t {
    ttcFormulario = 0,
    ttcBitBtn = 1,
    ttcLabel = 2,
    ttcColorButton = 4,
    ttcStaticText = 5,
    ttcSpeedButton = 6,
    ttcRadioButton = 7,
    ttcGroupBox = 8,
    ttcMenuItem = 11,
    ttcTabSheetDiagnosis = 12,
    ttcHint = 13,
    ttcCheckBox = 14,
    ttcRichEdit = 16,
    ttcHeaderPanel = 17,
    ttcRoundButton = 18,
    ttcRoundPanel = 20,
    ttcImageButton = 21,
    ttcAyudaIcono = 24,
    ttcBitBtnFunction = 25,
};

// The caption of the system's own controls (colour button 4, diagnosis tab sheet 12, header panel 17,
// round button 18, round panel 20, image button 21, function bit button 25). Each of those controls
// implements it and answers its own kind, so that a text of another kind is not applied to it.
class ITextoControl {
public:
    virtual ~ITextoControl() = default;
    virtual int32_t tipoTextoControl() const = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual QString getCaption() const = 0;
};

// Marks a widget as an owner of components (a form or a frame): a search from outside finds it but does
// not look inside it. Top-level widgets are owners without the mark.
void marcarPropietario(QObject* componente, bool propietario = true);
bool esPropietario(const QObject* componente);

// The first component named `nombre` (case-insensitive) among those `contenedor` owns, in creation
// order; nullptr when none (or when either is missing).
QObject* buscarComponente(QObject* contenedor, const QString& nombre);

// Follows a dotted path from `inicio`. Kind 0 answers the last container reached, every other kind the
// component the last segment names; nullptr when the path cannot be followed, is empty (kind other than
// 0) or ends with a point.
QObject* resolverRutaComponente(QObject* inicio, const QString& ruta, int32_t tipo);

// Applies a text to a component by kind. False (nothing changed) when the component is missing, is not of
// the class the kind needs, or the kind sets nothing.
bool asignarTextoComponente(int32_t tipo, const QString& texto, QObject* componente);

} // namespace korvex
