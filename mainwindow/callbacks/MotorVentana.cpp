/*
 * Passes the window's engine calls on to the session facade and decides which engine answers them.
 * motorVentana() returns the engine kept in motorPuesto() when there is one, and otherwise a
 * single TMotorFacade that lives as long as the program. The facade methods look up
 * TFDiagDATA_COM::instancia() at each call and keep no pointer, so a facade started or stopped
 * later is noticed at the next call. The five operations defined on IMotorVentana itself also go
 * to the session facade, so a replacement engine that overrides only the pure virtual ones still
 * reaches the real facade through the others.
 */
#include "mainwindow/callbacks/MotorVentana.h"

#include "engine/facade/Unit_FDiagDATA_COM.h"

namespace korvex {

namespace {

// The session facade; every call answers as a failed one while it is not started.
class TMotorFacade : public IMotorVentana {
public:
    int32_t desconectarSistema(IAcciones_DATA_COMPtr acciones, bool reseteoGrafico,
                               bool resetearValoresSistemas) override
    {
        // This is a call on the instance, so the pointer is read once and the same value is tested
        // and used.
        TFDiagDATA_COM* f = TFDiagDATA_COM::instancia();
        return f ? f->desconectarSistema(std::move(acciones), reseteoGrafico, resetearValoresSistemas) : -1;
    }
    int32_t desconectarVCI() override { return activo() ? TFDiagDATA_COM::desconectarVCI() : -1; }
    void stopTimer() override
    {
        if (activo())
            TFDiagDATA_COM::stopTimer();
    }
    void sendCommandSnapshot(int32_t command) override
    {
        if (activo())
            TFDiagDATA_COM::sendCommandSnapshot(command);
    }
    bool getDiagnosisOverview() override { return activo() && TFDiagDATA_COM::getDiagnosisOverview(); }
    void setErroresDisponibles(int32_t error) override
    {
        if (activo())
            TFDiagDATA_COM::setErroresDisponibles(error);
    }
    void setConectadoOverview(int32_t conectado) override
    {
        if (activo())
            TFDiagDATA_COM::setConectadoOverview(conectado);
    }
    // The fallback here is 2 and not the -1 of the other integer calls, so a caller that tests for
    // -1 does not notice a stopped facade.
    int32_t getConectadoOverview() override { return activo() ? TFDiagDATA_COM::getConectadoOverview() : 2; }
    int32_t desconectarSistemaOverview() override
    {
        return activo() ? TFDiagDATA_COM::desconectarSistemaOverview() : -1;
    }
    int32_t conectarVCISystemOverview(const QString& ruta, IErrores_DATA_COMPtr iErrores,
                                      IAspectosGraficos_DATA_COMPtr iAspectosGraficos) override
    {
        // The interfaces are moved only in the branch that makes the call; with no facade they are
        // simply released when this method returns.
        return activo() ? TFDiagDATA_COM::conectarVCISystemOverview(ruta, std::move(iErrores),
                                                                    std::move(iAspectosGraficos))
                        : -1;
    }
    int32_t conectarSistemaByOverview(int32_t refSistema, int32_t referenciaReal, int32_t idSistema,
                                      const QByteArray& codigoMux, IAcciones_DATA_COMPtr acciones,
                                      IPasoConexion_DATA_COMPtr iConexion, IErrores_DATA_COMPtr iErrores,
                                      IAspectosGraficos_DATA_COMPtr iAspectosGraficos, const QString& ruta,
                                      int32_t tipoSistemaNuevo, IDiagnosis_DATA_COMPtr diagnosis,
                                      const QByteArray& dll, int32_t tipoConexion, const QByteArray& MID,
                                      const QByteArray& SA, int32_t accionFuncionEspecial,
                                      const QByteArray& cadenaConexion, int32_t idDenComercial,
                                      bool systemScan) override
    {
        // Leaves before any interface is moved. The arguments below go by position, and neighbours
        // such as MID and SA share a type, so a swapped pair would still compile.
        if (!activo())
            return -1;
        return TFDiagDATA_COM::conectarSistemaByOverview(
            refSistema, referenciaReal, idSistema, codigoMux, std::move(acciones), std::move(iConexion),
            std::move(iErrores), std::move(iAspectosGraficos), ruta, tipoSistemaNuevo, std::move(diagnosis), dll,
            tipoConexion, MID, SA, accionFuncionEspecial, cadenaConexion, idDenComercial, systemScan);
    }
    void configurarDATA_COM(int32_t canal, const QByteArray& mac) override
    {
        if (activo())
            TFDiagDATA_COM::configurarDATA_COM(canal, mac);
    }
    void setTiemposEspera(int32_t tiempoReset, int32_t tiempoDiagnosis, bool pulsoBajo) override
    {
        if (activo())
            TFDiagDATA_COM::setTiemposEspera(tiempoReset, tiempoDiagnosis, pulsoBajo);
    }
    std::vector<int32_t> getEcuAddressesDetected(int32_t& size) override
    {
        // Cleared first so that the caller reads 0 together with the empty vector when the facade
        // is not started.
        size = 0;
        return activo() ? TFDiagDATA_COM::getEcuAddressesDetected(size) : std::vector<int32_t>();
    }
    std::vector<int32_t> getEcuAddressesDetectedAndErrors(std::vector<int32_t>& errors, int32_t& size) override
    {
        // Only size is reset: without a facade, errors keeps whatever the caller had in it, so it
        // must be read by size and not by its own length.
        size = 0;
        return activo() ? TFDiagDATA_COM::getEcuAddressesDetectedAndErrors(errors, size) : std::vector<int32_t>();
    }
    bool consultarVariableConectado() override { return activo() && TFDiagDATA_COM::consultarVariableConectado(); }
    bool hilosEnProceso() override { return activo() && TFDiagDATA_COM::hilosEnProceso(); }
    bool getEstaConectandoSistema() override { return activo() && TFDiagDATA_COM::getEstaConectandoSistema(); }
    int32_t realizarDiagnosis(int32_t idAccion, int32_t codAccion, IDiagnosis_DATA_COMPtr diagnosis,
                              IExtraTest_DATA_COMPtr extraTest) override
    {
        TFDiagDATA_COM* f = TFDiagDATA_COM::instancia();
        return f ? f->realizarDiagnosis(idAccion, codAccion, std::move(diagnosis), std::move(extraTest)) : -1;
    }

private:
    // Guards the static calls, which have no instance pointer of their own to test.
    static bool activo() { return TFDiagDATA_COM::instancia() != nullptr; }
};

// Holds the replacement engine, null until one is put in. It is a local static returned by
// reference, so it is built on first use and establecerMotorVentana can assign through it.
IMotorVentanaPtr& motorPuesto()
{
    static IMotorVentanaPtr m;
    return m;
}

} // namespace

// A default body on the interface: an engine that must not touch the session facade has to
// override this and the four that follow.
int32_t IMotorVentana::realizarMedidasDinamicas(int32_t idAccion, IMedidas_DATA_COMPtr medidas)
{
    TFDiagDATA_COM* f = TFDiagDATA_COM::instancia();
    return f ? f->realizarMedidasDinamicas(idAccion, std::move(medidas)) : -1;
}

int32_t IMotorVentana::realizarDatosECU(int32_t idAccion, ICV_DATA_COMPtr valores, bool grupo)
{
    TFDiagDATA_COM* f = TFDiagDATA_COM::instancia();
    return f ? f->realizarDatosECU(idAccion, std::move(valores), grupo) : -1;
}

int32_t IMotorVentana::realizarSystemDisplay(int32_t idAccion, ICV_DATA_COMPtr valores)
{
    TFDiagDATA_COM* f = TFDiagDATA_COM::instancia();
    return f ? f->realizarSystemDisplay(idAccion, std::move(valores)) : -1;
}

int32_t IMotorVentana::realizarAccionExtraTest(int32_t idAccion, int32_t codAccion, IExtraTest_DATA_COMPtr extraTest)
{
    TFDiagDATA_COM* f = TFDiagDATA_COM::instancia();
    return f ? f->realizarAccionExtraTest(idAccion, codAccion, std::move(extraTest)) : -1;
}

bool IMotorVentana::getDiagDirectaSystemScan()
{
    return TFDiagDATA_COM::instancia() && TFDiagDATA_COM::getDiagDirectaSystemScan();
}

// The reference is meant for immediate use: a later establecerMotorVentana can destroy the
// replacement engine it points to.
IMotorVentana& motorVentana()
{
    static TMotorFacade facade;
    const IMotorVentanaPtr& m = motorPuesto();
    return m ? *m : static_cast<IMotorVentana&>(facade);
}

void establecerMotorVentana(IMotorVentanaPtr motor)
{
    // Drops this holder's share of the previous engine, which is destroyed here if nobody else
    // owns it. The static facade is unaffected.
    motorPuesto() = std::move(motor);
}

} // namespace korvex
