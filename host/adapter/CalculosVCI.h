// The computations behind the host's VCI queries that need no VCI (the supply voltage from the raw
// reading is the VCI's own, in foundation/types/VoltajeVCI.h): the comparison of the VCI's firmware version with the expected one, the units a unit
// sequence chooses, and the help context of a screen.
#pragma once

#include "foundation/types/VoltajeVCI.h"
#include "mainwindow/services/FrameActual.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace korvex {

// The comparison of the VCI's firmware version V with the expected one T: 0 an update is needed, 1 or 2
// the expected version is older (by one, or by more), 3 the VCI's is acceptable, 4 equal; a version that
// is an error code ("-33") is passed on as that number. On "VL8" hardware equal versions also need equal
// ARM versions (armIgual, asked only then). Throws EKorvex when a rule reads a position the texts do not
// have or a digit that is none.
int32_t comparaVersionesVCI(const QString& T, const QString& V, bool vl8, const std::function<bool()>& armIgual);

// The units a unit sequence chooses, as positions in the candidate list (given by the units' ids, in
// candidate order), in the order they are handed to the conversion manager. A position beyond the end of
// the sequence is not set. Throws EKorvex for an empty sequence.
std::vector<size_t> unidadesElegidas(const QString& secuencia, const std::vector<int32_t>& idsCandidatos);

// The host's help context of a screen: the screen's number, except the manual North-American selection
// (57 truck, 25 light duty, 26 otherwise) and the vehicle choice of the North-American market with a
// trailer (49). tipoVehiculo: the id of the selected vehicle type, -1 when none.
uint8_t contextoAyuda(TFrameActual frame, int32_t tipoVehiculo, bool nafta);

} // namespace korvex
