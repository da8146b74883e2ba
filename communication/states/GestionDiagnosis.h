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

class TGestionPeticiones;

// The ECU reset's requests after the switch-on (the reset's flow): the connection again, or the
// variants. Each starts empty (nothing sent).
struct TServiciosDiagnosis {
    std::function<void()> enviarPetConexion;
    std::function<void()> enviarPetVariantes;
};

class TGestionDiagnosis : public TEstadoComunicacionEspera {
public:
    // Limit of the fault-list wait: 3000 ticks of 40 ms (120 s), configuration 1, kind 1.
    static constexpr int32_t kEsperaErrores = 3000;

    // The requests go through `peticiones`; the data-set values are looked up for the system of the
    // selection manager's selection.
    TGestionDiagnosis(TGestionComunicacion& gestion, TGestionPeticiones& peticiones);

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
    TGestionPeticiones& peticiones_;
    TServiciosDiagnosis servicios_;
};

} // namespace korvex
