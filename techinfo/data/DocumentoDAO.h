// What the communication side and the session engine read of the technical documents. The technical
// information implements it and hands the instance to its users.
#pragma once

#include "techinfo/data/Documento.h"

#include <cstdint>
#include <memory>

namespace korvex {

class TDocumentoDAO {
public:
    virtual ~TDocumentoDAO() = default;
    // The technical bulletin of an id, a new document; null when there is none.
    virtual TDocumentoPtr getComunicadoTecnicoById(int32_t idComunicado) = 0;
};

using TDocumentoDAOPtr = std::shared_ptr<TDocumentoDAO>;

} // namespace korvex
