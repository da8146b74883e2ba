// The selection manager's history of last vehicles: each operation passes to the history queries and
// swallows every failure.
#include "catalogue/userdata/GestionPersonalizados.h"
#include "catalogue/vin/Gestion_VINDecoder.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "catalogue/selection/Unit_Historial.h"
#include "catalogue/selection/Unit_HistorialDAO.h"
#include "catalogue/queries/Unit_MarcaDAO.h"
#include "foundation/utils/MessagePump.h"

namespace korvex {

namespace {

// The model id the older history form never records.
constexpr int32_t kModeloSinHistorial = 5282;

} // namespace

// The model is the one required step: without it nothing is written. A missing vehicle type, make
// or trade name is passed on as -1.
void TGestionSeleccion::insertarSeleccionHistorialKorvex(int32_t numeroRegistros)
{
    const TSeleccion& s = seleccion_;
    if (!s.ModeloSel)
        return;
    try {
        THistorialDAO::insertarHistorialDenComercial(
            s.TipoVehiculoSel ? s.TipoVehiculoSel->getId() : -1, s.MarcaSel ? s.MarcaSel->getId() : -1,
            s.ModeloSel->getId(), s.ModeloSel->getIdFamiliaModelo(),
            s.DenComercialSel ? s.DenComercialSel->getId() : -1, numeroRegistros);
    } catch (...) {
    }
}

void TGestionSeleccion::insertarSeleccionHistorialKorvex(const QString& VIN, int32_t numeroRegistros)
{
    try {
        TGestion_VINDecoder* decoder = gestionVINDecoder();
        // Without an installed decoder the VIN is still recorded, with empty texts for type, make
        // and model.
        THistorialDAO::insertarHistorialVIN(VIN, decoder ? decoder->getTipoVehiculoVIN() : QString(),
                                            decoder ? decoder->getMarcaVIN() : QString(),
                                            decoder ? decoder->getModeloVIN() : QString(), numeroRegistros);
    } catch (...) {
    }
}

void TGestionSeleccion::insertarSeleccionHistorial(int32_t numeroRegistros)
{
    const TSeleccion& s = seleccion_;
    // Beyond the missing-model guard of the trade-name form, this one also returns early for model
    // 5282, so that model reaches the history only through the other inserts.
    if (!s.ModeloSel || s.ModeloSel->getId() == kModeloSinHistorial)
        return;
    try {
        THistorialDAO::insertarHistorialModelo(s.TipoVehiculoSel ? s.TipoVehiculoSel->getId() : -1,
                                               s.MarcaSel ? s.MarcaSel->getId() : -1, s.ModeloSel->getId(),
                                               numeroRegistros);
    } catch (...) {
    }
}

void TGestionSeleccion::eliminarHistorial()
{
    try {
        THistorialDAO::eliminarTodoHistorial();
    } catch (...) {
    }
}

void TGestionSeleccion::eliminarHistorialKorvex(int32_t idTipoVehiculo, int32_t idMarca, int32_t idModelo,
                                                int32_t idFamiliModelo, int32_t idDenComercial)
{
    try {
        THistorialDAO::eliminarHistorialDenComercial(idTipoVehiculo, idMarca, idModelo, idFamiliModelo,
                                                     idDenComercial);
    } catch (...) {
    }
}

// An exception becomes null, so callers must be ready for a null list as well as an empty one.
TListaPtr TGestionSeleccion::obtenerHistorial(int32_t numeroRegistros) const
{
    try {
        return THistorialDAO::getHistorial(numeroRegistros);
    } catch (...) {
        return nullptr;
    }
}

// Looks up the make of each history entry of the given groupings and returns true when entries
// remain after those without a make are taken out. With actualizar the vehicle type and make found
// are also written back to the stored row.
bool TGestionSeleccion::actualizarHistorialAgrupacionesTV(const QString& idsAgrupaciones, bool actualizar)
{
    try {
        // Pending messages are handled before the read, once per entry and after the loop, because
        // each entry can cost one or two queries.
        MessagePump::procesarMensajes();
        TListaPtr entradas = THistorialDAO::getHistorialTiposVehiculo(idsAgrupaciones);
        if (!entradas)
            return false;
        // Runs from the last index down because eliminar(i) moves the later entries up: with three
        // entries, removing index 1 leaves index 0, the next one visited, where it was.
        for (int32_t i = entradas->numElementos() - 1; i >= 0; --i) {
            MessagePump::procesarMensajes();
            auto h = entradas->getElemento<THistorial>(i);
            if (!h)
                continue;
            TMarcaPtr marca;
            // Model ids from kPrimerModeloPersonal upwards are personal ones, whose make is found
            // by the stored make id; below that limit the catalogue derives the make from the
            // model id.
            if (h->getIdModelo() >= kPrimerModeloPersonal)
                marca = TGestionPersonalizados::getMarcaPersonal(h->getIdMarca(), true);
            else
                marca = TMarcaDAO::getMarcaDeModelo(h->getIdModelo());
            if (!marca)
                entradas->eliminar(i); // the stored row stays
            else if (actualizar)
                THistorialDAO::actualizarHistorialTipoVehiculoMarca(h->getId(), marca->getIdTipoVehiculo(),
                                                                    marca->getId());
        }
        MessagePump::procesarMensajes();
        return entradas->numElementos() > 0;
    } catch (...) {
        return false;
    }
}

} // namespace korvex
