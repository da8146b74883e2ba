/*
 * Reads the variants of a system and orders them by the numeric value of their code. Every variant
 * query starts with kColumnasVariante and kFrom, which fix the column positions leerVariante
 * relies on and leave out variants without a name row. The list path goes through variantes, which
 * also sets codigoInt and sorts, while the single-variant path goes through primera and does
 * neither. Exceptions in the queries become nullptr, or false in the existence check.
 */
#include "catalogue/queries/Unit_VarianteDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/OrdenacionRapida.h"

#include <vector>

namespace korvex {

namespace {

// Variant id, name, code, address string, parent id.
const QString kColumnasVariante =
    QStringLiteral("SELECT TDB161.FLD01, TDB154.FLD02, TDB161.FLD02, TDB161.FLD07, TDB161.FLD08 ");
const QString kFrom = QStringLiteral("FROM TDB161 INNER JOIN TDB154 ON TDB161.FLD03 = TDB154.FLD03 ");

// Values of TDB161.FLD05 that separate the two kinds of variant.
constexpr int32_t kFirmware = 1;
constexpr int32_t kContenido = 2;

// Variant texts are deciphered with the sub-language term filter.
TVariantePtr leerVariante(const TConsultaReferencia& q)
{
    auto v = std::make_shared<TVariante>(q.entero(0), q.descifrado(1, true));
    v->setCodigo(q.descifrado(2, true));
    v->setCadenaDirecciones(q.descifrado(3, true));
    v->setIdVariantePadre(q.entero(4));
    return v;
}

// Base 10 is fixed, so "010" is 10 and "0x10" throws. A number beyond the signed 64-bit range
// throws too, so a code is never cut short.
int64_t codigoEntero(const QString& codigo)
{
    bool ok = false;
    const qlonglong n = codigo.toLongLong(&ok, 10);
    if (!ok)
        throw EKorvex(QStringLiteral("variant code \"%1\" is not a whole number").arg(codigo));
    return n;
}

// Runs a bound query and takes its first row; the callers order by variant id, so the lowest
// matching id wins.
TVariantePtr primera(TConsultaReferencia& q)
{
    q.ejecutar();
    if (!q.siguiente())
        return nullptr;
    return leerVariante(q);
}

TListaPtr variantes(int32_t idSistema, int32_t tipo)
{
    try {
        TConsultaReferencia q(
            kColumnasVariante + kFrom +
            QStringLiteral("WHERE TDB161.FLD04 = ? AND TDB161.FLD05 = ? AND TDB154.FLD04 = ? "
                           "ORDER BY TDB161.FLD01"));
        q.conEntero(idSistema).conEntero(tipo).conIdioma();
        q.ejecutar();
        auto lista = std::make_shared<TLista>();
        while (q.siguiente()) {
            TVariantePtr v = leerVariante(q);
            // The sort below reads codigoInt, so it must be set on every variant first. One code
            // that is not a number throws and makes the whole list nullptr.
            v->setCodigoInt(codigoEntero(v->getCodigo()));
            lista->setElemento(v);
        }
        // The code is stored enciphered, so SQL cannot sort by its value. Sorting the numbers puts
        // 9 before 10, where text order would do the opposite.
        TVarianteDAO::ordenarVariantesPorCodigo(*lista);
        return lista;
    } catch (...) {
        return nullptr;
    }
}

} // namespace

TVariantePtr TVarianteDAO::getVarianteDefecto(int32_t idSistema)
{
    try {
        TConsultaReferencia q(
            kColumnasVariante + kFrom +
            QStringLiteral("WHERE TDB161.FLD04 = ? AND TDB161.FLD06 <> 0 AND TDB154.FLD04 = ? "
                           "ORDER BY TDB161.FLD01"));
        q.conEntero(idSistema).conIdioma();
        return primera(q);
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TVarianteDAO::getVariantesContenido(int32_t idSistema)
{
    return variantes(idSistema, kContenido);
}

TListaPtr TVarianteDAO::getVariantesFirmware(int32_t idSistema)
{
    return variantes(idSistema, kFirmware);
}

bool TVarianteDAO::existenVariantesFirmware(int32_t idSistema)
{
    try {
        TConsultaReferencia q(QStringLiteral(
            "SELECT TDB161.FLD01 FROM TDB161 WHERE TDB161.FLD04 = ? AND TDB161.FLD05 = ? LIMIT 1"));
        q.conEntero(idSistema).conEntero(kFirmware);
        q.ejecutar();
        return q.siguiente();
    } catch (...) {
        return false;
    }
}

TVariantePtr TVarianteDAO::getVarianteByIdentificacion(const QString& identificacion, int32_t idSistema)
{
    try {
        // The identification is compared in its enciphered form, as every search value of the reference
        // database.
        TConsultaReferencia q(
            kColumnasVariante + kFrom +
            QStringLiteral("INNER JOIN TDB165 ON TDB161.FLD01 = TDB165.FLD02 "
                           "WHERE TDB161.FLD04 = ? AND TDB154.FLD04 = ? AND TDB165.FLD03 = ? "
                           "ORDER BY TDB161.FLD01"));
        // Binding follows the marks: system, language, then the identification.
        q.conEntero(idSistema).conIdioma().conTextoCifrado(identificacion);
        return primera(q);
    } catch (...) {
        return nullptr;
    }
}

void TVarianteDAO::ordenarVariantesPorCodigo(TLista& lista)
{
    if (lista.vacia())
        return;
    // Sorting works on a copy and the list is written only afterwards, so an exception during the
    // sort leaves the list as it was.
    std::vector<TObjectPtr> a;
    a.reserve(static_cast<size_t>(lista.numElementos()));
    for (int32_t i = 0; i < lista.numElementos(); ++i)
        a.push_back(lista.getElemento(i));
    detail::ordenarTodo(a, [](const TObjectPtr& o) -> int64_t {
        const auto v = TLista::comoClase<TVariante>(o);
        // An element that is not a TVariante throws. A direct caller of the sort receives that
        // exception, while variantes turns it into nullptr.
        if (!v)
            throw EKorvex("not a variant");
        return v->getCodigoInt();
    });
    for (int32_t i = 0; i < lista.numElementos(); ++i)
        lista.setObjeto(i, a[static_cast<size_t>(i)]);
}

} // namespace korvex
