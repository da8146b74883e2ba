// The value panels of the live-data screens: one live value each as text. TPanel_ConsultaValores serves
// the live-values and option-menu screens (name, value, and a help button); TPanel_MedidaValores is one
// cell of the measure-value table (name, value with its unit, minimum, maximum or a header). A screen
// creates a panel, gives it its dimensions, characteristics and labels, binds it to a value and refreshes
// it when new values arrive. Labels sit at absolute positions and show their texts as plain text.
//
// The classic road reads the label list of the VCI's last reply (fComunicacion()); a position outside the
// list shows "-----" in that label only. User-interface thread only.
#pragma once

#include "engine/entities/MedidaDataCom.h"
#include "foundation/types/MedidaDinamica.h"

#include "platform/forms/FormasVcl.h"

#include <QString>

#include <cstdint>
#include <optional>

class QLabel;

namespace korvex {

namespace Unit_ImageButton {
class TImageButton;
}
class TColeccion;

// Positions of a value's name and value in the classic label list.
struct TDato {
    int32_t indNombre = -1;
    int32_t indValor = -1;
};

namespace displaylib {

// The label text at `indice` of the last reply; none when the position is outside the list.
std::optional<QString> etiquetaClasica(int32_t indice);
// The labels' look: "Arial" 13 points bold black, centred vertically, word-wrapped, plain text.
QLabel* crearEtiqueta(QWidget* panel, int32_t left, int32_t top, int32_t width, int32_t height,
                      Qt::Alignment alineacion);
// A limit of a measurement in its display unit: the maximum rounded up, the minimum rounded down, "n/a"
// without bounds (both 0) or for a state. `maximo` chooses the bound.
QString textoLimite(double rangoVisInicial, double rangoVisFinal, bool esEstado, const TUnidadPtr& unidad,
                    bool maximo);
// Cuts a name to two wrapped lines at the label's width, the second losing its last two characters before
// "..."; a name of one or two lines comes back unchanged.
QString cortarNombreDosLineas(const QFont& fuente, int32_t ancho, const QString& nombre);
// A classic value as shown with its measurement: the text shown (the reply's text alone without a
// measurement or with a unit of id 0; else the converted number, a blank and the display unit's name, or
// "- " and that name when the text holds no number), the converted number ("-----" for none) and the
// display unit's name (empty when the text is shown alone).
struct TValorClasico {
    QString texto;
    QString numero;
    QString unidad;
    bool graficable = false;
};
TValorClasico valorClasico(const QString& textoValor, const TMedidaDinamica* medida);

// The value line of a runtime measurement: the value text of the value-text rule with the display unit
// appended for a number, "---", a time or a ratio (those last two only without exceptions); a state as
// sent. Also the bare value, the unit's name and whether the unit can be drawn.
struct TTextoMedida {
    QString texto;
    QString valor;
    QString unidad;
    bool graficable = false;
};
TTextoMedida textoMedida_DATA_COM(const TMedidaDataCom& medida);

} // namespace displaylib

class TPanel_ConsultaValores : public forms::TPanel {
    Q_OBJECT
public:
    TPanel_ConsultaValores(QWidget* AOwner, int32_t idAyuda, int32_t idMedida);

    void establecerDimensiones(int32_t width, int32_t height, int32_t left, int32_t top);
    void establecerCaracteristicas();
    void establecerCaracteristicasValor();
    void establecerCaracteristicasResultados();
    void establecerComponentes();
    void establecerComponentesNombre();
    void establecerComponentesRangos();
    void establecerComponentesCabeceras();

    void setDato(int32_t indNombre, int32_t indValor);
    const TDato& getDato() const { return dato_; }

    // Classic road.
    void actualizarDato();
    void actualizarDatoValorNew();
    void actualizarDatoNombreNew();
    void actualizarDato(const TMedidaDinamica* medida);
    void actualizarDatoValorNew(const TMedidaDinamica* medida);
    void actualizarDatoCabecera(const QString& cabecera);
    void actualizarMaximoDato(const TMedidaDinamica* medida);
    void actualizarMinimoDato(const TMedidaDinamica* medida);

    // Runtime road.
    void actualizarDato_DATACOM(const TMedidaDataCom* medida);
    void actualizarMaximoDato_DATACOM(const TMedidaDataCom* medida);
    void actualizarMinimoDato_DATACOM(const TMedidaDataCom* medida);
    void actualizarDatoColeccion_DATACOM(const TColeccion* coleccion);
    QString obtenerValorResolucion_DATA_COM(const TMedidaDataCom& medida) const;

    QString getValor() const;
    QString getNombre() const;
    QString getValorSinUnidad();
    bool getUnidadGraficable() const { return unidadGraficable_; }
    QString getNombreUnidad() const { return nombreUnidad_; }
    int32_t getIdAyuda() const { return idAyuda_; }
    int32_t getIdMedida() const { return idMedida_; }

    // Opens the help screen of the value through the main form.
    void RoundButton_AyudaClick();

    QLabel* labelNombreValor() const { return labelNombreValor_; }
    QLabel* labelDato() const { return labelDato_; }
    QLabel* labelCabecera() const { return labelCabecera_; }
    Unit_ImageButton::TImageButton* botonAyuda() const { return botonAyuda_; }

private:
    void crearBotonAyuda();
    void ponerDato(const QString& texto);
    void ponerNombre(const QString& texto);
    void actualizarConMedida(const TMedidaDinamica* medida, bool conNombre);

    TDato dato_;
    QLabel* labelNombreValor_ = nullptr;
    QLabel* labelDato_ = nullptr;
    QLabel* labelCabecera_ = nullptr;
    QString nombreUnidad_;
    QString valorNoUnidad_;
    bool unidadGraficable_ = false;
    Unit_ImageButton::TImageButton* botonAyuda_ = nullptr;
    int32_t idAyuda_ = -1;
    int32_t idMedida_ = -1;
};

class TPanel_MedidaValores : public forms::TPanel {
    Q_OBJECT
public:
    explicit TPanel_MedidaValores(QWidget* AOwner);

    void establecerDimensiones(int32_t width, int32_t height, int32_t left, int32_t top);
    void establecerCaracteristicas();
    void establecerCaracteristicasValor();
    void establecerCaracteristicasResultados();
    void establecerComponentes();
    void establecerComponentesNombre();
    void establecerComponentesRangos();
    void establecerComponentesCabeceras();

    void setDato(int32_t indNombre, int32_t indValor, const QString& unidad);
    int32_t getIndNombre() const { return dato_.indNombre; }
    int32_t getIndValor() const { return dato_.indValor; }

    void actualizarDato();
    void actualizarDatoValorNew();
    void actualizarDatoNombreNew();
    void actualizarMaximoDato(const TMedidaDinamica* medida);
    void actualizarMinimoDato(const TMedidaDinamica* medida);
    void actualizarDatoCabecera(const QString& cabecera);

    QString getNombre() const;
    QString getValor() const;
    QString getUnidad() const { return unidad_; }

    QLabel* labelNombreValor() const { return labelNombreValor_; }
    QLabel* labelDato() const { return labelDato_; }
    QLabel* labelUnidad() const { return labelUnidad_; }
    QLabel* labelCabecera() const { return labelCabecera_; }

private:
    TDato dato_;
    QString unidad_;
    QLabel* labelDato_ = nullptr;
    QLabel* labelUnidad_ = nullptr;
    QLabel* labelNombreValor_ = nullptr;
    QLabel* labelCabecera_ = nullptr;
};

} // namespace korvex
