// What the diagnosis screens use of the reports and documents: the parameter sheet of a runtime step's
// values (the reports' template manager) and the reader of a document in the system's XML format. The
// reports subsystem implements both; until it is installed the sheet is none and no document loads.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Sistema.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace korvex {

class IGestionInforme {
public:
    virtual ~IGestionInforme() = default;
    // The parameter sheet of a list of TImpresionDataCom lines for a system and a trade name's name, as a
    // document stream; none when no sheet exists for them.
    virtual std::optional<QByteArray> obtenerPlantilla(const TListaPtr& lista, const TSistemaPtr& sistema,
                                                       const QString& nombre, bool imprimir) = 0;
};
using IGestionInformePtr = std::shared_ptr<IGestionInforme>;

// A document of the system's XML format, read without showing it.
class ILectorFicheroXML {
public:
    virtual ~ILectorFicheroXML() = default;
    // Loads a document; 1 when it loaded, another value when it could not be read.
    virtual int32_t cargarFicheroXML(const QByteArray& stream) = 0;
    // The texts of every text component of every page; one blank for each spacing component.
    virtual TListaPtr obtenerListaTextos() const = 0;
    // The pictures as their files' bytes (TObject entries holding them, reader-defined).
    virtual TListaPtr obtenerListaImagenes() const = 0;
    // The language of the texts.
    virtual int32_t ID_Idioma() const = 0;
};
using ILectorFicheroXMLPtr = std::shared_ptr<ILectorFicheroXML>;

namespace detail {
inline IGestionInformePtr& gestionInformePuesta()
{
    static IGestionInformePtr g;
    return g;
}
inline std::function<ILectorFicheroXMLPtr()>& fabricaLectorPuesta()
{
    static std::function<ILectorFicheroXMLPtr()> f;
    return f;
}
} // namespace detail

// The template manager of the running control; null while the reports subsystem installs none.
inline IGestionInformePtr gestionInforme() { return detail::gestionInformePuesta(); }
inline void establecerGestionInforme(IGestionInformePtr g) { detail::gestionInformePuesta() = std::move(g); }

// A new document reader; null while none is installed.
inline ILectorFicheroXMLPtr nuevoLectorFicheroXML()
{
    const auto& f = detail::fabricaLectorPuesta();
    return f ? f() : nullptr;
}
inline void establecerFabricaLectorFicheroXML(std::function<ILectorFicheroXMLPtr()> f)
{
    detail::fabricaLectorPuesta() = std::move(f);
}

} // namespace korvex
