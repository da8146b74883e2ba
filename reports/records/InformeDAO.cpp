#include "reports/records/InformeDAO.h"

#include "reports/records/AccesoRegistros.h"
#include "reports/records/LineaInformeDAO.h"

namespace korvex {

int32_t TInformeDAO::insertarInformeSesion(TInforme& informe, int32_t idModelo)
{
    try {
        // The module runs the insert inside one hold of the user-database lock and answers the rowid of the
        // row it inserted on this thread's connection, so another thread's or process's row cannot be taken
        // for this one.
        const TEjecucionBD r = TDataModule_BD::instalado().realizar_InsercionBDMant(
            QStringLiteral("INSERT INTO TDB22 (FLD02) VALUES (?)"), {idModelo});
        if (!r || !r.ultimoId.isValid())
            return -1;
        bool ok = false;
        const int32_t id = int32_t(r.ultimoId.toLongLong(&ok));
        if (!ok)
            return -1;
        informe.setId(id);
        return 1;
    } catch (const std::exception&) {
        registros::avisarFallo("session report insert", "TDB22");
        return -1;
    }
}

int32_t TInformeDAO::obtenerIdInformeSesion()
{
    try {
        const TConsultaBDPtr q = registros::leer(registros::TSentencia("SELECT MAX(FLD01) FROM TDB22"));
        if (q->eof() || q->esNulo(0))
            return -1;
        return q->asInteger(0);
    } catch (const std::exception&) {
        registros::avisarFallo("session report id", "TDB22");
        return -1;
    }
}

void TInformeDAO::borrarInformesSesion()
{
    TLineaInformeDAO::borrarLineasInforme();
    try {
        TDataModule_BD::instalado().realizar_BorradoBDMant(QStringLiteral("DELETE FROM TDB22"));
    } catch (const std::exception&) {
        registros::avisarFallo("session report delete", "TDB22");
    }
}

} // namespace korvex
