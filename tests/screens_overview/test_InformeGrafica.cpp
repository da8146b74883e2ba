// The graph report of the graph summary: the lines of one print compared whole, as the recording graph
// report builder receives them, and the document title cut from the trade name.
#include "screens/overview/frames/grafica/InformeGrafica.h"

#include "reports/services/InformeGrafica.h"

#include "foundation/records/GestionInforme.h"

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::grafica;

namespace {

// A report manager that builds graph reports, recording the report it receives (a copy of it).
class GrabadorInformeGrafica : public TGestionInforme, public IInformeGrafica {
public:
    // Answers the same short document whatever the report holds, so the tests judge the lines
    // handed over and not the document made from them.
    QByteArray obtenerInformeGraficaKorvex(const TInforme& informe) const override
    {
        recibidos.push_back(std::make_shared<TInforme>(informe));
        return QByteArray("<document/>");
    }
    // Mutable because the overridden method is const.
    mutable std::vector<TInformePtr> recibidos;
};

// The lines as "type|value|value..." one per line.
QString textoLineas(const TListaPtr& lineas)
{
    QStringList r;
    // A null list gives an empty text.
    for (int32_t i = 0; lineas && i < lineas->numElementos(); ++i) {
        const auto l = lineas->getElemento<TLineaInforme>(i);
        r << QString::number(l->getTipo()) + QLatin1Char('|') + l->getValores()->join(QLatin1Char('|'));
    }
    return r.join(QLatin1Char('\n'));
}

// Fills the first text with its caption and value. A second text, measurements or a graph are
// added by the test.
TPasoResumenPtr paso(const QString& cab, const QString& texto, const QString& valor, TPasoStyle estilo)
{
    auto p = std::make_shared<TPasoResumen>();
    p->setCabText(cab);
    p->setText(texto);
    p->setTextValue(valor);
    p->setStyle(estilo);
    return p;
}

// These headings differ from the ones the screen prints, so the comparison shows that the table
// header comes from the caller.
const TTitulosTabla kTitulos{QStringLiteral("Name"), QStringLiteral("Actual value"), QStringLiteral("Min."),
                             QStringLiteral("Max.")};

TEST(InformeGrafica, TheLinesOfOnePrintReachTheBuilderWhole)
{
    // The spaces test the trimming: text and value are joined by a line break first, and then only
    // the outer ends are cut. " Pressure held " and " 7.2 bar " give "Pressure held \r\n 7.2 bar",
    // with the inner spaces kept.
    auto p1 = paso(QStringLiteral("Result"), QStringLiteral(" Pressure held "), QStringLiteral(" 7.2 bar "),
                   TPasoStyle::psNone);
    // A second text without caption or value gives a lone 9 line and no 14 line before it.
    p1->setText2(QStringLiteral("Leak test passed"));
    p1->addMedida(QStringLiteral("Supply pressure"), QStringLiteral("7.2 bar"), QStringLiteral("6.0 bar"),
                  QStringLiteral("8.1 bar"));
    // With the panel style each measurement becomes a text line of name and value, "Valve\r\n
    // open", in place of the 42 and 43 table lines.
    auto p2 = paso(QString(), QStringLiteral("Second step"), QString(), TPasoStyle::psPaneles);
    p2->addMedida(QStringLiteral("Valve"), QStringLiteral(" open "), QString(), QString());
    // The empty step writes nothing itself but is still separated from both neighbours, which
    // explains the two 27 lines in a row.
    auto vacio = std::make_shared<TPasoResumen>();
    auto grafica = std::make_shared<TGraficaResumen>();
    grafica->setTitulo(QStringLiteral("Pressure curve"));
    // The step only points at the graph, so the local variable has to live until the last lines
    // are built.
    p2->setGrafica(grafica);

    // The graph's lines come from this callback, so the test fixes their place in the report
    // without drawing a picture.
    const auto lineasGrafica = [](const TGraficaResumen& g, TLista& l) {
        l.setElemento(linea(tlgTituloGrafica, {g.getTitulo()}));
        l.setElemento(linea(tlgImagen, {QStringLiteral("iVBOR"), QStringLiteral("908"), QStringLiteral("266")}));
    };
    const TListaPtr lineas = lineasInforme(QStringLiteral("H700 - EBS"), {p1, vacio, p2}, kTitulos, lineasGrafica);
    EXPECT_EQ(textoLineas(lineas), QStringLiteral("7|H700 - EBS\n"
                                                  "14||Result\n"
                                                  "9||Pressure held \r\n 7.2 bar\n"
                                                  "9||Leak test passed\n"
                                                  "42|Name|Actual value|Min.|Max.\n"
                                                  "43|Supply pressure|7.2 bar|6.0 bar|8.1 bar\n"
                                                  "27| \n"
                                                  "27| \n"
                                                  "9||Second step\n"
                                                  "30|Pressure curve\n"
                                                  "16|iVBOR|908|266\n"
                                                  "9||Valve\r\n open"));

    // No builder installed: no document.
    EXPECT_FALSE(documentoInforme(lineas).has_value());
    // The check above has to run before this: the same lines give a document only once a manager
    // that builds graph reports is installed.
    auto grabador = std::make_shared<GrabadorInformeGrafica>();
    TGestionInforme::setInstancia(grabador);
    EXPECT_EQ(documentoInforme(lineas), QByteArray("<document/>"));
    // Building the lines afresh from the same steps must hand over the same report as the list
    // built earlier, so building must not change the steps.
    EXPECT_EQ(documentoInforme(lineasInforme(QStringLiteral("H700 - EBS"), {p1, vacio, p2}, kTitulos, lineasGrafica)),
              QByteArray("<document/>"));
    // Uninstalled ahead of the ASSERT, so a failure cannot leave the recorder behind.
    TGestionInforme::setInstancia(nullptr);
    ASSERT_EQ(grabador->recibidos.size(), 2u);
    for (const TInformePtr& i : grabador->recibidos) {
        ASSERT_TRUE(i->getCabecera());
        EXPECT_EQ(textoLineas(i->getCuerpo()->getLineas()), textoLineas(lineas));
    }
}

TEST(InformeGrafica, TitleIsTheFileNamePartOfTradeNameAndTime)
{
    const QDateTime t(QDate(2026, 12, 19), QTime(15, 4, 9));
    // Name, underscore and time are joined first, and the result is then cut like a path: what
    // stands up to a backslash or colon goes, and so does everything from the dot on. "Retarder
    // 2.1" becomes "Retarder 2.1_19122026150409" and then "Retarder 2", so the time is lost with
    // the ending.
    const struct {
        const char* nombre;
        const char* titulo;
    } casos[] = {
        {"H700 EBS", "H700 EBS_19122026150409"},
        {"A\\B.C", "B"},
        {"Dir:Brake", "Brake_19122026150409"},
        {"Retarder 2.1", "Retarder 2"},
        {"", "_19122026150409"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(tituloInforme(QString::fromUtf8(c.nombre), t), QString::fromUtf8(c.titulo)) << c.nombre;
}

} // namespace
