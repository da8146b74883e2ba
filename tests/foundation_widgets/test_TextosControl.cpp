#include "foundation/widgets/Formulario.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/widgets/TextoControl.h"
#include "foundation/settings/Unit_Configuracion.h"

#include "common/InstalacionPrueba.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

using namespace korvex;

namespace {

template <class W> W* hijoTextosControl(QWidget* padre, const char* nombre)
{
    auto* w = new W(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// The main form as the control texts of the demo address it.
struct FormularioPrincipal {
    QWidget form;
    QPushButton* continuar;
    QPushButton* atras;
    QPushButton* ayuda;
    QLabel* vehiculo;
    QLabel* sistema;
    QWidget* frame;
    QLabel* titulo;
    QCheckBox* favoritos;

    FormularioPrincipal()
    {
        form.setObjectName("AXKorvex_Truck");
        auto* botonera = hijoTextosControl<QWidget>(&form, "PanelBotonera");
        continuar = hijoTextosControl<QPushButton>(botonera, "BitBtnContinuar");
        atras = hijoTextosControl<QPushButton>(botonera, "BitBtnAtras");
        ayuda = hijoTextosControl<QPushButton>(botonera, "BitBtnAyuda");
        auto* info = hijoTextosControl<QWidget>(&form, "PanelInformacion");
        vehiculo = hijoTextosControl<QLabel>(info, "LabelVehiculo");
        sistema = hijoTextosControl<QLabel>(info, "LabelSistema");
        frame = hijoTextosControl<QWidget>(&form, "FrameSeleccionModelo");
        marcarPropietario(frame);
        titulo = hijoTextosControl<QLabel>(frame, "LabelTitulo");
        favoritos = hijoTextosControl<QCheckBox>(frame, "CheckBoxFavoritos");
    }
};

} // namespace

TEST(TextosControl, ControlTextsReachTheMainFormByTwoSegmentPaths)
{
    test::InstalacionPrueba inst;
    FormularioPrincipal principal;
    establecerFormularioPrincipal(&principal.form);
    TInicioConfiguracion inicio;
    // The start applies the main form's texts while it loads the configuration.
    ASSERT_EQ(inicio.iniciar(inst.path(), 1, false), 1) << inicio.error().toStdString();
    EXPECT_EQ(principal.form.windowTitle(), "Korvex Truck diagnosis");
    EXPECT_EQ(principal.continuar->text(), "Continue");
    EXPECT_EQ(principal.atras->text(), "Back");
    EXPECT_FALSE(principal.atras->toolTip().isEmpty());
    EXPECT_EQ(principal.vehiculo->text(), "Vehicle");
    EXPECT_EQ(principal.sistema->text(), "System");
    // A row of the wrong kind (a label text for a button) is skipped, and the rows after it still apply.
    EXPECT_EQ(principal.ayuda->text(), "Help");
    // A path that starts with a frame's name goes on inside the frame.
    EXPECT_EQ(principal.titulo->text(), "Models");
    // A frame applies the entries addressed to it under the name of its form.
    principal.titulo->clear();
    principal.favoritos->setText(QString());
    inicio.configuracion()->cargarTextoControlFrame("AXKorvex_Truck", principal.frame);
    EXPECT_EQ(principal.titulo->text(), "Models");
    EXPECT_EQ(principal.favoritos->text(), "Only favourites");
    establecerFormularioPrincipal(nullptr);
}

TEST(TextosControl, FormTextsByExactOwnerNameInTheCurrentLanguage)
{
    {
        test::InstalacionPrueba inst;
        TInicioConfiguracion inicio;
        ASSERT_EQ(inicio.iniciar(inst.path(), 1, false), 1);
        QWidget opciones;
        opciones.setObjectName("FormOpciones");
        auto* grupo = hijoTextosControl<QGroupBox>(&opciones, "groupboxcanal");
        inicio.configuracion()->cargarTextoControl(&opciones);
        // The owner must match exactly (the lower-case owner row is not applied); the component path
        // does not care about case.
        EXPECT_EQ(grupo->title(), "Channel");
    }
    {
        // Spanish texts after a start in Spanish; help-icon entries sorted by owner.
        test::InstalacionPrueba inst;
        TInicioConfiguracion inicio;
        ASSERT_EQ(inicio.iniciar(inst.path(), 3, false), 1);
        FormularioPrincipal principal;
        inicio.configuracion()->cargarTextoControl(&principal.form);
        EXPECT_EQ(principal.continuar->text(), "Continuar");
        const TListaPtr ayuda = inicio.configuracion()->obtenerControlesAyudaIcono();
        ASSERT_EQ(ayuda->numElementos(), 2);
        EXPECT_EQ(ayuda->getElemento<TAppControl>(0)->getClase(), "FrameSeleccionModelo");
        EXPECT_EQ(ayuda->getElemento<TAppControl>(1)->getTexto(), "Elija el motor del vehículo");
    }
}
