// The main window with the language of the test installation: the captions of the bar from the control
// texts, Back's caption from its message key, the bad-input cases (no control text, no message text, a
// caption with an ampersand and a tag), the bar after the host window is resized, and a picture of each
// screen's bar under build/screens/bar/ for review.
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"
#include "common/VentanaPrueba.h"

#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "platform/forms/FormasVcl.h"

#include <QDir>
#include <QLabel>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

using namespace korvex;
using namespace korvex::test;

namespace {

class VentanaIdioma : public VentanaTest {
protected:
    void iniciar(int32_t idioma)
    {
        inicio = std::make_unique<TInicioConfiguracion>();
        ASSERT_EQ(inicio->iniciar(inst.path(), idioma, false), 1) << inicio->error().toStdString();
        ASSERT_NE(TConfiguracion::instancia(), nullptr);
        // As the start-up does: the window's set-up, then the language's control texts.
        v->cargarTextosControles();
        TConfiguracion::instancia()->cargarTextoControl(form.get());
    }
    QString caption(const char* nombre) const
    {
        auto* b = qobject_cast<TImageButton*>(v->componente(QLatin1String(nombre)));
        return b ? b->Caption() : QStringLiteral("(none)");
    }
    void TearDown() override
    {
        VentanaTest::TearDown();
        inicio.reset();
    }

    InstalacionPrueba inst;
    std::unique_ptr<TInicioConfiguracion> inicio;
};

} // namespace

TEST_F(VentanaIdioma, CaptionsComeFromTheLanguagesControlTexts)
{
    struct Caso {
        int32_t idioma;
        QString continuar, atras, nombre, volver;
    };
    const Caso casos[] = {
        {1, "Continue", "Back", "Korvex Truck", "Back"},
        {3, "Continuar", "Volver", "Korvex Truck", "Volver"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        TearDown();
        SetUp();
        iniciar(c.idioma);
        EXPECT_EQ(caption("RoundButton_Continue"), c.continuar);
        EXPECT_EQ(caption("RoundButton_Back"), c.atras);
        EXPECT_EQ(qobject_cast<QLabel*>(v->componente("Label_Nombre"))->text(), c.nombre);
        // No control text: the layout's caption stays.
        EXPECT_EQ(caption("RoundButton_Vin"), "VIN Info");
        // Back's caption of the bar comes from its message key.
        v->configurarBotonera(INICIAL);
        EXPECT_EQ(caption("RoundButton_Back"), c.volver);
        // A caption with an ampersand and a tag (an English row) is kept as it is: no mnemonic, no markup.
        if (c.idioma == 1) {
            EXPECT_EQ(caption("RoundButton_Aceptar"), "Yes & <b>go</b>");
        }
    }
}

TEST_F(VentanaIdioma, AMissingMessageTextGivesAnEmptyCaption)
{
    // French has neither the control texts of the bar nor the text of "Etiqueta_Volver".
    iniciar(4);
    EXPECT_EQ(caption("RoundButton_Continue"), "");
    EXPECT_EQ(caption("RoundButton_Vin"), "VIN Info");
    v->configurarBotonera(CONSULTARVALORES);
    EXPECT_EQ(caption("RoundButton_Back"), "");
}

TEST_F(VentanaIdioma, TheBarFollowsTheHostWindow)
{
    iniciar(1);
    for (const char* n : {"Panel_Superior", "Panel_Work", "Panel_Buttons"})
        v->setComponenteVisible(QLatin1String(n), true);
    QWidget host;
    host.resize(784, 513);
    form->setParent(&host);
    host.show();
    auto keys = [&] {
        std::vector<TImageButton*> vis;
        for (int i = 0; i < kNumBotonesBarra; ++i) {
            TImageButton* b = boton(TBotonBarra(i));
            if (forms::visiblePropio(b) && i != bBack && i != bContinue)
                vis.push_back(b);
        }
        std::sort(vis.begin(), vis.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        QStringList r;
        for (size_t i = 0; i < vis.size(); ++i)
            r << vis[i]->objectName() + "=" + vis[i]->FunctionCaption();
        return r;
    };
    const QSize tamanos[] = {{800, 600}, {1024, 700}, {500, 400}};
    for (const QSize& t : tamanos) {
        SCOPED_TRACE(t.width());
        form->resize(t);
        EXPECT_EQ(v->componente("Panel_Buttons")->geometry(), QRect(0, t.height() - 40, t.width(), 40));
        EXPECT_EQ(v->componente("Panel_Work")->geometry(), QRect(0, 56, t.width(), t.height() - 96));
        EXPECT_EQ(boton(bContinue)->x(), t.width() - 130 - 5);
        EXPECT_EQ(boton(bSystemData)->x(), 5);
        const QStringList k = keys();
        ASSERT_EQ(k.size(), 4);
        EXPECT_EQ(v->botones().size(), 4);
        for (int i = 0; i < k.size(); ++i)
            EXPECT_TRUE(k[i].endsWith("=F" + QString::number(i + 2))) << k[i].toStdString();
    }
    // An overlay shown is centred again in the work area.
    v->setComponenteVisible("Panel_Espera", true);
    form->resize(900, 600);
    EXPECT_EQ(v->componente("Panel_Espera")->pos(), QPoint((900 - 480) / 2, (504 - 193) / 2 + 28));
    form->setParent(nullptr);
}

TEST_F(VentanaIdioma, EveryScreensBarIsSavedForReview)
{
    iniciar(1);
    const QString carpeta = binDir() + "/../screens/bar/";
    ASSERT_TRUE(QDir().mkpath(carpeta));
    QWidget* barra = v->componente("Panel_Buttons");
    // The demo template's button pictures reach the bar.
    ASSERT_FALSE(TConfiguracion::instancia()->obtenerBitmap("BTN130").isNull());
    form->show();
    for (int p = 0; p <= BASICLIVEDATA; ++p) {
        v->configurarBotonera(TFrameActual(p));
        v->configurarOrdenTabulacion(TFrameActual(p));
        const QImage img = barra->grab().toImage();
        ASSERT_EQ(img.size(), QSize(784, 40));
        ASSERT_TRUE(img.save(carpeta + nombrePantalla(TFrameActual(p)) + ".png")) << p;
    }
    // The whole form as an opening shows it: head line, empty work panel, INICIAL's bar.
    for (const char* n : {"Panel_Superior", "Panel_Work", "Panel_Buttons"})
        v->setComponenteVisible(QLatin1String(n), true);
    v->setComponenteVisible("Label_Nombre", false);
    v->configurarBotonera(INICIAL);
    ASSERT_TRUE(form->grab().toImage().save(carpeta + "../mainwindow-INICIAL.png"));
}
