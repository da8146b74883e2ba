// The central handler of the numbered communication errors of the classic road. For each code of its
// table it ends the waits, closes what must close, resets the screens, writes the trace line, shows the
// message and sets the state that follows, in that order; a code outside the table does nothing. It
// keeps no state: everything it does goes through the services below, each declared here for the unit
// that provides it (the wait manager, the communication facade, the user-interface dispatch, the
// settings hub and the session trace). User-interface thread only. Callers reach it through
// gestionarErrorComunicacion of ErrorComunicacion.h once it is installed there.
#pragma once

#include "communication/errors/ErrorComunicacion.h"
#include "foundation/types/EstadoComunicacion.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace korvex {

// The wait manager's part. esperaDeLaComunicacion() gives the installed wait manager's.
class IEsperaErrores {
public:
    virtual ~IEsperaErrores() = default;
    virtual void terminarCualquierEspera() = 0;
};

IEsperaErrores& esperaDeLaComunicacion();

// The communication facade's part.
class IComunicacionErrores {
public:
    virtual ~IComunicacionErrores() = default;
    virtual void terminarConexion(bool reintentar) = 0;
    virtual void eliminarPeticionEnCurso() = 0;
    virtual void terminarReseteoECU() = 0;
    virtual void pararValoresTpoReal() = 0;
    virtual void validar() = 0;
    virtual void resetearEnvio() = 0;
    virtual void setEstadoCOM(TEstadoCOM estado, int32_t idAccion, const QString& nombreAccion,
                              const QString& nombreAccionSPA) = 0;
    virtual TProcesoCOM getProcesoCOM() = 0;
    virtual bool estaActivoReseteoECU() = 0;
    virtual int32_t getContSWITCH_ON() = 0;
    virtual void confirmarSWITCH_ON() = 0;
    // The labels of the last error frame.
    virtual int32_t getNumEtiquetas() = 0;
    virtual QString getEtiqueta(int32_t indice) = 0;
    // Whether the classic link to the VCI is up. On the runtime road it is not: a request sent on it
    // fails as a failed write (error 5).
    virtual bool enlaceConectado() { return true; }
};

// The user-interface dispatch's part. despachoDeLaInterfaz() gives the dispatch's own.
class IInterfazErrores {
public:
    virtual ~IInterfazErrores() = default;
    virtual void cerrarComunicacion() = 0;
    virtual void volverDeTipoAccion() = 0;
    virtual void resetearSiInfoTecnica() = 0;
    virtual void resetearTrasError(int32_t codigo) = 0;
    virtual void resetearErrorComunicacion() = 0;
    virtual void finalizarAccion() = 0;
    virtual void mostrarErrorComunicacion(const QString& titulo, const QString& texto, int32_t codigo,
                                          bool checkVAL) = 0;
    // The VCI firmware version the application template names (empty when none).
    virtual QString obtenerVersionFWPlantilla() = 0;
    virtual void cargarConsultarValores2(const QString& texto) = 0;
    virtual void cargarMedirValores2(const QString& texto) = 0;
    virtual void cargarInteraccion2(const QString& texto) = 0;
};

// The settings hub's and the session trace's part. ajustesYTrazaDelHub() gives the running control's.
class IAjustesErrores {
public:
    virtual ~IAjustesErrores() = default;
    // The text of a message key in the current language.
    virtual QString obtenerMensaje(const QString& clave) = 0;
    virtual QString obtenerNombreModoComunicacion(bool informacionAmpliada) = 0;
    // The firmware version of the VCI device record (empty without one).
    virtual QString getFWDispositivo() = 0;
    virtual void escribirError(int32_t id, const QString& nombre, const QString& textoError) = 0;
};

IInterfazErrores& despachoDeLaInterfaz();

std::shared_ptr<IAjustesErrores> ajustesYTrazaDelHub();

class TGestionErrores : public IGestionErrores {
public:
    // The facade's part is the one service without a default: the facade is not built yet.
    TGestionErrores(IComunicacionErrores& comunicacion, IEsperaErrores& espera = esperaDeLaComunicacion(),
                    IInterfazErrores& interfaz = despachoDeLaInterfaz(),
                    std::shared_ptr<IAjustesErrores> ajustes = ajustesYTrazaDelHub());

    void gestionarErrorComunicacion(int32_t codigo) override;

    // The text code 201 to 203 hand to the screen they load.
    static constexpr const char* kDatosNoVisualizables = "Los datos no pueden ser visualizados";

private:
    bool pruebaProceso();
    bool pruebaFirmware();

    IEsperaErrores& espera_;
    IComunicacionErrores& com_;
    IInterfazErrores& interfaz_;
    std::shared_ptr<IAjustesErrores> ajustes_;
};

} // namespace korvex
