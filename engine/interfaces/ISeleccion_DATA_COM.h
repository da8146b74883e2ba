// Selection data, the snapshot panel and the demo status that the session engine asks of the main form.
// Called on the user-interface thread only.
#pragma once

#include "engine/entities/MedidaDataCom.h"

#include "foundation/types/Accion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Lista.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace korvex {

class ISeleccion_DATA_COM {
public:
    virtual ~ISeleccion_DATA_COM() = default;

    // The protocol objects of the system.
    virtual TListaPtr obtenerListadoProtocolos(int32_t idSistema) = 0;
    virtual int32_t obtenerIdModelo() = 0;
    virtual int32_t obtenerIdDenominacionComercial() = 0;
    virtual int32_t getTipoVisualizacionSistema() = 0;
    virtual QByteArray obtenerNombreDenominacionComercial() = 0;
    // Code, speeds and number of speeds of one protocol of obtenerListadoProtocolos.
    virtual QByteArray obtenerCodigoProtocolos(const TObjectPtr& protocolo) = 0;
    virtual QByteArray obtenerVelocidadesProtocolos(const TObjectPtr& protocolo, int32_t posicion) = 0;
    virtual int32_t obtenerNumeroVelocidadesProtocolos(const TObjectPtr& protocolo) = 0;
    // The name part of the snapshot file.
    virtual QByteArray getNameFicheroSnapshot(bool conectSistema) = 0;
    virtual void setTextoSnapshot(int32_t configuraciones) = 0;
    virtual void habilitarPanelSnapshot() = 0;
    // Folder of the generic parameter files for the runtime.
    virtual QString obtenerGenericPath() = 0;
    virtual bool getDemoStatus() = 0;
    // The demo flag as hexadecimal text.
    virtual QString getDemoStatusHexadecimal() = 0;
    virtual void resetearDenComercialesPresentes() = 0;
    // The trade name and the Navistar flag are in-out.
    virtual int32_t establecerSistemaConcreto(TDenominacionComercialPtr& denComercialPrincipal,
                                              const QString& parametroIdentificacion,
                                              bool& errorNavistar) = 0;
    // Project version of the application information.
    virtual int32_t getVersionProyecto() = 0;
    virtual QString obtenerCadenaConexionVSS() = 0;
    // The value formatted with the measurement's resolution.
    virtual QString obtenerValorResolucion_DataCom(const TMedidaDataComPtr& medida, const QString& valor) = 0;
    virtual bool requiereModoMaestro() = 0;
    // The bytes that accompany a master-mode action.
    virtual QByteArray getHuellaECU() = 0;
    // Inheritance kind of the selected system.
    virtual int32_t obtenerTipoHerencia() = 0;
    virtual TAccionPtr accionSeleccionada() = 0;
};

using ISeleccion_DATA_COMPtr = std::shared_ptr<ISeleccion_DATA_COM>;

} // namespace korvex
