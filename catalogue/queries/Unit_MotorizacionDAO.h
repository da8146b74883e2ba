// Engines of the reference database: by make, model family, model or trade name, with technical data,
// maintenance services or repair times; one engine by id; the links of engines to models; the tests that
// decide whether technical information is offered; the vehicle types an engine is used in.
//
// Lists keep the order the database gives (UNION removes equal rows); callers sort where they need to.
// No failure reaches the caller: lists and objects come back null, ids -1 and tests false, except the two
// technical-data lists of a model and of a trade name, which keep the engines read before the failure.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Motorizacion.h"

#include <cstdint>

namespace korvex {

class TMotorizacionDAO {
public:
    static TMotorizacionPtr getMotorizacionById(int32_t idMotorizacion);
    static int32_t getIdMotorizacionDeMotorizacionModelo(int32_t idMotorizacionModelo);
    static int32_t getIdMotorizacionModelo(int32_t idModelo, int32_t idMotorizacion);
    static int32_t getIdNotaTecnicaMotorizacionModelo(int32_t idMotorizacionModelo);

    // Engines of the make's models, of its model families and of the make itself.
    static TListaPtr getMotorizacionesMarca(int32_t idMarca);
    static TListaPtr getMotorizacionesModelo(int32_t idModelo);
    // Engines of the make's models that have technical data, plus every engine of its families and of the
    // make.
    static TListaPtr getMotorizacionesMarcaConDatoTecnico(int32_t idMarca);
    // Engines with technical data of the family's models, plus every engine of the family.
    static TListaPtr getMotorizacionesFamiliaModeloConDatoTecnico(int32_t idFamilia);
    static TListaPtr getMotorizacionesModeloConDatoTecnico(int32_t idModelo);
    static TListaPtr getMotorizacionesDenComercialConDatoTecnico(int32_t idDenComercial);
    // Engines of the model with maintenance services, each with its link and technical-note ids.
    static TListaPtr getMotorizacionesModeloConServicio(int32_t idModelo);
    static TListaPtr getMotorizacionesConTiemposReparacion(int32_t idModelo);
    // TTipoVehiculo (id, "", grouping) of the makes that use the engine directly, through a model family
    // or through a model.
    static TListaPtr getTiposVehiculoMotorizacion(int32_t idMotorizacion);

    static bool existenDatosTecnicosMotorizacion(int32_t idMotorizacion);
    static bool getIdMotorizacionesMarcaConDatoTecnico(int32_t idMarca);
    static bool getIdMotorizacionesFamiliaModeloConDatoTecnico(int32_t idFamilia);
    static bool contarDatosTecnicosMotorizacionesModelo(int32_t idModelo);
    static bool contarDatosTecnicosMotorizacionesDenComercial(int32_t idDenComercial);
    static bool contarServiciosMotorizacionesModelo(int32_t idModelo);
    // True when the engine has at least one value of a relevant technical-data type.
    static bool existeTipoDatoTecnicoRelevanteMotorizacion(int32_t idMotorizacion);
    // True when the engine has technical data and all of them are of relevant types.
    static bool contarTiposDatoTecnicoMotorizacion(int32_t idMotorizacion);
};

} // namespace korvex
