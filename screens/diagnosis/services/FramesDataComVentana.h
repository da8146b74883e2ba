// What the main window's session-engine callbacks hand the function screens on the runtime road: the
// steps, menus, variants, display texts and fault lists the engine reports. The screens subsystem
// implements them on its frames; while a frame does not exist the window changes bar, information area
// and screen and loads nothing.
#pragma once

#include "engine/entities/Paso.h"
#include "engine/entities/VarianteDataCom.h"

#include "foundation/types/Lista.h"

#include <QByteArray>

#include <cstdint>

namespace korvex {

class IFrame_ConsultarValoresDataCom {
public:
    virtual ~IFrame_ConsultarValoresDataCom() = default;
    virtual void setPasoActual(const TPasoPtr& paso) = 0;
    virtual void configurarTipoGrafico(int32_t tipoGrafico) = 0;
    virtual void mostrarInformacionPaso_DATA_COM(const TPasoPtr& paso) = 0;
    virtual void cargarFrameInfo_DATA_COM(const TPasoPtr& paso) = 0;
    virtual void mostrarMenuRunning_DATA_COM(const TPasoPtr& paso) = 0;
};

class IFrame_InteraccionDataCom {
public:
    virtual ~IFrame_InteraccionDataCom() = default;
    virtual void mostrarInformacion_DATA_COM(const TPasoPtr& paso) = 0;
    virtual void cargarFrame_DATA_COM(const TPasoPtr& paso) = 0;
};

class IFrame_InteraccionTotalDataCom {
public:
    virtual ~IFrame_InteraccionTotalDataCom() = default;
    virtual void cargarFrame_DATA_COM(const TPasoPtr& paso) = 0;
};

class IFrame_MenuSeleccionDataCom {
public:
    virtual ~IFrame_MenuSeleccionDataCom() = default;
    virtual void setVolverAyuda(bool volver) = 0;
    virtual void cargarFrame_DATA_COM(const TPasoPtr& paso, bool multiseleccion) = 0;
    // The consulted values of the menu's measurements.
    virtual void mostrarValoresConsultados_DATA_COM(const TListaPtr& medidas) = 0;
};

class IFrame_DiagnosisDataCom {
public:
    virtual ~IFrame_DiagnosisDataCom() = default;
    virtual void mostrarInformacion_DATACOM(const TPasoPtr& paso) = 0;
    virtual void cargarFrame_DATACOM(const TPasoPtr& paso, int32_t tipoDiagnosis) = 0;
};

class IFrame_MenuVariantesDataCom {
public:
    virtual ~IFrame_MenuVariantesDataCom() = default;
    // The variant chosen (firmware variants when fw); none while nothing is chosen.
    virtual TVarianteDataComPtr cargarFrame(const TListaPtr& listadoVariantes, bool fw) = 0;
};

class IFrame_MenuVariantesEdicionDataCom {
public:
    virtual ~IFrame_MenuVariantesEdicionDataCom() = default;
    virtual void cargarFrame(const TListaPtr& listadoVariantesContenido) = 0;
    // Applies the remembered values without a screen.
    virtual void gestionarVariantesModoSilencioso(const TListaPtr& listadoVariantesContenido) = 0;
};

class IFrame_MenuDisplayDataCom {
public:
    virtual ~IFrame_MenuDisplayDataCom() = default;
    virtual void cargarFrame(int32_t tipoVisualizacion, const QByteArray& textos) = 0;
    virtual void actualizarFrame(const QByteArray& textos) = 0;
};

// The action-type screen's part in the steps of an action.
class IFrame_TipoAccionDataCom {
public:
    virtual ~IFrame_TipoAccionDataCom() = default;
    virtual void obtenerValoresGrafica() = 0;
    // Offers the graphs the action collected; true only when they are shown.
    virtual bool mostarGraficasResume() = 0;
};

} // namespace korvex
