// A text measurer of fixed metrics: every line 20 pixels high, every character 10 pixels wide, in any
// font, so that layouts can be checked to the pixel whatever faces are installed. Words wrap as the
// report wrap does: a word goes to the next line when the line with it would reach the width.
#pragma once

#include "reports/widgets/render/MedidorTexto.h"

#include <QStringList>

namespace korvex::test {

class TMedidorFijo final : public TMedidorTexto {
public:
    static constexpr int32_t kAlto = 20;
    static constexpr int32_t kCaracter = 10;

    int32_t altoTexto(const QFont&) const override { return kAlto; }
    int32_t anchoTexto(const QFont&, const QString& t) const override { return kCaracter * int32_t(t.size()); }
    int32_t anchoMaximoLineas(const QFont& f, const QString& t) const override
    {
        int32_t m = 0;
        for (const QString& l : QString(t).replace("\r\n", "\n").split('\n'))
            m = std::max(m, anchoTexto(f, l));
        return m;
    }
    QString ajustarTextoAncho(const QFont&, int32_t ancho, const QString& texto) const override
    {
        QStringList lineas;
        for (const QString& parrafo : QString(texto).replace("\r\n", "\n").split('\n')) {
            QString linea;
            for (const QString& palabra : parrafo.split(' ', Qt::SkipEmptyParts)) {
                const QString con = linea.isEmpty() ? palabra : linea + ' ' + palabra;
                if (!linea.isEmpty() && kCaracter * con.size() >= ancho) {
                    lineas << linea;
                    linea = palabra;
                } else {
                    linea = con;
                }
            }
            lineas << linea;
        }
        return texto.isEmpty() ? QString() : lineas.join("\r\n");
    }
    QString ajustarTextoAnchoInforme(const QFont& f, int32_t ancho, const QString& texto) const override
    {
        return ajustarTextoAncho(f, ancho, texto);
    }
    int32_t numeroLineasAjustado(const QFont& f, int32_t ancho, const QString& texto) const override
    {
        return texto.isEmpty() ? 0 : int32_t(ajustarTextoAncho(f, ancho, texto).split("\r\n").size());
    }
    int32_t numeroLineasAjustadoInforme(const QFont& f, int32_t ancho, const QString& texto) const override
    {
        return numeroLineasAjustado(f, ancho, texto);
    }
    QString recortarTextoAncho(const QFont& f, int32_t ancho, const QString& texto) const override
    {
        if (anchoTexto(f, texto) <= ancho)
            return texto;
        return texto.left(std::max(0, ancho / kCaracter - 3)) + "...";
    }
};

} // namespace korvex::test
