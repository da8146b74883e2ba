/*
 * Turns a code's place in a list of thirty characters into two years, between which the other two
 * functions choose.
 */
#include "platform/vin/CodigoAnio.h"

namespace korvex::vin {

TCandidatosAnio candidatosAnio(QChar codigo)
{
    static const char* const codigos = "ABCDEFGHJKLMNPRSTVWXY123456789";
    // "A" gives 1980 and 2010, "Y" (place 20) 2000 and 2030, "1" 2001 and 2031.
    for (int32_t i = 0; codigos[i]; ++i)
        if (codigo == QLatin1Char(codigos[i]))
            return {1980 + i, 2010 + i};
    return {};
}

int32_t anioModeloLigero(const QString& vin)
{
    if (vin.size() != 17)
        return 0;
    const TCandidatosAnio c = candidatosAnio(vin[9]);
    if (!c.valido())
        return 0;
    return vin[6].isDigit() ? c.anterior : c.posterior;
}

int32_t anioModeloPorReloj(QChar codigo, int32_t anioActual)
{
    const TCandidatosAnio c = candidatosAnio(codigo);
    if (!c.valido())
        return 0;
    return c.posterior <= anioActual + 1 ? c.posterior : c.anterior;
}

} // namespace korvex::vin
