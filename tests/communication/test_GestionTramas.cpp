// Message, value and fault frames on the demo reference database: marks filled in order, labels, words
// from the cache, treatments, the fault list read record by record with "NEXT", the fault-read
// time-out, and the measurement-results text.
#include "communication/frames/GestionTramas.h"
#include "common/ImpresionQt.h"
#include "communication/manager/DatosComunicacion.h"
#include "communication/lookups/InfoAdicional.h"
#include "ReferenciaCOMPrueba.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/Etiqueta.h"
#include "foundation/types/MedidaDinamica.h"

#include <gtest/gtest.h>

using namespace korvex;

namespace {

// A fault frame from its fields; codes of -1 are five blanks.
QString tramaC(int32_t componente, int32_t tipo, int presencia, int ocurrencia, int nTipo, const QString& texto,
               const QString& fmi, const QString& info = QString())
{
    auto codigo = [](int32_t c) {
        return c < 0 ? QString(5, QLatin1Char(' ')) : QStringLiteral("%1").arg(c, 5, 10, QLatin1Char('0'));
    };
    QString t = QStringLiteral("C") + codigo(componente) + QLatin1Char(' ') + codigo(tipo) +
                QString::number(presencia) + QString::number(ocurrencia) + QString::number(nTipo) +
                texto.leftJustified(11, QLatin1Char(' '), true) + fmi.leftJustified(5, QLatin1Char(' '), true);
    if (!info.isEmpty())
        t += info;
    return t;
}

// The frames with recording services: every hand-over, "NEXT" and trace record kept in order.
struct Fixture {
    test::ReferenciaCOMPrueba ref;
    TCamposTramas m;
    TDatos_Comunicacion& d = m.datos_Comunicacion;
    TGestionTramas g;
    QList<int32_t> entregas;
    int32_t siguientes = 0;
    QStringList trazas;
    TEstadoCOM estado = ecDIAGNOSIS;

    Fixture()
    {
        TServiciosTramas& s = g.servicios();
        s.gestionarEstado = [this](int32_t c) { entregas << c; };
        s.siguienteErrorDiagnosis = [this] {
            ++siguientes;
            d.leyendoErrorDiagnosis = true;
        };
        s.escribirTramaA = [this](const QByteArray& t, int32_t tipo) {
            trazas << QString::number(tipo) + QLatin1Char(':') + QString::fromLatin1(t);
        };
        s.estadoCOM = [this] { return estado; };
        s.idSistemaSeleccionado = [] { return 3001; };
        s.idVarianteContenido = [] { return 4; };
        s.idVarianteFW = [] { return 1; };
        s.mensaje = [](const QString& k) { return QLatin1Char('<') + k + QLatin1Char('>'); };
        s.convertir = [](const TUnidadPtr& u, QString& valor, TUnidadPtr& mostrada) {
            mostrada = u;
            if (u && u->getId() == 4) {
                valor = QString::number(valor.toDouble() * 1.8 + 32);
                mostrada = std::make_shared<TUnidad>(5, QStringLiteral("°F"));
            }
        };
    }

    void mensaje(int32_t id, int32_t codigo)
    {
        d.IDTrama = id;
        d.checkRecibir = codigo;
        g.tramaMensaje(m);
    }
    void v(const QString& t) { g.tramaValor(m, t); }
    void c(const QString& t) { g.tramaError(m, t); }
    void leerErrores(int32_t n)
    {
        d.errores_Diagnosis.assign(n, nullptr);
        m.pos_Errores = 0;
        d.leyendoErrorDiagnosis = true;
    }
    int32_t lecturasPalabra() const
    {
        return int32_t(ref.sentencias.filter(QStringLiteral("SELECT FLD02 FROM TDB59")).size());
    }
};

QStringList etiquetasTramas(const TOpcionErrorPtr& o)
{
    return o ? o->getEtiquetas() : QStringList{QStringLiteral("(none)")};
}

QStringList infos(const TErrorDiagnosisPtr& e)
{
    QStringList r;
    for (int32_t i = 0; e->getInfoAdicional() && i < e->getInfoAdicional()->numElementos(); ++i) {
        const auto x = e->getInfoAdicional()->getElemento<TInfoAdicional>(i);
        r << x->getNombre() + QLatin1Char('=') + x->getValue() + QLatin1Char('/') +
                 (x->getUnidad() ? x->getUnidad()->getNombre() : QString());
    }
    return r;
}

} // namespace

TEST(GestionTramas, MensajeSinVariablesSeEntregaEnseguida)
{
    Fixture f;
    struct Caso {
        int32_t id;
        QStringList etiquetas;
        int32_t tratamiento;
        QString ident;
    };
    for (const Caso& k : {Caso{1503, {"No faults stored in the control unit"}, 2, "BODY_ECU_NOERROR"},
                          // Treatment 0: "|" becomes a blank, one label.
                          Caso{1521, {"Ignition on"}, 0, "BODY_IGNITION_STATE"},
                          // "*" is removed with any treatment.
                          Caso{1507, {"Switch the ignition off and wait"}, 2, "BODY_SWITCH_OFF_SYSTEM_2"},
                          Caso{1504, {"The fault memory has been erased", "Switch the ignition off and on"}, 2,
                               "BODY_ECU_ERRORS_CLEARED"},
                          // A message id the reference data do not hold: no text, handed over at once.
                          Caso{1499, {}, 0, ""}}) {
        SCOPED_TRACE(k.id);
        f.entregas.clear();
        f.mensaje(k.id, 3);
        EXPECT_EQ(f.d.etiquetas, k.etiquetas);
        EXPECT_EQ(f.d.tratamientoTrama, k.tratamiento);
        EXPECT_EQ(f.d.IDENTTrama, k.ident);
        EXPECT_EQ(f.d.numVariables, 0);
        EXPECT_EQ(f.entregas, QList<int32_t>{3});
    }
    EXPECT_EQ(f.trazas.first(), QStringLiteral("5:No faults stored in the control unit|2|3"));
    EXPECT_EQ(f.trazas.at(1), QStringLiteral("5:Ignition|on|0|3"));
}

TEST(GestionTramas, ValoresEnOrdenLlenanLasMarcas)
{
    Fixture f;
    // Speed # km/h with two labels: handed over only after V00, the value in place of the mark.
    f.mensaje(1520, 3);
    EXPECT_TRUE(f.entregas.isEmpty());
    EXPECT_EQ(f.d.numVariables, 1);
    f.v(QStringLiteral("V00A88"));
    EXPECT_EQ(f.d.mensaje, QStringLiteral("Speed 88 km/h|Vehicle"));
    EXPECT_EQ(f.d.etiquetas, (QStringList{"Speed 88 km/h", "Vehicle"}));
    EXPECT_EQ(f.d.listaVariables, QStringList{"88"});
    EXPECT_EQ(f.entregas, QList<int32_t>{3});

    // The identification: 5 marks. 00 then 02 is out of order and restarts the count; a complete run
    // 0..4 hands it over; a second 00 puts the original text back first, so values never pile up.
    f.entregas.clear();
    f.mensaje(1501, 3);
    f.v(QStringLiteral("V00APN-1"));
    f.v(QStringLiteral("V02AFW-X"));
    f.v(QStringLiteral("V01ASN-1"));
    f.v(QStringLiteral("V03AHW"));
    f.v(QStringLiteral("V04AARM"));
    EXPECT_TRUE(f.entregas.isEmpty());
    f.v(QStringLiteral("V00A1"));
    f.v(QStringLiteral("V00A7365-0001"));
    f.v(QStringLiteral("V01AP0123456789"));
    f.v(QStringLiteral("V02A5.20"));
    f.v(QStringLiteral("V03AHW3"));
    EXPECT_TRUE(f.entregas.isEmpty());
    f.v(QStringLiteral("V04A"));
    EXPECT_EQ(f.entregas, QList<int32_t>{3});
    EXPECT_EQ(f.d.etiquetas, (QStringList{"Korvex VCI", "7365-0001", "Serial number", "P0123456789", "Firmware",
                                          "5.20", "Hardware", "HW3", " ", "Bluetooth"}));
    EXPECT_EQ(f.d.etiquetas.at(5), QStringLiteral("5.20"));

    // A further cycle of the same values hands it over again.
    for (const char* t : {"V00A7365-0001", "V01AP0123456789", "V02A5.21", "V03AHW3", "V04A2.10"})
        f.v(QString::fromLatin1(t));
    EXPECT_EQ(f.entregas, (QList<int32_t>{3, 3}));
    EXPECT_EQ(f.d.etiquetas.at(5), QStringLiteral("5.21"));
    EXPECT_EQ(f.d.etiquetas.at(8), QStringLiteral("2.10"));

    // After STOP (or INIT) value frames are ignored until the next message frame.
    f.m.rechazarTramaV = true;
    for (const char* t : {"V00A1", "V01A2", "V02A3", "V03A4", "V04A5"})
        f.v(QString::fromLatin1(t));
    EXPECT_EQ(f.entregas.size(), 2);
    f.mensaje(1520, 3);
    EXPECT_FALSE(f.m.rechazarTramaV);
    f.v(QStringLiteral("V00A0"));
    EXPECT_EQ(f.entregas.size(), 3);
}

TEST(GestionTramas, PalabrasDeLaCacheYNumeroDeErrores)
{
    Fixture f;
    f.mensaje(1522, 3);
    f.v(QStringLiteral("V00W125"));
    EXPECT_EQ(f.d.etiquetas, (QStringList{"Engaged gear", "Neutral"}));
    EXPECT_EQ(f.trazas.last(), QStringLiteral("5:V00VNeutral|3|-1"));
    EXPECT_EQ(f.lecturasPalabra(), 1);
    f.v(QStringLiteral("V00W125"));
    EXPECT_EQ(f.d.etiquetas.last(), QStringLiteral("Neutral"));
    EXPECT_EQ(f.lecturasPalabra(), 1);
    f.v(QStringLiteral("V00W126"));
    EXPECT_EQ(f.d.etiquetas.last(), QStringLiteral("Reverse"));
    EXPECT_EQ(f.lecturasPalabra(), 2);
    // The manager's liberarCache empties the cache: the next word is read again.
    f.m.cacheWord.vaciar();
    f.v(QStringLiteral("V00W125"));
    EXPECT_EQ(f.lecturasPalabra(), 3);

    // The fault count of BODY_ECU_ERROR.
    f.m.pos_Errores = 2;
    f.d.checkFalloLecturaErrores = true;
    f.mensaje(1502, 3);
    f.v(QStringLiteral("V00?3"));
    EXPECT_EQ(f.d.numErrores, QStringLiteral("3"));
    EXPECT_EQ(f.d.etiquetas, QStringList{"Faults stored: 3"});
    EXPECT_EQ(f.m.pos_Errores, 0);
    EXPECT_FALSE(f.d.checkFalloLecturaErrores);

    // A value frame that ends at its kind carries a single blank.
    f.mensaje(1520, 3);
    f.v(QStringLiteral("V00A"));
    EXPECT_EQ(f.d.etiquetas.first(), QStringLiteral("Speed   km/h"));
}

TEST(GestionTramas, ListaDeTresErroresRegistroARegistro)
{
    Fixture f;
    f.leerErrores(3);
    // 1: present, no variables, additional information 01 and 02 (03 is reported with length 0, 09
    // is not one of the system's).
    f.c(tramaC(20101, 21001, 1, 0, 2, "110", "4", "0401041250020295030009021X"));
    EXPECT_EQ(f.siguientes, 1);
    // 2: a component with a mark, not present, occurrence in an extra frame.
    f.c(tramaC(20102, 21003, 0, 1, 3, "1", "5"));
    EXPECT_EQ(f.siguientes, 1);
    f.v(QStringLiteral("V00A3"));
    EXPECT_EQ(f.siguientes, 1);
    f.v(QStringLiteral("V01A12"));
    EXPECT_EQ(f.siguientes, 2);
    // 3: a fault type with a mark.
    f.c(tramaC(20103, 21002, 1, 0, 2, "100", "0"));
    EXPECT_TRUE(f.entregas.isEmpty());
    f.v(QStringLiteral("V00A6.5"));
    EXPECT_EQ(f.siguientes, 2);
    EXPECT_EQ(f.entregas, QList<int32_t>{5});
    EXPECT_EQ(f.d.checkRecibir, 5);
    EXPECT_EQ(f.m.pos_Errores, 3);
    EXPECT_FALSE(f.d.leyendoErrorDiagnosis);

    ASSERT_EQ(f.d.errores_Diagnosis.size(), 3u);
    const auto& e = f.d.errores_Diagnosis;
    EXPECT_EQ(etiquetasTramas(e[0]->getComponente()), QStringList{"Coolant temperature sensor"});
    EXPECT_EQ(etiquetasTramas(e[0]->getTipo()), QStringList{"Short circuit to ground"});
    EXPECT_EQ(e[0]->getComponente()->getId(), 20101);
    EXPECT_EQ(e[0]->getTipo()->getId(), 21001);
    EXPECT_EQ(e[0]->getPresencia(), 1);
    EXPECT_EQ(e[0]->getOcurrencia(), QStringLiteral("--"));
    EXPECT_EQ(e[0]->getNumError(), 1);
    EXPECT_EQ(e[0]->getCodigoErrorSIMPLE(), QStringLiteral("PID:110 FMI:4"));
    EXPECT_EQ(e[0]->getIdVarianteContenido(), 4);
    EXPECT_EQ(e[0]->getidVarianteFW(), 1);
    EXPECT_EQ(infos(e[0]), (QStringList{"Engine speed=1250/", "Coolant temperature=95/°C", "Operating hours=/"}));
    EXPECT_EQ(etiquetasTramas(e[1]->getComponente()), (QStringList{"Injector", "cylinder 3"}));
    EXPECT_EQ(etiquetasTramas(e[1]->getTipo()), QStringList{"Open circuit"});
    EXPECT_EQ(e[1]->getPresencia(), 0);
    EXPECT_EQ(e[1]->getOcurrencia(), QStringLiteral("12"));
    EXPECT_EQ(e[1]->getNumError(), 2);
    EXPECT_EQ(e[1]->getFMI(), QStringLiteral("5"));
    EXPECT_FALSE(e[1]->getInfoAdicional());
    // "£" is removed from the component's text.
    EXPECT_EQ(etiquetasTramas(e[2]->getComponente()), QStringList{"Oil pressure sensor"});
    EXPECT_EQ(etiquetasTramas(e[2]->getTipo()), (QStringList{"Signal above range", "6.5 bar"}));

    EXPECT_EQ(f.trazas.filter(QStringLiteral("|2|-1")),
              (QStringList{"5:PID:110 FMI:4| Coolant temperature sensor -  Short circuit to ground|<Mensaje_ErrorPresente>|--|2|-1",
                           "5:SID:1 FMI:5| Injector cylinder 3 -  Open circuit|<Mensaje_ErrorNoPresente>|12|2|-1",
                           "5:PID:100 FMI:0| Oil pressure sensor -  Signal above range 6.5 bar|<Mensaje_ErrorPresente>|--|2|-1"}));
    EXPECT_EQ(f.trazas.filter(QStringLiteral("|4|-1")),
              QStringList{"5:<Mensaje_InformacionAdicional>|Engine speed: 1250 |Coolant temperature: 203 °F|"
                          "Operating hours:  |4|-1"});
}

TEST(GestionTramas, CasosDelRegistroDeError)
{
    Fixture f;
    // Five blanks as component: no component, the text starts with the separator.
    f.leerErrores(2);
    f.c(tramaC(-1, 21003, 1, 0, 2, "7", ""));
    EXPECT_FALSE(f.d.errores_Diagnosis[0]->getComponente());
    EXPECT_EQ(etiquetasTramas(f.d.errores_Diagnosis[0]->getTipo()), QStringList{"Open circuit"});
    EXPECT_TRUE(f.d.mensaje.startsWith(QStringLiteral("**c|t**")));
    // Occurrence digit 1 without variables: one more value frame, whose value is the occurrence.
    f.c(tramaC(20101, 21001, 1, 1, 2, "110", "4"));
    EXPECT_TRUE(f.entregas.isEmpty());
    EXPECT_EQ(f.m.tratarOcurrencia, 2);
    f.v(QStringLiteral("V00A7"));
    EXPECT_EQ(f.d.errores_Diagnosis[1]->getOcurrencia(), QStringLiteral("7"));
    EXPECT_EQ(f.entregas, QList<int32_t>{5});
    // The list is full; the position goes back to the top only after a fault frame (the next count
    // sets it back too).
    EXPECT_EQ(f.m.pos_Errores, 2);
    EXPECT_EQ(f.siguientes, 1);

    // An action whose presence and occurrence are off: -1 both, whatever the VCI says.
    auto accion = std::make_shared<TAccion>(1, QStringLiteral("Read fault codes"));
    f.d.accionSel = accion;
    f.leerErrores(1);
    f.c(tramaC(20101, 21001, 1, 1, 2, "110", "4"));
    f.v(QStringLiteral("V00A7"));
    EXPECT_EQ(f.d.errores_Diagnosis[0]->getPresencia(), -1);
    EXPECT_EQ(f.d.errores_Diagnosis[0]->getOcurrencia(), QStringLiteral("-1"));
    EXPECT_EQ(f.trazas.last(), QStringLiteral("5:PID:110 FMI:4| Coolant temperature sensor -  Short circuit to ground||-1|2|-1"));
    f.d.accionSel.reset();

    // More records than the count: the list keeps what the count announced, nothing is added or
    // written past its end, and nothing more is asked for.
    f.leerErrores(0);
    const int32_t siguientes = f.siguientes;
    f.c(tramaC(20201, 21101, 1, 0, 2, "1", "2"));
    EXPECT_TRUE(f.d.errores_Diagnosis.empty());
    EXPECT_EQ(f.siguientes, siguientes);

    // In the system information the system of the overview answers the additional information.
    f.estado = ecSYSTEM_INFO;
    f.m.idSistemaSO = 3003;
    f.leerErrores(1);
    f.c(tramaC(20201, 21101, 1, 0, 2, "1", "2", "01040280020295"));
    EXPECT_EQ(infos(f.d.errores_Diagnosis[0]), QStringList{"Vehicle speed=80/km/h"});
}

TEST(GestionTramas, LecturaSinProgresoAlTick61)
{
    Fixture f;
    // Nothing started: 60 ticks do nothing, the 61st closes the record as "not available".
    f.leerErrores(3);
    for (int i = 0; i < 60; ++i)
        f.g.vigilarLecturaError(f.m);
    EXPECT_FALSE(f.d.errores_Diagnosis[0]);
    f.g.vigilarLecturaError(f.m);
    ASSERT_TRUE(f.d.errores_Diagnosis[0]);
    EXPECT_EQ(f.d.errores_Diagnosis[0]->getComponente()->getId(), 1511);
    EXPECT_EQ(etiquetasTramas(f.d.errores_Diagnosis[0]->getComponente()), QStringList{"Fault not available"});
    EXPECT_FALSE(f.d.errores_Diagnosis[0]->getTipo());
    EXPECT_EQ(f.d.errores_Diagnosis[0]->getPresencia(), 0);
    EXPECT_TRUE(f.d.checkFalloLecturaErrores);
    EXPECT_EQ(f.siguientes, 1);
    EXPECT_EQ(f.m.CONTADOR_LECTURAERROR, 0);

    // A record waiting for its variables: "unknown fault" with the record's code.
    f.c(tramaC(20102, 21003, 1, 0, 2, "651", "3"));
    for (int i = 0; i < 61; ++i)
        f.g.vigilarLecturaError(f.m);
    ASSERT_TRUE(f.d.errores_Diagnosis[1]);
    EXPECT_EQ(f.d.errores_Diagnosis[1]->getComponente()->getId(), 1512);
    EXPECT_EQ(etiquetasTramas(f.d.errores_Diagnosis[1]->getComponente()), (QStringList{"Unknown fault", "code PID:651 FMI:3"}));
    EXPECT_FALSE(f.d.errores_Diagnosis[1]->getTipo());
    EXPECT_EQ(f.siguientes, 2);

    // A record waiting only for its occurrence: completed without it.
    f.c(tramaC(20101, 21001, 1, 1, 2, "110", "4"));
    for (int i = 0; i < 61; ++i)
        f.g.vigilarLecturaError(f.m);
    ASSERT_TRUE(f.d.errores_Diagnosis[2]);
    EXPECT_EQ(etiquetasTramas(f.d.errores_Diagnosis[2]->getComponente()), QStringList{"Coolant temperature sensor"});
    EXPECT_EQ(f.d.errores_Diagnosis[2]->getOcurrencia(), QStringLiteral("--"));
    EXPECT_EQ(f.entregas, QList<int32_t>{5});

    // A completion sets the count back, so a record that comes in time is never cut.
    f.leerErrores(1);
    for (int i = 0; i < 59; ++i)
        f.g.vigilarLecturaError(f.m);
    f.c(tramaC(20102, 21003, 1, 0, 2, "651", "3"));
    f.g.vigilarLecturaError(f.m);
    f.v(QStringLiteral("V00A4"));
    EXPECT_EQ(f.m.CONTADOR_LECTURAERROR, 0);
    EXPECT_EQ(etiquetasTramas(f.d.errores_Diagnosis[0]->getComponente()), (QStringList{"Injector", "cylinder 4"}));
}

TEST(GestionTramas, ResultadosDeMedidas)
{
    Fixture f;
    auto lista = std::make_shared<TLista>();
    lista->setElemento(std::make_shared<TMedidaDinamica>(
        std::make_shared<TEtiqueta>(110, QStringLiteral("Coolant temperature|# °C")), 0));
    lista->setElemento(
        std::make_shared<TMedidaDinamica>(std::make_shared<TEtiqueta>(190, QStringLiteral("Engine speed|# rpm")), 1));
    f.d.listaMedidasDinamicasSel = lista;
    f.d.tratamientoMedidasDinamicas = 1;
    f.g.resultadosMedidas(f.m);
    EXPECT_EQ(f.d.checkRecibir, 29);
    EXPECT_EQ(f.d.IDENTTrama, QStringLiteral("NOTHING"));
    EXPECT_EQ(f.d.mensajeOriginal, QStringLiteral("COOLANT TEMPERATURE|# °C|ENGINE SPEED|# rpm"));
    EXPECT_EQ(f.trazas.last(), QStringLiteral("5:COOLANT TEMPERATURE|# °C|ENGINE SPEED|# rpm|1|3"));
    EXPECT_EQ(f.d.numVariables, 2);
    f.v(QStringLiteral("V00A87"));
    EXPECT_TRUE(f.entregas.isEmpty());
    f.v(QStringLiteral("V01A1450"));
    EXPECT_EQ(f.entregas, QList<int32_t>{29});
    EXPECT_EQ(f.d.etiquetas, (QStringList{"COOLANT TEMPERATURE", "87 °C", "ENGINE SPEED", "1450 rpm"}));
}

TEST(GestionTramas, CamposQueNoSonNumerosSonUnErrorClaro)
{
    Fixture f;
    f.mensaje(1520, 3);
    EXPECT_THROW(f.v(QStringLiteral("VX0A1")), EKorvex);
    EXPECT_THROW(f.c(QStringLiteral("C2O101 21001")), EKorvex);
    f.leerErrores(1);
    EXPECT_THROW(f.c(tramaC(20101, 21001, 1, 0, 2, "110", "4", "0101-41234")), EKorvex);
    // Short frames read what is there; a digit field that is not there is not a number either.
    EXPECT_THROW(f.c(QStringLiteral("C20101 210011")), EKorvex);
    f.leerErrores(1);
    f.c(QStringLiteral("C20101 21001102"));
    ASSERT_TRUE(f.d.errores_Diagnosis[0]);
    EXPECT_EQ(f.d.errores_Diagnosis[0]->getFMI(), QString());
}
