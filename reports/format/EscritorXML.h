// The writing side of the element tree: the one text form in which the system writes its XML
// documents. "<?xml version="1.0" encoding="UTF-8"?>" directly followed by the root element, no
// indentation and no line breaks between elements, attributes in the order they were set, in double
// quotes, an element without children and text as "<name/>", and one LF at the end. Texts escape "&",
// "<", ">" and '"' and keep their line breaks as written; attribute values also write CR, LF and tab as
// character references, so that a reader gets them back instead of blanks.
#pragma once

#include <QByteArray>
#include <QString>

#include <initializer_list>

namespace korvex {

class TElementoXML;

// Whether XML 1.0 can hold every character of the text: tab, CR, LF, the characters from U+0020 on
// except U+FFFE and U+FFFF, and surrogates only in pairs. Other control characters and lone surrogates
// cannot be written (and no escape makes them legal in XML 1.0).
bool textoEscribibleXML(const QString& texto);
bool textosEscribiblesXML(std::initializer_list<QString> textos);
// Whether every name, attribute value and text of the element and its descendants can be written.
bool arbolEscribibleXML(const TElementoXML& elemento);

// The whole document whose root is `raiz`, in the text form above (UTF-8). Throws EKorvex when a text of
// the tree cannot be written (see textoEscribibleXML); nothing is returned half-written.
QByteArray serializarXML(const TElementoXML& raiz);

} // namespace korvex
