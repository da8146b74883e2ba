// The document viewer as the technical-document screen drives it. Kept apart from the screen's own
// source: the viewer's document model and the window's wiring-diagram classes share class names.
#pragma once

#include "foundation/types/Lista.h"
#include "reports/services/VisorDocumento.h"

#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace korvex {

class TVisor_FicheroXML;

namespace notatecnica {

struct THojaVisor {
    int32_t anchura, altura, izquierdo, derecho, superior, inferior;
};

// A new viewer on the parent with the screen's colours, area style and events.
TVisor_FicheroXML* crearVisor(QWidget* padre, int32_t idIdioma, std::function<void(TListaPtr)> alSeleccionarArea,
                              std::function<void(TListaPtr)> alDobleClick);
QWidget* widget(TVisor_FicheroXML& v);
IVisor_FicheroXML* interfaz(TVisor_FicheroXML& v);
void prepararHoja(TVisor_FicheroXML& v, const QImage& marcaAgua, const QImage& marcaAguaInteractiva,
                  const THojaVisor& hoja);
THojaVisor hoja(const TVisor_FicheroXML& v);
bool tieneMarcaAgua(const TVisor_FicheroXML& v);
// Loads a document of the format: its page count, 0 when it is not one or has no page.
int32_t cargar(TVisor_FicheroXML& v, const QByteArray& contenido);
void limpiar(TVisor_FicheroXML& v);
void ocultarImagen(TVisor_FicheroXML& v);
bool obtenerPagina(TVisor_FicheroXML& v, int32_t indice);
// 0 in, 1 out, 2 fit to width.
void zoom(TVisor_FicheroXML& v, int32_t tipo);
bool canZoomMas(const TVisor_FicheroXML& v);
bool canZoomMenos(const TVisor_FicheroXML& v);
void foco(TVisor_FicheroXML& v);
void imprimir(TVisor_FicheroXML& v, const QString& titulo, QPageLayout::Orientation orientacion);

} // namespace notatecnica
} // namespace korvex
