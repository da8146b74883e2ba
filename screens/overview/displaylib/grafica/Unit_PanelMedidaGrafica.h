// The legend entry of one curve of the live graph: the measurement's name (cut to the panel, the full name
// as hint), a line in the curve's colour, the current value in a box and a check button that shows or
// hides the curve; the last visible curve of a chart cannot be hidden. Aspect 0 and 1 show all parts,
// aspect 2 the name only, aspect 3 and above name, check button and colour line. Plain text throughout.
// User-interface thread only.
#pragma once

#include "screens/overview/displaylib/Unit_PanelesValores.h"

#include "controls/panels/Unit_RoundPanel.h"
#include "foundation/types/Object.h"

#include <QString>

#include <cstdint>

class QLabel;

QT_BEGIN_NAMESPACE
class QAbstractSeries;
QT_END_NAMESPACE

namespace korvex {

class TPanel_MedidaGrafica : public TRoundPanel {
    Q_OBJECT
public:
    explicit TPanel_MedidaGrafica(QWidget* AOwner, uint8_t aspecto);

    void setSerie(QAbstractSeries* serie) { serie_ = serie; }
    QAbstractSeries* getSerie() const { return serie_; }
    void setObjeto(TObjectPtr objeto) { objeto_ = std::move(objeto); }
    TObjectPtr getObjeto() const { return objeto_; }
    uint8_t getAspecto() const { return aspecto_; }

    void establecerDimensiones(int32_t width, int32_t height, int32_t left, int32_t top);
    void establecerCaracteristicas();
    void establecerComponentes();
    void asignarColor(TColor color);
    void ocultarPanelColor();
    // A non-empty name becomes the full name, shown cut to the label; an empty one changes nothing.
    void actualizarNombre(const QString& nombre);
    // Runtime refresh from the measurement (objeto).
    void actualizarDato_DATA_COM();
    // Classic refresh from the last reply's labels.
    void actualizarDato(const TMedidaDinamica* medida);
    void setDato(int32_t indNombre, int32_t indValor) { dato_ = {indNombre, indValor}; }
    void redimensionarPanel(int32_t width, int32_t left);
    QString getValor() const;
    QString getNombre() const;
    // Shows or hides the curve; a visible curve stays when fewer than two curves of its chart are visible.
    void conmutarSerie();

    QLabel* labelNombreValor() const { return labelNombreValor_; }
    forms::TPanel* panelColor() const { return panelColor_; }
    TRoundPanel* panelDato() const { return panelDato_; }
    Unit_ImageButton::TImageButton* botonCheck() const { return botonCheck_; }
    const QString& textoOriginal() const { return textoOriginal_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void mostrarNombre();
    void ponerImagenCheck(bool visible);
    void ponerValor(const QString& texto);

    QLabel* labelNombreValor_ = nullptr;
    forms::TPanel* panelColor_ = nullptr;
    QString textoOriginal_;
    uint8_t aspecto_;
    QAbstractSeries* serie_ = nullptr;
    TDato dato_;
    TRoundPanel* panelDato_ = nullptr;
    Unit_ImageButton::TImageButton* botonCheck_ = nullptr;
    TObjectPtr objeto_;
};

} // namespace korvex
