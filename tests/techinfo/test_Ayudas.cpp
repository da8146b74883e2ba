// The help texts read from an installation built by the installation builder (real SQLite, the
// installation's own cipher): helps by id, with measurement pictures, by paragraph, of a system action
// and model, of a fault code and of a troubleshooting step, and the help service over the selection
// and the current action.
#include "FixtureInfoTecnica.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/FComunicacion.h"
#include "foundation/types/ImagenInfo.h"
#include "foundation/types/Sistema.h"
#include "techinfo/data/HipervinculoSintoma.h"
#include "techinfo/data/LineaAyuda.h"
#include "techinfo/data/Unit_AyudaDAO.h"
#include "techinfo/data/Unit_GestionAyuda.h"

#include "../catalogue/ComunicacionFalsa.h"

#include <gtest/gtest.h>

using namespace korvex;

namespace {

// Paragraphs 9101 (heading) to 9108, texts in English (1) and Spanish (3); 9103 only in Spanish.
// Helps: 9001 = 9101, 9102 (stored in reverse position order); 9002 = 9103; 9003 = 9105 (the help of
// picture 9901); 9004 = 9104 (the model help of action 99001). Measurement 99001 has pictures 9902 then
// 9901. Actions of system 9999: 99001 general help 9001 with picture 9901 and the model help for model
// 10101; 99002 help 9002 (no English paragraph) with picture 9902; 99003 nothing.
// Faults of system 9999: P1 (kind 1) and K7 (kind 7) help 9501; FMI 3 (kind 6) help 9502; V1 help 9501
// only with variant 44; Z0 without help but with a type-2 component; Z1 nothing.
const char* const kFilas = R"SQL(
INSERT INTO TDB129 (FLD01, FLD03) VALUES (9101, 1), (9102, 0), (9103, 0), (9104, 0), (9105, 2), (9106, 0),
    (9107, 0);
INSERT INTO TDB72 (FLD01, FLD02, FLD03, FLD04) VALUES
    (990001, 'Checking the sensor', 9101, 1), (990002, 'Comprobación del sensor', 9101, 3),
    (990003, 'Measure the resistance. ', 9102, 1), (990004, 'Mida la resistencia.', 9102, 3),
    (990005, 'Solo en español', 9103, 3),
    (990006, 'Help of model H500', 9104, 1),
    (990007, 'Picture help', 9105, 1),
    (990008, 'Check the wiring', 9106, 1),
    (990009, 'Voltage below normal', 9107, 1);
INSERT INTO TDB128 (FLD01, FLD02, FLD03, FLD04) VALUES
    (99102, 9001, 9102, 2), (99101, 9001, 9101, 1), (99103, 9002, 9103, 1), (99104, 9003, 9105, 1),
    (99105, 9004, 9104, 1);
INSERT INTO TDB86 (FLD01, FLD03, FLD04) VALUES (9901, 'Files/techinfo/Sensor.png', 9003),
    (9902, 'Files/techinfo/plug.png', 0);
INSERT INTO TDB216 (FLD01, FLD02, FLD03, FLD04) VALUES (9901, 99001, 9901, 2), (9902, 99001, 9902, 1);
INSERT INTO TDB14 (FLD01, FLD02, FLD03, FLD05) VALUES (99001, 9999, 8, 9001), (99002, 9999, 9, 9002),
    (99003, 9999, 10, 0);
INSERT INTO TDB115 (FLD01, FLD02, FLD03) VALUES (9901, 99001, 9901), (9902, 99002, 9902);
INSERT INTO TDB116 (FLD01, FLD02, FLD03, FLD04) VALUES (9901, 99001, 10101, 9004);
INSERT INTO TDB117 (FLD01, FLD02, FLD03, FLD06, FLD08, FLD09) VALUES
    (99001, 9999, 'P1', 9501, 1, 0), (99002, 9999, '3', 9502, 6, 0), (99003, 9999, 'K7', 9501, 7, 0),
    (99004, 9999, 'V1', 9501, 1, 0), (99005, 9999, 'Z0', 0, 1, 0), (99006, 9999, 'Z1', 0, 1, 0);
INSERT INTO TDB131 (FLD01, FLD02, FLD03, FLD04) VALUES (9901, 9501, 9106, 1), (9902, 9502, 9107, 1);
INSERT INTO TDB164 (FLD01, FLD02, FLD03) VALUES (99001, 44, 99004);
INSERT INTO TDB87 (FLD01, FLD02, FLD03, FLD08) VALUES (99001, '', 9999, 2);
INSERT INTO TDB119 (FLD01, FLD02, FLD03) VALUES (99001, 99001, 99005);
)SQL";

// The lines of a help as "type:text", one per line.
QStringList lineas(const TAyudaPtr& ayuda)
{
    QStringList r;
    if (!ayuda)
        return r;
    for (int32_t i = 0; i < ayuda->getLineas()->numElementos(); ++i) {
        const auto l = ayuda->getLineas()->getElemento<TLineaAyuda>(i);
        r << QString::number(l->getTipo()) + ":" + l->getTexto();
    }
    return r;
}

// The pictures as "signature path help-lines".
QStringList imagenes(const TListaPtr& lista)
{
    QStringList r;
    for (int32_t i = 0; lista && i < lista->numElementos(); ++i) {
        const auto im = lista->getElemento<TImagenInfo>(i);
        r << im->getFirma() + " " + im->getRuta() + " " + lineas(im->getAyudaImagen()).join("|");
    }
    return r;
}

class Ayudas : public ::testing::Test {
protected:
    test::FixtureInfoTecnica fixture{QString::fromUtf8(kFilas)};
};

} // namespace

TEST_F(Ayudas, AyudasPorIdParrafoYMedida)
{
    // Lines in position order, texts deciphered, the trailing blank kept (renderers trim).
    const TAyudaPtr ayuda = TAyudaDAO::obtenerAyuda(9001);
    ASSERT_TRUE(ayuda);
    EXPECT_EQ(ayuda->getId(), 9001);
    EXPECT_EQ(lineas(ayuda), QStringList({"1:Checking the sensor", "0:Measure the resistance. "}));
    EXPECT_EQ(ayuda->getImagenes()->numElementos(), 0);

    // No paragraph in the language: none, even with pictures of the measurement.
    EXPECT_FALSE(TAyudaDAO::obtenerAyuda(9002));
    EXPECT_FALSE(TAyudaDAO::obtenerAyudaConImagenes(9002, 99001));
    fixture.idioma = 3;
    EXPECT_EQ(lineas(TAyudaDAO::obtenerAyuda(9002)), QStringList({"0:Solo en español"}));
    fixture.idioma = 1;

    // With paragraphs: the measurement's pictures in their order, a picture's own help attached.
    const TAyudaPtr conImagenes = TAyudaDAO::obtenerAyudaConImagenes(9001, 99001);
    ASSERT_TRUE(conImagenes);
    EXPECT_EQ(imagenes(conImagenes->getImagenes()),
              QStringList({"DM9902 Files/techinfo/plug.png ", "DM9901 Files/techinfo/Sensor.png 2:Picture help"}));
    EXPECT_EQ(imagenes(TAyudaDAO::obtenerImagenesAyuda(99001)), imagenes(conImagenes->getImagenes()));
    // A measurement without pictures: an empty list, not none.
    const TListaPtr sinImagenes = TAyudaDAO::obtenerImagenesAyuda(12345);
    ASSERT_TRUE(sinImagenes);
    EXPECT_EQ(sinImagenes->numElementos(), 0);

    const TAyudaPtr texto = TAyudaDAO::obtenerAyudaTexto(9104);
    ASSERT_TRUE(texto);
    EXPECT_EQ(texto->getId(), 9104);
    EXPECT_EQ(lineas(texto), QStringList({"0:Help of model H500"}));
    EXPECT_FALSE(TAyudaDAO::obtenerAyudaTexto(9103));
}

TEST_F(Ayudas, AyudaDeUnaAccionDelSistema)
{
    const struct {
        const char* caso;
        int32_t modelo;
        int32_t accion;
        bool existe;
        int32_t id; // -2: none
        QStringList lineas;
        QStringList imagenes;
    } casos[] = {
        {"model help wins and has no pictures", 10101, 99001, true, 9104, {"0:Help of model H500"}, {}},
        {"general help with the action's pictures", 10102, 99001, true, 9101,
         {"1:Checking the sensor", "0:Measure the resistance. "},
         {"DM9901 Files/techinfo/Sensor.png 2:Picture help"}},
        {"pictures but no paragraph: help exists, none is read", 10101, 99002, true, -2, {}, {}},
        {"nothing", 10101, 99003, false, -2, {}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(TAyudaDAO::existeAyudaSistemaModelo(c.modelo, c.accion), c.existe);
        const TAyudaPtr a = TAyudaDAO::obtenerAyudaSistemaModelo(c.modelo, c.accion);
        if (c.id == -2) {
            EXPECT_FALSE(a);
            continue;
        }
        ASSERT_TRUE(a);
        EXPECT_EQ(a->getId(), c.id);
        EXPECT_EQ(lineas(a), c.lineas);
        EXPECT_EQ(imagenes(a->getImagenes()), c.imagenes);
    }
    EXPECT_EQ(imagenes(TAyudaDAO::obtenerImagenesSistema(99002)), QStringList({"DM9902 Files/techinfo/plug.png "}));
}

TEST_F(Ayudas, AyudaDeUnCodigoDeError)
{
    const QString salto = QStringLiteral("0:\r\n");
    const struct {
        const char* caso;
        int32_t tipo;
        const char* codigo;
        const char* fmi;
        int32_t vA, vB, vC;
        QStringList lineas;
        bool existe;
    } casos[] = {
        {"nothing found", 1, "NONE", "", -1, -1, -1, {}, false},
        {"code only", 1, "P1", "", -1, -1, -1, {"0:Check the wiring"}, true},
        {"code and FMI", 1, "P1", "3", -1, -1, -1, {"0:Check the wiring", salto, "0:Voltage below normal"}, true},
        {"FMI only: the break still before it", 1, "NONE", "3", -1, -1, -1, {salto, "0:Voltage below normal"}, true},
        {"FMI without rows: no break", 1, "P1", "99", -1, -1, -1, {"0:Check the wiring"}, true},
        {"kind 7 never reads the FMI", 7, "K7", "3", -1, -1, -1, {"0:Check the wiring"}, true},
        {"kind 7 with the FMI alone", 7, "NONE", "3", -1, -1, -1, {}, false},
        {"no variant condition", 1, "V1", "", -1, -1, -1, {"0:Check the wiring"}, true},
        {"linked variant", 1, "V1", "", 44, -1, -1, {"0:Check the wiring"}, true},
        {"another variant", 1, "V1", "", 45, -1, -1, {}, false},
        {"every variant given must be linked", 1, "V1", "", 44, 45, -1, {}, false},
        {"no help but a type-2 component", 1, "Z0", "", -1, -1, -1, {}, true},
        {"no help, no component", 1, "Z1", "", -1, -1, -1, {}, false},
        {"quote", 1, "P1'", "", -1, -1, -1, {}, false},
        {"percent", 1, "%", "%", -1, -1, -1, {}, false},
        {"injection", 1, "' OR 1=1 --", "' OR 1=1 --", -1, -1, -1, {}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const TAyudaPtr a = TAyudaDAO::obtenerAyudaError(9999, c.tipo, QString::fromUtf8(c.codigo),
                                                         QString::fromUtf8(c.fmi), c.vA, c.vB, c.vC);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->getId(), -1);
        EXPECT_EQ(lineas(a), c.lineas);
        EXPECT_EQ(TAyudaDAO::existeAyudaError(9999, 10101, c.tipo, QString::fromUtf8(c.codigo),
                                              QString::fromUtf8(c.fmi), c.vA, c.vB, c.vC),
                  c.existe);
    }
    // The searches changed nothing: the fault rows are all still there.
    EXPECT_EQ(lineas(TAyudaDAO::obtenerAyudaError(9999, 1, "P1", "", -1, -1, -1)), QStringList({"0:Check the wiring"}));
}

TEST_F(Ayudas, AyudaDeUnPasoConSusEnlaces)
{
    const auto enlace = [](int32_t id, int32_t origen, int32_t linea) {
        auto h = std::make_shared<THipervinculoSintoma>(id);
        h->setIdPasoOrigen(origen);
        h->setIdLineaAyuda(linea);
        return h;
    };
    auto enlaces = std::make_shared<TLista>();
    enlaces->setElemento(enlace(1, 6, 99101)); // another origin step
    enlaces->setElemento(enlace(2, 5, 99101)); // the first that matches
    enlaces->setElemento(enlace(3, 5, 99101));
    enlaces->setElemento(enlace(4, 5, 12345)); // no such line
    const TAyudaPtr a = TAyudaDAO::obtenerAyudaPaso(9001, 5, enlaces);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getId(), 9001);
    ASSERT_EQ(a->getLineas()->numElementos(), 2);
    const auto primera = a->getLineas()->getElemento<TLineaAyuda>(0);
    const auto segunda = a->getLineas()->getElemento<TLineaAyuda>(1);
    EXPECT_EQ(primera->getId(), 99101);
    EXPECT_EQ(segunda->getId(), 99102);
    ASSERT_TRUE(primera->getHipervinculoSintoma());
    EXPECT_EQ(primera->getHipervinculoSintoma()->getId(), 2);
    EXPECT_FALSE(segunda->getHipervinculoSintoma());
    EXPECT_FALSE(TAyudaDAO::obtenerAyudaPaso(9002, 5, enlaces));
}

TEST_F(Ayudas, ElServicioTomaElModeloYLaAccionActual)
{
    auto comunicacion = std::make_shared<test::ComunicacionFalsa>();
    fixture.singletons().comunicacion(comunicacion);
    iniciarGestionSeleccion(10);
    fixture.singletons().alFinal([] { establecerGestionSeleccion(nullptr); });
    TGestionAyuda servicio;

    // Nothing selected: no help, whatever the action.
    const auto accion = std::make_shared<TAccion>(8, QStringLiteral("Live values"));
    accion->setIdSistemaAccion(99001);
    comunicacion->setAccion(accion);
    EXPECT_FALSE(servicio.existeAyudaAccion());
    EXPECT_FALSE(servicio.obtenerAyudaAccion());
    EXPECT_FALSE(servicio.existeAyudaError(1, "P1", "", -1, -1, -1));

    auto den = std::make_shared<TDenominacionComercial>(50001, QStringLiteral("EMS"));
    den->setModelo(10101);
    den->setSistema(std::make_shared<TSistema>(9999, QStringLiteral("Engine")));
    gestionSeleccion()->seleccionarDenComercial(den, -1, false);
    // (Choosing a trade name forgets the current action.)
    comunicacion->setAccion(accion);
    EXPECT_TRUE(servicio.existeAyudaAccion());
    EXPECT_EQ(lineas(servicio.obtenerAyudaAccion()), QStringList({"0:Help of model H500"}));
    EXPECT_EQ(imagenes(servicio.obtenerImagenesAccion()), QStringList({"DM9901 Files/techinfo/Sensor.png 2:Picture help"}));
    EXPECT_TRUE(servicio.existeAyudaError(1, "P1", "", -1, -1, -1));
    EXPECT_FALSE(servicio.existeAyudaError(1, "Z1", "", -1, -1, -1));

    // The action with pictures only: help is offered, none is read.
    accion->setIdSistemaAccion(99002);
    EXPECT_TRUE(servicio.existeAyudaAccion());
    EXPECT_FALSE(servicio.obtenerAyudaAccion());
    // The measurement help without a paragraph in the language is none, pictures or not.
    EXPECT_FALSE(servicio.obtenerAyuda(9002, 99001));

    comunicacion->setAccion(nullptr);
    EXPECT_FALSE(servicio.existeAyudaAccion());
    EXPECT_FALSE(servicio.obtenerImagenesAccion());
}

TEST(AyudasDemo, LaInstalacionDeDemostracionTraeSusAyudas)
{
    test::FixtureInfoTecnica demo{QString()};
    const QString salto = QStringLiteral("0:\r\n");
    for (int32_t idioma : {1, 3}) {
        SCOPED_TRACE(idioma);
        demo.idioma = idioma;
        // The engine control's live data: the H500's own help, the general help with two pictures for
        // another model.
        EXPECT_TRUE(TAyudaDAO::existeAyudaSistemaModelo(10101, 1004));
        const TAyudaPtr h500 = TAyudaDAO::obtenerAyudaSistemaModelo(10101, 1004);
        ASSERT_TRUE(h500);
        EXPECT_EQ(h500->getLineas()->numElementos(), 2);
        EXPECT_EQ(h500->getImagenes()->numElementos(), 0);
        const TAyudaPtr general = TAyudaDAO::obtenerAyudaSistemaModelo(10102, 1004);
        ASSERT_TRUE(general);
        EXPECT_EQ(imagenes(general->getImagenes()),
                  QStringList({"DM5101 techinfo/live_data_plug.png ",
                               "DM5102 techinfo/live_data_location.png "}));
        // The coolant temperature: two pictures, the second with its own help.
        const TAyudaPtr medida = TAyudaDAO::obtenerAyudaConImagenes(5003, 63024);
        ASSERT_TRUE(medida);
        ASSERT_EQ(medida->getImagenes()->numElementos(), 2);
        EXPECT_FALSE(medida->getImagenes()->getElemento<TImagenInfo>(0)->getAyudaImagen());
        EXPECT_TRUE(medida->getImagenes()->getElemento<TImagenInfo>(1)->getAyudaImagen());
        // The fault help of code 110 with FMI 3: its line, the break, the two FMI lines.
        const QStringList falla = lineas(TAyudaDAO::obtenerAyudaError(3301, 1, "110", "3", -1, -1, -1));
        ASSERT_EQ(falla.size(), 4);
        EXPECT_EQ(falla.at(1), salto);
        EXPECT_TRUE(TAyudaDAO::existeAyudaError(3301, 10101, 1, "110", "", -1, -1, -1));
    }
    demo.idioma = 1;
    EXPECT_EQ(lineas(TAyudaDAO::obtenerAyudaError(3301, 1, "110", "3", -1, -1, -1)),
              QStringList({"0:Check the plug of the air mass sensor and its wiring for damage.", "0:\r\n",
                           "0:FMI 3: voltage above normal or shorted to high.",
                           "0:Unplug the sensor and measure the supply voltage."}));
}
