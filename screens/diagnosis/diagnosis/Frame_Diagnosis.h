// The fault-code screen (DIAGNOSIS): the fault memory of the connected control unit in the fault grid,
// read on the classic road (the faults of the last reply) or on the runtime road (the faults of a runtime
// step, a fault with several codes as a parent row with its codes below). The mechanic reads the memory
// again, erases it, opens the help or the details of the selected fault; Store hands the fault list to the
// host. The classic communication states choose the display state and write the messages; on the runtime
// road the session engine calls back through IDiagnosis_DATA_COM.
#pragma once

#include "engine/interfaces/IDiagnosis_DATA_COM.h"
#include "mainwindow/actions/FramesAcciones.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"
#include "screens/diagnosis/grids/errores/Unit_ListGridErrores.h"
#include "screens/diagnosis/services/FramesComunicacion.h"
#include "screens/diagnosis/services/FramesDataComVentana.h"
#include "screens/diagnosis/services/ValoresHostDiagnosis.h"

#include "controls/buttons/Unit_ImageButton.h"
#include "controls/richtext/Unit_FormatoTexto.h"

#include "foundation/types/ErrorDiagnosis.h"

#include <QString>

#include <array>
#include <cstdint>

class QLineEdit;
class QTextEdit;

namespace korvex {

class THeaderPanel;
class TVentanaPrincipal;
class TErrorDiagnosis_DataCom;

namespace forms {
class TPanel;
}

// Help rule H1 of the classic road: the one coded fault that has help whenever the system has main
// components.
struct TErrorAyudaFija {
    static constexpr int32_t kNumError = 1;
    static constexpr int32_t kIdComponente = 5206;
    static constexpr int32_t kIdTipo = 11320;
    static constexpr int32_t kNTipoDeComponente = 1;
    static constexpr const char* kTipoDeComponente = "1563278";
    static constexpr const char* kFMI = "9";
};

class TFrame_Diagnosis : public TFrameBase,
                         public IFrame_Diagnosis,
                         public IFrame_DiagnosisHost,
                         public IFrame_DiagnosisPantalla,
                         public IFrame_DiagnosisDataCom,
                         public IDiagnosis_DATA_COM,
                         public IFrameCargaSimple,
                         public IFrameRefresco,
                         public IFrame_OrigenAyudaError {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_Diagnosis";
    // The classic road's erase-faults action and the runtime road's erase function.
    static constexpr int32_t kAccionBorrado = 6;
    static constexpr int32_t kTicksEspera = 250;
    static constexpr int32_t kErrorEspera = 14;
    static constexpr int32_t kTicksEsperaSintomas = 5000;
    static constexpr int32_t kErrorEsperaSintomas = 12;
    static constexpr int32_t kErrorSwitchOn = 17;

    explicit TFrame_Diagnosis(QWidget* owner);
    ~TFrame_Diagnosis() override;

    // --- Classic road.
    int32_t cargarFrame() override;
    void mostrarInformacion() override;

    // --- Runtime road.
    void cargarFrame_DATACOM(const TPasoPtr& paso, int32_t tipoDiagnosis) override;
    void mostrarInformacion_DATACOM(const TPasoPtr& paso) override;
    void cargarErrores_DATA_COM(const TPasoPtr& paso);

    // --- IFrame_Diagnosis.
    void configurarTipoGrafico(int32_t tipoGrafico) override;
    int32_t getTipoGrafico() const { return tipoGrafico_; }
    void set_checkVAL(bool checkVAL) override { checkVAL_ = checkVAL; }
    bool getCheckVAL() const { return checkVAL_; }
    void escribirMensajeInformativo(const QString& texto, bool negrita, bool subrayado, int32_t alineacion,
                                    int32_t tamLetra, int32_t colorLetra, int32_t formaEscribir) override;
    void bloquear(bool bloqueo) override;

    // --- The screen protocol.
    void siguiente() override;
    void anterior() override;
    void resetearFrame() override;
    bool ofreceBloquear() const override { return true; }
    QString obtenerValores() override;

    // --- IFrame_DiagnosisPantalla.
    int32_t rowCountErrores() const override;
    int32_t fixedRowsErrores() const override;
    void SeleccionarPanelError(int32_t itemIndex) override;

    // --- IDiagnosis_DATA_COM.
    void mostrarErroresDiagnosis_DATA_COM(const TPasoPtr& paso) override;
    QString getValorInfoAdicional(const TInfoAdicionalDataComPtr& info) override;
    QString getUnidadInfoAdicional(const TInfoAdicionalDataComPtr& info) override;

    // --- Handlers.
    void ListGridErrores_ErroresClick();
    void RoundButton_ReadErrorsClick();
    void RoundButton_DeleteErrorsClick();
    void mostrarAyudaErrorSel();
    void SintomatologiaTroubleShooting(int32_t parametro);
    void FrameResize();

    // --- IFrame_OrigenAyudaError: what the window's fault menu reads of the selected fault.
    int32_t tipoAyudaError() const override { return tipoAyudaError_; }
    bool tieneSintomatologia() const override { return tieneSintomatologia_; }
    bool tieneComunicadoTrouble() const override { return tieneComunicadoTrouble_; }
    void mostrarAyudaError() override { mostrarAyudaErrorSel(); }
    TObjectPtr errorActual() const override;

    // --- State for tests.
    int32_t idError() const { return idError_; }
    int32_t tipoDiagnosis() const { return tipoDiagnosis_; }
    errores::TListGridErrores* grid() const { return grid_; }
    forms::TPanel* panelErrores() const { return panelErrores_; }
    forms::TPanel* panelMensajeInformativo() const { return panelMensaje_; }
    THeaderPanel* headerErrores() const { return headerErrores_; }
    TImageButton* botonLeer() const { return botonLeer_; }
    TImageButton* botonBorrar() const { return botonBorrar_; }
    QTextEdit* richEditMensaje() const { return richEdit_; }

private:
    TVentanaPrincipal* ventana() const;
    bool caminoClasico() const;
    void disposicionTabla(bool borrado);
    void cargarErroresClasicos();
    errores::TObjetoGridSimplePtr filaClasica(const TErrorDiagnosisPtr& e) const;
    errores::TObjetoGridSimplePtr filaDataCom(const std::shared_ptr<TErrorDiagnosis_DataCom>& e, bool varios,
                                              bool hijo, int32_t idVC, int32_t idVFW) const;
    void mostrarTabla();
    void alternativaSinSintomas();
    // A direct diagnosis of the system scan ends by disconnecting the system: true when it did.
    bool desconexionSystemScan();
    // The classic action ends and the window closes the communication screen.
    void terminarAccionClasica();

    forms::TPanel* panelErrores_ = nullptr;
    THeaderPanel* headerErrores_ = nullptr;
    errores::TListGridErrores* grid_ = nullptr;
    TImageButton* botonLeer_ = nullptr;
    TImageButton* botonBorrar_ = nullptr;
    forms::TPanel* panelMensaje_ = nullptr;
    THeaderPanel* headerMensaje_ = nullptr;
    QLineEdit* editAux_ = nullptr;
    QTextEdit* richEdit_ = nullptr;
    TFormatoTexto formato_;

    int32_t tipoGrafico_ = 1;
    std::array<bool, 2> estadoBotones_{};
    bool checkVAL_ = false;
    int32_t tipoDiagnosis_ = 0;
    TListaPtr listaPasos_;
    QString text_Mensaje_VariosCodError;
    int32_t idError_ = -1;
    int32_t tipoAyudaError_ = 0;
    bool tieneComunicadoTrouble_ = false;
    bool tieneSintomatologia_ = false;
    // The road of the last fill: the host text and the selection read the rows by it.
    bool filasDataCom_ = false;
};

void registrarFrame_Diagnosis();

} // namespace korvex
