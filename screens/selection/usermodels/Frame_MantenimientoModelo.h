// The maintenance of one user-defined model (MANTENIMIENTOMODELO) in three steps: the trade names chosen
// from reference makes and models, optionally the engines, then the name; stored in the user database
// when Continue leaves the name step.
#pragma once

#include "mainwindow/form/FrameBase.h"
#include "screens/selection/services/FramesModelosUsuario.h"

#include "catalogue/userdata/ModeloPersonal.h"
#include "foundation/types/Lista.h"

class QLabel;
class QLineEdit;

namespace korvex {

class TAXKorvex_Truck;
class TVentanaPrincipal;
class TListGridSimple;
class THeaderPanel;
class TComboBoxDiagnosis;
class TComboHintsBox;
class TPanelMensajeUsuario;
namespace Unit_ImageButton {
class TImageButton;
}

// TFrameBase comes first among the bases because Qt's moc needs the QObject-derived class in first
// place. The interface beside it lets a caller step through the screen knowing only crearModelo,
// editarModelo, siguiente and anterior.
class TFrame_MantenimientoModelo : public TFrameBase, public IFrame_MantenimientoModeloVentana {
    Q_OBJECT
public:
    // A compile-time literal, so it can be read during static initialisation, which is when the
    // two VIN screens register themselves under theirs.
    static constexpr const char* kClase = "TFrame_MantenimientoModelo";

    explicit TFrame_MantenimientoModelo(QWidget* owner);

    void crearModelo() override;
    void editarModelo(const TObjectPtr& modelo) override;
    void siguiente() override;
    void anterior() override;
    void mostrarPanelMantenimientoSistemas();
    void mostrarPanelMantenimientoMotorizacion();

    // --- Handlers.
    void ComboBox_TipoVehChange();
    void ComboHintsBox_MarcaChange();
    void ComboHintsBox_ModeloChange();
    void ComboHintsBox_TipoVehicMotoChange();
    void ComboHintsBox_MarcaMotorChange();
    void ComboHintsBox_ModeloMotorChange();
    void Edit_NombreModeloChange();
    void RoundButton_NextClick();
    void RoundButton_PrevClick();
    void RoundButton_NextMotorizacionClick();
    void RoundButton_PrevMotorizacionClick();
    void RoundButton_AceptarClick();
    void RoundButton_CancelarClick();
    void FrameResize();

    // --- State read by tests.
    int32_t estado() const { return estado_; }
    // This accessor and the two list accessors after it return the frame's own pointer, which is
    // empty until the frame assigns it, so a caller must test it before use.
    TModeloPersonalPtr modelo() const { return modelo_; }
    TListaPtr listaDenComerciales() const { return listaDenComerciales_; }
    TListaPtr listaMotorizaciones() const { return listaMotorizaciones_; }
    bool motorizaciones() const { return motorizaciones_; }
    // The widget accessors hand out plain pointers that start as null. The caller must not delete
    // what they point to.
    TListGridSimple* gridDisponibles() const { return dens_; }
    TListGridSimple* gridSeleccionadas() const { return densSel_; }
    TListGridSimple* gridMotores() const { return motores_; }
    TListGridSimple* gridMotoresSeleccionados() const { return motoresSel_; }
    TComboBoxDiagnosis* comboTipo() const { return tipo_; }
    TComboHintsBox* comboMarca() const { return marca_; }
    TComboHintsBox* comboModelo() const { return modeloCombo_; }
    TComboHintsBox* comboTipoMotor() const { return tipoMotor_; }
    TComboHintsBox* comboMarcaMotor() const { return marcaMotor_; }
    TComboHintsBox* comboModeloMotor() const { return modeloMotor_; }
    QLineEdit* editNombre() const { return editNombre_; }
    TPanelMensajeUsuario* panelMensaje() const { return panelMensaje_; }
    THeaderPanel* panelSistemas() const { return panelSistemas_; }
    THeaderPanel* panelMotorizacion() const { return panelMotor_; }
    THeaderPanel* panelNombre() const { return panelNombre_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    TAXKorvex_Truck* formulario() const;
    TVentanaPrincipal* ventana() const;
    // The button is given by name and not by pointer, so this class needs no member for it. The
    // method is const because the frame's own fields stay as they are.
    void habilitar(const char* boton, bool estado) const;
    void limpiarControles();
    void cargarDatosModelo();
    // The list is a non-const reference so that a loader can put a new list in the caller's field.
    // With box and list both as parameters, one loader can fill the pair of either step, for
    // example tipos_ or tiposMotor_.
    void cargarTiposVehiculo(TComboBoxDiagnosis* caja, TListaPtr& lista, int32_t idTipo);
    void cargarMarcas(TComboBoxDiagnosis* caja, TListaPtr& lista, int32_t idTipo);
    void cargarModelos(TComboBoxDiagnosis* caja, TListaPtr& lista, int32_t idMarca);
    void cargarDenComercialesDisponibles(int32_t idModelo);
    void cargarDenComercialesSeleccionadas();
    void cargarMotorizacionesDisponibles(int32_t idMarca, int32_t idModelo);
    void cargarMotorizacionesSeleccionadas();
    void mostrarPanelNombre();
    void mostrarPreguntaMotorizaciones();
    // Grids, list and flag are parameters so that the trade-name step and the engine step can
    // share one routine. The list pointer is a non-const reference, which lets the routine create
    // or replace the list. A call must pass grids, list and flag of the same step, since the
    // compiler cannot tell a mixed set apart.
    void mover(TListGridSimple* disponibles, TListGridSimple* elegidas, TListaPtr& lista, bool motores);
    void quitar(TListGridSimple* disponibles, TListGridSimple* elegidas, TListaPtr& lista, bool motores);
    // Takes the list pointer by const reference, so it cannot swap the caller's list for another,
    // unlike mover and quitar.
    void rellenarElegidas(TListGridSimple* elegidas, const TListaPtr& lista);
    QString nombreEscrito() const;
    void volverALista();

    // The widget pointers start as null, so a handler or resize that runs during construction can
    // meet one not yet assigned. The fields from here to densSel_ belong to the trade-name step,
    // and the next two groups to the engine and name steps.
    THeaderPanel* panelSistemas_ = nullptr;
    QWidget* seleccionModelo_ = nullptr;
    TComboBoxDiagnosis* tipo_ = nullptr;
    TComboHintsBox* marca_ = nullptr;
    TComboHintsBox* modeloCombo_ = nullptr;
    THeaderPanel* cabDens_ = nullptr;
    TListGridSimple* dens_ = nullptr;
    QWidget* botones_ = nullptr;
    THeaderPanel* cabDensSel_ = nullptr;
    TListGridSimple* densSel_ = nullptr;

    THeaderPanel* panelMotor_ = nullptr;
    QWidget* seleccionModeloMot_ = nullptr;
    TComboHintsBox* tipoMotor_ = nullptr;
    TComboHintsBox* marcaMotor_ = nullptr;
    TComboHintsBox* modeloMotor_ = nullptr;
    THeaderPanel* cabMotores_ = nullptr;
    TListGridSimple* motores_ = nullptr;
    QWidget* botonesMotor_ = nullptr;
    THeaderPanel* cabMotoresSel_ = nullptr;
    TListGridSimple* motoresSel_ = nullptr;

    THeaderPanel* panelNombre_ = nullptr;
    QLineEdit* editNombre_ = nullptr;
    QLabel* labelInfo_ = nullptr;
    TPanelMensajeUsuario* panelMensaje_ = nullptr;

    // The catalogue lists behind each box, in item order.
    TListaPtr tipos_, marcas_, modelos_, tiposMotor_, marcasMotor_, modelosMotor_;

    // Starts at 0, and the default initialisers here apply before the constructor body runs.
    int32_t estado_ = 0;
    TModeloPersonalPtr modelo_;
    TListaPtr listaDenComerciales_;
    TListaPtr listaMotorizaciones_;
    // Starts false, because the engine step is optional.
    bool motorizaciones_ = false;
};

// A free function, so code that needs the screen can register it without creating one.
void registrarFrame_MantenimientoModelo();

} // namespace korvex
