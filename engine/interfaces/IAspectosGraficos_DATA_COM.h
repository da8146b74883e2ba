// Effects on the user interface that the runtime road asks of the main form and of the basic-live-data
// screen: waits, messages, progress, menus of variants, the vehicle-system-scan results. Called on the
// user-interface thread only.
#pragma once

#include "engine/entities/VarianteDataCom.h"

#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Lista.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korvex {

class IAspectosGraficos_DATA_COM {
public:
    virtual ~IAspectosGraficos_DATA_COM() = default;

    virtual void reseteoConexion_DATA_COM() = 0;
    virtual void reseteoDesconexion_DATA_COM() = 0;
    virtual void mostrarMensajeInformacion_DATA_COM(const QString& sms) = 0;
    virtual void mostrarMensajeInformacionQuorvinFeedback_DATA_COM(const QString& sms) = 0;
    virtual void cerrarInformacionTecnica_DATA_COM() = 0;
    virtual void mostrarMensajeEspera(int32_t configEspera, const QString& sms) = 0;
    virtual void cerrarFormularioEspera() = 0;
    // The system is given up; the VCI may stay connected.
    virtual void resetearDesconexionParcial_DATA_COM() = 0;
    virtual void volverFrameConectores_DATA_COM() = 0;
    virtual void mostrarMensajeError_DATA_COM(const QString& cabecera, const QString& texto, int32_t codError,
                                              bool checkVAL) = 0;
    virtual bool estaMostradoMensajeEspera_DATA_COM() = 0;
    virtual bool mostrarMensajePregunta_DATA_COM(const QString& texto) = 0;
    virtual bool cargarFormularioModoExperto_DATA_COM() = 0;
    // The variant the user chose from the list (firmware variants when `fw`), or none.
    virtual TVarianteDataComPtr mostrarMenuVariantes(const TListaPtr& listadoVariantes, bool fw) = 0;
    virtual void mostrarMenuVariantesEdicion(const TListaPtr& listadoVariantesContenido) = 0;
    // Pulses the communication indicator.
    virtual void indicarComunicacion() = 0;
    virtual void reseteoErrorComunicacion(int32_t tipoReset) = 0;
    // The VCI firmware version the application template names; empty when none.
    virtual QString obtenerVersionFWDesigntemplate() = 0;
    // One record of the vehicle system scan; the trade name and the chosen VIN and distance are in-out.
    virtual int32_t vehicleSystemScanDataCom(const QString& sistPre, const QString& numErrores,
                                             const QString& fabricante, const QString& VIN,
                                             const QString& modeloSistema, const QString& distanciaRecorrida,
                                             TDenominacionComercialPtr& denComercial, QString& VINSel,
                                             QString& DistanciaRecorridaSel) = 0;
    // The systems the scan found; either list may be absent (nullptr). The chosen distance is in-out.
    virtual int32_t cargarSistemasVSS_DataCom(const QString& VINSel, const QStringList* VINs,
                                              const QStringList* distancias, bool errorNavistar,
                                              QString& DistanciaRecorridaSel, bool error) = 0;
    virtual bool getMenuVariantesEdicion() = 0;
    virtual void gestionarVariantesModoSilencioso(const TListaPtr& listadoVariantesContenido) = 0;
    virtual void actualizarBarraProgresoConexion(int32_t posicion) = 0;
    virtual void guardarConectorEnMemoria() = 0;
    virtual void showKorvexticketWindow() = 0;
    virtual void guargarGenericPath(const QString& pathGEneric) = 0;
    virtual void mostrarMensajeInformacionAceptarCancelar_DATA_COM(const QString& sms) = 0;
    // The answer of a second identification (empty when the engine stopped); the engine ignores the result.
    virtual int32_t
    establecerSistemaConcretoSegundaIdentificacion(const QString& parametroIdentificacion) = 0;
};

using IAspectosGraficos_DATA_COMPtr = std::shared_ptr<IAspectosGraficos_DATA_COM>;

} // namespace korvex
