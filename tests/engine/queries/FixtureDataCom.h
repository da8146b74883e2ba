// The reference database of the runtime-road reader tests: built by the installation builder's code from
// the reference schema and tests/engine/queries/fixture_runtime.sql, enciphered on fresh keys (the term
// filter turns "~" into "*"), opened read-only through a database module. The readers' environment points
// at it, through a spy that keeps every statement with the number of values bound to it.
#pragma once

#include "catalogue/selection/EntornoCatalogo.h"
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/types/EKorvex.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include "common/SingletonsPrueba.h"
#include "common/TestSupport.h"

#include <QFile>

#include <memory>

namespace korvex::test {

class FixtureDataCom {
public:
    struct Sentencia {
        QString sql;
        qsizetype valores = 0;
    };

    explicit FixtureDataCom(const QString& extra = QString())
    {
        cifrado_ = std::make_shared<TEncriptacion>(TClavesInstalacion::generar());
        cifrado_->setFiltroTerminos([](const QString& t) {
            QString r = t;
            return r.replace(QLatin1Char('~'), QLatin1Char('*'));
        });
        singletons_.encriptacion(cifrado_);
        QStringList contenidos{
            leer(sourceDir() + QStringLiteral("/tests/engine/queries/fixture_runtime.sql"))};
        if (!extra.isEmpty())
            contenidos << extra;
        const auto esquema = mkinstall::TEsquemaReferencia::leerFichero(
            sourceDir() + QStringLiteral("/data/schema/reference.sql"));
        auto cifrado = cifrado_;
        mkinstall::construirBDReferencia(carpeta_.file(QStringLiteral("x1Korvex1")), esquema, contenidos,
                                         [cifrado](const QString& t) { return cifrado->encriptarBBDD(t); });
        modulo_.crear_ConexionBD(carpeta_.path(), QStringLiteral("x1Korvex1"));
        singletons_.moduloBD(&modulo_);
        TEntornoCatalogo::usarSistema([this] { return idioma; });
        auto& entorno = TEntornoCatalogo::instancia();
        entorno.consultaReferencia = [this](const QString& sql, const TParametrosBD& p) {
            sentencias.push_back({sql, p.size()});
            return modulo_.realizar_ConsultaBD(sql, p);
        };
        singletons_.alFinal([] { TEntornoCatalogo::usarSistema(); });
    }

    TEncriptacion& cifrado() const { return *cifrado_; }
    const QString& carpeta() const { return ruta_ = carpeta_.path(); }

    int32_t idioma = 1;
    std::vector<Sentencia> sentencias;

private:
    static QString leer(const QString& ruta)
    {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            throw EKorvex(QStringLiteral("cannot read %1").arg(ruta));
        return QString::fromUtf8(f.readAll());
    }

    TempFolder carpeta_;
    mutable QString ruta_;
    std::shared_ptr<TEncriptacion> cifrado_;
    TDataModule_BD modulo_;
    SingletonsPrueba singletons_;
};

} // namespace korvex::test
