// Variants of a system or of a trade name on the runtime road: the variant a value read from the control
// unit names (by equality or by value ranges), the variant lists sorted by code value, the base variant,
// the actions and measurements linked to one variant or to a combination, and two text helpers of the
// step readers (filling "#" placeholders, splitting a text at "|").
//
// Stateless: every operation is static. Failures are caught inside: the readers answer nil, an empty array
// or false, and nothing is logged.
#pragma once

#include "engine/entities/VarianteDataCom.h"

#include "foundation/types/Lista.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korvex {

class TVarianteDataComDAO {
public:
    // The first variant of the kind whose identification value equals `valor` (compared enciphered).
    static TVarianteDataComPtr getVarianteByValorSistema(const QString& valor, int32_t tipo,
                                                         int32_t refSistema);
    static TVarianteDataComPtr getVarianteByValorDenComercial(const QString& valor, int32_t tipo,
                                                              int32_t idDenComercial);
    // The last candidate of the kind whose value ranges hold `valor` (or the part of it the candidate
    // compares); nil when none matches or a numeric bound is not a number.
    static TVarianteDataComPtr getVarianteByRangoSistema(const QString& valor, int32_t tipo,
                                                         int32_t refSistema);
    static TVarianteDataComPtr getVarianteByRangoDenComercial(const QString& valor, int32_t tipo,
                                                              int32_t idDenComercial);
    // `longitud` characters of `valor` from the 0-based `posicion` (fewer when the text ends first).
    static QString getSubcadenaRango(const QString& valor, int32_t posicion, int32_t longitud);

    // Variant lists with names, code values and configuration ids, sorted by code value; nil on failure
    // (a code that is not a whole number included).
    static TListaPtr getVariantesByRefSistema(int32_t refSistema);
    static TListaPtr getVariantesDenComercial(int32_t idDenComercial, int32_t refSistema);

    static TVarianteDataComPtr getVarianteBase(int32_t refSistema);
    static bool tieneVarianteBase(int32_t refSistema);
    static bool tieneVariantesFW(int32_t refSistema);

    // Action codes of the system linked to one variant, to both of two, or to all three.
    static TIntArray getAccionesDeVariantes(int32_t refSistema, int32_t idVariante);
    static TIntArray getAccionesDeVariantesTipo4(int32_t refSistema, int32_t idVarianteFW,
                                                 int32_t idVarianteCont);
    static TIntArray getAccionesDeVariantesTipo8(int32_t refSistema, int32_t idVarianteFW,
                                                 int32_t idVarianteCont, int32_t idVarianteEdicion);
    // Measurement ids linked likewise (the two- and three-variant forms keep repeats).
    static TIntArray getMedidasDeVariantes(int32_t refSistema, int32_t idVariante);
    static TIntArray getMedidasDeVariantesTipo4(int32_t refSistema, int32_t idVarianteFW,
                                                int32_t idVarianteCont);
    static TIntArray getMedidasDeVariantesTipo8(int32_t refSistema, int32_t idVarianteFW,
                                                int32_t idVarianteCont, int32_t idVarianteEdicion);
    static TIntArray getIdsConfiguracionEsquema(int32_t idVariante);

    // Sorts the variants ascending by codigoInt (64-bit); the list keys stay where they were.
    static void ordenarVariantesPorCodigo(TLista& lista);

    // Each value in turn replaces the first "#" still in the text.
    static QString sustituirVariables(const QString& texto, const QStringList& valores);
    // The fields between "|" characters, empty fields left out.
    static QStringList separarCampos(const QString& texto);
};

} // namespace korvex
