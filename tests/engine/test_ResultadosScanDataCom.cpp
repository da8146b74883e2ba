// The reading of the vehicle system scan's records and the grouping of the trade names found, on the
// engine started as the control starts it (demo installation, the runtime's recorder build). The test
// plays the runtime's side of the scan's string area: it writes the records and moves the ones handed
// back to it on.
#include "MotorPrueba.h"

#include "catalogue/queries/FabricanteSAE.h"
#include "catalogue/selection/SistemaPresente.h"
#include "communication/runtime/SistemaIndividual.h"
#include "foundation/utils/Clock.h"

#include <QTimer>

using namespace korvex;

namespace {

TSistemaAmericanoPtr sistemaRS(int32_t id, const QString& protocolo, int32_t ref, bool scan)
{
    auto s = std::make_shared<TSistemaAmericano>(id, QStringLiteral("S%1").arg(id));
    s->setProtocolo(protocolo);
    s->setReferencia(ref);
    s->setReferenciaQuorvin(ref);
    s->setSystemScan(scan);
    return s;
}

TDenominacionComercialPtr denRS(int32_t id, int32_t identificacion, TSistemaAmericanoPtr s)
{
    auto d = std::make_shared<TDenominacionComercial>(id, QStringLiteral("D%1").arg(id));
    d->setIdentificacion(identificacion);
    d->setSistema(std::move(s));
    return d;
}

// The main form: a trade name per present system, the kind by the record's model text.
class AspectosScan : public test::AspectosGraficosGrabadora {
public:
    int32_t vehicleSystemScanDataCom(const QString& sistPre, const QString& numErrores, const QString& fabricante,
                                     const QString& VIN, const QString& modeloSistema, const QString& distancia,
                                     TDenominacionComercialPtr& den, QString& VINSel, QString& dist) override
    {
        test::AspectosGraficosGrabadora::vehicleSystemScanDataCom(sistPre, numErrores, fabricante, VIN, modeloSistema,
                                                                  distancia, den, VINSel, dist);
        if (modeloSistema == "RT")
            den = denRS(sistPre.toInt(), 0, sistemaRS(1, "J1708", 2301, true));
        else if (modeloSistema == "MODEL")
            den = denRS(sistPre.toInt(), 1, sistemaRS(2, "J1939", 1221, true));
        else if (modeloSistema == "NODLL")
            den = denRS(sistPre.toInt(), 0, sistemaRS(3, "J1939", 1418, true));
        else
            den = denRS(sistPre.toInt(), 0, sistemaRS(4, "J1939", 1418, false));
        return 0;
    }
};

TBloqueVSSDataProvider* vss()
{
    return TSistemaIndividual::instancia().vssDataProvider();
}

std::string textoResultadosScan(const QStringList& l)
{
    return l.join("\n").toStdString();
}

} // namespace

TEST(ResultadosScanDataCom, SixtyRecordsAreAllRecognisedAndFinished)
{
    test::SesionMotor s(KORVEX_RUNTIME_GRABADORA_LIB);
    TGestionDATA_COM& m = s.motor();
    auto aspectos = std::make_shared<AspectosScan>();
    m.iAspectosGraficos = aspectos;
    TGestionComunicacionXELNIndividual& x = *m.gComunicacionXELNIndividual;
    // Four kinds of record in turn: one the runtime identifies further, one identified by its model, one
    // without MID/SA, one whose system takes no part in the scan.
    constexpr int32_t n = 60;
    const QStringList modelos = {"RT", "MODEL", "", "OTHER"};
    for (int32_t i = 0; i < n; ++i) {
        const QString base = QString::number(10 * i);
        const bool vacio = i % 4 == 2;
        const QStringList r = {"1",
                               vacio ? "" : (i % 2 ? "0" : "128"),
                               vacio ? "" : (i % 2 ? "J1939" : "J1708"),
                               QStringLiteral(" VIN%1 ").arg(i),
                               i % 3 ? "-" : "ACME",
                               modelos[i % 4].isEmpty() ? "-" : modelos[i % 4],
                               QStringLiteral(" %1 ").arg(1000 + i),
                               "",
                               "",
                               ""};
        for (int32_t k = 0; k < 10; ++k)
            x.setStringVSS(10 * i + k, r[k]);
    }
    x.setSystemsSizeVSS(n);
    vss()->estado.store(1);
    // The runtime's side: a record handed back ("2") is identified ("3" with its parameter); record 0
    // fails ("5") and record 4 is the special case ("6").
    QTimer runtime;
    QObject::connect(&runtime, &QTimer::timeout, [&x] {
        for (int32_t i = 0; i < n; ++i) {
            if (x.getStringVSS(10 * i) != "2")
                continue;
            x.setStringVSS(10 * i + 9, QStringLiteral(" P%1 ").arg(i));
            x.setStringVSS(10 * i, i == 0 ? "5" : i == 4 ? "6" : "3");
        }
    });
    runtime.start(1);

    const size_t desde = test::SesionMotor::registrosTraza();
    m.finalizado = 0;
    m.getVehicleSystemScan();
    runtime.stop();

    EXPECT_EQ(m.finalizado, n);
    ASSERT_EQ(m.denominacionesComercialesVSS.size(), static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        EXPECT_EQ(x.getStringVSS(10 * i), "4") << i;
        EXPECT_EQ(m.denominacionesComercialesVSS[static_cast<size_t>(i)] != nullptr, i % 4 != 2) << i;
    }
    // The reference and file of the records the runtime identified.
    EXPECT_EQ(x.getStringVSS(10 * 8 + 7), "2301");
    EXPECT_EQ(x.getStringVSS(10 * 8 + 8), "rt_engine");
    EXPECT_EQ(x.getStringVSS(10 * 3 + 7), "");
    EXPECT_EQ(m.VINSel, QString());
    EXPECT_EQ(x.getSystemsSizeVSS(), 0);

    // The first pass, record by record: every record's data text appended to those before it.
    QStringList esperados;
    QString datos;
    for (int32_t i = 0; i < n; ++i) {
        const bool vacio = i % 4 == 2;
        datos += QStringLiteral("MID/SA:%1,Protocolo:%2,VIN:VIN%3,Fabricante:%4,Modelo:%5,DistanciaRecorrida:%6,")
                     .arg(vacio ? "" : (i % 2 ? "0" : "128"), vacio ? "" : (i % 2 ? "J1939" : "J1708"))
                     .arg(i)
                     .arg(i % 3 ? "" : "ACME", modelos[i % 4])
                     .arg(1000 + i);
        const QString r = QStringLiteral("Registro %1").arg(i);
        switch (i % 4) {
        case 0:
            esperados << r + ". Escribimos referencia 2301 y dll rt_engine. Datos: " + datos;
            break;
        case 1:
            esperados << r + " identificado por modelo. Datos: " + datos;
            break;
        case 2:
            esperados << r + " no hemos obtenido la referencia, MID/SA vacío. Datos: " + datos;
            break;
        default:
            esperados << r + " no hemos obtenido la referencia. Datos: " + datos;
        }
    }
    QStringList comentarios;
    for (const QString& t : test::SesionMotor::traza(desde))
        if (t.startsWith("Comentario |"))
            comentarios << t.section(" | ", 2).section(" / ", 0, 0);
    ASSERT_GE(comentarios.size(), n);
    EXPECT_EQ(textoResultadosScan(comentarios.mid(0, n)), textoResultadosScan(esperados));
    // Then the runtime's answers, in whatever order they came, and the end of the scan.
    QStringList respuestas;
    for (int32_t i = 0; i < n; i += 4)
        respuestas << (i == 0   ? QStringLiteral("Registro 0: Estado 5 (error")
                       : i == 4 ? QStringLiteral("Estado 6 (caso especial parámetros), Registro 4: Parámetro:P4")
                                : QStringLiteral("Registro %1: Parámetro:P%1").arg(i));
    QStringList fin = comentarios.mid(n);
    ASSERT_EQ(fin.size(), respuestas.size() + 3);
    QStringList vins, distancias;
    for (int32_t i = 0; i < n; ++i) {
        vins << QStringLiteral("VIN%1").arg(i);
        distancias << QString::number(1000 + i);
    }
    EXPECT_EQ(textoResultadosScan(fin.mid(respuestas.size())),
              textoResultadosScan({"Status Vehicle System Scan=1: Finalizado", "Segunda Lectura de VINs:" + vins.join(',') + ",",
                     "Segunda Lectura de Distancia Recorrida:" + distancias.join(',') + ","}));
    QStringList llegadas = fin.mid(0, respuestas.size());
    llegadas.sort();
    respuestas.sort();
    EXPECT_EQ(textoResultadosScan(llegadas), textoResultadosScan(respuestas));
    // The main form got every list.
    EXPECT_EQ(aspectos->llamadas().filter("cargarSistemasVSS_DataCom").join("\n").toStdString(),
              "cargarSistemasVSS_DataCom(, " + vins.join('|').toStdString() + ", " +
                  distancias.join('|').toStdString() + ", false, , false)");
    EXPECT_EQ(s.iSeleccion->llamadas().filter("establecerSistemaConcreto").size(), n / 4);
}

TEST(ResultadosScanDataCom, TradeNamesOfOneUnitAreGroupedIntoOne)
{
    test::SesionMotor s(KORVEX_RUNTIME_GRABADORA_LIB);
    TGestionDATA_COM& m = s.motor();
    const auto grupo = [](const std::vector<TDenominacionComercialPtr>& ds) {
        auto l = std::make_shared<TLista>();
        for (const auto& d : ds)
            l->setElemento(d);
        return l;
    };
    const auto j1708 = [](int32_t id, int32_t identificacion, int32_t ref, int32_t errores) {
        auto sJ = sistemaRS(10 + id, "J1708", ref, true);
        sJ->setNErrores(errores);
        sJ->setModeloSistema("CM870");
        sJ->setMID("128");
        return denRS(id, identificacion, sJ);
    };
    const auto j1939 = [](int32_t id, int32_t identificacion, int32_t ref, int32_t errores) {
        auto sO = sistemaRS(20 + id, "J1939", ref, true);
        sO->setNErrores(errores);
        sO->setModeloSistema("CM2350");
        sO->setSA("0");
        return denRS(id, identificacion, sO);
    };
    struct Caso {
        const char* nombre;
        std::vector<TDenominacionComercialPtr> grupo;
        int32_t id;              // of the result
        int32_t identificacion;  // of the result
        bool nuevo;              // built, not one of the group
    };
    const auto a = j1708(57, 1, 1100, 2);
    const auto b = j1939(58, 1, 1101, 3);
    const auto c = j1939(59, 0, 1101, 1);
    const auto d = j1708(0, 2, 1100, 4);
    const auto e = j1939(60, 2, 1102, 5);
    const std::vector<Caso> casos = {
        {"one of 1 among 0", {c, a}, 57, 1, false},
        {"two of 1, same reference", {a, j1939(61, 1, 1100, 0)}, 57, 1, false},
        {"two of 1, a pair", {a, b}, -57, 11, true},
        {"one of 2", {c, e}, 60, 2, false},
        {"two of 2, a pair with id 0", {d, e}, -10000, 12, true},
        {"two of 0", {c, j1708(62, 0, 1100, 7)}, -62, 14, true},
    };
    for (const Caso& k : casos) {
        TDenominacionComercialPtr r;
        EXPECT_EQ(m.realizarAgrupacionesDenComercialesVSS(grupo(k.grupo), r), 1) << k.nombre;
        ASSERT_TRUE(r) << k.nombre;
        EXPECT_EQ(r->getId(), k.id) << k.nombre;
        EXPECT_EQ(r->getIdentificacion(), k.identificacion) << k.nombre;
        EXPECT_EQ(std::find(k.grupo.begin(), k.grupo.end(), r) == k.grupo.end(), k.nuevo) << k.nombre;
    }
    // The pair of J1708 57 and its J1939 twin: the J1708 system's identity, both fault counts, both models,
    // the twin's address, one manufacturer holding both trade names.
    TDenominacionComercialPtr r;
    m.realizarAgrupacionesDenComercialesVSS(grupo({b, a}), r);
    const auto sist = std::dynamic_pointer_cast<TSistemaAmericano>(r->getSistema());
    ASSERT_TRUE(sist);
    EXPECT_EQ(r->getNombre(), "D57");
    EXPECT_EQ(sist->getId(), 67);
    EXPECT_EQ(sist->getProtocolo(), "J1708");
    EXPECT_EQ(sist->getReferenciaReal(), 1100);
    EXPECT_EQ(sist->getNErrores(), 5);
    EXPECT_EQ(sist->getModeloSistema(), "CM870 CM2350");
    EXPECT_EQ(sist->getMID(), "128");
    EXPECT_EQ(sist->getSA(), "0");
    ASSERT_TRUE(r->getFabricantes());
    ASSERT_EQ(r->getFabricantes()->numElementos(), 1);
    const auto g = r->getFabricantes()->getElemento<TFabricanteSAE>(0);
    ASSERT_TRUE(g->getDenComerciales());
    ASSERT_EQ(g->getDenComerciales()->numElementos(), 2);
    EXPECT_EQ(g->getDenComerciales()->getElemento(0), a);
    EXPECT_EQ(g->getDenComerciales()->getElemento(1), b);
}

TEST(ResultadosScanDataCom, UnitsThatAnswerLateKeepTheirTradeNamesAndOneReadingFollowsThem)
{
    test::SesionMotor s(KORVEX_RUNTIME_GRABADORA_LIB);
    TGestionDATA_COM& m = s.motor();
    auto aspectos = std::make_shared<AspectosScan>();
    m.iAspectosGraficos = aspectos;
    TGestionComunicacionXELNIndividual& x = *m.gComunicacionXELNIndividual;
    auto reloj = std::make_shared<ManualClock>();
    ScopedClock instalado(reloj);
    // Three units the runtime identifies further; it answers them 50, 100 and 150 s into the scan, each
    // later than the reading's bound counted from the scan's start would allow.
    constexpr int32_t n = 3;
    for (int32_t i = 0; i < n; ++i) {
        const QStringList r = {"1", "128", "J1708", QStringLiteral("VIN%1").arg(i), "-", "RT", "0", "", "", ""};
        for (int32_t k = 0; k < 10; ++k)
            x.setStringVSS(10 * i + k, r[k]);
    }
    x.setSystemsSizeVSS(n);
    vss()->estado.store(1);
    const int64_t inicio = reloj->ms();
    QTimer runtime;
    QObject::connect(&runtime, &QTimer::timeout, [&] {
        for (int32_t i = 0; i < n; ++i)
            if (x.getStringVSS(10 * i) == "2" && reloj->ms() - inicio >= 50000 * (i + 1)) {
                x.setStringVSS(10 * i + 9, QStringLiteral("P%1").arg(i));
                x.setStringVSS(10 * i, "3");
            }
    });
    runtime.start(0);
    // The poll's part: a reading while the scan's flag is set, the flag taken down before it.
    m.finalizado = 0;
    int lecturas = 0;
    do {
        m.actualizarVehicleSystemScan = false;
        m.getVehicleSystemScan();
        ++lecturas;
    } while (m.actualizarVehicleSystemScan && lecturas < 5);
    runtime.stop();

    EXPECT_EQ(m.finalizado, n);
    EXPECT_GE(reloj->ms() - inicio, 150000);
    EXPECT_EQ(lecturas, 1);
    ASSERT_EQ(m.denominacionesComercialesVSS.size(), 50u);
    for (int32_t i = 0; i < n; ++i)
        EXPECT_TRUE(m.denominacionesComercialesVSS[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(s.iSeleccion->llamadas().filter("establecerSistemaConcreto"),
              (QStringList{"establecerSistemaConcreto(obj, P0, false)", "establecerSistemaConcreto(obj, P1, false)",
                           "establecerSistemaConcreto(obj, P2, false)"}));
}
