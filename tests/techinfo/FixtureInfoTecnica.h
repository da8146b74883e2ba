// The technical-information tests' installation: the demo content and the rows of `extra` (plain SQL per
// reference file, enciphered by the installation builder), built once per set of rows, opened through a
// database module and the installation's own cipher. The catalogue environment reads in `idioma`.
#pragma once

#include "catalogue/selection/EntornoCatalogo.h"
#include "common/InstalacionPrueba.h"
#include "common/SingletonsPrueba.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/database/DataModule_BD.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

namespace korvex::test {

class FixtureInfoTecnica {
public:
    explicit FixtureInfoTecnica(const QString& extra)
    {
        static QMap<QString, std::shared_ptr<TempFolder>> construidas;
        auto& carpeta = construidas[extra];
        if (!carpeta) {
            carpeta = std::make_shared<TempFolder>();
            mkinstall::TOpcionesInstalacion o;
            o.carpetaDatos = sourceDir() + "/data";
            o.destino = carpeta->path() + "inst/";
            o.contenidoAdicional["x1Korvex1"] << extra;
            korvex::test::construirInstalacionCompartida(o);
        }
        ruta_ = carpeta->path() + "inst/";
        singletons_.encriptacion(TEncriptacion::crear(ruta_));
        modulo_.crear_ConexionBD(ruta_, QStringLiteral("x1Korvex1"));
        singletons_.moduloBD(&modulo_);
        TEntornoCatalogo::usarSistema([this] { return idioma; });
        singletons_.alFinal([] { TEntornoCatalogo::instancia() = TEntornoCatalogo{}; });
    }

    const QString& ruta() const { return ruta_; }
    SingletonsPrueba& singletons() { return singletons_; }

    int32_t idioma = 1;

private:
    QString ruta_;
    TDataModule_BD modulo_;
    SingletonsPrueba singletons_;
};

} // namespace korvex::test
