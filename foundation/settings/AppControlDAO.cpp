/*
 * Runs the text queries on the installed database module and turns their rows into TAppControl
 * objects or a single message. Both list queries select the same six columns in the same order,
 * because one shared reader decodes them by position. Shown texts pass through the settings hub's
 * term replacement on the way out. Nothing is cached, so each call queries again.
 */
#include "foundation/settings/AppControlDAO.h"

#include "foundation/settings/ConfiguracionDAO.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/types/EKorvex.h"
#include "foundation/template/PlantillaXML.h"
#include "foundation/settings/Unit_Configuracion.h"

#include <algorithm>

namespace korvex {

namespace {

TConsultaBDPtr consultaBD(const QString& sql, const TParametrosBD& parametros)
{
    return TDataModule_BD::instalado().realizar_ConsultaBD(sql, parametros);
}

// Without a settings hub the text is returned unchanged, so reads do not depend on one existing.
QString conTerminos(const QString& texto)
{
    const TConfiguracion* hub = TConfiguracion::instancia();
    return hub ? hub->reemplazarTerminosSubIdioma(texto) : texto;
}

// A number column that does not hold a number makes the row unreadable.
int32_t entero(const TConsultaBD& q, int32_t campo)
{
    // The flag is tested rather than the number, since 0 is a legitimate value. The message counts
    // columns from one: campo 4 is reported as column 5.
    const QVariant v = q.valor(campo);
    bool ok = false;
    const int32_t n = v.toInt(&ok);
    if (!ok)
        throw EKorvex(QStringLiteral("Control text row with a non-numeric column %1").arg(campo + 1));
    return n;
}

// Columns 2 and 3 are stored enciphered and are deciphered here. No rows give an empty list, not
// null; one unreadable number abandons the whole list.
TListaPtr leerControles(const TConsultaBDPtr& q)
{
    auto lista = std::make_shared<TLista>();
    for (; !q->eof(); q->next()) {
        lista->setElemento(std::make_shared<TAppControl>(
            entero(*q, 0), entero(*q, 1), TConfiguracionDAO::descifrar(q->asString(2), false),
            TConfiguracionDAO::descifrar(q->asString(3), false), entero(*q, 4), conTerminos(q->asString(5))));
    }
    return lista;
}

} // namespace

TListaPtr TAppControlDAO::obtenerControles(int32_t disGrafico, int32_t idIdioma)
{
    return leerControles(consultaBD(
        QStringLiteral("SELECT TDB29.FLD01, TDB29.FLD02, TDB29.FLD03, TDB29.FLD04, TDB29.FLD05, TDB60.FLD02 "
                       "FROM TDB29, TDB60 WHERE TDB29.FLD02 = ? AND TDB29.FLD06 = TDB60.FLD03 AND "
                       "TDB60.FLD04 = ? ORDER BY TDB29.FLD01"),
        {disGrafico, idIdioma}));
}

QString TAppControlDAO::obtenerTextoMensaje(const QString& clave, int32_t idIdioma)
{
    // The key's index finds the slot: "+" keeps SQLite from walking the index of project 0, which holds
    // every message, and comparing each row's key.
    const TConsultaBDPtr q = consultaBD(
        QStringLiteral("SELECT TDB60.FLD02 FROM TDB29, TDB60 WHERE +TDB29.FLD02 = 0 AND TDB29.FLD04 = ? AND "
                       "TDB29.FLD06 = TDB60.FLD03 AND TDB60.FLD04 = ? ORDER BY TDB29.FLD01"),
        {TConfiguracionDAO::cifrar(clave), idIdioma});
    // If several slots share the key, the lowest TDB29.FLD01 wins.
    return q->eof() ? QString() : conTerminos(q->asString(0));
}

TListaPtr TAppControlDAO::obtenerControlesAyudaIcono(int32_t idIdioma)
{
    TListaPtr lista = leerControles(consultaBD(
        QStringLiteral("SELECT TDB29.FLD01, TDB29.FLD02, TDB29.FLD03, TDB29.FLD04, TDB29.FLD05, TDB60.FLD02 "
                       "FROM TDB29, TDB60 WHERE TDB29.FLD02 = 0 AND TDB29.FLD05 = 24 AND TDB29.FLD06 = "
                       "TDB60.FLD03 AND TDB60.FLD04 = ? ORDER BY TDB29.FLD01"),
        {idIdioma}));
    // Ordinal, case-sensitive order of the owner names (equal owners keep no particular order).
    std::vector<TObjectPtr> objetos;
    // The pointers are copied out first so that overwriting the list's positions below loses no
    // object.
    for (const TLista::Entrada& e : lista->entradas())
        objetos.push_back(e.objeto);
    // Uppercase sorts before lowercase, so "Zeta" precedes "alfa". The unchecked casts rely on
    // leerControles storing only TAppControl objects.
    std::stable_sort(objetos.begin(), objetos.end(), [](const TObjectPtr& a, const TObjectPtr& b) {
        return std::static_pointer_cast<TAppControl>(a)->getClase() <
               std::static_pointer_cast<TAppControl>(b)->getClase();
    });
    for (int32_t i = 0; i < static_cast<int32_t>(objetos.size()); ++i)
        lista->setObjeto(i, objetos[static_cast<size_t>(i)]);
    return lista;
}

} // namespace korvex
