// The per-screen button bar: one table over all 72 screens (shown buttons, Back's state and caption key,
// Continue's and Back's widths, tab positions), the named cases of the bar rules, the fitting of the
// captions, the equal-gap layout and the function keys. The bar runs on a form of the design width with
// services that answer the message key itself, so that the captions show which key was used.
#include "mainwindow/bar/Botonera.h"
#include "mainwindow/form/RegistroFrames.h"

#include "platform/forms/FormasVcl.h"

#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace korvex;

namespace {

// Strips the "RoundButton_" or "ImageButton_" prefix from each object name, so that
// "ImageButton_Switch" is looked up as "Switch". The expected table is written in these short
// names. Two buttons whose names differ only in the prefix would share one key, and the later one
// would win.
const std::map<QString, TBotonBarra>& porNombreCorto()
{
    static const std::map<QString, TBotonBarra> m = [] {
        std::map<QString, TBotonBarra> r;
        for (int i = 0; i < kNumBotonesBarra; ++i) {
            QString n = QLatin1String(nombreBotonBarra(TBotonBarra(i)));
            n.remove("RoundButton_").remove("ImageButton_");
            r[n] = TBotonBarra(i);
        }
        return r;
    }();
    return m;
}

// A bar on its own form, rebuilt for each case because a button keeps whatever visibility, width
// and caption the screen before gave it. The service lambdas hold a pointer to this object, so it
// has to stay in place as long as any bar built from them.
class Barra {
public:
    explicit Barra(int ancho = 784)
    {
        form.resize(ancho, 513);
        // The panel and the automatic-buttons widget are children of the form, which deletes them;
        // the pointers here own nothing. The panel fills the bottom of the form: 473 + 40 = 513.
        panel = new QWidget(&form);
        panel->setGeometry(0, 473, ancho, 40);
        auto* automaticos = new QWidget(&form);
        // mostrados() finds this widget by its object name, and it starts hidden, so "Automaticos"
        // appears in a result after something has shown it.
        automaticos->setObjectName("Panel_BotonesAutomaticos");
        automaticos->setVisible(false);
        TBotonera::TServicios s;
        // The brackets set a looked-up text apart from a caption written directly: the key
        // Etiqueta_Volver gives "<Etiqueta_Volver>", while a caption that was not set stays empty.
        s.obtenerMensaje = [](const QString& clave) { return "<" + clave + ">"; };
        // Logs the name before answering, so that missing pictures are counted too. The 8x8 image
        // has undefined pixels; the tests look only at whether a background is null and at which
        // names were requested.
        s.obtenerBitmap = [this](const QString& nombre) {
            imagenes << nombre;
            return faltan.contains(nombre) ? QImage() : QImage(8, 8, QImage::Format_RGB32);
        };
        // Reads the member at the time of the call, so a test can change estado after construction
        // and the next configurarBotonera works with the new values.
        s.estado = [this] { return estado; };
        bar = std::make_unique<TBotonera>(&form, panel, s);
    }
    TImageButton* b(TBotonBarra x) const { return bar->boton(x); }
    // The visible buttons as one sorted string of short names, easy to compare and to read in a
    // failure. The form is never shown, so Qt's isVisible() would be false for every button;
    // visiblePropio is asked instead.
    QString mostrados() const
    {
        QStringList r;
        for (const auto& [n, x] : porNombreCorto())
            if (forms::visiblePropio(b(x)))
                r << n;
        // The automatic buttons are a panel and not a TBotonBarra, so the loop above cannot reach
        // them.
        if (forms::visiblePropio(form.findChild<QWidget*>("Panel_BotonesAutomaticos")))
            r << "Automaticos";
        // The map already iterates in name order, but "Automaticos" was appended last and has to
        // be sorted into place.
        r.sort();
        return r.join(' ');
    }

    // Every shown button inside the bar, none covering another.
    void sinSolapes(int ancho) const
    {
        std::vector<TImageButton*> vistos;
        for (int i = 0; i < kNumBotonesBarra; ++i)
            if (forms::visiblePropio(b(TBotonBarra(i))))
                vistos.push_back(b(TBotonBarra(i)));
        for (size_t i = 0; i < vistos.size(); ++i) {
            EXPECT_GE(vistos[i]->x(), 0) << vistos[i]->objectName().toStdString();
            // QRect::right() is x + width - 1, so a button flush with the edge of a 1024 bar has
            // its right side at 1023 and still passes.
            EXPECT_LE(vistos[i]->geometry().right(), ancho - 1) << vistos[i]->objectName().toStdString();
            // Starting at i + 1 compares each pair once and never a button with itself.
            for (size_t k = i + 1; k < vistos.size(); ++k)
                EXPECT_FALSE(vistos[i]->geometry().intersects(vistos[k]->geometry()))
                    << vistos[i]->objectName().toStdString() << " and " << vistos[k]->objectName().toStdString();
        }
    }

    QWidget form;
    QWidget* panel;
    // What the bar is told about the program. Set it before configurarBotonera; a change
    // afterwards has no effect until the next call.
    TEstadoBotonera estado;
    // Picture names in order of request, repeats included, so an unchanged size means that nothing
    // was loaded in between.
    QStringList imagenes;
    // Names for which the picture service answers a null image.
    QSet<QString> faltan;
    // Declared last and so destroyed first, while the form, the panel and the state it works with
    // still exist.
    std::unique_ptr<TBotonera> bar;
};

// Brings an expected list into the order mostrados() uses, so table rows may name buttons in any
// order. An empty string gives an empty string, which is what a screen without buttons needs.
QString ordenado(const QString& s)
{
    QStringList l = s.split(' ', Qt::SkipEmptyParts);
    l.sort();
    return l.join(' ');
}

// One expected result shared by all the screens in pantallas. Back's state and caption and both
// widths are checked even where the button is hidden: INICIAL does not show Back, yet its row
// expects the caption key.
struct FilaEsperada {
    std::vector<TFrameActual> pantallas;
    const char* mostrados;
    bool backHabilitado;
    const char* caption; // the key of Back's caption, "" when the row sets none
    // In pixels. A screen that sets no size shows the width of the fresh bar here, which is not
    // what it would have after another screen.
    int wContinue, wBack;
    // Only the buttons named here are compared; an empty string checks no tab position at all.
    const char* tabs;    // "Button=position ..." as the screen sets them
};

// The bar of each screen from a fresh bar, with no model selected and no frames.
const std::vector<FilaEsperada>& tabla()
{
    // A button can be in a row because the screen shows it or because the screen leaves it alone
    // and the form layout had it visible. The table cannot tell these apart; the named cases below
    // do it for Store on MENUDISPLAY.
    static const std::vector<FilaEsperada> t = {
        {{INICIAL, SELECCION}, "SystemData ModelInfo DTCLookUp Continue SystemOverview", true, "Etiqueta_Volver", 130,
         130, "SystemData=5 ModelInfo=6 SystemOverview=8 DTCLookUp=9 Continue=10"},
        {{FUNCIONESAUXILIARES}, "SystemData Continue ModelInfo DTCLookUp SystemOverview", true, "Etiqueta_Volver", 130,
         130, "SystemData=5 ModelInfo=6 SystemOverview=8 DTCLookUp=9 Continue=10"},
        {{SELECCIONNAFTA}, "", false, "", 130, 130, ""},
        {{VININFO}, "Back Store", false, "", 130, 130, "Back=5 Help=6 Store=7 Continue=8"},
        {{MENUSELECCIONOBD}, "Continue", true, "", 130, 130, ""},
        {{GRUPOMODELO}, "Continue Info", true, "", 130, 130, ""},
        {{CONEXIONES}, "Switch Continue Back", true, "", 130, 130, "Back=1 Continue=4"},
        {{INSTRUCCIONES, TIPOACCION, ACCION}, "Switch Continue Back", true, "Etiqueta_Volver", 168, 168,
         "Back=1 Help=2 Store=3 Continue=4"},
        {{NUEVOGRUPOMEDIDAS}, "Switch Continue Back", true, "", 168, 168, ""},
        {{DATOSSISTEMA, DATOSMODELO}, "Continue Back", true, "", 168, 168, "Back=1 Continue=2"},
        {{MENUDENOMINACIONES}, "Continue Back", true, "", 168, 168, "Back=1 Help=2 Store=3 Continue=4"},
        {{AYUDADENCOMERCIALES, SIMBOLOGIA, MANTENIMIENTOMODELO, MOTORIZACIONESDISPONIBLES, INTRODUCIRVIN},
         "Continue Back", true, "", 168, 168, ""},
        {{SELECCIONMODELO}, "Continue Back", true, "", 168, 168, "Back=1 Continue=4"},
        {{CONEXIONESSYSTEMOVERVIEW, SINTOMATOLOGIA}, "Continue Back", true, "", 168, 168, ""},
        {{DIAGNOSISMANUAL}, "TroubleShooting Continue Back", true, "", 168, 168, "Back=1 Help=2 Continue=4"},
        {{IDENTIFICACIONAUTOMATICA}, "SystemData Continue Back Store Vin", true, "", 130, 130, ""},
        {{BASICLIVEDATA}, "Back Store Vin", true, "", 130, 168, ""},
        {{DIAGNOSIS}, "Switch TroubleShooting Continue Back Store", true, "", 130, 130,
         "Back=1 Help=2 Store=3 Continue=4"},
        {{CONSULTARVALORES}, "Switch Back Help Continue", true, "Mensaje_CancelarMIN", 130, 130,
         "Back=1 Help=2 Store=3 Continue=4"},
        {{CONSULTARVALORESSYSTEMDISPLAY}, "Switch Back Help Automaticos Continue", true, "", 130, 130,
         "Back=1 Help=2 Store=3 Prev=4 Next=5"},
        {{CONSULTARVALORESAUTOMATICO}, "Switch Back Help InstrumentosVirtuales Automaticos", true, "", 130, 130,
         "Back=1 Help=2 Store=3 Prev=4 Next=5"},
        {{MEDIRVALORES}, "Switch Continue Back Help", true, "", 130, 130, "Back=1 Help=2 Store=3 Continue=4"},
        {{INTERACCION}, "Switch Continue Back Help", true, "Mensaje_CancelarMIN", 130, 130,
         "Back=5 Help=6 Store=7 Continue=8"},
        {{MENUSELECCION}, "Switch Continue Back Help", true, "Mensaje_CancelarMIN", 130, 130,
         "Back=1 Help=2 Store=3 Continue=4"},
        {{INTERACCIONTOTAL}, "Switch Continue Back Help", true, "", 130, 130, ""},
        {{GRAFICA}, "Switch Continue Back Help Print", true, "", 130, 130, ""},
        {{MEDIDASDINAMICAS}, "Switch Continue Back Help", true, "", 130, 130, "Back=1 Help=2 Continue=3"},
        {{ESQUEMAELECTRICO}, "Continue Back ZoomMas ZoomMenos ZoomAjuste Prev Next Simbolos", true, "", 130, 130,
         "Back=1 ZoomMas=2 ZoomMenos=3 ZoomAjuste=4 Prev=5 Next=6 Continue=7"},
        {{NOTATECNICA, TROUBLESHOOTING}, "Back ZoomMas ZoomMenos ZoomAjuste Prev Next Continue", true, "", 168, 168,
         "Back=1 ZoomMas=2 ZoomMenos=3 ZoomAjuste=4 Prev=5 Next=6 Print=7"},
        {{INFOCOMPONENTECOMUNICADO}, "Back", true, "", 130, 130, "Back=1 Info=4 Prev=5 Next=6"},
        {{AYUDAACCION, AYUDAAGRUPACION}, "Back", true, "Etiqueta_Volver", 130, 130, "Back=1"},
        {{AYUDAERROR}, "Continue Back", true, "", 168, 168, ""},
        {{INFOCOMPONENTE, DATOSTECNICOSSISTEMA, DATOSTECNICOSMOTORIZACION, INFOCOMPONENTEERROR}, "Back", true, "", 130,
         130, "Back=1"},
        {{INFODATOTECNICOSISTEMA, INFODATOTECNICOMOTORIZACION, INFOTROUBLESHOOTING, INFOIMAGENCOMPONENTE,
          INFOIMAGENCOMPONENTEERROR, INFOIMAGENMODELOSSAE, INFOIMAGENIDENTIFICACION},
         "Back", true, "", 168, 168, ""},
        {{INFOERROR}, "Back Store Switch", true, "", 168, 168, ""},
        {{INFOERROROVERVIEW}, "Back Store", true, "", 168, 168, ""},
        {{SERVICIOS}, "Continue Back Store", true, "", 168, 130, ""},
        {{MENUVARIANTES, MENUVARIANTESEDICION}, "Switch Continue Back Info DTCLookUp", true, "", 130, 130, ""},
        {{SYSTEMOVERVIEW, SYSTEMSCAN}, "SystemData TroubleShooting Continue Back Store", true, "", 130, 130,
         "Back=1 Help=2 Continue=3"},
        {{GRUPOSMEDIDASUSUARIO}, "Continue Back Crear Modificar Eliminar", true, "", 130, 130, ""},
        {{CONFIGURACIONMODELO}, "Continue Crear Modificar Eliminar", true, "", 130, 130, ""},
        {{PASOSSINTOMATOLOGIA}, "Back ComunicadoTrouble Store", true, "", 130, 168, ""},
        {{MENUDISPLAY}, "Switch Back Store DTCLookUp", true, "", 130, 130, ""},
        {{SELECCIONMANUALNAFTA}, "Continue Back", true, "", 168, 130, ""},
        {{ULTIMOSVEHICULOS, FAVORITOS}, "Continue Back Eliminar VSS ManualSelectionVSS", true, "", 168, 130, ""},
        {{MODELOSSAE}, "Continue Back VSS ManualSelectionVSS", true, "", 168, 130, ""},
        {{INFOVSS}, "Back VSS ManualSelectionVSS Store", true, "", 168, 130, ""},
        // Nothing changes: the form layout's own buttons stay.
        {{DATOSMOTORIZACION, CONSULTARVALORESPARAMETROS},
         "SystemData SystemOverview Continue Store Help DTCLookUp TroubleShooting ComunicadoTrouble VSS "
         "ManualSelectionVSS",
         true, "", 130, 130, ""},
    };
    return t;
}

// Builds the actual positions in the order and format of the expected string, so that equal
// strings mean equal positions. If "Back=1 Continue=4" is expected and Continue is really at 5,
// the result is "Back=1 Continue=5" and the failure names the button.
QString tabsDe(const Barra& barra, const char* esperado)
{
    QStringList r;
    for (const QString& par : QString::fromLatin1(esperado).split(' ', Qt::SkipEmptyParts)) {
        const QString n = par.section('=', 0, 0);
        // at() throws on a short name that matches no button, so a typing error in the table fails
        // the test and does not pass unnoticed.
        r << n + "=" + QString::number(forms::tabOrder(barra.b(porNombreCorto().at(n))));
    }
    return r.join(' ');
}

} // namespace

TEST(Botonera, EveryScreenAgainstTheTable)
{
    // Together with the count at the end this proves that the table covers 72 different screens,
    // each in a single row.
    QSet<int> vistas;
    for (const FilaEsperada& f : tabla())
        for (TFrameActual p : f.pantallas) {
            SCOPED_TRACE(nombrePantalla(p).toStdString());
            // An ASSERT leaves the whole test, so a screen listed twice stops the run here and the
            // rows after it are not checked.
            ASSERT_FALSE(vistas.contains(p));
            vistas.insert(p);
            // A new bar for each screen: with a shared one, cells that change nothing would show
            // what the previous screen left, and the result would depend on the order of the
            // table.
            Barra barra;
            barra.bar->configurarBotonera(p);
            barra.bar->configurarOrdenTabulacion(p);
            EXPECT_EQ(barra.mostrados().toStdString(), ordenado(QLatin1String(f.mostrados)).toStdString());
            EXPECT_EQ(forms::habilitadoPropio(barra.b(bBack)), f.backHabilitado);
            // Tests the first character: a row with "" expects an empty caption, any other row
            // expects its key in the brackets added by the message service.
            const QString caption = *f.caption ? "<" + QLatin1String(f.caption) + ">" : QString();
            EXPECT_EQ(barra.b(bBack)->Caption().toStdString(), caption.toStdString());
            EXPECT_EQ(barra.b(bContinue)->width(), f.wContinue);
            EXPECT_EQ(barra.b(bBack)->width(), f.wBack);
            EXPECT_EQ(tabsDe(barra, f.tabs).toStdString(), QString::fromLatin1(f.tabs).toStdString());
        }
    EXPECT_EQ(vistas.size(), 72);
}

TEST(Botonera, NamedCases)
{
    {
        SCOPED_TRACE("SELECCION: SystemOverview without a model, Back with a generic one");
        // Back and SystemOverview exclude each other on this screen. Models 689 and 690 bring
        // Back; -1 and 10101 bring SystemOverview.
        struct {
            int32_t modelo;
            bool back;
        } casos[] = {{-1, false}, {10101, false}, {689, true}, {690, true}};
        for (const auto& c : casos) {
            Barra barra;
            barra.estado.idModelo = c.modelo;
            barra.bar->configurarBotonera(SELECCION);
            EXPECT_EQ(forms::visiblePropio(barra.b(bBack)), c.back) << c.modelo;
            EXPECT_EQ(forms::visiblePropio(barra.b(bSystemOverview)), !c.back) << c.modelo;
        }
    }
    {
        SCOPED_TRACE("FUNCIONESAUXILIARES from the vehicle system scan");
        Barra barra;
        // With this flag Vin comes in and ModelInfo, DTCLookUp and SystemOverview go, compared
        // with the table row for the same screen.
        barra.estado.accesoFAVSS = true;
        barra.bar->configurarBotonera(FUNCIONESAUXILIARES);
        EXPECT_EQ(barra.mostrados(), "Continue SystemData Vin");
    }
    {
        SCOPED_TRACE("VININFO: Back disabled next to Store");
        Barra barra;
        barra.bar->configurarBotonera(VININFO);
        EXPECT_TRUE(forms::visiblePropio(barra.b(bBack)));
        EXPECT_FALSE(forms::habilitadoPropio(barra.b(bBack)));
        EXPECT_TRUE(forms::visiblePropio(barra.b(bStore)));
        // Store in the first of two slots of its width.
        EXPECT_EQ(barra.b(bStore)->x(), 135 + (barra.b(bContinue)->x() - 135 - 2 * 168) / 3);
    }
    {
        SCOPED_TRACE("CONSULTARVALORES with the time-profile action");
        Barra barra;
        barra.estado.idAccion = 1308;
        barra.estado.mostrarTimeProfile = true;
        barra.bar->configurarBotonera(CONSULTARVALORES);
        EXPECT_EQ(barra.mostrados(), "Back Help InstrumentosVirtuales Switch TimeProfile");
        EXPECT_EQ(barra.b(bBack)->Caption(), "<Mensaje_CancelarMIN>");
        // Right-aligned with a margin of 5: 784 - 75 - 5 = 704. Continue is hidden in this case,
        // so the right end is free.
        EXPECT_EQ(barra.b(bInstrumentosVirtuales)->x(), 784 - 75 - 5);
    }
    {
        SCOPED_TRACE("NOTATECNICA for a placard");
        Barra barra;
        // For a placard Print takes the place at the right end that Continue has in the table row,
        // and Switch is shown as well.
        barra.estado.esNotaTecnicaPlaca = true;
        barra.bar->configurarBotonera(NOTATECNICA);
        EXPECT_FALSE(forms::visiblePropio(barra.b(bContinue)));
        EXPECT_TRUE(forms::visiblePropio(barra.b(bPrint)));
        EXPECT_TRUE(forms::visiblePropio(barra.b(bSwitch)));
        EXPECT_EQ(barra.b(bPrint)->geometry(), QRect(784 - 168 - 5, 3, 168, 31));
        EXPECT_EQ(barra.b(bBack)->width(), 168);
        // Anchored to the right, Print keeps its distance from that edge when the bar changes
        // width.
        EXPECT_EQ(forms::anchors(barra.b(bPrint)), forms::akTop | forms::akRight);
        EXPECT_TRUE(barra.imagenes.contains("BTN168Sel"));
    }
    {
        SCOPED_TRACE("two calls in a row: the same bar, one size change");
        Barra barra;
        barra.bar->configurarBotonera(TIPOACCION);
        const QRect c = barra.b(bContinue)->geometry();
        const QString m = barra.mostrados();
        // The count after the first call. The second call must not add to it, which shows that an
        // unchanged size does not load the pictures again.
        const int fotos = barra.imagenes.size();
        EXPECT_EQ(c, QRect(784 - 168 - 5, 3, 168, 31));
        barra.bar->configurarBotonera(TIPOACCION);
        EXPECT_EQ(barra.b(bContinue)->geometry(), c);
        EXPECT_EQ(barra.mostrados(), m);
        EXPECT_EQ(barra.imagenes.size(), fotos);
        // A screen whose row changes no size keeps the width of the screen before.
        barra.bar->configurarBotonera(MEDIDASDINAMICAS);
        // The table expects 130 for this screen on a fresh bar; the 168 here comes from
        // TIPOACCION.
        EXPECT_EQ(barra.b(bBack)->width(), 168);
    }
    {
        SCOPED_TRACE("an unchanged cell keeps the state, it does not hide");
        Barra barra;
        // Hidden by hand, because on a fresh bar Store is already visible and the table row for
        // MENUDISPLAY would look the same if the screen showed it.
        barra.b(bStore)->setVisible(false);
        barra.bar->configurarBotonera(MENUDISPLAY);
        EXPECT_FALSE(forms::visiblePropio(barra.b(bStore)));
        barra.b(bStore)->setVisible(true);
        barra.bar->configurarBotonera(MENUDISPLAY);
        EXPECT_TRUE(forms::visiblePropio(barra.b(bStore)));
    }
    {
        SCOPED_TRACE("a missing picture leaves the button without background");
        Barra barra;
        barra.faltan = {"BTN168", "BTN168Down", "BTN168Dis", "BTN168Sel", "BTN52", "BTN52Down", "BTN52Dis", "BTN52Sel"};
        // The first bar had its pictures before faltan was filled, so a second one is built on the
        // same form. Its services are those of the first and read the same faltan.
        auto nueva = std::make_unique<TBotonera>(&barra.form, barra.panel, barra.bar->servicios());
        EXPECT_TRUE(nueva->boton(bStore)->Background().isNull());
        EXPECT_TRUE(nueva->boton(bZoomMas)->Background().isNull());
        // Continue starts at width 130, whose pictures are not in the list, so it shows that only
        // the buttons with missing pictures lose their background.
        EXPECT_FALSE(nueva->boton(bContinue)->Background().isNull());
    }
}

TEST(Botonera, CaptionsFitAtTwelveTenOrEightPoints)
{
    struct Caso {
        const char* caption;
        double puntos;
        bool wordWrap;
        int margen;
    };
    // The three outcomes of the fitting, from the largest font down. Word wrap is already on at 10
    // points, even for a caption that fits on one line; the margins grow only at 8 points.
    const Caso casos[] = {
        {"OK", 12, false, 4},
        // Fits at 10 points on one line.
        {"Technical data sheet", 10, true, 4},
        // Needs two lines even at 10 points: 8 points with margins 14 and 14.
        {"Technical information of the whole vehicle", 8, true, 14},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caption);
        Barra barra;
        // Set before configurarBotonera, because that call does the fitting. Continue is 130 wide
        // on INICIAL, so all three captions compete for the same space.
        barra.b(bContinue)->setCaption(QString::fromLatin1(c.caption));
        barra.bar->configurarBotonera(INICIAL);
        TImageButton* b = barra.b(bContinue);
        EXPECT_EQ(forms::tamanoPuntos(b->Font().font), c.puntos);
        EXPECT_EQ(b->WordWrap(), c.wordWrap);
        EXPECT_EQ(b->InnerMargins().Left(), c.margen);
        EXPECT_EQ(b->InnerMargins().Right(), c.margen);
        // The selected font has to shrink along with the normal one, or the caption would change
        // size and might no longer fit when the button is selected.
        EXPECT_EQ(forms::tamanoPuntos(b->SelectedFont().font), c.puntos);
        // A second call starts again from 12 points and ends the same.
        barra.bar->configurarBotonera(INICIAL);
        EXPECT_EQ(forms::tamanoPuntos(b->Font().font), c.puntos);
        EXPECT_EQ(b->InnerMargins().Left(), c.margen);
    }
}

TEST(Botonera, EqualGapLayoutAndFunctionKeys)
{
    // Left edges in the order asked for, so one comparison checks both the positions and the order
    // of the buttons.
    auto lefts = [](const Barra& barra, std::initializer_list<TBotonBarra> bs) {
        std::vector<int> r;
        for (TBotonBarra x : bs)
            r.push_back(barra.b(x)->x());
        return r;
    };
    {
        SCOPED_TRACE("ESQUEMAELECTRICO without Switch: six buttons, seven gaps");
        Barra barra;
        barra.bar->configurarBotonera(ESQUEMAELECTRICO);
        const int inicio = 5 + 130, fin = barra.b(bContinue)->x();
        // (649 - 135 - 404) / 7 = 15, rounded down. The buttons start at 150, 217, 284, 374, 464
        // and 554; the last ends at 629, so the 5 pixels left over widen the gap before Continue
        // to 20.
        const int gap = (fin - inicio - (52 + 52 + 75 + 75 + 75 + 75)) / 7;
        std::vector<int> esperado;
        int x = inicio + gap;
        for (int w : {52, 52, 75, 75, 75, 75}) {
            esperado.push_back(x);
            x += w + gap;
        }
        EXPECT_EQ(lefts(barra, {bZoomMas, bZoomMenos, bZoomAjuste, bPrev, bNext, bSimbolos}), esperado);
        // Names the buttons spread between the two ends, left to right; Back and Continue are not
        // among them.
        EXPECT_EQ(barra.bar->botones(),
                  QStringList({"RoundButton_ZoomMas", "RoundButton_ZoomMenos", "RoundButton_ZoomAjuste",
                               "RoundButton_Prev", "RoundButton_Next", "RoundButton_Simbolos"}));
    }
    {
        SCOPED_TRACE("ESQUEMAELECTRICO with Switch: seven buttons, eight gaps, F2 to F8");
        Barra barra;
        // Info mode adds Switch to this screen, between ZoomAjuste and Prev.
        barra.estado.modoInfo = true;
        barra.bar->configurarBotonera(ESQUEMAELECTRICO);
        const int inicio = 135, fin = barra.b(bContinue)->x();
        // The seventh button leaves little room: (649 - 135 - 479) / 8 = 4. The first button
        // starts at 139 and the last ends at 642, 7 pixels before Continue.
        const int gap = (fin - inicio - (52 + 52 + 75 + 75 + 75 + 75 + 75)) / 8;
        std::vector<int> esperado;
        int x = inicio + gap;
        for (int w : {52, 52, 75, 75, 75, 75, 75}) {
            esperado.push_back(x);
            x += w + gap;
        }
        EXPECT_EQ(lefts(barra, {bZoomMas, bZoomMenos, bZoomAjuste, bSwitch, bPrev, bNext, bSimbolos}), esperado);
        // The keys follow the position in the bar and not the button: F2 goes to the leftmost and
        // Switch, as the fourth, gets F5. Back and Continue have F11 and F12, outside this count.
        QStringList teclas;
        for (TBotonBarra b : {bZoomMas, bZoomMenos, bZoomAjuste, bSwitch, bPrev, bNext, bSimbolos})
            teclas << barra.b(b)->FunctionCaption();
        EXPECT_EQ(teclas, QStringList({"F2", "F3", "F4", "F5", "F6", "F7", "F8"}));
        EXPECT_EQ(barra.b(bBack)->FunctionCaption(), "F11");
        EXPECT_EQ(barra.b(bContinue)->FunctionCaption(), "F12");
    }
    {
        SCOPED_TRACE("SELECCION with SystemOverview: SystemData at 5, Back's slot unused");
        Barra barra;
        // Moved away on purpose, so that the 5 expected below can only come from
        // configurarBotonera.
        barra.b(bSystemData)->move(300, 3);
        barra.bar->configurarBotonera(SELECCION);
        EXPECT_EQ(barra.b(bSystemData)->x(), 5);
        EXPECT_EQ(barra.b(bContinue)->x(), 784 - 130 - 5);
        // (649 - 135 - 390) / 4 = 31 with nothing left over, which puts the three buttons at 166,
        // 327 and 488.
        const int gap = (649 - 135 - 3 * 130) / 4;
        EXPECT_EQ(lefts(barra, {bModelInfo, bSystemOverview, bDTCLookUp}),
                  (std::vector<int>{135 + gap, 135 + 2 * gap + 130, 135 + 3 * gap + 260}));
        // Back now takes the left end, so SystemData moves from 5 to the first slot at 166.
        // SystemOverview goes at the same time, which is why the gap stays 31.
        barra.estado.idModelo = 689;
        barra.bar->configurarBotonera(SELECCION);
        EXPECT_EQ(lefts(barra, {bSystemData}), (std::vector<int>{135 + gap}));
    }
    {
        SCOPED_TRACE("INFOVSS: ManualSelectionVSS exactly where Continue is");
        Barra barra;
        barra.bar->configurarBotonera(INFOVSS);
        // A hidden button keeps its geometry, so Continue can still serve as the reference for the
        // position.
        EXPECT_EQ(barra.b(bManualSelectionVSS)->x(), barra.b(bContinue)->x());
        EXPECT_FALSE(forms::visiblePropio(barra.b(bContinue)));
    }
    {
        SCOPED_TRACE("too narrow: a negative gap, overlapping buttons, none hidden");
        Barra barra(400);
        barra.bar->configurarBotonera(INICIAL);
        // 265 - 135 - 390 = -260, divided by 4 is exactly -65. The buttons land at 70, 135 and
        // 200, so ModelInfo covers part of SystemData, which ends at 134. The layout neither
        // clamps the gap nor drops a button.
        const int gap = (400 - 130 - 5 - 135 - 3 * 130) / 4;
        EXPECT_LT(gap, 0);
        EXPECT_EQ(gap, -65);
        EXPECT_EQ(lefts(barra, {bModelInfo, bSystemOverview, bDTCLookUp}),
                  (std::vector<int>{135 + gap, 135 + 2 * gap + 130, 135 + 3 * gap + 260}));
        EXPECT_EQ(barra.mostrados(), "Continue DTCLookUp ModelInfo SystemData SystemOverview");
    }
}

TEST(Botonera, TheVariantMenusShareTheBarWithoutOverlaps)
{
    // The variant menus keep DTCLookUp as the screen before left it: hidden after the connection screen,
    // shown when a runtime connection went back through the system choice first.
    struct Caso {
        const char* nombre;
        std::vector<TFrameActual> antes;
        bool dtc;
    };
    // CONEXIONES hides DTCLookUp and SELECCION shows it again, so the last of these two in the
    // list decides what the menu inherits.
    const Caso casos[] = {
        {"after the connection screen", {SELECCION, CONEXIONES}, false},
        {"after the system choice", {SELECCION, CONEXIONES, TIPOACCION, SELECCION}, true},
    };
    for (const Caso& c : casos)
        for (TFrameActual menu : {MENUVARIANTES, MENUVARIANTESEDICION}) {
            SCOPED_TRACE(std::string(c.nombre) + " / " + std::to_string(int(menu)));
            // Wider than the design width, to leave room for all the buttons. The layout accepts
            // negative gaps, so a bar that is too narrow would fail the overlap check for that
            // reason alone.
            Barra barra(1024);
            // The earlier screens run on the same bar, since the inherited visibility is what is
            // being tested.
            for (TFrameActual p : c.antes)
                barra.bar->configurarBotonera(p);
            barra.bar->configurarBotonera(menu);
            EXPECT_EQ(barra.mostrados(), c.dtc ? "Back Continue DTCLookUp Info Switch" : "Back Continue Info Switch");
            barra.sinSolapes(1024);
            // Left to right as the function keys count them: Info, Switch, then DTCLookUp when shown.
            QStringList esperado{"RoundButton_Info", "ImageButton_Switch"};
            if (c.dtc)
                esperado << "RoundButton_DTCLookUp";
            EXPECT_EQ(barra.bar->botones(), esperado);
        }
}

TEST(Botonera, TheActuatorScreenGivesStoreAndInstrumentsAGapOfTheirOwn)
{
    // Store (a test in a group whose values the workshop program keeps) and the instruments button (a
    // graphed runtime step) each take a gap between Switch and Continue, left to right in that order.
    struct Caso {
        bool store;
        bool instrumentos;
        const char* mostrados;
        // The buttons between Back and Continue from left to right. mostrados is in alphabetical
        // order and says nothing about position.
        std::vector<TBotonBarra> orden;
    };
    const Caso casos[] = {
        {false, false, "Back Continue Help Switch", {bHelp, bSwitch}},
        {true, false, "Back Continue Help Store Switch", {bHelp, bSwitch, bStore}},
        {false, true, "Back Continue Help InstrumentosVirtuales Switch", {bHelp, bSwitch, bInstrumentosVirtuales}},
        {true, true, "Back Continue Help InstrumentosVirtuales Store Switch",
         {bHelp, bSwitch, bStore, bInstrumentosVirtuales}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("store ") + (c.store ? "yes" : "no") + ", instruments " +
                     (c.instrumentos ? "yes" : "no"));
        Barra barra(1024);
        barra.estado.mostrarStore = c.store;
        barra.estado.showBotonIVInteraccion = c.instrumentos;
        barra.bar->configurarBotonera(INTERACCION);
        EXPECT_EQ(barra.mostrados(), c.mostrados);
        barra.sinSolapes(1024);
        // Carries the right edge of the previous button along the bar, starting with Back. Each
        // button must begin beyond it: touching the neighbour passes, sharing one pixel column
        // fails.
        int antes = barra.b(bBack)->geometry().right();
        for (TBotonBarra x : c.orden) {
            EXPECT_GT(barra.b(x)->x(), antes) << nombreBotonBarra(x);
            antes = barra.b(x)->geometry().right();
        }
        EXPECT_LT(antes, barra.b(bContinue)->x());
    }
}
