// The combo box (focus colours on the selected item, grey text when disabled, events of a user's choice,
// item hints over items wider than the list) and the popup list's close event once per menu loop.
#include "ApoyoGrids.h"
#include "Galeria.h"

#include "controls/lists/Unit_ComboBoxDiagnosis.h"
#include "controls/lists/Unit_ComboHintsBox.h"
#include "controls/lists/Unit_PopUpListEx.h"
#include "foundation/widgets/UtilsTexto.h"

#include <QAbstractItemView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

QFont fuenteSinSuavizado(int pixeles = 13)
{
    QFont f = fuenteArial(pixeles);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// How many pixels of a colour a picture holds.
int cuenta(const QImage& img, TColor c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += pixel(img, x, y) == c;
    return n;
}

QImage item(TCustomComboBoxDiagnosis& c, int32_t indice, TOwnerDrawState estado, QSize tam = QSize(120, 16))
{
    QImage img(tam, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    c.pintarItem(p, indice, QRect(QPoint(0, 0), tam), estado);
    return img;
}

// A combo box in a shown, active window.
struct Combo {
    Combo() : c(v.padre())
    {
        c.setFont(fuenteSinSuavizado());
        c.move(10, 10);
        c.show();
        QApplication::processEvents();
    }
    VentanaPrueba v{QSize(400, 300)};
    TComboHintsBox c;

    void mover(int fila)
    {
        QAbstractItemView* vista = c.view();
        const QPoint q = vista->visualRect(c.model()->index(fila, 0)).center();
        moverA(q);
    }
    void moverA(QPoint q)
    {
        QWidget* vp = c.view()->viewport();
        QMouseEvent e(QEvent::MouseMove, QPointF(q), vp->mapToGlobal(QPointF(q)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    }
};

} // namespace

// ---- Combo box

TEST(ComboBoxDiagnosis, ValoresTrasLaConstruccion)
{
    TComboHintsBox c;
    EXPECT_EQ(c.size(), QSize(145, 25));
    EXPECT_EQ(c.DropDownCount(), 8);
    EXPECT_EQ(c.ItemIndex(), -1);
    EXPECT_EQ(c.ItemHeight(), 16);
    EXPECT_EQ(c.FocusColor(), TColor(0xFF00000D));
    EXPECT_EQ(c.FocusFontColor(), TColor(0xFF00000E));
    EXPECT_TRUE(c.AutoComplete());
    EXPECT_FALSE(c.AutoCloseUp());
    EXPECT_FALSE(c.isEditable());
    EXPECT_EQ(c.focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(c.indice(), -1);
    EXPECT_EQ(c.HintWindow(), nullptr);
}

TEST(ComboBoxDiagnosis, ElItemSeleccionadoEnLosColoresDeFoco)
{
    TComboHintsBox c;
    c.setFont(fuenteSinSuavizado());
    c.Items().setTexts({"Uno", "Dos"});
    c.setColor(0x00FFFFFF);
    c.setFontColor(0);
    c.setFocusColor(0x00336699);
    c.setFocusFontColor(0x0000FFFF);
    const QImage sel = item(c, 0, odSelected);
    const QImage normal = item(c, 0, 0);
    EXPECT_EQ(pixel(sel, 110, 8), TColor(0x00336699));
    EXPECT_GT(cuenta(sel, 0x0000FFFF), 10);
    EXPECT_EQ(cuenta(sel, 0), 0);
    EXPECT_EQ(pixel(normal, 110, 8), TColor(0x00FFFFFF));
    EXPECT_GT(cuenta(normal, 0), 10);
    // No item: the brush only, never the focus colour.
    EXPECT_EQ(cuenta(item(c, -1, odSelected), 0x00FFFFFF), 120 * 16);
    // The text starts 2 pixels from the left at the top.
    int primera = 120;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 120; ++x)
            if (pixel(normal, x, y) == 0)
                primera = std::min(primera, x);
    EXPECT_GE(primera, 2);
    EXPECT_LE(primera, 4);

    c.setEnabled(false);
    const QImage gris = item(c, 0, 0);
    EXPECT_GT(cuenta(gris, TUtils::colorARGB(TColor(0xFF000011))), 10);
    EXPECT_EQ(cuenta(gris, 0), 0);
}

TEST(ComboBoxDiagnosis, LaCajaCerradaConElFocoMuestraElItemEnLosColoresDeFoco)
{
    Combo t;
    t.c.Items().setTexts({"Uno", "Dos"});
    t.c.setItemIndex(1);
    t.c.setFocusColor(0x00336699);
    const QImage sinFoco = renderizar(t.c);
    EXPECT_EQ(cuenta(sinFoco, 0x00336699), 0);
    t.v.enfocar(t.c);
    ASSERT_TRUE(t.c.hasFocus());
    EXPECT_GT(cuenta(renderizar(t.c), 0x00336699), 100);
}

TEST(ComboBoxDiagnosis, SoloLaEleccionDelUsuarioLanzaLosEventos)
{
    Combo t;
    t.c.Items().setTexts({"Uno", "Dos", "Tres"});
    QStringList sucesos;
    t.c.OnChange = [&](QObject*) { sucesos << "change"; };
    t.c.OnClick = [&](QObject*) { sucesos << "click"; };
    t.c.OnDropDown = [&](QObject*) { sucesos << "dropdown"; };
    t.c.OnCloseUp = [&](QObject*) { sucesos << "closeup"; };
    t.c.setItemIndex(0);
    EXPECT_TRUE(sucesos.isEmpty());
    t.v.enfocar(t.c);
    QTest::keyClick(&t.c, Qt::Key_Down);
    EXPECT_EQ(t.c.ItemIndex(), 1);
    EXPECT_EQ(sucesos, QStringList({"click", "change"}));
    // With OnSelect the select event takes the place of the change event.
    sucesos.clear();
    t.c.OnSelect = [&](QObject*) { sucesos << "select"; };
    QTest::keyClick(&t.c, Qt::Key_Down);
    EXPECT_EQ(sucesos, QStringList({"click", "select"}));
    sucesos.clear();
    t.c.setDroppedDown(true);
    EXPECT_TRUE(t.c.DroppedDown());
    t.c.setDroppedDown(false);
    EXPECT_EQ(sucesos, QStringList({"dropdown", "closeup"}));
}

TEST(ComboBoxDiagnosis, OrdenadoYObjetos)
{
    TComboBoxDiagnosis c;
    TObject a, b;
    c.Items().AddObject("beta", &b);
    c.Items().AddObject("Alfa", &a);
    c.setSorted(true);
    EXPECT_EQ(c.Items().lista(), QStringList({"Alfa", "beta"}));
    EXPECT_EQ(c.Items().Objects(0), &a);
    EXPECT_EQ(c.Items().Add("gamma"), 2);
    EXPECT_EQ(c.Items().Add("Ante"), 1);
    EXPECT_EQ(c.Items().IndexOf("BETA"), 2);
    c.Items().Delete(0);
    EXPECT_EQ(c.Items().Count(), 3);
}

// ---- Item hints

TEST(ComboHintsBox, HintSoloParaUnItemMasAnchoQueLaListaMenosCuatro)
{
    Combo t;
    const QString texto = QStringLiteral("Un modelo de nombre largo");
    const int tw = TUtilsTexto::anchoTexto(t.c.font(), texto);
    t.c.Items().setTexts({"Corto", texto});
    // The list is as wide as the box: find the box width whose list client width is exactly tw + 4.
    t.c.resize(200, 25);
    t.c.showPopup();
    const int diferencia = t.c.width() - t.c.view()->viewport()->width();
    t.c.hidePopup();
    struct Caso {
        int anchoLista;
        bool hint;
    };
    for (const Caso& caso : {Caso{tw + 4, false}, Caso{tw + 3, true}}) {
        t.c.resize(caso.anchoLista + diferencia, 25);
        t.c.showPopup();
        ASSERT_EQ(t.c.view()->viewport()->width(), caso.anchoLista);
        t.mover(1);
        EXPECT_EQ(t.c.indice(), caso.hint ? 1 : -1) << caso.anchoLista;
        EXPECT_EQ(t.c.HintWindow() != nullptr && t.c.HintWindow()->isVisible(), caso.hint);
        t.c.hidePopup();
    }
}

TEST(ComboHintsBox, ElHintSigueAlRatonYSeOcultaAlCerrarLaLista)
{
    Combo t;
    const QString largo1 = QStringLiteral("Un texto bastante mas ancho que la lista desplegable");
    const QString largo2 = QStringLiteral("Otro texto tambien demasiado ancho para esta lista");
    t.c.Items().setTexts({"Corto", largo1, largo2});
    t.c.showPopup();
    ASSERT_TRUE(t.c.DroppedDown());
    t.mover(1);
    ASSERT_EQ(t.c.indice(), 1);
    TVentanaHintCombo* hint = t.c.HintWindow();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->texto(), largo1);
    // Laid over the item: 1 pixel left of it, 3 above, and at most the box's width + 120 (+1) wide.
    const QRect r = t.c.view()->visualRect(t.c.model()->index(1, 0));
    const QPoint esquina = t.c.view()->viewport()->mapToGlobal(r.topLeft());
    EXPECT_EQ(hint->geometry().topLeft(), esquina - QPoint(1, 3));
    EXPECT_LE(hint->width(), t.c.width() + 121);
    const QRect medida = QFontMetrics(t.c.font()).boundingRect(QRect(0, 0, t.c.width() + 120, 0),
                                                               Qt::TextWordWrap | Qt::AlignLeft, largo1);
    EXPECT_EQ(hint->size(), QSize(medida.width() + 1, medida.height()));

    // The same item again does not show it anew; another wide item moves it; a narrow one hides it.
    hint->hide();
    t.mover(1);
    EXPECT_FALSE(hint->isVisible());
    t.mover(2);
    EXPECT_EQ(t.c.indice(), 2);
    EXPECT_TRUE(hint->isVisible());
    t.mover(0);
    EXPECT_EQ(t.c.indice(), -1);
    EXPECT_FALSE(hint->isVisible());
    // Near the edge, outside the narrowed area: hidden.
    t.mover(2);
    t.moverA(QPoint(1, t.c.view()->visualRect(t.c.model()->index(2, 0)).center().y()));
    EXPECT_EQ(t.c.indice(), -1);

    // Closing the list hides it.
    t.mover(1);
    ASSERT_TRUE(hint->isVisible());
    t.c.hidePopup();
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(t.c.indice(), -1);
}

// ---- Popup list

namespace {

// A popup list that keeps every menu-loop message it handles.
class PopupListGrabadora : public TPopupListEx {
public:
    std::vector<uint32_t> mensajes;
    void WndProc(TMessage& m) override
    {
        mensajes.push_back(m.Msg);
        TPopupListEx::WndProc(m);
    }
};

struct Menus {
    Menus()
    {
        sub = principal.addMenu("Sub");
        entrada = principal.addAction("Entrada");
        subEntrada = sub->addAction("Sub entrada");
    }
    void abrir()
    {
        principal.popup(QPoint(50, 50));
        QApplication::processEvents();
    }
    void abrirSub()
    {
        principal.setActiveAction(sub->menuAction());
        QTest::keyClick(&principal, Qt::Key_Right);
        QApplication::processEvents();
    }
    QMenu principal;
    QMenu* sub = nullptr;
    QAction* entrada = nullptr;
    QAction* subEntrada = nullptr;
};

} // namespace

TEST(PopupListEx, CierreUnaVezPorBucleDeMenuYNoPorSubmenu)
{
    PopupListGrabadora lista;
    int cierres = 0;
    lista.setOnClose([&] { ++cierres; });
    Menus m;

    // Escape on the menu: once.
    m.abrir();
    ASSERT_TRUE(m.principal.isVisible());
    EXPECT_EQ(cierres, 0);
    QTest::keyClick(&m.principal, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(m.principal.isVisible());
    EXPECT_EQ(cierres, 1);
    EXPECT_EQ(lista.mensajes, (std::vector<uint32_t>{WM_ENTERMENULOOP, WM_MENUSELECT, WM_EXITMENULOOP}));

    // A submenu that opens and closes while its menu stays open: no call until the menu closes.
    cierres = 0;
    m.abrir();
    m.abrirSub();
    ASSERT_TRUE(m.sub->isVisible());
    QTest::keyClick(m.sub, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(m.sub->isVisible());
    ASSERT_TRUE(m.principal.isVisible());
    EXPECT_EQ(cierres, 0);
    QTest::keyClick(&m.principal, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(cierres, 1);

    // An entry chosen in a submenu closes the whole loop: once.
    cierres = 0;
    int elegida = 0;
    QObject::connect(m.subEntrada, &QAction::triggered, [&] { ++elegida; });
    m.abrir();
    m.abrirSub();
    ASSERT_TRUE(m.sub->isVisible());
    m.sub->setActiveAction(m.subEntrada);
    QTest::keyClick(m.sub, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(elegida, 1);
    EXPECT_FALSE(m.principal.isVisible());
    EXPECT_EQ(cierres, 1);
}

TEST(PopupListEx, SinManejadorYManejadorGlobal)
{
    // Without a handler menus open and close as always.
    PopupListGrabadora lista;
    Menus m;
    m.abrir();
    QTest::keyClick(&m.principal, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(lista.mensajes.size(), 3u);

    // The application's popup list is the system's, and the global routine sets its handler.
    ASSERT_NE(qobject_cast<TPopupListEx*>(PopupList()), nullptr);
    EXPECT_EQ(PopupList(), PopupList());
    int cierres = 0;
    setOnCloseGlobal([&] { ++cierres; });
    m.abrir();
    m.principal.setActiveAction(m.entrada);
    QTest::keyClick(&m.principal, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(cierres, 1);
    setOnCloseGlobal({});
    m.abrir();
    QTest::keyClick(&m.principal, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(cierres, 1);
}
