// The time profile and the snapshot panel on a real form: the time-profile event, the panel's place and
// state texts, its state machine against a recording engine, the new advanced-trace name on the clock
// service, and dragging the panel by its header with real mouse events.
#include "VentanaHerramientas.h"

#include "mainwindow/snapshot/SnapshotVentana.h"

#include "common/ImpresionQt.h"
#include "controls/panels/Unit_RoundPanel.h"
#include "foundation/log/GestionLog.h"
#include "foundation/utils/Clock.h"
#include "host/SumideroGrabador.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "platform/forms/FormasVcl.h"
#include "platform/maker/trace/TraceFile.h"
#include "foundation/cipher/Unit_Encriptacion.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

using namespace korvex;
using namespace korvex::test;

namespace {

// Stands in for the engine behind IMotorSnapshot. Commands and setters append their call as text
// to llamadas in the order received, so a test can compare the whole exchange, order included,
// with one expected list.
class MotorSnapshotGrabador : public IMotorSnapshot {
public:
    void sendCommandSnapshot(int32_t command) override { llamadas << QStringLiteral("sendCommandSnapshot(%1)").arg(command); }
    void sendCommandSnapshotNewFile(int32_t command, const QByteArray& path, const QByteArray& header) override
    {
        llamadas << QStringLiteral("sendCommandSnapshotNewFile(%1, %2, %3)")
                        .arg(command)
                        .arg(QString::fromUtf8(path), QString::fromUtf8(header));
    }
    void setNuevoFicheroSnapshot(bool nuevo) override
    {
        llamadas << QStringLiteral("setNuevoFicheroSnapshot(%1)").arg(nuevo ? "true" : "false");
    }
    // The two getters add nothing to llamadas, so the panel may ask for the name or path without
    // changing the expected lists.
    QByteArray getNombreFicheroSnapshot() override { return nombre; }
    void setRutaRtComAvanzado(const QString& r) override
    {
        ruta = r;
        llamadas << QStringLiteral("setRutaRtComAvanzado(%1)").arg(r);
    }
    QString getRutaRtComAvanzado() override { return ruta; }
    QStringList llamadas;
    QByteArray nombre = "comtrace_ABS";
    QString ruta;
};

// Puts the recording engine under the panel of the form built by the base fixture. s() and c()
// work on that form, so the base SetUp has to run first.
class SnapshotTest : public VentanaHerramientasTest {
protected:
    void SetUp() override
    {
        VentanaHerramientasTest::SetUp();
        s().setMotor(motor);
        // Makes the window believe a dialog is already open, so a question such as the one for
        // Reset goes unanswered instead of waiting for a click. A test that wants the question
        // must set this back to false.
        v->paneles().cuadroDialogoVisible = true;
    }
    void TearDown() override
    {
        // Unhooks the engine while the window can still be reached, since s() dereferences v. The
        // base TearDown therefore comes last.
        s().setMotor(nullptr);
        VentanaHerramientasTest::TearDown();
    }
    TSnapshotVentana& s() { return TSnapshotVentana::de(*v); }
    // The cast is not checked: a component that is missing or of another type ends in a null
    // dereference, not in a failed expectation.
    QString estado() { return qobject_cast<TRoundPanel*>(c("RoundPanel_MensajeSnapshot"))->Caption(); }
    void pulsar(const char* n) { qobject_cast<TRoundButton*>(c(n))->Click(); }
    // Returns the image's address, not its content. Tests compare pointers to tell which of the
    // button's images is set.
    const QImage* glifo() { return qobject_cast<TRoundButton*>(c("RoundButton_PlayPause"))->Glyph(); }
    std::shared_ptr<MotorSnapshotGrabador> motor = std::make_shared<MotorSnapshotGrabador>();
};

} // namespace

TEST_F(SnapshotTest, TheEngineShowsThePanelAtTheBottomOfTheWorkAreaRecording)
{
    QWidget* p = s().panel();
    // Set to true beforehand so that the later check proves habilitarPanelSnapshot() clears it,
    // rather than finding it false already.
    s().RecordingStop = true;
    s().habilitarPanelSnapshot();
    EXPECT_TRUE(forms::visiblePropio(p));
    EXPECT_EQ(p->size(), QSize(480, 107));
    // Centred across a width of 784: (784 - 480) / 2 = 152.
    EXPECT_EQ(p->x(), (784 - 480) / 2);
    // The panel's bottom edge must fall at the height of the information panel plus that of the
    // work area, whatever heights the form gives them.
    EXPECT_EQ(p->y() + p->height(), c("Panel_Information")->height() + v->panelWork()->height());
    EXPECT_EQ(estado(), texto("Mensaje_Grabando"));
    EXPECT_FALSE(s().RecordingStop);
    // The state texts, cut to the text panel; any other value empties it.
    const std::pair<int, const char*> casos[] = {{1, "Mensaje_Grabando"}, {2, "Mensaje_EnPausa"},
                                                  {3, "Mensaje_Reseteando"}, {4, "Mensaje_Parar"}, {7, nullptr},
                                                  {-1, nullptr}, {0, "Mensaje_Grabando"}};
    // The order matters. 7 comes straight after 4, so an empty caption shows that the old text was
    // removed, and 0 comes after the emptying -1, so its text must have been written anew.
    for (const auto& [n, clave] : casos) {
        s().setTextoSnapshot(n);
        EXPECT_EQ(estado(), clave ? texto(clave) : QString()) << n;
        // Catches a message key without a text: both sides of the comparison above would then be
        // empty and it would pass.
        EXPECT_FALSE(estado().isEmpty() && clave) << n;
    }
}

TEST_F(SnapshotTest, PlayPauseStopAndPlayAgainDriveTheRecording)
{
    // The name of a new trace file carries the time, so the clock is fixed before any button is
    // pressed.
    auto reloj = std::make_shared<ManualClock>(0, QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7)));
    ScopedClock instalado(reloj);
    s().habilitarPanelSnapshot();
    // Starts from the recording state. In the checks below 0 goes with recording and 1 with paused
    // or stopped.
    v->setConfiguracionSnapshot(0);
    // Marks the current end of the trace, so that records written before the buttons are pressed
    // do not count.
    const size_t desde = registrosTraza();

    pulsar("RoundButton_PlayPause"); // pause
    EXPECT_EQ(v->getConfiguracionSnapshot(), 1);
    pulsar("RoundButton_PlayPause"); // continue: command 1 only
    EXPECT_EQ(v->getConfiguracionSnapshot(), 0);
    // Taken while recording. Stop must change the image, and starting again must bring this same
    // one back.
    const QImage* pausa = glifo();
    pulsar("RoundButton_Stop");
    EXPECT_TRUE(s().RecordingStop);
    EXPECT_EQ(v->getConfiguracionSnapshot(), 1);
    EXPECT_NE(glifo(), pausa);
    // Moves the clock on between Stop and Play, so the file name shows which moment it was taken
    // from: 140630, not 140507.
    reloj->setNow(QDateTime(QDate(2026, 3, 9), QTime(14, 6, 30)));
    pulsar("RoundButton_PlayPause"); // a new file
    EXPECT_EQ(v->getConfiguracionSnapshot(), 0);
    EXPECT_FALSE(s().RecordingStop);
    EXPECT_EQ(glifo(), pausa);

    const QString carpeta = QDir::cleanPath(inst.path() + "Log Files/comtraces");
    // The engine's name followed by day, month and two-digit year, then the time: 9 March 2026 at
    // 14:06:30 gives _090326_140630.
    const QString ruta = carpeta + "/comtrace_ABS_090326_140630";
    const QString traza = gestionLog()->getNombreRTCom();
    // The sequence is part of the contract. After pause (2), continue (1) and stop (4), the
    // new-file flag goes up, the path is set, command 0 carries path and header, and only then
    // does the flag come down.
    EXPECT_EQ(motor->llamadas, QStringList({"sendCommandSnapshot(2)", "sendCommandSnapshot(1)", "sendCommandSnapshot(4)",
                                            "setNuevoFicheroSnapshot(true)", "setRutaRtComAvanzado(" + ruta + ")",
                                            "sendCommandSnapshotNewFile(0, " + ruta + ", " + traza + ")",
                                            "setNuevoFicheroSnapshot(false)"}));
    EXPECT_TRUE(QDir(carpeta).exists());
    // With this engine, pausing, continuing and stopping leave no SNAPSHOT comment in the trace;
    // the restart leaves exactly one.
    EXPECT_EQ(registrosTraza(trace::RecordKind::Comentario, desde).filter("SNAPSHOT"),
              QStringList({"SNAPSHOT INICIADO--> COMMAND=0 /  /  /  /  /  /  /  / "}));
    EXPECT_EQ(estado(), texto("Mensaje_Grabando"));

    // Reset asks first; without an answer (a dialog open elsewhere) nothing is sent.
    motor->llamadas.clear();
    pulsar("RoundButton_Reset");
    EXPECT_EQ(motor->llamadas, QStringList());
}

TEST_F(SnapshotTest, ResetOnAcceptSendsCommandThree)
{
    // Undoes the fixture's setting so that the question is really shown.
    v->paneles().cuadroDialogoVisible = false;
    s().habilitarPanelSnapshot();
    // The answer is queued before Reset is pressed, because that click does not come back until
    // the question is answered. The zero timer fires once the waiting dialog processes events.
    QTimer::singleShot(0, [this] { qobject_cast<TImageButton*>(c("RoundButton_Aceptar"))->Click(); });
    pulsar("RoundButton_Reset");
    EXPECT_EQ(qobject_cast<QLabel*>(c("Label_Mensaje2"))->text(), texto("Mensaje_ResetRTComAvanzado"));
    EXPECT_EQ(motor->llamadas, QStringList({"sendCommandSnapshot(3)"}));
}

TEST(SnapshotRuta, TheNewTraceFileStaysInsideTheTraceFolder)
{
    // The last day of the year and a one-digit second show the order of the fields and the zero
    // padding: 311226_235901.
    const QDateTime t(QDate(2026, 12, 31), QTime(23, 59, 1));
    // Slashes, backslashes and the colon each become an underscore, so two leading backslashes
    // give two. A name containing \"..\" or an empty one is dropped whole in favour of plain
    // comtrace.
    const std::pair<QString, QString> casos[] = {
        {"comtrace_H700", "/inst/Log Files/comtraces/comtrace_H700_311226_235901"},
        {"comtrace_A/B:C", "/inst/Log Files/comtraces/comtrace_A_B_C_311226_235901"},
        {"comtrace_../../etc/passwd", "/inst/Log Files/comtraces/comtrace_311226_235901"},
        {"..", "/inst/Log Files/comtraces/comtrace_311226_235901"},
        {"", "/inst/Log Files/comtraces/comtrace_311226_235901"},
        {"comtrace_\\\\server\\x", "/inst/Log Files/comtraces/comtrace___server_x_311226_235901"},
    };
    for (const auto& [nombre, ruta] : casos)
        EXPECT_EQ(TSnapshotVentana::rutaNuevoFichero("/inst/", nombre, t), ruta) << nombre.toStdString();
}

namespace {

// Sends one mouse event straight to the widget and returns when it has been handled. botones are
// the buttons held after the event: the left one for a press or a drag, none for a release.
void raton(QWidget* w, QEvent::Type tipo, const QPoint& local, Qt::MouseButtons botones)
{
    // Worked out afresh for each event, because the panel, and the header with it, moves between
    // events.
    const QPointF global = w->mapToGlobal(QPointF(local));
    QMouseEvent e(tipo, QPointF(local), global, tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, botones,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST_F(SnapshotTest, ThePanelIsDraggedByItsHeaderOnlyAfterFiftyMilliseconds)
{
    s().habilitarPanelSnapshot();
    QWidget* p = s().panel();
    QWidget* cabecera = c("Label_CabeceraSnapshot");
    const QPoint inicio = p->pos();
    // The override cursor belongs to the whole application, so one left over from elsewhere would
    // spoil the checks below.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);

    // A press and release within 50 ms: no drag, no cursor, ever.
    raton(cabecera, QEvent::MouseButtonPress, QPoint(40, 8), Qt::LeftButton);
    // The press only starts the timer; dragging begins when it fires.
    EXPECT_TRUE(s().Timer_Get.isActive());
    EXPECT_EQ(s().Timer_Get.interval(), 50);
    raton(cabecera, QEvent::MouseMove, QPoint(60, 10), Qt::LeftButton);
    raton(cabecera, QEvent::MouseButtonRelease, QPoint(60, 10), Qt::NoButton);
    EXPECT_FALSE(s().Timer_Get.isActive());
    raton(cabecera, QEvent::MouseMove, QPoint(90, 30), Qt::NoButton);
    EXPECT_EQ(p->pos(), inicio);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Held past 50 ms: the four-way cursor, and the grab point stays under the mouse.
    raton(cabecera, QEvent::MouseButtonPress, QPoint(40, 8), Qt::LeftButton);
    // The press is given in the header's coordinates but MouseDownSpot is kept in the panel's,
    // hence the mapping.
    const QPoint agarre = cabecera->mapTo(p, QPoint(40, 8));
    EXPECT_EQ(s().MouseDownSpot, agarre);
    EXPECT_EQ(s().init, inicio);
    // The handler is called by hand to avoid a real wait, and the timer is stopped first so that
    // it cannot fire a second time.
    s().Timer_Get.stop();
    s().Timer_GetTimer(); // the timer's one shot
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::SizeAllCursor);
    const QPoint raton1 = p->mapToParent(agarre) + QPoint(-70, -45);
    // The target is in the coordinates of the panel's parent and has to be turned into the
    // header's own for the event.
    raton(cabecera, QEvent::MouseMove, cabecera->mapFrom(v->panelWork()->parentWidget(), raton1), Qt::LeftButton);
    EXPECT_EQ(p->pos(), inicio + QPoint(-70, -45));
    EXPECT_EQ(p->mapToParent(agarre), raton1);
    // A second step shows that the offsets do not pile up: the panel ends at (-45, -57) from its
    // start. The header has moved meanwhile, so the target is mapped again.
    const QPoint raton2 = raton1 + QPoint(25, -12);
    raton(cabecera, QEvent::MouseMove, cabecera->mapFrom(v->panelWork()->parentWidget(), raton2), Qt::LeftButton);
    EXPECT_EQ(p->mapToParent(agarre), raton2);
    raton(cabecera, QEvent::MouseButtonRelease, QPoint(1, 1), Qt::NoButton);
    EXPECT_FALSE(s().Capturing);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    const QPoint fin = p->pos();
    raton(cabecera, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton);
    EXPECT_EQ(p->pos(), fin);

    // A press, then a move out of the panel before the timer: no drag starts.
    raton(p, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    // x = -3 lies just outside the left edge, which must cancel the waiting timer.
    raton(p, QEvent::MouseMove, QPoint(-3, 10), Qt::LeftButton);
    EXPECT_FALSE(s().Timer_Get.isActive());
    raton(p, QEvent::MouseButtonRelease, QPoint(-3, 10), Qt::NoButton);
    EXPECT_EQ(p->pos(), fin);
    // The right button starts nothing.
    QMouseEvent derecho(QEvent::MouseButtonPress, QPointF(10, 10), p->mapToGlobal(QPointF(10, 10)), Qt::RightButton,
                        Qt::RightButton, Qt::NoModifier);
    // Built by hand because raton() sends presses with the left button.
    QApplication::sendEvent(p, &derecho);
    EXPECT_FALSE(s().Timer_Get.isActive());
}

TEST_F(SnapshotTest, TheTimeProfileGoesToTheHostOnlyWithValuesASinkAndGraphableMeasurements)
{
    // Each condition is missing once while the others hold, and a last click with all of them met
    // sends the event.
    auto* valores = new FrameValoresGrabador(form.get());
    v->establecerFrame(fConsultarValores, valores);
    auto sumidero = std::make_shared<SumideroGrabadorHost>();
    valores->timeProfile = "Speed@12@km/h|Pressure@7.5@bar";
    // No sink: the message, no event.
    v->botonera().boton(bTimeProfile)->Click();
    EXPECT_FALSE(form->profileStart);
    EXPECT_EQ(qobject_cast<QLabel*>(c("Label_Mensaje"))->text(), texto("Mensaje_NoGraficadas"));
    // From here on the sink is connected, so the next two clicks fail for one reason each:
    // measurements that cannot be graphed, then empty values.
    form->FEvents = std::make_shared<TEventosDespacho>(sumidero);
    valores->graficables = false;
    v->botonera().boton(bTimeProfile)->Click();
    valores->graficables = true;
    valores->timeProfile.clear();
    v->botonera().boton(bTimeProfile)->Click();
    EXPECT_FALSE(form->profileStart);
    EXPECT_EQ(sumidero->eventos.filter("OnTimeProfile"), QStringList());
    valores->timeProfile = "Speed@12@km/h|Pressure@7.5@bar";
    v->botonera().boton(bTimeProfile)->Click();
    EXPECT_TRUE(form->profileStart);
    EXPECT_EQ(sumidero->eventos.filter("OnTimeProfile"),
              QStringList({"219 OnTimeProfileStart(VT_BSTR \"Speed@12@km/h|Pressure@7.5@bar\")"}));
    // The form belongs to the fixture and outlives this body, so the sink is detached here.
    form->FEvents = nullptr;
}
