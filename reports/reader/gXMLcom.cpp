/*
 * Turns an XML document into a list of pages, each holding components such as texts, pictures,
 * lines and tables, in one language. cargarComunicado parses the stream, settles the language and
 * walks the pages; leerComponente classes each child and hands it to the matching reader, which
 * throws EKorvex on a part it cannot accept. efectoFallo then decides whether that failure drops
 * one component or ends the read. The small helpers at the top hold the attribute rules, so that
 * their callers report missing and malformed values alike. The flag leyendo_ keeps a second read
 * out while one runs, since resampling an area picture pumps messages.
 */
#include "reports/reader/gXMLcom.h"

#include "foundation/types/EKorvex.h"
#include "foundation/template/Picture.h"
#include "foundation/utils/HiloReSample.h"
#include "foundation/utils/Unit_Utils.h"
#include "reports/format/ArbolXML.h"
#include "reports/format/Base64Documento.h"

namespace korvex {

using namespace formato;

namespace {

EKorvex faltaAtributo(const TElementoXML& e, const QString& nombre)
{
    return EKorvex(QStringLiteral("Element \"%1\" lacks the attribute \"%2\"").arg(e.nombre(), nombre));
}

EKorvex atributoMalo(const TElementoXML& e, const QString& nombre, const QString& valor)
{
    // All three texts go into one arg call, which fills the markers in a single pass, so a value
    // that itself contains "%1" is shown as it stands. The cut at 40 characters keeps a very long
    // attribute from flooding the message.
    return EKorvex(QStringLiteral("Element \"%1\": attribute \"%2\" is not of its form (\"%3\")")
                       .arg(e.nombre(), nombre, valor.left(40)));
}

int32_t entero(const TElementoXML& e, const QString& nombre)
{
    const QString* valor = e.atributo(nombre);
    if (!valor)
        throw faltaAtributo(e, nombre);
    const auto v = textoAEntero(*valor);
    if (!v)
        throw atributoMalo(e, nombre, *valor);
    return *v;
}

bool booleano(const TElementoXML& e, const QString& nombre)
{
    const QString* valor = e.atributo(nombre);
    if (!valor)
        throw faltaAtributo(e, nombre);
    const auto v = textoABooleano(*valor);
    // Tests the optional, not the boolean inside it: a value parsed as false passes here and is
    // returned.
    if (!v)
        throw atributoMalo(e, nombre, *valor);
    return *v;
}

// Optional attributes: the default when absent; malformed when present is still a failure.
int32_t enteroOpcional(const TElementoXML& e, const QString& nombre, int32_t porDefecto = 0)
{
    return e.tieneAtributo(nombre) ? entero(e, nombre) : porDefecto;
}

bool booleanoOpcional(const TElementoXML& e, const QString& nombre)
{
    return e.tieneAtributo(nombre) ? booleano(e, nombre) : false;
}

const TElementoXML& hijoObligatorio(const TElementoXML& e, const QString& nombre)
{
    const TElementoXML* hijo = e.hijo(nombre);
    if (!hijo)
        throw EKorvex(QStringLiteral("Element \"%1\" lacks its child \"%2\"").arg(e.nombre(), nombre));
    return *hijo;
}

// Turns an empty container into a failure. Without it the callers' loops would run zero times and
// give an empty list that looks like a valid result.
void exigirHijos(const TElementoXML& e)
{
    if (!e.tieneHijos())
        throw EKorvex(QStringLiteral("Element \"%1\" has none of the children it must hold").arg(e.nombre()));
}

// The text of the language child whose "id" is the document language; nullopt when none is.
std::optional<QString> textoEnIdioma(const TElementoXML& contenedor, int32_t idioma)
{
    // A container without children throws, while one whose children are all in other languages
    // gives nullopt. Callers treat only the second case as a text to leave out.
    exigirHijos(contenedor);
    for (int i = 0; i < contenedor.numHijos(); ++i) {
        const TElementoXML& hijo = contenedor.hijo(i);
        const QString* id = hijo.atributo(kId);
        // A child without an id, or with one that is not a number, compares unequal and is passed
        // over. The first match wins: with ids 1, 3, 3 and idioma 3, the second child's text is
        // returned.
        if (id && textoAEntero(*id) == idioma)
            return hijo.texto();
    }
    return std::nullopt;
}

// Style and geometry read once for a generic component.
struct Comunes {
    // These starting values stay in force for lines and tables, which skip leerComunes;
    // claseComponente then receives tipo 0.
    int32_t nivel = 0, alineacionTexto = 0, tamTexto = 0;
    bool negrita = false, subrayado = false, cursiva = false;
    int32_t altoImagen = 0, anchoImagen = 0, alineacionImagen = 0, espaciadoImagen = 0, tamEspacio = 0,
            tipo = 0;
    bool plantillaZerod = false;
    int32_t anchoText = 0, top = 0, left = 0;
    bool modoColumna = false;
    int32_t saltoLinea = 0;
};

// The first twelve attributes are required whatever the kind, so even a plain text must carry the
// picture sizes; the last six fall back to 0 or false. The first bad attribute throws and the rest
// are not looked at.
Comunes leerComunes(const TElementoXML& e)
{
    Comunes c;
    c.nivel = entero(e, kNivel);
    c.alineacionTexto = entero(e, kAlineacionTexto);
    c.tamTexto = entero(e, kTamTexto);
    c.negrita = booleano(e, kNegrita);
    c.subrayado = booleano(e, kSubrayado);
    c.cursiva = booleano(e, kCursiva);
    c.altoImagen = entero(e, kAltoImagen);
    c.anchoImagen = entero(e, kAnchoImagen);
    c.alineacionImagen = entero(e, kAlineacionImagen);
    c.espaciadoImagen = entero(e, kEspaciadoImagen);
    c.tamEspacio = entero(e, kTamEspacio);
    c.tipo = entero(e, kTipo);
    c.plantillaZerod = booleanoOpcional(e, kPlantillaZerod);
    c.anchoText = enteroOpcional(e, kAnchoText);
    c.top = enteroOpcional(e, kTop);
    c.left = enteroOpcional(e, kLeft);
    c.modoColumna = booleanoOpcional(e, kModoColumna);
    c.saltoLinea = enteroOpcional(e, kSaltoLinea);
    return c;
}

void estiloTexto(TComponenteXML& t, int32_t alineacion, int32_t tam, bool negrita, bool subrayado, bool cursiva)
{
    t.setAlineacionTexto(alineacion);
    t.setTamTexto(tam);
    t.setNegrita(negrita);
    t.setSubrayado(subrayado);
    t.setCursiva(cursiva);
}

// The items of a row of pictures and texts; `conPosicion` for rows directly on a page.
TListaPtr leerDatosFila(const TElementoXML& e, const TImagenTextoXML& fila, int32_t idioma, bool conPosicion)
{
    // The items have no style of their own: it is copied from `fila`, so the caller must fill the
    // row before this call. Values set on the row afterwards would not reach the items.
    exigirHijos(e);
    auto datos = std::make_shared<TLista>();
    for (int i = 0; i < e.numHijos(); ++i) {
        const TElementoXML& hijo = e.hijo(i);
        if (hijo.nombre() == kTexto) {
            const auto texto = textoEnIdioma(hijo, idioma);
            // A text without the document language is left out and the row goes on, so the list
            // can be shorter than the number of children.
            if (!texto)
                continue;
            auto t = std::make_shared<TTextoXML>();
            t->setTexto(*texto);
            estiloTexto(*t, fila.getAlineacionTexto(), fila.getTamTexto(), fila.getNegrita(), fila.getSubrayado(),
                        fila.getCursiva());
            datos->setElemento(t);
        } else {
            // Every child not named kTexto is taken as a picture, with its whole text as the image
            // data.
            auto imagen = std::make_shared<TImagenXML>();
            imagen->setImage(hijo.texto().toLatin1());
            imagen->setAltoImagen(fila.getAltoImagen());
            imagen->setAnchoImagen(fila.getAnchoImagen());
            imagen->setAlineacionImagen(fila.getAlineacionImagen());
            // Rows inside a table cell pass false, because leerTabla reads no top or left for
            // them.
            if (conPosicion) {
                imagen->setTop(fila.getTop());
                imagen->setLeft(fila.getLeft());
            }
            datos->setElemento(imagen);
        }
    }
    return datos;
}

TImagenTextoXMLPtr leerFilaPagina(const TElementoXML& e, const Comunes& c, int32_t idioma)
{
    auto fila = std::make_shared<TImagenTextoXML>();
    fila->setAlineacionTexto(c.alineacionTexto);
    fila->setTamTexto(c.tamTexto);
    fila->setNegrita(c.negrita);
    fila->setSubrayado(c.subrayado);
    fila->setCursiva(c.cursiva);
    fila->setAltoImagen(c.altoImagen);
    fila->setAnchoImagen(c.anchoImagen);
    fila->setAlineacionImagen(c.alineacionImagen);
    fila->setEspaciadoImagen(c.espaciadoImagen);
    fila->setPlantillaZerod(c.plantillaZerod);
    fila->setTop(c.top);
    fila->setLeft(c.left);
    fila->setModoColumna(c.modoColumna);
    fila->setSaltoLines(c.saltoLinea);
    fila->setListaDatos(leerDatosFila(e, *fila, idioma, true));
    return fila;
}

// One component of a page: its element, or null when it gives none.
TComponenteXMLPtr leerComponente(const TElementoXML& e, int32_t idioma)
{
    // Lines and tables are told by their attributes; only the generic kinds read the common set (whose
    // failures end the read whatever the kind).
    Comunes c;
    if (!esLineaOTabla(e))
        c = leerComunes(e);
    const TClaseComponente clase = claseComponente(e, c.tipo);
    // leerComunes ran outside this try, so the kind decides only about failures of its own reader.
    // An element of kind ccImagen without kNegrita ends the read; one with the full common set but
    // no kImagen child is dropped and the next component follows.
    try {
        switch (clase) {
        case TClaseComponente::ccLinea:
            return TgXMLcom::leerLinea(e);
        case TClaseComponente::ccTabla:
            return TgXMLcom::leerTabla(e, idioma);
        case TClaseComponente::ccTexto:
            return TgXMLcom::leerTexto(e, idioma);
        case TClaseComponente::ccImagen:
            return TgXMLcom::leerImagen(e);
        case TClaseComponente::ccEspaciado:
            return TgXMLcom::leerEspaciado(e);
        case TClaseComponente::ccImagenTexto:
            return leerFilaPagina(e, c, idioma);
        case TClaseComponente::ccImagenInteractiva:
            return TgXMLcom::leerImagenInteractiva(e, idioma);
        case TClaseComponente::ccNinguna:
            break;
        }
        return nullptr;
    } catch (const EKorvex&) {
        // Only EKorvex is weighed by kind; another exception type passes through here and through
        // cargarComunicado unchanged.
        if (TgXMLcom::efectoFallo(clase) == TgXMLcom::TEfectoFallo::efDescartaComponente)
            return nullptr;
        throw;
    }
}

} // namespace

// A kind outside the list ends the read, so one added to TClaseComponente is treated strictly
// until it is listed here. leerComponente asks with the class of the page's component, so a
// failing picture cell counts as a failure of its table.
TgXMLcom::TEfectoFallo TgXMLcom::efectoFallo(TClaseComponente clase)
{
    // The kinds whose failed reads give no element; the read goes on with the next component.
    static constexpr TClaseComponente kDescartan[] = {TClaseComponente::ccImagen, TClaseComponente::ccEspaciado,
                                                      TClaseComponente::ccLinea};
    for (const TClaseComponente c : kDescartan)
        if (c == clase)
            return TEfectoFallo::efDescartaComponente;
    return TEfectoFallo::efTerminaLectura;
}

TgXMLcom::TgXMLcom() = default;

TgXMLcom::~TgXMLcom()
{
    liberarPaginas();
}

void TgXMLcom::liberarPaginas()
{
    // Drops this reader's reference only. A caller that still holds the pointer from
    // getListaPaginas keeps the old pages alive.
    listaPaginas_.reset();
}

void TgXMLcom::cargarComunicado(const QByteArray& stream, int32_t idIdioma)
{
    // Must stay ahead of the guard below: a refused call throws before `fin` exists, so the flag
    // of the read under way remains true.
    if (leyendo_)
        throw EKorvex("A document is already being read by this reader");
    leyendo_ = true;
    // Lowers the flag on every way out, exceptions included. Otherwise one failed read would make
    // the reader refuse all later ones.
    struct Fin {
        bool& leyendo;
        ~Fin() { leyendo = false; }
    } fin{leyendo_};

    informacionAdicional_.clear();
    infoGrafic_ = false;
    liberarPaginas();

    const TArbolXML arbol = TArbolXML::analizar(stream);
    // Made after the parse, so an exception from analizar leaves listaPaginas_ null, whereas a
    // root with the wrong name leaves an empty list. Code that looks at the pages after a failure
    // can meet either.
    listaPaginas_ = std::make_shared<TLista>();
    const TElementoXML& ct = arbol.raiz();
    if (ct.nombre() != kCT)
        throw EKorvex(QStringLiteral("The document has no element \"%1\"").arg(kCT));

    // The language: the requested one when the first child of "CT" lists it, else the first listed.
    int32_t idioma = idIdioma;
    // With ids 1 and 3 listed, a request for 3 keeps 3 and a request for 2 falls back to 1. When
    // the first child is missing or empty, the requested id is used unchecked.
    if (const TElementoXML* idiomas = ct.primerHijo(); idiomas && idiomas->tieneHijos()) {
        bool encontrado = false;
        for (int i = 0; i < idiomas->numHijos() && !encontrado; ++i) {
            const QString* id = idiomas->hijo(i).atributo(kId);
            encontrado = id && textoAEntero(*id) == idIdioma;
        }
        // The search tolerates a bad id, the fallback does not: if nothing matches and the first
        // child's id is missing or malformed, the read fails before any page.
        if (!encontrado)
            idioma = entero(idiomas->hijo(0), kId);
    }

    // A missing or empty kDocumento is no failure: the page list stays empty and the values after
    // it are still read.
    if (const TElementoXML* documento = ct.hijo(kDocumento); documento && documento->tieneHijos()) {
        for (int p = 0; p < documento->numHijos(); ++p) {
            const TElementoXML& elementoPagina = documento->hijo(p);
            try {
                auto pagina = std::make_shared<TPaginaXML>();
                pagina->setOrden(entero(elementoPagina, kOrden));
                auto componentes = std::make_shared<TLista>();
                exigirHijos(elementoPagina);
                for (int c = 0; c < elementoPagina.numHijos(); ++c) {
                    try {
                        // Null stands for a dropped component or one that gives no element. It is
                        // not stored, so positions in `componentes` can differ from those in the
                        // XML.
                        if (TComponenteXMLPtr elemento = leerComponente(elementoPagina.hijo(c), idioma))
                            componentes->setElemento(elemento);
                    } catch (const EKorvex& e) {
                        // The number counts from 1 and includes children that gave no element, so
                        // it matches the XML. The inner message goes in last; a later arg would
                        // replace any "%1" it contains.
                        throw EKorvex(QStringLiteral("component %1: %2").arg(c + 1).arg(e.mensaje()));
                    }
                }
                pagina->setPagina(componentes);
                // The page joins the list only once all its components are read, so no half-filled
                // page is ever kept.
                listaPaginas_->setElemento(pagina);
            } catch (const EKorvex& e) {
                // A failure in the third component of the second page reads "Page 2 of the
                // document, component 3: ...". One in the page's own kOrden has no component part.
                throw EKorvex(QStringLiteral("Page %1 of the document, %2").arg(p + 1).arg(e.mensaje()));
            }
        }
    }

    QStringList adicional;
    if (const TElementoXML* addinf = ct.hijo(kADDINF)) {
        // Absent values leave no gap: if only those for n = 1 and n = 3 are present, the list has
        // two entries and the latter sits at index 1. An entry's position therefore does not tell
        // its number.
        for (int n = 1; n <= kValoresADDINFLeidos; ++n)
            if (const QString* valor = addinf->atributo(valorADDINF(n)))
                adicional.append(*valor);
    }
    informacionAdicional_ = adicional;
    // The presence of the element is enough; its content is not read.
    infoGrafic_ = ct.hijo(kGRAFIC) != nullptr;
}

// The style is read before a missing language is acted on, so a malformed style attribute fails
// even a text that would give no element. Returning null earlier would let such documents through.
TTextoXMLPtr TgXMLcom::leerTexto(const TElementoXML& componente, int32_t idioma)
{
    // The container of the language texts is found by position, as the first child, and its name
    // is not checked.
    const TElementoXML* textos = componente.primerHijo();
    if (!textos)
        throw EKorvex("A text component has no text children");
    const auto texto = textoEnIdioma(*textos, idioma);
    auto t = std::make_shared<TTextoXML>();
    t->setAnchoEspacioTexto(enteroOpcional(componente, kAnchoText));
    estiloTexto(*t, entero(componente, kAlineacionTexto), entero(componente, kTamTexto),
                booleano(componente, kNegrita), booleano(componente, kSubrayado), booleano(componente, kCursiva));
    if (!texto)
        return nullptr;
    t->setTexto(*texto);
    return t;
}

TImagenXMLPtr TgXMLcom::leerImagen(const TElementoXML& componente)
{
    auto imagen = std::make_shared<TImagenXML>();
    imagen->setImage(hijoObligatorio(componente, kImagen).texto().toLatin1());
    imagen->setAltoImagen(entero(componente, kAltoImagen));
    imagen->setAnchoImagen(entero(componente, kAnchoImagen));
    imagen->setAlineacionImagen(entero(componente, kAlineacionImagen));
    return imagen;
}

TEspaciadoXMLPtr TgXMLcom::leerEspaciado(const TElementoXML& componente)
{
    auto espaciado = std::make_shared<TEspaciadoXML>();
    espaciado->setEspaciado(entero(componente, kTamEspacio));
    return espaciado;
}

TLineaXMLPtr TgXMLcom::leerLinea(const TElementoXML& componente)
{
    auto linea = std::make_shared<TLineaXML>();
    linea->setTipoLinea(entero(componente, kTipoLinea));
    linea->setTop(enteroOpcional(componente, kTop));
    linea->setBottom(enteroOpcional(componente, kBottom));
    linea->setColorRelleno(*componente.atributo(kColorRelleno));
    linea->setX(enteroOpcional(componente, kX));
    linea->setY(enteroOpcional(componente, kY));
    linea->setBajar(booleanoOpcional(componente, kBajar));
    linea->setAlineacionTexto(entero(componente, kAlineacionTexto));
    linea->setTamTexto(entero(componente, kTamTexto));
    linea->setNegrita(booleano(componente, kNegrita));
    linea->setCursiva(booleano(componente, kCursiva));
    linea->setSubrayado(booleano(componente, kSubrayado));
    linea->setValign(enteroOpcional(componente, kValign));
    // Set only when present; otherwise the new line keeps the colour it was constructed with. The
    // list of values below follows the same rule.
    if (const QString* colorFuente = componente.atributo(kColorFuente))
        linea->setColorFuente(*colorFuente);
    linea->setSangria(enteroOpcional(componente, kSangria));
    if (componente.tieneHijos()) {
        QStringList valores;
        for (int i = 0; i < componente.numHijos(); ++i)
            valores.append(componente.hijo(i).texto());
        linea->setListaValores(valores);
    }
    return linea;
}

// Collects the cells into one list in document order. No cell failure is confined to its cell: a
// picture cell without its kImagen child throws out of the whole table and ends the read, though
// the same fault in a picture placed directly on the page would only drop that picture.
TTablaXMLPtr TgXMLcom::leerTabla(const TElementoXML& componente, int32_t idioma)
{
    auto tabla = std::make_shared<TTablaXML>();
    tabla->setBorder(entero(componente, kBorderr));
    if (const QString* color = componente.atributo(kColorr))
        tabla->setColorRect(*color);
    exigirHijos(componente);
    auto celdas = std::make_shared<TLista>();
    for (int i = 0; i < componente.numHijos(); ++i) {
        const TElementoXML& celda = componente.hijo(i);
        switch (entero(celda, kTipo)) {
        case kTipoTexto: {
            const TElementoXML* textos = celda.primerHijo();
            // The text sits two levels down, in the first child of the cell's first child. Both
            // are tested because both are dereferenced below.
            if (!textos || !textos->primerHijo())
                throw EKorvex("A text cell of a table has no text children");
            auto t = std::make_shared<TTextoXML>();
            t->setTexto(textos->primerHijo()->texto());
            estiloTexto(*t, entero(celda, kAlineacionTexto), entero(celda, kTamTexto), booleano(celda, kNegrita),
                        booleano(celda, kSubrayado), booleano(celda, kCursiva));
            celdas->setElemento(t);
            break;
        }
        case kTipoImagen: {
            auto imagen = std::make_shared<TImagenXML>();
            imagen->setImage(hijoObligatorio(celda, kImagen).texto().toLatin1());
            imagen->setAltoImagen(entero(celda, kAltoImagen));
            imagen->setAnchoImagen(entero(celda, kAnchoImagen));
            imagen->setAlineacionImagen(entero(celda, kAlineacionImagen));
            imagen->setEspaciadoImagen(entero(celda, kEspaciadoImagen));
            celdas->setElemento(imagen);
            break;
        }
        case kTipoEspaciado: {
            auto espaciado = std::make_shared<TEspaciadoXML>();
            espaciado->setEspaciado(entero(celda, kTamEspacio));
            celdas->setElemento(espaciado);
            break;
        }
        case kTipoImagenTexto: {
            auto fila = std::make_shared<TImagenTextoXML>();
            fila->setAlineacionTexto(entero(celda, kAlineacionTexto));
            fila->setTamTexto(entero(celda, kTamTexto));
            fila->setNegrita(booleano(celda, kNegrita));
            fila->setSubrayado(booleano(celda, kSubrayado));
            fila->setCursiva(booleano(celda, kCursiva));
            fila->setAltoImagen(entero(celda, kAltoImagen));
            fila->setAnchoImagen(entero(celda, kAnchoImagen));
            fila->setAlineacionImagen(entero(celda, kAlineacionImagen));
            fila->setEspaciadoImagen(entero(celda, kEspaciadoImagen));
            fila->setListaDatos(leerDatosFila(celda, *fila, idioma, false));
            celdas->setElemento(fila);
            break;
        }
        case kTipoTabla:
            // An inner table becomes a single element of the outer list. The recursion goes as
            // deep as the document nests its tables.
            celdas->setElemento(leerTabla(celda, idioma));
            break;
        default:
            // A cell of another type adds nothing, so the list can be shorter than the table's
            // children. A missing or malformed kTipo does not get this far: entero throws in the
            // switch.
            break;
        }
    }
    tabla->setListaComponentesTabla(celdas);
    return tabla;
}

TImagenInteractivaXMLPtr TgXMLcom::leerImagenInteractiva(const TElementoXML& componente, int32_t idioma)
{
    auto interactiva = std::make_shared<TImagenInteractivaXML>();
    interactiva->setImage(hijoObligatorio(componente, kImagen).texto().toLatin1());
    const TElementoXML* areas = componente.hijo(kAreas);
    // No kAreas child means a picture without areas, which is valid; a kAreas child that is
    // present but empty throws.
    if (!areas)
        return interactiva;
    exigirHijos(*areas);
    auto lista = std::make_shared<TLista>();
    for (int i = 0; i < areas->numHijos(); ++i) {
        const TElementoXML& e = areas->hijo(i);
        auto area = std::make_shared<TArea>(entero(e, kId));
        // The names shift between XML and model: kX and kY give the first corner, kX1 and kY1 the
        // second. Values 10, 20, 110, 70 in that order become X1 = 10, Y1 = 20, X2 = 110, Y2 = 70.
        area->setX1(entero(e, kX));
        area->setY1(entero(e, kY));
        area->setX2(entero(e, kX1));
        area->setY2(entero(e, kY1));
        if (e.tieneHijos()) {
            auto contenido = std::make_shared<TComponenteComunicado>();
            contenido->setId(area->getId());
            contenido->setIdArea(area->getId());
            QStringList imagenes;
            bool hayTexto = false;
            for (int h = 0; h < e.numHijos(); ++h) {
                const TElementoXML& hijo = e.hijo(h);
                if (hijo.nombre() == kImagen) {
                    imagenes.append(hijo.texto());
                } else if (hijo.nombre() == kTexto && !hayTexto) {
                    // Raised before the language is looked up, so the first text child settles the
                    // matter: if it lacks the language the text is empty, and later text children
                    // are ignored. A text child with no children still throws.
                    hayTexto = true;
                    contenido->setTexto(textoEnIdioma(hijo, idioma).value_or(QString()));
                }
            }
            if (!imagenes.isEmpty()) {
                contenido->setImagenes(imagenes);
                // Only the first picture is decoded here; the others stay as text in the list. If
                // decoding fails, a null image is set and the read goes on.
                contenido->setImagen(leerImagenArea(imagenes.first().toLatin1()));
            }
            area->setComponente(contenido);
        }
        lista->setElemento(area);
    }
    interactiva->setAreas(lista);
    return interactiva;
}

// Decodes the text to bytes, loads them as a picture, converts it to 32-bit ARGB and has it fitted
// into the box. Handlers can run during the wait, which is how a second cargarComunicado can
// arrive in the middle of a read.
QImage TgXMLcom::leerImagenArea(const QByteArray& base64)
{
    try {
        QByteArray stream = cadenaToStream(decodificarBase64(base64));
        TPicture picture;
        TUtils::streamAPicture(stream, picture, true);
        if (picture.vacia())
            return QImage();
        const QImage imagen32 = picture.getBitmap().convertToFormat(QImage::Format_ARGB32);
        return THiloReSample::ajustarProcesandoMensajes(imagen32, kAnchoImagenArea, kAltoImagenArea);
    } catch (...) {
        // Takes every exception type, not just EKorvex. Letting one out would end the whole read,
        // since failures of ccImagenInteractiva are not dropped.
        return QImage();
    }
}

} // namespace korvex
