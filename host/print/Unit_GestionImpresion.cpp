/*
 * Builds the XML print documents and writes the pictures they name as BMP files below a temporary
 * folder. Each document method checks its required inputs, starts a TDocumentoImpresion with its
 * root element and lets shared helpers append the groups that several documents have in common.
 * Pictures come either from enciphered content files or from bytes in memory (viewer pages, Base64
 * images); both routes end in guardarBitmap, and the document receives only the path. A failure
 * leaves as an exception, so no partial document is returned, but pictures already written stay on
 * disk. The mutex guards only the exchange of the shared builder, not the building of documents.
 */
#include "host/print/Unit_GestionImpresion.h"

#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/template/Picture.h"
#include "foundation/types/EKorvex.h"
#include "foundation/utils/RutaContenido.h"
#include "foundation/utils/Unit_Utils.h"
#include "host/print/DocumentoImpresion.h"
#include "mainwindow/services/VentanaPrincipal.h"
#include "techinfo/data/LineaAyuda.h"

#include <QDir>
#include <QFileInfo>

#include <mutex>

namespace korvex {

namespace {
// A static inside a function is created on first use, so the mutex exists even if it is needed
// during the static initialisation of another source file. instanciaGestion() works the same way
// and must be called with this mutex held.
std::mutex& cerrojoGestion()
{
    static std::mutex m;
    return m;
}
TGestionImpresionPtr& instanciaGestion()
{
    static TGestionImpresionPtr i;
    return i;
}
} // namespace

// Hands out a copy of the pointer made under the lock, so a caller keeps its builder while another
// one is being installed. The result is null until one has been set.
TGestionImpresionPtr gestionImpresion()
{
    std::lock_guard<std::mutex> g(cerrojoGestion());
    return instanciaGestion();
}

// Null is accepted and withdraws the builder; callers that already hold a copy are not affected.
void establecerGestionImpresion(TGestionImpresionPtr gestion)
{
    std::lock_guard<std::mutex> g(cerrojoGestion());
    instanciaGestion() = std::move(gestion);
}

namespace {

// Gives both root folders one form, so that other code can append a relative name directly:
// "C:\tmp" becomes "C:/tmp/", and "C:/tmp/" stays as it is.
QString conSeparador(const QString& carpeta)
{
    QString c = carpeta;
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!c.endsWith(QLatin1Char('/')))
        c += QLatin1Char('/');
    return c;
}

// For inputs a document cannot do without; `que` names the missing one in the message. Inputs that
// may be absent are tested by the document methods themselves and give empty elements.
template <class T> void requerir(const std::shared_ptr<T>& p, const char* que)
{
    if (!p)
        throw EKorvex(QStringLiteral("print data without a %1").arg(QLatin1String(que)));
}

// Calls `f` with every entry of the list (none when the list is null); an entry that is null or of
// another class ends the document.
template <class T, class F> void cadaUno(const TListaPtr& lista, const char* que, F f)
{
    // A missing list is normal data: the caller has already opened the enclosing element and
    // closes it empty.
    if (!lista)
        return;
    for (int32_t i = 0; i < lista->numElementos(); ++i) {
        const std::shared_ptr<T> e = lista->getElemento<T>(i);
        if (!e)
            throw EKorvex(QStringLiteral("print data: %1 %2 is missing").arg(QLatin1String(que)).arg(i));
        f(e);
    }
}

// Expects canonical paths. The added separator keeps out siblings that merely share the prefix:
// with base "/tmp/p", "/tmp/p/a" passes and "/tmp/pa" does not. An empty base, which Qt returns
// for a folder that does not exist, matches nothing.
bool dentroDe(const QString& canonica, const QString& base)
{
    return !base.isEmpty() && (canonica == base || canonica.startsWith(base + QLatin1Char('/')));
}

// Restores the viewer's watermark when the pages are taken, also when that fails.
class MarcaAguaApagada {
public:
    // The current setting is read in the initialiser list, before the body turns it off, so the
    // destructor puts back what was there and not simply "on".
    explicit MarcaAguaApagada(IVisor_FicheroXML& visor) : visor_(visor), antes_(visor.GetShowMarcaAgua())
    {
        visor_.SetShowMarcaAgua(false);
    }
    ~MarcaAguaApagada() { visor_.SetShowMarcaAgua(antes_); }
    // A copy would restore the setting a second time, possibly after someone has changed it.
    MarcaAguaApagada(const MarcaAguaApagada&) = delete;
    MarcaAguaApagada& operator=(const MarcaAguaApagada&) = delete;

private:
    IVisor_FicheroXML& visor_;
    bool antes_;
};

} // namespace

TGestionImpresion::TGestionImpresion(const QString& pathTemp, const QString& pathFiles)
    : pathTemp_(conSeparador(pathTemp)), pathFiles_(conSeparador(pathFiles))
{
    // The result is not checked here; guardarBitmap creates the folder again when needed and
    // throws if it cannot.
    QDir().mkpath(pathTemp_);
}

// An injected `ventana_` replaces the installed screen altogether: if it returns null the call
// fails and does not fall back to the installed one.
IVentanaPrincipal& TGestionImpresion::ventana() const
{
    IVentanaPrincipal* v = nullptr;
    IVentanaPrincipalPtr instalada;
    if (ventana_) {
        v = ventana_();
    } else {
        instalada = ventanaPrincipal();
        v = instalada.get();
    }
    if (!v)
        throw EKorvex(QStringLiteral("the service screen is not available"));
    return *v;
}

// --- Pictures.

QString TGestionImpresion::rutaBitmap(const QString& rutaRelativa) const
{
    // The name comes from content data, so it is judged before it takes part in any path.
    if (!TRutaContenido::nombreAceptable(rutaRelativa))
        throw EKorvex(QStringLiteral("refused picture name \"%1\"").arg(rutaRelativa));
    QString n = rutaRelativa;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList partes;
    for (const QString& p : n.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (p != QLatin1String("."))
            partes << p;
    // The replacement applies to the joined relative part only, so a temporary folder with "qmx"
    // in its own name is left alone. For example "a\.\b.qmx" becomes "a/b.bmp" below the temporary
    // folder, keeping the subfolder and dropping the "." step.
    return pathTemp_ + partes.join(QLatin1Char('/')).replace(QLatin1String("qmx"), QLatin1String("bmp"));
}

// The single exit for every picture written. `origen` serves only the error message. An existing
// file of the same name is overwritten.
void TGestionImpresion::guardarBitmap(const QImage& imagen, const QString& destino, const QString& origen) const
{
    const QFileInfo info(destino);
    // The folder has to exist before the check below, because the canonical path of a missing
    // folder is empty and would be refused.
    if (!QDir().mkpath(info.absolutePath()))
        throw EKorvex(QStringLiteral("cannot create the folder of %1").arg(destino));
    // The folder reached must still be the temporary folder or one below it (no link leads out of it).
    const QString base = QFileInfo(pathTemp_).canonicalFilePath();
    // The canonical path resolves links among the folders; the file itself is tested separately,
    // because saving onto a link would write to the link's target.
    if (!dentroDe(QFileInfo(info.absolutePath()).canonicalFilePath(), base) || info.isSymLink())
        throw EKorvex(QStringLiteral("picture \"%1\" would be written outside %2").arg(origen, pathTemp_));
    // Format_RGB32 has no alpha channel, so the file is opaque whatever format the source had.
    if (!imagen.convertToFormat(QImage::Format_RGB32).save(destino, "BMP"))
        throw EKorvex(QStringLiteral("cannot write %1").arg(destino));
}

// Resolves, deciphers, decodes and saves one content picture and returns the path for the
// document. Nothing is cached: a picture named twice is converted twice and yields the same path.
QString TGestionImpresion::convertirImagen(const QString& rutaRelativa)
{
    // Computed first, so a refused name ends the call before any file is looked up.
    const QString destino = rutaBitmap(rutaRelativa);
    const TRutaContenido origen = TRutaContenido::resolver(pathFiles_, rutaRelativa);
    if (!origen.encontrada())
        throw EKorvex(QStringLiteral("picture %1: %2").arg(rutaRelativa, origen.motivo()));
    // An injected `descifrado_` takes the place of the shared cipher object; either way an empty
    // optional means failure.
    std::optional<QByteArray> bytes =
        descifrado_ ? descifrado_(origen.ruta()) : encriptacion().desencriptarArchivo(origen.ruta());
    if (!bytes)
        throw EKorvex(QStringLiteral("picture %1 does not decipher").arg(rutaRelativa));
    TPicture picture;
    TUtils::streamAPicture(*bytes, picture, true);
    const QImage bitmap = picture.getBitmap();
    if (bitmap.isNull())
        throw EKorvex(QStringLiteral("picture %1 does not decode").arg(rutaRelativa));
    guardarBitmap(bitmap, destino, rutaRelativa);
    return destino;
}

void TGestionImpresion::imagenes(TDocumentoImpresion& doc, const TListaPtr& lista)
{
    doc.abrir("pictures");
    // Written with ruta() and not texto(), as trimming could change a path.
    cadaUno<TImagenInfo>(lista, "picture",
                         [&](const TImagenInfoPtr& imagen) { doc.ruta("picture", convertirImagen(imagen->getRuta())); });
    doc.cerrar("pictures");
}

// --- Technical data and services.

QString TGestionImpresion::infoPrintTipoDatoTecnico(const TTipoDatoTecnicoPtr& tipoDatoTecnico)
{
    requerir(tipoDatoTecnico, "technical-data type");
    // A loose fragment: it has no declaration or root, so tipos() can embed it in any document. It
    // is returned through xml(), since there is no root for terminar() to close.
    TDocumentoImpresion doc = TDocumentoImpresion::fragmentoSuelto();
    doc.abrir("type");
    doc.texto("name", tipoDatoTecnico->getNombre());
    doc.abrir("sections");
    cadaUno<TSeccion>(tipoDatoTecnico->getSecciones(), "section", [&](const TSeccionPtr& seccion) {
        doc.abrir("section");
        doc.texto("name", seccion->getNombre());
        doc.abrir("technicalDataList");
        cadaUno<TDatoTecnico>(seccion->getDatosTecnicos(), "technical data", [&](const TDatoTecnicoPtr& dato) {
            doc.abrir("technicalData");
            doc.texto("name", dato->getNombre());
            doc.texto("value", dato->getValor());
            doc.texto("text", dato->getInfoDatoTecnico());
            doc.abrir("pictures");
            const TImagenInfoPtr imagen = dato->getImagenDatoTecnico();
            // A picture record without a path counts as no picture; the "pictures" element is
            // still written, empty.
            if (imagen && !imagen->getRuta().isEmpty())
                doc.ruta("picture", convertirImagen(imagen->getRuta()));
            doc.cerrar("pictures");
            doc.cerrar("technicalData");
        });
        doc.cerrar("technicalDataList");
        doc.cerrar("section");
    });
    doc.cerrar("sections");
    doc.cerrar("type");
    return doc.xml();
}

void TGestionImpresion::tipos(TDocumentoImpresion& doc, const TObjectPtr& tipoDatoTecnico)
{
    doc.abrir("types");
    // The argument is either one type or a list of them, so the list class is tried first and
    // anything else is taken as a single type. Null writes an empty "types" element.
    if (const auto lista = std::dynamic_pointer_cast<TLista>(tipoDatoTecnico)) {
        cadaUno<TTipoDatoTecnico>(lista, "technical-data type",
                                  [&](const TTipoDatoTecnicoPtr& t) { doc.fragmento(infoPrintTipoDatoTecnico(t)); });
    } else if (tipoDatoTecnico) {
        doc.fragmento(infoPrintTipoDatoTecnico(TLista::comoClase<TTipoDatoTecnico>(tipoDatoTecnico)));
    }
    doc.cerrar("types");
}

QString TGestionImpresion::infoPrintTechnicalDataType(const TMotorizacionPtr& motorizacion,
                                                      const TObjectPtr& tipoDatoTecnico)
{
    TDocumentoImpresion doc("truck_technicalDataEngineType");
    // Checking after the document has been started is harmless, because the exception discards
    // `doc`.
    requerir(motorizacion, "engine");
    doc.abrir("engineType");
    doc.entero("id", motorizacion->getId());
    doc.texto("name", motorizacion->getNombre());
    doc.cerrar("engineType");
    tipos(doc, tipoDatoTecnico);
    return doc.terminar();
}

void TGestionImpresion::grupoSistema(TDocumentoImpresion& doc, const TDenominacionComercialPtr& denComercial)
{
    // The trade name is mandatory for this group; documents that can do without one write their
    // own "system" element, which has no "code".
    requerir(denComercial, "trade name");
    doc.abrir("system");
    doc.entero("id", denComercial->getId());
    doc.texto("name", denComercial->getNombre());
    doc.texto("code", denComercial->getCodigo());
    doc.cerrar("system");
}

QString TGestionImpresion::infoPrintTechnicalDataType(const TDenominacionComercialPtr& denComercial,
                                                      const TObjectPtr& tipoDatoTecnico)
{
    // Overload resolution on the first argument separates this document from the engine one; the
    // root and the leading group differ, while the "types" part is shared.
    TDocumentoImpresion doc("truck_technicalDataSystem");
    grupoSistema(doc, denComercial);
    tipos(doc, tipoDatoTecnico);
    return doc.terminar();
}

void TGestionImpresion::tipoServicio(TDocumentoImpresion& doc, const TTipoServicioPtr& tipo)
{
    requerir(tipo, "service type");
    // Fetched before the loops, so a missing service screen is an error even for a type without
    // intervals.
    IVentanaPrincipal& v = ventana();
    doc.abrir("type");
    doc.texto("name", tipo->getNombre());
    doc.abrir("intervals");
    cadaUno<TIntervalo>(tipo->getIntervalos(), "interval", [&](const TIntervaloPtr& intervalo) {
        doc.abrir("interval");
        doc.texto("name", intervalo->getNombre());
        doc.abrir("sections");
        // The sections must already be in the interval, as TReenvioImpresion::cargarPlanServicios
        // leaves them; an interval without any prints an empty "sections".
        cadaUno<TSeccionServicios>(intervalo->getSeccionesServicio(), "service section",
                                   [&](const TSeccionServiciosPtr& seccion) {
            doc.abrir("section");
            doc.texto("name", seccion->getNombre());
            doc.abrir("services");
            cadaUno<TServicio>(seccion->getListaServicios(), "service", [&](const TServicioPtr& servicio) {
                doc.abrir("service");
                doc.texto("name", servicio->getNombre());
                // The tick and the comments are not in the service object; they are asked of the
                // screen by service id, so the document shows the state at print time.
                doc.texto("checked", v.estaCheckeadoServicio(servicio->getId()));
                doc.texto("comments", v.obtenerComentarios(servicio->getId()));
                doc.cerrar("service");
            });
            doc.cerrar("services");
            doc.cerrar("section");
        });
        doc.cerrar("sections");
        doc.cerrar("interval");
    });
    doc.cerrar("intervals");
    doc.cerrar("type");
}

void TGestionImpresion::tiposServicio(TDocumentoImpresion& doc, const TMotorizacionPtr& motorizacion,
                                      const TListaPtr& lista)
{
    requerir(motorizacion, "engine");
    doc.abrir("engineType");
    doc.entero("id", motorizacion->getId());
    doc.texto("name", motorizacion->getNombre());
    doc.cerrar("engineType");
    doc.abrir("types");
    cadaUno<TTipoServicio>(lista, "service type", [&](const TTipoServicioPtr& t) { tipoServicio(doc, t); });
    doc.cerrar("types");
}

QString TGestionImpresion::infoPrintServiceType(const TMotorizacionPtr& motorizacion,
                                                const TTipoServicioPtr& tipoServicio)
{
    // Wrapped in a list of one so that single and multiple prints share the same root and
    // structure.
    auto lista = std::make_shared<TLista>();
    lista->setElemento(tipoServicio);
    return infoPrintListServiceType(motorizacion, lista);
}

QString TGestionImpresion::infoPrintListServiceType(const TMotorizacionPtr& motorizacion,
                                                    const TListaPtr& listadoTipoServicio)
{
    TDocumentoImpresion doc("truck_ServiceDataEngineType");
    tiposServicio(doc, motorizacion, listadoTipoServicio);
    return doc.terminar();
}

// --- Wiring diagrams and components.

void TGestionImpresion::paginasEsquema(TDocumentoImpresion& doc, const TEsquemaElectricoPtr& esquema)
{
    // Without a diagram the null list still produces an empty "pictures" element.
    imagenes(doc, esquema ? esquema->getImagenesEsquema() : nullptr);
}

QString TGestionImpresion::infoPrintWiringDiagram(const TDenominacionComercialPtr& denComercial,
                                                  const TConfiguracionSistemaPtr& configuracionSistema,
                                                  const TEsquemaElectricoPtr& esquemaElectrico)
{
    // The configuration is mandatory in both diagram documents, whereas infoPrintComponent accepts
    // a missing one.
    requerir(configuracionSistema, "configuration");
    TDocumentoImpresion doc("truck_wiringDiagram");
    grupoSistema(doc, denComercial);
    doc.texto("configuration", configuracionSistema->getNombre());
    paginasEsquema(doc, esquemaElectrico);
    return doc.terminar();
}

QString TGestionImpresion::infoPrintTiposComponente(const TComponentePtr& componente)
{
    if (!info_)
        throw EKorvex(QStringLiteral("the technical information is not available"));
    // No sections, or no types found for them, gives an empty string and not an empty "types"
    // element, so the caller's "technicalData" stays empty.
    if (!info_->tieneSeccionesComponente(componente->getId()))
        return QString();
    const TListaPtr tiposComponente = info_->obtenerTiposDatosTecnicosSecciones(componente->getSecciones());
    if (!tiposComponente || tiposComponente->vacia())
        return QString();
    TDocumentoImpresion doc = TDocumentoImpresion::fragmentoSuelto();
    tipos(doc, tiposComponente);
    return doc.xml();
}

void TGestionImpresion::componente(TDocumentoImpresion& doc, const TComponentePtr& c, bool datosTecnicos)
{
    requerir(c, "component");
    doc.abrir("component");
    doc.texto("code", c->getCodigo());
    doc.texto("name", c->getNombre());
    QString texto;
    // Each line is escaped here and then added with fragmento(); texto() would escape the joined
    // text a second time, and an ampersand would reach the reader as its entity.
    cadaUno<TOpcion>(c->getNota(), "note line",
                     [&](const TOpcionPtr& linea) { texto += TDocumentoImpresion::escapar(linea->getNombre()); });
    doc.abrir("text");
    doc.fragmento(texto);
    doc.cerrar("text");
    const TListaPtr ubicaciones = c->getComponenteUbicaciones();
    const TListaPtr fotos = c->getComponenteImagenes();
    // Only one of the two lists is printed: locations take precedence, and photos are used when
    // there are none. Each branch writes exactly one "pictures" element.
    if (ubicaciones && !ubicaciones->vacia())
        imagenes(doc, ubicaciones);
    else if (fotos && !fotos->vacia())
        imagenes(doc, fotos);
    else
        doc.vacio("pictures");
    // With false the element is left out altogether, not written empty, and `info_` is not needed.
    if (datosTecnicos) {
        doc.abrir("technicalData");
        doc.fragmento(infoPrintTiposComponente(c));
        doc.cerrar("technicalData");
    }
    doc.cerrar("component");
}

QString TGestionImpresion::infoPrintWiringDiagramComponents(const TDenominacionComercialPtr& denComercial,
                                                            const TConfiguracionSistemaPtr& configuracionSistema,
                                                            const TEsquemaElectricoPtr& esquemaElectrico,
                                                            const TListaPtr& listaComponentes)
{
    requerir(configuracionSistema, "configuration");
    TDocumentoImpresion doc("truck_wiringDiagram_components");
    grupoSistema(doc, denComercial);
    doc.texto("configuration", configuracionSistema->getNombre());
    doc.abrir("wiringDiagram");
    paginasEsquema(doc, esquemaElectrico);
    doc.cerrar("wiringDiagram");
    // Empties `listaComponentes` as it writes, so the caller must pass a list it can give up.
    componentes(doc, listaComponentes, true);
    return doc.terminar();
}

QString TGestionImpresion::infoPrintComponents(const TDenominacionComercialPtr& denComercial,
                                               const TListaPtr& listaComponentes)
{
    // infoPrintComponent uses this same root, but there a "configuration" and a single "component"
    // follow the system, while here a "components" group does and technical data is omitted.
    TDocumentoImpresion doc("truck_component");
    grupoSistema(doc, denComercial);
    componentes(doc, listaComponentes, false);
    return doc.terminar();
}

QString TGestionImpresion::infoPrintComponent(const TDenominacionComercialPtr& denComercial,
                                              const TConfiguracionSistemaPtr& configuracionSistema,
                                              const TComponentePtr& c)
{
    TDocumentoImpresion doc("truck_component");
    grupoSistema(doc, denComercial);
    // The element is written in either case, so the document keeps the same shape with or without
    // a configuration.
    if (configuracionSistema)
        doc.texto("configuration", configuracionSistema->getNombre());
    else
        doc.vacio("configuration");
    componente(doc, c, true);
    return doc.terminar();
}

// --- Technical documents.

void TGestionImpresion::documentoTecnico(TDocumentoImpresion& doc, const QString& prefijo)
{
    IVisor_FicheroXML* visor = visor_ ? visor_() : nullptr;
    if (!visor)
        throw EKorvex(QStringLiteral("the technical-note viewer is not available"));
    // Declared outside the block so that the pages outlive the guard. The watermark is restored at
    // the closing brace, before the slower decoding, and also when fetching the pages throws.
    std::vector<QByteArray> paginas;
    {
        const MarcaAguaApagada sinMarca(*visor);
        paginas = visor->obtenerListaPaginas();
    }
    doc.abrir("technicalDocument");
    doc.abrir("pictures");
    for (size_t n = 0; n < paginas.size(); ++n) {
        const QImage bitmap = TUtils::streamABitmap(paginas[n], true);
        if (bitmap.isNull())
            throw EKorvex(QStringLiteral("page %1 of the document does not decode").arg(n + 1));
        // Page numbers in file names start at 1: prefix "12" with two pages gives "12_1.bmp" and
        // "12_2.bmp". A later print with the same prefix overwrites them.
        const QString destino = pathTemp_ + prefijo + QLatin1Char('_') + QString::number(n + 1) + QLatin1String(".bmp");
        // A page has no source file, so the destination also serves as the name in the error
        // message.
        guardarBitmap(bitmap, destino, destino);
        doc.ruta("picture", destino);
    }
    doc.cerrar("pictures");
    doc.cerrar("technicalDocument");
}

QString TGestionImpresion::infoPrintTechnicalDocuments(const TDenominacionComercialPtr& denComercial,
                                                       const TModeloPtr& modelo, int32_t notaTecnica,
                                                       bool comunicadoModelo)
{
    requerir(modelo, "model");
    // A bulletin for the model belongs to no trade name, so none is required and the "system"
    // element gets an empty "id" and "name".
    if (!comunicadoModelo)
        requerir(denComercial, "trade name");
    TDocumentoImpresion doc("truck_technicalDocuments");
    doc.abrir("model");
    doc.entero("id", modelo->getId());
    doc.texto("name", modelo->getNombre());
    doc.cerrar("model");
    doc.abrir("system");
    if (comunicadoModelo) {
        doc.vacio("id");
        doc.vacio("name");
    } else {
        doc.entero("id", denComercial->getId());
        doc.texto("name", denComercial->getNombre());
    }
    doc.cerrar("system");
    // The number only names the picture files. The viewer is not told which note to deliver, so
    // the wanted one must already be loaded there.
    documentoTecnico(doc, QString::number(notaTecnica));
    return doc.terminar();
}

QString TGestionImpresion::infoPrintTechnicalDocumentsTroubleShooting(const TDenominacionComercialPtr& denComercial,
                                                                      const TModeloPtr& modelo)
{
    requerir(modelo, "model");
    requerir(denComercial, "trade name");
    TDocumentoImpresion doc("truck_technicalDocuments");
    doc.abrir("model");
    doc.entero("id", modelo->getId());
    doc.texto("name", modelo->getNombre());
    doc.cerrar("model");
    doc.abrir("system");
    doc.entero("id", denComercial->getId());
    doc.texto("name", denComercial->getNombre());
    doc.cerrar("system");
    // With a fixed prefix, each print of this kind reuses "tr_1.bmp", "tr_2.bmp" and so on.
    documentoTecnico(doc, QStringLiteral("tr"));
    return doc.terminar();
}

QString TGestionImpresion::infoPrintComponentComunicado(const TDenominacionComercialPtr& denComercial,
                                                        const TModeloPtr& modelo,
                                                        const TComponenteComunicadoPtr& c)
{
    requerir(modelo, "model");
    requerir(c, "bulletin component");
    TDocumentoImpresion doc("truck_technicalDocument_component");
    doc.abrir("model");
    doc.entero("id", modelo->getId());
    doc.texto("name", modelo->getNombre());
    doc.cerrar("model");
    doc.abrir("system");
    // The trade name is optional here and, unlike in infoPrintTechnicalDocuments, its presence
    // alone decides; no flag is involved.
    if (denComercial) {
        doc.entero("id", denComercial->getId());
        doc.texto("name", denComercial->getNombre());
    } else {
        doc.vacio("id");
        doc.vacio("name");
    }
    doc.cerrar("system");
    doc.abrir("component");
    doc.texto("name", c->getNombre());
    doc.texto("text", c->getTexto());
    doc.abrir("pictures");
    const QStringList imagenesComunicado = c->getImagenes();
    for (qsizetype n = 0; n < imagenesComunicado.size(); ++n) {
        // Standard Base64; line breaks and blanks between the groups are allowed.
        QByteArray base64 = imagenesComunicado[n].toLatin1();
        // Has to precede the decoding, because the strict mode used there fails on any character
        // outside the alphabet, blanks included.
        base64.replace('\r', "").replace('\n', "").replace(' ', "").replace('\t', "");
        auto decodificado = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        if (!decodificado)
            throw EKorvex(QStringLiteral("image %1 of component %2 is not Base64").arg(n + 1).arg(c->getId()));
        const QImage bitmap = TUtils::streamABitmap(*decodificado, true);
        if (bitmap.isNull())
            throw EKorvex(QStringLiteral("image %1 of component %2 does not decode").arg(n + 1).arg(c->getId()));
        // Named by component id and position: the second image of component 7 becomes "7_2.bmp".
        const QString destino = pathTemp_ + QString::number(c->getId()) + QLatin1Char('_') + QString::number(n + 1) +
                                QLatin1String(".bmp");
        guardarBitmap(bitmap, destino, destino);
        doc.ruta("picture", destino);
    }
    doc.cerrar("pictures");
    doc.cerrar("component");
    return doc.terminar();
}

// --- Help.

QString TGestionImpresion::infoPrintHelp(const TDenominacionComercialPtr& denComercial, const TAccionPtr& accion,
                                         const TAyudaPtr& ayuda)
{
    requerir(accion, "action");
    requerir(ayuda, "help");
    TDocumentoImpresion doc("truck_help");
    // Also enforces the trade name, so all three arguments are mandatory in this document.
    grupoSistema(doc, denComercial);
    doc.abrir("action_help");
    doc.texto("name", accion->getNombre());
    QString texto;
    // The same pattern as the component note: the lines are escaped one by one, then inserted as
    // finished markup.
    cadaUno<TLineaAyuda>(ayuda->getLineas(), "help line",
                         [&](const TLineaAyudaPtr& linea) { texto += TDocumentoImpresion::escapar(linea->getTexto()); });
    doc.abrir("text");
    doc.fragmento(texto);
    doc.cerrar("text");
    imagenes(doc, ayuda->getImagenes());
    doc.cerrar("action_help");
    return doc.terminar();
}

// The element "components" with each component of the list; a written component leaves the list, so
// on a failure the rest stay in it.
void TGestionImpresion::componentes(TDocumentoImpresion& doc, const TListaPtr& lista, bool datosTecnicos)
{
    doc.abrir("components");
    while (lista && !lista->vacia()) {
        // Always takes entry 0, because the removal below moves the next component into its place;
        // without that removal the loop would not end. A null entry makes componente() throw.
        componente(doc, lista->getElemento<TComponente>(0), datosTecnicos);
        lista->eliminar(0);
    }
    doc.cerrar("components");
}

} // namespace korvex
