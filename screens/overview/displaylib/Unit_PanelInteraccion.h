// The value panel of the actuator-test screens: one value as a name line over a value line, from the
// classic label list, a runtime measurement, a collection of a runtime step, or two texts. The name takes
// 45 % of the panel's height and the value 35 %; the name's font shrinks from 9 points until the whole
// wrapped name fits its line, never below 6 points. Labels show their texts as plain text.
// User-interface thread only.
#pragma once

#include "screens/overview/displaylib/Unit_PanelesValores.h"

#include "foundation/types/Object.h"

#include <QString>

#include <cstdint>

class QLabel;

namespace korvex {

class TColeccion;

class TPanel_Interaccion : public forms::TPanel {
    Q_OBJECT
public:
    static constexpr int32_t kPuntosNombre = 9;
    static constexpr int32_t kPuntosMinimos = 6;

    TPanel_Interaccion(QWidget* AOwner, int32_t idAyuda, int32_t idMedida);

    void establecerDimensiones(int32_t width, int32_t height, int32_t left, int32_t top);
    void establecerCaracteristicas();
    void establecerComponentes();

    // The measurement or collection shown (owned by the screen).
    void setObject(const TObjectPtr& objeto) { objeto_ = objeto; }
    TObjectPtr getObject() const { return objeto_; }

    // Classic road: the label positions; the name font is fitted to the label at indNombre.
    void setDato(int32_t indNombre, int32_t indValor);
    const TDato& getDato() const { return dato_; }
    void actualizarDato();

    // Runtime road: the value line by the value-text rule; the name font fitted to the name shown.
    void actualizarDato_DATA_COM(const TMedidaDataCom* medida);
    void actualizarDatoColeccion_DATA_COM(const TColeccion* coleccion);
    void actualizarDato_Text(const QString& nombre, const QString& valor);
    QString obtenerValorResolucion_DATA_COM(const TMedidaDataCom& medida) const;

    QString getValor() const;
    QString getNombre() const;
    int32_t getIdAyuda() const { return idAyuda_; }
    int32_t getIdMedida() const { return idMedida_; }

    void RoundButton_AyudaClick();

    QLabel* labelNombreValor() const { return labelNombreValor_; }
    QLabel* labelDato() const { return labelDato_; }
    Unit_ImageButton::TImageButton* botonAyuda() const { return botonAyuda_; }

private:
    // The largest size from 9 points down at which `nombre`, wrapped to the name line, fits it.
    void ajustarFuenteNombre(const QString& nombre);
    void ponerNombre(const QString& texto);
    void ponerDato(const QString& texto);

    QLabel* labelNombreValor_ = nullptr;
    QLabel* labelDato_ = nullptr;
    TObjectPtr objeto_;
    TDato dato_;
    Unit_ImageButton::TImageButton* botonAyuda_ = nullptr;
    int32_t idAyuda_ = -1;
    int32_t idMedida_ = -1;
    QString nombreAjustado_;
    bool ajustado_ = false;
};

} // namespace korvex
