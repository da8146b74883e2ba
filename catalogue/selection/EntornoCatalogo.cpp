/*
 * Supplies the catalogue readers with replaceable functions for database reads, ciphering and
 * language, and by default wires them to the running control. Two of these functions are named
 * structs instead of lambdas, so that their type can later tell whether the default is still in
 * place.
 */
#include "catalogue/selection/EntornoCatalogo.h"

#include "foundation/types/EKorvex.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/cipher/Unit_Encriptacion.h"

namespace korvex {

// Built on first use. usarSistema later assigns into this same object, so references already
// handed out stay valid and see the new functions.
TEntornoCatalogo& TEntornoCatalogo::instancia()
{
    static TEntornoCatalogo entorno = delSistema();
    return entorno;
}

namespace {

// The reference read of the running control; referenciaDelSistema recognises it by its type.
struct LecturaReferencia {
    TConsultaBDPtr operator()(const QString& sql, const TParametrosBD& p) const
    {
        return TDataModule_BD::instalado().realizar_ConsultaBD(sql, p);
    }
};

// The database cipher of the running control; desencriptarVarios recognises it by its type.
struct DescifradoSistema {
    QString operator()(const QString& t, bool filtro) const { return encriptacion().desencriptarBBDD(t, filtro); }
};

} // namespace

bool TEntornoCatalogo::referenciaDelSistema() const
{
    // target gives a pointer only when the stored callable has exactly this type; a lambda with
    // the same body would count as a replacement.
    return consultaReferencia.target<LecturaReferencia>() != nullptr;
}

void TEntornoCatalogo::desencriptarVarios(QString* textos, size_t n, bool filtro) const
{
    if (desencriptar.target<DescifradoSistema>()) {
        encriptacion().desencriptarBBDDVarios(textos, n, filtro);
        return;
    }
    if (!desencriptar)
        throw EKorvex("catalogue: no database cipher configured");
    // Texts are replaced in place one at a time, so if desencriptar throws midway, the earlier
    // ones are already deciphered.
    for (size_t i = 0; i < n; ++i)
        textos[i] = desencriptar(textos[i], filtro);
}

void TEntornoCatalogo::usarSistema(std::function<int32_t()> idioma)
{
    // Replaces every function at once, including any reader put in place separately.
    instancia() = delSistema(std::move(idioma));
}

TEntornoCatalogo TEntornoCatalogo::delSistema(std::function<int32_t()> idioma)
{
    TEntornoCatalogo e;
    e.consultaReferencia = LecturaReferencia{};
    e.consultaUsuario = [](const QString& sql, const TParametrosBD& p) {
        return TDataModule_BD::instalado().realizar_ConsultaBDMant(sql, p);
    };
    e.encriptar = [](const QString& t) { return encriptacion().encriptarBBDD(t); };
    e.desencriptar = DescifradoSistema{};
    if (idioma) {
        e.idioma = std::move(idioma);
    } else {
        // The hub is looked up at each call, so a language change applies to the next query, and a
        // missing hub throws only when the language is asked for.
        e.idioma = [] {
            TConfiguracion* hub = TConfiguracion::instancia();
            if (!hub)
                throw EKorvex("catalogue: no settings hub");
            return hub->getIdioma();
        };
    }
    return e;
}

} // namespace korvex
