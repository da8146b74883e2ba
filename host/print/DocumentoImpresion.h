// The writer of the print documents handed to the host: one text without line breaks or indentation,
// the declaration naming "utf-8" directly followed by the root element, no attributes, every element as
// start tag, content and end tag (an empty element is never self-closing). Texts from content and screens
// go through TUtils.escaparXML; characters that XML 1.0 does not allow are left out, so the host's parser
// always reads the document.
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

namespace korvex {

class TDocumentoImpresion {
public:
    static constexpr const char* kDeclaracion = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

    // Starts a document with the root element `raiz`.
    explicit TDocumentoImpresion(const char* raiz);

    void abrir(const char* nombre);
    void cerrar(const char* nombre);
    // An element with a text of the content: trimmed and escaped.
    void texto(const char* nombre, const QString& valor);
    // An element with a decimal integer.
    void entero(const char* nombre, int32_t valor);
    // An element with a file path: escaped, not trimmed.
    void ruta(const char* nombre, const QString& valor);
    // An empty element.
    void vacio(const char* nombre);
    // Markup built by another writer (a type element).
    void fragmento(const QString& xml) { xml_ += xml; }

    // Closes the root element and hands the document over.
    QString terminar();

    // An element group without declaration or root (the type elements that several documents share).
    static TDocumentoImpresion fragmentoSuelto();
    const QString& xml() const { return xml_; }

    // escaparXML, then the characters XML 1.0 does not allow left out.
    static QString escapar(const QString& valor);
    // The same without trimming (paths).
    static QString escaparSinRecortar(const QString& valor);

private:
    TDocumentoImpresion() = default;

    QString xml_;
    const char* raiz_ = nullptr;
};

} // namespace korvex
