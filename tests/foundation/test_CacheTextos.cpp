// The cache of deciphered database texts: alone (bound, order of eviction) and behind the cipher front end
// (the same texts as without it on the whole demo catalogue, tampered texts, many threads at once).
#include "common/InstalacionPrueba.h"
#include "common/TestSupport.h"
#include "foundation/cipher/CacheTextos.h"
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <malloc.h>
#include <memory>
#include <thread>
#include <vector>

using namespace korvex;

namespace {

// Every value of every enciphered column of the demo installation's reference databases.
QStringList textosCifradosDemo()
{
    const auto esquema = mkinstall::TEsquemaReferencia::leerFichero(test::sourceDir() + "/data/schema/reference.sql");
    QStringList valores;
    for (const char* f : {"x1Korvex1", "x1Korvex2", "x1KorvexNafta1"}) {
        const QString nombre = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", nombre);
            db.setDatabaseName(test::InstalacionDemo::ruta() + f);
            db.setConnectOptions("QSQLITE_OPEN_READONLY");
            EXPECT_TRUE(db.open());
            for (const auto& t : esquema.tablas())
                for (const QString& c : t.cifradas) {
                    QSqlQuery q(db);
                    EXPECT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM %2").arg(c, t.nombre)));
                    while (q.next())
                        if (!q.value(0).toString().isEmpty())
                            valores << q.value(0).toString();
                }
        }
        QSqlDatabase::removeDatabase(nombre);
    }
    return valores;
}

// A text altered in one place: each position in turn, one letter swapped for another of the alphabet.
QString alterado(const QString& c, qsizetype i)
{
    QString t = c;
    t[i] = t.at(i) == u'A' ? u'B' : u'A';
    return t;
}

} // namespace

TEST(CacheTextos, CachedAndUncachedGiveTheSameTextsOnTheWholeDemoCatalogue)
{
    const TEncriptacionPtr enc = TEncriptacion::crear(test::InstalacionDemo::ruta());
    const QStringList cifrados = textosCifradosDemo();
    ASSERT_GT(cifrados.size(), 100);

    // Uncached: the cache emptied before every text, so each one is deciphered.
    QStringList sinCache;
    for (const QString& c : cifrados) {
        enc->vaciarCacheBBDD();
        sinCache << enc->desencriptarBBDD(c, false);
        EXPECT_EQ(enc->estadoCacheBBDD().entradas, 1u);
    }
    // Cached: one pass fills the cache, the next reads every text from it.
    enc->vaciarCacheBBDD();
    for (const QString& c : cifrados)
        enc->desencriptarBBDD(c, false);
    const auto antes = enc->estadoCacheBBDD();
    QStringList conCache;
    for (const QString& c : cifrados)
        conCache << enc->desencriptarBBDD(c, false);
    EXPECT_EQ(enc->estadoCacheBBDD().aciertos - antes.aciertos, uint64_t(cifrados.size()));
    EXPECT_EQ(conCache, sinCache);
    for (qsizetype i = 0; i < cifrados.size(); ++i)
        EXPECT_NE(sinCache[i], cifrados[i]) << "not deciphered: " << cifrados[i].toStdString();
    // In batches, from a cold cache and then from a warm one.
    enc->vaciarCacheBBDD();
    for (int pasada = 0; pasada < 2; ++pasada) {
        QStringList enLotes = cifrados;
        enc->desencriptarBBDDVarios(enLotes.data(), size_t(enLotes.size()), false);
        EXPECT_EQ(enLotes, sinCache) << pasada;
    }

    // The term replacement is applied after the cache, on every read: a new replacement applies at once to
    // texts already held, and the cache keeps the texts as deciphered.
    enc->setFiltroTerminos([](const QString& t) { return QStringLiteral("<") + t + QStringLiteral(">"); });
    for (qsizetype i = 0; i < cifrados.size(); ++i)
        EXPECT_EQ(enc->desencriptarBBDD(cifrados[i], true), QStringLiteral("<") + sinCache[i] + QStringLiteral(">"));
    enc->setFiltroTerminos([](const QString& t) { return t.toUpper(); });
    for (qsizetype i = 0; i < cifrados.size(); ++i) {
        EXPECT_EQ(enc->desencriptarBBDD(cifrados[i], true), sinCache[i].toUpper());
        EXPECT_EQ(enc->desencriptarBBDD(cifrados[i], false), sinCache[i]);
    }
    QStringList filtrados = cifrados;
    enc->desencriptarBBDDVarios(filtrados.data(), size_t(filtrados.size()), true);
    for (qsizetype i = 0; i < cifrados.size(); ++i)
        EXPECT_EQ(filtrados[i], sinCache[i].toUpper());
}

TEST(CacheTextos, TamperedCipherTextIsRefusedWhetherOrNotItsUntamperedFormIsCached)
{
    const TEncriptacion enc(TClavesInstalacion::generar());
    const QString plano = QStringLiteral("Trailer EBS 2S/2M");
    const QString c = enc.encriptarBBDD(plano);
    QStringList tampered;
    for (qsizetype i = 0; i < c.size(); ++i)
        tampered << alterado(c, i);
    tampered << c.left(c.size() - 1) << c + QStringLiteral("A") << c.left(c.size() - 4)
             << TEncriptacion(TClavesInstalacion::generar()).encriptarBBDD(plano); // another installation's
    for (const bool cacheado : {false, true}) {
        for (const QString& t : tampered) {
            enc.vaciarCacheBBDD();
            if (cacheado) {
                ASSERT_EQ(enc.desencriptarBBDD(c, false), plano);
            }
            const size_t entradas = enc.estadoCacheBBDD().entradas;
            // Refused on every read: a refusal is never kept, as valid or otherwise.
            EXPECT_EQ(enc.desencriptarBBDD(t, false), t) << cacheado << " " << t.toStdString();
            EXPECT_EQ(enc.desencriptarBBDD(t, true), t) << cacheado << " " << t.toStdString();
            EXPECT_EQ(enc.estadoCacheBBDD().entradas, entradas);
            // The same in a batch beside its untampered form.
            QString lote[] = {t, c, t};
            enc.desencriptarBBDDVarios(lote, 3, false);
            EXPECT_EQ(QStringList(std::begin(lote), std::end(lote)), (QStringList{t, plano, t})) << cacheado;
            EXPECT_EQ(enc.desencriptarBBDD(c, false), plano);
        }
    }
}

// A batch finds what one lookup at a time finds, whatever its size against the batch step, with texts
// held and not held, repeated, and held under another key.
TEST(CacheTextos, ABatchFindsWhatSingleLookupsFind)
{
    TCacheTextos cache;
    auto cifrado = [](int i) { return QStringLiteral("KVD batch text %1").arg(i); };
    for (int i = 0; i < 200; i += 2)
        cache.guardar(i % 6 == 0 ? 2 : 1, cifrado(i), QStringLiteral("plain %1").arg(i));
    for (const size_t n : {size_t(0), size_t(1), TCacheTextos::kLote - 1, TCacheTextos::kLote,
                           TCacheTextos::kLote + 1, size_t(3 * TCacheTextos::kLote + 5)}) {
        std::vector<QString> cifrados;
        for (size_t k = 0; k < n; ++k)
            cifrados.push_back(cifrado(int((k * 7) % 23 + (k % 3 == 0 ? 0 : k))));
        std::vector<QString> planos(n);
        std::unique_ptr<bool[]> hallados(new bool[n + 1]);
        const TCacheTextos::Estado antes = cache.estado();
        cache.buscarVarios(1, cifrados.data(), n, planos.data(), hallados.get());
        const TCacheTextos::Estado despues = cache.estado();
        uint64_t aciertos = 0;
        for (size_t k = 0; k < n; ++k) {
            QString uno;
            const bool hallado = cache.buscar(1, cifrados[k], uno);
            EXPECT_EQ(hallados[k], hallado) << n << " " << k;
            EXPECT_EQ(planos[k], hallado ? uno : QString()) << n << " " << k;
            aciertos += hallado;
        }
        EXPECT_EQ(despues.aciertos - antes.aciertos, aciertos) << n;
        EXPECT_EQ(despues.fallos - antes.fallos, n - aciertos) << n;
    }

    // Behind the cipher front end, a text the cache lacks is looked up once, then deciphered and kept.
    const TEncriptacion enc(TClavesInstalacion::generar());
    const QString c = enc.encriptarBBDD(QStringLiteral("Tractor 4x2"));
    ASSERT_EQ(enc.desencriptarBBDD(c, false), QStringLiteral("Tractor 4x2")); // the key set up
    enc.vaciarCacheBBDD();
    for (const uint64_t fallos : {1u, 0u}) {
        QString lote[] = {c};
        const TCacheTextos::Estado antes = enc.estadoCacheBBDD();
        enc.desencriptarBBDDVarios(lote, 1, false);
        EXPECT_EQ(lote[0], QStringLiteral("Tractor 4x2"));
        EXPECT_EQ(enc.estadoCacheBBDD().fallos - antes.fallos, fallos);
        EXPECT_EQ(enc.estadoCacheBBDD().aciertos - antes.aciertos, 1 - fallos);
    }
}

TEST(CacheTextos, StaysWithinItsBoundUnderAMillionDistinctTexts)
{
    TCacheTextos cache;
    const size_t heapAntes = mallinfo2().uordblks;
    size_t maxHeap = 0;
    // Lengths from a few characters to a few hundred, so that both the entry count and the bytes bind.
    auto cifrado = [](int i) { return QStringLiteral("KVD%1").arg(i) + QString(i % 97 * (i % 7 == 0 ? 4 : 1), u'x'); };
    for (int i = 0; i < 1000000; ++i) {
        cache.guardar(1, cifrado(i), QStringLiteral("plain %1").arg(i));
        if (i % 50000 == 0 || i == 999999) {
            const TCacheTextos::Estado e = cache.estado();
            ASSERT_LE(e.bytes, TCacheTextos::kBytesMax) << i;
            ASSERT_LE(e.bytesMaxShard, TCacheTextos::kBytesShard) << i;
            maxHeap = std::max(maxHeap, size_t(mallinfo2().uordblks) - heapAntes);
        }
    }
    const TCacheTextos::Estado e = cache.estado();
    EXPECT_GT(e.entradas, 30000u);
    EXPECT_LT(e.entradas, 1000000u);
    // What the cache counts is what it takes from the heap (with some room for the allocator's rounding).
    EXPECT_LE(maxHeap, TCacheTextos::kBytesMax + TCacheTextos::kBytesMax / 16);
    // The most recent texts are held, the first ones are gone.
    QString p;
    EXPECT_TRUE(cache.buscar(1, cifrado(999999), p));
    EXPECT_EQ(p, QStringLiteral("plain 999999"));
    EXPECT_FALSE(cache.buscar(1, cifrado(1), p));
    // Another key does not see the entry.
    EXPECT_FALSE(cache.buscar(2, cifrado(999999), p));
    cache.vaciar();
    EXPECT_EQ(cache.estado().entradas, 0u);
    EXPECT_EQ(cache.estado().bytes, 0u);
}

// A text handed out shares the entry's storage (which holds the cipher text after the plain text): a
// holder that changes its copy, by any of the ways a string changes, leaves the entry as it was.
TEST(CacheTextos, AHolderThatChangesItsCopyLeavesTheEntryAsItWas)
{
    TCacheTextos cache;
    const QString cifrado = QStringLiteral("KVD cipher text of the plain text");
    cache.guardar(3, cifrado, QStringLiteral("plain"));
    const std::vector<std::function<void(QString&)>> cambios = {
        [](QString& t) { t += QStringLiteral("-and more text than the block holds"); },
        [](QString& t) { t.append(QChar(u'x')); },
        [](QString& t) { t[0] = u'P'; },
        [](QString& t) { t.resize(40, u'#'); },
        [](QString& t) { t.replace(0, 1, QStringLiteral("Q")); },
        [](QString& t) { t.data()[1] = u'L'; },
    };
    for (size_t k = 0; k < cambios.size(); ++k) {
        QString copia;
        ASSERT_TRUE(cache.buscar(3, cifrado, copia)) << k;
        cambios[k](copia);
        QString otra;
        ASSERT_TRUE(cache.buscar(3, cifrado, otra)) << k;
        EXPECT_EQ(otra, QStringLiteral("plain")) << k;
        EXPECT_NE(copia, otra) << k;
    }
    // A copy the cache no longer holds is its holder's alone.
    QString ultima;
    ASSERT_TRUE(cache.buscar(3, cifrado, ultima));
    cache.vaciar();
    ultima += QStringLiteral(" text");
    EXPECT_EQ(ultima, QStringLiteral("plain text"));
    EXPECT_FALSE(cache.buscar(3, cifrado, ultima));
}

TEST(CacheTextos, TheLeastRecentlyUsedTextsLeaveFirst)
{
    TCacheTextos cache;
    auto clave = [](int i) { return QStringLiteral("KVD text number %1").arg(i); };
    cache.guardar(7, clave(0), QStringLiteral("first"));
    // Far more texts than fit; the first one is read after every other, so it is never the oldest.
    QString p;
    for (int n = 1; n <= 300000; ++n) {
        cache.guardar(7, clave(n), QStringLiteral("p"));
        ASSERT_TRUE(cache.buscar(7, clave(0), p)) << n;
    }
    EXPECT_EQ(p, QStringLiteral("first"));
    EXPECT_FALSE(cache.buscar(7, clave(1), p)) << "an old text that was not read again has gone";
    EXPECT_TRUE(cache.buscar(7, clave(300000), p));
    EXPECT_LT(cache.estado().entradas, 300000u);
}

TEST(CacheTextos, EightThreadsDecipheringAtOnceAgree)
{
    const TEncriptacion enc(TClavesInstalacion::generar());
    // The table of cipher texts and the expected answers is made before the threads start and only read
    // by them: a plain text for each valid cipher text, the input itself for each altered one.
    struct Caso {
        QString cifrado;
        QString esperado;
    };
    std::vector<Caso> casos;
    for (int i = 0; i < 3000; ++i) {
        const QString plano = QStringLiteral("Model %1 %2").arg(i).arg(QString(i % 50, u'z'));
        const QString c = enc.encriptarBBDD(plano);
        casos.push_back({c, plano});
        if (i % 10 == 0) {
            const QString t = alterado(c, 3 + i % (c.size() - 3));
            casos.push_back({t, t});
        }
    }
    constexpr int kHilos = 8;
    // Each thread counts into its own slot; the main thread reads them after every thread has joined.
    std::vector<int> diferencias(kHilos, 0);
    std::vector<int> leidos(kHilos, 0);
    std::vector<std::thread> hilos;
    for (int h = 0; h < kHilos; ++h)
        hilos.emplace_back([&enc, &casos, &diferencias, &leidos, h] {
            for (int vuelta = 0; vuelta < 4; ++vuelta) {
                // Every thread its own order (steps prime to the table's size), so that threads meet on the
                // same texts in every state.
                static constexpr size_t kPasos[kHilos] = {1, 7, 13, 17, 19, 23, 29, 31};
                auto caso = [&](size_t k) -> const Caso& {
                    return casos[(k * kPasos[h] + size_t(vuelta) * 17) % casos.size()];
                };
                for (size_t k = 0; h % 2 == 0 && k < casos.size(); ++k) {
                    if (enc.desencriptarBBDD(caso(k).cifrado, false) != caso(k).esperado)
                        ++diferencias[size_t(h)];
                    ++leidos[size_t(h)];
                }
                // The odd threads read in batches, which lock several shards at once.
                for (size_t k = 0; h % 2 == 1 && k < casos.size(); k += 45) {
                    const size_t n = std::min<size_t>(45, casos.size() - k);
                    std::vector<QString> lote;
                    for (size_t j = 0; j < n; ++j)
                        lote.push_back(caso(k + j).cifrado);
                    enc.desencriptarBBDDVarios(lote.data(), n, false);
                    for (size_t j = 0; j < n; ++j) {
                        if (lote[j] != caso(k + j).esperado)
                            ++diferencias[size_t(h)];
                        ++leidos[size_t(h)];
                    }
                }
                if (h == 0)
                    enc.vaciarCacheBBDD(); // one thread empties the cache while the others read
            }
        });
    for (auto& t : hilos)
        t.join();
    EXPECT_EQ(diferencias, std::vector<int>(kHilos, 0));
    EXPECT_EQ(leidos, std::vector<int>(kHilos, int(casos.size()) * 4));
    // Only valid texts were kept.
    enc.vaciarCacheBBDD();
    for (const Caso& c : casos)
        enc.desencriptarBBDD(c.cifrado, false);
    EXPECT_EQ(enc.estadoCacheBBDD().entradas, 3000u);
}
