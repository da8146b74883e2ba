// Cipher library: texts and files enciphered under a key text.
//
// Texts: deterministic AES-256-SIV (the same plain text under the same key always gives the same
// cipher text, so enciphered search values compare equal in SQL). The cipher text is a letter prefix
// followed by unpadded Base64url: never digits only, never "=", ";", quotes, blanks or line breaks.
// Files: AES-256-GCM with a random nonce behind a small header; any change to the file is detected.
//
// The key text carries one byte per character (codes 0..255). The AES keys are derived from it with
// HKDF-SHA256, separately for texts and for files.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace korvex::vqdes20 {

// Raised by the text calls.
class ECifrado : public std::runtime_error {
public:
    enum class Motivo {
        NoCifrado, // the value does not have the form of a cipher text
        Alterado,  // it has the form, but does not decipher under this key (altered, or another key)
        Clave,     // the key text is not usable
        Interno,   // the cipher itself failed
    };
    ECifrado(Motivo motivo, const char* mensaje) : std::runtime_error(mensaje), motivo_(motivo) {}
    Motivo motivo() const noexcept { return motivo_; }

private:
    Motivo motivo_;
};

// Database texts. The empty text stays empty.
QString es(const QString& valor, const QString& clave);
// Trace texts (their own prefix, so the two kinds never pass for each other).
QString es2(const QString& valor, const QString& clave);
// Deciphers what es or es2 produced under the same key text; raises ECifrado otherwise.
QString ds(const QString& valor, const QString& clave);

// Deciphers a file written by ettf. nullopt when the file cannot be read, is not such a file, or has
// been truncated or altered; error (when given) then receives the reason.
std::optional<QByteArray> dt(const QString& fichero, const QString& clave, QString* error = nullptr);
// Enciphers the bytes into the file (written whole or not at all). 1 on success, -1 on failure.
int32_t ettf(const QByteArray& datos, const QString& fichero, const QString& clave);

// True when the value has the outward form of a text cipher text (prefix and alphabet); says nothing
// about whether it deciphers.
bool formaCifrada(const QString& valor);

} // namespace korvex::vqdes20
