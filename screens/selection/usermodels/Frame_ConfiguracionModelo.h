// The user-defined models screen (CONFIGURACIONMODELO): the models of the workshop's pseudo make, an
// information panel while there is none, the update notice once per load, the delete question; Continue
// opens the chosen model for diagnosis.
#pragma once

#include "mainwindow/form/FrameBase.h"
#include "screens/selection/services/FramesModelosUsuario.h"

#include "catalogue/userdata/MarcaPersonal.h"
#include "catalogue/userdata/ModeloPersonal.h"
#include "foundation/types/Lista.h"

class QTextEdit;

namespace korvex {

class TAXKorvex_Truck;
class TVentanaPrincipal;
class TListGridSimple;
class THeaderPanel;
class TPanelMensajeUsuario;

class TFrame_ConfiguracionModelo : public TFrameBase, public IFrame_ConfiguracionModeloVentana {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_ConfiguracionModelo";

    explicit TFrame_ConfiguracionModelo(QWidget* owner);

    int32_t cargarFrame(bool inicio) override;
    void siguiente() override;
    void modificarModelo() override;
    void eliminarModelo() override;
    bool existenModelosPersonalizados() const override { return existenModelosPersonalizados_; }

    void RoundButton_AceptarClick();
    void RoundButton_CancelarClick();
    void RoundButton_OKClick();
    void FrameResize();

    // --- State read by the window and by tests.
    TMarcaPersonalPtr marca() const { return marca_; }
    TListaPtr listaModelos() const { return listaModelos_; }
    int32_t idModelo() const { return idModelo_; }
    int32_t idMotorizacion() const { return idMotorizacion_; }
    TModeloPersonalPtr modelo() const { return modelo_; }
    bool primeraVez() const { return primeraVez_; }
    void setPrimeraVez(bool v) { primeraVez_ = v; }
    TListGridSimple* grid() const { return grid_; }
    TPanelMensajeUsuario* panelMensaje() const { return panelMensaje_; }
    QWidget* panelInformativo() const { return panelInformativo_; }
    // The model of the current row; null without one.
    TModeloPersonalPtr modeloActual() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

private:
    TAXKorvex_Truck* formulario() const;
    TVentanaPrincipal* ventana() const;
    void habilitar(std::initializer_list<const char*> botones, bool estado) const;
    void cargarMarcaModelos();
    void cargarListaModelos();
    void cargarComboExportImport();
    void mostrarAvisoActualizacion();
    void mostrarPreguntaEliminar();

    THeaderPanel* cabecera_ = nullptr;
    TListGridSimple* grid_ = nullptr;
    QWidget* panelInformativo_ = nullptr;
    THeaderPanel* cabeceraMensaje_ = nullptr;
    QTextEdit* richEdit_ = nullptr;
    TPanelMensajeUsuario* panelMensaje_ = nullptr;

    TMarcaPersonalPtr marca_;
    TListaPtr listaModelos_;
    int32_t idModelo_ = 0;
    int32_t idMotorizacion_ = 0;
    TModeloPersonalPtr modelo_;
    bool existenModelosPersonalizados_ = false;
    bool primeraVez_ = true;
};

void registrarFrame_ConfiguracionModelo();

} // namespace korvex
