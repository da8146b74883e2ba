// The part the actuator-test screen and the full-screen interaction share as frames: the option-button
// bar, the message area and the values area with their stack of interaction panels, the classic panels
// built from the label pairs of the last reply, the classic display by layout, and the resize of the stack.
#pragma once

#include "screens/diagnosis/interaccion/PanelesInteraccion.h"

#include "mainwindow/form/FrameBase.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace korvex {

class TVentanaPrincipal;

class TFrameInteraccionComun : public TFrameBase {
    Q_OBJECT
public:
    // --- State, for the window and the tests.
    int32_t tipoGrafico() const { return tipoGrafico_; }
    int32_t panelRaya() const { return panelRaya_; }
    const std::vector<TPanel_Interaccion*>& panelesValores() const { return paneles_; }
    forms::TPanel* panelValores() const { return valores_.panel; }
    forms::TPanel* panelContValores() const { return valores_.cont; }
    forms::TPanel* panelMensajeInformativo() const { return mensaje_.panel; }
    forms::TPanel* panelBotonesInteractivos() const { return panelBotones_; }
    QTextEdit* richEditMensaje() const { return mensaje_.richEdit; }

protected:
    // The frame at its designed 788 x 424 in the template's colour, with the bottom-aligned button bar.
    TFrameInteraccionComun(const QString& clase, QWidget* owner);
    // The message and values areas, made after the buttons so that they take the room above the bar.
    void crearAreas();
    // Lays the children out on every resize from now on (`alRedimensionar`: the frame's own resize).
    void terminarConstruccion(std::function<void()> alRedimensionar);

    TVentanaPrincipal* ventana() const;
    bool rutaClasica() const;
    // The classic display by layout: 1 the values, 2 the message, 3 both (`valores` shows the values).
    void mostrarInformacionClasica(const std::function<void()>& valores);
    // The classic panels from label `primera` on, the "_" panel looked up.
    void construirPanelesClasicos(int32_t primera);
    void liberarPanelesValores();
    // The values area laid out again and the panels as wide as the stack.
    void redimensionarValores();
    void escribirEnMensaje(const QString& texto, bool negrita, bool subrayado, int32_t alineacion, int32_t tamLetra,
                           int32_t colorLetra, int32_t formaEscribir);

    TInforAplicacion info_;
    forms::TPanel* panelBotones_ = nullptr;
    diagnosis::TAreaMensaje mensaje_;
    diagnosis::TAreaValores valores_;
    TFormatoTexto formato_;
    std::vector<TPanel_Interaccion*> paneles_;
    bool construidos_ = false;
    int32_t tipoGrafico_ = 1;
    int32_t panelRaya_ = -1;
    TPasoPtr pasoActual_;
    std::array<bool, 4> estadoBotones_{};
};

} // namespace korvex
