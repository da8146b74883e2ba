// What the screen flow calls on the frames it loads; each screen's frame implements the faces it offers.
#pragma once

#include "foundation/types/Ayuda.h"
#include "foundation/types/Lista.h"

#include <QString>

#include <cstdint>

namespace korvex {

// A frame loaded without arguments (action type, system scan, VSS information, ...).
class IFrameCargaSimple {
public:
    virtual ~IFrameCargaSimple() = default;
    virtual int32_t cargarFrame() = 0;
};

// The connection instructions: loaded for the system scan road or not.
class IFrame_SocketsFlujo {
public:
    virtual ~IFrame_SocketsFlujo() = default;
    virtual int32_t cargarFrame(bool systemScan) = 0;
};

// A function screen that refreshes while it stays up.
class IFrameRefresco {
public:
    virtual ~IFrameRefresco() = default;
    virtual void mostrarInformacion() = 0;
};

// The menu screen: its help flag and its load by kind.
class IFrame_MenuSeleccionFlujo {
public:
    virtual ~IFrame_MenuSeleccionFlujo() = default;
    virtual void setVolverAyuda(bool volverAyuda) = 0;
    virtual int32_t cargarFrame(int32_t tipo) = 0;
};

// The OBD menu and the model-group menu: loaded with a model group and an engine, -1 for none.
class IFrame_MenuSeleccionOBDFlujo {
public:
    virtual ~IFrame_MenuSeleccionOBDFlujo() = default;
    virtual int32_t cargarFrame(int32_t idGrupoModelo, int32_t idMotorizacion) = 0;
};

// The picture screen of the technical information.
class IFrame_InfTroubleShootingFlujo {
public:
    virtual ~IFrame_InfTroubleShootingFlujo() = default;
    virtual int32_t cargarFrame(const QString& ruta, const TAyudaPtr& ayudaImagen) = 0;
};

// The action help.
class IFrame_AyudaFlujo {
public:
    virtual ~IFrame_AyudaFlujo() = default;
    virtual int32_t cargarFrame(int32_t idAyuda, int32_t idMedida, const TAyudaPtr& ayuda) = 0;
};

// The graphs of a special function's end and of the step summary.
class IFrame_GraficaFlujo {
public:
    virtual ~IFrame_GraficaFlujo() = default;
    virtual void cargarGraficas(const TListaPtr& graficasResumen, const TListaPtr& pasosResumen,
                                bool desconectarSistema) = 0;
};

// The measurement choice and the user measurement groups.
class IFrame_MedidasDinamicasFlujo {
public:
    virtual ~IFrame_MedidasDinamicasFlujo() = default;
    virtual int32_t cargarFrame(const TListaPtr& listaMedidas) = 0;
};

class IFrame_GruposMedidasUsuarioFlujo {
public:
    virtual ~IFrame_GruposMedidasUsuarioFlujo() = default;
    virtual int32_t estado() const = 0;
    virtual TObjectPtr getGrupoMedidasSeleccionado() const = 0;
    virtual TListaPtr interseccionMedidas(const TListaPtr& listaMedidas) = 0;
};

class IFrame_NuevoGrupoMedidasFlujo {
public:
    virtual ~IFrame_NuevoGrupoMedidasFlujo() = default;
    virtual void setEstado(int32_t estado) = 0;
    virtual void setGrupo(const TObjectPtr& grupo) = 0;
    virtual int32_t cargarMedidas(const TListaPtr& listaMedidas) = 0;
};

} // namespace korvex
