// Steps and step measurements.
#include "engine/queries/Unit_PasoDataComDAO.h"

#include "engine/queries/EtiquetaDataCom.h"
#include "engine/queries/LecturaDataCom.h"
#include "engine/queries/Unit_EstadoDataComDAO.h"
#include "engine/queries/Unit_ExcepcionDataComDAO.h"
#include "techinfo/data/DocumentoDAO.h"

#include <mutex>
#include <set>
#include <utility>

namespace korvex {

namespace {

// The action whose measurement items define a system's measurements, and the second one the step
// measurements by label come from.
constexpr int32_t kAccionMedidasSistema = 1308;
constexpr int32_t kAccionMedidasAdicionales = 1595;
// Compared with the step's representation in getPaso; no other kind of step has its bulletin
// looked up.
constexpr int32_t kRepresentacionBoletin = 19;

// Picks the representations for which getPaso also reads the independent and dependent
// collections, the filtered measurement list and the table title. Steps of other representations
// keep those fields as constructed.
bool esPasoTabla(int32_t representacion)
{
    return representacion == 13 || representacion == 23 || representacion == 25 || representacion == 26;
}

// Guards lectorDocumentos, which setLectorDocumentos may replace while another thread is reading a
// step.
std::mutex mutexDocumentos;
std::shared_ptr<TDocumentoDAO> lectorDocumentos;

// Hands out a copy of the shared pointer, so the caller's reader stays alive if it is replaced
// meanwhile and the lock is not held during the bulletin query. The result is null while no reader
// is set.
std::shared_ptr<TDocumentoDAO> documentos()
{
    std::lock_guard<std::mutex> l(mutexDocumentos);
    return lectorDocumentos;
}

// Texts of the current language or of every language.
QString textoIdioma(const QString& tabla, const QString& clave)
{
    // `tabla` is the alias the SELECT list uses, and plain TDB154 gets none. With TDB154_GRAFICA
    // and TDB157.FLD11 the join reads "TDB154 AS TDB154_GRAFICA ON TDB157.FLD11 =
    // TDB154_GRAFICA.FLD03". Each call adds one placeholder ahead of the WHERE clause, so callers
    // bind one language per call before their search values. As a LEFT JOIN it keeps rows that
    // have no text.
    return QStringLiteral(" LEFT JOIN TDB154%1 ON %2 = %3.FLD03 AND (%3.FLD04 = ? OR %3.FLD04 IS NULL)")
        .arg(tabla == QLatin1String("TDB154") ? QString() : QStringLiteral(" AS ") + tabla, clave, tabla);
}

// `idMedidaPaso` is the id of the step's item (TDB158.FLD01), not of the measurement. There is no
// catch here: a failure passes to getMedidasPaso and makes that whole read nil.
TListaPtr rangosPaso(int32_t idMedidaPaso)
{
    TLecturaDataCom q(QStringLiteral("SELECT TDB173.FLD03, TDB173.FLD04, TDB173.FLD05 FROM TDB173 "
                                     "WHERE TDB173.FLD06 = ? ORDER BY TDB173.FLD01"));
    q.conEntero(idMedidaPaso).ejecutar();
    auto lista = std::make_shared<TLista>();
    while (q.siguiente()) {
        auto r = std::make_shared<TRangoReferenciaDataCom>();
        r->setInicio(q.real(0));
        r->setFin(q.real(1));
        r->setColor(q.entero(2));
        lista->setElemento(r);
    }
    return lista;
}

// The first system of the measurement-parent chain whose action 1308 defines the label. A chain that
// ends (reference 0) or comes back to a system already searched without finding one leaves the
// measurement's own system.
int32_t propietario(int32_t refSistema, int32_t refPadre, int32_t idEtiqueta)
{
    // Without a parent the answer is the system itself whether or not it defines the label, so no
    // query is spent.
    if (refPadre == 0)
        return refSistema;
    int32_t owner = TPasoDataComDAO::getReferenciaDefineMedida(refSistema, idEtiqueta);
    // Starts with the own system, already searched above, so a chain leading back to it ends. For
    // example, if 10 has parent 20 and 20 has parent 10, then 20 is searched, 10 is found in the
    // set and 10 is returned.
    std::set<int32_t> vistos{refSistema};
    int32_t r = refPadre;
    while (owner == 0) {
        if (r == 0 || !vistos.insert(r).second)
            return refSistema;
        // A failed lookup also gives 0, so it counts as "not defined here" and the walk moves on
        // to the next parent.
        owner = TPasoDataComDAO::getReferenciaDefineMedida(r, idEtiqueta);
        if (owner == 0)
            r = TPasoDataComDAO::getReferenciaSistemaPadreMedidas(r);
    }
    return owner;
}

} // namespace

void TPasoDataComDAO::setLectorDocumentos(std::shared_ptr<TDocumentoDAO> lector)
{
    std::lock_guard<std::mutex> l(mutexDocumentos);
    lectorDocumentos = std::move(lector);
}

TPasoPtr TPasoDataComDAO::getPaso(int32_t refSistema, int32_t idAccion, int32_t codPaso)
{
    try {
        // Columns are read by position below, so a change to the SELECT list must be matched in
        // every index. The inner join to TDB59 together with its language condition means a step
        // without a row in that language gives no result; of several matches the lowest
        // TDB157.FLD01 wins.
        TLecturaDataCom q(
            QStringLiteral(
                "SELECT TDB22.FLD01, TDB59.FLD02, TDB154.FLD02, TDB22.FLD04, TDB22.FLD05, TDB22.FLD06, "
                "TDB22.FLD07, TDB22.FLD08, TDB157.FLD05, TDB157.FLD06, TDB157.FLD07, TDB157.FLD08, "
                "TDB157.FLD09, TDB157.FLD10, TDB154_GRAFICA.FLD02 FROM TDB157 "
                "INNER JOIN TDB14 ON TDB157.FLD02 = TDB14.FLD01 "
                "INNER JOIN TDB22 ON TDB157.FLD03 = TDB22.FLD01 "
                "INNER JOIN TDB59 ON TDB22.FLD01 = TDB59.FLD03") +
            textoIdioma(QStringLiteral("TDB154"), QStringLiteral("TDB157.FLD04")) +
            textoIdioma(QStringLiteral("TDB154_GRAFICA"), QStringLiteral("TDB157.FLD11")) +
            QStringLiteral(
                " WHERE TDB14.FLD02 = ? AND TDB14.FLD03 = ? AND TDB157.FLD05 = ? AND TDB59.FLD04 = ? "
                "ORDER BY TDB157.FLD01 LIMIT 1"));
        // Values follow the order of the placeholders in the text: one language for each of the
        // two text joins, then system, action and step code, and last the language of TDB59.
        q.conIdioma().conIdioma().conEntero(refSistema).conEntero(idAccion).conEntero(codPaso).conIdioma();
        q.ejecutar();
        if (!q.siguiente())
            return nullptr;
        TColumnasEtiqueta c;
        c.unirLineas = true;
        auto paso = std::make_shared<TPaso>(leerEtiqueta(q, c), q.entero(8));
        paso->setIdRepresentacion(q.entero(9));
        paso->setMedidasAdicionales(q.booleano(10));
        paso->setMostrarConversor(q.booleano(11));
        paso->setTituloGrafica(q.descifrado(14));
        const int32_t idBoletin = q.entero(12);
        // The false switches off term replacement, so the file extension arrives as stored.
        paso->setExtensionFicheroOpenDialog(q.descifrado(13, false));

        paso->setMedidasPaso(getMedidasPaso(refSistema, idAccion, codPaso));
        paso->setColeccionesPaso(getColeccionesPaso(refSistema, idAccion, codPaso));
        if (esPasoTabla(paso->getIdRepresentacion())) {
            paso->setColeccionIndependiente(getColeccionIndependiente(refSistema, idAccion, codPaso));
            paso->setColeccionDependiente(getColeccionDependiente(refSistema, idAccion, codPaso));
            // Filters the list set a few lines above, so it has to come after setMedidasPaso. If
            // that read failed and left nil, the result is an empty list.
            paso->setMedidasPasoTabla(getMedidasPasoTabla(paso->getMedidasPaso()));
            // Without both collections there are no ids to look the title up with: no title.
            if (paso->getColeccionIndependiente() && paso->getColeccionDependiente())
                paso->setTituloTabla(getTituloTabla(refSistema, idAccion, codPaso,
                                                    paso->getColeccionIndependiente()->getId(),
                                                    paso->getColeccionDependiente()->getId()));
        }
        if (paso->getIdRepresentacion() == kRepresentacionBoletin) {
            if (const auto lector = documentos()) {
                // Has its own catch because the outer one would turn a failed bulletin lookup into
                // a nil step.
                try {
                    paso->setComunicadoTecnico(lector->getComunicadoTecnicoById(idBoletin));
                } catch (...) {
                    // The step keeps no bulletin.
                }
            }
        }
        return paso;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TPasoDataComDAO::getMedidasPaso(int32_t refSistema, int32_t idAccion, int32_t codPaso)
{
    try {
        const int32_t refPadre = getReferenciaSistemaPadreMedidas(refSistema);
        // Each row joins the step's item (TDB158), which gives order, representation, ranges and
        // step, with the measurement it points to (TDB141), which gives id, label, unit,
        // resolution and the state and exception flags. Ties in display order are settled by the
        // item's id, which keeps the order stable.
        TLecturaDataCom q(
            QStringLiteral(
                "SELECT TDB22.FLD01, TDB59.FLD02, TDB154.FLD02, TDB22.FLD04, TDB22.FLD05, TDB22.FLD06, "
                "TDB22.FLD07, TDB22.FLD08, TDB158.FLD04, TDB158.FLD05, TDB150.FLD02, TDB158.FLD07, "
                "TDB158.FLD08, TDB141.FLD11, TDB153.FLD02, TDB158.FLD09, TDB158.FLD10, TDB158.FLD11, "
                "TDB141.FLD01, TDB141.FLD04, TDB150.FLD01, TDB150.FLD05, TDB158.FLD06, TDB141.FLD17, "
                "TDB150.FLD04, TDB141.FLD20, TDB150.FLD06, TDB158.FLD12, TDB158.FLD13, TDB158.FLD14, "
                "TDB141.FLD21, TDB158.FLD01, TDB141.FLD14, TDB141.FLD15 FROM TDB158 "
                "INNER JOIN TDB157 ON TDB158.FLD03 = TDB157.FLD01 "
                "INNER JOIN TDB14 ON TDB157.FLD02 = TDB14.FLD01 "
                "INNER JOIN TDB141 ON TDB158.FLD02 = TDB141.FLD01 "
                "INNER JOIN TDB22 ON TDB141.FLD03 = TDB22.FLD01 "
                "INNER JOIN TDB59 ON TDB59.FLD03 = TDB22.FLD01 "
                "LEFT JOIN TDB153 ON TDB153.FLD01 = TDB141.FLD10") +
            textoIdioma(QStringLiteral("TDB154"), QStringLiteral("TDB141.FLD06")) +
            QStringLiteral(
                " LEFT JOIN TDB150 ON TDB141.FLD07 = TDB150.FLD01 "
                "WHERE TDB14.FLD02 = ? AND TDB14.FLD03 = ? AND TDB157.FLD05 = ? AND TDB59.FLD04 = ? "
                "ORDER BY TDB158.FLD04, TDB158.FLD01"));
        q.conIdioma().conEntero(refSistema).conEntero(idAccion).conEntero(codPaso).conIdioma().ejecutar();
        auto lista = std::make_shared<TLista>();
        // Pairs each measurement with its step item id (column 31), which rangosPaso needs later;
        // the measurement's own id is TDB141.FLD01 and would not find the ranges.
        std::vector<std::pair<TMedidaDataComPtr, int32_t>> leidas;
        while (q.siguiente()) {
            auto m = medidaConNombre(leerEtiqueta(q, TColumnasEtiqueta{}));
            m->setOrdenVisualizacion(q.entero(8));
            m->setIdRepresentacion(q.entero(9));
            // The numbers are column positions in this SELECT: TDB150.FLD01, FLD02, FLD05, FLD04
            // and FLD06. getNuevasMedidasPaso passes the same fields at other positions.
            m->setUnidad(leerUnidad(q, 20, 10, 21, 24, 26));
            m->setRangoInicial(q.real(11));
            m->setRangoFinal(q.real(12));
            m->setEsEstado(q.booleano(13));
            m->setIdResolucion(q.real(14));
            // A visible range of 0 to 0 in the step counts as not set, and the measurement's own
            // range is used. With 0 and 80 in the step the result is 0 to 80; with 0 and 0, and
            // -40 and 120 in the measurement, it is -40 to 120. One end other than zero is enough
            // for the step's pair to win, and the two pairs are never mixed.
            if (q.real(15) != 0.0 || q.real(16) != 0.0) {
                m->setRangoVisInicial(q.real(15));
                m->setRangoVisFinal(q.real(16));
            } else {
                m->setRangoVisInicial(q.real(32));
                m->setRangoVisFinal(q.real(33));
            }
            m->setStep(q.real(17));
            m->setId(q.entero(18));
            m->setIdAyuda(q.entero(19));
            m->setIdTipoMedida(q.entero(22));
            m->setTieneExcepciones(q.booleano(23));
            m->setCodigoDefecto(q.texto(25));
            m->setRepresentacionIVirtualPaso(q.entero(27));
            m->setTratamientoResolucion(q.entero(30));
            m->setEje(q.texto(28));
            m->setEsLimite(q.booleano(29));
            leidas.emplace_back(m, q.entero(31));
            lista->setElemento(m);
        }
        // The dependent queries run only once all rows have been read. The list holds the same
        // objects as `leidas`, so what is set here shows in the returned list.
        for (const auto& [m, idMedidaPaso] : leidas) {
            if (m->getRepresentacionIVirtualPaso() == 1 || m->getRepresentacionIVirtualPaso() == 2)
                m->setRangosReferencia(rangosPaso(idMedidaPaso));
            // Skips the owner search, which can cost several queries per measurement, when neither
            // states nor exceptions are wanted.
            if (!m->getEsEstado() && !m->getTieneExcepciones())
                continue;
            // States and exceptions are looked up by owner system and label id, not by measurement
            // id.
            const int32_t idEtiqueta = m->getEtiquetaDesarrollo()->getId();
            const int32_t owner = propietario(refSistema, refPadre, idEtiqueta);
            if (m->getEsEstado())
                m->setEstados(TEstadoDataComDAO::getEstadosMedida(owner, idEtiqueta));
            if (m->getTieneExcepciones())
                m->setExcepciones(TExcepcionDataComDAO::getExcepcionesMedida(owner, idEtiqueta));
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TPasoDataComDAO::getNuevasMedidasPaso(int32_t refSistema, const std::vector<int32_t>& idsEtiqueta)
{
    try {
        // Everything comes from the measurement definition (TDB141), as no step is involved:
        // order, representation and both ranges are the measurement's own.
        QString sql =
            QStringLiteral(
                "SELECT TDB22.FLD01, TDB59.FLD02, TDB154.FLD02, TDB22.FLD04, TDB22.FLD05, TDB22.FLD06, "
                "TDB22.FLD07, TDB22.FLD08, TDB141.FLD05, TDB150.FLD02, TDB141.FLD08, TDB141.FLD09, "
                "TDB153.FLD02, TDB141.FLD11, TDB141.FLD12, TDB141.FLD04, TDB141.FLD13, TDB141.FLD14, "
                "TDB141.FLD15, TDB141.FLD16, TDB150.FLD01, TDB150.FLD05, TDB141.FLD17, TDB150.FLD04, "
                "TDB141.FLD20, TDB150.FLD06, TDB141.FLD21, TDB141.FLD01 FROM TDB141 "
                "INNER JOIN TDB22 ON TDB22.FLD01 = TDB141.FLD03 "
                "INNER JOIN TDB59 ON TDB59.FLD03 = TDB22.FLD01 "
                "INNER JOIN TDB14 ON TDB141.FLD02 = TDB14.FLD01 "
                "LEFT JOIN TDB153 ON TDB153.FLD01 = TDB141.FLD10") +
            textoIdioma(QStringLiteral("TDB154"), QStringLiteral("TDB141.FLD06")) +
            QStringLiteral(" LEFT JOIN TDB150 ON TDB141.FLD07 = TDB150.FLD01 "
                           "WHERE TDB14.FLD02 = ? AND TDB14.FLD03 IN (?, ?)");
        // An empty list adds no condition, so every label of the two actions is returned.
        if (!idsEtiqueta.empty())
            sql += QStringLiteral(" AND TDB141.FLD03 IN (") +
                   TLecturaDataCom::marcadores(qsizetype(idsEtiqueta.size())) + QStringLiteral(")");
        sql += QStringLiteral(" AND TDB59.FLD04 = ? ORDER BY TDB141.FLD05, TDB141.FLD01");
        TLecturaDataCom q(sql);
        q.conIdioma()
            .conEntero(refSistema)
            .conEntero(kAccionMedidasSistema)
            .conEntero(kAccionMedidasAdicionales);
        // The label ids go between the two action ids and the closing language, where their IN
        // list stands. For labels 7 and 9 the full order is language, system, 1308, 1595, 7, 9,
        // language.
        q.conEnteros(QList<int32_t>(idsEtiqueta.begin(), idsEtiqueta.end())).conIdioma().ejecutar();
        TColumnasEtiqueta c;
        c.conCabecera = false;
        auto lista = std::make_shared<TLista>();
        while (q.siguiente()) {
            auto m = medidaConNombre(leerEtiqueta(q, c));
            m->setOrdenVisualizacion(q.entero(8));
            m->setUnidad(leerUnidad(q, 20, 9, 21, 23, 25));
            m->setRangoInicial(q.real(10));
            m->setRangoFinal(q.real(11));
            m->setIdResolucion(q.real(12));
            m->setEsEstado(q.booleano(13));
            m->setIdRepresentacion(q.entero(14));
            m->setIdAyuda(q.entero(15));
            m->setSoloAplicaPaso(q.booleano(16));
            m->setRangoVisInicial(q.real(17));
            m->setRangoVisFinal(q.real(18));
            m->setStep(q.real(19));
            m->setTieneExcepciones(q.booleano(22));
            m->setCodigoDefecto(q.texto(24));
            m->setTratamientoResolucion(q.entero(26));
            m->setId(q.entero(27));
            lista->setElemento(m);
        }
        // Here the requested system itself is the owner of states and exceptions; the parent chain
        // that getMedidasPaso walks is not consulted.
        for (int32_t i = 0; i < lista->numElementos(); ++i) {
            const auto m = lista->getElemento<TMedidaDataCom>(i);
            const int32_t idEtiqueta = m->getEtiquetaDesarrollo()->getId();
            if (m->getEsEstado())
                m->setEstados(TEstadoDataComDAO::getEstadosMedida(refSistema, idEtiqueta));
            if (m->getTieneExcepciones())
                m->setExcepciones(TExcepcionDataComDAO::getExcepcionesMedida(refSistema, idEtiqueta));
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

// A nil list gives an empty one, not nil. Elements that are nil or of another type are skipped by
// the cast, and the original order is kept.
TListaPtr TPasoDataComDAO::getMedidasPasoTabla(const TListaPtr& medidasPaso)
{
    auto lista = std::make_shared<TLista>();
    if (!medidasPaso)
        return lista;
    for (int32_t i = 0; i < medidasPaso->numElementos(); ++i) {
        const auto m = std::dynamic_pointer_cast<TMedidaDataCom>(medidasPaso->getElemento(i));
        if (m && m->getIdTipoMedida() == 0)
            lista->setElemento(m);
    }
    return lista;
}

// Answers the reference itself, not a flag, so that propietario can use it directly as the owner.
// One matching row is enough, and its content is not read.
int32_t TPasoDataComDAO::getReferenciaDefineMedida(int32_t refSistema, int32_t idEtiqueta)
{
    try {
        TLecturaDataCom q(
            QStringLiteral("SELECT TDB141.FLD01 FROM TDB141 INNER JOIN TDB14 ON TDB141.FLD02 = TDB14.FLD01 "
                           "WHERE TDB14.FLD02 = ? AND TDB14.FLD03 = ? AND TDB141.FLD03 = ? LIMIT 1"));
        q.conEntero(refSistema).conEntero(kAccionMedidasSistema).conEntero(idEtiqueta).ejecutar();
        return q.siguiente() ? refSistema : 0;
    } catch (...) {
        return 0;
    }
}

} // namespace korvex
