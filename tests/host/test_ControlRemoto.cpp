// The host's remote control of the screens: select and pressButton by their per-screen tables, the keys
// of manageKey with the 320 ms pause, the key actions, the text-entry focus and the screen-specific
// function keys with their 170 ms holds; on a recording main window with its screens, and through the
// control's dispatch with the real log file.
#include "host/remote/CasosEspeciales.h"
#include "host/remote/ControlRemoto.h"
#include "host/remote/TeclasHost.h"

#include "host/Unit_AXKorvex_Truck.h"
#include "host/com/ServidorKorvex_Truck.h"

#include "foundation/log/FicheroLog.h"
#include "foundation/utils/Clock.h"
#include "platform/com/ServidorClases.h"

#include "common/TestSupport.h"
#include "common/VentanaPantallasGrabador.h"

#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <iterator>

extern "C" korvex::com::HRESULT DllGetClassObject(const korvex::com::Guid*, const korvex::com::Guid*, void**);

using namespace korvex;
using namespace korvex::com;
using F = TFramePantalla;
using B = TBotonVentana;

namespace {

constexpr int32_t kF1 = 16777226; // F2 = kF1 + 1 ... F12 = kF1 + 11
constexpr int32_t kAlt = 65536;
constexpr int64_t kInicio = 1000000;

int32_t fn(int n)
{
    return kF1 + n - 1;
}

QString nombre(TFramePantalla f)
{
    return QLatin1String(nombreFramePantalla(f));
}

class Remoto : public ::testing::Test {
protected:
    void SetUp() override
    {
        establecerVentanaPrincipal(v);
        estado.checkStart = 1;
        estado.checkVisible = true;
        f(F::frame_TipoAccion).visibles["Panel_TipoAcciones"] = true;
    }
    void TearDown() override { establecerVentanaPrincipal(nullptr); }

    test::FramePantallaGrabador& f(TFramePantalla frame) { return v->f(frame); }
    void mostrar(const QString& n, bool visible = true) { v->visibles[n] = visible; }
    void mostrar(TBotonVentana b, bool visible = true) { mostrar(QLatin1String(nombreBotonVentana(b)), visible); }
    void habilitar(TBotonVentana b, bool h) { v->habilitados[QLatin1String(nombreBotonVentana(b))] = h; }

    // A key a second after the last one, on the current state; the calls it made, without the key's
    // own fecha.
    Variant tecla(int32_t character, int32_t keyCode, int32_t stateMask = 0)
    {
        reloj->advance(1000);
        v->llamadas.clear();
        const Variant r = manageKey(estado, character, keyCode, stateMask);
        v->llamadas.removeIf([](const QString& s) { return s.startsWith("setFecha("); });
        return r;
    }
    QString t(int64_t despues = 0) const { return QString::number(reloj->ms() + despues); }

    std::shared_ptr<ManualClock> reloj = std::make_shared<ManualClock>(kInicio);
    ScopedClock relojInstalado{reloj};
    std::shared_ptr<test::VentanaPantallasGrabador> v = std::make_shared<test::VentanaPantallasGrabador>();
    TEstadoMarco estado;
};

} // namespace

// --- select.

TEST_F(Remoto, SelectMakesTheRowOfEachListOfItsScreenCurrent)
{
    struct Fila {
        TFrameActual pantalla;
        int32_t lista;
        TFramePantalla frame;
        const char* grid;
        bool manejador; // the grid's click handler runs after the row is made current
    } filas[] = {
        {SELECCION, 1, F::frame_SeleccionSistema, "ListGridSimple_TipoSistema", true},
        {SELECCION, 2, F::frame_SeleccionSistema, "ListGridSimple_Sistema", true},
        {DATOSSISTEMA, 1, F::frame_SystemData, "ListGridSimple_SystemData", true},
        {ESQUEMAELECTRICO, 1, F::frame_EsquemaElectrico, "ListGridSimple_Componentes", true},
        {DATOSTECNICOSSISTEMA, 1, F::frame_TechnicalData, "ListGridSimple_Secciones", true},
        {DATOSTECNICOSMOTORIZACION, 1, F::frame_TechnicalData, "ListGridSimple_Secciones", true},
        {SERVICIOS, 1, F::frame_Service, "ListGridSimpleServices_Service", false},
        {TIPOACCION, 1, F::frame_TipoAccion, "ListGridSimple_TipoAccion", true},
        {MENUSELECCION, 1, F::frame_MenuSeleccion, "ListGridSimple_Menu", true},
        {MEDIDASDINAMICAS, 1, F::frame_MedidasDinamicas, "AdvListGrid_Medidas", false},
        {AYUDAERROR, 1, F::frame_AyudaError, "ListGridSimple_Componentes", true},
    };
    for (const auto& x : filas) {
        SCOPED_TRACE(QStringLiteral("screen %1 list %2").arg(int(x.pantalla)).arg(x.lista).toStdString());
        v->frameActual = x.pantalla;
        f(x.frame).filas[x.grid] = 3;
        const QString g = nombre(x.frame) + "." + x.grid;
        const auto esperado = [&](int32_t item) {
            QStringList l{QStringLiteral("%1.setItemIndex(%2)").arg(g).arg(item)};
            if (x.manejador)
                l << g + "Click(Sender)";
            return l;
        };
        for (int32_t item : {0, 2, -1}) { // a negative item leaves no current row: the handler still runs
            v->llamadas.clear();
            EXPECT_EQ(select(estado, x.lista, item), Variant::i4(1));
            EXPECT_EQ(v->llamadas, esperado(item));
        }
        v->llamadas.clear();
        EXPECT_EQ(select(estado, x.lista, 3), Variant::i4(-4)); // not below RowCount
        EXPECT_EQ(select(estado, 0, 0), Variant::i4(-4));
        EXPECT_EQ(select(estado, 3, 0), Variant::i4(-4));
        EXPECT_TRUE(v->llamadas.isEmpty());
    }
    // An emptied list grid keeps one empty row: index 0 passes the bound.
    v->frameActual = SELECCION;
    f(F::frame_SeleccionSistema).filas.remove("ListGridSimple_Sistema");
    EXPECT_EQ(select(estado, 2, 0), Variant::i4(1));
}

TEST_F(Remoto, SelectOnTheFaultScreenAndOnScreensWithoutLists)
{
    // The fault grid's bound is its rows less its fixed rows; the screen's own selection handles the row.
    v->frameActual = DIAGNOSIS;
    v->diagnosis().filasError = 4;
    v->diagnosis().filasFijasError = 1;
    EXPECT_EQ(select(estado, 1, 2), Variant::i4(1));
    EXPECT_EQ(select(estado, 1, 3), Variant::i4(-4));
    EXPECT_EQ(select(estado, 2, 0), Variant::i4(-4));
    EXPECT_EQ(v->llamadas, QStringList{"frame_Diagnosis.SeleccionarPanelError(2)"});

    struct Caso {
        TFrameActual pantalla;
        Variant respuesta;
    } casos[] = {{CONEXIONES, Variant::i4(-4)},     {INSTRUCCIONES, Variant::i4(-4)},
                 {INFODATOTECNICOSISTEMA, Variant::i4(-4)}, {ACCION, Variant::i4(0)},
                 {INICIAL, Variant::i4(-5)},        {INFOERROR, Variant::i4(-5)},
                 {SYSTEMOVERVIEW, Variant::i4(-5)}, {BASICLIVEDATA, Variant::i4(-5)}};
    v->llamadas.clear();
    for (const auto& c : casos) {
        v->frameActual = c.pantalla;
        EXPECT_EQ(select(estado, 1, 0), c.respuesta) << int(c.pantalla);
    }
    EXPECT_TRUE(v->llamadas.isEmpty());
}

TEST_F(Remoto, WhileBusyEverySelectAndPressAnswersMinusTwenty)
{
    for (const B b : {B::RoundButton_Back, B::RoundButton_Continue, B::RoundButton_SystemData})
        mostrar(b);
    mostrar("Panel_Espera");
    for (int p = INICIAL; p <= BASICLIVEDATA; ++p) {
        v->frameActual = static_cast<TFrameActual>(p);
        EXPECT_EQ(select(estado, 1, 0), Variant::i4(-20)) << p;
        EXPECT_EQ(pressButton(estado, 1), Variant::i4(-20)) << p;
    }
    // The function-group screen is busy while its list panel is hidden.
    mostrar("Panel_Espera", false);
    v->frameActual = TIPOACCION;
    f(F::frame_TipoAccion).visibles["Panel_TipoAcciones"] = false;
    EXPECT_EQ(select(estado, 1, 0), Variant::i4(-20));
    EXPECT_EQ(select(estado, 2, 0), Variant::i4(-20));
    EXPECT_EQ(pressButton(estado, 1), Variant::i4(-20));
    EXPECT_TRUE(v->llamadas.isEmpty());
}

// --- pressButton.

TEST_F(Remoto, PressButtonPressesTheNumberedBarButtonOnlyWhenEnabledAndVisible)
{
    const QMap<int, QStringList> tabla = {
        {SELECCION, {"RoundButton_SystemData", "", "", "RoundButton_SystemOverview", "RoundButton_Continue"}},
        {CONEXIONES, {"RoundButton_Back", "RoundButton_Connector", "RoundButton_MultiPin", "RoundButton_Continue"}},
        {ESQUEMAELECTRICO, {"RoundButton_Back", "RoundButton_ZoomMas", "RoundButton_ZoomMenos", "RoundButton_ZoomAjuste",
                            "RoundButton_Prev", "RoundButton_Next", "RoundButton_Continue"}},
        {INFOCOMPONENTE, {"RoundButton_Back", "RoundButton_Imagenes", "RoundButton_Info", "RoundButton_Prev",
                          "RoundButton_Next", "RoundButton_Continue"}},
        {INFOCOMPONENTEERROR, {"RoundButton_Back", "RoundButton_Imagenes", "RoundButton_Info", "RoundButton_Prev",
                               "RoundButton_Next", "RoundButton_Continue"}},
        {AYUDAACCION, {"RoundButton_Back", "RoundButton_Info", "RoundButton_Prev", "RoundButton_Next",
                       "RoundButton_Continue"}},
    };
    QMap<int, QStringList> todas = tabla;
    for (int p : {INSTRUCCIONES, DATOSSISTEMA, DATOSTECNICOSSISTEMA, DATOSTECNICOSMOTORIZACION, TIPOACCION, ACCION,
                  AYUDAERROR})
        todas[p] = {"RoundButton_Back", "RoundButton_Continue"};
    for (int p : {INFODATOTECNICOSISTEMA, INFODATOTECNICOMOTORIZACION, SERVICIOS, INFOERROR})
        todas[p] = {"RoundButton_Back"};
    for (int p : {DIAGNOSIS, CONSULTARVALORES, MEDIRVALORES, INTERACCION, MENUSELECCION, MEDIDASDINAMICAS})
        todas[p] = {"RoundButton_Back", "RoundButton_Help", "RoundButton_Store", "RoundButton_Continue"};

    for (int i = 0; i <= static_cast<int>(B::RoundButton_Info); ++i)
        mostrar(static_cast<B>(i));
    for (int p = INICIAL; p <= BASICLIVEDATA; ++p) {
        SCOPED_TRACE(p);
        v->frameActual = static_cast<TFrameActual>(p);
        if (!todas.contains(p)) {
            EXPECT_EQ(pressButton(estado, 1), Variant::i4(-5));
            continue;
        }
        for (int n = -1; n <= 8; ++n) {
            const QString boton = n >= 1 && n <= todas[p].size() ? todas[p][n - 1] : QString();
            v->llamadas.clear();
            if (boton.isEmpty()) {
                EXPECT_EQ(pressButton(estado, n), Variant::i4(-4)) << n;
                EXPECT_TRUE(v->llamadas.isEmpty());
                continue;
            }
            EXPECT_EQ(pressButton(estado, n), Variant::i4(1)) << n;
            EXPECT_EQ(v->llamadas, QStringList{boton + ".Click()"});
            // Hidden though enabled, or disabled though visible: not pressed.
            v->llamadas.clear();
            v->visibles[boton] = false;
            EXPECT_EQ(pressButton(estado, n), Variant::i4(-4));
            v->visibles[boton] = true;
            v->habilitados[boton] = false;
            EXPECT_EQ(pressButton(estado, n), Variant::i4(-4));
            v->habilitados[boton] = true;
            EXPECT_TRUE(v->llamadas.isEmpty());
        }
    }
}

// --- Keys.

TEST(KeyTable, TheTwentyThreeKeysAndNothingElse)
{
    struct Fila {
        int32_t accion, character, keyCode, stateMask;
    } filas[] = {
        {2, 0, 16777227, 0},  {3, 0, 16777228, 0},  {4, 0, 16777229, 0},  {5, 0, 16777230, 0},
        {6, 0, 16777231, 0},  {7, 0, 16777232, 0},  {8, 0, 16777233, 0},  {20, 0, 16777234, 0},
        {21, 0, 16777235, 0}, {11, 0, 16777236, 0}, {12, 0, 16777237, 0}, {9, 0, 32, 0},
        {10, 0, 8, 0},        {13, 0, 27, 0},       {1, 0, 13, 0},        {14, 25, 0, 0},
        {15, 24, 0, 0},       {16, 2, 16777266, 0}, {17, 4, 16777268, 0}, {18, 6, 16777270, 0},
        {19, 8, 16777272, 0}, {0, 0, 9, 0},         {22, 0, 16777234, 65536},
    };
    for (const auto& x : filas)
        EXPECT_EQ(accionTecla(x.character, x.keyCode, x.stateMask), x.accion) << x.keyCode;
    EXPECT_EQ(tablaTeclas().size(), std::size(filas));
    // Enter with a character of 13, F9 with Shift, F1, Ctrl+F12, a letter, keypad 2 with its text "2".
    for (const auto& x : std::vector<Fila>{{-1, 13, 13, 0},
                                           {-1, 0, 16777234, 131072},
                                           {-1, 0, 16777226, 0},
                                           {-1, 0, 16777237, 262144},
                                           {-1, 97, 97, 0},
                                           {-1, 50, 16777266, 0}})
        EXPECT_EQ(accionTecla(x.character, x.keyCode, x.stateMask), -1) << x.character << " " << x.keyCode;
}

TEST_F(Remoto, KeysWithinThreeHundredTwentyMillisecondsAreDropped)
{
    v->frameActual = DIAGNOSIS;
    mostrar(B::RoundButton_Continue);
    const auto f12 = [&] { return manageKey(estado, 0, fn(12), 0); };
    EXPECT_EQ(f12(), Variant::i4(1));
    EXPECT_EQ(v->fecha, static_cast<uint32_t>(kInicio));
    reloj->advance(300);
    EXPECT_EQ(f12(), Variant::i1(-1)); // dropped, and the window does not move
    reloj->advance(20);
    EXPECT_EQ(f12(), Variant::i1(-1)); // 320 ms after the accepted key
    EXPECT_EQ(v->fecha, static_cast<uint32_t>(kInicio));
    reloj->advance(1);
    EXPECT_EQ(f12(), Variant::i4(1)); // 321 ms
    EXPECT_EQ(v->fecha, static_cast<uint32_t>(kInicio + 321));
    EXPECT_EQ(v->llamadas, (QStringList{"setFecha(1000000)", "RoundButton_Continue.Click()", "setFecha(1000321)",
                                        "RoundButton_Continue.Click()"}));
    // Across the wrap of the 32-bit tick count the difference stays right.
    v->fecha = 0xFFFFFF00u;
    reloj->setMs((int64_t(1) << 32) + 0x10); // 272 ms later
    EXPECT_EQ(f12(), Variant::i1(-1));
    reloj->setMs((int64_t(1) << 32) + 0x41); // 321 ms later
    EXPECT_EQ(f12(), Variant::i4(1));
    EXPECT_EQ(v->fecha, 0x41u);
    // A key that means nothing still moves the window; a key outside the table too.
    reloj->advance(1000);
    EXPECT_EQ(manageKey(estado, 13, 13, 0), Variant::i4(-5));
    reloj->advance(100);
    EXPECT_EQ(f12(), Variant::i1(-1));
}

TEST_F(Remoto, KeyActionsOnTheMainWindow)
{
    using Preparar = std::function<void()>;
    const QString ventana = "AXKorvex_Truck";
    struct Caso {
        const char* nombre;
        Preparar preparar;
        int32_t character, keyCode, stateMask;
        int32_t respuesta;
        QStringList llamadas;
    };
    const auto continuar = [&] { mostrar(B::RoundButton_Continue); };
    const auto atras = [&] { mostrar(B::RoundButton_Back); };
    const auto sinTrabajo = [&] { v->habilitados["Panel_Work"] = false; };
    const auto sinBotonera = [&] { v->habilitados["Panel_Buttons"] = false; };
    const auto oculta = [&] { v->visibleVentana = false; };
    const auto barra = [&] {
        v->listaBotones = {"RoundButton_Help", "RoundButton_Store"};
        mostrar(B::RoundButton_Help);
        mostrar(B::RoundButton_Store);
    };
    const auto so = [&](const char* panel, const char* boton) {
        f(F::frame_SystemOverview).visibles[panel] = true;
        f(F::frame_SystemOverview).visibles[boton] = true;
    };
    const auto ia = [&](const char* panel, const char* boton) {
        f(F::frame_IdentificacionAutomatica).visibles[panel] = true;
        f(F::frame_IdentificacionAutomatica).visibles[boton] = true;
    };
    const Caso casos[] = {
        {"Tab", [] {}, 0, 9, 0, 1, {}},
        {"Enter on a focused image button", [&] { v->enfocar(ventana, "RoundButton_Store", TClaseControl::ImageButton); },
         0, 13, 0, 1, {"AXKorvex_Truck.RoundButton_Store.Click()"}},
        {"Enter on the axis-change button presses it",
         [&] { v->enfocar("frame_Interaccion", "RoundButton_CambiarEje", TClaseControl::ImageButton); }, 0, 13, 0, 1,
         {"frame_Interaccion.RoundButton_CambiarEje.Click()"}},
        {"Enter presses Continue", continuar, 0, 13, 0, 1, {"RoundButton_Continue.Click()"}},
        {"Enter with Continue disabled", [&] { continuar(); habilitar(B::RoundButton_Continue, false); }, 0, 13, 0, 2, {}},
        {"Enter on a focused list grid presses Continue",
         [&] { continuar(); v->enfocar("frame_SeleccionSistema", "ListGridSimple_Sistema", TClaseControl::ListGridSimple); },
         0, 13, 0, 1, {"RoundButton_Continue.Click()"}},
        {"Enter in a hidden window", [&] { continuar(); oculta(); }, 0, 13, 0, 2, {}},
        {"Enter while a modal panel shows", [&] { continuar(); sinTrabajo(); }, 0, 13, 0, 2, {}},
        {"Enter while the VIN boxes have the focus", [&] { continuar(); f(F::frame_IntroducirVIN).enfocados = {"Edit_9"}; },
         0, 13, 0, 2, {}},
        {"Backspace while the VIN boxes have the focus", [&] { atras(); f(F::frame_IntroducirVIN).enfocados = {"Edit_9"}; },
         0, 8, 0, 2, {}},
        {"Backspace presses Back", atras, 0, 8, 0, 1, {"RoundButton_Back.Click()"}},
        {"Backspace in a hidden window", [&] { atras(); oculta(); }, 0, 8, 0, 0, {}},
        {"F12 presses Continue", continuar, 0, fn(12), 0, 1, {"RoundButton_Continue.Click()"}},
        {"F12 with Continue hidden", [] {}, 0, fn(12), 0, 2, {}},
        {"F12 while a modal panel shows", [&] { continuar(); sinBotonera(); }, 0, fn(12), 0, 2, {}},
        {"F12 in a hidden window", [&] { continuar(); oculta(); }, 0, fn(12), 0, 0, {}},
        {"F11 presses Back", atras, 0, fn(11), 0, 1, {"RoundButton_Back.Click()"}},
        {"F11 with Back disabled", [&] { atras(); habilitar(B::RoundButton_Back, false); }, 0, fn(11), 0, 2, {}},
        {"F11 in a hidden window", [&] { atras(); oculta(); }, 0, fn(11), 0, 0, {}},
        {"F11 cancels the overview's message", [&] { sinTrabajo(); so("Panel_Mensaje", "RoundButton_CancelarMsj"); },
         0, fn(11), 0, 0, {"frame_SystemOverview.RoundButton_CancelarMsj.Click()"}},
        {"F11 cancels the identification's warning",
         [&] { sinTrabajo(); ia("Panel_MensajeWarning", "RoundButton_CancelarMsj"); }, 0, fn(11), 0, 0,
         {"frame_IdentificacionAutomatica.RoundButton_CancelarMsj.Click()"}},
        {"F11 skips a frame not yet created",
         [&] {
             sinTrabajo();
             so("Panel_Mensaje", "RoundButton_CancelarMsj");
             v->sinCrear = {F::frame_SystemOverview};
         },
         0, fn(11), 0, 2, {}},
        {"F11 while a modal panel shows, nothing to cancel", [&] { atras(); sinTrabajo(); }, 0, fn(11), 0, 2, {}},
        {"F2 presses the leftmost bar button", barra, 0, fn(2), 0, 1, {"RoundButton_Help.Click()"}},
        {"F3 presses the next one", barra, 0, fn(3), 0, 1, {"RoundButton_Store.Click()"}},
        {"F2 with the leftmost disabled", [&] { barra(); habilitar(B::RoundButton_Help, false); }, 0, fn(2), 0, 2, {}},
        {"F4 without a button", barra, 0, fn(4), 0, 2, {}},
        {"F2 in a hidden window", [&] { barra(); oculta(); }, 0, fn(2), 0, 0, {}},
        {"F2 while a modal panel shows", [&] { barra(); sinTrabajo(); }, 0, fn(2), 0, 1, {"RoundButton_Help.Click()"}},
        {"F3 while a modal panel shows", [&] { barra(); sinTrabajo(); oculta(); }, 0, fn(3), 0, 2, {}},
        {"F3 in a hidden window", [&] { barra(); oculta(); }, 0, fn(3), 0, 0, {}},
        {"F9 presses the bar button captioned F9", [&] { barra(); v->captions[B::RoundButton_Store] = "F9"; }, 0, fn(9),
         0, 1, {"RoundButton_Store.Click()"}},
        {"Alt+F9 never presses a bar button", [&] { barra(); v->captions[B::RoundButton_Store] = "F9"; }, 0, fn(9),
         kAlt, 2, {}},
        {"Alt+F9 in a hidden window", oculta, 0, fn(9), kAlt, 0, {}},
        {"F8 accepts the validation mark",
         [&] {
             barra();
             v->captions[B::RoundButton_Help] = "F8";
             mostrar("Panel_MensajeMarcaVal");
             mostrar(B::RoundButton_AceptarMarcaVal);
         },
         0, fn(8), 0, 1, {"RoundButton_AceptarMarcaVal.Click()"}},
        {"F8 without the validation mark", [&] { barra(); v->captions[B::RoundButton_Help] = "F8"; }, 0, fn(8), 0, 1,
         {"RoundButton_Help.Click()"}},
        {"F10 in developer mode opens the validation mark", [&] { v->developerMode = true; }, 0, fn(10), 0, 1,
         {"mostrarPanelMarcaValidacion()"}},
        {"F10 in developer mode while a modal panel shows", [&] { v->developerMode = true; sinTrabajo(); }, 0, fn(10),
         0, 2, {}},
        {"F10 in a hidden window", [&] { v->developerMode = true; oculta(); }, 0, fn(10), 0, 0, {}},
        {"Space on a focused list grid",
         [&] { v->enfocar("frame_SeleccionSistema", "ListGridSimple_Sistema", TClaseControl::ListGridSimple); }, 0, 32, 0,
         1, {}},
        {"Space on another control", [&] { v->enfocar(ventana, "RoundButton_Back", TClaseControl::ImageButton); }, 0, 32,
         0, 2, {}},
        {"Space without a focus", [] {}, 0, 32, 0, 2, {}},
        {"Space in a hidden window", oculta, 0, 32, 0, 0, {}},
        {"Space while a modal panel shows",
         [&] {
             sinBotonera();
             v->enfocar("frame_SeleccionSistema", "ListGridSimple_Sistema", TClaseControl::ListGridSimple);
         },
         0, 32, 0, 2, {}},
        {"Character 25", [] {}, 25, 0, 0, 1, {}},
        {"Character 24 in a hidden window", oculta, 24, 0, 0, 0, {}},
        {"Keypad 2 while a modal panel shows", sinTrabajo, 2, 16777266, 0, 2, {}},
        {"Keypad 8", [] {}, 8, 16777272, 0, 1, {}},
        {"Keypad 4 while a modal panel shows", sinTrabajo, 4, 16777268, 0, 0, {}},
        {"Keypad 6 in a hidden window", oculta, 6, 16777270, 0, 0, {}},
        {"Character 13 with key code 13", continuar, 13, 13, 0, -5, {}},
        {"F9 with Shift", [] {}, 0, fn(9), 131072, -5, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        v = std::make_shared<test::VentanaPantallasGrabador>();
        establecerVentanaPrincipal(v);
        v->frameActual = DIAGNOSIS;
        c.preparar();
        EXPECT_EQ(tecla(c.character, c.keyCode, c.stateMask), Variant::i4(c.respuesta));
        EXPECT_EQ(v->llamadas, c.llamadas);
    }
    // Nothing is done before the first screen, not even for a key that would press Continue; a key
    // outside the table is still -5.
    v = std::make_shared<test::VentanaPantallasGrabador>();
    establecerVentanaPrincipal(v);
    continuar();
    EXPECT_EQ(tecla(0, fn(12)), Variant::i4(0));
    EXPECT_EQ(tecla(13, 13), Variant::i4(-5));
    EXPECT_TRUE(v->llamadas.isEmpty());
}

TEST_F(Remoto, EscPressesTheFirstShownPanelButton)
{
    struct Panel {
        const char* duenno; // "" for the main window
        const char* panel;
        const char* boton;
        int32_t respuesta;
    } paneles[] = {
        {"", "Panel_Mensaje", "RoundButton_AceptarMsj", 1},
        {"frame_SystemOverview", "Panel_Espera", "RoundButton_Cancelar", 0},
        {"frame_SystemOverview", "Panel_Mensaje", "RoundButton_AceptarMsj", 0},
        {"frame_IdentificacionAutomatica", "Panel_Espera", "RoundButton_Cancel", 0},
        {"frame_IdentificacionAutomatica", "Panel_Seleccion", "RoundButton_OK", 0},
        {"frame_IdentificacionAutomatica", "Panel_MensajeWarning", "RoundButton_AceptarMsj", 0},
        {"", "Panel_MensajeMarcaVal", "RoundButton_CancelarMarcaVal", 1},
    };
    const auto poner = [&](const Panel& p, const char* que, bool visible) {
        if (QLatin1String(p.duenno).isEmpty())
            v->visibles[que] = visible;
        else
            f(QLatin1String(p.duenno) == QLatin1String("frame_SystemOverview") ? F::frame_SystemOverview
                                                                              : F::frame_IdentificacionAutomatica)
                .visibles[que] = visible;
    };
    v->frameActual = SYSTEMOVERVIEW;
    // Shown from the last to the first: each one takes precedence over those below it.
    for (int i = static_cast<int>(std::size(paneles)) - 1; i >= 0; --i) {
        const Panel& p = paneles[i];
        SCOPED_TRACE(p.boton);
        // The button alone, then the panel alone: not pressed.
        poner(p, p.boton, true);
        if (i == static_cast<int>(std::size(paneles)) - 1) {
            EXPECT_EQ(tecla(0, 27), Variant::i4(2));
            EXPECT_TRUE(v->llamadas.isEmpty());
        }
        poner(p, p.panel, true);
        EXPECT_EQ(tecla(0, 27), Variant::i4(p.respuesta));
        const QString duenno = QLatin1String(p.duenno).isEmpty() ? QString() : QLatin1String(p.duenno) + ".";
        EXPECT_EQ(v->llamadas, QStringList{duenno + p.boton + ".Click()"});
    }
    v->visibleVentana = false;
    EXPECT_EQ(tecla(0, 27), Variant::i4(0));
    EXPECT_TRUE(v->llamadas.isEmpty());
}

TEST_F(Remoto, TextEntryFocusKeepsEnterAndBackspaceFromTheBar)
{
    struct Campo {
        TFramePantalla frame;
        const char* control;
    } campos[] = {
        {F::frame_DiagnosisManual, "Edit_CodDiagManual"}, {F::frame_DiagnosisManual, "Edit_CodFMI"},
        {F::frame_DiagnosisManual, "ComboBox_NTipoComponente"}, {F::frame_ConsultarValores, "Edit_Edicion"},
        {F::frame_EsquemaElectrico, "Edit_Componente"},   {F::frame_SeleccionSistema, "Edit_Search"},
        {F::frame_NuevoGrupoMedidas, "Edit_NombreGrupo"}, {F::frame_MantenimientoModelo, "Edit_NombreModelo"},
        {F::frame_IntroducirVIN, "Edit_1"},               {F::frame_IntroducirVIN, "Edit_17"},
        {F::frame_TechnicalData, "Edit_Seccion"},         {F::frame_MedidasDinamicas, "Edit_Buscador"},
        {F::frame_SeleccionManualNafta, "Edit_Search"},   {F::frame_Sintomatologia, "Edit_Search"},
        {F::frame_MenuVariantesEdicion, "Edit_Edicion"},
    };
    v->frameActual = CONSULTARVALORES;
    mostrar(B::RoundButton_Continue);
    EXPECT_FALSE(edicionConFoco(*v));
    for (const auto& c : campos) {
        SCOPED_TRACE(c.control);
        f(c.frame).enfocados = {c.control};
        EXPECT_TRUE(edicionConFoco(*v));
        EXPECT_EQ(tecla(0, 13), Variant::i4(2));
        EXPECT_TRUE(v->llamadas.isEmpty());
        // A frame that does not exist is skipped.
        v->sinCrear = {c.frame};
        EXPECT_FALSE(edicionConFoco(*v));
        v->sinCrear.clear();
        f(c.frame).enfocados.clear();
    }
    v->enfocadosVentana = {"Edit_PagActual"};
    EXPECT_TRUE(edicionConFoco(*v));
    v->enfocadosVentana.clear();
    // The services grid counts, focused or not, while its options are exactly those of comment editing.
    const TGridOptions comentarios =
        TGridOptions(goFixedVertLine) | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect | goEditing;
    auto& servicios = f(F::frame_Service).opcionesGrid["ListGridSimpleServices_Service"];
    servicios = comentarios;
    EXPECT_TRUE(edicionConFoco(*v));
    servicios = comentarios | goRowSelect;
    EXPECT_FALSE(edicionConFoco(*v));
    servicios = comentarios & ~TGridOptions(goEditing);
    EXPECT_FALSE(edicionConFoco(*v));
    EXPECT_EQ(tecla(0, 13), Variant::i4(1));
    EXPECT_EQ(v->llamadas, QStringList{"RoundButton_Continue.Click()"});
}

// --- Screen-specific function keys.

namespace {

enum Cond { Vis, VisHab, Oculto };
struct Req {
    const char* componente;
    Cond cond;
};
struct FilaEspecial {
    std::vector<TFrameActual> pantallas;
    const char* tecla;
    TFramePantalla frame;
    std::vector<Req> requisitos;
    bool sinCont;
    const char* boton;
    bool mantener;
};

// The key as the host sends it.
std::pair<int32_t, int32_t> codigoTecla(const QString& tecla)
{
    if (tecla == QLatin1String("ALT+F9"))
        return {fn(9), kAlt};
    return {fn(tecla.mid(1).toInt()), 0};
}

} // namespace

TEST_F(Remoto, ScreenSpecialKeysPressOnlyUnderTheConditionsOfTheirRow)
{
    // The axis-change rows press the button (it has no mouse handlers, a hold would do nothing).
    const std::vector<FilaEspecial> filas = {
        {{INTERACCION}, "F5", F::frame_Interaccion, {}, true, "RoundButton_Opc1", true},
        {{INTERACCION}, "F6", F::frame_Interaccion, {}, true, "RoundButton_Opc2", true},
        {{INTERACCION}, "F7", F::frame_Interaccion, {{"RoundButton_Opc3", Vis}}, true, "RoundButton_Opc3", true},
        {{INTERACCION}, "F7", F::frame_Interaccion, {{"RoundButton_Opc3", Oculto}, {"RoundButton_CambiarEje", Vis}},
         true, "RoundButton_CambiarEje", false},
        {{INTERACCION}, "F8", F::frame_Interaccion, {}, true, "RoundButton_Opc4", true},
        {{INTERACCION}, "F9", F::frame_Interaccion, {{"RoundButton_CambiarEje", Vis}}, true, "RoundButton_CambiarEje",
         false},
        {{DIAGNOSISMANUAL}, "F3", F::frame_DiagnosisManual,
         {{"RoundButton_Prev", VisHab}, {"NxHeaderPanel_ImagenAyuda", Vis}}, false, "RoundButton_Prev", false},
        {{DIAGNOSISMANUAL}, "F3", F::frame_DiagnosisManual,
         {{"RoundButton_Buscador", VisHab}, {"NxHeaderPanel_ImagenAyuda", Oculto}}, false, "RoundButton_Buscador", false},
        {{DIAGNOSISMANUAL}, "F4", F::frame_DiagnosisManual, {{"RoundButton_Next", VisHab}}, false, "RoundButton_Next", false},
        {{DIAGNOSISMANUAL}, "F5", F::frame_DiagnosisManual, {{"RoundButton_Buscador", VisHab}}, false,
         "RoundButton_Buscador", false},
        {{AYUDAACCION, AYUDAAGRUPACION}, "F3", F::frame_Ayuda, {{"RoundButton_Prev", VisHab}}, false, "RoundButton_Prev",
         false},
        {{AYUDAACCION, AYUDAAGRUPACION}, "F4", F::frame_Ayuda, {{"RoundButton_Next", VisHab}}, false, "RoundButton_Next",
         false},
        {{INFOCOMPONENTECOMUNICADO}, "F3", F::frame_InfComponente, {{"RoundButton_Prev", VisHab}}, false,
         "RoundButton_Prev", false},
        {{INFOCOMPONENTECOMUNICADO}, "F4", F::frame_InfComponente, {{"RoundButton_Next", VisHab}}, false,
         "RoundButton_Next", false},
        {{ESQUEMAELECTRICO}, "F8", F::frame_EsquemaElectrico, {{"RoundButton_Search", VisHab}}, false,
         "RoundButton_Search", false},
        {{DATOSTECNICOSSISTEMA, DATOSTECNICOSMOTORIZACION}, "F8", F::frame_TechnicalData, {{"RoundButton_Search", Vis}},
         false, "RoundButton_Search", false},
        {{NOTATECNICA}, "F7", F::frame_EsquemaElectrico, {{"RoundButton_Search", VisHab}}, false, "RoundButton_Search",
         false},
        {{SELECCION}, "F6", F::frame_SeleccionSistema, {{"RoundPanel_Search", Vis}, {"RoundButton_Search", Vis}}, false,
         "RoundButton_Search", false},
        {{SELECCION}, "F7", F::frame_SeleccionSistema, {{"Panel_Mensaje", Vis}, {"RoundButton_CancelarMensaje", Vis}},
         false, "RoundButton_CancelarMensaje", false},
        {{SELECCION}, "F8", F::frame_SeleccionSistema, {{"Panel_Mensaje", Vis}, {"RoundButton_AceptarMsj", Vis}}, false,
         "RoundButton_AceptarMsj", false},
        {{SELECCIONMANUALNAFTA}, "F2", F::frame_SeleccionManualNafta,
         {{"RoundPanel_Search", Vis}, {"RoundButton_Search", Vis}}, false, "RoundButton_Search", false},
        {{SELECCIONMANUALNAFTA}, "F3", F::frame_SeleccionManualNafta, {{"Panel_VIN", Vis}, {"Panel_IntroducirVIN", Vis}},
         false, "RoundButton_EnterVIN", false},
        {{SELECCIONMANUALNAFTA}, "F4", F::frame_SeleccionManualNafta,
         {{"Panel_VIN", Vis}, {"Panel_IntroducirVIN", Vis}, {"RoundButton_ObtenerVIN", Vis}}, false,
         "RoundButton_ObtenerVIN", false},
        {{SINTOMATOLOGIA}, "F3", F::frame_Sintomatologia, {{"RoundButton_Search", Vis}}, false, "RoundButton_Search",
         false},
        {{SELECCIONNAFTA}, "F2", F::frame_SeleccionNafta, {{"BitBtn_VSS", VisHab}}, false, "BitBtn_VSS", false},
        {{SELECCIONNAFTA}, "F3", F::frame_SeleccionNafta, {{"BitBtnFunction_OBD2", VisHab}}, false, "BitBtnFunction_OBD2",
         false},
        {{SELECCIONNAFTA}, "F4", F::frame_SeleccionNafta, {{"BitBtn_Trucks", VisHab}}, false, "BitBtn_Trucks", false},
        {{SELECCIONNAFTA}, "F5", F::frame_SeleccionNafta, {{"BitBtn_LightDuty", VisHab}}, false, "BitBtn_LightDuty", false},
        {{SELECCIONNAFTA}, "F6", F::frame_SeleccionNafta, {{"BitBtn_Trailers", VisHab}}, false, "BitBtn_Trailers", false},
        {{SELECCIONNAFTA}, "F7", F::frame_SeleccionNafta, {{"BitBtn_Powertrain", VisHab}}, false, "BitBtn_Powertrain",
         false},
        {{SELECCIONNAFTA}, "F8", F::frame_SeleccionNafta, {{"BitBtn_Last30", VisHab}}, false, "BitBtn_Last30", false},
        {{SELECCIONNAFTA}, "ALT+F9", F::frame_SeleccionNafta, {{"BitBtn_Favourites", VisHab}}, false,
         "BitBtn_Favourites", false},
        {{SELECCIONNAFTA}, "F10", F::frame_SeleccionNafta, {{"BitBtn_InputVin", VisHab}}, false, "BitBtn_InputVin", false},
        {{FAVORITOS}, "F3", F::frame_Favoritos, {{"RoundButton_Cancelar", VisHab}}, false, "RoundButton_Cancelar", false},
        {{FAVORITOS}, "F4", F::frame_Favoritos, {{"RoundButton_Aceptar", VisHab}}, false, "RoundButton_Aceptar", false},
        {{ULTIMOSVEHICULOS}, "F3", F::frame_UltimosVehiculos, {{"RoundButton_Cancelar", VisHab}}, false,
         "RoundButton_Cancelar", false},
        {{ULTIMOSVEHICULOS}, "F4", F::frame_UltimosVehiculos, {{"RoundButton_Aceptar", VisHab}}, false,
         "RoundButton_Aceptar", false},
        {{CONEXIONES, CONEXIONESSYSTEMOVERVIEW}, "F5", F::frame_Sockets, {{"RoundButton_Prev", VisHab}}, false,
         "RoundButton_Prev", false},
        {{CONEXIONES, CONEXIONESSYSTEMOVERVIEW}, "F6", F::frame_Sockets, {{"RoundButton_Next", VisHab}}, false,
         "RoundButton_Next", false},
    };
    size_t filasPantallas = 0;
    for (const auto& fila : filas)
        filasPantallas += fila.pantallas.size();
    size_t filasCodigo = 0;
    for (const auto& fila : tablaCasosEspeciales())
        filasCodigo += fila.pantallas.size();
    EXPECT_EQ(filasCodigo, filasPantallas);

    for (const auto& fila : filas)
        for (const TFrameActual pantalla : fila.pantallas) {
            SCOPED_TRACE(QStringLiteral("%1 on %2 presses %3")
                             .arg(QLatin1String(fila.tecla))
                             .arg(int(pantalla))
                             .arg(QLatin1String(fila.boton))
                             .toStdString());
            const auto preparar = [&] {
                v = std::make_shared<test::VentanaPantallasGrabador>();
                establecerVentanaPrincipal(v);
                v->frameActual = pantalla;
                // Option buttons are shown and can take the focus, unless a row hides one.
                auto& fr = f(fila.frame);
                fr.visibles[fila.boton] = true;
                for (const auto& r : fila.requisitos)
                    fr.visibles[r.componente] = r.cond != Oculto;
            };
            const auto [codigo, mascara] = codigoTecla(fila.tecla);
            const QString b = nombre(fila.frame) + "." + fila.boton;
            preparar();
            EXPECT_EQ(tecla(0, codigo, mascara), Variant::i4(1));
            if (fila.mantener)
                EXPECT_EQ(v->llamadas, (QStringList{"setCont(true)", b + ".SetFocus()",
                                                    b + "MouseDown(mbLeft, [], 0, 0) at " + t(-170),
                                                    "setFechaInteractivos(" + t(-170) + ")", "waitInteractivos()",
                                                    b + "MouseUp(mbLeft, [], 0, 0) at " + t(), "setCont(false)"}));
            else
                EXPECT_EQ(v->llamadas, QStringList{b + ".Click()"});
            // Each condition failing on its own: nothing is pressed. A condition on visibility alone holds
            // for a disabled component.
            for (const auto& r : fila.requisitos) {
                if (r.cond == Oculto)
                    continue; // the complement of the other row of the key: shown below
                preparar();
                f(fila.frame).visibles[r.componente] = false;
                EXPECT_EQ(tecla(0, codigo, mascara), Variant::i4(2)) << r.componente;
                EXPECT_TRUE(v->llamadas.isEmpty());
                preparar();
                f(fila.frame).habilitados[r.componente] = false;
                // A disabled option button cannot take the focus its hold gives it.
                const bool sinFoco = fila.mantener && QLatin1String(r.componente) == QLatin1String(fila.boton);
                EXPECT_EQ(tecla(0, codigo, mascara), Variant::i4(r.cond == VisHab ? 2 : sinFoco ? -1 : 1))
                    << r.componente;
                EXPECT_EQ(v->llamadas.filter(".Click()").isEmpty() && v->llamadas.filter("MouseDown").isEmpty(),
                          r.cond == VisHab || sinFoco);
            }
            if (fila.sinCont) {
                preparar();
                v->cont = true;
                EXPECT_EQ(tecla(0, codigo, mascara), Variant::i4(2));
                EXPECT_TRUE(v->llamadas.isEmpty());
            }
            // The question panel takes the key away from the screen (unless it is its own F10 or ALT+F9).
            if (QLatin1String(fila.tecla) != QLatin1String("F10") && QLatin1String(fila.tecla) != QLatin1String("ALT+F9")) {
                preparar();
                mostrar("Panel_Mensaje2");
                EXPECT_EQ(tecla(0, codigo, mascara), Variant::i4(2));
                EXPECT_TRUE(v->llamadas.isEmpty());
            }
        }
}

TEST_F(Remoto, SpecialKeysOfTwoRowsAndScreensWithoutRows)
{
    // INTERACCION F7: the third option while it is shown, else the axis change.
    v->frameActual = INTERACCION;
    auto& inter = f(F::frame_Interaccion);
    inter.visibles["RoundButton_CambiarEje"] = true;
    inter.visibles["RoundButton_Opc3"] = true;
    EXPECT_EQ(tecla(0, fn(7)), Variant::i4(1));
    EXPECT_TRUE(v->llamadas.contains("frame_Interaccion.RoundButton_Opc3.SetFocus()"));
    inter.visibles["RoundButton_Opc3"] = false;
    EXPECT_EQ(tecla(0, fn(7)), Variant::i4(1));
    EXPECT_EQ(v->llamadas, QStringList{"frame_Interaccion.RoundButton_CambiarEje.Click()"});
    inter.visibles["RoundButton_Opc3"] = true;
    v->cont = true; // the option is shown but held: no fall-back to the axis change
    EXPECT_EQ(tecla(0, fn(7)), Variant::i4(2));
    EXPECT_TRUE(v->llamadas.isEmpty());

    // DIAGNOSISMANUAL F3: pages back while the help picture shows, searches while it is hidden.
    v->frameActual = DIAGNOSISMANUAL;
    auto& manual = f(F::frame_DiagnosisManual);
    manual.visibles["RoundButton_Prev"] = true;
    manual.visibles["RoundButton_Buscador"] = true;
    manual.visibles["NxHeaderPanel_ImagenAyuda"] = true;
    EXPECT_EQ(tecla(0, fn(3)), Variant::i4(1));
    EXPECT_EQ(v->llamadas, QStringList{"frame_DiagnosisManual.RoundButton_Prev.Click()"});
    manual.visibles["NxHeaderPanel_ImagenAyuda"] = false;
    EXPECT_EQ(tecla(0, fn(3)), Variant::i4(1));
    EXPECT_EQ(v->llamadas, QStringList{"frame_DiagnosisManual.RoundButton_Buscador.Click()"});
    manual.habilitados["RoundButton_Prev"] = false;
    manual.visibles["NxHeaderPanel_ImagenAyuda"] = true; // Prev disabled, picture shown: neither
    EXPECT_EQ(tecla(0, fn(3)), Variant::i4(2));

    // SELECCIONNAFTA: ALT+F9 the favourites, F10 the VIN entry, F9 nothing.
    v->frameActual = SELECCIONNAFTA;
    auto& nafta = f(F::frame_SeleccionNafta);
    for (const char* n : {"BitBtn_Favourites", "BitBtn_InputVin", "BitBtn_Last30"})
        nafta.visibles[n] = true;
    EXPECT_EQ(tecla(0, fn(9)), Variant::i4(2));
    EXPECT_EQ(tecla(0, fn(9), kAlt), Variant::i4(1));
    EXPECT_EQ(tecla(0, fn(10)), Variant::i4(1));
    EXPECT_EQ(v->llamadas, QStringList{"frame_SeleccionNafta.BitBtn_InputVin.Click()"});

    // A screen without rows answers 2 for every key, whatever is shown.
    v->frameActual = DIAGNOSIS;
    v->llamadas.clear();
    for (int n = 2; n <= 10; ++n)
        EXPECT_EQ(comprobarVisibilidadCasosEspeciales(QStringLiteral("F%1").arg(n), *v, *v), 2) << n;
    EXPECT_EQ(comprobarVisibilidadCasosEspeciales("ALT+F9", *v, *v), 2);
    EXPECT_TRUE(v->llamadas.isEmpty());
}

TEST_F(Remoto, TheQuestionPanelTakesF10AndAltF9OnEveryScreen)
{
    mostrar("Panel_Mensaje2");
    mostrar(B::RoundButton_Aceptar);
    mostrar(B::RoundButton_Cancelar);
    for (const TFrameActual p : {SELECCION, INTERACCION, SELECCIONNAFTA, DIAGNOSIS}) {
        SCOPED_TRACE(p);
        v->frameActual = p;
        f(F::frame_SeleccionNafta).visibles["BitBtn_Favourites"] = true;
        f(F::frame_Interaccion).visibles["RoundButton_Opc1"] = true;
        EXPECT_EQ(tecla(0, fn(10)), Variant::i4(1));
        EXPECT_EQ(v->llamadas, QStringList{"RoundButton_Aceptar.Click()"});
        EXPECT_EQ(tecla(0, fn(9), kAlt), Variant::i4(1));
        EXPECT_EQ(v->llamadas, QStringList{"RoundButton_Cancelar.Click()"});
        EXPECT_EQ(tecla(0, fn(5)), Variant::i4(2));
        EXPECT_TRUE(v->llamadas.isEmpty());
    }
    mostrar(B::RoundButton_Aceptar, false);
    EXPECT_EQ(tecla(0, fn(10)), Variant::i4(2));
    EXPECT_TRUE(v->llamadas.isEmpty());
}

TEST_F(Remoto, AHoldLastsOneHundredSeventyMillisecondsAndBlocksTheOptionKeys)
{
    v->frameActual = INTERACCION;
    auto& inter = f(F::frame_Interaccion);
    for (const char* n : {"RoundButton_Opc1", "RoundButton_Opc2", "RoundButton_Opc3", "RoundButton_Opc4",
                          "RoundButton_CambiarEje"})
        inter.visibles[n] = true;
    // A key during the hold lies within 320 ms of the key that started it: dropped, while cont is set.
    Variant anidada;
    bool contDurante = false;
    QTimer::singleShot(0, [&] {
        contDurante = v->cont;
        anidada = manageKey(estado, 0, fn(6), 0);
    });
    const QString inicio = t(1000);
    EXPECT_EQ(tecla(0, fn(5)), Variant::i4(1));
    EXPECT_TRUE(contDurante);
    EXPECT_EQ(anidada, Variant::i1(-1));
    EXPECT_FALSE(v->cont);
    EXPECT_EQ(v->llamadas.first(), "setCont(true)");
    EXPECT_EQ(v->llamadas.filter("MouseDown"), QStringList{"frame_Interaccion.RoundButton_Opc1MouseDown(mbLeft, [], 0, 0) at " + inicio});
    EXPECT_EQ(v->llamadas.filter("MouseUp"), QStringList{"frame_Interaccion.RoundButton_Opc1MouseUp(mbLeft, [], 0, 0) at " + t()});
    EXPECT_EQ(reloj->ms() - inicio.toLongLong(), 170);

    // While a hold runs, F5 to F9 mean nothing on the actuator screen.
    v->cont = true;
    for (int n = 5; n <= 9; ++n) {
        EXPECT_EQ(tecla(0, fn(n)), Variant::i4(2)) << n;
        EXPECT_TRUE(v->llamadas.isEmpty());
    }
    v->cont = false;

    // Enter on a focused option button holds it the same 170 ms, without cont and without focusing.
    v->enfocar("frame_Interaccion", "RoundButton_Opc4", TClaseControl::ImageButton, true);
    const QString enter = t(1000);
    EXPECT_EQ(tecla(0, 13), Variant::i4(1));
    EXPECT_EQ(v->llamadas, (QStringList{"frame_Interaccion.RoundButton_Opc4MouseDown(mbLeft, [], 0, 0) at " + enter,
                                        "setFechaInteractivos(" + enter + ")", "waitInteractivos()",
                                        "frame_Interaccion.RoundButton_Opc4MouseUp(mbLeft, [], 0, 0) at " + t()}));
    EXPECT_EQ(reloj->ms() - enter.toLongLong(), 170);
}

TEST_F(Remoto, AFailedHoldStopsTheActuationAndFreesTheOptionKeys)
{
    v->frameActual = INTERACCION;
    auto& inter = f(F::frame_Interaccion);
    inter.visibles["RoundButton_Opc2"] = true;
    // The mouse-down handler raises after it started the actuation: mouse-up still runs; -1 as VT_I4.
    inter.fallarEnMouseDown = "RoundButton_Opc2";
    EXPECT_EQ(tecla(0, fn(6)), Variant::i4(-1));
    EXPECT_EQ(v->llamadas, (QStringList{"setCont(true)", "frame_Interaccion.RoundButton_Opc2.SetFocus()",
                                        "frame_Interaccion.RoundButton_Opc2MouseDown(mbLeft, [], 0, 0) at " + t(),
                                        "frame_Interaccion.RoundButton_Opc2MouseUp(mbLeft, [], 0, 0) at " + t(),
                                        "setCont(false)"}));
    // A hidden option button cannot take the focus: -1, no actuation, and the keys are not left dead.
    EXPECT_EQ(tecla(0, fn(5)), Variant::i4(-1));
    EXPECT_EQ(v->llamadas, (QStringList{"setCont(true)", "setCont(false)"}));
    inter.fallarEnMouseDown.clear();
    EXPECT_EQ(tecla(0, fn(6)), Variant::i4(1));
}

// --- Through the control's dispatch.

namespace {

class RemotoControl : public Remoto {
protected:
    void SetUp() override
    {
        Remoto::SetUp();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(carpeta.path() + "run"));
        QDir().mkpath(carpeta.path() + "run");
        establecerFicheroLog(std::make_shared<TFicheroLog>(carpeta.path()));
        void* pv = nullptr;
        const Guid clsid = libreriaKorvex_Truck().clsid;
        ASSERT_EQ(DllGetClassObject(&clsid, &IID_IClassFactory, &pv), S_OK);
        ASSERT_EQ(static_cast<IClassFactoryLike*>(pv)->createInstance(IID_IDispatch, &control), S_OK);
        form = AXKorvex_Truck();
        ASSERT_TRUE(form);
    }
    void TearDown() override
    {
        control.reset();
        establecerFicheroLog(nullptr);
        qunsetenv("XDG_RUNTIME_DIR");
        Remoto::TearDown();
    }
    Variant invocar(int32_t dispid, std::vector<Variant> args)
    {
        Variant r = Variant::bstr("previous");
        EXPECT_EQ(control->invoke(dispid, DISPATCH_METHOD, args, &r), S_OK);
        return r;
    }
    Variant sel(int32_t list, int32_t item) { return invocar(233, {Variant::i4(list), Variant::i4(item)}); }
    Variant press(int32_t button) { return invocar(234, {Variant::i4(button)}); }
    Variant key(int32_t character, int32_t keyCode, int32_t stateMask = 0)
    {
        return invocar(241, {Variant::i4(character), Variant::i4(keyCode), Variant::i4(stateMask)});
    }
    QString ficheroLog() const { return carpeta.path() + "Log Files/korvexTruck.txt"; }

    test::TempFolder carpeta;
    IControlLikePtr control;
    TAXKorvex_Truck* form = nullptr;
};

} // namespace

TEST_F(RemotoControl, TheHostDrivesTheScreensThroughTheControlWithoutALogLine)
{
    v->frameActual = SELECCION;
    mostrar(B::RoundButton_Continue);
    f(F::frame_SeleccionSistema).filas["ListGridSimple_Sistema"] = 4;
    // Not started, then started but not open: the narrowest type.
    EXPECT_EQ(sel(2, 0), Variant::i1(-2));
    EXPECT_EQ(press(5), Variant::i1(-2));
    EXPECT_EQ(key(0, fn(12)), Variant::i1(-2));
    TEstadoMarco& e = form->estadoMarco();
    e.checkStart = -3; // a start with a fallback language counts as started
    EXPECT_EQ(sel(2, 0), Variant::i1(-3));
    EXPECT_EQ(press(5), Variant::i1(-3));
    EXPECT_EQ(key(0, fn(12)), Variant::i1(-3));
    EXPECT_TRUE(v->llamadas.isEmpty());

    e.checkVisible = true;
    EXPECT_EQ(sel(2, 3), Variant::i4(1));
    EXPECT_EQ(sel(2, 4), Variant::i4(-4));
    EXPECT_EQ(press(5), Variant::i4(1));
    EXPECT_EQ(press(2), Variant::i4(-4));
    reloj->advance(1000);
    EXPECT_EQ(key(0, fn(12)), Variant::i4(1));
    reloj->advance(300);
    EXPECT_EQ(key(0, fn(12)), Variant::i1(-1));
    EXPECT_EQ(key(13, 13), Variant::i1(-1)); // dropped before it is looked at
    reloj->advance(21);
    EXPECT_EQ(key(13, 13), Variant::i4(-5));
    EXPECT_EQ(v->llamadas,
              (QStringList{"frame_SeleccionSistema.ListGridSimple_Sistema.setItemIndex(3)",
                           "frame_SeleccionSistema.ListGridSimple_SistemaClick(Sender)", "RoundButton_Continue.Click()",
                           "setFecha(" + t(-321) + ")", "RoundButton_Continue.Click()", "setFecha(" + t() + ")"}));

    // Exceptions: -1 as VT_I1 for select and pressButton, as VT_I4 for manageKey.
    v->frameActual = DIAGNOSIS;
    v->sinCrear = {F::frame_Diagnosis};
    EXPECT_EQ(sel(1, 0), Variant::i1(-1));
    v->frameActual = INTERACCION; // a hidden option button cannot take the focus
    reloj->advance(1000);
    EXPECT_EQ(key(0, fn(5)), Variant::i4(-1));
    // Without a main window there is nothing to drive.
    establecerVentanaPrincipal(nullptr);
    EXPECT_EQ(press(1), Variant::i1(-1));
    EXPECT_EQ(sel(1, 0), Variant::i1(-1));

    // None of these calls wrote to the log; a logging method does.
    EXPECT_FALSE(QFile::exists(ficheroLog()));
    Variant r;
    ASSERT_EQ(control->invoke(219, DISPATCH_METHOD, {}, &r), S_OK); // closeKorvexTruck
    EXPECT_TRUE(QFile::exists(ficheroLog()));
}
