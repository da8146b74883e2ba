/*
 * Finds the faults of a trade name by a typed code and, when an FMI code is given, adds that
 * code's failure mode to each fault found. Both queries share the same joins and first three
 * conditions, so their bound values start in the same order. The second query runs only if the
 * first found something.
 */
#include "engine/queries/Unit_DiagnosisManualDataComDao.h"

#include "engine/queries/LecturaDataCom.h"
#include "foundation/types/ErrorDiagnosis.h"
#include "foundation/types/OpcionError.h"

namespace korvex {

namespace {

constexpr int32_t kTipoFmiDiagnosisManual = 6;

// Ends inside the WHERE clause, so further conditions must begin with AND. Its three markers take
// the trade name, the enciphered code and the language, in that order.
const QString kUniones = QStringLiteral(" FROM TDB117 INNER JOIN TDB147 ON TDB117.FLD01 = TDB147.FLD03 INNER "
                                        "JOIN TDB154 ON TDB117.FLD09 = TDB154.FLD03 "
                                        "WHERE TDB147.FLD02 = ? AND TDB147.FLD04 = ? AND TDB154.FLD04 = ?");

TOpcionErrorPtr opcion(int32_t id, const QString& texto)
{
    auto o = std::make_shared<TOpcionError>(id);
    o->agregarEtiqueta(texto);
    return o;
}

} // namespace

TListaPtr TDiagnosisManualDataComDao::searchErrorDiagnosis(int32_t idDenComercial,
                                                           const QString& codDiagnosisManual,
                                                           int32_t NTipoComponente, const QString& codFMI)
{
    try {
        QString sql =
            QStringLiteral("SELECT TDB117.FLD03, TDB117.FLD08, TDB117.FLD05, TDB154.FLD02, TDB117.FLD14") +
            kUniones;
        // The type filter has three forms: type 2 keeps only type 2; type -1 with an FMI code
        // leaves out type 6; type -1 without one adds no condition.
        if (NTipoComponente >= 0)
            sql += QStringLiteral(" AND TDB117.FLD08 = ?");
        else if (!codFMI.isEmpty())
            sql += QStringLiteral(" AND TDB117.FLD08 <> ?");
        TLecturaDataCom q(sql + QStringLiteral(" ORDER BY TDB117.FLD01"));
        q.conEntero(idDenComercial).conTextoCifrado(codDiagnosisManual).conIdioma();
        // These branches must mirror the ones that built the SQL, or the number of values no
        // longer matches the number of markers.
        if (NTipoComponente >= 0)
            q.conEntero(NTipoComponente);
        else if (!codFMI.isEmpty())
            q.conEntero(kTipoFmiDiagnosisManual);
        q.ejecutar();
        auto lista = std::make_shared<TLista>();
        while (q.siguiente()) {
            auto e = std::make_shared<TErrorDiagnosis>();
            e->setComponente(opcion(q.entero(2), q.descifrado(3)));
            e->setNTipoDeComponente(q.entero(1));
            e->setTipoDeComponente(q.descifrado(0, false));
            e->setLargaDuracion(q.booleano(4));
            lista->setElemento(e);
        }
        // This also runs when a component type was given, since it depends only on the FMI code.
        // If that code has no record, the faults keep the values from the first query.
        if (!codFMI.isEmpty() && !lista->vacia()) {
            // The same failure mode for every record: read once.
            TLecturaDataCom f(
                QStringLiteral("SELECT TDB117.FLD03, TDB117.FLD05, TDB154.FLD02, TDB117.FLD14") + kUniones +
                QStringLiteral(" AND TDB117.FLD08 = ? ORDER BY TDB117.FLD01"));
            f.conEntero(idDenComercial).conTextoCifrado(codFMI).conIdioma().conEntero(kTipoFmiDiagnosisManual).ejecutar();
            if (f.siguiente()) {
                const int32_t idTipo = f.entero(1);
                const QString texto = f.descifrado(2);
                const QString fmi = f.descifrado(0, false);
                const bool larga = f.booleano(3);
                for (int32_t i = 0; i < lista->numElementos(); ++i) {
                    const auto e = lista->getElemento<TErrorDiagnosis>(i);
                    // A new option is made for each fault, so the faults do not share one object.
                    e->setTipo(opcion(idTipo, texto));
                    e->setFMI(fmi);
                    // Replaces the long-duration flag that the fault got from its own row.
                    e->setLargaDuracion(larga);
                }
            }
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

} // namespace korvex
