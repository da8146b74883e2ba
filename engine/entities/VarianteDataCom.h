// A content, firmware or edition variant of a system, and the value ranges that select it.
#pragma once

#include "engine/entities/Propiedad.h"

#include "catalogue/queries/Unit_AccionDAO.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Opcion.h"

#include <QByteArray>

#include <cstdint>

namespace korvex {

class TRangoVarianteDataCom : public TOpcion {
public:
    TRangoVarianteDataCom(int32_t id, const QByteArray& nombre) : TOpcion(id, QString::fromLatin1(nombre)) {}

    KX_PROPIEDAD(int32_t, tipoRango_, getTipoRango, setTipoRango)
    KX_PROPIEDAD(QByteArray, rangoInicial_, getRangoInicial, setRangoInicial)
    KX_PROPIEDAD(QByteArray, rangoFinal_, getRangoFinal, setRangoFinal)
};

using TRangoVarianteDataComPtr = std::shared_ptr<TRangoVarianteDataCom>;

class TVarianteDataCom : public TOpcion {
public:
    using TOpcion::TOpcion;

    // Address string handed to the runtime with the variant code.
    KX_PROPIEDAD(QByteArray, cadenaDirecciones_, getCadenaDirecciones, setCadenaDirecciones)
    KX_PROPIEDAD(QByteArray, codigo_, getCodigo, setCodigo)
    KX_PROPIEDAD(int64_t, codigoInt_, getCodigoInt, setCodigoInt)
    KX_PROPIEDAD(int32_t, idSistema_, getIdSistema, setIdSistema)
    // The part of a value that range comparisons use: its length and its start position.
    KX_PROPIEDAD(int32_t, longitudRango_, getLongitudRango, setLongitudRango)
    KX_PROPIEDAD(int32_t, posicionRango_, getPosicionInicioRango, setPosicionInicioRango)
    KX_PROPIEDAD(int32_t, tipo_, getTipo, setTipo)
    KX_PROPIEDAD(bool, checkBase_, getCheckBase, setCheckBase)
    // TRangoVarianteDataCom items; absent until stored.
    KX_PROPIEDAD(TListaPtr, rangos_, getRangos, setRangos)
    KX_PROPIEDAD(TIntArray, idsConfiguracionEsquema_, getIdsConfiguracionEsquema, setIdsConfiguracionEsquema)
    KX_PROPIEDAD(int32_t, numConfig_, getNumConfig, setNumConfig)
};

using TVarianteDataComPtr = std::shared_ptr<TVarianteDataCom>;

} // namespace korvex
