/*
 * Fills the pair of database cipher functions with calls that look up the process-wide cipher
 * front end each time they run, so replacing it also reaches existing copies.
 */
#include "foundation/cipher/CifradoBD.h"

#include "foundation/cipher/Unit_Encriptacion.h"

namespace korvex {

TCifradoBD TCifradoBD::deEncriptacion()
{
    TCifradoBD c;
    c.encriptar = [](const QString& s) { return encriptacion().encriptarBBDD(s); };
    c.desencriptar = [](const QString& s) { return encriptacion().desencriptarBBDD(s, false); };
    return c;
}

TCifradoBD TCifradoBD::oDeEncriptacion(const TCifradoBD& dado)
{
    if (dado.disponible())
        return dado;
    return hayEncriptacion() ? deEncriptacion() : TCifradoBD();
}

} // namespace korvex
