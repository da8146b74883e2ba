// A printer that records what a caller asks of it: the calls in order and the pictures drawn; the
// answers to the dialog and a failure at a given call are set by the test.
#pragma once

#include "foundation/widgets/ImpresoraDocumento.h"

#include <QStringList>

#include <stdexcept>
#include <vector>

namespace korvex::test {

class TImpresoraGrabadora : public IImpresoraDocumento {
public:
    bool hay = true;
    bool acepta = true;
    TRango rango;
    // Throws at this call number (counted from 1 over comenzar, nuevaPagina and dibujarPagina); 0 never.
    int falloEn = 0;
    QStringList llamadas;
    std::vector<QImage> paginas;

    bool hayImpresora() override
    {
        llamadas << "hayImpresora";
        return hay;
    }
    bool preguntarRango(int32_t nPaginas, TRango& r) override
    {
        llamadas << QStringLiteral("preguntarRango %1").arg(nPaginas);
        r = rango;
        return acepta;
    }
    void comenzar(const QString& titulo, QPageLayout::Orientation o, int32_t copias) override
    {
        paso(QStringLiteral("comenzar %1 %2 %3").arg(titulo, o == QPageLayout::Landscape ? "landscape" : "portrait").arg(copias));
    }
    void nuevaPagina() override { paso("nuevaPagina"); }
    void dibujarPagina(const QImage& pagina) override
    {
        paso(QStringLiteral("dibujarPagina %1x%2").arg(pagina.width()).arg(pagina.height()));
        paginas.push_back(pagina);
    }
    void terminar() override { llamadas << "terminar"; }
    void abortar() override { llamadas << "abortar"; }

private:
    void paso(const QString& s)
    {
        llamadas << s;
        if (++pasos_ == falloEn)
            throw std::runtime_error("printer out of paper");
    }
    int pasos_ = 0;
};

} // namespace korvex::test
