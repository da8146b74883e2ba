// The cipher front end: one pair of operations (encipher, decipher) per kind of stored data. Callers
// hand in plain text and get cipher text back, or the reverse; no caller sees a key.
//
//  - database texts and files: the cipher library under a key text derived from the key material
//    (key-derivation library a, then b). The key text does not depend on the tick count that a and b
//    take, so it is derived once, on first use, and made ready for the text calls once;
//  - session-trace texts: the cipher library under the trace key;
//  - settings file: a digit cipher (three decimal digits per byte of the text's UTF-8 form);
//  - VCI requests: a hexadecimal-digit cipher with the table of a selector.
//
// Keys and tables come from the installation's key file (see FicheroClaves.h). Every operation may run
// on any thread. Deciphered database texts are kept in a bounded cache (CacheTextos.h) by their cipher
// text; the replacement of sub-language terms is applied after it, on every read.
#pragma once

#include "foundation/cipher/CacheTextos.h"
#include "foundation/cipher/FicheroClaves.h"
#include "platform/maker/cipher/vqdes20.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace korvex {

class TEncriptacion {
public:
    explicit TEncriptacion(const TClavesInstalacion& claves);
    ~TEncriptacion();
    TEncriptacion(const TEncriptacion&) = delete;
    TEncriptacion& operator=(const TEncriptacion&) = delete;

    // Reads rutaInstalacion + "keys". A missing or malformed key file raises EKorvex.
    static std::shared_ptr<TEncriptacion> crear(const QString& rutaInstalacion);

    // Database texts. A failure returns the input unchanged (and is logged); a value that is not a
    // cipher text deciphers to itself. With filtro the plain text then goes through the replacement of
    // sub-language terms (not on failure). A text that deciphered is kept in the cache; one that did not
    // is never kept.
    QString encriptarBBDD(const QString& valorDesencriptado) const;
    QString desencriptarBBDD(const QString& valorEncriptado, bool filtro) const;
    // desencriptarBBDD of n texts, each replaced by what it gives; the cache is asked for the whole batch
    // at once (a list's texts are found side by side, not one after the other).
    void desencriptarBBDDVarios(QString* textos, size_t n, bool filtro) const;
    // The same with caller-supplied derivation input (n1: 4 bytes, m: at least 80 bytes, from getOchenta).
    QString encriptarBBDD(const QString& valorDesencriptado, const QByteArray& n1, const QByteArray& m) const;
    QString desencriptarBBDD(const QString& valorEncriptado, bool filtro, const QByteArray& n1,
                             const QByteArray& m) const;
    // Derivation input for the two overloads above: returns the 255-byte output of the first derivation
    // step and hands back its 4 input bytes in m. Empty on failure.
    QByteArray getOchenta(QByteArray& m) const;

    // Session-trace texts. A failure returns the input unchanged.
    QString encriptarRT(const QString& valorDesencriptado) const;
    QString desencriptarRT(const QString& valorEncriptado) const;

    // Settings-file texts (section names, key names, values).
    QString encriptarCFG(const QString& valorDesencriptado) const;
    // A text that is not in the digit cipher's form is returned unchanged. Bytes that are not UTF-8
    // (files written by earlier versions, one byte per character) read as Latin-1.
    QString desencriptarCFG(const QString& valorEncriptado, bool filtro) const;
    // True when the text has the digit cipher's form: groups of three decimal digits (or empty).
    bool encriptacionCFG(const QString& valorEncriptado) const;

    // Files: nullopt, respectively -1, on any failure (missing, truncated or altered file; write error).
    std::optional<QByteArray> desencriptarArchivo(const QString& fileName) const;
    int32_t encriptarArchivo(const QByteArray& origen, const QString& destino) const;
    // There is no stream cipher: both always give nullopt.
    std::optional<QByteArray> desencriptarStream(const QByteArray& stream) const;
    std::optional<QByteArray> encriptarStream(const QByteArray& stream) const;

    // VCI requests: each hexadecimal digit combined with the table of selector com. A character that is
    // not a hexadecimal digit, or a selector without a table, raises EKorvex.
    QString encriptarComunicacion(const QString& valorDesencriptado, int32_t com) const;

    // The Bluetooth pairing PIN of this installation.
    QString pinBluetooth() const { return pin_; }

    // The cache of deciphered database texts: emptied (a cold start), and its state.
    void vaciarCacheBBDD() const { cacheBBDD_.vaciar(); }
    TCacheTextos::Estado estadoCacheBBDD() const { return cacheBBDD_.estado(); }

    // The replacement of sub-language terms applied with filtro (set by the settings hub; none by default).
    using FiltroTerminos = std::function<QString(const QString&)>;
    void setFiltroTerminos(FiltroTerminos filtro);

private:
    class ClaveTexto;
    ClaveTexto claveDerivada() const;
    ClaveTexto claveDerivada(const QByteArray& n1, const QByteArray& m) const;
    // The derived key text (derived on first use), and the keys of the text calls.
    ClaveTexto claveGuardada() const;
    bool esClaveBBDD(const ClaveTexto& clave) const;
    const vqdes20::ClaveTextos& claveBBDD() const;
    const vqdes20::ClaveTextos& claveRT() const;
    std::array<uint8_t, 32> getA1() const;
    QString filtrar(const QString& texto) const;
    // desencriptarBBDD of a text the cache did not hold when it was asked (preguntado), or not yet asked.
    QString desencriptarNoHallado(const QString& valorEncriptado, bool filtro, bool preguntado) const;
    template <class Clave>
    QString descifrarConClave(const QString& valor, const Clave& clave, bool filtro, const char* operacion) const;
    template <class Clave>
    QString cifrarConClave(const QString& valor, const Clave& clave, const char* operacion) const;

    std::array<uint8_t, 64> material_{};
    std::array<uint16_t, 10> tablaCFG_{};
    std::map<int32_t, QByteArray> comunicacion_;
    QString pin_;
    mutable std::mutex mutexFiltro_;
    std::shared_ptr<const FiltroTerminos> filtro_;

    // Set once, under mutexClaves_; read without the lock once set.
    mutable std::mutex mutexClaves_;
    mutable std::unique_ptr<vqdes20::ClaveTextos> propiaBBDD_, propiaRT_;
    mutable std::atomic<const vqdes20::ClaveTextos*> claveBBDD_{nullptr}, claveRT_{nullptr};
    mutable std::array<uint8_t, 255> textoBBDD_{};
    mutable size_t nTextoBBDD_ = 0;
    mutable TCacheTextos cacheBBDD_;
};

using TEncriptacionPtr = std::shared_ptr<TEncriptacion>;

// The one instance. The start-up creates it first and keeps it until the control is freed; tests set
// and clear their own. encriptacion() raises EKorvex when none is set.
TEncriptacion& encriptacion();
bool hayEncriptacion();
void establecerEncriptacion(TEncriptacionPtr instancia);

} // namespace korvex
