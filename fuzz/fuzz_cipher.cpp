// Stored texts and files are deciphered from whatever the databases, the settings file, the trace
// files and the content folders hold.
#include "FuzzSupport.h"
#include "foundation/types/EKorvex.h"
#include "foundation/cipher/Unit_Encriptacion.h"

#include <QFile>

using namespace korvex;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    fuzz::instalarEncriptacion();
    // KORVEX_FUZZ_SEEDS=<folder>: write valid cipher texts under the fixed keys as seeds, then run on.
    const QString semillas = qEnvironmentVariable("KORVEX_FUZZ_SEEDS");
    if (!semillas.isEmpty()) {
        const TEncriptacion& e = encriptacion();
        const QStringList textos{QStringLiteral("Mercedes-Benz Actros"), QStringLiteral("0000041"),
                                 QStringLiteral("Łódź Ünïcödé 𝄞"), QString()};
        int n = 0;
        for (const QString& t : textos) {
            for (const QString& c : {e.encriptarBBDD(t), e.encriptarRT(t), e.encriptarCFG(t)}) {
                QFile f(semillas + "/seed" + QString::number(n++));
                if (f.open(QIODevice::WriteOnly))
                    f.write(c.toUtf8());
            }
        }
        e.encriptarArchivo(QByteArray("<xml>content</xml>"), semillas + "/seedfile");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray raw = fuzz::bytes(data, size);
    const QString texto = QString::fromUtf8(raw);
    const TEncriptacion& e = encriptacion();
    e.desencriptarBBDD(texto, false);
    e.desencriptarRT(texto);
    e.desencriptarCFG(QString::fromLatin1(raw), false);
    e.encriptacionCFG(texto);

    static const QString fichero = fuzz::scratchFolder() + "content";
    QFile f(fichero);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(raw);
        f.close();
        e.desencriptarArchivo(fichero);
    }
    return 0;
}
