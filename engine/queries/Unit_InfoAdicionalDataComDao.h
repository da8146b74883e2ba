// The additional information that the runtime reports with a fault (environment values such as a
// temperature or a state): the item of a code for a system or for the demo mode, whether its value is a
// state, and the text of a state value. Stateless; nil, false or empty on failure.
#pragma once

#include "engine/entities/InfoAdicionalDataCom.h"

#include <QString>

#include <cstdint>

namespace korvex {

class TInfoAdicionalDataComDao {
public:
    // The item of the code linked to the system; nil when none. An item without unit gets a unit with id 0.
    static TInfoAdicionalDataComPtr getInfoAdicional(const QString& codigo, int32_t idSistema);
    // The item of the code whatever the system, without resolution; its unit has id -1 and no name.
    static TInfoAdicionalDataComPtr getInfoAdicionalModoDemo(const QString& codigo);
    static bool esValorEstadoInfoAdicional(const QString& codigo);
    static QString getValorEstadoInfoAdicional(const QString& codigo, int32_t tipo);
};

} // namespace korvex
