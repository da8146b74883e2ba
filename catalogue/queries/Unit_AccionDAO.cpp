/*
 * Reads diagnosis actions from the reference database, as full TAccion objects or as lists of
 * action codes. The full-row readers describe their filter in a LecturaAcciones, from which
 * consultaAcciones builds the statement and leerAccion fills each object. The code readers share
 * the leaf condition kHojas and go through leerEnteros. Readers built on these helpers turn a
 * failure into null or an empty list, whereas the flag, Spanish-name and present-system readers
 * let exceptions through. The DAO keeps only the setup project id, and one shared instance is set
 * and fetched by the two functions at the end.
 */
#include "catalogue/queries/Unit_AccionDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"
#include "foundation/types/EKorvex.h"

#include <QVariant>

namespace korvex {

namespace {

// Columns of the full system-action row, in the order the readers read them.
enum Columna {
    // The values are positions in the SELECT list of consultaAcciones, from cId = 0 to
    // cAccionPadre = 17; a column added there needs its entry at the same place here.
    cId,
    cNombre,
    cNombreSistema,
    cTextoSistema,
    cCodigo,
    cTipo,
    cTratamiento,
    cPeticion,
    cPaginas,
    cPresencia,
    cOcurrencia,
    cBorrado,
    cExperto,
    cIdSistemaAccion,
    cOrden,
    cMaestro,
    cImpresionPlaca,
    cAccionPadre,
};

// How the variant ids of an operation filter the system actions.
enum class FiltroVariantes {
    // The choice matters for an id of -1: DosVariantes drops that join, while TresVariantes keeps
    // it and so demands a link row holding -1.
    Ninguno,       // no variant join
    DosVariantes,  // one join per id that is not -1
    TresVariantes, // one join per id, always
};

// What one operation asks of consultaAcciones and leerAccion; both must be given the same record,
// since nombreSistema decides both the joined name and the name read. condiciones must not be
// empty, because WHERE is always written.
struct LecturaAcciones {
    bool nombreSistema = true; // the system-specific name (TDB70_1) applies when TDB14.FLD11 is not 0
    bool conOrden = true;      // orden read from TDB14.FLD15 (else it stays 0)
    FiltroVariantes filtro = FiltroVariantes::Ninguno;
    QList<int32_t> variantes;
    QString condiciones;     // the WHERE text, with its placeholders
    QList<QVariant> valores; // the values of those placeholders
};

QString nombreMayusculas(const QString& nombre)
{
    return nombre.toUpper();
}

// The statement of the full-row readers: the action joined to its system action, its generic name in
// the current language, the system-specific name, the master-mode row of the setup project and the
// variant links, then the operation's conditions.
TConsultaReferencia consultaAcciones(const LecturaAcciones& l, int32_t proyectoSetup)
{
    // Without the system name, NULL takes its place in the SELECT list, so the later columns keep
    // their positions in Columna.
    QString sql =
        QStringLiteral(
            "SELECT TDB01.FLD01, TDB70.FLD02, %1, TDB14.FLD11, TDB01.FLD03, TDB01.FLD04, TDB01.FLD05, "
            "TDB14.FLD06, TDB14.FLD07, TDB14.FLD08, TDB14.FLD09, TDB14.FLD10, TDB14.FLD12, TDB14.FLD01, "
            "TDB14.FLD15, TDB213.FLD01, TDB14.FLD20, TDB14.FLD04 "
            "FROM TDB01 INNER JOIN TDB14 ON TDB01.FLD01 = TDB14.FLD03 "
            "INNER JOIN TDB70 ON TDB01.FLD06 = TDB70.FLD03 AND TDB70.FLD04 = ? ")
            .arg(l.nombreSistema ? QStringLiteral("TDB70_1.FLD02") : QStringLiteral("NULL"));
    // Values are collected in the order their placeholders appear in the text: language, language
    // again for the second name join, setup project, variants, then the conditions. Any join added
    // to the text needs its value added at the same point.
    QList<QVariant> valores{TConsultaReferencia::idiomaActual()};
    if (l.nombreSistema) {
        sql += QStringLiteral(
            "LEFT JOIN TDB70 AS TDB70_1 ON TDB14.FLD11 = TDB70_1.FLD03 AND TDB70_1.FLD04 = ? ");
        valores << TConsultaReferencia::idiomaActual();
    }
    // An outer join, so actions without a master-mode row are kept; their NULL column reads as 0
    // and leerAccion leaves master mode off.
    sql += QStringLiteral("LEFT JOIN TDB213 ON TDB14.FLD01 = TDB213.FLD02 AND TDB213.FLD03 = ? ");
    valores << proyectoSetup;

    // One alias per possible variant join, which limits variantes to three ids.
    static const char* const alias[] = {"TDB162", "TDB162_1", "TDB162_2"};
    int32_t n = 0;
    for (int32_t v : l.variantes) {
        if (l.filtro == FiltroVariantes::Ninguno)
            break;
        if (l.filtro == FiltroVariantes::DosVariantes && v == -1)
            continue;
        // n counts the joins written, not the ids seen. With DosVariantes and {-1, 5} there is a
        // single join, named TDB162 and bound to 5.
        const QString a = QLatin1String(alias[n++]);
        // Each inner join narrows the result further: a system action stays only if it is linked
        // to all the variants asked for.
        sql += QStringLiteral("INNER JOIN TDB162 AS %1 ON TDB14.FLD01 = %1.FLD03 AND %1.FLD02 = ? ").arg(a);
        valores << v;
    }
    // The order decides which row primeraAccion takes: the one with the lowest system action id.
    sql += QStringLiteral("WHERE ") + l.condiciones + QStringLiteral(" ORDER BY TDB14.FLD01");
    valores << l.valores;

    TConsultaReferencia q(sql);
    q.conValores(valores);
    return q;
}

TAccionPtr leerAccion(const TConsultaReferencia& q, const LecturaAcciones& l)
{
    // A non-zero FLD11 chooses the system-specific name. If its outer join found no row in the
    // current language, the name comes out empty; there is no return to the generic one.
    const bool especifico = l.nombreSistema && q.entero(cTextoSistema) != 0;
    const QString nombre = q.descifrado(especifico ? cNombreSistema : cNombre, true);
    auto a = std::make_shared<TAccion>(q.entero(cId), nombreMayusculas(nombre));
    a->setCodigo(q.entero(cCodigo));
    a->setIdTipoAccion(q.entero(cTipo));
    a->setIdTratamiento(q.entero(cTratamiento));
    a->setEsPeticionASeleccion(q.booleano(cPeticion));
    a->setTotalPag(q.entero(cPaginas));
    a->settingDiagnosis(q.booleano(cPresencia), q.booleano(cOcurrencia), q.booleano(cBorrado));
    a->setModoExperto(q.booleano(cExperto));
    a->setIdSistemaAccion(q.entero(cIdSistemaAccion));
    if (l.conOrden)
        a->setOrden(q.entero(cOrden));
    // The column holds the id of the joined TDB213 row, so the test is really whether such a row
    // exists.
    a->setModoMaestro(q.entero(cMaestro) >= 1);
    a->setIdAccionImpresionPlaca(q.entero(cImpresionPlaca));
    return a;
}

// Answers null both when no row matches and when the read fails, so callers cannot tell the two
// apart.
TAccionPtr primeraAccion(const LecturaAcciones& l, int32_t proyectoSetup)
{
    try {
        TConsultaReferencia q = consultaAcciones(l, proyectoSetup);
        q.ejecutar();
        return q.siguiente() ? leerAccion(q, l) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

// Unlike primeraAccion it separates the outcomes: no matching rows give an empty list, a failure
// gives null.
TListaPtr listaAcciones(const LecturaAcciones& l, int32_t proyectoSetup, int32_t codAccionPadre)
{
    try {
        TConsultaReferencia q = consultaAcciones(l, proyectoSetup);
        q.ejecutar();
        auto lista = std::make_shared<TLista>();
        while (q.siguiente()) {
            TAccionPtr a = leerAccion(q, l);
            // The parent code is the caller's value, the same for the whole list; it is not read
            // from the row.
            a->setCodAccionPadre(codAccionPadre);
            lista->setElemento(a);
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

// The five generic columns of an action row (no system action).
TAccionPtr accionGenerica(const QString& condicion, int32_t valor)
{
    // condicion must contain exactly one placeholder, which takes valor.
    try {
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB01.FLD01, TDB70.FLD02, TDB01.FLD03, TDB01.FLD04, TDB01.FLD05 "
                           "FROM TDB01 INNER JOIN TDB70 ON TDB01.FLD06 = TDB70.FLD03 "
                           "AND TDB70.FLD04 = ? WHERE ") +
            condicion + QStringLiteral(" ORDER BY TDB01.FLD01"));
        // The language goes first because its placeholder stands in the join, ahead of the WHERE
        // text.
        q.conIdioma().conEntero(valor);
        q.ejecutar();
        if (!q.siguiente())
            return nullptr;
        auto a = std::make_shared<TAccion>(q.entero(0), nombreMayusculas(q.descifrado(1, true)));
        a->setCodigo(q.entero(2));
        a->setIdTipoAccion(q.entero(3));
        a->setIdTratamiento(q.entero(4));
        return a;
    } catch (...) {
        return nullptr;
    }
}

// Column 0 of every row as integers, in row order; empty on any failure.
TIntArray leerEnteros(TConsultaReferencia& q)
{
    // The rows are gathered in a local array, so a failure halfway gives an empty result and not a
    // partial one.
    try {
        q.ejecutar();
        TIntArray r;
        while (q.siguiente())
            r.push_back(q.entero(0));
        return r;
    } catch (...) {
        return {};
    }
}

// The actions of system R that no system action of R names as its parent: top-level entries whose
// action is no child's parent, and child entries whose action is nobody's parent. R binds four times.
const QString kHojas =
    QStringLiteral("TDB01.FLD01 IN (SELECT H.FLD03 FROM TDB14 AS H WHERE "
                   "(H.FLD02 = ? AND H.FLD04 = 0 AND H.FLD03 NOT IN "
                   "(SELECT P.FLD04 FROM TDB14 AS P WHERE P.FLD02 = ? AND P.FLD04 <> 0)) OR "
                   "(H.FLD02 = ? AND H.FLD04 <> 0 AND H.FLD03 NOT IN "
                   "(SELECT P.FLD04 FROM TDB14 AS P WHERE P.FLD02 = ?)))");

// Answers the codes (TDB01.FLD03) of the leaf actions that satisfy tratamiento, a condition
// without placeholders. Suppose the system holds action 10 with parent 0, action 11 with parent 10
// and action 12 with parent 0: 10 is a parent and drops out, while 11 and 12 remain.
TIntArray hojas(int32_t refSistema, const QString& tratamiento)
{
    TConsultaReferencia q(QStringLiteral("SELECT TDB01.FLD03 FROM TDB01 WHERE ") + tratamiento +
                          QStringLiteral(" AND ") + kHojas + QStringLiteral(" ORDER BY TDB01.FLD01"));
    // One value for each of the four placeholders in kHojas, all the same system.
    q.conEntero(refSistema).conEntero(refSistema).conEntero(refSistema).conEntero(refSistema);
    return leerEnteros(q);
}

QString en(const QString& columna, qsizetype n)
{
    // For "TDB01.FLD01" and 3 it gives "TDB01.FLD01 IN (?,?,?)"; callers rule out n = 0
    // beforehand.
    return columna + QStringLiteral(" IN (") + TConsultaReferencia::marcadores(n) + QLatin1Char(')');
}

// The group leaves of the system with a measurement entry (FLD13 = 0) among the present ones; with
// codes, the action code must be among them too.
TIntArray gruposPresentes(int32_t refSistema, const QList<int32_t>& presentes, const QList<int32_t>* codigos)
{
    // A null codigos means no restriction by code, while an empty one allows no code at all and so
    // gives an empty result, as does an empty presentes.
    if (presentes.isEmpty() || (codigos && codigos->isEmpty()))
        return {};
    // DISTINCT is needed because several TDB141 entries can lead to the same action code.
    QString sql =
        QStringLiteral(
            "SELECT DISTINCT TDB01.FLD03 FROM TDB141 INNER JOIN TDB14 ON TDB141.FLD02 = TDB14.FLD01 "
            "INNER JOIN TDB01 ON TDB14.FLD03 = TDB01.FLD01 WHERE TDB14.FLD02 = ? "
            "AND TDB01.FLD05 IN (6, 7, 9, 10) AND TDB141.FLD13 = 0 AND ") +
        en(QStringLiteral("TDB141.FLD03"), presentes.size()) + QStringLiteral(" AND ") + kHojas;
    if (codigos)
        sql += QStringLiteral(" AND ") + en(QStringLiteral("TDB01.FLD03"), codigos->size());
    sql += QStringLiteral(" ORDER BY TDB01.FLD03");
    TConsultaReferencia q(sql);
    // The binding follows the text: system, present values, the four placeholders of kHojas, then
    // the codes if given.
    q.conEntero(refSistema).conEnteros(presentes);
    q.conEntero(refSistema).conEntero(refSistema).conEntero(refSistema).conEntero(refSistema);
    if (codigos)
        q.conEnteros(*codigos);
    return leerEnteros(q);
}

// A flag column of the system action (refSistema, action id); False without a row.
bool bandera(const char* columna, int32_t refSistema, int32_t idAccion)
{
    // The column name is put into the text because a placeholder can stand only for a value;
    // callers pass fixed names. When several rows match, the one with the lowest system action id
    // decides.
    TConsultaReferencia q(
        QStringLiteral("SELECT TDB14.%1 FROM TDB14 WHERE TDB14.FLD02 = ? AND TDB14.FLD03 = ? "
                       "ORDER BY TDB14.FLD01")
            .arg(QLatin1String(columna)));
    q.conEntero(refSistema).conEntero(idAccion);
    // Not caught here: a failing read reaches the caller as an exception and is not taken for
    // False.
    q.ejecutar();
    return q.siguiente() && q.booleano(0);
}

TAccionDAOPtr& instanciaAccionDAO()
{
    // Null until establecerAccionDAO is called.
    static TAccionDAOPtr instancia;
    return instancia;
}

} // namespace

// The project id is bound in the TDB213 join of each full-row read and so decides which
// master-mode rows count.
TAccionDAO::TAccionDAO(int32_t proyectoSetup) : proyectoSetup_(proyectoSetup) {}

QString TAccionDAO::getNombreAccionEsp(int32_t idAccion) const
{
    // Reads the name column of the action row itself, without the language join the other name
    // readers use. No row gives a null text, and a failure throws.
    TConsultaReferencia q(QStringLiteral("SELECT TDB01.FLD02 FROM TDB01 WHERE TDB01.FLD01 = ?"));
    q.conEntero(idAccion);
    q.ejecutar();
    return q.siguiente() ? q.descifrado(0, true) : QString();
}

TAccionPtr TAccionDAO::getAccionById(int32_t id) const
{
    return accionGenerica(QStringLiteral("TDB01.FLD01 = ?"), id);
}

TAccionPtr TAccionDAO::getAccionByCodigo(int32_t codigo) const
{
    // If several actions share the code, the one with the lowest TDB01.FLD01 is returned.
    return accionGenerica(QStringLiteral("TDB01.FLD03 = ?"), codigo);
}

TAccionPtr TAccionDAO::getAccionByCodigo(int32_t codigo, int32_t idSistemaAccionPadre, int32_t codAccionPadre,
                                         int32_t idVarianteCont, int32_t idVarianteFW) const
{
    LecturaAcciones l;
    // Only the generic name is used here, so the second name join is left out.
    l.nombreSistema = false;
    l.filtro = FiltroVariantes::DosVariantes;
    l.variantes = {idVarianteCont, idVarianteFW};
    l.condiciones = QStringLiteral("TDB01.FLD03 = ? AND TDB14.FLD13 = ?");
    l.valores = {codigo, idSistemaAccionPadre};
    TAccionPtr a = primeraAccion(l, proyectoSetup_);
    // The search uses idSistemaAccionPadre only; codAccionPadre is copied into the result and not
    // compared with the database.
    if (a)
        a->setCodAccionPadre(codAccionPadre);
    return a;
}

TAccionPtr TAccionDAO::getAccionByIdAccionSistema(int32_t idAccionSistema) const
{
    LecturaAcciones l;
    l.condiciones = QStringLiteral("TDB14.FLD01 = ?");
    l.valores = {idAccionSistema};
    // The steps of primeraAccion are repeated here because the parent column must still be read
    // from the open row after the action is built.
    try {
        TConsultaReferencia q = consultaAcciones(l, proyectoSetup_);
        q.ejecutar();
        if (!q.siguiente())
            return nullptr;
        TAccionPtr a = leerAccion(q, l);
        const int32_t idPadre = q.entero(cAccionPadre);
        // The row stores the parent's action id, but the object carries the parent's code, hence
        // the second read. A parent id without a row gives code 0; with no parent the field keeps
        // its start value.
        if (idPadre > 0) {
            TConsultaReferencia p(QStringLiteral("SELECT TDB01.FLD03 FROM TDB01 WHERE TDB01.FLD01 = ?"));
            p.conEntero(idPadre);
            p.ejecutar();
            a->setCodAccionPadre(p.siguiente() ? p.entero(0) : 0);
        }
        // A failure in the parent read also gives null, so an action never comes back with its
        // parent half resolved.
        return a;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TAccionDAO::searchAccion(int32_t referenciaQuorvin, int32_t idTipoAccion, int32_t idVarianteCont,
                                   int32_t idVarianteFW) const
{
    LecturaAcciones l;
    l.filtro = FiltroVariantes::DosVariantes;
    l.variantes = {idVarianteCont, idVarianteFW};
    // Both parent columns must be 0, which limits the list to top-level actions; that is why the
    // parent code passed below is 0.
    l.condiciones =
        QStringLiteral("TDB14.FLD02 = ? AND TDB01.FLD04 = ? AND TDB14.FLD04 = 0 AND TDB14.FLD13 = 0");
    l.valores = {referenciaQuorvin, idTipoAccion};
    return listaAcciones(l, proyectoSetup_, 0);
}

TListaPtr TAccionDAO::searchSubAccion(int32_t idSistemaAccionPadre, int32_t codAccionPadre,
                                      int32_t idVarianteCont, int32_t idVarianteFW) const
{
    LecturaAcciones l;
    l.filtro = FiltroVariantes::DosVariantes;
    l.variantes = {idVarianteCont, idVarianteFW};
    // The parent system action alone identifies the children, so neither system nor action type is
    // part of the condition.
    l.condiciones = QStringLiteral("TDB14.FLD13 = ?");
    l.valores = {idSistemaAccionPadre};
    return listaAcciones(l, proyectoSetup_, codAccionPadre);
}

namespace {

// Prepares the search for one top-level action with a known code. The number of ids picks the
// variant rule: two ids skip those that are -1, three ids are all joined. The order column is not
// copied, so orden stays at its start value.
LecturaAcciones accionFija(int32_t referencia, int32_t codigo, const QList<int32_t>& variantes)
{
    LecturaAcciones l;
    l.conOrden = false;
    l.filtro = variantes.size() == 3 ? FiltroVariantes::TresVariantes : FiltroVariantes::DosVariantes;
    l.variantes = variantes;
    l.condiciones =
        QStringLiteral("TDB14.FLD02 = ? AND TDB01.FLD03 = ? AND TDB14.FLD04 = 0 AND TDB14.FLD13 = 0");
    l.valores = {referencia, codigo};
    return l;
}

} // namespace

TAccionPtr TAccionDAO::searchAccionDiagnosis(int32_t referenciaQuorvin, int32_t idVarianteCont,
                                             int32_t idVarianteFW) const
{
    return primeraAccion(accionFija(referenciaQuorvin, kCodigoLecturaErrores, {idVarianteCont, idVarianteFW}),
                         proyectoSetup_);
}

TAccionPtr TAccionDAO::searchAccionDiagnosisTipo8(int32_t referenciaQuorvin, int32_t idVarianteCont,
                                                  int32_t idVarianteFW, int32_t idVarianteEdicion) const
{
    // Passing three ids switches accionFija to TresVariantes, so an id of -1 is matched like any
    // other value and not ignored.
    return primeraAccion(accionFija(referenciaQuorvin, kCodigoLecturaErrores,
                                    {idVarianteCont, idVarianteFW, idVarianteEdicion}),
                         proyectoSetup_);
}

TAccionPtr TAccionDAO::searchAccionBorradoErrores(int32_t referenciaQuorvin, int32_t idVarianteCont,
                                                  int32_t idVarianteFW) const
{
    // Differs from the error-reading search only in the action code; the rule for -1 is the same.
    return primeraAccion(accionFija(referenciaQuorvin, kCodigoBorradoErrores, {idVarianteCont, idVarianteFW}),
                         proyectoSetup_);
}

TAccionPtr TAccionDAO::searchAccionBorradoErroresTipo8(int32_t referenciaQuorvin, int32_t idVarianteCont,
                                                       int32_t idVarianteFW, int32_t idVarianteEdicion) const
{
    // The same strict three-way variant match as searchAccionDiagnosisTipo8, for the
    // error-clearing code.
    return primeraAccion(accionFija(referenciaQuorvin, kCodigoBorradoErrores,
                                    {idVarianteCont, idVarianteFW, idVarianteEdicion}),
                         proyectoSetup_);
}

TAccionPtr TAccionDAO::getAccionByRefSistemaAndIdAccion(int32_t codigo, int32_t refSistema) const
{
    LecturaAcciones l;
    l.conOrden = false;
    // No parent or variant condition, so a sub-action can match too; among several rows the lowest
    // system action id wins.
    l.condiciones = QStringLiteral("TDB01.FLD03 = ? AND TDB14.FLD02 = ?");
    l.valores = {codigo, refSistema};
    return primeraAccion(l, proyectoSetup_);
}

TIntArray TAccionDAO::getIdAccionesHojasNoGrupo(int32_t refSistema) const
{
    // The exact complement of the list in getIdAccionesHojaGrupo; a treatment added to one must be
    // added to the other, or its leaves would appear in both results or in neither.
    return hojas(refSistema, QStringLiteral("TDB01.FLD05 NOT IN (6, 7, 9, 10, 11)"));
}

TIntArray TAccionDAO::getIdAccionesHojaGrupo(int32_t refSistema) const
{
    // Like the other leaf readers, it answers the code column TDB01.FLD03.
    return hojas(refSistema, QStringLiteral("TDB01.FLD05 IN (6, 7, 9, 10, 11)"));
}

TIntArray TAccionDAO::getCodigoAccionesHojasGrupo(int32_t refSistema) const
{
    // Narrower than getIdAccionesHojaGrupo: only treatments 6 and 7 of its five.
    return hojas(refSistema, QStringLiteral("TDB01.FLD05 IN (6, 7)"));
}

TIntArray TAccionDAO::searchIdAccionesGrupoPresentes(int32_t refSistema,
                                                     const QList<int32_t>& presentes) const
{
    // The null pointer switches off the restriction by code.
    return gruposPresentes(refSistema, presentes, nullptr);
}

TIntArray TAccionDAO::searchIdAccionesGrupoPresentesPadre(int32_t refSistema, const QList<int32_t>& presentes,
                                                          const QList<int32_t>& codigos) const
{
    return gruposPresentes(refSistema, presentes, &codigos);
}

TIntArray TAccionDAO::searchIdAccionesSystemDisplayPresentes(int32_t refSistema,
                                                             const QList<int32_t>& presentes) const
{
    // Without values the IN list would have no placeholders, so the answer is given without a
    // read.
    if (presentes.isEmpty())
        return {};
    // Reaches the action through TDB215 and TDB214, where gruposPresentes goes straight from
    // TDB141 to the system action. It also puts no condition on treatment or on FLD13.
    TConsultaReferencia q(
        QStringLiteral("SELECT DISTINCT TDB01.FLD03 FROM TDB141 "
                       "INNER JOIN TDB215 ON TDB141.FLD01 = TDB215.FLD03 "
                       "INNER JOIN TDB214 ON TDB214.FLD01 = TDB215.FLD02 "
                       "INNER JOIN TDB14 ON TDB214.FLD02 = TDB14.FLD01 "
                       "INNER JOIN TDB01 ON TDB14.FLD03 = TDB01.FLD01 WHERE TDB14.FLD02 = ? AND ") +
        en(QStringLiteral("TDB141.FLD03"), presentes.size()) + QStringLiteral(" AND ") + kHojas +
        QStringLiteral(" ORDER BY TDB01.FLD03"));
    q.conEntero(refSistema).conEnteros(presentes);
    // These four belong to kHojas, which stands after the IN list in the text.
    q.conEntero(refSistema).conEntero(refSistema).conEntero(refSistema).conEntero(refSistema);
    return leerEnteros(q);
}

TIntArray TAccionDAO::getCodigoAccionesById(const QList<int32_t>& ids) const
{
    if (ids.isEmpty())
        return {};
    TConsultaReferencia q(QStringLiteral("SELECT TDB01.FLD03 FROM TDB01 WHERE ") +
                          en(QStringLiteral("TDB01.FLD01"), ids.size()) +
                          QStringLiteral(" ORDER BY TDB01.FLD01"));
    q.conEnteros(ids);
    const TIntArray filas = leerEnteros(q);
    // The answer has as many entries as ids, but filled in ascending id order and padded with 0.
    // For ids {7, 3, 99} with rows for 3 and 7 only, it holds the code of 3, the code of 7 and
    // then 0.
    TIntArray r(size_t(ids.size()), 0);
    for (size_t i = 0; i < filas.size() && i < r.size(); ++i)
        r[i] = filas[i];
    return r;
}

bool TAccionDAO::getAccionModoExperto(int32_t refSistema, int32_t idAccion) const
{
    // The id is compared with TDB14.FLD03, the action's own id, and not with its code.
    return bandera("FLD12", refSistema, idAccion);
}

bool TAccionDAO::existePresencia(int32_t refSistema, int32_t accionDiagnosis) const
{
    return bandera("FLD08", refSistema, accionDiagnosis);
}

bool TAccionDAO::existeOcurrencia(int32_t refSistema, int32_t accionDiagnosis) const
{
    return bandera("FLD09", refSistema, accionDiagnosis);
}

QString TAccionDAO::getSistemaPresente(const QString& midSa, const QString& protocolo) const
{
    // The protocol decides what midSa is matched against: the column leerSistema reads as MID for
    // J1708, the one it reads as SA for J1939. Other protocols answer "0" without a read.
    QString columna;
    if (protocolo == QLatin1String("J1708"))
        columna = QStringLiteral("TDB28.FLD25");
    else if (protocolo == QLatin1String("J1939"))
        columna = QStringLiteral("TDB28.FLD28");
    else
        return QStringLiteral("0");
    TConsultaReferencia q(QStringLiteral("SELECT TDB28.FLD03 FROM TDB28 WHERE ") + columna +
                          QStringLiteral(" = ? AND TDB28.FLD13 <> 0 ORDER BY TDB28.FLD01"));
    // Both columns are stored enciphered, so the search value is enciphered too and the database
    // compares the two stored forms.
    q.conTextoCifrado(midSa);
    q.ejecutar();
    // "0" also stands for no match, so callers have one value to test; a failed read throws
    // instead.
    return q.siguiente() ? q.texto(0) : QStringLiteral("0");
}

TAccionDAO* accionDAO()
{
    // The pointer is borrowed and is null while no instance is set; holding it does not keep the
    // DAO alive.
    return instanciaAccionDAO().get();
}

void establecerAccionDAO(TAccionDAOPtr instancia)
{
    // Takes over the given instance and lets go of the previous one, so pointers fetched earlier
    // from accionDAO should not be used afterwards.
    instanciaAccionDAO() = std::move(instancia);
}

} // namespace korvex
