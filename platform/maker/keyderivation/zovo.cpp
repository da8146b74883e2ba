/*
 * Derives a 32-byte key in two steps tied together by a common input. The first step, a, stretches
 * the key material to 80 bytes with HKDF and XORs them with a SHAKE256 stream of entrada. The
 * second, b, rebuilds that stream from its own entrada, removes it and runs HKDF again on the
 * result. Both must therefore get the same entrada, and b needs the bytes a wrote. Each step keeps
 * its last HKDF result per thread.
 */
#include "platform/maker/keyderivation/zovo.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace korvex::zovo {
namespace {

constexpr uint16_t kTamanoIntermedio = 80;
constexpr uint16_t kTamanoClave = 32;
// Enters both derivations, so changing it changes every derived key.
constexpr char kSalZovo[] = "korvex.zovo.v1";

// HKDF-SHA256 of ikm into out (len bytes). False when OpenSSL fails.
bool hkdfZovo(const uint8_t* ikm, size_t nIkm, const char* info, uint8_t* out, size_t len)
{
    EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "HKDF", nullptr);
    if (!kdf)
        return false;
    EVP_KDF_CTX* ctx = EVP_KDF_CTX_new(kdf);
    // The context holds its own reference to the algorithm, so this one can go at once.
    EVP_KDF_free(kdf);
    if (!ctx)
        return false;
    char digest[] = "SHA256";
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, const_cast<uint8_t*>(ikm), nIkm),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<char*>(kSalZovo), sizeof kSalZovo - 1),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, const_cast<char*>(info), std::strlen(info)),
        OSSL_PARAM_construct_end(),
    };
    const bool ok = EVP_KDF_derive(ctx, out, len, params) == 1;
    EVP_KDF_CTX_free(ctx);
    return ok;
}

// The blinding stream of the input bytes: SHAKE256 over the label and the input.
void mascara(const uint8_t* entrada, uint16_t nEntrada, uint8_t* out, size_t len)
{
    // Fetched once per process and shared by all threads; the digest context below is made anew on
    // each call.
    static const EVP_MD* shake = EVP_MD_fetch(nullptr, "SHAKE256", nullptr);
    static const uint8_t etiqueta[] = {'z', 'o', 'v', 'o', '.', 'm'};
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    bool ok = shake && ctx && EVP_DigestInit_ex2(ctx, shake, nullptr) == 1 &&
              EVP_DigestUpdate(ctx, etiqueta, sizeof etiqueta) == 1 &&
              (!entrada || !nEntrada || EVP_DigestUpdate(ctx, entrada, nEntrada) == 1) &&
              EVP_DigestFinalXOF(ctx, out, len) == 1;
    EVP_MD_CTX_free(ctx);
    if (!ok)
        std::memset(out, 0, len);
}

// One derivation per thread is remembered: every call of the control passes the same key material.
struct Recuerdo {
    std::vector<uint8_t> entrada;
    std::vector<uint8_t> salida;
    bool valido = false;
    ~Recuerdo()
    {
        if (!salida.empty())
            OPENSSL_cleanse(salida.data(), salida.size());
        if (!entrada.empty())
            OPENSSL_cleanse(entrada.data(), entrada.size());
    }
};

// The label info is not part of the comparison, so a Recuerdo must serve one label only; a and b
// each own one.
bool derivarRecordado(Recuerdo& r, const uint8_t* ikm, size_t nIkm, const char* info, uint8_t* out,
                      size_t len)
{
    if (r.valido && r.salida.size() == len && r.entrada.size() == nIkm &&
        (nIkm == 0 || CRYPTO_memcmp(r.entrada.data(), ikm, nIkm) == 0)) {
        std::memcpy(out, r.salida.data(), len);
        return true;
    }
    if (!hkdfZovo(ikm, nIkm, info, out, len))
        return false;
    // Stored only after success, so a failed derivation leaves the earlier entry usable.
    r.entrada.assign(ikm, ikm + nIkm);
    r.salida.assign(out, out + len);
    r.valido = true;
    return true;
}

} // namespace

// salida must have room for 80 bytes: nSalida is only written, never read as a capacity. It stays
// 0 on failure.
void a(const uint8_t* entrada, uint16_t nEntrada, uint8_t* salida, uint16_t* nSalida, const uint8_t* clave,
       uint16_t nClave)
{
    if (!salida || !nSalida)
        return;
    *nSalida = 0;
    if (!clave && nClave)
        return;
    thread_local Recuerdo recuerdo;
    std::array<uint8_t, kTamanoIntermedio> k{};
    if (!derivarRecordado(recuerdo, clave, nClave, "a", k.data(), k.size()))
        return;
    std::array<uint8_t, kTamanoIntermedio> m{};
    mascara(entrada, nEntrada, m.data(), m.size());
    // XOR undoes itself: 0x5A under mask 0x3C gives 0x66, and b turns 0x66 back into 0x5A.
    for (size_t i = 0; i < k.size(); ++i)
        salida[i] = k[i] ^ m[i];
    *nSalida = kTamanoIntermedio;
    OPENSSL_cleanse(k.data(), k.size());
}

void b(const uint8_t* entrada, uint16_t nEntrada, const uint8_t* intermedio, uint16_t nIntermedio,
       uint8_t* salida, uint16_t* nSalida)
{
    if (!salida || !nSalida)
        return;
    *nSalida = 0;
    if (!intermedio && nIntermedio)
        return;
    // Bounded by the size of k; intermediate bytes beyond it are ignored.
    const uint16_t n = std::min<uint16_t>(nIntermedio, kTamanoSalida);
    std::array<uint8_t, kTamanoSalida> k{};
    mascara(entrada, nEntrada, k.data(), n);
    for (size_t i = 0; i < n; ++i)
        k[i] ^= intermedio[i];
    thread_local Recuerdo recuerdo;
    // The unmasked bytes are the lookup key, so a different entrada leads to a new derivation.
    const bool ok = derivarRecordado(recuerdo, k.data(), n, "b", salida, kTamanoClave);
    OPENSSL_cleanse(k.data(), k.size());
    if (ok)
        *nSalida = kTamanoClave;
}

} // namespace korvex::zovo
