// The wait display of the control. The main window fills the display interface; until it does (or
// while it cannot show a wait) every call does nothing.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>

namespace korvex {

// What the main window offers to show a wait. Called on the user-interface thread only.
class IPantallaEspera {
public:
    virtual ~IPantallaEspera() = default;
    // False when no wait can be shown at this moment (for instance while another modal panel is up).
    virtual bool puedeMostrarEspera() const = 0;
    virtual void mostrarEspera(int32_t tpoMax, int32_t configEspera, int32_t tipoEspera, bool checkReseteo,
                               const QString& mensaje) = 0;
    virtual void actualizarMensajeEspera(const QString& mensaje) = 0;
    virtual void ocultarEspera() = 0;
};

class TGestionEspera {
public:
    TGestionEspera() = default;

    // The display the main window registers; nullptr removes it. Held weakly: a display that is gone
    // counts as none.
    void setPantalla(const std::shared_ptr<IPantallaEspera>& pantalla);

    // Shows the wait with `mensaje` (tpoMax -1: no time limit). Nothing happens when no display can
    // show a wait now.
    void comenzarEspera(int32_t tpoMax, int32_t configEspera, int32_t tipoEspera, bool checkReseteo,
                        const QString& mensaje);
    // Replaces the text of the wait being shown.
    void actualizarMensajeEspera(const QString& mensaje);
    // Closes the wait display; harmless when none is shown.
    void terminarEspera();

    bool enEspera() const;
    QString mensajeActual() const;

private:
    mutable std::recursive_mutex mutex_;
    std::weak_ptr<IPantallaEspera> pantalla_;
    bool activa_ = false;
    QString mensaje_;
};

using TGestionEsperaPtr = std::shared_ptr<TGestionEspera>;

// The wait manager of the control (created on first use; the start-up and tests may replace it).
TGestionEspera& gestionEspera();
void establecerGestionEspera(TGestionEsperaPtr gestion);

} // namespace korvex
