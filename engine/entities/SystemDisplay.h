// A system display: picture pages whose rectangles show measurements or start actions.
#pragma once

#include "engine/entities/MedidaDataCom.h"
#include "engine/entities/Propiedad.h"

#include "foundation/types/Accion.h"
#include "foundation/types/ImagenInfo.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Opcion.h"

#include <QByteArray>

#include <cstdint>

namespace korvex {

class TAreaSystemDisplayDataCom : public TOpcion {
public:
    TAreaSystemDisplayDataCom(int32_t id, const QByteArray& nombre) : TOpcion(id, QString::fromLatin1(nombre))
    {
    }

    // Picture coordinates of two corners.
    KX_PROPIEDAD(int32_t, X1_, getX1, setX1)
    KX_PROPIEDAD(int32_t, Y1_, getY1, setY1)
    KX_PROPIEDAD(int32_t, X2_, getX2, setX2)
    KX_PROPIEDAD(int32_t, Y2_, getY2, setY2)
    KX_PROPIEDAD(int32_t, tipoRepresentacion_, getTipoRepresentacion, setTipoRepresentacion)
    KX_PROPIEDAD(int32_t, idMedida_, getIdMedida, setIdMedida)
    KX_PROPIEDAD(TMedidaDataComPtr, medidaArea_, getMedidaArea, setMedidaArea)
    KX_PROPIEDAD(int32_t, idAccion_, getIdAccion, setIdAccion)
    KX_PROPIEDAD(TAccionPtr, accionArea_, getAccionArea, setAccionArea)
};

using TAreaSystemDisplayDataComPtr = std::shared_ptr<TAreaSystemDisplayDataCom>;

class TPaginaSystemDisplay : public TImagenInfo {
public:
    // `ruta`: the path of the page's picture.
    TPaginaSystemDisplay(int32_t id, const QString& ruta) : TImagenInfo(ruta), id_(id) {}

    KX_PROPIEDAD(int32_t, id_, getId, setId)
    // TAreaSystemDisplayDataCom items; absent until stored.
    KX_PROPIEDAD(TListaPtr, areas_, getAreas, setAreas)
};

using TPaginaSystemDisplayPtr = std::shared_ptr<TPaginaSystemDisplay>;

class TSystemDisplay : public TOpcion {
public:
    using TOpcion::TOpcion;

    // TPaginaSystemDisplay items; absent until stored.
    KX_PROPIEDAD(TListaPtr, paginasSystemDisplay_, getPaginasSystemDisplay, setPaginasSystemDisplay)
};

using TSystemDisplayPtr = std::shared_ptr<TSystemDisplay>;

} // namespace korvex
