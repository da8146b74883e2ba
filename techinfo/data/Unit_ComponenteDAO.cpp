/*
 * Reads components, with their flags, details and pictures, from the reference database. List
 * reads start from listaConIndicadores, append joins, conditions and values to a Sentencia, and
 * pass it to leerLista; the finished list is then sorted by code. Single components and reads by
 * id go through completar, which adds information lines, pictures, locations and section ids. Text
 * and values are collected separately, so every added fragment needs its values appended in
 * placeholder order. Code and help reads refer to each other: pictures here fetch their help from
 * TAyudaDAO, whose fault check falls back on existeComponentesError.
 */
#include "techinfo/data/Unit_ComponenteDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"
#include "foundation/types/ImagenInfo.h"
#include "foundation/types/OrdenacionRapida.h"
#include "techinfo/data/Unit_AyudaDAO.h"
#include "techinfo/data/VariantesFallo.h"

#include <QSet>
#include <QVariant>

#include <vector>

namespace korvex {

namespace {

// A statement fragment and the values of its placeholders, in order.
struct Sentencia {
    // The text and the values grow independently; the n-th value belongs to the n-th placeholder,
    // and nothing here checks that the counts agree.
    QString sql;
    QList<QVariant> valores;

    // Adds text only. A fragment with placeholders must be matched by calls of valor in the same
    // order.
    Sentencia& operator<<(const QString& texto)
    {
        sql += texto;
        return *this;
    }
    Sentencia& valor(const QVariant& v)
    {
        valores.append(v);
        return *this;
    }
};

// The columns of a list read with flags: id, code, name, whether the component has information lines
// or pictures, whether it has a location picture for the model (bound first) or for every model, kind.
const QString kColumnasLista = QStringLiteral(
    "SELECT TDB87.FLD01, MIN(TDB87.FLD02), MIN(TDB88.FLD02), "
    "EXISTS (SELECT 1 FROM TDB127 WHERE TDB127.FLD02 = TDB87.FLD06) "
    "OR EXISTS (SELECT 1 FROM TDB90 WHERE TDB90.FLD02 = TDB87.FLD01), "
    "EXISTS (SELECT 1 FROM TDB91 WHERE TDB91.FLD02 = TDB87.FLD01 AND (TDB91.FLD04 = ? OR TDB91.FLD04 = 0)), "
    "TDB87.FLD08 ");
// The component with its name in the language (bound next).
const QString kComponenteConNombre = QStringLiteral(
    "FROM TDB87 INNER JOIN TDB88 ON TDB88.FLD04 = TDB87.FLD05 AND TDB88.FLD03 = ? ");
// The areas of the diagram pages that hold the component.
const QString kEnPaginas = QStringLiteral(
    "INNER JOIN TDB138 ON TDB138.FLD03 = TDB87.FLD01 INNER JOIN TDB137 ON TDB137.FLD01 = TDB138.FLD02 "
    "INNER JOIN TDB98 ON TDB98.FLD01 = TDB137.FLD02 ");
// ... of the diagrams of a system's configurations and the models of those configurations.
const QString kEnEsquemasSistema =
    kEnPaginas + QStringLiteral("INNER JOIN TDB95 ON TDB95.FLD04 = TDB98.FLD02 "
                                "INNER JOIN TDB133 ON TDB133.FLD02 = TDB95.FLD01 ");
// Two placeholders: system, then model.
const QString kSistemaModelo = QStringLiteral("TDB95.FLD03 = ? AND TDB133.FLD03 = ?");
// The faults linked to the component.
const QString kDeFallos = QStringLiteral("INNER JOIN TDB119 ON TDB119.FLD02 = TDB87.FLD01 "
                                         "INNER JOIN TDB117 ON TDB117.FLD01 = TDB119.FLD03 ");
// Three placeholders: system, fault kind, ciphered code.
const QString kFallo = QStringLiteral("TDB117.FLD02 = ? AND TDB117.FLD08 = ? AND TDB117.FLD03 = ?");
// One placeholder, for which the callers bind the ciphered empty string; a component whose code is
// NULL matches as well.
const QString kSinCodigo = QStringLiteral("(TDB87.FLD02 = ? OR TDB87.FLD02 IS NULL)");

// The start of a list read with flags: the columns and the component with its name.
Sentencia listaConIndicadores(int32_t idModelo)
{
    Sentencia s;
    s << kColumnasLista << kComponenteConNombre;
    // The model belongs to the location flag in the columns and the language to the name join
    // after it. Callers add only what follows in the statement, so their values come after these
    // two.
    s.valor(idModelo).valor(TConsultaReferencia::idiomaActual());
    return s;
}

// The rows of a list read with flags appended to `lista` (the kind set when `conTipo`), skipping ids in
// `vistos` when given.
void leerLista(const Sentencia& s, const TListaPtr& lista, bool conTipo, QSet<int32_t>* vistos = nullptr)
{
    TConsultaReferencia q(s.sql);
    q.conValores(s.valores);
    q.recorrer([&] {
        const int32_t id = q.entero(0);
        // The return leaves only the row callback, so the read goes on with the next row.
        if (vistos && vistos->contains(id))
            return;
        // The set belongs to the caller, which lets several reads share it and keep one entry per
        // component.
        if (vistos)
            vistos->insert(id);
        auto c = std::make_shared<TComponente>(id, q.descifrado(1), q.descifrado(2, true));
        c->setInfo(q.booleano(3));
        c->setLocalizacion(q.booleano(4));
        // Without `conTipo` the kind column is still selected but not stored in the component.
        if (conTipo)
            c->setTipo(q.entero(5));
        lista->setElemento(c);
    });
}

// The variant condition in its count form: with one id the fault needs a row of it, with two or three
// its rows among the ids must number as many as ids are given.
void condicionVariantesConteo(Sentencia& s, std::initializer_list<int32_t> ids)
{
    QList<int32_t> dados;
    // Only -1 means that no variant is given; 0 counts as an id.
    for (int32_t v : ids)
        if (v != -1)
            dados.append(v);
    // With no variant the fault is not restricted at all.
    if (dados.isEmpty())
        return;
    if (dados.size() == 1) {
        s << QStringLiteral(" AND EXISTS (SELECT 1 FROM TDB164 WHERE TDB164.FLD03 = TDB117.FLD01 "
                            "AND TDB164.FLD02 = ?)");
        s.valor(dados.first());
        return;
    }
    // For the ids 5, -1 and 9 two markers are written and 5, 9 and 2 are bound. A fault with a row
    // for 5 only counts 1 and is left out.
    s << QStringLiteral(" AND TDB117.FLD01 IN (SELECT TDB164.FLD03 FROM TDB164 WHERE TDB164.FLD02 IN (") +
             TConsultaReferencia::marcadores(dados.size()) +
             QStringLiteral(") GROUP BY TDB164.FLD03 HAVING COUNT(*) = ?)");
    for (int32_t v : dados)
        s.valor(v);
    // The count is bound last because its placeholder stands in the HAVING, behind the id markers.
    s.valor(static_cast<int32_t>(dados.size()));
}

// The two steps of the fault read for one fault (kind and code): the components on the system's
// diagrams for the model (variants as joins), then those without a code (variants as counts).
void leerComponentesFallo(const TListaPtr& lista, int32_t idSistema, int32_t tipo, const QString& codigo,
                          int32_t idModelo, std::initializer_list<int32_t> variantes)
{
    {
        Sentencia s = listaConIndicadores(idModelo);
        // The join values are collected apart because their placeholders come after the model and
        // language, which are already in the statement, and before the values of the WHERE.
        QList<int32_t> valoresJoins;
        s << kEnEsquemasSistema << kDeFallos << joinsVariantesFallo(variantes, valoresJoins);
        for (int32_t v : valoresJoins)
            s.valor(v);
        s << QStringLiteral("WHERE ") << kSistemaModelo << QStringLiteral(" AND ") << kFallo
          << QStringLiteral(" GROUP BY TDB87.FLD01");
        // The system is bound twice: first with the model for the diagrams, then with the kind and
        // code for the fault.
        s.valor(idSistema).valor(idModelo).valor(idSistema).valor(tipo).valor(TConsultaReferencia::cifrar(codigo));
        leerLista(s, lista, false);
    }
    {
        Sentencia s = listaConIndicadores(idModelo);
        // No diagram joins here, so these components are found through the fault link alone.
        s << kDeFallos << QStringLiteral("WHERE ") << kFallo << QStringLiteral(" AND ") << kSinCodigo;
        s.valor(idSistema).valor(tipo).valor(TConsultaReferencia::cifrar(codigo)).valor(TConsultaReferencia::cifrar(QString()));
        // Must run after the values above are appended and before GROUP BY is added, since it
        // extends both the WHERE text and the value list.
        condicionVariantesConteo(s, variantes);
        s << QStringLiteral(" GROUP BY TDB87.FLD01");
        // No set of seen ids is passed, unlike in obtenerComponentes, so the rows of both reads
        // are all appended.
        leerLista(s, lista, false);
    }
}

// The information lines of an information id in the language, as TOpcion with id -1.
void leerInformacion(TComponente& c, int32_t idInformacion)
{
    TConsultaReferencia q(QStringLiteral("SELECT TDB126.FLD02 FROM TDB127 INNER JOIN TDB126 ON "
                                         "TDB126.FLD04 = TDB127.FLD03 AND TDB126.FLD03 = ? "
                                         "WHERE TDB127.FLD02 = ? ORDER BY TDB127.FLD04"));
    // Language first, because its placeholder is in the join.
    q.conIdioma().conEntero(idInformacion);
    q.recorrer([&] { c.getNota()->setElemento(std::make_shared<TOpcion>(-1, q.descifrado(0, true))); });
}

// Information lines, pictures, location pictures and sections of a component read with its row.
void completar(TComponente& c, int32_t idInformacion, int32_t idModelo)
{
    c.setIdNota(idInformacion);
    // An exception from this read reaches the caller and ends its whole result with null. The
    // picture, location and section reads below catch their own failures, so they leave the
    // component with a null or empty part instead.
    leerInformacion(c, idInformacion);
    c.setComponenteImagenes(TComponenteImagenDAO::obtenerImagenesComponente(c.getId()));
    c.setComponenteUbicaciones(TComponenteUbicacionDAO::obtenerUbicacionesComponente(c.getId(), idModelo));
    c.setSecciones(TComponenteDAO::obtenerSeccionesComponente(c.getId()));
}

// The pictures of `sql` (bound with `valores`): id, path, help id; numbered from 0, signed with `firma`
// and the picture id; then the helps of those that name one (after the picture query is done).
TListaPtr leerImagenes(const QString& sql, const QList<int32_t>& valores, const QString& firma)
{
    // Catches its own failures, so completar can go on with the other parts of the component when
    // one picture list cannot be read.
    try {
        auto lista = std::make_shared<TLista>();
        {
            TConsultaReferencia q(sql);
            q.conEnteros(valores);
            int32_t orden = 0;
            q.recorrer([&] {
                auto imagen = std::make_shared<TImagenInfo>(q.descifrado(1));
                // Numbers the pictures in row order, so the ORDER BY of the statement decides the
                // position: the first row gets 0, the second 1.
                imagen->setOrden(orden++);
                // The prefix keeps ids from different tables apart: id 15 becomes "9Z15" as a
                // component picture and "PR15" as a location picture.
                imagen->setFirma(firma + QString::number(q.entero(0)));
                imagen->setIdAyuda(q.entero(2));
                lista->setElemento(imagen);
            });
        }
        for (int32_t i = 0; i < lista->numElementos(); ++i) {
            const auto imagen = lista->getElemento<TImagenInfo>(i);
            if (imagen->getIdAyuda() > 0)
                imagen->setAyudaImagen(TAyudaDAO::obtenerAyuda(imagen->getIdAyuda()));
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

// A sorted list of the list read `s`, none on failure.
TListaPtr listaOrdenada(const Sentencia& s, bool conTipo)
{
    try {
        auto lista = std::make_shared<TLista>();
        leerLista(s, lista, conTipo);
        // Sorting happens here and not in the SQL because the codes are deciphered only while the
        // rows are read.
        TComponenteDAO::ordenarComponentes(lista);
        return lista;
    } catch (...) {
        return nullptr;
    }
}

} // namespace

TComponentePtr TComponenteDAO::obtenerComponente(int32_t idComponente, int32_t idModelo)
{
    try {
        TComponentePtr c;
        // Kept outside the block because completar needs it after the row query has ended.
        int32_t idInformacion = 0;
        {
            TConsultaReferencia q(QStringLiteral("SELECT TDB87.FLD02, TDB88.FLD02, TDB87.FLD08, TDB87.FLD06 ") +
                                  kComponenteConNombre + QStringLiteral("WHERE TDB87.FLD01 = ? LIMIT 1"));
            q.conIdioma().conEntero(idComponente);
            q.ejecutar();
            // The name is joined with INNER JOIN, so a component without a name in the current
            // language also counts as not found.
            if (!q.siguiente())
                return nullptr;
            c = std::make_shared<TComponente>(idComponente, q.descifrado(0), q.descifrado(1, true));
            c->setTipo(q.entero(2));
            idInformacion = q.entero(3);
        }
        // Runs further queries, hence its place after the block that holds the row query.
        completar(*c, idInformacion, idModelo);
        return c;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TComponenteDAO::obtenerComponentes(int32_t idSistemaInfo, int32_t idModelo)
{
    try {
        auto lista = std::make_shared<TLista>();
        // Shared by both reads below: a component on a diagram that also has no code is taken from
        // the first read and skipped in the second.
        QSet<int32_t> vistos;
        Sentencia enEsquemas = listaConIndicadores(idModelo);
        // Leaves out kind 3 in the diagram read; the second read has no such condition.
        enEsquemas << kEnEsquemasSistema << QStringLiteral("WHERE ") << kSistemaModelo
                   << QStringLiteral(" AND TDB87.FLD08 <> 3 GROUP BY TDB87.FLD01");
        enEsquemas.valor(idSistemaInfo).valor(idModelo);
        leerLista(enEsquemas, lista, false, &vistos);
        Sentencia propios = listaConIndicadores(idModelo);
        // Adds the components that belong to the system directly and have no code, whether or not
        // a diagram shows them.
        propios << QStringLiteral("WHERE TDB87.FLD03 = ? AND ") << kSinCodigo << QStringLiteral(" GROUP BY TDB87.FLD01");
        propios.valor(idSistemaInfo).valor(TConsultaReferencia::cifrar(QString()));
        leerLista(propios, lista, false, &vistos);
        // One sort after both reads, so the components of the second read are merged among the
        // others by code.
        ordenarComponentes(lista);
        return lista;
    } catch (...) {
        return nullptr;
    }
}

bool TComponenteDAO::existenComponentes(int32_t idSistemaInfo, int32_t idModelo)
{
    try {
        // Asks only the diagram part of obtenerComponentes. A system whose components all come
        // from its second read therefore answers false here. No flag columns are selected, so the
        // language is the first value.
        TConsultaReferencia q(QStringLiteral("SELECT TDB87.FLD01 ") + kComponenteConNombre + kEnEsquemasSistema +
                              QStringLiteral("WHERE ") + kSistemaModelo + QStringLiteral(" AND TDB87.FLD08 <> 3 LIMIT 1"));
        q.conIdioma().conEntero(idSistemaInfo).conEntero(idModelo);
        q.ejecutar();
        return q.siguiente();
    } catch (...) {
        return false;
    }
}

TListaPtr TComponenteDAO::obtenerComponentesPrincipales(int32_t idSistema, int32_t idModelo)
{
    Sentencia s = listaConIndicadores(idModelo);
    // Selects by a non-zero FLD07 and, unlike obtenerComponentes, does not leave out kind 3.
    s << kEnEsquemasSistema << QStringLiteral("WHERE ") << kSistemaModelo
      << QStringLiteral(" AND TDB87.FLD07 <> 0 GROUP BY TDB87.FLD01");
    s.valor(idSistema).valor(idModelo);
    return listaOrdenada(s, false);
}

TListaPtr TComponenteDAO::obtenerComponentesEsquemaElectrico(int32_t idEsquemaElectrico, int32_t idModelo)
{
    Sentencia s = listaConIndicadores(idModelo);
    // The diagram id alone selects the components; idModelo affects only the location flag in the
    // columns.
    s << kEnPaginas << QStringLiteral("WHERE TDB98.FLD02 = ? AND TDB87.FLD08 <> 3 GROUP BY TDB87.FLD01");
    s.valor(idEsquemaElectrico);
    return listaOrdenada(s, false);
}

TListaPtr TComponenteDAO::obtenerComponentesEsquemaElectricoAImprimir(int32_t idEsquemaElectrico, int32_t idModelo)
{
    Sentencia s = listaConIndicadores(idModelo);
    // Keeps kind 3, which the plain diagram list leaves out, and stores the kind in each component
    // so that the caller can tell them apart.
    s << kEnPaginas << QStringLiteral("WHERE TDB98.FLD02 = ? GROUP BY TDB87.FLD01, TDB87.FLD08");
    s.valor(idEsquemaElectrico);
    return listaOrdenada(s, true);
}

TListaPtr TComponenteDAO::obtenerRelesEsquemaElectrico(int32_t idEsquemaElectrico, int32_t /*idModelo*/)
{
    try {
        // The first name is required in the language; each further name is absent or in the language.
        TConsultaReferencia q(QStringLiteral(
            "SELECT TDB137.FLD01, TDB137.FLD07, N1.FLD02, N2.FLD02, N3.FLD02, N4.FLD02 FROM TDB98 "
            "INNER JOIN TDB137 ON TDB137.FLD02 = TDB98.FLD01 "
            "INNER JOIN TDB88 AS N1 ON N1.FLD04 = TDB137.FLD08 "
            "LEFT JOIN TDB88 AS N2 ON N2.FLD04 = TDB137.FLD09 "
            "LEFT JOIN TDB88 AS N3 ON N3.FLD04 = TDB137.FLD10 "
            "LEFT JOIN TDB88 AS N4 ON N4.FLD04 = TDB137.FLD11 "
            "WHERE TDB98.FLD02 = ? AND N1.FLD03 = ? AND (N2.FLD03 = ? OR N2.FLD03 IS NULL) "
            "AND (N3.FLD03 = ? OR N3.FLD03 IS NULL) AND (N4.FLD03 = ? OR N4.FLD03 IS NULL) ORDER BY TDB137.FLD01"));
        const int32_t idioma = TConsultaReferencia::idiomaActual();
        // The diagram id comes first, then the language once for each of the four name joins.
        q.conEntero(idEsquemaElectrico).conEnteros({idioma, idioma, idioma, idioma});
        auto lista = std::make_shared<TLista>();
        q.recorrer([&] {
            QString nombre = q.descifrado(2, true);
            for (int col = 3; col <= 5; ++col) {
                // Empty names are skipped, so no separator is left hanging: "Relay", an empty name
                // and "Pump" give "Relay / Pump".
                const QString otro = q.descifrado(col);
                if (!otro.isEmpty())
                    nombre += QStringLiteral(" / ") + otro;
            }
            // The id is that of the TDB137 row, not of a TDB87 component, so it must not be passed
            // to the reads that take a component id.
            lista->setElemento(std::make_shared<TComponente>(q.entero(0), q.descifrado(1), nombre));
        });
        ordenarComponentes(lista);
        return lista;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TComponenteDAO::obtenerComponentesError(int32_t idSistema, int32_t tipoError, const QString& codigo,
                                                  const QString& fmi, int32_t idModelo, int32_t idVarianteCont,
                                                  int32_t idVarianteFW, int32_t idVarianteEdicion)
{
    try {
        auto lista = std::make_shared<TLista>();
        // Appends to the shared list without sorting it; the order is set once, after the optional
        // FMI read.
        leerComponentesFallo(lista, idSistema, tipoError, codigo, idModelo,
                             {idVarianteCont, idVarianteFW, idVarianteEdicion});
        // The FMI is looked up as a fault of kind 6 of the same system, with the same variants.
        // Kind 7 never gets this second read.
        if (tipoError != 7 && !fmi.isEmpty())
            leerComponentesFallo(lista, idSistema, 6, fmi, idModelo, {idVarianteCont, idVarianteFW, idVarianteEdicion});
        ordenarComponentes(lista);
        return lista;
    } catch (...) {
        return nullptr;
    }
}

bool TComponenteDAO::existeComponentesError(int32_t idSistema, int32_t idModelo, int32_t tipoError,
                                            const QString& codigo, const QString& fmi, int32_t idVariante1,
                                            int32_t idVariante2)
{
    try {
        QList<int32_t> variantes;
        const QString joins = joinsVariantesFallo({idVariante1, idVariante2}, variantes);
        // Controls both the extra OR condition and the extra value below; the two must agree or
        // all later values shift by one placeholder.
        const bool conFmi = tipoError != 7 && !fmi.isEmpty();
        // A component is placed on a diagram of the system for the model when an area of a page of a
        // configuration of the system linked to the model holds it.
        TConsultaReferencia q(
            QStringLiteral("SELECT TDB87.FLD01 FROM TDB117 ") + joins +
            QStringLiteral("INNER JOIN TDB119 ON TDB119.FLD03 = TDB117.FLD01 "
                           "INNER JOIN TDB87 ON TDB87.FLD01 = TDB119.FLD02 "
                           "WHERE TDB117.FLD02 = ? AND ((TDB117.FLD08 = ? AND TDB117.FLD03 = ?)") +
            (conFmi ? QStringLiteral(" OR (TDB117.FLD08 = 6 AND TDB117.FLD03 = ?)) ") : QStringLiteral(") ")) +
            QStringLiteral("AND (TDB87.FLD08 = 2 OR EXISTS (SELECT 1 FROM TDB138 "
                           "INNER JOIN TDB137 ON TDB137.FLD01 = TDB138.FLD02 "
                           "INNER JOIN TDB98 ON TDB98.FLD01 = TDB137.FLD02 "
                           "INNER JOIN TDB95 ON TDB95.FLD04 = TDB98.FLD02 "
                           "INNER JOIN TDB133 ON TDB133.FLD02 = TDB95.FLD01 "
                           "WHERE TDB138.FLD03 = TDB87.FLD01 AND TDB95.FLD03 = ? AND TDB133.FLD03 = ?)) LIMIT 1"));
        // The order follows the text: variants from the joins, system, kind, code, then the FMI if
        // there is one, and at the end system and model for the diagram check. That check is
        // waived for components of kind 2.
        q.conEnteros(variantes).conEntero(idSistema).conEntero(tipoError).conTextoCifrado(codigo);
        if (conFmi)
            q.conTextoCifrado(fmi);
        q.conEntero(idSistema).conEntero(idModelo);
        q.ejecutar();
        return q.siguiente();
    } catch (...) {
        return false;
    }
}

TListaPtr TComponenteDAO::obtenerComponentesPorId(const QList<int32_t>& ids, int32_t idModelo)
{
    // Drops ids of 0 or less, so a list with unfilled slots can be passed as it is.
    QList<int32_t> validos;
    for (int32_t id : ids)
        if (id > 0)
            validos.append(id);
    // Without a usable id the answer is null, as on failure, and no IN list without markers is
    // built.
    if (validos.isEmpty())
        return nullptr;
    try {
        auto lista = std::make_shared<TLista>();
        // Runs parallel to `lista`: entry i is the information id of component i, so both must
        // grow together in the row callback.
        std::vector<int32_t> informacion;
        {
            TConsultaReferencia q(QStringLiteral("SELECT TDB87.FLD01, TDB87.FLD02, TDB88.FLD02, TDB87.FLD03, "
                                                 "TDB87.FLD06 ") +
                                  kComponenteConNombre + QStringLiteral("WHERE TDB87.FLD01 IN (") +
                                  TConsultaReferencia::marcadores(validos.size()) + QStringLiteral(")"));
            q.conIdioma().conEnteros(validos);
            // There is no ORDER BY and no sort, so the result need not follow the order of `ids`.
            // Unknown ids give no row, which means callers must match by id and not by position.
            q.recorrer([&] {
                auto c = std::make_shared<TComponente>(q.entero(0), q.descifrado(1), q.descifrado(2, true));
                c->setIdSistema(q.entero(3));
                informacion.push_back(q.entero(4));
                lista->setElemento(c);
            });
        }
        // The details are read only after the block has ended the row query.
        for (int32_t i = 0; i < lista->numElementos(); ++i)
            completar(*lista->getElemento<TComponente>(i), informacion[static_cast<size_t>(i)], idModelo);
        return lista;
    } catch (...) {
        return nullptr;
    }
}

QList<int32_t> TComponenteDAO::obtenerSeccionesComponente(int32_t idComponente)
{
    QList<int32_t> secciones;
    try {
        TConsultaReferencia q(QStringLiteral("SELECT TDB166.FLD02 FROM TDB166 WHERE TDB166.FLD03 = ? ORDER BY TDB166.FLD01"));
        q.conEntero(idComponente);
        q.recorrer([&] { secciones.append(q.entero(0)); });
        return secciones;
    } catch (...) {
        // Ids gathered before a failure are thrown away. An empty list can thus mean no sections
        // or a failed read.
        return {};
    }
}

bool TComponenteDAO::tieneSeccionesComponente(int32_t idComponente)
{
    try {
        // Needs one row at most, hence the LIMIT and no ORDER BY.
        TConsultaReferencia q(QStringLiteral("SELECT TDB166.FLD02 FROM TDB166 WHERE TDB166.FLD03 = ? LIMIT 1"));
        q.conEntero(idComponente);
        q.ejecutar();
        return q.siguiente();
    } catch (...) {
        return false;
    }
}

void TComponenteDAO::ordenarComponentes(const TListaPtr& lista)
{
    if (!lista || lista->vacia())
        return;
    // The elements are sorted in a separate vector and written back, so the caller's list object
    // stays the same and everyone holding it sees the new order. Each element must be a
    // TComponente, since the sort key calls its getCodigo.
    std::vector<TObjectPtr> objetos;
    objetos.reserve(static_cast<size_t>(lista->numElementos()));
    for (int32_t i = 0; i < lista->numElementos(); ++i)
        objetos.push_back(lista->getElemento(i));
    // QString compares UTF-16 code units: "A12" < "A2" < "B1", the empty code first.
    detail::ordenarTodo(objetos, [](const TObjectPtr& o) { return TLista::comoClase<TComponente>(o)->getCodigo(); });
    // Overwrites position by position; the number of elements does not change.
    for (size_t i = 0; i < objetos.size(); ++i)
        lista->setObjeto(static_cast<int32_t>(i), objetos[i]);
}

TListaPtr TComponenteImagenDAO::obtenerImagenesComponente(int32_t idComponente)
{
    // The column order id, path, help id is what leerImagenes expects.
    return leerImagenes(QStringLiteral("SELECT TDB92.FLD01, TDB92.FLD03, TDB92.FLD04 FROM TDB90 "
                                       "INNER JOIN TDB92 ON TDB92.FLD01 = TDB90.FLD03 "
                                       "WHERE TDB90.FLD02 = ? ORDER BY TDB90.FLD01"),
                        {idComponente}, QStringLiteral("9Z"));
}

TListaPtr TComponenteUbicacionDAO::obtenerUbicacionesComponente(int32_t idComponente, int32_t idModelo)
{
    // For model 7 this takes the rows with 7 and those with 0, which apply to every model. Both
    // kinds are mixed in the order of TDB91.FLD01.
    return leerImagenes(QStringLiteral("SELECT TDB93.FLD01, TDB93.FLD03, TDB93.FLD04 FROM TDB91 "
                                       "INNER JOIN TDB93 ON TDB93.FLD01 = TDB91.FLD03 "
                                       "WHERE TDB91.FLD02 = ? AND (TDB91.FLD04 = ? OR TDB91.FLD04 = 0) "
                                       "ORDER BY TDB91.FLD01"),
                        {idComponente, idModelo}, QStringLiteral("PR"));
}

} // namespace korvex
