// The byte helpers of the document format's pictures: the Base64 decoder of the document reader and
// the wrapping of bytes into a stream.
#pragma once

#include <QByteArray>

namespace korvex {

// Decodes Base64 text (standard alphabet, "=" padding) in whole groups of four characters; characters
// after the last whole group are ignored. A group gives one byte when its third character is "=", two
// when only its fourth is, three otherwise. Nothing is skipped: a line break or any other character
// outside the alphabet counts as a character of its group (with the value 0), so the text must be one
// unbroken line to decode as written.
QByteArray decodificarBase64(const QByteArray& texto);

// A new stream (the bytes, read from position 0) holding the bytes; the caller owns it.
QByteArray cadenaToStream(const QByteArray& bytes);

} // namespace korvex
