// Deciphering database texts through the cipher front end against the bare OpenSSL AES-256-SIV call
// on the same plain texts. Prints the ratio of the two at the end.
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/cipher/Unit_Encriptacion.h"

#include "bench/InformeTiempos.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStringList>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace korvex;

namespace {

constexpr int kTextos = 100000;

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

// The bare call: one AES-256-SIV decryption per text, fresh context, key ready.
struct Desnudo {
    EVP_CIPHER* cifra = EVP_CIPHER_fetch(nullptr, "AES-256-SIV", nullptr);
    unsigned char clave[64];
    std::vector<std::vector<unsigned char>> cifrados; // tag (16) + cipher bytes

    Desnudo()
    {
        RAND_bytes(clave, sizeof clave);
        for (const QString& t : textosPlanos()) {
            const QByteArray p = t.toUtf8();
            std::vector<unsigned char> c(16 + static_cast<size_t>(p.size()));
            std::unique_ptr<EVP_CIPHER_CTX, SinCtx> ctx(EVP_CIPHER_CTX_new());
            int n = 0;
            EVP_EncryptInit_ex2(ctx.get(), cifra, clave, nullptr, nullptr);
            EVP_EncryptUpdate(ctx.get(), c.data() + 16, &n,
                              reinterpret_cast<const unsigned char*>(p.constData()),
                              static_cast<int>(p.size()));
            EVP_EncryptFinal_ex(ctx.get(), c.data() + 16 + n, &n);
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_GET_TAG, 16, c.data());
            cifrados.push_back(std::move(c));
        }
    }
    ~Desnudo() { EVP_CIPHER_free(cifra); }

    size_t descifrar(const std::vector<unsigned char>& c) const
    {
        unsigned char plano[512];
        std::unique_ptr<EVP_CIPHER_CTX, SinCtx> ctx(EVP_CIPHER_CTX_new());
        int n = 0;
        EVP_DecryptInit_ex2(ctx.get(), cifra, clave, nullptr, nullptr);
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_SET_TAG, 16, const_cast<unsigned char*>(c.data()));
        EVP_DecryptUpdate(ctx.get(), plano, &n, c.data() + 16, static_cast<int>(c.size() - 16));
        int f = 0;
        if (EVP_DecryptFinal_ex(ctx.get(), plano + n, &f) != 1)
            return 0;
        return static_cast<size_t>(n + f);
    }
};

void BM_DesencriptarBBDD_FrontEnd(benchmark::State& state)
{
    TEncriptacion enc(TClavesInstalacion::generar());
    QStringList cifrados;
    cifrados.reserve(kTextos);
    for (const QString& t : textosPlanos())
        cifrados << enc.encriptarBBDD(t);
    for (auto _ : state) {
        qsizetype total = 0;
        for (const QString& c : cifrados)
            total += enc.desencriptarBBDD(c, false).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kTextos);
}

void BM_DesencriptarBBDD_BareOpenSSL(benchmark::State& state)
{
    static const Desnudo desnudo;
    for (auto _ : state) {
        size_t total = 0;
        for (const auto& c : desnudo.cifrados)
            total += desnudo.descifrar(c);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kTextos);
}

BENCHMARK(BM_DesencriptarBBDD_FrontEnd)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DesencriptarBBDD_BareOpenSSL)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    const double fe = informe.tiempo("BM_DesencriptarBBDD_FrontEnd");
    const double bare = informe.tiempo("BM_DesencriptarBBDD_BareOpenSSL");
    if (fe > 0 && bare > 0)
        std::printf("ratio front end / bare OpenSSL (100000 database texts): %.2f\n", fe / bare);
    benchmark::Shutdown();
    return 0;
}
