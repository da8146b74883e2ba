// The texts, trace lines and screen resets of the communication errors of the runtime road. The main form
// hands each error code of the session engine here with its own user-interface interface.
#pragma once

#include "engine/interfaces/IAspectosGraficos_DATA_COM.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace korvex {

class TGestionErrores_DATA_COM {
public:
    // The name of an RP1210 sub-error (empty when the reference data names none).
    using TNombreErrorRP1210 = std::function<QString(int32_t codigo)>;

    explicit TGestionErrores_DATA_COM(TNombreErrorRP1210 nombreErrorRP1210 = {});
    void setNombreErrorRP1210(TNombreErrorRP1210 nombreErrorRP1210)
    {
        nombreErrorRP1210_ = std::move(nombreErrorRP1210);
    }

    // The ordinary codes; a code outside the table does nothing.
    void textoErrorComunicacion_DATA_COM(int32_t idError, IAspectosGraficos_DATA_COM* intf) const;
    // Code 54 with its RP1210 sub-error; any other code does nothing.
    void textoErrorRP1210_DATA_COM(int32_t idError, int32_t subError, IAspectosGraficos_DATA_COM* intf) const;

private:
    TNombreErrorRP1210 nombreErrorRP1210_;
};

// The one object the main form uses.
TGestionErrores_DATA_COM& gestionErroresDataCom();

} // namespace korvex
