// The state object of the fault actions of the classic road (state ecDIAGNOSIS): reading the fault
// memory record by record, erasing it, information and questions of the control unit, the data-set
// values the VCI asks for, and its share of the ECU reset. It acts only through the user-interface
// dispatch, the wait manager, the central error handler, the requests and the manager.
#pragma once

#include "communication/manager/GestionComunicacion.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace korvex {

// The requests this state sends and what it reads of the selection. Each starts empty (nothing sent).
struct TServiciosDiagnosis {
    // "STOP" (TGestionPeticiones.pararValoresTpoReal) and the disconnect request.
    std::function<void()> pararValoresTpoReal;
    std::function<void()> desconectar;
    // "NEXT" (TGestionPeticiones.siguienteErrorDiagnosis; it sets leyendoErrorDiagnosis first).
    std::function<void()> siguienteErrorDiagnosis;
    // "JDS" with the value, "JDSFFF" for an empty one (TGestionPeticiones.peticionEnvioValorElemento).
    std::function<void(const QString& valor)> peticionEnvioValorElemento;
    // The ECU reset's requests after the switch-on: the connection again, or the variants.
    std::function<void()> enviarPetConexion;
    std::function<void()> enviarPetVariantes;
    // The id of the selected system (SistemaSel of the selection); 0 when none.
    std::function<int32_t()> idSistemaSeleccionado;
};

class TGestionDiagnosis : public TEstadoComunicacionEspera {
public:
    // Limit of the fault-list wait: 3000 ticks of 40 ms (120 s), configuration 1, kind 1.
    static constexpr int32_t kEsperaErrores = 3000;

    TGestionDiagnosis(TGestionComunicacion& gestion, TServiciosDiagnosis servicios);

    void gestionar(int32_t checkRecibir) override;

    TServiciosDiagnosis& servicios() { return servicios_; }

    // The data-set request of a "JDS" reply: a 3-digit length and the name, a 3-digit length and the
    // key. Raises EKorvex when a length is not a number or is negative.
    static void leerPeticionJDS(const QString& JDS, QString& nombre, QString& clave);

private:
    int32_t finAccion(bool cerrarPantalla);
    int32_t cierreReseteo(bool conVariantes);
    void tramaInformacion();
    void lecturaErrores();
    void valorJuegoDatos();
    QString etiquetasConSalto() const;
    QString etiquetasSinSeparador() const;

    TGestionComunicacion& gestion_;
    TServiciosDiagnosis servicios_;
};

} // namespace korvex
