// What the mechanic sees of a runtime session, end to end: the session facade (which answers the engine's
// database questions through the selection data of the demo installation), the installation's runtime on
// the real channel, and korvex-vci-sim on a pseudo-terminal playing the VCI and the control unit. Fault
// lists read from the value slots reach the fault screen with the demo content's texts; live and graph
// values refresh on the poll with their states and exceptions; ECU data are read once per request.
#include "MotorPrueba.h"

#include "communication/CanalPrueba.h"
#include "engine/entities/MedidaDataCom.h"
#include "engine/queries/Unit_MedidaDataComDAO.h"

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
    QStringList vivos, graficas;
    void consultarValores_DATA_COM(const TListaPtr& l) override { vivos << texto(l); }
    void consultarValoresGraficas_DATA_COM(const TListaPtr& l) override { graficas << texto(l); }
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
QJsonArray conexionRT()
{
    // The script wrapped as a value: a braced list of one array would be that array itself.
    return QJsonArray{QJsonValue(QJsonArray{
        QJsonObject{{"available", QJsonObject{{"actions", QJsonArray{3, 1308}}, {"measures", QJsonArray{}}}}},
        QJsonObject{{"step", 255}}})};
}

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

TEST(RuntimeValoresFallos, LiveAndGraphValuesRefreshOnThePollWithTheirStatesAndExceptions)
{
    // A plain value, a state measurement and one with exceptions; the first value of each arrives late.
    const QJsonObject valores{{"values", QJsonObject{{"62001", QJsonArray{"---", "800", "850", "900"}},
                                                     {"62007", QJsonArray{"---", "1", "2", "3"}},
                                                     {"62009", QJsonArray{"---", "1.5", "65535", "65534"}}}},
                              {"periodMs", 150}};
    RuntimeConSimulador s(QJsonObject{{"runtime", QJsonObject{{"connection", conexionRT()}}}, {"runtimeValues", valores}});
    ASSERT_TRUE(s.conectar(kRefMotorRT, 3301));
    TGestionDATA_COM& m = s.motor();
    const TListaPtr lista = medidasDemo({62001, 62007, 62009});
    ASSERT_EQ(lista->numElementos(), 3);
    const size_t desde = test::SesionMotor::registrosTraza();
    m.obtenerValoresMedidas(lista, s.valores);
    ASSERT_TRUE(s.esperar([&] { return !s.valores->vivos.isEmpty() && s.valores->vivos.back().startsWith("900|"); }));
    // Every poll shows what the runtime holds then: the values in the order the unit sent them (a poll may
    // fall between two of them), with the states' and exceptions' texts.
    const QStringList esperados = {"---|---|---", "800|Primera|1.5", "850|Segunda|No disponible!",
                                   "900|Marcha atrás|Fallo del sensor!"};
    EXPECT_TRUE(enOrden(s.valores->vivos, esperados)) << s.valores->vivos.join('\n').toStdString();
    ASSERT_TRUE(s.esperar([&] { return s.lineas("GET").size() >= 2; }));
    EXPECT_EQ(s.lineas("GET").join('\n').toStdString(), "RX GET|62001,62007,62009\nTX GET_R|3|---|---|---");
    QStringList medidas;
    for (const QString& r : test::SesionMotor::traza(desde))
        if (r.startsWith("Medida"))
            medidas << r;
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
