// Recording stand-in for what the communication side and the session engine read of the technical
// information: every call kept as "operation(arguments)", answered with the documents a test stores.
#pragma once

#include "techinfo/DocumentoDAO.h"

#include <QMap>
#include <QStringList>

namespace korvex::test {

class DocumentoDAOGrabador : public TDocumentoDAO {
public:
    TDocumentoPtr getComunicadoTecnicoById(int32_t idComunicado) override
    {
        llamadas << QStringLiteral("getComunicadoTecnicoById(%1)").arg(idComunicado);
        const auto it = comunicados.constFind(idComunicado);
        if (it == comunicados.constEnd())
            return nullptr;
        // A new document each time, as the reader gives one.
        return std::make_shared<TDocumento>(**it);
    }

    QMap<int32_t, TDocumentoPtr> comunicados;
    QStringList llamadas;
};

} // namespace korvex::test
