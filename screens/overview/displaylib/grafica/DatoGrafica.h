// The value history of one curve of the live graph: the last 2000 samples of a measurement in a fixed
// array, the window of numValores samples the curve shows, and the snapshot the curve replays while the
// graph is stopped. A history may store its samples as percentages of a range so that curves of several
// units share one axis. Plain data, user-interface thread only.
#pragma once

#include <QChar>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace korvex::grafica {

inline constexpr int32_t kLongitudHistoria = 2000;
inline constexpr int32_t kUltimoIndice = kLongitudHistoria - 1;
inline constexpr int32_t kPasoRepeticion = 5;

// A sample text read as a number: trimmed, every "." taken as the decimal separator `separador`, blanks
// and "<" removed; none when the rest is no finite number.
std::optional<double> leerMuestra(const QString& texto, QChar separador);

// A value range mapped onto 0..100. Equal ids are the same range (the unit's id on the runtime road).
class TDatoPorcentaje {
public:
    TDatoPorcentaje(int32_t id, const QString& nombre, double inicio, double fin)
        : id_(id), nombre_(nombre), inicio_(inicio), fin_(fin)
    {
    }
    int32_t id() const { return id_; }
    const QString& nombre() const { return nombre_; }
    double Inicio() const { return inicio_; }
    double Fin() const { return fin_; }
    // (|Inicio| + value) * 100 / (Fin + |Inicio|); a range of width 0 maps every value to 0.
    double aPorcentaje(double valor) const;
    // The real value of percentage p: (Fin + |Inicio|) * p / 100 - |Inicio|.
    double desdePorcentaje(double p) const;

private:
    int32_t id_;
    QString nombre_;
    double inicio_;
    double fin_;
};

class TDatoGrafica {
public:
    // numValores outside 1..2000 is taken as its nearest bound. With `porcentaje` the history stores its
    // samples as percentages of the range (id, nombre, vInicio..vFin).
    TDatoGrafica(int32_t idEtiqueta, int32_t numValores, bool porcentaje = false, int32_t id = 0, double vInicio = 0,
                 double vFin = 0, const QString& nombre = QString());

    // Appends one sample given as text; a text that is no number repeats the last value stored.
    void insertarNuevoValor(const QString& etiqueta);
    void insertarNuevoValor(const QString& etiqueta, QChar separador);

    double getValor(int32_t pos) const { return valores_[size_t(pos)]; }
    double getValorSTOP(int32_t pos) const { return valoresSTOP_[size_t(pos)]; }
    int32_t getIndMinimoVal() const { return pFin_ - (numValores_ - 1); }
    int32_t getIndMaximoVal() const { return pFin_; }
    int32_t getIndMinimoValSTOP() const { return pFinSTOP_ - (numValores_ - 1); }
    int32_t getIndMaximoValSTOP() const { return pFinSTOP_; }
    int32_t longitudSTOP() const { return int32_t(valoresSTOP_.size()); }

    void crearValoresSTOP();
    void borrarValoresSTOP();
    // Move the replay window by up to five samples, stopping at its bounds.
    void actualizarREW();
    void actualizarFF();

    // The percentage mapping; no change without a range.
    void obtenerValorEje(double& nuevoValor) const;

    const TDatoPorcentaje* getDatoPorcentaje() const { return datoPorcentaje_.get(); }
    int32_t getNumValores() const { return numValores_; }
    int32_t getIdEtiqueta() const { return idEtiqueta_; }
    void setIdEtiqueta(int32_t id) { idEtiqueta_ = id; }
    double ultValor() const { return ultValor_; }

private:
    int32_t idEtiqueta_;
    std::array<double, kLongitudHistoria> valores_{};
    std::vector<double> valoresSTOP_;
    int32_t pFin_ = 0;
    int32_t pFinSTOP_ = 0;
    double ultValor_ = 0.0;
    std::unique_ptr<TDatoPorcentaje> datoPorcentaje_;
    int32_t numValores_;
};

using TDatoGraficaPtr = std::shared_ptr<TDatoGrafica>;

} // namespace korvex::grafica
