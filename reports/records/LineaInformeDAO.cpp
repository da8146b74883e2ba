/*
 * Writes, reads back and clears the rows of TDB23, enciphering the values on the way in and
 * deciphering them on the way out. Insert and search must keep the same column order: type in
 * FLD03, values in FLD04 to FLD08.
 */
#include "reports/records/LineaInformeDAO.h"

#include "reports/records/AccesoRegistros.h"

namespace korvex {

namespace {
// Serves both as the fewest values a line must bring and as the last column index of the select,
// whose column 0 is the type.
constexpr int32_t kValoresLinea = 5;
}

TListaPtr TLineaInformeDAO::searchLineasInforme(int32_t idInforme)
{
    try {
        registros::TSentencia s("SELECT FLD03, FLD04, FLD05, FLD06, FLD07, FLD08 FROM TDB23");
        s.anadir(" WHERE FLD02 = ?", idInforme).anadir(" ORDER BY FLD01");
        const TConsultaBDPtr q = registros::leer(s);
        auto lista = std::make_shared<TLista>();
        lista->reservar(q->recordCount());
        for (; !q->eof(); q->next()) {
            auto linea = std::make_shared<TLineaInforme>();
            linea->setTipo(q->asInteger(0));
            QStringList& v = *linea->getValores();
            // The blob holds UTF-8 bytes, so it becomes text before it is deciphered; the other
            // four are text columns.
            v << registros::descifrar(QString::fromUtf8(q->asBlob(1)));
            for (int32_t c = 2; c <= kValoresLinea; ++c)
                v << registros::descifrar(q->asString(c));
            lista->setElemento(linea);
        }
        return lista;
    } catch (const std::exception&) {
        registros::avisarFallo("session report lines", "TDB23");
        return nullptr;
    }
}

int32_t TLineaInformeDAO::insertarLineaInforme(const TLineaInforme& linea, int32_t idInforme)
{
    const TStringsPtr valores = linea.getValores();
    // Checked first so that every at(k) below stays in range; values after the fifth are not
    // stored.
    if (!valores || valores->size() < kValoresLinea)
        return -1;
    try {
        // The parameters follow the column list: report id, type, blob, then the four texts.
        TParametrosBD p{idInforme, linea.getTipo(), registros::cifrar(valores->at(0)).toUtf8()};
        for (int32_t k = 1; k < kValoresLinea; ++k)
            p << registros::cifrar(valores->at(k));
        const TEjecucionBD r = TDataModule_BD::instalado().realizar_InsercionBDMant(
            QStringLiteral("INSERT INTO TDB23 (FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            p);
        return r ? 1 : -1;
    } catch (const std::exception&) {
        registros::avisarFallo("session report line insert", "TDB23");
        return -1;
    }
}

void TLineaInformeDAO::borrarLineasInforme()
{
    try {
        TDataModule_BD::instalado().realizar_BorradoBDMant(QStringLiteral("DELETE FROM TDB23"));
    } catch (const std::exception&) {
        registros::avisarFallo("session report lines delete", "TDB23");
    }
}

} // namespace korvex
