// The shared blocks as the control reads and writes them: what a runtime leaves in them (hostile values
// included) is bounded by the areas, and what the control writes reads back as written.
#include "communication/runtime/GestionComunicacionXELNIndividual.h"

#include "RuntimePrueba.h"

#include <cstring>
#include <functional>
#include <memory>

using namespace korvex;

namespace {

// One session and one facade serve the whole suite. b() gives the blocks the facade works on, so a
// test plays the runtime by writing into them and reads the result through x_, or the other way
// round. What a test leaves in a block is still there for the next one.
class BloquesRuntime : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The session comes first, because the facade loads the runtime from its installation.
        sesion_ = new test::SesionRuntime();
        x_ = new TGestionComunicacionXELNIndividual(3, "(00:11:22:33:44:55)", 0);
    }
    static void TearDownTestSuite()
    {
        // In reverse order: the facade goes while the installation it was loaded from still
        // exists.
        delete x_;
        delete sesion_;
    }
    static TSistemaIndividual& b() { return TSistemaIndividual::instancia(); }

    static test::SesionRuntime* sesion_;
    static TGestionComunicacionXELNIndividual* x_;
};
test::SesionRuntime* BloquesRuntime::sesion_ = nullptr;
TGestionComunicacionXELNIndividual* BloquesRuntime::x_ = nullptr;

// Copies just the bytes given, with no closing zero and no length check: the caller appends '\0'
// where old bytes may follow.
void escribir(char* destino, const QByteArray& texto)
{
    std::memcpy(destino, texto.constData(), static_cast<size_t>(texto.size()));
}

} // namespace

TEST_F(BloquesRuntime, CountsFromTheRuntimeAreClampedToTheirAreas)
{
    const struct {
        const char* nombre;
        kx_palabra& palabra;
        std::function<int32_t()> leer;
        int32_t capacidad;
    } casos[] = {
        {"medidas", b().availableActions()->numMedidas, [] { return x_->getNumeroMedidasVCI(); }, 10000},
        {"acciones", b().availableActions()->numAcciones, [] { return x_->getNumeroAccionesVCI(); }, 1000},
        {"medidas del paso", b().com()->numMedidasPaso, [] { return x_->getNumeroMeasuresStep(); }, 2000},
        {"seleccion", b().com()->numSeleccion, [] { return x_->getVariableSelectionStepSize(); }, 400},
        {"filas", b().com()->numFilas, [] { return x_->getdynamicTableStepRowCodesSize(); }, 400},
        {"columnas", b().com()->numColumnas, [] { return x_->getdynamicTableStepColumnCodesSize(); }, 400},
        {"sistemas", b().vssDataProvider()->numSistemas, [] { return x_->getSystemsSizeVSS(); }, 10000},
        {"consola", b().dataConsoleDisplay()->longitud, [] { return x_->getSizeDataConsole(); }, 255000},
    };
    for (const auto& c : casos) {
        // With a capacity of 400, for example, 401 and INT32_MAX read as 400, -1 and INT32_MIN as
        // 0, and 7 stays 7.
        for (const int32_t v : {0, 7, c.capacidad, c.capacidad + 1, INT32_MAX, -1, INT32_MIN}) {
            c.palabra.store(v);
            EXPECT_EQ(c.leer(), std::clamp(v, 0, c.capacidad)) << c.nombre << " " << v;
        }
        // The blocks outlive this test, so the last value tried, INT32_MIN, must not stay behind
        // as a count.
        c.palabra.store(0);
    }
}

TEST_F(BloquesRuntime, SlotReadsStopAtTheSlotAndNeverLeaveTheArea)
{
    // Slot 0 of the step variables filled to its full width without a zero byte: the read stops there.
    std::memset(b().com()->variables, 'x', 1024);
    std::memset(b().com()->variables + 1024, 'y', 3);
    // Looking only for a zero byte would run on into slot 1 and give 1027 characters, the 1024 "x"
    // and the three "y".
    EXPECT_EQ(x_->getVariable(0), QString(1024, 'x'));
    EXPECT_EQ(x_->getVariable(1), "yyy");
    // 24 whole slots fit the 25,500-byte area: index 24 would read past it.
    escribir(b().com()->variables + 23 * 1024, "last");
    EXPECT_EQ(x_->getVariable(23), "last");
    // Slot 24 would cover bytes 24576 to 25599, 100 past the area's end. The two extreme values
    // try indices whose product with 1024 does not fit 32 bits.
    for (const int32_t i : {24, 25, -1, INT32_MAX, INT32_MIN})
        EXPECT_EQ(x_->getVariable(i), "") << i;

    const struct {
        const char* nombre;
        char* area;
        int32_t ancho;
        int32_t numSlots;
        std::function<QString(int32_t)> leer;
    } casos[] = {
        {"valores", b().dataProvider()->valores, 255, 10000, [](int32_t i) { return x_->getString(i); }},
        {"colecciones", b().dataProvider()->colecciones, 255, 50,
         [](int32_t i) { return x_->getStringCollection(i); }},
        {"tabla", b().dataProvider()->tabla, 255, 3000, [](int32_t i) { return x_->getStringTable(i); }},
        {"peticiones", b().dataProvider()->peticiones, 255, 10000,
         [](int32_t i) { return x_->getStringRequest(i); }},
        {"respuestas", b().dataProvider()->respuestas, 511, 1000,
         [](int32_t i) { return x_->getStringResponse(i); }},
        {"vss", b().vssDataProvider()->textos, 255, 10000, [](int32_t i) { return x_->getStringVSS(i); }},
        {"seleccion", b().com()->seleccionItems, 255, 400,
         [](int32_t i) { return x_->getVariableSelectionStepItems(i); }},
        {"filas", b().com()->filas, 255, 400, [](int32_t i) { return x_->getDynamicTableStepRowCodes(i); }},
        {"columnas", b().com()->columnas, 255, 400,
         [](int32_t i) { return x_->getDynamicTableStepColumnCodes(i); }},
    };
    for (const auto& c : casos) {
        // The last slot is where a read that is too long would leave the area; for "respuestas" it
        // starts at 999 * 511 = 510489.
        char* ultimo = c.area + static_cast<size_t>(c.numSlots - 1) * c.ancho;
        std::memset(ultimo, 'z', static_cast<size_t>(c.ancho));
        EXPECT_EQ(c.leer(c.numSlots - 1), QString(c.ancho, 'z')) << c.nombre;
        EXPECT_EQ(c.leer(c.numSlots), "") << c.nombre;
        EXPECT_EQ(c.leer(-1), "") << c.nombre;
        std::memset(ultimo, 0, static_cast<size_t>(c.ancho));
    }
}

TEST_F(BloquesRuntime, TextsAreDecodedAsTheirSlotsSay)
{
    // Value texts are UTF-8; the identity texts are taken byte for byte and cut to their widths.
    escribir(b().dataProvider()->valores + 255, QString("Drück 5 °C").toUtf8() + '\0');
    // The text has 10 characters in 12 bytes, as "ü" and "°" take two each; read byte for byte it
    // would come out as 12 characters.
    EXPECT_EQ(x_->getString(1), "Drück 5 °C");
    // The literal is split because "\xC4BCDEF" would be read as one long hexadecimal escape. \xC4
    // followed by "B" is not valid UTF-8, so the byte survives only if taken as Latin-1; the width
    // of six then cuts off "G" and "H".
    escribir(b().interfaceData()->pn, QByteArray("\xC4"
                                                 "BCDEFGH",
                                                 9));
    EXPECT_EQ(x_->getVCI_PN(), QString::fromLatin1("\xC4"
                                                   "BCDEF"));
    escribir(b().interfaceData()->fw, QByteArray(40, 'F') + '\0');
    EXPECT_EQ(x_->getVCI_FW(), QString(30, 'F'));
    escribir(b().variantInformation()->referenciaEcu, QByteArray(300, 'R'));
    EXPECT_EQ(x_->getVariantEcuReference(), QString(255, 'R'));
}

TEST_F(BloquesRuntime, WritersZeroFillTheirSlotAndCutWhatDoesNotFit)
{
    x_->setStringRequest(0, "1");
    x_->setStringRequest(0, "0");
    EXPECT_EQ(x_->getStringRequest(0), "0");
    x_->setStringResponse(3, QString(600, 'L'));
    // The 89 characters beyond the slot are dropped; slot 4 staying empty shows that they did not
    // run over into it.
    EXPECT_EQ(x_->getStringResponse(3), QString(511, 'L'));
    EXPECT_EQ(x_->getStringResponse(4), "");
    x_->setStringResponse(3, "ab");
    // If the rest of the slot kept its old bytes, this would read "ab" followed by 509 "L".
    EXPECT_EQ(x_->getStringResponse(3), "ab");
    x_->setStringVSS(9999, "2|REF|dll");
    EXPECT_EQ(x_->getStringVSS(9999), "2|REF|dll");
    x_->setStringVSS(10000, "outside");
    x_->setStringVSS(-1, "outside");
    EXPECT_EQ(x_->getStringVSS(9999), "2|REF|dll");

    // Variant answers go into the block's own areas, lengths clamped to them.
    TBloqueVariantInformation* vi = b().variantInformation();
    char* const codigo = vi->codigo;
    x_->setVariantCode(QByteArray(20000, 'C'));
    x_->setVariantSizeCode(20000);
    EXPECT_EQ(vi->codigo, codigo);
    EXPECT_EQ(vi->longitudCodigo.load(), 17850);
    x_->setVariantCode("V1");
    x_->setVariantSizeCode(2);
    // The third byte held a "C" from the long code before; that it is now zero shows the shorter
    // code does not trail old bytes.
    EXPECT_EQ(QByteArray(vi->codigo, 3), QByteArray("V1\0", 3));
    const int32_t medidas[] = {4, 5, 6};
    x_->setVariantMeasuresString(medidas, 3);
    x_->setVariantMeasuresSize(-3);
    // Size and values are set by separate calls: -3 becomes a count of 0, while the three values
    // stay in the area.
    EXPECT_EQ(vi->numMedidas.load(), 0);
    EXPECT_EQ(std::vector<int32_t>(vi->medidas, vi->medidas + 4), (std::vector<int32_t>{4, 5, 6, 0}));
    // A nonzero start, so the 0 read next must come from setVariantStatus().
    vi->cero.store(9);
    x_->setVariantStatus(0);
    EXPECT_EQ(vi->cero.load(), 0);
    EXPECT_EQ(x_->getVariantStatus(), 0);
}

TEST_F(BloquesRuntime, ConsoleTextIsReadInsideItsArea)
{
    escribir(b().dataConsoleDisplay()->texto, "HelloWorld");
    // The index counts pieces of the given size, so {1, 5} starts at byte 5. {51000, 5} would
    // start at 255000, exactly the area's size, and gives nothing; an oversized piece from 0 stops
    // where the text ends.
    const struct {
        int32_t indice, tamano;
        QString texto;
    } casos[] = {
        {0, 5, "Hello"},
        {1, 5, "World"},
        {0, 0, ""},
        {-1, 5, ""},
        {0, -5, ""},
        {51000, 5, ""},
        {INT32_MAX, INT32_MAX, ""},
        {0, INT32_MAX, "HelloWorld"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(x_->getStringDataConsole(c.indice, c.tamano), c.texto) << c.indice << " " << c.tamano;
}

TEST_F(BloquesRuntime, ErrorWordAndStepStatus)
{
    b().com()->subError.store(33);
    b().com()->error.store(16);
    EXPECT_TRUE(x_->hasError());
    EXPECT_EQ(x_->getLastError(), 16);
    EXPECT_EQ(x_->getLastSubError(), 33);
    // Clears the error word alone; the sub-error keeps its 33.
    x_->clearError();
    EXPECT_FALSE(x_->hasError());
    EXPECT_EQ(x_->getLastSubError(), 33);
    x_->setStepStatus(1);
    EXPECT_EQ(b().com()->estadoPaso.load(), 1);
    x_->setflagSystemDisplay(1);
    EXPECT_EQ(x_->getflagSystemDisplay(), 1);
    x_->setflagSystemDisplay(0);
}

TEST_F(BloquesRuntime, AVCIConnectionEndsWithStatusTwoAndResetsMeasurementDetection)
{
    // No channel: the runtime cannot open the link; the attempt still ends in the block.
    b().availableActions()->deteccionMedidas.store(1);
    b().interfaceData()->estadoConexion.store(2);
    // The 0 returned is not the outcome: the failure arrives in the block. The response is
    // therefore read only once the status says that the attempt has ended.
    EXPECT_EQ(x_->conexionVCI("x", 1), 0);
    EXPECT_EQ(x_->getDeteccionMedidas(), -1);
    ASSERT_TRUE(test::esperarHasta([] { return x_->getStatusConnection(); }));
    EXPECT_EQ(x_->getResponseConnect(), -1);
    // The initialisation handed the runtime the channel byte, 0 and the MAC text.
    EXPECT_EQ(b().dataCom()->canal.load(), 3);
    EXPECT_EQ(b().dataCom()->cero.load(), 0);
    EXPECT_STREQ(b().dataCom()->mac, "(00:11:22:33:44:55)");
}

TEST_F(BloquesRuntime, AValueReadWithoutAnswerIsAnEmptyArrayWhateverWasAsked)
{
    const int32_t ids[] = {1, 2, 3};
    // A count of 3 is planted as if values had arrived; the results must be empty all the same,
    // not arrays of three empty texts.
    b().dataProvider()->numValores.store(3);
    EXPECT_TRUE(x_->getMultipleValues(3, ids).isEmpty());
    EXPECT_TRUE(x_->getMultipleCacheValues(3, ids).isEmpty());
    EXPECT_TRUE(x_->executeSystemDisplay(3, ids, 0).isEmpty());
    EXPECT_EQ(x_->getVinAutomatico(), "");
}
