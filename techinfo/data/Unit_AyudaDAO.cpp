/*
 * Runs the help statements of the reference database and turns their rows into helps, lines and
 * pictures. Most readers hand a constant statement, its values and its column positions to
 * leerAyuda, while pictures go through leerImagenes, which calls back into obtenerAyuda for a
 * picture's own help. The fault and step helps build their lines themselves. The values of each
 * statement must be bound in the order in which its placeholders stand in the text. The local
 * helpers let exceptions pass, and the public routines turn them into null or false.
 */
#include "techinfo/data/Unit_AyudaDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"
#include "foundation/types/ImagenInfo.h"
#include "techinfo/data/HipervinculoSintoma.h"
#include "techinfo/data/LineaAyuda.h"
#include "techinfo/data/Unit_ComponenteDAO.h"
#include "techinfo/data/VariantesFallo.h"

#include <QList>

namespace korvex {

namespace {

// The paragraph joins of a help composition: its paragraphs' types and their texts in the language.
const QString kParrafos = QStringLiteral("INNER JOIN TDB129 ON TDB128.FLD03 = TDB129.FLD01 "
                                         "INNER JOIN TDB72 ON TDB129.FLD01 = TDB72.FLD03 AND TDB72.FLD04 = ? ");

// Built at start-up from kParrafos, which must therefore stay defined above it in this file. The
// fragment brings the first placeholder, so the language is bound before the help id.
const QString kSqlAyuda = QStringLiteral("SELECT TDB72.FLD02, TDB129.FLD03 FROM TDB128 ") + kParrafos +
                          QStringLiteral("WHERE TDB128.FLD02 = ? ORDER BY TDB128.FLD04");
// The placeholders stand the other way round here: the text id comes first, then the language.
const QString kSqlAyudaTexto = QStringLiteral("SELECT TDB72.FLD02, TDB129.FLD03 FROM TDB72 "
                                              "INNER JOIN TDB129 ON TDB129.FLD01 = TDB72.FLD03 "
                                              "WHERE TDB72.FLD03 = ? AND TDB72.FLD04 = ?");
// The paragraph id is selected first so that leerAyuda can take the help's id from column 0; text
// and type move to columns 1 and 2. Bound as language, action, model.
const QString kSqlAyudaModelo = QStringLiteral("SELECT TDB72.FLD03, TDB72.FLD02, TDB129.FLD03 FROM TDB116 "
                                               "INNER JOIN TDB128 ON TDB116.FLD04 = TDB128.FLD02 ") +
                                kParrafos +
                                QStringLiteral("WHERE TDB116.FLD02 = ? AND TDB116.FLD03 = ? ORDER BY TDB128.FLD04");
// Same column layout as kSqlAyudaModelo, so both can be read with the same positions; bound as
// language, action.
const QString kSqlAyudaAccion = QStringLiteral("SELECT TDB72.FLD03, TDB72.FLD02, TDB129.FLD03 FROM TDB14 "
                                               "INNER JOIN TDB128 ON TDB14.FLD05 = TDB128.FLD02 ") +
                                kParrafos + QStringLiteral("WHERE TDB14.FLD01 = ? ORDER BY TDB128.FLD04");
// The existence checks: the paragraphs in the language without their types, and the pictures.
const QString kSqlExisteModelo = QStringLiteral(
    "SELECT TDB72.FLD03 FROM TDB116 INNER JOIN TDB128 ON TDB116.FLD04 = TDB128.FLD02 "
    "INNER JOIN TDB72 ON TDB128.FLD03 = TDB72.FLD03 AND TDB72.FLD04 = ? "
    "WHERE TDB116.FLD02 = ? AND TDB116.FLD03 = ? LIMIT 1");
// Joins the texts directly to the composition, leaving out TDB129, because the check needs no
// paragraph type.
const QString kSqlExisteAccion = QStringLiteral(
    "SELECT TDB72.FLD03 FROM TDB14 INNER JOIN TDB128 ON TDB14.FLD05 = TDB128.FLD02 "
    "INNER JOIN TDB72 ON TDB128.FLD03 = TDB72.FLD03 AND TDB72.FLD04 = ? WHERE TDB14.FLD01 = ? LIMIT 1");
// Column 3 is the composition row id that obtenerAyudaPaso stores in each line and compares with
// the links.
const QString kSqlAyudaPaso = QStringLiteral("SELECT TDB128.FLD02, TDB72.FLD02, TDB129.FLD03, TDB128.FLD01 "
                                             "FROM TDB128 ") +
                              kParrafos + QStringLiteral("WHERE TDB128.FLD02 = ? ORDER BY TDB128.FLD04");

// leerImagenes reads these by position: 0 for the signature, 1 for the path, 2 for the help id.
const QString kColumnasImagen = QStringLiteral("SELECT TDB86.FLD01, TDB86.FLD03, TDB86.FLD04 ");
const QString kSqlImagenesMedida = kColumnasImagen +
                                   QStringLiteral("FROM TDB216 INNER JOIN TDB86 ON TDB216.FLD03 = TDB86.FLD01 "
                                                  "WHERE TDB216.FLD02 = ? ORDER BY TDB216.FLD04");
// Serves both leerImagenes and the existence check, which is why the action id is its only
// placeholder.
const QString kSqlImagenesAccion = kColumnasImagen +
                                   QStringLiteral("FROM TDB115 INNER JOIN TDB86 ON TDB115.FLD03 = TDB86.FLD01 "
                                                  "WHERE TDB115.FLD02 = ?");

// A help of the lines of `sql` (bound with `valores`), the id taken from column `columnaId` of the first
// row or, with -1, `id`; none without rows.
TAyudaPtr leerAyuda(const QString& sql, const QList<int32_t>& valores, int32_t id, int columnaId, int texto,
                    int tipo)
{
    TConsultaReferencia q(sql);
    q.conEnteros(valores);
    TAyudaPtr ayuda;
    q.recorrer([&] {
        // The help is created by the first row, so a statement without rows gives null and not an
        // empty help. Later rows add lines but do not change the id.
        if (!ayuda)
            ayuda = std::make_shared<TAyuda>(columnaId >= 0 ? q.entero(columnaId) : id);
        ayuda->getLineas()->setElemento(std::make_shared<TLineaAyuda>(q.entero(tipo), q.descifrado(texto, true)));
    });
    return ayuda;
}

// Stops at the first row. A failing query throws from here, and the caller's catch turns that into
// false.
bool hayFila(const QString& sql, const QList<int32_t>& valores)
{
    TConsultaReferencia q(sql);
    q.conEnteros(valores);
    q.ejecutar();
    return q.siguiente();
}

// The pictures of `sql`, then the helps of those that name one (after the picture query is done).
TListaPtr leerImagenes(const QString& sql, int32_t id)
{
    auto lista = std::make_shared<TLista>();
    {
        // The inner block ends the picture query before the loop below starts one help query per
        // picture.
        TConsultaReferencia q(sql);
        q.conEntero(id);
        q.recorrer([&] {
            auto imagen = std::make_shared<TImagenInfo>(q.descifrado(1));
            // A picture with id 42 gets the signature "DM42".
            imagen->setFirma(QStringLiteral("DM") + QString::number(q.entero(0)));
            imagen->setIdAyuda(q.entero(2));
            lista->setElemento(imagen);
        });
    }
    for (int32_t i = 0; i < lista->numElementos(); ++i) {
        const auto imagen = lista->getElemento<TImagenInfo>(i);
        // An id of 0 or less names no help. obtenerAyuda reads lines only, so a picture's help
        // brings no further pictures, and if it fails it answers null while the picture stays in
        // the list.
        if (imagen->getIdAyuda() > 0)
            imagen->setAyudaImagen(TAyudaDAO::obtenerAyuda(imagen->getIdAyuda()));
    }
    return lista;
}

} // namespace

TAyudaPtr TAyudaDAO::obtenerAyuda(int32_t idAyuda)
{
    try {
        // The -1 tells leerAyuda to use idAyuda as the id, since this statement selects no id
        // column; 0 and 1 are the text and type columns.
        return leerAyuda(kSqlAyuda, {TConsultaReferencia::idiomaActual(), idAyuda}, idAyuda, -1, 0, 1);
    } catch (...) {
        return nullptr;
    }
}

TAyudaPtr TAyudaDAO::obtenerAyudaConImagenes(int32_t idAyuda, int32_t idMedida)
{
    try {
        TAyudaPtr ayuda = leerAyuda(kSqlAyuda, {TConsultaReferencia::idiomaActual(), idAyuda}, idAyuda, -1, 0, 1);
        // Pictures are read only for a help that has lines. An exception in this read reaches the
        // catch below, so the lines already read are dropped too and the result is null.
        if (ayuda)
            ayuda->setImagenes(leerImagenes(kSqlImagenesMedida, idMedida));
        return ayuda;
    } catch (...) {
        return nullptr;
    }
}

TAyudaPtr TAyudaDAO::obtenerAyudaTexto(int32_t idTexto)
{
    try {
        // Text id before language, as kSqlAyudaTexto needs.
        return leerAyuda(kSqlAyudaTexto, {idTexto, TConsultaReferencia::idiomaActual()}, idTexto, -1, 0, 1);
    } catch (...) {
        return nullptr;
    }
}

TAyudaPtr TAyudaDAO::obtenerAyudaSistemaModelo(int32_t idModelo, int32_t idSistemaAccion)
{
    try {
        // The bound order is action then model, the reverse of the parameters. A single
        // model-specific paragraph is enough to end here, without the general help.
        if (TAyudaPtr modelo = leerAyuda(kSqlAyudaModelo, {TConsultaReferencia::idiomaActual(), idSistemaAccion, idModelo}, 0, 0, 1, 2))
            return modelo;
        TAyudaPtr general = leerAyuda(kSqlAyudaAccion, {TConsultaReferencia::idiomaActual(), idSistemaAccion}, 0, 0, 1, 2);
        // An action with pictures but no general paragraphs gives null here, although
        // existeAyudaSistemaModelo answers true for it; obtenerImagenesSistema still returns those
        // pictures.
        if (general)
            general->setImagenes(leerImagenes(kSqlImagenesAccion, idSistemaAccion));
        return general;
    } catch (...) {
        return nullptr;
    }
}

bool TAyudaDAO::existeAyudaSistemaModelo(int32_t idModelo, int32_t idSistemaAccion)
{
    try {
        // Each further query runs only when the one before it found no row.
        return hayFila(kSqlExisteModelo, {TConsultaReferencia::idiomaActual(), idSistemaAccion, idModelo}) ||
               hayFila(kSqlExisteAccion, {TConsultaReferencia::idiomaActual(), idSistemaAccion}) ||
               hayFila(kSqlImagenesAccion, {idSistemaAccion});
    } catch (...) {
        return false;
    }
}

TAyudaPtr TAyudaDAO::obtenerAyudaError(int32_t idSistema, int32_t tipoError, const QString& codigo,
                                       const QString& fmi, int32_t idVarianteA, int32_t idVarianteB,
                                       int32_t idVarianteC)
{
    try {
        // Created before the first query, so a fault without rows still gives a help object.
        auto ayuda = std::make_shared<TAyuda>(-1);
        // Appends the lines of one kind and text to the shared help; it runs once for the code
        // and, where it applies, once more for the FMI.
        const auto leer = [&](int32_t tipo, const QString& texto, bool conSalto) {
            QList<int32_t> variantes;
            // Fills `variantes` with the values for the placeholders in the returned joins. The
            // joins stand before the WHERE, so these values are bound first.
            const QString joins = joinsVariantesFallo({idVarianteA, idVarianteB, idVarianteC}, variantes);
            TConsultaReferencia q(QStringLiteral("SELECT TDB72.FLD02, TDB129.FLD03 FROM TDB117 "
                                                 "INNER JOIN TDB131 ON TDB117.FLD06 = TDB131.FLD02 "
                                                 "INNER JOIN TDB129 ON TDB131.FLD03 = TDB129.FLD01 "
                                                 "INNER JOIN TDB72 ON TDB129.FLD01 = TDB72.FLD03 ") +
                                  joins +
                                  QStringLiteral("WHERE TDB72.FLD04 = ? AND TDB117.FLD02 = ? AND TDB117.FLD08 = ? "
                                                 "AND TDB117.FLD03 = ? ORDER BY TDB131.FLD04"));
            // The language follows the variants here, unlike in the kParrafos statements. The code
            // is compared in ciphered form.
            q.conEnteros(variantes).conIdioma().conEntero(idSistema).conEntero(tipo).conTextoCifrado(texto);
            bool primera = true;
            q.recorrer([&] {
                // The break goes in only with the first row, so an FMI without lines leaves no
                // trailing break. Two code lines and one FMI line give four lines in all.
                if (primera && conSalto)
                    ayuda->getLineas()->setElemento(std::make_shared<TLineaAyuda>(0, QStringLiteral("\r\n")));
                primera = false;
                ayuda->getLineas()->setElemento(
                    std::make_shared<TLineaAyuda>(q.entero(1), q.descifrado(0, true)));
            });
        };
        leer(tipoError, codigo, false);
        // The FMI's rows are stored under kind 6, with the FMI in the column that otherwise holds
        // the code.
        if (tipoError != 7 && !fmi.isEmpty())
            leer(6, fmi, true);
        return ayuda;
    } catch (...) {
        return nullptr;
    }
}

bool TAyudaDAO::existeAyudaError(int32_t idSistema, int32_t idModelo, int32_t tipoError, const QString& codigo,
                                 const QString& fmi, int32_t idVarianteA, int32_t idVarianteB, int32_t idVarianteC)
{
    try {
        QList<int32_t> variantes;
        const QString joins = joinsVariantesFallo({idVarianteA, idVarianteB, idVarianteC}, variantes);
        // Decides both the text of the statement and the values bound to it: after the variants
        // there are four placeholders with an FMI and three without. Both uses must stay in step.
        const bool conFmi = tipoError != 7 && !fmi.isEmpty();
        TConsultaReferencia q(QStringLiteral("SELECT TDB117.FLD06 FROM TDB117 ") + joins +
                              QStringLiteral("WHERE TDB117.FLD02 = ? AND ((TDB117.FLD08 = ? AND TDB117.FLD03 = ?)") +
                              (conFmi ? QStringLiteral(" OR (TDB117.FLD08 = 6 AND TDB117.FLD03 = ?))")
                                      : QStringLiteral(")")));
        q.conEnteros(variantes).conEntero(idSistema).conEntero(tipoError).conTextoCifrado(codigo);
        if (conFmi)
            q.conTextoCifrado(fmi);
        q.ejecutar();
        // No row, or a first row with an id of 0 or less, does not settle the answer; control goes
        // on to the component check at the end.
        if (q.siguiente() && q.entero(0) > 0)
            return true;
    } catch (...) {
        // A failure ends with false at once, without the component check.
        return false;
    }
    // This check takes two variant ids, so idVarianteC counts for the help rows only.
    return TComponenteDAO::existeComponentesError(idSistema, idModelo, tipoError, codigo, fmi, idVarianteA,
                                                  idVarianteB);
}

TAyudaPtr TAyudaDAO::obtenerAyudaPaso(int32_t idAyuda, int32_t idPaso, const TListaPtr& hipervinculos)
{
    try {
        // Works in two passes: the lines are read first, then the links are matched in memory once
        // the query has ended.
        TAyudaPtr ayuda;
        {
            TConsultaReferencia q(kSqlAyudaPaso);
            q.conIdioma().conEntero(idAyuda);
            q.recorrer([&] {
                if (!ayuda)
                    ayuda = std::make_shared<TAyuda>(q.entero(0));
                auto linea = std::make_shared<TLineaAyuda>(q.entero(2), q.descifrado(1, true));
                linea->setId(q.entero(3));
                ayuda->getLineas()->setElemento(linea);
            });
        }
        // Without a link list the lines are returned unlinked; that is not a failure.
        if (!ayuda || !hipervinculos)
            return ayuda;
        const TListaPtr lineas = ayuda->getLineas();
        for (int32_t i = 0; i < lineas->numElementos(); ++i) {
            const auto linea = lineas->getElemento<TLineaAyuda>(i);
            for (int32_t j = 0; j < hipervinculos->numElementos(); ++j) {
                const auto h = hipervinculos->getElemento<THipervinculoSintoma>(j);
                // Both ids must match. With idPaso 12, a link from step 12 naming row 340 goes to
                // the line with id 340, while a link from step 13 naming the same row is passed
                // over.
                if (h && h->getIdPasoOrigen() == idPaso && h->getidLineaAyuda() == linea->getId()) {
                    linea->setHipervinculoSintoma(h);
                    break;
                }
            }
        }
        return ayuda;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TAyudaDAO::obtenerImagenesAyuda(int32_t idMedida)
{
    try {
        // No pictures gives an empty list, so null stands for a failure only.
        return leerImagenes(kSqlImagenesMedida, idMedida);
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TAyudaDAO::obtenerImagenesSistema(int32_t idSistemaAccion)
{
    try {
        return leerImagenes(kSqlImagenesAccion, idSistemaAccion);
    } catch (...) {
        return nullptr;
    }
}

} // namespace korvex
