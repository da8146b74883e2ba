// The model-information menu (DATOSMODELO): for the selected model and engine, the engine's technical-data
// types (view 0), its maintenance service types (view 1) or the vehicle's technical bulletins with the
// dosing-system documents (view 2), as a tree. Continue or a double click opens the selected entry; the
// bar's Info button opens the technical note of the engine's services.
#pragma once

#include "mainwindow/actions/FramesAcciones.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"

#include "foundation/types/Lista.h"
#include "foundation/types/Motorizacion.h"
#include "foundation/types/Nodo.h"

namespace korvex {

class THeaderPanel;
class TListGridSimple;
class TObjetoGridSimple;
class TDocumento;
class TVentanaPrincipal;

class TFrame_ModelInfo : public TFrameBase,
                         public IFrame_ModelInfoFlujo,
                         public IFrame_OpcionInformacionTecnicaFlujo,
                         public IFrame_ModelInfoAcciones {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_ModelInfo";
    // Row kinds (the row's id).
    enum TFila : int32_t {
        fTipoDatoTecnico = 1, fSeccion = 2, fTipoServicio = 3, fIntervalo = 4, fCabeceraDatos = 5,
        fCabeceraMantenimiento = 6, fGrupoComunicados = 8, fComunicado = 9, fDocumentoDosificacion = 10
    };

    explicit TFrame_ModelInfo(QWidget* owner);
    ~TFrame_ModelInfo() override;

    int32_t cargarFrame(int32_t idModelo, const TMotorizacionPtr& motorizacion, int32_t tipoVisualizacion) override;
    void cargarOpcionInformacionTecnica() override;
    void visualizarNotaTecnica() override;
    void ListGridSimple_ModelInfoClick() override;
    void ListGridSimple_ModelInfoDbClick();
    int32_t idNotaTecnica() const override { return idNotaTecnica_; }
    int32_t tipoVisualizacion() const override { return tipoVisualizacion_; }
    void liberarFrame() override;
    void siguiente() override { cargarOpcionInformacionTecnica(); }

    // --- State read by tests.
    TListGridSimple* grid() const { return grid_; }
    THeaderPanel* cabecera() const { return cabecera_; }
    TListaPtr listaTipoServicio() const { return listaTipoServicio_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    TVentanaPrincipal* ventana() const;
    void colocar();
    void habilitar(const char* boton, bool estado) const;
    int32_t llenar();
    int32_t llenarDatosTecnicos();
    int32_t llenarMantenimiento();
    int32_t llenarComunicados();
    std::shared_ptr<TObjetoGridSimple> filaDeNodo(const TNodoPtr& nodo) const;
    void abrirDocumentoDosificacion(const std::shared_ptr<TDocumento>& documento);
    // Opens one PDF file when it exists: true when it existed.
    bool abrirPdf(const QString& ruta);
    void mensaje(const QString& clave);

    THeaderPanel* cabecera_ = nullptr;
    TListGridSimple* grid_ = nullptr;
    int32_t idModelo_ = -1;
    TMotorizacionPtr motorizacion_;
    TListaPtr listaTiposDatosTecnicos_;
    int32_t idNotaTecnica_ = 0;
    TListaPtr listaTipoServicio_;
    int32_t tipoVisualizacion_ = 0;
};

void registrarFrame_ModelInfo();

} // namespace korvex
