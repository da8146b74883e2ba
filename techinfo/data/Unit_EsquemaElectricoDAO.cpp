/*
 * Reads wiring diagrams from the reference database: which ones a model or system has, and a
 * chosen diagram with its pages, clickable areas and components. Configuration lists are flat,
 * while opening a diagram runs down a chain, each level calling the next: diagram, pages, areas of
 * a page, components of those areas. Each public method catches its own exceptions and returns
 * false, null or an empty set, so a failure low in the chain may leave the levels above intact.
 * Placeholders are bound by position, so the order of the bind calls must follow the statement
 * text.
 */
#include "techinfo/data/Unit_EsquemaElectricoDAO.h"

#include "catalogue/queries/ConsultaReferencia.h"
#include "foundation/utils/MessagePump.h"

namespace korvex {

namespace {

// The diagram has at least one page.
const QString kConPaginas = QStringLiteral("EXISTS (SELECT 1 FROM TDB98 WHERE TDB98.FLD02 = %1) ");

// The system configurations linked to a model, named in the language: diagram id, name, kind.
const QString kConfiguracionesSistema = QStringLiteral(
    "SELECT TDB95.FLD04, MIN(TDB96.FLD02), TDB97.FLD03 FROM TDB95 "
    "INNER JOIN TDB133 ON TDB133.FLD02 = TDB95.FLD01 "
    "INNER JOIN TDB96 ON TDB96.FLD04 = TDB95.FLD02 "
    "INNER JOIN TDB97 ON TDB97.FLD01 = TDB95.FLD04 "
    "WHERE TDB95.FLD03 = ? AND TDB133.FLD03 = ? AND TDB96.FLD03 = ? AND ") + kConPaginas.arg("TDB95.FLD04");
// Kept apart from the select so that callers can add further AND conditions before the grouping.
// Grouping by name id as well as diagram gives one row for each pair, so a diagram linked under
// two name ids yields two configurations, while MIN reduces several texts of one name id to one.
const QString kGrupoSistema = QStringLiteral("GROUP BY TDB95.FLD02, TDB95.FLD03, TDB95.FLD04, TDB97.FLD03 ");

// Expects the columns diagram id, enciphered name and kind, in that order; every statement passed
// here must select them so. Rows are appended, which lets two reads fill the same list.
void leerConfiguraciones(TConsultaReferencia& q, const TListaPtr& lista)
{
    q.recorrer([&] {
        // The diagram id serves as the configuration's own id too, which is why a configuration
        // can later be looked up by diagram id.
        auto c = std::make_shared<TConfiguracionSistema>(q.entero(0), q.descifrado(1, true));
        c->setIdEsquema(q.entero(0));
        c->setTipoEsquema(q.entero(2));
        lista->setElemento(c);
    });
}

void leerSistema(int32_t idSistemaInfo, int32_t idModelo, const TListaPtr& lista)
{
    TConsultaReferencia q(kConfiguracionesSistema + kGrupoSistema);
    q.conEntero(idSistemaInfo).conEntero(idModelo).conIdioma();
    leerConfiguraciones(q, lista);
}

// Covers diagrams linked straight to a model through TDB231, with no system involved. The columns
// match those of the system statement, so both go through the same row reader.
void leerModelo(int32_t idModelo, const TListaPtr& lista)
{
    TConsultaReferencia q(QStringLiteral("SELECT TDB231.FLD04, MIN(TDB96.FLD02), TDB97.FLD03 FROM TDB231 "
                                         "INNER JOIN TDB96 ON TDB96.FLD04 = TDB231.FLD03 "
                                         "INNER JOIN TDB97 ON TDB97.FLD01 = TDB231.FLD04 "
                                         "WHERE TDB231.FLD02 = ? AND TDB96.FLD03 = ? AND ") +
                          kConPaginas.arg("TDB231.FLD04") +
                          QStringLiteral("GROUP BY TDB231.FLD03, TDB231.FLD04, TDB97.FLD03"));
    q.conEntero(idModelo).conIdioma();
    leerConfiguraciones(q, lista);
}

// The first diagram row of the statement (id, name, kind), with its pages.
TEsquemaElectricoPtr leerEsquema(TConsultaReferencia& q, int32_t idModelo)
{
    TEsquemaElectricoPtr esquema;
    q.ejecutar();
    if (q.siguiente()) {
        esquema = std::make_shared<TEsquemaElectrico>(q.entero(0), q.descifrado(1));
        esquema->setTipo(q.entero(2));
    }
    if (!esquema)
        return nullptr;
    TListaPtr paginas = TImagenEsquemaDAO::obtenerImagenesEsquema(esquema->getId(), idModelo, esquema->getTipo() != 2);
    // A null list means the page read failed, and the whole diagram is then given up. An empty
    // list is accepted and gives a diagram without pages.
    if (!paginas)
        return nullptr;
    esquema->setImagenesEsquema(paginas);
    return esquema;
}

} // namespace

bool TConfiguracionSistemaDAO::existenEsquemasElectricosModelo(int32_t idModelo)
{
    try {
        TConsultaReferencia q(QStringLiteral("SELECT 1 FROM TDB231 WHERE TDB231.FLD02 = ? AND ") +
                              kConPaginas.arg("TDB231.FLD04") + QStringLiteral("LIMIT 1"));
        q.conEntero(idModelo);
        q.ejecutar();
        return q.siguiente();
    } catch (...) {
        return false;
    }
}

// True when either source has a diagram with pages: the system's links for this model, or the
// model's direct links. The model is bound twice because each half of the UNION has its own
// placeholder for it.
bool TConfiguracionSistemaDAO::existenEsquemasElectricos(int32_t idSistemaInfo, int32_t idModelo)
{
    try {
        TConsultaReferencia q(QStringLiteral("SELECT 1 FROM TDB95 INNER JOIN TDB133 ON TDB133.FLD02 = TDB95.FLD01 "
                                             "WHERE TDB95.FLD03 = ? AND TDB133.FLD03 = ? AND ") +
                              kConPaginas.arg("TDB95.FLD04") +
                              QStringLiteral("UNION SELECT 1 FROM TDB231 WHERE TDB231.FLD02 = ? AND ") +
                              kConPaginas.arg("TDB231.FLD04"));
        q.conEntero(idSistemaInfo).conEntero(idModelo).conEntero(idModelo);
        q.ejecutar();
        return q.siguiente();
    } catch (...) {
        return false;
    }
}

TConfiguracionSistemaPtr TConfiguracionSistemaDAO::obtenerConfiguracionSistemaById(int32_t idSistema, int32_t idConfig,
                                                                                   int32_t idModelo)
{
    try {
        // The extra condition compares idConfig with the diagram id. It stands after the language
        // condition in the text, so idConfig is bound last. Null covers both no match and a
        // failure.
        TConsultaReferencia q(kConfiguracionesSistema + QStringLiteral("AND TDB95.FLD04 = ? ") + kGrupoSistema);
        q.conEntero(idSistema).conEntero(idModelo).conIdioma().conEntero(idConfig);
        auto lista = std::make_shared<TLista>();
        leerConfiguraciones(q, lista);
        return lista->numElementos() > 0 ? lista->getElemento<TConfiguracionSistema>(0) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TConfiguracionSistemaDAO::obtenerConfiguracionModelo(int32_t idModelo)
{
    try {
        auto lista = std::make_shared<TLista>();
        leerModelo(idModelo, lista);
        lista->ordenarOpcionesPorNombre();
        return lista;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TConfiguracionSistemaDAO::obtenerConfiguracionSistema(int32_t idSistemaInfo, int32_t idModelo)
{
    try {
        auto lista = std::make_shared<TLista>();
        leerSistema(idSistemaInfo, idModelo, lista);
        // Sorting waits until both reads are done, so system and model diagrams are mixed in one
        // order by name rather than listed as two blocks. If either read throws, the partial list
        // is dropped and null is returned.
        leerModelo(idModelo, lista);
        lista->ordenarOpcionesPorNombre();
        return lista;
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TConfiguracionSistemaDAO::obtenerConfiguracionesComponente(int32_t idSistema, int32_t idModelo,
                                                                     int32_t idComponente)
{
    try {
        // Narrows the system's configurations to diagrams where at least one page has an area
        // linked to the component. The second EXISTS also demands a TDB46 row pairing the same
        // system and model. EXISTS rather than joins keeps a component drawn in several areas from
        // multiplying rows.
        TConsultaReferencia q(kConfiguracionesSistema + QStringLiteral(
            "AND EXISTS (SELECT 1 FROM TDB98 INNER JOIN TDB137 ON TDB137.FLD02 = TDB98.FLD01 "
            "INNER JOIN TDB138 ON TDB138.FLD02 = TDB137.FLD01 WHERE TDB98.FLD02 = TDB95.FLD04 AND TDB138.FLD03 = ?) "
            "AND EXISTS (SELECT 1 FROM TDB46 WHERE TDB46.FLD04 = TDB95.FLD03 AND TDB46.FLD05 = TDB133.FLD03) ") +
            kGrupoSistema);
        q.conEntero(idSistema).conEntero(idModelo).conIdioma().conEntero(idComponente);
        auto lista = std::make_shared<TLista>();
        leerConfiguraciones(q, lista);
        lista->ordenarOpcionesPorNombre();
        return lista;
    } catch (...) {
        return nullptr;
    }
}

TEsquemaElectricoPtr TEsquemaElectricoDAO::obtenerEsquemaElectricoModelo(int32_t idEsquema, int32_t idModelo)
{
    try {
        // The join makes the model link a condition: an existing diagram that is not linked to
        // this model gives null.
        TConsultaReferencia q(QStringLiteral("SELECT TDB97.FLD01, TDB97.FLD02, TDB97.FLD03 FROM TDB97 "
                                             "INNER JOIN TDB231 ON TDB231.FLD04 = TDB97.FLD01 "
                                             "WHERE TDB97.FLD01 = ? AND TDB231.FLD02 = ? LIMIT 1"));
        q.conEntero(idEsquema).conEntero(idModelo);
        return leerEsquema(q, idModelo);
    } catch (...) {
        return nullptr;
    }
}

TEsquemaElectricoPtr TEsquemaElectricoDAO::obtenerEsquemaElectrico(int32_t idEsquema, int32_t idSistemaInfo,
                                                                   int32_t idModelo)
{
    try {
        // Here the diagram must be linked to the system. The model takes no part in the filter and
        // is only handed on to the page read.
        TConsultaReferencia q(QStringLiteral("SELECT TDB97.FLD01, TDB97.FLD02, TDB97.FLD03 FROM TDB97 "
                                             "INNER JOIN TDB95 ON TDB95.FLD04 = TDB97.FLD01 "
                                             "WHERE TDB97.FLD01 = ? AND TDB95.FLD03 = ? LIMIT 1"));
        q.conEntero(idEsquema).conEntero(idSistemaInfo);
        return leerEsquema(q, idModelo);
    } catch (...) {
        return nullptr;
    }
}

TListaPtr TImagenEsquemaDAO::obtenerImagenesEsquema(int32_t idEsquema, int32_t idModelo, bool conComponentes)
{
    try {
        auto lista = std::make_shared<TLista>();
        {
            // The inner block ends this query object before the area reads begin, so pages are
            // collected first and filled in afterwards. Pages sharing an order number fall back on
            // their id, which keeps the sequence stable.
            TConsultaReferencia q(QStringLiteral("SELECT FLD01, FLD05, FLD04 FROM TDB98 WHERE FLD02 = ? "
                                                 "ORDER BY FLD04, FLD01"));
            q.conEntero(idEsquema);
            q.recorrer([&] {
                auto pagina = std::make_shared<TImagenEsquema>(q.entero(0), q.descifrado(1));
                pagina->setOrden(q.entero(2));
                lista->setElemento(pagina);
            });
        }
        for (int32_t i = 0; i < lista->numElementos(); ++i) {
            const auto pagina = lista->getElemento<TImagenEsquema>(i);
            // A failed area read comes back as an empty set, not as an exception, so the page
            // stays in the list without areas.
            pagina->setAreas(TAreaDAO::obtenerAreas(pagina->getId(), idModelo, conComponentes));
        }
        return lista;
    } catch (...) {
        return nullptr;
    }
}

TAreas TAreaDAO::obtenerAreas(int32_t idImagen, int32_t idModelo, bool conComponentes)
{
    try {
        TAreas areas;
        {
            // Each of the four names is absent or in the language: an area named only in other
            // languages is not read.
            TConsultaReferencia q(QStringLiteral(
                "SELECT TDB137.FLD01, TDB137.FLD03, TDB137.FLD04, TDB137.FLD05, TDB137.FLD06, TDB137.FLD07, "
                "TDB137.FLD08, N1.FLD02, TDB137.FLD09, N2.FLD02, TDB137.FLD10, N3.FLD02, TDB137.FLD11, N4.FLD02 "
                "FROM TDB137 "
                "LEFT JOIN TDB88 AS N1 ON N1.FLD04 = TDB137.FLD08 "
                "LEFT JOIN TDB88 AS N2 ON N2.FLD04 = TDB137.FLD09 "
                "LEFT JOIN TDB88 AS N3 ON N3.FLD04 = TDB137.FLD10 "
                "LEFT JOIN TDB88 AS N4 ON N4.FLD04 = TDB137.FLD11 "
                "WHERE TDB137.FLD02 = ? AND (N1.FLD03 = ? OR N1.FLD03 IS NULL) "
                "AND (N2.FLD03 = ? OR N2.FLD03 IS NULL) AND (N3.FLD03 = ? OR N3.FLD03 IS NULL) "
                "AND (N4.FLD03 = ? OR N4.FLD03 IS NULL) ORDER BY TDB137.FLD01"));
            const int32_t idioma = TConsultaReferencia::idiomaActual();
            // The image id comes first, then the language once for each of the four name joins.
            q.conEntero(idImagen).conEnteros({idioma, idioma, idioma, idioma});
            q.recorrer([&] {
                auto area = std::make_shared<TAreaEsquema>(q.entero(0));
                area->setX1(q.entero(1));
                area->setY1(q.entero(2));
                area->setX2(q.entero(3));
                area->setY2(q.entero(4));
                area->setCode(q.descifrado(5));
                area->setIdNombre(q.entero(6));
                QString nombre = q.nulo(7) ? QString() : q.descifrado(7);
                // Even columns 8, 10 and 12 hold the name ids and the odd column after each holds
                // its text. A part is added only when its id is above 0 and its text is present:
                // with "Pump" in column 7, id 0 in column 8 and id 5 with "Left" in columns 10 and
                // 11, the result is "Pump / Left".
                for (int col = 8; col <= 12; col += 2) {
                    if (q.entero(col) > 0 && !q.nulo(col + 1))
                        nombre += QStringLiteral(" / ") + q.descifrado(col + 1);
                }
                area->setNombre(nombre);
                areas.append(area);
            });
        }
        if (conComponentes) {
            const TListaPtr componentes = TComponenteEsquemaDAO::obtenerComponentesAreas(idImagen, idModelo);
            // A null component list, left by a failed read, skips the loop, so the areas are still
            // returned, just without components.
            for (int32_t i = 0; componentes && i < componentes->numElementos(); ++i) {
                const auto c = componentes->getElemento<TComponenteEsquema>(i);
                for (const TAreaEsquemaPtr& area : areas) {
                    // Components arrive in ascending id order, so when components 10 and 25 share
                    // an area, 25 is set last. The area takes its kind from the component as well.
                    if (area->getId() == c->getIdArea()) {
                        area->setComponente(c);
                        area->setTipo(c->getTipo());
                        break;
                    }
                }
            }
            // Runs once for each page read with components, after the matching. An exception from
            // here would reach the catch below and discard this page's areas.
            MessagePump::procesarMensajes();
        } else {
            for (const TAreaEsquemaPtr& area : areas) {
                auto c = std::make_shared<TComponenteEsquema>();
                c->setId(area->getId());
                c->setIdArea(area->getId());
                c->setNombre(area->getCode() + QStringLiteral(", ") + area->getNombre());
                c->setTipo(0);
                area->setComponente(c);
                area->setTipo(0);
            }
        }
        return areas;
    } catch (...) {
        return {};
    }
}

// Reads the components of every area of an image at once, leaving the caller to match them by area
// id. A component linked to two areas gives two objects, one for each. The model parameter is
// unused, so the result is the same for every model.
TListaPtr TComponenteEsquemaDAO::obtenerComponentesAreas(int32_t idImagen, int32_t /*idModelo*/)
{
    try {
        TConsultaReferencia q(QStringLiteral(
            "SELECT TDB87.FLD01, TDB137.FLD01, MIN(TDB87.FLD02), MIN(TDB88.FLD02), TDB87.FLD08 FROM TDB137 "
            "INNER JOIN TDB138 ON TDB138.FLD02 = TDB137.FLD01 "
            "INNER JOIN TDB87 ON TDB87.FLD01 = TDB138.FLD03 "
            "INNER JOIN TDB88 ON TDB88.FLD04 = TDB87.FLD05 AND TDB88.FLD03 = ? "
            "WHERE TDB137.FLD02 = ? GROUP BY TDB87.FLD01, TDB137.FLD01, TDB87.FLD08 "
            "ORDER BY TDB87.FLD01, TDB137.FLD01"));
        // The language is bound before the image because its placeholder sits in the join, ahead
        // of the WHERE clause. That inner join also leaves out components with no name in the
        // current language.
        q.conIdioma().conEntero(idImagen);
        auto lista = std::make_shared<TLista>();
        q.recorrer([&] {
            auto c = std::make_shared<TComponenteEsquema>();
            c->setId(q.entero(0));
            c->setIdArea(q.entero(1));
            c->setNombre(q.descifrado(2) + QStringLiteral(", ") + q.descifrado(3, true));
            c->setTipo(q.entero(4));
            lista->setElemento(c);
        });
        return lista;
    } catch (...) {
        return nullptr;
    }
}

} // namespace korvex
