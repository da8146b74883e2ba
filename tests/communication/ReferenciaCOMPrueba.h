// The demo reference database as the classic road reads it in a test: a copy of the demo installation
// (with a few extra rows of firmware-file kinds), the cipher, the database module and the catalogue
// environment installed, the language chosen by the test, and every statement text that reaches the
// database kept in order.
#pragma once

#include "catalogue/selection/EntornoCatalogo.h"
#include "common/InstalacionPrueba.h"
#include "common/SingletonsPrueba.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/database/DataModule_BD.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

namespace korvex::test {

class ReferenciaCOMPrueba {
public:
    ReferenciaCOMPrueba()
    {
        // Systems 9001 (file kinds 4 and 1), 9002 (kind 5 only) and 9003 (kind 2 only).
        {
            QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refcom"));
            bd.setDatabaseName(demo_.path() + "x1Korvex1");
            EXPECT_TRUE(bd.open());
            QSqlQuery q(bd);
            EXPECT_TRUE(q.exec(QStringLiteral(
                "INSERT INTO TDB169 (FLD01, FLD02, FLD04) VALUES (9001, 4, 0), (9001, 1, 0), (9002, 5, 0), "
                "(9003, 2, 0)")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("refcom"));
        // The environment as it was comes back at the end (the system's, for the next test).
        singletons_.alFinal([anterior = TEntornoCatalogo::instancia()] { TEntornoCatalogo::instancia() = anterior; });
        singletons_.encriptacion(TEncriptacion::crear(demo_.path()));
        modulo_.crear_ConexionBD(demo_.path(), QStringLiteral("x1Korvex1"));
        singletons_.moduloBD(&modulo_);
        TEntornoCatalogo::usarSistema([this] { return idioma; });
        TEntornoCatalogo& e = TEntornoCatalogo::instancia();
        auto leer = e.consultaReferencia;
        e.consultaReferencia = [this, leer](const QString& sql, const TParametrosBD& p) {
            sentencias << sql;
            return leer(sql, p);
        };
    }

    QString path() const { return demo_.path(); }

    int32_t idioma = 1;
    QStringList sentencias;

private:
    InstalacionDemo demo_;
    TDataModule_BD modulo_;
    SingletonsPrueba singletons_;
};

} // namespace korvex::test
