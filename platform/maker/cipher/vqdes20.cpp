#include "platform/maker/cipher/vqdes20.h"

#include <QFile>
#include <QSaveFile>
#include <QStringEncoder>

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

namespace korvex::vqdes20 {
namespace {

constexpr char kPrefijoBBDD[] = "KVD";
constexpr char kPrefijoRT[] = "KVT";
constexpr int kPrefijo = 3;
constexpr int kEtiqueta = 16;

constexpr char kMagiaFichero[] = "KVXF";
constexpr uint8_t kVersionFichero = 1;
constexpr int kNonce = 12;
constexpr int kCabecera = 4 + 1 + kNonce;
constexpr qint64 kMaxFichero = qint64(1) << 30;

constexpr char kSal[] = "korvex.vqdes20.v1";

struct CtxCifra {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxCifra>;

const EVP_CIPHER* cifraGCM()
{
    static EVP_CIPHER* c = EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr);
    return c;
}

// The two halves of AES-256-SIV (RFC 5297): CMAC over AES-256 (run as CBC) and AES-256 in CTR mode
// (run as ECB over the counter blocks).
const EVP_CIPHER* cifraCBC()
{
    static EVP_CIPHER* c = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    return c;
}

const EVP_CIPHER* cifraECB()
{
    static EVP_CIPHER* c = EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr);
    return c;
}

// The key text as bytes: one byte per character.
std::vector<uint8_t> bytesClave(const QString& clave)
{
    if (clave.isEmpty())
        throw ECifrado(ECifrado::Motivo::Clave, "empty key text");
    std::vector<uint8_t> b(static_cast<size_t>(clave.size()));
    for (qsizetype i = 0; i < clave.size(); ++i) {
        const char16_t u = clave.at(i).unicode();
        if (u > 0xFF) {
            OPENSSL_cleanse(b.data(), b.size());
            throw ECifrado(ECifrado::Motivo::Clave, "key text holds a character above 255");
        }
        b[static_cast<size_t>(i)] = static_cast<uint8_t>(u);
    }
    return b;
}

bool hkdf(const std::vector<uint8_t>& ikm, const char* info, uint8_t* out, size_t len)
{
    EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "HKDF", nullptr);
    if (!kdf)
        return false;
    EVP_KDF_CTX* ctx = EVP_KDF_CTX_new(kdf);
    EVP_KDF_free(kdf);
    if (!ctx)
        return false;
    char digest[] = "SHA256";
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, const_cast<uint8_t*>(ikm.data()), ikm.size()),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<char*>(kSal), sizeof kSal - 1),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, const_cast<char*>(info), std::strlen(info)),
        OSSL_PARAM_construct_end(),
    };
    const bool ok = EVP_KDF_derive(ctx, out, len, params) == 1;
    EVP_KDF_CTX_free(ctx);
    return ok;
}

// The AES key of a kind for a key text; the last one per thread and kind is remembered, since the
// control passes the same key text on every call.
template <size_t N> struct ClaveDerivada {
    std::vector<uint8_t> texto;
    std::array<uint8_t, N> clave{};
    bool valida = false;
    ~ClaveDerivada()
    {
        OPENSSL_cleanse(clave.data(), clave.size());
        if (!texto.empty())
            OPENSSL_cleanse(texto.data(), texto.size());
    }
};

template <size_t N>
const std::array<uint8_t, N>& derivar(ClaveDerivada<N>& d, const QString& clave, const char* info)
{
    std::vector<uint8_t> b = bytesClave(clave);
    if (d.valida && d.texto.size() == b.size() && CRYPTO_memcmp(d.texto.data(), b.data(), b.size()) == 0) {
        OPENSSL_cleanse(b.data(), b.size());
        return d.clave;
    }
    d.valida = false;
    if (!hkdf(b, info, d.clave.data(), N)) {
        OPENSSL_cleanse(b.data(), b.size());
        throw ECifrado(ECifrado::Motivo::Interno, "key derivation failed");
    }
    if (!d.texto.empty())
        OPENSSL_cleanse(d.texto.data(), d.texto.size());
    d.texto = std::move(b);
    d.valida = true;
    return d.clave;
}

const std::array<uint8_t, 32>& claveFichero(const QString& clave)
{
    thread_local ClaveDerivada<32> d;
    return derivar(d, clave, "file-gcm");
}


// ---------------------------------------------------------------------------------------------------
// Texts: AES-256-SIV with one associated string, the prefix, so that a cipher text of one kind never
// deciphers as the other. Built from OpenSSL's AES-CBC and AES-CTR with contexts keyed once per thread and
// key, so that no text pays for a key schedule; the output is that of OpenSSL's "AES-256-SIV".

using Bloque = std::array<uint8_t, 16>;

void xorBloque(uint8_t* a, const uint8_t* b)
{
    for (int i = 0; i < 16; ++i)
        a[i] ^= b[i];
}

// Doubling in GF(2^128), as CMAC and S2V define it.
Bloque doble(const Bloque& x)
{
    Bloque r{};
    for (int i = 0; i < 15; ++i)
        r[size_t(i)] = static_cast<uint8_t>((x[size_t(i)] << 1) | (x[size_t(i) + 1] >> 7));
    r[15] = static_cast<uint8_t>((x[15] << 1) ^ ((x[0] & 0x80) ? 0x87 : 0));
    return r;
}

const uint8_t kCero[16] = {};

// Working memory of one call: on the stack for the texts of a catalogue, in a buffer of the thread (kept
// for its next calls) for longer ones. What it held is wiped when the call ends.
class Tampon {
public:
    explicit Tampon(size_t n) : n_(n)
    {
        if (n <= sizeof pila_) {
            p_ = pila_;
        } else {
            thread_local std::vector<uint8_t> grande;
            if (grande.size() < n)
                grande.resize(n);
            p_ = grande.data();
        }
    }
    ~Tampon() { OPENSSL_cleanse(p_, n_); }
    Tampon(const Tampon&) = delete;
    Tampon& operator=(const Tampon&) = delete;
    uint8_t* datos() { return p_; }

private:
    uint8_t pila_[2048];
    uint8_t* p_;
    size_t n_;
};

// The keyed contexts of one thread for one key. Neither is ever re-initialised per text: the CMAC's CBC
// pass carries on the chain of the previous one (its first block is combined with the last output, which
// gives the zero-IV CBC-MAC of the new message), and the CTR pass enciphers its counter blocks with ECB.
struct Motor {
    uint64_t id = 0;
    uint64_t uso = 0;
    EVP_CIPHER_CTX* cbc = nullptr;
    EVP_CIPHER_CTX* ecb = nullptr;
    Bloque cadena{}; // the last block the CBC context put out (its next IV)

    Motor() = default;
    Motor(const Motor&) = delete;
    Motor& operator=(const Motor&) = delete;
    ~Motor() { soltar(); }
    void soltar()
    {
        EVP_CIPHER_CTX_free(cbc); // wipes the key schedule
        EVP_CIPHER_CTX_free(ecb);
        cbc = ecb = nullptr;
        OPENSSL_cleanse(cadena.data(), cadena.size());
        id = 0;
    }
    bool preparar(uint64_t nuevoId, const uint8_t* claveMac, const uint8_t* claveCtr)
    {
        soltar();
        cbc = EVP_CIPHER_CTX_new();
        ecb = EVP_CIPHER_CTX_new();
        if (!cbc || !ecb || !cifraCBC() || !cifraECB() ||
            EVP_EncryptInit_ex2(cbc, cifraCBC(), claveMac, kCero, nullptr) != 1 ||
            EVP_CIPHER_CTX_set_padding(cbc, 0) != 1 ||
            EVP_EncryptInit_ex2(ecb, cifraECB(), claveCtr, nullptr, nullptr) != 1 ||
            EVP_CIPHER_CTX_set_padding(ecb, 0) != 1) {
            soltar();
            return false;
        }
        id = nuevoId;
        return true;
    }

    // CBC-MAC with a zero IV over n bytes of whole blocks, in place; the last block is the result.
    bool cbcMac(uint8_t* bloques, size_t n, uint8_t* salida)
    {
        xorBloque(bloques, cadena.data());
        int escritos = 0;
        if (EVP_EncryptUpdate(cbc, bloques, &escritos, bloques, static_cast<int>(n)) != 1 ||
            escritos != static_cast<int>(n)) {
            // The chain is unknown now: start it again from the zero IV.
            cadena = Bloque{};
            if (EVP_EncryptInit_ex2(cbc, nullptr, nullptr, kCero, nullptr) != 1)
                id = 0;
            return false;
        }
        std::memcpy(cadena.data(), bloques + n - 16, 16);
        std::memcpy(salida, bloques + n - 16, 16);
        return true;
    }

    // AES-CTR from the counter block q (a 128-bit big-endian counter); `trabajo` holds round-up(n, 16) bytes.
    bool ctrCifrar(const uint8_t* q, const uint8_t* entrada, uint8_t* salida, size_t n, uint8_t* trabajo)
    {
        const size_t total = (n + 15) / 16 * 16;
        Bloque contador;
        std::memcpy(contador.data(), q, 16);
        for (size_t b = 0; b < total; b += 16) {
            std::memcpy(trabajo + b, contador.data(), 16);
            for (int i = 15; i >= 0 && ++contador[size_t(i)] == 0; --i) {
            }
        }
        int escritos = 0;
        if (EVP_EncryptUpdate(ecb, trabajo, &escritos, trabajo, static_cast<int>(total)) != 1 ||
            escritos != static_cast<int>(total))
            return false;
        for (size_t i = 0; i < n; ++i)
            salida[i] = entrada[i] ^ trabajo[i];
        return true;
    }
};

// The last few keys of a thread: a control uses one database key and one trace key.
struct Motores {
    std::array<Motor, 4> m;
    uint64_t reloj = 0;

    Motor& de(const ClaveTextos& clave)
    {
        Motor* libre = &m[0];
        for (Motor& x : m) {
            if (x.id == clave.id()) {
                x.uso = ++reloj;
                return x;
            }
            if (x.uso < libre->uso)
                libre = &x;
        }
        if (!libre->preparar(clave.id(), clave.claveMac(), clave.claveCtr()))
            throw ECifrado(ECifrado::Motivo::Interno, "AES-256-SIV is not available");
        libre->uso = ++reloj;
        return *libre;
    }
};

Motor& motorDe(const ClaveTextos& clave)
{
    thread_local Motores motores;
    return motores.de(clave);
}

std::atomic<uint64_t> g_ultimoId{0};

} // namespace

// CMAC subkeys and the S2V state after the associated string of each kind of text.
struct ClaveTextos::Bloques {
    Bloque k1{}, k2{};
    Bloque dBBDD{}, dRT{};
};

namespace {

// CMAC of a message of n bytes; `trabajo` holds at least round-up(n, 16) (16 when n is 0) bytes.
bool cmac(Motor& motor, const ClaveTextos::Bloques& b, const uint8_t* mensaje, size_t n, uint8_t* trabajo,
          uint8_t* salida)
{
    const size_t bloques = n == 0 ? 1 : (n + 15) / 16;
    const size_t total = bloques * 16;
    if (n)
        std::memcpy(trabajo, mensaje, n);
    uint8_t* ultimo = trabajo + total - 16;
    if (n != 0 && n % 16 == 0) {
        xorBloque(ultimo, b.k1.data());
    } else {
        trabajo[n] = 0x80;
        std::memset(trabajo + n + 1, 0, total - n - 1);
        xorBloque(ultimo, b.k2.data());
    }
    return motor.cbcMac(trabajo, total, salida);
}

// S2V over the plain text, after the associated string whose state is d. `trabajo` holds round-up(n, 16)
// bytes, at least 16.
bool s2v(Motor& motor, const ClaveTextos::Bloques& b, const Bloque& d, const uint8_t* plano, size_t n,
         uint8_t* trabajo, uint8_t* v)
{
    if (n >= 16) {
        const size_t bloques = (n + 15) / 16;
        const size_t total = bloques * 16;
        std::memcpy(trabajo, plano, n);
        xorBloque(trabajo + n - 16, d.data()); // xorend
        uint8_t* ultimo = trabajo + total - 16;
        if (n % 16 == 0) {
            xorBloque(ultimo, b.k1.data());
        } else {
            trabajo[n] = 0x80;
            std::memset(trabajo + n + 1, 0, total - n - 1);
            xorBloque(ultimo, b.k2.data());
        }
        return motor.cbcMac(trabajo, total, v);
    }
    // dbl(D) xor pad(P): one whole block.
    const Bloque dd = doble(d);
    std::memcpy(trabajo, plano, n);
    trabajo[n] = 0x80;
    std::memset(trabajo + n + 1, 0, 15 - n);
    xorBloque(trabajo, dd.data());
    xorBloque(trabajo, b.k1.data());
    return motor.cbcMac(trabajo, 16, v);
}

// The counter of the CTR pass: the synthetic IV with two bits cleared.
Bloque contador(const uint8_t* v)
{
    Bloque q;
    std::memcpy(q.data(), v, 16);
    q[8] &= 0x7f;
    q[12] &= 0x7f;
    return q;
}

// Base64url without padding.
constexpr char kAlfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

constexpr std::array<int8_t, 128> kValoresBase64 = [] {
    std::array<int8_t, 128> t{};
    for (auto& v : t)
        v = -1;
    for (int i = 0; i < 64; ++i)
        t[size_t(kAlfabeto[i])] = int8_t(i);
    return t;
}();

int valorBase64(char16_t u)
{
    return u < 128 ? kValoresBase64[u] : -1;
}

bool esAlfabeto(char16_t u)
{
    return valorBase64(u) >= 0;
}

size_t largoBase64(size_t n)
{
    return n / 3 * 4 + (n % 3 == 0 ? 0 : n % 3 + 1);
}

void escribirBase64(const uint8_t* d, size_t n, QChar* out)
{
    size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        const uint32_t x = uint32_t(d[i]) << 16 | uint32_t(d[i + 1]) << 8 | d[i + 2];
        *out++ = QLatin1Char(kAlfabeto[x >> 18]);
        *out++ = QLatin1Char(kAlfabeto[(x >> 12) & 63]);
        *out++ = QLatin1Char(kAlfabeto[(x >> 6) & 63]);
        *out++ = QLatin1Char(kAlfabeto[x & 63]);
    }
    if (n - i == 1) {
        const uint32_t x = uint32_t(d[i]) << 16;
        *out++ = QLatin1Char(kAlfabeto[x >> 18]);
        *out++ = QLatin1Char(kAlfabeto[(x >> 12) & 63]);
    } else if (n - i == 2) {
        const uint32_t x = uint32_t(d[i]) << 16 | uint32_t(d[i + 1]) << 8;
        *out++ = QLatin1Char(kAlfabeto[x >> 18]);
        *out++ = QLatin1Char(kAlfabeto[(x >> 12) & 63]);
        *out++ = QLatin1Char(kAlfabeto[(x >> 6) & 63]);
    }
}

// Decodes n characters into out (room for n * 3 / 4 bytes); the count of bytes, or -1 when a character is
// outside the alphabet or the encoding is not the canonical one (a length that no byte count gives, or
// bits set past the last byte): one plain text has one cipher text.
qsizetype leerBase64(const QChar* in, size_t n, uint8_t* out)
{
    if (n % 4 == 1)
        return -1;
    uint8_t* o = out;
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const int a = valorBase64(in[i].unicode()), b = valorBase64(in[i + 1].unicode()),
                  c = valorBase64(in[i + 2].unicode()), e = valorBase64(in[i + 3].unicode());
        if ((a | b | c | e) < 0)
            return -1;
        const uint32_t x = uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(c) << 6 | uint32_t(e);
        *o++ = static_cast<uint8_t>(x >> 16);
        *o++ = static_cast<uint8_t>(x >> 8);
        *o++ = static_cast<uint8_t>(x);
    }
    const size_t resto = n - i;
    if (resto == 2) {
        const int a = valorBase64(in[i].unicode()), b = valorBase64(in[i + 1].unicode());
        if ((a | b) < 0 || (b & 0x0F) != 0)
            return -1;
        *o++ = static_cast<uint8_t>(a << 2 | b >> 4);
    } else if (resto == 3) {
        const int a = valorBase64(in[i].unicode()), b = valorBase64(in[i + 1].unicode()),
                  c = valorBase64(in[i + 2].unicode());
        if ((a | b | c) < 0 || (c & 0x03) != 0)
            return -1;
        const uint32_t x = uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(c) << 6;
        *o++ = static_cast<uint8_t>(x >> 16);
        *o++ = static_cast<uint8_t>(x >> 8);
    }
    return o - out;
}

// The prefix of a cipher text: kPrefijoBBDD, kPrefijoRT, or null.
const char* prefijoDe(const QString& valor)
{
    if (valor.size() <= kPrefijo)
        return nullptr;
    const QChar* p = valor.constData();
    if (p[0] != u'K' || p[1] != u'V')
        return nullptr;
    if (p[2] == u'D')
        return kPrefijoBBDD;
    if (p[2] == u'T')
        return kPrefijoRT;
    return nullptr;
}

// The UTF-8 form of a text into out (room for 3 bytes per UTF-16 unit), byte for byte what
// QString::toUtf8 gives (a lone surrogate becomes '?'); the count of bytes.
size_t utf8(const QString& valor, uint8_t* out)
{
    const QChar* p = valor.constData();
    for (qsizetype i = 0; i < valor.size(); ++i)
        if (p[i].isSurrogate()) {
            const QByteArray b = valor.toUtf8();
            std::memcpy(out, b.constData(), size_t(b.size()));
            return size_t(b.size());
        }
    QStringEncoder e(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    return size_t(e.appendToBuffer(reinterpret_cast<char*>(out), valor) - reinterpret_cast<char*>(out));
}

// Longest plain text in bytes that a text call takes.
constexpr size_t kMaxTexto = size_t(1) << 28;

QString cifrarTexto(const QString& valor, const ClaveTextos& clave, const char* prefijo)
{
    if (valor.isEmpty())
        return QString();
    if (static_cast<size_t>(valor.size()) > kMaxTexto / 3)
        throw ECifrado(ECifrado::Motivo::Interno, "text too long");
    const ClaveTextos::Bloques& b = clave.bloques();
    const Bloque& d = prefijo == kPrefijoBBDD ? b.dBBDD : b.dRT;
    Motor& motor = motorDe(clave);
    // Room: the UTF-8 form (at most 3 bytes per UTF-16 unit), then tag + cipher bytes, then S2V's blocks.
    const size_t maxPlano = static_cast<size_t>(valor.size()) * 3;
    const size_t trabajoS2v = (maxPlano + 15) / 16 * 16 + 16;
    Tampon t(maxPlano + kEtiqueta + maxPlano + trabajoS2v);
    uint8_t* plano = t.datos();
    const size_t n = utf8(valor, plano);
    uint8_t* cifrado = plano + maxPlano; // tag, then the cipher bytes
    uint8_t* trabajo = cifrado + kEtiqueta + maxPlano;
    if (!s2v(motor, b, d, plano, n, trabajo, cifrado))
        throw ECifrado(ECifrado::Motivo::Interno, "enciphering failed");
    const Bloque q = contador(cifrado);
    if (!motor.ctrCifrar(q.data(), plano, cifrado + kEtiqueta, n, trabajo))
        throw ECifrado(ECifrado::Motivo::Interno, "enciphering failed");
    QString salida(static_cast<qsizetype>(kPrefijo + largoBase64(kEtiqueta + n)), Qt::Uninitialized);
    QChar* o = salida.data();
    for (int i = 0; i < kPrefijo; ++i)
        o[i] = QLatin1Char(prefijo[i]);
    escribirBase64(cifrado, kEtiqueta + n, o + kPrefijo);
    return salida;
}

QString descifrarTexto(const QString& valor, const ClaveTextos& clave)
{
    const char* prefijo = prefijoDe(valor);
    if (!prefijo)
        throw ECifrado(ECifrado::Motivo::NoCifrado, "not a cipher text");
    const size_t nTexto = static_cast<size_t>(valor.size() - kPrefijo);
    if (nTexto > kMaxTexto)
        throw ECifrado(ECifrado::Motivo::NoCifrado, "not a cipher text");
    const size_t maxBytes = nTexto * 3 / 4 + 3;
    Tampon t(maxBytes + maxBytes + (maxBytes + 15) / 16 * 16 + 16);
    uint8_t* bytes = t.datos();
    const qsizetype nBytes = leerBase64(valor.constData() + kPrefijo, nTexto, bytes);
    if (nBytes <= kEtiqueta)
        throw ECifrado(ECifrado::Motivo::NoCifrado, "not a cipher text");
    const size_t n = static_cast<size_t>(nBytes) - kEtiqueta;
    uint8_t* plano = bytes + maxBytes;
    uint8_t* trabajo = plano + maxBytes;
    const ClaveTextos::Bloques& b = clave.bloques();
    Motor& motor = motorDe(clave);
    const Bloque q = contador(bytes);
    if (!motor.ctrCifrar(q.data(), bytes + kEtiqueta, plano, n, trabajo))
        throw ECifrado(ECifrado::Motivo::Interno, "deciphering failed");
    Bloque v{};
    if (!s2v(motor, b, prefijo == kPrefijoBBDD ? b.dBBDD : b.dRT, plano, n, trabajo, v.data()))
        throw ECifrado(ECifrado::Motivo::Interno, "deciphering failed");
    if (CRYPTO_memcmp(v.data(), bytes, kEtiqueta) != 0)
        throw ECifrado(ECifrado::Motivo::Alterado, "cipher text does not authenticate");
    return QString::fromUtf8(reinterpret_cast<const char*>(plano), static_cast<qsizetype>(n));
}

// The key of the key-text calls: the last key text of the thread is remembered, since the control passes
// the same key text on every call.
const ClaveTextos& claveDeTexto(const QString& clave)
{
    thread_local std::unique_ptr<ClaveTextos> ultima;
    thread_local QString texto;
    if (ultima && texto.size() == clave.size() &&
        CRYPTO_memcmp(texto.constData(), clave.constData(), size_t(clave.size()) * sizeof(QChar)) == 0)
        return *ultima;
    auto nueva = std::make_unique<ClaveTextos>(clave);
    if (!texto.isEmpty())
        OPENSSL_cleanse(texto.data(), size_t(texto.size()) * sizeof(QChar));
    texto = QString(clave.constData(), clave.size()); // an own copy, wiped when replaced
    ultima = std::move(nueva);
    return *ultima;
}

} // namespace

ClaveTextos::ClaveTextos(const QString& clave)
{
    std::vector<uint8_t> b = bytesClave(clave);
    const bool ok = hkdf(b, "text-siv", k_.data(), k_.size());
    OPENSSL_cleanse(b.data(), b.size());
    if (!ok)
        throw ECifrado(ECifrado::Motivo::Interno, "key derivation failed");
    id_ = ++g_ultimoId;
    auto bloques = std::make_unique<Bloques>();
    Motor motor;
    if (!motor.preparar(id_, claveMac(), claveCtr())) {
        OPENSSL_cleanse(k_.data(), k_.size());
        throw ECifrado(ECifrado::Motivo::Interno, "AES-256-SIV is not available");
    }
    // Subkeys: L = AES(K, 0); K1 = dbl(L); K2 = dbl(K1).
    Bloque l{};
    uint8_t trabajo[16] = {};
    bool hecho = motor.cbcMac(trabajo, 16, l.data());
    bloques->k1 = doble(l);
    bloques->k2 = doble(bloques->k1);
    OPENSSL_cleanse(l.data(), l.size());
    // S2V: D = CMAC(<zero>), then D = dbl(D) xor CMAC(prefix) for the one associated string.
    Bloque d0{};
    uint8_t trabajoCmac[32] = {};
    hecho = hecho && cmac(motor, *bloques, kCero, 16, trabajoCmac, d0.data());
    for (auto [prefijo, destino] : {std::pair{kPrefijoBBDD, &bloques->dBBDD}, std::pair{kPrefijoRT, &bloques->dRT}}) {
        Bloque m{};
        hecho = hecho && cmac(motor, *bloques, reinterpret_cast<const uint8_t*>(prefijo), kPrefijo,
                              trabajoCmac, m.data());
        *destino = doble(d0);
        xorBloque(destino->data(), m.data());
    }
    OPENSSL_cleanse(d0.data(), d0.size());
    OPENSSL_cleanse(trabajoCmac, sizeof trabajoCmac);
    if (!hecho) {
        OPENSSL_cleanse(bloques.get(), sizeof(Bloques));
        OPENSSL_cleanse(k_.data(), k_.size());
        throw ECifrado(ECifrado::Motivo::Interno, "AES-256-SIV is not available");
    }
    bloques_ = bloques.release();
}

ClaveTextos::~ClaveTextos()
{
    OPENSSL_cleanse(k_.data(), k_.size());
    if (bloques_) {
        OPENSSL_cleanse(bloques_, sizeof(Bloques));
        delete bloques_;
    }
}

bool formaCifrada(const QString& valor)
{
    // Cheap outward check: prefix, alphabet and a length that can hold the tag. ds() decodes fully.
    constexpr qsizetype kMinimo = kPrefijo + (kEtiqueta * 4 + 2) / 3 + 1;
    if (valor.size() < kMinimo || !prefijoDe(valor))
        return false;
    const QChar* p = valor.constData();
    for (qsizetype i = kPrefijo; i < valor.size(); ++i)
        if (!esAlfabeto(p[i].unicode()))
            return false;
    return true;
}

QString es(const QString& valor, const QString& clave)
{
    if (valor.isEmpty())
        return QString();
    return cifrarTexto(valor, claveDeTexto(clave), kPrefijoBBDD);
}

QString es(const QString& valor, const ClaveTextos& clave)
{
    return cifrarTexto(valor, clave, kPrefijoBBDD);
}

QString es2(const QString& valor, const QString& clave)
{
    if (valor.isEmpty())
        return QString();
    return cifrarTexto(valor, claveDeTexto(clave), kPrefijoRT);
}

QString es2(const QString& valor, const ClaveTextos& clave)
{
    return cifrarTexto(valor, clave, kPrefijoRT);
}

QString ds(const QString& valor, const QString& clave)
{
    if (!prefijoDe(valor))
        throw ECifrado(ECifrado::Motivo::NoCifrado, "not a cipher text");
    return descifrarTexto(valor, claveDeTexto(clave));
}

QString ds(const QString& valor, const ClaveTextos& clave)
{
    return descifrarTexto(valor, clave);
}

std::optional<QByteArray> dt(const QString& fichero, const QString& clave, QString* error)
{
    auto fallo = [error](const QString& motivo) -> std::optional<QByteArray> {
        if (error)
            *error = motivo;
        return std::nullopt;
    };
    try {
        QFile f(fichero);
        if (!f.open(QIODevice::ReadOnly))
            return fallo(QStringLiteral("cannot open: %1").arg(f.errorString()));
        if (f.size() > kMaxFichero)
            return fallo(QStringLiteral("file too large"));
        const QByteArray datos = f.readAll();
        if (datos.size() < kCabecera + kEtiqueta || !datos.startsWith(kMagiaFichero) ||
            static_cast<uint8_t>(datos.at(4)) != kVersionFichero)
            return fallo(QStringLiteral("not an enciphered file, or truncated"));
        const auto& k = claveFichero(clave);
        const EVP_CIPHER* c = cifraGCM();
        CtxPtr ctx(EVP_CIPHER_CTX_new());
        if (!c || !ctx)
            return fallo(QStringLiteral("AES-256-GCM is not available"));
        const auto* in = reinterpret_cast<const unsigned char*>(datos.constData());
        const int nCifrado = static_cast<int>(datos.size()) - kCabecera - kEtiqueta;
        QByteArray plano(nCifrado, Qt::Uninitialized);
        auto* out = reinterpret_cast<unsigned char*>(plano.data());
        int n = 0;
        bool ok = EVP_DecryptInit_ex2(ctx.get(), c, k.data(), in + 5, nullptr) == 1;
        ok = ok && EVP_DecryptUpdate(ctx.get(), nullptr, &n, in, kCabecera) == 1;
        ok = ok && EVP_DecryptUpdate(ctx.get(), out, &n, in + kCabecera, nCifrado) == 1;
        ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_SET_TAG, kEtiqueta,
                                       const_cast<unsigned char*>(in + kCabecera + nCifrado)) == 1;
        int nFinal = 0;
        ok = ok && EVP_DecryptFinal_ex(ctx.get(), out + n, &nFinal) == 1;
        if (!ok) {
            OPENSSL_cleanse(plano.data(), static_cast<size_t>(plano.size()));
            return fallo(QStringLiteral("the file has been altered or truncated"));
        }
        return plano;
    } catch (const std::exception& e) {
        return fallo(QString::fromUtf8(e.what()));
    }
}

int32_t ettf(const QByteArray& datos, const QString& fichero, const QString& clave)
{
    try {
        if (datos.size() > kMaxFichero)
            return -1;
        const auto& k = claveFichero(clave);
        const EVP_CIPHER* c = cifraGCM();
        CtxPtr ctx(EVP_CIPHER_CTX_new());
        if (!c || !ctx)
            return -1;
        QByteArray salida(kCabecera + datos.size() + kEtiqueta, Qt::Uninitialized);
        auto* out = reinterpret_cast<unsigned char*>(salida.data());
        std::memcpy(out, kMagiaFichero, 4);
        out[4] = kVersionFichero;
        if (RAND_bytes(out + 5, kNonce) != 1)
            return -1;
        int n = 0;
        bool ok = EVP_EncryptInit_ex2(ctx.get(), c, k.data(), out + 5, nullptr) == 1;
        ok = ok && EVP_EncryptUpdate(ctx.get(), nullptr, &n, out, kCabecera) == 1;
        ok = ok && EVP_EncryptUpdate(ctx.get(), out + kCabecera, &n,
                                     reinterpret_cast<const unsigned char*>(datos.constData()),
                                     static_cast<int>(datos.size())) == 1;
        int nFinal = 0;
        ok = ok && EVP_EncryptFinal_ex(ctx.get(), out + kCabecera + n, &nFinal) == 1;
        ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_GET_TAG, kEtiqueta,
                                       out + kCabecera + datos.size()) == 1;
        if (!ok)
            return -1;
        QSaveFile f(fichero);
        if (!f.open(QIODevice::WriteOnly))
            return -1;
        if (f.write(salida) != salida.size())
            return -1;
        return f.commit() ? 1 : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

} // namespace korvex::vqdes20
