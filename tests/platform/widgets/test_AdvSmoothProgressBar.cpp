// The smooth progress bar: the animated run to a position in steps below one percent, each reported,
// two values in a row, the limits, the text and the time adaptation.
#include "platform/widgets/AdvSmoothProgressBar.h"

#include "common/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace korvex;

namespace {

struct Barra {
    TAdvSmoothProgressBar b;
    std::vector<double> valores;
    Barra()
    {
        b.resize(51, 30);
        b.OnPositionChanged = [this](QObject* s, double v) {
            EXPECT_EQ(s, &b);
            valores.push_back(v);
        };
    }
    // Lets the animation run to its end, one timer step at a time; the steps it took.
    int correr()
    {
        int pasos = 0;
        while (b.animando() && pasos < 100000) {
            b.pasoAnimacion();
            ++pasos;
        }
        return pasos;
    }
};

bool algunoEntre(const std::vector<double>& v, double desde, double hasta)
{
    for (double x : v)
        if (x > desde && x < hasta)
            return true;
    return false;
}

} // namespace

TEST(AdvSmoothProgressBar, RunsToThePositionInReportedStepsBelowOnePercent)
{
    Barra t;
    t.b.setPosition(2);
    EXPECT_EQ(t.b.Position(), 2);
    EXPECT_EQ(t.b.posicionMostrada(), 0);
    EXPECT_TRUE(t.b.animando());
    EXPECT_TRUE(t.valores.empty());
    EXPECT_EQ(t.correr(), 4);
    EXPECT_EQ(t.valores, (std::vector<double>{0.5, 1, 1.5, 2}));
    EXPECT_FALSE(t.b.animando());

    // The connection wait reads the intervals above 20, 51 and 81 on the way from 20 to 93.
    t.valores.clear();
    t.b.setPosition(20);
    t.correr();
    t.valores.clear();
    t.b.setPosition(93);
    t.correr();
    ASSERT_FALSE(t.valores.empty());
    EXPECT_EQ(t.valores.back(), 93);
    double antes = 20;
    for (double v : t.valores) {
        EXPECT_GT(v, antes);
        EXPECT_LT(v - antes, 1);
        antes = v;
    }
    EXPECT_TRUE(algunoEntre(t.valores, 20, 22));
    EXPECT_TRUE(algunoEntre(t.valores, 51, 52));
    EXPECT_TRUE(algunoEntre(t.valores, 81, 82));

    // Back down runs the same way; the position already shown starts nothing.
    t.valores.clear();
    t.b.setPosition(92);
    t.correr();
    EXPECT_EQ(t.valores, (std::vector<double>{92.5, 92}));
    t.valores.clear();
    t.b.setPosition(92);
    EXPECT_FALSE(t.b.animando());
    EXPECT_TRUE(t.valores.empty());
}

TEST(AdvSmoothProgressBar, TwoValuesInARowRunFromTheFirstToTheSecond)
{
    Barra t;
    t.b.setPosition(93);
    t.correr();
    t.valores.clear();
    // The bar stands at 93: 20 then 93 shows 20 at once and runs back up.
    t.b.setPosition(20);
    t.b.setPosition(21);
    EXPECT_EQ(t.valores, (std::vector<double>{20}));
    t.correr();
    EXPECT_EQ(t.valores, (std::vector<double>{20, 20.5, 21}));

    // A value set after the bar made a step runs on from where the bar stands.
    t.valores.clear();
    t.b.setPosition(30);
    t.b.pasoAnimacion();
    t.b.setPosition(21);
    t.correr();
    EXPECT_EQ(t.valores, (std::vector<double>{21.5, 21}));
}

TEST(AdvSmoothProgressBar, PositionsOutsideTheRangeStopAtItsEnds)
{
    struct Caso {
        double valor;
        double esperado;
    };
    for (const Caso& c : {Caso{150, 100}, Caso{-5, 0}, Caso{NAN, 0}, Caso{INFINITY, 0}, Caso{99.5, 99.5}}) {
        Barra t;
        t.b.setPosition(40);
        t.correr();
        t.b.setPosition(c.valor);
        t.correr();
        EXPECT_EQ(t.b.Position(), c.esperado) << c.valor;
        EXPECT_EQ(t.b.posicionMostrada(), c.esperado) << c.valor;
    }
}

TEST(AdvSmoothProgressBar, ShowsThePositionAsPrintfFormatsIt)
{
    struct Caso {
        double valor;
        QString formato;
        QString texto;
    };
    const Caso casos[] = {
        {0, QString(), QStringLiteral("0%")},
        {20.5, QString(), QStringLiteral("20%")}, // as printf rounds: half to even
        {21.5, QString(), QStringLiteral("22%")},
        {99.5, QString(), QStringLiteral("100%")},
        {42, QStringLiteral("%.1f of 100"), QStringLiteral("42.0 of 100")},
        {42, QStringLiteral("%d %s"), QStringLiteral("%d %s")}, // only floating-point values are read
        {42, QStringLiteral("100%"), QStringLiteral("100%")},
    };
    for (const Caso& c : casos) {
        Barra t;
        if (!c.formato.isNull())
            t.b.setValueFormat(c.formato);
        t.b.setPosition(c.valor);
        t.correr();
        EXPECT_EQ(t.b.texto(), c.texto) << c.valor << " " << c.formato.toStdString();
        EXPECT_EQ(t.b.property("text").toString(), c.texto);
    }
}

TEST(AdvSmoothProgressBar, TimeAdaptationSetsTheAnimationStep)
{
    Barra t;
    EXPECT_EQ(t.b.intervaloAnimacion(), 10);
    t.b.SetAdaptacionTiempos(true);
    EXPECT_EQ(t.b.intervaloAnimacion(), 90);
    t.b.SetAdaptacionTiempos(false);
    EXPECT_EQ(t.b.intervaloAnimacion(), 10);

    // The bar's own timer makes the steps while the event loop runs.
    t.b.SetAdaptacionTiempos(true);
    t.b.setPosition(1);
    QDeadlineTimer fin(10000);
    while (t.b.animando() && !fin.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(t.b.animando());
    EXPECT_EQ(t.valores, (std::vector<double>{0.5, 1}));
}

TEST(AdvSmoothProgressBar, PaintsTheFilledPartAndTheText)
{
    Barra t;
    t.b.resize(120, 30);
    t.b.setPosition(50);
    t.correr();
    const QImage img = t.b.grab().toImage();
    const QString carpeta = test::binDir() + QStringLiteral("/../screens/widgets");
    QDir().mkpath(carpeta);
    img.save(carpeta + QStringLiteral("/AdvSmoothProgressBar-50.png"));
    // The filled left part is light, the empty right part is not.
    EXPECT_GT(qGray(img.pixel(10, 15)), 200);
    EXPECT_LT(qGray(img.pixel(110, 15)), qGray(img.pixel(10, 15)));
}
