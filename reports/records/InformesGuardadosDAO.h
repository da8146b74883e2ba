// The stored service (TDB05), repair-times (TDB28) and repair-order (TDB34) reports of the user database,
// beside the diagnosis reports of TInformeDAO. Stateless: each operation runs its statement through the
// database module with bound values, catches its own failures and answers its failure value (see
// reports/records/TablasInforme.h for the shared rules).
#pragma once

#include "foundation/types/Lista.h"
#include "reports/informe/InformeMantenimiento.h"
#include "reports/informe/InformeOrdenReparacion.h"
#include "reports/informe/InformeTiemposReparacion.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace korvex {

class TInformeMantenimientoDAO {
public:
    static std::optional<QString> obtenerCodigo();
    static int32_t insertarInforme(TInformeMantenimiento& informe);
    // Live reports whose file is present, highest id first; numInformes above 0 limits the rows read.
    static TListaPtr searchInforme(int32_t numInformes, int32_t idCliente, int32_t idVehiculo);
    static bool existenInformes(int32_t numInformes, int32_t idCliente, int32_t idVehiculo);
    static TListaPtr searchInformeImportacion(int32_t numInformes, int32_t idCliente, int32_t idVehiculo);
    static int32_t actualizarRuta(const TInformeMantenimiento& informe);
    static void deleteInforme(int32_t idInforme);
    static int32_t obtenerIdRed(int32_t idInforme);
    static int32_t marcarNoCompartido(const TInformeMantenimiento& informe);
    static void completarDatosVehiculo(TInformeMantenimiento& informe);
    static int32_t updateInforme(const TInformeMantenimiento& informe);
};

class TInformeTiemposReparacionDAO {
public:
    static std::optional<QString> obtenerCodigo();
    static int32_t insertarInforme(TInformeTiemposReparacion& informe);
    static TListaPtr searchInforme(int32_t idCliente, int32_t idVehiculo);
    static bool existenInformes();
    static TListaPtr searchInformeImportacion();
    static int32_t actualizarRuta(const TInformeTiemposReparacion& informe);
    static void deleteInforme(int32_t idInforme);
    static int32_t obtenerIdRed(int32_t idInforme);
    static int32_t marcarNoCompartido(const TInformeTiemposReparacion& informe);
    static void completarDatosVehiculo(TInformeTiemposReparacion& informe);
    static int32_t updateInforme(const TInformeTiemposReparacion& informe);
};

class TInformeOrdenReparacionDAO {
public:
    static std::optional<QString> obtenerCodigo();
    static int32_t insertarInforme(TInformeOrdenReparacion& informe);
    static int32_t marcarNoCompartido(const TInformeOrdenReparacion& informe);
};

} // namespace korvex
