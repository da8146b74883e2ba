// The system scan screen (SYSTEMSCAN): the systems a vehicle system scan found present, grouped by system
// type with the number of faults each reported (the trade names of a grouping system one level deeper,
// sorted by name). Selecting a system makes it the selection with the scan's multiplexer parameter, so
// that Continue goes into its diagnosis; Store hands the host the list as XML.
#pragma once

#include "screens/overview/services/FramesMarcaValidacion.h"
#include "screens/overview/services/ValoresHostOverview.h"

#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"
#include "screens/overview/frames/FrameListaHost.h"

#include <QString>

#include <cstdint>

namespace korvex {

class THeaderPanel;
class TListGridSimple;
class TVentanaPrincipal;

class TFrame_SystemScan : public TFrameListaHost,
                          public IFrame_SystemScan,
                          public IFrame_SystemScanMarca,
                          public IFrameCargaSimple {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_SystemScan";
    static constexpr int32_t kFilaTipo = 1;
    static constexpr int32_t kFilaSistema = 2;
    static constexpr int32_t kFilaGrupo = 3;
    static constexpr int32_t kFilaSistemaGrupo = 4;
    static constexpr int32_t kTipoExcluido = 25;
    static constexpr int32_t kTipoAgrupacion = 26;

    explicit TFrame_SystemScan(QWidget* owner);

    // Fills the list: 1, -1 when the list could not be filled whole.
    int32_t cargarFrame() override;
    void ListGridSimple_SystemScanClick();
    void ListGridSimple_SystemScanDblClick();
    QString obtenerValores() override;
    bool systemScanTerminado() const override { return terminado; }
    QString refDetectadas() const override { return refDetectadas_; }
    void resetearFrame() override;


    TListGridSimple* grid() const { return grid_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    TDiagnosisStringGrid* gridHost() const override;
    void filaActualHost(int32_t index) override;
    void clickHost() override { ListGridSimple_SystemScanClick(); }

private:
    TVentanaPrincipal* ventana() const;
    void cargarSistemasDetectados();

    THeaderPanel* cabecera_ = nullptr;
    TListGridSimple* grid_ = nullptr;
    bool terminado = false;
    QString refDetectadas_;
};

void registrarFrame_SystemScan();

} // namespace korvex
