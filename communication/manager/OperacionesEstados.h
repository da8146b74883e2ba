// What the communication manager hands to the state objects of some states: the state classes implement
// these beside TEstadoComunicacion, and the manager's operations of the same names forward to the object
// registered for the state.
#pragma once

#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Lista.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace korvex {

// Idle state: reads the VCI's supply voltage (the two raw bytes of the reply "VOLT").
class IGestionReposo {
public:
    virtual ~IGestionReposo() = default;
    virtual int32_t obtenerVoltaje(uint8_t& volt1, uint8_t& volt2) = 0;
};

// Present actions: sends the complete request text and waits for the list.
class IGestionAccionesPresentes {
public:
    virtual ~IGestionAccionesPresentes() = default;
    virtual int32_t accionesPresentes(const QByteArray& valor) = 0;
};

// EOBD silent mode: starts collecting the values of an action.
class IGestionEOBDSilentMode {
public:
    virtual ~IGestionEOBDSilentMode() = default;
    virtual void comenzarAccion() = 0;
};

// Firmware-file loading into the VCI.
class IGestionCargaPIC {
public:
    virtual ~IGestionCargaPIC() = default;
    virtual int32_t iniciarPIC(bool silent, bool onlyPIC) = 0;
};

// System overview: the faults of one system, on a connection the overview opened.
class IGestionSystemOverview {
public:
    virtual ~IGestionSystemOverview() = default;
    virtual int32_t systemOverview(const TDenominacionComercialPtr& denComercial, const QStringList& paramConexion,
                                   TListaPtr& listaErrores, bool& varianteContenido) = 0;
};

// System information: the fault query of one system of the overview.
class IGestionInfoSistema {
public:
    virtual ~IGestionInfoSistema() = default;
    virtual int32_t obtenerErrores(const QString& referenciaQuorvin, const QString& paramConexion,
                                   TListaPtr& listaErrores) = 0;
};

} // namespace korvex
