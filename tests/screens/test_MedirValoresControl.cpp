// The measure-value screen on a started control: the main window's loader makes the frame on first use,
// shows it as MEDIRVALORES with the template's texts and colours, refreshes it for a later reply, and the
// host's face reads the table's text.
#include "screens/diagnosis/medirvalores/Frame_MedirValores.h"

#include "mainwindow/form/FormularioVentana.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioPrincipal.h"

#include "catalogue/ComunicacionFalsa.h"
#include "communication/interface/GestionInterfaz.h"
#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QLabel>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace {

class MedirValoresControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::carpetaEjecucionPropia(carpeta.path());
        control = test::nuevoControl();
        ASSERT_TRUE(control);
        ASSERT_EQ(llamada("startKorvexTruck", {Variant::bstr(demo.path()), Variant::i4(1), Variant::i4(0)}),
                  Variant::i4(1));
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        ASSERT_NE(v, nullptr);
    }
    void TearDown() override
    {
        if (real)
            establecerFComunicacion(real);
        control.reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }
    Variant llamada(const QString& nombre, std::vector<Variant> args = {})
    {
        return test::llamarControl(control, nombre, std::move(args));
    }

    QTemporaryDir carpeta;
    test::InstalacionDemo demo;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
    TFComunicacionPtr real;
};

} // namespace

TEST_F(MedirValoresControl, TheLoaderMakesTheScreenOnFirstUseAndTheHostReadsItsTable)
{
    ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10103), Variant::i4(4)}), Variant::ui1(1));
    IFormularioPrincipalPtr form = formularioPrincipal();
    ASSERT_TRUE(form);
    // The classic side's getter makes the frame on first use; only the loader shows it.
    EXPECT_NE(form->frame_MedirValores(), nullptr);
    EXPECT_NE(v->frame_Actual, MEDIRVALORES);
    // The reply's labels as the classic road keeps them.
    real = fComunicacion();
    auto etiquetas = std::make_shared<test::ComunicacionFalsa>();
    etiquetas->etiquetas = QStringList{"ENGINE", "V", "Battery voltage", "24.1", "Alternator output", "27.8"};
    establecerFComunicacion(etiquetas);

    form->cargarMedirValores();
    IFrame_MedirValores* f = form->frame_MedirValores();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(v->frame_Actual, MEDIRVALORES);
    auto* frame = dynamic_cast<TFrame_MedirValores*>(f);
    ASSERT_NE(frame, nullptr);
    QStringList nombres;
    for (auto* p : frame->celdasNombres())
        nombres << p->getNombre();
    EXPECT_EQ(nombres, (QStringList{"BATTERY VOLTAGE", "ALTERNATOR OUTPUT"}));
    // The header texts come from the language tables.
    ASSERT_NE(frame->filaCabecera(), nullptr);
    EXPECT_EQ(frame->celdasMaximos().front()->labelCabecera()->text(), QStringLiteral("Maximum"));
    EXPECT_EQ(frame->celdasMinimos().front()->labelCabecera()->text(), QStringLiteral("Minimum"));
    EXPECT_TRUE(frame->panelMensajeInformativo()->isHidden());

    // A later reply refreshes the rows in place.
    etiquetas->etiquetas[3] = QStringLiteral("24.3");
    form->cargarMedirValores();
    // The window's face for the host's Store.
    TFramesHostVentana host(*v);
    ASSERT_NE(host.frame_MedirValores(), nullptr);
    EXPECT_EQ(host.frame_MedirValores()->obtenerValores(),
              QStringLiteral("BATTERY VOLTAGE@24.3 V@n/a@n/a|ALTERNATOR OUTPUT@27.8 V@n/a@n/a"));

    QWidget* ventana = frame->window();
    const QString carpetaPantallas = QDir(test::binDir() + "/..").absolutePath() + "/screens/";
    QDir().mkpath(carpetaPantallas);
    QImage imagen(ventana->size(), QImage::Format_ARGB32_Premultiplied);
    ventana->render(&imagen);
    imagen.save(carpetaPantallas + "MEDIRVALORES-control.png", "PNG");
}

// A function's first reply of layout 3 on a control whose screen was freed (as the window frees it at the end
// of every function): the classic side's layout and message reach the frame the loader then shows, so the
// message stands above a table read from label 3 on.
TEST_F(MedirValoresControl, ALayoutThreeFirstReplyShowsItsMessageAboveTheTable)
{
    ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10103), Variant::i4(4)}), Variant::ui1(1));
    real = fComunicacion();
    auto etiquetas = std::make_shared<test::ComunicacionFalsa>();
    etiquetas->etiquetas = QStringList{"Keep the engine at idle.", "V", "Lighting load", "Supply", "23.6"};
    establecerFComunicacion(etiquetas);

    gestionInterfaz().cargarMedirValores3(QStringLiteral("Keep the engine at idle.\r\n"));
    EXPECT_EQ(v->frame_Actual, MEDIRVALORES);
    auto* frame = dynamic_cast<TFrame_MedirValores*>(formularioPrincipal()->frame_MedirValores());
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->panelMensajeInformativo()->isHidden());
    EXPECT_EQ(frame->richEditMensaje()->toPlainText(), QStringLiteral("Keep the engine at idle.\n"));
    TFramesHostVentana host(*v);
    ASSERT_NE(host.frame_MedirValores(), nullptr);
    EXPECT_EQ(host.frame_MedirValores()->obtenerValores(), QStringLiteral("SUPPLY@23.6 V@n/a@n/a"));
}
