// The reply keywords: all 35 rows in their order with the prefix traps, the fields each parser stores at
// its 1-based positions, the frame sequences reached with the codes set before them, and number fields
// that are not numbers (-1, nothing handed over, the connection closed); then the field readers and
// rellenarCeros.
#include "GestionPrueba.h"

using namespace korvex;
using test::EstadoGrabador;
using test::TramasGrabadoras;

namespace {

// An empty code stays visible as a bare comma: "0101,," stands for three entries of which the last
// two are empty. A list holding a single empty text gives the same result as an empty list.
QString lista(const QStringList& l)
{
    return l.join(',');
}

// The fields the parsers of the table write, those that differ from a fresh record, in a fixed order.
QString campos(const TDatos_Comunicacion& d)
{
    QStringList r;
    // An empty text is left out, so a field a parser sets to empty looks the same as one it never
    // touched. Both values go in through one call of arg, so a percent sign inside the value is
    // not taken as a placeholder.
    auto texto = [&](const char* n, const QString& v) {
        if (!v.isEmpty())
            r << QStringLiteral("%1=%2").arg(QLatin1String(n), v);
    };
    // Zero counts as untouched: the voltage bytes 0 and 255 show up as "volt2=255" alone.
    auto numero = [&](const char* n, int32_t v) {
        if (v != 0)
            r << QStringLiteral("%1=%2").arg(QLatin1String(n)).arg(v);
    };
    // The expected texts in the tables are compared as whole strings, so they must name their
    // fields in this order. A field added here has to take the matching place in every row that
    // sets it.
    texto("listaAccPre", lista(d.listaAccPre));
    texto("parametroIdentificacion", d.parametroIdentificacion);
    texto("listaSistPre", lista(d.listaSistPre));
    texto("listaNErrores", lista(d.listaNErrores));
    numero("volt1", d.volt1);
    numero("volt2", d.volt2);
    texto("medidasDinamicas", d.medidasDinamicas);
    numero("version_PIC", d.version_PIC);
    texto("referenciaECU", d.referenciaECU);
    numero("protocolo", d.protocolo);
    texto("MAC_VCI", d.MAC_VCI);
    texto("JDS", d.JDS);
    numero("IDTrama", d.IDTrama);
    numero("checkInteractividad", d.checkInteractividad);
    numero("checkSeleccion", d.checkSeleccion);
    return r.join(' ');
}

// One received text with everything its dispatch should leave behind. The lists are compared
// whole, so an unexpected extra call or code fails the row just as a missing one does.
struct CasoRespuestasVCI {
    // Bytes rather than text, because a reply may hold a zero byte. Such rows pass their length
    // explicitly; a plain literal would end at the first zero.
    QByteArray texto;
    // Counted from 1 in table order; 0 means that no keyword takes the text.
    int32_t fila;
    // 1 for a reply that was taken, and also for a text no keyword knows; -1 when a number field
    // cannot be read.
    int32_t resultado;
    std::vector<int32_t> entregados; // codes handed to the state object
    QString campos;
    std::vector<std::string> secuencias; // calls of the frame sequences
};

// Runs the real dispatcher against a manager whose state object and frame sequences are recorders.
// A reply ends up in one recorder or the other, or only changes the record, and the tests read all
// three places.
class RespuestasVCI : public ::testing::Test {
protected:
    RespuestasVCI()
        : g("1,2", "0A", false), estado(std::make_shared<EstadoGrabador>()), tramas(std::make_shared<TramasGrabadoras>())
    {
        // Reply codes go to the object of the active state, so the recorder is registered for
        // ecDIAGNOSIS and that state is then selected. In another state its list of codes would
        // stay empty.
        g.registrarEstado(ecDIAGNOSIS, estado);
        g.setEstadoCOM(ecDIAGNOSIS, -1, QString(), QString(), QString());
        g.setTramasMensajes(tramas);
    }

    // Checks one row from a fresh record and empty recorders, so stored fields and calls do not
    // leak from the row before. The manager itself is shared by all rows of a test. The checks are
    // EXPECT, so one failing row does not hide the later ones; the trace names the text.
    void comprobar(const CasoRespuestasVCI& c)
    {
        SCOPED_TRACE(c.texto.toStdString());
        g.datos_Comunicacion = TDatos_Comunicacion();
        estado->codigos.clear();
        tramas->llamadas.clear();
        // Latin-1 turns each byte into one character, which keeps the 1-based field positions
        // equal to the byte positions, even for bytes above 127.
        EXPECT_EQ(TRespuestasVCI::filaRespuesta(QString::fromLatin1(c.texto)), c.fila);
        EXPECT_EQ(TRespuestasVCI::despachar(g, c.texto), c.resultado);
        EXPECT_EQ(estado->codigos, c.entregados);
        EXPECT_EQ(campos(g.datos_Comunicacion), c.campos);
        EXPECT_EQ(tramas->llamadas, c.secuencias);
    }

    // The fixture keeps its own pointers to both recorders, so the tests can read and clear them
    // after the manager has been given them.
    TGestionComunicacion g;
    std::shared_ptr<EstadoGrabador> estado;
    std::shared_ptr<TramasGrabadoras> tramas;
};

// Builds the line expected from the recorder for a message frame, so its wording must match the
// recorder's exactly. For "Y030045" the code is 7, the id 45 and the interactividad 3, while
// seleccion stays at its default 0.
std::string mensaje(const char* texto, int codigo, int id, int interactividad = 0, int seleccion = 0)
{
    return QStringLiteral("mensaje:%1 code %2 id %3 interactividad %4 seleccion %5")
        .arg(QLatin1String(texto))
        .arg(codigo)
        .arg(id)
        .arg(interactividad)
        .arg(seleccion)
        .toStdString();
}

} // namespace

TEST_F(RespuestasVCI, EveryKeywordInTableOrderWithThePrefixTraps)
{
    // Counts and lengths lead their fields. "SPV0200120030034000" announces 02 pairs of four and
    // three characters: 0012 with 003, 0034 with 000. "SPC04 AB  " takes the four characters " AB
    // " and trims them to "AB". Blanks inside an id are skipped, so "I 1 2 3" gives 123. The
    // address after "BT1__" is stored only when the whole text has 22 characters.
    const CasoRespuestasVCI casos[] = {
        {"OKINIT", 1, 1, {1}, "", {}},
        {"OKINIT0102", 1, 1, {1}, "", {}},
        {"OKDESCON", 2, 1, {6}, "", {}},
        {"OKDESCONX", 0, 1, {}, "", {}},
        {"MDRES", 3, 1, {}, "", {"MDRES"}},
        {"MDRES1", 14, 1, {2}, "", {}}, // not equal to MDRES: a menu
        {"AP020101A001", 4, 1, {14}, "listaAccPre=0101,A001", {}},
        {"AP00", 4, 1, {14}, "", {}},
        {"AP030101", 4, 1, {14}, "listaAccPre=0101,,", {}}, // shorter than its count: empty codes
        {"SPCD05ABCDE", 5, 1, {52}, "parametroIdentificacion=ABCDE", {}},
        {"SPCD03 X Y", 5, 1, {52}, "parametroIdentificacion=X", {}},
        {"SPC05ABCDE", 6, 1, {52}, "parametroIdentificacion=ABCDE", {}},
        {"SPC04 AB  ", 6, 1, {52}, "parametroIdentificacion=AB", {}},
        {"SPV0200120030034000", 7, 1, {61}, "listaSistPre=0012,0034 listaNErrores=003,000", {}},
        {"SPV01 12 007", 7, 1, {61}, "listaSistPre=12 listaNErrores=007", {}},
        {"SPV-1", 7, 1, {61}, "listaSistPre=-1", {}},
        {"SPV00", 7, 1, {61}, "", {}},
        {"I0012", 8, 1, {}, "IDTrama=12", {mensaje("I0012", 3, 12)}},
        {"I 1 2 3", 8, 1, {}, "IDTrama=123", {mensaje("I 1 2 3", 3, 123)}},
        {QByteArray("VOLT\x0C\x35", 6), 9, 1, {66}, "volt1=12 volt2=53", {}},
        {QByteArray("VOLT\x00\xFF", 6), 9, 1, {66}, "volt2=255", {}},
        // A voltage reply without its two bytes is no voltage: it answers nothing.
        {"VOLT", 9, 1, {}, "", {}},
        {QByteArray("VOLT\x0C", 5), 9, 1, {}, "", {}},
        {"VOL", 10, 1, {}, "", {"valor:VOL"}},
        {"V01A12.5", 10, 1, {}, "", {"valor:V01A12.5"}},
        {"MDP5001250013", 11, 1, {28}, "medidasDinamicas=5001250013", {}},
        {"MF", 12, 1, {57}, "", {}},
        {"MFX", 12, 1, {57}, "", {}},
        {"MODO2", 13, 1, {58}, "", {}},
        {"MODO3", 14, 1, {2}, "", {}},
        {"MODO22", 14, 1, {2}, "", {}},
        {"M", 14, 1, {2}, "", {}},
        // No fault read waits for a record: a record is dropped (see below).
        {"C00012 00034101", 15, 1, {}, "", {}},
        {"OKPIC", 16, 1, {46}, "", {}},
        {"NOKPIC", 17, 1, {47}, "", {}},
        {"OK", 18, 1, {50}, "", {}},
        {"NOK", 19, 1, {51}, "", {}},
        {"OKFINPIC", 20, 1, {48}, "", {}},
        {"NOKFINPIC", 21, 1, {49}, "", {}},
        {"PIC_MD", 22, 1, {53}, "", {}},
        {"PIC_NP", 23, 1, {54}, "", {}},
        {"PIC_07", 24, 1, {55}, "version_PIC=7", {}},
        {"PIC_42X", 24, 1, {55}, "version_PIC=42", {}},
        {"Y030045", 25, 1, {}, "IDTrama=45 checkInteractividad=3", {mensaje("Y030045", 7, 45, 3)}},
        {"REF005AB12C", 26, 1, {43}, "referenciaECU=AB12C", {}},
        {"REF010AB", 26, 1, {43}, "referenciaECU=AB", {}},
        {"R0042", 27, 1, {}, "IDTrama=42", {mensaje("R0042", 4, 42)}},
        {"L0009", 28, 1, {}, "IDTrama=9", {mensaje("L0009", 9, 9)}},
        {"S020077", 29, 1, {}, "IDTrama=77 checkSeleccion=2", {mensaje("S020077", 11, 77, 0, 2)}},
        {"D", 30, 1, {13}, "", {}},
        {"DATOS", 30, 1, {13}, "", {}},
        {"P12", 31, 1, {16}, "protocolo=12", {}},
        {"OKVRT", 32, 1, {44}, "", {}},
        {"BT1__00:11:22:33:44:55", 33, 1, {45}, "MAC_VCI=00:11:22:33:44:55", {}},
        {"BT1__00:11:22:33:44:5", 33, 1, {45}, "", {}},   // 21 characters
        {"BT1__00:11:22:33:44:55X", 33, 1, {45}, "", {}}, // 23 characters
        {"JDS003ABC002X1", 34, 1, {56}, "JDS=003ABC002X1", {}},
        {"JDS", 34, 1, {56}, "", {}},
        {"OKDISCONNECT", 35, 1, {63}, "", {}},
        // Texts no test takes: dropped, but taken as a received frame.
        {"OKX", 0, 1, {}, "", {}},
        {"TOK", 0, 1, {}, "", {}},
        {"ok", 0, 1, {}, "", {}},
        {QByteArray("\x12\x00", 2), 0, 1, {}, "", {}},
    };
    for (const CasoRespuestasVCI& c : casos)
        comprobar(c);
}

TEST_F(RespuestasVCI, ANumberFieldThatIsNoNumberGivesMinus1AndHandsNothingOver)
{
    // The row is still found by its keyword, so it tells which parser gave up. A short keyword
    // also catches longer words: "PROTOCOL" lands in the P row, where "ROTOCOL" is no number, and
    // "RE5" misses REF and fails in the R row on "E5".
    const CasoRespuestasVCI casos[] = {
        {"APxx0101", 4, -1, {}, "", {}},
        {"AP", 4, -1, {}, "", {}},
        {"SPCDxxABCDE", 5, -1, {}, "", {}},
        {"SPCD", 5, -1, {}, "", {}},
        {"SPCxxABCDE", 6, -1, {}, "", {}},
        {"SPVxx", 7, -1, {}, "", {}},
        {"I00x2", 8, -1, {}, "", {}},
        {"I", 8, -1, {}, "", {}},
        {"PIC_MDX", 24, -1, {}, "", {}}, // not PIC_MD: a version that is no number
        {"PIC_", 24, -1, {}, "", {}},
        {"Yxx0045", 25, -1, {}, "", {}},
        // The interactivity code stored before the id failed stays stored.
        {"Y03xx", 25, -1, {}, "checkInteractividad=3", {}},
        {"S02", 29, -1, {}, "checkSeleccion=2", {}},
        {"REFxyzAB", 26, -1, {}, "", {}},
        {"RE5", 27, -1, {}, "", {}},
        {"L", 28, -1, {}, "", {}},
        {"P", 31, -1, {}, "", {}},
        {"PROTOCOL", 31, -1, {}, "", {}},
    };
    for (const CasoRespuestasVCI& c : casos)
        comprobar(c);
}

// Fault records and the value frames of a record go to the frame sequences only while a fault read
// waits for a record ("NEXT" sent for a record the count announced); at any other time they are dropped
// and counted, so that a stray record neither changes the kept list nor adds to it.
TEST_F(RespuestasVCI, FaultRecordsAndTheirValueFramesAreTakenOnlyWhileAFaultReadWaitsForARecord)
{
    // pos counts from 0 and a record is awaited only while it is below cuenta: with two records,
    // pos 1 is the second and pos 2 is past the end. An estadoValor of 1 ties a value frame to a
    // fault record, so it is dropped outside the read; with 0 it passes even when idle.
    const struct {
        const char* nombre;
        bool leyendo;
        size_t cuenta;
        int32_t pos;
        int32_t estadoValor;
        std::vector<std::string> secuencias;
    } casos[] = {
        {"idle", false, 0, 0, 0, {"valor:V00A1"}},
        {"idle after a record", false, 0, 0, 1, {}},
        {"list kept after the read", false, 2, 0, 1, {}},
        {"read waiting for record 2 of 2", true, 2, 1, 1, {"error:C00012 00034101", "valor:V00A1"}},
        {"past the count", true, 2, 2, 1, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        g.datos_Comunicacion = TDatos_Comunicacion();
        g.datos_Comunicacion.leyendoErrorDiagnosis = c.leyendo;
        // Only the size of the list matters to this check, so null entries stand in for the
        // records.
        g.datos_Comunicacion.errores_Diagnosis.assign(c.cuenta, nullptr);
        g.pos_Errores = c.pos;
        g.estado_Valor = c.estadoValor;
        tramas->llamadas.clear();
        // The counter runs on across the rows, so each row compares the difference and not the
        // total.
        const uint64_t antes = g.tramasDescartadas(TGestionComunicacion::Descarte::FueraDeLectura);
        EXPECT_EQ(TRespuestasVCI::despachar(g, "C00012 00034101"), 1);
        EXPECT_EQ(TRespuestasVCI::despachar(g, "V00A1"), 1);
        EXPECT_EQ(tramas->llamadas, c.secuencias);
        EXPECT_EQ(g.datos_Comunicacion.errores_Diagnosis.size(), c.cuenta);
        // While a record is awaited nothing is dropped. Otherwise the fault record counts once,
        // and the value frame adds a second drop only when estadoValor is 1.
        EXPECT_EQ(g.tramasDescartadas(TGestionComunicacion::Descarte::FueraDeLectura) - antes,
                  c.leyendo && c.pos < static_cast<int32_t>(c.cuenta) ? 0u : c.estadoValor == 1 ? 2u : 1u);
    }
}

// A failure of the state object's handling of a well-formed reply is not a malformed reply: it reaches
// the caller as it is, and the receive tick keeps the link (a database or settings error).
TEST_F(RespuestasVCI, AHandlerFailureIsNotAMalformedReply)
{
    // "OKDESCON" has no number field of its own, so whatever is thrown here can only come from the
    // state object.
    estado->alGestionar = [](int32_t) { throw EKorvex("the reference database cannot be read"); };
    EXPECT_THROW(TRespuestasVCI::despachar(g, "OKDESCON"), EKorvex);
    // The type of the exception decides, not where it was thrown: ETramaNoValida becomes -1 even
    // when the handler raises it.
    estado->alGestionar = [](int32_t) { throw ETramaNoValida("a field of the reply is not a number"); };
    EXPECT_EQ(TRespuestasVCI::despachar(g, "OKDESCON"), -1);
}

TEST_F(RespuestasVCI, WithoutTheFrameSequencesInstalledMessageFramesOnlySetTheirCodes)
{
    // The sequences are optional: without them the dispatcher still stores code and id and reports
    // the reply as taken.
    g.setTramasMensajes(nullptr);
    EXPECT_EQ(TRespuestasVCI::despachar(g, "S020077"), 1);
    EXPECT_EQ(g.datos_Comunicacion.checkRecibir, 11);
    EXPECT_EQ(g.datos_Comunicacion.IDTrama, 77);
    for (const char* t : {"MDRES", "V00A1", "C00001"})
        EXPECT_EQ(TRespuestasVCI::despachar(g, t), 1) << t;
    EXPECT_TRUE(estado->codigos.empty());
}

TEST_F(RespuestasVCI, AReplyGoesToTheActiveStateObjectOnlyAndToNoneInTheInitialState)
{
    auto reposo = std::make_shared<test::EstadoSimpleGrabador>();
    g.registrarEstado(ecREPOSO, reposo);
    g.setEstadoCOM(ecREPOSO, -1, QString(), QString(), QString());
    EXPECT_EQ(TRespuestasVCI::despachar(g, "OK"), 1);
    // The initial state has no object to receive the code, so 51 reaches neither recorder, yet it
    // is still stored in checkRecibir.
    g.setEstadoCOM(ecINICIAL, -1, QString(), QString(), QString());
    EXPECT_EQ(TRespuestasVCI::despachar(g, "NOK"), 1);
    EXPECT_EQ(reposo->codigos, std::vector<int32_t>{50});
    EXPECT_TRUE(estado->codigos.empty());
    EXPECT_EQ(g.datos_Comunicacion.checkRecibir, 51);
}

TEST(LectorCampos, ReadersTakeTheirFieldsAtTheir1BasedPositionsAndStopAtTheEndOfTheText)
{
    using L = TLectorCampos;
    // The literal is cut at its fields: five digits at 2 and at 8, single digits at 13 to 15, a
    // text of 11 characters at 16, one of 5 at 27, and the flag at 32.
    const QString falta = QStringLiteral("C00012 00034101" "TIPO COMP  " "FMI1 " "02");
    EXPECT_EQ(L::cincoDigitosEn2(falta), 12);
    EXPECT_EQ(L::cincoDigitosEn8(falta), 34);
    // Blank five-digit fields read as -1 instead of throwing, unlike digitoEn, which throws when
    // its position lies past the end.
    EXPECT_EQ(L::cincoDigitosEn2(QStringLiteral("C     X     ")), -1);
    EXPECT_EQ(L::cincoDigitosEn8(QStringLiteral("C     X     ")), -1);
    EXPECT_EQ(L::digitoEn(falta, 13), 1);
    EXPECT_EQ(L::digitoEn(falta, 14), 0);
    EXPECT_EQ(L::digitoEn(falta, 15), 1);
    EXPECT_EQ(L::textoEn16(falta), QStringLiteral("TIPO COMP"));
    EXPECT_EQ(L::textoEn27(falta), QStringLiteral("FMI1"));
    EXPECT_TRUE(L::extraFlag(falta));
    EXPECT_FALSE(L::extraFlag(falta.left(31)));
    EXPECT_FALSE(L::extraFlag(falta.left(31) + QStringLiteral("00")));
    EXPECT_EQ(L::textoEn16(QStringLiteral("C0001")), QString());
    EXPECT_THROW(L::digitoEn(QStringLiteral("C0001"), 13), EKorvex);

    EXPECT_EQ(L::dosDigitosEn2(QStringLiteral("V07A")), 7);
    EXPECT_EQ(L::tipoEn4(QStringLiteral("V07A")), QStringLiteral("A"));
    EXPECT_EQ(L::tipoEn4(QStringLiteral("V07")), QString());
    // With nothing from position 5 on, the value is one blank and not an empty text.
    EXPECT_EQ(L::valorDesde5(QStringLiteral("V07A")), QStringLiteral(" "));
    EXPECT_EQ(L::valorDesde5(QStringLiteral("V07W125")), QStringLiteral("125"));
    EXPECT_EQ(L::numeroDesde(QStringLiteral("S01 12 3"), 4), 123);
    EXPECT_THROW(L::numeroDesde(QStringLiteral("S01"), 4), EKorvex);
    // A count that runs past the end is cut to what is there; a start past the end or a negative
    // count gives an empty text.
    EXPECT_EQ(L::copiar(QStringLiteral("ABC"), 3, 5), QStringLiteral("C"));
    EXPECT_EQ(L::copiar(QStringLiteral("ABC"), 4, 1), QString());
    EXPECT_EQ(L::copiar(QStringLiteral("ABC"), 1, -3), QString());
    EXPECT_EQ(L::recortar(QStringLiteral("\t A B \r\n")), QStringLiteral("A B"));

    EXPECT_EQ(L::split(QStringLiteral("A|B|C")), (QStringList{"A", "B", "C"}));
    // Empty pieces are dropped, so the index of a piece is not its field number once a field is
    // empty. A single blank is kept as a piece.
    EXPECT_EQ(L::split(QStringLiteral("|A||B|")), (QStringList{"A", "B"}));
    EXPECT_EQ(L::split(QStringLiteral("")), QStringList());
    EXPECT_EQ(L::split(QStringLiteral(" ")), QStringList{" "});
}

TEST(LectorCampos, RellenarCerosPadsOnTheLeftAndNeverCuts)
{
    // The width is a minimum: "12345" at width 4 comes back whole, and a width of zero or below
    // adds nothing.
    const struct {
        const char* texto;
        int32_t ancho;
        const char* resultado;
    } casos[] = {{"12", 4, "0012"}, {"", 3, "000"}, {"12345", 4, "12345"}, {"1234", 4, "1234"}, {"7", 0, "7"}, {"7", -2, "7"}};
    for (const auto& c : casos)
        EXPECT_EQ(rellenarCeros(QString::fromLatin1(c.texto), c.ancho), QString::fromLatin1(c.resultado)) << c.texto;
}
