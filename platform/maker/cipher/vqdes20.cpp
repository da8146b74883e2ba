#include "platform/maker/cipher/vqdes20.h"

#include <QFile>
#include <QSaveFile>

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

#include <array>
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

const auto kCodificacion = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

struct CtxCifra {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxCifra>;

const EVP_CIPHER* cifraSIV()
{
    static EVP_CIPHER* c = EVP_CIPHER_fetch(nullptr, "AES-256-SIV", nullptr);
    return c;
}

const EVP_CIPHER* cifraGCM()
{
    static EVP_CIPHER* c = EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr);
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
        if (u > 0xFF)
            throw ECifrado(ECifrado::Motivo::Clave, "key text holds a character above 255");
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

const std::array<uint8_t, 64>& claveTexto(const QString& clave)
{
    thread_local ClaveDerivada<64> d;
    return derivar(d, clave, "text-siv");
}

const std::array<uint8_t, 32>& claveFichero(const QString& clave)
{
    thread_local ClaveDerivada<32> d;
    return derivar(d, clave, "file-gcm");
}

QString cifrarTexto(const QString& valor, const QString& clave, const char* prefijo)
{
    if (valor.isEmpty())
        return QString();
    const auto& k = claveTexto(clave);
    const QByteArray plano = valor.toUtf8();
    const EVP_CIPHER* c = cifraSIV();
    CtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!c || !ctx)
        throw ECifrado(ECifrado::Motivo::Interno, "AES-256-SIV is not available");
    QByteArray salida(kEtiqueta + plano.size(), Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(salida.data());
    int n = 0;
    bool ok = EVP_EncryptInit_ex2(ctx.get(), c, k.data(), nullptr, nullptr) == 1;
    // The prefix is authenticated too: a cipher text of one kind never deciphers as the other.
    ok = ok && EVP_EncryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(prefijo),
                                 kPrefijo) == 1;
    ok = ok && EVP_EncryptUpdate(ctx.get(), out + kEtiqueta, &n,
                                 reinterpret_cast<const unsigned char*>(plano.constData()),
                                 static_cast<int>(plano.size())) == 1;
    ok = ok && EVP_EncryptFinal_ex(ctx.get(), out + kEtiqueta + n, &n) == 1;
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_GET_TAG, kEtiqueta, out) == 1;
    if (!ok)
        throw ECifrado(ECifrado::Motivo::Interno, "enciphering failed");
    return QString::fromLatin1(prefijo) + QString::fromLatin1(salida.toBase64(kCodificacion));
}

bool esAlfabeto(char16_t u)
{
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '_';
}

// The bytes behind a cipher text of either kind, or nothing when the value does not have that form.
bool separar(const QString& valor, QByteArray& prefijo, QByteArray& bytes)
{
    if (valor.size() <= kPrefijo)
        return false;
    const QString p = valor.left(kPrefijo);
    if (p != QLatin1String(kPrefijoBBDD) && p != QLatin1String(kPrefijoRT))
        return false;
    for (qsizetype i = kPrefijo; i < valor.size(); ++i)
        if (!esAlfabeto(valor.at(i).unicode()))
            return false;
    const QByteArray texto = valor.mid(kPrefijo).toLatin1();
    auto r = QByteArray::fromBase64Encoding(texto, kCodificacion | QByteArray::AbortOnBase64DecodingErrors);
    if (!r || r.decoded.size() <= kEtiqueta)
        return false;
    // Only the canonical encoding is accepted, so that one plain text has one cipher text.
    if (r.decoded.toBase64(kCodificacion) != texto)
        return false;
    prefijo = p.toLatin1();
    bytes = std::move(r.decoded);
    return true;
}

} // namespace

bool formaCifrada(const QString& valor)
{
    // Cheap outward check: prefix, alphabet and a length that can hold the tag. ds() decodes fully.
    constexpr qsizetype kMinimo = kPrefijo + (kEtiqueta * 4 + 2) / 3 + 1;
    if (valor.size() < kMinimo)
        return false;
    const QString p = valor.left(kPrefijo);
    if (p != QLatin1String(kPrefijoBBDD) && p != QLatin1String(kPrefijoRT))
        return false;
    for (qsizetype i = kPrefijo; i < valor.size(); ++i)
        if (!esAlfabeto(valor.at(i).unicode()))
            return false;
    return true;
}

QString es(const QString& valor, const QString& clave)
{
    return cifrarTexto(valor, clave, kPrefijoBBDD);
}

QString es2(const QString& valor, const QString& clave)
{
    return cifrarTexto(valor, clave, kPrefijoRT);
}

QString ds(const QString& valor, const QString& clave)
{
    QByteArray prefijo, bytes;
    if (!separar(valor, prefijo, bytes))
        throw ECifrado(ECifrado::Motivo::NoCifrado, "not a cipher text");
    const auto& k = claveTexto(clave);
    const EVP_CIPHER* c = cifraSIV();
    CtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!c || !ctx)
        throw ECifrado(ECifrado::Motivo::Interno, "AES-256-SIV is not available");
    auto* in = reinterpret_cast<unsigned char*>(bytes.data());
    const int nCifrado = static_cast<int>(bytes.size()) - kEtiqueta;
    QByteArray plano(nCifrado, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(plano.data());
    int n = 0;
    bool ok = EVP_DecryptInit_ex2(ctx.get(), c, k.data(), nullptr, nullptr) == 1;
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_SET_TAG, kEtiqueta, in) == 1;
    if (!ok)
        throw ECifrado(ECifrado::Motivo::Interno, "deciphering failed");
    ok = EVP_DecryptUpdate(ctx.get(), nullptr, &n,
                           reinterpret_cast<const unsigned char*>(prefijo.constData()), kPrefijo) == 1;
    ok = ok && EVP_DecryptUpdate(ctx.get(), out, &n, in + kEtiqueta, nCifrado) == 1;
    ok = ok && EVP_DecryptFinal_ex(ctx.get(), out + n, &n) == 1;
    if (!ok) {
        OPENSSL_cleanse(plano.data(), static_cast<size_t>(plano.size()));
        throw ECifrado(ECifrado::Motivo::Alterado, "cipher text does not authenticate");
    }
    return QString::fromUtf8(plano);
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
