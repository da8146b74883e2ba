// The maintenance-services screen (SERVICIOS): the service plan of one service type of an engine, every
// interval with its sections and their services, each service with a tick box, its name, an information
// button when a technical note explains it, and a comment the mechanic types. Continue opens the selected
// service's technical note; Store and the host's print data read the ticks and comments.
#pragma once

#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/flow/FramesFlujoInformacion.h"
#include "mainwindow/form/FrameBase.h"
#include "techinfo/services/FrameService.h"
#include "techinfo/services/FrameServiceVentana.h"

#include "foundation/types/Motorizacion.h"
#include "foundation/types/TipoServicio.h"

namespace korvex {

class THeaderPanel;
class TVentanaPrincipal;
namespace servicios {
class TListGridSimpleServices;
class TObjetoGridSimple;
} // namespace servicios

class TFrame_Service : public TFrameBase,
                       public IFrame_Service,
                       public IFrame_ServiceVentana,
                       public IFrame_ServiceCargaFlujo,
                       public IFrame_ServiceFlujo {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_Service";
    // Columns of the grid.
    static constexpr int32_t kColTick = 0;
    static constexpr int32_t kColNombre = 1;
    static constexpr int32_t kColInfo = 2;
    static constexpr int32_t kColComentario = 3;
    static constexpr int32_t kAnchoComentario = 230;

    explicit TFrame_Service(QWidget* owner);
    ~TFrame_Service() override;

    // --- Loads.
    int32_t cargarFrame(const TMotorizacionPtr& motorizacion, const TTipoServicioPtr& tipoServicio,
                        const TListaPtr& listaIntervalos) override;
    int32_t cargarFrame(const TMotorizacionPtr& motorizacion, const TIntervaloPtr& intervalo) override;
    int32_t cargarFrameShowAll(const TListaPtr& listaTiposServicios);
    void actualizarServicios() override;

    // --- The window's and the host's calls.
    void visualizarNotaTecnica() override;
    QString estaChequeado(int32_t idServicio) const override;
    QString getComentarios(int32_t idServicio) const override;
    QString obtenerValores() override { return {}; }
    void liberarFrame() override {}
    TTipoServicioPtr tipoServicio() const override { return tipoServicio_; }
    TListaPtr listaTiposServicios() const override { return listaTiposServicios_; }

    // --- Handlers.
    void ListGridSimpleServices_ServiceClick();
    void ListGridSimpleServices_ServiceDblClick() {}
    void ListGridSimpleServices_ServiceKeyDown();
    void ListGridSimpleServices_ServiceMouseDown(int32_t X, int32_t Y);
    void ListGridSimpleServices_ServiceSetEditText(int32_t ACol, int32_t ARow, const QString& Value);

    // --- State read by tests.
    servicios::TListGridSimpleServices* grid() const { return grid_; }
    THeaderPanel* cabecera() const { return cabecera_; }
    int32_t idNotaTecnica() const { return idNotaTecnica_; }
    TIntervaloPtr intervalo() const { return intervalo_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void colocar();
    void habilitarContinuar(bool habilitado) const;
    void vaciar();
    // The section row of a section with its heading and service rows below.
    std::shared_ptr<servicios::TObjetoGridSimple> filaSeccion(const TSeccionServiciosPtr& seccion) const;
    // Every row with a service object in tree order, shown or inside a closed row.
    template <class F> void recorrerServicios(F&& f) const;

    THeaderPanel* cabecera_ = nullptr;
    servicios::TListGridSimpleServices* grid_ = nullptr;
    TIntervaloPtr intervalo_;
    TMotorizacionPtr motorizacion_;
    QString nombreTipoServicio_;
    int32_t idNotaTecnica_ = 0;
    TListaPtr listadoIntervalos_;
    TListaPtr listaTiposServicios_;
    TTipoServicioPtr tipoServicio_;
};

void registrarFrame_Service();

} // namespace korvex
