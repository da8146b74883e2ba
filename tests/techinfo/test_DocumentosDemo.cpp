// The bulletins, manual codes, symptoms, repair times and service plan of the demo installation, read
// as the screens read them, in English and Spanish.
#include "FixtureInfoTecnica.h"

#include "foundation/types/ErrorDiagnosis.h"
#include "reports/informe/TiempoReparacion.h"
#include "techinfo/data/DocumentoDAO.h"
#include "techinfo/data/PasoSintomatologia.h"
#include "techinfo/data/Sintomatologia.h"
#include "techinfo/data/Unit_ErrorDiagnosisDAO.h"
#include "techinfo/data/Unit_ServicioDAO.h"
#include "techinfo/data/Unit_SintomatologiaDAO.h"

#include <gtest/gtest.h>

using namespace korvex;

namespace {

// Walks the tree depth first and appends one line to r per node, the parent before its children
// and siblings in stored order. Two spaces per level make the nesting comparable as plain text: a
// node at nivel 3 starts with six spaces.
void lineasDemo(const TNodoPtr& nodo, int nivel, QStringList& r)
{
    QString texto = QString(nivel * 2, QLatin1Char(' '));
    // A value that matches the first cast never reaches the second. A node whose value is null or
    // of neither type still gets its line, holding only the indentation, so it shows up in the
    // comparison.
    if (auto s = std::dynamic_pointer_cast<TSintomatologia>(nodo->getValue()))
        texto += s->getNombreCompleto();
    else if (auto o = std::dynamic_pointer_cast<TOpcion>(nodo->getValue()))
        texto += o->getNombre();
    r << texto;
    for (int32_t i = 0; i < nodo->countChild(); ++i)
        lineasDemo(nodo->getChild(i), nivel + 1, r);
}

// Level 0 is the node passed in, so the expected lists below begin with the root's own text,
// unindented.
QStringList arbolDemo(const TNodoPtr& nodo)
{
    QStringList r;
    lineasDemo(nodo, 0, r);
    return r;
}

} // namespace

TEST(DocumentosDemo, BoletinesDelH500)
{
    test::FixtureInfoTecnica fixture{QString()};
    auto dao = TDocumentoDAO::crear();
    EXPECT_TRUE(dao->existenComunicadoTecnicoKorvex(101, 1011, 10101));
    auto raiz = std::make_shared<TNodo>();
    // The search fills the node it is given, root value included. The assertion stops the test
    // here if nothing was found, before the tree is compared.
    ASSERT_EQ(dao->searchComunicadoTecnicoModeloKorvex(raiz, 101, 1011, 10101), 1);
    // The comparison is sensitive to order as well as content. At each level the bulletins come
    // before the next, narrower branch: TB-0101 precedes H-Series, and TB-0102 precedes H500.
    EXPECT_EQ(arbolDemo(raiz), QStringList({"Halvorsen", "  TB-0101 Halvorsen service intervals", "  H-Series",
                                            "    TB-0102 H-Series cab tilt pump", "    H500",
                                            "      TB-0103 H500 AdBlue heater relay", "      ABS, ABS",
                                            "        GAL-0001 Gallery of page elements",
                                            "        GAL-0002 Report page header",
                                            "        TB-0001 Air brake modulator: warning lamp at rest",
                                            "        TB-0104 ABS sensor cable routing"}));
    EXPECT_TRUE(dao->existeDocumentoAyudaDiagnosisManual(50003));
    EXPECT_TRUE(dao->existeDocumentoAyudaDiagnosisManualKorvex(50003));
    // The result is a number rather than a yes or no: with the other arguments equal, model 10101
    // gives 1 and 10102 gives 2.
    EXPECT_EQ(dao->existeDocumentoTroubleShooting(3003, 1, "1001", 10101), 1);
    EXPECT_EQ(dao->existeDocumentoTroubleShooting(3003, 1, "1001", 10102), 2);
    ASSERT_NE(dao->getNotaTecnicaById(8410), nullptr);
    EXPECT_EQ(dao->getNotaTecnicaById(8410)->getNombre(), "Oil filter with bypass valve");

    // From here the same dao must return Spanish titles, so the language has to take effect on
    // reads made after the dao was created.
    fixture.idioma = 3;
    auto es = std::make_shared<TNodo>();
    // Searching by make alone yields just the make and its own bulletin, without the series and
    // model branches seen above.
    ASSERT_EQ(dao->searchComunicadoTecnicoMarca(es, 101, true), 1);
    EXPECT_EQ(arbolDemo(es), QStringList({"Halvorsen", "  TB-0101 Intervalos de servicio Halvorsen"}));
}

TEST(DocumentosDemo, CodigosManualesSintomasTiemposYPlan)
{
    test::FixtureInfoTecnica fixture{QString()};
    TListaPtr fallos = TErrorDiagnosisDAO::obtenerErroresDiagnosis(50003, "12", "4", -1);
    ASSERT_NE(fallos, nullptr);
    QStringList f;
    for (int32_t i = 0; i < fallos->numElementos(); ++i)
        f << fallos->getElemento<TErrorDiagnosis>(i)->getText();
    EXPECT_EQ(f.size(), 3);
    ASSERT_NE(TErrorDiagnosisDAO::obtenerErroresDiagnosis(50003, "15", "", -1), nullptr);
    EXPECT_EQ(TErrorDiagnosisDAO::obtenerErroresDiagnosis(50003, "15", "", -1)->numElementos(), 1);

    auto sintomas = std::make_shared<TNodo>();
    ASSERT_EQ(TSintomatologiaDAO::obtenerSintomatologiaModelo(sintomas, 10101), 1);
    // Symptoms directly under the model carry no prefix, while those below a system are preceded
    // by its name. Characters such as <, & and quotes must arrive unescaped, and the two spellings
    // of the pressure-loss symptom stay separate entries.
    EXPECT_EQ(arbolDemo(sintomas),
              QStringList({"H500", "  Engine cranks but does not start", "  Warning lamps stay on", "  Brakes",
                           "    Brakes, Vehicle pulls to one side when braking", "    ABS",
                           "      ABS, ABS lamp flashes while driving",
                           "      ABS, Lamp \"STOP\" lit while driving",
                           "      ABS, Noise <b> & \"knock\" at the axle </>", "      ABS, PERDIDA de PRESION al frenar",
                           QString::fromUtf8("      ABS, Pérdida de presión en el circuito"),
                           "      ABS, Wheel speed sensor test"}));
    auto documentos = TDocumentoDAO::crear();
    // The hyperlinks of symptom 5702 are read first and handed to the step query, together with
    // the document DAO.
    TListaPtr pasos = TPasoSintomatologiaDAO::obtenerPasosSintomatologia(
        5702, 10101, TPasoSintomatologiaDAO::obtenerHipervinculosSintomatologia(5702), *documentos);
    ASSERT_NE(pasos, nullptr);
    QStringList p;
    for (int32_t i = 0; i < pasos->numElementos(); ++i) {
        auto paso = pasos->getElemento<TPasoSintomatologia>(i);
        // Code and name are substituted in a single call, then each further arg fills the lowest
        // marker left. A null list prints -1 and an empty one 0, so the two cases stay distinct; a
        // step without a section prints 0.
        p << QStringLiteral("%1 %2 pictures %3 components %4 bulletins %5 section %6")
                 .arg(paso->getCodigo(), paso->getNombre())
                 .arg(paso->getListaImagenes() ? paso->getListaImagenes()->numElementos() : -1)
                 .arg(paso->getListaComponentes() ? paso->getListaComponentes()->numElementos() : -1)
                 .arg(paso->getListaDocumentos() ? paso->getListaDocumentos()->numElementos() : -1)
                 .arg(paso->getSeccion() ? paso->getSeccion()->getId() : 0);
    }
    // Step A has two pictures, one component and a null bulletin list, hence -1. Step D has an
    // empty picture list, hence 0, but a null component list.
    EXPECT_EQ(p, QStringList({"A Check the battery voltage pictures 2 components 1 bulletins -1 section 0",
                              "B Check the fuel supply pictures 0 components 1 bulletins 1 section 0",
                              "C Check the wheel speed sensors pictures 1 components 2 bulletins -1 section 5811",
                              "D Read the fault codes pictures 0 components -1 bulletins 1 section 0"}));

    TListaPtr tiempos = TTiempoReparacionDAO::obtenerTiemposReparacion(10101, 1);
    ASSERT_NE(tiempos, nullptr);
    // Fatal on a mismatch, because element 0 is read next.
    ASSERT_EQ(tiempos->numElementos(), 2);
    auto t = tiempos->getElemento<TTiempoReparacion>(0);
    EXPECT_EQ(t->getNombre() + " " + t->getTiempo(), "Replace wheel speed sensor 1.5");
    EXPECT_EQ(t->getNota()->numElementos(), 2);

    // The DAO is a temporary that ends with this statement; the returned list is held by its own
    // shared pointer and outlives it.
    TListaPtr tipos = tipoServicioDAO().obtenerTiposServicioMotorizacion(1);
    ASSERT_NE(tipos, nullptr);
    EXPECT_EQ(tipos->numElementos(), 2);
    TListaPtr servicios = servicioDAO().obtenerServiciosMotorizacion(1, 5201, 5301, 5401);
    ASSERT_NE(servicios, nullptr);
    EXPECT_EQ(servicios->numElementos(), 2);
    // The same four ids that select the services, plus 5102, lead to note 8410, the oil filter
    // note read by id in the bulletin test.
    EXPECT_EQ(servicioDAO().obtenerNotaTecnicaServicio(1, 5201, 5301, 5401, 5102), 8410);
}
