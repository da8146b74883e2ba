// The classic road under hostile frames from the VCI, end to end through the facade against
// korvex-vci-sim on a pseudo-terminal: a malformed reply, a fault record too long for the reader, a
// fault record or a short voltage reply that belongs to no running process. Each ends within its bound
// on the test clock with the error its process gives, traced whole, no wait left running, and a fault
// read afterwards writes its frames and reads the simulated control unit's faults.
#include "catalogue/queries/Unit_AccionDAO.h"
#include "communication/frames/GestionTramas.h"
#include "communication/lookups/ConsultasMedidasCOM.h"
#include "communication/requests/GestionPeticiones.h"
#include "foundation/types/Accion.h"
#include "foundation/types/OpcionError.h"

#include "FacadeSimulador.h"
#include "SeleccionPrueba.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace korvex;

namespace hostiles {

using Facade = korvex::test::FacadeConSimulador;
using korvex::test::SeleccionPrueba;

const QString kMux = QStringLiteral("00003");
constexpr int32_t kLectura = 3;
constexpr int64_t kTick = TGestionComunicacion::kIntervaloTimer;
// A fault read that makes no progress is handled on the 61st tick after its request.
constexpr int64_t kVigilancia = 61 * kTick;

const QString kError6 = QStringLiteral(
    R"t(Error tipo=0 nivel=0 id=6 nombre="ERROR DE PÉRDIDA DE CONEXIÓN" v1="NO SE RECIBE NINGUNA TRAMA")t");
QString comentario(const char* texto)
{
    return QStringLiteral(R"(Comentario tipo=0 nivel=0 id=1 nombre="%1")").arg(QString::fromUtf8(texto));
}

// A fault record of the simulated engine control as the VCI sends it.
const QString kRegistro = QStringLiteral("C20101 21001102110        4    ");

// The simulated engine control with its two faults; `respuestas`: entries of the scripted table.
QByteArray escenario(const QJsonArray& respuestas)
{
    const QJsonObject o{
        {"vci", QJsonObject{{"voltage", "0C 35"}}},
        {"connection", QJsonObject{}},
        {"faults", QJsonObject{{"records", QJsonArray{QJsonObject{{"component", 20101},
                                                                  {"type", 21001},
                                                                  {"present", 1},
                                                                  {"kind", 2},
                                                                  {"code", "110"},
                                                                  {"fmi", "4"}},
                                                      QJsonObject{{"component", 20103},
                                                                  {"type", 21002},
                                                                  {"present", 1},
                                                                  {"kind", 2},
                                                                  {"code", "100"},
                                                                  {"fmi", "0"},
                                                                  {"values", QJsonArray{"6.5"}}}}}}},
        {"replies", respuestas},
    };
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QJsonObject entrada(const QString& peticion, const QJsonArray& respuesta, bool pasar = false)
{
    QJsonObject e{{"request", peticion}, {"times", 1}, {"reply", respuesta}};
    if (pasar)
        e["then"] = "pass";
    return e;
}

// The fault read's action frame: reference 0, the multiplexer code, the action, no parent, no demo.
const QString kTramaLectura = QStringLiteral("000000003000300000");

class Control {
public:
    explicit Control(const QByteArray& esc) : c(esc) {}

    bool desconectado() { return c.desconectado(); }
    int32_t errorMostrado() const { return c.errorMostrado(); }
    bool conectar() { return c.conectarSistema(kMux); }
    // The fault read of the connected engine control until the list is complete, the read left its state
    // or an error is shown; the list as it stood then.
    bool leerFallos(std::vector<TErrorDiagnosisPtr>& lista, int64_t limiteMs = 200000)
    {
        TAccionPtr a = accionDAO() ? accionDAO()->getAccionByCodigo(kLectura) : nullptr;
        if (!a)
            return false;
        a->settingDiagnosis(true, true, false);
        c.f().setAccion(a);
        if (c.f().realizarAccion(kLectura) != 1)
            return false;
        const bool fin = c.hasta(
            [&] {
                return c.d().checkRecibir == 5 || c.g().getEstadoCOM() != ecDIAGNOSIS || errorMostrado() != 0;
            },
            limiteMs);
        lista = c.d().errores_Diagnosis;
        if (c.g().getEstadoCOM() == ecDIAGNOSIS && !desconectado()) {
            c.f().validar();
            c.hasta([&] { return c.g().getEstadoCOM() != ecDIAGNOSIS; });
        }
        return fin;
    }
    // The components of a fault list.
    static std::vector<int32_t> componentes(const std::vector<TErrorDiagnosisPtr>& lista)
    {
        std::vector<int32_t> r;
        for (const TErrorDiagnosisPtr& e : lista)
            r.push_back(e && e->getComponente() ? e->getComponente()->getId() : -1);
        return r;
    }
    // The trace's error and comment lines since `desde`.
    QStringList errores(qsizetype desde) const
    {
        QStringList r;
        for (const QString& l : c.traza().mid(desde))
            if (l.startsWith(QLatin1String("Error ")) || l.startsWith(QLatin1String("Comentario ")))
                r << l;
        return r;
    }

    Facade c;
    SeleccionPrueba seleccion;
};

} // namespace hostiles

using namespace hostiles;

// Each hostile frame in place of the VCI's answer to a request of a fault read. A malformed fault record
// (a letter in its presence digit) and one too long for the reader become the record "not available" at
// the read's watch, and the read goes on with the next record; a malformed frame of the read's start (a
// letter in the message id, in the fault count) ends the read at once as a lost link, error 6. Never
// the 120 s of the read's wait, and no wait is left running.
TEST(TramasHostiles, EachHostileFrameOfAFaultReadEndsWithinItsBoundAndTheNextReadWorks)
{
    // The id of the "not available" message in the demo data.
    constexpr int32_t noDisponible = 1511;
    struct Caso {
        const char* nombre;
        QString peticion;
        QJsonArray respuesta;
        int32_t error;
        // From the request the frame answers to the end, on the clock.
        int64_t bound;
        QStringList traza;
        std::vector<int32_t> lista;
    };
    const std::vector<Caso> casos = {
        {"presence digit",
         "NEXT",
         {QStringLiteral("C20101 21001X02110        4    ")},
         0,
         kVigilancia,
         {comentario("TRAMAS DESCARTADAS (CAMPO NO VÁLIDO): 1")},
         {noDisponible, 20101}},
        {"1 001 bytes",
         "NEXT",
         {kRegistro.leftJustified(1000, QLatin1Char(' '))},
         0,
         kVigilancia,
         {comentario("TRAMAS DESCARTADAS (DEMASIADO LARGAS): 1")},
         {noDisponible, 20101}},
        {"message id",
         kTramaLectura,
         {"I01x02"},
         6,
         kTick,
         {comentario("TRAMAS DESCARTADAS (CAMPO NO VÁLIDO): 1"), kError6},
         {}},
        {"fault count",
         kTramaLectura,
         {"I01502", "V00AX"},
         6,
         kTick,
         {comentario("TRAMAS DESCARTADAS (CAMPO NO VÁLIDO): 1"), kError6},
         {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Control x(escenario({entrada(caso.peticion, caso.respuesta)}));
        ASSERT_EQ(consultasMedidasCOM().obtenerIdMensaje(QLatin1String(TGestionTramas::kMensajeNoDisponible)),
                  noDisponible);
        ASSERT_TRUE(x.conectar());
        const qsizetype trazaAntes = x.c.traza().size();
        x.c.olvidar();
        std::vector<TErrorDiagnosisPtr> lista;
        ASSERT_TRUE(x.leerFallos(lista));
        const std::vector<int64_t> peticiones = x.c.momentosDe(caso.peticion.toLatin1());
        ASSERT_FALSE(peticiones.empty());
        // The end: the error shown, or the complete list.
        const int64_t fin = x.c.reloj().ms();
        EXPECT_EQ(x.errorMostrado(), caso.error);
        EXPECT_EQ(x.errores(trazaAntes), caso.traza);
        if (caso.error == 0) {
            EXPECT_EQ(Control::componentes(lista), caso.lista);
            // The second record follows the first at once: the end is the watch's tick.
            const int64_t desde = peticiones.front();
            EXPECT_GE(x.c.momentosDe("NEXT").back() - desde, caso.bound - kTick);
            EXPECT_LE(x.c.momentosDe("NEXT").back() - desde, caso.bound + kTick);
        } else {
            EXPECT_TRUE(x.desconectado());
            EXPECT_LE(fin - peticiones.front(), 60000); // the error ended the wait, not its 60 s
        }
        EXPECT_FALSE(x.c.espera().mostrandoEspera());

        // A new fault read writes its frames and reads both faults of the unit.
        x.c.olvidar();
        if (x.desconectado()) {
            ASSERT_TRUE(x.conectar());
        }
        const size_t nexts = x.c.momentosDe("NEXT").size();
        ASSERT_TRUE(x.leerFallos(lista));
        EXPECT_EQ(x.errorMostrado(), 0);
        EXPECT_EQ(x.c.momentosDe("NEXT").size(), nexts + 2);
        EXPECT_EQ(Control::componentes(lista), (std::vector<int32_t>{20101, 20103}));
    }
}

// Frames that belong to no running process, on an idle connection: a fault record before the voltage
// reply changes no fault list and sends no "NEXT"; a voltage reply without its two bytes is no voltage
// (the request's bound ends it with -6, and the link with it).
TEST(TramasHostiles, AStrayFaultRecordAndAShortVoltageReplyAreNoAnswer)
{
    {
        Control x(escenario({entrada("VOLT", {kRegistro}, true)}));
        ASSERT_TRUE(x.conectar());
        const qsizetype trazaAntes = x.c.traza().size();
        uint8_t v1 = 0, v2 = 0;
        EXPECT_EQ(x.c.f().obtenerVoltaje(v1, v2), 1);
        EXPECT_EQ(v1, 0x0C);
        EXPECT_EQ(v2, 0x35);
        EXPECT_TRUE(x.c.d().errores_Diagnosis.empty());
        EXPECT_TRUE(x.c.momentosDe("NEXT").empty());
        EXPECT_EQ(x.errores(trazaAntes),
                  QStringList{comentario("TRAMAS DESCARTADAS (FUERA DE UNA LECTURA DE ERRORES): 1")});
    }

    Control corta(escenario({entrada("VOLT", {QStringLiteral("VOLT\x0C")})}));
    ASSERT_TRUE(corta.conectar());
    const int64_t inicio = corta.c.reloj().ms();
    uint8_t v1 = 0, v2 = 0;
    EXPECT_EQ(corta.c.f().obtenerVoltaje(v1, v2), -6);
    EXPECT_EQ(v1, 0);
    EXPECT_GE(corta.c.reloj().ms() - inicio, 60000);
    EXPECT_LE(corta.c.reloj().ms() - inicio, 60000 + kTick);
    EXPECT_TRUE(corta.desconectado());
    EXPECT_EQ(corta.errorMostrado(), 0);
}

// A forced disconnection with nothing open sends nothing and leaves the control where the next
// identification starts.
TEST(TramasHostiles, AForcedDisconnectionWithNothingOpenLeavesTheControlReadyToIdentify)
{
    Control x(escenario({}));
    EXPECT_EQ(x.c.f().peticiones().forzarDesconectar(), -1);
    EXPECT_EQ(x.c.g().getEstadoCOM(), ecINICIAL);
    EXPECT_TRUE(x.c.tramas().isEmpty());
    EXPECT_EQ(x.errorMostrado(), 0);
    ASSERT_EQ(x.c.f().identificarDispositivo(), 1);
    ASSERT_TRUE(x.c.hasta([&] { return x.desconectado(); }));
    EXPECT_EQ(x.errorMostrado(), 0);
    EXPECT_TRUE(x.c.tramas().contains(Facade::tx("OKDESCON")));
}

// A frame the line damaged (a bad escape) before a fault record: dropped by the line, traced on the next
// tick with its count; the read goes on as if it had not come.
TEST(TramasHostiles, AFrameDamagedOnTheLineIsTracedWithItsCount)
{
    const QJsonObject danada{
        {"request", "NEXT"}, {"times", 1}, {"mode", "corrupt"}, {"corrupt", "escape"}, {"then", "pass"}};
    Control x(escenario({danada}));
    ASSERT_TRUE(x.conectar());
    const qsizetype trazaAntes = x.c.traza().size();
    x.c.olvidar();
    std::vector<TErrorDiagnosisPtr> lista;
    ASSERT_TRUE(x.leerFallos(lista));
    EXPECT_EQ(x.errorMostrado(), 0);
    EXPECT_EQ(Control::componentes(lista), (std::vector<int32_t>{20101, 20103}));
    EXPECT_EQ(x.errores(trazaAntes), QStringList{comentario("TRAMAS DESCARTADAS (DAÑADAS EN LA LÍNEA): 1")});
}
