// The single timed wait of the classic road. While the system waits for the VCI the user sees a wait
// panel, and the wait has a limit in ticks of 40 ms on the clock service: when the count reaches the
// limit exactly, the wait ends and its kind is raised as a communication error. The owner of the wait
// ends it when the awaited event happens. Panels are shown and closed through the user-interface
// dispatch. User-interface thread only.
//
// The foundation's wait display (foundation/utils/GestionEspera.h) reaches this wait through
// TPantallaEsperaComunicacion, so there is one wait for the whole control.
#pragma once

#include "communication/wait/TimerReloj.h"
#include "foundation/utils/GestionEspera.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace korvex::comunicacion {

class TGestionEspera {
public:
    static constexpr int32_t kIntervaloMs = 40;

    TGestionEspera();
    TGestionEspera(const TGestionEspera&) = delete;
    TGestionEspera& operator=(const TGestionEspera&) = delete;

    // Starts (or replaces) a wait: limit in ticks (-1 none), display configuration (1 shows the text in
    // the wait panel), kind (the error raised at the limit), whether resetearTiempoEspera may restart
    // the count, and the text. Nothing happens on the screens that take no wait.
    void comenzarEspera(int32_t tpoMax, int32_t configEspera, int32_t tipoEspera, bool checkReseteo,
                        const QString& mensaje);
    // As comenzarEspera, keeping the text and not showing it.
    void cambiarEspera(int32_t tpoMax, int32_t configEspera, int32_t tipoEspera, bool checkReseteo);
    // Stops the wait and closes the wait panel.
    void terminarEspera();
    // Stops the wait and closes both the wait panel and the connection wait panel.
    void terminarCualquierEspera();
    // Restarts the count when the wait allows it.
    void resetearTiempoEspera();
    // Restarts the count and the timer and shows the text again.
    void reiniciarEspera();
    void actualizarMensajeEspera(const QString& mensaje);
    // Whether a wait runs.
    bool mostrandoEspera() const { return Timer_Espera.isEnabled(); }

    // The tick handler: runs every 40 ms tick due by the clock (the timer calls it; tests too).
    void Timer_EsperaTimer() { Timer_Espera.procesar(); }

    int32_t getCont() const { return cont; }
    int32_t getTipoEspera() const { return tipoEspera; }
    int32_t getTpoMax() const { return tpoMax; }
    const QString& getTextoEspera() const { return textoEspera; }

private:
    void tick();
    void establecer(int32_t tpoMax, int32_t configEspera, int32_t tipoEspera, bool checkReseteo);

    TTimerReloj Timer_Espera;
    int32_t cont = 0;
    int32_t tipoEspera = 0;
    int32_t configEspera = 0;
    int32_t tpoMax = -1;
    bool checkReseteo = false;
    QString textoEspera;
};

using TGestionEsperaPtr = std::shared_ptr<TGestionEspera>;

// The wait of the running control; null until the start-up (or a test) installs one. Installing it
// also makes it the display of the foundation's wait; null removes both.
TGestionEsperaPtr esperaComunicacion();
void establecerEsperaComunicacion(TGestionEsperaPtr espera);

// The foundation's wait display over this wait: the foundation's waits become waits of this manager.
class TPantallaEsperaComunicacion : public IPantallaEspera {
public:
    explicit TPantallaEsperaComunicacion(TGestionEsperaPtr espera) : espera_(std::move(espera)) {}
    bool puedeMostrarEspera() const override;
    void mostrarEspera(int32_t tpoMax, int32_t configEspera, int32_t tipoEspera, bool checkReseteo,
                       const QString& mensaje) override;
    void actualizarMensajeEspera(const QString& mensaje) override;
    void ocultarEspera() override;

private:
    TGestionEsperaPtr espera_;
};

} // namespace korvex::comunicacion
