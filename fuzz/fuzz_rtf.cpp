// Rich texts come from the content: the bounded RTF reader and the reader of the writers' inline markers
// must turn any input into text, never crash, hang or allocate without limit.
#include "FuzzSupport.h"
#include "controls/richtext/LectorRTF.h"

using namespace korvex;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString texto = QString::fromUtf8(fuzz::bytes(data, size));
    (void)TLectorRTF::leer(texto).textoPlano();
    // The same bytes as the body of a document, so that every input reaches the RTF reader.
    (void)TLectorRTF::leer(QStringLiteral("{\\rtf1 ") + texto).textoPlano();
    (void)TLectorRTF::leerMarcadores(texto).textoPlano();
    return 0;
}
