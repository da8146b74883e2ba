// Symptom trees, troubleshooting steps with their links and pictures, and repair times with notes, read
// from an installation built by the installation builder.
#include "FixtureInfoTecnica.h"

#include "foundation/types/ImagenInfo.h"
#include "reports/informe/TiempoReparacion.h"
#include "techinfo/data/Componente.h"
#include "techinfo/data/DocumentoDAO.h"
#include "techinfo/data/HipervinculoSintoma.h"
#include "techinfo/data/PasoSintomatologia.h"
#include "techinfo/data/Sintomatologia.h"
#include "techinfo/data/Unit_SintomatologiaDAO.h"

#include <gtest/gtest.h>

using namespace korvex;

namespace {

// Model 99551 (make 101): symptoms Noise and Zeta of the model, Smoke of type 98 (Brakes), Leak of
// system 99661 (trade name TN1, type 98), Vibration of system 99662 (TN2, type 99). Model 99552: only
// Vibration of system 99662 (TN3). Symptom Noise has steps 99401 (S1), 99402 (S2) and 99403 titled only
// in Spanish; step 99401 has two pictures and three links: to S2, to symptom Alarm, to a symptom named
// only in Spanish. Fault P0100 of system 99661 points at Leak. Repair times of model 99551: 99801 for
// every engine with a two-line note, 99802 of engine 7, 99803 of engine 8, 99804 untitled in English.
const char* const kFilasSintomas = R"SQL(
INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05) VALUES (99551, 'Sym', 101, 0), (99552, 'Sym2', 101, 0);
INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD15) VALUES (99661, 'S1', 0, 0), (99662, 'S2', 0, 0);
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES (99761, 'TN1', 'TN1', 99661, 99551),
    (99762, 'TN2', 'TN2', 99662, 99551), (99763, 'TN3', 'TN3', 99662, 99552);
INSERT INTO TDB49 (FLD02, FLD03, FLD04) VALUES ('Brakes', 98, 1), ('Engines', 99, 1);
INSERT INTO TDB200 (FLD01, FLD02) VALUES (99201, 99301), (99202, 99302), (99203, 99303), (99204, 99304),
    (99205, 99305), (99206, 99306), (99207, 99307);
INSERT INTO TDB72 (FLD02, FLD03, FLD04) VALUES ('Noise', 99301, 1), ('Alarm', 99302, 1), ('Smoke', 99303, 1),
    ('Leak', 99304, 1), ('Vibration', 99305, 1), ('Solo', 99306, 3), ('Zeta', 99307, 1), ('Check fuse', 99311, 1),
    ('Measure', 99312, 1), ('Sólo', 99313, 3);
INSERT INTO TDB204 (FLD02, FLD03, FLD04, FLD05) VALUES (99207, 99551, 0, 0), (99201, 99551, 0, 0),
    (99203, 99551, 98, 0), (99204, 99551, 98, 99661), (99205, 99551, 99, 99662), (99205, 99552, 99, 99662);
INSERT INTO TDB201 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD07, FLD08, FLD13, FLD15, FLD23, FLD24) VALUES
    (99401, 99201, 99311, 'S1', 1, 0, 5001, 0, 77, 5003, 0), (99402, 99201, 99312, 'S2', 2, 0, 0, 0, 0, 0, 99401),
    (99403, 99201, 99313, 'S3', 3, 0, 0, 0, 0, 0, 0);
INSERT INTO TDB229 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES (99501, 99401, 99402, 0, 99201, 0),
    (99502, 99401, 0, 0, 99201, 99202), (99503, 99401, 0, 0, 99201, 99206);
INSERT INTO TDB86 (FLD01, FLD03, FLD04) VALUES (99601, 'Files/techinfo/step1.png', 0), (99602, 'Files/techinfo/step2.png', 0);
INSERT INTO TDB202 (FLD02, FLD03, FLD04) VALUES (99401, 99602, 2), (99401, 99601, 1);
INSERT INTO TDB117 (FLD01, FLD02, FLD03, FLD08, FLD09, FLD12) VALUES (99971, 99661, 'P0100', 1, 0, 99204);
INSERT INTO TDB209 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES (99801, 99551, 0, 99901, ' 1.5 ', 99911),
    (99802, 99551, 7, 99902, '0.8', 0), (99803, 99551, 8, 99903, '2', 0), (99804, 99551, 0, 99904, '3', 0);
INSERT INTO TDB113 (FLD02, FLD03, FLD04) VALUES (' Replace pump ', 1, 99901), ('Adjust', 1, 99902), ('Other', 1, 99903),
    ('Solo', 3, 99904);
INSERT INTO TDB127 (FLD01, FLD02, FLD03, FLD04) VALUES (99921, 99911, 99931, 2), (99922, 99911, 99932, 1);
INSERT INTO TDB126 (FLD01, FLD02, FLD03, FLD04) VALUES (99931, 'Second line', 1, 99931), (99932, 'First line', 1, 99932);
)SQL";

// A tree as indented lines: groups "id name", symptoms "sym id name [full name]".
void lineasSintomas(const TNodoPtr& nodo, int nivel, QStringList& r)
{
    // Two spaces a level, so a symptom three levels down starts after six. A node whose value is
    // of neither kind below still gives a line, with the indentation alone, and so shows up in the
    // comparison.
    QString texto = QString(nivel * 2, QLatin1Char(' '));
    if (auto s = std::dynamic_pointer_cast<TSintomatologia>(nodo->getValue()))
        texto += QStringLiteral("sym %1 %2 [%3]").arg(s->getId()).arg(s->getNombre(), s->getNombreCompleto());
    else if (auto o = std::dynamic_pointer_cast<TOpcion>(nodo->getValue()))
        texto += QStringLiteral("%1 %2").arg(o->getId()).arg(o->getNombre());
    // The node goes in before its children, so comparing the lists checks the order of siblings as
    // well as the nesting.
    r << texto;
    for (int32_t i = 0; i < nodo->countChild(); ++i)
        lineasSintomas(nodo->getChild(i), nivel + 1, r);
}

// The root is the first line and has no indentation, so the result holds at least one line even
// for a tree without children.
QStringList arbolSintomas(const TNodoPtr& nodo)
{
    QStringList r;
    lineasSintomas(nodo, 0, r);
    return r;
}

// Zeros are kept and nothing is sorted, so the text also shows the position of each id and the
// length of the list.
QString enteros(const QList<int32_t>& v)
{
    QStringList r;
    for (int32_t x : v)
        r << QString::number(x);
    return r.join(',');
}

// GoogleTest makes a new object for each test, so each one starts with its own fixture and freshly
// inserted rows.
class Sintomas : public ::testing::Test {
protected:
    // Read as UTF-8 because the rows hold an accented title, which Latin-1 would turn into two
    // wrong characters.
    test::FixtureInfoTecnica fixture{QString::fromUtf8(kFilasSintomas)};
};

} // namespace

// Reads the same rows as a model, a type and a system tree, then asks the matching existence
// queries and looks up the symptom of a fault code.
TEST_F(Sintomas, ArbolesDeModeloTipoYSistema)
{
    auto modelo = std::make_shared<TNodo>();
    // The read fills the node it is handed. Its result of 1 does not mean that symptoms were
    // found: the model without any gets 1 too.
    ASSERT_EQ(TSintomatologiaDAO::obtenerSintomatologiaModelo(modelo, 99551), 1);
    // The last two columns of TDB204 place a symptom: 0, 0 under the model, 98, 0 under the type,
    // 98, 99661 under the system. The full name is prefixed with the group directly above unless
    // that is the root, so Leak gets TN1 and not Brakes. Zeta is inserted before Noise but listed
    // after it, so the order is not that of the rows.
    EXPECT_EQ(arbolSintomas(modelo), QStringList({"99551 Sym", "  sym 99201 Noise [Noise]", "  sym 99207 Zeta [Zeta]",
                                          "  98 Brakes", "    sym 99203 Smoke [Brakes, Smoke]", "    99661 TN1",
                                          "      sym 99204 Leak [TN1, Leak]", "  99 Engines", "    99662 TN2",
                                          "      sym 99205 Vibration [TN2, Vibration]"}));
    // Only symptoms on systems: type nodes only.
    auto soloSistemas = std::make_shared<TNodo>();
    ASSERT_EQ(TSintomatologiaDAO::obtenerSintomatologiaModelo(soloSistemas, 99552), 1);
    // System 99662 is called TN3 here and TN2 in the tree above, because TDB46 names a system per
    // model.
    EXPECT_EQ(arbolSintomas(soloSistemas), QStringList({"99552 Sym2", "  99 Engines", "    99662 TN3",
                                                "      sym 99205 Vibration [TN3, Vibration]"}));
    // A model without symptoms: the root stays, without children.
    auto vacio = std::make_shared<TNodo>();
    ASSERT_EQ(TSintomatologiaDAO::obtenerSintomatologiaModelo(vacio, 10102), 1);
    EXPECT_EQ(vacio->countChild(), 0);

    // The type's own symptoms without prefix in the type tree.
    auto tipo = std::make_shared<TNodo>();
    ASSERT_EQ(TSintomatologiaDAO::obtenerSintomatologiaTipoSistema(tipo, 99551, 98), 1);
    QStringList t = arbolSintomas(tipo);
    // Drops the root's line, so the comparison covers only what hangs below it; the children keep
    // their two spaces.
    t.removeFirst();
    EXPECT_EQ(t, QStringList({"  sym 99203 Smoke [Smoke]", "  99661 TN1", "    sym 99204 Leak [TN1, Leak]"}));
    auto sistema = std::make_shared<TNodo>();
    ASSERT_EQ(TSintomatologiaDAO::obtenerSintomatologiaSistema(sistema, 99551, 99661), 1);
    QStringList s = arbolSintomas(sistema);
    s.removeFirst();
    // With the system as root, Leak loses the TN1 prefix it has in the two larger trees.
    EXPECT_EQ(s, QStringList({"  sym 99204 Leak [Leak]"}));

    EXPECT_TRUE(TSintomatologiaDAO::existeSintomatologiaModelo(99551));
    EXPECT_FALSE(TSintomatologiaDAO::existeSintomatologiaModelo(10102));
    // Type 99 has no symptom of its own for this model; the one on system 99662 is enough.
    EXPECT_TRUE(TSintomatologiaDAO::existeSintomatologiaTipoSistema(99551, 99));
    EXPECT_FALSE(TSintomatologiaDAO::existeSintomatologiaTipoSistema(99551, 97));
    EXPECT_TRUE(TSintomatologiaDAO::existeSintomatologiaSistema(99551, 99661));
    // System 99661 has a symptom, but for model 99551: the model and the system must match in the
    // same row.
    EXPECT_FALSE(TSintomatologiaDAO::existeSintomatologiaSistema(99552, 99661));
    EXPECT_EQ(TSintomatologiaDAO::obtenerIdSintomatologiaError(99661, "P0100"), 99204);
    // The code has to match exactly: another case or a trailing space finds nothing. The percent
    // sign would match P0100 as a LIKE pattern, and the last text would match any row if it were
    // joined into the statement.
    for (const char* codigo : {"p0100", "P0100 ", "'", "%", "' OR 1=1 --"}) {
        EXPECT_EQ(TSintomatologiaDAO::obtenerIdSintomatologiaError(99661, QString::fromUtf8(codigo)), -1) << codigo;
        EXPECT_FALSE(TSintomatologiaDAO::existeSintomatologiaError(99661, QString::fromUtf8(codigo))) << codigo;
    }
    EXPECT_TRUE(TSintomatologiaDAO::existeSintomatologiaError(99661, "P0100"));
}

// The links are read first because the read of the steps takes them as an argument.
TEST_F(Sintomas, PasosConEnlacesImagenesYComponentes)
{
    TListaPtr enlaces = TPasoSintomatologiaDAO::obtenerHipervinculosSintomatologia(99201);
    ASSERT_NE(enlaces, nullptr);
    QStringList e;
    for (int32_t i = 0; i < enlaces->numElementos(); ++i) {
        auto h = enlaces->getElemento<THipervinculoSintoma>(i);
        // Each arg call fills the lowest marker left, so the calls have to follow the order of the
        // markers.
        e << QStringLiteral("%1 %2>%3 '%4' sym %5 '%6'")
                 .arg(h->getId())
                 .arg(h->getIdPasoOrigen())
                 .arg(h->getIdPasoDestino())
                 .arg(h->getCodigoPasoDestino())
                 .arg(h->getIdSintomatologiaDestino())
                 .arg(h->getNombreSintomatologiaDestino());
    }
    // A link leads either to a step, with its code, or to a symptom, with its name; the other side
    // stays 0 and empty. Link 99503 is missing because its symptom 99206 has a title only in
    // language 3.
    EXPECT_EQ(e, QStringList({"99501 99401>99402 'S2' sym 0 ''", "99502 99401>0 '' sym 99202 'Alarm'"}));

    auto documentos = TDocumentoDAO::crear();
    TListaPtr pasos = TPasoSintomatologiaDAO::obtenerPasosSintomatologia(99201, 10101, enlaces, *documentos);
    ASSERT_NE(pasos, nullptr);
    // Three steps are inserted; 99403 is left out, as its title 99313 exists only in language 3.
    ASSERT_EQ(pasos->numElementos(), 2);
    auto p = pasos->getElemento<TPasoSintomatologia>(0);
    EXPECT_EQ(p->getNombre(), "Check fuse");
    EXPECT_EQ(p->getCodigo(), "S1");
    // Thirteen entries, with the unused ones kept as 0: 5001 comes from FLD08 and 5003 from FLD23.
    EXPECT_EQ(enteros(p->getIdsComponentes()), "5001,5003,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(enteros(p->getIdsComunicados()), "77,0,0");
    ASSERT_NE(p->getListaComponentes(), nullptr);
    QStringList codigos;
    for (int32_t i = 0; i < p->getListaComponentes()->numElementos(); ++i)
        codigos << p->getListaComponentes()->getElemento<TComponente>(i)->getCodigo();
    // Two components for thirteen ids, so the zeros add no entries. Neither component is in the
    // rows above; they belong to the installation the fixture builds on.
    EXPECT_EQ(codigos, QStringList({"A12", "B1"}));
    // Bulletin 77 does not exist: an empty list.
    ASSERT_NE(p->getListaDocumentos(), nullptr);
    EXPECT_EQ(p->getListaDocumentos()->numElementos(), 0);
    ASSERT_NE(p->getListaImagenes(), nullptr);
    ASSERT_EQ(p->getListaImagenes()->numElementos(), 2);
    // The pictures follow FLD04 of TDB202 and not the order of insertion: 99602 is inserted first
    // with 2, 99601 second with 1.
    EXPECT_EQ(p->getListaImagenes()->getElemento<TImagenInfo>(0)->getRuta(), "Files/techinfo/step1.png");
    EXPECT_EQ(p->getListaImagenes()->getElemento<TImagenInfo>(1)->getRuta(), "Files/techinfo/step2.png");

    auto segundo = pasos->getElemento<TPasoSintomatologia>(1);
    EXPECT_EQ(segundo->getNombre(), "Measure");
    EXPECT_EQ(segundo->getIdPasoPadre(), 99401);
    EXPECT_EQ(enteros(segundo->getIdsComunicados()), "0,0,0");
    // Without any bulletin id the list is null, whereas an id that finds nothing gives an empty
    // list, as in the first step. Code that uses the list has to allow for both.
    EXPECT_EQ(segundo->getListaDocumentos(), nullptr);
}

TEST_F(Sintomas, TiemposDeReparacionConNotas)
{
    // Turns each repair time into one line of text. A null list and an empty one both give an
    // empty result, so the checks below do not tell them apart.
    const auto leer = [](int32_t modelo, int32_t motor) {
        QStringList r;
        TListaPtr lista = TTiempoReparacionDAO::obtenerTiemposReparacion(modelo, motor);
        for (int32_t i = 0; lista && i < lista->numElementos(); ++i) {
            auto t = lista->getElemento<TTiempoReparacion>(i);
            QStringList notas;
            // The note list is used without a null check: a time without a note, such as 99802,
            // has an empty list and prints as [].
            for (int32_t j = 0; j < t->getNota()->numElementos(); ++j)
                notas << t->getNota()->getElemento<TOpcion>(j)->getNombre();
            r << QStringLiteral("%1 %2 %3 [%4]").arg(t->getId()).arg(t->getNombre(), t->getTiempo(), notas.join('|'));
        }
        return r;
    };
    // Engine 7 gets the times stored for engine 0 and its own, so 99803 of engine 8 is absent, and
    // 99804 is absent for its title. The spaces around ' Replace pump ' and ' 1.5 ' are trimmed.
    // The note lines follow FLD04 of TDB127, which puts 99932 with 1 before 99931 with 2.
    EXPECT_EQ(leer(99551, 7), QStringList({"99801 Replace pump 1.5 [First line|Second line]", "99802 Adjust 0.8 []"}));
    // No row names engine 9, so only the time for every engine remains.
    EXPECT_EQ(leer(99551, 9), QStringList({"99801 Replace pump 1.5 [First line|Second line]"}));
    EXPECT_EQ(leer(10102, 1), QStringList());

    EXPECT_TRUE(TTiempoReparacionDAO::existenTiemposReparacionParaModelo(99551));
    EXPECT_TRUE(TTiempoReparacionDAO::existenTiemposReparacionParaModelosByMarca(101));
    EXPECT_FALSE(TTiempoReparacionDAO::existenTiemposReparacionParaModelosByMarca(9999));
    // Asks for times stored with engine 0, which 99801 and 99804 are.
    EXPECT_TRUE(TTiempoReparacionDAO::existenTiempoReparacionSinMotorizacion(99551));
    EXPECT_FALSE(TTiempoReparacionDAO::existenTiempoReparacionSinMotorizacion(10102));
    // Takes the engine alone, without a model; row 99803 is the one that answers for engine 8.
    EXPECT_TRUE(TTiempoReparacionDAO::existenTiemposReparacionMotorizacion(8));
}
