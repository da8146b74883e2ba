// One-line texts of what the runtime-road readers return, so that tests compare whole results.
#pragma once

#include "engine/entities/Coleccion.h"
#include "common/ImpresionQt.h"
#include "engine/entities/MedidaDataCom.h"
#include "engine/entities/Paso.h"
#include "engine/entities/VarianteDataCom.h"

#include <QStringList>

#include <ostream>

namespace korvex::test {

// Ten significant digits with trailing zeros dropped, so 8000.0 gives "8000" and 0.5 gives "0.5".
// Differences beyond the tenth digit disappear and do not fail a comparison.
inline QString numero(double d)
{
    return QString::number(d, 'g', 10);
}

// A null label gives "-". The counts are printed beside their texts and not derived from them, so
// a difference stays visible: "s3[C,D]" is a segment count of three with two texts. The
// measurement text embeds this one, so a change of format here alters its expected strings too.
inline QString texto(const TEtiquetaDesarrolloPtr& e)
{
    if (!e)
        return QStringLiteral("-");
    QString r = QStringLiteral("%1 \"%2\" b%3[%4] s%5[%6] v%7")
                    .arg(e->getId())
                    .arg(e->getTexto())
                    .arg(e->getNumeroBotones())
                    .arg(e->getTextoBotones().join(','))
                    .arg(e->getNumeroSegInfo())
                    .arg(e->getTextoEtiquetas().join(','))
                    .arg(e->getNumeroVariables());
    // Header and menu appear only when the label has them: a plain label ends at "v0", one with
    // both ends like "v0 h[Head] m2[M1,M2]".
    if (e->getCabecera())
        r += QStringLiteral(" h[%1]").arg(e->getTextoCabecera());
    if (e->getNumeroOpcMenu() > 0)
        r += QStringLiteral(" m%1[%2]").arg(e->getNumeroOpcMenu()).arg(e->getTextosMenu().join(','));
    return r;
}

// A null list gives "-" and an empty one "[]", so a test can tell a missing list from one without
// states. An empty picture leaves two colons in a row, as in "0:Parent off::'0'".
inline QString estados(const TListaPtr& l)
{
    if (!l)
        return QStringLiteral("-");
    QStringList r;
    for (int32_t i = 0; i < l->numElementos(); ++i) {
        const auto e = l->getElemento<TEstadoDataCom>(i);
        r << QStringLiteral("%1:%2:%3:'%4'")
                 .arg(e->getCodEstado())
                 .arg(e->getTextoEstado(), e->getImagenColor(), e->getIntervalo());
    }
    return QStringLiteral("[") + r.join(',') + QStringLiteral("]");
}

// Each range reads start-end:colour, as in "0-600:255", with the bounds passed through numero() so
// that whole numbers carry no decimals. Null and empty stay distinct here too, "R-" against "R[]"
// in a measurement's text.
inline QString rangos(const TListaPtr& l)
{
    if (!l)
        return QStringLiteral("-");
    QStringList r;
    for (int32_t i = 0; i < l->numElementos(); ++i) {
        const auto e = l->getElemento<TRangoReferenciaDataCom>(i);
        r << numero(e->getInicio()) + '-' + numero(e->getFin()) + ':' + QString::number(e->getColor());
    }
    return QStringLiteral("[") + r.join(',') + QStringLiteral("]");
}

inline QString excepciones(const TListaPtr& l)
{
    if (!l)
        return QStringLiteral("-");
    QStringList r;
    for (int32_t i = 0; i < l->numElementos(); ++i) {
        const auto e = l->getElemento<TExcepcionDataCom>(i);
        // The quotes keep blanks in the interval visible, so ' x ' differs from 'x'. All three
        // strings go into one arg() call, which does not expand a "%2" that happens to stand
        // inside one of them.
        r << QStringLiteral("%1:%2:'%3'")
                 .arg(e->getCodExcepcion(), e->getTextoExcepcion(), e->getIntervalo());
    }
    return QStringLiteral("[") + r.join(',') + QStringLiteral("]");
}

// Item id, name, label, order, unit (id/name/group/graphable/graph order), ranges, resolution, flags,
// representation, help, display range, increment, default code, resolution treatment, pictures, kind,
// virtual instrument, axis, limit, reference ranges, states, exceptions.
inline QString texto(const TMedidaDataComPtr& m)
{
    if (!m)
        return QStringLiteral("nil");
    // A null unit prints as "u-", while a unit object with empty fields still prints them, as in
    // "u(0//0/0/99999)".
    const auto& u = m->getUnidad();
    // arg() fills the lowest numbered marker left, so the calls must follow the order of the
    // numbers. A field added in the middle means renumbering the markers after it and placing its
    // arg() at the same position.
    return QStringLiteral(
               "%1 %2 {%3} o%4 u%5 r%6..%7 res%8 e%9 rep%10 ay%11 solo%12 vis%13..%14 st%15 exc%16 "
               "def'%17' tr%18 img%19 k%20 ivp%21 eje'%22' lim%23 R%24 E%25 X%26")
        .arg(m->getId())
        .arg(m->getNombre(), texto(m->getEtiquetaDesarrollo()))
        .arg(m->getOrdenVisualizacion())
        .arg(u ? QStringLiteral("(%1/%2/%3/%4/%5)")
                     .arg(u->getId())
                     .arg(u->getNombre())
                     .arg(u->getIdGrupoUnidad())
                     .arg(u->getGraficable())
                     .arg(u->getOrdenGraficacion())
               : QStringLiteral("-"))
        .arg(numero(m->getRangoInicial()), numero(m->getRangoFinal()), numero(m->getIdResolucion()))
        .arg(m->getEsEstado())
        .arg(m->getIdRepresentacion())
        .arg(m->getIdAyuda())
        .arg(m->getSoloAplicaPaso())
        .arg(numero(m->getRangoVisInicial()), numero(m->getRangoVisFinal()), numero(m->getStep()))
        .arg(m->getTieneExcepciones())
        .arg(m->getCodigoDefecto())
        .arg(m->getTratamientoResolucion())
        .arg(m->getTieneImagenes())
        .arg(m->getIdTipoMedida())
        .arg(m->getRepresentacionIVirtualPaso())
        .arg(m->getEje())
        .arg(m->getEsLimite())
        .arg(rangos(m->getRangosReferencia()), estados(m->getEstados()), excepciones(m->getExcepciones()));
}

// One string per measurement, in list order. A null list becomes the single entry "nil" and an
// empty list stays empty, which lets tests tell a failed read from one without rows.
inline QStringList textos(const TListaPtr& l)
{
    if (!l)
        return {QStringLiteral("nil")};
    QStringList r;
    for (int32_t i = 0; i < l->numElementos(); ++i)
        r << texto(l->getElemento<TMedidaDataCom>(i));
    return r;
}

// Elements keep the order of the list, so a comparison also checks the reader's sorting. An
// element without a unit ends in a colon, as in "4:10:Ten:".
inline QString elementos(const TListaPtr& l)
{
    if (!l)
        return QStringLiteral("nil");
    QStringList r;
    for (int32_t i = 0; i < l->numElementos(); ++i) {
        const auto e = l->getElemento<TElementoColeccion>(i);
        r << QStringLiteral("%1:%2:%3:%4")
                 .arg(e->getId())
                 .arg(e->getCodigo(), e->getNombre(), e->getUnidad());
    }
    return r.join(' ');
}

// A collection whose element list is null shows "{-}" and one with an empty list "{}"; "nil" is
// kept for a missing collection.
inline QString texto(const TColeccionPtr& c)
{
    if (!c)
        return QStringLiteral("nil");
    return QStringLiteral("%1/%2 '%3' {%4}")
        .arg(c->getId())
        .arg(c->getCodigo())
        .arg(c->getNombre())
        .arg(c->getElementosColeccion() ? elementos(c->getElementosColeccion()) : QStringLiteral("-"));
}

// Separated by "; " because the elements inside a collection are already separated by blanks. An
// empty list gives an empty string, a null one "nil".
inline QString colecciones(const TListaPtr& l)
{
    if (!l)
        return QStringLiteral("nil");
    QStringList r;
    for (int32_t i = 0; i < l->numElementos(); ++i)
        r << texto(l->getElemento<TColeccion>(i));
    return r.join(QStringLiteral("; "));
}

inline QString texto(const TVarianteDataComPtr& v)
{
    if (!v)
        return QStringLiteral("nil");
    QStringList conf;
    // The ids keep their order and are printed after the variant's own count, so "n" and the
    // bracketed list can disagree visibly.
    for (int32_t c : v->getIdsConfiguracionEsquema())
        conf << QString::number(c);
    return QStringLiteral("%1 '%2' %3 '%4' sis%5 t%6 base%7 '%8' pos%9 len%10 n%11[%12]")
        .arg(v->getId())
        .arg(QString::fromLatin1(v->getCodigo()))
        .arg(v->getCodigoInt())
        .arg(v->getNombre())
        .arg(v->getIdSistema())
        .arg(v->getTipo())
        .arg(v->getCheckBase())
        .arg(QString::fromLatin1(v->getCadenaDirecciones()))
        .arg(v->getPosicionInicioRango())
        .arg(v->getLongitudRango())
        .arg(v->getNumConfig())
        .arg(conf.join(','));
}

} // namespace korvex::test
