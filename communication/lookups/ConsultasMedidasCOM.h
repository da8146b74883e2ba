// What the classic road reads from the reference database while it talks to the VCI: live values, words
// and messages by id, message ids by identifier, additional information of faults, fault kinds, the
// firmware-file kinds of a system and the values of data sets.
//
// Every read goes through the catalogue environment's reference read (TEntornoCatalogo) with bound
// values: texts that come from the VCI (message identifiers, information codes, data-set names and keys)
// are enciphered and bound, never written into the statement. Texts read are deciphered field by field;
// the language is the settings hub's. A failed read raises EKorvex to the caller, except where stated.
// Stateless; one instance serves (consultasMedidasCOM).
#pragma once

#include "communication/lookups/InfoAdicional.h"
#include "foundation/types/Lista.h"
#include "foundation/types/MedidaDinamica.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace korvex {

// A message of the reference database: its text in the current language, its treatment and its
// identifier (deciphered and trimmed) or id.
struct TMensajeCOM {
    QString texto;
    int32_t tratamiento = 0;
    QString identificador;
    int32_t id = 0;
};

class TConsultasMedidasCOM {
public:
    // The live value of a measurement id in a system action, with its label, unit, resolution, ranges
    // and states; -1 for a variant id means none. Null when the reference data hold no such value.
    TMedidaDinamicaPtr obtenerMedidaDinamica(int32_t idTexto, int32_t idSistemaAccion, int32_t idVarianteCont,
                                             int32_t idVarianteFW) const;
    // The text of a word (or any TDB59 text) in the current language; empty when there is none.
    QString obtenerTexto(int32_t idTexto) const;
    // The id of the message whose identifier is this plain text; 0 when none is (no message has id 0).
    int32_t obtenerIdMensaje(const QString& identificador) const;
    // The message of an id in the current language; empty when there is none.
    std::optional<TMensajeCOM> obtenerMensaje(int32_t idMensaje) const;
    // The message of an identifier (its id in `id`, no identifier); empty when there is none.
    std::optional<TMensajeCOM> obtenerMensajePorIdentificador(const QString& identificador) const;
    // The additional information of a code (trimmed) that a system reports, with its unit (null when it
    // has none); id -1. Null when the system reports no such code.
    TInfoAdicionalPtr obtenerInfoAdicional(const QString& codigo, int32_t idSistema) const;
    // Every fault kind (TTipoErrorSistema) ordered by id, a new list.
    TListaPtr obtenerTiposErrorSistema() const;
    // True when the system has no file of kind 2 or 3, or the read fails.
    bool sinFicherosTipo2y3(int32_t idSistema) const;
    // 0 nothing to load (no file of kind 4 or 5, or the read fails), 1 only the firmware file (kinds 4
    // and 5 only), 2 the firmware file and others.
    int32_t tipoFicheroFirmware(int32_t idSistema) const;
    // The value stored under `clave` in the data set `nombre` of a system; empty when there is none.
    QString obtenerValorJuegoDatos(int32_t idSistema, const QString& nombre, const QString& clave) const;
};

// The one instance.
const TConsultasMedidasCOM& consultasMedidasCOM();

} // namespace korvex
