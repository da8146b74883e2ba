// The components read from an installation built by the installation builder (real SQLite, the
// installation's own cipher): lists of a system, of a diagram and of a fault code with their flags and
// the sort by code, one component in full, the read by ids, the areas of a diagram, pictures and
// locations.
#include "FixtureInfoTecnica.h"
#include "common/ImpresionQt.h"

#include "foundation/types/ImagenInfo.h"
#include "techinfo/data/LineaAyuda.h"
#include "techinfo/data/Unit_ComponenteDAO.h"

#include <gtest/gtest.h>

using namespace korvex;

namespace {

// System 9999, configuration 9901 of diagram 9901 for model 10101, page 9901 with areas 9901 (K1, two
// names), 9902 (K2) and 9903 (K3, named only in Spanish). Components: 99001 A2 (areas 9901 and 9902,
// information lines, a picture with help 5004 of the demo, a location for model 10102, sections 77
// and 55), 99002 B1 main (a picture only), 99003 A12 main (a location for every model), 99004 without
// code (type 2), 99005 C9 a comment, 99007 D1 named only in Spanish.
// Faults of system 9999: P7 (kind 1: A2 and the one without code), FMI 3 (kind 6: A12), K7 (kind 7:
// B1), V2 (variants 44 and 45: A2 and the one without code), V1 (variant 44: the one without code).
const char* const kFilasComponentes = R"SQL(
INSERT INTO TDB95 (FLD01, FLD02, FLD03, FLD04) VALUES (9901, 0, 9999, 9901);
INSERT INTO TDB133 (FLD01, FLD02, FLD03) VALUES (9901, 9901, 10101);
INSERT INTO TDB98 (FLD01, FLD02, FLD04, FLD05) VALUES (9901, 9901, 1, 'Files/techinfo/page.png');
INSERT INTO TDB137 (FLD01, FLD02, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (9901, 9901, 'K1', 9811, 9812, 9816, 0), (9902, 9901, 'K2', 9813, 0, 0, 0), (9903, 9901, 'K3', 9814, 0, 0, 0);
INSERT INTO TDB87 (FLD01, FLD02, FLD03, FLD05, FLD06, FLD07, FLD08) VALUES
    (99001, 'A2', 9999, 9801, 9701, 0, 0), (99002, 'B1', 9999, 9802, 0, -1, 0), (99003, 'A12', 9999, 9803, 0, -1, 0),
    (99004, '', 9999, 9804, 0, 0, 2), (99005, 'C9', 9999, 9805, 0, 0, 3), (99007, 'D1', 9999, 9806, 0, 0, 0);
INSERT INTO TDB88 (FLD01, FLD02, FLD03, FLD04) VALUES
    (9801, 'Speed sensor', 1, 9801), (9802, 'Sensor de velocidad', 3, 9801), (9803, 'Relay', 1, 9802),
    (9804, 'Valve', 1, 9803), (9805, 'Harness', 1, 9804), (9806, 'Note', 1, 9805), (9807, 'Solo español', 3, 9806),
    (9811, 'Main relay', 1, 9811), (9812, 'Fuse box', 1, 9812), (9813, 'Ground', 1, 9813), (9814, 'Masa', 3, 9814);
INSERT INTO TDB138 (FLD01, FLD02, FLD03) VALUES (9901, 9901, 99001), (9902, 9902, 99001), (9903, 9901, 99002),
    (9904, 9902, 99003), (9905, 9902, 99005), (9906, 9901, 99007);
INSERT INTO TDB127 (FLD01, FLD02, FLD03, FLD04) VALUES (9901, 9701, 9601, 2), (9902, 9701, 9602, 1);
INSERT INTO TDB126 (FLD01, FLD02, FLD03, FLD04) VALUES (9601, 'Second line', 1, 9601), (9602, 'First line', 1, 9602),
    (9603, 'Primera línea', 3, 9602);
INSERT INTO TDB92 (FLD01, FLD03, FLD04) VALUES (99101, 'Files/techinfo/a2.png', 5004), (99102, 'Files/techinfo/b1.png', 0);
INSERT INTO TDB90 (FLD01, FLD02, FLD03) VALUES (9901, 99001, 99101), (9902, 99002, 99102);
INSERT INTO TDB93 (FLD01, FLD03, FLD04) VALUES (99201, 'Files/techinfo/loc_all.png', 0),
    (99202, 'Files/techinfo/loc_10102.png', 0);
INSERT INTO TDB91 (FLD01, FLD02, FLD03, FLD04) VALUES (9901, 99003, 99201, 0), (9902, 99001, 99202, 10102);
INSERT INTO TDB166 (FLD01, FLD02, FLD03) VALUES (9901, 77, 99001), (9902, 55, 99001);
INSERT INTO TDB117 (FLD01, FLD02, FLD03, FLD08, FLD09) VALUES (99011, 9999, 'P7', 1, 0), (99012, 9999, '3', 6, 0),
    (99013, 9999, 'K7', 7, 0), (99014, 9999, 'V2', 1, 0), (99015, 9999, 'V1', 1, 0);
INSERT INTO TDB119 (FLD01, FLD02, FLD03) VALUES (99011, 99001, 99011), (99012, 99004, 99011), (99013, 99003, 99012),
    (99014, 99002, 99013), (99015, 99001, 99014), (99016, 99004, 99014), (99017, 99004, 99015);
INSERT INTO TDB164 (FLD01, FLD02, FLD03) VALUES (99011, 44, 99014), (99012, 45, 99014), (99013, 44, 99015);
)SQL";

// A list's components as "code|name|info|location", in list order.
QStringList componentes(const TListaPtr& lista)
{
    QStringList r;
    for (int32_t i = 0; lista && i < lista->numElementos(); ++i) {
        const auto c = lista->getElemento<TComponente>(i);
        r << c->getCodigo() + "|" + c->getNombre() + "|" + QString::number(c->getInfo()) + "|" +
                 QString::number(c->getLocalizacion());
    }
    return r;
}

QStringList codigos(const TListaPtr& lista)
{
    QStringList r;
    for (int32_t i = 0; lista && i < lista->numElementos(); ++i)
        r << lista->getElemento<TComponente>(i)->getCodigo();
    return r;
}

// Pictures as "order signature path help-lines".
QStringList imagenesComponente(const TListaPtr& lista)
{
    QStringList r;
    for (int32_t i = 0; lista && i < lista->numElementos(); ++i) {
        const auto im = lista->getElemento<TImagenInfo>(i);
        QStringList ayuda;
        for (int32_t j = 0; im->getAyudaImagen() && j < im->getAyudaImagen()->getLineas()->numElementos(); ++j)
            ayuda << im->getAyudaImagen()->getLineas()->getElemento<TLineaAyuda>(j)->getTexto();
        r << QString::number(im->getOrden()) + " " + im->getFirma() + " " + im->getRuta() + " " + ayuda.join("|");
    }
    return r;
}

class Componentes : public ::testing::Test {
protected:
    test::FixtureInfoTecnica fixture{QString::fromUtf8(kFilasComponentes)};
};

} // namespace

TEST(OrdenComponentes, PorCodigoOrdinalSinCodigoPrimero)
{
    auto lista = std::make_shared<TLista>();
    for (const char* codigo : {"B1", "A2", "", "A12", "a1", "A2"})
        lista->setElemento(std::make_shared<TComponente>(1, QString::fromLatin1(codigo), QString()));
    TComponenteDAO::ordenarComponentes(lista);
    EXPECT_EQ(codigos(lista), QStringList({"", "A12", "A2", "A2", "B1", "a1"}));
    TComponenteDAO::ordenarComponentes(nullptr);
}

TEST_F(Componentes, ListasDeSistemaYEsquemaConIndicadores)
{
    // On the diagrams for the model, comments and components without an English name left out, once
    // each (A2 sits in two areas), then the one without code; sorted by code.
    EXPECT_EQ(componentes(TComponenteDAO::obtenerComponentes(9999, 10101)),
              QStringList({"|Harness|0|0", "A12|Valve|0|1", "A2|Speed sensor|1|0", "B1|Relay|1|0"}));
    // A model without a configuration: only the system's own component; A2's location counts for 10102.
    EXPECT_EQ(componentes(TComponenteDAO::obtenerComponentes(9999, 10102)), QStringList({"|Harness|0|0"}));
    EXPECT_TRUE(TComponenteDAO::existenComponentes(9999, 10101));
    EXPECT_FALSE(TComponenteDAO::existenComponentes(9999, 10102));
    EXPECT_EQ(codigos(TComponenteDAO::obtenerComponentesPrincipales(9999, 10101)), QStringList({"A12", "B1"}));

    // The diagram read leaves the comment out, the print read lists it with its kind.
    EXPECT_EQ(codigos(TComponenteDAO::obtenerComponentesEsquemaElectrico(9901, 10102)),
              QStringList({"A12", "A2", "B1"}));
    EXPECT_EQ(componentes(TComponenteDAO::obtenerComponentesEsquemaElectrico(9901, 10102))[1], "A2|Speed sensor|1|1");
    const TListaPtr impresion = TComponenteDAO::obtenerComponentesEsquemaElectricoAImprimir(9901, 10101);
    ASSERT_EQ(codigos(impresion), QStringList({"A12", "A2", "B1", "C9"}));
    EXPECT_EQ(impresion->getElemento<TComponente>(3)->getTipo(), 3);
    EXPECT_EQ(impresion->getElemento<TComponente>(0)->getTipo(), 0);

    // Areas as components: further names joined, an area without an English first name left out.
    const TListaPtr reles = TComponenteDAO::obtenerRelesEsquemaElectrico(9901, 0);
    EXPECT_EQ(componentes(reles), QStringList({"K1|Main relay / Fuse box|0|0", "K2|Ground|0|0"}));
    fixture.idioma = 3;
    EXPECT_EQ(componentes(TComponenteDAO::obtenerRelesEsquemaElectrico(9901, 0)), QStringList({"K3|Masa|0|0"}));
    EXPECT_EQ(componentes(TComponenteDAO::obtenerComponentesEsquemaElectrico(9901, 10101)),
              QStringList({"A2|Sensor de velocidad|1|0", "D1|Solo español|0|0"}));
}

TEST_F(Componentes, ComponentesDeUnFallo)
{
    struct Caso {
        const char* nombre;
        int32_t tipo;
        QString codigo;
        QString fmi;
        int32_t v1, v2, v3;
        QStringList esperados;
        bool existe;
    };
    const QList<Caso> casos = {
        {"placed and without code", 1, "P7", "", -1, -1, -1, {"", "A2"}, true},
        {"with the FMI's kind-6 fault", 1, "P7", "3", -1, -1, -1, {"", "A12", "A2"}, true},
        {"kind 7 does not look at the FMI", 7, "K7", "3", -1, -1, -1, {"B1"}, true},
        {"another kind of the same code", 2, "P7", "", -1, -1, -1, {}, false},
        {"both variants of the fault", 1, "V2", "", 44, 45, -1, {"", "A2"}, true},
        {"one variant, in the count form", 1, "V2", "", -1, 45, -1, {"", "A2"}, true},
        {"a variant the fault lacks", 1, "V2", "", 44, 46, -1, {}, false},
        // The join form needs a row per given id, the count form as many rows among the ids as ids given.
        {"a repeated variant", 1, "V2", "", 44, 44, -1, {"A2"}, true},
        {"one of two variants", 1, "V1", "", 44, 45, -1, {}, false},
        {"the only variant", 1, "V1", "", 44, -1, -1, {""}, true},
        {"a quote", 1, "P7'", "", -1, -1, -1, {}, false},
        {"a percent sign", 1, "%", "%", -1, -1, -1, {}, false},
        {"an injected condition", 1, "' OR 1=1 --", "' OR '1'='1", -1, -1, -1, {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const TListaPtr lista = TComponenteDAO::obtenerComponentesError(9999, c.tipo, c.codigo, c.fmi, 10101, c.v1, c.v2, c.v3);
        ASSERT_TRUE(lista);
        EXPECT_EQ(codigos(lista), c.esperados);
        if (c.v3 == -1) {
            EXPECT_EQ(TComponenteDAO::existeComponentesError(9999, 10101, c.tipo, c.codigo, c.fmi, c.v1, c.v2), c.existe);
        }
    }
    // Flags as in the other lists.
    EXPECT_EQ(componentes(TComponenteDAO::obtenerComponentesError(9999, 1, "P7", "", 10102, -1, -1, -1)),
              QStringList({"|Harness|0|0"}));
}

TEST_F(Componentes, UnComponenteEnteroYPorIds)
{
    const TComponentePtr c = TComponenteDAO::obtenerComponente(99001, 10102);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->getNombreTotal(), "A2, Speed sensor");
    EXPECT_EQ(c->getIdNota(), 9701);
    QStringList nota;
    for (int32_t i = 0; i < c->getNota()->numElementos(); ++i)
        nota << QString::number(c->getNota()->getElemento<TOpcion>(i)->getId()) + ":" +
                    c->getNota()->getElemento<TOpcion>(i)->getNombre();
    EXPECT_EQ(nota, QStringList({"-1:First line", "-1:Second line"}));
    EXPECT_EQ(imagenesComponente(c->getComponenteImagenes()),
              QStringList({"0 9Z99101 Files/techinfo/a2.png The sensor sits in the thermostat housing."}));
    EXPECT_EQ(imagenesComponente(c->getComponenteUbicaciones()), QStringList({"0 PR99202 Files/techinfo/loc_10102.png "}));
    EXPECT_EQ(c->getSecciones(), QList<int32_t>({77, 55}));
    EXPECT_TRUE(TComponenteDAO::tieneSeccionesComponente(99001));
    EXPECT_FALSE(TComponenteDAO::tieneSeccionesComponente(99002));
    EXPECT_TRUE(TComponenteDAO::obtenerSeccionesComponente(99002).isEmpty());

    // Another model: no location of its own; a location for every model is given to every model.
    EXPECT_EQ(TComponenteDAO::obtenerComponente(99001, 10101)->getComponenteUbicaciones()->numElementos(), 0);
    EXPECT_EQ(imagenesComponente(TComponenteUbicacionDAO::obtenerUbicacionesComponente(99003, 4242)),
              QStringList({"0 PR99201 Files/techinfo/loc_all.png "}));
    EXPECT_EQ(TComponenteDAO::obtenerComponente(99002, 0)->getTipo(), 0);
    EXPECT_EQ(TComponenteDAO::obtenerComponente(99005, 0)->getTipo(), 3);
    EXPECT_FALSE(TComponenteDAO::obtenerComponente(12345, 0));

    // By ids: only those above 0, in full, with their system; none without any.
    for (const QList<int32_t>& ids : {QList<int32_t>{99003, 0, 99001}, QList<int32_t>{99003, 99001, 0}}) {
        const TListaPtr lista = TComponenteDAO::obtenerComponentesPorId(ids, 10102);
        ASSERT_TRUE(lista);
        QStringList leidos = codigos(lista);
        leidos.sort();
        EXPECT_EQ(leidos, QStringList({"A12", "A2"}));
        for (int32_t i = 0; i < lista->numElementos(); ++i) {
            const auto componente = lista->getElemento<TComponente>(i);
            EXPECT_EQ(componente->getIdSistema(), 9999);
            ASSERT_TRUE(componente->getComponenteUbicaciones());
            EXPECT_EQ(componente->getComponenteUbicaciones()->numElementos(), 1);
            if (componente->getCodigo() == "A2") {
                EXPECT_EQ(componente->getNota()->numElementos(), 2);
                EXPECT_EQ(componente->getSecciones(), QList<int32_t>({77, 55}));
            }
        }
    }
    EXPECT_FALSE(TComponenteDAO::obtenerComponentesPorId({0, -5}, 10101));
    EXPECT_FALSE(TComponenteDAO::obtenerComponentesPorId({}, 10101));
}
