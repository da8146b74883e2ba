// What the North-American screens call on each other: the VIN keyboard hands its VIN to the entry
// screen's VIN step or to the manual selection's VIN panel, and both open the keyboard after clearing the
// entry screen's VIN flag.
#pragma once

#include <QString>

namespace korvex {

class IFrame_SeleccionManualNaftaVIN {
public:
    virtual ~IFrame_SeleccionManualNaftaVIN() = default;
    // The main window's road back from the keyboard: a VIN that decodes shows in the VIN panel (typed, not
    // read), any other gives "mensaje_ErrorVIN2".
    virtual void cargarVINInfoSeleccionManualNafta(const QString& VIN) = 0;
    // Shows a decoded VIN's pairs in the VIN panel.
    virtual void cargarVINCode(const QString& VIN) = 0;
    virtual void resetearFrame() = 0;
};

class IFrame_SeleccionNaftaVIN {
public:
    virtual ~IFrame_SeleccionNaftaVIN() = default;
    // The VIN step of the entry screen with a VIN typed on the keyboard.
    virtual void siguienteFrameVIN(const QString& VIN) = 0;
    // vinInfo: the keyboard was opened from the entry screen's VIN information.
    virtual void setVinInfo(bool vinInfo) = 0;
};

} // namespace korvex
