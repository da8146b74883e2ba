// Connections of trade names: how the VCI is plugged into the vehicle (multiplexer code, pictures, direct
// connection or multi-pin cable for the VCI family in use), the location pictures, and the multiplexer
// codes of a trade name and of a model connector in the system overview.
#pragma once

#include "foundation/types/Conexion.h"
#include "foundation/types/Lista.h"

#include <QStringList>
#include <cstdint>

namespace korvex {

class TConexionDAO {
public:
    // The trade name's connections in their order, each with its pictures, direct connection, multi-pin
    // cable and location pictures; connections with neither a direct connection nor a multi-pin cable for
    // the VCI family are left out. Null on failure.
    static TListaPtr getConexionesDenComercial(int32_t idDenComercial);
    // The location pictures of a connection in their order. Null on failure.
    static TListaPtr getImagenesUbicacionConexion(int32_t idConexion);
    // The location pictures of the connections that the model's connector reaches. Null on failure.
    static TListaPtr getImagenesConectorModelo(int32_t idModelo, int32_t idConector);
    // The multiplexer codes of the trade name through the connector: empty when the connector does not
    // reach the trade name. Failures reach the caller.
    static QStringList getCodMuxSystemOverview(int32_t idModelo, int32_t idDenComercial, int32_t idConector);
    // The multiplexer codes of the trade name's direct connections. Failures reach the caller.
    static QStringList getCodMuxDenComercial(int32_t idDenComercial);
};

} // namespace korvex
