// The graph summary at the end of a diagnosis function (GRAFICA): for every step summary its two
// captioned texts, its summary graph and its measurements, one block under the other in a vertically
// scrolling area, steps parted by a thin separator. Continue leaves (disconnecting the system when the
// caller asked for it); Print turns the same content into a graph report, loads it into a hidden document
// viewer and prints it.
#pragma once

#include "screens/overview/frames/grafica/GraficaResumenBloque.h"
#include "screens/overview/frames/grafica/InformeGrafica.h"

#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"
#include "screens/diagnosis/services/FramesImpresionVentana.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace korvex {

class TAdvListGrid;
class THeaderPanel;
class TPanel_Interaccion;
class TRoundPanel;
class TVisor_FicheroXML;

class TFrame_Grafica : public TFrameBase, public IFrame_GraficaFlujo, public IFrame_GraficaImpresion {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_Grafica";

    // What a block of the screen shows.
    enum class TTipoBloque : uint8_t { texto, tabla, grafica, paneles, medidas, separador };
    struct TBloque {
        TTipoBloque tipo;
        TRoundPanel* contenedor = nullptr;
        TAdvListGrid* grid = nullptr;
        std::unique_ptr<grafica::TGraficaResumenBloque> grafica;
    };

    explicit TFrame_Grafica(QWidget* owner);
    ~TFrame_Grafica() override;

    // Shows the step summaries (each carries its own graph; `graficasResumen` is not read).
    void cargarGraficas(const TListaPtr& graficasResumen, const TListaPtr& pasosResumen,
                        bool desconectarSistema) override;
    // Removes every block and drops the step summaries.
    void resetearFrame() override;
    // Continue (and Back): disconnects the system when asked, else closes the function's screen.
    void siguiente() override;
    // Print: the report of the shown steps through the graph report builder, printed in portrait.
    void cargarInforme() override;

    // The report lines of the shown steps, the graph pictures drawn off screen.
    TListaPtr lineasInformeActual() const;

    const std::vector<TBloque>& bloques() const { return bloques_; }
    QScrollArea* scrollBox() const { return scroll_; }
    TVisor_FicheroXML* visor() const { return visor_; }
    bool getDesconectarSistema() const { return desconectarSistema_; }
    // The document title of the last print.
    const QString& tituloUltimaImpresion() const { return tituloUltimo_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void colocar();
    TRoundPanel* nuevoContenedor(int32_t alto);
    void anadirBloque(TBloque bloque);
    void bloqueTexto(const QString& texto, const QString& valor, const QString& cabecera);
    void bloquePaneles(const TPasoResumen& paso);
    void bloqueMedidas(const TPasoResumen& paso);
    void bloqueGrafica(const TGraficaResumen& grafica);
    void bloqueSeparador();
    void redimensionarBloque(TBloque& b);
    TAdvListGrid* nuevoGrid(QWidget* padre);

    QWidget* panelGraficas_ = nullptr;
    THeaderPanel* cabecera_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* contenido_ = nullptr;
    QVBoxLayout* columna_ = nullptr;
    TVisor_FicheroXML* visor_ = nullptr;
    bool desconectarSistema_ = false;
    std::vector<TPasoResumenPtr> pasos_;
    // The graphs of the shown steps: the steps only point at them.
    std::vector<TGraficaResumenPtr> graficas_;
    std::vector<TBloque> bloques_;
    QString tituloUltimo_;
};

void registrarFrame_Grafica();

} // namespace korvex
