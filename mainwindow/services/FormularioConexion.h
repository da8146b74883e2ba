// What the host adapter's connection of a system asks of the main form beyond its window services: the
// two fields it resets before a runtime connection and the callback interfaces through which the
// session engine reports the connection to the form and its screens. The main-window subsystem
// implements it on the control's form and installs the one instance; until then the accessor answers
// null. User-interface thread only.
#pragma once

#include "engine/interfaces/IAcciones_DATA_COM.h"
#include "engine/interfaces/IAspectosGraficos_DATA_COM.h"
#include "engine/interfaces/IDatosVCI_DATA_COM.h"
#include "engine/interfaces/IDiagnosis_DATA_COM.h"
#include "engine/interfaces/IErrores_DATA_COM.h"
#include "engine/interfaces/IExtraTest_DATA_COM.h"
#include "engine/interfaces/IMedidas_DATA_COM.h"
#include "engine/interfaces/IPasoConexion_DATA_COM.h"
#include "engine/interfaces/ISeleccion_DATA_COM.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace korvex {

class IFormularioConexion {
public:
    virtual ~IFormularioConexion() = default;

    virtual void setCodigoPasoActual(int32_t codigo) = 0;
    virtual void setConfiguracionSnapshot(int32_t configuracion) = 0;
    // The form's own interfaces.
    virtual IErrores_DATA_COMPtr iErrores() = 0;
    virtual IAspectosGraficos_DATA_COMPtr iAspectosGraficos() = 0;
    virtual IPasoConexion_DATA_COMPtr iPasoConexion() = 0;
    // Those of the action-type screen and of the fault screen; null while the frame does not exist.
    virtual IAcciones_DATA_COMPtr accionesTipoAccion() = 0;
    virtual IDiagnosis_DATA_COMPtr diagnosisFrame() = 0;
    // The form's other engine interfaces: the selection the engine asks (installed at start-up), the
    // step data of an action, the measurements offered and the VCI's identity; null without a form.
    virtual ISeleccion_DATA_COMPtr iSeleccion() { return nullptr; }
    virtual IExtraTest_DATA_COMPtr iExtraTest() { return nullptr; }
    virtual IMedidas_DATA_COMPtr iMedidas() { return nullptr; }
    virtual IDatosVCI_DATA_COMPtr iDatosVCI() { return nullptr; }
};

using IFormularioConexionPtr = std::shared_ptr<IFormularioConexion>;

namespace detail {
inline std::mutex& cerrojoFormularioConexion()
{
    static std::mutex m;
    return m;
}
inline IFormularioConexionPtr& instanciaFormularioConexion()
{
    static IFormularioConexionPtr i;
    return i;
}
} // namespace detail

inline IFormularioConexionPtr formularioConexion()
{
    std::lock_guard<std::mutex> g(detail::cerrojoFormularioConexion());
    return detail::instanciaFormularioConexion();
}

inline void establecerFormularioConexion(IFormularioConexionPtr formulario)
{
    std::lock_guard<std::mutex> g(detail::cerrojoFormularioConexion());
    detail::instanciaFormularioConexion() = std::move(formulario);
}

} // namespace korvex
