#include "reports/records/AccesoRegistros.h"

#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/database/AvisoBD.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/EKorvex.h"
#include "platform/maker/cipher/vqdes20.h"

#include <cstring>

namespace korvex::registros {

namespace {

// A piece of statement text with values must hold one placeholder per value: anything else is a fault of
// the calling code, refused before the statement runs.
void comprobarMarcas(const char* texto, int esperadas)
{
    int marcas = 0;
    for (const char* c = texto; *c; ++c)
        marcas += *c == '?' ? 1 : 0;
    if (marcas != esperadas)
        throw EKorvex(
            QStringLiteral("Statement piece with %1 placeholders for %2 values").arg(marcas).arg(esperadas));
}

} // namespace

TSentencia& TSentencia::anadir(const char* texto)
{
    comprobarMarcas(texto, 0);
    sql_ += QLatin1String(texto);
    return *this;
}

TSentencia& TSentencia::anadir(const char* texto, const QVariant& valor)
{
    comprobarMarcas(texto, 1);
    sql_ += QLatin1String(texto);
    parametros_ << valor;
    return *this;
}

TSentencia& TSentencia::y(const char* condicion, const QVariant& valor)
{
    sql_ += QLatin1String(" AND ");
    return anadir(condicion, valor);
}

TConsultaBDPtr leer(const TSentencia& sentencia)
{
    TConsultaBDPtr c =
        TDataModule_BD::instalado().realizar_ConsultaBDMant(sentencia.sql(), sentencia.parametros());
    if (!c)
        throw EKorvex("The user database gave no result");
    return c;
}

QString descifrar(const QString& almacenado)
{
    const QString plano = encriptacion().desencriptarBBDD(almacenado, false);
    // The front end hands a cipher text that does not decipher back as it came.
    if (plano == almacenado && !almacenado.isEmpty() && vqdes20::formaCifrada(almacenado))
        return QString();
    return plano;
}

QString cifrar(const QString& texto)
{
    return encriptacion().encriptarBBDD(texto);
}

int32_t idRedActual()
{
    TConfiguracion* hub = TConfiguracion::instancia();
    return hub ? hub->getIdRedActual() : 0;
}

void avisarFallo(const char* operacion, const char* tabla)
{
    avisoBD() << "workshop records:" << operacion << "failed on" << tabla;
}

} // namespace korvex::registros
