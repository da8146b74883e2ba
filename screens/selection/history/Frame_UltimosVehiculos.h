// The last vehicles screen (ULTIMOSVEHICULOS) of the North-American market: the newest 30 vehicles of
// the selection history, catalogue vehicles and vehicles known only by a VIN from an earlier scan. Continue
// re-selects the chosen one and goes straight on: the system selection with the stored trade name, a
// vehicle system scan whose VIN the window compares with the stored one, the vehicle-system-scan
// information, or an OBD2 system overview for the generic OBD2 make. Ticked rows are deleted from the
// history after a question.
#pragma once

#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"
#include "screens/selection/services/FramesVentanaSeleccion.h"

namespace korvex {

class TAdvListGrid;
class THeaderPanel;
class THistorial;

class TFrame_UltimosVehiculos : public TFrameBase, public IFrame_UltimosVehiculosVentana, public IFrameCargaSimple {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_UltimosVehiculos";
    // The history entries listed.
    static constexpr int32_t kNumeroRegistros = 30;
    // The make of the generic OBD2 model.
    static constexpr int32_t kMarcaOBD2 = 306;
    static constexpr int32_t kModeloOBD2 = 5282;

    explicit TFrame_UltimosVehiculos(QWidget* owner);

    // --- The screen protocol.
    int32_t cargarFrame() override;
    void resetearFrame() override;
    void siguiente() override;

    // --- Questions.
    void mostrarMensajeVIN() override;
    void mostrarMensajeEliminar() override;

    // --- Handlers.
    void AdvListGrid_UltimosVehiculosClick() override;
    void AdvListGrid_UltimosVehiculosClickCheck();
    void RoundButton_AceptarClick();
    void RoundButton_CancelarClick();
    void FrameResize();

    // --- IFrame_UltimosVehiculosVentana.
    bool esVolvoMack() const override { return esVolvoMack_; }
    int32_t getIdDenComercial() const override { return idDenComercial_; }
    bool tieneVSSVIN() const override { return tieneVSSVIN_; }
    bool diferenteVIN() const override { return diferenteVIN_; }
    void setDiferenteVIN(bool valor) override { diferenteVIN_ = valor; }
    QString VINSel() const override { return VINSel_; }

    // --- State read by tests.
    int32_t idModeloSel() const { return idModeloSel_; }
    bool tieneDenComercialesModelo() const { return tieneDenComercialesModelo_; }
    bool tieneVSSModelo() const { return tieneVSSModelo_; }
    int32_t tipoMensaje() const { return tipoMensaje_; }
    TAdvListGrid* grid() const { return grid_; }
    QWidget* panelMensaje() const { return panelMensaje_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void cargarHistorial();
    void comprobarModelo();
    std::shared_ptr<THistorial> entradaActual() const;
    void mostrarPregunta(int32_t tipo, const QString& clave);
    void cerrarPregunta();
    void iniciarVehicleSystemScan();
    void conectarOBD2();

    THeaderPanel* cabecera_ = nullptr;
    QWidget* linea_ = nullptr;
    TAdvListGrid* grid_ = nullptr;
    QWidget* panelMensaje_ = nullptr;

    int32_t idModeloSel_ = -1;
    int32_t idDenComercial_ = -1;
    bool tieneDenComercialesModelo_ = false;
    bool tieneVSSModelo_ = false;
    bool tieneVSSVIN_ = false;
    bool diferenteVIN_ = false;
    QString VINSel_;
    int32_t tipoMensaje_ = 0;
    bool esVolvoMack_ = false;
};

// Registers the screen's frame factory (also done when the control's library is loaded).
void registrarFrame_UltimosVehiculos();

} // namespace korvex
