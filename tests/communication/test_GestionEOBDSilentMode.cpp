// The silent EOBD session end to end: the request builder opens it and starts its actions, the state
// object answers the VCI by itself, against korvex-vci-sim on a pseudo-terminal; the requests the
// simulated VCI received are compared whole.
#include "catalogue/queries/Unit_SistemaDAO.h"
#include "communication/requests/GestionPeticiones.h"
#include "communication/states/GestionEOBDSilentMode.h"
#include "foundation/types/Dispositivo.h"

#include "ClasicoPrueba.h"

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// The vehicle: the VCI's start-up, the control unit's connection, the OBD protocol 6, the present
// actions of the EOBD group, `tramas` value frames (speed 81, 82, ...) for a value action and, for the
// fault action 1028, two faults, one of them with an 11-character component type.
QByteArray escenarioEOBDSilentMode(int32_t tramas = 6, const char* inyeccionEOBD = "none", const char* inyeccionFallos = "none")
{
    return QStringLiteral(R"({"port": "USB", "setup": "ok", "tester": "TOK", "vci": {}, "connection": {},
      "faults": {"read": 1028, "inject": "%3", "records": [
        {"component": 20101, "type": 21001, "kind": 2, "code": "110", "fmi": "4", "values": ["3"]},
        {"component": 20103, "type": 21002, "kind": 1, "code": "SPN-0000100", "fmi": "0"}]},
      "eobd": {"protocol": 6, "group": 950, "actions": ["1028", "0951"], "valueMessage": 1520,
               "values": ["8%n"], "valueFrames": %1, "inject": "%2"}})")
        .arg(tramas)
        .arg(inyeccionEOBD, inyeccionFallos)
        .toLatin1();
}

TGestionEOBDSilentMode& eobd(ClasicoConSimulador& c)
{
    return dynamic_cast<TGestionEOBDSilentMode&>(*c.g().objetoEstado(ecEOBD));
}

QList<QByteArray> sinTester(QList<QByteArray> l)
{
    l.removeAll("T");
    return l;
}

// The requests of the session up to the protocol, on the OBD system (reference 1103) without a
// multiplexer code (the INIT's tail is the enciphered date).
const QList<QByteArray> kArranqueEOBDSilentMode = {"INIT", "110300000000000000", "PROTOCOL", "110300000095000000"};

// Opens the session on the OBD system and waits until the protocol was handed over.
void abrir(ClasicoConSimulador& c)
{
    c.seleccion().seleccionarSistema(TSistemaDAO::getSistemaById(3104));
    ASSERT_EQ(c.f().peticiones().activarEOBDSilentMode(), 1);
    ASSERT_TRUE(c.reloj().hasta([&] { return eobd(c).protocoloEntregado() != -1; }));
}

} // namespace

// Connected, the protocol from "P6", the values of the sixth value frame, the faults with their types
// padded to 11 characters, and the end with "OKDESCON"; then a second session in the same process asks
// for the protocol again.
TEST(GestionEOBDSilentMode, SesionCompleta)
{
    ClasicoConSimulador c(escenarioEOBDSilentMode());
    abrir(c);
    EXPECT_EQ(eobd(c).protocoloEntregado(), 6);
    EXPECT_EQ(c.hub()->getDispositivo()->getFW(), "3.10");
    QList<QByteArray> r = sinTester(c.recibidas());
    ASSERT_EQ(r.size(), 4);
    EXPECT_TRUE(r[0].startsWith("INIT"));
    r[0] = "INIT";
    EXPECT_EQ(r, kArranqueEOBDSilentMode);

    // The values: five frames pass, the sixth is collected and ends the action.
    EXPECT_EQ(c.f().peticiones().realizarAccionEOBDSilentMode(951), 1);
    ASSERT_TRUE(c.reloj().hasta([&] { return !eobd(c).valoresEntregados().isEmpty(); }));
    EXPECT_EQ(eobd(c).valoresEntregados(), QStringList{"86"});
    EXPECT_FALSE(eobd(c).getCheckAction());
    EXPECT_EQ(sinTester(c.recibidas()).mid(4), (QList<QByteArray>{"110300000095100000", "STOP", "VAL"}));

    // The faults.
    EXPECT_EQ(c.f().peticiones().realizarAccionEOBDSilentMode(1028), 1);
    ASSERT_TRUE(c.reloj().hasta([&] { return eobd(c).numErroresEntregado() != -1; }));
    EXPECT_EQ(eobd(c).numErroresEntregado(), 2);
    EXPECT_EQ(eobd(c).textoErroresEntregado(), "        110SPN-0000100");
    EXPECT_EQ(sinTester(c.recibidas()).mid(7), (QList<QByteArray>{"110300000102800000", "NEXT", "NEXT"}));

    // The end: the connection closed, the results and the object cleared.
    EXPECT_EQ(c.f().peticiones().finEOBDSilentMode(), 1);
    ASSERT_TRUE(c.reloj().hasta([&] { return c.g().getEstado_Conexion() == NO_CONECTADO; }));
    EXPECT_EQ(c.g().getEstadoCOM(), ecINICIAL);
    EXPECT_EQ(eobd(c).protocoloEntregado(), -1);
    EXPECT_EQ(eobd(c).numErroresEntregado(), -1);
    EXPECT_TRUE(eobd(c).valoresEntregados().isEmpty());
    EXPECT_FALSE(eobd(c).getCheckConnect());
    EXPECT_EQ(sinTester(c.recibidas()).mid(10), QList<QByteArray>{"DESCON"});

    // A new session starts again with the protocol request.
    abrir(c);
    r = sinTester(c.recibidas()).mid(11);
    ASSERT_EQ(r.size(), 4);
    r[0] = r[0].left(4);
    EXPECT_EQ(r, kArranqueEOBDSilentMode);
    EXPECT_EQ(c.llamadas().filter("gestionarErrorComunicacion"), QStringList{});
}

// The fifth value frame does not collect; the sixth does, and the seventh is not waited for.
TEST(GestionEOBDSilentMode, LosValoresSonLosDeLaSextaTrama)
{
    struct Caso {
        int32_t tramas;
        QList<QByteArray> peticiones;
        QStringList valores;
        int32_t contador;
    };
    const Caso casos[] = {
        {5, {"110300000095100000"}, {}, 5},
        {6, {"110300000095100000", "STOP", "VAL"}, {"86"}, 0},
        {7, {"110300000095100000", "STOP", "VAL"}, {"86"}, 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tramas);
        ClasicoConSimulador c(escenarioEOBDSilentMode(caso.tramas));
        abrir(c);
        EXPECT_EQ(c.f().peticiones().realizarAccionEOBDSilentMode(951), 1);
        // Every frame the VCI sent has been handled once the line is quiet and the queue empty.
        c.reloj().pasar(3000);
        EXPECT_EQ(sinTester(c.recibidas()).mid(4), caso.peticiones);
        EXPECT_EQ(eobd(c).valoresEntregados(), caso.valores);
        EXPECT_EQ(eobd(c).getContValores(), caso.contador);
    }
}

// An error frame raises error 4 and resets the object; a fault memory without faults answers "VAL" and
// hands over an empty fault list.
TEST(GestionEOBDSilentMode, ErrorYMemoriaSinFallos)
{
    {
        ClasicoConSimulador c(escenarioEOBDSilentMode(6, "error"));
        c.seleccion().seleccionarSistema(TSistemaDAO::getSistemaById(3104));
        ASSERT_EQ(c.f().peticiones().activarEOBDSilentMode(), 1);
        ASSERT_TRUE(c.reloj().hasta([&] { return !c.llamadas().filter("gestionarErrorComunicacion").isEmpty(); }));
        EXPECT_EQ(c.llamadas().filter("gestionarErrorComunicacion"), QStringList{"gestionarErrorComunicacion(4)"});
        EXPECT_FALSE(eobd(c).getCheckConnect());
        EXPECT_EQ(eobd(c).protocoloEntregado(), -1);
    }
    ClasicoConSimulador c(escenarioEOBDSilentMode(6, "none", "noerror"));
    abrir(c);
    EXPECT_EQ(c.f().peticiones().realizarAccionEOBDSilentMode(1028), 1);
    ASSERT_TRUE(c.reloj().hasta([&] { return eobd(c).numErroresEntregado() != -1; }));
    EXPECT_EQ(eobd(c).numErroresEntregado(), 0);
    EXPECT_EQ(eobd(c).textoErroresEntregado(), QString());
    EXPECT_EQ(c.f().getNumErroresDiagnosis(), 0);
    c.reloj().pasar(500);
    EXPECT_EQ(sinTester(c.recibidas()).mid(4), (QList<QByteArray>{"110300000102800000", "VAL"}));
}
