/*
 * Passes the interaction screens' requests to the session facade, or to another engine when one
 * has been put in. Each facade call first checks that the facade instance exists; without one,
 * events are dropped, the step and measurement calls answer -1 and the variable update answers
 * false.
 */
#include "screens/diagnosis/interaccion/MotorInteraccion.h"

#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "mainwindow/services/FormularioConexion.h"

namespace korvex::diagnosis {

namespace {

class TMotorFacadeInteraccion : public IMotorInteraccion {
public:
    void realizarInteraccion(int32_t evento, const QByteArray& cadena) override
    {
        if (TFDiagDATA_COM::instancia())
            TFDiagDATA_COM::realizarInteraccion(evento, cadena);
    }
    int32_t validarPaso(IExtraTest_DATA_COMPtr extraTest) override
    {
        TFDiagDATA_COM* f = TFDiagDATA_COM::instancia();
        return f ? f->validarPaso(std::move(extraTest)) : -1;
    }
    int32_t cancelarPaso(IExtraTest_DATA_COMPtr extraTest) override
    {
        TFDiagDATA_COM* f = TFDiagDATA_COM::instancia();
        return f ? f->cancelarPaso(std::move(extraTest)) : -1;
    }
    bool actualizarVariablesPasoConexion(TPasoPtr& paso) override
    {
        return TFDiagDATA_COM::instancia() && TFDiagDATA_COM::actualizarVariablesPasoConexion(paso);
    }
    int32_t enviarValidMedidasAutomaticas() override
    {
        return TFDiagDATA_COM::instancia() ? TFDiagDATA_COM::enviarValidMedidasAutomaticas() : -1;
    }
};

IMotorInteraccionPtr& motorPuesto()
{
    static IMotorInteraccionPtr m;
    return m;
}

} // namespace

// The choice is made at each call, so a newly placed engine serves the next request. Callers
// should not keep the reference, because replacing the engine may destroy the object behind it.
IMotorInteraccion& motorInteraccion()
{
    static TMotorFacadeInteraccion facade;
    const IMotorInteraccionPtr& m = motorPuesto();
    return m ? *m : static_cast<IMotorInteraccion&>(facade);
}

// A null pointer brings the session facade back.
void establecerMotorInteraccion(IMotorInteraccionPtr motor)
{
    motorPuesto() = std::move(motor);
}

IExtraTest_DATA_COMPtr extraTestVentana()
{
    const IFormularioConexionPtr f = formularioConexion();
    return f ? f->iExtraTest() : nullptr;
}

} // namespace korvex::diagnosis
