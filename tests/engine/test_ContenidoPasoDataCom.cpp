// The run-time contents of a step: the engine started as the control starts it on the demo installation
// with the runtime's recorder build in place (every set-up call recorded), the test writing the step
// block and the slots as the runtime writes them.
#include "MotorPrueba.h"

#include "communication/runtime/SistemaIndividual.h"
#include "engine/entities/MedidaDataCom.h"

using namespace korvex;

namespace {

void texto(char* area, size_t ancho, int32_t i, const QString& t)
{
    const QByteArray b = t.toLatin1();
    char* p = area + static_cast<size_t>(i) * ancho;
    std::memset(p, 0, ancho);
    std::memcpy(p, b.constData(), std::min<size_t>(static_cast<size_t>(b.size()), ancho));
}

// Row (or column) codes of a dynamic table with their collection code, count last.
void codigos(char* area, kx_palabra& num, kx_palabra& coleccion, int32_t codigoColeccion, const QStringList& c)
{
    for (qsizetype i = 0; i < c.size(); ++i)
        texto(area, KX_COM_CODIGOS_ANCHO, static_cast<int32_t>(i), c[i]);
    coleccion.store(codigoColeccion);
    num.store(static_cast<int32_t>(c.size()));
}

void celdas(const QStringList& t)
{
    TBloqueDataProvider* dp = TSistemaIndividual::instancia().dataProvider();
    for (qsizetype i = 0; i < t.size(); ++i)
        texto(dp->tabla, KX_DP_ANCHO, static_cast<int32_t>(i), t[i]);
}

TPasoPtr pasoContenidoPaso(int32_t codigo, int32_t representacion)
{
    auto p = std::make_shared<TPaso>(std::make_shared<TEtiquetaDesarrollo>(codigo, QString()), codigo);
    p->setIdRepresentacion(representacion);
    return p;
}

TColeccionPtr coleccion(int32_t codigo, const QStringList& elementos)
{
    auto c = std::make_shared<TColeccion>(codigo, QString());
    c->setCodigo(codigo);
    auto l = std::make_shared<TLista>();
    for (const QString& e : elementos) {
        auto el = std::make_shared<TElementoColeccion>(0, e);
        el->setCodigo(e);
        l->setElemento(el);
    }
    c->setElementosColeccion(l);
    return c;
}

QString celdasTexto(const TListaPtr& l)
{
    QStringList r;
    for (int32_t i = 0; l && i < l->numElementos(); ++i) {
        const auto c = l->getElemento<TDatosTabla>(i);
        r << QStringLiteral("%1:%2/%3").arg(c->getValor()).arg(c->getCodigoEstado()).arg(c->getFormato());
    }
    return r.join(' ');
}

class ContenidoPaso : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_ = std::make_unique<test::SesionMotor>(KORVEX_RUNTIME_GRABADORA_LIB);
        s_->motor().codAccion = 10;
    }
    void TearDown() override { s_.reset(); }
    TGestionDATA_COM& m() { return s_->motor(); }
    TBloqueCom* com() { return TSistemaIndividual::instancia().com(); }
    // The recorder's set-up calls since the start.
    QStringList preparaciones() const
    {
        QStringList r;
        for (const QString& l : s_->grabacion())
            if (l.startsWith("setTableToActuation") || l.startsWith("setMeasuresToActuation") ||
                l.startsWith("setCollectionToActuation"))
                r << l;
        return r;
    }
    std::unique_ptr<test::SesionMotor> s_;
};

} // namespace

TEST_F(ContenidoPaso, ATableStepIsSetUpOnceAndItsCellsReadOnEveryCall)
{
    const TPasoPtr p = pasoContenidoPaso(1300, 13);
    p->setColeccionDependiente(coleccion(7, {"F1", "F2"}));
    p->setColeccionIndependiente(coleccion(8, {"C1"}));
    celdas({"0", "12", "1", "x", "abc", "f"});
    m().obtenerMedidasVariablesPaso(p);
    m().obtenerMedidasVariablesPaso(p);
    EXPECT_EQ(preparaciones().join('\n').toStdString(), "setTableToActuation|2|F1;F2;|1|C1;")
        << s_->grabacion().join('\n').toStdString();
    // Row "0": the value unchanged; a row that is no id: the value, state 0; a format that is no number: -1.
    EXPECT_EQ(celdasTexto(p->getDatosTabla()).toStdString(), "12:0/1 abc:0/-1");
    EXPECT_EQ(m().codigoActual, 1300);
}

TEST_F(ContenidoPaso, DynamicTablesTakeTheirRowsAndColumnsFromTheRuntime)
{
    struct Caso {
        QStringList filas, columnas;
        QString preparacion;
        int32_t dimension;
    };
    const Caso casos[] = {
        // Without a row collection: the codes, an empty one by its position.
        {{"R1", "", "R3"}, {"K"}, "setTableToActuation|3|R1;2;R3;|1|K;", 3},
        // Without a column collection: every column code, an empty one as it is.
        {{"A", "B"}, {"1", "", "3", "4"}, "setTableToActuation|2|A;B;|4|1;;3;4;", 8},
    };
    int32_t codigo = 2500;
    for (const Caso& c : casos) {
        TBloqueCom* b = com();
        codigos(b->filas, b->numFilas, b->coleccionFilas, 0, c.filas);
        codigos(b->columnas, b->numColumnas, b->coleccionColumnas, 0, c.columnas);
        const size_t antes = static_cast<size_t>(preparaciones().size());
        m().obtenerMedidasVariablesPaso(pasoContenidoPaso(++codigo, 25));
        EXPECT_EQ(preparaciones().mid(static_cast<qsizetype>(antes)).join('\n').toStdString(), c.preparacion.toStdString());
        EXPECT_EQ(m().dimensionTablaDatos, c.dimension);
        TListaPtr filas, columnas;
        m().obtenerDatosTablasDinamicas(pasoContenidoPaso(codigo, 25), filas, columnas);
        EXPECT_EQ(filas->numElementos(), c.filas.size());
        EXPECT_EQ(columnas->numElementos(), c.columnas.size());
    }
}

TEST_F(ContenidoPaso, LabelVariablesFillThePlaceholdersAndSplitTheLines)
{
    const struct {
        QString texto;
        QStringList lineas;
    } casos[] = {
        {"Presión # bar|Objetivo #", {"Presión 7 bar", "Objetivo 9"}},
        // No "#": split unchanged.
        {"Sin variables|segunda", {"Sin variables", "segunda"}},
    };
    int32_t codigo = 100;
    for (const auto& c : casos) {
        texto(com()->variables, KX_COM_VARIABLE_ANCHO, 0, "7");
        texto(com()->variables, KX_COM_VARIABLE_ANCHO, 1, "9");
        const TPasoPtr p = pasoContenidoPaso(++codigo, 1);
        p->getEtiquetaDesarrollo()->setTexto(c.texto);
        p->getEtiquetaDesarrollo()->setNumeroVariables(2);
        const size_t desde = test::SesionMotor::registrosTraza();
        m().obtenerMedidasVariablesPaso(p);
        EXPECT_EQ(p->getEtiquetaDesarrollo()->getTextoEtiquetas(), c.lineas);
        EXPECT_EQ(test::SesionMotor::traza(desde).join('\n').toStdString(),
                  "Medida | 0,0,0 | V->7 /  /  /  /  /  /  /  / \nMedida | 0,0,0 | V->9 /  /  /  /  /  /  /  / ");
    }
}

TEST_F(ContenidoPaso, APrintingStepReadsRealValuesInDemoMode)
{
    s_->iSeleccion->demo = true;
    TBloqueDataProvider* dp = TSistemaIndividual::instancia().dataProvider();
    for (const auto& [representacion, real] : {std::pair{18, true}, std::pair{1, false}}) {
        auto med = std::make_shared<TMedidaDataCom>(std::make_shared<TEtiquetaDesarrollo>(62001, QString()));
        med->setRangoVisInicial(1000);
        med->setRangoVisFinal(1001);
        auto l = std::make_shared<TLista>();
        l->setElemento(med);
        const TPasoPtr p = pasoContenidoPaso(1800 + representacion, representacion);
        p->setMedidasPaso(l);
        // The set-up: the unit has not answered yet. Then its answer, read by the repeated step.
        m().cambiaValoresMedidasDemo = true;
        m().obtenerMedidasVariablesPaso(p);
        EXPECT_EQ(med->getValor().toStdString(), real ? "---" : "1000") << representacion;
        texto(dp->valores, KX_DP_ANCHO, 0, "41");
        m().cambiaValoresMedidasDemo = true;
        m().obtenerMedidasVariablesPaso(p);
        // Demo values lie in the display range; the printing step shows the runtime's value.
        EXPECT_EQ(med->getValor().toStdString(), real ? "41" : "1000") << representacion;
    }
    EXPECT_EQ(preparaciones().join('\n').toStdString(),
              "setMeasuresToActuation|10|1|62001\nsetMeasuresToActuation|10|1|62001");
}

TEST_F(ContenidoPaso, CollectionsAndSelectionItemsTakeTheirTextsFromTheDemoContent)
{
    s_->datos().refSistema = 2301;
    s_->datos().idSistema = 3301;
    TBloqueDataProvider* dp = TSistemaIndividual::instancia().dataProvider();
    // The gears (801, runtime code 41) and the wheels (802, code 42) of the engine control, both at "2":
    // the second keeps its value, its code being the one looked up last.
    texto(dp->colecciones, KX_DP_ANCHO, 0, "2");
    texto(dp->colecciones, KX_DP_ANCHO, 1, "2");
    const TPasoPtr p = pasoContenidoPaso(400, 1);
    auto colecciones = std::make_shared<TLista>();
    colecciones->setElemento(coleccion(801, {}));
    colecciones->setElemento(coleccion(802, {}));
    colecciones->getElemento<TColeccion>(0)->setCodigo(41);
    colecciones->getElemento<TColeccion>(1)->setCodigo(42);
    colecciones->getElemento<TColeccion>(1)->setValor("antes");
    p->setColeccionesPaso(colecciones);
    const size_t desde = test::SesionMotor::registrosTraza();
    m().obtenerMedidasVariablesPaso(p);
    EXPECT_EQ(p->getColeccionesPaso()->getElemento<TColeccion>(0)->getValor().toStdString(), "Segunda");
    EXPECT_EQ(p->getColeccionesPaso()->getElemento<TColeccion>(1)->getValor().toStdString(), "antes");
    EXPECT_EQ(test::SesionMotor::traza(desde).join('\n').toStdString(), "Medida | 0,0,0 | 2| 2|  /  /  /  /  /  /  /  / ");
    EXPECT_EQ(preparaciones().join('\n').toStdString(), "setCollectionToActuation|400|10|2|41,42");

    // A selection list: the items the runtime offers, as elements of its collection.
    TBloqueCom* b = com();
    codigos(b->seleccionItems, b->numSeleccion, b->coleccionSeleccion, 41, {"R", "N"});
    const TPasoPtr sel = pasoContenidoPaso(401, 21);
    m().obtenerMedidasVariablesPaso(sel);
    QStringList elementos;
    for (int32_t i = 0; sel->getDatosTabla() && i < sel->getDatosTabla()->numElementos(); ++i) {
        const auto e = sel->getDatosTabla()->getElemento<TElementoColeccion>(i);
        elementos << e->getCodigo() + "=" + e->getNombre();
    }
    // In the collection's order.
    EXPECT_EQ(elementos.join(' ').toStdString(), "N=Punto muerto R=Marcha atrás");
}

TEST_F(ContenidoPaso, TwoMatchingStatesShowTheFirstAsAValueAndTheLastInATableCell)
{
    auto med = std::make_shared<TMedidaDataCom>(std::make_shared<TEtiquetaDesarrollo>(77, QString()));
    med->setEsEstado(true);
    auto estados = std::make_shared<TLista>();
    for (const auto& [codigo, texto, intervalo] :
         {std::tuple{1, "Bajo", "[0,6]"}, std::tuple{2, "Medio", "[4,9]"}, std::tuple{3, "Alto", "[10,20]"}}) {
        auto e = std::make_shared<TEstadoDataCom>(codigo);
        e->setTextoEstado(texto);
        e->setIntervalo(intervalo);
        estados->setElemento(e);
    }
    med->setEstados(estados);
    auto lista = std::make_shared<TLista>();
    lista->setElemento(med);

    // A live value of 5: the first state that holds it.
    TBloqueDataProvider* dp = TSistemaIndividual::instancia().dataProvider();
    texto(dp->valores, KX_DP_ANCHO, 0, "5");
    dp->numValores.store(1);
    m().listaMedidas = lista;
    const size_t desde = test::SesionMotor::registrosTraza();
    m().getValoresMedidas(true);
    EXPECT_EQ(med->getValor().toStdString(), "Bajo");
    EXPECT_EQ(med->getCodigoEstadoActual(), 5);

    // The same value in a table cell: every matching state in turn, so the last decides; both traced.
    const TPasoPtr p = pasoContenidoPaso(1400, 13);
    p->setMedidasPaso(lista);
    m().pasoActual = p;
    m().listaDatosTabla = std::make_shared<TLista>();
    celdas({"77", "5", "2"});
    m().getValoresTablas(1);
    EXPECT_EQ(celdasTexto(m().listaDatosTabla).toStdString(), "Medio:2/2");
    EXPECT_EQ(test::SesionMotor::traza(desde).join('\n').toStdString(),
              "Medida | 0,0,0 | ID@5:Bajo| /  /  /  /  /  /  /  / \n"
              "Medida | 0,0,0 | 77,,ID@5:Bajo,,:Medio,,2| /  /  /  /  /  /  /  / ");
}
