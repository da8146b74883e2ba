/*
 * Compares firmware version texts, turns a string of unit flags into positions in a candidate
 * list, and maps a screen to its help number. The functions work on their arguments and a constant
 * table alone, so they keep no state between calls and need no calling order. The version
 * comparison tries its rules from the closest match to the loosest, and the first that applies
 * decides. The unit choice walks the table group by group, and that order becomes the order of the
 * result.
 */
#include "host/adapter/CalculosVCI.h"

#include "foundation/types/EKorvex.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace korvex {

// --- Firmware versions.

namespace {

// Characters n..m (from 1), as far as the text has them.
QString trozo(const QString& t, qsizetype n, qsizetype longitud)
{
    // mid shortens or empties the piece when the text ends early and does not fail, so two texts
    // that both lack a position compare as equal there.
    return t.mid(n - 1, longitud);
}

int32_t digito(const QString& t, qsizetype n)
{
    // isDigit also accepts digits of other scripts; the upper limit '9' keeps them out, since the
    // subtraction below would give a wrong number.
    if (n > t.size() || !t.at(n - 1).isDigit() || t.at(n - 1).unicode() > '9')
        throw EKorvex(QStringLiteral("The version \"%1\" has no digit at position %2").arg(t).arg(n));
    return t.at(n - 1).unicode() - '0';
}

int32_t numero(const QString& t, qsizetype n, qsizetype m)
{
    bool ok = false;
    const int32_t r = trozo(t, n, m - n + 1).toInt(&ok);
    // The length is tested too, because a shortened piece can still parse: "7" read at positions 1
    // to 2 would pass as 7.
    if (!ok || t.size() < m)
        throw EKorvex(QStringLiteral("The version \"%1\" has no number at positions %2 to %3").arg(t).arg(n).arg(m));
    return r;
}

bool caracterEs(const QString& t, qsizetype n, QChar c)
{
    return n <= t.size() && t.at(n - 1) == c;
}

} // namespace

// Each rule relies on the earlier ones not having matched, so their order must stay.
int32_t comparaVersionesVCI(const QString& T, const QString& V, bool vl8, const std::function<bool()>& armIgual)
{
    // An exception among the codes: "-6" asks for an update with 0, while "-33" below comes back
    // as -33.
    if (V == QLatin1String("-6"))
        return 0;
    if (V.startsWith(QLatin1Char('-'))) {
        bool ok = false;
        const int32_t codigo = V.toInt(&ok);
        if (!ok)
            throw EKorvex(QStringLiteral("The version \"%1\" is no error code").arg(V));
        return codigo;
    }
    // The condition covers the whole "or": 4 without "VL8", or with it when armIgual is set and
    // true. An empty armIgual on "VL8" gives 0.
    if (V == T)
        return !vl8 || (armIgual && armIgual()) ? 4 : 0;
    const bool cinco = trozo(V, 1, 5) == trozo(T, 1, 5);
    if (cinco && V.size() != T.size())
        return V.size() < T.size() ? 3 : 0;
    // Both texts have the same length here. Positions 11 and 12 decide first, then 8 and 9: with
    // "05" in T and "06" in V at 11, the result is 3.
    if (cinco && T.size() > 6 && V.size() > 6) {
        if (trozo(T, 11, 2) == trozo(V, 11, 2))
            return trozo(T, 8, 2) <= trozo(V, 8, 2) ? 3 : 0;
        return trozo(T, 11, 2) < trozo(V, 11, 2) ? 3 : 0;
    }
    // For example, T "01.23" and V "01.25" share "01.2", and 5 >= 3 gives 3; exchanged, they give
    // 0. A 'b' at position 6 in only one text decides before the digit does.
    if (trozo(V, 1, 4) == trozo(T, 1, 4)) {
        const QChar b(u'b');
        const bool tB = caracterEs(T, 6, b);
        const bool vB = caracterEs(V, 6, b);
        if (!tB && vB)
            return 0;
        if (tB && !vB)
            return 3;
        return digito(V, 5) >= digito(T, 5) ? 3 : 0;
    }
    if (trozo(V, 1, 2) == trozo(T, 1, 2)) {
        const int32_t v = digito(V, 4);
        const int32_t t = digito(T, 4);
        if (v < t)
            return 0;
        return v == t + 1 ? 1 : 2;
    }
    const int32_t v = numero(V, 1, 2);
    const int32_t t = numero(T, 1, 2);
    if (v < t)
        return 0;
    // T "01.3" and V "02.1" give 1; T "01.2" and V "02.1" give 2, as does a jump of two in the
    // first number.
    return v == t + 1 && caracterEs(V, 4, u'1') && caracterEs(T, 4, u'3') ? 1 : 2;
}

// --- Unit sequence.

namespace {

// One step of a flag: every candidate with one of the ids (one pass), or the first with the id.
struct PasoUnidad {
    bool todas;
    std::vector<int32_t> ids;
};

struct FlagUnidad {
    int32_t posicion;
    std::vector<PasoUnidad> pasos;
};

PasoUnidad todas(std::initializer_list<int32_t> ids)
{
    return {true, ids};
}

// One step for each id, so the order of the ids, not that of the candidates, sets the order of the
// result.
std::vector<PasoUnidad> primeras(std::initializer_list<int32_t> ids)
{
    std::vector<PasoUnidad> r;
    for (int32_t id : ids)
        r.push_back({false, {id}});
    return r;
}

// The seven groups, each with its flags in position order.
const std::vector<std::vector<FlagUnidad>>& gruposUnidades()
{
    static const std::vector<std::vector<FlagUnidad>> g = {
        {{2, {todas({43, 44, 45})}}, {3, {todas({22, 104, 122})}}, {4, {todas({25, 43, 122})}}},
        {{6, primeras({29})}, {7, primeras({31})}},
        {{9, {todas({33, 46, 47}), {false, {155}}}}, {10, {todas({34, 35, 36}), {false, {129}}}}},
        {{12, {todas({37, 48, 196}), {false, {103}}}}, {13, {todas({38, 39, 42}), {false, {125}}}}},
        {{15, primeras({52, 197, 155})}, {16, primeras({120, 135, 129})}},
        {{18, primeras({111, 83})}, {19, primeras({137, 123})}},
        {{21, primeras({79})}, {22, primeras({121})}},
    };
    return g;
}

} // namespace

// At most one flag counts in a group, the first one set. With "0100011" and the ids 29, 44, 43,
// flag 2 picks positions 1 and 2, flag 6 picks 0, and flag 7 is ignored: the result is 1, 2, 0.
std::vector<size_t> unidadesElegidas(const QString& secuencia, const std::vector<int32_t>& idsCandidatos)
{
    if (secuencia.isEmpty())
        throw EKorvex(QStringLiteral("The unit sequence is empty"));
    std::vector<size_t> r;
    for (const std::vector<FlagUnidad>& grupo : gruposUnidades()) {
        const auto flag = std::find_if(grupo.begin(), grupo.end(), [&](const FlagUnidad& f) {
            return f.posicion <= secuencia.size() && secuencia.at(f.posicion - 1) == QLatin1Char('1');
        });
        if (flag == grupo.end())
            continue;
        for (const PasoUnidad& paso : flag->pasos) {
            for (size_t i = 0; i < idsCandidatos.size(); ++i) {
                if (std::find(paso.ids.begin(), paso.ids.end(), idsCandidatos[i]) == paso.ids.end())
                    continue;
                r.push_back(i);
                // Leaves only the candidate loop; the flag's next step still runs.
                if (!paso.todas)
                    break;
            }
        }
    }
    return r;
}

// --- Help context.

uint8_t contextoAyuda(TFrameActual frame, int32_t tipoVehiculo, bool nafta)
{
    if (frame == SELECCIONMANUALNAFTA)
        return tipoVehiculo == 1 ? 57 : tipoVehiculo == 4 ? 25 : 26;
    if (frame == SELECCION && nafta && tipoVehiculo == 2)
        return 49;
    return static_cast<uint8_t>(frame);
}

} // namespace korvex
