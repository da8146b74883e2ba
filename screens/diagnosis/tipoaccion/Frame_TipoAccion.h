// The function groups of the connected control unit (TIPOACCION), the first screen of every diagnosis
// session with one system. Continue opens a group in the function menu or, for a group of one final
// function type, starts its first function. Every function of the system is started here, down the road
// of the selected system: the classic road through the classic facade, the runtime road through the
// session engine, for which the frame is the action callback and the keeper of the step summaries.
#pragma once

#include "engine/interfaces/IAcciones_DATA_COM.h"
#include "mainwindow/flow/FramesAtras.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"
#include "mainwindow/services/FramesHost.h"
#include "screens/diagnosis/services/FramesComunicacion.h"
#include "screens/diagnosis/services/FramesDataComVentana.h"
#include "screens/diagnosis/services/FramesTipoAccion.h"
#include "screens/diagnosis/services/FramesVentana.h"
#include "screens/overview/displaylib/resumen/PasoResumen.h"
#include "screens/selection/services/FramesGruposUsuario.h"

#include "foundation/types/Arbol.h"

#include <vector>

class QWidget;

namespace korvex {

class THeaderPanel;
class TListGridSimple;
class TVentanaPrincipal;

class TFrame_TipoAccion : public TFrameBase,
                          public IFrameCargaSimple,
                          public IFrame_TipoAccion,
                          public IFrame_TipoAccionHost,
                          public IFrame_TipoAccionVentana,
                          public IFrame_TipoAccionDataCom,
                          public IFrame_TipoAccionReseteo,
                          public IFrame_TipoAccionFunciones,
                          public IEjecutorAccionMedidas,
                          public IAcciones_DATA_COM {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_TipoAccion";
    // Group ids with a meaning of their own.
    static constexpr int32_t kGrupoDatosECU = 20;
    static constexpr int32_t kGrupoDiagnosisDirecta = 21;
    static constexpr int32_t kGrupoValores = 23;
    static constexpr int32_t kAccionTimeProfile = 1308;
    static constexpr int32_t kCodigoParametrosRXP = 24;
    static constexpr int32_t kCodigoParametrosECU = 25;
    static constexpr int32_t kCodigoBorrado = 1600;
    // The classic road's waits: a function (error 1) and the disconnection (error 11), in 40 ms ticks.
    static constexpr int32_t kTicksEsperaAccion = 250;
    static constexpr int32_t kErrorEsperaAccion = 1;
    static constexpr int32_t kTicksEsperaDesconexion = 300;
    static constexpr int32_t kErrorEsperaDesconexion = 11;

    // The engine call of each treatment, with the window's diagnosis kind and the trace's action kind.
    enum class TLlamadaMotor { Diagnosis, MedidasDinamicas, DatosECU, DatosECUGrupo, SystemDisplay, ExtraTest };
    struct TTratamiento {
        int32_t idTratamiento;
        int32_t tipoDiagnosis; // -1: left as it is
        int32_t tipoTraza;
        TLlamadaMotor llamada;
    };
    static TTratamiento tratamiento(int32_t idTratamiento);

    explicit TFrame_TipoAccion(QWidget* owner);
    ~TFrame_TipoAccion() override;

    // --- Screen protocol.
    int32_t cargarFrame() override;
    int32_t cargarTipoAcciones(const TArbolPtr& arbolAcciones) override;
    void siguiente() override;
    void anterior() override;
    void realizarAccion(const QString& textoAccion, const TAccionPtr& accion) override;
    // The end of the action a measurement group was read from, once the group is stored.
    void terminarAccion(bool conexionVieja) override;
    QString getSeleccionAccion() const override;
    int32_t AgrupacionSelIsFinal() const override;
    bool mostrarStore() override;
    bool mostrarTimeProfile() override;
    int32_t getAgrupacion() const override;
    QString seleccionAccion() const override { return seleccionAccion_; }
    void ListGridSimple_TipoAccionClick();
    void ListGridSimple_TipoAccionDblClick();

    // --- IAcciones_DATA_COM.
    void mostrarArbolAcciones(const TArbolPtr& arbolAcciones) override;
    void desconectarSistema_DATA_COM() override;
    void realizarAccion_DATA_COM(const TAccionPtr& accion, int32_t codigoAccion) override;
    void mostrarDisplay(int32_t tipoVisualizacion, const QByteArray& textos) override;
    void establecerRutaAccion(const QString& rutaAccion) override { seleccionAccion_ = rutaAccion; }
    bool finalizarFuncionEspecial() override;

    // --- Step summaries.
    void setPasoGraficable(bool nuevo, const TPasoPtr& paso) override;
    void obtenerValoresGrafica() override;
    void obtenerValoresDiagnosisInforme() override;
    bool mostarGraficasResume() override;

    // --- State read by the window and by tests.
    TArbolPtr arbolAcciones() const { return arbolAcciones_; }
    bool pasoGraficable() const { return pasoGraficable_; }
    const std::vector<TGraficaResumenPtr>& graficasResumen() const { return graficasResumen_; }
    const std::vector<TPasoResumenPtr>& pasosResumen() const { return pasosResumen_; }
    TListGridSimple* grid() const { return grid_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    TVentanaPrincipal* ventana() const;
    // The group node of the selected row; null when none is selected.
    TNodoPtr nodoSeleccionado() const;
    void vaciarResumenes();
    // The summary-graph question at the end of a function (special: the end of a special function).
    bool ofrecerGraficas(bool especial);
    void realizarAccionClasica(const TAccionPtr& accion);
    void realizarAccionDataCom(const TAccionPtr& accion);
    void colocar();

    QWidget* panel_ = nullptr;
    THeaderPanel* cabecera_ = nullptr;
    TListGridSimple* grid_ = nullptr;
    TArbolPtr arbolAcciones_;
    bool pasoGraficable_ = false;
    std::vector<TGraficaResumenPtr> graficasResumen_;
    std::vector<TPasoResumenPtr> pasosResumen_;
    QString seleccionAccion_;
    // A runtime start is under way (it lets pending messages run): a second start is ignored.
    bool iniciando_ = false;
};

void registrarFrame_TipoAccion();

} // namespace korvex
