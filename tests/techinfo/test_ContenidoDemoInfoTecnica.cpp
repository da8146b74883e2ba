// The technical content of the demo installation, read as the screens read it: the ABS's technical
// data and components on the H500, and the technical data of its engine, in English and Spanish.
#include "FixtureInfoTecnica.h"
#include "common/ImpresionQt.h"

#include "foundation/types/ImagenInfo.h"
#include "techinfo/data/LineaAyuda.h"
#include "techinfo/data/TipoDatoTecnico.h"
#include "techinfo/data/Unit_ComponenteDAO.h"
#include "techinfo/data/Unit_DatoTecnicoDAO.h"

#include <gtest/gtest.h>

using namespace korvex;

namespace {

// Types, their sections and items, one line each, indented by level; an item as
// "name = value [info] (header, highlighted, picture, procedure, parent, value colour)".
QStringList arbolDatosDemo(const TListaPtr& tipos)
{
    // A null list of types, sections or items adds no lines, so a failed read shows up as a
    // difference from the expected text and not as a crash. The elements inside a list are used
    // unchecked.
    QStringList r;
    for (int32_t i = 0; tipos && i < tipos->numElementos(); ++i) {
        const auto tipo = tipos->getElemento<TTipoDatoTecnico>(i);
        r << tipo->getNombre();
        const TListaPtr secciones = tipo->getSecciones();
        for (int32_t j = 0; secciones && j < secciones->numElementos(); ++j) {
            const auto seccion = secciones->getElemento<TSeccion>(j);
            r << "  " + seccion->getNombre();
            const TListaPtr datos = seccion->getDatosTecnicos();
            for (int32_t k = 0; datos && k < datos->numElementos(); ++k) {
                const auto d = datos->getElemento<TDatoTecnico>(k);
                // The order of the tests below is the order of the marks in the expected text;
                // moving one breaks items with two marks, such as "(highlighted,
                // techinfo/coolant_circuit.png)".
                QStringList marcas;
                if (d->getCabecera())
                    marcas << "header";
                if (d->getDestacado())
                    marcas << "highlighted";
                // An item without a picture can still hold a picture object with an empty path, so
                // the path is tested as well as the pointer. The procedure below gets the same
                // double test, on its name.
                if (d->getImagenDatoTecnico() && !d->getImagenDatoTecnico()->getRuta().isEmpty())
                    marcas << d->getImagenDatoTecnico()->getRuta();
                if (d->getProcedimiento() && !d->getProcedimiento()->getNombre().isEmpty())
                    marcas << d->getProcedimiento()->getNombre();
                if (d->getIdPadre() > 0)
                    marcas << "parent " + QString::number(d->getIdPadre());
                // Red is the low byte of a colour, so the "ff0000" printed here is blue. A format
                // holding the one value excluded here gets no mark.
                if (d->getFormatoDT() && d->getFormatoDT()->getColor() != 0x1FFFFFFF)
                    marcas << "colour " + QString::number(d->getFormatoDT()->getColor(), 16);
                // Separators are written even around empty texts, so an item with neither value
                // nor information reads "Front axle sensors =  [] (header)", with two spaces after
                // the equals sign.
                r << "    " + d->getNombre() + " = " + d->getValor() + " [" + d->getInfoDatoTecnico() + "] (" +
                         marcas.join(", ") + ")";
            }
        }
    }
    return r;
}

QStringList componentesDemo(const TListaPtr& lista)
{
    QStringList r;
    for (int32_t i = 0; lista && i < lista->numElementos(); ++i) {
        const auto c = lista->getElemento<TComponente>(i);
        // The two flags are joined without a separator: "10" is a component with information and
        // no location, "11" one with both, not the numbers ten and eleven.
        r << c->getNombreTotal() + " " + QString::number(c->getInfo()) + QString::number(c->getLocalizacion());
    }
    return r;
}

} // namespace

TEST(ContenidoDemoInfoTecnica, DatosTecnicosYComponentesDelAbs)
{
    test::FixtureInfoTecnica fixture{QString()};
    EXPECT_TRUE(TTipoDatoTecnicoDAO::existenTiposDatoTecnicoSistema(3003));
    // The last argument decides the depth: false reads sections and items too, while the call with
    // true at the end of this test yields the type's name alone. Line ends are compared exactly,
    // so CR LF in one information text and a lone CR in another are both part of the result.
    EXPECT_EQ(arbolDatosDemo(TTipoDatoTecnicoDAO::obtenerTiposDatoTecnicoSistema(3003, true, false)),
              QStringList({"Brake system data", "  Wheel speed sensors",
                           "    Front axle sensors =  [] (header)",
                           "    Air gap = 0.7 mm at most [Push the sensor against the pole wheel before measuring.] "
                           "(highlighted)",
                           "    Sensor resistance = 1.0 to 2.4 kOhm [Measured at 20 °C.\r\nDisconnect the sensor from "
                           "the ABS control unit first.] (techinfo/abs_sensor_gap.png)",
                           "    Sensor test =  [] (Wheel speed sensor test)", "  Air supply",
                           "    Cut-in pressure = 10.0 bar [The compressor starts to deliver below this pressure.\rCheck the "
                           "governor when it does not.] ()",
                           "  OIL FILTER", "    Torque = 25 Nm [] ()", "    Filter element =  [] ()",
                           "    Oil filter change =  [] (Wheel speed sensor test)",
                           "    Drain plug = M22 x 1.5 [Use a new sealing ring. Oil the ring before fitting.] ()",
                           "    Filter housing =  [] (techinfo/abs_sensor_gap.png)",
                           "    <b>Oil</b> cooler = <font color=\"#0000FF\">2.5 bar</font> oil pressure [] (highlighted, "
                           "techinfo/coolant_circuit.png)",
                           "  Engine oil", "    Oil grade = 10W-40 [] ()", "  Oil filter", "    Filter type = Spin-on [] ()"}));
    // The composed information read by its own id must equal what the item "Cut-in pressure"
    // carries in the tree above, lone CR included.
    EXPECT_EQ(TDatoTecnicoDAO::obtenerInfoCompuesta(5851),
              "The compressor starts to deliver below this pressure.\rCheck the governor when it does not.");
    // A child item is not indented under its parent: "With filter change" stays at item level in
    // the list and shows the relation through its parent id alone.
    EXPECT_EQ(arbolDatosDemo(TTipoDatoTecnicoDAO::obtenerTiposDatoTecnicoRelevantesMotorizacion(1, true)),
              QStringList({"Capacities", "  Engine oil", "    Oil capacity = 38 l [Value in bold blue.] (colour ff0000)",
                           "    With filter change = 40 l [] (parent 5921)", "  Coolant",
                           "    Coolant capacity = 45 l [] ()", "  Gearbox oil", "    Gearbox oil capacity = 13 l [] ()",
                           "Tightening torques", "  Cylinder head",
                           "    Head bolts = 60 Nm + 90° + 90° [] ()"}));

    // The sort compares codes as text, character by character: the cable without a code comes
    // first, and A12 precedes A2 because '1' is below '2'.
    EXPECT_EQ(componentesDemo(TComponenteDAO::obtenerComponentes(3003, 10101)),
              QStringList({"Sensor cable 10", "A12, ABS control unit 11", "A2, Modulator valve front left 00",
                           "B1, Wheel speed sensor front left 10", "X1, Connector X1 00"}));
    const TComponentePtr sensor = TComponenteDAO::obtenerComponente(5003, 10101);
    ASSERT_TRUE(sensor);
    // The count is asserted, not just expected, because the next line takes element 0 without a
    // further check.
    ASSERT_EQ(sensor->getComponenteImagenes()->numElementos(), 1);
    const auto imagen = sensor->getComponenteImagenes()->getElemento<TImagenInfo>(0);
    // The signature is "9Z" followed by the picture's id, here 5102.
    EXPECT_EQ(imagen->getFirma() + " " + imagen->getRuta(), "9Z5102 techinfo/wheel_sensor.png");
    ASSERT_TRUE(imagen->getAyudaImagen());
    EXPECT_EQ(imagen->getAyudaImagen()->getLineas()->getElemento<TLineaAyuda>(0)->getTexto(),
              "The sensor sits in a spring bush in the wheel hub.");
    EXPECT_EQ(sensor->getSecciones(), QList<int32_t>({5811}));
    // Areas are not merged by code: A12, A2, B1 and X1 appear twice because two areas carry each
    // of them. Further names of an area are joined with " / ", and both flags stay 0.
    EXPECT_EQ(componentesDemo(TComponenteDAO::obtenerRelesEsquemaElectrico(5001, 10101)),
              QStringList({"A12, ABS control unit 00", "A12, ABS control unit 00", "A2, Modulator valve front left 00",
                           "A2, Modulator valve front left 00", "B1, Wheel speed sensor front left 00",
                           "B1, Wheel speed sensor front left / Pole wheel 00", "C1, Fuse F12 sits in the cab 00",
                           "X1, Connector X1 00", "X1, Connector X1 / Sensor side / Valve side 00"}));

    // The language applies to the reads that follow, so this must stay below the English
    // expectations. Codes, flags and order come out as before; just the names change.
    fixture.idioma = 3;
    EXPECT_EQ(componentesDemo(TComponenteDAO::obtenerComponentes(3003, 10101)),
              QStringList({"Cable del sensor 10", "A12, Unidad de control ABS 11",
                           "A2, Válvula moduladora delantera izquierda 00",
                           "B1, Sensor de velocidad de rueda delantero izquierdo 10", "X1, Conector X1 00"}));
    EXPECT_EQ(arbolDatosDemo(TTipoDatoTecnicoDAO::obtenerTiposDatoTecnicoSistema(3003, true, true)),
              QStringList({"Datos del sistema de frenos"}));
}
