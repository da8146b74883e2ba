// The full-screen interaction (INTERACCIONTOTAL): a question between connecting a system and its function
// groups, a message with an optional stack of values and at most two answers on the option buttons.
// Classic road: the communication side sets layout 1 or 3 and writes the message; an option enables
// Continue, which with option 1 confirms ("STOP", "VAL", answer 1: the window loads the function groups)
// and with option 2 disconnects ("STOP", "DESCON", answer -1); Back disconnects.
// Runtime road: the window shows each new interaction step of a connection here; the options send events
// 3 and 4, option 2 then re-reads the step's variables after 400 ms and rewrites the message when they
// changed; Continue confirms the automatic measurements and Back sends the cancel event 2.
#pragma once

#include "screens/diagnosis/interaccion/FrameInteraccionComun.h"
#include "screens/diagnosis/services/FramesComunicacion.h"
#include "screens/diagnosis/services/FramesDataComVentana.h"

#include "mainwindow/flow/FramesFlujo.h"

#include <array>
#include <cstdint>
#include <vector>

class QTimer;

namespace korvex {

class TVentanaPrincipal;

class TFrame_InteraccionTotal : public TFrameInteraccionComun,
                                public IFrame_InteraccionTotal,
                                public IFrame_InteraccionTotalDataCom,
                                public IFrame_InteraccionTotalFlujo,
                                public IFrameCargaSimple,
                                public IFrameRefresco {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_InteraccionTotal";
    static constexpr int32_t kEsperaOpc2Ms = 400;

    explicit TFrame_InteraccionTotal(QWidget* owner);
    ~TFrame_InteraccionTotal() override;

    int32_t cargarFrame() override;
    void mostrarInformacion() override;
    void cargarFrame_DATA_COM(const TPasoPtr& paso) override;
    void mostrarInteraccion_DATA_COM(const TPasoPtr& paso);
    void mostrarInformacion_DATA_COM(const TPasoPtr& paso);

    void configurarTipoGrafico(int32_t tipoGrafico) override;
    void escribirMensajeInformativo(const QString& texto, bool negrita, bool subrayado, int32_t alineacion,
                                    int32_t tamLetra, int32_t colorLetra, int32_t formaEscribir) override;
    void bloquear(bool bloqueo) override;

    // Continue: 1 when the classic road confirmed option 1, -1 otherwise.
    int32_t siguienteInteraccionTotal() override;
    void siguiente() override { siguienteInteraccionTotal(); }
    void anterior() override;
    void resetearFrame() override;
    void FrameResize();

    void RoundButton_Opc1Click();
    void RoundButton_Opc2Click();
    // The end of the 400 ms pause after option 2 on the runtime road.
    void Timer_Opc2Timer();
    void Panel_BotonesInteractivosResize();

    // --- State, for the tests.
    int32_t opcSelect() const { return opcSelect_; }
    Unit_ImageButton::TImageButton* botonOpc(int32_t n) const { return n == 1 ? opc1_ : n == 2 ? opc2_ : nullptr; }
    QTimer* timerOpc2() const { return timerOpc2_; }

private:
    void mostrarValores(bool clasica);
    void escribirEstilo(const QString& texto);

    Unit_ImageButton::TImageButton* opc1_ = nullptr;
    Unit_ImageButton::TImageButton* opc2_ = nullptr;
    QTimer* timerOpc2_ = nullptr;

    int32_t opcSelect_ = 0;
};

void registrarFrame_InteraccionTotal();

} // namespace korvex
