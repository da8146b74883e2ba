/*
 * Forwards the live-values requests to the session facade and decides which engine receives them.
 * Each forwarder looks up the facade instance when it is called, so a session that starts or ends
 * between two calls is noticed. The choice between an installed engine and the facade is likewise
 * made on each request, through one static slot that the setter overwrites.
 */
#include "screens/diagnosis/consultarvalores/MotorValores.h"

#include "engine/facade/Unit_FDiagDATA_COM.h"

namespace korvex::diagnosis {

namespace {

class TMotorFacadeValores : public IMotorValores {
public:
    void mostrarMedidasSeleccionadas(const TListaPtr& listaMedidas, const ICV_DATA_COMPtr& valores) override
    {
        if (TFDiagDATA_COM* f = TFDiagDATA_COM::instancia())
            f->mostrarMedidasSeleccionadas(listaMedidas, valores);
    }
    void PararMedidas(const ICV_DATA_COMPtr& valores) override
    {
        if (TFDiagDATA_COM* f = TFDiagDATA_COM::instancia())
            f->PararMedidas(valores);
    }
    void mostrarMedidasSystemDisplay(int32_t codAccion, const TListaPtr& listaAreas,
                                     const ICV_DATA_COMPtr& valores) override
    {
        // The call is static and needs no object, so this test is what turns it into a no-op
        // before the session exists.
        if (TFDiagDATA_COM::instancia())
            TFDiagDATA_COM::mostrarMedidasSystemDisplay(codAccion, listaAreas, valores);
    }
    void PararMedidasSystemDisplay() override
    {
        if (TFDiagDATA_COM::instancia())
            TFDiagDATA_COM::PararMedidasSystemDisplay();
    }
    void enviarValidMedidasAutomaticas() override
    {
        if (TFDiagDATA_COM::instancia())
            TFDiagDATA_COM::enviarValidMedidasAutomaticas();
    }
    void enviarEvento(int32_t evento) override
    {
        if (TFDiagDATA_COM::instancia())
            TFDiagDATA_COM::enviarEvento(evento);
    }
    void setflagSystemDisplay(int32_t estado) override
    {
        if (TFDiagDATA_COM::instancia())
            TFDiagDATA_COM::setflagSystemDisplay(estado);
    }
    void setFlagAccionSystemSisplay(bool esAccionSD) override
    {
        if (TFDiagDATA_COM::instancia())
            TFDiagDATA_COM::setFlagAccionSystemSisplay(esAccionSD);
    }
};

// As a function-local static, the slot is built on first use and does not depend on initialisation
// order between files.
IMotorValoresPtr& motorValoresPuesto()
{
    static IMotorValoresPtr m;
    return m;
}

} // namespace

IMotorValores& motorValores()
{
    static TMotorFacadeValores facade;
    // The reference handed out does not keep the engine alive: replacing the engine may destroy
    // it, so ask again instead of storing it.
    const IMotorValoresPtr& m = motorValoresPuesto();
    return m ? *m : static_cast<IMotorValores&>(facade);
}

void establecerMotorValores(IMotorValoresPtr motor)
{
    // A null pointer empties the slot and brings the facade back.
    motorValoresPuesto() = std::move(motor);
}

} // namespace korvex::diagnosis
