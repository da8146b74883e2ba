// The workshop documents and the diagnosis report document on the demo installation: the real start-up
// of the settings hub (cipher, user database, unit converter), the real selection manager on the demo
// catalogue and the control's document writer with fixed text metrics, a fixed clock and a fixed locale.
// Full documents are compared whole with golden files and drawn into golden pictures; the edge cases
// compare the document's components, written one line each, with the lines expected.
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"
#include "reports_builder/ApoyoDocumentos.h"
#include "reports_widgets/ComparacionGolden.h"

#include "catalogue/selection/EntornoCatalogo.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/log/GestionLog.h"
#include "foundation/records/GestionDatosEmpresa.h"
#include "foundation/records/Usuario.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Dispositivo.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/TipoServicio.h"
#include "foundation/units/GestionConversion.h"
#include "foundation/utils/Clock.h"
#include "reports/format/ArbolXML.h"
#include "reports/model/DocumentoXML.h"
#include "reports/reader/gXMLcom.h"
#include "reports/services/gfXML.h"
#include "reports/widgets/builder/GestionInforme.h"
#include "reports/widgets/render/DibujoPagina.h"
#include "reports/widgets/writer/gfXML.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLocale>

#include <gtest/gtest.h>

namespace korvex {
namespace informes_taller {

using informes::TGestionInforme;

// One line per component of the document's pages: its kind, line kind, edges, end of row, fill, size,
// bold and italic, text colour, indentation and identifier where it has them, then its texts.
QStringList componentes(const QByteArray& xml, bool conCabecera = false)
{
    // The document is parsed again from its bytes, so the lines show what a reader gets, with the
    // escapes already resolved. A document without a "documento" element gives an empty list,
    // which makes the block checks fail.
    const TArbolXML arbol = TArbolXML::analizar(xml);
    QStringList r;
    const TElementoXML* documento = arbol.raiz().hijo(QStringLiteral("documento"));
    if (!documento)
        return r;
    // An absent attribute and an empty one both read as empty text; where the difference matters,
    // the code below asks tieneAtributo instead.
    auto at = [](const TElementoXML& e, const char* n) {
        const QString* v = e.atributo(QLatin1String(n));
        return v ? *v : QString();
    };
    for (int p = 0; p < documento->numHijos(); ++p) {
        const TElementoXML& pagina = documento->hijo(p);
        // Each page opens with its own line, so a block of expected lines cannot match across a
        // page break unnoticed.
        r << QStringLiteral("page %1").arg(at(pagina, "orden"));
        for (int c = 0; c < pagina.numHijos(); ++c) {
            const TElementoXML& e = pagina.hijo(c);
            const QString tipo = at(e, "tipo");
            if (tipo == "5") {
                // The page header: the company block's logo size and every text of its parts.
                if (!conCabecera)
                    continue;
                QStringList textos;
                // A std::function, since the lambda has to call itself. A "texto" with children
                // adds nothing of its own, because its texts come from the "idioma" elements below
                // it; taking both would list them twice. Line breaks become "/" so that the header
                // stays on one line.
                std::function<void(const TElementoXML&)> recoger = [&](const TElementoXML& x) {
                    if (x.nombre() == "idioma" || (x.nombre() == "texto" && x.numHijos() == 0))
                        textos << QString(x.texto()).replace("\n", "/");
                    for (int i = 0; i < x.numHijos(); ++i)
                        recoger(x.hijo(i));
                };
                recoger(e);
                // The company block is expected as the first child. With no child at all the logo
                // size is written empty instead of reading through a null pointer.
                const TElementoXML* empresa = e.primerHijo();
                r << QStringLiteral("header logo %1x%2: %3")
                         .arg(empresa ? at(*empresa, "altoImagen") : QString(),
                              empresa ? at(*empresa, "anchoImagen") : QString(), textos.join('|'));
                continue;
            }
            // A space has only its height to show, so it is written short and skips the text
            // attributes below.
            if (tipo == "3") {
                r << QStringLiteral("space %1").arg(at(e, "tamEspacio"));
                continue;
            }
            QStringList textos;
            for (int t = 0; t < e.numHijos(); ++t) {
                const TElementoXML& x = e.hijo(t);
                if (x.nombre() != "texto")
                    continue;
                // A "texto" without children gives one entry, one with children gives an entry for
                // each child. Empty texts are kept, so the number of bars in a line tells the
                // number of texts: "Road test||1,0" has an empty middle one.
                if (x.numHijos() == 0)
                    textos << x.texto();
                for (int i = 0; i < x.numHijos(); ++i)
                    textos << x.hijo(i).texto();
            }
            // Kinds without a word of their own show their number, so a component of kind 6 starts
            // with "c6".
            QString linea = tipo == "1" ? QStringLiteral("text") : tipo == "4" ? QStringLiteral("picture") : "c" + tipo;
            if (e.tieneAtributo("tipoLinea"))
                linea += " k" + at(e, "tipoLinea");
            if (e.tieneAtributo("x"))
                linea += QStringLiteral(" %1-%2").arg(at(e, "x"), at(e, "y"));
            // The comparison is case-sensitive: the end of a row is marked with "TRUE" in
            // capitals, while bold and italic below are marked with "true".
            if (at(e, "bajar") == "TRUE")
                linea += " end";
            if (!at(e, "colorRelleno").isEmpty())
                linea += " fill";
            linea += " s" + at(e, "tamTexto") + " a" + at(e, "alineacionTexto");
            if (at(e, "negrita") == "true")
                linea += " b";
            if (at(e, "cursiva") == "true")
                linea += " i";
            if (!at(e, "colorFuente").isEmpty())
                linea += " colour";
            // Neutral values are left out to keep the expected lines short: an indentation of 0
            // here and an identifier of -1 below.
            if (!at(e, "sangria").isEmpty() && at(e, "sangria") != "0")
                linea += " ind" + at(e, "sangria");
            if (e.tieneAtributo("ident") && at(e, "ident") != "-1")
                linea += " #" + at(e, "ident");
            // A finished line reads, for example, "c6 k11 100-740 s10 a0 #1: O'Neill & Sons
            // Haulage": kind 6, line kind 11, edges 100 and 740, size 10, alignment 0, identifier
            // 1, then the text.
            r << linea + ": " + textos.join('|');
        }
    }
    return r;
}

// True when `bloque` stands in `lineas` as consecutive lines, each equal as a whole.
::testing::AssertionResult contieneBloque(const QStringList& lineas, const QStringList& bloque)
{
    // The sizes are signed, so a block longer than the document simply never enters the loop and
    // fails. Since the lines must follow one another, a block also proves that nothing stands
    // between them.
    for (qsizetype i = 0; i + bloque.size() <= lineas.size(); ++i)
        if (lineas.mid(i, bloque.size()) == bloque)
            return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "block\n  " << bloque.join("\n  ").toStdString() << "\nnot in\n  "
                                         << lineas.join("\n  ").toStdString();
}

// The lines as one text, for comparisons gtest prints readably.
std::string texto(const QStringList& lineas)
{
    return lineas.join('\n').toStdString();
}

// The lines that start with `prefijo`.
QStringList conPrefijo(const QStringList& lineas, const QString& prefijo)
{
    QStringList r;
    for (const QString& l : lineas)
        if (l.startsWith(prefijo))
            r << l;
    return r;
}

// The order given is the order in the list, and tests rely on it when they fetch an element by its
// position.
TListaPtr lista(std::initializer_list<TObjectPtr> elementos)
{
    auto l = std::make_shared<TLista>();
    for (const auto& e : elementos)
        l->setElemento(e);
    return l;
}

TServicioPtr servicio(int32_t id, const QString& nombre, const QString& comentario = QString())
{
    auto s = std::make_shared<TServicio>(id, nombre);
    s->setComentario(comentario);
    return s;
}

// Work done comes first and work pending second, the same order in both the parameters and the
// calls; the two lists have the same type, so the compiler would not notice a swap.
TSeccionServiciosPtr seccion(int32_t id, const QString& nombre, TListaPtr hechos, TListaPtr pendientes)
{
    auto s = std::make_shared<TSeccionServicios>(id, nombre);
    s->setListaServiciosRealizados(std::move(hechos));
    s->setListaServicios(std::move(pendientes));
    return s;
}

// The hours are a text and not a number, so a test can pass a decimal comma ("1,5"), a decimal
// point or no number at all ("n/a"). Each note piece becomes an option of its own with id 0.
TTiempoReparacionPtr tiempo(int32_t id, const QString& nombre, const QString& horas,
                            const QStringList& notas = {}, const QString& comentario = QString())
{
    auto t = std::make_shared<TTiempoReparacion>(id, nombre);
    t->setTiempo(horas);
    for (const QString& n : notas)
        t->getNota()->setElemento(std::make_shared<TOpcion>(0, n));
    t->setComentario(comentario);
    return t;
}

// Unlike the hours of a repair time, these are a number, so the decimal mark seen in the document
// comes from the writing and not from the data.
TTareaReparacionPtr tarea(int32_t id, const QString& nombre, double horas, const QString& descripcion = QString())
{
    auto t = std::make_shared<TTareaReparacion>(id, nombre);
    t->setTiempoAcum(horas);
    t->setDescripcion(descripcion);
    return t;
}

TLineaInformePtr lineaInforme(int32_t tipo, const QStringList& valores)
{
    auto l = std::make_shared<TLineaInforme>();
    l->setTipo(tipo);
    *l->getValores() = valores;
    return l;
}

// Fills what the three workshop reports share through their common base. The registration is set
// by each of them, since the setter is not spelt alike in all: setMatricule for maintenance,
// setMatricula for the other two.
void rellenarCabecera(TInformeTaller& r)
{
    // Date and time travel in one text, parted by a blank; the report head shows them in two
    // cells.
    r.setFechaCreacion("05/03/2024 10:22:31");
    r.setNombreCliente("O'Neill & Sons Haulage");
    r.setCIF("IE1234567T");
    r.setNumFactura("0000012");
    r.setDistanciaRecorrida("182400");
    r.setVIN("YV2RT40A5GB123456");
    r.setComentarios("Customer asked for the old parts.");
}

// Each test gets a fresh fixture, but the settings hub, the selection manager and the default
// locale are global. SetUp therefore puts the device, the user, the selection and the VIN switch
// into a known state, and TearDown takes down the user and the selection manager before the
// document environment ends. The report makers below build new objects on each call, so a test can
// change its copy without touching another's.
class InformesTaller : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(test::iniciarDocumentosFijos(inicio, demo.path()), 1) << inicio.error().toStdString();
        TEntornoCatalogo::usarSistema();
        iniciarGestionSeleccion(10);
        // The selection narrows step by step, type, then make, then model, and each step must
        // succeed before the next. It stands for the Halvorsen H500 vehicle that the expected
        // lines name.
        ASSERT_EQ(gestionSeleccion()->seleccionarTipoVehiculo(1), 1);
        ASSERT_EQ(gestionSeleccion()->seleccionarMarca(101), 1);
        ASSERT_EQ(gestionSeleccion()->seleccionarModelo(10101), 1);
        // These three texts come back in the page header as part number, version and serial
        // number.
        hub().setDispositivo(std::make_shared<TDispositivo>("KV-3000", "2.14.0", "VL91000000042"));
        usuario(0, 0);
        campoVIN(true);
    }
    void TearDown() override
    {
        // The hub outlives the fixture, so the user is removed here, or the next test could start
        // with this one.
        hub().guardarUsuario(nullptr);
        establecerGestionSeleccion(nullptr);
        test::terminarDocumentosFijos();
    }
    static TConfiguracion& hub() { return *TConfiguracion::instancia(); }
    // The first argument decides how the head names the user: with 5 the name follows "User:",
    // with 0 and role 2 it stands alone.
    static void usuario(int32_t red, int8_t rol)
    {
        auto u = std::make_shared<TUsuario>(red, "Marta");
        // The blank at the end is deliberate input: the expected head lines end in "Ortega"
        // without it.
        u->setApellidos("Lindqvist Ortega ");
        u->setIdRol(rol);
        hub().guardarUsuario(u);
    }
    static void campoVIN(bool visible)
    {
        // The application information is read, changed in one field and stored whole, so the other
        // settings keep their values.
        TInforAplicacion info = hub().obtenerInforAplicacion();
        info.visibleCampoVIN = visible;
        hub().getPlantillaXML()->setInforAplicacion(info);
    }
    static void compararXML(const QByteArray& escrito, const QString& nombre)
    {
        test::compararDocumentoGolden(escrito, "tests/reports_widgets/golden", nombre);
    }
    // Draws the first page and compares it with its golden picture, saved under build/screens/reports/.
    static void dibujarPrimeraPagina(const QByteArray& escrito, const QString& nombre)
    {
        TgXMLcom lector;
        lector.cargarComunicado(escrito, 1);
        // A fatal assertion only leaves this function, which is why it returns nothing. It keeps
        // the code below from asking for a first page that is not there.
        ASSERT_GE(lector.getListaPaginas()->numElementos(), 1);
        TDibujoPagina dibujo;
        dibujo.setInfoGrafic(true);
        // The same geometry as in the graph report test, so the pictures of both have the same
        // scale.
        dibujo.setGeometria({1653, 2339, 100, 100, 200, 150});
        test::compararConGolden(dibujo.dibujarPagina(*lector.getListaPaginas()->getElemento<TPaginaXML>(0),
                                                     lector.getListaPaginas()->numElementos()),
                                nombre);
    }

    // The plan is nested four deep: service type, interval, section, service. It is built from the
    // inside out, with the intervals put into the type and the type into the report at the end.
    TInformeMantenimiento mantenimiento() const
    {
        TInformeMantenimiento r;
        rellenarCabecera(r);
        r.setMatricule("1234-BCD");
        r.setMotorizacion("D13 420 hp");
        r.setCabeceraTipoServicio("Service type");
        r.setCabeceraIntervalo("Interval");
        auto intervalo = std::make_shared<TIntervalo>(1, "Every 60 000 km");
        // The first section has services done and pending, with and without comment; the second
        // has two empty lists, so one report covers both shapes of a section.
        intervalo->setSeccionesServicio(lista(
            {seccion(1, "Engine",
                     lista({servicio(1, "Change engine oil", "15W-40, 38 l"), servicio(2, "Replace oil filter")}),
                     lista({servicio(3, "Replace fuel filter", "Part on order, next visit")})),
             seccion(2, "Transmission", lista({}), lista({}))}));
        auto tipo = std::make_shared<TTipoServicio>(1, "Oil service");
        tipo->setIntervalos(lista({intervalo}));
        r.setListaTiposServicios(lista({tipo}));
        return r;
    }
    // The unit code only chooses how the times are written: the hours stored in the entries stay
    // the same for every code.
    TInformeTiemposReparacion tiemposReparacion(int32_t unidad = 0) const
    {
        TInformeTiemposReparacion r;
        rellenarCabecera(r);
        r.setMatricula("1234-BCD");
        r.setModelo("H500");
        r.setMotorizacion("D13 420 hp");
        r.setTipoUnidadTReparacion(unidad);
        // A given text and not a sum made here: 1.5 and 2 hours make 3.5, and the third entry,
        // with time 0, adds nothing.
        r.setTiempoTotal("3.5");
        // The three entries differ on purpose. The first has notes in pieces with stray blanks,
        // the second a comment but no notes, the third notes but a time of 0, which is written as
        // an empty cell. The notes are numbered only where they exist, so the third entry gets
        // (2).
        r.setListaTiemposReparacion(
            lista({tiempo(11, "Replace brake pads, front axle", "1,5", {"Both sides. ", "\r\n", " Check discs."}),
                   tiempo(12, "Adjust parking brake", "2", {}, "Only with the axle lifted"),
                   tiempo(13, "Replace ABS sensor", "0", {"Sensor and bush"})}));
        return r;
    }
    TInformeOrdenReparacion ordenReparacion() const
    {
        TInformeOrdenReparacion r;
        rellenarCabecera(r);
        r.setMatricula("1234-BCD");
        r.setIdVehiculo(1);
        // The tasks add up to 2.26 + 1.0 + 0.5 = 3.76 hours, which is 3.8 with one decimal; the
        // report carries it as ready text.
        r.setTiempoTotal("3.8");
        r.setHoras("3");
        r.setTasa("40");
        // The amounts fit together: 3 hours at 40 make 120 net, and with 25.20 of taxes 145.20 in
        // total. They are plain texts, so changing one here does not move the others.
        r.setPrecioNeto("120");
        r.setPrecioImpuestos("25.20");
        r.setPrecioTotal("145.20");
        // The middle task has no description, so it gets no number in the Info column and no entry
        // in the list of descriptions.
        r.setlistaTareasReparacion(lista({tarea(1, "Brake pads", 2.26, "Front axle, both sides"),
                                          tarea(2, "Road test", 1.0), tarea(3, "Wheel bearing", 0.5, "Left rear")}));
        return r;
    }
    // Unlike the workshop reports, this one is put together from header, body and footer objects
    // held by pointer. A test can therefore change a part through its getter after the report has
    // been built, and the change reaches the document.
    static TInforme diagnosis()
    {
        TInforme i;
        auto c = std::make_shared<TCabeceraInforme>();
        c->setAgrupacion("Trucks");
        c->setTipoVehiculo("Tractor");
        c->setMarca("Halvorsen");
        c->setModelo("H500 D13");
        c->setFecha("05/03/2024");
        c->setHora("10:22:31");
        c->setHoraInicio("10:02:00");
        c->setHoraFin("10:22:31");
        c->setPNDispositivo("KV-3000");
        c->setFWDispositivo("2.14.0");
        c->setSNDispositivo("VL91000000042");
        c->setMatriculaCliente("1234-BCD");
        c->setNombreCliente("O'Neill & Sons Haulage");
        c->setCIF("IE1234567T");
        c->setVIN("YV2RT40A5GB123456");
        c->setDistanciaRecorrida("182400");
        i.setCabecera(c);
        i.setNumFactura("0000031");
        auto cuerpo = std::make_shared<TCuerpoInforme>();
        // The body mixes line types that are written with types that are not, and ends with a line
        // holding a single blank, so that leaving a line out can be told from writing an empty
        // one.
        for (const auto& l :
             {lineaInforme(7, {"ABS - EBS 5"}), lineaInforme(1, {"Identification"}),
              lineaInforme(2, {"Part number", "4461350360"}), lineaInforme(10, {"Software", "v3.2"}),
              lineaInforme(0, {}), lineaInforme(14, {"", "Fault codes"}),
              lineaInforme(9, {"", "C1021 Wheel speed sensor front left: open circuit"}),
              lineaInforme(15, {"", "Stored, occurred 3 times"}), lineaInforme(33, {"Erased by the user"}),
              lineaInforme(43, {"not written"}), lineaInforme(27, {" "})})
            cuerpo->getLineas()->setElemento(l);
        i.setCuerpo(cuerpo);
        auto pie = std::make_shared<TPieInforme>();
        pie->setNombreEmpresa("Korvex Demo Workshop");
        pie->setCIF("B-12345678");
        pie->setDireccion("Industrial Estate 4");
        pie->setTelefono("+34 976 000 000");
        pie->setObservaciones("  Left front sensor replaced.");
        // The footer's amounts agree: 1.5 hours at 40 make 60, and with 12.60 of taxes 72.60.
        pie->setHoras("1.5");
        pie->setTasa("40");
        pie->setPrecioNeto("60");
        pie->setPrecioImpuestos("12.60");
        pie->setPrecioTotal("72.60");
        i.setPie(pie);
        return i;
    }

    // The demo installation comes first because SetUp hands its path to the start-up object, and
    // it must still be there when that object is destroyed.
    test::InstalacionDemo demo;
    TInicioConfiguracion inicio;
    TGestionInforme builder{16777215, -16777194, -16777194, -16777194, -16777194};
};

TEST_F(InformesTaller, EachFullDocumentEqualsItsGoldenFileAndPicture)
{
    // A case holds a call and not a finished document, so each is written inside the loop, where a
    // failure carries the name of its case.
    struct TCaso {
        const char* nombre;
        std::function<QByteArray()> escribir;
    };
    const std::vector<TCaso> casos{
        {"maintenance", [&] { return builder.obtenerInformeMantenimiento(mantenimiento()); }},
        {"repair-times", [&] { return builder.obtenerInformeTiemposReparacion(tiemposReparacion(), "Halvorsen"); }},
        {"repair-order", [&] { return builder.obtenerInformeOrdenReparacion(ordenReparacion()); }},
        {"diagnosis", [&] { return builder.obtenerInformeDiagnosis(diagnosis(), true); }},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QByteArray escrito = c.escribir();
        // The name of the case makes both file names: "maintenance" is compared with
        // workshop-maintenance.xml and drawn as maintenance-1.png.
        compararXML(escrito, QStringLiteral("workshop-%1.xml").arg(c.nombre));
        dibujarPrimeraPagina(escrito, QStringLiteral("%1-1.png").arg(c.nombre));
    }
}

TEST_F(InformesTaller, EachEdgeDocumentEqualsItsGoldenFile)
{
    // Without the VIN column, without a user; nothing in the lists, blank comments, no hours.
    campoVIN(false);
    // The user and the VIN column are switched off for all four documents, and on top of that each
    // one loses its own lists or values.
    hub().guardarUsuario(nullptr);
    TInformeMantenimiento mant = mantenimiento();
    // An empty list and not a null one; the null list has its own check in the maintenance test.
    mant.setListaTiposServicios(std::make_shared<TLista>());
    mant.setComentarios("   ");
    TInformeTiemposReparacion tiempos = tiemposReparacion();
    tiempos.setListaTiemposReparacion(std::make_shared<TLista>());
    TInformeOrdenReparacion orden = ordenReparacion();
    orden.setlistaTareasReparacion(std::make_shared<TLista>());
    orden.setHoras(QString());
    // No workshop vehicle is named by this id, whereas the full order uses vehicle 1.
    orden.setIdVehiculo(0);
    TInforme diag = diagnosis();
    // The footer is shared by pointer, so these changes reach the report although getPie is only a
    // getter.
    diag.getPie()->setHoras(QString());
    diag.getPie()->setObservaciones(" ");
    diag.getCuerpo()->setLineas(std::make_shared<TLista>());
    struct TCaso {
        const char* nombre;
        std::function<QByteArray()> escribir;
    };
    // The lambdas hold references to the reports above, so they must run while those are still in
    // scope, as they do in the loop below.
    const std::vector<TCaso> casos{
        {"maintenance-empty", [&] { return builder.obtenerInformeMantenimiento(mant); }},
        {"repair-times-empty", [&] { return builder.obtenerInformeTiemposReparacion(tiempos, "Halvorsen"); }},
        {"repair-order-empty", [&] { return builder.obtenerInformeOrdenReparacion(orden); }},
        {"diagnosis-empty", [&] { return builder.obtenerInformeDiagnosis(diag, false); }},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nombre);
        compararXML(c.escribir(), QStringLiteral("workshop-%1.xml").arg(c.nombre));
    }
}

// Each case changes one thing, either in the report it is given or in the global state, writes the
// maintenance report and looks for its blocks in the result. Everything global is put back at the
// end of each turn, so the cases do not depend on their order.
TEST_F(InformesTaller, TheReportHeadFollowsLocaleCompanyUserAndVINSwitch)
{
    // Checked in every case, since none of the changes concerns the customer's name.
    const QString cliente = "c6 k11 100-740 s10 a0 #1: O'Neill & Sons Haulage";
    struct TCaso {
        const char* nombre;
        std::function<void(TInformeMantenimiento&)> preparar;
        std::vector<QStringList> bloques;
    };
    // The creation text is split at its blank. "05/03/2024 10:22:31" gives a date cell, written
    // 05.03.2024 under the German locale, and a time cell. Without a blank the date cell stays
    // empty and the whole text lands in the time cell.
    const std::vector<TCaso> casos{
        {"day.month.year locale",
         [](TInformeMantenimiento&) { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); },
         {{"text s10 a2: Date 05.03.2024"},
          {"c6 k11 1184-1370 s10 a0: 05.03.2024", "c6 k11 1369-1554 end s10 a0 b: 10:22:31"}}},
        {"no blank in the creation text",
         [](TInformeMantenimiento& r) { r.setFechaCreacion("05/03/2024"); },
         {{"c6 k11 1184-1370 s10 a0: ", "c6 k11 1369-1554 end s10 a0 b: 05/03/2024"}}},
        {"no logo: the pixel picture",
         [](TInformeMantenimiento&) {
             // The company data is changed in the database and not in the report, because the
             // builder takes the head's company block from there. The record is read, altered and
             // stored back whole.
             TGestionDatosEmpresa empresa;
             const TDatosEmpresaPtr d = empresa.obtenerDatosEmpresa(0, false);
             // With no picture stored, the expected size is 1x1 instead of the 24x48 seen in the
             // other cases.
             d->setLogo(QByteArray());
             // Inside a lambda a fatal assertion leaves only the lambda, so the rest of the case
             // still runs, including the restoring at its end.
             ASSERT_EQ(empresa.actualizarDatosEmpresa(0, QString(), true, *d), 1);
         },
         {{"header logo 1x1: Demo Workshop/Tax id: B00000000/1 Workshop Road, Demo Town/Telephone: +34 900 000 "
           "000|Part number KV-3000/Version 2.14.0/Serial number VL91000000042"}}},
        {"no address nor telephone",
         [](TInformeMantenimiento&) {
             TGestionDatosEmpresa empresa;
             const TDatosEmpresaPtr d = empresa.obtenerDatosEmpresa(0, false);
             // Address and telephone go together here: their lines vanish from the company block,
             // with no empty line left between the tax id and the device data.
             d->setDireccion(QString());
             d->setTelefono(QString());
             ASSERT_EQ(empresa.actualizarDatosEmpresa(0, QString(), true, *d), 1);
         },
         {{"header logo 24x48: Demo Workshop/Tax id: B00000000|Part number KV-3000/Version 2.14.0/Serial number "
           "VL91000000042"}}},
        {"no address, telephone nor tax id",
         [](TInformeMantenimiento&) {
             TGestionDatosEmpresa empresa;
             const TDatosEmpresaPtr d = empresa.obtenerDatosEmpresa(0, false);
             d->setDireccion(QString());
             d->setTelefono(QString());
             // With the tax id gone too, its label disappears with it and only the company's name
             // remains.
             d->setCIF(QString());
             ASSERT_EQ(empresa.actualizarDatosEmpresa(0, QString(), true, *d), 1);
         },
         {{"header logo 24x48: Demo Workshop|Part number KV-3000/Version 2.14.0/Serial number VL91000000042"}}},
        {"no user", [](TInformeMantenimiento&) { hub().guardarUsuario(nullptr); }, {{"text s10 a2: "}}},
        {"a user not identified", [](TInformeMantenimiento&) { usuario(0, 2); },
         {{"text s10 a2: Marta Lindqvist Ortega"}}},
        {"a network user", [](TInformeMantenimiento&) { usuario(5, 2); },
         {{"text s10 a2: User:  Marta Lindqvist Ortega"}}},
        {"VIN column off", [](TInformeMantenimiento&) { campoVIN(false); },
         {{"c6 k11 100-420 fill s10 a0 b: Registration", "c6 k11 419-740 end fill s10 a0 b: Distance (mi)",
           "c6 k11 100-420 s10 a0 b #3: 1234-BCD", "c6 k11 419-740 end s10 a0 b #4: 182400", "space 40"}}},
    };
    // A copy by value, taken before any case runs; a mere pointer to the record could not be
    // relied on to keep the first values.
    const TDatosEmpresa original = *TGestionDatosEmpresa().obtenerDatosEmpresa(0, false);
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TInformeMantenimiento r = mantenimiento();
        // Runs after the report is made and before it is written, so a case can act on the report,
        // the locale, the database or the hub.
        c.preparar(r);
        const QStringList lineas = componentes(builder.obtenerInformeMantenimiento(r), true);
        // Each block must be found as consecutive lines, but the blocks of one case may lie
        // anywhere in the document.
        for (const QStringList& b : c.bloques)
            EXPECT_TRUE(contieneBloque(lineas, b));
        EXPECT_TRUE(contieneBloque(lineas, {cliente}));
        // The VIN cell, identifier 5 at edges 739 to 1060, must be there exactly once, and not at
        // all when the column is off. In that case the distance cell closes the row instead.
        EXPECT_EQ(conPrefijo(lineas, "c6 k11 739-1060 end s10 a0 b #5").size(), std::string(c.nombre) == "VIN column off" ? 0 : 1);
        // Back to the state the cases start from: British locale, default user, VIN column shown
        // and the first company data. Without this the German locale of the first case would
        // change the dates of all that follow.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        usuario(0, 0);
        campoVIN(true);
        ASSERT_EQ(TGestionDatosEmpresa().actualizarDatosEmpresa(0, QString(), true, original), 1);
    }
}

TEST_F(InformesTaller, TheMaintenanceBodyLeavesOutWhatIsEmpty)
{
    // An empty plan ends after the vehicle line and the comments; comments of blanks write no block, and
    // comments with blanks around them keep them.
    TInformeMantenimiento r = mantenimiento();
    // An empty plan here and a null one further down: both must leave the document without service
    // lines.
    r.setListaTiposServicios(std::make_shared<TLista>());
    r.setComentarios("  Oil from the customer's own stock. ");
    QStringList lineas = componentes(builder.obtenerInformeMantenimiento(r));
    // The whole tail from the vehicle line on is compared as one text, so an extra line anywhere
    // after it fails, which a block search would let pass. The two spaces of 20 standing together
    // show that nothing was written for the plan.
    EXPECT_EQ(texto(lineas.mid(lineas.indexOf("text s16 a0 b: Halvorsen, H500, D13 420 hp"))),
              texto({"text s16 a0 b: Halvorsen, H500, D13 420 hp", "space 20", "space 20",
                           "c6 k1 fill s12 a0 b: Comments", "c6 k1 s12 a0 #6:   Oil from the customer's own stock. "}));
    r.setComentarios(" \t ");
    r.setListaTiposServicios(nullptr);
    lineas = componentes(builder.obtenerInformeMantenimiento(r));
    // With neither plan nor comments the document stops at a space; a comments block would have
    // come after it.
    EXPECT_EQ(lineas.last(), "space 20");
    EXPECT_TRUE(conPrefijo(lineas, "c6 k1 fill s12").isEmpty());

    // A section without services: its name and the space of 15; a service without comment: no comment line
    // and no spaces around it.
    lineas = componentes(builder.obtenerInformeMantenimiento(mantenimiento()));
    // The block runs from the section's name straight into the comments, so a stray service line
    // or a different space breaks the match.
    EXPECT_TRUE(contieneBloque(lineas, {"space 15", "text s16 a0 b: Transmission", "space 15", "space 20",
                                        "c6 k1 fill s12 a0 b: Comments"}));
    // The oil filter is the last service done and the fuel filter the first one pending. Their
    // pictures standing next to each other show that a missing comment leaves no trace.
    EXPECT_TRUE(contieneBloque(lineas, {"picture s16 a0: Replace oil filter", "picture s16 a0: Replace fuel filter"}));
}

TEST_F(InformesTaller, TheDiagnosisReportEdgeCases)
{
    // The footer when no hours are given: the labels stay and each value cell is written empty
    // under its identifier, 7 to 10 and 11 for the total. Neighbouring cells overlap by one unit,
    // 463 against 462, so that they share their border.
    const QStringList pieVacio{"c6 k11 100-463 s10 a0 b: Hours",        "c6 k11 462-826 s10 a0 b: Rate",
                               "c6 k11 825-1189 s10 a0 b: Net",         "c6 k11 1188-1552 end s10 a0 b: Taxes",
                               "c6 k11 100-463 s10 a0 b #7: ",          "c6 k11 462-826 s10 a0 b #8: ",
                               "c6 k11 825-1189 s10 a0 b #9: ",         "c6 k11 1188-1552 end s10 a0 b #10: ",
                               "space 20",                              "c6 k11 825-1008 s10 a0 b: Total",
                               "c6 k11 1007-1552 end s10 a0 b #11: "};
    TInforme i = diagnosis();
    // Only the hours are cleared; rate, net, taxes and total still hold values, yet the expected
    // footer shows all of them empty.
    i.getPie()->setHoras(QString());
    i.getPie()->setObservaciones("   ");
    // Not a number, so it cannot be converted. With conversion the distance cell comes out empty;
    // without it, at the end of the test, the same text is written as it stands.
    i.getCabecera()->setDistanciaRecorrida("about 180 000");
    campoVIN(false);
    hub().guardarUsuario(nullptr);
    const QByteArray escrito = builder.obtenerInformeDiagnosis(i, true);
    const QStringList lineas = componentes(escrito, true);
    EXPECT_TRUE(contieneBloque(lineas, pieVacio));
    // Remarks made of blanks count as none, so the heading of their block is missing as well.
    EXPECT_TRUE(conPrefijo(lineas, "c6 k1 fill s12").isEmpty());
    EXPECT_TRUE(contieneBloque(lineas, {"c6 k11 419-740 end s10 a0 b #4: "}));
    // With the column off there is no cell at the VIN's place, not even an empty one.
    EXPECT_TRUE(conPrefijo(lineas, "c6 k11 739-1060").isEmpty());
    // Without a user the right-aligned text is still written, only empty, so the spacing of the
    // head does not change.
    EXPECT_TRUE(contieneBloque(lineas, {"space 5", "text s10 a2: ", "space 15"}));
    // Looked for in the raw bytes because a lone blank reads back as empty text: the component
    // lines could not tell it from nothing.
    EXPECT_TRUE(escrito.contains("<idioma id=\"1\"> </idioma>"));
    // Types 0 and 43 write nothing; 33 is written with line kind 33.
    EXPECT_TRUE(contieneBloque(lineas, {"c6 k15 s14 a0 i colour: Stored, occurred 3 times",
                                        "c6 k33 s14 a0 b i colour: Erased by the user", "c6 k27 s6 a0: "}));
    // The tree gets a name of its own because the element taken from it is only a reference and
    // must not outlive it.
    const TArbolXML arbol = TArbolXML::analizar(escrito);
    const TElementoXML& adicional = *arbol.raiz().hijo("ADDINF");
    EXPECT_EQ(*adicional.atributo("value17"), "0");
    EXPECT_EQ(*adicional.atributo("value14"), "");
    EXPECT_EQ(*adicional.atributo("value18"), "0");
    // The expected path is a fixed text, which works only because the tests run with a fixed
    // clock.
    EXPECT_EQ(*adicional.atributo("value1"), "/opt/korvex/Log Files/RT_20260304_090807.vtrx");

    // Without conversion the stored text stands under the selected unit's name.
    const QStringList sinConversion = componentes(builder.obtenerInformeDiagnosis(i, false));
    // The last argument turns the conversion off; the cell keeps its place and identifier, and
    // only its text differs from the converted document above.
    EXPECT_TRUE(contieneBloque(sinConversion, {"c6 k11 100-420 s10 a0 b #3: 1234-BCD",
                                               "c6 k11 419-740 end s10 a0 b #4: about 180 000"}));
}

TEST_F(InformesTaller, ADistanceGroupWithoutSelectedUnitIsAnErrorAndThePreviewGivesNothing)
{
    // A session report of one line, open.
    gestionSeleccion()->seleccionarDenComercial(50003, -1);
    builder.insertarLineaInforme(lineaInforme(2, {"Part number", "4461350360"}));
    ASSERT_TRUE(builder.getSession());
    // The preview must work before the unit is taken away, or its failure afterwards would prove
    // nothing.
    ASSERT_TRUE(builder.previsualizarInformeDiagnosis().has_value());
    // The distance group loses its selected unit.
    const int32_t grupo = gestionConversion()->getUnidad(36)->getIdGrupoUnidad();
    // The getter gives the table as const. The cast reaches the manager's own table, since a
    // change to a copy would have no effect on the builder.
    auto& tabla = const_cast<std::vector<TGrupoConversionPtr>&>(gestionConversion()->getUnidadesSel());
    // A fatal check, because the next line writes at that index.
    ASSERT_LT(size_t(grupo), tabla.size());
    tabla[size_t(grupo)] = nullptr;
    // Caught by hand instead of with EXPECT_THROW, since the message has to name the group.
    // Without an exception the line after the call reports the failure.
    try {
        builder.obtenerInformeDiagnosis(diagnosis(), true);
        ADD_FAILURE() << "no error";
    } catch (const EKorvex& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("The unit group %1 of the distance has no selected unit").arg(grupo));
    }
    // The preview gives no document and leaves the session open.
    EXPECT_FALSE(builder.previsualizarInformeDiagnosis().has_value());
    EXPECT_TRUE(builder.getSession());
    // The session's report must not be left with a footer from the failed attempt.
    EXPECT_EQ(builder.getInforme()->getPie(), nullptr);
    // The workshop reports show the label without a unit name.
    EXPECT_TRUE(contieneBloque(componentes(builder.obtenerInformeMantenimiento(mantenimiento())),
                               {"c6 k11 419-740 fill s10 a0 b: Distance ()"}));
}

// The times are stored as hours in text, and the unit code decides their form: 1,5 hours are
// written 1.5 with code 0, 90 with code 1 and 01.30 with code 2. The table runs these forms first;
// the rest of the test covers the flag for missing times, an unknown code and an empty list.
TEST_F(InformesTaller, RepairTimesByUnitLocaleAndMissingValues)
{
    struct TCaso {
        int32_t unidad;
        QLocale locale;
        QStringList filas;
        QString cabecera;
    };
    const QLocale uk(QLocale::English, QLocale::UnitedKingdom), de(QLocale::German, QLocale::Germany);
    // The third value is empty in each row because that entry has time 0. The locale changes only
    // the decimal mark, 1.5 against 1,5, although the stored text has a comma in both.
    const std::vector<TCaso> casos{
        {0, uk, {"1.5", "2.0", ""}, "Time - [h]"},
        {0, de, {"1,5", "2,0", ""}, "Time - [h]"},
        {1, uk, {"90", "120", ""}, "Time - [min]"},
        {2, uk, {"01.30", "02.00", ""}, "Time - [hh.mm]"},
    };
    // (A single blank reads back as an empty text.)
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.cabecera.toStdString() + " " + c.locale.name().toStdString());
        // Set before the document is written, since the decimal mark is taken from the default
        // locale at that moment.
        QLocale::setDefault(c.locale);
        const QStringList lineas = componentes(builder.obtenerInformeTiemposReparacion(tiemposReparacion(c.unidad), "Halvorsen"));
        // All lines of kind 34 are compared as one text, heading included, so a missing, extra or
        // misplaced row fails.
        EXPECT_EQ(texto(conPrefijo(lineas, "c6 k34")),
                  texto({"c6 k34 fill s15 a0 b: Operation|Info|" + c.cabecera,
                               "c6 k34 s14 a0: Replace brake pads, front axle|(1)|" + c.filas[0],
                               "c6 k34 s14 a0: Adjust parking brake||" + c.filas[1],
                               "c6 k34 s14 a0: Replace ABS sensor|(2)|" + c.filas[2]}));
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // A time that is no number flags the total too; the notes list numbers the entries with notes and
    // joins their pieces.
    TInformeTiemposReparacion r = tiemposReparacion();
    // Position 2 is the third entry, the ABS sensor. The total stays at 3.5 because it is a text
    // of the report, and only the mark (*) and the warning line are added to it.
    r.getListaTiemposReparacion()->getElemento<TTiempoReparacion>(2)->setTiempo("n/a");
    QStringList lineas = componentes(builder.obtenerInformeTiemposReparacion(r, "Halvorsen"));
    // The list of notes is numbered like the Info column of the table, so (2) leads to the sensor
    // although it is the third entry. The separate "\r\n" piece of the first entry becomes a
    // single line break.
    EXPECT_TRUE(contieneBloque(
        lineas, {"space 40", "c6 k35 s14 a2: Time spent|3.5|(*)", "space 20",
                 "text s12 a0: (*) Some operations have no standard time; the total does not include them.",
                 "space 40", "c6 k37 fill s15 a0 b ind20: |Notes on the repair times",
                 "c6 k36 s12 a0 ind20: (1)|Replace brake pads, front axle|Both sides.\nCheck discs.",
                 "c6 k36 s12 a0 ind20: (2)|Replace ABS sensor|Sensor and bush"}));
    // A comment is written as a line of its own, apart from the notes, and gets no number.
    EXPECT_TRUE(contieneBloque(lineas, {"c6 k31 s12 a0 i colour ind40: Only with the axle lifted"}));
    // Every time usable: no flag, no warning; another unit code: two texts a row.
    r.getListaTiemposReparacion()->getElemento<TTiempoReparacion>(2)->setTiempo("0,25");
    // A code outside 0 to 2 names no unit: the heading ends after "Time - " and the rows lose
    // their third text altogether, rather than keeping an empty one.
    r.setTipoUnidadTReparacion(5);
    lineas = componentes(builder.obtenerInformeTiemposReparacion(r, "Halvorsen"));
    EXPECT_TRUE(contieneBloque(lineas, {"c6 k34 fill s15 a0 b: Operation|Info|Time - ",
                                        "c6 k34 s14 a0: Replace brake pads, front axle|(1)"}));
    // The mark is now empty, and the two spaces stand together because no warning comes between
    // them.
    EXPECT_TRUE(contieneBloque(lineas, {"c6 k35 s14 a2: Time spent|3.5|", "space 20", "space 40"}));
    // An empty list: from the vehicle line to the comments.
    r.setListaTiemposReparacion(std::make_shared<TLista>());
    // Neither table, total nor notes may be left, so the tail is compared whole as in the
    // maintenance test.
    lineas = componentes(builder.obtenerInformeTiemposReparacion(r, "Halvorsen"));
    EXPECT_EQ(texto(lineas.mid(lineas.indexOf("text s16 a0 b: Halvorsen, H500, D13 420 hp"))),
              texto({"text s16 a0 b: Halvorsen, H500, D13 420 hp", "space 20", "space 20",
                           "c6 k1 fill s12 a0 b: Comments", "c6 k1 s12 a0 #6: Customer asked for the old parts."}));
}

// A plain test without the fixture: the notes and the comparison work on the objects alone and
// need no installation.
TEST(TiempoReparacion, NotesJoinAndCompareIsAnEqualityTest)
{
    const auto a = tiempo(7, "Brake pads", "1,5", {"Both sides ", "\r\n", " check discs"}, "note");
    // Blanks around each piece are dropped, but a piece that is a line break is kept, so the two
    // sentences stay on separate lines.
    EXPECT_EQ(TTiempoReparacion::unirNotas(a->getNota()), "Both sides\r\ncheck discs");
    EXPECT_EQ(TTiempoReparacion::unirNotas(nullptr), "");
    struct TCaso {
        const char* nombre;
        TTiempoReparacionPtr otro;
        int32_t resultado;
    };
    // The first object has id 7. When all the texts agree the result is the difference of the ids,
    // 7 - 4 = 3, and 0 for equal ids; a difference in any text gives -1. It gives no order, so it
    // is of no use for sorting. Notes are compared after joining, so stray blanks do not count,
    // while times are compared as text: "1,5" and "1.5" differ.
    const std::vector<TCaso> casos{
        {"only the ids differ", tiempo(4, "Brake pads", "1,5", {"Both sides", "\r\n", "check discs "}, "note"), 3},
        {"the comment differs", tiempo(4, "Brake pads", "1,5", {"Both sides ", "\r\n", " check discs"}, "other"), -1},
        {"the time differs", tiempo(7, "Brake pads", "1.5", {"Both sides ", "\r\n", " check discs"}, "note"), -1},
        {"the notes differ", tiempo(7, "Brake pads", "1,5", {"Both sides"}, "note"), -1},
        {"the name differs", tiempo(7, "Pads", "1,5", {"Both sides ", "\r\n", " check discs"}, "note"), -1},
        {"equal", tiempo(7, "Brake pads", "1,5", {"Both sides", "\r\n", "check discs"}, "note"), 0},
    };
    for (const TCaso& c : casos)
        EXPECT_EQ(TTiempoReparacion::Compare(*a, *c.otro), c.resultado) << c.nombre;
}

TEST_F(InformesTaller, RepairOrderTasksPricesAndMakes)
{
    // The German locale shows which values are formatted on writing: the task hours get a comma,
    // while the total and the prices are texts and keep their point.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TInformeOrdenReparacion r = ordenReparacion();
    QStringList lineas = componentes(builder.obtenerInformeOrdenReparacion(r));
    // Task hours are rounded to one decimal, so 2.26 becomes 2,3. Numbers in the Info column are
    // given only to tasks with a description, so the third task has (2), and the list below
    // repeats the same numbers.
    EXPECT_TRUE(contieneBloque(
        lineas, {"c6 k34 fill s15 a0 b: Tarea de reparación|Info|Time - [h]", "c6 k34 s14 a0: Brake pads|(1)|2,3",
                 "c6 k34 s14 a0: Road test||1,0", "c6 k34 s14 a0: Wheel bearing|(2)|0,5", "space 40",
                 "c6 k35 s14 a2: Time spent|3.8", "space 20", "space 40",
                 "c6 k37 fill s15 a0 b ind20: |Info asociada a las tareas de reparación",
                 "c6 k36 s12 a0 ind20: (1)|Brake pads|Front axle, both sides",
                 "c6 k36 s12 a0 ind20: (2)|Wheel bearing|Left rear"}));
    // The units are added on writing: the rate 40 becomes "40 EUR/h" and the amounts get "EUR",
    // while the hours stay bare.
    EXPECT_TRUE(contieneBloque(lineas, {"c6 k11 100-463 s10 a0 b #7: 3", "c6 k11 462-826 s10 a0 b #8: 40 EUR/h",
                                        "c6 k11 825-1189 s10 a0 b #9: 120 EUR",
                                        "c6 k11 1188-1552 end s10 a0 b #10: 25.20 EUR"}));
    // Make, model and engine come from the stored workshop vehicle with id 1, not from the report,
    // which holds only the id.
    EXPECT_TRUE(contieneBloque(lineas, {"text s16 a0 b: Halvorsen, Halvorsen tractor, Zeta D13", "space 20"}));

    // No description: no block; no hours: labels with empty values; a vehicle id that names no vehicle:
    // no vehicle line.
    for (int32_t k = 0; k < r.getlistaTareasReparacion()->numElementos(); ++k)
        r.getlistaTareasReparacion()->getElemento<TTareaReparacion>(k)->setDescripcion(QString());
    // Only the hours are removed; the rate is still 40, but its cell must be empty too.
    r.setHoras(QString());
    r.setIdVehiculo(4711);
    lineas = componentes(builder.obtenerInformeOrdenReparacion(r));
    EXPECT_TRUE(conPrefijo(lineas, "c6 k37").isEmpty());
    EXPECT_TRUE(conPrefijo(lineas, "text s16").isEmpty());
    EXPECT_TRUE(contieneBloque(lineas, {"c6 k11 100-463 s10 a0 b #7: ", "c6 k11 462-826 s10 a0 b #8: "}));
    // The title's space runs directly into the task table, which shows that no vehicle line and no
    // space of its own was written.
    EXPECT_TRUE(contieneBloque(lineas, {"text s22 a1 b: ORDEN REPARACIÓN", "space 40", "c6 k34 fill s15 a0 b: Tarea de reparación|Info|Time - [h]"}));

    // The make of a workshop vehicle: above the catalogue's last id from the user-defined makes directly,
    // at exactly that id through the catalogue's look-up (here answering through the selection's source).
    gestionSeleccion()->fuentes().marcaPersonal = [](int32_t id) {
        return std::make_shared<TMarca>(id, QStringLiteral("Make %1 of the catalogue").arg(id));
    };
    // 1000001 is found among the user-defined makes and never reaches the replaced source.
    // 1000099, above the limit as well, is not among them and gives an empty name rather than the
    // replacement's text.
    EXPECT_EQ(TGestionInforme::nombreMarcaVehiculo(1000001), "Custom Trailers");
    EXPECT_EQ(TGestionInforme::nombreMarcaVehiculo(999999), "Make 999999 of the catalogue");
    EXPECT_EQ(TGestionInforme::nombreMarcaVehiculo(101), "Halvorsen");
    EXPECT_EQ(TGestionInforme::nombreMarcaVehiculo(1000099), "");
}

TEST_F(InformesTaller, BadInputGivesAClearErrorOrAWellFormedDocument)
{
    // A logo that is no BMP picture ends the document with the builder's error.
    {
        // A scope of its own: the data manager is gone before the documents are written, and only
        // the stored record remains.
        TGestionDatosEmpresa empresa;
        const TDatosEmpresaPtr d = empresa.obtenerDatosEmpresa(0, false);
        d->setLogo(QByteArray("GIF89a not a bitmap"));
        ASSERT_EQ(empresa.actualizarDatosEmpresa(0, QString(), true, *d), 1);
    }
    // Three kinds of document are tried, since each of them writes the head with the logo.
    for (const auto& escribir : std::vector<std::function<void()>>{
             [&] { builder.obtenerInformeMantenimiento(mantenimiento()); },
             [&] { builder.obtenerInformeOrdenReparacion(ordenReparacion()); },
             [&] { builder.obtenerInformeDiagnosis(diagnosis(), true); }}) {
        // The try stands inside the loop, so every document must raise the error itself; around
        // the loop, the first exception would hide the others.
        try {
            escribir();
            ADD_FAILURE() << "no error";
        } catch (const EKorvex& e) {
            EXPECT_STREQ(e.what(), "The company logo is no BMP picture");
        }
    }
    // A creation date that is none.
    TInformeMantenimiento r = mantenimiento();
    r.setFechaCreacion("5/3/24 10:22");
    EXPECT_THROW(builder.obtenerInformeMantenimiento(r), EKorvex);
}

TEST_F(InformesTaller, CustomerTextsAreEscapedRefusedOrWrapped)
{
    // Eight characters repeated 625 times, 5000 in all and ending in a blank, far more than a cell
    // holds on one line.
    const QString largo = QString("Haulage ").repeated(625);
    TInformeMantenimiento r = mantenimiento();
    r.setNombreCliente("Smith <&> Sons");
    // The zero character makes the writer refuse this one text; the rest of the document must
    // still be written.
    r.setCIF(QString("B-1") + QChar(0) + "2");
    r.setComentarios("First line\r\nSecond & <last> line");
    r.setMatricule(largo);
    r.setCabeceraIntervalo(largo);
    const QByteArray escrito = builder.obtenerInformeMantenimiento(r);
    // The escapes are looked for in the raw bytes, because the parsed lines further down show the
    // characters themselves again.
    EXPECT_TRUE(escrito.contains("Smith &lt;&amp;&gt; Sons"));
    const QStringList lineas = componentes(escrito);
    // The cell of the tax id would stand between these two. Their being neighbours shows that the
    // refused text took its whole cell with it.
    EXPECT_TRUE(contieneBloque(lineas, {"c6 k11 100-740 s10 a0 #1: Smith <&> Sons", "c6 k11 998-1185 s10 a0: 0000012"}));
    // The line break given as "\r\n" reads back as a single "\n", and the escaped characters come
    // back unchanged.
    EXPECT_TRUE(contieneBloque(lineas, {"c6 k1 s12 a0 #6: First line\nSecond & <last> line"}));
    // The long registration is compared in full, its last blank included, so nothing may be cut
    // off to make it fit.
    EXPECT_TRUE(contieneBloque(lineas, {"c6 k11 100-420 s10 a0 b #3: " + largo.left(largo.size())}));
    // The long texts wrap in their cells: the document stays whole and ends with its marker.
    EXPECT_TRUE(contieneBloque(lineas, {"c6 k11 100-780 s16 a0: " + largo, "c6 k11 779-1554 end s16 a0: Every 60 000 km"}));
    // The marker is a child of the root, so finding it means that the document was written and
    // parsed to its end in spite of the long texts.
    EXPECT_NE(TArbolXML::analizar(escrito).raiz().hijo("GRAFIC"), nullptr);
}

} // namespace informes_taller
} // namespace korvex
