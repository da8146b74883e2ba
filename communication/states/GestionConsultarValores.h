// The state objects of the action screens that show values and talk to the user: live values
// (ecCONSULTAVALORES), a guided measurement (ecMEDIRVALORES) and an actuator test or adjustment
// (ecINTERACCION). The three share one design, kept in TEstadoAccionValores: they turn the VCI's frames
// into screens of their own frame through the user-interface dispatch, ask the user when the VCI asks,
// end the action and carry their share of the ECU reset. The live-values state adds the measure list of a
// dynamic measurement, the further-measures request and the cycles of live values ("MDRES").
// User-interface thread only, inside the manager's receive tick.
#pragma once

#include "communication/manager/GestionComunicacion.h"

#include <QString>

#include <cstdint>

namespace korvex {

class TGestionPeticiones;

class TEstadoAccionValores : public TEstadoComunicacionEspera {
public:
    void gestionar(int32_t checkRecibir) override;

protected:
    // The screen of the state.
    enum class Pantalla { ConsultarValores, MedirValores, Interaccion };

    TEstadoAccionValores(TGestionComunicacion& gestion, TGestionPeticiones& peticiones, Pantalla pantalla);

    // The replies only one state handles; false when the reply is not one of them.
    virtual bool gestionarPropio(int32_t checkRecibir) = 0;
    // Frame "I" with treatment 4 (data ready): live values and measurement load their screen.
    virtual void tramaDatos();
    // Frame "I" with treatment 5.
    virtual void tramaTexto() = 0;
    // Frame "R".
    virtual void tramaProcesando();

    // "M": nothing while the connection request is outstanding; the further-measures branch of live
    // values goes first (true: it took the reply).
    virtual bool accionTerminadaPropia() { return false; }
    void accionTerminada();

    // End of action: -1 (nothing) unless the VCI answers a Continue, Cancel or menu option, or a reset
    // runs; otherwise checkEnviar 0, the screen closed when asked, 1.
    int32_t finAccion(bool cerrarPantalla);
    // 1 without a reset; with one: the variants requested (2), or the reset ended and the screen unlocked.
    int32_t cierreReseteo(bool conVariantes);

    void preguntar(const QString& texto, bool aceptar, bool cancelar) const;
    void cargar2(const QString& texto) const;
    void bloquear(bool bloqueo) const;

    // The labels each followed by CR LF, joined without separator, and label 0 followed by CR LF.
    QString etiquetasConSalto() const;
    QString etiquetasSinSeparador() const;
    QString etiqueta0ConSalto() const;
    // An endless wait of kind 1 with the labels joined.
    void esperaConEtiquetas() const;
    // Ends every wait shown.
    static void terminarEsperas();

    TDatos_Comunicacion& datos() { return gestion_.datos_Comunicacion; }

    TGestionComunicacion& gestion_;
    TGestionPeticiones& peticiones_;

private:
    void tramaInformacion();
    void valorJuegoDatos();

    Pantalla pantalla_;
};

class TGestionConsultarValores : public TEstadoAccionValores {
public:
    TGestionConsultarValores(TGestionComunicacion& gestion, TGestionPeticiones& peticiones);

protected:
    bool gestionarPropio(int32_t checkRecibir) override;
    void tramaTexto() override;
    void tramaProcesando() override;
    bool accionTerminadaPropia() override;

private:
    // Reply 28: the measure list of a dynamic measurement, looked up and offered to the user.
    void listaMedidas();
    // Reply 29: one cycle of measurement results.
    void resultadosMedidas();
};

} // namespace korvex
