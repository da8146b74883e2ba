/*
 * Turns one row of a label query into a label object by walking the deciphered text from left to
 * right, with the count columns deciding how many parts the next group takes. leerEtiqueta does
 * the walk and relies on partes to refuse a text that is too short; medidaConNombre then names a
 * measurement from the result. The reader passed in must already stand on a row, because nothing
 * here advances it.
 */
#include "engine/queries/EtiquetaDataCom.h"

#include "engine/queries/LecturaDataCom.h"
#include "engine/queries/Unit_VarianteDataComDAO.h"
#include "foundation/types/EKorvex.h"

namespace korvex {

namespace {

constexpr int32_t kSinOrdenGraficacion = 99999;

QStringList partes(const QStringList& p, int32_t desde, int32_t cuantas, bool sinAlmohadillas)
{
    // The sum is taken in 64 bits so that large counts cannot wrap past the size check.
    if (desde < 0 || cuantas < 0 || int64_t(desde) + cuantas > p.size())
        throw EKorvex(
            QStringLiteral("label text has %1 parts, %2 needed").arg(p.size()).arg(int64_t(desde) + cuantas));
    QStringList r;
    for (int32_t i = desde; i < desde + cuantas; ++i)
        if (!sinAlmohadillas || p.at(i) != QLatin1String("#"))
            r.append(p.at(i));
    return r;
}

} // namespace

TEtiquetaDesarrolloPtr leerEtiqueta(const TLecturaDataCom& q, const TColumnasEtiqueta& c)
{
    const QString texto =
        q.texto(c.textoPropio).isEmpty() ? q.descifrado(c.textoEtiqueta) : q.descifrado(c.textoPropio);
    auto e = std::make_shared<TEtiquetaDesarrollo>(q.entero(c.id), texto);
    const int32_t nBotones = q.entero(c.nBotones);
    e->setNumeroBotones(nBotones);
    const QStringList p = TVarianteDataComDAO::separarCampos(texto);
    if (nBotones > 0)
        e->setTextoBotones(partes(p, 0, nBotones, false));
    const int32_t nSegInfo = q.entero(c.nBotones + 1);
    e->setNumeroSegInfo(nSegInfo);
    e->setNumeroVariables(q.entero(c.nBotones + 2));
    // The lines start after the buttons: for "OK|#|Speed" with 1 button and 2 segments, parts 1
    // and 2 are taken and "#" is dropped, leaving only "Speed".
    if (nSegInfo > 0)
        e->setTextoEtiquetas(partes(p, nBotones, nSegInfo, true));
    if (c.unirLineas && nSegInfo > 0 && nBotones > 0)
        e->setTexto(e->getTextoEtiquetas().join(QString()));
    // k moves the menu past the header part. With 1 button, 2 segments and a header, the header is
    // part 3 and the menu starts at part 4; without a header it starts at part 3.
    int32_t k = 0;
    if (c.conCabecera) {
        e->setCabecera(q.booleano(c.nBotones + 3));
        if (e->getCabecera()) {
            e->setTextoCabecera(partes(p, nBotones + nSegInfo, 1, false).constFirst());
            k = 1;
        }
    }
    if (c.conMenu) {
        const int32_t nOpcMenu = q.entero(c.nBotones + 4);
        e->setNumeroOpcMenu(nOpcMenu);
        if (nOpcMenu > 0)
            e->setTextosMenu(partes(p, nBotones + nSegInfo + k, nOpcMenu, false));
    }
    return e;
}

TMedidaDataComPtr medidaConNombre(const TEtiquetaDesarrolloPtr& etiqueta)
{
    if (etiqueta->getTextoEtiquetas().isEmpty())
        throw EKorvex(QStringLiteral("measurement %1 has no label line").arg(etiqueta->getId()));
    auto m = std::make_shared<TMedidaDataCom>(etiqueta);
    m->setNombre(etiqueta->getTextoEtiquetas().constFirst());
    return m;
}

TUnidadPtr leerUnidad(const TLecturaDataCom& q, int id, int nombre, int grupo, int graficable, int orden)
{
    auto u = std::make_shared<TUnidad>(q.entero(id), q.descifrado(nombre));
    u->setIdGrupoUnidad(q.entero(grupo));
    u->setGraficable(q.entero(graficable));
    u->setOrdenGraficacion(q.nulo(orden) ? kSinOrdenGraficacion : q.entero(orden));
    return u;
}

} // namespace korvex
