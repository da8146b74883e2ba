// Cipher library: texts and files enciphered under a key text.
//
// Texts: deterministic AES-256-SIV (the same plain text under the same key always gives the same
// cipher text, so enciphered search values compare equal in SQL). The cipher text is a letter prefix
// followed by unpadded Base64url: never digits only, never "=", ";", quotes, blanks or line breaks.
// Files: AES-256-GCM with a random nonce behind a small header; any change to the file is detected.
//
// The key text carries one byte per character (codes 0..255). The AES keys are derived from it with
// HKDF-SHA256, separately for texts and for files.
//
// Speed of the text calls: a ClaveTextos derives its AES keys once and computes once what the cipher
// needs of them that does not depend on the text; every thread keeps its own keyed cipher contexts for the
// last few keys it used (an OpenSSL context is never shared between threads), so a text costs one CMAC
// pass and one CTR pass, and no allocation but its result.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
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

// A key text made ready for the text calls. Immutable once built: one object may serve any number of
// threads at once. Its key bytes are wiped when it goes.
class ClaveTextos {
public:
    // Raises ECifrado (Clave) for an empty key text or one holding a character above 255.
    explicit ClaveTextos(const QString& clave);
    ~ClaveTextos();
    ClaveTextos(const ClaveTextos&) = delete;
    ClaveTextos& operator=(const ClaveTextos&) = delete;

    // Unique in the process for its life: the per-thread cipher contexts are found by it.
    uint64_t id() const noexcept { return id_; }

    struct Bloques; // what the cipher computes once per key
    const Bloques& bloques() const noexcept { return *bloques_; }
    const uint8_t* claveMac() const noexcept { return k_.data(); }
    const uint8_t* claveCtr() const noexcept { return k_.data() + 32; }

private:
    std::array<uint8_t, 64> k_{};
    Bloques* bloques_ = nullptr;
    uint64_t id_ = 0;
};

// Database texts. The empty text stays empty.
QString es(const QString& valor, const QString& clave);
QString es(const QString& valor, const ClaveTextos& clave);
// Trace texts (their own prefix, so the two kinds never pass for each other).
QString es2(const QString& valor, const QString& clave);
QString es2(const QString& valor, const ClaveTextos& clave);
// Deciphers what es or es2 produced under the same key text; raises ECifrado otherwise.
QString ds(const QString& valor, const QString& clave);
QString ds(const QString& valor, const ClaveTextos& clave);

// Deciphers a file written by ettf. nullopt when the file cannot be read, is not such a file, or has
// been truncated or altered; error (when given) then receives the reason.
std::optional<QByteArray> dt(const QString& fichero, const QString& clave, QString* error = nullptr);
// Enciphers the bytes into the file (written whole or not at all). 1 on success, -1 on failure.
int32_t ettf(const QByteArray& datos, const QString& fichero, const QString& clave);

// True when the value has the outward form of a text cipher text (prefix and alphabet); says nothing
// about whether it deciphers.
bool formaCifrada(const QString& valor);

} // namespace korvex::vqdes20
