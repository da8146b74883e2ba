// The central handler of the numbered communication errors of the classic road, as its callers reach
// it: gestionarErrorComunicacion(codigo) hands the code to the installed handler. The handler object
// installs itself at start-up; until one is installed a code goes nowhere.
#pragma once

#include <cstdint>
#include <memory>

namespace korvex {

class IGestionErrores {
public:
    virtual ~IGestionErrores() = default;
    virtual void gestionarErrorComunicacion(int32_t codigo) = 0;
};

using IGestionErroresPtr = std::shared_ptr<IGestionErrores>;

IGestionErroresPtr gestionErrores();
void establecerGestionErrores(IGestionErroresPtr gestion);

// Hands `codigo` to the installed handler; nothing happens while none is installed.
void gestionarErrorComunicacion(int32_t codigo);

} // namespace korvex
