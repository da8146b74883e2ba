/*
 * Builds the element tree from XML and gives access to it by name. The parser walks the tokens of
 * QXmlStreamReader with a stack of the open elements: a start tag hangs a new element under the
 * top one, text goes to the top one, and an end tag pops it. Each element owns its children, and
 * any refusal leaves by exception, so a caller gets a complete tree or none.
 */
#include "reports/format/ArbolXML.h"

#include "foundation/types/EKorvex.h"

#include <QXmlStreamReader>

namespace korvex {

const QString* TElementoXML::buscar(const QString& nombre) const
{
    // A linear search in document order; if anadirAtributo appended the same name twice, the first
    // one wins.
    for (const auto& [clave, valor] : atributos_)
        if (clave == nombre)
            return &valor;
    return nullptr;
}

const TElementoXML* TElementoXML::hijo(const QString& nombre) const
{
    for (const auto& h : hijos_)
        if (h->nombre() == nombre)
            return h.get();
    return nullptr;
}

TElementoXML* TElementoXML::hijo(const QString& nombre)
{
    for (const auto& h : hijos_)
        if (h->nombre() == nombre)
            return h.get();
    return nullptr;
}

void TElementoXML::establecerAtributo(const QString& nombre, const QString& valor)
{
    for (auto& [clave, texto] : atributos_)
        if (clave == nombre) {
            texto = valor;
            return;
        }
    atributos_.emplace_back(nombre, valor);
}

TElementoXML& TElementoXML::anadirHijo(std::unique_ptr<TElementoXML> hijo)
{
    // The tree takes ownership. The returned reference outlives later additions, because the
    // vector moves the pointers and not the elements; the pointer must not be null.
    hijos_.push_back(std::move(hijo));
    return *hijos_.back();
}

std::unique_ptr<TElementoXML> TElementoXML::copia() const
{
    auto nuevo = std::make_unique<TElementoXML>(nombre_);
    nuevo->atributos_ = atributos_;
    nuevo->texto_ = texto_;
    // Children are copied recursively, so the copy shares no element with the source.
    for (const auto& h : hijos_)
        nuevo->hijos_.push_back(h->copia());
    return nuevo;
}

TElementoXML& TElementoXML::anadirHijo(QString nombre)
{
    hijos_.push_back(std::make_unique<TElementoXML>(std::move(nombre)));
    return *hijos_.back();
}

TArbolXML TArbolXML::analizar(const QByteArray& xml)
{
    // Checked before any parsing, so an oversized document costs no tree.
    if (xml.size() > kTamanoMaximo)
        throw EKorvex(QStringLiteral("The document is too large (%1 bytes)").arg(xml.size()));

    TArbolXML arbol;
    QXmlStreamReader lector(xml);
    // Borrowed pointers to the open elements; arbol owns them.
    std::vector<TElementoXML*> pila;
    auto fallo = [&lector](const QString& motivo) {
        return EKorvex(QStringLiteral("The document is not readable: %1 (line %2, column %3)")
                           .arg(motivo)
                           .arg(lector.lineNumber())
                           .arg(lector.columnNumber()));
    };
    while (!lector.atEnd()) {
        switch (lector.readNext()) {
        case QXmlStreamReader::DTD:
            // Refusing the declaration keeps a document from defining entities that expand into
            // huge text.
            throw fallo(QStringLiteral("a document type declaration is not accepted"));
        case QXmlStreamReader::EntityReference:
            throw fallo(QStringLiteral("an undeclared entity"));
        case QXmlStreamReader::StartElement: {
            // Tested before the push: with 64 elements open, the next start tag is refused.
            if (int(pila.size()) >= kProfundidadMaxima)
                throw fallo(QStringLiteral("elements are nested too deeply"));
            TElementoXML* elemento = nullptr;
            if (pila.empty()) {
                // The element takes its local name, without a namespace prefix, while attributes
                // below keep their qualified names.
                arbol.raiz_ = std::make_unique<TElementoXML>(lector.name().toString());
                elemento = arbol.raiz_.get();
            } else {
                elemento = &pila.back()->anadirHijo(lector.name().toString());
            }
            for (const QXmlStreamAttribute& a : lector.attributes())
                elemento->anadirAtributo(a.qualifiedName().toString(), a.value().toString());
            pila.push_back(elemento);
            break;
        }
        case QXmlStreamReader::EndElement:
            pila.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Blank text between tags is dropped, but a CDATA section is kept even if blank.
            // Pieces are appended, so "a<b/>c" leaves "ac" in the outer element.
            if (!pila.empty() && (lector.isCDATA() || !lector.isWhitespace()))
                pila.back()->anadirTexto(lector.text().toString());
            break;
        default:
            break;
        }
    }
    // A parse error also ends the loop, so it is told apart from a normal end only here.
    if (lector.hasError())
        throw fallo(lector.errorString());
    if (!arbol.raiz_)
        throw fallo(QStringLiteral("no element"));
    return arbol;
}

} // namespace korvex
