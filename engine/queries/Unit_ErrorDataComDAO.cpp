/*
 * Gives sub-error names and builds the fault list of the demo mode. Demo faults are the TDB117
 * rows of a system whose FLD13 is not 0; they become records of the same kind with fixed values in
 * the fields that no column supplies. Each method handles its own exceptions.
 */
#include "engine/queries/Unit_ErrorDataComDAO.h"

#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "engine/queries/LecturaDataCom.h"

namespace korvex {

namespace {

constexpr int32_t kParesInformacionDemo = 5;

} // namespace

QString TErrorDataComDAO::getNombreErrorRP1210ByCodigo(int32_t codigoSubError)
{
    try {
        TLecturaDataCom q(
            QStringLiteral("SELECT TDB174.FLD03 FROM TDB174 WHERE TDB174.FLD02 = ? ORDER BY TDB174.FLD01"));
        q.conEntero(codigoSubError).ejecutar();
        return q.siguiente() ? q.descifrado(0) : QString();
    } catch (...) {
        return QString();
    }
}

// Looks at TDB117 alone and stops at the first row. A marked fault without a usable text counts
// here, although the inner join of getErroresAsignadosModoDemo leaves it out.
bool TErrorDataComDAO::tieneAsignadosErroresModoDemo(int32_t idSistema)
{
    try {
        TLecturaDataCom q(QStringLiteral(
            "SELECT TDB117.FLD01 FROM TDB117 WHERE TDB117.FLD02 = ? AND TDB117.FLD13 <> 0 LIMIT 1"));
        return q.conEntero(idSistema).ejecutar().siguiente();
    } catch (...) {
        return false;
    }
}

TListaPtr TErrorDataComDAO::getErroresAsignadosModoDemo(int32_t idSistema)
{
    try {
        TLecturaDataCom q(QStringLiteral(
            "SELECT TDB117.FLD03, TDB154.FLD02, TDB117.FLD08, TDB117.FLD10, TDB117.FLD14 FROM TDB117 "
            "INNER JOIN TDB154 ON TDB117.FLD09 = TDB154.FLD03 WHERE TDB117.FLD02 = ? AND TDB117.FLD13 <> 0 "
            "AND (TDB154.FLD04 = ? OR TDB154.FLD04 IS NULL) ORDER BY TDB117.FLD01"));
        q.conEntero(idSistema).conIdioma().ejecutar();
        auto lista = std::make_shared<TLista>();
        int32_t n = 1;
        while (q.siguiente()) {
            auto e = std::make_shared<TErrorDiagnosis_DataCom>();
            const QString codigo = q.descifrado(0, false);
            const QString visible = q.descifrado(3, false);
            // The code in FLD10 is shown when it is not blank, otherwise the one in FLD03. FLD03
            // is also kept as the non-visible code, so the original code stays available in both
            // cases.
            e->setCodComponente(visible.trimmed().isEmpty() ? codigo : visible);
            e->setCodigoNoVisibleError(codigo);
            e->setTextoComponente(q.descifrado(1));
            e->setPresencia(1);
            e->setNumError(n++);
            e->setOcurrencia(1);
            e->setCodFMI(QString());
            e->setNTipoDeComponente(q.entero(2));
            e->setParesInformacion(kParesInformacionDemo);
            // The content, firmware and edition variants have no source in this query and are set
            // to -1.
            e->setIdVarianteContenido(-1);
            e->setIdVarianteFW(-1);
            e->setIdVarianteEdicion(-1);
            e->setDemo(true);
            e->setLargaDuracion(q.booleano(4));
            lista->setElemento(e);
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

} // namespace korvex
