// The measurement choice and the live-values screen on the classic road, against korvex-vci-sim on a
// pseudo-terminal: the ABS's live-values function offers its fourteen measurements (the installation's
// reference data, in Spanish), the screen groups, searches and counts them, Continue sends "MDS" with the
// orders of the first six, the values refresh with every reply, the pages of six go out as "MDS" again,
// and Continue and Back stop the values and validate or cancel. The main form records what the
// communication side asks of it and hands the loads to the two frames, as the window's loaders do.
#include "screens/diagnosis/consultarvalores/Frame_ConsultarValores.h"
#include "screens/diagnosis/medidasdinamicas/Frame_MedidasDinamicas.h"
#include "screens/overview/displaylib/Unit_PanelesValores.h"

#include "communication/ValoresPrueba.h"

#include "controls/edits/AlignEdit.h"
#include "controls/grids/Unit_AdvListGrid.h"
#include "foundation/units/Magnitud.h"

#include <QRegularExpression>
#include <QDeadlineTimer>
#include <QLabel>
#include <QTextEdit>
#include <QThread>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

constexpr int32_t kCodigoValoresABS = 74;
constexpr int32_t kCodigoPresiones = 75;

QByteArray escenario()
{
    QFile f(sourceDir() + "/data/sim/demo.json");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    // The demo vehicle's scenario, its frame gap shortened for the test.
    return f.readAll().replace("\"frameMs\": 40", "\"frameMs\": 5");
}

// The main form that hands the communication side's loads to the two frames.
class FormularioPantallas : public FormularioValores {
public:
    using FormularioValores::FormularioValores;
    IFrame_ConsultarValores* frame_ConsultarValores() override { return cv; }
    void cargarConsultarValores() override
    {
        FormularioValores::cargarConsultarValores();
        if (!cv)
            return;
        if (!mostrada) {
            mostrada = true;
            cv->cargarFrame();
        } else {
            cv->mostrarInformacion();
        }
        if (alRefrescar)
            alRefrescar();
    }
    void cargarMedidasDinamicas(const TListaPtr& l) override
    {
        FormularioValores::cargarMedidasDinamicas(l);
        mostrada = false;
        if (md)
            md->cargarFrame(l);
    }
    TFrame_ConsultarValores* cv = nullptr;
    TFrame_MedidasDinamicas* md = nullptr;
    bool mostrada = false;
    std::function<void()> alRefrescar;
};

// The fixture: the simulator with the demo vehicle, both frames, the form that loads them.
class Pantallas {
public:
    Pantallas() : c(escenario())
    {
        form = std::make_shared<FormularioPantallas>(c.ui.formulario->registro());
        establecerFormularioPrincipal(form);
        md = new TFrame_MedidasDinamicas(&ventana);
        cv = new TFrame_ConsultarValores(&ventana);
        ventana.resize(788, 430);
        md->resize(788, 424);
        cv->resize(784, 430);
        form->md = md;
        form->cv = cv;
    }
    ~Pantallas() { establecerFormularioPrincipal(nullptr); }

    // The ABS's action with its code started: the list offered shows on the choice.
    void ofrecer(int32_t codigo, int32_t tratamiento, int32_t tipo, int32_t sistemaAccion)
    {
        auto a = std::make_shared<TAccion>(7401, QStringLiteral("Valores en tiempo real del ABS"));
        a->setCodigo(codigo);
        a->setIdSistemaAccion(sistemaAccion);
        a->setIdTratamiento(tratamiento);
        a->setIdTipoAccion(tipo);
        c.facade->setAccion(a);
        ASSERT_EQ(c.facade->realizarAccion(codigo), 1);
        ASSERT_TRUE(c.hasta([&] { return md->gridMedidas()->countObjetos() > 0; }));
    }
    void ofrecerValores() { ofrecer(kCodigoValoresABS, 6, 5, 1200); }
    // The names of the list's rows in row order.
    QStringList filas() const
    {
        QStringList r;
        for (int32_t f = 1; f <= md->gridMedidas()->countObjetos(); ++f)
            r << md->gridMedidas()->getObjeto(f)->getValor(1);
        return r;
    }
    void marcar(std::initializer_list<int32_t> filasMarcadas)
    {
        for (int32_t f : filasMarcadas)
            md->gridMedidas()->SetChecked(0, f, true);
        md->AdvListGrid_MedidasClickCheck();
    }
    // Every frame the control sent to the VCI, in order.
    QList<QByteArray> enviadas()
    {
        QList<QByteArray> r;
        for (const QByteArray& l : c.sim().log().split('\n'))
            if (l.startsWith("RX "))
                r << QByteArray::fromHex(l.mid(6).replace(' ', ""));
        return r;
    }
    bool esperarEnviada(const QByteArray& trama, int veces = 1)
    {
        if (c.hasta([&] { return enviadas().count(trama) >= veces; }))
            return true;
        // The simulator writes its log in its own process: a frame sent while no reply is queued (the VCI
        // at its menu) reaches the log a moment after the ticks above have run out of frames.
        QDeadlineTimer limite(10000);
        while (!limite.hasExpired()) {
            if (enviadas().count(trama) >= veces)
                return true;
            QThread::msleep(5);
        }
        return enviadas().count(trama) >= veces;
    }
    // "MDS" with the communication orders of the measurements at these positions of the choice.
    QByteArray mds(int desde, int hasta) const
    {
        QByteArray t = "MDS";
        const TListaPtr l = md->medidasSeleccionadas();
        for (int i = desde; i <= hasta; ++i)
            t += QByteArray::number(l->getElemento<TMedidaDinamica>(i)->getOrdenComunicacion()).rightJustified(3, '0');
        return t;
    }
    int32_t filaGrupo(const QString& nombre) const
    {
        for (int32_t f = 0; f < md->gridFiltro()->countObjetos(); ++f)
            if (md->gridFiltro()->getObjeto(f)->getValor(1) == nombre)
                return f;
        return -1;
    }
    // The names and values of the live-values rows.
    QStringList valores(int col) const
    {
        QStringList r;
        for (int32_t f = 1; f <= cv->gridValores()->countObjetos(); ++f)
            r << cv->gridValores()->getObjeto(f)->getValor(col);
        return r;
    }

    ConexionValores c;
    std::shared_ptr<FormularioPantallas> form;
    QWidget ventana;
    TFrame_MedidasDinamicas* md = nullptr;
    TFrame_ConsultarValores* cv = nullptr;
};

} // namespace

TEST(MedidasDinamicasClasica, SevenCheckedSendsTheFirstSixAndTheirValuesRefreshWithEveryReply)
{
    Pantallas p;
    p.ofrecerValores();
    const QStringList filas = p.filas();
    ASSERT_EQ(filas.size(), 14);
    // Sorted by name in the locale, every measurement once.
    EXPECT_EQ(filas.mid(0, 7), (QStringList{"FRENO DE ESTACIONAMIENTO", "INTERRUPTOR DE LA LUZ DE FRENO",
                                           "PETICIÓN DEL RALENTIZADOR", "PRESIÓN DEL CIRCUITO 1",
                                           "PRESIÓN DEL CIRCUITO 2", "PRESIÓN DEL DEPÓSITO",
                                           "TEMPERATURA DE LA UNIDAD"}));
    EXPECT_EQ(p.md->labelContador()->text(), QStringLiteral("0 / 14"));
    p.marcar({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(p.md->labelContador()->text(), QStringLiteral("7 / 14"));

    p.md->siguiente();
    EXPECT_TRUE(p.md->modoAutomatico());
    EXPECT_EQ(p.md->getTotalPag(), 2);
    EXPECT_EQ(p.md->getPagina(), 1);
    EXPECT_EQ(p.md->medidasSeleccionadas()->numElementos(), 7);
    const QByteArray primera = p.mds(0, 5);
    ASSERT_TRUE(p.esperarEnviada(primera)) << p.c.sim().log().toStdString();

    // The values: six rows, their names in the order of the choice, a value that changes every reply.
    QStringList antes, despues;
    p.form->alRefrescar = [&] {
        if (p.form->ciclos.size() == 2)
            antes = p.valores(2);
        if (p.form->ciclos.size() == 3)
            despues = p.valores(2);
    };
    ASSERT_TRUE(p.c.hasta([&] { return p.form->ciclos.size() >= 3; }));
    EXPECT_EQ(p.valores(0), filas.mid(0, 6));
    ASSERT_EQ(antes.size(), 6);
    EXPECT_NE(antes, despues);
    // The pressure in the display unit of the installation's unit configuration, converted from bar and
    // kept to three decimals (the conversion alone writes up to ten).
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+(\\.\\d{1,3})? psi$")).match(despues.value(3)).hasMatch())
        << despues.value(3).toStdString();
    // Only the two pressures with a help text show the help marker.
    EXPECT_EQ(p.valores(1), (QStringList{"0", "0", "0", "1", "1", "0"}));
    EXPECT_EQ(p.valores(3).value(3), QStringLiteral("0"));
    EXPECT_EQ(p.valores(4).value(3), QStringLiteral("175"));
    EXPECT_EQ(p.valores(3).value(0), QStringLiteral("n/a"));

    // Continue stops the values and validates.
    const qsizetype n = p.enviadas().size();
    p.cv->siguiente();
    ASSERT_TRUE(p.esperarEnviada("VAL"));
    const QList<QByteArray> tras = p.enviadas().mid(n);
    EXPECT_EQ(tras.mid(tras.indexOf("STOP"), 2), (QList<QByteArray>{"STOP", "VAL"}));
}

TEST(MedidasDinamicasClasica, TwelveCheckedPageThroughSixAtATime)
{
    Pantallas p;
    p.ofrecerValores();
    p.marcar({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    p.md->siguiente();
    ASSERT_TRUE(p.esperarEnviada(p.mds(0, 5)));
    ASSERT_TRUE(p.c.hasta([&] { return p.form->ciclos.size() >= 1; }));

    // A page goes out at once when the VCI is at its menu, else it waits for the menu that STOP and VAL
    // bring back. The next page is asked for only once a cycle of this one has been shown: the VCI has
    // answered its "MDS" and streams its values (a change while that answer is still on its way would
    // test another road).
    auto pagina = [&](const std::function<int32_t()>& cambio, const QByteArray& esperada) {
        const int veces = int(p.enviadas().count(esperada)) + 1;
        const int32_t r = cambio();
        EXPECT_TRUE(r == 0 || r == 1) << r;
        p.c.facade->pararValoresTpoReal();
        p.c.facade->validar();
        ASSERT_TRUE(p.esperarEnviada(esperada, veces))
            << esperada.toStdString() << "\n" << p.enviadas().join('\n').toStdString();
        const qsizetype ciclos = p.form->ciclos.size();
        EXPECT_TRUE(p.c.hasta([&] { return p.form->ciclos.size() > ciclos; }));
    };
    pagina([&] { return p.md->siguientesMedidas(0); }, p.mds(6, 11));
    EXPECT_EQ(p.md->getPagina(), 2);
    pagina([&] { return p.md->anterioresMedidas(); }, p.mds(0, 5));
    EXPECT_EQ(p.md->getPagina(), 1);
    pagina([&] { return p.md->siguientesMedidas(2); }, p.mds(6, 11));
    // A page past the choice sends nothing.
    const qsizetype n = p.enviadas().size();
    EXPECT_EQ(p.md->siguientesMedidas(3), -2);
    p.c.tick();
    EXPECT_FALSE(p.enviadas().mid(n).join().contains("MDS"));
}

TEST(MedidasDinamicasClasica, SixCheckedIsOnePageWithoutAutomaticPaging)
{
    Pantallas p;
    p.ofrecerValores();
    p.marcar({1, 2, 3, 4, 5, 6});
    p.md->siguiente();
    EXPECT_FALSE(p.md->modoAutomatico());
    EXPECT_EQ(p.md->getTotalPag(), 1);
    EXPECT_TRUE(p.esperarEnviada(p.mds(0, 5)));
}

TEST(MedidasDinamicasClasica, SearchGroupsAndChecks)
{
    Pantallas p;
    p.ofrecerValores();
    // Lower case without accents finds the accented names; the accents and case do not count.
    EXPECT_EQ(TFrame_MedidasDinamicas::normalizarBusqueda(QStringLiteral("presion")),
              TFrame_MedidasDinamicas::normalizarBusqueda(QStringLiteral("Presión")));
    p.md->editBuscador()->setText(QStringLiteral("presion"));
    EXPECT_EQ(p.filas(), (QStringList{"PRESIÓN DEL CIRCUITO 1", "PRESIÓN DEL CIRCUITO 2", "PRESIÓN DEL DEPÓSITO"}));
    EXPECT_EQ(p.md->labelContador()->text(), QStringLiteral("0 / 3"));
    p.marcar({1});
    // The check survives the search's end.
    p.md->editBuscador()->setText(QString());
    EXPECT_EQ(p.md->labelContador()->text(), QStringLiteral("1 / 14"));
    p.md->editBuscador()->setText(QStringLiteral("zzz"));
    EXPECT_EQ(p.md->labelContador()->text(), QStringLiteral("0 / 0"));
    EXPECT_TRUE(p.md->gridMedidas()->isHidden());
    p.md->editBuscador()->setText(QString());

    // Unchecking the pressure group drops its measurements and their checks; back, they come unchecked.
    const int32_t presion = p.filaGrupo(QStringLiteral("Presión"));
    ASSERT_GE(presion, 0);
    EXPECT_TRUE(p.md->selTodosLosGrupos());
    p.md->gridFiltro()->SetChecked(0, presion, false);
    p.md->AdvListGrid_FiltroClickCheck();
    EXPECT_FALSE(p.md->selTodosLosGrupos());
    EXPECT_FALSE(p.filas().join('|').contains(QStringLiteral("PRESIÓN DEL CIRCUITO 1")));
    p.md->gridFiltro()->SetChecked(0, presion, true);
    p.md->AdvListGrid_FiltroClickCheck();
    // Every group checked again by hand turns the check-all box on by itself.
    EXPECT_TRUE(p.md->selTodosLosGrupos());
    EXPECT_EQ(p.md->labelContador()->text(), QStringLiteral("0 / 14"));

    // Two states with a unit of a magnitude fall in two checked groups and are listed once.
    p.md->RoundButton_CheckTodosClick();
    EXPECT_FALSE(p.md->selTodosLosGrupos());
    for (const QString& g : {QStringLiteral("Estados"), QStringLiteral("Presión"), QStringLiteral("Tensión")}) {
        ASSERT_GE(p.filaGrupo(g), 0) << g.toStdString();
        p.md->gridFiltro()->SetChecked(0, p.filaGrupo(g), true);
    }
    p.md->AdvListGrid_FiltroClickCheck();
    EXPECT_EQ(p.filas(), (QStringList{"FRENO DE ESTACIONAMIENTO", "INTERRUPTOR DE LA LUZ DE FRENO",
                                     "PRESIÓN DEL CIRCUITO 1", "PRESIÓN DEL CIRCUITO 2", "PRESIÓN DEL DEPÓSITO",
                                     "TENSIÓN DE ALIMENTACIÓN", "TENSIÓN DEL SENSOR", "TESTIGO DEL ABS"}));
}

TEST(ConsultarValoresClasica, ValuePanelsOfTheTypeFourActionFollowTheReplies)
{
    Pantallas p;
    p.ofrecer(kCodigoPresiones, 2, 4, 7412);
    p.marcar({1, 2, 3, 4});
    p.md->siguiente();
    ASSERT_TRUE(p.c.hasta([&] { return p.form->ciclos.size() >= 3; }));
    const auto& paneles = p.cv->panelesValores();
    ASSERT_EQ(paneles.size(), 4u);
    EXPECT_EQ(paneles[0]->y(), 0);
    EXPECT_EQ(paneles[1]->y(), 102);
    EXPECT_EQ(paneles[3]->height(), 102);
    auto* primero = qobject_cast<TPanel_ConsultaValores*>(paneles[0]);
    ASSERT_NE(primero, nullptr);
    const QString antes = primero->getValor();
    ASSERT_TRUE(p.c.hasta([&] { return p.form->ciclos.size() >= 5; }));
    EXPECT_NE(primero->getValor(), antes);
    EXPECT_FALSE(p.cv->gridValores()->isVisibleTo(p.cv));
    // Back stops the values and cancels.
    const qsizetype n = p.enviadas().size();
    p.cv->anterior();
    ASSERT_TRUE(p.esperarEnviada("ESC"));
    const QList<QByteArray> tras = p.enviadas().mid(n);
    EXPECT_EQ(tras.mid(tras.indexOf("STOP"), 2), (QList<QByteArray>{"STOP", "ESC"}));
}

TEST(MedidasDinamicasClasica, AnEmptyLoadCountsNothingAndShowsTheMessage)
{
    Pantallas p;
    p.md->cargarFrame(std::make_shared<TLista>());
    EXPECT_EQ(p.md->labelContador()->text(), QStringLiteral("0 / 0"));
    EXPECT_FALSE(p.md->richEditMensaje()->isHidden());
    EXPECT_EQ(p.md->richEditMensaje()->toPlainText(),
              QStringLiteral("La unidad de control no ofrece valores en tiempo real"));
}
