// The overlay panels of the main window on a real form with the test installation's language: their
// sizes by line count, the texts of the communication errors, the wait animation, the modal wait with
// and without a host sink (nested waits too), the connection progress with its wait texts, and the
// upper area of a few screens.
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"
#include "common/VentanaInstalada.h"

#include "mainwindow/form/MenusVentana.h"
#include "mainwindow/panels/PanelesVentana.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/facade/FComunicacion.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/types/Accion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Sistema.h"
#include "screens/selection/services/Frame_IdentificacionAutomatica.h"
#include "techinfo/services/GestionAyuda.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/UtilsTexto.h"
#include "host/com/IAXKorvex_TruckEvents.h"
#include "platform/forms/FormasVcl.h"
#include "platform/widgets/AdvSmoothProgressBar.h"
#include "platform/widgets/AnimadorSprites.h"

#include "host/SumideroGrabador.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPrintDialog>
#include <QLabel>
#include <QRadioButton>
#include <QSet>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// n short lines.
QString lineas(int n)
{
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << QStringLiteral("Line %1").arg(i);
    return l.join(QLatin1Char('\n'));
}

class PanelesTest : public VentanaInstaladaTest {
protected:
    TPanelesVentana& p() { return v->paneles(); }
    QWidget* c(const char* n) { return v->componente(QLatin1String(n)); }
    QLabel* l(const char* n) { return qobject_cast<QLabel*>(c(n)); }
    QString texto(const char* clave) { return TConfiguracion::instancia()->obtenerMensaje(QLatin1String(clave)); }
    int altoLinea() { return TUtilsTexto::altoTexto(l("Label_Mensaje")->font()); }
    TAdvSmoothProgressBar* barra() { return qobject_cast<TAdvSmoothProgressBar*>(c("AdvSmoothProgressBar1")); }
    void terminarAnimacion()
    {
        for (int i = 0; i < 1000 && barra()->animando(); ++i)
            barra()->pasoAnimacion();
    }
    void pulsar(const char* boton) { qobject_cast<TImageButton*>(c(boton))->Click(); }

};

} // namespace

TEST_F(PanelesTest, MessageAndQuestionSizesFollowTheLineCount)
{
    // The operations return at once while a dialog is open, so each showing can be measured.
    p().cuadroDialogoVisible = true;
    const int estrecho = p().anchoEstrecho();
    ASSERT_LT(estrecho, 468);
    auto* caja = qobject_cast<QScrollArea*>(c("ScrollBox1"));
    p().mostrarMensaje("Header", lineas(6), false);
    EXPECT_EQ(l("Label_Mensaje")->size(), QSize(468, 113));
    EXPECT_EQ(caja->verticalScrollBar()->maximum(), 0);
    p().mostrarMensaje("Header", lineas(7), false);
    EXPECT_EQ(l("Label_Mensaje")->size(), QSize(estrecho, 140));
    EXPECT_GT(caja->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(l("Label_CabMensaje")->text(), "Header");
    EXPECT_TRUE(v->componenteVisible("Panel_Mensaje"));
    EXPECT_FALSE(v->componenteHabilitado("Panel_Buttons"));

    // Information messages grow the panel; a short one sets it back; a plain message keeps the height.
    struct Caso {
        bool informacion;
        int n;
        int altoPanel, altoLabel;
    };
    const Caso casos[] = {
        {true, 7, 23 * 7 + 85, 23 * 7}, {true, 9, 23 * 9 + 85, 23 * 9}, {true, 3, 189, 113},
        {true, 10, 23 * 10 + 85, 23 * 10}, {false, 2, 23 * 10 + 85, 113},
    };
    for (const Caso& k : casos) {
        if (k.informacion)
            p().mostrarMensajeInformacion(lineas(k.n), false);
        else
            p().mostrarMensaje("H", lineas(k.n), false);
        EXPECT_EQ(c("Panel_Mensaje")->height(), k.altoPanel) << k.n;
        EXPECT_EQ(l("Label_Mensaje")->height(), k.altoLabel) << k.n;
        EXPECT_EQ(l("Label_CabMensaje")->text(), k.informacion ? texto("Mensaje_Informativo1") : "H");
        if (k.informacion) {
            EXPECT_EQ(c("ScrollBox1")->height(), k.altoLabel == 113 ? 114 : k.altoLabel + 1);
        }
    }

    // Questions: 5 lines at the full width, 6 at the narrow one, a line height each.
    const int lh = TUtilsTexto::altoTexto(l("Label_Mensaje2")->font());
    EXPECT_FALSE(p().mostrarMensajeInformativo("ignored", lineas(5), "Yes", "No"));
    EXPECT_EQ(l("Label_Mensaje2")->size(), QSize(468, 5 * lh));
    p().mostrarMensajeInformativo("ignored", lineas(6), "Yes", "No");
    EXPECT_EQ(l("Label_Mensaje2")->size(), QSize(estrecho, 6 * lh));
    EXPECT_EQ(l("Label_CabMensaje2")->text(), texto("Mensaje_Informativo1"));
    EXPECT_EQ(qobject_cast<TImageButton*>(c("RoundButton_Aceptar"))->Caption(), "Yes");
    // The question stays up until answered.
    EXPECT_TRUE(v->componenteVisible("Panel_Mensaje2"));
}

TEST_F(PanelesTest, WaitPanelSizesAndTheConnectionBarPlace)
{
    const int lh = altoLinea();
    struct Caso {
        int n;
        int altoPanel, altoLabel;
    };
    const Caso casos[] = {{1, 193, 38}, {2, 193, 38}, {3, 32 + 8 + 3 * lh + 6 + 100 + 8, 3 * lh},
                          {5, 32 + 8 + 5 * lh + 6 + 100 + 8, 5 * lh}, {6, 300, 141}, {9, 300, 141}, {1, 193, 38}};
    for (const Caso& k : casos) {
        p().mostrarEspera(lineas(k.n), false);
        EXPECT_EQ(c("Panel_Espera")->height(), k.altoPanel) << k.n;
        EXPECT_EQ(l("Label_Espera")->height(), k.altoLabel) << k.n;
        // Centred with its new height; the animation keeps its distance to the lower edge.
        EXPECT_EQ(c("Panel_Espera")->pos(),
                  QPoint((784 - 480) / 2, (v->panelWork()->height() - k.altoPanel) / 2 + c("Panel_Information")->height()));
        EXPECT_EQ(c("RxGIFAnimator_Espera")->y(), k.altoPanel - 109) << k.n;
    }
    EXPECT_FALSE(v->componenteHabilitado("Panel_AvailableModels"));
    p().cerrarEspera();
    EXPECT_FALSE(v->componenteVisible("Panel_Espera"));
    EXPECT_TRUE(v->componenteHabilitado("Panel_Work"));

    // The connection wait: short after long puts the bar at (216, 84); shown anew short at (216, 120).
    p().mostrarEsperaConexion(lineas(4), true);
    EXPECT_EQ(c("Panel_EsperaConexion")->height(), 300);
    EXPECT_EQ(c("AdvSmoothProgressBar1")->pos(), QPoint(190 + 26, 191 + 36));
    p().actualizarMensajeEsperaConexion("Short");
    EXPECT_EQ(c("Panel_EsperaConexion")->height(), 193);
    EXPECT_EQ(c("AdvSmoothProgressBar1")->pos(), QPoint(216, 84));
    p().mostrarEsperaConexion(lineas(3), true);
    p().mostrarEsperaConexion("Short", false);
    EXPECT_EQ(c("AdvSmoothProgressBar1")->pos(), QPoint(216, 120));
    EXPECT_TRUE(v->componenteHabilitado("Panel_Work"));
}

TEST_F(PanelesTest, TheWaitAnimationContinuesUnlessRestarted)
{
    auto* a = qobject_cast<TAnimadorSprites*>(c("RxGIFAnimator_Espera"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->NumFrames(), 10);
    EXPECT_FALSE(a->imagen().isNull());
    p().mostrarEspera("Wait", false);
    EXPECT_TRUE(p().Timer_Cambio.isActive());
    EXPECT_EQ(p().Timer_Cambio.interval(), 150);
    for (int i = 0; i < 13; ++i)
        p().Timer_CambioTimer();
    EXPECT_EQ(a->FrameIndex(), 3);
    p().mostrarEspera("Wait again", false);
    EXPECT_EQ(a->FrameIndex(), 3);
    p().mostrarEspera("Wait anew", true);
    EXPECT_EQ(a->FrameIndex(), 0);
    p().cerrarEspera();
    EXPECT_FALSE(p().Timer_Cambio.isActive());
}

TEST_F(PanelesTest, CommunicationErrorTexts)
{
    p().cuadroDialogoVisible = true;
    const QString extendido = texto("Mensaje_ErrorComunicacion") + " " + texto("Mensaje_DesconecteYConecte") + " " +
                              texto("Mensaje_Espere30seg") + " " + texto("Mensaje_RangoBluetooth") + " " +
                              texto("Mensaje_ActualiceFW") + ": \"" + texto("Mensaje_MenuPrincipal") + " >> " +
                              texto("Mensaje_AjustesHW") + " >> RXP Truck >> " + texto("Mensaje_ActualizacionFW") + "\".";
    struct Caso {
        int codigo;
        bool ampliado;
        QString esperado;
        bool error18;
    };
    const Caso casos[] = {
        {7, false, "(007): T", false},
        {118, false, "(0018): " + texto("SubMensaje_Informativo3"), true},
        {18, false, "(0018): T", true},
        {6, true, "(006): " + extendido, false},
        {6, false, "(006): T", false},
        // No system selected: code 4 keeps the caller's text.
        {4, false, "(004): T", false},
    };
    for (const Caso& k : casos) {
        if (k.ampliado)
            v->error6Ampliado = true;
        p().mensajeError("Error", "T", k.codigo, false);
        EXPECT_EQ(l("Label_Mensaje")->text(), k.esperado) << k.codigo;
        EXPECT_EQ(p().error18, k.error18) << k.codigo;
        EXPECT_FALSE(v->error6Ampliado);
    }
    ASSERT_FALSE(texto("SubMensaje_Informativo3").isEmpty());
    ASSERT_FALSE(texto("Mensaje_ActualizacionFW").isEmpty());
    // Without a runtime action with help, OK stands alone in the middle.
    p().mostrarMensajeInformacion("Info", false);
    EXPECT_FALSE(v->componenteVisible("RoundButton_InfoConexion"));
    EXPECT_EQ(c("RoundButton_AceptarMsj")->x(), 175);
}

TEST_F(PanelesTest, ModalPanelsWaitUntilAnsweredWithOrWithoutASink)
{
    // No sink: the panel's own loop delivers the click and ends when the panel hides.
    QTimer::singleShot(0, [&] { pulsar("RoundButton_AceptarMsj"); });
    p().mostrarMensaje("H", "No sink", false);
    EXPECT_FALSE(v->componenteVisible("Panel_Mensaje"));
    EXPECT_TRUE(v->componenteHabilitado("Panel_Buttons"));
    EXPECT_EQ(p().esperasModales(), 0);

    // A sink: the wait hands it OnPleaseProcessMessages every 10 ms, and the host answers from there.
    auto sumidero = std::make_shared<SumideroGrabadorHost>();
    form->FEvents = std::make_shared<TEventosDespacho>(sumidero);
    int pasadas = 0;
    sumidero->respuesta = [&](int32_t dispid, std::span<com::Variant>) {
        if (dispid == 215 && ++pasadas == 3) {
            // A nested question inside the message's wait, answered in its own loop.
            QTimer::singleShot(0, [&] {
                EXPECT_EQ(p().esperasModales(), 2);
                pulsar("RoundButton_Aceptar");
            });
            EXPECT_TRUE(p().mostrarMensajeInformativo("", "Go on?", "Yes", "No"));
            pulsar("RoundButton_AceptarMsj");
        }
    };
    p().mensajeError("Firmware", "old", 118, false);
    EXPECT_FALSE(v->componenteVisible("Panel_Mensaje"));
    EXPECT_GE(pasadas, 3);
    // The firmware error's OK fired its host event after the message-processing passes.
    QStringList otros;
    for (const QString& e : sumidero->eventos)
        if (!e.startsWith("215 "))
            otros << e;
    EXPECT_EQ(otros, QStringList{"218 OnUpdateFirmwareError18()"});

    // Cancel answers false; while a dialog is open the question returns false at once, its panel up.
    QTimer::singleShot(0, [&] { pulsar("RoundButton_Cancelar"); });
    sumidero->respuesta = nullptr;
    EXPECT_FALSE(p().mostrarMensajeInformativo("", "Q", "Yes", "No"));
    p().cuadroDialogoVisible = true;
    EXPECT_FALSE(p().mostrarMensajeInformativo("", "Q", "Yes", "No"));
    EXPECT_TRUE(v->componenteVisible("Panel_Mensaje2"));
    form->FEvents = nullptr;
}

TEST_F(PanelesTest, ConnectionProgressSteps)
{
    // Nothing moves while the connection wait is hidden.
    v->actualizarBarraProgresoConexion(1);
    EXPECT_EQ(v->posicionProgressBar, 0);
    p().mostrarMensajeEspera(3, "Connecting");
    struct Caso {
        int paso;
        double posicion;
        bool mueve;
    };
    const Caso casos[] = {{1, 20, true}, {1, 20, false}, {2, 20, false}, {12, 20, false}, {4, 99, true},
                          {6, 99, true}, {0, 0, true},   {2, 93, true},  {8, 99, true}};
    for (const Caso& k : casos) {
        v->actualizarBarraProgresoConexion(k.paso);
        EXPECT_EQ(v->posicionProgressBar, k.paso);
        EXPECT_EQ(barra()->animando(), k.mueve) << k.paso;
        EXPECT_EQ(barra()->Position(), k.posicion) << k.paso;
        terminarAnimacion();
    }

    // Step 3 runs from 20 to 93 and the wait text changes inside each narrow window.
    v->actualizarBarraProgresoConexion(0);
    terminarAnimacion();
    v->actualizarBarraProgresoConexion(3);
    QStringList textos{l("Label_EsperaConexion")->text()};
    for (int i = 0; i < 1000 && barra()->animando(); ++i) {
        barra()->pasoAnimacion();
        const QString t = l("Label_EsperaConexion")->text();
        if (textos.isEmpty() || textos.last() != t)
            textos << t;
    }
    const QString con = texto("Mensaje_Conectando");
    EXPECT_EQ(textos, (QStringList{"Connecting", con + " (" + texto("Mensaje_EnviandoPeticion") + ")",
                                   con + " (" + texto("Mensaje_EsperandoRespuesta") + ")",
                                   con + " (" + texto("Mensaje_RespuestaRecibida") + ")"}));
    EXPECT_EQ(barra()->Position(), 93);
    // Closing the wait sets the progress back to step 0.
    p().cerrarEsperaConexion();
    EXPECT_EQ(v->posicionProgressBar, 0);
    EXPECT_EQ(barra()->Position(), 0);
}

TEST_F(PanelesTest, UpperAreaOfAFewScreens)
{
    // Selection without diagnosis functions: the row is hidden, its two buttons marked visible.
    v->cargarInformationArea(SELECCION);
    EXPECT_FALSE(v->componenteVisible("Panel_BotonesSuperior"));
    EXPECT_TRUE(v->componenteVisible("RoundButton_Diagnosis"));
    EXPECT_TRUE(v->componenteVisible("RoundButton_FuncionesAux"));
    EXPECT_TRUE(v->componenteVisible("Panel_Information"));
    EXPECT_EQ(l("Label_Informacion")->text(), texto("Mensaje_DarContacto"));
    EXPECT_EQ(c("Panel_HeadLine")->height(), 10);
    EXPECT_EQ(c("Panel_Information")->height(), 36);
    EXPECT_EQ(c("Label_MedidasSeleccionadas")->width(), 200);
    EXPECT_EQ(c("Panel_Work")->y(), 46);

    // A model screen entered by make only shows an empty head line, in title mode.
    l("Label_HeadLine")->setText("Previous");
    form->modeloMarca = true;
    v->cargarInformationArea(DATOSMODELO);
    EXPECT_EQ(l("Label_HeadLine")->text(), "");
    EXPECT_FALSE(v->componenteVisible("Panel_Information"));
    EXPECT_EQ(c("Panel_HeadLine")->height(), 46);
    // A screen whose row changes nothing.
    l("Label_HeadLine")->setText("Kept");
    v->cargarInformationArea(DIAGNOSIS);
    EXPECT_EQ(l("Label_HeadLine")->text(), "Kept");
    v->cargarInformationArea(INICIAL);
    EXPECT_EQ(c("Panel_HeadLine")->height(), 46);
}

TEST_F(PanelesTest, EachOverlayIsSavedForReview)
{
    const QString carpeta = binDir() + "/../screens/panel/";
    ASSERT_TRUE(QDir().mkpath(carpeta));
    form->show();
    p().cuadroDialogoVisible = true;
    v->setComponenteVisible("Label_Nombre", false);
    const auto guardar = [&](const char* panel) {
        QWidget* w = c(panel);
        ASSERT_TRUE(v->componenteVisible(QLatin1String(panel))) << panel;
        const QImage img = form->grab(w->geometry()).toImage();
        // A panel of the template's look: more than a blank area.
        QSet<QRgb> colores;
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2)
                colores.insert(img.pixel(x, y));
        EXPECT_GT(colores.size(), 8) << panel;
        ASSERT_TRUE(img.save(carpeta + QLatin1String(panel) + ".png")) << panel;
        forms::setVisiblePropio(w, false);
        p().habilitarBarras(true);
    };
    p().mostrarMensaje(texto("Mensaje_Informativo1"), texto("SubMensaje_Error6"), false);
    guardar("Panel_Mensaje");
    p().mostrarMensajeInformativo("", texto("Mensaje_DarContacto"), texto("Mensaje_Aceptar"), texto("Mensaje_Cancelar"));
    guardar("Panel_Mensaje2");
    p().mostrarEspera(texto("Mensaje_Espera"), true);
    for (int i = 0; i < 4; ++i)
        p().Timer_CambioTimer();
    EXPECT_EQ(l("Label_CabEspera")->text(), "PLEASE WAIT");
    guardar("Panel_Espera");
    p().cerrarEspera();
    p().mostrarMensajeEspera(3, texto("Mensaje_Conectando") + " (" + texto("Mensaje_EnviandoPeticion") + ")");
    v->actualizarBarraProgresoConexion(1);
    terminarAnimacion();
    guardar("Panel_EsperaConexion");
    p().cerrarEsperaConexion();
    p().mostrarMensajeVIN(texto("Mensaje_InfoVehiculos"));
    guardar("Panel_MensajeVIN");
    l("Label_MensajeMsjAtencion")->setText(texto("Mensaje_ErrorVCIOcupado"));
    v->setComponenteVisible("Panel_MsjAtencionDataCom", true);
    guardar("Panel_MsjAtencionDataCom");
}

TEST_F(PanelesTest, TheFormsOwnCaptionsAndMenuTexts)
{
    // The undefined mark's caption: whole up to 100 px, cut with "..." above, the hint holding it whole.
    QRadioButton r;
    // Texts of exactly 100 and 101 px in one of a few fonts.
    QString cien, mas;
    for (int px = 11; px <= 16 && mas.isEmpty(); ++px) {
        r.setFont(forms::fuentePixeles("Arial", px));
        cien.clear();
        for (int a = 0; a < 40 && mas.isEmpty(); ++a)
            for (int b = 0; b < 12 && mas.isEmpty(); ++b) {
                const QString t = "Undef" + QString(a, 'i') + QString(b, 'W');
                const int ancho = TUtilsTexto::anchoTexto(r.font(), t);
                if (ancho == 100)
                    cien = t;
                else if (ancho == 101 && !cien.isEmpty())
                    mas = t;
            }
    }
    ASSERT_FALSE(mas.isEmpty());
    TVentanaPrincipal::ajustarTextoIndefinido(&r, cien);
    EXPECT_EQ(r.text(), cien);
    EXPECT_EQ(r.toolTip(), "");
    TVentanaPrincipal::ajustarTextoIndefinido(&r, mas);
    EXPECT_EQ(r.text(), TUtilsTexto::recortarTextoAncho(r.font(), 100, mas));
    EXPECT_TRUE(r.text().endsWith("..."));
    EXPECT_EQ(r.toolTip(), mas);
    // Menu items lose their first "&" only.
    EXPECT_EQ(TVentanaPrincipal::textoItemMenu("Save && &exit"), "Save & &exit");
    EXPECT_EQ(TVentanaPrincipal::textoItemMenu("&&"), "&");
    EXPECT_EQ(TVentanaPrincipal::textoItemMenu("Plain"), "Plain");
    // The set-up's captions, colours and pictures on the form.
    EXPECT_EQ(qobject_cast<TImageButton*>(c("RoundButton_CancelarVIN"))->Caption(), texto("Mensaje_OMITIR"));
    EXPECT_EQ(qobject_cast<QAbstractButton*>(c("RadioButton_Indef"))->text(), texto("Mensaje_Indefinido"));
    EXPECT_FALSE(l("Image_FondoCabMensaje")->pixmap().isNull());
    EXPECT_EQ(l("Image_FondoCabMensaje")->pixmap().size(), QSize(476, 32));
    EXPECT_EQ(l("Image_FondoCabMensajeMarcaVal")->pixmap().size(), QSize(526, 32));
    EXPECT_FALSE(l("Image_Warning")->pixmap().isNull());
    EXPECT_EQ(barra()->intervaloAnimacion(), TAdvSmoothProgressBar::kIntervaloLento);
    // The popup close releases the buttons that opened their menus.
    auto* sd = qobject_cast<TImageButton*>(c("RoundButton_SystemData"));
    // It shows itself pressed while its menu is open (a group of its own that allows all up).
    sd->setGroupIndex(7);
    sd->setAllowAllUp(true);
    sd->setDown(true);
    ASSERT_TRUE(sd->Down());
    v->CM_ExitMenuLoop();
    EXPECT_FALSE(sd->Down());
}

namespace {

// The help service's answer for the current action; nothing else is asked of it here.
class AyudaAccionFija : public IGestionAyuda {
public:
    bool hay = false;
    TAyudaPtr obtenerAyudaAccion() override { return nullptr; }
    bool existeAyudaAccion() override { return hay; }
    TListaPtr obtenerImagenesAccion() override { return nullptr; }
    TAyudaPtr obtenerAyuda(int32_t, int32_t) override { return nullptr; }
    TListaPtr obtenerImagenesAyuda(int32_t) override { return nullptr; }
    TAyudaPtr obtenerAyudaTexto(int32_t) override { return nullptr; }
    TAyudaPtr obtenerAyudaSistema(int32_t) override { return nullptr; }
    TAyudaPtr obtenerAyudaError(int32_t, int32_t, const QString&, const QString&, int32_t, int32_t, int32_t) override
    {
        return nullptr;
    }
    bool existeAyudaError(int32_t, const QString&, const QString&, int32_t, int32_t, int32_t) override { return false; }
    bool existeAyudaErrorSistema(int32_t, int32_t, int32_t, const QString&, const QString&, int32_t, int32_t,
                                 int32_t) override
    {
        return false;
    }
};

} // namespace

TEST_F(PanelesTest, TheSelectedSystemDecidesCodeFourAndTheConnectionInfoButton)
{
    p().cuadroDialogoVisible = true;
    establecerGestionSeleccion(std::make_shared<TGestionSeleccion>(10));
    auto sistema = std::make_shared<TSistema>(7, "OBD");
    auto den = std::make_shared<TDenominacionComercial>(41, "OBD-ECU");
    den->setSistema(sistema);
    gestionSeleccion()->seleccionarDenComercial(den, -1, false);
    ASSERT_EQ(TVentanaPrincipal::seleccionActual().SistemaSel, sistema);
    auto facade = std::make_shared<comunicacion::TFComunicacion>("1,2", "0A", false);
    comunicacion::establecerFComunicacionClasica(facade);
    auto accion = std::make_shared<TAccion>(90, "Read faults");
    facade->setAccion(accion);
    auto ayuda = std::make_shared<AyudaAccionFija>();
    establecerGestionAyuda(ayuda);

    // Code 4: the OBD text only for reference 2877.
    for (const int32_t referencia : {2877, 2878}) {
        sistema->setReferencia(referencia);
        sistema->setReferenciaQuorvin(referencia);
        ASSERT_EQ(sistema->getReferencia(), referencia);
        p().mensajeError("Error", "T", 4, false);
        EXPECT_EQ(l("Label_Mensaje")->text(), referencia == 2877 ? "(004): " + texto("Mensaje_Error004OBD") : "(004): T");
    }

    // The connection-information button: runtime road, action 1523 and its help, all three.
    struct Caso {
        bool clasico;
        int32_t codigo;
        bool ayuda;
        bool info;
    };
    const Caso casos[] = {{false, 1523, true, true}, {true, 1523, true, false}, {false, 1522, true, false},
                          {false, 1523, false, false}};
    for (const Caso& k : casos) {
        sistema->setConexionVieja(k.clasico);
        accion->setCodigo(k.codigo);
        ayuda->hay = k.ayuda;
        p().mostrarMensajeInformacion("Info", false);
        EXPECT_EQ(v->componenteVisible("RoundButton_InfoConexion"), k.info) << k.codigo;
        EXPECT_EQ(c("RoundButton_AceptarMsj")->x(), k.info ? 295 : 175) << k.codigo;
        if (k.info) {
            EXPECT_EQ(c("RoundButton_InfoConexion")->x(), 55);
            EXPECT_EQ(qobject_cast<TImageButton*>(c("RoundButton_InfoConexion"))->Caption(), texto("Etiqueta_Info"));
        }
    }
    establecerGestionAyuda(nullptr);
    comunicacion::establecerFComunicacionClasica(nullptr);
    establecerGestionSeleccion(nullptr);
}

namespace {

class IdentificacionStub : public FrameStub, public IFrame_IdentificacionAutomatica {
public:
    using FrameStub::FrameStub;
    void restablecerFrame() override { ++restablecido; }
    int restablecido = 0;
};

} // namespace

TEST_F(PanelesTest, ButtonHandlersOfTheMessageAndVinPanels)
{
    auto* ident = new IdentificacionStub(QLatin1String(infoCampoFrame(fIdentificacionAutomatica).clase), form.get());
    v->establecerFrame(fIdentificacionAutomatica, ident);
    p().cuadroDialogoVisible = true;
    // OK on the identification screen restores its frame; elsewhere it does not.
    for (const TFrameActual pantalla : {IDENTIFICACIONAUTOMATICA, SELECCION}) {
        v->frame_Actual = pantalla;
        p().mostrarMensaje("H", "T", false);
        EXPECT_FALSE(v->componenteHabilitado("Panel_BotonesSuperior"));
        pulsar("RoundButton_AceptarMsj");
        EXPECT_FALSE(v->componenteVisible("Panel_Mensaje"));
        EXPECT_TRUE(v->componenteHabilitado("Panel_BotonesSuperior"));
    }
    EXPECT_EQ(ident->restablecido, 1);

    // The VIN panel waits for nothing and disables only the work panel; its buttons hand over.
    int cargas = 0;
    p().cargarFrameIntroducirVIN = [&] { ++cargas; };
    p().cuadroDialogoVisible = false;
    p().mostrarMensajeVIN("VIN?");
    EXPECT_TRUE(v->componenteVisible("Panel_MensajeVIN"));
    EXPECT_FALSE(v->componenteHabilitado("Panel_Work"));
    EXPECT_TRUE(v->componenteHabilitado("Panel_Buttons"));
    pulsar("RoundButton_AceptarVIN");
    EXPECT_FALSE(v->componenteVisible("Panel_MensajeVIN"));
    EXPECT_TRUE(v->componenteHabilitado("Panel_Work"));
    EXPECT_EQ(cargas, 1);
    p().mostrarMensajeVIN("VIN?");
    pulsar("RoundButton_CancelarVIN");
    EXPECT_FALSE(v->componenteVisible("Panel_MensajeVIN"));
    EXPECT_EQ(cargas, 1);

    // Closing what is not shown only repeats the hide and enable steps.
    p().cerrarEspera();
    p().cerrarEsperaConexion();
    p().RoundButton_CancelarClick();
    EXPECT_TRUE(v->componenteHabilitado("Panel_Work"));
    EXPECT_FALSE(v->componenteVisible("Panel_Espera"));
}

namespace {

// What a canvas shows after `dibujar` on a white image of 200 x 30.
QImage lienzo(const std::function<void(QPainter&)>& dibujar)
{
    QImage img(200, 30, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    dibujar(p);
    return img;
}

} // namespace

TEST_F(PanelesTest, ThePopupMenusTheirCaptionsAndTheItemFont)
{
    // The three menus with their entries in menu order, captioned by the set-up.
    const auto entradas = [&](const char* menu) {
        QStringList n;
        TPopupMenu* m = v->menu(QLatin1String(menu));
        EXPECT_NE(m, nullptr) << menu;
        if (!m)
            return n;
        EXPECT_TRUE(m->OwnerDraw);
        EXPECT_FALSE(m->AutoPopup);
        EXPECT_EQ(m->TrackButton, Qt::LeftButton);
        EXPECT_EQ(v->componente(QLatin1String(menu)), m);
        for (int i = 0; i < m->Items()->Count(); ++i) {
            TMenuItem* e = m->Items()->Items(i);
            EXPECT_EQ(e->MenuIndex(), i);
            EXPECT_EQ(m->actions().value(i), e);
            n << e->objectName() + "=" + e->Caption();
        }
        return n;
    };
    const QString dt = texto("Etiqueta_Datos_Tecnicos");
    EXPECT_EQ(entradas("PopupMenu1"),
              QStringList({"Menu_DatosTecnicos=" + dt, "Menu_Servicios=" + texto("Etiqueta_Datos_Mantenimiento"),
                           "Menu_ComunicadosTecnicos=" + texto("Etiqueta_Comunicados_Tecnicos"),
                           "Menu_Sintomatologia=" + texto("Mensaje_TroubleshootingSintoma")}));
    EXPECT_EQ(entradas("PopupMenu2"),
              QStringList({"Menu_EsquemaElectrico=" + texto("Etiqueta_Esquema_Electrico"), "Menu_DatosTecnicosSistema=" + dt,
                           "Menu_ComunicadosTecnicosSistema=" + texto("Etiqueta_Comunicados_Tecnicos"),
                           "Menu_SintomatologiaSistema=" + texto("Mensaje_TroubleshootingSintoma"),
                           "Menu_DiagnosisManual=DTC Lookup"}));
    EXPECT_EQ(entradas("PopupMenu3"),
              QStringList({"MenuItem_Diagnosis=" + texto("Etiqueta_Diagnosis"),
                           "Menu_EsquemaElectricoDIAG=" + texto("Etiqueta_Esquema_Electrico"),
                           "Menu_DatosTecnicosMotoDIAG=" + dt + " [" + texto("Mensaje_Modelo") + "]",
                           "Menu_DatosTecnicosSistemaDIAG=" + dt + " [" + texto("Etiqueta_Sistema_Minus") + "]"}));
    EXPECT_EQ(entradas("PopupMenu2").size(), 5);
    EXPECT_EQ(texto("Etiqueta_Datos_Tecnicos"), "Technical data");
    // The print dialog is made without an owner.
    ASSERT_NE(v->PrintDialog_Impresion, nullptr);
    EXPECT_EQ(v->PrintDialog_Impresion->parentWidget(), nullptr);

    // The item font: every item below the kept root draws its caption in the kept font, the root keeps
    // its own handler.
    TPopupMenu* m = v->menu("PopupMenu2");
    TMenuItem* raiz = m->Items();
    bool raizPropia = false;
    raiz->OnDrawItem = [&](TMenuItem*, QPainter&, const QRect&, bool) { raizPropia = true; };
    const botones::TFont letra(forms::fuentePixeles("Arial", 15, true), 0x0000FF);
    v->CrearFuentesPopUp(raiz, letra);
    v->CambiarFuentesPopUp();
    ASSERT_TRUE(raiz->OnDrawItem);
    lienzo([&](QPainter& p) { raiz->OnDrawItem(raiz, p, QRect(), false); });
    EXPECT_TRUE(raizPropia);
    const QRect r(4, 2, 150, 24);
    const auto esperado = [&](const QString& t) {
        return lienzo([&](QPainter& p) {
            p.setFont(letra.font);
            p.setPen(QColor(255, 0, 0));
            p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, t);
        });
    };
    for (int i = 0; i < raiz->Count(); ++i) {
        TMenuItem* e = raiz->Items(i);
        ASSERT_TRUE(e->OnDrawItem) << e->objectName().toStdString();
        // A caption with "&&" keeps one "&" (only the first "&" goes); a plain one is drawn as it stands.
        e->setCaption(i == 0 ? "Save && &exit" : "Plain");
        const QImage dibujado = lienzo([&](QPainter& p) { e->OnDrawItem(e, p, r, i == 1); });
        EXPECT_EQ(dibujado, esperado(i == 0 ? "Save & &exit" : "Plain")) << i;
        // Nothing outside the item's rectangle, selected or not.
        for (int y = 0; y < dibujado.height(); ++y)
            for (int x = 0; x < dibujado.width(); ++x) {
                if (r.contains(x, y))
                    continue;
                ASSERT_EQ(dibujado.pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
            }
    }
    // A long caption is clipped to the item.
    raiz->Items(2)->setCaption(QString(80, 'W'));
    const QImage largo = lienzo([&](QPainter& p) { raiz->Items(2)->OnDrawItem(raiz->Items(2), p, r, false); });
    EXPECT_EQ(largo.pixel(r.right() + 1, r.top() + 10), 0xFFFFFFFFu);

    // The shown menu measures its entries by their handlers and paints them by theirs.
    for (int i = 0; i < raiz->Count(); ++i)
        raiz->Items(i)->OnMeasureItem = [](TMenuItem*, QPainter&, int& w, int& h) {
            w = 160;
            h = 25;
        };
    m->ensurePolished();
    m->adjustSize();
    for (int i = 0; i < raiz->Count(); ++i)
        EXPECT_EQ(m->actionGeometry(raiz->Items(i)).size(), QSize(160, 25)) << i;
    EXPECT_EQ(m->actionGeometry(raiz->Items(1)).top() - m->actionGeometry(raiz->Items(0)).top(), 25);
    int pintadas = 0;
    raiz->Items(1)->OnDrawItem = [&](TMenuItem* s, QPainter& p, const QRect& a, bool) {
        EXPECT_EQ(a, m->actionGeometry(s));
        p.fillRect(a, Qt::black);
        ++pintadas;
    };
    const QImage img = m->grab().toImage();
    EXPECT_EQ(pintadas, 1);
    const QRect g = m->actionGeometry(raiz->Items(1));
    EXPECT_EQ(img.pixel(g.center()), 0xFF000000u);
}

TEST_F(PanelesTest, TheUpperAreasLook)
{
    form->resize(784, 513);
    form->show();
    // The tabs of the upper row: their control texts, centred, white bold 16-pixel Arial, and the state
    // pictures of the selection screens.
    auto* diag = qobject_cast<TRoundButton*>(c("RoundButton_Diagnosis"));
    auto* func = qobject_cast<TRoundButton*>(c("RoundButton_FuncionesAux"));
    ASSERT_TRUE(diag && func);
    EXPECT_EQ(diag->Caption(), "Diagnosis");
    EXPECT_EQ(func->Caption(), "Functions");
    v->pestanaSeleccion();
    for (TRoundButton* b : {diag, func}) {
        EXPECT_EQ(b->Style(), Unit_RoundButton::rbImagen);
        EXPECT_EQ(b->Alignment(), vcl::taCenter);
        EXPECT_TRUE(b->Font().font.bold());
        EXPECT_EQ(b->Font().font.pixelSize(), 16);
        ASSERT_NE(b->Background(), nullptr);
    }
    EXPECT_EQ(diag->Font().Color, TColor(0xFFFFFF));
    EXPECT_EQ(func->Font().Color, TColor(0x7D4F20));
    // The selected tab shows its blue picture under a white caption, not a dark gradient.
    const QImage cara = diag->pintar();
    const QImage fondo = *diag->Background();
    EXPECT_EQ(cara.pixel(8, cara.height() / 2), fondo.pixel(8, fondo.height() / 2));
    bool blanco = false;
    for (int x = 0; x < cara.width() && !blanco; ++x)
        for (int y = 0; y < cara.height() && !blanco; ++y)
            blanco = cara.pixel(x, y) == 0xFFFFFFFFu;
    EXPECT_TRUE(blanco);

    // Title mode: the head line's text stands in its 46 pixels, vertically centred.
    form->modeloMarca = false;
    v->cargarInformationArea(CONEXIONES);
    l("Label_HeadLine")->setText("EMS, Engine control");
    QApplication::processEvents();
    EXPECT_EQ(l("Label_HeadLine")->geometry().top(), 3);
    EXPECT_EQ(l("Label_HeadLine")->height(), 40);
    EXPECT_TRUE(l("Label_HeadLine")->alignment() & Qt::AlignVCenter);
    // Information mode: the 10-pixel head line shows none of that text, only its background colour; the
    // strip's text stands vertically centred in its 36 pixels.
    v->cargarInformationArea(SELECCION);
    QApplication::processEvents();
    EXPECT_EQ(l("Label_HeadLine")->text(), "EMS, Engine control");
    EXPECT_GE(l("Label_HeadLine")->y(), c("Panel_HeadLine")->height());
    const QImage cabecera = c("Panel_HeadLine")->grab().toImage();
    const QColor gris = TUtils::aQColor(TConfiguracion::instancia()->obtenerInforAplicacion().colorGray30);
    for (int y = 0; y < cabecera.height(); ++y)
        for (int x = 0; x < cabecera.width(); ++x)
            ASSERT_EQ(cabecera.pixelColor(x, y), gris) << x << "," << y;
    EXPECT_EQ(l("Label_Informacion")->geometry(), QRect(10, 0, c("Panel_Information")->width() - 20, 36));
    EXPECT_TRUE(l("Label_Informacion")->alignment() & Qt::AlignVCenter);
}

namespace {

// Counts the paint events of the widgets it watches.
struct Pintadas : QObject {
    int n = 0;
    QStringList quien;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++n;
            quien << o->objectName();
        }
        return false;
    }
};

} // namespace

TEST_F(PanelesTest, DisablingTheBarsForAPanelRepaintsNoneOfThem)
{
    // A modal panel disables the work area and both button rows and enables them again; their faces do
    // not change, so nothing of them is painted again.
    form->resize(784, 513);
    form->show();
    v->configurarBotonera(ESQUEMAELECTRICO);
    // No button holds the focus (losing it repaints a button's focus mark), the first paints are done.
    if (QWidget* f = QApplication::focusWidget())
        f->clearFocus();
    QApplication::processEvents();
    // A button whose own flag changed while the bar was disabled shows its new face when the bar is
    // enabled again: one round brings every face up to date.
    p().habilitarBarras(false);
    p().habilitarBarras(true);
    form->repaint();
    QApplication::processEvents();
    Pintadas pintadas;
    std::vector<QWidget*> vigilados{c("Panel_Work"), c("Panel_Buttons"), c("Panel_BotonesSuperior")};
    for (QWidget* w : c("Panel_Buttons")->findChildren<QWidget*>())
        vigilados.push_back(w);
    for (QWidget* w : vigilados)
        w->installEventFilter(&pintadas);
    p().habilitarBarras(false);
    QApplication::processEvents();
    EXPECT_FALSE(v->componenteHabilitado("Panel_Buttons"));
    p().habilitarBarras(true);
    QApplication::processEvents();
    EXPECT_TRUE(v->componenteHabilitado("Panel_Buttons"));
    EXPECT_EQ(pintadas.n, 0) << pintadas.quien.join(", ").toStdString();
    // A button's own change still repaints it at once (with the bar behind it).
    qobject_cast<TImageButton*>(c("RoundButton_Next"))->setEnabled(false);
    EXPECT_TRUE(pintadas.quien.contains("RoundButton_Next")) << pintadas.quien.join(", ").toStdString();
}
