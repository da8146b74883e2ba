// What the loaders of the technical-information, document, help, fault-information and action screens
// call on their frames; each screen's frame implements the faces it offers.
#pragma once

#include "foundation/types/Lista.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

namespace korvex {

class TAccion;
class TComponente;
class TComponenteComunicado;
class TConfiguracionSistema;
class TDenominacionComercial;
class TDocumento;
class TErrorDiagnosis;
class TErrorDiagnosis_DataCom;
class TIntervalo;
class TMotorizacion;
class TNodo;
class TTipoDatoTecnico;
class TTipoServicio;

// The technical data of a system or an engine, and the components of a system.
class IFrame_TechnicalDataFlujo {
public:
    virtual ~IFrame_TechnicalDataFlujo() = default;
    virtual int32_t cargarFrame(const std::shared_ptr<TTipoDatoTecnico>& tipoDatoTecnico, int32_t idSeccion) = 0;
    // The components listed with one of them current; desdeError: opened from a fault, not from a diagram.
    virtual int32_t cargarFrameComponentes(const TListaPtr& listaComponentes, int32_t idComponente, bool desdeError) = 0;
    // One component's own information.
    virtual int32_t cargarInformacion(const std::shared_ptr<TComponente>& componente) = 0;
};

class IFrame_EsquemaElectricoFlujo {
public:
    virtual ~IFrame_EsquemaElectricoFlujo() = default;
    virtual int32_t cargarFrame(int32_t idModelo, int32_t idSistema,
                                const std::shared_ptr<TConfiguracionSistema>& configuracionSistema) = 0;
};

// A component named in a technical document.
class IFrame_InfComponenteFlujo {
public:
    virtual ~IFrame_InfComponenteFlujo() = default;
    virtual int32_t cargarFrame(const std::shared_ptr<TComponenteComunicado>& componente) = 0;
};

// The document screen: technical notes, bulletins, troubleshooting documents and plates.
class IFrame_NotaTecnicaFlujo {
public:
    virtual ~IFrame_NotaTecnicaFlujo() = default;
    virtual void configEstadoBotonesPagina() = 0;
    virtual int32_t cargarFrame(int32_t idNotaTecnica) = 0;
    virtual int32_t cargarFrame(const std::shared_ptr<TDocumento>& comunicadoTecnico, bool esDocumentoPaso) = 0;
    virtual int32_t cargarFrameTroubleShooting(const TObjectPtr& error) = 0;
    virtual int32_t cargarFramePlaca(const QByteArray& placa, const QString& nombre) = 0;
};

// The service plan of an engine: by interval, or by service type over its intervals.
class IFrame_ServiceCargaFlujo {
public:
    virtual ~IFrame_ServiceCargaFlujo() = default;
    virtual int32_t cargarFrame(const std::shared_ptr<TMotorizacion>& motorizacion,
                                const std::shared_ptr<TIntervalo>& intervalo) = 0;
    virtual int32_t cargarFrame(const std::shared_ptr<TMotorizacion>& motorizacion,
                                const std::shared_ptr<TTipoServicio>& tipoServicio, const TListaPtr& listaIntervalos) = 0;
    // ListGridSimpleServices_Service refilled from its rows and given the focus.
    virtual void actualizarServicios() = 0;
};

// The steps of a symptom's troubleshooting.
class IFrame_PasosSintomatologiaFlujo {
public:
    virtual ~IFrame_PasosSintomatologiaFlujo() = default;
    virtual int32_t cargarFrame(const TListaPtr& listaPasos, int32_t tipoPasos) = 0;
};

// The help screen's other contents: a model group's picture and a plain information text.
class IFrame_AyudaInfoFlujo {
public:
    virtual ~IFrame_AyudaInfoFlujo() = default;
    virtual int32_t cargarImagenAgrupacionModelo(int32_t idAyuda) = 0;
    virtual void visualizarInfo(const QString& info) = 0;
};

// The help of a fault code.
class IFrame_AyudaErrorFlujo {
public:
    virtual ~IFrame_AyudaErrorFlujo() = default;
    virtual int32_t cargarFrame(int32_t idModelo, int32_t idSistema, int32_t NTipoDeComponente,
                                const QString& TipoDeComponente, const QString& FMI, const QString& codigoError,
                                const TObjectPtr& error) = 0;
};

// The further information of a fault, on a diagnosis or on the overview, of either road.
class IFrame_InfErrorFlujo {
public:
    virtual ~IFrame_InfErrorFlujo() = default;
    virtual int32_t cargarFrame(const std::shared_ptr<TErrorDiagnosis>& errorDiagnosis) = 0;
    virtual int32_t cargarFrame_DATA_COM(const std::shared_ptr<TErrorDiagnosis_DataCom>& errorDiagnosis) = 0;
    virtual int32_t cargarFrameSO(const std::shared_ptr<TErrorDiagnosis>& errorDiagnosis,
                                  const std::shared_ptr<TDenominacionComercial>& denComercial) = 0;
    virtual int32_t cargarFrameSO_DATA_COM(const std::shared_ptr<TErrorDiagnosis_DataCom>& errorDiagnosis,
                                           const std::shared_ptr<TDenominacionComercial>& denComercial) = 0;
};

// The actions of a group of the action types.
class IFrame_AccionFlujo {
public:
    virtual ~IFrame_AccionFlujo() = default;
    virtual int32_t cargarFrame(const std::shared_ptr<TNodo>& nodoAgrupacion) = 0;
};

// The user measurement groups of an action.
class IFrame_GruposMedidasUsuarioCargaFlujo {
public:
    virtual ~IFrame_GruposMedidasUsuarioCargaFlujo() = default;
    virtual int32_t cargarFrame(const QString& textoAccion, const std::shared_ptr<TAccion>& accion) = 0;
};

// The user-defined models' configuration: loaded for a new session (true) or on return from maintenance.
class IFrame_ConfiguracionModeloFlujo {
public:
    virtual ~IFrame_ConfiguracionModeloFlujo() = default;
    virtual int32_t cargarFrame(bool inicio) = 0;
};

} // namespace korvex
