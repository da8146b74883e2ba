// The live values of the runtime road on a started control: the engine's delivery through the screen's
// callbacks makes the window show CONSULTARVALORES with a first build and refresh it afterwards, the
// time-profile action writes its file on every refresh, and the host's frames hand the rows over, whole.
#include "screens/diagnosis/consultarvalores/Frame_ConsultarValores.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/grids/Unit_AdvListGrid.h"
#include "engine/entities/MedidaDataCom.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Accion.h"
#include "foundation/types/FComunicacion.h"
#include "foundation/types/Sistema.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "mainwindow/form/FormularioVentana.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioPrincipal.h"

#include "common/ControlHost.h"
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::com;

namespace {

// Each test gets its own started control, and v, a raw pointer into the main window, serves only
// while that control lives. The tests call accion() first, build a list with medida() and deliver
// it through frame()->icv(), standing in for the engine.
class LiveValuesRuntimeControl : public ::testing::Test {
protected:
    // The order matters: the window is looked up only after startKorvexTruck has returned 1, and a
    // system is selected once openKorvexTruck has returned 1. A failed ASSERT leaves SetUp early;
    // GoogleTest then skips the test body but still runs TearDown.
    void SetUp() override
    {
        test::carpetaEjecucionPropia(carpeta.path());
        control = test::nuevoControl();
        ASSERT_TRUE(control);
        ASSERT_EQ(llamada("startKorvexTruck", {Variant::bstr(demo.path()), Variant::i4(1), Variant::i4(0)}),
                  Variant::i4(1));
        v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
        ASSERT_NE(v, nullptr);
        ASSERT_EQ(llamada("openKorvexTruck", {Variant::i4(-1), Variant::i4(10303), Variant::i4(0)}), Variant::ui1(1));
        auto motor = std::make_shared<TSistema>(3301, QStringLiteral("Engine control RT"));
        motor->setConexionVieja(false);
        gestionSeleccion()->seleccionarSistema(motor, false);
        TConfiguracion::instancia()->setInstrumentosVirtuales(false);
    }
    void TearDown() override
    {
        // Releasing the control here drops the fixture's hold on it before the demo installation
        // and the temporary folder are destroyed with the fixture. After this, v must not be used.
        control.reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }
    Variant llamada(const QString& nombre, std::vector<Variant> args = {})
    {
        return test::llamarControl(control, nombre, std::move(args));
    }
    // Sets the current action on the shared communication object, with id serving as both
    // identifier and code. Call it before the first delivery.
    void accion(int32_t id, int32_t tipo)
    {
        auto a = std::make_shared<TAccion>(id, QStringLiteral("Engine values"));
        a->setCodigo(id);
        a->setIdTipoAccion(tipo);
        a->setIdTratamiento(7);
        fComunicacion()->setAccion(a);
    }
    // The value is passed as text, so signs and placeholders such as "---" reach the screen
    // unparsed. The label number is 62000 plus the id, so 7701 gives 69701 and distinct ids keep
    // distinct labels. Only the upper end of the visible range is set.
    static TMedidaDataComPtr medida(int32_t id, const QString& nombre, const QString& valor, const QString& unidad,
                                    double fin)
    {
        auto m = std::make_shared<TMedidaDataCom>(std::make_shared<TEtiquetaDesarrollo>(62000 + id, nombre));
        m->setId(id);
        m->setNombre(nombre);
        m->setUnidad(std::make_shared<TUnidad>(0, unidad));
        m->setIdResolucion(0.1);
        m->setTratamientoResolucion(1);
        m->setRangoVisFinal(fin);
        m->setValor(valor);
        return m;
    }
    TFrame_ConsultarValores* frame() const { return v->frameComo<TFrame_ConsultarValores>(fConsultarValores); }

    QTemporaryDir carpeta;
    test::InstalacionDemo demo;
    IControlLikePtr control;
    TVentanaPrincipal* v = nullptr;
};

} // namespace

TEST_F(LiveValuesRuntimeControl, TheEngineDeliveryShowsTheScreenRefreshesItAndStoreHandsTheRowsOver)
{
    accion(201, 5);
    TFrame_ConsultarValores* cv = frame();
    ASSERT_NE(cv, nullptr);
    auto lista = std::make_shared<TLista>();
    const char* nombres[] = {"Engine speed", "Coolant temperature", "Oil pressure", "Vehicle speed", "Mode <&>", "Rail"};
    // Values run from 10 to 60. The fifth row has no unit and a name with markup characters, to
    // exercise both cases in the text handed to the host.
    for (int i = 0; i < 6; ++i)
        lista->setElemento(medida(7701 + i, nombres[i], QString::number(10 * (i + 1)), i == 4 ? QString() : "bar", 100));
    cv->icv()->consultarValores_DATA_COM(lista);
    EXPECT_EQ(v->getFrameActual(), CONSULTARVALORES);
    ASSERT_EQ(cv->gridValores()->countObjetos(), 6);
    EXPECT_EQ(cv->tipoGrafico(), 1);
    // Changes the element inside the list already delivered, then delivers the same list again.
    // The row count must stay at 6, which shows that rows are updated rather than appended.
    lista->getElemento<TMedidaDataCom>(0)->setValor("1480");
    cv->icv()->consultarValores_DATA_COM(lista);
    EXPECT_EQ(cv->gridValores()->countObjetos(), 6);
    // Grid objects count from 1 and list elements from 0, so object 1 is element 0, "Engine
    // speed".
    EXPECT_EQ(cv->gridValores()->getObjeto(1)->getValor(2), "1480 bar");

    // What the Store run reads of the screen shown (the window's host frames), whole; the event it fires
    // follows the function group chosen on the function-groups screen.
    TFramesHostVentana frames(*v);
    ASSERT_EQ(frames.frame_ConsultarValores(), static_cast<IFrame_ConsultarValoresHost*>(cv));
    // Rows are separated by | and fields by @: upper-cased name, value with unit, lower and upper
    // limit. "Mode <&>" comes out escaped, and its value is a bare 50 with no trailing space.
    EXPECT_EQ(frames.frame_ConsultarValores()->obtenerValores(),
              "ENGINE SPEED@1480 bar@0@100|COOLANT TEMPERATURE@20 bar@0@100|OIL PRESSURE@30 bar@0@100|"
              "VEHICLE SPEED@40 bar@0@100|MODE &lt;&amp;&gt;@50@0@100|RAIL@60 bar@0@100");
}

TEST_F(LiveValuesRuntimeControl, TheTimeProfileActionWritesItsFileOnEveryRefresh)
{
    accion(1308, 5);
    TFrame_ConsultarValores* cv = frame();
    ASSERT_NE(cv, nullptr);
    v->formulario().profileStart = true;
    // No separator is added, so demo.path() has to end with one.
    const QString fichero = demo.path() + "Temp/timeProfile.txt";
    QFile::remove(fichero);
    // Reads the file afresh on each call and closes it on return. A missing file and an empty one
    // both give an empty list, and the piece after the last line break is skipped.
    auto lineas = [&] {
        QFile f(fichero);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts)
                                           : QStringList();
    };
    auto lista = std::make_shared<TLista>();
    lista->setElemento(medida(7801, "Speed", "+12.5", "km/h", 100));
    lista->setElemento(medida(7802, "Load", "---", "%", 100));
    lista->setElemento(medida(7803, "Mode", "Idle", QString(), 0));
    cv->icv()->consultarValores_DATA_COM(lista);
    EXPECT_TRUE(lineas().isEmpty());
    // The first delivery wrote nothing; this second one writes one line per value, numbered from
    // 1. "+12.5" loses its sign, "---" becomes empty, "Idle" stays as it is, and units are left
    // out.
    cv->icv()->consultarValores_DATA_COM(lista);
    EXPECT_EQ(lineas(), (QStringList{"1@12.5|", "2@|", "3@Idle|"}));
    cv->icv()->consultarValores_DATA_COM(lista);
    // Three lines from the second delivery plus three from the third make 6, so a refresh appends
    // instead of overwriting.
    EXPECT_EQ(lineas().size(), 6);
    v->formulario().profileStart = false;
}
