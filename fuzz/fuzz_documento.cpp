// Documents of the system's XML format reach the reader from content files and stored reports; here
// the bytes go to the reader directly, read in English and then in a language the document may lack.
#include "FuzzSupport.h"
#include "foundation/types/EKorvex.h"
#include "reports/reader/gXMLcom.h"

using namespace korvex;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray xml = fuzz::bytes(data, size);
    TgXMLcom lector;
    for (const int32_t idioma : {1, 99}) {
        try {
            lector.cargarComunicado(xml, idioma);
        } catch (const EKorvex&) {
            // A document that cannot be read fails with its reason; the pages before it stay.
        }
        // Walk what was read, as the viewer would.
        if (const TListaPtr paginas = lector.getListaPaginas())
            for (const auto& p : paginas->entradas())
                if (const TListaPtr elementos = std::static_pointer_cast<TPaginaXML>(p.objeto)->getPaginas())
                    for (const auto& e : elementos->entradas())
                        if (auto i = std::dynamic_pointer_cast<TImagenInteractivaXML>(e.objeto); i && i->getAreas())
                            for (const auto& a : i->getAreas()->entradas()) {
                                const auto area = std::static_pointer_cast<TArea>(a.objeto);
                                for (int32_t c = 0; c < area->numComponentes(); ++c)
                                    (void)area->getComponente(c)->getImagen().size();
                            }
    }
    return 0;
}
