// Deciphering database texts through the cipher front end against bare OpenSSL on the same plain texts.
//
// Two baselines, both with their contexts and keys set up once:
//  - BM_BareOpenSSL_SIV: OpenSSL's own AES-256-SIV call. Its context cannot be restarted under the key
//    it holds (OpenSSL 3.0 allows one operation per key set-up), so the keyed context is copied into a
//    reused one for every text: no key schedule per text, but the copy of the context's inner state.
//  - BM_BareOpenSSL_Blocks: AES-256-SIV made of OpenSSL's AES-256-CBC (the CMAC) and AES-256-ECB (the
//    CTR keystream) contexts, each keyed once and never re-initialised: the two calls per text that the
//    cipher library makes, without its text form (Base64, UTF-16) or the front end.
// The front end runs with its cache emptied before every pass over the texts (cold: every text
// deciphered and put in the cache, the cache's tables set up again), with texts the cache does not hold
// while it is full of others (miss: every text deciphered, put in, and another one let go), and with the
// cache holding them (warm). Prints the median nanoseconds per text of each and the ratios of the cold
// and the missing front end to each baseline.
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/cipher/Unit_Encriptacion.h"

#include "bench/InformeTiempos.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace korvex;

namespace {

constexpr int kTextos = 100000;
constexpr int kRepeticiones = 7;

// Texts shaped like catalogue columns: names, codes, short descriptions.
const QStringList& textosPlanos()
{
    static const QStringList textos = [] {
        const QStringList palabras = {"Brake",   "Valve", "Engine",      "Control", "Unit",
                                      "Trailer", "ABS",   "EBS",         "Sensor",  "Pressure",
                                      "Módulo",  "Freno", "Temperatura", "Ölstand"};
        QStringList t;
        t.reserve(kTextos);
        for (int i = 0; i < kTextos; ++i) {
            QString s;
            for (int w = 0; w <= i % 5; ++w)
                s += palabras[(i * 7 + w * 3) % palabras.size()] + u' ';
            s += QString::number(i);
            t << s;
        }
        return t;
    }();
    return textos;
}

struct SinCtx {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// The bare call: AES-256-SIV, the prefix as associated data, the context and its key set up once.
struct Desnudo {
    EVP_CIPHER* cifra = EVP_CIPHER_fetch(nullptr, "AES-256-SIV", nullptr);
    unsigned char clave[64];
    std::unique_ptr<EVP_CIPHER_CTX, SinCtx> plantilla{EVP_CIPHER_CTX_new()}; // keyed once
    std::unique_ptr<EVP_CIPHER_CTX, SinCtx> ctx{EVP_CIPHER_CTX_new()};       // reused for every text
    std::vector<std::vector<unsigned char>> cifrados; // tag (16) + cipher bytes

    Desnudo()
    {
        RAND_bytes(clave, sizeof clave);
        for (const QString& t : textosPlanos()) {
            const QByteArray p = t.toUtf8();
            std::vector<unsigned char> c(16 + static_cast<size_t>(p.size()));
            std::unique_ptr<EVP_CIPHER_CTX, SinCtx> e(EVP_CIPHER_CTX_new());
            int n = 0;
            EVP_EncryptInit_ex2(e.get(), cifra, clave, nullptr, nullptr);
            EVP_EncryptUpdate(e.get(), nullptr, &n, reinterpret_cast<const unsigned char*>("KVD"), 3);
            EVP_EncryptUpdate(e.get(), c.data() + 16, &n, reinterpret_cast<const unsigned char*>(p.constData()),
                              static_cast<int>(p.size()));
            EVP_EncryptFinal_ex(e.get(), c.data() + 16 + n, &n);
            EVP_CIPHER_CTX_ctrl(e.get(), EVP_CTRL_AEAD_GET_TAG, 16, c.data());
            cifrados.push_back(std::move(c));
        }
        EVP_DecryptInit_ex2(plantilla.get(), cifra, clave, nullptr, nullptr);
    }
    ~Desnudo() { EVP_CIPHER_free(cifra); }

    // The plain byte count, 0 when the text does not authenticate.
    size_t descifrar(const std::vector<unsigned char>& c) const
    {
        unsigned char plano[512];
        int n = 0;
        int f = 0;
        if (EVP_CIPHER_CTX_copy(ctx.get(), plantilla.get()) != 1)
            return 0;
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_SET_TAG, 16, const_cast<unsigned char*>(c.data()));
        bool ok = EVP_DecryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>("KVD"), 3) == 1;
        ok = ok && EVP_DecryptUpdate(ctx.get(), plano, &n, c.data() + 16, static_cast<int>(c.size() - 16)) == 1;
        // OpenSSL 3.0 reports a failed update of SIV only through the update's result.
        if (!ok || EVP_DecryptFinal_ex(ctx.get(), plano + n, &f) != 1)
            return 0;
        return static_cast<size_t>(n + f);
    }
};

struct Frente {
    TEncriptacion enc{TClavesInstalacion::generar()};
    QStringList cifrados;
    Frente()
    {
        cifrados.reserve(kTextos);
        for (const QString& t : textosPlanos())
            cifrados << enc.encriptarBBDD(t);
    }
};

Frente& frente()
{
    static Frente f;
    return f;
}

// The same texts with SIV built from AES-256-CBC and AES-256-ECB contexts keyed once.
struct Bloques {
    using B = std::array<unsigned char, 16>;
    std::unique_ptr<EVP_CIPHER_CTX, SinCtx> cbc{EVP_CIPHER_CTX_new()}, ecb{EVP_CIPHER_CTX_new()};
    EVP_CIPHER* cifraCbc = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    EVP_CIPHER* cifraEcb = EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr);
    B cadena{}, k1{}, k2{}, d{};
    const Desnudo& desnudo;

    static B doble(const B& x)
    {
        B r{};
        for (int i = 0; i < 15; ++i)
            r[size_t(i)] = static_cast<unsigned char>((x[size_t(i)] << 1) | (x[size_t(i) + 1] >> 7));
        r[15] = static_cast<unsigned char>((x[15] << 1) ^ ((x[0] & 0x80) ? 0x87 : 0));
        return r;
    }
    // CBC-MAC of whole blocks in place, carrying on the context's chain.
    void mac(unsigned char* m, int n, unsigned char* out)
    {
        for (int i = 0; i < 16; ++i)
            m[i] ^= cadena[size_t(i)];
        int w = 0;
        EVP_EncryptUpdate(cbc.get(), m, &w, m, n);
        std::memcpy(cadena.data(), m + n - 16, 16);
        std::memcpy(out, m + n - 16, 16);
    }
    // CMAC of n bytes (n <= 48 here) with the subkeys.
    void cmac(const unsigned char* m, size_t n, unsigned char* out)
    {
        unsigned char t[64] = {};
        const size_t total = n == 0 ? 16 : (n + 15) / 16 * 16;
        std::memcpy(t, m, n);
        const B& k = (n && n % 16 == 0) ? k1 : k2;
        if (!(n && n % 16 == 0))
            t[n] = 0x80;
        for (int i = 0; i < 16; ++i)
            t[total - 16 + size_t(i)] ^= k[size_t(i)];
        mac(t, int(total), out);
    }

    explicit Bloques(const Desnudo& dn) : desnudo(dn)
    {
        static const unsigned char cero[16] = {};
        EVP_EncryptInit_ex2(cbc.get(), cifraCbc, dn.clave, cero, nullptr);
        EVP_CIPHER_CTX_set_padding(cbc.get(), 0);
        EVP_EncryptInit_ex2(ecb.get(), cifraEcb, dn.clave + 32, nullptr, nullptr);
        EVP_CIPHER_CTX_set_padding(ecb.get(), 0);
        B l{};
        unsigned char z[16] = {};
        mac(z, 16, l.data());
        k1 = doble(l);
        k2 = doble(k1);
        B d0{}, a{};
        cmac(cero, 16, d0.data());
        cmac(reinterpret_cast<const unsigned char*>("KVD"), 3, a.data());
        d = doble(d0);
        for (int i = 0; i < 16; ++i)
            d[size_t(i)] ^= a[size_t(i)];
    }
    ~Bloques()
    {
        EVP_CIPHER_free(cifraCbc);
        EVP_CIPHER_free(cifraEcb);
    }

    // The plain byte count, 0 when the text does not authenticate.
    size_t descifrar(const std::vector<unsigned char>& c)
    {
        unsigned char plano[512], flujo[512], t[528];
        const size_t n = c.size() - 16;
        const size_t total = (n + 15) / 16 * 16;
        B q;
        std::memcpy(q.data(), c.data(), 16);
        q[8] &= 0x7f;
        q[12] &= 0x7f;
        for (size_t b = 0; b < total; b += 16) {
            std::memcpy(flujo + b, q.data(), 16);
            for (int i = 15; i >= 0 && ++q[size_t(i)] == 0; --i) {
            }
        }
        int w = 0;
        EVP_EncryptUpdate(ecb.get(), flujo, &w, flujo, int(total));
        for (size_t i = 0; i < n; ++i)
            plano[i] = c[16 + i] ^ flujo[i];
        // S2V over the plain text.
        B v;
        if (n >= 16) {
            std::memcpy(t, plano, n);
            for (int i = 0; i < 16; ++i)
                t[n - 16 + size_t(i)] ^= d[size_t(i)];
            const B& k = n % 16 == 0 ? k1 : k2;
            if (n % 16) {
                t[n] = 0x80;
                std::memset(t + n + 1, 0, total - n - 1);
            }
            for (int i = 0; i < 16; ++i)
                t[total - 16 + size_t(i)] ^= k[size_t(i)];
            mac(t, int(total), v.data());
        } else {
            const B dd = doble(d);
            std::memset(t, 0, 16);
            std::memcpy(t, plano, n);
            t[n] = 0x80;
            for (int i = 0; i < 16; ++i)
                t[i] ^= dd[size_t(i)] ^ k1[size_t(i)];
            mac(t, 16, v.data());
        }
        return CRYPTO_memcmp(v.data(), c.data(), 16) == 0 ? n : 0;
    }
};

void BM_FrontEndCold(benchmark::State& state)
{
    Frente& f = frente();
    for (auto _ : state) {
        state.PauseTiming();
        f.enc.vaciarCacheBBDD();
        state.ResumeTiming();
        qsizetype total = 0;
        for (const QString& c : f.cifrados)
            total += f.enc.desencriptarBBDD(c, false).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kTextos);
}

// Four sets of kTextos other texts, each pass over the next: the three passes before a set's fill the
// cache (it holds fewer than 3 * kTextos entries), so that none of the set is held when its turn comes.
struct Otros {
    std::array<QStringList, 4> cifrados;
    Otros()
    {
        for (size_t k = 0; k < cifrados.size(); ++k) {
            cifrados[k].reserve(kTextos);
            for (const QString& t : textosPlanos())
                cifrados[k] << frente().enc.encriptarBBDD(t + QStringLiteral(" #%1").arg(k));
        }
    }
};

void BM_FrontEndMiss(benchmark::State& state)
{
    static const Otros otros;
    static_assert(TCacheTextos::kShards * TCacheTextos::kEntradasShard < 3 * kTextos);
    Frente& f = frente();
    size_t turno = 0;
    for (size_t k = 1; k < otros.cifrados.size(); ++k)
        for (const QString& c : otros.cifrados[k])
            f.enc.desencriptarBBDD(c, false);
    for (auto _ : state) {
        qsizetype total = 0;
        for (const QString& c : otros.cifrados[turno])
            total += f.enc.desencriptarBBDD(c, false).size();
        turno = (turno + 1) % otros.cifrados.size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kTextos);
}

void BM_FrontEndWarm(benchmark::State& state)
{
    Frente& f = frente();
    // The texts the cache holds: the last that fit its bound.
    std::vector<QString> guardados;
    f.enc.vaciarCacheBBDD();
    for (const QString& c : f.cifrados)
        f.enc.desencriptarBBDD(c, false);
    for (qsizetype i = f.cifrados.size() - 20000; i < f.cifrados.size(); ++i)
        guardados.push_back(f.cifrados[i]);
    for (auto _ : state) {
        qsizetype total = 0;
        for (const QString& c : guardados)
            total += f.enc.desencriptarBBDD(c, false).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(guardados.size()));
}

const Desnudo& desnudo()
{
    static const Desnudo d;
    return d;
}

void BM_BareOpenSSL_SIV(benchmark::State& state)
{
    const Desnudo& d = desnudo();
    for (auto _ : state) {
        size_t total = 0;
        int fallos = 0;
        for (const auto& c : d.cifrados) {
            const size_t n = d.descifrar(c);
            total += n;
            fallos += n == 0;
        }
        if (fallos)
            state.SkipWithError("a text did not authenticate");
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kTextos);
}

void BM_BareOpenSSL_Blocks(benchmark::State& state)
{
    Bloques b(desnudo());
    for (auto _ : state) {
        size_t total = 0;
        int fallos = 0;
        for (const auto& c : desnudo().cifrados) {
            const size_t n = b.descifrar(c);
            total += n;
            fallos += n == 0;
        }
        if (fallos)
            state.SkipWithError("a text did not authenticate");
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kTextos);
}

BENCHMARK(BM_FrontEndCold)->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(kRepeticiones);
BENCHMARK(BM_FrontEndMiss)->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(kRepeticiones);
BENCHMARK(BM_FrontEndWarm)->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(kRepeticiones);
BENCHMARK(BM_BareOpenSSL_SIV)->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(kRepeticiones);
BENCHMARK(BM_BareOpenSSL_Blocks)->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(kRepeticiones);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    const double frio = informe.mediana("BM_FrontEndCold/min_time:0.300") * 1e6 / kTextos;
    const double fallo = informe.mediana("BM_FrontEndMiss/min_time:0.300") * 1e6 / kTextos;
    const double caliente = informe.mediana("BM_FrontEndWarm/min_time:0.300") * 1e6 / 20000;
    const double siv = informe.mediana("BM_BareOpenSSL_SIV/min_time:0.300") * 1e6 / kTextos;
    const double bloques = informe.mediana("BM_BareOpenSSL_Blocks/min_time:0.300") * 1e6 / kTextos;
    if (frio > 0 && fallo > 0 && siv > 0 && bloques > 0) {
        std::printf("median ns/text: front end cold cache %.0f, texts not in the full cache %.0f, warm cache %.0f; "
                    "bare OpenSSL AES-256-SIV call %.0f; bare OpenSSL AES blocks %.0f\n",
                    frio, fallo, caliente, siv, bloques);
        std::printf("ratio front end (cold cache) / bare OpenSSL AES-256-SIV call: %.2f; / bare OpenSSL AES "
                    "blocks: %.2f\n",
                    frio / siv, frio / bloques);
        std::printf("ratio front end (texts not in the full cache) / bare OpenSSL AES-256-SIV call: %.2f; / bare "
                    "OpenSSL AES blocks: %.2f\n",
                    fallo / siv, fallo / bloques);
    }
    benchmark::Shutdown();
    return 0;
}
