// The history of last vehicles (user table TDB18): the newest entries first, each vehicle at most once.
#pragma once

#include "catalogue/selection/Unit_Historial.h"
#include "foundation/types/Lista.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace korvex {

class THistorialDAO {
public:
    // Each insert removes the entries equal to the new one, stores it as the newest and keeps only the
    // newest `numeroRegistros` entries (at least 1), all in one hold of the user database. 1 done, -1
    // when a step failed (nothing is then changed).
    static int32_t insertarHistorialModelo(int32_t idTipoVehiculo, int32_t idMarca, int32_t idModelo,
                                           int32_t numeroRegistros);
    static int32_t insertarHistorialDenComercial(int32_t idTipoVehiculo, int32_t idMarca, int32_t idModelo,
                                                 int32_t idFamiliaModelo, int32_t idDenComercial,
                                                 int32_t numeroRegistros);
    static int32_t insertarHistorialVIN(const QString& VIN, const QString& tipoVehiculoVIN,
                                        const QString& marcaVIN, const QString& modeloVIN,
                                        int32_t numeroRegistros);
    static void eliminarHistorialModelo(int32_t idTipoVehiculo, int32_t idMarca, int32_t idModelo);
    static void eliminarHistorialDenComercial(int32_t idTipoVehiculo, int32_t idMarca, int32_t idModelo,
                                              int32_t idFamiliaModelo, int32_t idDenComercial);
    // VINs compare without regard to case.
    static void eliminarHistorialVIN(const QString& VIN);
    // The newest entries, newest first (id not read); null on failure.
    static TListaPtr getHistorial(int32_t numeroRegistros);
    static void eliminarTodoHistorial();
    // Entries of the vehicle types (id, make and model only), leaving out those of user-defined makes
    // received from another device. Null for an empty list of types or on failure.
    static TListaPtr getHistorialTiposVehiculo(const QList<int32_t>& idsTiposVehiculo);
    // The same for a comma-separated list of ids; null when an item is not a whole number.
    static TListaPtr getHistorialTiposVehiculo(const QString& idsTiposVehiculo);
    static void actualizarHistorialTipoVehiculoMarca(int32_t id, int32_t idTipoVehiculo, int32_t idMarca);
};

} // namespace korvex
