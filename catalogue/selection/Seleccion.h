// The selection record: what the user has chosen from the vehicle type down to the connector. Every
// reference is borrowed; a copy shares the objects (paramConexion included) of the record it was
// taken from.
#pragma once

#include "foundation/types/Conector.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/FuncionDiagnosis.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Marca.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/Sistema.h"
#include "foundation/types/TipoVehiculo.h"
#include "foundation/types/VIN.h"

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
