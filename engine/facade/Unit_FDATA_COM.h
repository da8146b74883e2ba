// The session facade: screens, the main form and the host adapter reach the diagnosis session engine only
// through it. TFDATA_COM creates the engine and the selection data facade and owns them; its virtual
// operations are abstract here and answered by TFDiagDATA_COM.
#pragma once

#include "engine/core/Unit_GestionDATA_COM.h"
#include "engine/interfaces/IMedidas_DATA_COM.h"
#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace korvex {

class TFDATA_COM {
public:
    // Creates the engine with the configured channel, the VCI's MAC text and the setup project, then the
    // selection data facade, and makes them the control's (see gestionDATA_COM). Only one facade may exist.
    TFDATA_COM(int32_t canal, const QByteArray& mac, int32_t proyectoSetup);
    virtual ~TFDATA_COM();
    TFDATA_COM(const TFDATA_COM&) = delete;
    TFDATA_COM& operator=(const TFDATA_COM&) = delete;

    // Abstract operations: on a facade that does not answer them they throw the abstract-call error.
    virtual int32_t conectarSistema(int32_t refSistema, int32_t referenciaReal, int32_t idSistema,
                                    std::shared_ptr<QStringList> codigoMux, IAcciones_DATA_COMPtr acciones,
                                    IPasoConexion_DATA_COMPtr iConexion, IErrores_DATA_COMPtr iErrores,
                                    IAspectosGraficos_DATA_COMPtr iAspectosGraficos,
                                    const QString& rutaSeleccionada, int32_t tipoSistemaNuevo,
                                    IDiagnosis_DATA_COMPtr diagnosis, bool diagDirecta, const QString& dll,
                                    int32_t tipoConexion, const QString& MID, const QString& SA,
                                    int32_t accionFuncionEspecial, const QString& cadenaConexion);
    virtual int32_t desconectarSistema(IAcciones_DATA_COMPtr acciones, bool reseteoGrafico,
                                       bool resetearValoresSistemas);
    virtual int32_t realizarMedidasDinamicas(int32_t idAccion, IMedidas_DATA_COMPtr medidasDinamicas);
    virtual int32_t mostrarMedidasSeleccionadas(TListaPtr listaMedidas, ICV_DATA_COMPtr valores);
    virtual int32_t validarMedidas(ICV_DATA_COMPtr valores);
    virtual int32_t cancelarMedidas(ICV_DATA_COMPtr valores);
    virtual int32_t realizarAccionExtraTest(int32_t idAccion, int32_t codAccion,
                                            IExtraTest_DATA_COMPtr extraTest);
    virtual int32_t validarPaso(IExtraTest_DATA_COMPtr extraTest);
    virtual int32_t cancelarPaso(IExtraTest_DATA_COMPtr extraTest);
    virtual int32_t PararMedidas(ICV_DATA_COMPtr valores);
    virtual int32_t realizarSeleccion(const QByteArray& opcionSeleccionada, IExtraTest_DATA_COMPtr extraTest);
    virtual int32_t realizarEdit(const QByteArray& edit, IExtraTest_DATA_COMPtr extraTest);
    virtual int32_t realizarDiagnosis(int32_t idAccion, int32_t codAccion, IDiagnosis_DATA_COMPtr diagnosis,
                                      IExtraTest_DATA_COMPtr extratest);
    virtual int32_t validarPasoDiagnosis(IDiagnosis_DATA_COMPtr diagnosis);
    virtual int32_t cancelarPasoDiagnosis(IDiagnosis_DATA_COMPtr diagnosis);
    virtual int32_t realizarDatosECU(int32_t idAccion, ICV_DATA_COMPtr valores, bool grupo);
    virtual int32_t realizarSystemDisplay(int32_t idAccion, ICV_DATA_COMPtr valores);

private:
    std::unique_ptr<TGestionDATA_COM> gestion_;
    std::unique_ptr<TGestionDatosSeleccionDATA_COM> seleccion_;
};

} // namespace korvex
