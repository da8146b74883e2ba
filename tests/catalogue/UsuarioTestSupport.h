// Helpers of the tests of the user's own records: a catalogue fixture with an open user database, a few
// engines in the reference database, and short reads and writes on the user database.
#pragma once

#include "FixtureCatalogo.h"

#include "foundation/database/DataModule_BD.h"
#include "foundation/types/EKorvex.h"
#include "foundation/cipher/Unit_Encriptacion.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace korvex::test {

class UsuarioTest : public ::testing::Test {
protected:
    UsuarioTest() : bd(fx.abrirBDUsuario()) {}

    // A statement on the user database; fails the test when it is refused.
    void sql(const QString& texto, const TParametrosBD& p = {})
    {
        ASSERT_TRUE(bd.realizar_InsercionBDMant(texto, p)) << texto.toStdString();
    }
    // Column 0 of the first row, -999 when there is no row.
    int64_t entero(const QString& texto, const TParametrosBD& p = {})
    {
        const TConsultaBDPtr c = bd.realizar_ConsultaBDMant(texto, p);
        return c->eof() ? -999 : c->asInt64(0);
    }
    QString texto(const QString& consulta, const TParametrosBD& p = {})
    {
        const TConsultaBDPtr c = bd.realizar_ConsultaBDMant(consulta, p);
        return c->eof() ? QStringLiteral("<none>") : c->asString(0);
    }

    // Engine rows of the reference database: engines 9001 " Zeta D13 " (model 1001), 9002
    // "Alpha E6" (the make 10 itself; technical data) and 9003 "Mid X" (model family 1 of make 10).
    void crearMotores()
    {
        QSqlQuery q(fx.db());
        const QList<std::tuple<int, QString, int, int>> motores{
            {9001, " Zeta D13 ", 2010, 2015}, {9002, "Alpha E6", 2012, 0}, {9003, "Mid X", 0, 0}};
        for (const auto& [id, nombre, desde, hasta] : motores) {
            ASSERT_TRUE(q.prepare("INSERT INTO TDB100 (FLD01, FLD02, FLD04, FLD05) VALUES (?, ?, ?, ?)"));
            q.addBindValue(id);
            q.addBindValue(encriptacion().encriptarBBDD(nombre));
            q.addBindValue(desde);
            q.addBindValue(hasta);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
        const QStringList filas{
            "INSERT INTO TDB101 (FLD01, FLD02, FLD03) VALUES (99001, 1, 9002)",
            "INSERT INTO TDB104 (FLD01, FLD02, FLD03, FLD04) VALUES (99001, 9001, 1001, 0)",
            "INSERT INTO TDB139 (FLD01, FLD02, FLD03) VALUES (99001, 9002, 10)",
            "INSERT INTO TDB139 (FLD01, FLD02, FLD03) VALUES (99002, 9001, 10)",
            "INSERT INTO TDB140 (FLD01, FLD02, FLD03) VALUES (99001, 9003, 1)"};
        for (const QString& s : filas)
            ASSERT_TRUE(q.exec(s)) << q.lastError().text().toStdString();
    }

    FixtureCatalogo fx;
    TDataModule_BD& bd;
};

} // namespace korvex::test
