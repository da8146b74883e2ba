// The technical documents read from an installation built by the installation builder: single
// documents and checks, the bulletin trees with their dosing-system entries, the bulletins of steps, and
// the manual-diagnosis faults of a typed code.
#include "FixtureInfoTecnica.h"

#include "foundation/types/ErrorDiagnosis.h"
#include "techinfo/data/DocumentoDAO.h"
#include "techinfo/data/Unit_ErrorDiagnosisDAO.h"

#include <gtest/gtest.h>

using namespace korvex;

namespace {

// Make 9950 with family 9951 (model 99501 Alpha), family 9952 (model 99503 Gamma, dosing trade names
// only) and model 99502 Beta without family; make 9960 whose only bulletin hangs on family 9961.
// Systems: 99600 reference 2009 with second name "Dosing", 99601 reference 1836, 99602 reference 2010,
// 99603 reference 5000 without second name. Documents: 99801 make, 99802 family, 99803 model, 99804
// trade name, 99805 titled only in German (make level), 99806 kind 6, 99807 kind 12, 99808 kind 10,
// 99809 the generic and 99810 the model-specific troubleshooting document of fault P1, 99812 a model
// without family, 99813 the family bulletin of make 9960.
const char* const kFilasDocumentos = R"SQL(
INSERT INTO TDB21 (FLD01, FLD02, FLD03) VALUES (9950, 'Testmark', 1), (9960, 'Othermark', 1);
INSERT INTO TDB45 (FLD01, FLD02, FLD03) VALUES (9951, 'Fam A', 9950), (9952, 'Fam B', 9950), (9961, 'Fam C', 9960);
INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES
    (99501, 'Alpha', 9950, 9951, 2010, 2015, 'E1'), (99502, 'Beta', 9950, 0, 2011, 0, 'E2'),
    (99503, 'Gamma', 9950, 9952, 2012, 0, 'E3'), (99601, 'Delta', 9960, 9961, 2013, 0, 'E4');
INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD15) VALUES (99600, 'Dosing', 2009, 99600), (99601, 'AdBlue', 1836, 99601),
    (99602, 'Near', 2010, 99602), (99603, 'Plain', 5000, 99603);
INSERT INTO TDB50 (FLD02, FLD03, FLD04) VALUES ('Dosing', 99600, 1), ('Dosificación', 99600, 3);
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES (99701, 'DOS', 'DOS', 99600, 99503),
    (99702, 'ADB', 'ADB', 99601, 99502), (99703, 'NEAR', 'NEAR', 99602, 99503), (99704, 'PLAIN', 'PLAIN', 99603, 99501);
INSERT INTO TDB144 (FLD01, FLD03, FLD04, FLD05, FLD06) VALUES
    (99801, 'b/make.xml', -1, 2, 99801), (99802, 'b/family.xml', 0, 13, 99802), (99803, 'b/model.xml', 0, 2, 99803),
    (99804, 'b/trade.xml', 0, 2, 99804), (99805, 'b/german.xml', 0, 2, 99805), (99806, 'h/six.xml', 0, 6, 99806),
    (99807, 'h/twelve.xml', 0, 12, 99807), (99808, 'n/note.xml', 0, 10, 99808), (99809, 't/generic.xml', 0, 2, 99809),
    (99810, 't/specific.xml', 0, 2, 99810), (99812, 'b/others.xml', 0, 2, 99812), (99813, 'b/famc.xml', 0, 2, 99813),
    (99814, 'h/german6.xml', 0, 6, 99805);
INSERT INTO TDB145 (FLD02, FLD03, FLD04) VALUES
    ('Make bulletin', 1, 99801), ('Boletín de marca', 3, 99801), ('Family bulletin', 1, 99802),
    ('Model bulletin', 1, 99803), ('Trade bulletin', 1, 99804), ('Nur deutsch', 2, 99805), ('Six help', 1, 99806),
    ('Twelve help', 1, 99807), ('Note', 1, 99808), ('Generic TS', 1, 99809), ('Specific TS', 1, 99810),
    ('Others bulletin', 1, 99812), ('Fam C bulletin', 1, 99813);
INSERT INTO TDB146 (FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (99801, 9950, 0, 0, 0), (99805, 9950, 0, 0, 0), (99802, 9950, 9951, 0, 0), (99803, 9950, 9951, 99501, 0),
    (99804, 9950, 9951, 99501, 99704), (99812, 9950, 0, 99502, 0), (99806, 0, 0, 0, 99704), (99814, 0, 0, 0, 99703),
    (99813, 9960, 9961, 0, 0);
INSERT INTO TDB170 (FLD02, FLD06) VALUES (99807, 99704);
INSERT INTO TDB117 (FLD01, FLD02, FLD03, FLD08, FLD09, FLD11) VALUES (99901, 99603, 'P1', 1, 0, 99809),
    (99902, 99603, 'P2', 1, 0, 99805), (99903, 99603, 'P3', 1, 0, 0);
INSERT INTO TDB185 (FLD02, FLD03, FLD04) VALUES (99901, 99810, 99501), (99903, 99810, 99502);
INSERT INTO TDB117 (FLD01, FLD02, FLD03, FLD05, FLD08, FLD09, FLD14) VALUES
    (99911, 99603, '101', 99921, 1, 0, 0), (99912, 99603, '102', 99922, 2, 0, -1), (99913, 99603, '103', 99923, 3, 0, 0),
    (99916, 99603, '4', 99924, 6, 0, 0), (99914, 99603, '4', 99924, 6, 0, -1), (99915, 99603, '105', 99925, 1, 0, 0);
INSERT INTO TDB147 (FLD02, FLD03, FLD04) VALUES (99704, 99911, '12'), (99704, 99912, '12'), (99704, 99913, '12'),
    (99704, 99916, '12'), (99704, 99914, '7'), (99704, 99915, '5');
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES ('Pump', 99921, 1), ('Valve', 99922, 1), ('Heater', 99923, 1),
    ('Short circuit', 99924, 1), ('Solo español', 99925, 3);
)SQL";

// A tree as indented lines: each value's id and name, documents also their kind.
void lineas(const TNodoPtr& nodo, int nivel, QStringList& r)
{
    // Two spaces per level, so the root at level 0 starts at the margin and the expected lists
    // show the depth by indentation.
    QString texto = QString(nivel * 2, QLatin1Char(' '));
    // The document cast comes first, so a value that can also be seen as a TOpcion is still
    // printed with its "doc" mark and kind. A node without a value, or with one of another type,
    // leaves a line of indentation alone.
    if (auto d = std::dynamic_pointer_cast<TDocumento>(nodo->getValue()))
        texto += QStringLiteral("doc %1 %2 (%3)").arg(d->getId()).arg(d->getNombre()).arg(d->getTipoDocumento());
    else if (auto o = std::dynamic_pointer_cast<TOpcion>(nodo->getValue()))
        texto += QStringLiteral("%1 %2").arg(o->getId()).arg(o->getNombre());
    r << texto;
    // Children follow their parent in stored order, so the expected lists check the order of
    // siblings as well as the nesting.
    for (int32_t i = 0; i < nodo->countChild(); ++i)
        lineas(nodo->getChild(i), nivel + 1, r);
}

// The node itself must not be null, since lineas reads its value at once.
QStringList arbol(const TNodoPtr& nodo)
{
    QStringList r;
    lineas(nodo, 0, r);
    return r;
}

QString documento(const TDocumentoPtr& d)
{
    // The fourth field is the new flag: document 99801, stored with -1, prints 1, and those stored
    // with 0 print 0. A null pointer becomes "none", which lets a read that finds nothing be
    // compared like the others.
    return d ? QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(d->getId())
                   .arg(d->getNombre(), d->getRuta())
                   .arg(d->getNuevo())
                   .arg(d->getTipoDocumento())
             : QStringLiteral("none");
}

class Documentos : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the installation with its rows exists
    // before the DAO is created, and the DAO is released first. The test framework makes a new
    // object for each test, so language changes and added rows start afresh.
    test::FixtureInfoTecnica fixture{QString::fromUtf8(kFilasDocumentos)};
    TDocumentoDAOPtr dao = TDocumentoDAO::crear();
};

} // namespace

TEST_F(Documentos, DocumentosSueltosYComprobaciones)
{
    EXPECT_EQ(documento(dao->getComunicadoTecnicoById(99801)), "99801 Make bulletin b/make.xml 1 2");
    // The document exists, but its one title is German and this read wants the language in use, so
    // the result is null.
    EXPECT_EQ(documento(dao->getComunicadoTecnicoById(99805)), "none");
    EXPECT_EQ(documento(dao->searchDocumentoAyudaDiagnosisManual(99704)), "99806 Six help h/six.xml 0 6");
    // Titled only in German: no kind-6 read in English.
    EXPECT_EQ(documento(dao->searchDocumentoAyudaDiagnosisManual(99703)), "none");
    // The kind-12 document is tied to the trade name by a row of TDB170, whereas the kind-6 one
    // above is tied by TDB146. That is why each kind has its own read and its own check.
    EXPECT_EQ(documento(dao->searchDocumentoAyudaDiagnosisManualKorvex(99704)), "99807 Twelve help h/twelve.xml 0 12");
    EXPECT_EQ(documento(dao->getNotaTecnicaById(99808)), "99808 Note n/note.xml 0 10");
    // The note read also looks at the kind: 99801 is a document with an English title, but of kind
    // 2 and not 10.
    EXPECT_EQ(documento(dao->getNotaTecnicaById(99801)), "none");
    // The fault-code reads take any language.
    EXPECT_EQ(documento(dao->searchDocumentoErrorDiagnosis(99603, 1, "P1")), "99809 Generic TS t/generic.xml 0 2");
    // This is the same document that the read by id above refused for lack of an English title.
    EXPECT_EQ(documento(dao->searchDocumentoErrorDiagnosis(99603, 1, "P2")), "99805 Nur deutsch b/german.xml 0 2");
    // The specific document comes from the TDB185 row that joins fault, document and model, not
    // from the fault's own document, which is the generic 99809.
    EXPECT_EQ(documento(dao->searchDocumentoTroubleShootingEspecifico(99603, 1, "P1", 99501)),
              "99810 Specific TS t/specific.xml 0 2");

    // The kind-12 check looks where its read does; the kind-6 check sees the German-only document.
    EXPECT_TRUE(dao->existeDocumentoAyudaDiagnosisManualKorvex(99704));
    // Trade name 99703 has a TDB146 row but none in TDB170, so the kind-12 check says no while the
    // kind-6 check below says yes. That yes does not promise a document: the kind-6 read for 99703
    // gave none above.
    EXPECT_FALSE(dao->existeDocumentoAyudaDiagnosisManualKorvex(99703));
    EXPECT_TRUE(dao->existeDocumentoAyudaDiagnosisManual(99703));
    EXPECT_TRUE(dao->existenComunicadoTecnicoSistema(99704));
    // Trade name 99701 has no document row of its own; its dosing system does not count for this
    // check.
    EXPECT_FALSE(dao->existenComunicadoTecnicoSistema(99701));

    struct Caso {
        const char* codigo;
        int32_t modelo;
        int32_t esperado;
    };
    // The answer is 1 for a model-specific document, 2 for the generic one and 0 for neither. P1
    // has a TDB185 row for model 99501, giving 1; for 99502 it falls back to its own document
    // 99809, giving 2. P3 has a row for 99502 but no document of its own, so 99501 gives 0. Text
    // with a quote is compared as a code and matches no fault.
    for (const Caso& c : {Caso{"P1", 99501, 1}, Caso{"P1", 99502, 2}, Caso{"P3", 99502, 1}, Caso{"P3", 99501, 0},
                          Caso{"P9", 99501, 0}, Caso{"' OR 1=1 --", 99501, 0}}) {
        EXPECT_EQ(dao->existeDocumentoTroubleShooting(99603, 1, QString::fromUtf8(c.codigo), c.modelo), c.esperado)
            << c.codigo << " " << c.modelo;
    }
    EXPECT_TRUE(dao->existeDocumentoErrorDiagnosis(99603, 1, "P1"));
    // A fault is identified by system, kind and code together: P1 is stored with kind 1, so asking
    // for kind 2 finds nothing.
    EXPECT_FALSE(dao->existeDocumentoErrorDiagnosis(99603, 2, "P1"));
}

TEST_F(Documentos, ArbolDeMarcaSinSistemaKelva)
{
    auto raiz = std::make_shared<TNodo>();
    // The root goes in without a value and comes back holding the make. Fam B is absent: its one
    // model has dosing trade names but no bulletin, and the dosing entries are off here. Beta has
    // no family, so it goes under the node with id -1.
    ASSERT_EQ(dao->searchComunicadoTecnicoMarca(raiz, 9950, false), 1);
    // Own documents first (the German-only one missing), then the family and others nodes by name.
    EXPECT_EQ(arbol(raiz), QStringList({"9950 Testmark",
                                        "  doc 99801 Make bulletin (2)",
                                        "  9951 Fam A",
                                        "    doc 99802 Family bulletin (13)",
                                        "    99501 Alpha",
                                        "      doc 99803 Model bulletin (2)",
                                        "      99704 PLAIN",
                                        "        doc 99804 Trade bulletin (2)",
                                        "  -1 Others",
                                        "    99502 Beta",
                                        "      doc 99812 Others bulletin (2)"}));

    // A make whose only bulletin hangs on a family: one family node holding it.
    auto otra = std::make_shared<TNodo>();
    // Model Delta belongs to this family but has no bulletin, so it gets no node; levels without
    // content are left out.
    ASSERT_EQ(dao->searchComunicadoTecnicoMarca(otra, 9960, false), 1);
    EXPECT_EQ(arbol(otra), QStringList({"9960 Othermark", "  9961 Fam C", "    doc 99813 Fam C bulletin (2)"}));

    // Lazy: only the make's own documents.
    auto perezosa = std::make_shared<TNodo>();
    // The last argument asks for the lazy read, which stops before families and models.
    ASSERT_EQ(dao->searchComunicadoTecnicoMarca(perezosa, 9950, true), 1);
    EXPECT_EQ(arbol(perezosa), QStringList({"9950 Testmark", "  doc 99801 Make bulletin (2)"}));

    // A root the caller handed in stays when nothing is found.
    auto vacia = std::make_shared<TNodo>(std::make_shared<TOpcion>(9952, "Fam B"));
    // The result is 1 even though no child was added, so a caller that wants to know whether there
    // are bulletins has to look at the children and not at the return value.
    ASSERT_EQ(dao->searchComunicadoTecnicoFamiliaModelo(vacia, 9952, false), 1);
    EXPECT_EQ(arbol(vacia), QStringList({"9952 Fam B"}));
}

TEST_F(Documentos, SistemaKelvaPermaneceHastaQueSeApaga)
{
    // The flag starts off. The order of the calls in this test matters, because the tree reads
    // below take no such argument and depend on the state the checks leave behind.
    EXPECT_FALSE(dao->getSistemaKelva());
    // Model 99503 has no bulletin but a dosing trade name of reference 2009.
    EXPECT_TRUE(dao->existenComunicadoTecnicoKorvex(9950, 9952, 99503));
    // The check just made has a side effect: besides answering, it leaves the flag on in the DAO,
    // and the next tree reads add dosing entries because of it.
    EXPECT_TRUE(dao->getSistemaKelva());

    auto familia = std::make_shared<TNodo>(std::make_shared<TOpcion>(9952, "Fam B"));
    // With the flag off the same call gives a bare root. Now trade name 99701 appears with the
    // system's second name, "DOS, Dosing", and under it an entry whose id is the system's
    // reference 2009 and whose kind is 0. No row of the document table stands behind that entry.
    ASSERT_EQ(dao->searchComunicadoTecnicoFamiliaModelo(familia, 9952, false), 1);
    EXPECT_EQ(arbol(familia), QStringList({"9952 Fam B", "  99503 Gamma", "    99701 DOS, Dosing",
                                           "      doc 2009 Dosing system manual (0)"}));

    // Still set for the make tree: 1836 under the others node, reference 2010 nothing.
    auto raiz = std::make_shared<TNodo>();
    // Bulletins and dosing entries share one tree: under Beta the model's own bulletin comes
    // first, then trade name 99702. Its system has no second name in TDB50, so the line reads
    // "ADB" alone. References 2009 and 1836 get different titles.
    ASSERT_EQ(dao->searchComunicadoTecnicoMarca(raiz, 9950, false), 1);
    EXPECT_EQ(arbol(raiz), QStringList({"9950 Testmark",
                                        "  doc 99801 Make bulletin (2)",
                                        "  9951 Fam A",
                                        "    doc 99802 Family bulletin (13)",
                                        "    99501 Alpha",
                                        "      doc 99803 Model bulletin (2)",
                                        "      99704 PLAIN",
                                        "        doc 99804 Trade bulletin (2)",
                                        "  9952 Fam B",
                                        "    99503 Gamma",
                                        "      99701 DOS, Dosing",
                                        "        doc 2009 Dosing system manual (0)",
                                        "  -1 Others",
                                        "    99502 Beta",
                                        "      doc 99812 Others bulletin (2)",
                                        "      99702 ADB",
                                        "        doc 1836 Dosing system documentation (0)"}));

    // Off again: the family of dosing trade names only is gone.
    EXPECT_FALSE(dao->existenComunicadoTecnico(-1, 9952, -1, -1, false));
    // The last argument of the check above sets the flag: with false it ignores the dosing trade
    // names when answering and also leaves them off for the reads that follow.
    EXPECT_FALSE(dao->getSistemaKelva());
    auto sin = std::make_shared<TNodo>(std::make_shared<TOpcion>(9952, "Fam B"));
    ASSERT_EQ(dao->searchComunicadoTecnicoFamiliaModelo(sin, 9952, false), 1);
    // The result of the read is still 1, as with the flag on; the missing child is the one
    // difference.
    EXPECT_EQ(sin->countChild(), 0);
    // The first level given answers.
    EXPECT_TRUE(dao->existenComunicadoTecnico(9960, -1, -1, -1, false));
    // A level of -1 counts as not given. The arguments run from make through family and model to
    // trade name, so here the model answers.
    EXPECT_TRUE(dao->existenComunicadoTecnico(-1, -1, 99501, -1, false));
    EXPECT_TRUE(dao->existenComunicadoTecnico(-1, -1, -1, 99704, false));
    // This trade name has a dosing system and no bulletin, so with the flag off there is nothing
    // to report.
    EXPECT_FALSE(dao->existenComunicadoTecnico(-1, -1, -1, 99701, false));
}

TEST_F(Documentos, RutaDelVehiculoYDenominacion)
{
    auto raiz = std::make_shared<TNodo>();
    // This read follows one vehicle's path: the documents of the make, the family and the model,
    // then the model's trade names. The branch of Beta, part of the full make tree, is missing
    // here.
    ASSERT_EQ(dao->searchComunicadoTecnicoModeloKorvex(raiz, 9950, 9951, 99501), 1);
    EXPECT_EQ(arbol(raiz), QStringList({"9950 Testmark",
                                        "  doc 99801 Make bulletin (2)",
                                        "  9951 Fam A",
                                        "    doc 99802 Family bulletin (13)",
                                        "    99501 Alpha",
                                        "      doc 99803 Model bulletin (2)",
                                        "      99704 PLAIN",
                                        "        doc 99804 Trade bulletin (2)"}));
    auto otros = std::make_shared<TNodo>();
    // Family 0 means a model without one. It is placed under the "Others" node, while the make's
    // own bulletin stays directly below the root.
    ASSERT_EQ(dao->searchComunicadoTecnicoModeloKorvex(otros, 9950, 0, 99502), 1);
    EXPECT_EQ(arbol(otros), QStringList({"9950 Testmark", "  doc 99801 Make bulletin (2)", "  -1 Others",
                                         "    99502 Beta", "      doc 99812 Others bulletin (2)"}));

    auto den = std::make_shared<TNodo>();
    ASSERT_EQ(dao->searchComunicadoTecnicoDenComercialKorvex(den, 99704), 1);
    // Asserted before getChild(0) is used below. The document hangs directly on the root, with no
    // node for the trade name in between.
    ASSERT_EQ(den->countChild(), 1);
    EXPECT_EQ(documento(den->getChild(0)->getValue<TDocumento>()), "99804 Trade bulletin b/trade.xml 0 2");
}

TEST_F(Documentos, BoletinesDePasos)
{
    // Without a single id above 0 the result is a null list, not an empty one, so callers have to
    // test the pointer before they loop.
    EXPECT_EQ(dao->searchComunicadoTecnicoPasoSintomatologia({0, -4}), nullptr);
    // Of the five ids two remain: 0 is dropped, 99806 is of kind 6 and so no bulletin, and 99805
    // has no English title. The result does not keep the order of the ids: 99803 is given first
    // and comes back second.
    auto lista = dao->searchComunicadoTecnicoPasoSintomatologia({99803, 0, 99801, 99806, 99805});
    ASSERT_NE(lista, nullptr);
    QStringList r;
    for (int32_t i = 0; i < lista->numElementos(); ++i)
        r << documento(lista->getElemento<TDocumento>(i));
    EXPECT_EQ(r, QStringList({"99801 Make bulletin b/make.xml 1 2", "99803 Model bulletin b/model.xml 0 2"}));
}

TEST_F(Documentos, SpanishTitles)
{
    // Set before the read, since titles are picked while reading. The German-only document of the
    // make stays out in Spanish as it does in English.
    fixture.idioma = 3;
    auto raiz = std::make_shared<TNodo>();
    ASSERT_EQ(dao->searchComunicadoTecnicoMarca(raiz, 9950, true), 1);
    EXPECT_EQ(arbol(raiz), QStringList({"9950 Testmark", "  doc 99801 Boletín de marca (2)"}));
}

namespace {

// Faults as "component-id component | kind-number kind-text | long | failure-mode-id failure-mode | fmi".
QStringList fallos(const TListaPtr& lista)
{
    // A null list and an empty one both come out as no lines, so the test asserts separately that
    // the list is not null.
    QStringList r;
    for (int32_t i = 0; lista && i < lista->numElementos(); ++i) {
        const auto e = lista->getElemento<TErrorDiagnosis>(i);
        // Despite its name, getTipo gives the failure mode, which may be null and is then printed
        // as "-"; the kind number comes from getNTipoDeComponente.
        const auto modo = e->getTipo();
        // Without an FMI the text ends in a bar and a space, so the trailing space in the expected
        // lines is needed.
        r << QStringLiteral("%1 %2 | %3 %4 | %5 | %6 | %7")
                 .arg(e->getComponente()->getId())
                 .arg(e->getComponente()->construirTextoOpcion())
                 .arg(e->getNTipoDeComponente())
                 .arg(e->getTipoDeComponente())
                 .arg(e->getLargaDuracion())
                 .arg(modo ? QString::number(modo->getId()) + " " + modo->construirTextoOpcion() : QStringLiteral("-"))
                 .arg(e->getFMI());
    }
    return r;
}

} // namespace

TEST_F(Documentos, FallosDeDiagnosisManual)
{
    EXPECT_TRUE(TErrorDiagnosisDAO::existeErroresDiagnosis(99704));
    EXPECT_FALSE(TErrorDiagnosisDAO::existeErroresDiagnosis(99701));

    struct Caso {
        const char* nombre;
        QString codigo;
        QString fmi;
        int32_t tipo;
        QStringList esperado;
    };
    // Code 12 belongs to faults 101, 102 and 103, and FMI 7 to the kind-6 fault 99914. That fault
    // supplies the failure mode and its long-duration flag, so Pump and Heater show 1 although
    // their own rows hold 0. The last field is 4, the stored code of the kind-6 fault, not the 7
    // that was typed.
    const QStringList tresConModo = {"99921 Pump | 1 101 | 1 | 99924 Short circuit | 4",
                                     "99922 Valve | 2 102 | 1 | 99924 Short circuit | 4",
                                     "99923 Heater | 3 103 | 1 | 99924 Short circuit | 4"};
    // Kind -1 asks for no particular kind. The kind-6 fault 99916 also carries code 12, but is
    // listed just when the FMI is empty: a matched FMI turns a kind-6 fault into the others'
    // failure mode, and an unmatched one, such as 8, leaves three faults without a mode and with
    // their own flags. Asking for kind 6 lists 99914 itself, which then is both component and
    // failure mode.
    const QList<Caso> casos = {
        {"unknown code", "99", "", -1, {}},
        {"without FMI the kind-6 row is a fault of its own", "12", "", -1,
         {"99921 Pump | 1 101 | 0 | - | ", "99922 Valve | 2 102 | 1 | - | ", "99923 Heater | 3 103 | 0 | - | ",
          "99924 Short circuit | 6 4 | 0 | - | "}},
        {"three rows, one failure mode, its long-duration flag", "12", "7", -1, tresConModo},
        {"kind 6 asked for", "12", "7", 6, {"99924 Short circuit | 6 4 | 1 | 99924 Short circuit | 4"}},
        {"kind 2 asked for", "12", "", 2, {"99922 Valve | 2 102 | 1 | - | "}},
        {"unmatched FMI", "12", "8", -1,
         {"99921 Pump | 1 101 | 0 | - | ", "99922 Valve | 2 102 | 1 | - | ", "99923 Heater | 3 103 | 0 | - | "}},
        {"component unnamed in the language", "5", "", -1, {}},
        {"quote", "'", "'", -1, {}},
        {"percent", "%", "%", -1, {}},
        {"condition", "' OR 1=1 --", "' OR 1=1 --", -1, {}},
        {"long code", QString(10000, QLatin1Char('1')), QString(10000, QLatin1Char('7')), -1, {}},
    };
    for (const Caso& c : casos) {
        const TListaPtr lista = TErrorDiagnosisDAO::obtenerErroresDiagnosis(99704, c.codigo, c.fmi, c.tipo);
        // A code without faults gives an empty list and not null, unlike the bulletins of steps.
        // The case name in the message tells which entry failed.
        ASSERT_NE(lista, nullptr) << c.nombre;
        EXPECT_EQ(fallos(lista), c.esperado) << c.nombre;
    }
    // Hostile codes changed nothing.
    EXPECT_EQ(fallos(TErrorDiagnosisDAO::obtenerErroresDiagnosis(99704, "12", "7", -1)), tresConModo);
}
