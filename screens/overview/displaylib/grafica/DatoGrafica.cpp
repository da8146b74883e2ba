/*
 * Keeps one curve's samples and its stopped replay. New texts are parsed, mapped to percent if a
 * range is set, and stored at pFin_; crearValoresSTOP copies the history so that rewinding is
 * undisturbed by new samples. The snapshot must exist before its values are read.
 */
#include "screens/overview/displaylib/grafica/DatoGrafica.h"

#include "screens/overview/displaylib/TextoValor.h"

#include <algorithm>
#include <cmath>

namespace korvex::grafica {

std::optional<double> leerMuestra(const QString& texto, QChar separador)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char('.'), separador);
    t.remove(QLatin1Char(' '));
    t.remove(QLatin1Char('<'));
    return displaylib::leerNumero(t, separador);
}

double TDatoPorcentaje::aPorcentaje(double valor) const
{
    const double ancho = fin_ + std::abs(inicio_);
    if (ancho == 0.0)
        return 0.0;
    // For a range of -50 to 150 the width is 200, so 0 maps to 25 percent.
    return (std::abs(inicio_) + valor) * 100.0 / ancho;
}

double TDatoPorcentaje::desdePorcentaje(double p) const
{
    return (fin_ + std::abs(inicio_)) * p / 100.0 - std::abs(inicio_);
}

TDatoGrafica::TDatoGrafica(int32_t idEtiqueta, int32_t numValores, bool porcentaje, int32_t id, double vInicio,
                           double vFin, const QString& nombre)
    : idEtiqueta_(idEtiqueta), numValores_(std::clamp(numValores, 1, kLongitudHistoria))
{
    if (porcentaje)
        datoPorcentaje_ = std::make_unique<TDatoPorcentaje>(id, nombre, vInicio, vFin);
    // The window starts full of zeros: with 100 values it covers 0 to 99, and the first sample
    // lands at 100.
    pFin_ = numValores_ - 1;
}

void TDatoGrafica::insertarNuevoValor(const QString& etiqueta)
{
    insertarNuevoValor(etiqueta, displaylib::separadorDecimal());
}

void TDatoGrafica::insertarNuevoValor(const QString& etiqueta, QChar separador)
{
    if (pFin_ < kUltimoIndice)
        ++pFin_;
    else
        std::move(valores_.begin() + 1, valores_.end(), valores_.begin());
    // The last value is already mapped, so only a newly read number goes through obtenerValorEje.
    double v = ultValor_;
    if (const std::optional<double> leido = leerMuestra(etiqueta, separador)) {
        v = *leido;
        obtenerValorEje(v);
    }
    valores_[size_t(pFin_)] = v;
    ultValor_ = v;
}

void TDatoGrafica::crearValoresSTOP()
{
    pFinSTOP_ = pFin_;
    valoresSTOP_.assign(valores_.begin(), valores_.begin() + pFin_ + 1);
}

void TDatoGrafica::borrarValoresSTOP()
{
    valoresSTOP_.clear();
    valoresSTOP_.shrink_to_fit();
}

void TDatoGrafica::actualizarREW()
{
    // The lower bound keeps the window's first index from falling below 0.
    for (int32_t i = 0; i < kPasoRepeticion && pFinSTOP_ > numValores_ - 1; ++i)
        --pFinSTOP_;
}

void TDatoGrafica::actualizarFF()
{
    for (int32_t i = 0; i < kPasoRepeticion && pFinSTOP_ < longitudSTOP() - 1; ++i)
        ++pFinSTOP_;
}

void TDatoGrafica::obtenerValorEje(double& nuevoValor) const
{
    if (datoPorcentaje_)
        nuevoValor = datoPorcentaje_->aPorcentaje(nuevoValor);
}

} // namespace korvex::grafica
