/*
 * Drives the document viewer through free functions, so a caller can create it, load a document,
 * turn pages, zoom and print while knowing the widget's class by forward declaration alone.
 * crearVisor makes the widget and the rest take it by reference; nothing is stored here, so
 * document, sheet and zoom live in the viewer itself.
 */
#include "techinfo/screens/NOTATECNICA/VisorNotaTecnica.h"

#include "reports/widgets/viewer/VisorFicheroXML.h"

namespace korvex::notatecnica {

TVisor_FicheroXML* crearVisor(QWidget* padre, int32_t idIdioma, std::function<void(TListaPtr)> alSeleccionarArea,
                              std::function<void(TListaPtr)> alDobleClick)
{
    auto* v = new TVisor_FicheroXML(padre);
    v->setObjectName(QStringLiteral("Visor_InformeDiagnosis"));
    v->setRedimensionImagen(TVisor_FicheroXML::riHorizontal);
    v->setAreaColor(QRgb(536870911));
    // The conversion to the unsigned QRgb wraps -65536 to 0xFFFF0000, which is opaque red.
    v->setAreaBorderColor(QRgb(-65536));
    v->setAreaStyle(TVisor_FicheroXML::asBorde);
    v->setShowHintArea(true);
    // Template colours 13434878 and 12550755 (blue, green, red from the high byte down).
    v->setInformacionColor(QColor(0xFE, 0xFF, 0xCC));
    v->setBevelInformacionColor(QColor(0x63, 0x82, 0xBF));
    v->setShowPopUpMenu(false);
    v->setIdIdioma(idIdioma);
    // The adapter drops the viewer argument and passes on the list alone. Both callbacks must be
    // set: calling an empty std::function throws when the event arrives.
    v->setOnAreaSelected([f = std::move(alSeleccionarArea)](TVisor_FicheroXML&, TListaPtr l) { f(std::move(l)); });
    v->setOnDblClickComponent([f = std::move(alDobleClick)](TVisor_FicheroXML&, TListaPtr l) { f(std::move(l)); });
    return v;
}

QWidget* widget(TVisor_FicheroXML& v)
{
    return &v;
}

IVisor_FicheroXML* interfaz(TVisor_FicheroXML& v)
{
    return &v;
}

void prepararHoja(TVisor_FicheroXML& v, const QImage& marcaAgua, const QImage& marcaAguaInteractiva,
                  const THojaVisor& h)
{
    v.setMarcaAgua(marcaAgua);
    v.setMarcaAguaInteractiva(marcaAguaInteractiva);
    // Filled by position: width, height, then the left, right, top and bottom borders. hoja reads
    // them back in the same order, so the two must change together.
    v.setGeometria(TDibujoPagina::TGeometria{h.anchura, h.altura, h.izquierdo, h.derecho, h.superior, h.inferior});
}

THojaVisor hoja(const TVisor_FicheroXML& v)
{
    const TDibujoPagina::TGeometria& g = v.getGeometria();
    return {g.anchuraPagina, g.alturaPagina, g.bordeIzquierdo, g.bordeDerecho, g.bordeSuperior, g.bordeInferior};
}

bool tieneMarcaAgua(const TVisor_FicheroXML& v)
{
    return v.GetShowMarcaAgua();
}

int32_t cargar(TVisor_FicheroXML& v, const QByteArray& contenido)
{
    // Any result other than 1 counts as a failed load, and a negative page count is raised to 0,
    // so the caller has one value to test.
    if (contenido.isEmpty() || v.cargarFicheroXML(contenido) != 1)
        return 0;
    return std::max(0, v.nrPaginas());
}

void limpiar(TVisor_FicheroXML& v)
{
    v.limpiarComponente();
}

void ocultarImagen(TVisor_FicheroXML& v)
{
    v.ocultarImagen();
}

bool obtenerPagina(TVisor_FicheroXML& v, int32_t indice)
{
    return v.obtenerPagina(indice);
}

void zoom(TVisor_FicheroXML& v, int32_t tipo)
{
    if (tipo == 0)
        v.ZoomMas();
    else if (tipo == 1)
        v.ZoomMenos();
    else
        v.AjusteHorizontal();
}

bool canZoomMas(const TVisor_FicheroXML& v)
{
    return v.canZoomMas();
}

bool canZoomMenos(const TVisor_FicheroXML& v)
{
    return v.canZoomMenos();
}

void foco(TVisor_FicheroXML& v)
{
    v.SetFocus();
}

void imprimir(TVisor_FicheroXML& v, const QString& titulo, QPageLayout::Orientation orientacion)
{
    v.imprimirComunicadoTecnico(titulo, orientacion);
}

} // namespace korvex::notatecnica
