/*
 * Builds a report as an XML tree in memory and splits it into pages by estimating the height used
 * so far. crearFicheroXML comes first: it makes the root and page one, and the component methods
 * then append to the last page, titles aside. The running height is altoInfoDiag; measured
 * components add to it, and empezarPagina opens a new page, with its header, once the limit is
 * passed. The tree leaves through guardarXML as bytes or through saveXML as an enciphered file. A
 * stored report opened with abrirXML_Informe lives in a second tree, independent of the one being
 * built.
 */
#include "reports/widgets/writer/gfXML.h"

#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/EKorvex.h"
#include "foundation/utils/RutaInforme.h"
#include "foundation/utils/Unit_Utils.h"
#include "reports/format/EscritorXML.h"
#include "reports/format/FormatoXML.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace korvex {

using namespace formato;

// Helpers of this file (a named namespace: the unity build joins files).
namespace escrituraGfXML {

// A stored report's path confined to the report folders of the running control's installation.
std::optional<QString> confinarRuta(const QString& ruta)
{
    const TConfiguracion* hub = TConfiguracion::instancia();
    // Without a settings hub there is no base folder to confine against, so the path is refused
    // just like one outside the folders.
    if (!hub)
        return std::nullopt;
    return TRutaInforme::confinar(hub->getPath(), ruta);
}
namespace {

// Truth values are spelled three ways in the document: "False" for fixed attributes, "true" or
// "false" from b(), and "TRUE" for the bajar mark. Keep the spelling of each attribute when
// editing, since a reader may compare the text exactly.
const QString kFalsoLiteral = QStringLiteral("False");
const QString kVerdadBajar = QStringLiteral("TRUE");
const QString kCero = QStringLiteral("0");
const QString kUno = QStringLiteral("1");

// Decimal text of a number, as the attributes hold it; int64_t takes both the 32-bit measures and
// the colour values without narrowing.
QString n(int64_t v)
{
    return QString::number(v);
}

QString b(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

// Rounds to the nearest integer, with halves going to the even neighbour under the default
// rounding mode: 7.5 gives 8, but 22.5 gives 22. Heights and font sizes both pass through here, so
// another rounding rule would shift page breaks.
int32_t redondeoPar(double v)
{
    return int32_t(std::nearbyint(v));
}

using TAtributos = std::vector<std::pair<const QString&, QString>>;

// The list holds references to the attribute names, so a name must outlive the call; the shared
// constants do. Attributes are added in list order.
void ponerAtributos(TElementoXML& e, const TAtributos& atributos)
{
    for (const auto& [nombre, valor] : atributos)
        e.anadirAtributo(nombre, valor);
}

// The attributes of a text component: its kind, alignment, size and style, with no picture and no space.
void ponerAtributosTexto(TElementoXML& c, const QString& tipo, int32_t alineacionTexto, int32_t tamTexto,
                         bool negrita, bool subrayado, bool cursiva)
{
    ponerAtributos(c, {{kTipo, tipo}, {kIndice, kFalsoLiteral}, {kNivel, kUno},
                       {kAlineacionTexto, n(alineacionTexto)}, {kTamTexto, n(tamTexto)}, {kNegrita, b(negrita)},
                       {kSubrayado, b(subrayado)}, {kCursiva, b(cursiva)}, {kAltoImagen, kCero},
                       {kAnchoImagen, kCero}, {kAlineacionImagen, kCero}, {kEspaciadoImagen, kCero},
                       {kTamEspacio, kCero}});
}

// Tells whether XML can hold each text of the list; an empty list passes.
bool todosEscribibles(const QStringList& textos)
{
    return std::all_of(textos.begin(), textos.end(), [](const QString& t) { return textoEscribibleXML(t); });
}

// Lines joined by CR LF, none after the last.
QString unirLineas(const QStringList& lineas)
{
    return lineas.join(QStringLiteral("\r\n"));
}

// Logs a caught exception under the name of the method that failed. The exception text is read as
// UTF-8, so accented messages survive.
void avisoFallo(const char* operacion, const std::exception& e)
{
    escribirLog(QStringLiteral("ERROR --> TgfXML.%1: %2").arg(QLatin1String(operacion), QString::fromUtf8(e.what())));
}

} // namespace
} // namespace escrituraGfXML

using namespace escrituraGfXML;

// The default writer measures with the real text utilities; the other constructor lets the caller
// supply the measurer.
TgfXML::TgfXML() : TgfXML(std::make_unique<TMedidorTextoUtils>()) {}

// Takes ownership of the measurer. It must not be null, because the measuring methods use it
// without a test.
TgfXML::TgfXML(std::unique_ptr<IMedidorTexto> medidor) : medidor_(std::move(medidor)) {}

TgfXML::~TgfXML() = default;

// Serialises the tree as it stands and leaves it open, so more components can follow. Unlike the
// insert methods, it lets the exception reach the caller when no document exists.
QByteArray TgfXML::guardarXML() const
{
    if (!XMLDoc_)
        throw EKorvex(QStringLiteral("No document is under construction"));
    return serializarXML(*XMLDoc_);
}

// Reads the language from the settings on each call, so a change made while a document is being
// built shows in the texts added afterwards.
int32_t TgfXML::idioma() const
{
    const TConfiguracion* hub = TConfiguracion::instancia();
    if (!hub)
        throw EKorvex(QStringLiteral("The writer needs the settings hub"));
    return hub->getIdioma();
}

QFont TgfXML::fuente(int32_t tamTexto, double factor, bool negrita) const
{
    // As the page renderer draws: Arial at the rounded point size, on a 96-dot screen.
    QFont f(QStringLiteral("Arial"));
    // Two roundings happen in turn, first to whole points and then to pixels. Size 10 with factor
    // 1.6 gives 16 points, and 16 * 96 / 72 = 21.33 gives 21 pixels. Merging them into one step
    // could change the result.
    const int32_t puntos = redondeoPar(tamTexto * factor);
    // Qt accepts pixel sizes above zero only, hence the floor of 1 for tiny or zero text sizes.
    f.setPixelSize(std::max(1, redondeoPar(puntos * 96.0 / 72.0)));
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setBold(negrita);
    return f;
}

// Finds the page that receives new components. Callers fetch it after empezarPagina, since that
// call may have appended a page, and a pointer taken earlier would put the component on the old
// one. They treat a null result as nothing to write and still report success.
TElementoXML* TgfXML::ultimaPagina()
{
    if (!XMLDoc_)
        throw EKorvex(QStringLiteral("No document is under construction"));
    TElementoXML* documento = XMLDoc_->hijo(kDocumento);
    if (!documento)
        throw EKorvex(QStringLiteral("The document has no \"documento\""));
    return documento->ultimoHijo();
}

// Finds the page that holds the document title, or null when there are no pages yet.
TElementoXML* TgfXML::primeraPagina()
{
    if (!XMLDoc_)
        throw EKorvex(QStringLiteral("No document is under construction"));
    TElementoXML* documento = XMLDoc_->hijo(kDocumento);
    if (!documento)
        throw EKorvex(QStringLiteral("The document has no \"documento\""));
    return documento->tieneHijos() ? &documento->hijo(0) : nullptr;
}

// Adds the text inside an element marked with the current language id. It returns that element so
// that the caller can replace the text later, as the page header does with its link text.
TElementoXML& TgfXML::anadirIdioma(TElementoXML& padre, const QString& texto)
{
    TElementoXML& e = padre.anadirHijo(kIdioma);
    e.anadirAtributo(kId, n(idioma()));
    e.establecerTexto(texto);
    return e;
}

// --- Start of a document and page flow.

void TgfXML::crearFicheroXML(int32_t tipo)
{
    // The language is read before anything is replaced: if the settings are absent the exception
    // leaves the previous document as it was.
    const int32_t id = idioma();
    auto raiz = std::make_unique<TElementoXML>(kCT);
    TElementoXML& idiomas = raiz->anadirHijo(kIdiomas);
    idiomas.anadirHijo(kIdioma).anadirAtributo(kId, n(id));
    raiz->anadirHijo(kDocumento);
    // The tree is complete down to an empty "documento" before it takes the member's place; a
    // document still under construction is discarded here without being saved.
    XMLDoc_ = std::move(raiz);
    ordenPagina = 1;
    // The kind has to be set before the first page is made, because insertarNuevaPagina chooses
    // the header by it. For the same reason header data and colours must be supplied before this
    // method is called if page one is to show them.
    tipoFichero = tipo;
    insertarNuevaPagina(1, 0);
}

// Appends a page, restarts the height count and writes the header for the document kind.
// alturaPrimerElemento is the height of the component that caused the break, or 0 when there is
// none. If the header fails the result is false, but the new page stays in the document.
bool TgfXML::insertarNuevaPagina(int32_t orden, int32_t alturaPrimerElemento)
{
    try {
        if (!XMLDoc_)
            throw EKorvex(QStringLiteral("No document is under construction"));
        TElementoXML* documento = XMLDoc_->hijo(kDocumento);
        if (!documento)
            throw EKorvex(QStringLiteral("The document has no \"documento\""));
        documento->anadirHijo(kPagina).anadirAtributo(kOrden, n(orden));
        // The count restarts before the header is written, because the header's own components add
        // their heights to it.
        altoInfoDiag = kAltoInicioPagina;
        bool bien = true;
        // Kind 0 gets its header only when the logo, both its dimensions and both text lists are
        // present; otherwise the page starts bare. The test of the two lists also protects
        // cabeceraInforme, which dereferences them.
        if (tipoFichero == 0 && !logo.isEmpty() && altoLogoEmpresa != 0 && anchoLogoEmpresa != 0 && datosUsuario &&
            datosLink)
            cabeceraInforme();
        else if (tipoFichero == 2)
            bien = cabeceraKorvex();
        // The component that forced the break was counted on the old page, and the reset wiped
        // that out. Adding its height here counts it on the page where it will be written.
        altoInfoDiag += alturaPrimerElemento;
        return bien;
    } catch (const std::exception& e) {
        avisoFallo("insertarNuevaPagina", e);
        return false;
    }
}

// Writes the header for kind 0: the picture and logo table, then the report line and the user line
// with spaces between. It reports failure by throwing, and insertarNuevaPagina turns that into
// false.
void TgfXML::cabeceraInforme()
{
    // The header picture: the application picture "Informe" as a BMP file in Base64 text.
    QByteArray imagen;
    const QImage informe = TConfiguracion::instancia() ? TConfiguracion::instancia()->obtenerBitmap(QStringLiteral("Informe"))
                                                       : QImage();
    // With no application picture, imagen stays empty and the product cell is still written, with
    // an empty picture text, so the header keeps its layout.
    if (!informe.isNull()) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!informe.save(&buffer, "BMP"))
            throw EKorvex(QStringLiteral("The header picture cannot be saved as BMP"));
        imagen = TUtils::streamABase64(buffer.data()).toLatin1();
    }
    if (!insertarComponenteCabecera(imagen, logo.toLatin1(), kAltoImagenCabecera, kAnchoImagenCabecera,
                                    altoLogoEmpresa, anchoLogoEmpresa, &*datosUsuario, &*datosLink))
        throw EKorvex(QStringLiteral("The page header was not written"));
    // The pieces run in drawing order and the chain stops at the first one that fails. The spaces
    // of 5 and 15 count as 8 and 22 pixels after scaling and rounding.
    if (!insertarComponenteTexto(datosInforme, 1, 2, 10, false, false, false) || !insertarComponenteEspaciado(5, 3) ||
        !insertarComponenteTexto(datosUsuarioLogin, 1, 2, 10, false, false, false) ||
        !insertarComponenteEspaciado(15, 3))
        throw EKorvex(QStringLiteral("The report data lines were not written"));
}

// Writes the header for kind 2 as three table lines and a space, stopping at the first failure.
// The same texts go out twice: in the line of type 1, whose height is measured, and in the line of
// type 44, which has a fixed height.
bool TgfXML::cabeceraKorvex()
{
    const QStringList textos = textoCabecera1.value_or(QStringList());
    // A missing list becomes an empty one. The type 43 line below needs a third entry holding the
    // picture height, so with no values that line fails and the header returns false.
    const QStringList valores = valoresCabecera.value_or(QStringList());
    const QString relleno = n(colorRellenoCabecera);
    return insertarComponenteLinea(1, relleno, 0, 18, true, false, false, textos, n(colorTextoCabecera1), 0) &&
           insertarComponenteLinea(43, QString(), 0, 18, false, false, false, valores, QString(), 0) &&
           insertarComponenteLinea(44, relleno, 0, 0, false, false, false, textos, QString(), 0) &&
           insertarComponenteEspaciado(10, 3);
}

// Opens a page when the running height has passed the limit; a component that ends exactly on the
// limit still fits. The caller must already have added its own height to the count and passes that
// height again, so that the new page starts with it included.
void TgfXML::empezarPagina(int32_t alturaID, int32_t alturaPrimerElemento)
{
    if (alturaID > kLimitePagina) {
        ++ordenPagina;
        insertarNuevaPagina(ordenPagina, alturaPrimerElemento);
    }
}

// Keeps the data that insertarNuevaPagina uses for kind 0 pages. It changes nothing already
// written: the values show from the next page opened. An empty logo or a zero dimension turns the
// header off.
void TgfXML::obtenerDatosCabecera(const QByteArray& logoEmpresa, int32_t alto, int32_t ancho,
                                  const std::optional<QStringList>& usuario, const std::optional<QStringList>& link,
                                  const QString& informe, const QString& usuarioLogin)
{
    // The logo bytes are held as Latin-1 text, which maps each byte to one character, so
    // cabeceraInforme gets the same bytes back with toLatin1.
    logo = QString::fromLatin1(logoEmpresa);
    altoLogoEmpresa = alto;
    anchoLogoEmpresa = ancho;
    datosUsuario = usuario;
    datosLink = link;
    datosInforme = informe;
    datosUsuarioLogin = usuarioLogin;
}

// Keeps the data for kind 2 pages. The colours stay numeric here and become decimal text when the
// header is written.
void TgfXML::obtenerDatosCabeceraKorvex(const QStringList& textos, const QStringList& valores, TColor colorTexto,
                                        TColor colorRelleno)
{
    textoCabecera1 = textos;
    valoresCabecera = valores;
    colorTextoCabecera1 = colorTexto;
    colorRellenoCabecera = colorRelleno;
}

// Colours are kept as decimal text, the form in which the components write them. colorNaranja is
// used for rules in the page header and the report footer; colorCabeceraInforme fills the label
// cells of that footer and colours its later rules.
void TgfXML::establecerColores(TColor naranja, TColor cabecera)
{
    colorNaranja = n(naranja);
    colorCabeceraInforme = n(cabecera);
}

// --- Measuring.

int32_t TgfXML::altoTextoAjustado(const QString& texto, int32_t tamTexto, double factor) const
{
    // The height is the wrapped line count at the fixed width kAnchoMedida times the height of one
    // line: three lines of 25 pixels give 75. An empty text takes no height, and -1 means that
    // measuring threw.
    try {
        if (texto.isEmpty())
            return 0;
        const QFont f = fuente(tamTexto, factor);
        return medidor_->numeroLineas(f, kAnchoMedida, texto) * medidor_->altoLinea(f);
    } catch (const std::exception&) {
        return -1;
    }
}

int32_t TgfXML::altoLinea(int32_t tamTexto, double factor) const
{
    try {
        return medidor_->altoLinea(fuente(tamTexto, factor));
    } catch (const std::exception&) {
        return -1;
    }
}

// The text is ignored: a cell counts as one line high however long its text is.
int32_t TgfXML::altoLineaTexto(const QString& /*texto*/, int32_t tamTexto, double factor) const
{
    return altoLinea(tamTexto, factor);
}

// Estimates the height of a table row: each text is wrapped to the width of its column, and the
// tallest cell decides. The callers add the padding for the line type. Returns 0 for no texts, for
// more than five, or when measuring throws.
int32_t TgfXML::altoFilaTabla(const QStringList& textosLinea, int32_t tamTexto, bool negrita, double factor,
                              int32_t tipoLinea) const
{
    try {
        // Empty texts are dropped first, so widths are chosen by the number of texts left and
        // matched by position among them. A type 2 row of "A", "" and "B" is measured as two
        // columns, 726 and 687 wide.
        QStringList textos;
        for (const QString& t : textosLinea)
            if (!t.isEmpty())
                textos << t;
        const qsizetype cuenta = textos.size();
        if (cuenta == 0 || cuenta > 5)
            return 0;
        std::vector<int32_t> anchos;
        // Pixel widths of the columns, by number of texts and line type. The final case is five
        // texts, as the test above has ruled out the other counts.
        switch (cuenta) {
        case 1: anchos = {1400}; break;
        case 2:
            if (tipoLinea == 2 || tipoLinea == 6 || tipoLinea == 20)
                anchos = {726, 687};
            else if (tipoLinea == 12)
                anchos = {816, 537};
            else if (tipoLinea == 37)
                anchos = {100, 1313};
            else
                anchos = {0, 0};
            break;
        case 3:
            if (tipoLinea == 34)
                anchos = {1000, 100, 313};
            else if (tipoLinea == 35)
                anchos = {1100, 313, 50};
            else if (tipoLinea == 36)
                anchos = {100, 1313, 0};
            else
                anchos = {750, 250, 450};
            break;
        case 4:
            anchos = tipoLinea == 42 ? std::vector<int32_t>{660, 313, 220, 220}
                                     : std::vector<int32_t>{50, 1000, 283, 80};
            break;
        default: anchos = {737, 150, 150, 150, 256}; break;
        }
        const QFont f = fuente(tamTexto, factor, negrita);
        const int32_t alto = medidor_->altoLinea(f);
        // Type 36 stacks its texts instead of setting them side by side, so heights are added up
        // rather than compared. The first text is not measured; the starting 30 pixels stand in
        // its place.
        if (tipoLinea == 36) {
            // With a single text the list of widths has one entry, so this return also keeps
            // anchos[1] below from being read out of range.
            if (cuenta < 2)
                return 30;
            int32_t h = 30;
            const QFont negritaF = fuente(tamTexto, factor, true);
            for (qsizetype i = 1; i < cuenta; ++i) {
                // The second text is measured in bold and the following ones in the row's font.
                // With three texts the wrapping width is 1313 - 20 = 1293.
                const QFont& fi = i == 1 ? negritaF : f;
                h += medidor_->numeroLineas(fi, anchos[1] - 20, textos[i]) * medidor_->altoLinea(fi);
            }
            return h;
        }
        // Types 40 and 41 wrap to a column 10 pixels narrower, which can give more lines than the
        // same text in another type.
        const int32_t margen = (tipoLinea == 40 || tipoLinea == 41) ? 10 : 0;
        int32_t h = 0;
        // The highest cell sets the row: with lines of 20 pixels, cells of one and three lines
        // give max(20, 60) = 60.
        for (qsizetype i = 0; i < cuenta; ++i)
            h = std::max(h, medidor_->numeroLineas(f, anchos[size_t(i)] - margen, textos[i]) * alto);
        return h;
    } catch (const std::exception&) {
        return 0;
    }
}

// --- Texts and spaces.

bool TgfXML::insertarComponenteTexto(const QString& texto, int32_t tipo, int32_t alineacionTexto, int32_t tamTexto,
                                     bool negrita, bool subrayado, bool cursiva)
{
    try {
        // The text is tested before the count or the tree is touched, so a refused text leaves the
        // document unchanged. The other insert methods follow the same order.
        if (!textoEscribibleXML(texto))
            return false;
        const int32_t h = altoTextoAjustado(texto, tamTexto, 1.6);
        // The sequence matters: add the height, let empezarPagina break the page, and only then
        // look up the last page. Swapping the last two would put the component at the end of the
        // full page.
        altoInfoDiag += h;
        empezarPagina(altoInfoDiag, h);
        TElementoXML* pagina = ultimaPagina();
        if (!pagina)
            return true;
        TElementoXML& c = pagina->anadirHijo(kComponente);
        ponerAtributosTexto(c, n(tipo), alineacionTexto, tamTexto, negrita, subrayado, cursiva);
        anadirIdioma(c.anadirHijo(kTexto), texto);
        return true;
    } catch (const std::exception& e) {
        avisoFallo("insertarComponenteTexto", e);
        return false;
    }
}

// Adds vertical space. The attribute holds the size as given, while the page count uses it scaled
// by 1.5, so 10 counts as 15 pixels. A space that passes the limit opens a page and is written at
// its top, below the header.
bool TgfXML::insertarComponenteEspaciado(int32_t tamEspaciado, int32_t tipoEspaciado)
{
    try {
        const int32_t h = redondeoPar(tamEspaciado * 1.5);
        altoInfoDiag += h;
        empezarPagina(altoInfoDiag, h);
        TElementoXML* pagina = ultimaPagina();
        if (!pagina)
            return true;
        TElementoXML& c = pagina->anadirHijo(kComponente);
        ponerAtributos(c, {{kTipo, n(tipoEspaciado)}, {kIndice, kFalsoLiteral}, {kNivel, kUno},
                           {kAlineacionTexto, kCero}, {kTamTexto, kCero}, {kNegrita, kFalsoLiteral},
                           {kSubrayado, kFalsoLiteral}, {kCursiva, kFalsoLiteral}, {kAltoImagen, kCero},
                           {kAnchoImagen, kCero}, {kAlineacionImagen, kCero}, {kEspaciadoImagen, kCero},
                           {kTamEspacio, n(tamEspaciado)}});
        c.anadirHijo(kEspaciado);
        return true;
    } catch (const std::exception& e) {
        avisoFallo("insertarComponenteEspaciado", e);
        return false;
    }
}

// --- Page header, rules and table lines.

bool TgfXML::insertarComponenteLineaNaranja(int32_t tipoLinea, const QString& color, int32_t x, int32_t y)
{
    try {
        if (!textoEscribibleXML(color))
            return false;
        if (TElementoXML* pagina = ultimaPagina()) {
            TElementoXML& c = pagina->anadirHijo(kComponente);
            ponerAtributos(c, {{kTipo, QStringLiteral("6")}, {kIndice, kFalsoLiteral}, {kNivel, kUno},
                               {kColorRelleno, color}, {kX, n(x)}, {kY, n(y)}, {kTipoLinea, n(tipoLinea)},
                               {kTop, kCero}, {kBottom, kCero}, {kAlineacionTexto, kCero}, {kTamTexto, kCero},
                               {kNegrita, b(false)}, {kSubrayado, b(false)}, {kCursiva, b(false)},
                               {kAltoImagen, QString()}, {kAnchoImagen, QString()}, {kAlineacionImagen, QString()},
                               {kEspaciadoImagen, QString()}, {kTamEspacio, kCero}});
        }
        // A rule never opens a page.
        altoInfoDiag += 1;
        return true;
    } catch (const std::exception& e) {
        avisoFallo("insertarComponenteLineaNaranja", e);
        return false;
    }
}

// Writes the header table: an outer component of type 5 holding a cell for the company logo with
// the user lines and a cell for the product picture with the link lines. A space, a rule and
// another space follow.
bool TgfXML::insertarComponenteCabecera(const QByteArray& imagenQuorvin, const QByteArray& LogoEmpresa,
                                        int32_t altoImagenQuorvin, int32_t anchoImagenQuorvin, int32_t altoLogo,
                                        int32_t anchoLogo, const QStringList* usuario, const QStringList* link)
{
    try {
        const QString textoUsuario = usuario ? unirLineas(*usuario) : QString();
        const QString textoLink = link ? unirLineas(*link) : QString();
        // The rule's colour is tested here too, although it is written last; otherwise a bad
        // colour would be found only after the table was already in the document.
        if (!textosEscribiblesXML({QString::fromLatin1(imagenQuorvin), QString::fromLatin1(LogoEmpresa), textoUsuario,
                                   textoLink, colorNaranja}))
            return false;
        // The height comes from the product picture alone; the logo's height does not enter the
        // count.
        const int32_t h = redondeoPar(altoImagenQuorvin * 1.6);
        altoInfoDiag += h;
        empezarPagina(altoInfoDiag, h);
        TElementoXML* pagina = ultimaPagina();
        if (!pagina)
            return true;
        TElementoXML& tabla = pagina->anadirHijo(kComponente);
        ponerAtributos(tabla, {{kTipo, QStringLiteral("5")}, {kIndice, b(false)}, {kNivel, kUno}, {kBorderr, kUno},
                               {kTipoLinea, QStringLiteral("5")}, {kTop, kCero}, {kBottom, kCero},
                               {kAlineacionTexto, kCero}, {kTamTexto, kCero}, {kNegrita, b(false)},
                               {kSubrayado, b(false)}, {kCursiva, b(false)}, {kAltoImagen, kCero},
                               {kAnchoImagen, kCero}, {kAlineacionImagen, kCero}, {kEspaciadoImagen, kCero},
                               {kTamEspacio, kCero}});
        // Builds one cell with its picture and returns it, so that the caller adds the text
        // element after the picture. Both cells share this layout and differ in text size, weight,
        // dimensions and picture.
        auto celda = [&](int32_t tam, bool negrita, int32_t alto, int32_t ancho, const QByteArray& imagen) -> TElementoXML& {
            TElementoXML& c = tabla.anadirHijo(kComponente);
            ponerAtributos(c, {{kTipo, QStringLiteral("4")}, {kIndice, kFalsoLiteral}, {kNivel, kUno},
                               {kAlineacionTexto, kCero}, {kTamTexto, n(tam)}, {kNegrita, b(negrita)},
                               {kSubrayado, b(false)}, {kCursiva, b(false)}, {kAltoImagen, n(alto)},
                               {kAnchoImagen, n(ancho)}, {kAlineacionImagen, kUno}, {kEspaciadoImagen, kCero},
                               {kTamEspacio, kCero}});
            TElementoXML& img = c.anadirHijo(kImagen);
            img.anadirAtributo(kTop, kCero);
            img.anadirAtributo(kLeft, kCero);
            img.establecerTexto(QString::fromLatin1(imagen));
            return c;
        };
        // With no user list the logo cell is left out and the table holds just the product cell.
        if (usuario)
            anadirIdioma(celda(10, true, altoLogo, anchoLogo, LogoEmpresa).anadirHijo(kTexto), textoUsuario);
        TElementoXML& producto = celda(12, false, altoImagenQuorvin, anchoImagenQuorvin, imagenQuorvin);
        TElementoXML& idiomaProducto = anadirIdioma(producto.anadirHijo(kTexto), QString());
        // The product cell already exists with an empty text at this point. Without links the
        // method returns false and leaves the table in place, without the spaces and the rule.
        if (!link)
            return false;
        idiomaProducto.establecerTexto(textoLink);
        return insertarComponenteEspaciado(10, 3) && insertarComponenteLineaNaranja(0, colorNaranja, 0, 0) &&
               insertarComponenteEspaciado(5, 3);
    } catch (const std::exception& e) {
        avisoFallo("insertarComponenteCabecera", e);
        return false;
    }
}

// Writes a table row of up to five texts. The line type decides how the height is estimated, and
// the row's attributes carry the type to the reader. Texts and colours are tested first, so a
// refused row changes nothing.
bool TgfXML::insertarComponenteLinea(int32_t tipoLinea, const QString& colorRelleno, int32_t alineacionTexto,
                                     int32_t tamTexto, bool negrita, bool subrayado, bool cursiva,
                                     const QStringList& textosLinea, const QString& colorFuente, int32_t sangria)
{
    try {
        if (!todosEscribibles(textosLinea) || !textosEscribiblesXML({colorRelleno, colorFuente}))
            return false;
        // Row height at factor 1.4, evaluated just for the types that ask for it, since types with
        // a picture or a fixed height need no text measuring.
        auto fila = [&] { return altoFilaTabla(textosLinea, tamTexto, negrita, 1.4, tipoLinea); };
        // The picture's height as drawn, from the third entry; nothing when it is no integer text.
        auto alturaImagen = [&]() -> std::optional<int32_t> {
            // The third entry is the picture's height, so a shorter list is an error, which the
            // outer handler logs and turns into false. A height of "50" counts as 80 pixels.
            if (textosLinea.size() < 3)
                throw EKorvex(QStringLiteral("A picture line needs its picture, width and height"));
            if (!TUtils::esEntero(textosLinea[2]))
                return std::nullopt;
            return redondeoPar(1.6 * TUtils::textoAEntero(textosLinea[2]));
        };
        std::optional<int32_t> h;
        // Types not listed take the row height plus 10. Type 36 adds nothing because altoFilaTabla
        // already includes its 30 pixels, and type 27 counts a single line however long its texts
        // are.
        switch (tipoLinea) {
        case 1:
        case 14: h = fila() + 20; break;
        case 16:
        case 43:
            h = alturaImagen();
            if (!h)
                throw EKorvex(QStringLiteral("The picture height is not a number"));
            break;
        // Unlike types 16 and 43, type 19 tolerates a height that is not a number: the row is
        // still written, but without being counted or tested for a page break.
        case 19: h = alturaImagen(); break;
        case 27: h = altoLinea(tamTexto, 1.4) + 20; break;
        case 28:
        case 36: h = fila(); break;
        case 38: h = 21; break;
        case 44: h = 12; break;
        case 40:
        case 41: h = fila() + 20; break;
        default: h = fila() + 10; break;
        }
        // This tests whether a height was obtained, not whether it is above zero; a measured
        // height of 0 still goes through the page test.
        if (h) {
            altoInfoDiag += *h;
            empezarPagina(altoInfoDiag, *h);
        }
        TElementoXML* pagina = ultimaPagina();
        if (!pagina)
            return true;
        TElementoXML& c = pagina->anadirHijo(kComponente);
        ponerAtributos(c, {{kTipo, QStringLiteral("6")}, {kIndice, kFalsoLiteral}, {kNivel, kUno},
                           {kColorRelleno, colorRelleno}, {kTipoLinea, n(tipoLinea)}, {kTop, kCero}, {kBottom, kCero},
                           {kAlineacionTexto, n(alineacionTexto)}, {kTamTexto, n(tamTexto)}, {kNegrita, b(negrita)},
                           {kSubrayado, b(subrayado)}, {kCursiva, b(cursiva)}, {kAltoImagen, QString()},
                           {kAnchoImagen, QString()}, {kAlineacionImagen, QString()}, {kEspaciadoImagen, QString()},
                           {kTamEspacio, kCero}, {kColorFuente, colorFuente}, {kSangria, n(sangria)}});
        // Empty texts produce no element, matching altoFilaTabla, which measures the row as if
        // they were absent.
        for (const QString& t : textosLinea)
            if (!t.isEmpty())
                c.anadirHijo(kTexto).establecerTexto(t);
        return true;
    } catch (const std::exception& e) {
        avisoFallo("insertarComponenteLinea", e);
        return false;
    }
}

// --- Special lines and cells.

bool TgfXML::insertarComponenteLineaEspecial(int32_t tipoLinea, const QString& colorRelleno, int32_t alineacionTexto,
                                             int32_t tamTexto, bool negrita, bool subrayado, bool cursiva,
                                             const QString& textoLinea, const QString& colorFuente,
                                             int32_t identificadorNodo)
{
    try {
        if (!textosEscribiblesXML({colorRelleno, textoLinea, colorFuente}))
            return false;
        const int32_t h = altoTextoAjustado(textoLinea, tamTexto, 1.5) + 10;
        altoInfoDiag += h;
        empezarPagina(altoInfoDiag, h);
        TElementoXML* pagina = ultimaPagina();
        if (!pagina)
            return true;
        TElementoXML& c = pagina->anadirHijo(kComponente);
        ponerAtributos(c, {{kTipo, QStringLiteral("6")}, {kIndice, kFalsoLiteral}, {kNivel, kUno},
                           {kColorRelleno, colorRelleno}, {kTipoLinea, n(tipoLinea)}, {kTop, kCero}, {kBottom, kCero},
                           {kAlineacionTexto, n(alineacionTexto)}, {kTamTexto, n(tamTexto)}, {kNegrita, b(negrita)},
                           {kSubrayado, b(subrayado)}, {kCursiva, b(cursiva)}, {kAltoImagen, QString()},
                           {kAnchoImagen, QString()}, {kAlineacionImagen, QString()}, {kEspaciadoImagen, QString()},
                           {kTamEspacio, kCero}, {kColorFuente, colorFuente}, {kIdent, n(identificadorNodo)}});
        c.anadirHijo(kTexto).establecerTexto(textoLinea);
        return true;
    } catch (const std::exception& e) {
        avisoFallo("insertarComponenteLineaEspecial", e);
        return false;
    }
}

// Writes one cell of a row that is built by several calls. Cells with bajar false leave the count
// alone, and the one that ends the row passes true and advances it once. Setting it on two cells
// of a row would count the row twice.
bool TgfXML::insertarComponenteLineaCelda(int32_t tipoLinea, const QString& color, int32_t x, int32_t y, bool bajar,
                                          int32_t alineacionTexto, int32_t tamTexto, bool negrita, bool subrayado,
                                          bool cursiva, const QString& textosLinea, int32_t valign,
                                          int32_t identificadorNodo)
{
    try {
        if (!textosEscribiblesXML({color, textosLinea}))
            return false;
        // A cell goes onto the current last page: no page test.
        if (TElementoXML* pagina = ultimaPagina()) {
            TElementoXML& c = pagina->anadirHijo(kComponente);
            ponerAtributos(c, {{kTipo, QStringLiteral("6")}, {kIndice, kFalsoLiteral}, {kNivel, kUno}});
            // The coordinates go out as a pair: if either is 0, both are left out.
            if (x != 0 && y != 0)
                ponerAtributos(c, {{kX, n(x)}, {kY, n(y)}});
            // The mark is written just for the cell that ends a row; its absence means false.
            if (bajar)
                c.anadirAtributo(kBajar, kVerdadBajar);
            ponerAtributos(c, {{kColorRelleno, color}, {kTipoLinea, n(tipoLinea)}, {kTop, kCero}, {kBottom, kCero},
                               {kAlineacionTexto, n(alineacionTexto)}, {kTamTexto, n(tamTexto)},
                               {kNegrita, b(negrita)}, {kSubrayado, b(subrayado)}, {kCursiva, b(cursiva)},
                               {kAltoImagen, QString()}, {kAnchoImagen, QString()}, {kAlineacionImagen, QString()},
                               {kEspaciadoImagen, QString()}, {kTamEspacio, kCero}, {kValign, n(valign)},
                               {kIdent, n(identificadorNodo)}});
            c.anadirHijo(kTexto).establecerTexto(textosLinea);
        }
        // The row adds one text line plus 20 pixels, even for a long text. No page is opened here,
        // so a count past the limit takes effect at the next component that tests it.
        if (bajar)
            altoInfoDiag += altoLineaTexto(textosLinea, tamTexto, 1.4) + 20;
        return true;
    } catch (const std::exception& e) {
        avisoFallo("insertarComponenteLineaCelda", e);
        return false;
    }
}

// Works like insertarComponenteLineaCelda, but the caller sets the top and bottom attributes,
// which are 0 there, and no node identifier is written.
bool TgfXML::insertarComponenteCelda(int32_t tipoLinea, int32_t top, int32_t bottom, const QString& color, int32_t x,
                                     int32_t y, bool bajar, int32_t alineacionTexto, int32_t tamTexto, bool negrita,
                                     bool subrayado, bool cursiva, const QString& textosLinea, int32_t valign)
{
    try {
        if (!textosEscribiblesXML({color, textosLinea}))
            return false;
        if (TElementoXML* pagina = ultimaPagina()) {
            TElementoXML& c = pagina->anadirHijo(kComponente);
            ponerAtributos(c, {{kTipo, QStringLiteral("6")}, {kIndice, kFalsoLiteral}, {kNivel, kUno}});
            // As in the other cell method, a zero in either coordinate drops the pair.
            if (x != 0 && y != 0)
                ponerAtributos(c, {{kX, n(x)}, {kY, n(y)}});
            if (bajar)
                c.anadirAtributo(kBajar, kVerdadBajar);
            ponerAtributos(c, {{kTop, n(top)}, {kBottom, n(bottom)}, {kColorRelleno, color},
                               {kTipoLinea, n(tipoLinea)}, {kAlineacionTexto, n(alineacionTexto)},
                               {kTamTexto, n(tamTexto)}, {kNegrita, b(negrita)}, {kSubrayado, b(subrayado)},
                               {kCursiva, b(cursiva)}, {kAltoImagen, QString()}, {kAnchoImagen, QString()},
                               {kAlineacionImagen, QString()}, {kEspaciadoImagen, QString()}, {kTamEspacio, kCero},
                               {kValign, n(valign)}});
            c.anadirHijo(kTexto).establecerTexto(textosLinea);
        }
        if (bajar)
            altoInfoDiag += altoLineaTexto(textosLinea, tamTexto, 1.4) + 20;
        return true;
    } catch (const std::exception& e) {
        avisoFallo("insertarComponenteCelda", e);
        return false;
    }
}

// --- Titles, picture rows, footers and markers.

bool TgfXML::insertarComponenteTitulo(const QString& titulo, int32_t tipo, int32_t alineacionTexto, int32_t tamTexto,
                                      bool negrita, bool subrayado, bool cursiva)
{
    try {
        if (!textoEscribibleXML(titulo))
            return false;
        TElementoXML* pagina = primeraPagina();
        if (!pagina)
            return true;
        TElementoXML& c = pagina->anadirHijo(kComponente);
        ponerAtributosTexto(c, n(tipo), alineacionTexto, tamTexto, negrita, subrayado, cursiva);
        anadirIdioma(c.anadirHijo(kTexto), titulo);
        return true;
    } catch (const std::exception& e) {
        avisoFallo("insertarComponenteTitulo", e);
        return false;
    }
}

// Writes the same component as a type 3 space, but without counting it or testing the page, so
// these footer spaces cannot cause a page break. Use insertarComponenteEspaciado where the space
// must be counted.
bool TgfXML::insertarComponenteEspaciadoPie(int32_t tamEspaciado)
{
    try {
        TElementoXML* pagina = ultimaPagina();
        if (!pagina)
            return true;
        TElementoXML& c = pagina->anadirHijo(kComponente);
        ponerAtributos(c, {{kTipo, QStringLiteral("3")}, {kIndice, kFalsoLiteral}, {kNivel, kUno},
                           {kAlineacionTexto, kCero}, {kTamTexto, kCero}, {kNegrita, kFalsoLiteral},
                           {kSubrayado, kFalsoLiteral}, {kCursiva, kFalsoLiteral}, {kAltoImagen, kCero},
                           {kAnchoImagen, kCero}, {kAlineacionImagen, kCero}, {kEspaciadoImagen, kCero},
                           {kTamEspacio, n(tamEspaciado)}});
        c.anadirHijo(kEspaciado);
        return true;
    } catch (const std::exception& e) {
        avisoFallo("insertarComponenteEspaciadoPie", e);
        return false;
    }
}

// Writes a picture with a text beside it in one component. The picture comes as text and its
// dimensions go out as given, without scaling.
bool TgfXML::insertarComponenteTextoImagen(const QString& imagen, const QString& texto, int32_t alineacionTexto,
                                           int32_t tamTexto, bool negrita, bool subrayado, bool cursiva,
                                           int32_t altoImagen, int32_t anchoImagen, int32_t alineacionImagen,
                                           int32_t espaciadoImagen, bool plantillaZerod, int32_t top, int32_t left)
{
    try {
        if (!textosEscribiblesXML({imagen, texto}))
            return false;
        // Only the text counts: the picture's height is not measured.
        const int32_t h = altoTextoAjustado(texto, tamTexto, 1.5);
        altoInfoDiag += h;
        empezarPagina(altoInfoDiag, h);
        TElementoXML* pagina = ultimaPagina();
        if (!pagina)
            return true;
        TElementoXML& c = pagina->anadirHijo(kComponente);
        ponerAtributos(c, {{kTipo, QStringLiteral("4")}, {kIndice, kFalsoLiteral}, {kNivel, kUno},
                           {kAlineacionTexto, n(alineacionTexto)}, {kTamTexto, n(tamTexto)}, {kNegrita, b(negrita)},
                           {kSubrayado, b(subrayado)}, {kCursiva, b(cursiva)}, {kAltoImagen, n(altoImagen)},
                           {kAnchoImagen, n(anchoImagen)}, {kAlineacionImagen, n(alineacionImagen)},
                           {kEspaciadoImagen, n(espaciadoImagen)}, {kTamEspacio, kCero},
                           {kPlantillaZerod, b(plantillaZerod)}, {kTop, n(top)}, {kLeft, n(left)}});
        c.anadirHijo(kImagen).establecerTexto(imagen);
        anadirIdioma(c.anadirHijo(kTexto), texto);
        return true;
    } catch (const std::exception& e) {
        avisoFallo("insertarComponenteTextoImagen", e);
        return false;
    }
}

// Writes two texts in one component of type 4, as two text elements in order. Neither is measured
// and the count stays as it was, so a caller that needs the height counted must see to it
// separately.
bool TgfXML::insertarComponenteTabla2Columnas(const QString& primerTexto, const QString& segundoTexto,
                                              int32_t alineacionTexto, int32_t tamTexto, bool negrita,
                                              bool subrayado, bool cursiva)
{
    try {
        if (!textosEscribiblesXML({primerTexto, segundoTexto}))
            return false;
        TElementoXML* pagina = ultimaPagina();
        if (!pagina)
            return true;
        TElementoXML& c = pagina->anadirHijo(kComponente);
        ponerAtributosTexto(c, QStringLiteral("4"), alineacionTexto, tamTexto, negrita, subrayado, cursiva);
        anadirIdioma(c.anadirHijo(kTexto), primerTexto);
        anadirIdioma(c.anadirHijo(kTexto), segundoTexto);
        return true;
    } catch (const std::exception& e) {
        avisoFallo("insertarComponenteTabla2Columnas", e);
        return false;
    }
}

// Writes the footer with remarks, two full rules, and the date and signature under short rules.
// The two colour parameters are unused: the rules take the text "0" as their colour. The chain
// stops at the first piece that fails, and the pieces already written stay.
bool TgfXML::insertarPieInformeKorvex(const QString& textoRemarks, const QString& textoSignature,
                                      const QString& textoDate, const QString& /*color*/,
                                      const QString& /*colorLinea*/, int32_t valign)
{
    try {
        if (!textosEscribiblesXML({textoRemarks, textoSignature, textoDate}))
            return false;
        // The footer has its own limit, tested before its first piece, so that it starts on a new
        // page when too little room is left. No component is waiting to be placed, hence the
        // height 0.
        if (altoInfoDiag > kLimitePie) {
            ++ordenPagina;
            insertarNuevaPagina(ordenPagina, 0);
        }
        const QString negro = kCero;
        // The remarks cell passes true for bajar so that the next pieces are counted below it; the
        // date and signature cells pass false. The spaces of 40, 40, 70 and 10 count as 60, 60,
        // 105 and 15 pixels.
        return insertarComponenteLineaCelda(45, QString(), 100, 1552, true, 0, 18, false, false, false, textoRemarks,
                                            valign, -1) &&
               insertarComponenteEspaciado(40, 3) && insertarComponenteLineaNaranja(0, negro, 0, 0) &&
               insertarComponenteEspaciado(40, 3) && insertarComponenteLineaNaranja(0, negro, 0, 0) &&
               insertarComponenteEspaciado(70, 3) && insertarComponenteLineaNaranja(13, negro, 810, 1160) &&
               insertarComponenteLineaNaranja(13, negro, 1203, 1552) && insertarComponenteEspaciado(10, 3) &&
               insertarComponenteLineaCelda(45, QString(), 810, 1160, false, 1, 18, false, false, false, textoDate, 0,
                                            -1) &&
               insertarComponenteLineaCelda(45, QString(), 1203, 1553, false, 1, 18, false, false, false,
                                            textoSignature, 0, -1);
    } catch (const std::exception& e) {
        avisoFallo("insertarPieInformeKorvex", e);
        return false;
    }
}

// Writes the footer with the amounts: a row of labels, a row of values, the total, then the stamp
// and client signature texts above three pairs of rules. The two colour parameters are unused; the
// colours come from establecerColores.
bool TgfXML::insertarPieInforme(const QString& textoSello, const QString& textoFirmaCliente, const QString& textoHoras,
                                const QString& textoPrecioHora, const QString& textoNeto, const QString& textoIva,
                                const QString& textoTotal, const QString& horas, const QString& precioHora,
                                const QString& neto, const QString& iva, const QString& total,
                                const QString& /*color*/, const QString& /*colorLinea*/, int32_t valign)
{
    try {
        if (!textosEscribiblesXML({textoSello, textoFirmaCliente, textoHoras, textoPrecioHora, textoNeto, textoIva,
                                   textoTotal, horas, precioHora, neto, iva, total}))
            return false;
        if (altoInfoDiag > kLimitePie) {
            ++ordenPagina;
            insertarNuevaPagina(ordenPagina, 0);
        }
        // Fixes what the footer cells share: type 11, size 10 and bold. Just the position, colour,
        // text, vertical alignment and identifier vary.
        auto celda = [this](const QString& color, int32_t x, int32_t y, bool bajar, const QString& texto,
                            int32_t alinV, int32_t ident) {
            return insertarComponenteLineaCelda(11, color, x, y, bajar, 0, 10, true, false, false, texto, alinV, ident);
        };
        const QString& etiqueta = colorCabeceraInforme;
        // A pair of rules, one for each signature column. Each rule counts one pixel, so a pair
        // adds 2.
        auto reglas = [this](const QString& color) {
            return insertarComponenteLineaNaranja(13, color, 100, 736) &&
                   insertarComponenteLineaNaranja(13, color, 916, 1553);
        };
        // The coordinate pairs overlap by one so that neighbouring cells meet: 100 to 463, 462 to
        // 826, 825 to 1189, 1188 to 1552. The fourth cell ends the row with bajar. Values carry
        // identifiers 7 to 11 and labels carry -1, so a change of order must keep each number with
        // its value.
        return celda(etiqueta, 100, 463, false, textoHoras, valign, -1) &&
               celda(etiqueta, 462, 826, false, textoPrecioHora, 0, -1) &&
               celda(etiqueta, 825, 1189, false, textoNeto, 0, -1) &&
               celda(etiqueta, 1188, 1552, true, textoIva, 0, -1) && celda(QString(), 100, 463, false, horas, 0, 7) &&
               celda(QString(), 462, 826, false, precioHora, 0, 8) && celda(QString(), 825, 1189, false, neto, 0, 9) &&
               celda(QString(), 1188, 1552, true, iva, 0, 10) && insertarComponenteEspaciadoPie(20) &&
               celda(etiqueta, 825, 1008, false, textoTotal, 0, -1) &&
               celda(QString(), 1007, 1552, true, total, 0, 11) && insertarComponenteEspaciadoPie(20) &&
               insertarComponenteLinea(12, QString(), 0, 12, false, false, false, {textoSello, textoFirmaCliente},
                                       QString(), 0) &&
               reglas(colorNaranja) && insertarComponenteEspaciadoPie(5) && reglas(colorCabeceraInforme) &&
               insertarComponenteEspaciadoPie(75) && reglas(colorCabeceraInforme) &&
               insertarComponenteEspaciadoPie(10);
    } catch (const std::exception& e) {
        avisoFallo("insertarPieInforme", e);
        return false;
    }
}

// Stores eighteen values as attributes of an element placed directly under the root, outside the
// pages, so the height count is not involved. A second call adds a second element instead of
// replacing the first.
bool TgfXML::insertarInformacionAdicional(const std::array<QString, 18>& valores)
{
    try {
        // The whole set is tested before the element is created, so one bad value cannot leave a
        // half-filled element behind.
        for (const QString& v : valores)
            if (!textoEscribibleXML(v))
                return false;
        if (!XMLDoc_)
            throw EKorvex(QStringLiteral("No document is under construction"));
        TElementoXML& e = XMLDoc_->anadirHijo(kADDINF);
        // Attribute names are numbered from 1 and the array from 0: valores[0] goes to
        // valorADDINF(1) and valores[17] to valorADDINF(18).
        for (int i = 0; i < 18; ++i)
            e.anadirAtributo(valorADDINF(i + 1), valores[size_t(i)]);
        return true;
    } catch (const std::exception& e) {
        avisoFallo("insertarInformacionAdicional", e);
        return false;
    }
}

// Stores the text in its own element under the root, next to "documento" and outside the page
// flow. Repeated calls add further elements.
bool TgfXML::insertarInformacionGrafica(const QString& texto)
{
    try {
        if (!textoEscribibleXML(texto))
            return false;
        if (!XMLDoc_)
            throw EKorvex(QStringLiteral("No document is under construction"));
        XMLDoc_->anadirHijo(kGRAFIC).establecerTexto(texto);
        return true;
    } catch (const std::exception& e) {
        avisoFallo("insertarInformacionGrafica", e);
        return false;
    }
}

// --- Whole documents.

std::optional<QByteArray> TgfXML::unificarComunicados(const QByteArray& stream1, const QByteArray& stream2)
{
    try {
        TArbolXML primero = TArbolXML::analizar(stream1);
        TArbolXML segundo = TArbolXML::analizar(stream2);
        // The first root is taken out of its tree because it will be changed and serialised. The
        // second is only read, so segundo must stay alive while ct2 is in use.
        std::unique_ptr<TElementoXML> ct1 = primero.extraerRaiz();
        const TElementoXML& ct2 = segundo.raiz();
        if (ct1->nombre() != kCT || ct2.nombre() != kCT)
            return std::nullopt;
        TElementoXML* documento1 = ct1->hijo(kDocumento);
        if (!documento1)
            return std::nullopt;
        int32_t paginas = documento1->numHijos();
        // If the second document has no "documento", the first is returned by itself. Whatever the
        // second holds outside its pages is not carried over.
        if (const TElementoXML* documento2 = ct2.hijo(kDocumento)) {
            for (int i = 0; i < documento2->numHijos(); ++i) {
                std::unique_ptr<TElementoXML> copia = documento2->hijo(i).copia();
                // Numbering continues from the page count of the first document: with 2 pages
                // there and 3 in the second, the appended ones become 3, 4 and 5, whatever numbers
                // they had before.
                copia->establecerAtributo(kOrden, n(++paginas));
                documento1->anadirHijo(std::move(copia));
            }
        }
        return serializarXML(*ct1);
    } catch (const std::exception& e) {
        avisoFallo("unificarComunicados", e);
        return std::nullopt;
    }
}

namespace escrituraGfXML {

// Writes the document enciphered to a file inside the report folders; false when refused or not written.
bool guardarCifrado(const char* operacion, const TElementoXML* raiz, const QString& fileName)
{
    // A missing document throws, and neither this function nor the two save methods catch it,
    // whereas a refused path or a failed write is logged and returned as false.
    if (!raiz)
        throw EKorvex(QStringLiteral("No document to save"));
    const std::optional<QString> ruta = confinarRuta(fileName);
    if (!ruta) {
        escribirLog(QStringLiteral("ERROR --> TgfXML.%1: the path lies outside the report folders")
                        .arg(QLatin1String(operacion)));
        return false;
    }
    // The full document is serialised in memory and handed over for enciphering; -1 is the failure
    // result tested here.
    if (encriptacion().encriptarArchivo(serializarXML(*raiz), *ruta) == -1) {
        escribirLog(QStringLiteral("ERROR --> TgfXML.%1: the enciphered file was not written")
                        .arg(QLatin1String(operacion)));
        return false;
    }
    return true;
}

} // namespace escrituraGfXML

// Saves the document under construction and keeps it open; terminar is what releases it.
bool TgfXML::saveXML(const QString& fileName)
{
    return guardarCifrado("saveXML", XMLDoc_.get(), fileName);
}

// Saves the stored report that abrirXML_Informe loaded, not the document being built.
bool TgfXML::saveXML_Informe(const QString& fileName)
{
    return guardarCifrado("saveXML_Informe", xmlDoc_Informe_.get(), fileName);
}

// Loads an enciphered report into the second tree. Returns 1 when it is open, -2 when the path is
// allowed but no such file exists, and -1 for other failures, including a report still open, which
// terminarInforme must close first.
int32_t TgfXML::abrirXML_Informe(const QString& path)
{
    if (xmlDoc_Informe_) {
        escribirLog(QStringLiteral("ERROR --> TgfXML.abrirXML_Informe: a stored report is already open"));
        return -1;
    }
    const std::optional<QString> ruta = confinarRuta(path);
    if (!ruta) {
        escribirLog(QStringLiteral("ERROR --> TgfXML.abrirXML_Informe: the path lies outside the report folders"));
        return -1;
    }
    // The path is confined before the disk is consulted, so -2 is returned just for paths inside
    // the report folders. A directory also gives -2.
    if (!QFileInfo(*ruta).isFile())
        return -2;
    try {
        const std::optional<QByteArray> xml = encriptacion().desencriptarArchivo(*ruta);
        if (!xml)
            return -1;
        TArbolXML arbol = TArbolXML::analizar(*xml);
        // The member is set after deciphering and parsing have both succeeded, so a failed attempt
        // leaves no report open and the call can be repeated.
        xmlDoc_Informe_ = arbol.extraerRaiz();
        return 1;
    } catch (const std::exception& e) {
        avisoFallo("abrirXML_Informe", e);
        return -1;
    }
}

// Drops the stored report without saving it, which lets abrirXML_Informe open another. The result
// is 1 even when none was open.
int32_t TgfXML::terminarInforme()
{
    xmlDoc_Informe_.reset();
    return 1;
}

// Drops the document under construction without saving, so guardarXML or saveXML must come before
// it. Header data and colours stay set for the next crearFicheroXML.
int32_t TgfXML::terminar()
{
    XMLDoc_.reset();
    return 1;
}

} // namespace korvex
