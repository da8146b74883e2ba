// A recording stand-in for the main window's services to the host interface: every call goes, in order,
// into one list as "operation(arguments)"; fields and component flags keep what was set, so a test can
// prepare a screen state and read back what the host interface did.
#pragma once

#include "mainwindow/services/VentanaPrincipal.h"

#include <QMap>
#include <QSet>
#include <QStringList>

namespace korvex::test {

// Operations and setters are recorded, while the questions are answered from the fields without an
// entry, so code that polls the state does not disturb the sequence a test expects. A test that
// assigns a field directly leaves no entry either. VentanaPantallasGrabador builds on this class
// and lets its frames write to the same list.
class VentanaPrincipalGrabador : public IVentanaPrincipal {
public:
    QStringList llamadas;
    TFrameActual frameActual = INICIAL;
    bool developerMode = false;
    int32_t codigoPasoActual = 0;
    int32_t configuracionSnapshot = 0;
    bool cont = false;
    uint32_t fecha = 0;
    uint32_t fechaInteractivos = 0;
    // Filled by the test alone, with the screens' enum values as int; crearFrame() and
    // liberarFrame() do not alter it.
    QSet<int> frames;                  // screens whose frame exists
    QStringList listaBotones;          // botones()
    QMap<QString, bool> visibles;      // component Visible flags (absent: false)
    QMap<QString, bool> habilitados;   // component Enabled flags (absent: true)
    QMap<int32_t, QString> comentarios;
    QSet<int32_t> serviciosMarcados;

    TFrameActual getFrameActual() const override { return frameActual; }
    bool getDeveloperMode() const override { return developerMode; }
    int32_t getCodigoPasoActual() const override { return codigoPasoActual; }
    int32_t getConfiguracionSnapshot() const override { return configuracionSnapshot; }
    bool getCont() const override { return cont; }
    // The value is stored as well as recorded, so a later getCont() sees what the code under test
    // set.
    void setCont(bool c) override
    {
        cont = c;
        llamadas << QStringLiteral("setCont(%1)").arg(c ? "true" : "false");
    }
    uint32_t getFecha() const override { return fecha; }
    void setFecha(uint32_t f) override
    {
        fecha = f;
        llamadas << QStringLiteral("setFecha(%1)").arg(f);
    }
    uint32_t getFechaInteractivos() const override { return fechaInteractivos; }
    void setFechaInteractivos(uint32_t f) override
    {
        fechaInteractivos = f;
        llamadas << QStringLiteral("setFechaInteractivos(%1)").arg(f);
    }
    // Returns at once here; VentanaPantallasGrabador calls this version for the entry and then
    // really pumps.
    void waitInteractivos() override { llamadas << QStringLiteral("waitInteractivos()"); }

    // Recorded only: frameActual stays, as nothing here knows which screen follows. A test that
    // needs the change sets the field itself.
    void siguienteFrame() override { llamadas << QStringLiteral("siguienteFrame()"); }
    // Takes effect at once for getFrameActual(), even when `frames` lacks the screen. The entry
    // holds the enum's number, so expectations are best built with the same cast.
    void cambiarFrame(TFrameActual f) override
    {
        frameActual = f;
        llamadas << QStringLiteral("cambiarFrame(%1)").arg(static_cast<int>(f));
    }
    bool existeFrame(TFrameActual f) const override { return frames.contains(static_cast<int>(f)); }
    void liberarFrame(TFrameActual f) override { llamadas << QStringLiteral("liberarFrame(%1)").arg(static_cast<int>(f)); }
    // The argument is a class name, not a screen value, so the entry cannot be matched with
    // existeFrame(); a test adds the screen to `frames` to make it exist.
    void crearFrame(const QString& claseFrame) override { llamadas << QStringLiteral("crearFrame(%1)").arg(claseFrame); }
    void configurarBotonera(TFrameActual f) override
    {
        llamadas << QStringLiteral("configurarBotonera(%1)").arg(static_cast<int>(f));
    }
    void configurarOrdenTabulacion(TFrameActual f) override
    {
        llamadas << QStringLiteral("configurarOrdenTabulacion(%1)").arg(static_cast<int>(f));
    }
    void cargarInformationArea(TFrameActual f) override
    {
        llamadas << QStringLiteral("cargarInformationArea(%1)").arg(static_cast<int>(f));
    }
    void cargarTextosControles() override { llamadas << QStringLiteral("cargarTextosControles()"); }
    // The order matters: VentanaPantallasGrabador derives a button's function key from its
    // position in this list.
    QStringList botones() const override { return listaBotones; }

    void mostrarMensajeEspera(int32_t configEspera, const QString& sms) override
    {
        // The message is put in last, so a text that itself contains "%1" or "%2" reaches the
        // entry unchanged.
        llamadas << QStringLiteral("mostrarMensajeEspera(%1,%2)").arg(configEspera).arg(sms);
    }
    void actualizarBarraProgresoConexion(int32_t p) override
    {
        llamadas << QStringLiteral("actualizarBarraProgresoConexion(%1)").arg(p);
    }
    void setMostrarConexion(bool m) override
    {
        llamadas << QStringLiteral("setMostrarConexion(%1)").arg(m ? "true" : "false");
    }
    void cerrarEspera() override { llamadas << QStringLiteral("cerrarEspera()"); }
    void cerrarEsperaConexion() override { llamadas << QStringLiteral("cerrarEsperaConexion()"); }
    void mensajeInformacion(const QString& sms, bool checkVAL) override
    {
        // Both texts go into one arg() call, which replaces the markers in a single pass; a "%2"
        // inside the message is therefore not taken for the second argument.
        llamadas << QStringLiteral("mensajeInformacion(%1,%2)").arg(sms, checkVAL ? "true" : "false");
    }
    void mostrarMensajeDeveloperMode(bool v) override
    {
        llamadas << QStringLiteral("mostrarMensajeDeveloperMode(%1)").arg(v ? "true" : "false");
    }
    void mostrarPanelMarcaValidacion() override { llamadas << QStringLiteral("mostrarPanelMarcaValidacion()"); }
    void mostrarMensajeError_DATA_COM(int32_t e) override
    {
        llamadas << QStringLiteral("mostrarMensajeError_DATA_COM(%1)").arg(e);
    }
    void desconectarSilencioso() override { llamadas << QStringLiteral("desconectarSilencioso()"); }
    void finalizarConexion() override { llamadas << QStringLiteral("finalizarConexion()"); }
    // The answer is a text, "YES" or "NO", and not a bool; an id the test did not mark gives "NO".
    QString estaCheckeadoServicio(int32_t id) const override
    {
        return serviciosMarcados.contains(id) ? QStringLiteral("YES") : QStringLiteral("NO");
    }
    // An id without a comment gives an empty text.
    QString obtenerComentarios(int32_t id) const override { return comentarios.value(id); }

    bool componenteVisible(const QString& n) const override { return visibles.value(n, false); }
    // Names are not checked, unlike in the screen frames: an unknown or misspelled component
    // counts as enabled here, and as hidden in componenteVisible().
    bool componenteHabilitado(const QString& n) const override { return habilitados.value(n, true); }
    // Recorded even when the flag already had this value, so repeated calls show up as repeated
    // entries, such as "Panel_Work.Visible(true)".
    void setComponenteVisible(const QString& n, bool v) override
    {
        visibles[n] = v;
        llamadas << QStringLiteral("%1.Visible(%2)").arg(n, v ? "true" : "false");
    }
    void setComponenteHabilitado(const QString& n, bool h) override
    {
        habilitados[n] = h;
        llamadas << QStringLiteral("%1.Enabled(%2)").arg(n, h ? "true" : "false");
    }
    // Records the press whatever the button's Visible and Enabled flags say, and runs no action of
    // the button.
    void pulsarBoton(TBotonVentana b) override
    {
        llamadas << QStringLiteral("%1.Click()").arg(QLatin1String(nombreBotonVentana(b)));
    }
};

} // namespace korvex::test
