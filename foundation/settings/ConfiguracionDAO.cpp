/*
 * Reads languages, version values and the hardware families of serial numbers from the reference
 * database. Each public read runs one SELECT through consultaBDConfiguracion and takes the first
 * row or walks them all; the serial-number reads share rangoSerie, which finds the TDB67 range
 * around a number. Names and folder texts pass through descifrar before they are returned. Reads
 * with a catch block turn any exception into their empty, false or -1 result, while
 * obtenerPrimerIdioma, obtenerIdiomas, obtenerVersionProducto and obtenerListaContenido let it
 * reach the caller.
 */
#include "foundation/settings/ConfiguracionDAO.h"

#include "foundation/database/DataModule_BD.h"
#include "foundation/types/EKorvex.h"
#include "foundation/template/PlantillaXML.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/cipher/Unit_Encriptacion.h"

namespace korvex {

namespace {

TConsultaBDPtr consultaBDConfiguracion(const QString& sql, const TParametrosBD& parametros = {})
{
    return TDataModule_BD::instalado().realizar_ConsultaBD(sql, parametros);
}

// Serial-number bound of the TDB67 ranges: a text that is not a whole number matches no row.
bool numeroSerie(const QString& texto, qlonglong* valor)
{
    bool ok = false;
    const qlonglong v = texto.trimmed().toLongLong(&ok);
    if (ok)
        *valor = v;
    // On failure *valor keeps what it held, so the caller must test the result before using it.
    return ok && !texto.trimmed().isEmpty();
}

// Matches the rows whose range FLD02 to FLD03 includes the number, both ends counted: "000012345"
// is bound twice as 12345. Where ranges overlap, the lowest FLD01 comes first. The result is null
// for a text that is no number, so callers test the pointer before eof(). columnas and join go
// into the SQL unbound and must stay fixed texts.
TConsultaBDPtr rangoSerie(const QString& columnas, const QString& join, const QString& s)
{
    qlonglong valor = 0;
    if (!numeroSerie(s, &valor))
        return nullptr;
    return consultaBDConfiguracion(QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM TDB67") + join +
                          QStringLiteral(" WHERE TDB67.FLD02 <= ? AND TDB67.FLD03 >= ? ORDER BY TDB67.FLD01"),
                      {valor, valor});
}

} // namespace

QString TConfiguracionDAO::cifrar(const QString& texto)
{
    return encriptacion().encriptarBBDD(texto);
}

QString TConfiguracionDAO::descifrar(const QString& texto, bool filtro)
{
    return encriptacion().desencriptarBBDD(texto, filtro);
}

bool TConfiguracionDAO::existeIdioma(int32_t id)
{
    // A failed read also answers false, so the caller can't tell it from a missing language.
    try {
        const TConsultaBDPtr q = consultaBDConfiguracion(QStringLiteral("SELECT FLD01 FROM TDB47 WHERE FLD01 = ?"), {id});
        return !q->eof();
    } catch (...) {
        return false;
    }
}

int32_t TConfiguracionDAO::obtenerPrimerIdioma()
{
    const TConsultaBDPtr q = consultaBDConfiguracion(QStringLiteral("SELECT FLD01 FROM TDB47 ORDER BY FLD01"));
    return q->eof() ? -1 : q->asInteger(0);
}

QString TConfiguracionDAO::obtenerIdiomaPorId(int32_t id)
{
    try {
        const TConsultaBDPtr q = consultaBDConfiguracion(QStringLiteral("SELECT FLD03 FROM TDB47 WHERE FLD01 = ?"), {id});
        return q->eof() ? QString() : descifrar(q->asString(0), false);
    } catch (...) {
        return QString();
    }
}

QString TConfiguracionDAO::obtenerCodigoIdiomaPorId(int32_t id)
{
    return obtenerIdiomaPorId(id);
}

TListaPtr TConfiguracionDAO::obtenerIdiomas(int32_t idIdiomaNombres)
{
    const TConsultaBDPtr q = consultaBDConfiguracion(
        QStringLiteral("SELECT DISTINCT TDB114.FLD02, TDB114.FLD03, TDB47.FLD03 FROM TDB114, TDB47 "
                       "WHERE TDB114.FLD03 = TDB47.FLD01 AND TDB114.FLD04 = ? ORDER BY TDB114.FLD03"),
        {idIdiomaNombres});
    auto lista = std::make_shared<TLista>();
    for (; !q->eof(); q->next()) {
        // Column 0 is the name, 1 the language id and 2 the folder text; the join leaves out names
        // whose language has no row in TDB47.
        auto idioma = std::make_shared<TIdioma>(q->asInteger(1), descifrar(q->asString(0), true));
        idioma->setPath(descifrar(q->asString(2), true));
        lista->setElemento(idioma);
    }
    return lista;
}

QString TConfiguracionDAO::obtenerVersionProducto()
{
    const TConsultaBDPtr q =
        consultaBDConfiguracion(QStringLiteral("SELECT TDB142.FLD02 FROM TDB142 WHERE TDB142.FLD01 = 5"));
    QString valor = q->eof() ? QString() : q->asString(0);
    // Pads on the left only: "7" becomes "007", while "1234" stays as it is.
    while (valor.size() < 3)
        valor.prepend(QLatin1Char('0'));
    return valor;
}

int32_t TConfiguracionDAO::obtenerVersionBDReferencia()
{
    try {
        const TConsultaBDPtr q = consultaBDConfiguracion(QStringLiteral("SELECT FLD02 FROM TDB142 WHERE FLD01 = 12"));
        if (q->eof())
            return -1;
        bool ok = false;
        const int32_t v = q->asString(0).trimmed().toInt(&ok);
        return ok ? v : -1;
    } catch (...) {
        return -1;
    }
}

TListaPtr TConfiguracionDAO::obtenerListaContenido()
{
    const TConsultaBDPtr q = consultaBDConfiguracion(QStringLiteral("SELECT FLD02 FROM TDB142 ORDER BY FLD01"));
    auto lista = std::make_shared<TLista>();
    // Only the order of FLD01 survives in the list; the row number itself is not kept.
    for (; !q->eof(); q->next())
        lista->setElemento(q->asString(0), nullptr);
    return lista;
}

QString TConfiguracionDAO::obtenerFamiliaHW(const QString& sn)
{
    try {
        const TConsultaBDPtr q =
            rangoSerie(QStringLiteral("TDB132.FLD03"),
                       QStringLiteral(" JOIN TDB132 ON TDB67.FLD05 = TDB132.FLD01"), sn.right(9));
        return (!q || q->eof()) ? QString() : descifrar(q->asString(0), false);
    } catch (...) {
        return QString();
    }
}

int32_t TConfiguracionDAO::obtenerIdFamiliaHW(const QString& sn)
{
    try {
        const TConsultaBDPtr q = rangoSerie(QStringLiteral("TDB67.FLD04"), QString(), sn.mid(1));
        return (!q || q->eof()) ? -1 : q->asInteger(0);
    } catch (...) {
        return -1;
    }
}

QString TConfiguracionDAO::obtenerNombreFamiliaHW(const QString& sn)
{
    try {
        const TConsultaBDPtr q = rangoSerie(QStringLiteral("TDB67.FLD06"), QString(), sn.mid(1));
        return (!q || q->eof()) ? QString() : descifrar(q->asString(0), false);
    } catch (...) {
        return QString();
    }
}

} // namespace korvex
