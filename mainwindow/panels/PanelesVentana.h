// The overlay panels of the main window: the message, question, wait, connection-wait, VIN and attention
// panels that lie over the current screen. They are made with the form (its layout table) and reused for
// every showing; this class sizes, centres, shows and hides them, runs their button handlers and the
// modal wait of the message and question panels.
//
// The modal wait runs a local event loop per call that ends when its own panel hides: nested showings
// nest their loops, and one OK ends every loop waiting on that panel, innermost first. While it waits, a
// 10 ms timer fires the host's OnPleaseProcessMessages when a host sink is connected. While
// cuadroDialogoVisible is set the operations show their panel and return at once.
#pragma once

#include "mainwindow/services/FrameActual.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class QLabel;
class QScrollArea;
class QWidget;

namespace korvex {

class TAdvSmoothProgressBar;
class TAnimadorSprites;
class TVentanaPrincipal;

class TPanelesVentana : public QObject {
    Q_OBJECT
public:
    static constexpr int kAnchoTexto = 468;
    static constexpr int kIntervaloModal = 10;
    static constexpr int kIntervaloAnimacion = 150;
    static constexpr int kFramesAnimacion = 10;

    explicit TPanelesVentana(TVentanaPrincipal& ventana);

    // --- Form fields of the panels.
    bool checkVAL = false;
    bool error18 = false;
    bool ResultMensaje2 = false;
    bool cuadroDialogoVisible = false;

    // --- Messages and questions (modal).
    void mostrarMensaje(const QString& cabecera, const QString& texto, bool checkVAL);
    void mostrarMensajeError(const QString& cabecera, const QString& texto, bool checkVAL);
    void mensajeError(const QString& cabecera, const QString& texto, int32_t codError, bool checkVAL);
    void mostrarMensajeInformacion(const QString& sms, bool checkVAL);
    void mensajeInformacion(const QString& sms, bool checkVAL);
    bool mostrarMensajeInformativo(const QString& cabecera, const QString& texto, const QString& aceptar,
                                   const QString& cancelar);
    // The text a communication error is shown with: "(00" + code + "): " + text, with the replacements
    // of the codes 118, 6 (extended once) and 4 (reference 2877). Sets error18 and clears error6Ampliado
    // as the showing does.
    QString textoError(const QString& texto, int32_t codError);

    // --- Waits (not modal).
    void mostrarEspera(const QString& sms, bool reiniciarEspera);
    void actualizarMensajeEspera(const QString& sms);
    void cerrarEspera();
    void mostrarEsperaConexion(const QString& sms, bool reiniciarEspera);
    void actualizarMensajeEsperaConexion(const QString& sms);
    void cerrarEsperaConexion();
    // The wait of a kind: 1 the general wait, 3 the connection wait; the other one is closed first.
    void mostrarMensajeEspera(int32_t configEspera, const QString& sms);
    // Closes whichever wait is shown and ends the wait manager's wait.
    void cerrarFormularioEspera();
    void mostrarMensajeVIN(const QString& texto);

    // --- Timers and button handlers.
    void Timer_CambioTimer();
    void Timer_CambioTimerConexion();
    void RoundButton_AceptarMsjClick();
    void RoundButton_InfoConexionClick();
    void RoundButton_AceptarClick();
    void RoundButton_CancelarClick();
    void RoundButton_AceptarMsjAtencionClick();
    void RoundButton_InfoMsjAtencionClick();
    void RoundButton_CancelarMarcaValClick();
    void RoundButton_AceptarVINClick();
    void RoundButton_CancelarVINClick();
    void RoundButton_AvailableModelsClick();

    // The bar panels every modal panel disables: Panel_Work, Panel_Buttons, Panel_BotonesSuperior.
    void habilitarBarras(bool habilitar);
    // Centring over the work area: Left by the form's width, Top by the work panel's height plus the
    // information strip's, each with the panel's size at the time of the call.
    void centrarLeft(QWidget* panel) const;
    void centrarTop(QWidget* panel) const;
    // The narrow text width: the standard one minus a vertical scroll bar.
    int anchoEstrecho() const;
    // The modal wait on a panel shown: returns when it hides (at once while cuadroDialogoVisible is set).
    void esperaModal(QWidget* panel);
    // The number of modal loops running now.
    int esperasModales() const { return esperasModales_; }

    QTimer Timer_Cambio;
    QTimer Timer_CambioConexion;

    // Loaders the panels hand over to once the screen flow exists: the help of the current action
    // (from the attention panel or not) and the VIN entry screen. Unset: nothing is loaded.
    std::function<void(bool desdeAtencion)> cargarAyuda;
    std::function<void()> cargarFrameIntroducirVIN;

signals:
    // The host's event OnUpdateFirmwareError18 was fired (the OK of a firmware error 18 message).
    void firmwareError18();

private:
    QWidget* w(const char* nombre) const;
    QLabel* label(const char* nombre) const;
    int lineas(const QLabel* l, int ancho, const QString& texto) const;
    void prepararMensaje(const QString& cabecera, const QString& texto, bool checkVAL);
    void mostrarModal(QWidget* panel, bool alFrente);
    void dimensionarEspera(const QString& sms);
    void dimensionarEsperaConexion(const QString& sms, int topBarraCorta);
    void animacion(QTimer& timer, const char* animador, bool reiniciar);
    void mostrarPantalla(TFrameActual pantalla, int campo);

    // Names looked up as text, kept as the widgets they found: every showing looks up the same panels.
    struct HashNombre {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    TVentanaPrincipal& v_;
    mutable std::unordered_map<std::string, QPointer<QWidget>, HashNombre, std::equal_to<>> encontrados_;
    int esperasModales_ = 0;
};

} // namespace korvex
