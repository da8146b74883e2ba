// The system overview end to end: the facade's systemOverview for each control unit of a vehicle, on a
// link the overview keeps open, against korvex-vci-sim on a pseudo-terminal; the requests the simulated
// VCI received are compared whole.
#include "catalogue/queries/Unit_DenominacionComercialDAO.h"
#include "communication/states/GestionSystemOverview.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/ErrorDiagnosis.h"
#include "foundation/types/OpcionError.h"
#include "foundation/types/Sistema.h"

#include "ClasicoPrueba.h"

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// Six control units, faults in three: the engine control identified by its reference (content variant
// sent), the transmission on its second parameter (the first fails, a duplicate is tried once), the
// ABS with an unknown reference (its default firmware variant), the body controller on the third option
// of the VCI's menu, the trailer EBS reporting itself unknown, the generic J1708 engine without faults.
const char* kEscenario = R"({"port": "USB", "setup": "ok", "tester": "TOK", "overview": {
  "units": [
    { "reference": 1221, "parameters": {"00003": "ok"}, "ecuReference": "EC-1002-A",
      "faults": [ {"component": 20101, "type": 21001, "code": "110", "fmi": "4"},
                  {"component": 20103, "type": 21002, "code": "100", "fmi": "0", "values": ["6.5"]} ] },
    { "reference": 1408, "parameters": {"00001": "error", "00002": "ok"} },
    { "reference": 1418, "parameters": {"00004": "ok"}, "ecuReference": "ABS4-0000",
      "faults": [ {"component": 20201, "type": 21101, "code": "1", "fmi": "2"} ] },
    { "reference": 1446, "parameters": {"00005": "menu"}, "option": 3 },
    { "reference": 1512, "parameters": {"00006": "unknown"},
      "faults": [ {"component": 20202, "type": 21102, "code": "2", "fmi": "5", "values": ["4"]} ] },
    { "reference": 1100, "parameters": {"00007": "ok"} } ] }})";

struct Unidad {
    int32_t denComercial;
    QStringList parametros;
    int32_t resultado;
    bool varianteContenido;
    QString parametroUsado;
    QList<int32_t> componentes;
    QList<QByteArray> peticiones;
};

QList<QByteArray> sinTesterSystemOverview(const QList<QByteArray>& l)
{
    QList<QByteArray> r;
    for (const QByteArray& t : l)
        if (t != "T")
            r << t;
    return r;
}

} // namespace

TEST(GestionSystemOverview, SeisUnidadesConErroresEnTres)
{
    ClasicoConSimulador c(kEscenario);
    // The link the overview works on is open (the overview screen opens it).
    ASSERT_EQ(c.g().iniciarConexion(3, false), 1);
    c.olvidar();
    const Unidad unidades[] = {
        {50001, {"00003"}, 1, true, "00003", {20101, 20103},
         {"122100003000000000", "VRT0000000001000000000100200500,01", "122100003000300000", "NEXT", "NEXT",
          "DISCONNECT00"}},
        {50002, {"00001", "00001", "00002"}, 1, false, "00002", {},
         {"140800001000000000", "DISCONNECT00", "140800002000000000", "140800002000300000", "DISCONNECT00"}},
        {50003, {"00004"}, 2, false, "00004", {20201},
         {"141800004000000000", "VRTFFF000000000000000000100020B", "141800004000300000", "NEXT", "DISCONNECT10"}},
        {50004, {"00005"}, 1, false, "00005", {},
         {"144600005000000000", "OPC01", "DISCONNECT00", "144600005000000000", "OPC02", "DISCONNECT00",
          "144600005000000000", "OPC03", "144600005000300000", "DISCONNECT00"}},
        {50061, {"00006"}, 2, false, "00006", {20202},
         {"151200006000000000", "VAL", "151200006000300000", "NEXT", "DISCONNECT01"}},
        {50073, {"00007"}, 1, false, "00007", {}, {"110000007000000000", "110000007000300000", "DISCONNECT00"}},
    };
    qsizetype desde = 0;
    for (const Unidad& u : unidades) {
        SCOPED_TRACE(u.denComercial);
        const TDenominacionComercialPtr dc = TDenominacionComercialDAO::getDenComercialById(u.denComercial);
        ASSERT_TRUE(dc);
        TListaPtr errores;
        bool varianteContenido = false;
        const int64_t inicio = c.reloj().ms();
        EXPECT_EQ(c.f().systemOverview(dc, u.parametros, errores, varianteContenido), u.resultado);
        const int64_t duracion = c.reloj().ms() - inicio;
        EXPECT_EQ(varianteContenido, u.varianteContenido);
        EXPECT_EQ(dc->getParametroMultiplexorOverview(), u.parametroUsado);
        QList<int32_t> componentes;
        for (int32_t i = 0; errores && i < errores->numElementos(); ++i) {
            const auto e = errores->getElemento<TErrorDiagnosis>(i);
            componentes << (e && e->getComponente() ? e->getComponente()->getId() : -1);
        }
        EXPECT_EQ(componentes, u.componentes);
        const QList<QByteArray> todas = sinTesterSystemOverview(c.recibidas());
        EXPECT_EQ(todas.mid(desde), u.peticiones);
        // The diagnosis time of the connected unit (5 s), then the reset time (2 s) after every disconnect;
        // each disconnect answered at once, so no 3-second disconnect wait ran out.
        int64_t desconexiones = 0;
        for (const QByteArray& p : todas.mid(desde))
            desconexiones += p.startsWith("DISCONNECT") ? 1 : 0;
        EXPECT_GE(duracion, 5000 + 2000 * desconexiones);
        EXPECT_LT(duracion, 5000 + 2000 * desconexiones + 3000);
        desde = todas.size();
        // Between two systems the link stays open and no communication state runs.
        EXPECT_EQ(c.g().getEstado_Conexion(), NO_CONECTADO);
    }
    EXPECT_EQ(c.llamadas().filter("gestionarErrorComunicacion"), QStringList{});
}

// The bounds of one system: a fault count of 0 is a fault list read, empty; a fault query without an
// answer ends after 120 s with -1 (the connected unit is still disconnected); a connection request
// without an answer on a live link ends after the overview's own 60 s with -6, a silent VCI at the
// manager's 50 silent ticks with -6; neither is disconnected.
TEST(GestionSystemOverview, LimitesDeUnSistema)
{
    struct Caso {
        const char* nombre;
        const char* parametro;
        const char* consulta;
        const char* tester;
        int32_t resultado;
        bool lista;
        QList<QByteArray> peticiones;
        int64_t desdeMs;
        int64_t hastaMs;
    };
    const QList<QByteArray> completas = {"140800002000000000", "140800002000300000", "DISCONNECT00"};
    const Caso casos[] = {
        {"fault count 0", "ok", "zero", R"("TOK")", 1, true, completas, 7000, 10000},
        {"fault query unanswered", "ok", "silence", R"("TOK")", -1, false, completas, 127000, 130000},
        {"connection unanswered", "silence", "normal", R"("TOK")", -6, false, {"140800002000000000"}, 60000, 61000},
        {"silent VCI", "silence", "normal", "null", -6, false, {"140800002000000000"}, 3900, 8000},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ClasicoConSimulador c(QStringLiteral(R"({"port": "USB", "setup": "ok", "tester": %1, "overview": {"units": [
            { "reference": 1408, "parameters": {"00002": "%2"}, "query": "%3" } ] }})")
                                  .arg(caso.tester, caso.parametro, caso.consulta)
                                  .toLatin1());
        ASSERT_EQ(c.g().iniciarConexion(3, false), 1);
        const TDenominacionComercialPtr dc = TDenominacionComercialDAO::getDenComercialById(50002);
        ASSERT_TRUE(dc);
        TListaPtr errores;
        bool varianteContenido = false;
        const int64_t inicio = c.reloj().ms();
        EXPECT_EQ(c.f().systemOverview(dc, {"00002"}, errores, varianteContenido), caso.resultado);
        const int64_t duracion = c.reloj().ms() - inicio;
        EXPECT_EQ(errores != nullptr, caso.lista);
        EXPECT_EQ(errores ? errores->numElementos() : 0, 0);
        EXPECT_EQ(sinTesterSystemOverview(c.recibidas()), caso.peticiones);
        EXPECT_GE(duracion, caso.desdeMs);
        EXPECT_LT(duracion, caso.hastaMs);
    }
}
