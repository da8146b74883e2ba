// The base of every screen frame: a widget owned by the main form, named after its class without the
// leading "T" ("Frame_SeleccionSistema"), the owner of its components (control texts and searches stop at
// it), offering the screen protocol with do-nothing defaults and the host's remote control over its
// components by name.
#pragma once

#include "mainwindow/services/VentanaPantallas.h"

#include <QString>
#include <QWidget>

namespace korvex {

class TFrameBase : public QWidget, public virtual IFramePantalla {
    Q_OBJECT
public:
    // `clase` is the frame's class name ("TFrame_Sockets").
    TFrameBase(const QString& clase, QWidget* owner);

    // --- The screen protocol; a frame overrides those its screens use.
    virtual void siguiente() {}
    virtual void anterior() {}
    virtual void resetearFrame() {}
    virtual void liberarFrame() {}
    virtual void bloquear(bool) {}
    virtual QString obtenerValores() { return {}; }
    // Whether the frame offers bloquear (the fault, live-value, measurement and actuator frames do).
    virtual bool ofreceBloquear() const { return false; }

    // --- IFramePantalla, by component name below the frame; an unknown name raises EKorvex.
    bool visible(const QString& componente) const override;
    bool habilitado(const QString& componente) const override;
    bool enfocado(const QString& componente) const override;
    void click(const QString& boton) override;
    void setFocus(const QString& control) override;
    void mouseDown(const QString& boton) override;
    void mouseUp(const QString& boton) override;
    int32_t rowCount(const QString& lista) const override;
    int32_t fixedRows(const QString& lista) const override;
    void setItemIndex(const QString& lista, int32_t index) override;
    void clickLista(const QString& lista) override;
    TGridOptions opciones(const QString& lista) const override;

    // The component of that name below the frame; raises EKorvex when there is none.
    QWidget* componente(const QString& nombre) const;

    // The objectName of a frame class: the class name without its leading "T".
    static QString nombreDeClase(const QString& clase);
};

} // namespace korvex
