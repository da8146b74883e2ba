// The system-overview grid filled as a scan fills it: the demo installation's trade names taken through
// the selection manager, each system's faults read by the facade's system overview from korvex-vci-sim on
// a pseudo-terminal, and every group, system and fault listed one by one as its result comes.
#include "ApoyoOverview.h"

#include "catalogue/queries/Unit_TipoSistemaDAO.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/ErrorDiagnosis.h"
#include "foundation/types/Sistema.h"
#include "foundation/types/TipoSistema.h"

#include "communication/ClasicoPrueba.h"

#include <algorithm>
#include <map>

using namespace korvex;
using namespace korvex::test;

namespace {

// Five control units: faults in three of them, the others without.
const char* kEscenario = R"({"port": "USB", "setup": "ok", "tester": "TOK", "overview": {
  "units": [
    { "reference": 1221, "parameters": {"00003": "ok"}, "ecuReference": "EC-1002-A",
      "faults": [ {"component": 20101, "type": 21001, "code": "110", "fmi": "4"},
                  {"component": 20103, "type": 21002, "code": "100", "fmi": "0", "values": ["6.5"]} ] },
    { "reference": 1408, "parameters": {"00002": "ok"} },
    { "reference": 1418, "parameters": {"00004": "ok"},
      "faults": [ {"component": 20201, "type": 21101, "code": "1", "fmi": "2"} ] },
    { "reference": 1512, "parameters": {"00006": "ok"},
      "faults": [ {"component": 20202, "type": 21102, "code": "2", "fmi": "5", "values": ["4"]} ] },
    { "reference": 1100, "parameters": {"00007": "ok"} } ] }})";

// faltas is the number of faults the scenario gives the unit with this parameter, so the table and
// the scenario must be changed together. The counts add up to 4, and the two units with 0 give one
// message line each: the totals checked at the end.
struct Unidad {
    int32_t denComercial;
    QString parametro;
    int faltas;
};
const Unidad kUnidades[] = {{50001, "00003", 2}, {50002, "00002", 0}, {50003, "00004", 1},
                            {50061, "00006", 1}, {50073, "00007", 0}};

} // namespace

TEST(OverviewEscaneo, LaRejillaSeLlenaComoElEscaneo)
{
    ClasicoConSimulador c(kEscenario);
    ASSERT_EQ(c.g().iniciarConexion(3, false), 1);
    VentanaGrid v(QSize(760, 520));
    TListGridSimpleOverviewSimple& g = *v.grid;
    disponerComoPantalla(g);
    g.borrarObjetos();
    std::map<int32_t, TObjetoGridSimplePtr> grupos;
    QStringList sistemasEsperados;
    int faltasListadas = 0;
    for (const Unidad& u : kUnidades) {
        SCOPED_TRACE(u.denComercial);
        const TDenominacionComercialPtr dc = gestionSeleccion()->obtenerDenComercialById(u.denComercial);
        ASSERT_TRUE(dc && dc->getSistema());
        TListaPtr errores;
        bool variante = false;
        ASSERT_GE(c.f().systemOverview(dc, {u.parametro}, errores, variante), 1);
        // The group of the system's type, created when its first system comes.
        const int32_t tipo = dc->getSistema()->getIdTipoSistema();
        // A reference into the map: a type not seen before gets an empty pointer, and the
        // assignment below stores the new group for later systems of the same type. The local name
        // hides the helper function grupo, which cannot be called in this scope.
        TObjetoGridSimplePtr& grupo = grupos[tipo];
        if (!grupo) {
            const TTipoSistemaPtr t = TTipoSistemaDAO::getTipoSistemaById(tipo);
            grupo = std::make_shared<TObjetoGridSimple>(1, t ? t->getNombre() : QString::number(tipo));
            grupo->addValor(QString());
            g.anadirObjeto(grupo, true);
            g.updateObjetosTopRow(grupo);
        }
        auto sistema = std::make_shared<TObjetoGridSimple>(2, dc->getNombre());
        sistema->addValor(QString());
        sistema->setObjeto(dc);
        grupo->addChild(sistema);
        // The group's row is looked up anew each time, because a system listed under an earlier
        // group pushes the later groups down.
        g.cambiarEstadoObjectoSeleccionadoNewDinamico(indice(g, grupo), sistema, false);
        sistemasEsperados << dc->getNombre();
        // A null list counts as no faults, so a null and an empty list both lead to the message
        // line.
        const int numErrores = errores ? errores->numElementos() : 0;
        EXPECT_EQ(numErrores, u.faltas);
        if (numErrores == 0)
            mensaje(g, sistema, QStringLiteral("No se han encontrado errores en este sistema"));
        for (int i = 0; i < numErrores; ++i) {
            const auto e = errores->getElemento<TErrorDiagnosis>(i);
            ASSERT_TRUE(e);
            // The texts go in column order: code, description, presence, occurrence. Their number
            // also tells a fault from a message line in the count below, as both have the id 3 but
            // a message has a single text.
            auto fila = std::make_shared<TObjetoGridSimple>(3, e->getCodigoError());
            fila->addValor(e->getText().trimmed());
            fila->addValor(QString::number(e->getPresencia()));
            fila->addValor(e->getOcurrencia());
            fila->setObjeto(e);
            sistema->addChild(fila);
            g.cambiarEstadoObjectoSeleccionadoNewDinamico(indice(g, sistema), fila, false);
            ++faltasListadas;
        }
        QApplication::processEvents();
    }
    // Every system under its type's group, each followed by its faults or its message line.
    QStringList sistemas;
    int faltas = 0, mensajes = 0;
    for (int i = 0; i < g.countObjetos(); ++i) {
        const TObjetoGridSimplePtr o = g.getObjeto(i);
        // The id fixes the depth: 1 is a group at level 0, 2 a system at level 1, and 3 a fault or
        // message at level 2.
        EXPECT_EQ(o->nivel, o->getId() == 1 ? 0 : (o->getId() == 2 ? 1 : 2)) << i;
        if (o->getId() == 2)
            sistemas << o->getValor(0);
        if (o->getId() == 3) {
            EXPECT_EQ(o->getParent()->getId(), 2) << i;
            (o->textos.size() > 1 ? faltas : mensajes) += 1;
        }
    }
    // Systems stand under their type's group, not in the order of the scan, so both lists are
    // sorted before they are compared.
    std::sort(sistemas.begin(), sistemas.end());
    std::sort(sistemasEsperados.begin(), sistemasEsperados.end());
    EXPECT_EQ(sistemas, sistemasEsperados);
    EXPECT_EQ(faltas, 4);
    EXPECT_EQ(faltasListadas, 4);
    EXPECT_EQ(mensajes, 2);
    // One row per group, plus 5 systems, 4 faults and 2 messages. The number of groups depends on
    // the types found in the catalogue, so it is taken from the map.
    EXPECT_EQ(g.countObjetos(), int(grupos.size()) + 5 + 4 + 2);
    // The selected fault's object is the fault read.
    g.setItemIndex(2);
    // Row 0 is the first group, row 1 the first system and row 2 its first fault, as the first
    // unit has two. This grid has no header row, so ItemIndex can be given to getObjeto as it is.
    const TObjetoGridSimplePtr elegido = g.getObjeto(g.ItemIndex());
    ASSERT_TRUE(elegido);
    EXPECT_TRUE(elegido->getObjeto());
    const QImage img = pintar(g);
    ASSERT_TRUE(img.save(carpetaPantallasGrids() + "overview-scan.png"));
}
