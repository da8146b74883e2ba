// What the catalogue readers need of the rest of the system: reads on the reference and user
// databases, the database cipher and the current language. The start-up (or a test) fills it once;
// the readers only read it.
#pragma once

#include "foundation/database/DataModule_BD.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace korvex {

class TEntornoCatalogo {
public:
    // A read on the reference database with bound values (TDataModule_BD::realizar_ConsultaBD).
    std::function<TConsultaBDPtr(const QString&, const TParametrosBD&)> consultaReferencia;
    // A read on the user database under its lock (TDataModule_BD::realizar_ConsultaBDMant).
    std::function<TConsultaBDPtr(const QString&, const TParametrosBD&)> consultaUsuario;
    // encriptarBBDD / desencriptarBBDD of the cipher front end.
    std::function<QString(const QString&)> encriptar;
    std::function<QString(const QString&, bool)> desencriptar;
    // desencriptar of n texts, each replaced by what it gives: through the cipher front end's batch form
    // when desencriptar is the running control's own (usarSistema), one by one through desencriptar
    // otherwise. Throws EKorvex without desencriptar.
    void desencriptarVarios(QString* textos, size_t n, bool filtro) const;
    // The current language id of the settings hub.
    std::function<int32_t()> idioma;

    // Whether reference reads go to the running control's database module the way usarSistema set them
    // (no other reader put in their place): then a read may also be walked row by row
    // (TConsultaReferencia::recorrer).
    bool referenciaDelSistema() const;

    // The one environment of the process. It starts pointed at the running control (usarSistema).
    static TEntornoCatalogo& instancia();
    // Points the environment at the database module, the cipher front end and the settings hub of the
    // running control, each reached through its accessor at every call; `idioma` replaces the hub's
    // current language when given.
    static void usarSistema(std::function<int32_t()> idioma = {});
    static TEntornoCatalogo delSistema(std::function<int32_t()> idioma = {});
};

} // namespace korvex
