// What the bar's buttons and the large tab buttons above the screen do, beyond Continue, Back, Print,
// TimeProfile, Crear and the export and import chooser (Store hands over to the host interface's run): the connector views, zoom and pages of the
// diagrams and documents, the automatic pages of live values and the page entry, the picture and
// information views, help, the symbols legend, the system overview, troubleshooting and its document,
// manual diagnosis, the VIN information, the vehicle system scan, delete and modify, and the tabs. Each
// handler is the button's OnClick, so a click, the function key shown on the button (the host's key
// entry) and the host's pressButton all reach it.
#pragma once

#include "mainwindow/services/FrameActual.h"

#include "foundation/template/Picture.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

namespace korvex {

class TVentanaPrincipal;

class TAccionesBotonera : public QObject {
    Q_OBJECT
public:
    explicit TAccionesBotonera(TVentanaPrincipal& v);
    // The handlers of a window, made and wired to the buttons on the first call.
    static TAccionesBotonera& de(TVentanaPrincipal& v);

    void RoundButton_ZoomClick(int32_t tipo);
    void RoundButton_NextClick();
    void RoundButton_PrevClick();
    void RoundButton_NextAutomaticoClick();
    void RoundButton_PrevAutomaticoClick();
    // Only Enter (character 13) acts: the page typed in Edit_PagActual, when it is one of the pages.
    void Edit_PagActualKeyPress(QChar Key);
    void RoundButton_ImagenesClick();
    void RoundButton_InfoClick();
    void RoundButton_InstrumentosVirtualesClick();
    void RoundButton_HelpClick();
    void RoundButton_SimbolosClick();
    void RoundButton_SystemOverviewClick();
    void RoundButton_TroubleShootingClick();
    void RoundButton_ComunicadoTroubleClick();
    void RoundButton_DTCLookUpClick();
    void RoundButton_VinClick();
    void RoundButton_VSSClick();
    void RoundButton_ManualSelectionVSSClick();
    // The screen's result for the host (the host interface's Store run).
    void RoundButton_StoreClick();
    void RoundButton_EliminarClick();
    void RoundButton_ModificarClick();
    void RoundButton_DiagnosisClick();
    void RoundButton_FuncionesAuxClick();
    void RoundButton_BLDClick();
    void RoundButton_MenuInfoErrorClick();
    void RoundButton_MenuInfoAdicionalClick();
    void RoundButton_MenuTroubleShootingClick();
    void activarPestanaTroubleShooting();

    // A tab of the upper row selected (white, "BTNOcultarErroresBig") or not (blue, "BTNMostrarErroresBig");
    // a tab in white is the selected one.
    void pestana(const char* nombre, bool seleccionada);
    bool seleccionada(const char* nombre) const;

private:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void automaticoPerfil();

    TVentanaPrincipal& v_;
    std::vector<TPicturePtr> imagenes_;
};

} // namespace korvex
