// The cipher library's text calls against OpenSSL's own AES-256-SIV: the same cipher texts, byte for
// byte, for every length around the block edges, both kinds of text and several keys.
#include "platform/maker/cipher/vqdes20.h"

#include <QByteArray>
#include <QString>

#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/core_names.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

using namespace korvex;

namespace {

// The AES-256-SIV key of a key text, derived as the library documents it (HKDF-SHA256, its salt and label).
QByteArray claveSIV(const QString& clave)
{
    // Each character gives one byte, its low eight bits, and not its UTF-8 form: U+00E9 becomes
    // E9, not C3 A9. Characters above 255 would be cut, but the library refuses such keys.
    QByteArray ikm;
    for (QChar c : clave)
        ikm += static_cast<char>(c.unicode());
    // AES-256-SIV takes 64 bytes because it uses two 256-bit keys, one for the tag and one for the
    // encryption.
    QByteArray k(64, '\0');
    EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "HKDF", nullptr);
    EVP_KDF_CTX* ctx = EVP_KDF_CTX_new(kdf);
    // The context holds its own reference to the algorithm, so this one can be released at once.
    EVP_KDF_free(kdf);
    char digest[] = "SHA256";
    char sal[] = "korvex.vqdes20.v1";
    char info[] = "text-siv";
    // The parameters hold pointers, not copies, so ikm and the three arrays must live until the
    // derivation is done. strlen leaves the closing zero out of salt and label.
    OSSL_PARAM p[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, ikm.data(), size_t(ikm.size())),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, sal, std::strlen(sal)),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, info, std::strlen(info)),
        OSSL_PARAM_construct_end(),
    };
    EXPECT_EQ(EVP_KDF_derive(ctx, reinterpret_cast<unsigned char*>(k.data()), 64, p), 1);
    EVP_KDF_CTX_free(ctx);
    return k;
}

// OpenSSL's AES-256-SIV with the prefix as the one associated string: prefix + Base64url(tag + bytes).
QString referencia(const QByteArray& plano, const QByteArray& clave, const char* prefijo)
{
    EVP_CIPHER* c = EVP_CIPHER_fetch(nullptr, "AES-256-SIV", nullptr);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // The tag takes the first 16 bytes and the cipher text, as long as the plain text, follows. 13
    // bytes of text give 29 bytes, which are 39 Base64url characters, or 42 with the prefix.
    QByteArray out(16 + plano.size(), '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int n = 0;
    EXPECT_EQ(EVP_EncryptInit_ex2(ctx, c, reinterpret_cast<const unsigned char*>(clave.constData()), nullptr,
                                  nullptr),
              1);
    // A null output marks the input as associated data. The prefix's three bytes enter the tag, so
    // the same text under KVD and KVT gives different results beyond the prefix.
    EXPECT_EQ(EVP_EncryptUpdate(ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(prefijo), 3), 1);
    // The whole text goes in one call: SIV computes its tag over all of it before encrypting, so
    // it cannot be fed in pieces.
    EXPECT_EQ(EVP_EncryptUpdate(ctx, o + 16, &n, reinterpret_cast<const unsigned char*>(plano.constData()),
                                int(plano.size())),
              1);
    EXPECT_EQ(EVP_EncryptFinal_ex(ctx, o + 16 + n, &n), 1);
    // The tag can be read only after encrypting, and goes into the space kept at the front.
    EXPECT_EQ(EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_AEAD_GET_TAG, 16, o), 1);
    EVP_CIPHER_CTX_free(ctx);
    EVP_CIPHER_free(c);
    return QLatin1String(prefijo) +
           QString::fromLatin1(out.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Draws 32 characters from 0 to 255, the full range a key text may use, zero and non-ASCII values
// included.
QString claveAleatoria(std::mt19937& r)
{
    QString k;
    for (int i = 0; i < 32; ++i)
        k += QChar(char16_t(r() & 0xFF));
    return k;
}

} // namespace

TEST(Vqdes20Textos, CipherTextsAreThoseOfOpenSslAesSiv)
{
    // The fixed seed gives the same keys and texts on every run, so a failure reported for a
    // length can be repeated.
    std::mt19937 r(7);
    for (int clave = 0; clave < 3; ++clave) {
        const QString k = claveAleatoria(r);
        const QByteArray siv = claveSIV(k);
        // The same key in prepared form. The calls below mix it with the plain key text, and both
        // must give the same results.
        const vqdes20::ClaveTextos preparada(k);
        // The texts are ASCII, so n is also the byte count, and 1 to 70 passes the 16-byte block
        // edges at 16, 32, 48 and 64.
        for (int n = 1; n <= 70; ++n) {
            QString plano;
            for (int i = 0; i < n; ++i)
                plano += QChar(char16_t(0x20 + r() % 0x5F));
            const QString bbdd = referencia(plano.toUtf8(), siv, "KVD");
            const QString rt = referencia(plano.toUtf8(), siv, "KVT");
            // Comparing for equality works because SIV uses no random nonce: the same key, prefix
            // and text give the same cipher text.
            EXPECT_EQ(vqdes20::es(plano, preparada), bbdd) << n;
            EXPECT_EQ(vqdes20::es(plano, k), bbdd) << n;
            EXPECT_EQ(vqdes20::es2(plano, preparada), rt) << n;
            // ds() takes both kinds of text without being told which, so it has to go by the
            // prefix.
            EXPECT_EQ(vqdes20::ds(bbdd, preparada), plano) << n;
            EXPECT_EQ(vqdes20::ds(rt, k), plano) << n;
        }
    }
}

TEST(Vqdes20Textos, TextsBeyondTheStackBufferAndOutsideAscii)
{
    const QString k = QStringLiteral("0123456789abcdef0123456789abcdef");
    const vqdes20::ClaveTextos preparada(k);
    const QByteArray siv = claveSIV(k);
    // Lies beyond 16 bits, so in a QString it takes two units, a surrogate pair, and in UTF-8 four
    // bytes.
    const char32_t lejos = U'\U0001F69A';
    const QString camion = QString::fromUcs4(&lejos, 1);
    for (const QString& plano :
         {QString(5000, QChar(u'x')), QStringLiteral("Señal Ölstand 中文 ") + camion, QString(700, QChar(u'€')),
          // Lone surrogates are enciphered as QString::toUtf8 gives them, and a surrogate pair whole.
          QString(QChar(char16_t(0xD800))) + QStringLiteral("a"), QStringLiteral("b") + QChar(char16_t(0xDC00)), camion + QStringLiteral("ab")}) {
        const QString c = vqdes20::es(plano, preparada);
        EXPECT_EQ(c, referencia(plano.toUtf8(), siv, "KVD")) << plano.size();
        // Compared with the text after a trip through UTF-8, not with plano itself, since a lone
        // surrogate does not survive that conversion.
        EXPECT_EQ(vqdes20::ds(c, preparada), QString::fromUtf8(plano.toUtf8())) << plano.size();
    }
}

TEST(Vqdes20Textos, AlteredOrMisshapenCipherTextsAreRefused)
{
    const vqdes20::ClaveTextos k(QStringLiteral("key one"));
    const vqdes20::ClaveTextos otra(QStringLiteral("key two"));
    const QString c = vqdes20::es(QStringLiteral("Brake valve 4"), k);
    // Gives the reason for a refusal as a number, or -1 when the text was accepted. An exception
    // of another type is not caught and fails the test.
    auto motivo = [&](const QString& v, const vqdes20::ClaveTextos& clave) {
        try {
            vqdes20::ds(v, clave);
        } catch (const vqdes20::ECifrado& e) {
            return int(e.motivo());
        }
        return -1;
    };
    const int alterado = int(vqdes20::ECifrado::Motivo::Alterado);
    const int noCifrado = int(vqdes20::ECifrado::Motivo::NoCifrado);
    // Every character changed in turn, the prefix included.
    for (qsizetype i = 0; i < c.size(); ++i) {
        QString t = c;
        // An A becomes B and anything else becomes A, so the character really changes at every
        // position.
        t[i] = t.at(i) == u'A' ? u'B' : u'A';
        // Either reason will do, as a change may spoil the form of the text or only its tag.
        const int m = motivo(t, k);
        EXPECT_TRUE(m == alterado || m == noCifrado) << i;
    }
    // The form is intact here and only the key is wrong, so the reason must be exactly Alterado.
    EXPECT_EQ(motivo(c, otra), alterado);
    EXPECT_NE(motivo(c.left(c.size() - 1), k), -1);
    // Non-canonical tails and lengths no byte count gives are not cipher texts.
    const QString sinCola = c.left(c.size() - (c.size() - 3) % 4);
    for (const QString& v : {QStringLiteral("KVD"), QStringLiteral("KVDA"), QStringLiteral("KVX") + c.mid(3),
                             c + QStringLiteral("A"), c + QStringLiteral("="), c + QStringLiteral(" "),
                             QStringLiteral("KVDAAAAAAAAAAAAAAAAAAAAA"), sinCola + QStringLiteral("AB")})
        EXPECT_NE(motivo(v, k), -1) << v.toStdString();
    // The untouched text is still accepted, so the refusals above come from the changes made.
    EXPECT_EQ(motivo(c, k), -1);
    // A key text with a character above 255 is not usable.
    EXPECT_THROW(vqdes20::ClaveTextos{QString(QChar(char16_t(0x100)))}, vqdes20::ECifrado);
    EXPECT_THROW(vqdes20::ClaveTextos{QString()}, vqdes20::ECifrado);
}

TEST(Vqdes20Textos, ThreadsKeepTheirOwnContextsForManyKeys)
{
    // More keys than a thread keeps contexts for, used in turn on several threads at once.
    std::vector<std::unique_ptr<vqdes20::ClaveTextos>> claves;
    // Held by pointer, so the keys stay in place while the vector grows, and the threads share the
    // same objects.
    for (int i = 0; i < 7; ++i)
        claves.push_back(std::make_unique<vqdes20::ClaveTextos>(QStringLiteral("key %1").arg(i)));
    // Filled on this thread before the others start and only read afterwards, so it needs no lock.
    std::vector<std::vector<QString>> esperados(claves.size());
    for (size_t k = 0; k < claves.size(); ++k)
        for (int i = 0; i < 50; ++i)
            esperados[k].push_back(vqdes20::es(QStringLiteral("text %1").arg(i), *claves[k]));
    // One counter for each thread, written by that thread alone; the check waits until they have
    // all been joined.
    std::vector<int> fallos(4, 0);
    std::vector<std::thread> hilos;
    for (int h = 0; h < 4; ++h)
        hilos.emplace_back([&, h] {
            // Going through all seven keys before returning to the first makes each thread come
            // back to keys it has not used for a while. Three rounds are 3 * 7 * 50 = 1050 texts
            // per thread.
            for (int vuelta = 0; vuelta < 3; ++vuelta)
                for (size_t k = 0; k < claves.size(); ++k)
                    for (int i = 0; i < 50; ++i) {
                        const QString plano = QStringLiteral("text %1").arg(i);
                        if (vqdes20::es(plano, *claves[k]) != esperados[k][size_t(i)] ||
                            vqdes20::ds(esperados[k][size_t(i)], *claves[k]) != plano)
                            ++fallos[size_t(h)];
                    }
        });
    for (auto& t : hilos)
        t.join();
    EXPECT_EQ(fallos, std::vector<int>(4, 0));
}
