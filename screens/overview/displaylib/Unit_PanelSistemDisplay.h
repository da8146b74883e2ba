// One area of a system-display page laid over the page's picture: by the area's kind a measurement as
// name, value and unit (1 stacked, 2 side by side), a picture of the current state (3), the list of states
// with the current one lit (4), or a switch that starts and stops an action of the control unit (5);
// kind 0 and kinds above 5 show nothing. The screen creates, places and refreshes the panels and handles
// the switch through FAccion.
#pragma once

#include "controls/panels/Unit_RoundPanel.h"
#include "engine/entities/SystemDisplay.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>

class QLabel;

namespace korvex {

class TListGridSimple;
namespace forms {
class TPanel;
}
namespace platform {
class TImage32;
class TJvSwitch;
} // namespace platform

// sender, idAccion, codigoAccion, showMedidasAccion, accionTerminada.
using TEventoAccion = std::function<void(QObject*, int32_t, int32_t, bool, bool)>;

class TPanel_SistemDisplay : public TRoundPanel {
    Q_OBJECT
public:
    explicit TPanel_SistemDisplay(const TAreaSystemDisplayDataComPtr& area, QWidget* padre = nullptr);

    TAreaSystemDisplayDataComPtr getArea() const { return area_; }
    int32_t representacionArea() const { return representacionArea_; }
    void establecerDimensiones(int32_t width, int32_t height, int32_t left, int32_t top);
    void establecerCaracteristicas();
    void establecerComponentes();
    void redimensionarPanel(int32_t width, int32_t height, int32_t left, int32_t top);
    // Refreshes from the area's own measurement (the arguments are not read).
    void actualizarDato_DATA_COM(const TMedidaDataCom* medida, int32_t tipoRepresentacion);
    // The screen ended the action: the switch turns off and its off event says so.
    void terminarAccion();
    // The switch's off picture: "BTNFF" (estado) or "BTNFFDis".
    void deshabilitarSwitch(bool estado);
    QString getValor() const { return valorInforme_; }
    QString getNombre() const;

    TEventoAccion FAccion;

    // The controls, for the screen's tests and walks.
    QLabel* labelNombreMedida() const { return labelNombreMedida_; }
    QLabel* labelUnidad() const { return labelUnidad_; }
    TRoundPanel* panelDato() const { return panelDato_; }
    platform::TImage32* imagenEstado() const { return imagenEstado_; }
    platform::TJvSwitch* switchAccion() const { return switchAccion_; }
    TListGridSimple* listGridEstados() const { return listGridEstados_; }
    QLabel* labelNombreMedidaEstados() const { return labelNombreMedidaEstados_; }
    QString textoDato() const;
    bool accionTerminada() const { return accionTerminada_; }
    // The name of the switch's off picture now shown.
    QString nombreImagenOff() const { return nombreOff_; }

private:
    QLabel* nuevaEtiqueta(QWidget* padre);
    void colocarKind1(bool tras);
    void colocarKind2();
    void ponerImagenesSwitch();
    void ponerNombre(QLabel* l, const QString& nombre);
    void ponerValor(const QString& valor);
    void ponerUnidad(const QString& unidad);

    TAreaSystemDisplayDataComPtr area_;
    int32_t representacionArea_ = 0;
    TRoundPanel* panelDato_ = nullptr;
    QLabel* textoDato_ = nullptr;
    QLabel* labelNombreMedida_ = nullptr;
    QLabel* labelUnidad_ = nullptr;
    platform::TImage32* imagenEstado_ = nullptr;
    platform::TJvSwitch* switchAccion_ = nullptr;
    forms::TPanel* panelTituloEstados_ = nullptr;
    QLabel* labelNombreMedidaEstados_ = nullptr;
    QWidget* shapeBottom_ = nullptr;
    TListGridSimple* listGridEstados_ = nullptr;
    QString valorInforme_;
    QString nombreOff_;
    bool accionTerminada_ = false;
};

} // namespace korvex
