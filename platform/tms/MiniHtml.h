// The mark-up renderer of the technical-data paragraphs, over QTextDocument.
//
// A paragraph text goes two ways before it is drawn: the grid keeps some tags of it (`separarMarcado`:
// tags beginning with "/", A, F, B, I or U, in either case; every other "<" and ">" becomes text), and
// the translator turns that kept mark-up into Qt rich text. The translator knows a small closed set:
// B, I, U, BR, FONT with color/bgcolor "#RRGGBB", A whose href is "#" + a reference or the symptom-link
// form "<id>_<name>", and IMG whose src names a picture of the container (case ignored). Any other tag
// or attribute is dropped; CR, LF and CR LF become line breaks; "</>" is dropped. Nothing that reaches
// the document can name a file, a URL or a style sheet: pictures are registered as resources under names
// of our own before the text is set.
//
// Laid-out documents are cached by text, width, font and picture-container state; the cache changes no
// result, it only spares the layout of a text that is painted again.
#pragma once

#include "platform/tms/PictureContainer.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class QTextDocument;

namespace korvex {

// A paragraph text split into plain text and its kept tags.
struct TMarcadoSeparado {
    struct TEtiqueta {
        int32_t posicion = 0; // 1-based position in the plain text at which the tag stood
        QString etiqueta;     // the tag with its "<" and ">"
    };
    QString plano;
    std::vector<TEtiqueta> etiquetas;
};

struct TAnclaMarcado {
    bool encontrada = false;
    QString href;
};

class TMiniHtml {
public:
    // Kept mark-up: the text split into plain text and the tags the renderer is given.
    static TMarcadoSeparado separarMarcado(const QString& texto);
    // "<" and ">" of a plain text written as "&lt;" and "&gt;".
    static QString escaparPlano(const QString& plano);
    // The plain text with the kept tags back at their positions, "<" and ">" of the plain text escaped:
    // the text the renderer is given.
    static QString textoRenderer(const TMarcadoSeparado& separado);
    static QString textoRenderer(const QString& texto) { return textoRenderer(separarMarcado(texto)); }

    // The renderer's text as Qt rich text (see the header comment). Pictures are named "kvx-img:<index>".
    static QString traducir(const QString& marcado, const TGDIPPictureContainer* contenedor);
    // The resource name under which the container's picture of that index is registered.
    static QString nombreRecurso(int32_t indice);
    // A document ready to lay out: the font, no margin, the container's pictures registered, the translated
    // text and the width (-1: no wrapping width).
    static void prepararDocumento(QTextDocument& documento, const QString& marcado, int32_t ancho,
                                  const QFont& fuente, const TGDIPPictureContainer* contenedor);

    // The three operations the grid draws with.
    int32_t altura(const QString& marcado, int32_t ancho, const QFont& fuente,
                   const TGDIPPictureContainer* contenedor);
    void dibujar(QPainter& painter, const QRect& rect, const QString& marcado, const QFont& fuente,
                 const QColor& color, const TGDIPPictureContainer* contenedor);
    TAnclaMarcado anclaEn(const QString& marcado, const QRect& rect, const QFont& fuente,
                          const TGDIPPictureContainer* contenedor, const QPoint& punto);

    void vaciarCache() { cache_.clear(); }
    int32_t documentosEnCache() const { return int32_t(cache_.size()); }

private:
    QTextDocument& documento(const QString& marcado, int32_t ancho, const QFont& fuente,
                             const TGDIPPictureContainer* contenedor);

    QHash<QString, std::shared_ptr<QTextDocument>> cache_;
};

} // namespace korvex
