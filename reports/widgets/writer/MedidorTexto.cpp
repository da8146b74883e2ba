/*
 * Answers the writer's measuring calls by passing them to TUtilsTexto, except that an empty text
 * counts zero lines without a call.
 */
#include "reports/widgets/writer/MedidorTexto.h"

#include "foundation/widgets/UtilsTexto.h"

namespace korvex {

int32_t TMedidorTextoUtils::altoLinea(const QFont& fuente) const
{
    return TUtilsTexto::altoTexto(fuente);
}

int32_t TMedidorTextoUtils::numeroLineas(const QFont& fuente, int32_t ancho, const QString& texto) const
{
    if (texto.isEmpty())
        return 0;
    return TUtilsTexto::numeroLineasAjustado(fuente, ancho, texto);
}

} // namespace korvex
