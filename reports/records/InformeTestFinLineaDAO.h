// The end-of-line test reports that the companion program stores in the user database (TDB20): lists with
// their display texts, existence, the import list, path update and delete. This system inserts no rows;
// the schema upgrade copies their files into "LQT Reports/". Stateless, bound values, failures caught.
#pragma once

#include "foundation/types/Lista.h"
#include "reports/records/InformeTestFinLinea.h"

#include <cstdint>

namespace korvex {

class TInformeTestFinLineaDAO {
public:
    // Live reports whose file is present, highest id first; numInformes above 0 limits the rows read.
    static TListaPtr searchInforme(int32_t numInformes, int32_t idCliente, int32_t idVehiculo);
    static bool existenInformes(int32_t numInformes, int32_t idCliente, int32_t idVehiculo);
    // Live reports of the selection, without file test and network rule (permisos stays 0).
    static TListaPtr searchInformeImportacion(int32_t numInformes, int32_t idCliente, int32_t idVehiculo);
    static int32_t actualizarRuta(const TInformeTestFinLinea& informe);
    static void deleteInforme(int32_t idInforme);
    static int32_t obtenerIdRed(int32_t idInforme);
    // The customer's name into the header.
    static void completarDatosCliente(TInformeTestFinLinea& informe);
    // Plate and vehicle name (vehicle state exactly 1) and customer name (customer state exactly 1).
    static void completarDatosVehiculo(TInformeTestFinLinea& informe);
    // Does nothing: the companion program owns these rows.
    static void updateInforme(const TInformeTestFinLinea& informe);
};

} // namespace korvex
