// The measure-value screen (MEDIRVALORES) of the classic road: the values of the VCI's reply as a table of
// name, value with unit, minimum and maximum under a header row, optionally below an information message.
// The classic communication side chooses the layout (1 table, 2 message filling the screen, 3 message
// above the table) and writes the message; the main window loads the frame on first use and refreshes it
// for every later reply. The host's Store reads the table as text.
#pragma once

#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"
#include "screens/diagnosis/services/FramesComunicacion.h"
#include "screens/diagnosis/services/ValoresHostDiagnosis.h"
#include "screens/overview/displaylib/Unit_PanelesValores.h"

#include "controls/richtext/Unit_FormatoTexto.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QLineEdit;
class QScrollArea;
class QTextEdit;

namespace korvex {

class THeaderPanel;
class TVentanaPrincipal;

class TFrame_MedirValores : public TFrameBase,
                            public IFrame_MedirValores,
                            public IFrame_MedirValoresHost,
                            public IFrameCargaSimple,
                            public IFrameRefresco {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_MedirValores";
    static constexpr int32_t kAltoFila = 102;
    static constexpr int32_t kAltoCabecera = 50;
    static constexpr int32_t kAltoMensaje = 96;

    explicit TFrame_MedirValores(QWidget* owner);
    ~TFrame_MedirValores() override;

    // --- Loading and refresh.
    int32_t cargarFrame() override;
    void mostrarInformacion() override;

    // --- IFrame_MedirValores.
    void configurarTipoGrafico(int32_t tipoGrafico) override;
    void escribirMensajeInformativo(const QString& texto, bool negrita, bool subrayado, int32_t alineacion,
                                    int32_t tamLetra, int32_t colorLetra, int32_t formaEscribir) override;
    void bloquear(bool bloqueo) override;

    // --- The screen protocol.
    void siguiente() override;
    void anterior() override;
    void resetearFrame() override;
    bool ofreceBloquear() const override { return true; }
    QString obtenerValores() override;
    void FrameResize();

    // --- State, for the window and the tests.
    int32_t tipoGrafico() const { return tipoGrafico_; }
    bool ayudaAccion() const { return ayudaAccion_; }
    bool tieneTabla() const { return tabla_ != nullptr; }
    // The data rows' cells in row order.
    const std::vector<TPanel_MedidaValores*>& celdasNombres() const;
    const std::vector<TPanel_MedidaValores*>& celdasValores() const;
    const std::vector<TPanel_MedidaValores*>& celdasMinimos() const;
    const std::vector<TPanel_MedidaValores*>& celdasMaximos() const;
    TPanel_MedidaValores* filaCabecera() const;
    forms::TPanel* panelValores() const { return panelValores_; }
    forms::TPanel* panelContValores() const { return panelContValores_; }
    forms::TPanel* panelMensajeInformativo() const { return panelMensaje_; }
    QTextEdit* richEditMensaje() const { return richEdit_; }

private:
    struct TTabla {
        std::vector<TPanel_MedidaValores*> valores, nombres, cabeceras, consultas, maximos, minimos, valoresAll;
    };
    TVentanaPrincipal* ventana() const;
    void construirTabla(int32_t inicio);
    void mostrarTabla();
    void colocarValores();
    int32_t anchoContenedor() const;

    forms::TPanel* panelMensaje_ = nullptr;
    THeaderPanel* headerMensaje_ = nullptr;
    QLineEdit* editAux_ = nullptr;
    forms::TPanel* panelValores_ = nullptr;
    THeaderPanel* headerErrores_ = nullptr;
    QScrollArea* scrollValores_ = nullptr;
    forms::TPanel* panelContValores_ = nullptr;
    QTextEdit* richEdit_ = nullptr;
    TFormatoTexto formato_;
    std::unique_ptr<TTabla> tabla_;
    int32_t tipoGrafico_ = 1;
    std::array<bool, 6> estadoBotones_{};
    bool ayudaAccion_ = false;
};

void registrarFrame_MedirValores();

} // namespace korvex
