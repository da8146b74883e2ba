// A new or edited user measurement group (NUEVOGRUPOMEDIDAS): the measurements the system reports, sorted
// by name, with ticks, and the group's name; Continue saves the group, ends the action and frees the
// frame.
#pragma once

#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"

#include "catalogue/userdata/GrupoMedidasPersonal.h"
#include "foundation/types/Lista.h"

class QLabel;
class QLineEdit;

namespace korvex {

class TAXKorvex_Truck;
class TVentanaPrincipal;
class TListGridSimple;
class THeaderPanel;
namespace Unit_ImageButton {
class TImageButton;
}

// Call setEstado() and setGrupo() before cargarMedidas(), because the end of the load reads both
// to fill in the name and ticks. After a successful siguiente() the frame is due for deletion, so
// callers must not keep its pointer.
class TFrame_NuevoGrupoMedidas : public TFrameBase, public IFrame_NuevoGrupoMedidasFlujo {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_NuevoGrupoMedidas";

    explicit TFrame_NuevoGrupoMedidas(QWidget* owner);

    void setEstado(int32_t estado) override { estado_ = estado; }
    // An object of another type leaves grupo_ null, and the frame then treats the group as new
    // even in state 2.
    void setGrupo(const TObjectPtr& grupo) override { grupo_ = std::dynamic_pointer_cast<TGrupoMedidasPersonal>(grupo); }
    // Either road: runtime measurements (TMedidaDataCom) or classic ones (TMedidaDinamica).
    int32_t cargarMedidas(const TListaPtr& listaMedidas) override;
    int32_t cargarMedidasClasicas(const TListaPtr& medidasDinamicas);
    int32_t cargarMedidasDATA_COM(const TListaPtr& listaMedidas);
    void siguiente() override;
    void resetearFrame() override;

    void ListGridSimple_MedidasClick();
    void RoundButton_AceptarClick();
    void FrameResize();

    int32_t estado() const { return estado_; }
    TListGridSimple* grid() const { return grid_; }
    QLineEdit* editNombre() const { return editNombre_; }
    QWidget* panelMensaje() const { return panelMensaje_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TAXKorvex_Truck* formulario() const;
    TVentanaPrincipal* ventana() const;
    void habilitar(const char* boton, bool estado) const;
    void prepararCarga();
    void terminarCarga(const std::function<int32_t(const TObjectPtr&)>& idDe);
    // Returns 1 when the group was stored; siguiente() takes any other value as a failure.
    int32_t guardarGrupo();

    THeaderPanel* cabeceraMedidas_ = nullptr;
    TListGridSimple* grid_ = nullptr;
    THeaderPanel* cabeceraNombre_ = nullptr;
    QLabel* labelNombre_ = nullptr;
    QLineEdit* editNombre_ = nullptr;
    // Hidden until siguiente() refuses a missing name or an empty choice.
    QWidget* panelMensaje_ = nullptr;
    QLabel* labelMensaje_ = nullptr;

    // The value 2 means editing grupo_; the code gives other values no special treatment.
    int32_t estado_ = 1;
    // Shared with the caller, so a successful edit shows in the caller's object as well.
    TGrupoMedidasPersonalPtr grupo_;
    // Written by the loaders and read when saving; it must match the kind of objects in the grid.
    bool clasica_ = false;
};

void registrarFrame_NuevoGrupoMedidas();

} // namespace korvex
