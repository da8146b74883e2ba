// The measurement choice (MEDIDASDINAMICAS): the live measurements a function offers as a check list,
// grouped by physical magnitude in a second check list, with a search box, a check-all and an
// all-available box and a running count. Continue sends the first six checked measurements to the
// communication side (classic road: "MDS"; runtime road: the session engine with the live-values screen as
// its value callbacks); the live-values screen then pages through the choice six at a time with this
// screen's page operations. Both roads: the class of the list's first element says which.
#pragma once

#include "mainwindow/flow/FramesAtras.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"
#include "screens/diagnosis/services/FramesMedidas.h"
#include "screens/diagnosis/services/FramesVentana.h"

#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>

class QLabel;
class QTextEdit;

namespace korvex {

class TAdvListGrid;
class TAlignEdit;
class THeaderPanel;
class TRoundPanel;
class TVentanaPrincipal;
class TAXKorvex_Truck;
namespace Unit_ImageButton {
class TImageButton;
}

class TFrame_MedidasDinamicas : public TFrameBase,
                                public IFrame_MedidasDinamicasFlujo,
                                public IFrame_MedidasDinamicasVentana,
                                public IFrame_MedidasDinamicasAtras,
                                public IFrame_MedidasDinamicasPaginas {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_MedidasDinamicas";
    // Pseudo-magnitudes of the group list: state measurements, measurements without magnitude.
    static constexpr int32_t kGrupoEstados = -2;
    static constexpr int32_t kGrupoSinMagnitud = -3;
    // The bound of the wait for the runtime's measurement detection (the RP1210 read's wait).
    static constexpr int64_t kLimiteDeteccionMs = 30000;
    static constexpr int32_t kPasoDeteccionMs = 100;

    explicit TFrame_MedidasDinamicas(QWidget* owner);
    ~TFrame_MedidasDinamicas() override;

    // --- Loads: the road by the list's first element (an empty list by the selected system).
    int32_t cargarFrame(const TListaPtr& listaMedidas) override;
    int32_t cargarFrameClasico(const TListaPtr& medidasDinamicas);
    int32_t cargarFrameDATA_COM(const TListaPtr& listaMedidas);

    // --- The screen protocol.
    void siguiente() override;
    void anterior() override;
    void resetearFrame() override;
    void FrameResize();

    // --- Pages (the live-values screen).
    int32_t getTotalPag() const override;
    int32_t getPagina() const override;
    int32_t siguientesMedidas(int32_t pagSeleccionada) override;
    int32_t anterioresMedidas() override;
    void gestionarMedidasDisponibles(const TListaPtr& listaMed) override;
    bool modoAutomatico() const override { return modoAutomatico_; }
    void setModoAutomatico(bool modo) override { modoAutomatico_ = modo; }
    TListaPtr medidasSeleccionadas() const override { return medidasSeleccionadas_; }

    // --- Event handlers.
    void Edit_BuscadorChange();
    void RoundButton_CheckTodosClick();
    void RoundButton_CheckTodasDisponiblesClick();
    void AdvListGrid_FiltroClickCheck();
    void AdvListGrid_FiltroMouseUp(int32_t X, int32_t Y);
    void AdvListGrid_MedidasMouseUp(int32_t X, int32_t Y);
    void AdvListGrid_MedidasClickCheck();
    void AdvTabSheet_MedidasClick();
    void RoundButton_BusquedaMedidasClick();
    void RoundButton_AceptarClick();
    void RoundButton_CancelarClick();
    void Panel_GruposMedidasResize();

    // --- The detection wait: its answer and its clock step (tests drive both).
    void setDeteccionMedidas(std::function<int32_t()> deteccion) { deteccion_ = std::move(deteccion); }
    // One step of the wait: ends it when the detection finished or its bound passed.
    void pasoEsperaDeteccion();
    bool esperandoDeteccion() const { return timerDeteccion_.isActive(); }

    // --- State, for the window and the tests.
    bool selTodosLosGrupos() const { return selTodosLosGrupos_; }
    bool selTodasDisponibles() const { return selTodasDisponibles_; }
    int32_t posicion() const { return posicion_; }
    int32_t maxMedidas() const { return maxMedidas_; }
    TListaPtr listaMedidas() const { return listaMedidas_; }
    TAdvListGrid* gridMedidas() const { return gridMedidas_; }
    TAdvListGrid* gridFiltro() const { return gridFiltro_; }
    QLabel* labelContador() const { return labelContador_; }
    QTextEdit* richEditMensaje() const { return richEdit_; }
    TAlignEdit* editBuscador() const { return editBuscador_; }
    // The measurements of the list's rows in row order, and which of them are checked.
    TListaPtr medidasFilas() const;
    TListaPtr medidasMarcadas() const;

    // The search rule: upper case in the locale, the accented capitals of the utilities replaced.
    static QString normalizarBusqueda(const QString& texto);
    // Whether the list's measurements are of the classic road.
    static bool esClasica(const TListaPtr& lista);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TAXKorvex_Truck* formulario() const;
    TVentanaPrincipal* ventana() const;
    void prepararCarga(bool clasica);
    void llenarGrupos(const TListaPtr& lista);
    void filtrarMedidas();
    TListaPtr buscarMedidas(const TListaPtr& lista, const QString& texto) const;
    void reconstruirMedidas(const TListaPtr& candidatos);
    void llenarMedidas(const TListaPtr& candidatos);
    void marcarGruposMedidas(const TListaPtr& lista);
    void seleccionarTodasDisponibles();
    void actualizarContadorMedidas();
    void actualizarCheckTodos();
    void ponerCaja(Unit_ImageButton::TImageButton* caja, bool marcada);
    void marcarTodosGrupos(bool marcar);
    int32_t enviarPagina(const TListaPtr& pagina);
    void terminarEsperaDeteccion(bool detectada);
    bool clasicaActual() const;

    THeaderPanel* headerMedidas_ = nullptr;
    QLabel* labelContador_ = nullptr;
    Unit_ImageButton::TImageButton* botonBusqueda_ = nullptr;
    QWidget* panelGrupos_ = nullptr;
    THeaderPanel* headerGrupos_ = nullptr;
    TRoundPanel* configGrupos_ = nullptr;
    Unit_ImageButton::TImageButton* checkTodos_ = nullptr;
    QLabel* labelCheckTodos_ = nullptr;
    Unit_ImageButton::TImageButton* checkDisponibles_ = nullptr;
    QLabel* labelCheckDisponibles_ = nullptr;
    TAdvListGrid* gridFiltro_ = nullptr;
    QWidget* splitter_ = nullptr;
    QWidget* panelContMedidas_ = nullptr;
    QLabel* labelNoResultados_ = nullptr;
    QWidget* panelBuscador_ = nullptr;
    TAlignEdit* editBuscador_ = nullptr;
    TAdvListGrid* gridMedidas_ = nullptr;
    Unit_ImageButton::TImageButton* tabMedidas_ = nullptr;
    QWidget* panelMensaje_ = nullptr;
    QTextEdit* richEdit_ = nullptr;

    bool selTodosLosGrupos_ = true;
    bool selTodasDisponibles_ = false;
    TListaPtr listaSeleccionadasAux_;
    TListaPtr medidasSeleccionadas_;
    int32_t posicion_ = 0;
    int32_t maxMedidas_ = 0;
    TListaPtr listaMedidas_;
    bool modoAutomatico_ = false;
    bool clasica_ = true;
    bool enFiltro_ = false;

    QTimer timerDeteccion_;
    int64_t inicioDeteccion_ = 0;
    std::function<int32_t()> deteccion_;
};

void registrarFrame_MedidasDinamicas();

} // namespace korvex
