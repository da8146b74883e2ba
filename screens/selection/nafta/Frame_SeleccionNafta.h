// The North-American entry screen (SELECCIONNAFTA): every way of identifying the vehicle as one large
// button in four header panels: the vehicle system scan and the OBD2 scan, the manual selection by vehicle
// type, the last vehicles and the favourites, and the VIN. The frame also keeps what the later screens
// read: whether the automatic identification was chosen, whether the VIN screen was opened for VIN
// information, and the VIN last entered; it continues the flow after a VIN was entered.
#pragma once

#include "mainwindow/flow/FramesAtras.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"
#include "screens/selection/services/FramesNafta.h"
#include "screens/selection/services/Frame_IdentificacionAutomatica.h"

#include <array>

namespace korvex {

class THeaderPanel;
namespace Unit_BitBtnFunction {
class TBitBtnFunction;
}

class TFrame_SeleccionNafta : public TFrameBase,
                              public IFrameCargaSimple,
                              public IFrame_SeleccionNaftaVIN,
                              public IFrame_SeleccionNaftaIdentificacion,
                              public IFrame_SeleccionNaftaAtras {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_SeleccionNafta";
    static constexpr int32_t kNumeroRegistros = 30;
    static constexpr const char* kCodigoVSS = "C0000";
    static constexpr const char* kVersionOBD2 = "VL8";

    explicit TFrame_SeleccionNafta(QWidget* owner);

    // --- Loading and layout.
    int32_t cargarFrame() override;
    void ajustarFuentesBotones();
    void FrameResize();

    // --- The nine buttons.
    void Button1Click();
    void BitBtnFunction_OBD2Click();
    void RoundButton_TruckClick();
    void RoundButton_LightDutyClick();
    void RoundButton_TrailersClick();
    void RoundButton_PowertrainClick();
    void RoundButton_Last30Click();
    void RoundButton_FavouritesClick();
    void Roundbutton_InputVinClick();

    // --- After the VIN entry.
    void siguienteFrameVIN(const QString& vin) override;
    void continuarRegla97PatternLink() override;
    void setVinInfo(bool v) override { vinInfo = v; }

    // --- What the identification screen and Back read.
    bool getIdentificacionAuto() const override { return identificacionAuto; }
    bool getVinInfo() const override { return vinInfo; }
    void setVINSelStr(const QString& vin) override { VINSelStr = vin; }

    // --- State the later screens read.
    bool identificacionAuto = false;
    bool vinInfo = false;
    QString VINSelStr;

    // --- Components, for tests.
    THeaderPanel* panel(int32_t i) const { return paneles_[size_t(i)]; }
    Unit_BitBtnFunction::TBitBtnFunction* boton(const char* nombre) const;
    QWidget* contenedor() const { return contenedor_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void porTipo(Unit_BitBtnFunction::TBitBtnFunction* b, int32_t idTipoVehiculo);
    void conBotonOculto(Unit_BitBtnFunction::TBitBtnFunction* b, const std::function<void()>& accion);
    void sinSistemasPresentes();

    QWidget* contenedor_ = nullptr;
    std::array<THeaderPanel*, 4> paneles_{};
};

// Registers the screen's frame factory (also done when the control's library is loaded).
void registrarFrame_SeleccionNafta();

} // namespace korvex
