// The maintenance service plan of an engine of a model: its service types, the intervals of a type, the
// sections of an interval, the services of a section and a service's technical note. Items are listed
// only with a name in the language, each list ordered by id; a service named by two plan rows of a
// section is listed twice. List reads answer null on failure.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/TipoServicio.h"

#include <cstdint>

namespace korvex {

class TTipoServicioDAO {
public:
    // Null without a name in the language; a failure reaches the caller.
    TTipoServicioPtr obtenerTipoServicio(int32_t idTipoServicio) const;
    bool existenTiposServicioMotorizacion(int32_t idMotorizacionModelo) const;
    TListaPtr obtenerTiposServicioMotorizacion(int32_t idMotorizacionModelo) const;
};

class TIntervaloDAO {
public:
    TListaPtr obtenerIntervalosMotorizacion(int32_t idMotorizacionModelo, int32_t idTipoServicio) const;
};

class TSeccionServiciosDAO {
public:
    TListaPtr obtenerSeccionesServiciosMotorizacion(int32_t idMotorizacionModelo, int32_t idTipoServicio,
                                                    int32_t idIntervalo) const;
};

class TServicioDAO {
public:
    TListaPtr obtenerServiciosMotorizacion(int32_t idMotorizacionModelo, int32_t idTipoServicio, int32_t idIntervalo,
                                           int32_t idSeccionServicios) const;
    // The technical note of the service's plan row; 0 for none, for a missing row and on failure.
    int32_t obtenerNotaTecnicaServicio(int32_t idMotorizacionModelo, int32_t idTipoServicio, int32_t idIntervalo,
                                       int32_t idSeccionServicios, int32_t idServicio) const;
};

// The one instance of each.
const TTipoServicioDAO& tipoServicioDAO();
const TIntervaloDAO& intervaloDAO();
const TSeccionServiciosDAO& seccionServiciosDAO();
const TServicioDAO& servicioDAO();

} // namespace korvex
