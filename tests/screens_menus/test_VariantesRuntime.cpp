// The variant screens on the runtime road, in the control's window, against korvex-vci-sim: the demo
// brake control RT (trade name 50302) has two content variants and two edition variants selected by
// ranges of the edition value, so the engine asks for the edition value (or reuses the remembered one)
// before the link; the screens look values up and hand variants over through the session facade.
#include "screens/diagnosis/variantes/Frame_MenuVariantes.h"

#include "engine/VehiculoPrueba.h"

#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/panels/PanelesVentana.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "host/Unit_AXKorvex_Truck.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace korvex;
using korvex::test::VehiculoConSimulador;

namespace {

constexpr int32_t kRefFrenoRT = 2302;
constexpr int32_t kIdFrenoRT = 3302;

template <class I> std::shared_ptr<I> comoInterfaz(const TCallbacksVentanaPtr& c)
{
    return std::shared_ptr<I>(c, static_cast<I*>(c.get()));
}

TListaPtr listaVariantes(std::initializer_list<int32_t> ids)
{
    auto l = std::make_shared<TLista>();
    for (int32_t id : ids) {
        auto v = std::make_shared<TVarianteDataCom>(id, QStringLiteral("EBS %1 <b>&amp;</b>").arg(id));
        v->setCodigo(QByteArray::number(id));
        v->setCadenaDirecciones("0B");
        l->setElemento(v);
    }
    return l;
}

struct ConexionFreno {
    ConexionFreno() : s(QJsonObject{})
    {
        establecerGestionSeleccion(g);
        form = std::make_unique<TAXKorvex_Truck>();
        v = TVentanaPrincipal::de(form.get());
        v->paneles().cuadroDialogoVisible = true;
        c = TCallbacksVentana::de(*v);
        TFDiagDATA_COM::setISeleccion(comoInterfaz<ISeleccion_DATA_COM>(c));
        g->seleccionarModelo(10303);
        g->seleccionarDenComercial(50302, -1);
    }
    ~ConexionFreno()
    {
        TFDiagDATA_COM::setISeleccion(s.iSeleccion);
        form.reset();
        establecerGestionSeleccion(nullptr);
    }
    void conectar()
    {
        ASSERT_EQ(s.facade().conectarSistema(
                      kRefFrenoRT, kRefFrenoRT, kIdFrenoRT, std::make_shared<QStringList>(QStringList{"M1"}),
                      s.acciones, comoInterfaz<IPasoConexion_DATA_COM>(c), comoInterfaz<IErrores_DATA_COM>(c),
                      comoInterfaz<IAspectosGraficos_DATA_COM>(c), QStringLiteral("EBS RT"), 1, s.diagnosis,
                      false, "", 0, "", "", -1, QStringLiteral("0A0B0")),
                  0);
    }
    bool hasta(TFrameActual p) { return s.esperar([&] { return v->frame_Actual == p; }); }
    TFrame_MenuVariantes* variantes() const { return dynamic_cast<TFrame_MenuVariantes*>(v->frameDe(fMenuVariantes)); }
    TFrame_MenuVariantesEdicion* edicion() const
    {
        return dynamic_cast<TFrame_MenuVariantesEdicion*>(v->frameDe(fMenuVariantesEdicion));
    }
    QStringList comentarios(size_t desde) const
    {
        return test::SesionMotor::traza(desde).filter(QStringLiteral("VALOR EDICION"));
    }

    VehiculoConSimulador s;
    std::shared_ptr<TGestionSeleccion> g = std::make_shared<TGestionSeleccion>(0);
    std::unique_ptr<TAXKorvex_Truck> form;
    TVentanaPrincipal* v = nullptr;
    TCallbacksVentanaPtr c;
};

void recordar(int32_t idModelo, const QString& valor)
{
    TConfiguracion::instancia()->setIdModeloSeleccionadoVariantesEdicion(idModelo);
    TConfiguracion::instancia()->setValorSeleccionadoVariantesEdicion(valor);
}

} // namespace

// A value that matches no variant, accepted twice: the question, then the information message, then the
// base variant; the trace comment carries the text typed; the two content variants are then listed.
TEST(VariantesRuntime, AWrongEditionValueTwiceTakesTheBaseVariant)
{
    ConexionFreno w;
    recordar(-1, QString());
    const size_t desde = test::SesionMotor::registrosTraza();
    w.conectar();
    ASSERT_TRUE(w.hasta(MENUVARIANTESEDICION)) << w.v->frame_Actual << " " << w.c->getMenuVariantesEdicion();
    TFrame_MenuVariantesEdicion* e = w.edicion();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(w.v->componenteHabilitado(QStringLiteral("RoundButton_Continue")));
    // A 41st character cannot be typed.
    e->edit()->setFocus();
    QTest::keyClicks(e->edit(), QString(41, QLatin1Char('7')));
    EXPECT_EQ(e->edit()->text().size(), TFrame_MenuVariantesEdicion::kLongitudMaxima);
    e->edit()->clear();
    QTest::keyClicks(e->edit(), QStringLiteral("zz"));
    w.v->RoundButton_ContinueClick();
    ASSERT_FALSE(e->panelMensaje()->isHidden());
    EXPECT_EQ(e->panelMensaje()->findChild<QLabel*>(QStringLiteral("Label_Mensaje"))->text().toStdString(),
              "El valor no corresponde a ninguna variante. ¿Desea introducirlo de nuevo?");
    EXPECT_FALSE(w.v->componenteHabilitado(QStringLiteral("Panel_Buttons")));
    e->click(QStringLiteral("RoundButton_Aceptar"));
    EXPECT_EQ(e->contador(), 1);
    EXPECT_TRUE(e->edit()->text().isEmpty());
    QTest::keyClicks(e->edit(), QStringLiteral("zz"));
    w.v->RoundButton_ContinueClick();
    ASSERT_TRUE(w.hasta(MENUVARIANTES));
    ASSERT_NE(e->varianteEdicion(), nullptr);
    EXPECT_EQ(e->varianteEdicion()->getId(), 411);
    ASSERT_NE(TFDiagDATA_COM::getVarianteEdicion(), nullptr);
    EXPECT_EQ(TFDiagDATA_COM::getVarianteEdicion()->getId(), 411);
    EXPECT_EQ(w.comentarios(desde).join('\n').toStdString(), "Comentario | 0,0,1 | VALOR EDICION: zz /  /  /  /  /  /  /  / ");
    TFrame_MenuVariantes* m = w.variantes();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->esVarianteFw());
    ASSERT_EQ(m->lista()->countObjetos(), 2);
    EXPECT_EQ(m->lista()->textoCelda(0, 0).toStdString(), "EBS 10");
    EXPECT_FALSE(w.s.lineas().contains(QStringLiteral("RX LINK")));
    // The value and the model are remembered for the next connection.
    EXPECT_EQ(TConfiguracion::instancia()->getIdModeloSeleccionadoVariantesEdicion(), 10303);
    EXPECT_EQ(TConfiguracion::instancia()->getValorSeleccionadoVariantesEdicion().toStdString(), "zz");
}

// A remembered value of the same model that no longer matches a variant: the editing screen is shown.
TEST(VariantesRuntime, ARememberedValueThatNoLongerMatchesShowsTheEditingScreen)
{
    ConexionFreno w;
    recordar(10303, QStringLiteral("stale';--"));
    const size_t desde = test::SesionMotor::registrosTraza();
    w.conectar();
    ASSERT_TRUE(w.hasta(MENUVARIANTESEDICION));
    EXPECT_TRUE(w.comentarios(desde).isEmpty());
    EXPECT_TRUE(w.edicion()->edit()->text().isEmpty());
}

// The remembered value of the same model is reused without a screen: by value or by range, "'" and ";"
// compared as text; the comment carries the remembered value.
TEST(VariantesRuntime, TheRememberedValueOfTheSameModelIsReusedSilently)
{
    struct Caso {
        const char* valor;
        int32_t variante;
    } casos[] = {{"EBS-E1", 421}, {"Q7", 422}, {"A';--", 421}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.valor);
        ConexionFreno w;
        recordar(10303, QLatin1String(k.valor));
        const size_t desde = test::SesionMotor::registrosTraza();
        w.conectar();
        ASSERT_TRUE(w.hasta(MENUVARIANTES));
        ASSERT_NE(TFDiagDATA_COM::getVarianteEdicion(), nullptr);
        EXPECT_EQ(TFDiagDATA_COM::getVarianteEdicion()->getId(), k.variante);
        EXPECT_EQ(w.comentarios(desde).join('\n').toStdString(),
                  "Comentario | 0,0,1 | VALOR EDICION: " + std::string(k.valor) + " /  /  /  /  /  /  /  / ");
    }
}

// Settling the content variant after the edition value: none or an empty list connects without a
// choice, one connects with it, two are listed; the list's choice connects.
TEST(VariantesRuntime, OneContentVariantConnectsAtOnceAndTwoAreListed)
{
    ConexionFreno w;
    recordar(-1, QString());
    w.conectar();
    ASSERT_TRUE(w.hasta(MENUVARIANTESEDICION));
    auto* m = dynamic_cast<TFrame_MenuVariantes*>(w.v->frameEnPrimerUso(fMenuVariantes));
    TFrame_MenuVariantesEdicion* e = w.edicion();
    ASSERT_TRUE(m && e);
    const auto lista = listaVariantes;
    struct Caso {
        const char* nombre;
        TListaPtr lista;
        bool listada;
        int32_t contenido;
    } casos[] = {{"none", nullptr, false, -1}, {"empty", std::make_shared<TLista>(), false, -1},
                 {"one", lista({901}), false, 901}, {"two", lista({902, 903}), true, -1}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        TFDiagDATA_COM::setVarianteContenido(nullptr);
        w.c->mostrarMenuVariantesEdicion(k.lista);
        // A value the mechanic declines to type again: the base variant, then the content variant.
        QTest::keyClicks(e->edit(), QStringLiteral("?"));
        w.v->RoundButton_ContinueClick();
        e->click(QStringLiteral("RoundButton_Cancelar"));
        EXPECT_EQ(w.v->frame_Actual == MENUVARIANTES, k.listada);
        const TVarianteDataComPtr c = TFDiagDATA_COM::getVarianteContenido();
        EXPECT_EQ(c ? c->getId() : -1, k.contenido);
        if (k.listada) {
            EXPECT_EQ(m->lista()->countObjetos(), 2);
        }
    }
    // A choice of the list: the engine takes the content variant and connects.
    m->setItemIndex(QStringLiteral("ListGridSimple_Opciones"), 1);
    m->clickLista(QStringLiteral("ListGridSimple_Opciones"));
    ASSERT_TRUE(w.v->componenteHabilitado(QStringLiteral("RoundButton_Continue")));
    m->siguiente();
    ASSERT_NE(TFDiagDATA_COM::getVarianteContenido(), nullptr);
    EXPECT_EQ(TFDiagDATA_COM::getVarianteContenido()->getId(), 903);
}
