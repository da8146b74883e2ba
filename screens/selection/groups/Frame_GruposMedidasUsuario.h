// The user measurement groups of the selected system (GRUPOSMEDIDASUSUARIO) for the live-measurement
// action the user started: the list, the information panel while there is none, the notice after an
// update, the delete question; Continue runs the action with the chosen group, whose measurements the
// live-measurement screen then shows.
#pragma once

#include "mainwindow/flow/FramesAtras.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/flow/FramesFlujoInformacion.h"
#include "mainwindow/form/FrameBase.h"
#include "screens/selection/services/FramesGruposUsuario.h"

#include "catalogue/userdata/GrupoMedidasPersonal.h"
#include "foundation/types/Lista.h"

#include <QByteArray>

class QTextEdit;

namespace korvex {

class TAXKorvex_Truck;
class TVentanaPrincipal;
class TListGridSimple;
class THeaderPanel;
class TPanelMensajeUsuario;

// The window's loader and the reset after a function reach the frame through the flow's two faces.
class TFrame_GruposMedidasUsuario : public TFrameBase,
                                    public IFrame_GruposMedidasUsuarioVentana,
                                    public IFrame_GruposMedidasUsuarioFlujo,
                                    public IFrame_GruposMedidasUsuarioCargaFlujo,
                                    public IFrame_GruposMedidasUsuarioReseteo {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_GruposMedidasUsuario";

    explicit TFrame_GruposMedidasUsuario(QWidget* owner);

    int32_t cargarFrame(const QString& textoAccion, const TAccionPtr& accion) override;
    void crearGrupo() override;
    void modificarGrupo() override;
    void eliminarGrupo() override;
    void siguiente() override;
    void setEstado(int32_t estado) override { estado_ = estado; }
    int32_t estado() const override { return estado_; }
    QString textoAccion() const override { return textoAccion_; }
    TAccionPtr accion() const override { return accion_; }
    TObjectPtr getGrupoMedidasSeleccionado() const override;
    TListaPtr interseccionMedidas(const TListaPtr& listaMedidas) override;
    // The trace record of a runtime intersection: " N MEDIDAS SELECCIONADAS: id, id, ".
    static QByteArray registroMedidasSeleccionadas(const TLista& medidas);

    void ListGridSimple_GruposMedidasUsuarioClick();
    void ListGridSimple_GruposMedidasUsuarioDblClick();
    void RoundButton_AceptarClick();
    void RoundButton_CancelarClick();
    void RoundButton_OKClick();
    void FrameResize();

    TListaPtr listaGrupos() const { return listaGrupos_; }
    TListGridSimple* grid() const { return grid_; }
    TPanelMensajeUsuario* panelMensaje() const { return panelMensaje_; }
    QWidget* panelInformativo() const { return panelInformativo_; }
    THeaderPanel* cabecera() const { return cabecera_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    TAXKorvex_Truck* formulario() const;
    TVentanaPrincipal* ventana() const;
    void habilitar(std::initializer_list<const char*> botones, bool estado) const;
    void cargarComboExportImport();
    void cargarGrupos();
    void realizarAccionGrupo();
    void ejecutarAccion();
    void mostrarMensajeEliminar();
    void mostrarMensajeAsignaciones();

    THeaderPanel* cabecera_ = nullptr;
    TListGridSimple* grid_ = nullptr;
    QWidget* panelInformativo_ = nullptr;
    THeaderPanel* cabeceraMensaje_ = nullptr;
    QTextEdit* richEdit_ = nullptr;
    TPanelMensajeUsuario* panelMensaje_ = nullptr;

    TListaPtr listaGrupos_;
    QString textoAccion_;
    TAccionPtr accion_;
    int32_t estado_ = 0;
};

void registrarFrame_GruposMedidasUsuario();

} // namespace korvex
