/*
 * Implements the text measurer by passing each call to the static functions of TUtilsTexto, with
 * no state of its own. Callers get it through utilsTexto, which hands out one shared read-only
 * instance.
 */
#include "reports/widgets/render/MedidorTexto.h"

#include "foundation/widgets/UtilsTexto.h"

namespace korvex {

namespace {

class TMedidorUtilsTexto final : public TMedidorTexto {
public:
    int32_t altoTexto(const QFont& f) const override { return TUtilsTexto::altoTexto(f); }
    int32_t anchoTexto(const QFont& f, const QString& t) const override { return TUtilsTexto::anchoTexto(f, t); }
    int32_t anchoMaximoLineas(const QFont& f, const QString& t) const override
    {
        return TUtilsTexto::anchoMaximoLineas(f, t);
    }
    QString ajustarTextoAncho(const QFont& f, int32_t a, const QString& t) const override
    {
        return TUtilsTexto::ajustarTextoAncho(f, a, t);
    }
    QString ajustarTextoAnchoInforme(const QFont& f, int32_t a, const QString& t) const override
    {
        return TUtilsTexto::ajustarTextoAnchoInforme(f, a, t);
    }
    int32_t numeroLineasAjustado(const QFont& f, int32_t a, const QString& t) const override
    {
        return TUtilsTexto::numeroLineasAjustado(f, a, t);
    }
    int32_t numeroLineasAjustadoInforme(const QFont& f, int32_t a, const QString& t) const override
    {
        return TUtilsTexto::numeroLineasAjustadoInforme(f, a, t);
    }
    QString recortarTextoAncho(const QFont& f, int32_t a, const QString& t) const override
    {
        return TUtilsTexto::recortarTextoAncho(f, a, t);
    }
};

} // namespace

std::shared_ptr<const TMedidorTexto> TMedidorTexto::utilsTexto()
{
    // Built on the first call, and only once even if several threads arrive together. Each caller
    // gets a shared pointer to the same object, which can be shared freely because the class has
    // no fields and its methods are const.
    static const auto medidor = std::make_shared<const TMedidorUtilsTexto>();
    return medidor;
}

} // namespace korvex
