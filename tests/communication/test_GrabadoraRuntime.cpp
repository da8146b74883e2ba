// The recorder build of the runtime in place of the installation's runtime: every entry point receives the
// arguments the facade is given, in order, through the real binding.
#include "communication/runtime/GestionComunicacionXELNIndividual.h"

#include "RuntimePrueba.h"

#include <QFile>

#include <functional>

using namespace korvex;

namespace {

// Gives "0x" and lower-case digits without padding, so a null pointer reads "0x0". The expected
// lines are compared as plain strings, so this form has to match the recording character for
// character.
QString hex(const void* p)
{
    return "0x" + QString::number(reinterpret_cast<quintptr>(p), 16);
}
// A function pointer does not convert implicitly to const void*, hence the cast before the shared
// formatting.
template <typename F> QString hexF(F f)
{
    return hex(reinterpret_cast<const void*>(f));
}

// A recording that cannot be opened gives an empty list, so it shows up as a mismatch with the
// expected lines and not as an error of its own.
QStringList leerGrabacion(const QString& fichero)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lineas = QString::fromLatin1(f.readAll()).split('\n');
    // Splitting "a\nb\n" gives "a", "b" and an empty piece after the last newline. Only that one
    // piece is dropped, so a further blank line would still count as a difference.
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();
    return lineas;
}

} // namespace

// The expected recording is built up next to the calls and the whole file is compared once at the
// end, so a missing, extra, repeated or misplaced entry fails the test.
TEST(GrabadoraRuntime, EveryEntryPointReceivesTheFacadesArgumentsInOrder)
{
    test::SesionRuntime s(KORVEX_RUNTIME_GRABADORA_LIB);
    // The path is joined without a separator, so path() has to end in one.
    const QString grabacion = s.instalacion().path() + "SYS_SGL/grabacion.txt";
    TSistemaIndividual& b = TSistemaIndividual::instancia();
    const TRutinasCanalRuntime r = rutinasCanalRuntime();

    // Construction alone has to produce both initialisation lines. None of the three constructor
    // arguments appears in them.
    TGestionComunicacionXELNIndividual x(3, "(00:11:22:33:44:55)", 12);
    const QStringList inicio = {
        "initializeConnectionAndTypeOfVCI|" + hex(b.com()) + "|" + hex(b.interfaceData()) + "|" +
            hex(b.dataProvider()) + "|" + hex(b.dataCom()) + "|" + hex(b.availableActions()) + "|" +
            hex(b.vssDataProvider()) + "|" + hexF(r.abrir) + "|" + hexF(r.cerrar) + "|" + hexF(r.escribir) +
            "|" + hexF(r.leer) + "|" + hexF(r.comandoDirecto) + "|" + hexF(r.borrarBuffer) + "|5|(null)",
        "initializeResponseFunction|" + hexF(r.setCallbackReadData)};
    // Fatal on purpose: the final comparison starts with these same two lines, so going on after a
    // mismatch here would only repeat it.
    ASSERT_EQ(leerGrabacion(grabacion), inicio);

    const int32_t medidas[] = {10, 20, 30};
    const int32_t ids[] = {5, 6};
    const int32_t colecciones[] = {7, 8};
    // Two bytes without a terminating zero; the length 2 travels as a separate argument.
    const uint8_t huella[] = {'F', 'P'};
    // Each case pairs a facade call with the one line it must record. Control bytes and the
    // separator are escaped, so "MX|7" is recorded as MX%7C7 while its length stays 4, that of the
    // unescaped text. With a count of 1, only the first element of ids is recorded.
    const struct {
        std::function<void()> llamada;
        QString linea;
    } casos[] = {
        {[&] {
             x.conexionVCI("ABC0C", 5);
             // The connection is reported with a delay, so the case waits for it before the next
             // call. Inside this lambda a failed ASSERT only leaves the lambda; the loop carries
             // on with the failure noted.
             ASSERT_TRUE(test::esperarHasta([&] { return x.getStatusConnection(); }));
         },
         "connectInterface|ABC0C|5"},
        {[&] { x.desconexionVCI(); }, "disconnectInterface"},
        {[&] { x.conexionSistema("SYS"); }, "connectSystem|SYS"},
        {[&] { x.conexionSistemaLink(); }, "connectSystemLink"},
        {[&] { x.setSystemConnection("\x01\x02", 2); }, "setSystemConnection|%01%02|2"},
        {[&] { x.desconexionSistema(true); }, "disconnectSystem|1"},
        {[&] { x.setMeasuresToAction(1523, 3, medidas); }, "setMeasuresToActuation|1523|3|10,20,30"},
        {[&] { x.getValue(77); }, "getData|77"},
        {[&] { x.getMultipleValues(2, ids); }, "getMultipleData|2|5,6"},
        {[&] { x.getMultipleCacheValues(1, ids); }, "getMultipleCachedData|1|5"},
        {[&] { x.doAccion(1600); }, "doAction|1600"},
        {[&] { x.doAccionFingerPrint(3, 1, huella, 2); }, "doActionWithFP|3|1|FP|2"},
        {[&] { x.sendEvento(1, 2, "01"); }, "sendEvent|1|2|01"},
        {[&] { x.setMux("MX|7"); }, "setMUX|MX%7C7|4"},
        {[&] { x.setCodigoVarianteContenido("C1", 2); }, "setCodigoVarianteContenido|C1|2"},
        {[&] { x.setCodigoVarianteFirmware("F22", 3); }, "setCodigoVarianteFirmware|F22|3"},
        {[&] { x.setCodigoVarianteEdicion("E333", 4); }, "setCodigoVarianteEdicion|E333|4"},
        {[&] { x.getValorVarianteFirmware(); }, "getValorVarianteFirmware|(buffer)|100"},
        {[&] { x.setCadenaDireccionesContenido("A1", 2); }, "setCadenaDeDireccionesContenido|A1|2"},
        {[&] { x.setCadenaDireccionesFirmware("B22", 3); }, "setCadenaDeDireccionesFirmware|B22|3"},
        {[&] { x.setCadenaDireccionesEdicion("D333", 4); }, "setCadenaDeDireccionesEdicion|D333|4"},
        {[&] { x.setOpenPath("/o", 2); }, "setOpenPath|/o|2"},
        {[&] { x.setSavePath("/u", 2, "/bk", 3); }, "setSavePath|/u|2|/bk|3"},
        {[&] { x.setCollectionToAction(12, 1523, 2, colecciones); },
         "setCollectionToActuation|12|1523|2|7,8"},
        {[&] { x.setTableToActuation(4, "1;2;", 2, "3;"); }, "setTableToActuation|4|1;2;|2|3;"},
        {[&] { x.commandSnapshot(0, "/p", 2, "h", 1); }, "commandSnapshot|0|/p|2|h|1"},
        {[&] { x.waitIdentification(); }, "waitIdentification"},
        {[&] { x.startVehicleSystemScan(); }, "startVSS"},
        {[&] { x.stopVehicleSystemScan(); }, "stopVSS"},
        {[&] { x.startSystemIdentification(); }, "startSystemIdentification"},
        {[&] { x.stopSystemIdentification(); }, "stopSystemIdentification"},
        {[&] { x.setGenericPathParameterFiles("/g", 2); }, "setGenericPathParameterFiles|/g|2"},
        {[&] { x.setVariantInformation(); }, "setVariantInformation|" + hex(b.variantInformation())},
        {[&] { x.setDataConsoleDisplay(); }, "setDataConsoleDisplay|" + hex(b.dataConsoleDisplay())},
        {[&] { x.stopStateMachine(); }, "stopSM"},
        {[&] { x.setStatusSystemOverview(1); }, "setStatusSystemOverview|1"},
        {[&] { x.setLanguage(3); }, "setLanguage|3"},
        {[&] { x.setStatusAdvancedMode(1); }, "setStatusAdvancedMode|1"},
        {[&] { x.setExpertMode("SECRETO", 7, 15, 1); }, "setExpertMode|(7 bytes)|7|15|1"},
        {[&] { x.setUserCode(4242); }, "setUserCode|4242"},
        {[&] { x.getVinAutomatico(); }, "getVIN|(buffer)|100"},
        {[&] {
             // An output of the facade. The 500 in the line does not come from it, and the buffer
             // is recorded as a fixed word, so no varying address enters the comparison.
             int32_t n = 0;
             x.getEcuAddressesDetected(n);
         },
         "getECUAddressesDetected|(buffer)|500"},
        {[&] {
             int32_t n = 0;
             std::vector<int32_t> errores;
             x.getEcuAddressesDetectedAndErrors(errores, n);
         },
         "getECUAddressesDetectedAndErrors|(buffer)|(buffer)|500"},
        {[&] { x.executeSystemDisplay(2, ids, 29); }, "executeSystemDisplay|2|5,6|29"},
    };
    // The file is read from its beginning, so the initialisation lines come first here too.
    QStringList esperado = inicio;
    for (const auto& c : casos) {
        c.llamada();
        esperado << c.linea;
    }
    const QStringList grabado = leerGrabacion(grabacion);
    EXPECT_EQ(grabado, esperado);
    // 44 entry points called here and the two of the initialisation: all 46, each once.
    QSet<QString> nombres;
    // The name is the part before the first bar: "setMUX|MX%7C7|4" gives "setMUX". Duplicates
    // collapse in the set, so 46 names mean 46 different entry points.
    for (const QString& l : grabado)
        nombres << l.section('|', 0, 0);
    EXPECT_EQ(nombres.size(), 46);
    // The expert mode line holds only the length, "(7 bytes)". This check keeps the text itself
    // out of every line, even if the expected format changes.
    EXPECT_FALSE(grabado.join('\n').contains("SECRETO"));
}
