/*
 * Reads the documents of the reference database and builds trees of bulletins by brand, model
 * family, model and trade name. Queries pass through one row mapper; single reads answer null on
 * failure, existence checks false, and the tree searches -1. The tree fills nest: a brand fill
 * runs the family fill, which runs the model fill, and each puts its level's own documents in
 * front as its last step. The member sistemaKelva is shared state: two existence checks set it and
 * the fills read it, so the check has to run before the tree is read for the tree to follow it.
 */
#include "techinfo/data/DocumentoDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"
#include "catalogue/queries/Unit_DenominacionComercialDAO.h"
#include "catalogue/queries/Unit_FamiliaModeloDAO.h"
#include "catalogue/queries/Unit_MarcaDAO.h"
#include "catalogue/queries/Unit_ModeloDAO.h"
#include "foundation/settings/AppControlDAO.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Modelo.h"

#include <QHash>
#include <QSet>
#include <QVariant>

#include <exception>

namespace korvex {

namespace {

// The columns every document read turns into a TDocumento: id, title, file, new flag, kind.
const QString kColumnasDocumento =
    QStringLiteral("TDB144.FLD01, TDB145.FLD02, TDB144.FLD03, TDB144.FLD04, TDB144.FLD05");
// The document with its title in the language (bound).
const QString kDocumentoConTitulo =
    QStringLiteral("FROM TDB144 INNER JOIN TDB145 ON TDB145.FLD04 = TDB144.FLD06 AND TDB145.FLD03 = ? ");
// Shared by the bulletin checks, the tree fills and the step list, so a check and the tree it
// announces count the same kinds. Changing it in one query alone would make them disagree.
const QString kBoletin = QStringLiteral("TDB144.FLD05 IN (2, 13)");
// The same six numbers are listed in esReferenciaKelva. Both must change together: a reference
// found by a query but refused there would give a null document in the tree.
const QString kReferenciasKelva = QStringLiteral("TDB28.FLD03 IN (1610, 1611, 1836, 2009, 2061, 2353)");
// The fault of a system by kind number and enciphered kind text (bound in that order).
const QString kFalloDocumento = QStringLiteral("TDB117.FLD02 = ? AND TDB117.FLD08 = ? AND TDB117.FLD03 = ?");

// The five columns of kColumnasDocumento must stand together in this order from column primera on.
// Most reads start at 0; the model fill passes 3 because its rows begin with the trade-name id and
// two names. Title and file are stored enciphered and are deciphered here.
TDocumentoPtr documentoDeFila(const TConsultaReferencia& q, int primera = 0)
{
    auto d = std::make_shared<TDocumento>(q.entero(primera), q.descifrado(primera + 1));
    d->setRuta(q.descifrado(primera + 2));
    d->setNuevo(q.booleano(primera + 3));
    d->setTipoDocumento(q.entero(primera + 4));
    return d;
}

// The first document a read gives; null when it gives none. Failures propagate.
TDocumentoPtr primerDocumento(const QString& sql, const QList<QVariant>& valores)
{
    // The values are bound by position, so their order must follow the question marks in the whole
    // statement, joins included. That is why the language comes before the ids wherever the title
    // join is used.
    TConsultaReferencia q(sql);
    q.conValores(valores);
    TDocumentoPtr d;
    // The walk does not stop at the first row; later rows are just ignored. Where several rows can
    // match, the ORDER BY of the statement decides which document wins.
    q.recorrer([&] {
        if (!d)
            d = documentoDeFila(q);
    });
    return d;
}

// Whether a read gives a row; false on failure.
bool hayFilaDocumento(const QString& sql, const QList<QVariant>& valores)
{
    // The limit is appended to the text, so a statement passed in must not end with a limit of its
    // own. A caller cannot tell a failed read from an empty one, as both give false.
    try {
        TConsultaReferencia q(sql + QStringLiteral(" LIMIT 1"));
        q.conValores(valores);
        bool fila = false;
        q.recorrer([&] { fila = true; });
        return fila;
    } catch (const std::exception&) {
        return false;
    }
}

// The values for kFalloDocumento, in its order. The kind text is enciphered before it is bound
// because the comparison is made against the column as stored; plain text would not match.
QList<QVariant> valoresFallo(int32_t idSistema, int32_t ntipoComponente, const QString& tipoComponente)
{
    return {idSistema, ntipoComponente, TConsultaReferencia::cifrar(tipoComponente)};
}

QString mensaje(const QString& clave)
{
    // The configuration object answers when there is one; otherwise the text is read through the
    // control table in the current language. Failures are not caught here, so they reach the
    // caller.
    if (TConfiguracion* hub = TConfiguracion::instancia())
        return hub->obtenerMensaje(clave);
    return TAppControlDAO::obtenerTextoMensaje(clave, TConsultaReferencia::idiomaActual());
}

// The documents of a level, sorted by title, put in front of the node's other children.
void ponerDocumentosPropios(const TNodoPtr& nodo, const QString& condicion, const QList<QVariant>& valores)
{
    // Takes a condition on the link table TDB146 and its values. The language is put before them
    // because the title join comes before the WHERE. A document without a title in that language
    // drops out through the inner join.
    TConsultaReferencia q(QStringLiteral("SELECT ") + kColumnasDocumento + QStringLiteral(" ") + kDocumentoConTitulo +
                          QStringLiteral("INNER JOIN TDB146 ON TDB146.FLD02 = TDB144.FLD01 WHERE ") + kBoletin +
                          QStringLiteral(" AND ") + condicion + QStringLiteral(" ORDER BY TDB144.FLD01"));
    QList<QVariant> v{TConsultaReferencia::idiomaActual()};
    v += valores;
    q.conValores(v);
    // The documents are collected in a separate node so that sorting them by title leaves the
    // order of the children already in the target untouched.
    auto propios = std::make_shared<TNodo>();
    q.recorrer([&] { propios->addChild(std::make_shared<TNodo>(documentoDeFila(q))); });
    propios->sortByName();
    // Goes from last to first because each insertion lands in front of the one before. With sorted
    // titles A, B, C the insertions are C, B, A, and the node then starts A, B, C.
    for (int32_t i = propios->countChild() - 1; i >= 0; --i)
        nodo->insertChild(propios->getChild(i));
}

// A model value of a row: id, name, first year, last year, engine text.
TObjectPtr modeloDeFila(const TConsultaReferencia& q)
{
    auto m = std::make_shared<TModelo>(q.entero(0), q.descifrado(1));
    m->setAnoInicio(q.entero(2));
    m->setAnoFin(q.entero(3));
    m->setMotor(q.descifrado(4));
    return m;
}

// Used to avoid adding a family or model twice when a second read finds it again. Null children
// and values that are not a TOpcion are skipped, so nodes that must be recognised need an option
// value with their id.
QSet<int32_t> idsHijos(const TNodo& nodo)
{
    QSet<int32_t> ids;
    for (int32_t i = 0; i < nodo.countChild(); ++i) {
        auto hijo = nodo.getChild(i);
        if (hijo)
            if (auto o = std::dynamic_pointer_cast<TOpcion>(hijo->getValue()))
                ids.insert(o->getId());
    }
    return ids;
}

// The name of a trade name as the trees show it: its name, and ", " and its system's second name when
// it has one.
QString nombreDenComercial(const TConsultaReferencia& q, int columnaNombre, int columnaSegundo)
{
    // For example, name "X" with second name "Y" gives "X, Y", and an empty second name leaves "X"
    // with no trailing comma.
    QString nombre = q.descifrado(columnaNombre);
    const QString segundo = q.descifrado(columnaSegundo);
    if (!segundo.isEmpty())
        nombre += QStringLiteral(", ") + segundo;
    return nombre;
}

// The concrete object that crear hands out. Its one override forwards to the class's own read, so
// both ways of asking give the same document and the same null on failure.
class TDocumentoDAOReferencia final : public TDocumentoDAO {
public:
    TDocumentoPtr getComunicadoTecnicoById(int32_t idComunicado) override
    {
        return leerComunicadoTecnicoById(idComunicado);
    }
};

} // namespace

std::shared_ptr<TDocumentoDAO> TDocumentoDAO::crear()
{
    return std::make_shared<TDocumentoDAOReferencia>();
}

bool TDocumentoDAO::esReferenciaKelva(int32_t referencia)
{
    switch (referencia) {
    case 1610: case 1611: case 1836: case 2009: case 2061: case 2353:
        return true;
    default:
        return false;
    }
}

TDocumentoPtr TDocumentoDAO::documentoKelva(int32_t referencia)
{
    // Builds a document without reading a row of the document table: its id is the reference
    // itself and its title a message text. References 1836, 2061 and 2353 take the first message;
    // 1610, 1611 and 2009 take the second. Any other reference gives null.
    if (!esReferenciaKelva(referencia))
        return nullptr;
    const bool uno = referencia == 1836 || referencia == 2061 || referencia == 2353;
    auto d = std::make_shared<TDocumento>(referencia, mensaje(uno ? QStringLiteral("Mensaje_Kelva1")
                                                                  : QStringLiteral("Mensaje_Kelva2")));
    d->setTipoDocumento(0);
    return d;
}

// ---- Single documents -----------------------------------------------------------------------------

TDocumentoPtr TDocumentoDAO::leerComunicadoTecnicoById(int32_t idComunicado)
{
    try {
        // There is no condition on the kind, so a document of any kind is found by its id. Null
        // stands for an unknown id, a missing title in the current language and a failed read
        // alike.
        TDocumentoPtr d = primerDocumento(QStringLiteral("SELECT ") + kColumnasDocumento + QStringLiteral(" ") +
                                              kDocumentoConTitulo + QStringLiteral("WHERE TDB144.FLD01 = ?"),
                                          {TConsultaReferencia::idiomaActual(), idComunicado});
        if (d)
            d->setId(idComunicado);
        return d;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Looks for kind 6 among the documents linked to the trade name through TDB146. The Korvex variant
// below differs in both the link table, TDB170, and the kind, 12.
TDocumentoPtr TDocumentoDAO::searchDocumentoAyudaDiagnosisManual(int32_t idDenComercial)
{
    try {
        return primerDocumento(QStringLiteral("SELECT ") + kColumnasDocumento + QStringLiteral(" ") + kDocumentoConTitulo +
                                   QStringLiteral("INNER JOIN TDB146 ON TDB146.FLD02 = TDB144.FLD01 "
                                                  "WHERE TDB146.FLD06 = ? AND TDB144.FLD05 = 6"),
                               {TConsultaReferencia::idiomaActual(), idDenComercial});
    } catch (const std::exception&) {
        return nullptr;
    }
}

TDocumentoPtr TDocumentoDAO::searchDocumentoAyudaDiagnosisManualKorvex(int32_t idDenComercial)
{
    try {
        return primerDocumento(QStringLiteral("SELECT ") + kColumnasDocumento + QStringLiteral(" ") + kDocumentoConTitulo +
                                   QStringLiteral("INNER JOIN TDB170 ON TDB170.FLD02 = TDB144.FLD01 "
                                                  "WHERE TDB170.FLD06 = ? AND TDB144.FLD05 = 12"),
                               {TConsultaReferencia::idiomaActual(), idDenComercial});
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The id alone is not enough: a document with this id but a kind other than 10 gives null.
TDocumentoPtr TDocumentoDAO::getNotaTecnicaById(int32_t idNotaTecnica)
{
    try {
        return primerDocumento(QStringLiteral("SELECT ") + kColumnasDocumento + QStringLiteral(" ") + kDocumentoConTitulo +
                                   QStringLiteral("WHERE TDB144.FLD01 = ? AND TDB144.FLD05 = 10"),
                               {TConsultaReferencia::idiomaActual(), idNotaTecnica});
    } catch (const std::exception&) {
        return nullptr;
    }
}

TDocumentoPtr TDocumentoDAO::searchDocumentoErrorDiagnosis(int32_t idSistema, int32_t ntipoComponente,
                                                           const QString& tipoComponente)
{
    try {
        // The fault row in TDB117 names its document directly in FLD11. Several rows can match,
        // and the first by TDB145.FLD01 is kept.
        return primerDocumento(QStringLiteral("SELECT ") + kColumnasDocumento +
                                   QStringLiteral(" FROM TDB144 INNER JOIN TDB145 ON TDB145.FLD04 = TDB144.FLD06 "
                                                  "INNER JOIN TDB117 ON TDB117.FLD11 = TDB144.FLD01 WHERE ") +
                                   kFalloDocumento + QStringLiteral(" ORDER BY TDB145.FLD01"),
                               valoresFallo(idSistema, ntipoComponente, tipoComponente));
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The generic document is the one stored on the fault itself, so this is the same read as the
// error diagnosis and must keep giving the same answer.
TDocumentoPtr TDocumentoDAO::searchDocumentoTroubleShootingGenerico(int32_t idSistema, int32_t ntipoComponente,
                                                                    const QString& tipoComponente)
{
    return searchDocumentoErrorDiagnosis(idSistema, ntipoComponente, tipoComponente);
}

TDocumentoPtr TDocumentoDAO::searchDocumentoTroubleShootingEspecifico(int32_t idSistema, int32_t ntipoComponente,
                                                                      const QString& tipoComponente, int32_t idModelo)
{
    try {
        // The model comes first because its placeholder stands before those of kFalloDocumento.
        // Here the document is reached through TDB185, which ties a fault and a model to a
        // document, and not through the fault's own column.
        QList<QVariant> v{idModelo};
        v += valoresFallo(idSistema, ntipoComponente, tipoComponente);
        return primerDocumento(QStringLiteral("SELECT ") + kColumnasDocumento +
                                   QStringLiteral(" FROM TDB144 INNER JOIN TDB145 ON TDB145.FLD04 = TDB144.FLD06 "
                                                  "INNER JOIN TDB185 ON TDB185.FLD03 = TDB144.FLD01 "
                                                  "INNER JOIN TDB117 ON TDB117.FLD01 = TDB185.FLD02 "
                                                  "WHERE TDB185.FLD04 = ? AND ") +
                                   kFalloDocumento + QStringLiteral(" ORDER BY TDB145.FLD01"),
                               v);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// ---- Existence checks -----------------------------------------------------------------------------

bool TDocumentoDAO::existeDocumentoAyudaDiagnosisManual(int32_t idDenComercial)
{
    // Titles are not joined in the existence checks. A document that has no title in the current
    // language therefore counts here, while the matching search gives null for it.
    return hayFilaDocumento(QStringLiteral("SELECT 1 FROM TDB144 INNER JOIN TDB146 ON TDB146.FLD02 = TDB144.FLD01 "
                                  "WHERE TDB146.FLD06 = ? AND TDB144.FLD05 = 6"),
                   {idDenComercial});
}

bool TDocumentoDAO::existeDocumentoAyudaDiagnosisManualKorvex(int32_t idDenComercial)
{
    return hayFilaDocumento(QStringLiteral("SELECT 1 FROM TDB144 INNER JOIN TDB170 ON TDB170.FLD02 = TDB144.FLD01 "
                                  "WHERE TDB170.FLD06 = ? AND TDB144.FLD05 = 12"),
                   {idDenComercial});
}

bool TDocumentoDAO::existenComunicadoTecnicoSistema(int32_t idDenComercial)
{
    return hayFilaDocumento(QStringLiteral("SELECT 1 FROM TDB144 INNER JOIN TDB146 ON TDB146.FLD02 = TDB144.FLD01 WHERE ") +
                       kBoletin + QStringLiteral(" AND TDB146.FLD06 = ?"),
                   {idDenComercial});
}

bool TDocumentoDAO::existeDocumentoErrorDiagnosis(int32_t idSistema, int32_t ntipoComponente,
                                                  const QString& tipoComponente)
{
    return hayFilaDocumento(QStringLiteral("SELECT 1 FROM TDB144 INNER JOIN TDB117 ON TDB117.FLD11 = TDB144.FLD01 WHERE ") +
                       kFalloDocumento,
                   valoresFallo(idSistema, ntipoComponente, tipoComponente));
}

int32_t TDocumentoDAO::existeDocumentoTroubleShooting(int32_t idSistema, int32_t ntipoComponente,
                                                      const QString& tipoComponente, int32_t idModelo)
{
    // Answers 1 for a document specific to the model, 2 for the generic one of the fault and 0 for
    // neither. The specific one is tried first and wins when both exist. A failed first read
    // counts as not found, so the generic one is still tried.
    QList<QVariant> v{idModelo};
    v += valoresFallo(idSistema, ntipoComponente, tipoComponente);
    if (hayFilaDocumento(QStringLiteral("SELECT 1 FROM TDB144 INNER JOIN TDB185 ON TDB185.FLD03 = TDB144.FLD01 "
                               "INNER JOIN TDB117 ON TDB117.FLD01 = TDB185.FLD02 WHERE TDB185.FLD04 = ? AND ") +
                    kFalloDocumento,
                v))
        return 1;
    if (existeDocumentoErrorDiagnosis(idSistema, ntipoComponente, tipoComponente))
        return 2;
    return 0;
}

bool TDocumentoDAO::existenComunicadoTecnicoKorvex(int32_t idMarca, int32_t idFamiliaModelo, int32_t idModelo)
{
    // The flag is set before any read and stays true whatever the check answers, so tree fills
    // that follow also add the entries for the listed references.
    sistemaKelva = true;
    // A 0 in the family or model column of a link means it is not narrowed to one. For brand 5,
    // family 7 and model 9, links (5, 7, 0) and (5, 0, 9) match, while (5, 8, 0) does not.
    if (hayFilaDocumento(QStringLiteral("SELECT 1 FROM TDB146 INNER JOIN TDB144 ON TDB144.FLD01 = TDB146.FLD02 WHERE ") +
                    kBoletin +
                    QStringLiteral(" AND TDB146.FLD03 = ? AND (TDB146.FLD04 = ? OR TDB146.FLD04 = 0) "
                                   "AND (TDB146.FLD05 = ? OR TDB146.FLD05 = 0)"),
                {idMarca, idFamiliaModelo, idModelo}))
        return true;
    // Without a bulletin, a trade name of this model is enough if its system carries one of the
    // listed references. The model must also belong to the given brand.
    return hayFilaDocumento(QStringLiteral("SELECT 1 FROM TDB28 INNER JOIN TDB46 ON TDB46.FLD04 = TDB28.FLD01 "
                                  "INNER JOIN TDB23 ON TDB23.FLD01 = TDB46.FLD05 "
                                  "WHERE TDB46.FLD05 = ? AND TDB23.FLD04 = ? AND ") +
                       kReferenciasKelva,
                   {idModelo, idMarca});
}

bool TDocumentoDAO::existenComunicadoTecnico(int32_t idMarca, int32_t idFamiliaModelo, int32_t idModelo,
                                             int32_t idDenComercial, bool sistemaKelvaNuevo)
{
    // The caller's value is kept for later tree fills, including false, which switches off what an
    // earlier check had switched on.
    sistemaKelva = sistemaKelvaNuevo;
    QString columna;
    int32_t id = idDenComercial;
    // The first id that is not negative, in the order brand, family, model, picks the column; the
    // trade name is used when all three are negative. Since 0 counts as given, unused levels must
    // be passed as negative. For example, (-1, 12, -1, 40) checks FLD04 = 12 and ignores the 40.
    // The column name only ever comes from these literals, and the id is bound.
    if (idMarca >= 0) {
        columna = QStringLiteral("FLD03");
        id = idMarca;
    } else if (idFamiliaModelo >= 0) {
        columna = QStringLiteral("FLD04");
        id = idFamiliaModelo;
    } else if (idModelo >= 0) {
        columna = QStringLiteral("FLD05");
        id = idModelo;
    } else {
        columna = QStringLiteral("FLD06");
    }
    if (hayFilaDocumento(QStringLiteral("SELECT 1 FROM TDB146 INNER JOIN TDB144 ON TDB144.FLD01 = TDB146.FLD02 WHERE ") +
                    kBoletin + QStringLiteral(" AND TDB146.") + columna + QStringLiteral(" = ?"),
                {id}))
        return true;
    if (!sistemaKelvaNuevo)
        return false;
    return hayFilaDocumento(QStringLiteral("SELECT 1 FROM TDB28 INNER JOIN TDB46 ON TDB46.FLD04 = TDB28.FLD01 "
                                  "INNER JOIN TDB23 ON TDB23.FLD01 = TDB46.FLD05 WHERE TDB23.FLD04 = ? AND ") +
                       kReferenciasKelva,
                   {idMarca});
}

// ---- Bulletin trees -------------------------------------------------------------------------------

int32_t TDocumentoDAO::searchComunicadoTecnicoMarca(const TNodoPtr& nodo, int32_t idMarca, bool lazy)
{
    // Answers 1 when the fill ran to its end, even if it found nothing, and -1 on failure. The
    // node is filled in place, so after -1 it may hold part of the tree.
    try {
        return rellenarMarca(nodo, idMarca, lazy);
    } catch (const std::exception&) {
        return -1;
    }
}

int32_t TDocumentoDAO::searchComunicadoTecnicoFamiliaModelo(const TNodoPtr& nodo, int32_t idFamiliaModelo, bool lazy)
{
    try {
        return rellenarFamilia(nodo, idFamiliaModelo, lazy);
    } catch (const std::exception&) {
        return -1;
    }
}

int32_t TDocumentoDAO::searchComunicadoTecnicoModelo(const TNodoPtr& nodo, int32_t idModelo, bool lazy)
{
    try {
        // The node's value is not set in either branch; the caller supplies the model node. The
        // full branch adds the trade names as well.
        if (lazy) {
            // Only the model's own documents.
            ponerDocumentosPropios(nodo, QStringLiteral("TDB146.FLD05 = ? AND TDB146.FLD06 = 0"), {idModelo});
            return 1;
        }
        return rellenarModelo(nodo, idModelo);
    } catch (const std::exception&) {
        return -1;
    }
}

// Leaves the node's value as it is. The Korvex variant reads the trade name and sets it as the
// value before adding the same documents.
int32_t TDocumentoDAO::searchComunicadoTecnicoDenComercial(const TNodoPtr& nodo, int32_t idDenComercial)
{
    try {
        ponerDocumentosPropios(nodo, QStringLiteral("TDB146.FLD06 = ?"), {idDenComercial});
        return 1;
    } catch (const std::exception&) {
        return -1;
    }
}

int32_t TDocumentoDAO::searchComunicadoTecnicoModeloKorvex(const TNodoPtr& nodo, int32_t idMarca,
                                                           int32_t idFamiliaModelo, int32_t idModelo)
{
    try {
        // The model branch is built first, in a node of its own, so a failure in it leaves the
        // caller's node untouched. The brand and the family are then filled lazily, which adds
        // only their own documents and not their other models.
        auto modelo = std::make_shared<TNodo>(TModeloDAO::getModeloById(idModelo));
        rellenarModelo(modelo, idModelo);
        rellenarMarca(nodo, idMarca, true);
        TNodoPtr familia;
        // Family 0 means the model has none, so it goes under an option with id -1 and the label
        // for others, which has no documents of its own to read.
        if (idFamiliaModelo == 0) {
            familia = std::make_shared<TNodo>(std::make_shared<TOpcion>(-1, mensaje(QStringLiteral("Etiqueta_Otros"))));
        } else {
            familia = std::make_shared<TNodo>(TFamiliaModeloDAO::getFamiliaModeloById(idFamiliaModelo));
            rellenarFamilia(familia, idFamiliaModelo, true);
        }
        // Empty branches are left out from the bottom up: a model without children is not added,
        // and a family that then has none is not added either. A family with documents of its own
        // stays even if the model is empty.
        if (modelo->countChild() > 0)
            familia->addChild(modelo);
        if (familia->countChild() > 0)
            nodo->addChild(familia);
        return 1;
    } catch (const std::exception&) {
        return -1;
    }
}

int32_t TDocumentoDAO::searchComunicadoTecnicoDenComercialKorvex(const TNodoPtr& nodo, int32_t idDenComercial)
{
    try {
        nodo->setValue(TDenominacionComercialDAO::getDenComercialById(idDenComercial));
        ponerDocumentosPropios(nodo, QStringLiteral("TDB146.FLD06 = ?"), {idDenComercial});
        return 1;
    } catch (const std::exception&) {
        return -1;
    }
}

int32_t TDocumentoDAO::rellenarMarca(const TNodoPtr& nodo, int32_t idMarca, bool lazy)
{
    // The full fill treats every child found in the node as a family, so the node should arrive
    // without children. The lazy fill skips all lower levels and adds only the brand's own
    // documents.
    nodo->setValue(TMarcaDAO::getMarcaById(idMarca));
    if (!lazy) {
        {
            // Grouping gives each family once however many bulletins are linked to it.
            TConsultaReferencia q(QStringLiteral(
                "SELECT TDB146.FLD04, TDB45.FLD02 FROM TDB45 INNER JOIN TDB146 ON TDB45.FLD01 = TDB146.FLD04 "
                "INNER JOIN TDB144 ON TDB144.FLD01 = TDB146.FLD02 WHERE TDB146.FLD03 = ? AND ") +
                                  kBoletin + QStringLiteral(" GROUP BY TDB146.FLD04, TDB45.FLD02 ORDER BY TDB146.FLD04"));
            q.conEntero(idMarca);
            q.recorrer([&] {
                nodo->addChild(std::make_shared<TNodo>(std::make_shared<TOpcion>(q.entero(0), q.descifrado(1))));
            });
        }
        if (sistemaKelva) {
            // The ids are taken before the second read so that a family already found through its
            // bulletins is not added again. DISTINCT removes repeats within the read itself.
            QSet<int32_t> ya = idsHijos(*nodo);
            TConsultaReferencia q(QStringLiteral(
                "SELECT DISTINCT TDB45.FLD01, TDB45.FLD02 FROM TDB45 INNER JOIN TDB23 ON TDB23.FLD05 = TDB45.FLD01 "
                "INNER JOIN TDB46 ON TDB46.FLD05 = TDB23.FLD01 INNER JOIN TDB28 ON TDB28.FLD01 = TDB46.FLD04 "
                "WHERE TDB23.FLD04 = ? AND ") +
                                  kReferenciasKelva + QStringLiteral(" ORDER BY TDB45.FLD01"));
            q.conEntero(idMarca);
            q.recorrer([&] {
                if (!ya.contains(q.entero(0)))
                    nodo->addChild(std::make_shared<TNodo>(std::make_shared<TOpcion>(q.entero(0), q.descifrado(1))));
            });
        }
        // Backwards, because deleting child i shifts only the ones after it, which are already
        // done. Families are filled first and judged afterwards, since a linked bulletin can still
        // yield nothing, for instance when it has no title in the language.
        for (int32_t i = nodo->countChild() - 1; i >= 0; --i) {
            TNodoPtr familia = nodo->getChild(i);
            rellenarFamilia(familia, familia->getValue<TOpcion>()->getId(), false);
            if (familia->countChild() == 0)
                nodo->deleteChild(i);
        }

        // Collects the models outside any family. It stays null until the first model arrives, so
        // null means there is no such group; its id is -1 and its label is set further down.
        TNodoPtr otros;
        {
            // Here the 0 is the family of the bulletin link, together with a model above 0. The
            // next read looks at the family column of the model itself, where null and 0 both mean
            // none.
            TConsultaReferencia q(
                QStringLiteral("SELECT TDB146.FLD05, TDB23.FLD02, TDB23.FLD06, TDB23.FLD07, TDB23.FLD08 FROM TDB23 "
                               "INNER JOIN TDB146 ON TDB23.FLD01 = TDB146.FLD05 "
                               "INNER JOIN TDB144 ON TDB144.FLD01 = TDB146.FLD02 WHERE ") +
                kBoletin +
                QStringLiteral(" AND TDB146.FLD04 = 0 AND TDB146.FLD03 = ? AND TDB146.FLD05 > 0 "
                               "GROUP BY TDB146.FLD05, TDB23.FLD02, TDB23.FLD06, TDB23.FLD07, TDB23.FLD08 "
                               "ORDER BY TDB146.FLD05"));
            q.conEntero(idMarca);
            q.recorrer([&] {
                if (!otros)
                    otros = std::make_shared<TNodo>(std::make_shared<TOpcion>(-1));
                otros->addChild(std::make_shared<TNodo>(modeloDeFila(q)));
            });
            if (otros)
                otros->sortByName();
        }
        if (sistemaKelva) {
            QSet<int32_t> ya = otros ? idsHijos(*otros) : QSet<int32_t>{};
            TConsultaReferencia q(
                QStringLiteral("SELECT DISTINCT TDB23.FLD01, TDB23.FLD02, TDB23.FLD06, TDB23.FLD07, TDB23.FLD08 FROM TDB23 "
                               "INNER JOIN TDB46 ON TDB46.FLD05 = TDB23.FLD01 INNER JOIN TDB28 ON TDB28.FLD01 = TDB46.FLD04 "
                               "WHERE TDB23.FLD04 = ? AND (TDB23.FLD05 IS NULL OR TDB23.FLD05 = 0) AND ") +
                kReferenciasKelva + QStringLiteral(" ORDER BY TDB23.FLD01"));
            q.conEntero(idMarca);
            // The second sort is needed only if a model was really added; the models of the first
            // read are sorted already. A true flag also guarantees that the group exists.
            bool nuevos = false;
            q.recorrer([&] {
                if (ya.contains(q.entero(0)))
                    return;
                if (!otros)
                    otros = std::make_shared<TNodo>(std::make_shared<TOpcion>(-1));
                otros->addChild(std::make_shared<TNodo>(modeloDeFila(q)));
                nuevos = true;
            });
            if (nuevos)
                otros->sortByName();
        }
        if (otros) {
            // The same fill and removal as for the families, one level lower. If no model is left,
            // the group is not attached to the brand.
            for (int32_t i = otros->countChild() - 1; i >= 0; --i) {
                TNodoPtr modelo = otros->getChild(i);
                rellenarModelo(modelo, modelo->getValue<TOpcion>()->getId());
                if (modelo->countChild() == 0)
                    otros->deleteChild(i);
            }
            otros->getValue<TOpcion>()->setNombre(mensaje(QStringLiteral("Etiqueta_Otros")));
            if (otros->countChild() > 0)
                nodo->addChild(otros);
        }
        nodo->sortByName();
    }
    // Has to come after the sort by name, which would otherwise mix the brand's documents in among
    // the families. The three zeros keep out documents linked to a family, model or trade name.
    ponerDocumentosPropios(nodo, QStringLiteral("TDB146.FLD03 = ? AND TDB146.FLD04 = 0 AND TDB146.FLD05 = 0 "
                                                "AND TDB146.FLD06 = 0"),
                           {idMarca});
    return 1;
}

// Fills a node the caller has already given its value. Models are found by the family column of
// the model, not by the one of the link, and those left without children are removed. As in the
// brand fill, every child present is taken as a model, so the node should arrive empty.
int32_t TDocumentoDAO::rellenarFamilia(const TNodoPtr& nodo, int32_t idFamiliaModelo, bool lazy)
{
    if (!lazy) {
        {
            TConsultaReferencia q(
                QStringLiteral("SELECT TDB146.FLD05, TDB23.FLD02, TDB23.FLD06, TDB23.FLD07, TDB23.FLD08 FROM TDB23 "
                               "INNER JOIN TDB146 ON TDB23.FLD01 = TDB146.FLD05 "
                               "INNER JOIN TDB144 ON TDB144.FLD01 = TDB146.FLD02 WHERE ") +
                kBoletin +
                QStringLiteral(" AND TDB23.FLD05 = ? AND TDB146.FLD05 > 0 "
                               "GROUP BY TDB146.FLD05, TDB23.FLD02, TDB23.FLD06, TDB23.FLD07, TDB23.FLD08 "
                               "ORDER BY TDB146.FLD05"));
            q.conEntero(idFamiliaModelo);
            q.recorrer([&] { nodo->addChild(std::make_shared<TNodo>(modeloDeFila(q))); });
            nodo->sortByName();
        }
        if (sistemaKelva) {
            QSet<int32_t> ya = idsHijos(*nodo);
            TConsultaReferencia q(
                QStringLiteral("SELECT DISTINCT TDB23.FLD01, TDB23.FLD02, TDB23.FLD06, TDB23.FLD07, TDB23.FLD08 FROM TDB23 "
                               "INNER JOIN TDB46 ON TDB46.FLD05 = TDB23.FLD01 INNER JOIN TDB28 ON TDB28.FLD01 = TDB46.FLD04 "
                               "WHERE TDB23.FLD05 = ? AND ") +
                kReferenciasKelva + QStringLiteral(" ORDER BY TDB23.FLD01"));
            q.conEntero(idFamiliaModelo);
            q.recorrer([&] {
                if (!ya.contains(q.entero(0)))
                    nodo->addChild(std::make_shared<TNodo>(modeloDeFila(q)));
            });
            nodo->sortByName();
        }
        for (int32_t i = nodo->countChild() - 1; i >= 0; --i) {
            TNodoPtr modelo = nodo->getChild(i);
            rellenarModelo(modelo, modelo->getValue<TOpcion>()->getId());
            if (modelo->countChild() == 0)
                nodo->deleteChild(i);
        }
    }
    // Runs in the lazy fill too, and last, so that the family's own documents stand before its
    // sorted models.
    ponerDocumentosPropios(nodo, QStringLiteral("TDB146.FLD04 = ? AND TDB146.FLD05 = 0 AND TDB146.FLD06 = 0"),
                           {idFamiliaModelo});
    return 1;
}

int32_t TDocumentoDAO::rellenarModelo(const TNodoPtr& nodo, int32_t idModelo)
{
    const int32_t idioma = TConsultaReferencia::idiomaActual();
    // The trade-name nodes by trade-name id, in the order made.
    QHash<int32_t, TNodoPtr> denominaciones;
    // The model's own documents (trade-name column 0), read in the same statement as its trade names'.
    auto propios = std::make_shared<TNodo>();
    {
        // The left joins keep the rows with trade name 0, which have no partner in TDB46. A row
        // with a trade name above 0 is kept only if its system exists in TDB28. The placeholders
        // are the title language, the language of the second name, and the model.
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB146.FLD06, TDB46.FLD02, TDB50.FLD02, ") + kColumnasDocumento +
            QStringLiteral(" FROM TDB146 INNER JOIN TDB144 ON TDB144.FLD01 = TDB146.FLD02 "
                           "INNER JOIN TDB145 ON TDB145.FLD04 = TDB144.FLD06 AND TDB145.FLD03 = ? "
                           "LEFT JOIN TDB46 ON TDB46.FLD01 = TDB146.FLD06 "
                           "LEFT JOIN TDB28 ON TDB46.FLD04 = TDB28.FLD01 "
                           "LEFT JOIN TDB50 ON TDB28.FLD15 = TDB50.FLD03 AND (TDB50.FLD04 IS NULL OR TDB50.FLD04 = ?) "
                           "WHERE ") +
            kBoletin +
            QStringLiteral(" AND TDB146.FLD05 = ? AND (TDB146.FLD06 = 0 OR (TDB146.FLD06 > 0 AND TDB28.FLD01 IS NOT NULL)) "
                           "ORDER BY TDB146.FLD06, TDB144.FLD01"));
        q.conValores({idioma, idioma, idModelo});
        // Comparing with the last id is enough because the rows are ordered by trade name. Ids 0,
        // 0, 12, 12, 15 give two documents of the model itself, one node 12 with two documents and
        // one node 15 with one. Without that order the same trade name would get several nodes.
        TNodoPtr ultimo;
        int32_t idUltimo = 0;
        q.recorrer([&] {
            const int32_t id = q.entero(0);
            if (id == 0) {
                propios->addChild(std::make_shared<TNodo>(documentoDeFila(q, 3)));
                return;
            }
            if (!ultimo || id != idUltimo) {
                ultimo = std::make_shared<TNodo>(std::make_shared<TOpcion>(id, nombreDenComercial(q, 1, 2)));
                idUltimo = id;
                denominaciones.insert(id, ultimo);
                nodo->addChild(ultimo);
            }
            ultimo->addChild(std::make_shared<TNodo>(documentoDeFila(q, 3)));
        });
        // Each node is sorted on its own, so the order in which the hash gives them does not
        // matter.
        for (const TNodoPtr& d : std::as_const(denominaciones))
            d->sortByName();
        nodo->sortByName();
    }
    // Adds one entry for each trade name of the model whose system has a listed reference, whether
    // or not it has bulletins.
    if (sistemaKelva) {
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB28.FLD03, TDB46.FLD01, TDB46.FLD02, TDB50.FLD02 FROM TDB46 "
                           "INNER JOIN TDB28 ON TDB46.FLD04 = TDB28.FLD01 "
                           "LEFT JOIN TDB50 ON TDB28.FLD15 = TDB50.FLD03 AND (TDB50.FLD04 IS NULL OR TDB50.FLD04 = ?) "
                           "WHERE TDB46.FLD05 = ? AND ") +
            kReferenciasKelva + QStringLiteral(" ORDER BY TDB46.FLD01"));
        q.conValores({idioma, idModelo});
        // The rows are read whole first: the entries' titles are read from the database too.
        struct Fila {
            int32_t referencia;
            int32_t id;
            QString nombre;
        };
        QList<Fila> filas;
        q.recorrer([&] { filas.append({q.entero(0), q.entero(1), nombreDenComercial(q, 2, 3)}); });
        const bool alguno = !filas.isEmpty();
        for (const Fila& f : std::as_const(filas)) {
            // A trade name that already has a node from its bulletins gets the entry there;
            // otherwise a node is made and recorded, so a further row with the same id finds it.
            TNodoPtr d = denominaciones.value(f.id);
            if (!d) {
                d = std::make_shared<TNodo>(std::make_shared<TOpcion>(f.id, f.nombre));
                denominaciones.insert(f.id, d);
                nodo->addChild(d);
            }
            // Not null here, because the query lets through just the references that
            // documentoKelva accepts.
            d->addChild(std::make_shared<TNodo>(documentoKelva(f.referencia)));
            d->sortByName();
        }
        // New trade names were added at the end, so the node is sorted again. The model's own
        // documents are still held apart at this point.
        if (alguno)
            nodo->sortByName();
    }
    propios->sortByName();
    // Inserted from last to first after every sort, so the model's documents keep their title
    // order and stand before the trade names.
    for (int32_t i = propios->countChild() - 1; i >= 0; --i)
        nodo->insertChild(propios->getChild(i));
    return 1;
}

// ---- Bulletins of troubleshooting steps -----------------------------------------------------------

TListaPtr TDocumentoDAO::searchComunicadoTecnicoPasoSintomatologia(const QList<int32_t>& idsComunicados)
{
    // Ids of 0 or below are dropped: {0, 5, -3, 9} reads 5 and 9 with two placeholders. If none is
    // left the answer is null and no query is made, which also avoids an empty IN list.
    QList<int32_t> ids;
    for (int32_t id : idsComunicados)
        if (id > 0)
            ids.append(id);
    if (ids.isEmpty())
        return nullptr;
    try {
        TConsultaReferencia q(QStringLiteral("SELECT ") + kColumnasDocumento + QStringLiteral(" ") + kDocumentoConTitulo +
                              QStringLiteral("WHERE ") + kBoletin + QStringLiteral(" AND TDB144.FLD01 IN (") +
                              TConsultaReferencia::marcadores(ids.size()) + QStringLiteral(") ORDER BY TDB144.FLD01"));
        // The language is bound before the ids, as its placeholder stands in the title join.
        q.conIdioma();
        q.conEnteros(ids);
        // Ids that match no bulletin are simply absent, so the list can be empty; null is kept for
        // no usable id or a failed read. The order is by document id, not the order asked for.
        auto lista = std::make_shared<TLista>();
        q.recorrer([&] { lista->setElemento(documentoDeFila(q)); });
        return lista;
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace korvex
