// What the catalogue and the selection manager use of the classic communication road: the session's
// current action, the variants detected for the connected control unit, and the request for the
// present sub-actions of a selection-request action. The communication subsystem implements it; the
// start-up installs the one instance.
#pragma once

#include "foundation/types/Accion.h"
#include "foundation/types/Nodo.h"
#include "foundation/types/Variante.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace korvex {

class TFComunicacion {
public:
    virtual ~TFComunicacion() = default;

    // Stores the session's current action; null clears it.
    virtual void setAccion(TAccionPtr accion) = 0;
    // The session's current action; null when none.
    virtual TAccionPtr getAccion() const = 0;
    // The content and firmware variants detected for the connected control unit; null when none.
    virtual TVariantePtr getVarianteContenido() const = 0;
    virtual TVariantePtr getVarianteFirmware() const = 0;
    // The label `index` (from 0) of the last reply's message; empty outside the labels.
    virtual QString getEtiqueta(int32_t index) = 0;
    // The number of labels of the last reply's message.
    virtual int32_t getNumEtiquetas() = 0;
    // True when the connected control unit was not recognised among the system's variants.
    virtual bool esECUDesconocida() const = 0;
    // Asks the control unit which sub-actions of `accion` are present and adds them as child nodes of
    // `nodoAccion`. 1 on success; -2 without sending anything unless the session is idle in system
    // communication; any other session result otherwise.
    virtual int32_t peticionAccionesPresentes(const TAccionPtr& accion, TNodoPtr& nodoAccion) = 0;
};

using TFComunicacionPtr = std::shared_ptr<TFComunicacion>;

// The instance of the running control, shared: a caller (on any thread) keeps it alive while it holds
// the reference, so a facade removed meanwhile is freed only after the last caller lets go. Null until
// the start-up (or a test) installs one.
TFComunicacionPtr fComunicacion();
void establecerFComunicacion(TFComunicacionPtr comunicacion);

} // namespace korvex
