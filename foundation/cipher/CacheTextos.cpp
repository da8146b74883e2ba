#include "foundation/cipher/CacheTextos.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace korvex {

size_t TCacheTextos::bytesTexto(const QString& t)
{
    // The string header (reference count, flags, allocated size) and the allocator's own header.
    constexpr size_t kCabecera = 16 + 16;
    if (t.capacity() == 0)
        return 0;
    return (size_t(t.capacity()) + 1) * sizeof(QChar) + kCabecera;
}

size_t TCacheTextos::Shard::bytes() const
{
    return bytesTextos + tabla.capacity() * sizeof(Hueco) + entradas.capacity() * sizeof(Entrada);
}

bool TCacheTextos::Entrada::esDe(uint64_t c, const QString& cifrado) const
{
    if (clave != c || longitudCifrado != uint32_t(cifrado.size()))
        return false;
    const qsizetype n = plano.size();
    if (plano.capacity() < n + 1 + cifrado.size())
        return false;
    return std::memcmp(plano.constData() + n + 1, cifrado.constData(),
                       size_t(cifrado.size()) * sizeof(QChar)) == 0;
}

uint32_t TCacheTextos::Shard::buscar(uint32_t hash, uint64_t clave, const QString& cifrado) const
{
    if (tabla.empty())
        return kNada;
    const uint32_t m = mascara();
    for (uint32_t h = hash & m;; h = (h + 1) & m) {
        const Hueco& x = tabla[h];
        if (x.entrada == kNada)
            return kNada;
        if (x.hash == hash && entradas[x.entrada].esDe(clave, cifrado))
            return x.entrada;
    }
}

// The entry that leaves next (some entry is held): the first unused one from the hand on; a used entry
// the hand passes loses its mark.
uint32_t TCacheTextos::Shard::victima()
{
    for (;;) {
        if (mano >= entradas.size())
            mano = 0;
        const uint32_t i = mano++;
        Entrada& e = entradas[i];
        if (!e.viva)
            continue;
        if (!e.usada)
            return i;
        e.usada = false;
    }
}

// Takes entry i out of the index (backward-shift deletion keeps every probe run unbroken) and onto the
// free list.
void TCacheTextos::Shard::quitar(uint32_t i)
{
    Entrada& e = entradas[i];
    const uint32_t m = mascara();
    uint32_t h = e.hash & m;
    while (tabla[h].entrada != i)
        h = (h + 1) & m;
    for (uint32_t j = (h + 1) & m; tabla[j].entrada != kNada; j = (j + 1) & m) {
        const uint32_t casa = tabla[j].hash & m;
        // j's entry may move back to h when its home is not within (h, j], cyclically.
        const bool quedarse = h <= j ? (h < casa && casa <= j) : (h < casa || casa <= j);
        if (!quedarse) {
            tabla[h] = tabla[j];
            h = j;
        }
    }
    tabla[h] = Hueco{};
    bytesTextos -= e.bytes;
    e.plano = QString();
    e.bytes = 0;
    e.viva = e.usada = false;
    e.siguiente = libre;
    libre = i;
    --vivas;
}

void TCacheTextos::Shard::insertarHueco(uint32_t i, uint32_t hash)
{
    const uint32_t m = mascara();
    uint32_t x = hash & m;
    while (tabla[x].entrada != kNada)
        x = (x + 1) & m;
    tabla[x] = Hueco{i, hash};
}

// The index at twice its size, every held entry put in again.
void TCacheTextos::Shard::crecer()
{
    std::vector<Hueco>(tabla.size() * 2, Hueco{}).swap(tabla);
    for (uint32_t i = 0; i < entradas.size(); ++i)
        if (entradas[i].viva)
            insertarHueco(i, entradas[i].hash);
}

// Room for one more entry of bytesNuevos text bytes; false when none can be made.
bool TCacheTextos::Shard::hacerSitio(size_t bytesNuevos)
{
    if (tabla.empty())
        tabla.assign(kHuecosMin, Hueco{});
    // The index stays at most half full.
    while (size_t(vivas + 1) * 2 > tabla.size() && tabla.size() < kHuecosMax)
        crecer();
    if (libre == kNada && entradas.size() == entradas.capacity()) {
        if (entradas.capacity() < kEntradasShard)
            entradas.reserve(std::min<size_t>(kEntradasShard, std::max<size_t>(64, entradas.capacity() * 2)));
        else if (vivas > 0)
            quitar(victima()); // every entry in use: the hand takes one
        else
            return false;
    }
    while (vivas > 0 && bytes() + bytesNuevos > kBytesShard)
        quitar(victima());
    return bytes() + bytesNuevos <= kBytesShard;
}

void TCacheTextos::Shard::vaciar()
{
    std::vector<Hueco>().swap(tabla);
    std::vector<Entrada>().swap(entradas);
    libre = kNada;
    mano = 0;
    vivas = 0;
    bytesTextos = 0;
}

namespace {

// A seed of the process, so that the slots of a text cannot be known beforehand.
uint64_t semilla()
{
    static const uint64_t s = [] {
        std::random_device r;
        return (uint64_t(r()) << 32) ^ r();
    }();
    return s;
}

uint64_t mezclar(uint64_t h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

// A fast hash of the key and the text's UTF-16 units, eight bytes at a time.
size_t hashDe(uint64_t clave, const QString& cifrado)
{
    const auto* p = reinterpret_cast<const unsigned char*>(cifrado.constData());
    size_t n = size_t(cifrado.size()) * sizeof(QChar);
    uint64_t h = mezclar(semilla() ^ clave) ^ n;
    for (; n >= 8; n -= 8, p += 8) {
        uint64_t x;
        std::memcpy(&x, p, 8);
        h = (h ^ (x * 0x87c37b91114253d5ull)) * 0x9E3779B97F4A7C15ull;
        h = (h << 27) | (h >> 37);
    }
    uint64_t x = 0;
    std::memcpy(&x, p, n);
    return size_t(mezclar(h ^ x));
}

} // namespace

bool TCacheTextos::buscar(uint64_t clave, const QString& cifrado, QString& plano)
{
    const size_t h = hashDe(clave, cifrado);
    Shard& s = shards_[(h >> 40) % kShards];
    std::lock_guard lock(s.m);
    const uint32_t i = s.buscar(uint32_t(h), clave, cifrado);
    if (i == kNada) {
        ++s.fallos;
        return false;
    }
    s.entradas[i].usada = true;
    plano = s.entradas[i].plano;
    ++s.aciertos;
    return true;
}

void TCacheTextos::buscarVarios(uint64_t clave, const QString* cifrados, size_t n, QString* planos, bool* hallados)
{
    for (size_t base = 0; base < n; base += kLote) {
        const size_t m = std::min(kLote, n - base);
        const QString* const c = cifrados + base;
        uint32_t hash[kLote];
        uint8_t shard[kLote];
        uint32_t hueco[kLote]; // the slot where the probe of each text stands
        bool usados[kShards] = {};
        for (size_t i = 0; i < m; ++i) {
            const size_t h = hashDe(clave, c[i]);
            hash[i] = uint32_t(h);
            shard[i] = uint8_t((h >> 40) % kShards);
            usados[shard[i]] = true;
        }
        std::unique_lock<std::mutex> locks[kShards];
        for (size_t k = 0; k < kShards; ++k)
            if (usados[k])
                locks[k] = std::unique_lock(shards_[k].m);
        // Each text's first slot, then the entry its slot names, then that entry's text block: each
        // step asks for all the batch's lines before any is read.
        for (size_t i = 0; i < m; ++i) {
            const Shard& s = shards_[shard[i]];
            hueco[i] = s.tabla.empty() ? kNada : (hash[i] & s.mascara());
            if (hueco[i] != kNada)
                __builtin_prefetch(&s.tabla[hueco[i]]);
        }
        for (size_t i = 0; i < m; ++i)
            if (hueco[i] != kNada) {
                const Shard& s = shards_[shard[i]];
                const Hueco& x = s.tabla[hueco[i]];
                if (x.entrada != kNada)
                    __builtin_prefetch(&s.entradas[x.entrada]);
            }
        for (size_t i = 0; i < m; ++i)
            if (hueco[i] != kNada) {
                const Shard& s = shards_[shard[i]];
                const Hueco& x = s.tabla[hueco[i]];
                if (x.entrada != kNada && x.hash == hash[i])
                    __builtin_prefetch(s.entradas[x.entrada].plano.constData());
            }
        for (size_t i = 0; i < m; ++i) {
            Shard& s = shards_[shard[i]];
            const uint32_t e = s.buscar(hash[i], clave, c[i]);
            hallados[base + i] = e != kNada;
            if (e == kNada) {
                ++s.fallos;
                continue;
            }
            s.entradas[e].usada = true;
            planos[base + i] = s.entradas[e].plano;
            ++s.aciertos;
        }
    }
}

void TCacheTextos::guardar(uint64_t clave, const QString& cifrado, const QString& plano)
{
    if (size_t(plano.size()) + size_t(cifrado.size()) + 1 > kMaxEntrada / sizeof(QChar))
        return;
    // The block: the plain text, its terminator, the cipher text; handed out at the plain text's length.
    QString bloque;
    bloque.reserve(plano.size() + 1 + cifrado.size());
    bloque.append(plano);
    bloque.append(QChar(0));
    bloque.append(cifrado);
    bloque.truncate(plano.size());
    const size_t bytes = bytesTexto(bloque);
    if (bytes > kMaxEntrada)
        return;
    const size_t h = hashDe(clave, cifrado);
    Shard& s = shards_[(h >> 40) % kShards];
    std::lock_guard lock(s.m);
    if (s.buscar(uint32_t(h), clave, cifrado) != kNada)
        return; // another thread put it in first: the same text
    if (!s.hacerSitio(bytes))
        return;
    uint32_t i = s.libre;
    if (i != kNada) {
        s.libre = s.entradas[i].siguiente;
    } else {
        i = uint32_t(s.entradas.size());
        s.entradas.emplace_back();
    }
    Entrada& e = s.entradas[i];
    e.plano = std::move(bloque);
    e.longitudCifrado = uint32_t(cifrado.size());
    e.clave = clave;
    e.hash = uint32_t(h);
    e.bytes = uint32_t(bytes);
    e.viva = true;
    e.usada = false;
    s.insertarHueco(i, uint32_t(h));
    s.bytesTextos += bytes;
    ++s.vivas;
}

void TCacheTextos::vaciar()
{
    for (Shard& s : shards_) {
        std::lock_guard lock(s.m);
        s.vaciar();
    }
}

TCacheTextos::Estado TCacheTextos::estado() const
{
    Estado e;
    for (const Shard& s : shards_) {
        std::lock_guard lock(s.m);
        e.entradas += s.vivas;
        e.bytes += s.bytes();
        e.bytesMaxShard = std::max(e.bytesMaxShard, s.bytes());
        e.aciertos += s.aciertos;
        e.fallos += s.fallos;
    }
    return e;
}

} // namespace korvex
