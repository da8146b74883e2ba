// The wiring-diagram screen (ESQUEMAELECTRICO): the pages of one system configuration's diagram in the
// wiring-diagram viewer, each drawn on the fixed 2250 x 1211 sheet over the window's watermark, and a
// fold-out list of the diagram's components with a search by name. Choosing a component, in the list or
// on the page, highlights every area of it and enables Continue when it has something to show; Continue
// opens the component's information (a comment component opens at once). The window's page buttons step
// through the pages and its zoom buttons zoom in, out and fit.
#pragma once

#include "mainwindow/actions/FramesAcciones.h"
#include "mainwindow/flow/FramesFlujoInformacion.h"
#include "mainwindow/form/FrameBase.h"
#include "techinfo/data/Componente.h"
#include "techinfo/data/EsquemaElectrico.h"
#include "techinfo/services/FramesImpresion.h"

#include <QImage>
#include <QString>

#include <cstdint>

class QFrame;
class QLineEdit;
class QSplitter;

namespace korvex {

class TAdvTabSheet;
class THeaderPanel;
namespace Unit_ImageButton {
class TImageButton;
}
class TListGridSimple;
class TVisor_EsquemasElectricos;

// The zoom kinds of the window's zoom buttons.
enum TTipoZoom : int32_t { tzMas = 0, tzMenos = 1, tzAjuste = 2 };

class TFrame_EsquemaElectrico : public TFrameBase,
                                public IFrame_EsquemaElectricoFlujo,
                                public IFrame_EsquemaElectricoAcciones,
                                public IFrame_PaginasZoom,
                                public IFrame_EsquemaElectrico {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_EsquemaElectrico";
    static constexpr int32_t kAnchoHoja = 2250;
    static constexpr int32_t kAltoHoja = 1211;
    static constexpr int32_t kAnchoPanel = 201;

    explicit TFrame_EsquemaElectrico(QWidget* owner);
    ~TFrame_EsquemaElectrico() override;

    // --- Loading: 1 done, -1 failure (a diagram without pages, a read that fails).
    int32_t cargarFrame(int32_t idModelo, int32_t idSistema, const TConfiguracionSistemaPtr& configuracion) override;

    // --- Pages: 1 done, -2 no further page, -1 failure.
    int32_t siguientePaginaEsquema();
    int32_t anteriorPaginaEsquema();
    void siguientePagina() override { siguientePaginaEsquema(); }
    void anteriorPagina() override { anteriorPaginaEsquema(); }
    void configEstadoBotonesPagina() override;
    void cargarImagenEsquema(int32_t numImagen) override;
    bool buscarComponenteEnImagenSelec(int32_t idComponente) override;
    int32_t buscarComponenteEnImagenes(int32_t idComponente) override;
    void seleccionarComponente(int32_t idComponente) override;

    // --- Zoom (TTipoZoom); always 1.
    void realizarZoom(int32_t tipoZoom) override;

    // --- Continue and release.
    void siguiente() override;
    void liberarFrame() override;
    bool estadoBotonContinuar() const override { return estadoBotonContinuar_; }
    void setEstadoBotonContinuar(bool estado) override { estadoBotonContinuar_ = estado; }

    // --- The list chosen from (by the mouse or the host's remote selection), the search, the panel.
    void ListGridSimple_ComponentesClick();
    void buscarComponente();
    void ocultarPanelComponentes();
    void AdvTabSheet_CompClick();

    // --- The print data.
    TConfiguracionSistemaPtr configuracionSistema() const override { return configuracionSistema_; }
    TEsquemaElectricoPtr esquemaElectrico() const override { return esquemaElectrico_; }
    TListaPtr listaComponentes() const override { return listaComponentes_; }

    // The sheet of a page: white, the window's wiring-diagram watermark, the page picture "files/" + ruta
    // of the installation drawn at (0, 0) with the colour of its bottom-left pixel transparent and cut at
    // the sheet's edges. A page file that is refused, missing or not a picture leaves the watermark sheet
    // and writes one log line naming the file.
    static QImage cargarImagenFichero(const QString& ruta);

    // What the tests and the walk look at.
    TVisor_EsquemasElectricos* visor() const { return visor_; }
    TListGridSimple* lista() const { return lista_; }
    QLineEdit* editComponente() const { return edit_; }
    QWidget* panelComponentes() const { return panel_; }
    TAdvTabSheet* tabComponentes() const { return tab_; }
    int32_t numImagenSel() const { return numImagenSel_; }
    int32_t idComponente() const { return idComponente_; }
    int32_t numPaginas() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void cargarListaComponentes(const TListaPtr& lista, bool seleccionarPrimero, int32_t idSeleccion);
    void deshabilitarBotonesZoom();
    void habilitarBotonesZoom(int32_t tipoZoom);
    int32_t pasoPagina(int32_t paso);
    void colocar();
    void titular(const QString& nombre);
    void continuarHabilitado(bool habilitado);
    bool continuarHabilitado() const;
    TComponentePtr leerComponente(int32_t id) const;
    bool conInformacion(const TComponentePtr& c) const;
    void areaSeleccionada(const QList<int32_t>& componentes);
    void areaEntrada(const QList<TComponenteEsquemaPtr>& componentes);
    void dobleClickComponente(const QList<int32_t>& componentes);

    TVisor_EsquemasElectricos* visor_ = nullptr;
    QWidget* panel_ = nullptr;
    Unit_ImageButton::TImageButton* buscar_ = nullptr;
    QFrame* shape1_ = nullptr;
    QLineEdit* edit_ = nullptr;
    THeaderPanel* cabecera_ = nullptr;
    TListGridSimple* lista_ = nullptr;
    QFrame* splitter_ = nullptr;
    TAdvTabSheet* tab_ = nullptr;

    int32_t idModelo_ = -1;
    int32_t idSistema_ = -1;
    TConfiguracionSistemaPtr configuracionSistema_;
    TEsquemaElectricoPtr esquemaElectrico_;
    TListaPtr listaComponentes_;
    int32_t numImagenSel_ = -1;
    TImagenEsquemaPtr imagenEsquemaSel_;
    int32_t idComponente_ = -1;
    bool estadoBotonContinuar_ = false;
};

void registrarFrame_EsquemaElectrico();

} // namespace korvex
