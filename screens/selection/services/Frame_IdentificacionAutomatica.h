// What the communication side asks of the automatic-identification screen.
#pragma once

namespace korvex {

class IFrame_IdentificacionAutomatica {
public:
    virtual ~IFrame_IdentificacionAutomatica() = default;
    // Returns the screen to its start.
    virtual void restablecerFrame() = 0;
};

} // namespace korvex
