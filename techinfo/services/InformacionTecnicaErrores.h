// What the fault help and manual-diagnosis screens read of the technical information: the components a
// fault concerns, one component again, the trade name's manual-diagnosis help document, the faults of a
// code typed by hand, and the symptom steps of a fault. The technical-information manager implements it
// and installs the one instance; until then the accessor answers null and the screens find nothing.
#pragma once

#include "foundation/types/Lista.h"
#include "techinfo/data/Componente.h"
#include "techinfo/data/Documento.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>

namespace korvex {

class IInformacionTecnicaErrores {
public:
    virtual ~IInformacionTecnicaErrores() = default;
    // The components of a fault code, filtered by the three variant ids (-1: not looked at).
    virtual TListaPtr obtenerComponentes(int32_t idSistema, int32_t nTipoComponente, const QString& tipoComponente,
                                         const QString& fmi, int32_t idModelo, int32_t idFabricante,
                                         int32_t idVarianteCont, int32_t idVarianteFW, int32_t idVarianteEdicion) = 0;
    // The main components of a system for a model (-1: any maker).
    virtual TListaPtr obtenerComponentesPrincipales(int32_t idSistema, int32_t idModelo, int32_t idFabricante) = 0;
    virtual TComponentePtr obtenerComponente(int32_t idComponente, int32_t idModelo, int32_t idFabricante) = 0;
    // The trade name's manual-diagnosis help document; null when it has none.
    virtual TDocumentoPtr obtenerAyudaDiagnosisManualKorvex(int32_t idDenComercial) = 0;
    // The classic faults of a code typed by hand (nTipoComponente -1: any kind). The typed code and FMI
    // are bound to the statement as parameters, never written into its text. Null after a failure.
    virtual TListaPtr obtenerErroresDiagnosis(int32_t idDenComercial, const QString& codDiagnosisManual,
                                              const QString& codFMI, int32_t nTipoComponente) = 0;
    // The symptom of a fault code of a system (0 or less: none) and its steps for a model.
    virtual int32_t obtenerIdSintomatologiaError(int32_t idSistema, const QString& codigoError) = 0;
    virtual TListaPtr obtenerPasosSintomatologia(int32_t idSintomatologia, int32_t idModelo,
                                                 bool mostrarMensajeAviso) = 0;
};

using IInformacionTecnicaErroresPtr = std::shared_ptr<IInformacionTecnicaErrores>;

namespace detail {
inline std::mutex& cerrojoInformacionTecnicaErrores()
{
    static std::mutex m;
    return m;
}
inline IInformacionTecnicaErroresPtr& instanciaInformacionTecnicaErrores()
{
    static IInformacionTecnicaErroresPtr i;
    return i;
}
} // namespace detail

inline IInformacionTecnicaErroresPtr informacionTecnicaErrores()
{
    std::lock_guard<std::mutex> g(detail::cerrojoInformacionTecnicaErrores());
    return detail::instanciaInformacionTecnicaErrores();
}

inline void establecerInformacionTecnicaErrores(IInformacionTecnicaErroresPtr i)
{
    std::lock_guard<std::mutex> g(detail::cerrojoInformacionTecnicaErrores());
    detail::instanciaInformacionTecnicaErrores() = std::move(i);
}

} // namespace korvex
