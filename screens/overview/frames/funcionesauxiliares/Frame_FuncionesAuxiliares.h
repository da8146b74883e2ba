// The auxiliary diagnosis functions of the selected vehicle (FUNCIONESAUXILIARES) as a one-column list.
// Choosing a row makes the function, its trade name and (opened from the identification or the basic
// live data) its connections the selection, and sets Continue and the technical-information buttons.
// The window's VIN button opens a small message panel here.
#pragma once

#include "mainwindow/actions/FramesAcciones.h"
#include "mainwindow/flow/FramesAtras.h"
#include "mainwindow/form/FrameBase.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korvex {

class THeaderPanel;
class TListGridSimple;
class TVentanaPrincipal;

class TFrame_FuncionesAuxiliares : public TFrameBase,
                                   public IFrame_FuncionesAuxiliaresAcciones,
                                   public IFrameHabilitarContinuar,
                                   public IFrameRefrescarBotonera {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_FuncionesAuxiliares";
    static constexpr int32_t kFilaFuncion = 2;
    // The model the window's OBD2 scan selects: its connections are never merged here.
    static constexpr int32_t kModeloOBD2 = 5282;

    explicit TFrame_FuncionesAuxiliares(QWidget* owner);

    int32_t cargarFrame() override;
    void mostrarMensajeVIN() override { mostrarMensaje(); }
    bool habilitarBotonContinuar() override;
    int32_t refrescarBotonera() override;

    void ListGridSimple_FuncionesAuxClick();
    void ListGridSimple_FuncionesAuxDblClick();
    void FrameResize();
    void mostrarMensaje();
    void RoundButton_AceptarClick();
    void RoundButton_CancelarClick();
    void liberarFrame() {}

    // The connections of a function with a trade name: the direct-connection codes, completed (when there
    // is at least one) with every identification code not already among them, in the identification order.
    static QStringList unirConexiones(const QStringList& directas, const QStringList& identificacion);

    TListGridSimple* grid() const { return grid_; }
    THeaderPanel* cabecera() const { return cabecera_; }
    QWidget* panelMensaje() const { return panelMensaje_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    TVentanaPrincipal* ventana() const;
    void seleccionarConexionesFuncion();
    void actualizarBotonesInformacion();

    THeaderPanel* cabecera_ = nullptr;
    TListGridSimple* grid_ = nullptr;
    QWidget* panelMensaje_ = nullptr;
};

void registrarFrame_FuncionesAuxiliares();

} // namespace korvex
