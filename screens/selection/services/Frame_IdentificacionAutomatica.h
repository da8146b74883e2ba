// What the communication side asks of the automatic-identification screen.
#pragma once

namespace korvex {

class IFrame_IdentificacionAutomatica {
public:
    virtual ~IFrame_IdentificacionAutomatica() = default;
    // Returns the screen to its start.
    virtual void restablecerFrame() = 0;

    // What the main window's scans ask when they show their result here; the defaults answer as a
    // screen with nothing to choose.
    // Sets and returns the enabled state of the window's Continue button from the rows chosen.
    virtual bool habilitarBotonContinuar() { return false; }
    // The VIN button of the window may be offered (VINhabilitado).
    virtual void setVINhabilitado(bool) {}
    // Lists the present trade names of a vehicle system scan, of an OBD2 scan.
    virtual void cargarFrameSistemaVSS() {}
    virtual void cargarFrameSistemaOBD2() {}
};

} // namespace korvex
