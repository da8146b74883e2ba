// What the mechanic sees of a runtime session, end to end: the session facade (which answers the engine's
// database questions through the selection data of the demo installation), the installation's runtime on
// the real channel, and korvex-vci-sim on a pseudo-terminal playing the VCI and the control unit. Fault
// lists read from the value slots reach the fault screen with the demo content's texts; live and graph
// values refresh on the poll with their states and exceptions; ECU data are read once per request.
#include "MotorPrueba.h"

#include "communication/CanalPrueba.h"
#include "engine/entities/MedidaDataCom.h"
#include "engine/entities/SystemDisplay.h"
#include "engine/queries/Unit_MedidaDataComDAO.h"

#include "foundation/utils/Clock.h"
#include "foundation/utils/MessagePump.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace korvex;

namespace {

// The demo brake control of the runtime road (its parent, the engine control, holds most fault texts).
constexpr int32_t kRefFrenoRT = 2302;
constexpr int32_t kIdFrenoRT = 3302;
constexpr int32_t kRefMotorRT = 2301;
// The fault reading (action id 1, code 3) and the system measurements (1308).
constexpr int32_t kIdLectura = 1;
constexpr int32_t kCodLectura = 3;
constexpr int32_t kAccionMedidasRT = 1308;

// The values of the measurements of every call, one text per call ("v1|v2|...").
class ValoresVistos : public test::CVGrabadora {
public:
    QStringList vivos, graficas, rp1210, paginas;
    TSystemDisplayPtr systemDisplay;
    void consultarValores_DATA_COM(const TListaPtr& l) override { vivos << texto(l); }
    void consultarValoresGraficas_DATA_COM(const TListaPtr& l) override { graficas << texto(l); }
    void consultarValoresMedidasDisponiblesRP1210_DATA_COM(const TListaPtr& l) override { rp1210 << texto(l); }
    void consultarSystemDisplay_DATA_COM(const TSystemDisplayPtr& sd) override
    {
        test::CVGrabadora::consultarSystemDisplay_DATA_COM(sd);
        systemDisplay = sd;
    }
    void actualizarValoresPaginaSystemDisplay(const TListaPtr& areas) override
    {
        QStringList v;
        for (int32_t i = 0; areas && i < areas->numElementos(); ++i) {
            const auto a = areas->getElemento<TAreaSystemDisplayDataCom>(i);
            const TMedidaDataComPtr m = a ? a->getMedidaArea() : nullptr;
            v << (m ? m->getValor() + (m->getValorEsExcepcion() ? "!" : "") : QStringLiteral("(action)"));
        }
        paginas << v.join('|');
    }
    static QString texto(const TListaPtr& l)
    {
        QStringList v;
        for (int32_t i = 0; l && i < l->numElementos(); ++i)
            if (const auto m = l->getElemento<TMedidaDataCom>(i))
                v << m->getValor() + (m->getValorEsExcepcion() ? "!" : "");
        return v.join('|');
    }
};

class RuntimeConSimulador {
public:
    explicit RuntimeConSimulador(const QJsonObject& escenario)
        : c_(QJsonDocument(escenario).toJson()), seleccion_(std::make_unique<TGestionSeleccion>(0)),
          facade_(std::make_unique<TFDiagDATA_COM>(3, QByteArray("(00:11:22:33:44:55)"), 0))
    {
        TFDiagDATA_COM::setISeleccion(iSeleccion);
        // A system diagnosed through its function tree (not a display system).
        iSeleccion->tipoVisualizacion = 1;
        motor().identificarVariantesSustituto = [this](int32_t, bool, bool) {
            motor().tipoSistema = 1;
            return 1;
        };
    }
    ~RuntimeConSimulador()
    {
        motor().stopTimer();
        facade_.reset();
        seleccion_.reset();
    }
    TGestionDATA_COM& motor() const { return *gestionDATA_COM(); }
    TGestionDatosSeleccionDATA_COM& datos() const { return *gestionDatosSeleccionDATA_COM(); }
    test::CanalConSimulador& c() { return c_; }

    // Connects the system and waits for the connection's end (the unit's function tree shown).
    bool conectar(int32_t ref, int32_t id)
    {
        if (facade_->conectarSistema(ref, ref, id, std::make_shared<QStringList>(QStringList{"M1"}), acciones,
                                     conexion, errores, aspectos, QStringLiteral("RT"), 1, diagnosis, false, "", 0,
                                     "", "", -1, QStringLiteral("0A0B")) != 0)
            return false;
        const bool ok = esperar([&] { return !acciones->llamadas().isEmpty(); }) && motor().conectado;
        if (!ok)
            ADD_FAILURE() << "errors: " << errores->llamadas().join(", ").toStdString()
                          << "\nconnection: " << conexion->llamadas().join(", ").toStdString()
                          << "\ntrace: " << test::SesionMotor::traza().join("\n").toStdString();
        return ok;
    }
    // Starts an action of the connected system as the action start does: its steps are then polled.
    void empezarAccion(int32_t idAccion, int32_t codAccion)
    {
        TGestionDATA_COM& m = motor();
        m.extratest = extraTest;
        m.iddAccion = idAccion;
        m.codAccion = codAccion;
        m.codigoActual = 0;
        m.codigoMaquinaEstados = 0;
        m.doAction(codAccion);
        m.actualizarPasos = true;
    }
    static bool esperar(const std::function<bool()>& hecho, int64_t limiteMs = 20000)
    {
        return MessagePump::esperarHasta(hecho, limiteMs);
    }
    // The simulator's lines of one verb and its replies, the channel byte left out ("RX"/"TX" first).
    QStringList lineas(const QString& verbo)
    {
        QStringList r;
        for (const QByteArray& l : c_.sim().log().split('\n')) {
            if (l.size() < 3)
                continue;
            const QByteArray b = QByteArray::fromHex(l.mid(3));
            const QString t = QString::fromUtf8(b.mid(b.startsWith('\x01') ? 1 : 0));
            if (t.startsWith(verbo + "|") || t.startsWith(verbo + "_R|") || t == verbo)
                r << QString::fromLatin1(l.left(3)) + t;
        }
        return r;
    }

    std::shared_ptr<test::SeleccionGrabadora> iSeleccion = std::make_shared<test::SeleccionGrabadora>();
    std::shared_ptr<test::ErroresGrabadora> errores = std::make_shared<test::ErroresGrabadora>();
    std::shared_ptr<test::AspectosGraficosGrabadora> aspectos = std::make_shared<test::AspectosGraficosGrabadora>();
    std::shared_ptr<test::PasoConexionGrabadora> conexion = std::make_shared<test::PasoConexionGrabadora>();
    std::shared_ptr<test::AccionesGrabadora> acciones = std::make_shared<test::AccionesGrabadora>();
    std::shared_ptr<test::DiagnosisGrabadora> diagnosis = std::make_shared<test::DiagnosisGrabadora>();
    std::shared_ptr<test::ExtraTestGrabadora> extraTest = std::make_shared<test::ExtraTestGrabadora>();
    std::shared_ptr<ValoresVistos> valores = std::make_shared<ValoresVistos>();

private:
    test::CanalConSimulador c_;
    std::unique_ptr<TGestionSeleccion> seleccion_;
    std::unique_ptr<TFDiagDATA_COM> facade_;
};

// The connection: the unit offers the fault reading and the measurements, then the connection ends.
QJsonArray conexionRT(const QJsonArray& medidas = {})
{
    // The script wrapped as a value: a braced list of one array would be that array itself.
    return QJsonArray{QJsonValue(QJsonArray{
        QJsonObject{{"available", QJsonObject{{"actions", QJsonArray{3, 1308}}, {"measures", medidas}}}},
        QJsonObject{{"step", 255}}})};
}

// The measurement list the screen was offered last, as its runtime ids.
class MedidasOfrecidas : public test::MedidasGrabadora {
public:
    QString ids;
    void mostrarMedidasDATA_COM(const TListaPtr& l) override
    {
        test::MedidasGrabadora::mostrarMedidasDATA_COM(l);
        QStringList r;
        for (int32_t i = 0; l && i < l->numElementos(); ++i)
            if (const auto m = l->getElemento<TMedidaDataCom>(i))
                r << QString::number(m->getEtiquetaDesarrollo() ? m->getEtiquetaDesarrollo()->getId() : 0);
        ids = r.join(',');
    }
};

QString textoFallos(const TListaPtr& l)
{
    QStringList r;
    for (int32_t i = 0; l && i < l->numElementos(); ++i) {
        const auto e = l->getElemento<TErrorDiagnosis_DataCom>(i);
        r << QStringLiteral("%1 %2 fmi=%3 occ=%4 pres=%5 info=%6 | %7")
                 .arg(e->getNumError())
                 .arg(e->getCodComponente(), e->getCodFMI())
                 .arg(e->getOcurrencia())
                 .arg(e->getPresencia())
                 .arg(e->getParesInformacion())
                 .arg(e->getTextoComponente());
    }
    return r.join('\n');
}

// The measurements of the engine control's system-measurement action with these runtime ids, in order.
TListaPtr medidasDemo(const std::vector<int32_t>& ids)
{
    const TListaPtr todas = TMedidaDataComDAO::getMedidasAccion(kRefMotorRT, kAccionMedidasRT, false, {});
    auto l = std::make_shared<TLista>();
    for (int32_t id : ids)
        for (int32_t i = 0; todas && i < todas->numElementos(); ++i) {
            const auto m = todas->getElemento<TMedidaDataCom>(i);
            if (m && m->getEtiquetaDesarrollo() && m->getEtiquetaDesarrollo()->getId() == id) {
                l->setElemento(m);
                break;
            }
        }
    return l;
}

// `vistos` holds only entries of `esperados`, in their order (each any number of times), and ends with
// the last one.
bool enOrden(const QStringList& vistos, const QStringList& esperados)
{
    qsizetype j = 0;
    for (const QString& v : vistos) {
        while (j < esperados.size() && esperados[j] != v)
            ++j;
        if (j == esperados.size())
            return false;
    }
    return !vistos.isEmpty() && vistos.back() == esperados.back();
}

} // namespace

TEST(RuntimeValoresFallos, AFaultListReadThroughTheRuntimeReachesTheFaultScreenWithTheDemoTexts)
{
    const QJsonArray lectura{
        QJsonObject{{"faults",
                     QJsonArray{QJsonObject{{"kind", 1}, {"occurrence", 3}, {"presence", 1}, {"code", "790"},
                                            {"fmi", "3"}, {"info", QJsonArray{QJsonArray{"04", "88"}, QJsonArray{"99", "1"}}}},
                                QJsonObject{{"kind", 1}, {"occurrence", 1}, {"code", "110"}, {"fmi", "4"}},
                                QJsonObject{{"kind", 7}, {"code", "520"}, {"fmi", "9"}},
                                QJsonObject{{"kind", 1}, {"code", "4711"}}}}},
        QJsonObject{{"step", 254}},
        "event",
        QJsonObject{{"step", 255}},
    };
    RuntimeConSimulador s(QJsonObject{
        {"runtime", QJsonObject{{"connection", conexionRT()}, {"actions", QJsonObject{{"3", lectura}}}}}});
    ASSERT_TRUE(s.conectar(kRefFrenoRT, kIdFrenoRT));
    s.empezarAccion(kIdLectura, kCodLectura);
    ASSERT_TRUE(s.esperar([&] { return s.diagnosis->llamadas().contains("mostrarErroresDiagnosis_DATA_COM(254)"); }));
    TGestionDATA_COM& m = s.motor();
    ASSERT_TRUE(m.pasoActual);
    EXPECT_EQ(m.pasoActual->getErroresPaso(), m.listaErrores);
    // Texts of the demo content: the brake control's own, its parent's (110, 520 and the FMI texts), and
    // for the unknown code the unknown-code message (none in this installation), a blank and the code.
    EXPECT_EQ(textoFallos(m.listaErrores).toStdString(),
              "1 C0790 fmi=3 occ=3 pres=1 info=1 | Sensor de velocidad delantero derecho Tensión por encima de lo "
              "normal\n"
              "2 P0110 fmi=4 occ=1 pres=0 info=0 | Temperatura del refrigerante Tensión por debajo de lo normal\n"
              "3 520 fmi= occ=0 pres=0 info=0 | Código propio del motor\n"
              "4 4711 fmi= occ=0 pres=0 info=0 |  4711 ");
    EXPECT_EQ(s.errores->llamadas(), QStringList());
    // Acknowledged once: the runtime then waits for the user's answer.
    EXPECT_EQ(TSistemaIndividual::instancia().com()->estadoPaso.load(), 1);
    ASSERT_TRUE(s.esperar([&] { return !s.lineas("STEP").isEmpty(); }));
    EXPECT_EQ(s.lineas("SLOTS").join('\n').toStdString(),
              "TX SLOTS|4|1|3|1||790|3|2|04|88|99|1|1|1|0||110|4|0|7|0|0||520|9|0|1|0|0||4711||0");
}

TEST(RuntimeValoresFallos, DemoModeShowsTheDemoFaultInsteadOfTheSlots)
{
    const QJsonArray lectura{QJsonObject{{"faults", QJsonArray{QJsonObject{{"code", "790"}}}}},
                             QJsonObject{{"step", 254}}, "event"};
    RuntimeConSimulador s(QJsonObject{
        {"runtime", QJsonObject{{"connection", conexionRT()}, {"actions", QJsonObject{{"3", lectura}}}}}});
    s.iSeleccion->demo = true;
    ASSERT_TRUE(s.conectar(kRefFrenoRT, kIdFrenoRT));
    s.empezarAccion(kIdLectura, kCodLectura);
    ASSERT_TRUE(s.esperar([&] { return s.diagnosis->llamadas().contains("mostrarErroresDiagnosis_DATA_COM(254)"); }));
    EXPECT_EQ(textoFallos(s.motor().listaErrores).toStdString(), "1 1563278 fmi=9 occ=1 pres=1 info=5 |  ");
}

// Connects the engine control and asks for the live values of a plain measurement, a state measurement
// and one with exceptions; `desde`: the trace's records before the request.
bool pedirValoresVivos(RuntimeConSimulador& s, TListaPtr& lista, size_t& desde)
{
    if (!s.conectar(kRefMotorRT, 3301))
        return false;
    lista = medidasDemo({62001, 62007, 62009});
    if (lista->numElementos() != 3)
        return false;
    desde = test::SesionMotor::registrosTraza();
    s.motor().obtenerValoresMedidas(lista, s.valores);
    return true;
}

// The measurement records of the session trace from record `desde` on.
QStringList registrosMedida(size_t desde)
{
    QStringList medidas;
    for (const QString& r : test::SesionMotor::traza(desde))
        if (r.startsWith("Medida"))
            medidas << r;
    return medidas;
}

TEST(RuntimeValoresFallos, LiveAndGraphValuesRefreshOnThePollWithTheirStatesAndExceptions)
{
    // A plain value, a state measurement and one with exceptions; the first value of each arrives late.
    const QJsonObject valores{{"values", QJsonObject{{"62001", QJsonArray{"---", "800", "850", "900"}},
                                                     {"62007", QJsonArray{"---", "1", "2", "3"}},
                                                     {"62009", QJsonArray{"---", "1.5", "65535", "65534"}}}},
                              {"periodMs", 150}};
    RuntimeConSimulador s(QJsonObject{{"runtime", QJsonObject{{"connection", conexionRT()}}}, {"runtimeValues", valores}});
    TListaPtr lista;
    size_t desde = 0;
    ASSERT_TRUE(pedirValoresVivos(s, lista, desde));
    ASSERT_TRUE(s.esperar([&] { return !s.valores->vivos.isEmpty() && s.valores->vivos.back().startsWith("900|"); }));
    // Every poll shows what the runtime holds then: the values in the order the unit sent them (a poll may
    // fall between two of them), with the states' and exceptions' texts.
    const QStringList esperados = {"---|---|---", "800|Primera|1.5", "850|Segunda|No disponible!",
                                   "900|Marcha atrás|Fallo del sensor!"};
    EXPECT_TRUE(enOrden(s.valores->vivos, esperados)) << s.valores->vivos.join('\n').toStdString();
    ASSERT_TRUE(s.esperar([&] { return s.lineas("GET").size() >= 2; }));
    EXPECT_EQ(s.lineas("GET").join('\n').toStdString(), "RX GET|62001,62007,62009\nTX GET_R|3|---|---|---");
    const QStringList medidas = registrosMedida(desde);
    const QString fin = QStringLiteral(" /  /  /  /  /  /  /  / ");
    EXPECT_TRUE(enOrden(medidas, {"Medida | 0,0,0 | ---|---|---|" + fin, "Medida | 0,0,0 | 800|ID@1:Primera|1.5|" + fin,
                                  "Medida | 0,0,0 | 850|ID@2:Segunda|ID@65535:No disponible|" + fin,
                                  "Medida | 0,0,0 | 900|ID@3:Marcha atrás|ID@65534:Fallo del sensor|" + fin}))
        << medidas.join('\n').toStdString();

    // The graph asks again: the same values on the graph's screen.
    TFDiagDATA_COM::instancia()->PararMedidas(s.valores);
    TFDiagDATA_COM::mostrarMedidasSeleccionadasGraficas(lista, s.valores);
    ASSERT_TRUE(s.esperar([&] { return !s.valores->graficas.isEmpty() && s.valores->graficas.back().startsWith("900|"); }));
    EXPECT_TRUE(enOrden(s.valores->graficas, esperados)) << s.valores->graficas.join('\n').toStdString();
}

TEST(RuntimeValoresFallos, AStepOfAnActionIsFramedSetUpOnceAndShownWithTheValuesTheRuntimeSends)
{
    // The identification (action 3, code 10): its step 1 shows five measurements of the unit.
    const QJsonArray identificacion{QJsonObject{{"step", 1}}, "event", QJsonObject{{"step", 255}}};
    const QJsonObject valores{{"values", QJsonObject{{"62012", QJsonArray{"KVX-ECU"}},
                                                     {"62013", QJsonArray{"SW-0350"}},
                                                     {"62014", QJsonArray{"HW 2"}},
                                                     {"62015", QJsonArray{"12.5"}},
                                                     {"62016", QJsonArray{"---"}}}}};
    RuntimeConSimulador s(QJsonObject{
        {"runtime", QJsonObject{{"connection", conexionRT()}, {"actions", QJsonObject{{"10", identificacion}}}}},
        {"runtimeValues", valores}});
    ASSERT_TRUE(s.conectar(kRefMotorRT, 3301));
    const size_t desde = test::SesionMotor::registrosTraza();
    s.empezarAccion(3, 10);
    TGestionDATA_COM& m = s.motor();
    const auto valoresPaso = [&] {
        return m.pasoActual ? ValoresVistos::texto(m.pasoActual->getMedidasPaso()) : QString();
    };
    ASSERT_TRUE(s.esperar([&] { return valoresPaso().startsWith("KVX-ECU|"); }));
    // Shown on every tick while it lasts; the set-up sent once.
    ASSERT_TRUE(s.esperar([&] { return s.extraTest->llamadas().size() >= 3; }));
    EXPECT_EQ(valoresPaso().toStdString(), "KVX-ECU|SW-0350|HW 2|12.5|---");
    EXPECT_EQ(s.lineas("STEPMEAS").join('\n').toStdString(), "RX STEPMEAS|10|62012,62013,62014,62015,62016");
    QStringList tramas;
    for (const QString& r : test::SesionMotor::traza(desde))
        if (r.startsWith("Trama") || r.startsWith("Paso"))
            tramas << r;
    EXPECT_EQ(tramas.join('\n').toStdString(),
              "Paso | 0,0,1 | INFORMACION /  /  /  /  /  /  /  / \n"
              "Trama | 0,0,5 | Identificación de la unidad|REFERENCIA DE LA UNIDAD|#|NÚMERO DE SERIE DE LA UNIDAD|#|"
              "VERSIÓN DE SOFTWARE|#|CUENTAKILÓMETROS (km)|#|HORAS DE MOTOR|#|5|1 /  /  /  /  /  /  /  / ");
}

// The values of every showing of the action's steps, "code:v1|v2", a showing like the one before left out.
class PasosVistos : public test::ExtraTestGrabadora {
public:
    QStringList vistos;
    void mostrarPaso_DATA_COM(const TPasoPtr& paso) override
    {
        test::ExtraTestGrabadora::mostrarPaso_DATA_COM(paso);
        const QString v = QStringLiteral("%1:%2").arg(paso->getCodPaso()).arg(ValoresVistos::texto(paso->getMedidasPaso()));
        if (vistos.isEmpty() || vistos.back() != v)
            vistos << v;
    }
};

TEST(RuntimeValoresFallos, ANewStepShowsItsOwnValuesOrNotArrivedNeverThoseOfTheStepBefore)
{
    // The gear test (action 14301): its menu shows the engine speed and the coolant temperature, the wheel
    // menu after it the battery voltage in the same first value slot.
    const QJsonArray marchas{QJsonObject{{"step", 1}}, "event", QJsonObject{{"step", 2}}, "event", QJsonObject{{"step", 255}}};
    const QJsonObject valores{{"values", QJsonObject{{"62001", QJsonArray{"1450"}},
                                                     {"62002", QJsonArray{"86"}},
                                                     {"62006", QJsonArray{"27.9"}}}}};
    RuntimeConSimulador s(QJsonObject{
        {"runtime", QJsonObject{{"connection", conexionRT()}, {"actions", QJsonObject{{"14301", marchas}}}}},
        {"runtimeValues", valores}});
    ASSERT_TRUE(s.conectar(kRefMotorRT, 3301));
    auto pasos = std::make_shared<PasosVistos>();
    s.extraTest = pasos;
    TFDiagDATA_COM& f = *TFDiagDATA_COM::instancia();
    EXPECT_EQ(f.realizarAccionExtraTest(14301, 14301, s.extraTest), 0);
    ASSERT_TRUE(s.esperar([&] { return !pasos->vistos.isEmpty() && pasos->vistos.back() == "1:1450|86"; }))
        << pasos->vistos.join('\n').toStdString();
    f.validarPaso(s.extraTest);
    ASSERT_TRUE(s.esperar([&] { return !pasos->vistos.isEmpty() && pasos->vistos.back() == "2:27.9"; }))
        << pasos->vistos.join('\n').toStdString();
    f.validarPaso(s.extraTest);
    ASSERT_TRUE(s.esperar([&] { return !s.motor().actualizarPasos; }));
    // Before the unit's answer a value reads as not arrived; the unit may answer before the first showing.
    EXPECT_TRUE(enOrden(pasos->vistos, {"1:---|---", "1:1450|86", "2:---", "2:27.9"}))
        << pasos->vistos.join('\n').toStdString();
    EXPECT_EQ(s.lineas("STEPMEAS").join('\n').toStdString(),
              "RX STEPMEAS|14301|62001,62002\nRX STEPMEAS|14301|62006");
}

TEST(RuntimeValoresFallos, ANewStepThatBringsItsOwnValueSlotsShowsThemAtOnce)
{
    // The identification (action 3, code 10) whose step comes with its values already in the slots.
    const QStringList propios{"KVX-ECU", "SW-0350", "HW 2", "12.5", "---"};
    QJsonObject series;
    for (qsizetype i = 0; i < propios.size(); ++i)
        series[QString::number(62012 + i)] = QJsonArray{propios[i]};
    const QJsonArray identificacion{QJsonObject{{"slots", QJsonArray::fromStringList(propios)}}, QJsonObject{{"step", 1}},
                                    "event", QJsonObject{{"step", 255}}};
    RuntimeConSimulador s(QJsonObject{
        {"runtime", QJsonObject{{"connection", conexionRT()}, {"actions", QJsonObject{{"10", identificacion}}}}},
        {"runtimeValues", QJsonObject{{"values", series}}}});
    ASSERT_TRUE(s.conectar(kRefMotorRT, 3301));
    auto pasos = std::make_shared<PasosVistos>();
    s.extraTest = pasos;
    s.empezarAccion(3, 10);
    ASSERT_TRUE(s.esperar([&] { return s.extraTest->llamadas().size() >= 3; }));
    EXPECT_EQ(pasos->vistos.join('\n').toStdString(), "1:" + propios.join('|').toStdString());
}

TEST(RuntimeValoresFallos, EcuDataAreReadOnceFromTheCacheAndTraced)
{
    const QJsonObject valores{{"cached", QJsonObject{{"62012", "KVX-ECU"}, {"62013", "SW-0350"}, {"62015", "12"}}}};
    RuntimeConSimulador s(QJsonObject{{"runtime", QJsonObject{{"connection", conexionRT()}}}, {"runtimeValues", valores}});
    ASSERT_TRUE(s.conectar(kRefMotorRT, 3301));
    const size_t desde = test::SesionMotor::registrosTraza();
    TFDiagDATA_COM::instancia()->realizarDatosECU(3, s.valores, false);
    EXPECT_FALSE(s.motor().hilosEnProceso.load());
    EXPECT_EQ(s.valores->vivos.size(), 1) << s.valores->vivos.join('\n').toStdString();
    EXPECT_EQ(s.valores->vivos.join('\n').toStdString(), "KVX-ECU|SW-0350|---|12|---|---");
    ASSERT_TRUE(s.esperar([&] { return s.lineas("GETC").size() >= 2; }));
    EXPECT_EQ(s.lineas("GETC").join('\n').toStdString(),
              "RX GETC|62012,62013,62014,62015,62016,50399\nTX GETC_R|6|KVX-ECU|SW-0350|---|12|---|---");
    EXPECT_EQ(test::SesionMotor::traza(desde).join('\n').toStdString(),
              "Medida | 0,0,0 | DATOS ECU: 62012,62013,62014,62015,62016,50399, /  /  /  /  /  /  /  / \n"
              "Trama | 0,0,5 | REFERENCIA DE LA UNIDAD|#|NÚMERO DE SERIE DE LA UNIDAD|#|VERSIÓN DE SOFTWARE|#|"
              "CUENTAKILÓMETROS (km)|#|HORAS DE MOTOR|#|CONTADOR INTERNO|#|4|1 /  /  /  /  /  /  /  / \n"
              "Medida | 0,0,0 | KVX-ECU|SW-0350|---|12|---|---| /  /  /  /  /  /  /  / ");
}

TEST(RuntimeValoresFallos, TheScreensOfferedMeasurementsAreTheActionsFilteredByWhatTheUnitOffers)
{
    RuntimeConSimulador s(QJsonObject{{"runtime", QJsonObject{{"connection", conexionRT({62009, 62001, 62007})}}}});
    ASSERT_TRUE(s.conectar(kRefMotorRT, 3301));
    auto medidas = std::make_shared<MedidasOfrecidas>();
    const size_t desde = test::SesionMotor::registrosTraza();
    TFDiagDATA_COM::instancia()->realizarMedidasDinamicas(kAccionMedidasRT, medidas);
    EXPECT_FALSE(TFDiagDATA_COM::hilosEnProceso());
    EXPECT_EQ(medidas->llamadas(), QStringList{"mostrarMedidasDATA_COM(3)"});
    EXPECT_EQ(medidas->ids, "62001,62007,62009");
    EXPECT_EQ(test::SesionMotor::traza(desde).join('\n').toStdString(),
              "Medida | 0,0,0 | MEDIDAS DISPONIBLES: 62009,62001,62007, /  /  /  /  /  /  /  / ");
    EXPECT_EQ(TFDiagDATA_COM::getMedidasDinamicasSel(), s.motor().listaMedidas);
}

TEST(RuntimeValoresFallos, RP1210AndBasicLiveDataWaitOnTheClockThenShowWhatArrived)
{
    const QJsonObject valores{{"values", QJsonObject{{"62001", QJsonArray{"810"}}, {"62007", QJsonArray{"2"}}}}};
    RuntimeConSimulador s(QJsonObject{{"runtime", QJsonObject{{"connection", conexionRT()}}}, {"runtimeValues", valores}});
    ASSERT_TRUE(s.conectar(kRefMotorRT, 3301));
    auto reloj = std::make_shared<ManualClock>();
    ScopedClock instalado(reloj);
    struct Caso {
        const char* nombre;
        bool rp1210;
        std::vector<int32_t> ids;
        int64_t esperaMs;
        QString valores;
    };
    const std::vector<Caso> casos = {
        // RP1210 always takes its 30 s, also when every value is there at once.
        {"RP1210", true, {62001, 62007}, TGestionDATA_COM::kEsperaRP1210Ms, "810|Segunda"},
        // Basic live data end as soon as the second-to-last value has arrived ...
        {"second-to-last arrived", false, {62009, 62007, 62009}, 0, "---|Segunda|---"},
        // ... or else the last one; with neither they wait the full 70 s and show what is there.
        {"last arrived", false, {62009, 62001}, 0, "---|810"},
        {"nothing arrived", false, {62001, 62009, 62016}, TGestionDATA_COM::kEsperaBasicLiveDataMs, "810|---|---"},
    };
    for (const Caso& k : casos) {
        s.valores->rp1210.clear();
        const int64_t antes = reloj->ms();
        const TListaPtr lista = medidasDemo(k.ids);
        ASSERT_EQ(lista->numElementos(), int32_t(k.ids.size())) << k.nombre;
        if (k.rp1210)
            TFDiagDATA_COM::obtenerMedidasDisponiblesRP1210(lista, s.valores);
        else
            TFDiagDATA_COM::obtenerMedidasDisponiblesBasicLiveData(lista, s.valores);
        const int64_t espera = reloj->ms() - antes;
        EXPECT_GE(espera, k.esperaMs) << k.nombre;
        EXPECT_LT(espera, k.esperaMs + 1000) << k.nombre;
        EXPECT_EQ(s.valores->rp1210, QStringList{k.valores}) << k.nombre;
    }
}

TEST(RuntimeValoresFallos, ASystemDisplayPageRefreshesOnThePollUntilTheRuntimeEndsIt)
{
    // The areas of the engine control's second page: a plain value, a state, and an area that starts an
    // action.
    const QJsonObject valores{{"values", QJsonObject{{"62002", QJsonArray{"---", "80", "85"}},
                                                     {"62008", QJsonArray{"0", "1"}}}},
                              {"periodMs", 150}};
    RuntimeConSimulador s(QJsonObject{{"runtime", QJsonObject{{"connection", conexionRT()}}}, {"runtimeValues", valores}});
    ASSERT_TRUE(s.conectar(kRefMotorRT, 3301));
    TFDiagDATA_COM& f = *TFDiagDATA_COM::instancia();
    f.realizarSystemDisplay(218, s.valores);
    ASSERT_TRUE(s.valores->systemDisplay);
    ASSERT_EQ(s.valores->systemDisplay->getPaginasSystemDisplay()->numElementos(), 2);
    const TListaPtr areas =
        s.valores->systemDisplay->getPaginasSystemDisplay()->getElemento<TPaginaSystemDisplay>(1)->getAreas();
    // A system-display action while the runtime's display runs (its flag 1).
    TFDiagDATA_COM::setFlagAccionSystemSisplay(true);
    TFDiagDATA_COM::setflagSystemDisplay(1);
    TFDiagDATA_COM::mostrarMedidasSystemDisplay(2018, areas, s.valores);
    ASSERT_TRUE(s.esperar([&] { return !s.valores->paginas.isEmpty() && s.valores->paginas.back().startsWith("85|"); }));
    EXPECT_TRUE(enOrden(s.valores->paginas, {"---|Apagado|(action)", "80|Encendido|(action)", "85|Encendido|(action)"}))
        << s.valores->paginas.join('\n').toStdString();
    ASSERT_TRUE(s.esperar([&] { return s.lineas("SD").size() >= 2; }));
    EXPECT_EQ(s.lineas("SD").join('\n').toStdString(), "RX SD|2018|62002,62008,0\nTX SD_R|3|---|0|---");
    EXPECT_EQ(s.valores->llamadas().filter("terminarAccionSD"), QStringList());
    // The display ends (flag 0): the screen is told once, the page keeps refreshing until it stops.
    TFDiagDATA_COM::setflagSystemDisplay(0);
    ASSERT_TRUE(s.esperar([&] { return !s.valores->llamadas().filter("terminarAccionSD").isEmpty(); }));
    EXPECT_FALSE(TFDiagDATA_COM::getFlagAccionSystemDisplay());
    TFDiagDATA_COM::PararMedidasSystemDisplay();
    const qsizetype n = s.valores->paginas.size();
    MessagePump::esperar(300);
    EXPECT_EQ(s.valores->paginas.size(), n);
    EXPECT_EQ(s.valores->llamadas().filter("terminarAccionSD"), QStringList{"terminarAccionSD()"});
}

TEST(RuntimeValoresFallos, AValueReadWhileTheRuntimeWritesItIsNeverTorn)
{
    // A long text and a shorter one in turn, a new one every millisecond, then the end.
    const QString largo(250, QLatin1Char('A'));
    const QString corto(100, QLatin1Char('B'));
    QJsonArray serie;
    for (int i = 0; i < 2000; ++i)
        serie.append(i % 2 ? corto : largo);
    serie.append("Z");
    RuntimeConSimulador s(QJsonObject{{"runtime", QJsonObject{{"connection", conexionRT()}}},
                                      {"runtimeValues", QJsonObject{{"values", QJsonObject{{"62001", serie}}},
                                                                    {"periodMs", 1}}}});
    ASSERT_TRUE(s.conectar(kRefMotorRT, 3301));
    TFDiagDATA_COM::instancia()->mostrarMedidasSeleccionadas(medidasDemo({62001}), s.valores);
    const TSistemaIndividual& b = TSistemaIndividual::instancia();
    int64_t lecturas = 0;
    QStringList rotas;
    QString t;
    const bool fin = s.esperar(
        [&] {
            for (int i = 0; i < 1000; ++i, ++lecturas) {
                t = b.getString(0);
                if (t != largo && t != corto && t != "Z" && rotas.size() < 5)
                    rotas << t;
            }
            return t == "Z";
        },
        60000);
    EXPECT_TRUE(fin);
    EXPECT_GT(lecturas, 2000);
    EXPECT_EQ(rotas, QStringList());
    // The poll's readings are whole too.
    for (const QString& v : s.valores->vivos)
        EXPECT_TRUE(v == largo || v == corto || v == "Z") << v.toStdString();
}

namespace {

QString valoresColecciones(const TPasoPtr& p)
{
    QStringList r;
    const TListaPtr l = p ? p->getColeccionesPaso() : nullptr;
    for (int32_t i = 0; l && i < l->numElementos(); ++i)
        r << l->getElemento<TColeccion>(i)->getValor();
    return r.join('|');
}

} // namespace

TEST(RuntimeValoresFallos, CollectionsTablesAndSelectionItemsOfStepsComeFromTheSimulatedUnit)
{
    // The gear selection (action 206, code 2006): a step with the gears, then one with the wheels; the OBD
    // readiness (207): a selection of monitors; the injector table (205): its cells.
    const QJsonArray marchas{QJsonObject{{"step", 1}}, "event", QJsonObject{{"step", 2}}, "event", QJsonObject{{"step", 255}}};
    const QJsonArray obd{QJsonObject{{"stepSelection", QJsonObject{{"collection", 43}, {"items", QJsonArray{"10", "01"}}}}},
                         QJsonObject{{"step", 1}}, "event", QJsonObject{{"step", 255}}};
    const QJsonArray tabla{QJsonObject{{"step", 1}}, "event", QJsonObject{{"step", 255}}};
    const QJsonObject valores{
        {"collections", QJsonObject{{"41", "2"}, {"42", "FR"}}},
        {"table", QJsonArray{QJsonArray{"0", "12.5", "1"}, QJsonArray{"0", "13", "x"}}}};
    RuntimeConSimulador s(QJsonObject{
        {"runtime", QJsonObject{{"connection", conexionRT()},
                                {"actions", QJsonObject{{"2006", marchas}, {"2007", obd}, {"2005", tabla}}}}},
        {"runtimeValues", valores}});
    ASSERT_TRUE(s.conectar(kRefMotorRT, 3301));
    TFDiagDATA_COM& f = *TFDiagDATA_COM::instancia();
    TGestionDATA_COM& m = s.motor();
    const auto enPaso = [&](int32_t codigo) { return m.pasoActual && m.pasoActual->getCodPaso() == codigo; };

    EXPECT_EQ(f.realizarAccionExtraTest(206, 2006, s.extraTest), 0);
    ASSERT_TRUE(s.esperar([&] { return enPaso(1) && valoresColecciones(m.pasoActual) == "Segunda"; }))
        << valoresColecciones(m.pasoActual).toStdString();
    f.validarPaso(s.extraTest);
    ASSERT_TRUE(s.esperar([&] { return enPaso(2) && valoresColecciones(m.pasoActual) == "Delantera derecha"; }))
        << valoresColecciones(m.pasoActual).toStdString();
    f.validarPaso(s.extraTest);
    ASSERT_TRUE(s.esperar([&] { return !m.actualizarPasos; }));
    EXPECT_EQ((s.lineas("STEPCOLL") + s.lineas("COLLVALS")).join('\n').toStdString(),
              "RX STEPCOLL|1|2006|41\nRX STEPCOLL|2|2006|42\nTX COLLVALS|2\nTX COLLVALS|FR");

    EXPECT_EQ(f.realizarAccionExtraTest(207, 2007, s.extraTest), 0);
    ASSERT_TRUE(s.esperar([&] { return enPaso(1) && m.pasoActual->getDatosTabla(); }));
    QStringList elementos;
    for (int32_t i = 0; i < m.pasoActual->getDatosTabla()->numElementos(); ++i) {
        const auto e = m.pasoActual->getDatosTabla()->getElemento<TElementoColeccion>(i);
        elementos << e->getCodigo() + "=" + e->getNombre();
    }
    EXPECT_EQ(elementos.join(' ').toStdString(), "01=Catalizador 10=EGR");
    f.validarPaso(s.extraTest);
    ASSERT_TRUE(s.esperar([&] { return !m.actualizarPasos; }));

    EXPECT_EQ(f.realizarAccionExtraTest(205, 2005, s.extraTest), 0);
    ASSERT_TRUE(s.esperar([&] {
        const TListaPtr l = enPaso(1) ? m.pasoActual->getDatosTabla() : nullptr;
        return l && l->numElementos() >= 2 && !l->getElemento<TDatosTabla>(0)->getValor().isEmpty();
    }));
    QStringList celdas;
    for (int32_t i = 0; i < m.pasoActual->getDatosTabla()->numElementos(); ++i) {
        const auto c = m.pasoActual->getDatosTabla()->getElemento<TDatosTabla>(i);
        celdas << QStringLiteral("%1:%2/%3").arg(c->getValor()).arg(c->getCodigoEstado()).arg(c->getFormato());
    }
    // Three values by four injectors: twelve cells, the unit sent two.
    EXPECT_EQ(celdas.join(' ').toStdString(), ("12.5:0/1 13:0/-1" + QString(" :0/-1").repeated(10)).toStdString());
    EXPECT_EQ((s.lineas("STEPTABLE") + s.lineas("TABLEVALS")).join('\n').toStdString(),
              "RX STEPTABLE|C;Q;T;|1;2;3;4;\nTX TABLEVALS|0|12.5|1|0|13|x");
    f.validarPaso(s.extraTest);
}

TEST(RuntimeValoresFallos, DemoModeShowsLiveValuesInTheirDisplayRangeAndTheStatesOfTheMeasurement)
{
    RuntimeConSimulador s(QJsonObject{{"runtime", QJsonObject{{"connection", conexionRT()}}},
                                      {"runtimeValues", QJsonObject{{"values", QJsonObject{{"62001", QJsonArray{"7"}}}}}}});
    s.iSeleccion->demo = true;
    ASSERT_TRUE(s.conectar(kRefMotorRT, 3301));
    const TListaPtr lista = medidasDemo({62001, 62007});
    ASSERT_EQ(lista->numElementos(), 2);
    const auto rango = lista->getElemento<TMedidaDataCom>(0);
    const auto estado = lista->getElemento<TMedidaDataCom>(1);
    ASSERT_LT(rango->getRangoVisInicial(), rango->getRangoVisFinal());
    QStringList textosEstado;
    for (int32_t i = 0; i < estado->getEstados()->numElementos(); ++i)
        textosEstado << estado->getEstados()->getElemento<TEstadoDataCom>(i)->getTextoEstado();
    TFDiagDATA_COM::instancia()->mostrarMedidasSeleccionadas(lista, s.valores);
    // New demo values every 1.5 s (the demo timer): three changes seen.
    ASSERT_TRUE(s.esperar([&] {
        QStringList distintos = s.valores->vivos;
        distintos.removeDuplicates();
        return distintos.size() >= 4;
    }));
    for (const QString& v : s.valores->vivos) {
        if (v == "|")
            continue; // before the first demo tick
        const QStringList p = v.split('|');
        ASSERT_EQ(p.size(), 2) << v.toStdString();
        bool ok = false;
        const int valor = p[0].toInt(&ok);
        EXPECT_TRUE(ok) << v.toStdString();
        EXPECT_GE(valor, int(rango->getRangoVisInicial())) << v.toStdString();
        EXPECT_LT(valor, int(rango->getRangoVisFinal())) << v.toStdString();
        EXPECT_TRUE(textosEstado.contains(p[1])) << v.toStdString();
    }
}

TEST(RuntimeValoresFallos, TheConnectionsEcuDataAreReadAgainFromTheCacheWithTheirTwoTraceRecords)
{
    const QJsonObject valores{{"cached", QJsonObject{{"62001", "800"}, {"62007", "2"}}}};
    RuntimeConSimulador s(QJsonObject{{"runtime", QJsonObject{{"connection", conexionRT()}}}, {"runtimeValues", valores}});
    ASSERT_TRUE(s.conectar(kRefMotorRT, 3301));
    TGestionDATA_COM& m = s.motor();
    // The connection's ECU data as the connection keeps them.
    m.listaDatosEcuConexion = medidasDemo({62001, 62007});
    ASSERT_EQ(m.listaDatosEcuConexion->numElementos(), 2);
    const size_t desde = test::SesionMotor::registrosTraza();
    const TListaPtr datos = TFDiagDATA_COM::getDatosECUConexion();
    EXPECT_EQ(datos, m.listaDatosEcuConexion);
    EXPECT_EQ(ValoresVistos::texto(datos).toStdString(), "800|Segunda");
    ASSERT_TRUE(s.esperar([&] { return s.lineas("GETC").size() >= 2; }));
    EXPECT_EQ(s.lineas("GETC").join('\n').toStdString(), "RX GETC|62001,62007\nTX GETC_R|2|800|2");
    EXPECT_EQ(test::SesionMotor::traza(desde).join('\n').toStdString(),
              "InfoConexion | 0,0,5 | DATOS ECU DESTACADOS: / 62001,62007, /  /  /  /  /  /  / \n"
              "InfoConexion | 0,0,6 | VALORES DATOS ECU DESTACADOS: / 800|ID@2:Segunda| /  /  /  /  /  /  / ");
}

TEST(RuntimeValoresFallos, HostileValueTextsShowTheirOwnReadingAndStayOneTraceRecord)
{
    // A plain value holding the trace's separators, a state measurement (1, 2, [3,4]) that gets a code no
    // state has and then a decimal with ",", and a value with exceptions given with ",".
    const QJsonObject valores{{"values", QJsonObject{{"62001", QJsonArray{"a|b@c\nd", "12,5", "12,5"}},
                                                     {"62007", QJsonArray{"1", "7", "3,5"}},
                                                     {"62009", QJsonArray{"65534,5"}}}},
                              {"periodMs", 150}};
    RuntimeConSimulador s(QJsonObject{{"runtime", QJsonObject{{"connection", conexionRT()}}}, {"runtimeValues", valores}});
    TListaPtr lista;
    size_t desde = 0;
    ASSERT_TRUE(pedirValoresVivos(s, lista, desde));
    ASSERT_TRUE(s.esperar([&] { return !s.valores->vivos.isEmpty() && s.valores->vivos.back().contains("atrás"); }));
    TFDiagDATA_COM::instancia()->PararMedidas(s.valores);
    EXPECT_TRUE(enOrden(s.valores->vivos, {"a|b@c\nd|Primera|Fallo del sensor!", "12,5|7|Fallo del sensor!",
                                           "12,5|Marcha atrás|Fallo del sensor!"}))
        << s.valores->vivos.join('\n').toStdString();
    // The state code of the reading shown last.
    EXPECT_EQ(lista->getElemento<TMedidaDataCom>(1)->getCodigoEstadoActual(), 0);
    const QStringList medidas = registrosMedida(desde);
    const QString fin = QStringLiteral(" /  /  /  /  /  /  /  / ");
    EXPECT_TRUE(enOrden(medidas, {"Medida | 0,0,0 | a%7Cb%40c%0Ad|ID@1:Primera|ID@65534,5:Fallo del sensor|" + fin,
                                  "Medida | 0,0,0 | 12,5|7|ID@65534,5:Fallo del sensor|" + fin,
                                  "Medida | 0,0,0 | 12,5|ID@3,5:Marcha atrás|ID@65534,5:Fallo del sensor|" + fin}))
        << medidas.join('\n').toStdString();
}
