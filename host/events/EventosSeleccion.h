// The selection events for the host: which system or vehicle the user has chosen. Each operation fires
// its event on the host's sink (nothing is called without a sink) and then writes two log lines in one
// block; the second line shows the arguments as the host's handler left them. An exception raised while
// firing leaves the operation before anything is logged. The adapter's obtenerSistemaSel,
// obtenerVehiculoSelNafta and obtenerVehiculoSelTrailerNafta forward here with the current selection.
#pragma once

#include "catalogue/selection/Seleccion.h"
#include "host/com/IAXKorvex_TruckEvents.h"

#include <QString>

namespace korvex {

// The vehicle type, make, model and model year of the last VIN the decoder decoded.
struct TDatosVINDecoder {
    QString tipoVehiculoVIN;
    QString marcaVIN;
    QString modeloVIN;
    QString yearVIN;
};

class TEventosSeleccion {
public:
    static constexpr const char* kNoDisponible = "NOT AVAILABLE";
    // The apostrophe is U+2019.
    static constexpr const char16_t* kVINIlegible = u"COULDN\u2019T READ VIN";

    // OnSystemSelected(id, name, code) for the selected trade name. Without one, id -1 and an empty name.
    static void obtenerSistemaSel(const IAXKorvex_TruckEventsPtr& fEvents, const TSeleccion& seleccion);
    // onVehicleNaftaSelected for a scanned vehicle (scan, or no vehicle type selected) or a manually
    // selected one. `etiquetaDesconocido` is the text of the message "Etiqueta_DESCONOCIDO".
    static void obtenerVehiculoSelNafta(const IAXKorvex_TruckEventsPtr& fEvents, bool scan,
                                        const TSeleccion& seleccion, const TDatosVINDecoder& decoder,
                                        const QString& etiquetaDesconocido);
    // onVehicleNaftaSelected for a trailer.
    static void obtenerVehiculoSelTrailerNafta(const IAXKorvex_TruckEventsPtr& fEvents, const TSeleccion& seleccion);

private:
    static void dispararVehiculo(const IAXKorvex_TruckEventsPtr& fEvents, const QString& primeraLinea,
                                 const QString& vehicleType, const QString& make, const QString& modelYear,
                                 const QString& vin);
};

} // namespace korvex
