// Helpers of the database tests: a user database in a temporary folder and a stand-in text cipher.
#pragma once

#include "common/TestSupport.h"
#include "foundation/database/DataModule_BD.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <gtest/gtest.h>

namespace korvex::test {

// Reversible stand-in for the database text cipher: "Z" + Base64url of the UTF-8 bytes.
inline TCifradoBD cifradoDePrueba()
{
    TCifradoBD c;
    c.encriptar = [](const QString& s) {
        return QStringLiteral("Z") + QString::fromLatin1(s.toUtf8().toBase64(QByteArray::Base64UrlEncoding));
    };
    c.desencriptar = [](const QString& s) {
        if (!s.startsWith(QLatin1Char('Z')))
            return s;
        return QString::fromUtf8(QByteArray::fromBase64(s.mid(1).toLatin1(), QByteArray::Base64UrlEncoding));
    };
    return c;
}

// An empty file, which SQLite opens as an empty database.
inline void crearFicheroVacio(const QString& ruta)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

inline QByteArray leerFichero(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs statements on a database file with a connection of its own, outside the module (test set-up).
inline void sqlDirecto(const QString& ruta, const QStringList& sentencias)
{
    const QString nombre = QUuid::createUuid().toString();
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        bd.setDatabaseName(ruta);
        ASSERT_TRUE(bd.open());
        ASSERT_TRUE(bd.transaction());
        QSqlQuery q(bd);
        for (const QString& s : sentencias)
            ASSERT_TRUE(q.exec(s)) << s.toStdString() << ": " << q.lastError().text().toStdString();
        q = QSqlQuery();
        ASSERT_TRUE(bd.commit());
    }
    QSqlDatabase::removeDatabase(nombre);
}

// A module whose schema code has the stand-in cipher and the given company data.
class BDFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDependenciasActualizacionBDMant d;
        d.cifrado = cifradoDePrueba();
        d.rutaInstalacion = tmp.path();
        d.obtenerDatosEmpresaCFG = [this] { return datosEmpresa; };
        modulo.setDependenciasActualizacion(d);
    }

    QString rutaBD() const { return tmp.file(QStringLiteral("x2Korvex")); }

    // Creates an empty user database and connects it (which builds the schema).
    void conectarNueva()
    {
        crearFicheroVacio(rutaBD());
        ASSERT_EQ(modulo.crear_ConexionBDMant(tmp.path(), QStringLiteral("x2Korvex")), 0);
    }

    TempFolder tmp;
    TDatosEmpresaPtr datosEmpresa;
    TDataModule_BD modulo;
};

} // namespace korvex::test
