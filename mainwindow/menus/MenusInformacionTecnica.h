// The technical-information menus of the main window: PopupMenu1 (the model's technical data, services,
// bulletins and symptoms), PopupMenu2 (the system's wiring diagram, technical data, bulletins, symptoms
// and manual diagnosis) and PopupMenu3 (during a diagnosis: back to it, wiring diagram, engine and system
// technical data). Each menu opens standing on the bar above its button with the entries the selection
// has content for; each entry checks its content, offers the SAE manufacturers that have it when the
// system is shared by several, and opens its screen. Opened over a running diagnosis, the diagnosis
// screen and the whole bar are kept and given back by MenuItem_Diagnosis.
#pragma once

#include "mainwindow/services/FrameActual.h"

#include <QFont>
#include <QObject>
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class QPainter;

namespace korvex {

class TComponente;
class TMenuItem;
class TPopupMenu;
class TVentanaPrincipal;

// The flags of the technical information that the menus set and Back reads.
struct TEstadoInformacionTecnica {
    // The wiring diagram was opened at a component of technical data, or of a symptom.
    bool esquemaComponente = false;
    bool esquemaSintomatologia = false;
    // The document was opened from the services screen; the bulletin from the troubleshooting steps.
    bool notaTecnicaServicio = false;
    bool comunicadoTrouble = false;
};

class TMenusInformacionTecnica : public QObject {
    Q_OBJECT
public:
    explicit TMenusInformacionTecnica(TVentanaPrincipal& v);
    // The menus of a window, made (and wired to their buttons and entries) on the first call.
    static TMenusInformacionTecnica& de(TVentanaPrincipal& v);

    // --- Opening.
    void RoundButton_SystemDataClick(QObject* Sender);
    void RoundButton_ModelInfoClick(QObject* Sender);
    void ImageButton_SwitchClick(QObject* Sender);
    void habilitarBotonSwitch();
    // Where and how high the last menu was opened (screen coordinates), for the bar's layout checks.
    QPoint ultimaPosicion() const { return ultimaPosicion_; }
    int32_t ultimaAltura() const { return ultimaAltura_; }

    // --- Drawing and measuring an entry.
    void dibujarEntrada(TMenuItem* Sender, QPainter& ACanvas, const QRect& ARect, bool Selected);
    void medirEntrada(TMenuItem* Sender, int& Width, int& Height);
    int32_t maxWidthPopUp = 160;
    int32_t widthActual = 0;
    QFont fuentePopUp;

    // --- Entries; Sender null: opened over a running diagnosis.
    void Menu_DatosTecnicosClick(QObject* Sender);
    void Menu_ServiciosClick(QObject* Sender);
    void Menu_ComunicadosTecnicosClick(QObject* Sender);
    void Menu_SintomatologiaClick(QObject* Sender);
    void Menu_EsquemaElectricoClick(QObject* Sender);
    void Menu_DatosTecnicosSistemaClick(QObject* Sender);
    void Menu_ComunicadosTecnicosSistemaClick(QObject* Sender);
    void Menu_SintomatologiaSistemaClick(QObject* Sender);
    void Menu_DiagnosisManualClick(QObject* Sender);
    void Menu_EsquemaElectricoDIAGClick(QObject* Sender);
    void Menu_DatosTecnicosMotoDIAGClick(QObject* Sender);
    void Menu_DatosTecnicosSistemaDIAGClick(QObject* Sender);
    void MenuItem_DiagnosisClick(QObject* Sender);

    // The bar's 32 buttons, the page counter and head line (visibility and caption) and the automatic
    // page panel: saved (true) or given back (false).
    void memorizarEstadoBotones(bool guardar);
    // The covered diagnosis shows technical information (one of its screens is shown and the return was
    // not deferred).
    bool visualizandoInfoTecnica() const;

    // The wiring diagram opened at a component, from technical data or from a symptom.
    void accederAEsquemasElectricosComponente(int32_t idModelo, int32_t idSistemaInfo, int32_t idFabricante,
                                              int32_t idConfig, const std::shared_ptr<TComponente>& componente);
    void accederAEsquemasElectricosSintomatologia(bool controlaComponentesSAE, int32_t idModelo,
                                                  int32_t idSistemaInfo, int32_t idFabricante, int32_t idConfig,
                                                  bool downButtonSintomatologia,
                                                  const std::shared_ptr<TComponente>& componente);
    // A measurement help over live values closed.
    void reseteoAyudaMedidaRunning();

    TEstadoInformacionTecnica estado;
    // The captions of Label_NumPaginas and Label_HeadLine saved with the bar.
    std::array<QString, 2> textosLabels;

private:
    void abrir(TPopupMenu* menu, const char* boton, const std::initializer_list<std::pair<const char*, bool>>& entradas);
    // The DIAG steps before an entry opened over a running diagnosis (valor 1, 2 or 3), or the value set
    // back to 0 for an entry of the first two menus.
    void pasosDIAG(QObject* Sender, uint8_t valor);
    // The SAE manufacturer choice of a system-level entry; true when it opened MODELOSSAE.
    bool eleccionSAE(int32_t info);
    void mensajeFalta(const char* clave);
    void sistemaData(int32_t tipoVisualizacion);
    void sintomas(bool sistema);
    void accederEsquema(bool desdeSintoma, int32_t idModelo, int32_t idSistemaInfo, int32_t idFabricante,
                        int32_t idConfig, const std::shared_ptr<TComponente>& componente);

    TVentanaPrincipal& v_;
    QPoint ultimaPosicion_;
    int32_t ultimaAltura_ = -1;
};

} // namespace korvex
