#include "screens/overview/frames/grafica/InformeGrafica.h"

#include <exception>

#include "reports/services/InformeGrafica.h"

namespace korvex::grafica {

namespace {

const QString kSaltoLinea = QStringLiteral("\r\n");

// A captioned text: the caption as a sub-heading, then the text with its value on the next line.
void anadirTexto(TLista& lineas, const QString& cabecera, const QString& texto, const QString& valor)
{
    if (texto.isEmpty())
        return;
    if (!cabecera.isEmpty())
        lineas.setElemento(linea(tlgSubtitulo, {QString(), cabecera}));
    const QString cuerpo = valor.isEmpty() ? texto.trimmed() : (texto + kSaltoLinea + valor).trimmed();
    lineas.setElemento(linea(tlgTexto, {QString(), cuerpo}));
}

} // namespace

TLineaInformePtr linea(int32_t tipo, const QStringList& valores)
{
    auto l = std::make_shared<TLineaInforme>();
    l->setTipo(tipo);
    *l->getValores() = valores;
    return l;
}

TListaPtr lineasInforme(const QString& titular, const std::vector<TPasoResumenPtr>& pasos, const TTitulosTabla& titulos,
                        const std::function<void(const TGraficaResumen&, TLista&)>& lineasGrafica)
{
    auto lineas = std::make_shared<TLista>();
    lineas->setElemento(linea(tlgTitulo, {titular}));
    for (size_t i = 0; i < pasos.size(); ++i) {
        const TPasoResumenPtr& p = pasos[i];
        if (p) {
            anadirTexto(*lineas, p->getCabText(), p->getText(), p->getTextValue());
            anadirTexto(*lineas, p->getCabText2(), p->getText2(), p->getTextValue2());
            if (const TGraficaResumenPtr g = p->getGrafica(); g && lineasGrafica)
                lineasGrafica(*g, *lineas);
            if (p->medidasCount() > 0) {
                if (p->getStyle() != TPasoStyle::psPaneles) {
                    lineas->setElemento(
                        linea(tlgCabeceraTabla, {titulos.nombre, titulos.actual, titulos.minimo, titulos.maximo}));
                    for (int32_t m = 0; m < p->medidasCount(); ++m)
                        lineas->setElemento(linea(tlgFilaTabla, {p->GetMedidaName(m), p->GetMedidaValue(m),
                                                                 p->GetMedidaValue2(m), p->GetMedidaValue3(m)}));
                } else {
                    for (int32_t m = 0; m < p->medidasCount(); ++m)
                        lineas->setElemento(linea(
                            tlgTexto, {QString(), (p->GetMedidaName(m) + kSaltoLinea + p->GetMedidaValue(m)).trimmed()}));
                }
            }
        }
        if (i + 1 < pasos.size())
            lineas->setElemento(linea(tlgSeparador, {QStringLiteral(" ")}));
    }
    return lineas;
}

std::optional<QByteArray> documentoInforme(const TListaPtr& lineas)
{
    const IInformeGrafica* g = informeGrafica();
    if (!g)
        return std::nullopt;
    TInforme informe;
    informe.setCabecera(std::make_shared<TCabeceraInforme>());
    informe.setCuerpo(std::make_shared<TCuerpoInforme>());
    informe.getCuerpo()->setLineas(lineas);
    try {
        return g->obtenerInformeGraficaKorvex(informe);
    } catch (const std::exception&) {
        // No document writer, or a report the builder refuses: no document to show.
        return std::nullopt;
    }
}

QString tituloInforme(const QString& denComercial, const QDateTime& momento)
{
    QString titulo = denComercial + QLatin1Char('_') + momento.toString(QStringLiteral("ddMMyyyyHHmmss"));
    const qsizetype corte = std::max(titulo.lastIndexOf(QLatin1Char('\\')), titulo.lastIndexOf(QLatin1Char(':')));
    if (corte >= 0)
        titulo = titulo.mid(corte + 1);
    const qsizetype punto = titulo.lastIndexOf(QLatin1Char('.'));
    if (punto >= 0)
        titulo.truncate(punto);
    return titulo;
}

} // namespace korvex::grafica
