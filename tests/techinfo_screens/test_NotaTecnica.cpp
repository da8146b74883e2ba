// The technical-document and component-information screens on a started control with the demo
// installation: notes and bulletins deciphered from the installation's "DFilesB" and shown page by page,
// the kind-15 warning, plates in landscape printed on Continue, troubleshooting documents of a fault,
// refused and missing documents, and a component's text and pictures.
#include "techinfo/screens/INFOCOMPONENTECOMUNICADO/Frame_InfComponente.h"
#include "techinfo/screens/NOTATECNICA/Frame_NotaTecnica.h"
#include "techinfo/screens/NOTATECNICA/VisorNotaTecnica.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/utils/GestionEspera.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/ApoyoPantallas.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "platform/forms/FormasVcl.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace {

class PantallasDocumento : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::carpetaEjecucionPropia(carpeta.path());
        control = test::nuevoControl();
        ASSERT_TRUE(control);
        ASSERT_EQ(test::llamarControl(control, "startKorvexTruck",
                                      {Variant::bstr(demo.path()), Variant::i4(1), Variant::i4(0)}),
                  Variant::i4(1));
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        ASSERT_NE(v, nullptr);
        ASSERT_EQ(test::llamarControl(control, "openKorvexTruck", {Variant::i4(-1), Variant::i4(10101), Variant::i4(0)}),
                  Variant::ui1(1));
        // Shown as the host shows it, so the screens' pictures hold what a mechanic sees.
        v->formulario().resize(1024, 768);
        v->formulario().show();
    }
    void TearDown() override
    {
        control.reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }
    static TDocumentoPtr documento(const QString& ruta, int32_t tipo)
    {
        auto d = std::make_shared<TDocumento>(9001, QStringLiteral("TB-0001 Air brake modulator"));
        d->setRuta(ruta);
        d->setTipoDocumento(tipo);
        return d;
    }
    TFrame_NotaTecnica* bulletin(const QString& ruta, int32_t tipo)
    {
        TFlujoPantallas::de(*v).cargarComunicadoTecnico(documento(ruta, tipo), false);
        QApplication::processEvents();
        return v->frameComo<TFrame_NotaTecnica>(fNotaTecnica);
    }
    // Answers the window's information panel whenever it opens, keeping its texts.
    void contestarMensajes()
    {
        contestador.setInterval(20);
        QObject::connect(&contestador, &QTimer::timeout, [this] {
            QWidget* panel = v->componente(QStringLiteral("Panel_Mensaje"));
            if (!panel || !forms::visiblePropio(panel))
                return;
            if (auto* l = panel->findChild<QLabel*>(QStringLiteral("Label_Mensaje")))
                mensajes << l->text();
            forms::setVisiblePropio(panel, false);
        });
        contestador.start();
    }
    // The ABS's wheel-sensor fault 1001 of a runtime fault memory, its troubleshooting document of the
    // kind given (0 none, 2 generic) and none for its failure mode.
    static std::shared_ptr<TErrorDiagnosis_DataCom> faltaSensorRueda(int32_t tipoTroubleShooting)
    {
        auto error = std::make_shared<TErrorDiagnosis_DataCom>();
        error->setSistemaAscendenteError(3003);
        error->setNTipoDeComponente(1);
        error->setCodigoNoVisibleError(QStringLiteral("1001"));
        error->setTipoTroubleShootingError(tipoTroubleShooting);
        error->setTipoTroubleShootingFmi(0);
        return error;
    }
    bool habilitado(const char* b) const { return v->componenteHabilitado(QLatin1String(b)); }
    QString paginas() const
    {
        return QStringLiteral("prev=%1 next=%2").arg(habilitado("RoundButton_Prev")).arg(habilitado("RoundButton_Next"));
    }
    void guardar(QWidget* w, const QString& nombre)
    {
        const QString carpetaPantallas = QDir(test::binDir() + "/..").absolutePath() + "/screens/";
        QDir().mkpath(carpetaPantallas);
        QWidget* ventana = w->window();
        QImage imagen(ventana->size(), QImage::Format_ARGB32_Premultiplied);
        ventana->render(&imagen);
        imagen.save(carpetaPantallas + nombre, "PNG");
    }
    static QString png(const QColor& c, int w = 40, int h = 30)
    {
        QImage i(w, h, QImage::Format_RGB32);
        i.fill(c);
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        i.save(&buf, "PNG");
        return QString::fromLatin1(b.toBase64());
    }

    QTemporaryDir carpeta;
    test::InstalacionDemo demo;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    QTimer contestador;
    QStringList mensajes;
};

} // namespace

TEST_F(PantallasDocumento, PagesOfANoteAndOfABulletinSetThePageButtons)
{
    // The service note 12 has one page; the bulletin TB-0001 four.
    TFlujoPantallas::de(*v).cargarNotaTecnica(12);
    TFrame_NotaTecnica* n = v->frameComo<TFrame_NotaTecnica>(fNotaTecnica);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(v->frame_Actual, NOTATECNICA);
    EXPECT_EQ(n->numTotalPaginas(), 1);
    EXPECT_EQ(n->numPaginaSel(), 0);
    EXPECT_EQ(paginas(), "prev=0 next=0");
    EXPECT_FALSE(n->panelMensaje()->isVisibleTo(n));

    ASSERT_EQ(bulletin("TB-0001.xml", 2), n);
    EXPECT_EQ(n->numTotalPaginas(), 4);
    EXPECT_EQ(n->numPaginaSel(), 0);
    EXPECT_EQ(paginas(), "prev=0 next=1");
    EXPECT_FALSE(n->panelMensaje()->isVisibleTo(n));
    EXPECT_FALSE(habilitado("RoundButton_Continue"));
    EXPECT_EQ(n->siguientePaginaNota(), 1);
    EXPECT_EQ(paginas(), "prev=1 next=1");
    EXPECT_EQ(n->siguientePaginaNota(), 1);
    EXPECT_EQ(n->numPaginaSel(), 2);
    EXPECT_EQ(paginas(), "prev=1 next=1");
    EXPECT_EQ(n->siguientePaginaNota(), 1);
    EXPECT_EQ(n->numPaginaSel(), 3);
    EXPECT_EQ(paginas(), "prev=1 next=0");
    EXPECT_EQ(n->siguientePaginaNota(), -2);
    EXPECT_EQ(n->anteriorPaginaNota(), 1);
    EXPECT_EQ(n->numPaginaSel(), 2);
    guardar(n, "NOTATECNICA.png");
}

TEST_F(PantallasDocumento, AHiddenDocumentFrameLaidOutAgainLeavesTheShownScreensZoomButtons)
{
    // The bulletin is shown fitted: both zoom steps open. The wiring-diagram screen and the document
    // screen share the bar's zoom buttons; the hidden one laid out again (the window resized, a picture
    // of the window taken) fits its own page and leaves the buttons to the screen shown.
    TFrame_NotaTecnica* n = bulletin("TB-0001.xml", 2);
    ASSERT_NE(n, nullptr);
    auto zoom = [this] {
        return QStringLiteral("fit=%1 in=%2 out=%3")
            .arg(habilitado("RoundButton_ZoomAjuste"))
            .arg(habilitado("RoundButton_ZoomMas"))
            .arg(habilitado("RoundButton_ZoomMenos"))
            .toStdString();
    };
    EXPECT_EQ(zoom(), "fit=1 in=1 out=1");
    TFrameBase* esquema = v->frameDe(fEsquemaElectrico);
    ASSERT_NE(esquema, nullptr);
    ASSERT_FALSE(esquema->isVisible());
    esquema->resize(esquema->width() + 40, esquema->height() + 30);
    QResizeEvent e(esquema->size(), esquema->size() - QSize(40, 30));
    QApplication::sendEvent(esquema, &e);
    EXPECT_EQ(zoom(), "fit=1 in=1 out=1");
    // The shown document screen laid out again still sets them from its own page.
    n->resize(n->width() - 10, n->height());
    QResizeEvent r(n->size(), n->size() + QSize(10, 0));
    QApplication::sendEvent(n, &r);
    EXPECT_EQ(zoom(), "fit=1 in=1 out=1");
}

TEST_F(PantallasDocumento, KindFifteenWarnsAndHoldsTheButtonsUntilAccept)
{
    TFrame_NotaTecnica* n = bulletin("TB-0001.xml", 15);
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->panelMensaje()->isVisibleTo(n));
    EXPECT_FALSE(habilitado("Panel_Buttons"));
    EXPECT_FALSE(habilitado("Panel_BotonesSuperior"));
    EXPECT_FALSE(notatecnica::widget(n->visorDocumento())->isEnabled());
    guardar(n, "NOTATECNICA-aviso.png");
    n->RoundButton_AceptarClick();
    EXPECT_FALSE(n->panelMensaje()->isVisibleTo(n));
    EXPECT_TRUE(habilitado("Panel_Buttons"));
    EXPECT_TRUE(habilitado("Panel_BotonesSuperior"));
}

TEST_F(PantallasDocumento, ARefusedMissingOrForeignDocumentShowsNoPage)
{
    // A name leading outside "DFilesB", an absolute one, a missing file and no name all end without a
    // page and with the invalid-file message.
    contestarMensajes();
    for (const QString& ruta : {QStringLiteral("../x1Korvex1"), QStringLiteral("/etc/hostname"),
                                QStringLiteral("NO-0000.xml"), QStringLiteral("")}) {
        SCOPED_TRACE(ruta.toStdString());
        TFrame_NotaTecnica* n = bulletin(ruta, 2);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->numTotalPaginas(), 0);
        EXPECT_EQ(paginas(), "prev=0 next=0");
        EXPECT_EQ(n->cargarFrame(documento(ruta, 2), false), -1);
    }
    // Files in "DFilesB" that are empty, cut short, enciphered with another installation's key, or that
    // decipher to something that is not a document.
    const QString dfiles = demo.path() + "DFilesB/";
    QFile bueno(dfiles + "TB-0001.xml");
    ASSERT_TRUE(bueno.open(QIODevice::ReadOnly));
    const QByteArray cifrado = bueno.readAll();
    auto escribir = [&](const QString& nombre, const QByteArray& bytes) {
        QFile f(dfiles + nombre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    escribir("EMPTY.xml", QByteArray());
    escribir("CUT.xml", cifrado.left(cifrado.size() / 2));
    QTemporaryDir otra;
    TFicheroClaves::escribir(TFicheroClaves::rutaEnInstalacion(otra.path() + "/"), TClavesInstalacion::generar());
    const std::optional<QByteArray> claro = TFrame_NotaTecnica::leerDocumento(QStringLiteral("TB-0001.xml"));
    ASSERT_TRUE(claro.has_value());
    ASSERT_EQ(TEncriptacion::crear(otra.path() + "/")->encriptarArchivo(*claro, dfiles + "FOREIGN.xml"), 1);
    ASSERT_EQ(encriptacion().encriptarArchivo("<html><body>not a bulletin</body></html>", dfiles + "HTML.xml"), 1);
    for (const QString& ruta : {QStringLiteral("EMPTY.xml"), QStringLiteral("CUT.xml"), QStringLiteral("FOREIGN.xml"),
                                QStringLiteral("HTML.xml")}) {
        SCOPED_TRACE(ruta.toStdString());
        TFrame_NotaTecnica* n = bulletin(ruta, 2);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->numTotalPaginas(), 0);
        EXPECT_EQ(n->numPaginaSel(), -1);
        EXPECT_EQ(paginas(), "prev=0 next=0");
    }
    EXPECT_EQ(mensajes.size(), 12);
    EXPECT_EQ(mensajes.value(0), pantallas::mensaje(QStringLiteral("Mensaje_FicheroNoValido")));
    EXPECT_EQ(mensajes.value(11), pantallas::mensaje(QStringLiteral("Mensaje_FicheroNoValido")));
    EXPECT_FALSE(TFrame_NotaTecnica::leerDocumento(QStringLiteral("../DFilesB/TB-0001.xml")).has_value());
    EXPECT_TRUE(TFrame_NotaTecnica::leerDocumento(QStringLiteral("TB-0001.xml")).has_value());
}

TEST_F(PantallasDocumento, APlateIsLandscapeAndContinuePrintsItOrSaysThereIsNoPrinter)
{
    const std::optional<QByteArray> placa = TFrame_NotaTecnica::leerDocumento(QStringLiteral("NT-0110.xml"));
    ASSERT_TRUE(placa.has_value());
    TFlujoPantallas::de(*v).cargarPlaca(*placa, QStringLiteral("Plate 1"));
    TFrame_NotaTecnica* n = v->frameComo<TFrame_NotaTecnica>(fNotaTecnica);
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->getEsPlaca());
    const notatecnica::THojaVisor h = notatecnica::hoja(n->visorDocumento());
    EXPECT_EQ(QList<int>({h.anchura, h.altura, h.izquierdo, h.derecho, h.superior, h.inferior}),
              QList<int>({2339, 1653, 50, 50, 50, 50}));
    EXPECT_TRUE(habilitado("RoundButton_Continue"));
    EXPECT_EQ(n->numTotalPaginas(), 1);

    contestarMensajes();
    int validados = 0;
    n->validarPaso = [&] { ++validados; };
    n->hayImpresora = [] { return false; };
    n->siguiente();
    EXPECT_EQ(validados, 1);
    EXPECT_EQ(mensajes, QStringList{pantallas::mensaje(QStringLiteral("Mensaje_NoImpresora"))});

    // A note after the plate is portrait again.
    TFlujoPantallas::de(*v).cargarNotaTecnica(12);
    EXPECT_FALSE(n->getEsPlaca());
    const notatecnica::THojaVisor p = notatecnica::hoja(n->visorDocumento());
    EXPECT_EQ(QList<int>({p.anchura, p.altura, p.izquierdo, p.derecho, p.superior, p.inferior}),
              QList<int>({1653, 2339, 220, 110, 200, 200}));
}

TEST_F(PantallasDocumento, TroubleshootingOfAFaultShowsItsDocumentOrNothingWithTheWaitClosed)
{
    auto error = faltaSensorRueda(0);
    EXPECT_EQ(TFlujoPantallas::de(*v).cargarTroubleShooting(error), -1);
    EXPECT_FALSE(gestionEspera().enEspera());

    error->setTipoTroubleShootingError(2);
    EXPECT_EQ(TFlujoPantallas::de(*v).cargarTroubleShooting(error), 1);
    TFrame_NotaTecnica* n = v->frameComo<TFrame_NotaTecnica>(fNotaTecnica);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(v->frame_Actual, TROUBLESHOOTING);
    EXPECT_EQ(n->numTotalPaginas(), 1);
    EXPECT_EQ(paginas(), "prev=0 next=0");
    // The head line names the troubleshooting of the fault's symptom (the window's fault flag unset).
    auto* cabecera = qobject_cast<QLabel*>(v->componente(QStringLiteral("Label_HeadLine")));
    ASSERT_NE(cabecera, nullptr);
    EXPECT_EQ(cabecera->text(), pantallas::mensaje(QStringLiteral("Mensaje_TroubleshootingSintoma")));
    EXPECT_FALSE(n->panelMensaje()->isVisibleTo(n));
    EXPECT_FALSE(gestionEspera().enEspera());

    // With the failure mode "open circuit", whose generic document (kind 15) is of the same type: one
    // document of both pages, the second page the failure mode's, and no warning.
    error->setCodigoNoVisibleFMI(QStringLiteral("4"));
    error->setTipoTroubleShootingFmi(2);
    EXPECT_EQ(TFlujoPantallas::de(*v).cargarTroubleShooting(error), 1);
    EXPECT_EQ(n->numTotalPaginas(), 2);
    EXPECT_EQ(n->numPaginaSel(), 0);
    EXPECT_EQ(paginas(), "prev=0 next=1");
    EXPECT_FALSE(n->panelMensaje()->isVisibleTo(n));
    EXPECT_FALSE(gestionEspera().enEspera());
    guardar(n, "TROUBLESHOOTING.png");
    EXPECT_EQ(n->siguientePaginaNota(), 1);
    EXPECT_EQ(paginas(), "prev=1 next=0");
    guardar(n, "TROUBLESHOOTING-2.png");
}

TEST_F(PantallasDocumento, AComponentsTextAndPicturesAsTheViewsShowThem)
{
    auto componente = [](const QString& texto, const QStringList& imagenes) {
        auto c = std::make_shared<TComponenteComunicado>(7, QStringLiteral("Modulator"));
        c->setTexto(texto);
        if (!imagenes.isEmpty())
            c->setImagenes(imagenes);
        return c;
    };
    TFlujoPantallas::de(*v).cargarInfoComponenteComunicadoTecnico(componente(QStringLiteral("Valve <b>1</b>"), {}));
    TFrame_InfComponente* f = v->frameComo<TFrame_InfComponente>(fInfComponente);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(v->frame_Actual, INFOCOMPONENTECOMUNICADO);
    // Text only: the whole frame, no picture panel; the brackets shown as written.
    EXPECT_TRUE(f->panelInformacion()->isVisibleTo(f));
    EXPECT_FALSE(f->panelImagenes()->isVisibleTo(f));
    EXPECT_EQ(f->panelInformacion()->width(), f->width());
    EXPECT_EQ(f->texto()->toPlainText(), QStringLiteral("\nValve <b>1</b>\n"));

    // Text and one picture: 400 px of text beside the picture, no buttons or counter.
    f->cargarFrame(componente(QStringLiteral("Valve"), {png(Qt::red)}));
    EXPECT_TRUE(f->panelInformacion()->isVisibleTo(f));
    EXPECT_TRUE(f->panelImagenes()->isVisibleTo(f));
    EXPECT_EQ(f->panelInformacion()->width(), 400);
    EXPECT_FALSE(f->panelBotonera()->isVisibleTo(f));
    EXPECT_FALSE(f->labelNumImagenes()->isVisibleTo(f));
    EXPECT_EQ(f->numImagenSel(), 0);

    // No text, three pictures: the picture view, Information hidden, 1/3 then 3/3.
    f->cargarFrame(componente(QString(), {png(Qt::red), png(Qt::green), png(Qt::blue)}));
    EXPECT_FALSE(f->panelInformacion()->isVisibleTo(f));
    EXPECT_TRUE(f->panelImagenes()->isVisibleTo(f));
    EXPECT_FALSE(v->componenteVisible(QStringLiteral("RoundButton_Info")));
    EXPECT_FALSE(habilitado("RoundButton_Info"));
    EXPECT_EQ(f->labelNumImagenes()->text(), "1/3");
    EXPECT_FALSE(f->botonPrev()->isEnabled());
    EXPECT_TRUE(f->botonNext()->isEnabled());
    f->RoundButton_NextClick();
    f->RoundButton_NextClick();
    EXPECT_EQ(f->labelNumImagenes()->text(), "3/3");
    EXPECT_TRUE(f->botonPrev()->isEnabled());
    EXPECT_FALSE(f->botonNext()->isEnabled());
    const int32_t cambios = f->imagen()->cambios();
    f->cargarImagenComunicado(2);
    EXPECT_EQ(f->imagen()->cambios(), cambios);
    guardar(f, "INFOCOMPONENTECOMUNICADO.png");

    // A picture of random bytes keeps the picture, counter and buttons.
    f->cargarFrame(componente(QString(), {png(Qt::red), QStringLiteral("q83vEjRWeJq8"), png(Qt::blue)}));
    const QImage antes = f->imagen()->bitmap();
    f->RoundButton_NextClick();
    EXPECT_EQ(f->numImagenSel(), 0);
    EXPECT_EQ(f->labelNumImagenes()->text(), "1/3");
    EXPECT_EQ(f->imagen()->bitmap(), antes);
    EXPECT_TRUE(f->botonNext()->isEnabled());

    // An empty text: two empty lines. Neither text nor pictures: the picture view with nothing.
    f->cargarFrame(componente(QString(), {}));
    EXPECT_EQ(f->texto()->toPlainText(), QStringLiteral("\n\n"));
    EXPECT_TRUE(f->panelImagenes()->isVisibleTo(f));
    EXPECT_TRUE(f->imagen()->bitmap().isNull());
    EXPECT_FALSE(f->panelBotonera()->isVisibleTo(f));
    EXPECT_FALSE(f->labelNumImagenes()->isVisibleTo(f));
}

// The host's print data of the document screens, read from the real frames: the bulletin's and the
// note's pages saved as pictures under the installation's "Temp", the plate with nothing to print, the
// bulletin's component and the troubleshooting document.
TEST_F(PantallasDocumento, ThePrintDataOfEachDocumentScreenComparedWhole)
{
    gestionSeleccion()->seleccionarModelo(10101);
    gestionSeleccion()->seleccionarDenComercial(50003, -1);
    const TSeleccion s = gestionSeleccion()->obtenerSeleccion();
    ASSERT_TRUE(s.DenComercialSel && s.ModeloSel);
    const QString decl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    const QString modelo = QStringLiteral("<model><id>%1</id><name>%2</name></model>")
                               .arg(s.ModeloSel->getId())
                               .arg(s.ModeloSel->getNombre());
    const QString sistema = QStringLiteral("<system><id>%1</id><name>%2</name></system>")
                                .arg(s.DenComercialSel->getId())
                                .arg(s.DenComercialSel->getNombre());
    const QString temp = demo.path() + "Temp/";
    auto paginas = [&](const QString& prefijo, int n) {
        QString p;
        for (int i = 1; i <= n; ++i)
            p += "<picture>" + temp + prefijo + "_" + QString::number(i) + ".bmp</picture>";
        return "<technicalDocument><pictures>" + p + "</pictures></technicalDocument>";
    };
    auto impresion = [&] { return test::llamarControl(control, "getPrintInformation"); };

    // The bulletin of the system: its four pages.
    TFrame_NotaTecnica* n = bulletin("TB-0001.xml", 2);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(impresion(), Variant::bstr(decl + "<truck_technicalDocuments>" + modelo + sistema +
                                         paginas("9001", 4) + "</truck_technicalDocuments>"));
    EXPECT_FALSE(QImage(temp + "9001_4.bmp").isNull());

    // A component of the bulletin.
    auto componente = std::make_shared<TComponenteComunicado>(7, QStringLiteral("Modulator"));
    componente->setTexto(QStringLiteral("Valve <b>1</b>"));
    TFlujoPantallas::de(*v).cargarInfoComponenteComunicadoTecnico(componente);
    ASSERT_EQ(v->frame_Actual, INFOCOMPONENTECOMUNICADO);
    EXPECT_EQ(impresion(), Variant::bstr(decl + "<truck_technicalDocument_component>" + modelo + sistema +
                                         "<component><name>Modulator</name><text>Valve &lt;b&gt;1&lt;/b&gt;</text>"
                                         "<pictures></pictures></component></truck_technicalDocument_component>"));

    // The service note names no system.
    TFlujoPantallas::de(*v).cargarNotaTecnica(12);
    EXPECT_EQ(impresion(), Variant::bstr(decl + "<truck_technicalDocuments>" + modelo +
                                         "<system><id></id><name></name></system>" + paginas("12", 1) +
                                         "</truck_technicalDocuments>"));

    // A plate has nothing to print.
    const std::optional<QByteArray> placa = TFrame_NotaTecnica::leerDocumento(QStringLiteral("NT-0110.xml"));
    ASSERT_TRUE(placa.has_value());
    TFlujoPantallas::de(*v).cargarPlaca(*placa, QStringLiteral("Plate 1"));
    EXPECT_EQ(impresion(), Variant::i1(-4));

    // The troubleshooting document of the ABS's wheel-sensor fault.
    auto error = faltaSensorRueda(2);
    ASSERT_EQ(TFlujoPantallas::de(*v).cargarTroubleShooting(error), 1);
    EXPECT_EQ(impresion(), Variant::bstr(decl + "<truck_technicalDocuments>" + modelo + sistema +
                                         paginas("tr", n->numTotalPaginas()) + "</truck_technicalDocuments>"));
}
