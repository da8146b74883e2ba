// Stateless reads of the reference database for the settings hub: languages and their names, version
// and content values, the hardware family of a VCI serial number. Each read runs one statement with
// bound values through the database module; texts are deciphered right after reading.
#pragma once

#include "foundation/types/Lista.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace korvex {

class TConfiguracionDAO {
public:
    // True when TDB47 has the language; false when not or when the read fails.
    static bool existeIdioma(int32_t id);
    // The first language of TDB47 (lowest id); -1 when the table is empty.
    static int32_t obtenerPrimerIdioma();
    // The deciphered folder text of a language; empty when none or when the read fails.
    static QString obtenerIdiomaPorId(int32_t id);
    static QString obtenerCodigoIdiomaPorId(int32_t id);
    // The languages named in language idIdiomaNombres: new TIdioma entries (id, deciphered name with the
    // sub-language terms applied, deciphered folder text as path), ordered by language id.
    static TListaPtr obtenerIdiomas(int32_t idIdiomaNombres);
    // TDB142 row 5, left-padded with "0" to at least three characters ("000" when there is no row).
    static QString obtenerVersionProducto();
    // TDB142 row 12 as an integer; -1 when there is no row or its text is empty or not a number.
    static int32_t obtenerVersionBDReferencia();
    // The values of TDB142 as the keys of a list without objects.
    static TListaPtr obtenerListaContenido();

    // Hardware version name of a VCI serial number (its last nine characters); empty when none.
    static QString obtenerFamiliaHW(const QString& sn);
    // Family id and name of a serial number (all but its first character); -1 / empty when none.
    static int32_t obtenerIdFamiliaHW(const QString& sn);
    static QString obtenerNombreFamiliaHW(const QString& sn);

    // The database cipher as these reads use it.
    static QString cifrar(const QString& texto);
    static QString descifrar(const QString& texto, bool filtro);

    // Expert-mode set of a content version (TDB143): its ids (empty when none or on failure), whether
    // it is a new-style list, its count (-1 when none or on failure).
    static std::vector<int32_t> obtenerModoExpertoArray(int32_t versionContenido);
    static bool esModoExpertoNuevoArray(int32_t versionContenido);
    static int32_t obtenerNumeroModosExpertos(int32_t versionContenido);
    // The deciphered value of a basic-data attribute of a software project (TDB206); empty when none.
    static QString obtenerDatoBasico(const QString& atributo, int32_t proyecto);
};

} // namespace korvex
