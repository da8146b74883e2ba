// The VIN information screen (VININFO): the name and value pairs the VIN decoder gives for the VIN of the
// current selection, and the text the Store button hands to the host.
#pragma once

#include "screens/selection/services/ValoresHostSeleccion.h"

#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"

namespace korvex {

class THeaderPanel;
class TListGridSimple;

class TFrame_VinInfo : public TFrameBase, public IFrameCargaSimple, public IFrame_VinInfo {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_VinInfo";

    explicit TFrame_VinInfo(QWidget* owner);

    int32_t cargarFrame() override;
    // "VIN@" and the VIN, then "|", name, "@" and value per row; empty without a VIN. The texts go as
    // they are: the host reads them by these separators.
    QString obtenerValores() override;
    void cargarInfoVIN();

    TListGridSimple* lista() const { return lista_; }
    THeaderPanel* cabecera() const { return cabecera_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QString vinSeleccion() const;

    THeaderPanel* cabecera_ = nullptr;
    TListGridSimple* lista_ = nullptr;
};

void registrarFrame_VinInfo();

} // namespace korvex
