// Interval matching, the fault list read from the value slots, fault texts through the parent systems,
// demo faults, the step's trace frame and long id lists: the engine started as the control starts it on
// the demo installation (its reference data of the runtime road), the test writing the value slots as
// the runtime writes them.
#include "MotorPrueba.h"

#include "communication/runtime/SistemaIndividual.h"
#include "engine/entities/InfoAdicionalDataCom.h"
#include "engine/entities/MedidaDataCom.h"

#include "catalogue/queries/Unit_TipoAccion.h"

#include <QLocale>
#include <QRegularExpression>

using namespace korvex;

namespace {

// The demo brake control of the runtime road (parent: the demo engine control 2301 / 3301).
constexpr int32_t kRefFreno = 2302;
// Each control is known by a reference and an id. The id of the parent, 3301, is what the expected
// texts below show as "asc" and "ascfmi".
constexpr int32_t kIdFreno = 3302;
constexpr int32_t kRefMotorFallosYTramas = 2301;
constexpr int32_t kIdMotor = 3301;
// The five demo informations of a demo fault as the trace writes them.
const std::string kInfoDemo = "Régimen del motor: DEMO ; Temperatura del refrigerante: DEMO ; Horas de funcionamiento: DEMO ; Velocidad del vehículo: DEMO ; Tensión de alimentación: DEMO ; ";

// The value slots as the runtime leaves them, the count last.
void escribirSlots(const QStringList& textos)
{
    // Only the slots named in the list are rewritten; those after them keep the text of an earlier
    // call, so a reader has to go by the counts and not by the first empty slot.
    TBloqueDataProvider* dp = TSistemaIndividual::instancia().dataProvider();
    for (qsizetype i = 0; i < textos.size(); ++i) {
        const QByteArray b = textos[i].toUtf8();
        char* p = dp->valores + i * KX_DP_ANCHO;
        // Clearing the whole slot first removes the tail of a longer earlier text. A text that
        // fills the slot is cut at its width and has no closing zero.
        std::memset(p, 0, KX_DP_ANCHO);
        std::memcpy(p, b.constData(), static_cast<size_t>(std::min<qsizetype>(b.size(), KX_DP_ANCHO)));
    }
    // The release order publishes the count after the texts, so a reader that loads it with
    // acquire order also sees the slots filled above.
    dp->numValores.store(static_cast<int32_t>(textos.size()), std::memory_order_release);
}

// One fault as text: the fields the fault screen shows.
QString textoFallo(const TErrorDiagnosis_DataComPtr& e)
{
    // The additional information is null for a fault without any, which leaves this part empty.
    QString info;
    for (int32_t i = 0; e->getInfoAdicional() && i < e->getInfoAdicional()->numElementos(); ++i) {
        const auto it = e->getInfoAdicional()->getElemento<TInfoAdicionalDataCom>(i);
        info += QStringLiteral("[%1=%2]").arg(it->getCodigo(), it->getValue());
    }
    // Each arg() fills the lowest markers still open, so the arguments have to follow the order of
    // the markers; the call with six strings fills %5 to %10 at once. "raw" and "rawfmi" are the
    // codes as they were delivered, "code" and "fmi" the ones shown to the user.
    return QStringLiteral("%1 kind=%2 occ=%3 pres=%4 alt=%5 raw=%6 code=%7 fmi=%8 rawfmi=%9 text=%10 asc=%11 "
                          "ascfmi=%12 long=%13 pairs=%14 %15 multi=%16")
        .arg(e->getNumError())
        .arg(e->getNTipoDeComponente())
        .arg(e->getOcurrencia())
        .arg(e->getPresencia())
        .arg(e->getCodigoAlternativo(), e->getCodigoNoVisibleError(), e->getCodComponente(), e->getCodFMI(),
             e->getCodigoNoVisibleFMI(), e->getTextoComponente())
        .arg(e->getSistemaAscendenteError())
        .arg(e->getSistemaAscendenteErrorFmi())
        .arg(e->getLargaDuracion())
        .arg(e->getParesInformacion())
        .arg(info)
        .arg(e->getListaErroresMultiples() ? e->getListaErroresMultiples()->numElementos() : 0);
}

// A null list gives no lines, so faults without copies compare equal to an empty text.
QStringList textosFallos(const TListaPtr& l)
{
    QStringList r;
    for (int32_t i = 0; l && i < l->numElementos(); ++i)
        r << textoFallo(l->getElemento<TErrorDiagnosis_DataCom>(i));
    return r;
}

// Every test gets its own engine session, set to the brake control; tests about the engine control
// call sistema() again before they read anything.
class FallosYTramas : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_ = std::make_unique<test::SesionMotor>();
        // The engine needs the recorder before a test asks for faults, so it is handed over as
        // soon as the session exists.
        s_->motor().diagnosis = diagnosis;
        sistema(kRefFreno, kIdFreno);
    }
    void TearDown() override { s_.reset(); }
    // The selection data and the engine each hold the reference of the control. Both are set here
    // together, because changing one alone would leave the engine on another system than the data
    // it looks texts up in.
    void sistema(int32_t ref, int32_t id)
    {
        s_->datos().refSistema = ref;
        s_->datos().idSistema = id;
        s_->motor().referenciaReal = ref;
        s_->motor().tipoSistema = 1;
    }
    TGestionDATA_COM& m() { return s_->motor(); }
    std::shared_ptr<test::DiagnosisGrabadora> diagnosis = std::make_shared<test::DiagnosisGrabadora>();
    std::unique_ptr<test::SesionMotor> s_;
};

} // namespace

// An interval text is a list of alternatives joined by "+", each a closed interval or a single
// number, and one match is enough: 8.5 fits "3+4+[8,9]" through its last part. Numbers are
// compared by value, so "7.0" matches 7. An alternative that cannot be read is passed over without
// spoiling the rest, as in "[a,b]+5" with 5.
TEST(IntervaloDataCom, ValuesAgainstIntervalTexts)
{
    struct Caso {
        const char* intervalo;
        const char* valor;
        bool dentro;
    };
    const Caso casos[] = {
        {"[0,5]", "5", true},           {"[0,5]", "0", true},          {"[0,5]", "5.1", false},
        {"[0,5]+7", "7.0", true},       {"[0,5]+7", "6", false},       {"7", "abc", false},
        {"[10,20.5]", "20.5", true},    {"", "1", false},              {"3+4+[8,9]", "8.5", true},
        {"3+4+[8,9]", "4", true},       {"[1,2", "1.5", false},        {"[1 2]", "1.5", false},
        {"[a,b]+5", "5", true},         {"x+[0,1]", "0.5", true},      {"[-3,-1]", "-2", true},
        {"[0,5]", "2,5", false},        {"[0,5]", " 3 ", true},        {"[0,5]", "", false},
        {"[0,1e3]", "999", true},       {"[0,5]", "nan", false},       {"+[0,5]", "4", true},
    };
    // German writes the decimal sign as a comma. Running every case under both locales shows that
    // "20.5" is still read and "2,5" still refused whatever the user's settings are.
    for (const QLocale& l : {QLocale(QLocale::English), QLocale(QLocale::German)}) {
        QLocale::setDefault(l);
        for (const Caso& c : casos)
            EXPECT_EQ(TGestionDATA_COM::valorEnIntervalo(c.intervalo, c.valor), c.dentro)
                << c.intervalo << " / " << c.valor << " / " << l.name().toStdString();
    }
    // The default locale belongs to the whole process and would otherwise carry over into the
    // tests that run later.
    QLocale::setDefault(QLocale::c());
}

// The first slot is the number of faults. Each fault then takes kind, occurrences, presence,
// alternative code, code, FMI and number of pairs, followed by a name and a value for each pair.
// Fault 790 announces two pairs and so takes 7 + 2 x 2 = 11 slots; the next fault starts right
// after them, so one miscounted pair would shift every later field.
TEST_F(FallosYTramas, TheSlotWalkReadsSevenSlotsAndTwoPerPairWithTextsOfTheParentChain)
{
    // Own fault 790 with two pairs (a known code and an unknown one), fault 110 known only to the
    // parent system, kind 7 with the mixed code found (no FMI), and an unknown code.
    escribirSlots({"4",
                   "1", "3", "1", "", "790", "3", "2", "04", "12", "99", "7",
                   "1", "1", "0", "", "110", "4", "0",
                   "7", "2", "1", "", "520", "9", "0",
                   "1", "0", "0", "", "4711", "", "0"});
    // The trace goes on growing through the session; remembering its length here limits the
    // comparison to what this walk writes.
    const size_t desde = test::SesionMotor::registrosTraza();
    // In the result "asc" is 0 when the control itself knows the fault, as with 790, and 3301 when
    // the text came from the parent; "ascfmi" says the same for the failure mode. Text and failure
    // mode are joined by a blank even if one is missing, hence " 4711 " with a blank on both
    // sides.
    const TListaPtr l = m().obtenerErroresPaso(kRefFreno, kIdFreno);
    EXPECT_EQ(m().erroresDisponibles, 1);
    // The unknown code's text: the unknown-code message (none in this installation), a blank and the code;
    // its walk ends at the parent of the alternative reference.
    EXPECT_EQ(textosFallos(l).join("\n").toStdString(),
              "1 kind=1 occ=3 pres=1 alt= raw=790 code=C0790 fmi=3 rawfmi=3 text=Sensor de velocidad delantero "
              "derecho Tensión por encima de lo normal asc=0 ascfmi=3301 long=1 pairs=1 [04=12] multi=0\n"
              "2 kind=1 occ=1 pres=0 alt= raw=110 code=P0110 fmi=4 rawfmi=4 text=Temperatura del refrigerante "
              "Tensión por debajo de lo normal asc=3301 ascfmi=3301 long=0 pairs=0  multi=0\n"
              "3 kind=7 occ=2 pres=1 alt= raw=520 code=520 fmi= rawfmi=9 text=Código propio del motor asc=3301 "
              "ascfmi=0 long=0 pairs=0  multi=0\n"
              "4 kind=1 occ=0 pres=0 alt= raw=4711 code=4711 fmi= rawfmi= text= 4711  asc=3301 ascfmi=3301 long=0 "
              "pairs=0  multi=0");
    // The description record repeats the slots as they came: two pairs for 790, though the fault
    // keeps only the known 04, and FMI 9 for the kind 7 fault, though its shown FMI is empty. The
    // record of additional information is written only for the fault that has some.
    EXPECT_EQ(test::SesionMotor::traza(desde).join("\n").toStdString(),
              "InfoErroresDiagnosis | 0,0,1 | Número de Errores -->  / 4 /  /  /  /  /  /  / \n"
              "InfoErroresDiagnosis | 0,0,2 | Descripción del Error -->  / Código Alternativo:  Código Error: 790; "
              "Tipo Componente: 1; Presencia: 1; Ocurrencia: 3; FMI: 3;ParesInformacion:2|Nombre:04,Valor:12|"
              "Nombre:99,Valor:7 /  /  /  /  /  /  / \n"
              "InfoErroresDiagnosis | 0,0,3 | Información adicional al Error -->  / Velocidad del vehículo: 12 ;  /"
              "  /  /  /  /  /  / \n"
              "InfoErroresDiagnosis | 0,0,2 | Descripción del Error -->  / Código Alternativo:  Código Error: 110; "
              "Tipo Componente: 1; Presencia: 0; Ocurrencia: 1; FMI: 4;ParesInformacion:0 /  /  /  /  /  /  / \n"
              "InfoErroresDiagnosis | 0,0,2 | Descripción del Error -->  / Código Alternativo:  Código Error: 520; "
              "Tipo Componente: 7; Presencia: 1; Ocurrencia: 2; FMI: 9;ParesInformacion:0 /  /  /  /  /  /  / \n"
              "InfoErroresDiagnosis | 0,0,2 | Descripción del Error -->  / Código Alternativo:  Código Error: 4711; "
              "Tipo Componente: 1; Presencia: 0; Ocurrencia: 0; FMI: ;ParesInformacion:0 /  /  /  /  /  /  / ");
}

TEST_F(FallosYTramas, SeveralVisibleCodesGiveCopiesOnlyForAnUnknownControlUnit)
{
    // Code 190 is looked up in the engine control's own data, so "asc" stays 0 in all the expected
    // lines.
    sistema(kRefMotorFallosYTramas, kIdMotor);
    for (const bool desconocida : {false, true}) {
        // The flag is the only thing that differs between the two passes; the slots are the same.
        m().referenciaECUDesconocida = desconocida;
        escribirSlots({"1", "1", "0", "0", "", "190", "", "0"});
        const TListaPtr l = m().obtenerErroresPaso(kRefMotorFallosYTramas, kIdMotor);
        // Fatal, since the next line takes the first element.
        ASSERT_EQ(l->numElementos(), 1);
        const auto e = l->getElemento<TErrorDiagnosis_DataCom>(0);
        // The fault itself keeps the plain code 190 in both passes; only its number of copies
        // changes, from 0 to 2.
        EXPECT_EQ(textosFallos(l).join("\n").toStdString(),
                  QStringLiteral("1 kind=1 occ=0 pres=0 alt= raw=190 code=190 fmi= rawfmi= text=Régimen del motor  "
                                 "asc=0 ascfmi=0 long=1 pairs=0  multi=%1")
                      .arg(desconocida ? 2 : 0)
                      .toStdString());
        // The first copy repeats the code 190 and the second carries the visible code P0335 with
        // its own text. Copies have no copies of their own (multi=0), so a walk over them needs to
        // go only one level down.
        EXPECT_EQ(textosFallos(e->getListaErroresMultiples()).join("\n").toStdString(),
                  desconocida ? "1 kind=1 occ=0 pres=0 alt= raw=190 code=190 fmi= rawfmi= text=Régimen del motor "
                                "asc=0 ascfmi=0 long=1 pairs=0  multi=0\n"
                                "1 kind=1 occ=0 pres=0 alt= raw=190 code=P0335 fmi= rawfmi= text=Circuito del sensor "
                                "de régimen asc=0 ascfmi=0 long=1 pairs=0  multi=0"
                              : "");
    }
}

TEST_F(FallosYTramas, HostileSlotsEndWithTheSlots)
{
    const QStringList casos[] = {
        {"99999999"},                       // more faults than slots
        {"x"},                              // a count that is no number
        {"2", "1", "0", "0", "", "790", "", "2147483647"},   // more pairs than slots
        {"1", "q", "z", "-", "", "790", "", "-5"},          // fields that are no numbers
    };
    for (const QStringList& c : casos) {
        escribirSlots(c);
        const TListaPtr l = m().obtenerErroresPaso(kRefFreno, kIdFreno);
        // A fault takes at least seven slots, so the slots divided by seven is the most that can
        // be read, whatever count the first slot announces.
        EXPECT_LE(l->numElementos(), KX_DP_VALORES_SLOTS / 7) << c.join('|').toStdString();
        // The flag is set even when the count is no number, so it says that the reading was done
        // and not that faults were found.
        EXPECT_EQ(m().erroresDisponibles, 1);
    }
}

namespace {

TMedidaDataComPtr medida(int32_t id, const QString& nombre, const QString& unidad)
{
    auto m = std::make_shared<TMedidaDataCom>(std::make_shared<TEtiquetaDesarrollo>(id, QString()));
    m->setNombre(nombre);
    // A null unit text leaves the measurement without a unit object, and the frame then prints the
    // bare name; an empty but non-null text would still create one.
    if (!unidad.isNull())
        m->setUnidad(std::make_shared<TUnidad>(1, unidad));
    return m;
}

// The list holds the same objects in the order given, so the frame shows them in that order.
TListaPtr lista(const std::vector<TObjectPtr>& v)
{
    auto l = std::make_shared<TLista>();
    for (const auto& o : v)
        l->setElemento(o);
    return l;
}

// Elements of a collection hold their unit as plain text, unlike measurements, so a missing unit
// is an empty string here and not a null pointer.
TElementoColeccionPtr elemento(const QString& nombre, const QString& unidad)
{
    auto e = std::make_shared<TElementoColeccion>(0, nombre);
    e->setUnidad(unidad);
    return e;
}

// The frame records the step wrote.
QStringList tramas(size_t desde)
{
    // Keeps the frame records alone, so that other kinds of trace record cannot disturb the
    // comparison.
    return test::SesionMotor::traza(desde).filter(QRegularExpression("^Trama"));
}

} // namespace

TEST_F(FallosYTramas, TheFrameOfAStepByItsKind)
{
    // The list is passed on as given, because a step with no list (null) and one with an empty
    // list are separate cases below.
    const auto paso = [](int32_t representacion, const QStringList& textos, int32_t segmentos, const TListaPtr& medidas) {
        auto e = std::make_shared<TEtiquetaDesarrollo>(1, QString());
        e->setTextoEtiquetas(textos);
        e->setNumeroSegInfo(segmentos);
        auto p = std::make_shared<TPaso>(e, 1000);
        p->setIdRepresentacion(representacion);
        p->setMedidasPaso(medidas);
        return p;
    };
    const TListaPtr dos = lista({medida(1, "Presión", "bar"), medida(2, "Estado", QString())});
    struct Caso {
        TPasoPtr paso;
        QString trama; // empty: no frame
    };
    // Label texts are joined by line breaks, "\r\n" becomes "\n", and only the ends of the joined
    // text are trimmed: " Arranque\r\nel motor " and "ahora " give "Arranque\nel motor \nahora",
    // with the blank before the inner break kept. Each measurement adds its upper-case name, the
    // unit in brackets if it has one, and "#" in place of the value. Kinds 2 and 10 write no
    // frame, though they have texts and measurements.
    const Caso casos[] = {
        {paso(1, {}, 0, dos), "PRESIÓN (bar)|#|ESTADO|#|4|1"},
        {paso(5, {" Arranque\r\nel motor ", "ahora "}, 2, dos), "Arranque\nel motor \nahora|PRESIÓN (bar)|#|ESTADO|#|5|1"},
        {paso(1, {"Texto"}, 1, nullptr), "Texto|2|1"},
        // Label texts without information segments are not written.
        {paso(3, {"Texto"}, 0, std::make_shared<TLista>()), "0|1"},
        {paso(2, {"Texto"}, 1, dos), ""},
        {paso(10, {"Texto"}, 1, dos), ""},
    };
    for (const Caso& c : casos) {
        const size_t desde = test::SesionMotor::registrosTraza();
        m().escribirTramaPaso(c.paso);
        const QStringList t = tramas(desde);
        if (c.trama.isEmpty())
            EXPECT_TRUE(t.isEmpty()) << t.join('\n').toStdString();
        else
            EXPECT_EQ(t.join('\n').toStdString(), ("Trama | 0,0,5 | " + c.trama + " /  /  /  /  /  /  /  / ").toStdString());
    }
    const size_t desde = test::SesionMotor::registrosTraza();
    // A null step is accepted and leaves no record.
    m().escribirTramaPaso(nullptr);
    EXPECT_TRUE(tramas(desde).isEmpty());
}

TEST_F(FallosYTramas, TheFrameOfATableStep)
{
    // Only the first row can get a unit, which gives a table where some rows have one and others
    // do not.
    const auto tabla = [](bool unidades, const TListaPtr& medidas) {
        auto p = std::make_shared<TPaso>(std::make_shared<TEtiquetaDesarrollo>(1, QString()), 1300);
        p->setIdRepresentacion(13);
        p->setTituloTabla(" Presiones\r\npor rueda ");
        auto indep = std::make_shared<TColeccion>(1, QString());
        indep->setElementosColeccion(lista({elemento("Izq", ""), elemento("Der", "")}));
        auto dep = std::make_shared<TColeccion>(2, QString());
        dep->setElementosColeccion(lista({elemento("Eje 1", unidades ? "bar" : ""), elemento("Eje 2", "")}));
        p->setColeccionIndependiente(indep);
        p->setColeccionDependiente(dep);
        p->setMedidasPasoTabla(medidas);
        return p;
    };
    // The frame gives the title, the number of columns and their names, a 0 or 1 for units, then
    // the number of rows and their names. One row with a unit is enough for the 1, and then every
    // row is followed by a unit field: "bar" for the first and a single blank for the second,
    // which keeps the fields in step.
    const std::pair<TPasoPtr, QString> casos[] = {
        {tabla(false, nullptr), "Presiones\npor rueda|2|Izq|Der|0|2|Eje 1|Eje 2|13|1"},
        {tabla(true, lista({medida(1, "Presión", "bar")})),
         "Presiones\npor rueda|2|Izq|Der|1|2|Eje 1|bar|Eje 2| |PRESIÓN (bar)|#|14|1"},
    };
    for (const auto& [p, trama] : casos) {
        const size_t desde = test::SesionMotor::registrosTraza();
        m().escribirTramaPaso(p);
        EXPECT_EQ(tramas(desde).join('\n').toStdString(), ("Trama | 0,0,5 | " + trama + " /  /  /  /  /  /  /  / ").toStdString());
    }
}

TEST_F(FallosYTramas, DemoFaultsMarkedOrBuiltIn)
{
    // The step reader is not used here; the demo faults are asked for directly and the value slots
    // are not written.
    s_->iSeleccion->demo = true;
    // The demo brake control has no demo-marked fault: the built-in one.
    size_t desde = test::SesionMotor::registrosTraza();
    TListaPtr l = m().obtenerErroresDemo();
    EXPECT_EQ(m().erroresDisponibles, 1);
    // The two demo messages (none in this installation) joined by a blank.
    EXPECT_EQ(textosFallos(l).join("\n").toStdString(),
              "1 kind=1 occ=1 pres=1 alt= raw= code=1563278 fmi=9 rawfmi= text=  asc=0 ascfmi=0 long=0 pairs=5 "
              "[01=DEMO][02=DEMO][03=DEMO][04=DEMO][05=DEMO] multi=0");
    // The five demo informations are the same for each demo fault, so this record does not depend
    // on the fault it follows.
    const std::string info = "InfoErroresDiagnosis | 0,0,3 | Información adicional al Error -->  / " + kInfoDemo +
                             " /  /  /  /  /  /  / ";
    EXPECT_EQ(test::SesionMotor::traza(desde).join("\n").toStdString(),
              "InfoErroresDiagnosis | 0,0,1 | Número de Errores -->  / 1 /  /  /  /  /  /  / \n"
              "InfoErroresDiagnosis | 0,0,2 | Descripción del Error -->  / Código Error: 1563278; Presencia: 1; "
              "Ocurrencia: 1; Fmi:9 /  /  /  /  /  /  / \n" + info);
    // The engine control has three, numbered as the database gives them.
    sistema(kRefMotorFallosYTramas, kIdMotor);
    desde = test::SesionMotor::registrosTraza();
    l = m().obtenerErroresDemo();
    // Here the code as delivered is known too: 110 is shown as P0110 and 651 as P0201, while 100
    // is shown unchanged. With no failure mode, the text is the component's alone.
    EXPECT_EQ(textosFallos(l).join("\n").toStdString(),
              "1 kind=1 occ=1 pres=1 alt= raw=110 code=P0110 fmi= rawfmi= text=Temperatura del refrigerante asc=0 "
              "ascfmi=0 long=0 pairs=5 [01=DEMO][02=DEMO][03=DEMO][04=DEMO][05=DEMO] multi=0\n"
              "2 kind=1 occ=1 pres=1 alt= raw=100 code=100 fmi= rawfmi= text=Presión de aceite asc=0 ascfmi=0 long=0 "
              "pairs=5 [01=DEMO][02=DEMO][03=DEMO][04=DEMO][05=DEMO] multi=0\n"
              "3 kind=1 occ=1 pres=1 alt= raw=651 code=P0201 fmi= rawfmi= text=Inyector del cilindro 1 asc=0 ascfmi=0 "
              "long=0 pairs=5 [01=DEMO][02=DEMO][03=DEMO][04=DEMO][05=DEMO] multi=0");
    // One record for the number of faults, then a description and an information record for each:
    // 1 + 3 x 2 = 7.
    EXPECT_EQ(test::SesionMotor::traza(desde).size(), 7);
}

TEST_F(FallosYTramas, LongIdListsGoToTheTraceInPieces)
{
    QString seiscientos;
    // Four characters at a time reach 600 exactly, which makes 150 ids, each closed by its comma.
    while (seiscientos.size() < 600)
        seiscientos += QStringLiteral("123,");
    struct Caso {
        QString texto;
        QStringList piezas;
    };
    // Cuts fall just after a comma, so no id is split. The first piece ends at 228, after 57 ids
    // of four characters, the second takes 248 more (62 ids) and the last the remaining 124 (31
    // ids). The heading stands only before the first piece.
    const Caso casos[] = {
        {seiscientos,
         {"MEDIDAS DISPONIBLES -> " + seiscientos.left(228), seiscientos.mid(228, 248), seiscientos.mid(476)}},
        // No "," among the eleven positions up to 230: nothing at all.
        {QString(240, QLatin1Char('9')), {}},
    };
    for (const Caso& c : casos) {
        const size_t desde = test::SesionMotor::registrosTraza();
        s_->datos().tratarMedidasRTComDATA_COM(c.texto, true);
        QStringList esperado;
        for (const QString& p : c.piezas)
            esperado << "Medida | 0,0,0 | " + p + " /  /  /  /  /  /  /  / ";
        EXPECT_EQ(test::SesionMotor::traza(desde).join("\n").toStdString(), esperado.join("\n").toStdString());
    }
    const size_t desde = test::SesionMotor::registrosTraza();
    // The list of ECU data goes through the trace in the same way under a heading of its own.
    s_->datos().tratarDatosECURTComDATA_COM(seiscientos, true, true);
    // value(0) gives an empty text if nothing was written, so the check fails instead of reading
    // past the end of the list.
    EXPECT_TRUE(test::SesionMotor::traza(desde).value(0).startsWith("Medida | 0,0,0 | GRUPO DATOS ECU -> 123,"));
}

TEST_F(FallosYTramas, MeasurementDetectionByTheVariantsInUse)
{
    sistema(kRefMotorFallosYTramas, kIdMotor);
    TGestionDatosSeleccionDATA_COM& d = s_->datos();
    // The firmware variant FW-B (405) links every measurement of the engine control but 62019.
    const auto fw = std::make_shared<TVarianteDataCom>(405, QStringLiteral("FW-B"));
    // 62018 and 62020 are linked to FW-B, 62019 is not, and 999 is none of its measurements, so a
    // filter by the variant has to leave exactly two.
    const TIntArray reportadas{62018, 62019, 62020, 999};
    struct Caso {
        int32_t tipo;
        TIntArray finales;
    };
    // Type 0 and the unknown type 9 leave the final list alone, type 1 takes every reported
    // measurement, and type 2 keeps those linked to the firmware variant.
    const Caso casos[] = {{0, {7}}, {1, reportadas}, {2, {62018, 62020}}, {9, {7}}};
    for (const Caso& c : casos) {
        // The 7 is a marker that occurs in no reported list: finding it afterwards proves that the
        // final list was neither cleared nor replaced.
        d.medidasPresentesFinal = {7};
        d.medidasPresentesLinkN.clear();
        d.obtenerDeteccionMedidasAmericano(0, reportadas, c.tipo, fw, nullptr, nullptr);
        // The reported measurements are stored whole for every type, even where the final list
        // does not change.
        EXPECT_EQ(d.medidasPresentesLinkN, reportadas) << c.tipo;
        EXPECT_EQ(d.medidasPresentesFinal, c.finales) << c.tipo;
    }
    // A combination naming a variant that is not set leaves what was set so far.
    d.medidasPresentesFinal = {7};
    // Type 3 needs more than the firmware variant, and the other two are null here, so the marker
    // has to stay.
    d.obtenerDeteccionMedidasAmericano(0, reportadas, 3, fw, nullptr, nullptr);
    EXPECT_EQ(d.medidasPresentesFinal, (TIntArray{7}));
    EXPECT_EQ(d.medidasPresentesLinkN, reportadas);
}

TEST_F(FallosYTramas, ActionTypesRegroupedUnderTheirParentTypesInDisplayOrder)
{
    // The parent is only a number inside the action type; the node itself is not yet placed under
    // a group.
    const auto tipo = [](int32_t id, int32_t padre) {
        auto t = std::make_shared<TTipoAccion>(id, QString());
        t->setIdTipoAccionPadre(padre);
        return std::make_shared<TNodo>(t);
    };
    auto arbol = std::make_shared<TArbol>();
    // The first child belongs to parent 31, yet group 30 has to come first in the result, so the
    // groups cannot simply follow the order in which their children turn up.
    const std::vector<TNodoPtr> hijos{tipo(8, 31), tipo(2, 30), tipo(5, 30), tipo(10, 31)};
    for (const auto& h : hijos)
        arbol->getRoot()->addChild(h);
    const TArbolPtr nuevo = s_->datos().obtenerAgrupaciones(arbol);
    QStringList grupos;
    for (int32_t i = 0; i < nuevo->getRoot()->countChild(); ++i) {
        const TNodoPtr g = nuevo->getRoot()->getChild(i);
        // Each group is written as its parent's id followed by the ids below it, such as "30:2:5".
        QStringList t{QString::number(g->getValue<TTipoAccion>()->getId())};
        for (int32_t k = 0; k < g->countChild(); ++k)
            t << QString::number(g->getChild(k)->getValue<TTipoAccion>()->getId());
        grupos << t.join(':');
        // The same nodes, not copies.
        for (int32_t k = 0; k < g->countChild(); ++k)
            EXPECT_NE(std::find(hijos.begin(), hijos.end(), g->getChild(k)), hijos.end());
    }
    EXPECT_EQ(grupos.join(' ').toStdString(), "30:2:5 31:8:10");
    // The source tree keeps its four children. As the nodes are shared and not copied, a change to
    // one of them shows in both trees.
    EXPECT_EQ(arbol->getRoot()->countChild(), 4);
    // An empty tree gives a new tree with a bare root, not null, so the result can be walked
    // without a check.
    EXPECT_EQ(s_->datos().obtenerAgrupaciones(std::make_shared<TArbol>())->getRoot()->countChild(), 0);
}
