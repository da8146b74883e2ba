/*
 * Fires the host's selection events and logs what was sent. The public operations only choose the
 * values, replacing absent selections with empty texts or fixed placeholders; both vehicle
 * operations then go through dispararVehiculo, while the system event is fired directly. In either
 * case the arguments are local Variants that are passed to the sink and then read back for the
 * log, so firing has to come before the second line is built. No state is kept between calls.
 */
#include "host/events/EventosSeleccion.h"

#include "foundation/log/FicheroLog.h"
#include "host/frame/MarcoMetodo.h"

namespace korvex {

namespace {

// Lets callers pass a selection that may be null; an absent one becomes an empty text.
QString nombreDe(const std::shared_ptr<TOpcion>& opcion)
{
    return opcion ? opcion->getNombre() : QString();
}

// The whole block goes out in one call, which keeps its two lines together; with no log writer it
// is dropped.
void escribirBloque(const QString& bloque)
{
    if (const auto log = ficheroLog())
        log->escribirLogFile(bloque);
}

} // namespace

// The first line is stamped before the event and the second after it, so the two times enclose the
// handler's run.
void TEventosSeleccion::obtenerSistemaSel(const IAXKorvex_TruckEventsPtr& fEvents, const TSeleccion& seleccion)
{
    QString bloque = TMarcoMetodo::lineaFechada(QStringLiteral("INFO --> OnSystemSelected: a system has been selected."));
    const auto& den = seleccion.DenComercialSel;
    Variant id = Variant::i4(den ? den->getId() : -1);
    Variant name = Variant::bstr(nombreDe(den));
    Variant code = Variant::bstr(QString());
    // Without a sink the second line is still written, with the values as prepared above.
    if (fEvents)
        fEvents->OnSystemSelected(id, name, code);
    bloque += TMarcoMetodo::lineaFechada(
        QStringLiteral("INFO --> OnSystemSelected event is triggered with this information: id: ") + id.toText() +
        QStringLiteral(",name: ") + name.toText() + QStringLiteral(",code: ") + code.toText());
    escribirBloque(bloque);
}

// Shared by scans, manual selections and trailers, which differ only in the first log line and the
// four texts.
void TEventosSeleccion::dispararVehiculo(const IAXKorvex_TruckEventsPtr& fEvents, const QString& primeraLinea,
                                         const QString& vehicleType, const QString& make, const QString& modelYear,
                                         const QString& vin)
{
    QString bloque = TMarcoMetodo::lineaFechada(primeraLinea);
    // Named variables are needed because the log reads them again after the handler has run.
    Variant tipo = Variant::bstr(vehicleType);
    Variant marca = Variant::bstr(make);
    Variant modelo = Variant::bstr(modelYear);
    Variant v = Variant::bstr(vin);
    if (fEvents)
        fEvents->onVehicleNaftaSelected(tipo, marca, modelo, v);
    bloque += TMarcoMetodo::lineaFechada(
        QStringLiteral("INFO --> OnVehicleNaftaSelected event is triggered with this information: vehicle type: ") +
        tipo.toText() + QStringLiteral(",brand: ") + marca.toText() + QStringLiteral(",model/year: ") +
        modelo.toText() + QStringLiteral(",vin: ") + v.toText());
    escribirBloque(bloque);
}

void TEventosSeleccion::obtenerVehiculoSelNafta(const IAXKorvex_TruckEventsPtr& fEvents, bool scan,
                                                const TSeleccion& seleccion, const TDatosVINDecoder& decoder,
                                                const QString& etiquetaDesconocido)
{
    // A missing vehicle type counts as a scan even when the flag is false, since there is no
    // manual choice to report.
    if (scan || !seleccion.TipoVehiculoSel) {
        const QString vin = seleccion.VINSel ? seleccion.VINSel->getVIN() : QString();
        const QString primera =
            QStringLiteral("INFO --> OnVehicleNaftaSelected: vehicle system scan of the main screen (big button)");
        // Both an empty VIN and the "unknown" label mean that no VIN was read. The decoder's data
        // is not compared with the VIN, so the caller must pass the data that belongs to it. Model
        // "M" and year "Y" go out as "M Y".
        if (!vin.isEmpty() && vin != etiquetaDesconocido) {
            dispararVehiculo(fEvents, primera, decoder.tipoVehiculoVIN, decoder.marcaVIN,
                             decoder.modeloVIN + QLatin1Char(' ') + decoder.yearVIN, vin);
        } else {
            const QString nd = QLatin1String(kNoDisponible);
            dispararVehiculo(fEvents, primera, nd, nd, nd, QString::fromUtf16(kVINIlegible));
        }
        return;
    }
    // A manual choice has no VIN, so that argument is empty; the model's full name fills the
    // model/year place.
    dispararVehiculo(fEvents, QStringLiteral("INFO --> OnVehicleNaftaSelected: vehicle system scan of a manual selection"),
                     nombreDe(seleccion.TipoVehiculoSel), nombreDe(seleccion.MarcaSel),
                     seleccion.ModeloSel ? seleccion.ModeloSel->getNombreCompleto() : QString(), QString());
}

void TEventosSeleccion::obtenerVehiculoSelTrailerNafta(const IAXKorvex_TruckEventsPtr& fEvents,
                                                       const TSeleccion& seleccion)
{
    // For a trailer the code of the trade name, not its name, goes into the model/year place.
    dispararVehiculo(fEvents, QStringLiteral("INFO --> OnVehicleNaftaSelected: a trailer has been selected into NAFTA market"),
                     nombreDe(seleccion.TipoVehiculoSel), nombreDe(seleccion.MarcaSel),
                     seleccion.DenComercialSel ? seleccion.DenComercialSel->getCodigo() : QString(), QString());
}

} // namespace korvex
