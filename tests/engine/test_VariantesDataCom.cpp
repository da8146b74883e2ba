// The variants of a system as the session engine decides them: the engine started as the control starts
// it on the demo installation, with the runtime's recorder build in place of the runtime, so that every
// call the engine makes to the runtime is read back in order.
#include "MotorPrueba.h"

using namespace korvex;

namespace {

// The name is built from the id, so id 401 gives "V401". In these tests tipo 1 goes with firmware
// variants, 2 with content and 3 with edition.
TVarianteDataComPtr varianteVD(int32_t id, int32_t tipo, const QByteArray& codigo, const QByteArray& direcciones)
{
    auto v = std::make_shared<TVarianteDataCom>(id, QStringLiteral("V%1").arg(id));
    v->setTipo(tipo);
    v->setCodigo(codigo);
    v->setCadenaDirecciones(direcciones);
    return v;
}

// An empty vector gives an empty list, not a null pointer, so rows without variants still hand the
// engine a list.
TListaPtr listaVD(const std::vector<TVarianteDataComPtr>& vs)
{
    auto l = std::make_shared<TLista>();
    for (const auto& v : vs)
        l->setElemento(v);
    return l;
}

// One recorded call per line in a single string, so that a failed comparison prints as a line by
// line difference. Order counts, and an empty recording becomes an empty string.
std::string textoVariantes(const QStringList& l)
{
    return l.join("\n").toStdString();
}

// The calls of the main form that the variant decision makes.
QStringList menus(const QStringList& llamadas)
{
    QStringList r;
    // Other calls recorded by the form are dropped by prefix; those kept stay in call order.
    for (const QString& l : llamadas)
        if (l.startsWith("mostrarMenu") || l.startsWith("gestionarVariantes"))
            r << l;
    return r;
}

// Each entry is the runtime function, the text and its length, so an empty text ends in "||0". The
// order is part of the expectation: content before edition, and addresses before code within each.
// No firmware text is among them.
const QStringList kVacios = {"setCadenaDeDireccionesContenido||0", "setCodigoVarianteContenido||0",
                             "setCadenaDeDireccionesEdicion||0", "setCodigoVarianteEdicion||0"};

} // namespace

// The three flags alone fix the system type: none gives 1, firmware 2, content 3, firmware with
// content 4, edition 5, content with edition 6, firmware with edition 7, all three 8. The result
// is 0 for types 1 and 2 and -2 as soon as content or edition takes part. The lists and the
// overview flag decide what is applied, which menu opens and whether the connection runs.
TEST(VariantesDataCom, TheDecisionTableInsideAndOutsideAnOverview)
{
    const TVarianteDataComPtr c1 = varianteVD(401, 2, "100", "00,01");
    const TVarianteDataComPtr c2 = varianteVD(402, 2, "200", "00,02");
    const TVarianteDataComPtr e1 = varianteVD(406, 3, "1", "E1");
    const TVarianteDataComPtr e2 = varianteVD(407, 3, "2", "E2");
    // The last field is the text's length: "00,01" has 5 characters and "100" has 3.
    const QStringList aplicaC1 = {"setCadenaDeDireccionesContenido|00,01|5", "setCodigoVarianteContenido|100|3"};
    const QStringList aplicaE1 = {"setCadenaDeDireccionesEdicion|E1|2", "setCodigoVarianteEdicion|1|1"};
    struct Caso {
        const char* nombre;
        bool f, c, e;
        std::vector<TVarianteDataComPtr> contenido, edicion;
        bool overview;
        // What the form answers when asked about the edition menu. With two editions outside an
        // overview, true opens the menu and false takes the silent path; in the other rows it
        // changes nothing.
        bool menuEdicion;
        int32_t tipo;
        int32_t resultado;
        // Follows the firmware flag in every row, whatever the lists hold.
        bool informacion;
        // True only in an overview where a list holds more than one variant and its first is taken
        // without asking. One edition in an overview leaves it false.
        bool contenidoEdicion;
        QStringList runtime; // after the four empty texts
        QStringList menus;
        // Compared by pointer, so the engine must keep the very object from the list; null means
        // nothing of that kind was applied.
        TVarianteDataComPtr contenidoAplicado, edicionAplicada;
        bool conecta; // the variant connection ran (the failed identification shows error 7)
    };
    // When both kinds are present the edition is settled first. One content with two editions
    // applies nothing yet and opens the edition menu; two contents with one edition send e1 and
    // then open the content menu; one of each sends e1, then c1, and connects. The connection runs
    // only outside an overview with no choice left open.
    const std::vector<Caso> casos = {
        {"firmware only", true, false, false, {}, {}, false, true, 2, 0, true, false, {}, {}, nullptr, nullptr, false},
        {"none", false, false, false, {}, {}, false, true, 1, 0, false, false, {}, {}, nullptr, nullptr, false},
        {"two contents", false, true, false, {c1, c2}, {}, false, true, 3, -2, false, false, {},
         {"mostrarMenuVariantes(obj, false)"}, nullptr, nullptr, false},
        {"one content", false, true, false, {c1}, {}, false, true, 3, -2, false, false, aplicaC1, {}, c1, nullptr,
         true},
        {"two contents, overview", false, true, false, {c1, c2}, {}, true, true, 3, -2, false, true, aplicaC1, {},
         c1, nullptr, false},
        {"firmware and one content", true, true, false, {c1}, {}, false, true, 4, -2, true, false, aplicaC1, {}, c1,
         nullptr, true},
        {"one edition", false, false, true, {}, {e1}, false, true, 5, -2, false, false, aplicaE1, {}, nullptr, e1,
         true},
        {"two editions, menu", false, false, true, {}, {e1, e2}, false, true, 5, -2, false, false, {},
         {"mostrarMenuVariantesEdicion(nil)"}, nullptr, nullptr, false},
        {"two editions, silent", false, false, true, {}, {e1, e2}, false, false, 5, -2, false, false, {},
         {"gestionarVariantesModoSilencioso(nil)"}, nullptr, nullptr, false},
        {"two editions, overview", false, false, true, {}, {e1, e2}, true, true, 5, -2, false, true, aplicaE1, {},
         nullptr, e1, false},
        {"content and two editions", false, true, true, {c1}, {e1, e2}, false, true, 6, -2, false, false, {},
         {"mostrarMenuVariantesEdicion(obj)"}, nullptr, nullptr, false},
        {"two contents and one edition", false, true, true, {c1, c2}, {e1}, false, true, 6, -2, false, false,
         aplicaE1, {"mostrarMenuVariantes(obj, false)"}, nullptr, e1, false},
        {"one content and one edition", false, true, true, {c1}, {e1}, false, true, 6, -2, false, false,
         aplicaE1 + aplicaC1, {}, c1, e1, true},
        {"firmware and one edition, overview", true, false, true, {}, {e1}, true, true, 7, -2, true, false, aplicaE1,
         {}, nullptr, e1, false},
        {"all, overview", true, true, true, {c1}, {e1, e2}, true, true, 8, -2, true, true, aplicaE1 + aplicaC1, {},
         c1, e1, false},
    };
    for (const Caso& k : casos) {
        // A new session for each row, so that the recording, the applied variants and the logged
        // errors of one row can't reach the next.
        test::SesionMotor s(KORVEX_RUNTIME_GRABADORA_LIB);
        TGestionDATA_COM& m = s.motor();
        // The form and the error display are set by hand because the decision is called directly;
        // identificarVariantes receives the form as an argument.
        m.iAspectosGraficos = s.aspectos;
        m.iErrores = s.errores;
        m.tipoSistema = 1;
        // An identification that failed: the variant connection shows its error and launches nothing.
        m.identificacionVCI = -1;
        s.aspectos->menuVariantesEdicion = k.menuEdicion;
        const int32_t r = m.comprobarTipoVariantes(k.f, k.c, k.e, listaVD(k.contenido), listaVD(k.edicion), k.overview);
        EXPECT_EQ(r, k.resultado) << k.nombre;
        EXPECT_EQ(m.tipoSistema, k.tipo) << k.nombre;
        EXPECT_EQ(m.variantesInformacion, k.informacion) << k.nombre;
        EXPECT_EQ(m.variantesContenidoEdicion, k.contenidoEdicion) << k.nombre;
        // The four empty texts come first in every row, even when no variant exists, so texts of
        // an earlier variant don't stay in the runtime.
        EXPECT_EQ(textoVariantes(s.grabacion()), textoVariantes(kVacios + k.runtime)) << k.nombre;
        EXPECT_EQ(menus(s.aspectos->llamadas()), k.menus) << k.nombre;
        EXPECT_EQ(m.varianteContenido, k.contenidoAplicado) << k.nombre;
        EXPECT_EQ(m.varianteEdicion, k.edicionAplicada) << k.nombre;
        EXPECT_EQ(s.errores->llamadas(), k.conecta ? QStringList{"mostrarErrorVCI_DATA_COM(7)"} : QStringList())
            << k.nombre;
    }
}

// Here the engine finds the variants itself from the system reference and the trade name, and then
// decides as in the table above. The type shows what was found: 2301 without a trade name gives 2,
// and with 50301 it gives 4, firmware with content.
TEST(VariantesDataCom, TheIdentificationOnTheDemoSystems)
{
    struct Caso {
        const char* nombre;
        int32_t ref;
        int32_t idDen;
        bool switchOff;
        bool overview;
        int32_t resultado;
        int32_t tipo;
        bool configuracion;
        QStringList runtime;
        QStringList menus;
        // Size of the firmware list, which must exist even when it is empty.
        int32_t firmwares;
    };
    const std::vector<Caso> casos = {
        // The demo transmission control has no variants: nothing reaches the runtime.
        {"no variants", 1408, 0, false, false, 0, 1, false, {}, {}, 0},
        // The demo ABS: firmware variants only.
        {"firmware of the ABS", 1418, 0, false, false, 0, 2, false, kVacios, {}, 2},
        // The engine control without a trade name: its firmware variants only.
        {"firmware of the system", 2301, 0, false, false, 0, 2, true, kVacios, {}, 2},
        // Its trade name gives two contents: the user chooses.
        {"two contents of the trade name", 2301, 50301, false, false, -2, 4, true, kVacios,
         {"mostrarMenuVariantes(obj, false)"}, 2},
        // In an overview the first is taken.
        {"two contents in an overview", 2301, 50301, false, true, -2, 4, true,
         kVacios + QStringList{"setCadenaDeDireccionesContenido|00,01|5", "setCodigoVarianteContenido|100|3"}, {}, 2},
        // After a switch-off only the reset happens.
        {"switch-off", 2301, 50301, true, false, 0, 1, false, {}, {}, 0},
    };
    for (const Caso& k : casos) {
        test::SesionMotor s(KORVEX_RUNTIME_GRABADORA_LIB);
        TGestionDATA_COM& m = s.motor();
        // The trade name goes into one of two fields and the other is set to 0. In the overview
        // row the selection therefore holds 0 and the contents can only come from
        // denComercialOverview.
        s.iSeleccion->idDenominacionComercial = k.overview ? 0 : k.idDen;
        m.denComercialOverview = k.overview ? k.idDen : 0;
        // Leftovers of an earlier system, this variant and the configuration list {9}, are planted
        // so that the checks below can tell a reset from a state that was empty anyway.
        m.varianteContenido = varianteVD(1, 2, "X", "X");
        TFDiagDATA_COM::setConfigVariantes({9});
        const int32_t r = m.identificarVariantes(k.ref, s.aspectos, k.switchOff, k.overview);
        EXPECT_EQ(r, k.resultado) << k.nombre;
        EXPECT_EQ(m.tipoSistema, k.tipo) << k.nombre;
        // The flag and the list are separate: for reference 2301 the flag is true while the list
        // is empty.
        EXPECT_EQ(TFDiagDATA_COM::tieneConfigVariantes(), k.configuracion) << k.nombre;
        EXPECT_TRUE(TFDiagDATA_COM::getConfigVariantes().empty()) << k.nombre;
        // Without variants, or after a switch-off, not even the four empty texts are sent.
        EXPECT_EQ(textoVariantes(s.grabacion()), textoVariantes(k.runtime)) << k.nombre;
        EXPECT_EQ(menus(s.aspectos->llamadas()), k.menus) << k.nombre;
        ASSERT_TRUE(m.listaVariantesFW) << k.nombre;
        EXPECT_EQ(m.listaVariantesFW->numElementos(), k.firmwares) << k.nombre;
        EXPECT_EQ(m.iAspectosGraficos, s.aspectos) << k.nombre;
        // The first content, 401, must have replaced the planted variant with id 1. The row that
        // opens the menu falls in neither branch, as its result is -2 outside an overview.
        if (k.overview) {
            ASSERT_TRUE(m.varianteContenido);
            EXPECT_EQ(m.varianteContenido->getId(), 401);
            EXPECT_TRUE(m.variantesContenidoEdicion);
        } else if (k.resultado == 0 || k.switchOff) {
            EXPECT_FALSE(m.varianteContenido) << k.nombre;
        }
    }
}

TEST(VariantesDataCom, TheMenusHandTheVariantsToTheRuntimeThroughTheFacade)
{
    test::SesionMotor s(KORVEX_RUNTIME_GRABADORA_LIB);
    TGestionDATA_COM& m = s.motor();
    m.iErrores = s.errores;
    m.iAspectosGraficos = s.aspectos;
    const TVarianteDataComPtr fw = varianteVD(301, 1, "F7", "10,11,12");
    const TVarianteDataComPtr contenido = varianteVD(401, 2, "100", "00,01");
    const TVarianteDataComPtr edicion = varianteVD(501, 3, "E2", "");
    // These three setters only store the variant in the engine: the recording checked below holds
    // no call from them.
    TFDiagDATA_COM::setVarianteFW(fw);
    TFDiagDATA_COM::setVarianteContenido(contenido);
    TFDiagDATA_COM::setVarianteEdicion(edicion);
    EXPECT_EQ(TFDiagDATA_COM::getVarianteFW(), fw);
    EXPECT_EQ(TFDiagDATA_COM::getVarianteContenido(), contenido);
    EXPECT_EQ(TFDiagDATA_COM::getVarianteEdicion(), edicion);

    // The caller passes the length with the text, and both reach the runtime as given, including
    // the empty addresses with length 0.
    TFDiagDATA_COM::setVarianteContenidoComunicacion("100", 3);
    TFDiagDATA_COM::setCadenaDireccionesContenido("00,01", 5);
    TFDiagDATA_COM::setVarianteEdicionComunicacion("E2", 2);
    TFDiagDATA_COM::setCadenaDireccionesEdicion("", 0);
    // The firmware variant's Continue: code first, then the addresses; a unit that offers nothing gives
    // no tree (error 52).
    TFDiagDATA_COM::conectarVarianteFW();
    // The whole recording from the start of the session. The firmware lengths, 2 for "F7" and 8
    // for "10,11,12", are worked out from the stored variant, as conectarVarianteFW takes no
    // arguments.
    EXPECT_EQ(textoVariantes(s.grabacion()), textoVariantes({"setCodigoVarianteContenido|100|3", "setCadenaDeDireccionesContenido|00,01|5",
                                            "setCodigoVarianteEdicion|E2|2", "setCadenaDeDireccionesEdicion||0",
                                            "setCodigoVarianteFirmware|F7|2",
                                            "setCadenaDeDireccionesFirmware|10,11,12|8"}));
    EXPECT_EQ(s.errores->llamadas(), QStringList{"mostrarError_DATA_COM(52)"});
    EXPECT_FALSE(TFDiagDATA_COM::hilosEnProceso());

    // The content variant's menu after a failed identification: its error, nothing sent.
    s.errores->olvidar();
    // The error shown depends on the failed value: -98 gives 47, while the -1 of the decision
    // table gives 7.
    m.identificacionVCI = -98;
    // The recording keeps growing within a session, so only the calls after this position belong
    // to the content connection.
    const size_t antes = s.grabacion().size();
    TFDiagDATA_COM::conectarVarianteContenido();
    EXPECT_EQ(s.errores->llamadas(), QStringList{"mostrarErrorVCI_DATA_COM(47)"});
    EXPECT_EQ(s.grabacion().mid(qsizetype(antes)), QStringList());
}
