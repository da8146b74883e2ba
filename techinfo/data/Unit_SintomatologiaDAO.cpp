/*
 * Builds trees of symptoms for a model, a system type or a system, reads the steps of a symptom
 * with their links and pictures, and lists repair times with their notes. Tree nodes are filled in
 * place, and the tree reads return 1 on success and -1 on failure. TDB204 assigns a symptom to a
 * model, a type and a system, with 0 in the last two where none applies. Steps, pictures and
 * repair times are read in two passes: first the rows, then the details of each object through
 * further reads. Existence checks share hayFilaSintoma.
 */
#include "techinfo/data/Unit_SintomatologiaDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"
#include "catalogue/queries/Unit_ModeloDAO.h"
#include "catalogue/queries/Unit_SistemaDAO.h"
#include "catalogue/queries/Unit_TipoSistemaDAO.h"
#include "foundation/types/ImagenInfo.h"
#include "reports/informe/TiempoReparacion.h"
#include "techinfo/data/DocumentoDAO.h"
#include "techinfo/data/HipervinculoSintoma.h"
#include "techinfo/data/PasoSintomatologia.h"
#include "techinfo/data/Sintomatologia.h"
#include "techinfo/data/Unit_AyudaDAO.h"
#include "techinfo/data/Unit_ComponenteDAO.h"
#include "techinfo/data/Unit_DatoTecnicoDAO.h"

#include <QVariant>

#include <exception>

namespace korvex {

namespace {

// Whether a read gives a row; false on failure.
bool hayFilaSintoma(const QString& sql, const QList<QVariant>& valores)
{
    // LIMIT 1 is appended to the text, so `sql` must be a complete SELECT without a limit of its
    // own.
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

// `nombre` is the label within the tree, `completo` the name that still makes sense outside it,
// such as "system, symptom".
TNodoPtr nodoSintoma(int32_t id, const QString& nombre, const QString& completo)
{
    auto s = std::make_shared<TSintomatologia>(id, nombre);
    s->setNombreCompleto(completo);
    return std::make_shared<TNodo>(s);
}

// The symptoms assigned to the model with the given type and system (0: none), sorted by name and put
// in front of the node's children; each full name prefixed with `prefijo` and ", " when it is given.
void ponerSintomasPropios(const TNodoPtr& nodo, int32_t idModelo, int32_t idTipo, const QString& prefijo)
{
    // Nothing is caught here, so a failure reaches the calling tree read. FLD05 = 0 keeps out
    // symptoms tied to a system, which rellenarTipoSistema places under that system's node.
    TConsultaReferencia q(QStringLiteral(
        "SELECT TDB200.FLD01, TDB72.FLD02 FROM TDB200 INNER JOIN TDB204 ON TDB200.FLD01 = TDB204.FLD02 "
        "INNER JOIN TDB72 ON TDB200.FLD02 = TDB72.FLD03 "
        "WHERE TDB72.FLD04 = ? AND TDB204.FLD03 = ? AND TDB204.FLD04 = ? AND TDB204.FLD05 = 0 ORDER BY TDB200.FLD01"));
    q.conValores({TConsultaReferencia::idiomaActual(), idModelo, idTipo});
    TLista lista;
    q.recorrer([&] {
        auto s = std::make_shared<TSintomatologia>(q.entero(0), q.descifrado(1));
        // With the prefix "Brakes" the symptom "Noise" gets the full name "Brakes, Noise"; with an
        // empty prefix it stays "Noise".
        s->setNombreCompleto(prefijo.isEmpty() ? s->getNombre() : prefijo + QStringLiteral(", ") + s->getNombre());
        lista.setElemento(s);
    });
    lista.ordenarOpcionesPorNombre();
    // Runs backwards because each insert goes to the front: inserting C, B, A leaves A, B, C ahead
    // of the children already there.
    for (int32_t i = lista.numElementos() - 1; i >= 0; --i)
        nodo->insertChild(std::make_shared<TNodo>(lista.getElemento(i)));
}

// A system type's branch of the model: a node per system with its symptoms, then the type's own.
void rellenarTipoSistema(const TNodoPtr& nodo, int32_t idModelo, int32_t idTipo, bool prefijo)
{
    {
        // The model is bound twice, once for the system's own row and once for the assignment.
        // Ordering by TDB46.FLD01 first keeps the rows of one system row together, which the
        // grouping below relies on.
        TConsultaReferencia q(QStringLiteral(
            "SELECT TDB46.FLD04, TDB46.FLD02, TDB200.FLD01, TDB72.FLD02 FROM TDB204 "
            "INNER JOIN TDB46 ON TDB204.FLD05 = TDB46.FLD04 INNER JOIN TDB200 ON TDB204.FLD02 = TDB200.FLD01 "
            "INNER JOIN TDB72 ON TDB200.FLD02 = TDB72.FLD03 "
            "WHERE TDB46.FLD05 = ? AND TDB204.FLD03 = ? AND TDB204.FLD04 = ? AND TDB204.FLD05 > 0 AND TDB72.FLD04 = ? "
            "ORDER BY TDB46.FLD01, TDB200.FLD01"));
        q.conValores({idModelo, idModelo, idTipo, TConsultaReferencia::idiomaActual()});
        TNodoPtr actual;
        int32_t idActual = 0;
        QString denominacion;
        q.recorrer([&] {
            // A new system node starts when the system id differs from the previous row's. Rows
            // with systems 3, 3, 5 give two nodes, the first with two symptoms. If the rows were
            // not grouped, a system would get several nodes.
            if (!actual || q.entero(0) != idActual) {
                idActual = q.entero(0);
                denominacion = q.descifrado(1);
                actual = std::make_shared<TNodo>(std::make_shared<TOpcion>(idActual, denominacion));
                nodo->addChild(actual);
            }
            const QString nombre = q.descifrado(3);
            actual->addChild(nodoSintoma(q.entero(2), nombre, denominacion + QStringLiteral(", ") + nombre));
            // Sorting after each row means that a branch cut short by a failure is still in order.
            actual->sortByName();
        });
        // Sorts the system nodes before the type's own symptoms are put in front; sorting later
        // would mix the two groups.
        nodo->sortByName();
    }
    QString nombreTipo;
    // The type's name is needed in the model tree, where many types stand side by side. If the
    // node's value is no TOpcion the prefix stays empty and the names stay bare.
    if (prefijo)
        if (auto o = std::dynamic_pointer_cast<TOpcion>(nodo->getValue()))
            nombreTipo = o->getNombre();
    ponerSintomasPropios(nodo, idModelo, idTipo, nombreTipo);
}

// Packs the positive values to the front and fills up with zeros: columns holding 4, 0, 9 with
// three slots give 4, 9, 0. The order of the columns is kept, and a result longer than `huecos` is
// not cut.
QList<int32_t> valoresPositivos(const TConsultaReferencia& q, std::initializer_list<int> columnas, qsizetype huecos)
{
    QList<int32_t> r;
    for (int c : columnas)
        if (q.entero(c) > 0)
            r.append(q.entero(c));
    while (r.size() < huecos)
        r.append(0);
    return r;
}

} // namespace

// ---- Symptoms -------------------------------------------------------------------------------------

int32_t TSintomatologiaDAO::obtenerSintomatologiaModelo(const TNodoPtr& nodo, int32_t idModelo)
{
    // Works in a fixed order: the model as the node's value, one child per system type, the
    // content of each child, removal of empty ones, sorting, and last the symptoms without type or
    // system. On -1 the node may already be partly filled.
    try {
        nodo->setValue(TModeloDAO::getModeloById(idModelo));
        {
            // GROUP BY reduces the assignments to one row per type and name. Rows with type 0 are
            // meant for the last step, and a type without a name in the language gets no branch.
            TConsultaReferencia q(QStringLiteral(
                "SELECT TDB204.FLD04, TDB49.FLD02 FROM TDB204 INNER JOIN TDB200 ON TDB204.FLD02 = TDB200.FLD01 "
                "INNER JOIN TDB49 ON TDB204.FLD04 = TDB49.FLD03 WHERE TDB204.FLD03 = ? AND TDB49.FLD04 = ? "
                "GROUP BY TDB204.FLD04, TDB49.FLD02 ORDER BY TDB204.FLD04"));
            q.conValores({idModelo, TConsultaReferencia::idiomaActual()});
            q.recorrer([&] {
                nodo->addChild(std::make_shared<TNodo>(std::make_shared<TOpcion>(q.entero(0), q.descifrado(1))));
            });
        }
        // Counts down so that deleting child i does not shift the children still to be visited.
        for (int32_t i = nodo->countChild() - 1; i >= 0; --i) {
            TNodoPtr tipo = nodo->getChild(i);
            try {
                rellenarTipoSistema(tipo, idModelo, tipo->getValue<TOpcion>()->getId(), true);
            } catch (const std::exception&) {
                // A failed branch is left as far as it was read; the other types go on.
            }
            // Also removes a type whose read failed before it gave a single symptom.
            if (tipo->countChild() == 0)
                nodo->deleteChild(i);
        }
        nodo->sortByName();
        // Comes after the sort so that the symptoms without a type stay in front of the type
        // nodes; type 0 selects them and the empty prefix leaves their names bare.
        ponerSintomasPropios(nodo, idModelo, 0, QString());
        return 1;
    } catch (const std::exception&) {
        return -1;
    }
}

int32_t TSintomatologiaDAO::obtenerSintomatologiaTipoSistema(const TNodoPtr& nodo, int32_t idModelo,
                                                             int32_t idTipoSistema)
{
    try {
        nodo->setValue(TTipoSistemaDAO::getTipoSistemaById(idTipoSistema));
        // Passes false because the type is the root of this tree, so its own symptoms need no type
        // name in front.
        rellenarTipoSistema(nodo, idModelo, idTipoSistema, false);
        return 1;
    } catch (const std::exception&) {
        return -1;
    }
}

int32_t TSintomatologiaDAO::obtenerSintomatologiaSistema(const TNodoPtr& nodo, int32_t idModelo, int32_t idSistema)
{
    try {
        nodo->setValue(TSistemaDAO::getSistemaById(idSistema));
        // Filters by system without looking at the type, and builds a flat list of children. Label
        // and full name are the same because the system is the root.
        TConsultaReferencia q(QStringLiteral(
            "SELECT TDB200.FLD01, TDB72.FLD02 FROM TDB200 INNER JOIN TDB72 ON TDB200.FLD02 = TDB72.FLD03 "
            "INNER JOIN TDB204 ON TDB200.FLD01 = TDB204.FLD02 "
            "WHERE TDB72.FLD04 = ? AND TDB204.FLD03 = ? AND TDB204.FLD05 = ? ORDER BY TDB200.FLD01"));
        q.conValores({TConsultaReferencia::idiomaActual(), idModelo, idSistema});
        q.recorrer([&] {
            const QString nombre = q.descifrado(1);
            nodo->addChild(nodoSintoma(q.entero(0), nombre, nombre));
        });
        nodo->sortByName();
        return 1;
    } catch (const std::exception&) {
        return -1;
    }
}

bool TSintomatologiaDAO::existeSintomatologiaModelo(int32_t idModelo)
{
    // Checks assignments without looking at names, so a true answer does not promise that the tree
    // has entries in the current language.
    return hayFilaSintoma(QStringLiteral("SELECT TDB200.FLD01 FROM TDB200 INNER JOIN TDB204 ON TDB200.FLD01 = "
                                         "TDB204.FLD02 WHERE TDB204.FLD03 = ?"),
                          {idModelo});
}

bool TSintomatologiaDAO::existeSintomatologiaTipoSistema(int32_t idModelo, int32_t idTipoSistema)
{
    // Counts every assignment of the type, with or without a system, as the type's tree shows
    // both.
    return hayFilaSintoma(QStringLiteral("SELECT TDB200.FLD01 FROM TDB200 INNER JOIN TDB204 ON TDB200.FLD01 = "
                                         "TDB204.FLD02 WHERE TDB204.FLD03 = ? AND TDB204.FLD04 = ?"),
                          {idModelo, idTipoSistema});
}

bool TSintomatologiaDAO::existeSintomatologiaSistema(int32_t idModelo, int32_t idSistema)
{
    return hayFilaSintoma(QStringLiteral("SELECT TDB200.FLD01 FROM TDB200 INNER JOIN TDB204 ON TDB200.FLD01 = "
                                         "TDB204.FLD02 WHERE TDB204.FLD03 = ? AND TDB204.FLD05 = ?"),
                          {idModelo, idSistema});
}

bool TSintomatologiaDAO::existeSintomatologiaError(int32_t idSistema, const QString& codigoError)
{
    // Since -1 stands for a failed read as well as for no symptom, both answer false here.
    return obtenerIdSintomatologiaError(idSistema, codigoError) != -1;
}

int32_t TSintomatologiaDAO::obtenerIdSintomatologiaError(int32_t idSistema, const QString& codigoError)
{
    try {
        // Error rows pointing to no existing symptom are dropped by the join; among the others the
        // lowest TDB117.FLD01 wins. The code is bound with conTextoCifrado, so a plain text
        // binding would not be equivalent.
        TConsultaReferencia q(QStringLiteral("SELECT TDB200.FLD01 FROM TDB200 INNER JOIN TDB117 ON TDB200.FLD01 = "
                                             "TDB117.FLD12 WHERE TDB117.FLD02 = ? AND TDB117.FLD03 = ? "
                                             "ORDER BY TDB117.FLD01 LIMIT 1"));
        q.conEntero(idSistema).conTextoCifrado(codigoError);
        int32_t id = -1;
        q.recorrer([&] { id = q.entero(0); });
        return id;
    } catch (const std::exception&) {
        return -1;
    }
}

// ---- Steps ----------------------------------------------------------------------------------------

TListaPtr TPasoSintomatologiaDAO::obtenerHipervinculosSintomatologia(int32_t idSintomatologia)
{
    try {
        // The left joins keep a link that has no target step or no target symptom. The IS NULL
        // branch is needed for the latter, as the language test alone would drop it; a target
        // symptom named only in other languages is still left out.
        TConsultaReferencia q(QStringLiteral(
            "SELECT TDB229.FLD01, TDB229.FLD02, TDB229.FLD03, TDB229.FLD04, TDB229.FLD06, TDB201.FLD04, TDB72.FLD02 "
            "FROM TDB229 LEFT JOIN TDB201 ON TDB229.FLD03 = TDB201.FLD01 "
            "LEFT JOIN TDB200 ON TDB229.FLD06 = TDB200.FLD01 LEFT JOIN TDB72 ON TDB200.FLD02 = TDB72.FLD03 "
            "WHERE TDB229.FLD05 = ? AND (TDB72.FLD04 = ? OR TDB72.FLD04 IS NULL) ORDER BY TDB229.FLD01"));
        q.conValores({idSintomatologia, TConsultaReferencia::idiomaActual()});
        auto lista = std::make_shared<TLista>();
        q.recorrer([&] {
            auto h = std::make_shared<THipervinculoSintoma>(q.entero(0));
            h->setIdPasoOrigen(q.entero(1));
            h->setIdPasoDestino(q.entero(2));
            h->setIdLineaAyuda(q.entero(3));
            h->setIdSintomatologiaDestino(q.entero(4));
            h->setCodigoPasoDestino(q.descifrado(5));
            h->setNombreSintomatologiaDestino(q.descifrado(6));
            lista->setElemento(h);
        });
        return lista;
    } catch (const std::exception&) {
        return nullptr;
    }
}

TListaPtr TPasoSintomatologiaDAO::obtenerPasosSintomatologia(int32_t idSintomatologia, int32_t idModelo,
                                                             const TListaPtr& hipervinculos, TDocumentoDAO& documentos)
{
    try {
        auto lista = std::make_shared<TLista>();
        {
            // Because the WHERE clause tests the language, a step without a name in it is left out
            // despite the LEFT JOIN. The reader below goes by column position, so a column added
            // in the middle shifts all later indices.
            TConsultaReferencia q(QStringLiteral(
                "SELECT TDB201.FLD01, TDB72.FLD02, TDB201.FLD04, TDB201.FLD05, TDB201.FLD06, TDB201.FLD07, "
                "TDB201.FLD08, TDB201.FLD09, TDB201.FLD10, TDB201.FLD11, TDB201.FLD12, TDB201.FLD13, TDB201.FLD14, "
                "TDB201.FLD15, TDB201.FLD16, TDB201.FLD17, TDB201.FLD18, TDB201.FLD19, TDB201.FLD20, TDB201.FLD21, "
                "TDB201.FLD22, TDB201.FLD23, TDB201.FLD24 FROM TDB201 LEFT JOIN TDB72 ON TDB201.FLD03 = TDB72.FLD03 "
                "WHERE TDB201.FLD02 = ? AND TDB72.FLD04 = ? ORDER BY TDB201.FLD05, TDB201.FLD01"));
            q.conValores({idSintomatologia, TConsultaReferencia::idiomaActual()});
            q.recorrer([&] {
                auto p = std::make_shared<TPasoSintomatologia>(q.entero(0), q.descifrado(1));
                p->setCodigo(q.descifrado(2));
                p->setOrden(q.entero(3));
                p->setIdAyuda(q.entero(4));
                // The component ids lie in two runs: positions 5 to 10 are FLD07 to FLD12 and
                // positions 15 to 21 are FLD17 to FLD23, thirteen in all. The bulletin ids at 11
                // to 13 and the section at 14 sit between them.
                p->setIdsComponentes(valoresPositivos(q, {5, 6, 7, 8, 9, 10, 15, 16, 17, 18, 19, 20, 21},
                                                      TPasoSintomatologia::kNumComponentes));
                p->setIdsComunicados(valoresPositivos(q, {11, 12, 13}, TPasoSintomatologia::kNumComunicados));
                p->setIdSeccion(q.entero(14));
                p->setIdPasoPadre(q.entero(22));
                lista->setElemento(p);
            });
        }
        // The details are read after the block above has ended its query. An exception that gets
        // out of one of these reads discards the whole list and gives null, not a shorter list.
        for (int32_t i = 0; i < lista->numElementos(); ++i) {
            auto p = lista->getElemento<TPasoSintomatologia>(i);
            p->setDescripcion(TAyudaDAO::obtenerAyudaPaso(p->getIdAyuda(), p->getId(), hipervinculos));
            p->setListaComponentes(TComponenteDAO::obtenerComponentesPorId(p->getIdsComponentes(), idModelo));
            // Passes on the zero-padded ids, so unused slots arrive as 0.
            p->setListaDocumentos(documentos.searchComunicadoTecnicoPasoSintomatologia(p->getIdsComunicados()));
            p->setSeccion(TSeccionDAO::obtenerSeccion(p->getIdSeccion()));
            // A failed picture read leaves this step with a null list and does not stop the
            // others.
            p->setListaImagenes(obtenerImagenesPaso(p->getId()));
        }
        return lista;
    } catch (const std::exception&) {
        return nullptr;
    }
}

TListaPtr TPasoSintomatologiaDAO::obtenerImagenesPaso(int32_t idPaso)
{
    try {
        auto lista = std::make_shared<TLista>();
        {
            // TDB202 links pictures to steps and its FLD04 sets their order; the join to TDB201
            // drops links whose step does not exist.
            TConsultaReferencia q(QStringLiteral(
                "SELECT TDB86.FLD03, TDB86.FLD04 FROM TDB86 INNER JOIN TDB202 ON TDB86.FLD01 = TDB202.FLD03 "
                "INNER JOIN TDB201 ON TDB202.FLD02 = TDB201.FLD01 WHERE TDB202.FLD02 = ? "
                "ORDER BY TDB202.FLD04, TDB202.FLD01"));
            q.conEntero(idPaso);
            q.recorrer([&] {
                auto im = std::make_shared<TImagenInfo>(q.descifrado(0));
                im->setIdAyuda(q.entero(1));
                lista->setElemento(im);
            });
        }
        for (int32_t i = 0; i < lista->numElementos(); ++i) {
            auto im = lista->getElemento<TImagenInfo>(i);
            // An id of 0 or less means the picture has no help, so nothing is read for it.
            if (im->getIdAyuda() > 0)
                im->setAyudaImagen(TAyudaDAO::obtenerAyuda(im->getIdAyuda()));
        }
        return lista;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// ---- Repair times ---------------------------------------------------------------------------------

bool TTiempoReparacionDAO::existenTiemposReparacionParaModelo(int32_t idModelo)
{
    return hayFilaSintoma(QStringLiteral("SELECT TDB209.FLD01 FROM TDB209 WHERE TDB209.FLD02 = ?"), {idModelo});
}

bool TTiempoReparacionDAO::existenTiemposReparacionParaModelosByMarca(int32_t idMarca)
{
    // A repair time holds a model and no make, so the make is reached through the model's row in
    // TDB23.
    return hayFilaSintoma(QStringLiteral("SELECT TDB209.FLD01 FROM TDB209 INNER JOIN TDB23 ON TDB209.FLD02 = "
                                         "TDB23.FLD01 WHERE TDB23.FLD04 = ?"),
                          {idMarca});
}

bool TTiempoReparacionDAO::existenTiempoReparacionSinMotorizacion(int32_t idModelo)
{
    // An engine id of 0 marks a time that is not bound to one engine; obtenerTiemposReparacion
    // adds these to the times of whichever engine is asked for.
    return hayFilaSintoma(QStringLiteral("SELECT TDB209.FLD01 FROM TDB209 WHERE TDB209.FLD02 = ? AND TDB209.FLD03 = 0"),
                          {idModelo});
}

bool TTiempoReparacionDAO::existenTiemposReparacionMotorizacion(int32_t idMotorizacion)
{
    return hayFilaSintoma(QStringLiteral("SELECT TDB209.FLD01 FROM TDB209 WHERE TDB209.FLD03 = ?"), {idMotorizacion});
}

TListaPtr TTiempoReparacionDAO::obtenerTiemposReparacion(int32_t idModelo, int32_t idMotorizacion)
{
    // Read once so that the operation names and the notes use the same language.
    const int32_t idioma = TConsultaReferencia::idiomaActual();
    auto lista = std::make_shared<TLista>();
    try {
        // For engine 12 this returns the model's rows with engine 12 and those with engine 0,
        // mixed in id order. A time whose operation has no name in the language is left out.
        TConsultaReferencia q(QStringLiteral(
            "SELECT TDB209.FLD01, TDB113.FLD02, TDB209.FLD05 FROM TDB209 INNER JOIN TDB113 ON TDB209.FLD04 = TDB113.FLD04 "
            "WHERE TDB209.FLD02 = ? AND (TDB209.FLD03 = 0 OR TDB209.FLD03 = ?) AND TDB113.FLD03 = ? "
            "ORDER BY TDB209.FLD01"));
        q.conValores({idModelo, idMotorizacion, idioma});
        q.recorrer([&] {
            auto t = std::make_shared<TTiempoReparacion>(q.entero(0), q.descifrado(1).trimmed());
            // The time is taken with texto, as it is stored, while the name goes through
            // descifrado; it stays a text and is not converted to a number.
            t->setTiempo(q.texto(2).trimmed());
            lista->setElemento(t);
        });
    } catch (const std::exception&) {
        return nullptr;
    }
    for (int32_t i = 0; i < lista->numElementos(); ++i) {
        auto t = lista->getElemento<TTiempoReparacion>(i);
        // Each repair time has a catch of its own, so trouble with one set of notes does not cost
        // the list that was already read.
        try {
            // Starts again from the repair time's id to reach its note group in FLD06; TDB127
            // lists the notes of the group and its FLD04 gives their order.
            TConsultaReferencia q(QStringLiteral(
                "SELECT TDB126.FLD02 FROM TDB209 INNER JOIN TDB127 ON TDB209.FLD06 = TDB127.FLD02 "
                "INNER JOIN TDB126 ON TDB127.FLD03 = TDB126.FLD04 WHERE TDB209.FLD01 = ? AND TDB126.FLD03 = ? "
                "ORDER BY TDB127.FLD04, TDB127.FLD01"));
            q.conValores({t->getId(), idioma});
            // The notes are added to the list the object already owns. Their id is -1 because the
            // query returns the text alone.
            q.recorrer([&] { t->getNota()->setElemento(std::make_shared<TOpcion>(-1, q.descifrado(0, true))); });
        } catch (const std::exception&) {
            // This repair time keeps the notes read so far; the others go on.
        }
    }
    return lista;
}

} // namespace korvex
