// The measure-value screen as the classic road drives it: the layout chosen, the reply's labels turned
// into a table, later replies refreshing it, and the text the host stores.
#include "screens/diagnosis/medirvalores/Frame_MedirValores.h"
#include "screens/diagnosis/medirvalores/TextoHost.h"

#include "catalogue/ComunicacionFalsa.h"
#include "controls/Galeria.h"

#include <QDir>
#include <QLabel>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// Loads the measure-value frame with hand-written label lists and checks the cells it builds,
// their geometry and the text it gives the host. Each fixture installs its own fake communication
// through a global setter and puts the frame in a 788 by 424 window. The frame reads its labels
// from that fake, so cargar sets them before it loads, and a test can change them later through
// com and ask for a refresh. The destructor uninstalls the fake before the window and its child
// frame go.
struct Pantalla {
    std::shared_ptr<ComunicacionFalsa> com = std::make_shared<ComunicacionFalsa>();
    QWidget ventana;
    TFrame_MedirValores* frame = nullptr;
    Pantalla()
    {
        establecerFComunicacion(com);
        ventana.resize(788, 424);
        frame = new TFrame_MedirValores(&ventana);
        frame->setGeometry(0, 0, 788, 424);
        frame->show();
        ventana.show();
    }
    ~Pantalla() { establecerFComunicacion(nullptr); }
    void cargar(int32_t tipo, QStringList etiquetas)
    {
        com->etiquetas = std::move(etiquetas);
        // The layout number sets how many leading labels come before the name and value pairs: two
        // in layout 1, three in layout 3. The second label is the unit added to each value.
        frame->configurarTipoGrafico(tipo);
        frame->cargarFrame();
    }
    QStringList nombres() const
    {
        QStringList r;
        for (auto* p : frame->celdasNombres())
            r << p->getNombre();
        return r;
    }
    QStringList valores() const
    {
        QStringList r;
        for (auto* p : frame->celdasValores())
            r << p->getValor();
        return r;
    }
};

QStringList L(std::initializer_list<const char*> l)
{
    QStringList r;
    for (const char* s : l)
        r << QString::fromUtf8(s);
    return r;
}

void guardarPantalla(QWidget& w, const QString& nombre)
{
    const QString carpeta = QDir(binDir() + "/..").absolutePath() + "/screens/";
    QDir().mkpath(carpeta);
    renderizar(w).save(carpeta + nombre + ".png", "PNG");
}

} // namespace

TEST(MedirValores, TheTableOfAReplyInEachLayout)
{
    const struct {
        int32_t tipo;
        QStringList etiquetas;
        QStringList nombres, valores;
        bool panelValores;
        // 50 for the header plus 102 for each complete name and value pair: the first case has six
        // labels, two of them headers, so (6 - 2) / 2 = 2 rows and 254. No labels at all leave the
        // panel hidden at height 0.
        int altoContenedor;
        const char* host;
    } casos[] = {
        {1, L({"T", "V", "a", "12", "b", " 13 "}), L({"A", "B"}), L({"12 V", "13 V"}), true, 50 + 2 * 102,
         "A@12 V@n/a@n/a|B@13 V@n/a@n/a"},
        {1, L({"T", "V"}), {}, {}, true, 50, ""},
        {1, {}, {}, {}, false, 0, ""},
        {3, L({"T", "V", "X", "a", "12"}), L({"A"}), L({"12 V"}), true, 50 + 102, "A@12 V@n/a@n/a"},
        // A name without its value: the cell past the reply's end shows no value, the name stays.
        {1, L({"T", "V", "a"}), L({"A"}), L({"-----"}), true, 50, "A@-----@n/a@n/a"},
    };
    for (const auto& c : casos) {
        Pantalla p;
        p.cargar(c.tipo, c.etiquetas);
        const std::string ctx = c.etiquetas.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(p.nombres(), c.nombres) << ctx;
        EXPECT_EQ(p.valores(), c.valores) << ctx;
        EXPECT_EQ(!p.frame->panelValores()->isHidden(), c.panelValores) << ctx;
        EXPECT_EQ(p.frame->panelContValores()->height(), c.altoContenedor) << ctx;
        EXPECT_EQ(p.frame->obtenerValores(), QString::fromUtf8(c.host)) << ctx;
        // The first minimum and maximum cells are the headers.
        for (size_t k = 1; k < p.frame->celdasMinimos().size(); ++k) {
            EXPECT_EQ(p.frame->celdasMinimos()[k]->getValor(), QStringLiteral("n/a"));
            EXPECT_EQ(p.frame->celdasMaximos()[k]->getValor(), QStringLiteral("n/a"));
        }
    }
    // Layout 2 builds no table: the same four labels would give one row in layout 1, yet here the
    // panel stays hidden and the host text empty.
    Pantalla dos;
    dos.cargar(2, L({"T", "V", "a", "12"}));
    EXPECT_EQ(dos.frame->obtenerValores(), QString());
    EXPECT_TRUE(dos.frame->panelValores()->isHidden());
    // Before any table the host text is empty.
    Pantalla nueva;
    EXPECT_EQ(nueva.frame->obtenerValores(), QString());
}

TEST(MedirValores, ColumnsReadNameValueMinimumMaximum)
{
    Pantalla p;
    p.cargar(1, L({"T", "V", "a", "12", "b", "13"}));
    TPanel_MedidaValores* cab = p.frame->filaCabecera();
    ASSERT_NE(cab, nullptr);
    EXPECT_EQ(cab->height(), 50);
    const int W = p.frame->panelContValores()->width();
    EXPECT_GT(W, 700);
    // Integer division drops the remainder, which goes to the name: with W = 760, t is 380 / 3 =
    // 126 and the name takes 760 - 378 = 382.
    const int t = (W / 2) / 3;
    ASSERT_EQ(p.frame->celdasValores().size(), 2u);
    // The value, minimum and maximum cells stand right-aligned, t wide each; the name fills the rest.
    EXPECT_EQ(p.frame->celdasValores()[1]->geometry(), QRect(W - 3 * t, 0, t, 102));
    // Index 2 is the second reading here, because the minimum and maximum lists start with the
    // header's cell, while the name and value lists do not.
    EXPECT_EQ(p.frame->celdasMinimos()[2]->x(), W - 2 * t);
    EXPECT_EQ(p.frame->celdasMaximos()[2]->x(), W - t);
    EXPECT_EQ(p.frame->celdasNombres()[1]->geometry(), QRect(0, 0, W - 3 * t, 102));
    EXPECT_LT(p.frame->celdasNombres()[0]->x(), p.frame->celdasValores()[0]->x());
    EXPECT_EQ(p.frame->celdasValores()[1]->parentWidget()->y(), 50 + 102);
}

TEST(MedirValores, LaterRepliesRefreshAndResetFreesTheTable)
{
    Pantalla p;
    p.cargar(1, L({"T", "V", "a", "12", "b", "13"}));
    // Three pairs against a table of two rows: the third, e and 16, is dropped until the table is
    // built anew.
    p.com->etiquetas = L({"T", "V", "c", "14", "d", "15", "e", "16"});
    p.frame->mostrarInformacion();
    // The shape stays that of the first reply; names and values are rewritten.
    EXPECT_EQ(p.nombres(), L({"C", "D"}));
    EXPECT_EQ(p.valores(), L({"14 V", "15 V"}));
    p.frame->resetearFrame();
    EXPECT_FALSE(p.frame->tieneTabla());
    EXPECT_EQ(p.frame->obtenerValores(), QString());
    // With the table gone, the same call builds one from the labels still in the fake, so the
    // third name now appears.
    p.frame->mostrarInformacion();
    EXPECT_EQ(p.nombres(), L({"C", "D", "E"}));
}

TEST(MedirValores, VciTextsShowLiterallyAndTheHostTextKeepsItsFields)
{
    Pantalla p;
    p.cargar(3, L({"T", "mV", "X", "<b>oil & gas@1|2", "7<i>@", "rpm", "800"}));
    p.frame->escribirMensajeInformativo(QStringLiteral("Start the engine <b>now</b>"), true, false, 3, 13, 2, 0);
    EXPECT_EQ(p.nombres(), L({"<B>OIL & GAS@1|2", "RPM"}));
    EXPECT_EQ(p.valores(), L({"7<i>@ mV", "800 mV"}));
    EXPECT_EQ(p.frame->celdasNombres()[0]->labelNombreValor()->textFormat(), Qt::PlainText);
    // Only the separators between fields and entries stay bare; an @ or | that belongs to a text
    // becomes a character reference, so splitting the host text still gives four fields per entry.
    EXPECT_EQ(p.frame->obtenerValores(),
              QStringLiteral("&lt;B&gt;OIL &amp; GAS&#64;1&#124;2@7&lt;i&gt;&#64; mV@n/a@n/a|RPM@800 mV@n/a@n/a"));
    EXPECT_EQ(p.frame->richEditMensaje()->toPlainText(), QStringLiteral("Start the engine <b>now</b>"));
    EXPECT_FALSE(p.frame->panelMensajeInformativo()->isHidden());
    guardarPantalla(p.ventana, QStringLiteral("MEDIRVALORES-Mensaje"));

    Pantalla tabla;
    tabla.cargar(1, L({"ENGINE", "V", "Battery voltage", "24.1", "Alternator output", "27.8", "Sensor supply",
                       "5.02"}));
    guardarPantalla(tabla.ventana, QStringLiteral("MEDIRVALORES"));
}

TEST(TextoHost, FieldsAndEntriesAsTheHostReadsThem)
{
    using diagnosis::textoHost;
    EXPECT_EQ(textoHost({L({"A", "12 V", "n/a", "n/a"}), L({"B", "13 V", "n/a", "n/a"})}),
              QStringLiteral("A@12 V@n/a@n/a|B@13 V@n/a@n/a"));
    EXPECT_EQ(textoHost({}), QString());
    // The ampersand has to be replaced before the other characters; done later it would turn &#64;
    // into &amp;#64;.
    EXPECT_EQ(textoHost({L({"a@b", "c|d", "<&>\"'"})}), QStringLiteral("a&#64;b@c&#124;d@&lt;&amp;&gt;&quot;&apos;"));
}
