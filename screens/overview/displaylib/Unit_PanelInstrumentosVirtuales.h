// A live value as a virtual instrument on a rounded panel: a gauge with its digits, a track bar with its
// digits, a text label, or, for a state measurement, the list of its states with the current one lit. A
// title bar carries the name and, where help exists, a help button. Pages lay the instruments out three to
// a row (cells 0 to 8). Reference ranges colour the gauge's sections and the bar's thumb.
//
// The classic road binds the instrument to two positions of the last reply's label list; the runtime road
// to a measurement (objeto). User-interface thread only.
#pragma once

#include "screens/overview/displaylib/Unit_PanelesValores.h"

#include "controls/panels/Unit_RoundPanel.h"
#include "engine/entities/MedidaDataCom.h"
#include "foundation/types/MedidaDinamica.h"

#include <QString>

#include <cstdint>
#include <optional>

class QLabel;

namespace korvex {

class TAdvSmoothGauge;
class TAdvSmoothTrackBar;
class TAdvSmoothLedLabel;
class TAdvSmoothLabel;
class TListGridSimple;

namespace displaylib {
// The colour of a reference-range code (1 to 5); none for any other code.
std::optional<TColor> colorRangoReferencia(int32_t codigo);
// The scale format of a runtime resolution: 1 "0", 0.1 "000.0", 0.01 "000.00", 0.001 "000.000", else "000.00".
QString formatoEscala(double resolucion);
} // namespace displaylib

namespace displaylib {
// One row per distinct state text of a state measurement (value "0", the state as the row's object).
void anadirEstadosDistintos(TListGridSimple& grid, const TMedidaDataCom& medida);
} // namespace displaylib

class TPanel_InstrumentosVirtuales : public TRoundPanel {
    Q_OBJECT
public:
    TPanel_InstrumentosVirtuales(QWidget* AOwner, int32_t idAyuda, int32_t idMedida, bool tieneImagenes);

    void establecerDimensiones(int32_t width, int32_t height, int32_t i);
    void establecerCaracteristicas();
    void establecerComponentes(const TMedidaDinamicaPtr& medida);
    void establecerComponentes_DATA_COM(int32_t idRepresentacion, const TMedidaDataComPtr& medida);
    void redimensionarPanel_DATA_COM(int32_t width, int32_t height, int32_t cont);

    void setDato(int32_t indNombre, int32_t indValor);
    void actualizarDato();
    void actualizarDato_DATA_COM();
    QString obtenerValorResolucion_DATA_COM(const TMedidaDataCom& medida) const;

    QString getValor() const { return valor_; }
    QString getNombre() const;
    QString getValorSinUnidad();
    bool getUnidadGraficable() const { return unidadGraficable_; }
    QString getNombreUnidad() const { return nombreUnidad_; }
    QString getValorMinimo() const { return valorMinimo_; }
    QString getValorMaximo() const { return valorMaximo_; }
    void setObjeto(TObjectPtr objeto) { objeto_ = std::move(objeto); }
    TObjectPtr getObjeto() const { return objeto_; }
    int32_t getIdRepresentacion() const { return idRepresentacion_; }
    int32_t getIdAyuda() const { return idAyuda_; }
    int32_t getIdMedida() const { return idMedida_; }

    void RoundButton_AyudaClick();

    // The parts, for the screens and tests; null where the instrument has none.
    forms::TPanel* panelTitulo() const { return panelTitulo_; }
    QLabel* labelNombreValor() const { return labelNombreValor_; }
    TAdvSmoothGauge* gauge() const { return gauge_; }
    forms::TPanel* panelReloj() const { return panelReloj_; }
    TAdvSmoothLedLabel* ledReloj() const { return ledReloj_; }
    TAdvSmoothTrackBar* barra() const { return barra_; }
    TAdvSmoothLedLabel* led() const { return led_; }
    TAdvSmoothLabel* labelEstado() const { return labelEstado_; }
    TListGridSimple* listGridEstados() const { return listGridEstados_; }
    Unit_ImageButton::TImageButton* botonAyuda() const { return botonAyuda_; }

private:
    struct TRango {
        double inicio, fin;
        int32_t color;
    };
    void construirTitulo(bool conBoton);
    void construirGauge(double visIni, double visFin, double paso, const TUnidadPtr& unidad, const QString& formato,
                        const std::vector<TRango>& rangos);
    void construirBarra(double visIni, double visFin, double paso, const TUnidadPtr& unidad);
    void construirEtiqueta();
    void construirListaEstados();
    void colocarGauge();
    void colocarBarra();
    void marcarEstado(const QString& texto);
    void mostrarNumero(double x, bool colorearFondo);
    double convertir(double v) const;

    TDato dato_;
    forms::TPanel* panelTitulo_ = nullptr;
    QLabel* labelNombreValor_ = nullptr;
    QString valor_;
    TAdvSmoothGauge* gauge_ = nullptr;
    forms::TPanel* panelReloj_ = nullptr;
    TAdvSmoothLedLabel* ledReloj_ = nullptr;
    QLabel* labelReloj_ = nullptr;
    TAdvSmoothTrackBar* barra_ = nullptr;
    TListGridSimple* listGridEstados_ = nullptr;
    TAdvSmoothLedLabel* led_ = nullptr;
    TAdvSmoothLabel* labelEstado_ = nullptr;
    QLabel* labelBarra_ = nullptr;
    Unit_ImageButton::TImageButton* botonAyuda_ = nullptr;
    int32_t idAyuda_ = -1;
    int32_t idMedida_ = -1;
    int32_t idRepresentacion_ = 3;
    double resolucion_ = 0.0;
    QString valorNoUnidad_;
    bool unidadGraficable_ = false;
    QString nombreUnidad_;
    QString valorMinimo_;
    QString valorMaximo_;
    TObjectPtr objeto_;
    bool tieneImagenes_ = false;
    bool clasico_ = true;
    TUnidadPtr unidad_;
    double visIniConv_ = 0.0;
    double visFinConv_ = 0.0;
    std::vector<TRango> rangos_;
};

} // namespace korvex
