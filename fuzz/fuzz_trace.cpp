// Session trace files are read back by korvex-trace after crashes, copies and hand edits.
#include "FuzzSupport.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "platform/maker/trace/SessionTrace.h"
#include "platform/maker/trace/TraceFile.h"

#include <QFile>

using namespace korvex;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    fuzz::instalarEncriptacion();
    // KORVEX_FUZZ_SEEDS=<folder>: write a small trace (header and a few records) as a seed, then run on.
    const QString semillas = qEnvironmentVariable("KORVEX_FUZZ_SEEDS");
    if (!semillas.isEmpty()) {
        QByteArray t = trace::encodeHeader(2);
        const QStringList textos{encriptacion().encriptarRT(QStringLiteral("REPOSO")), QString(),
                                 encriptacion().encriptarRT(QStringLiteral("00 0A FF"))};
        for (uint8_t kind : {uint8_t(1), uint8_t(2), uint8_t(20), uint8_t(21)})
            t += trace::encodeRecord(kind, 1765900000000, {1, 2, 3}, textos);
        QFile f(semillas + "/seed.vtrx");
        if (f.open(QIODevice::WriteOnly))
            f.write(t);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const trace::TraceContents contenido = trace::parseTrace(fuzz::bytes(data, size), QStringLiteral("fuzz"));
        const auto descifrar = [](const QString& t) { return encriptacion().desencriptarRT(t); };
        for (const trace::TraceRecord& r : contenido.records)
            trace::formatRecord(r, descifrar);
    } catch (const ETrace&) {
        // Bytes that are not a trace file are refused with a clear message: fine.
    }
    return 0;
}
