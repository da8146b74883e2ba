// The fault help screen (AYUDAERROR): the help lines of one fault code and the components the fault
// concerns, in the technical information's component grid; Continue opens the information of the
// component chosen. The fault-code, manual-diagnosis,
// overview and identification screens open it through the window's cargarAyudaError(SO).
#pragma once

#include "mainwindow/actions/FramesAcciones.h"
#include "mainwindow/flow/FramesFlujoInformacion.h"
#include "mainwindow/form/FrameBase.h"

#include "foundation/types/Ayuda.h"
#include "foundation/types/Lista.h"
#include "techinfo/data/Componente.h"
#include "techinfo/viewers/Unit_ListGridSimpleComponentes.h"

#include <QString>

#include <cstdint>
#include <memory>

class QLineEdit;
class QTextEdit;

namespace korvex {

class THeaderPanel;

namespace forms {
class TPanel;
}

class TFrame_AyudaError : public TFrameBase, public IFrame_AyudaErrorFlujo, public IFrame_AyudaErrorAtras {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_AyudaError";

    explicit TFrame_AyudaError(QWidget* owner);
    ~TFrame_AyudaError() override;

    // Help and components of a fault (a TErrorDiagnosis or a TErrorDiagnosis_DataCom); 1 when done, -1
    // when something failed. Without a fault the help is empty and no component is looked up.
    int32_t cargarFrame(int32_t idModelo, int32_t idSistema, int32_t NTipoDeComponente,
                        const QString& TipoDeComponente, const QString& FMI, const QString& codigoError,
                        const TObjectPtr& error) override;
    void siguiente() override;
    void liberarFrame() override;
    void ListGridSimple_ComponentesClick();

    // --- IFrame_AyudaErrorAtras.
    TListaPtr listaComponentes() const override { return listaComponentes_; }
    std::shared_ptr<TComponente> componenteSel() const override { return componenteSel_; }
    QString codigoError() const override { return codigoError_; }

    // Writes help lines as text with character formats: kind 0 plain, kind 1 bold, a line that is only a
    // line break a new paragraph, other kinds nothing. The texts are never read as markup.
    static void escribirLineasAyuda(QTextEdit& editor, const TListaPtr& lineas);

    // --- The host's list steps on the component grid, as the other screens' list grids take them.
    int32_t rowCount(const QString& lista) const override;
    int32_t fixedRows(const QString& lista) const override;
    void setItemIndex(const QString& lista, int32_t index) override;
    void clickLista(const QString& lista) override;
    TGridOptions opciones(const QString& lista) const override;

    // --- State, for tests.
    TAyudaPtr ayuda() const { return ayuda_; }
    forms::TPanel* panelInformacion() const { return panelInformacion_; }
    forms::TPanel* panelComponentes() const { return panelComponentes_; }
    QTextEdit* richEdit() const { return richEdit_; }
    componentes::TListGridSimpleComponentes* grid() const { return grid_; }

private:
    void mostrarAyuda();
    void mostrarComponentes();
    // The component grid when the host names it; any other name is the frame's own lookup.
    bool esRejilla(const QString& lista) const;

    forms::TPanel* panelInformacion_ = nullptr;
    THeaderPanel* headerInformacion_ = nullptr;
    QLineEdit* editAux_ = nullptr;
    QTextEdit* richEdit_ = nullptr;
    forms::TPanel* panelComponentes_ = nullptr;
    THeaderPanel* headerComponentes_ = nullptr;
    componentes::TListGridSimpleComponentes* grid_ = nullptr;

    TAyudaPtr ayuda_;
    int32_t idModelo_ = -1;
    QString codigoError_;
    std::shared_ptr<TComponente> componenteSel_;
    TListaPtr listaComponentes_;
};

void registrarFrame_AyudaError();

} // namespace korvex
