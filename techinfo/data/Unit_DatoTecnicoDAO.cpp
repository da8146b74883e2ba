/*
 * Reads technical data from the reference database in the current language, as a tree of types,
 * their sections and the items of each section, for systems and for engines. A type read fetches
 * and sorts its types, then asks TSeccionDAO for the sections of each one; that loads the items of
 * all the sections of a type in batches and completes them with help, composed text and, on
 * request, formats. The helpers in the unnamed namespace let most failures through, and the public
 * reads turn them into null, false or an empty text, so callers see no exception from a failed
 * query. Nothing but constant SQL text is kept between calls, so the reads can be made in any
 * order.
 */
#include "techinfo/data/Unit_DatoTecnicoDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/ImagenInfo.h"
#include "foundation/types/OrdenacionRapida.h"
#include "foundation/utils/Unit_Utils.h"
#include "techinfo/data/Unit_AyudaDAO.h"

#include <QCoreApplication>
#include <QHash>

#include <vector>

namespace korvex {

namespace {

// The items of the sections of table `t` (TDB79 system, TDB103 engine) whose ids are bound first: the
// thirteen item columns, each text in the language or absent, the extra columns and the section id last.
QString sqlDatos(const QString& t, const QString& columnasExtra, const QString& joinsExtra, qsizetype secciones)
{
    // The column positions are a contract with leerDatosSecciones, which reads them by number: a
    // column added here moves the extra columns and the section id behind it. The markers take the
    // section ids first and then the language four times. The IS NULL branches keep the items that
    // have no row in one of the text tables, which a plain language test would drop.
    return QStringLiteral("SELECT %1.FLD01, TDB81.FLD02, TDB83.FLD02, TDB85.FLD02, TDB86.FLD03, %1.FLD07, "
                          "%1.FLD06, %1.FLD08, %1.FLD09, %1.FLD10, TDB72.FLD02, TDB86.FLD04, %1.FLD11")
               .arg(t) +
           columnasExtra + QStringLiteral(", %1.FLD02").arg(t) +
           QStringLiteral(" FROM %1 LEFT JOIN TDB81 ON %1.FLD03 = TDB81.FLD04 LEFT JOIN TDB83 ON %1.FLD04 = TDB83.FLD04 "
                          "LEFT JOIN TDB85 ON %1.FLD05 = TDB85.FLD04 LEFT JOIN TDB86 ON %1.FLD06 = TDB86.FLD01 "
                          "LEFT JOIN TDB200 ON %1.FLD10 = TDB200.FLD01 LEFT JOIN TDB72 ON TDB200.FLD02 = TDB72.FLD03 ")
               .arg(t) +
           joinsExtra +
           QStringLiteral("WHERE %1.FLD02 IN (").arg(t) + TConsultaReferencia::marcadores(secciones) +
           QStringLiteral(") AND (TDB81.FLD03 = ? OR TDB81.FLD03 IS NULL) "
                          "AND (TDB83.FLD03 = ? OR TDB83.FLD03 IS NULL) AND (TDB85.FLD03 = ? OR TDB85.FLD03 IS NULL) "
                          "AND (TDB72.FLD04 = ? OR TDB72.FLD04 IS NULL)");
}

// The extra columns of the engine items with their formats and parent ids (25, before the section id).
const QString kColumnasFormato = QStringLiteral(
    ", TDB103.FLD15, FV.FLD01, FV.FLD02, FV.FLD03, FV.FLD04, FV.FLD05, FV.FLD06, FV.FLD07, FV.FLD08, "
    "FI.FLD01, FI.FLD02, FI.FLD03, FI.FLD04, FI.FLD05, FI.FLD06, FI.FLD07, FI.FLD08, "
    "FP.FLD01, FP.FLD02, FP.FLD03, FP.FLD04, FP.FLD05, FP.FLD06, FP.FLD07, FP.FLD08");
// One table joined three times under different aliases, because an item can name three separate
// formats. The LEFT JOINs keep an item that lacks one or more of them.
const QString kJoinsFormato = QStringLiteral(
    "LEFT JOIN TDB228 AS FV ON TDB103.FLD12 = FV.FLD01 LEFT JOIN TDB228 AS FI ON TDB103.FLD13 = FI.FLD01 "
    "LEFT JOIN TDB228 AS FP ON TDB103.FLD14 = FP.FLD01 ");
// The paragraphs of the composed information texts of the ids bound first, the language last.
QString sqlInfoCompuesta(qsizetype ids)
{
    // The sort by text id and then by FLD04 matters: leerInfoCompuestas appends the paragraphs in
    // row order, so without it the text would come out shuffled.
    return QStringLiteral("SELECT TDB218.FLD02, TDB85.FLD02 FROM TDB218 INNER JOIN TDB85 ON TDB218.FLD03 = TDB85.FLD04 "
                          "WHERE TDB218.FLD02 IN (") +
           TConsultaReferencia::marcadores(ids) + QStringLiteral(") AND TDB85.FLD03 = ? ORDER BY TDB218.FLD02, TDB218.FLD04");
}

// Sections of a type link (system TDB76 with items TDB79, engine TDB102 with items TDB103): id, the first
// name of the group in the language, order.
QString sqlSecciones(const QString& t, const QString& items, const QString& filtro, bool conOrden)
{
    // The join with the items leaves out sections that have none, but yields a row per item, so a
    // section with five items would appear five times without the GROUP BY. MIN then picks one
    // name, comparing the stored text before it is deciphered. The markers of `filtro` come before
    // the language marker, so values must be bound in that order. Without `conOrden` the third
    // column is a constant 0, which keeps the column count the same for the reader.
    return QStringLiteral("SELECT %1.FLD01, MIN(TDB78.FLD02), %3 FROM %1 INNER JOIN TDB78 ON %1.FLD03 = TDB78.FLD04 "
                          "INNER JOIN %2 ON %1.FLD01 = %2.FLD02 WHERE ")
               .arg(t, items, conOrden ? t + QStringLiteral(".FLD04") : QStringLiteral("0")) +
           filtro + QStringLiteral(" AND TDB78.FLD03 = ? GROUP BY %1.FLD01").arg(t) +
           (conOrden ? QStringLiteral(", %1.FLD04").arg(t) : QString());
}

const QString kSqlSeccionesSistema =
    sqlSecciones(QStringLiteral("TDB76"), QStringLiteral("TDB79"), QStringLiteral("TDB76.FLD02 = ?"), true);
const QString kSqlSeccionesMotorizacion =
    sqlSecciones(QStringLiteral("TDB102"), QStringLiteral("TDB103"), QStringLiteral("TDB102.FLD02 = ?"), true);
const QString kSqlSeccion =
    sqlSecciones(QStringLiteral("TDB76"), QStringLiteral("TDB79"), QStringLiteral("TDB76.FLD01 = ?"), false);

// The constant 0 stands where the engine query has TDB74.FLD05, so leerTipos can read both queries
// by the same positions; system types therefore come out as not relevant.
const QString kSqlTiposSistema = QStringLiteral(
    "SELECT TDB73.FLD01, TDB75.FLD02, TDB73.FLD02, TDB74.FLD04, 0, TDB73.FLD04 FROM TDB75 "
    "INNER JOIN TDB73 ON TDB75.FLD04 = TDB73.FLD02 INNER JOIN TDB74 ON TDB73.FLD02 = TDB74.FLD01 "
    "WHERE TDB73.FLD03 = ? AND TDB75.FLD03 = ?");
// The %1 must be filled with arg() before use, either with nothing or with a further condition
// that ends in a blank, since ORDER BY follows it directly.
const QString kSqlTiposMotorizacion = QStringLiteral(
    "SELECT TDB101.FLD01, TDB75.FLD02, TDB101.FLD02, TDB74.FLD04, TDB74.FLD05, TDB101.FLD04 FROM TDB75 "
    "INNER JOIN TDB101 ON TDB75.FLD04 = TDB101.FLD02 INNER JOIN TDB74 ON TDB101.FLD02 = TDB74.FLD01 "
    "WHERE TDB101.FLD03 = ? AND TDB75.FLD03 = ? %1ORDER BY TDB75.FLD02");
// Binds the class, the engine and the language, in that order. When several types share the class,
// the one whose stored name sorts first is taken.
const QString kSqlTipoPorClase = QStringLiteral(
    "SELECT TDB101.FLD01, TDB75.FLD02, TDB101.FLD02 FROM TDB101 INNER JOIN TDB75 ON TDB101.FLD02 = TDB75.FLD04 "
    "INNER JOIN TDB74 ON TDB101.FLD02 = TDB74.FLD01 "
    "WHERE TDB74.FLD03 = ? AND TDB101.FLD03 = ? AND TDB75.FLD03 = ? ORDER BY TDB75.FLD02 LIMIT 1");

// A format from the eight TDB228 columns starting at `c`; its id is 0 when the item names none. A colour
// text that is not a list of integers raises.
TFormatoPtr leerFormato(const TConsultaReferencia& q, int c)
{
    auto f = std::make_shared<TFormato>(q.entero(c));
    auto fuente = std::make_shared<QFont>();
    // QFont accepts only point sizes above 0, so a zero or absent size leaves the default size of
    // the font.
    if (q.entero(c + 1) > 0)
        fuente->setPointSize(q.entero(c + 1));
    fuente->setBold(q.booleano(c + 2));
    fuente->setItalic(q.booleano(c + 3));
    fuente->setUnderline(q.booleano(c + 4));
    f->setFuente(fuente);
    f->setNombreIcono(q.texto(c + 5));
    const QString color = q.texto(c + 6);
    // The numbers are packed with the first in the lowest byte: "255;128;0" gives 255 + 128 * 256
    // + 0 = 33023. Missing parts count as 0 and each part keeps only its low 8 bits, so 256
    // becomes 0. With an empty text setColor is not called and the format keeps the colour it was
    // created with.
    if (!color.isEmpty()) {
        const std::vector<int32_t> partes = TUtils::textoAArrayEnteros(QLatin1Char(';'), color);
        const auto parte = [&](size_t i) { return i < partes.size() ? (partes[i] & 0xFF) : 0; };
        f->setColor(parte(0) | (parte(1) << 8) | (parte(2) << 16));
    }
    f->setTabulacion(q.entero(c + 7));
    return f;
}

// The composed information texts of the ids, each its paragraphs joined: a CR LF paragraph gives CR, a
// one-blank paragraph a blank, any other its trimmed text. Ids without paragraphs are absent. Read in
// blocks of ids, so a long list stays within the statement's marker limit. Throws EKorvex on failure.
QHash<int32_t, QString> leerInfoCompuestas(const QList<int32_t>& ids)
{
    // For example, 1200 ids are read as 500, 500 and 200. An empty list runs no query at all.
    constexpr qsizetype kBloque = 500;
    QHash<int32_t, QString> textos;
    for (qsizetype desde = 0; desde < ids.size(); desde += kBloque) {
        const QList<int32_t> bloque = ids.mid(desde, kBloque);
        TConsultaReferencia q(sqlInfoCompuesta(bloque.size()));
        q.conEnteros(bloque).conIdioma();
        q.recorrer([&] {
            // The first paragraph of an id creates its empty entry here and the later ones are
            // appended to it.
            QString& r = textos[q.entero(0)];
            const QString p = q.descifrado(1, true);
            // Both special paragraphs are tested before trimming, because trimmed() would turn
            // either into an empty text. The paragraphs "Par ", " ", "20 Nm" and CR LF give "Par
            // 20 Nm" followed by a CR.
            if (p == QStringLiteral("\r\n"))
                r += QLatin1Char('\r');
            else if (p == QStringLiteral(" "))
                r += p;
            else
                r += p.trimmed();
        });
    }
    return textos;
}

// Selects the item table and the columns read: Sistema uses TDB79, the other two use TDB103, and
// only MotorizacionFormato adds the parent id and the three formats.
enum class Lectura { Sistema, Motorizacion, MotorizacionFormato };

// Sorts a section's items by order and moves the first header to the front.
void ordenarConCabecera(const TListaPtr& lista)
{
    TDatoTecnicoDAO::ordenarDatosTecnicos(lista);
    // The first header moves to the front; the others keep their relative order.
    for (int32_t i = 0; i < lista->numElementos(); ++i) {
        // With orders 10 (item), 20 (header) and 30 (header) the result is 20, 10, 30. The loop
        // must stop at the first header, or the next one would be moved in front of it.
        if (lista->getElemento<TDatoTecnico>(i)->getCabecera()) {
            if (i > 0)
                lista->mover(i, 0);
            break;
        }
    }
}

// The items of the sections, by section id (every id gets a list, possibly empty), read in blocks of
// ids so a long list stays within the statement's marker limit; each list sorted by order with its
// first header first. Throws EKorvex on failure.
QHash<int32_t, TListaPtr> leerDatosSecciones(Lectura lectura, const QList<int32_t>& secciones)
{
    constexpr qsizetype kBloque = 500;
    const QString tabla = lectura == Lectura::Sistema ? QStringLiteral("TDB79") : QStringLiteral("TDB103");
    const bool conFormato = lectura == Lectura::MotorizacionFormato;
    // The section id is the last column: after the 13 item columns it is at 13, and with the 25
    // format columns in between at 13 + 25 = 38.
    const int columnaSeccion = conFormato ? 38 : 13;
    QHash<int32_t, TListaPtr> porSeccion;
    for (int32_t id : secciones)
        if (!porSeccion.contains(id))
            porSeccion.insert(id, std::make_shared<TLista>());
    // Keeps every item at hand for the passes after the queries, which add help and composed text
    // without walking the lists of each section.
    std::vector<std::shared_ptr<TDatoTecnico>> todos;
    // The items of one read share the format object of each format row (and the one of no format).
    QHash<int32_t, TFormatoPtr> formatos;
    // The cache lives across the blocks, so two items naming the same format receive one object,
    // and a later change to it shows in both. Id 0, read from absent columns, is cached like any
    // other.
    const auto formato = [&formatos](const TConsultaReferencia& q, int c) {
        const int32_t id = q.entero(c);
        if (const auto it = formatos.constFind(id); it != formatos.constEnd())
            return *it;
        TFormatoPtr f = leerFormato(q, c);
        formatos.insert(id, f);
        return f;
    };
    const int32_t l = TConsultaReferencia::idiomaActual();
    for (qsizetype desde = 0; desde < secciones.size(); desde += kBloque) {
        const QList<int32_t> bloque = secciones.mid(desde, kBloque);
        TConsultaReferencia q(sqlDatos(tabla, conFormato ? kColumnasFormato : QString(),
                                       conFormato ? kJoinsFormato : QString(), bloque.size()));
        // Must follow the marker order of sqlDatos: the ids of the block, then the language once
        // for each of the four text tables.
        q.conEnteros(bloque).conEnteros({l, l, l, l});
        q.recorrer([&] {
            // The picture object is created even for an item without a picture, so the later
            // passes can use it without a null check. Its signature is "DM" and the picture id,
            // such as "DM42".
            auto imagen = std::make_shared<TImagenInfo>(q.descifrado(4));
            imagen->setFirma(QStringLiteral("DM") + QString::number(q.entero(6)));
            imagen->setIdAyuda(q.entero(11));
            auto procedimiento = std::make_shared<TSintomatologia>(q.entero(9), q.descifrado(10, true));
            QString info = q.descifrado(3, true);
            // Brings mixed line ends to CR LF. Going through a lone LF first avoids doubling the
            // CR: "a\r\nb\nc" becomes "a\r\nb\r\nc", while replacing LF directly would give
            // "a\r\r\nb". Only system items get this treatment.
            if (lectura == Lectura::Sistema)
                info = info.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
            auto dato = std::make_shared<TDatoTecnico>(q.entero(0), q.descifrado(1, true), q.descifrado(2, true), info,
                                                       imagen);
            dato->setCabecera(q.booleano(5));
            dato->setOrden(q.entero(7));
            dato->setDestacado(q.booleano(8));
            dato->setProcedimiento(procedimiento);
            dato->setIdInfoCompuesta(q.entero(12));
            if (conFormato) {
                dato->setIdPadre(q.entero(13));
                dato->setFormatoDT(formato(q, 14));
                dato->setFormatoInfoDT(formato(q, 22));
                dato->setFormatoProcedimientoDT(formato(q, 30));
            }
            const TListaPtr& lista = porSeccion[q.entero(columnaSeccion)];
            if (lista)
                lista->setElemento(dato);
            // Has to come after the item is placed in its section, because the move leaves `dato`
            // empty. List and vector share the same object, so what the later passes set on it is
            // seen in the section.
            todos.push_back(std::move(dato));
        });
    }
    // Help is read only once the item queries are finished, with one read for each item whose
    // picture names a help id above 0.
    for (const auto& dato : todos) {
        const TImagenInfoPtr imagen = dato->getImagenDatoTecnico();
        if (imagen->getIdAyuda() > 0)
            imagen->setAyudaImagen(TAyudaDAO::obtenerAyuda(imagen->getIdAyuda()));
    }
    // The composed information of all the items in one read.
    QList<int32_t> compuestas;
    for (const auto& dato : todos)
        if (dato->getIdInfoCompuesta() > 0)
            compuestas.append(dato->getIdInfoCompuesta());
    QHash<int32_t, QString> textos;
    // A failure here costs only the composed texts: `textos` stays empty and the items are still
    // returned.
    try {
        textos = leerInfoCompuestas(compuestas);
    } catch (...) {
    }
    for (const auto& dato : todos) {
        if (dato->getIdInfoCompuesta() <= 0)
            continue;
        // The item's own text comes first, a blank line between: "Par" and "20 Nm" give
        // "Par\r\n\r\n20 Nm". An item without text of its own gets the composed text alone, with
        // no leading blank line.
        QString info = dato->getInfoDatoTecnico();
        if (!info.isEmpty())
            info += QStringLiteral("\r\n\r\n");
        dato->setInfoDatoTecnico(info + textos.value(dato->getIdInfoCompuesta()));
    }
    // Sorting waits until all blocks are read, since the rows arrive in no set order and the
    // header must be chosen from the complete list.
    for (const TListaPtr& lista : std::as_const(porSeccion))
        ordenarConCabecera(lista);
    return porSeccion;
}

TListaPtr leerDatos(Lectura lectura, int32_t idSeccion)
{
    // The batch read makes a list for every id it is given, so a section without items yields an
    // empty list, not null.
    return leerDatosSecciones(lectura, {idSeccion}).value(idSeccion);
}

// Sorts the list's objects in place by `clave`, each position keeping its key.
template <class Clase, class Clave> void ordenar(const TListaPtr& lista, Clave clave)
{
    // A null or empty list is accepted and left as it is. The objects must all be of `Clase`,
    // because the key is taken from the converted pointer without a check.
    if (!lista || lista->vacia())
        return;
    std::vector<TObjectPtr> objetos;
    for (int32_t i = 0; i < lista->numElementos(); ++i)
        objetos.push_back(lista->getElemento(i));
    detail::ordenarTodo(objetos, [&](const TObjectPtr& o) { return clave(*TLista::comoClase<Clase>(o)); });
    // The sort runs on a separate vector of pointers, and only the objects are written back,
    // position by position.
    for (size_t i = 0; i < objetos.size(); ++i)
        lista->setObjeto(static_cast<int32_t>(i), objetos[i]);
}

// A section name compared with the user locale's collation.
struct NombreLocal {
    // Both operators rest on the same comparison, so they cannot contradict each other. The order
    // depends on the user's locale and can differ between machines.
    QString texto;
    bool operator<(const NombreLocal& o) const { return QString::localeAwareCompare(texto, o.texto) < 0; }
    bool operator>(const NombreLocal& o) const { return QString::localeAwareCompare(texto, o.texto) > 0; }
};

// The sections of `sql` bound with `valores`, then each one's items (the user interface's pending events
// processed before each when `procesar`).
TListaPtr leerSecciones(const QString& sql, const QList<int32_t>& valores, Lectura items, bool procesar)
{
    auto lista = std::make_shared<TLista>();
    {
        // The inner block ends the section query before the item queries start.
        TConsultaReferencia q(sql);
        q.conEnteros(valores);
        q.recorrer([&] {
            auto s = std::make_shared<TSeccion>(q.entero(0), q.descifrado(1, true));
            s->setOrden(q.entero(2));
            lista->setElemento(s);
        });
    }
    // The items of all the sections in one read; when it fails every section is left without items.
    QList<int32_t> ids;
    for (int32_t i = 0; i < lista->numElementos(); ++i)
        ids.append(lista->getElemento<TSeccion>(i)->getId());
    QHash<int32_t, TListaPtr> datos;
    // All or nothing: if any block fails, `datos` stays empty and each section is given a null
    // list, where a successful read gives at least an empty one.
    try {
        datos = leerDatosSecciones(items, ids);
    } catch (...) {
    }
    for (int32_t i = 0; i < lista->numElementos(); ++i) {
        // Keeps the interface responsive during a long load. Event handlers can run here while the
        // caller is still waiting for its result, so callers must expect their own state to change
        // meanwhile. Without an application object the step is skipped.
        if (procesar && QCoreApplication::instance())
            QCoreApplication::processEvents();
        const auto s = lista->getElemento<TSeccion>(i);
        s->setDatosTecnicos(datos.value(s->getId()));
    }
    return lista;
}

TListaPtr seccionesOrdenadas(TListaPtr lista, bool ordenar)
{
    // Sorts the caller's list in place and returns the same list, so that a read and its sort fit
    // in one expression.
    if (ordenar)
        TSeccionDAO::ordenarSeccionesPorOrden(lista);
    else
        TSeccionDAO::ordenarSeccionesPorNombre(lista);
    return lista;
}

// The types of `sql`: link id, name, type id, visible, relevant, order.
TListaPtr leerTipos(const QString& sql, const QList<int32_t>& valores, int columnas)
{
    auto lista = std::make_shared<TLista>();
    TConsultaReferencia q(sql);
    q.conEnteros(valores);
    q.recorrer([&] {
        auto t = std::make_shared<TTipoDatoTecnico>(q.entero(0), q.descifrado(1, true));
        t->setIdTipoDatoTecnico(q.entero(2));
        // Queries with three columns stop at the type id; visible, relevant and order then keep
        // the values the object was created with. The object's own id is the link between the type
        // and its system or engine, and the sections are looked up by that id, not by the type id.
        if (columnas > 3) {
            t->setVisible(q.booleano(3));
            t->setRelevante(q.booleano(4));
            t->setOrden(q.entero(5));
        }
        lista->setElemento(t);
    });
    return lista;
}

// Reads each type's sections from the last to the first, dropping the types without any.
template <class Leer> void conSecciones(const TListaPtr& tipos, Leer leer)
{
    // Going backwards keeps the indexes valid: removing position 2 of 5 shifts only positions 3
    // and 4, which are already done. A type whose sections fail to load is dropped like one that
    // has none.
    for (int32_t i = tipos->numElementos() - 1; i >= 0; --i) {
        const auto t = tipos->getElemento<TTipoDatoTecnico>(i);
        TListaPtr secciones;
        try {
            secciones = leer(t->getId());
        } catch (...) {
        }
        if (!secciones || secciones->vacia())
            tipos->eliminar(i);
        else
            t->setSecciones(secciones);
    }
}

// Called before the sections are read; the later removal of types keeps this order.
void tiposOrdenados(const TListaPtr& tipos, bool ordenar)
{
    if (ordenar)
        TTipoDatoTecnicoDAO::ordenarTiposDatoTecnico(tipos);
    else
        tipos->ordenarOpcionesPorNombre();
}

} // namespace

// Null means that the read failed; a section without items gives an empty list. The two engine
// reads below follow the same rule.
TListaPtr TDatoTecnicoDAO::obtenerDatosTecnicosSeccion(int32_t idSeccion)
{
    try {
        return leerDatos(Lectura::Sistema, idSeccion);
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TDatoTecnicoDAO::obtenerDatosTecnicosSeccionMotorizacion(int32_t idSeccion)
{
    try {
        return leerDatos(Lectura::Motorizacion, idSeccion);
    } catch (...) {
        return nullptr;
    }
}

// The only single-section read that fills in the parent id and the three formats.
TListaPtr TDatoTecnicoDAO::obtenerDatosTecnicosSeccionMotorizacionFormato(int32_t idSeccion)
{
    try {
        return leerDatos(Lectura::MotorizacionFormato, idSeccion);
    } catch (...) {
        return nullptr;
    }
}

QString TDatoTecnicoDAO::obtenerInfoCompuesta(int32_t idInfoCompuesta)
{
    // An id without paragraphs and a failed read both give an empty text, so the caller cannot
    // tell them apart.
    try {
        return leerInfoCompuestas({idInfoCompuesta}).value(idInfoCompuesta);
    } catch (...) {
        return QString();
    }
}

void TDatoTecnicoDAO::ordenarDatosTecnicos(const TListaPtr& lista)
{
    ordenar<TDatoTecnico>(lista, [](const TDatoTecnico& d) { return d.getOrden(); });
}

TListaPtr TSeccionDAO::obtenerSeccionesTipoDatoTecnicoSistema(int32_t idTipo, bool ordenar)
{
    try {
        return seccionesOrdenadas(leerSecciones(kSqlSeccionesSistema, {idTipo, TConsultaReferencia::idiomaActual()}, Lectura::Sistema, true),
                                  ordenar);
    } catch (...) {
        return nullptr;
    }
}

// An empty `secciones` means no restriction: all sections of the type that have items are read.
// The result is sorted by name, as this query supplies no order, and no interface events are
// processed during it.
TListaPtr TSeccionDAO::obtenerSeccionesTipoDatoTecnicoSistemaFiltradas(int32_t idTipo, const QList<int32_t>& secciones)
{
    try {
        QString filtro = QStringLiteral("TDB76.FLD02 = ?");
        QList<int32_t> valores{idTipo};
        if (!secciones.isEmpty()) {
            filtro += QStringLiteral(" AND TDB76.FLD01 IN (") + TConsultaReferencia::marcadores(secciones.size()) +
                      QStringLiteral(")");
            // Values follow the markers: type 7 with sections 3 and 9 binds 7, 3, 9 and then the
            // language.
            valores += secciones;
        }
        valores << TConsultaReferencia::idiomaActual();
        const QString sql =
            sqlSecciones(QStringLiteral("TDB76"), QStringLiteral("TDB79"), filtro, false);
        return seccionesOrdenadas(leerSecciones(sql, valores, Lectura::Sistema, false), false);
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TSeccionDAO::obtenerSeccionesTipoDatoTecnicoMotorizacion(int32_t idTipo, bool ordenar)
{
    try {
        return seccionesOrdenadas(
            leerSecciones(kSqlSeccionesMotorizacion, {idTipo, TConsultaReferencia::idiomaActual()}, Lectura::Motorizacion, true), ordenar);
    } catch (...) {
        return nullptr;
    }
}

// Runs the same section query as the plain engine read; the difference lies only in the items,
// which carry their formats.
TListaPtr TSeccionDAO::obtenerSeccionesTipoDatoTecnicoMotorizacionFormato(int32_t idTipo, bool ordenar)
{
    try {
        return seccionesOrdenadas(
            leerSecciones(kSqlSeccionesMotorizacion, {idTipo, TConsultaReferencia::idiomaActual()}, Lectura::MotorizacionFormato, true),
            ordenar);
    } catch (...) {
        return nullptr;
    }
}

TSeccionPtr TSeccionDAO::obtenerSeccion(int32_t idSeccion)
{
    try {
        // Null is returned for an unknown id as well as for a failure. If only the items fail to
        // load, the section is still returned, with a null item list.
        TSeccionPtr s;
        {
            TConsultaReferencia q(kSqlSeccion);
            q.conEntero(idSeccion).conIdioma();
            q.ejecutar();
            if (q.siguiente())
                s = std::make_shared<TSeccion>(q.entero(0), q.descifrado(1, true));
        }
        if (s)
            s->setDatosTecnicos(TDatoTecnicoDAO::obtenerDatosTecnicosSeccion(idSeccion));
        return s;
    } catch (...) {
        return nullptr;
    }
}

void TSeccionDAO::ordenarSeccionesPorNombre(const TListaPtr& lista)
{
    ordenar<TSeccion>(lista, [](const TSeccion& s) { return NombreLocal{s.getNombre()}; });
}

void TSeccionDAO::ordenarSeccionesPorOrden(const TListaPtr& lista)
{
    ordenar<TSeccion>(lista, [](const TSeccion& s) { return s.getOrden(); });
}

bool TTipoDatoTecnicoDAO::existenTiposDatoTecnicoSistema(int32_t idSistema)
{
    try {
        const TConfiguracion* hub = TConfiguracion::instancia();
        // Without a configuration object only visible types count. Visible is stored as -1, which
        // the second query tests for. Neither query looks at sections, so the answer can be true
        // even when the full read below drops every type for having none.
        const bool todos = hub && hub->obtenerInforAplicacion().mostrarTDTNoVisibles;
        TConsultaReferencia q(todos ? QStringLiteral("SELECT TDB73.FLD01 FROM TDB73 WHERE TDB73.FLD03 = ? LIMIT 1")
                                    : QStringLiteral("SELECT TDB73.FLD01 FROM TDB73 INNER JOIN TDB74 ON "
                                                     "TDB73.FLD02 = TDB74.FLD01 WHERE TDB73.FLD03 = ? AND "
                                                     "TDB74.FLD04 = -1 LIMIT 1"));
        q.conEntero(idSistema);
        q.ejecutar();
        return q.siguiente();
    } catch (...) {
        return false;
    }
}

TListaPtr TTipoDatoTecnicoDAO::obtenerTiposDatoTecnicoSistema(int32_t idSistema, bool ordenar, bool lazy)
{
    try {
        TListaPtr tipos = leerTipos(kSqlTiposSistema, {idSistema, TConsultaReferencia::idiomaActual()}, 6);
        tiposOrdenados(tipos, ordenar);
        // A lazy read leaves the sections unset and also keeps the types that have none, since
        // dropping them is part of reading the sections. `ordenar` applies to both levels, types
        // and sections.
        if (!lazy)
            conSecciones(tipos, [ordenar](int32_t id) {
                return TSeccionDAO::obtenerSeccionesTipoDatoTecnicoSistema(id, ordenar);
            });
        return tipos;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TTipoDatoTecnicoDAO::obtenerTiposDatoTecnicoMotorizacion(int32_t idMotorizacion, bool ordenar)
{
    try {
        TListaPtr tipos = leerTipos(kSqlTiposMotorizacion.arg(QString()), {idMotorizacion, TConsultaReferencia::idiomaActual()}, 6);
        tiposOrdenados(tipos, ordenar);
        conSecciones(tipos, [ordenar](int32_t id) {
            return TSeccionDAO::obtenerSeccionesTipoDatoTecnicoMotorizacion(id, ordenar);
        });
        return tipos;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TTipoDatoTecnicoDAO::obtenerTiposDatoTecnicoRelevantesMotorizacion(int32_t idMotorizacion, bool ordenar)
{
    try {
        // The extra condition fills the %1 of the query; its trailing blank separates it from
        // ORDER BY.
        TListaPtr tipos = leerTipos(kSqlTiposMotorizacion.arg(QStringLiteral("AND TDB74.FLD05 <> 0 ")),
                                    {idMotorizacion, TConsultaReferencia::idiomaActual()}, 6);
        tiposOrdenados(tipos, ordenar);
        conSecciones(tipos, [ordenar](int32_t id) {
            return TSeccionDAO::obtenerSeccionesTipoDatoTecnicoMotorizacionFormato(id, ordenar);
        });
        return tipos;
    } catch (...) {
        return nullptr;
    }
}

TTipoDatoTecnicoPtr TTipoDatoTecnicoDAO::obtenerTipoDatoTecnicoMotorizacionPorClase(int32_t idMotorizacion,
                                                                                   int32_t clase, bool lazy)
{
    try {
        const TListaPtr tipos = leerTipos(kSqlTipoPorClase, {clase, idMotorizacion, TConsultaReferencia::idiomaActual()}, 3);
        // No type of the class gives null, the same answer as a failure. Unlike the list reads, a
        // type found here is returned even if it has no sections.
        if (tipos->vacia())
            return nullptr;
        const auto t = tipos->getElemento<TTipoDatoTecnico>(0);
        if (!lazy)
            t->setSecciones(TSeccionDAO::obtenerSeccionesTipoDatoTecnicoMotorizacion(t->getId(), false));
        return t;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TTipoDatoTecnicoDAO::obtenerTiposDatoTecnicoSecciones(const QList<int32_t>& secciones)
{
    // With no sections asked for the answer is null, not an empty list, and no query is run.
    if (secciones.isEmpty())
        return nullptr;
    try {
        // Works on a copy, because the language is appended for binding while the untouched list
        // is still needed to filter the sections below.
        QList<int32_t> valores = secciones;
        valores << TConsultaReferencia::idiomaActual();
        TListaPtr tipos = leerTipos(
            QStringLiteral("SELECT TDB73.FLD01, TDB75.FLD02, TDB73.FLD02 FROM TDB73 INNER JOIN TDB75 ON "
                           "TDB73.FLD02 = TDB75.FLD04 WHERE TDB73.FLD01 IN (SELECT TDB76.FLD02 FROM TDB76 WHERE "
                           "TDB76.FLD01 IN (") +
                TConsultaReferencia::marcadores(secciones.size()) + QStringLiteral(")) AND TDB75.FLD03 = ?"),
            valores, 3);
        tipos->ordenarOpcionesPorNombre();
        // Each type shows only the requested sections: for sections 3 and 9 belonging to links 7
        // and 8, link 7 comes back with section 3 alone and link 8 with section 9 alone.
        conSecciones(tipos, [&secciones](int32_t id) {
            return TSeccionDAO::obtenerSeccionesTipoDatoTecnicoSistemaFiltradas(id, secciones);
        });
        return tipos;
    } catch (...) {
        return nullptr;
    }
}

void TTipoDatoTecnicoDAO::ordenarTiposDatoTecnico(const TListaPtr& lista)
{
    ordenar<TTipoDatoTecnico>(lista, [](const TTipoDatoTecnico& t) { return t.getOrden(); });
}

} // namespace korvex
