// Deciphered database texts, found by (key, cipher text). The database cipher is deterministic, so one
// cipher text under one key always has one plain text: a text read again (every selection screen lists
// the same makes, models and trade names) is not deciphered again.
//
// Memory bound: kBytesMax (32 MiB) for the whole cache, split evenly over kShards (16) shards, each with
// its own lock and its own second-chance (clock) order: a hit only marks its entry as used, and the
// shard's hand, sweeping its entries in turn, passes over a used entry once (clearing the mark) and takes
// the first unused one. A hit thus writes nothing but its own entry. A shard counts, in bytes, what it
// really holds: the one block of every entry that holds both its texts (capacity in UTF-16 units,
// terminator and string header) and its own tables at their allocated size (an index at most half full,
// which starts at 64 slots on first use and doubles with the entries up to 2 * kEntradasShard slots, so
// that a small cache's index stays in the processor's cache; and the entry array, at most kEntradasShard
// entries). Before an entry goes in, entries the hand takes leave until the shard is within kBytesShard
// with it. An entry whose texts alone take more than kMaxEntrada is not kept.
//
// Only texts that deciphered (authenticated) are put in; the caller never puts in a failure.
#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace korvex {

class TCacheTextos {
public:
    static constexpr size_t kShards = 16;
    static constexpr size_t kBytesMax = size_t(32) << 20;
    static constexpr size_t kBytesShard = kBytesMax / kShards;
    static constexpr uint32_t kEntradasShard = 8192;
    static constexpr size_t kMaxEntrada = size_t(64) << 10;

    struct Estado {
        size_t entradas = 0;
        size_t bytes = 0;         // as counted against the bound, all shards
        size_t bytesMaxShard = 0; // the fullest shard
        uint64_t aciertos = 0;
        uint64_t fallos = 0;
    };

    TCacheTextos() = default;
    TCacheTextos(const TCacheTextos&) = delete;
    TCacheTextos& operator=(const TCacheTextos&) = delete;

    // The plain text of a cipher text under a key; false when it is not held.
    bool buscar(uint64_t clave, const QString& cifrado, QString& plano);
    // The same for n texts at once (any n): planos[i] is set and hallados[i] true for each text held. The
    // index slots, entries and texts of a batch are fetched from memory side by side instead of one
    // after the other, under the locks of the batch's shards (taken in shard order).
    void buscarVarios(uint64_t clave, const QString* cifrados, size_t n, QString* planos, bool* hallados);
    static constexpr size_t kLote = 32; // texts per batch
    // Keeps the plain text of a cipher text that deciphered under the key.
    void guardar(uint64_t clave, const QString& cifrado, const QString& plano);
    // Drops every entry and gives back the shards' tables.
    void vaciar();
    Estado estado() const;

    // The bytes a text's storage is counted for.
    static size_t bytesTexto(const QString& t);

private:
    static constexpr uint32_t kNada = 0xFFFFFFFFu;
    static constexpr uint32_t kHuecosMin = 64; // powers of two
    static constexpr uint32_t kHuecosMax = 2 * kEntradasShard;
    // The plain text's string holds the cipher text too, after the plain text's terminator (within its
    // capacity, where no holder of the plain text reads): a hit checks the cipher text in the same block
    // it then hands out. A holder that changes its copy gets a string of its own first (the cache holds
    // one reference), so the tail stays as written while the entry lives.
    struct Entrada {
        QString plano;
        uint64_t clave = 0;
        uint32_t hash = 0;
        uint32_t bytes = 0;           // of the block
        uint32_t longitudCifrado = 0; // UTF-16 units
        uint32_t siguiente = kNada;   // the free list
        bool viva = false;            // held (not on the free list)
        bool usada = false;           // read since the hand last passed

        bool esDe(uint64_t clave, const QString& cifrado) const;
    };
    struct Hueco {
        uint32_t entrada = kNada;
        uint32_t hash = 0;
    };
    struct Shard {
        mutable std::mutex m;
        std::vector<Hueco> tabla; // open addressing, linear probing
        std::vector<Entrada> entradas;
        uint32_t libre = kNada;
        uint32_t mano = 0; // the next entry the hand looks at
        uint32_t vivas = 0;
        size_t bytesTextos = 0;
        uint64_t aciertos = 0;
        uint64_t fallos = 0;

        size_t bytes() const;
        uint32_t mascara() const { return uint32_t(tabla.size()) - 1; }
        void insertarHueco(uint32_t i, uint32_t hash);
        void crecer();
        uint32_t buscar(uint32_t hash, uint64_t clave, const QString& cifrado) const;
        uint32_t victima();
        void quitar(uint32_t i);
        bool hacerSitio(size_t bytesNuevos);
        void vaciar();
    };

    std::array<Shard, kShards> shards_;
};

} // namespace korvex
