// Fixture of the unit-conversion and hub-service tests: fresh keys, a reference database built by the
// installation builder from the real schema, the demo units and extra rows of the test, a settings file
// and a log in a temporary folder.
#pragma once

#include "common/TestSupport.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/settings/GestionCFG.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include <memory>

namespace korvex::test {

inline QString leerTexto(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class ReferenciaFixture : public ::testing::Test {
protected:
    // Rows added after the demo content of data/demo/units.sql.
    virtual QStringList filasAdicionales() const { return {}; }
    virtual QStringList contenidosDemo() const { return {QStringLiteral("/data/demo/units.sql")}; }

    void SetUp() override
    {
        localeAnterior_ = QLocale();
        QLocale::setDefault(QLocale::c());
        establecerEncriptacion(std::make_shared<TEncriptacion>(TClavesInstalacion::generar()));
        establecerFicheroLog(std::make_shared<TFicheroLog>(tmp.path()));

        QStringList contenidos;
        for (const QString& f : contenidosDemo())
            contenidos << leerTexto(sourceDir() + f);
        contenidos << filasAdicionales();
        const auto esquema =
            mkinstall::TEsquemaReferencia::leerFichero(sourceDir() + "/data/schema/reference.sql");
        mkinstall::construirBDReferencia(tmp.file(QStringLiteral("x1Korvex1")), esquema, contenidos,
                                         [](const QString& s) { return encriptacion().encriptarBBDD(s); });
        modulo.crear_ConexionBD(tmp.path(), QStringLiteral("x1Korvex1"));
        TDataModule_BD::setInstancia(&modulo);

        QFile cfgFile(tmp.file(QStringLiteral("cfg")));
        ASSERT_TRUE(cfgFile.open(QIODevice::WriteOnly));
        cfgFile.close();
        cfg = std::make_shared<TGestionCFG>(tmp.path(), QStringLiteral("cfg"), false);
        establecerGestionCFG(cfg);
    }

    void TearDown() override
    {
        establecerGestionCFG(nullptr);
        TDataModule_BD::setInstancia(nullptr);
        establecerFicheroLog(nullptr);
        establecerEncriptacion(nullptr);
        QLocale::setDefault(localeAnterior_);
    }

    QString log() const { return leerTexto(tmp.path() + "Log Files/korvexTruck.txt"); }

    TempFolder tmp;
    TDataModule_BD modulo;
    TGestionCFGPtr cfg;
    QLocale localeAnterior_;
};

} // namespace korvex::test
