// The VIN decoder of the North-American market: a wrapper around the VIN decoder server that turns its
// value table into name and value lines and a one-line description of the vehicle. The start-up creates
// one, only in North-American mode, with the installation's "VinPOWER" data folder.
#pragma once

#include "platform/vin/VinPower.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace korvex {

class TGestion_VINDecoder {
public:
    static constexpr const char* kCarpetaDatos = "VinPOWER";
    static constexpr const char* kErrorObjeto = "Object Error...";

    // Creates the decoder server and points it at `path` when it reports its data as not found (53);
    // switches the check-digit test on and runs one decode of an empty VIN.
    explicit TGestion_VINDecoder(const QString& path);
    // The same around a given server (tests).
    TGestion_VINDecoder(vin::IVinDecoderPtr servidor, const QString& path);

    // 1 when decoded, -1 when the server answered with its error row. VinInfo is replaced by the name and
    // value lines of the table, alternating.
    int32_t obtenerVINDATA(const QString& VIN, QStringList& VinInfo);
    // The vehicle description; also sets the four fields below, cleared first on every call.
    QString obtenerSeleccion(const QString& VIN);
    // Rows of a value table: the number of CR LF pairs plus one.
    static int32_t contarFilas(const QString& texto);

    QString getTipoVehiculoVIN() const { return tipoVehiculoVIN_; }
    QString getMarcaVIN() const { return marcaVIN_; }
    QString getModeloVIN() const { return modeloVIN_; }
    QString getYearVIN() const { return yearVIN_; }

    vin::IVinDecoder& servidor() { return *VinPower_; }

private:
    vin::IVinDecoderPtr VinPower_;
    QString tipoVehiculoVIN_;
    QString marcaVIN_;
    QString modeloVIN_;
    QString yearVIN_;
};

using TGestion_VINDecoderPtr = std::shared_ptr<TGestion_VINDecoder>;

// The one decoder of the running control; null unless started in North-American mode.
TGestion_VINDecoder* gestionVINDecoder();
void establecerGestionVINDecoder(TGestion_VINDecoderPtr instancia);
// The start-up's step: creates the decoder on the data folder under the installation path (which ends
// with a separator) when `nafta` is set, removes any decoder otherwise. Returns the decoder or null.
TGestion_VINDecoder* iniciarGestionVINDecoder(bool nafta, const QString& path);

// The description of a VIN as the selection names it: the decoder's when the application template's VIN
// switch is on and a decoder exists, else the local decoding's when the settings hub's VINEU switch is on,
// else none (an empty function: the name does not change).
std::function<QString(const QString& VIN)> descripcionVIN(bool VINPlantilla, bool VINEU);

} // namespace korvex
