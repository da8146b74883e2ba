/*
 * Reads the faults behind a typed diagnosis code and returns them as fault objects. One read
 * builds the list from the diagnosis code; a second, made only when a failure-mode code was typed,
 * adds no elements but writes its result onto the faults already listed. Both share one FROM and
 * WHERE text, so their first three bound values keep the same order. Exceptions stop here and
 * become false or null.
 */
#include "techinfo/data/Unit_ErrorDiagnosisDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"
#include "foundation/types/ErrorDiagnosis.h"
#include "foundation/types/OpcionError.h"

#include <QVariant>

#include <exception>

namespace korvex {

namespace {

// The fault rows of a typed code of the trade name, with the component's name in the language (trade
// name, enciphered code and language bound in that order).
const QString kFallosCodigo = QStringLiteral(
    "FROM TDB117 INNER JOIN TDB147 ON TDB117.FLD01 = TDB147.FLD03 INNER JOIN TDB59 ON TDB117.FLD05 = TDB59.FLD03 "
    "WHERE TDB147.FLD02 = ? AND TDB147.FLD04 = ? AND TDB59.FLD04 = ?");

TOpcionErrorPtr opcionFallo(int32_t id, const QString& etiqueta)
{
    auto o = std::make_shared<TOpcionError>(id);
    o->agregarEtiqueta(etiqueta);
    return o;
}

} // namespace

bool TErrorDiagnosisDAO::existeErroresDiagnosis(int32_t idDenComercial)
{
    try {
        // One row is enough to answer, so the read is limited to one and the callback only records
        // that it ran.
        TConsultaReferencia q(QStringLiteral("SELECT 1 FROM TDB147 WHERE TDB147.FLD02 = ? LIMIT 1"));
        q.conEntero(idDenComercial);
        bool fila = false;
        q.recorrer([&] { fila = true; });
        return fila;
    } catch (const std::exception&) {
        return false;
    }
}

TListaPtr TErrorDiagnosisDAO::obtenerErroresDiagnosis(int32_t idDenComercial, const QString& codDiagnosisManual,
                                                      const QString& codFMI, int32_t ntipoComponente)
{
    try {
        const int32_t idioma = TConsultaReferencia::idiomaActual();
        auto lista = std::make_shared<TLista>();
        {
            QString sql = QStringLiteral("SELECT TDB117.FLD03, TDB117.FLD08, TDB117.FLD05, TDB59.FLD02, TDB117.FLD14 ") +
                          kFallosCodigo;
            // Values are bound by position: the three that kFallosCodigo expects come first, and
            // the kind is appended only together with its own placeholder.
            QList<QVariant> valores{idDenComercial, TConsultaReferencia::cifrar(codDiagnosisManual), idioma};
            // Kind 0 is a real filter, so only a negative number means no filter. A given kind
            // takes precedence over the failure-mode exclusion: with kind 6 the failure-mode rows
            // themselves are listed.
            if (ntipoComponente >= 0) {
                sql += QStringLiteral(" AND TDB117.FLD08 = ?");
                valores.append(ntipoComponente);
            } else if (!codFMI.isEmpty()) {
                sql += QStringLiteral(" AND TDB117.FLD08 <> 6");
            }
            sql += QStringLiteral(" ORDER BY TDB117.FLD01");
            TConsultaReferencia q(sql);
            q.conValores(valores);
            q.recorrer([&] {
                auto e = std::make_shared<TErrorDiagnosis>();
                e->setComponente(opcionFallo(q.entero(2), q.descifrado(3, true)));
                e->setNTipoDeComponente(q.entero(1));
                e->setTipoDeComponente(q.descifrado(0, true));
                e->setLargaDuracion(q.booleano(4));
                lista->setElemento(e);
            });
        }
        if (!codFMI.isEmpty()) {
            // This select leaves out the kind column, so positions after 0 are one lower than in
            // the first read: component id 1, name 2, flag 3.
            TConsultaReferencia q(QStringLiteral("SELECT TDB117.FLD03, TDB117.FLD05, TDB59.FLD02, TDB117.FLD14 ") +
                                  kFallosCodigo + QStringLiteral(" AND TDB117.FLD08 = 6 ORDER BY TDB117.FLD01"));
            q.conValores({idDenComercial, TConsultaReferencia::cifrar(codFMI), idioma});
            bool primera = true;
            q.recorrer([&] {
                // Only the row with the lowest TDB117.FLD01 counts; later matches are passed over.
                if (!primera)
                    return;
                primera = false;
                const int32_t idModo = q.entero(1);
                const QString nombreModo = q.descifrado(2, true);
                const QString textoModo = q.descifrado(0, true);
                const bool larga = q.booleano(3);
                for (int32_t i = 0; i < lista->numElementos(); ++i) {
                    auto e = lista->getElemento<TErrorDiagnosis>(i);
                    e->setTipo(opcionFallo(idModo, nombreModo));
                    e->setFMI(textoModo);
                    // Replaces the flag from the fault's own row. Without a matching failure-mode
                    // row the callback never runs and that flag stays.
                    e->setLargaDuracion(larga);
                }
            });
        }
        return lista;
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace korvex
