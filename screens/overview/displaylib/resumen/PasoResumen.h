// What the screens of a running function hand over for the report: one summary per step shown (up to two
// caption, text and value triples and a table of measurements with three value columns), and the
// summary graph of a step whose measurements are recorded at every sampling so the graph can be drawn
// again. Plain data holders: the function-groups screen keeps them, the step screens fill them.
#pragma once

#include "engine/entities/MedidaDataCom.h"

#include "foundation/types/Object.h"
#include "foundation/units/Unidad.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace korvex {

enum class TTipoGraficaMedida : uint8_t { tgmNONE, tgmGRAFICALINEAL, tgmGRAFICABARRAS, tgmINSTRUMENTOS };
enum class TPasoStyle : uint8_t { psNone, psPaneles };

// One measurement of a summary graph and the value texts recorded for it. The summaries outlive the
// step whose engine measurement they show: the measurement's name, unit, ids and representation are
// copied at creation, and its current value is read while the engine still holds the measurement.
class TMedidaGrafica : public TObject {
public:
    explicit TMedidaGrafica(const TMedidaDataComPtr& medida);

    // The engine's measurement while it lives; null once the engine has dropped it.
    TMedidaDataComPtr medida() const { return medida_.lock(); }
    // A copy of the measurement as it was given (unit, ranges, axis, resolution), for drawing the graph
    // again after the engine has dropped it; null when none was given.
    std::shared_ptr<const TMedidaDataCom> copia() const { return copia_; }
    void setMedida(const TMedidaDataComPtr& medida);

    const QString& nombre() const { return nombre_; }
    const TUnidadPtr& unidad() const { return unidad_; }
    int32_t id() const { return id_; }
    int32_t idAyuda() const { return idAyuda_; }
    int32_t idTipoMedida() const { return idTipoMedida_; }
    int32_t idRepresentacion() const { return idRepresentacion_; }

    QStringList& valores() { return valores_; }
    const QStringList& valores() const { return valores_; }

private:
    std::weak_ptr<TMedidaDataCom> medida_;
    std::shared_ptr<const TMedidaDataCom> copia_;
    QString nombre_;
    TUnidadPtr unidad_;
    int32_t id_ = 0;
    int32_t idAyuda_ = 0;
    int32_t idTipoMedida_ = 0;
    int32_t idRepresentacion_ = 0;
    QStringList valores_;
};

using TMedidaGraficaPtr = std::shared_ptr<TMedidaGrafica>;

class TGraficaResumen : public TObject {
public:
    // Records the current value of every measurement: a line graph appends one text per sampling, any
    // other kind keeps only the latest one. A measurement the engine has dropped records nothing.
    void obtenerValoresMedidas();

    TTipoGraficaMedida getTipoGrafica() const { return tipoGrafica_; }
    void setTipoGrafica(TTipoGraficaMedida tipo) { tipoGrafica_ = tipo; }
    const QString& getTitulo() const { return titulo_; }
    void setTitulo(const QString& titulo) { titulo_ = titulo; }
    std::vector<TMedidaGraficaPtr>& medidas() { return medidas_; }
    const std::vector<TMedidaGraficaPtr>& medidas() const { return medidas_; }

private:
    TTipoGraficaMedida tipoGrafica_ = TTipoGraficaMedida::tgmNONE;
    QString titulo_;
    std::vector<TMedidaGraficaPtr> medidas_;
};

using TGraficaResumenPtr = std::shared_ptr<TGraficaResumen>;

class TPasoResumen : public TObject {
public:
    void addMedida(const QString& nombre, const QString& valor, const QString& valor2, const QString& valor3);
    int32_t medidasCount() const { return int32_t(medidas_.size()); }
    // The texts of row `index` (from 0); an empty text outside the rows.
    QString GetMedidaName(int32_t index) const { return en(medidas_, index); }
    QString GetMedidaValue(int32_t index) const { return en(valores_, index); }
    QString GetMedidaValue2(int32_t index) const { return en(valores2_, index); }
    QString GetMedidaValue3(int32_t index) const { return en(valores3_, index); }

    const QString& getCabText() const { return cabText_; }
    void setCabText(const QString& v) { cabText_ = v; }
    const QString& getText() const { return text_; }
    void setText(const QString& v) { text_ = v; }
    const QString& getTextValue() const { return textValue_; }
    void setTextValue(const QString& v) { textValue_ = v; }
    const QString& getCabText2() const { return cabText2_; }
    void setCabText2(const QString& v) { cabText2_ = v; }
    const QString& getText2() const { return text2_; }
    void setText2(const QString& v) { text2_ = v; }
    const QString& getTextValue2() const { return textValue2_; }
    void setTextValue2(const QString& v) { textValue2_ = v; }
    // The step's summary graph; the step summary does not own it (it stays when the summary goes).
    TGraficaResumenPtr getGrafica() const { return grafica_.lock(); }
    void setGrafica(const TGraficaResumenPtr& grafica) { grafica_ = grafica; }
    TPasoStyle getStyle() const { return style_; }
    void setStyle(TPasoStyle style) { style_ = style; }

private:
    static QString en(const QStringList& l, int32_t i) { return i >= 0 && i < l.size() ? l.at(i) : QString(); }

    QString cabText_, text_, textValue_, cabText2_, text2_, textValue2_;
    std::weak_ptr<TGraficaResumen> grafica_;
    QStringList medidas_, valores_, valores2_, valores3_;
    TPasoStyle style_ = TPasoStyle::psNone;
};

using TPasoResumenPtr = std::shared_ptr<TPasoResumen>;

} // namespace korvex
