/*
 * Defines the column block of a system row and copies it into a TSistema. A statement puts
 * columnasSistema into its SELECT list, and leerSistema and agrupacion then read by offset from
 * the block's first column. The list and the offsets must therefore change together.
 */
#include "catalogue/queries/LectorSistema.h"

namespace korvex::lector {

const QString& columnasSistema()
{
    // The order is the contract with leerSistema: offset 0 is FLD03, offset 11 is FLD16 and offset
    // 31, the last, is FLD22. A column inserted in the middle would shift every later field
    // without any error.
    static const QString columnas = QStringLiteral("TDB28.FLD03, TDB28.FLD04, TDB28.FLD05, TDB28.FLD06, "
                                                   "TDB28.FLD07, TDB28.FLD08, TDB28.FLD10, TDB28.FLD11, "
                                                   "TDB28.FLD12, TDB28.FLD13, TDB28.FLD14, TDB28.FLD16, "
                                                   "TDB28.FLD20, TDB28.FLD23, TDB28.FLD24, TDB28.FLD25, "
                                                   "TDB28.FLD26, TDB28.FLD27, TDB28.FLD28, TDB28.FLD29, "
                                                   "TDB28.FLD30, TDB28.FLD31, TDB28.FLD32, TDB28.FLD33, "
                                                   "TDB28.FLD34, TDB28.FLD35, TDB28.FLD36, TDB28.FLD37, "
                                                   "TDB28.FLD38, TDB28.FLD39, TDB28.FLD40, TDB28.FLD22");
    return columnas;
}

const QString& filtroIdioma()
{
    // Holds one placeholder, so the caller binds the language at the matching position. The IS
    // NULL branch keeps systems for which an outer join found no name row.
    static const QString filtro = QStringLiteral("(TDB50.FLD04 IS NULL OR TDB50.FLD04 = ?)");
    return filtro;
}

void leerSistema(const TConsultaReferencia& q, int b, TSistema& s, unsigned omitir)
{
    s.setReferencia(q.entero(b + 0));
    s.setReferenciaQuorvin(q.entero(b + 1));
    // Omitted fields are skipped but still occupy their offsets, so the block keeps its 32 columns
    // whatever omitir says.
    if (!(omitir & kFabricanteScanInfo))
        s.setIdFabricante(q.entero(b + 2));
    s.setIdTipoSistema(q.entero(b + 3));
    s.setInfo(q.booleano(b + 4));
    s.setSoft(q.booleano(b + 5));
    s.setTipoSistemaAListar(q.entero(b + 6));
    s.setConexionVieja(q.booleano(b + 7));
    s.setIdInstrucciones(q.entero(b + 8));
    s.setEsSAE(q.booleano(b + 9));
    s.setTipoSistemaNuevo(q.entero(b + 10));
    if (!(omitir & kFabricanteScanInfo)) {
        s.setSystemScan(q.booleano(b + 11));
        s.setIdSistemaInfo(q.entero(b + 12));
    }
    s.setOrdenarAcciones(q.booleano(b + 13));
    // The columns at offsets 14, 15 and 18 are stored enciphered and must go through descifrado;
    // texto would hand on the cipher text.
    s.setDllIndividual(q.descifrado(b + 14));
    s.setMID(q.descifrado(b + 15));
    s.setIdAyudaVariantes(q.entero(b + 16));
    s.setTipoConexion(q.entero(b + 17));
    s.setSA(q.descifrado(b + 18));
    s.setTReset(q.entero(b + 19));
    s.setTDiag(q.entero(b + 20));
    s.setDesconexion82(q.booleano(b + 21));
    s.setPulsoBajo(q.booleano(b + 22));
    s.setTipoHerencia(q.entero(b + 23));
    s.setTipoVisualizacion(q.entero(b + 24));
    s.setIdParrafoVarianteEdicion(q.entero(b + 25));
    // The connection text is stored plain.
    s.setCadenaConexion(q.texto(b + 26));
    s.setidTipoSistemaAutodeteccion(q.entero(b + 27));
    s.setOrdenarAccionesKorvex(q.booleano(b + 28));
    if (!(omitir & kOrdenTDT))
        s.setOrdenarTDTySecciones(q.booleano(b + 29));
    s.setTituloVarianteEdicionDC(q.booleano(b + 30));
}

int32_t agrupacion(const TConsultaReferencia& q, int base)
{
    // FLD22 closes the block and is not put into the TSistema, so callers that need the grouping
    // ask for it here.
    return q.entero(base + 31);
}

} // namespace korvex::lector
