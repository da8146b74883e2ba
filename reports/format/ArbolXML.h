// A small element tree of the system's XML documents: elements with their attributes in document
// order, their element children and their text. Comments and processing instructions are skipped and
// whitespace-only text is dropped, so "children by position" are element children only. Line breaks
// reach the tree as LF, as the XML parser delivers them.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace korvex {

class TElementoXML {
public:
    explicit TElementoXML(QString nombre) : nombre_(std::move(nombre)) {}

    const QString& nombre() const { return nombre_; }
    const std::vector<std::pair<QString, QString>>& atributos() const { return atributos_; }
    bool tieneAtributo(const QString& nombre) const { return buscar(nombre) != nullptr; }
    // The attribute's text; null when the element lacks it.
    const QString* atributo(const QString& nombre) const { return buscar(nombre); }
    void anadirAtributo(QString nombre, QString valor) { atributos_.emplace_back(std::move(nombre), std::move(valor)); }
    // Sets the attribute's text where the element has it, else appends it.
    void establecerAtributo(const QString& nombre, const QString& valor);

    // Element children in document order.
    int numHijos() const { return int(hijos_.size()); }
    bool tieneHijos() const { return !hijos_.empty(); }
    const TElementoXML& hijo(int i) const { return *hijos_[size_t(i)]; }
    const TElementoXML* primerHijo() const { return hijos_.empty() ? nullptr : hijos_.front().get(); }
    // The first child of that name, null when there is none.
    const TElementoXML* hijo(const QString& nombre) const;
    TElementoXML& anadirHijo(QString nombre);
    TElementoXML& anadirHijo(std::unique_ptr<TElementoXML> hijo);
    TElementoXML& hijo(int i) { return *hijos_[size_t(i)]; }
    TElementoXML* hijo(const QString& nombre);
    TElementoXML* ultimoHijo() { return hijos_.empty() ? nullptr : hijos_.back().get(); }
    const TElementoXML* ultimoHijo() const { return hijos_.empty() ? nullptr : hijos_.back().get(); }
    // A deep copy: the element with its attributes, text and children.
    std::unique_ptr<TElementoXML> copia() const;

    // The element's own text (its text nodes and CDATA sections joined).
    const QString& texto() const { return texto_; }
    void anadirTexto(const QString& texto) { texto_ += texto; }
    void establecerTexto(const QString& texto) { texto_ = texto; }

private:
    const QString* buscar(const QString& nombre) const;

    QString nombre_;
    std::vector<std::pair<QString, QString>> atributos_;
    std::vector<std::unique_ptr<TElementoXML>> hijos_;
    QString texto_;
};

class TArbolXML {
public:
    // Largest document accepted, and deepest element nesting, as for the application template.
    static constexpr qint64 kTamanoMaximo = 64 * 1024 * 1024;
    static constexpr int kProfundidadMaxima = 64;

    // Parses a whole document. A document type declaration (so no entity of its own), more than
    // kProfundidadMaxima levels, more than kTamanoMaximo bytes or text that is not well-formed XML
    // throw EKorvex with the reason.
    static TArbolXML analizar(const QByteArray& xml);

    // The document's top-level element (there is exactly one after a successful parse).
    const TElementoXML& raiz() const { return *raiz_; }
    // The top-level element, taken out of the tree.
    std::unique_ptr<TElementoXML> extraerRaiz() { return std::move(raiz_); }

private:
    std::unique_ptr<TElementoXML> raiz_;
};

} // namespace korvex
