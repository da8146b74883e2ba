// The option menu and the variant menu on the classic road, against korvex-vci-sim: the menu the control
// unit sends during its connection, the option chosen ("OPC" + two digits), Back, and the variants sent
// with "VRT".
#include "screens/diagnosis/menuseleccion/Frame_MenuSeleccion.h"
#include "screens/diagnosis/variantes/Frame_MenuVariantes.h"

#include "communication/FacadeSimulador.h"

#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Variante.h"

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// A connection whose control unit sends one selection menu; the frame is loaded as the window's loader
// does once the menu arrived.
struct MenuClasico {
    MenuClasico() : c(R"({"vci": {}, "connection": {"menus": 1}})")
    {
        EXPECT_EQ(c.f().conectar(false, nullptr, {"00003"}), 1);
        EXPECT_TRUE(c.hasta([&] { return c.d().checkRecibir == 11; }));
        c.pasar(200);
        EXPECT_TRUE(c.llamadas().contains("cargarMenuSeleccion()"));
    }
    bool enviado(const QByteArray& texto)
    {
        return c.hasta([&] { return c.tramas().contains(FacadeConSimulador::rx(texto)); }, 5000);
    }
    FacadeConSimulador c;
    QWidget ventana;
    TFrame_MenuSeleccion frame{&ventana};
};

} // namespace

// The control unit's menu: its first label is the caption, the others the options; a menu of a single
// label shows its caption over an empty list; nothing chosen by name gives no step summary.
TEST(MenusClasicos, TheFirstLabelIsTheCaptionAndASingleLabelGivesAnEmptyList)
{
    MenuClasico m;
    const int32_t n = m.c.f().getNumEtiquetas();
    ASSERT_GE(n, 2);
    m.frame.cargarFrame(1);
    EXPECT_EQ(m.frame.cabecera()->Caption(), m.c.f().getEtiqueta(0));
    ASSERT_EQ(m.frame.lista()->countObjetos(), n - 1);
    for (int32_t i = 1; i < n; ++i)
        EXPECT_EQ(m.frame.lista()->textoCelda(0, i - 1), m.c.f().getEtiqueta(i));
    m.c.d().etiquetas = {QStringLiteral("Only a caption")};
    m.frame.cargarFrame(1);
    EXPECT_EQ(m.frame.cabecera()->Caption().toStdString(), "Only a caption");
    EXPECT_EQ(m.frame.lista()->countObjetos(), 0);
    EXPECT_EQ(m.frame.pos(), -1);
    QString cab, texto;
    EXPECT_FALSE(m.frame.obtenerValoresPaso(cab, texto));
}

// The options after the caption: the third sends "OPC03", the first "OPC01"; Back cancels ("ESC").
TEST(MenusClasicos, TheChosenOptionIsSentWithItsTwoDigits)
{
    struct Caso {
        int fila;
        QByteArray enviado;
    } casos[] = {{2, "OPC03"}, {0, "OPC01"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.enviado.constData());
        MenuClasico m;
        // The labels of the reply: the caption, then the options as the control unit wrote them.
        m.c.d().etiquetas = {QStringLiteral("Choose the axle"), QStringLiteral("Front & <b>rear</b>"),
                             QStringLiteral("Rear"), QStringLiteral("Trailer")};
        m.frame.cargarFrame(1);
        ASSERT_EQ(m.frame.lista()->countObjetos(), 3);
        EXPECT_EQ(m.frame.lista()->textoCelda(0, 0).toStdString(), "Front & <b>rear</b>");
        m.frame.setItemIndex(QStringLiteral("ListGridSimple_Menu"), k.fila);
        m.frame.clickLista(QStringLiteral("ListGridSimple_Menu"));
        m.frame.siguiente();
        EXPECT_TRUE(m.enviado(k.enviado)) << m.c.tramas().join('\n').toStdString();
        QString cab, texto;
        EXPECT_FALSE(m.frame.obtenerValoresPaso(cab, texto));
    }
    MenuClasico m;
    m.frame.cargarFrame(1);
    m.frame.anterior();
    EXPECT_TRUE(m.enviado("ESC")) << m.c.tramas().join('\n').toStdString();
    EXPECT_TRUE(m.c.espera().mostrandoEspera());
}

// The classic variant list: a firmware variant chosen sends the variants ("VRT" with its code).
TEST(MenusClasicos, AChosenFirmwareVariantIsSentWithVRT)
{
    MenuClasico m;
    TFrame_MenuVariantes variantes(&m.ventana);
    auto lista = std::make_shared<TLista>();
    for (auto [id, codigo] : {std::pair{11, "FW-A"}, std::pair{12, "FW-B"}}) {
        auto v = std::make_shared<TVariante>(id, QStringLiteral("Firmware %1").arg(codigo));
        v->setCodigo(QLatin1String(codigo));
        lista->setElemento(v);
    }
    variantes.cargarFrame(lista, tvFirmware);
    ASSERT_EQ(variantes.lista()->countObjetos(), 2);
    variantes.setItemIndex(QStringLiteral("ListGridSimple_Opciones"), 1);
    variantes.clickLista(QStringLiteral("ListGridSimple_Opciones"));
    EXPECT_EQ(variantes.pos(), 1);
    variantes.siguiente();
    ASSERT_TRUE(m.c.hasta([&] { return !m.c.tramas().filter(QStringLiteral("RX 00 56 52 54")).isEmpty(); }, 5000))
        << m.c.tramas().join('\n').toStdString();
    EXPECT_EQ(m.c.f().getVarianteFirmware()->getId(), 12);
}

// A content variant chosen while manual variant control is on (the classic layer answers -2): the same
// screen is loaded again with the firmware variants, nothing is sent yet; a firmware choice then sends
// "VRT".
TEST(MenusClasicos, AContentChoiceUnderManualControlReloadsTheFirmwareVariants)
{
    MenuClasico m;
    TConfiguracion::instancia()->setPuertaTrasera(true);
    m.c.d().referenciaECU = QStringLiteral("EC-1002-A");
    TFrame_MenuVariantes variantes(&m.ventana);
    auto contenido = std::make_shared<TLista>();
    for (auto [id, nombre] : {std::pair{21, "Basic data set"}, std::pair{22, "Full data set"}}) {
        auto v = std::make_shared<TVariante>(id, QLatin1String(nombre));
        v->setCodigo(QString::number(id));
        contenido->setElemento(v);
    }
    variantes.cargarFrame(contenido, tvContenido);
    variantes.setItemIndex(QStringLiteral("ListGridSimple_Opciones"), 0);
    variantes.clickLista(QStringLiteral("ListGridSimple_Opciones"));
    const int enviadas = m.c.tramas().filter(QStringLiteral("RX 00 56 52 54")).size();
    variantes.siguiente();
    EXPECT_EQ(variantes.tipoVariante(), tvFirmware);
    EXPECT_EQ(variantes.pos(), -1);
    EXPECT_EQ(m.c.f().getVarianteContenido()->getId(), 21);
    m.c.pasar(200);
    EXPECT_EQ(m.c.tramas().filter(QStringLiteral("RX 00 56 52 54")).size(), enviadas);
    TConfiguracion::instancia()->setPuertaTrasera(false);
}
