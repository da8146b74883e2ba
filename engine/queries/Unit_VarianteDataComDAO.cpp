/*
 * Finds the variants of a system or trade name in the database and answers what is linked to them.
 * The public methods are mostly thin: they hand a join text and its keys to the helpers in the
 * unnamed namespace, which build the SQL, bind the placeholders in text order and turn rows into
 * objects. The list readers add a second query for variants that have configurations and end with
 * a sort by code value. For single variants, flags and id arrays a failure looks the same as
 * finding nothing, while a list tells them apart: nil against empty.
 */
#include "engine/queries/Unit_VarianteDataComDAO.h"

#include "engine/queries/LecturaDataCom.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/OrdenacionRapida.h"

#include <vector>

namespace korvex {

namespace {

constexpr int32_t kFirmware = 1;
// Values of TDB211.FLD05, which decides how porRango compares: 1 as 32-bit numbers, 2 as text. A
// range of another kind matches nothing.
constexpr int32_t kRangoNumerico = 1;
constexpr int32_t kRangoTexto = 2;

// Id, code, system id, kind, base flag, address string, range start, range length.
const QString kColumnasVariante = QStringLiteral(
    "TDB161.FLD01, TDB161.FLD02, TDB161.FLD04, TDB161.FLD05, TDB161.FLD06, TDB161.FLD07, TDB161.FLD10, "
    "TDB161.FLD11");

// Columns are read by position, so kColumnasVariante and these indexes must change together;
// listaVariante appends its own columns behind them as 8 and 9. Without conRango the two range
// fields are not filled, although the query selects them.
TVarianteDataComPtr leerVariante(const TLecturaDataCom& q, bool conRango)
{
    auto v = std::make_shared<TVarianteDataCom>(q.entero(0), QString());
    v->setCodigo(q.descifrado(1).toLatin1());
    v->setIdSistema(q.entero(2));
    v->setTipo(q.entero(3));
    v->setCheckBase(q.booleano(4));
    v->setCadenaDirecciones(q.descifrado(5).toLatin1());
    if (conRango) {
        v->setPosicionInicioRango(q.entero(6));
        v->setLongitudRango(q.entero(7));
    }
    return v;
}

// union_ must supply the last joins and a WHERE with one placeholder, because the text goes on
// with AND. That placeholder comes first in the statement, hence the binding order clave, tipo,
// valor. If several variants share the value, the lowest id wins through the ORDER BY.
TVarianteDataComPtr porValor(const QString& union_, const QString& valor, int32_t tipo, int32_t clave)
{
    try {
        TLecturaDataCom q(QStringLiteral("SELECT ") + kColumnasVariante +
                          QStringLiteral(" FROM TDB161 INNER JOIN TDB165 ON TDB161.FLD01 = TDB165.FLD02 ") +
                          union_ +
                          QStringLiteral(" AND TDB161.FLD05 = ? AND TDB165.FLD03 = ? ORDER BY TDB161.FLD01"));
        q.conEntero(clave).conEntero(tipo).conTextoCifrado(valor).ejecutar();
        return q.siguiente() ? leerVariante(q, false) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

// Both join texts end in a WHERE whose placeholder is the key, so users append conditions with AND
// and bind the key first.
const QString kPorSistema =
    QStringLiteral("INNER JOIN TDB28 ON TDB28.FLD01 = TDB161.FLD04 WHERE TDB28.FLD03 = ?");
const QString kPorDenComercial =
    QStringLiteral("INNER JOIN TDB212 ON TDB212.FLD02 = TDB161.FLD01 WHERE TDB212.FLD03 = ?");

// Works in three passes: read the candidates, attach the ranges of each, then compare. The compare
// loop does not stop at a match, and candidates come in id order: if variants 3 and 8 both match,
// 8 is returned.
TVarianteDataComPtr porRango(const QString& union_, const QString& valor, int32_t tipo, int32_t clave)
{
    try {
        TLecturaDataCom q(QStringLiteral("SELECT ") + kColumnasVariante + QStringLiteral(" FROM TDB161 ") +
                          union_ + QStringLiteral(" AND TDB161.FLD05 = ? ORDER BY TDB161.FLD01"));
        q.conEntero(clave).conEntero(tipo).ejecutar();
        std::vector<TVarianteDataComPtr> candidatos;
        while (q.siguiente())
            candidatos.push_back(leerVariante(q, true));
        for (const auto& c : candidatos) {
            TLecturaDataCom r(QStringLiteral("SELECT TDB211.FLD01, TDB211.FLD03, TDB211.FLD04, TDB211.FLD05 "
                                             "FROM TDB211 WHERE TDB211.FLD02 = ? ORDER BY TDB211.FLD01"));
            r.conEntero(c->getId()).ejecutar();
            auto rangos = std::make_shared<TLista>();
            while (r.siguiente()) {
                auto rango = std::make_shared<TRangoVarianteDataCom>(r.entero(0), QByteArray());
                rango->setRangoInicial(r.descifrado(1).toLatin1());
                rango->setRangoFinal(r.descifrado(2).toLatin1());
                rango->setTipoRango(r.entero(3));
                rangos->setElemento(rango);
            }
            // Set even when no range row was found, since the compare loop below dereferences
            // getRangos() without a check.
            c->setRangos(rangos);
        }

        TVarianteDataComPtr resultado;
        for (const auto& c : candidatos) {
            QString t = valor;
            // Position and length both -1 mean that the whole value is compared; otherwise only a
            // part of it is.
            const bool corta = !(c->getPosicionInicioRango() == -1 && c->getLongitudRango() == -1);
            if (corta) {
                // The sum is made in 64 bits so that large stored numbers cannot overflow. With
                // position 2 and length 3, a value of 6 characters passes (5 is not above 6) and
                // its characters 2 to 4 are compared; a value of 4 characters is too short and the
                // candidate is skipped.
                if (int64_t(c->getPosicionInicioRango()) + c->getLongitudRango() > valor.size())
                    continue;
                t = TVarianteDataComDAO::getSubcadenaRango(valor, c->getPosicionInicioRango(),
                                                           c->getLongitudRango());
            }
            const TLista& rangos = *c->getRangos();
            for (int32_t i = 0; i < rangos.numElementos(); ++i) {
                const auto rango = rangos.getElemento<TRangoVarianteDataCom>(i);
                const QString inicio = QString::fromLatin1(rango->getRangoInicial());
                const QString fin = QString::fromLatin1(rango->getRangoFinal());
                if (rango->getTipoRango() == kRangoNumerico) {
                    // The bounds are converted before the value is tested, so a bound that is not
                    // a number ends the whole search with nil through the catch, even if an
                    // earlier candidate had matched.
                    const int32_t desde = textoAEntero32(inicio);
                    const int32_t hasta = textoAEntero32(fin);
                    int32_t n = 0;
                    // A value that is not a number ends this candidate only: its remaining ranges
                    // are not tried, but the next candidate is.
                    if (!esEntero32(t, n))
                        break;
                    if (desde <= n && n <= hasta) {
                        resultado = c;
                        break;
                    }
                } else if (rango->getTipoRango() == kRangoTexto) {
                    // Both bounds are inclusive and compared by character code, not by amount:
                    // "10" lies between "1" and "2" here, while as a number it would not.
                    if (QString::compare(inicio, t, Qt::CaseSensitive) <= 0 &&
                        QString::compare(t, fin, Qt::CaseSensitive) <= 0) {
                        resultado = c;
                        break;
                    }
                }
            }
        }
        return resultado;
    } catch (...) {
        return nullptr;
    }
}

// uniones: the trade-name joins, or empty for the system form (then idDenComercial is not used).
TListaPtr listaVariante(const QString& uniones, int32_t refSistema, int32_t idDenComercial)
{
    try {
        // The inner join on TDB154 brings the name in the bound language, so a variant without a
        // name row in that language is not listed. The left join keeps variants without
        // configurations, whose count is then 0.
        TLecturaDataCom q(QStringLiteral("SELECT ") + kColumnasVariante +
                          QStringLiteral(", TDB154.FLD02, COUNT(TDB233.FLD01) FROM TDB161 "
                                         "INNER JOIN TDB28 ON TDB161.FLD04 = TDB28.FLD01 "
                                         "INNER JOIN TDB154 ON TDB161.FLD03 = TDB154.FLD03 ") +
                          uniones +
                          QStringLiteral("LEFT JOIN TDB233 ON TDB233.FLD02 = TDB161.FLD01 "
                                         "WHERE TDB28.FLD03 = ? AND TDB154.FLD04 = ? ") +
                          (uniones.isEmpty() ? QString() : QStringLiteral("AND TDB212.FLD03 = ? ")) +
                          QStringLiteral("GROUP BY ") + kColumnasVariante +
                          QStringLiteral(", TDB154.FLD02 ORDER BY TDB161.FLD01"));
        // Bindings follow the text: system, language, then the trade name, whose condition exists
        // only when uniones is not empty. The test below must stay the same as the one in the SQL.
        q.conEntero(refSistema).conIdioma();
        if (!uniones.isEmpty())
            q.conEntero(idDenComercial);
        q.ejecutar();
        auto resultado = std::make_shared<TLista>();
        std::vector<TVarianteDataComPtr> variantes;
        while (q.siguiente()) {
            auto v = leerVariante(q, true);
            v->setNombre(q.descifrado(8));
            // The sort at the end works on this number, so it must be set before. As numbers, code
            // 9 comes before 10; text order would reverse them.
            v->setCodigoInt(textoAEntero64(QString::fromLatin1(v->getCodigo())));
            v->setNumConfig(q.entero(9));
            variantes.push_back(v);
        }
        for (const auto& v : variantes) {
            if (v->getNumConfig() > 0) {
                TIntArray ids = TVarianteDataComDAO::getIdsConfiguracionEsquema(v->getId());
                // Trims the ids so that they never outnumber numConfig. The id query also joins
                // TDB95 and may give fewer; the array is not padded then.
                if (ids.size() > size_t(v->getNumConfig()))
                    ids.resize(size_t(v->getNumConfig()));
                v->setIdsConfiguracionEsquema(ids);
            }
            resultado->setElemento(v);
        }
        TVarianteDataComDAO::ordenarVariantesPorCodigo(*resultado);
        return resultado;
    } catch (...) {
        return nullptr;
    }
}

// The caller gives one value per placeholder, in the order they stand in the SQL. Rows read before
// a failure are dropped: the answer is then empty, not partial.
TIntArray enteros(const QString& sql, const QList<int32_t>& valores)
{
    try {
        TLecturaDataCom q(sql);
        q.conEnteros(valores).ejecutar();
        TIntArray r;
        r.reserve(size_t(q.filas()));
        while (q.siguiente())
            r.push_back(q.entero(0));
        return r;
    } catch (...) {
        return {};
    }
}

// Action codes of the system's actions linked to the variant bound at the second placeholder.
const QString kAccionesVariante = QStringLiteral(
    "SELECT DISTINCT TDB01.FLD03 FROM TDB01 INNER JOIN TDB14 ON TDB01.FLD01 = TDB14.FLD03 "
    "INNER JOIN TDB162 ON TDB162.FLD03 = TDB14.FLD01 WHERE TDB14.FLD02 = ? AND TDB162.FLD02 = ?");
// Measurement ids of the items linked to the variant bound at the placeholder.
const QString kMedidasVariante = QStringLiteral("SELECT TDB141.FLD03 FROM TDB141 INNER JOIN TDB163 ON "
                                                "TDB163.FLD03 = TDB141.FLD01 WHERE TDB163.FLD02 = ?");

} // namespace

TVarianteDataComPtr TVarianteDataComDAO::getVarianteByValorSistema(const QString& valor, int32_t tipo,
                                                                   int32_t refSistema)
{
    return porValor(kPorSistema, valor, tipo, refSistema);
}

TVarianteDataComPtr TVarianteDataComDAO::getVarianteByValorDenComercial(const QString& valor, int32_t tipo,
                                                                        int32_t idDenComercial)
{
    return porValor(kPorDenComercial, valor, tipo, idDenComercial);
}

TVarianteDataComPtr TVarianteDataComDAO::getVarianteByRangoSistema(const QString& valor, int32_t tipo,
                                                                   int32_t refSistema)
{
    return porRango(kPorSistema, valor, tipo, refSistema);
}

TVarianteDataComPtr TVarianteDataComDAO::getVarianteByRangoDenComercial(const QString& valor, int32_t tipo,
                                                                        int32_t idDenComercial)
{
    return porRango(kPorDenComercial, valor, tipo, idDenComercial);
}

// A negative position counts as 0 without shortening the length: ("ABCDE", -2, 3) gives "ABC". The
// length is tested first because QString::mid takes -1 as "up to the end".
QString TVarianteDataComDAO::getSubcadenaRango(const QString& valor, int32_t posicion, int32_t longitud)
{
    if (longitud <= 0)
        return QString();
    const qsizetype desde = posicion < 0 ? 0 : posicion;
    if (desde >= valor.size())
        return QString();
    return valor.mid(desde, longitud);
}

TListaPtr TVarianteDataComDAO::getVariantesByRefSistema(int32_t refSistema)
{
    return listaVariante(QString(), refSistema, 0);
}

// The two ids arrive in the opposite order to the one listaVariante takes. The join text must end
// in a space, as LEFT JOIN follows it directly.
TListaPtr TVarianteDataComDAO::getVariantesDenComercial(int32_t idDenComercial, int32_t refSistema)
{
    return listaVariante(QStringLiteral("INNER JOIN TDB212 ON TDB212.FLD02 = TDB161.FLD01 "
                                "INNER JOIN TDB46 ON TDB46.FLD01 = TDB212.FLD03 "),
                 refSistema, idDenComercial);
}

// If several variants carry the base flag, the one with the lowest id is returned, without its
// range fields.
TVarianteDataComPtr TVarianteDataComDAO::getVarianteBase(int32_t refSistema)
{
    try {
        TLecturaDataCom q(QStringLiteral("SELECT ") + kColumnasVariante + QStringLiteral(" FROM TDB161 ") +
                          kPorSistema + QStringLiteral(" AND TDB161.FLD06 <> 0 ORDER BY TDB161.FLD01"));
        q.conEntero(refSistema).ejecutar();
        return q.siguiente() ? leerVariante(q, false) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

bool TVarianteDataComDAO::tieneVarianteBase(int32_t refSistema)
{
    try {
        TLecturaDataCom q(QStringLiteral("SELECT TDB161.FLD01 FROM TDB161 ") + kPorSistema +
                          QStringLiteral(" AND TDB161.FLD06 <> 0 LIMIT 1"));
        return q.conEntero(refSistema).ejecutar().siguiente();
    } catch (...) {
        return false;
    }
}

bool TVarianteDataComDAO::tieneVariantesFW(int32_t refSistema)
{
    try {
        TLecturaDataCom q(QStringLiteral("SELECT TDB161.FLD01 FROM TDB161 ") + kPorSistema +
                          QStringLiteral(" AND TDB161.FLD05 = ? LIMIT 1"));
        return q.conEntero(refSistema).conEntero(kFirmware).ejecutar().siguiente();
    } catch (...) {
        return false;
    }
}

TIntArray TVarianteDataComDAO::getAccionesDeVariantes(int32_t refSistema, int32_t idVariante)
{
    return enteros(kAccionesVariante, {refSistema, idVariante});
}

// Intersects by action code: the inner query filters the outer one. Each copy of the query has its
// own system and variant placeholders, so the system is bound twice.
TIntArray TVarianteDataComDAO::getAccionesDeVariantesTipo4(int32_t refSistema, int32_t idVarianteFW,
                                                           int32_t idVarianteCont)
{
    return enteros(kAccionesVariante + QStringLiteral(" AND TDB01.FLD03 IN (") + kAccionesVariante +
                       QStringLiteral(")"),
                   {refSistema, idVarianteFW, refSistema, idVarianteCont});
}

// Nests the same query three deep. With codes 5, 7, 9 for the first variant, 7, 9 for the second
// and 9 for the third, only 9 remains.
TIntArray TVarianteDataComDAO::getAccionesDeVariantesTipo8(int32_t refSistema, int32_t idVarianteFW,
                                                           int32_t idVarianteCont, int32_t idVarianteEdicion)
{
    return enteros(kAccionesVariante + QStringLiteral(" AND TDB01.FLD03 IN (") + kAccionesVariante +
                       QStringLiteral(" AND TDB01.FLD03 IN (") + kAccionesVariante + QStringLiteral("))"),
                   {refSistema, idVarianteFW, refSistema, idVarianteCont, refSistema, idVarianteEdicion});
}

// The system is not used here nor in the two forms below: the links in TDB163 are looked up by
// variant alone.
TIntArray TVarianteDataComDAO::getMedidasDeVariantes(int32_t, int32_t idVariante)
{
    return enteros(QStringLiteral("SELECT DISTINCT TDB141.FLD03 FROM TDB141 INNER JOIN TDB163 "
                                  "ON TDB163.FLD03 = TDB141.FLD01 WHERE TDB163.FLD02 = ?"),
                   {idVariante});
}

// IN only filters the outer rows, so repeats come from the first variant: measurements 4, 4, 6
// there and 4 in the second give 4, 4.
TIntArray TVarianteDataComDAO::getMedidasDeVariantesTipo4(int32_t, int32_t idVarianteFW,
                                                          int32_t idVarianteCont)
{
    return enteros(kMedidasVariante + QStringLiteral(" AND TDB141.FLD03 IN (") + kMedidasVariante +
                       QStringLiteral(")"),
                   {idVarianteFW, idVarianteCont});
}

TIntArray TVarianteDataComDAO::getMedidasDeVariantesTipo8(int32_t, int32_t idVarianteFW,
                                                          int32_t idVarianteCont, int32_t idVarianteEdicion)
{
    return enteros(kMedidasVariante + QStringLiteral(" AND TDB141.FLD03 IN (") + kMedidasVariante +
                       QStringLiteral(" AND TDB141.FLD03 IN (") + kMedidasVariante + QStringLiteral("))"),
                   {idVarianteFW, idVarianteCont, idVarianteEdicion});
}

// The order is that of the link rows in TDB233, which decides what listaVariante keeps when it
// trims.
TIntArray TVarianteDataComDAO::getIdsConfiguracionEsquema(int32_t idVariante)
{
    return enteros(
        QStringLiteral("SELECT TDB95.FLD04 FROM TDB95 INNER JOIN TDB233 ON TDB233.FLD03 = TDB95.FLD01 "
                       "WHERE TDB233.FLD02 = ? ORDER BY TDB233.FLD01"),
        {idVariante});
}

// Sorts a copy of the pointers and writes it back only once the sort is complete, so an element
// that is not a variant throws with the list still unchanged. The caller must have set codigoInt.
void TVarianteDataComDAO::ordenarVariantesPorCodigo(TLista& listaVariante)
{
    std::vector<TObjectPtr> a;
    a.reserve(size_t(listaVariante.numElementos()));
    for (int32_t i = 0; i < listaVariante.numElementos(); ++i)
        a.push_back(listaVariante.getElemento(i));
    detail::ordenarTodo(a, [](const TObjectPtr& o) -> int64_t {
        const auto v = TLista::comoClase<TVarianteDataCom>(o);
        if (!v)
            throw EKorvex("not a variant");
        return v->getCodigoInt();
    });
    for (int32_t i = 0; i < listaVariante.numElementos(); ++i)
        listaVariante.setObjeto(i, a[size_t(i)]);
}

// With "# of #" and the values 2 and 5 the result is "2 of 5". The search restarts at the
// beginning each time, so a "#" inside an inserted value is taken by the next one. With too few
// values the remaining "#" stay.
QString TVarianteDataComDAO::sustituirVariables(const QString& texto, const QStringList& valores)
{
    QString r = texto;
    for (const QString& v : valores) {
        const qsizetype i = r.indexOf(QLatin1Char('#'));
        if (i < 0)
            break; // values left over are dropped
        r.replace(i, 1, v);
    }
    return r;
}

// As empty fields vanish, an index in the result is not a column number: "a||b" gives a and b,
// with b at index 1.
QStringList TVarianteDataComDAO::separarCampos(const QString& texto)
{
    return texto.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

} // namespace korvex
