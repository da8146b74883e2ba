// The selection record: what the user has chosen from the vehicle type down to the connector. Every
// reference is borrowed; a copy shares the objects (paramConexion included) of the record it was
// taken from.
#pragma once

#include "foundation/Conector.h"
#include "foundation/DenominacionComercial.h"
#include "foundation/FuncionDiagnosis.h"
#include "foundation/Lista.h"
#include "foundation/Marca.h"
#include "foundation/Modelo.h"
#include "foundation/Sistema.h"
#include "foundation/TipoVehiculo.h"
#include "foundation/VIN.h"

#include <QStringList>
#include <cstdint>
#include <memory>

namespace korvex {

using TStringsPtr = std::shared_ptr<QStringList>;

struct TSeleccion {
    TTipoVehiculoPtr TipoVehiculoSel;
    TTipoVehiculoPtr AgrupacionSel;
    TVINPtr VINSel;
    TMarcaPtr MarcaSel;
    TModeloPtr ModeloSel;
    TConectorPtr ConectorModelo;
    TDenominacionComercialPtr DenComercialSel;
    TSistemaPtr SistemaSel;
    TFuncionDiagnosisPtr funcDiagnosisSel;
    // TConexion entries of the selected trade name.
    TListaPtr Conexiones;
    // Multiplexer codes to connect with, one per line.
    TStringsPtr paramConexion;
    TConectorPtr ConectorConexion;
    // The system manufacturer chosen with the trade name; -1 = none.
    int32_t IdFabricante = -1;
    // The connection goes through a multi-pin cable.
    bool esMP = false;
};

} // namespace korvex
