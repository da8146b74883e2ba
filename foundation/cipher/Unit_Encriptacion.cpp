/*
 * Enciphers and deciphers database texts, trace texts, settings, files and communication strings
 * with the keys of one installation. The database and trace keys are set up on first use under one
 * mutex, published through atomic pointers and kept as long as the object lives. Deciphering a
 * database text asks a cache first and goes to the cipher library only on a miss. Database and
 * trace calls log a cipher failure and hand back their input, while encriptarComunicacion raises.
 * One process-wide instance has to be set with establecerEncriptacion before encriptacion() can be
 * used.
 */
#include "foundation/cipher/Unit_Encriptacion.h"

#include "foundation/utils/Clock.h"
#include "foundation/types/EKorvex.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/cipher/Unit_AccesoDLL.h"
#include "foundation/utils/FicheroRegular.h"

#include <QLoggingCategory>
#include <QStringDecoder>

#include <openssl/crypto.h>

#include <algorithm>
#include <atomic>

namespace korvex {

Q_LOGGING_CATEGORY(lcCifrado, "korvex.cipher")

namespace {

// A cipher failure: to the log of the control and to the cipher's warning category. Never names a key
// or a plain text.
void aviso(const QString& texto)
{
    qCWarning(lcCifrado).noquote() << texto;
    escribirLog(QStringLiteral("ERROR --> TEncriptacion.") + texto);
}

QString que(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

// Number of key-material bytes that form the trace key; another value means another key, and trace
// texts made before would no longer decipher.
constexpr int kTamanoTraza = 24;
// Bytes of the second derivation input handed to the library: a shorter input is refused and
// anything beyond is ignored.
constexpr int kTamanoOchenta = 80;

// Tick count of the system in milliseconds, 32 bits, least significant byte first.
std::array<uint8_t, 4> ticks()
{
    const uint32_t t = Clock::current()->tickCount();
    // Shifting the value makes the order independent of the host: a count of 0x01020304 gives the
    // bytes 04 03 02 01.
    return {static_cast<uint8_t>(t), static_cast<uint8_t>(t >> 8), static_cast<uint8_t>(t >> 16),
            static_cast<uint8_t>(t >> 24)};
}

// Interno leaves the switch and shares the general text at the end. Without a default branch,
// compilers can warn when a new reason is added to the enumeration.
const char* motivoTexto(vqdes20::ECifrado::Motivo m)
{
    switch (m) {
    case vqdes20::ECifrado::Motivo::NoCifrado:
        return "not a cipher text";
    case vqdes20::ECifrado::Motivo::Alterado:
        return "the cipher text is corrupt or was made with other keys";
    case vqdes20::ECifrado::Motivo::Clave:
        return "unusable key";
    case vqdes20::ECifrado::Motivo::Interno:
        break;
    }
    return "cipher failure";
}

int digitoHex(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

// Reads exactly three digits, 0 to 999, so the caller must make sure that desde + 3 does not pass
// the end of the text. After a false result valor may hold part of a number. For 068 it runs
// through 0, 6 and 68.
bool grupoDecimal(const QString& t, qsizetype desde, int& valor)
{
    valor = 0;
    for (qsizetype i = desde; i < desde + 3; ++i) {
        const char16_t u = t.at(i).unicode();
        if (u < '0' || u > '9')
            return false;
        valor = valor * 10 + (u - '0');
    }
    return true;
}

// Bytes as text: UTF-8 when they are valid UTF-8, else one character per byte.
QString textoDeBytes(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode does its work when the result is turned into a QString, so hasError means something
    // only after this line.
    QString t = utf8.decode(bytes);
    if (!utf8.hasError())
        return t;
    return QString::fromLatin1(bytes);
}

// Readers use only this pointer and take no lock. gPropietario keeps the object behind it alive,
// and the mutex puts replacements one after the other.
std::atomic<TEncriptacion*> gInstancia{nullptr};
std::mutex gMutexInstancia;
TEncriptacionPtr gPropietario;

} // namespace

// A key text that is wiped when it goes.
class TEncriptacion::ClaveTexto {
public:
    ClaveTexto() = default;
    // Each byte becomes the character with the same number, 0 to 255, so claveBBDD can get the
    // bytes back without loss. The loop fills every position, which the uninitialized buffer
    // needs.
    ClaveTexto(const uint8_t* bytes, size_t n) : texto_(static_cast<qsizetype>(n), Qt::Uninitialized)
    {
        for (size_t i = 0; i < n; ++i)
            texto_[static_cast<qsizetype>(i)] = QChar(char16_t(bytes[i]));
    }
    // Moving leaves the source empty, so its destructor has nothing to wipe and the key stays in
    // one buffer. Copying is ruled out for the same reason.
    ClaveTexto(ClaveTexto&& o) noexcept : texto_(std::move(o.texto_)) {}
    ClaveTexto(const ClaveTexto&) = delete;
    ClaveTexto& operator=(const ClaveTexto&) = delete;
    ~ClaveTexto()
    {
        // When another QString shares the buffer, data() would first make a private copy and the
        // wipe would hit only that copy, so a shared buffer is left alone.
        if (!texto_.isEmpty() && !texto_.isDetached())
            return;
        if (!texto_.isEmpty())
            OPENSSL_cleanse(texto_.data(), static_cast<size_t>(texto_.size()) * sizeof(QChar));
    }
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

TEncriptacion::TEncriptacion(const TClavesInstalacion& claves)
    : material_(claves.material), tablaCFG_(claves.tablaCFG), comunicacion_(claves.comunicacion),
      pin_(claves.pinBluetooth)
{
    // Checked here as well as in leer, because keys can also come straight from generar or from a
    // caller.
    for (uint16_t e : tablaCFG_)
        if (e > 767)
            throw EKorvex("settings-cipher table entry above 767");
    for (const auto& [selector, tabla] : comunicacion_) {
        // encriptarComunicacion takes the position modulo the table length, so an empty table
        // would mean a division by zero.
        if (tabla.isEmpty())
            throw EKorvex(QStringLiteral("empty communication table %1").arg(selector));
        for (char b : tabla)
            if (static_cast<uint8_t>(b) > 15)
                throw EKorvex(QStringLiteral("communication table %1 holds a byte above 15").arg(selector));
    }
}

TEncriptacion::~TEncriptacion()
{
    OPENSSL_cleanse(material_.data(), material_.size());
    OPENSSL_cleanse(textoBBDD_.data(), textoBBDD_.size());
}

std::shared_ptr<TEncriptacion> TEncriptacion::crear(const QString& rutaInstalacion)
{
    TClavesInstalacion claves = TFicheroClaves::leer(TFicheroClaves::rutaEnInstalacion(rutaInstalacion));
    auto instancia = std::make_shared<TEncriptacion>(claves);
    // The new object has its own copy of the material by now, so the one read from the file is
    // wiped.
    OPENSSL_cleanse(claves.material.data(), claves.material.size());
    return instancia;
}

void TEncriptacion::setFiltroTerminos(FiltroTerminos filtro)
{
    // An empty function is stored as a null pointer, which filtrar takes as no filter.
    auto nuevo = filtro ? std::make_shared<const FiltroTerminos>(std::move(filtro)) : nullptr;
    std::lock_guard lock(mutexFiltro_);
    filtro_ = std::move(nuevo);
}

QString TEncriptacion::filtrar(const QString& texto) const
{
    std::shared_ptr<const FiltroTerminos> f;
    {
        std::lock_guard lock(mutexFiltro_);
        // Only the pointer is copied under the lock. The filter then runs without it, so a slow
        // filter holds up nobody, and one replaced meanwhile lives on until this call ends.
        f = filtro_;
    }
    return f ? (*f)(texto) : texto;
}

// Position i of the 32 bytes: entry i of the key material combined with entry 63 - i.
std::array<uint8_t, 32> TEncriptacion::getA1() const
{
    std::array<uint8_t, 32> a1{};
    // Position 0 combines entries 0 and 63, position 31 entries 31 and 32, so each of the 64
    // entries is used once.
    for (size_t i = 0; i < a1.size(); ++i)
        a1[i] = material_[i] ^ material_[63 - i];
    return a1;
}

TEncriptacion::ClaveTexto TEncriptacion::claveDerivada() const
{
    // The ticks are read once and given to both library calls below; a second reading could differ
    // and the two steps would no longer belong together.
    const std::array<uint8_t, 4> n1 = ticks();
    std::array<uint8_t, 32> a1 = getA1();
    std::array<uint8_t, zovo::kTamanoSalida> intermedio{};
    uint16_t nIntermedio = 0;
    AccesoDLL::a(n1.data(), 4, intermedio.data(), &nIntermedio, a1.data(), 32);
    OPENSSL_cleanse(a1.data(), a1.size());
    std::array<uint8_t, zovo::kTamanoSalida> clave{};
    uint16_t nClave = 0;
    AccesoDLL::b(n1.data(), 4, intermedio.data(), nIntermedio, clave.data(), &nClave);
    OPENSSL_cleanse(intermedio.data(), intermedio.size());
    ClaveTexto t(clave.data(), nClave);
    // The raw buffers are wiped before the length is tested, so the failure path leaves no key
    // bytes in them either.
    OPENSSL_cleanse(clave.data(), clave.size());
    if (nClave == 0)
        throw EKorvex("key derivation failed");
    return t;
}

// Derives a key from input supplied by the caller and not from this installation's material. Only
// the first 4 bytes of n1 and the first 80 of m count; shorter input raises, since the library
// would read past its end.
TEncriptacion::ClaveTexto TEncriptacion::claveDerivada(const QByteArray& n1, const QByteArray& m) const
{
    if (n1.size() < 4 || m.size() < kTamanoOchenta)
        throw EKorvex("derivation input too short");
    std::array<uint8_t, zovo::kTamanoSalida> clave{};
    uint16_t nClave = 0;
    AccesoDLL::b(reinterpret_cast<const uint8_t*>(n1.constData()), 4,
                 reinterpret_cast<const uint8_t*>(m.constData()), kTamanoOchenta, clave.data(), &nClave);
    ClaveTexto t(clave.data(), nClave);
    OPENSSL_cleanse(clave.data(), clave.size());
    if (nClave == 0)
        throw EKorvex("key derivation failed");
    return t;
}

const vqdes20::ClaveTextos& TEncriptacion::claveBBDD() const
{
    // Fast path without a lock: the acquire pairs with the release store below, so whoever sees
    // the pointer also sees the finished key and textoBBDD_.
    if (const vqdes20::ClaveTextos* k = claveBBDD_.load(std::memory_order_acquire))
        return *k;
    std::lock_guard lock(mutexClaves_);
    // Another thread may have set up the key while this one waited. The mutex already orders the
    // memory, so a relaxed load is enough.
    if (const vqdes20::ClaveTextos* k = claveBBDD_.load(std::memory_order_relaxed))
        return *k;
    const ClaveTexto t = claveDerivada();
    auto k = std::make_unique<vqdes20::ClaveTextos>(t.texto());
    const QString& texto = t.texto();
    // Tested before anything is stored: a key text that is too long raises and leaves the key
    // unset, so the next call tries again.
    if (static_cast<size_t>(texto.size()) > textoBBDD_.size())
        throw EKorvex("key derivation failed");
    for (qsizetype i = 0; i < texto.size(); ++i)
        textoBBDD_[static_cast<size_t>(i)] = static_cast<uint8_t>(texto.at(i).unicode());
    nTextoBBDD_ = static_cast<size_t>(texto.size());
    propiaBBDD_ = std::move(k);
    // Must stay the last step, because from here on other threads use the key, its text and its
    // length without the lock.
    claveBBDD_.store(propiaBBDD_.get(), std::memory_order_release);
    return *propiaBBDD_;
}

// The trace key: the first bytes of the key material, without the key-derivation library.
const vqdes20::ClaveTextos& TEncriptacion::claveRT() const
{
    if (const vqdes20::ClaveTextos* k = claveRT_.load(std::memory_order_acquire))
        return *k;
    std::lock_guard lock(mutexClaves_);
    if (const vqdes20::ClaveTextos* k = claveRT_.load(std::memory_order_relaxed))
        return *k;
    // Same locking pattern as claveBBDD, but the key comes directly from the material, so no
    // derivation can fail here.
    const ClaveTexto t(material_.data(), kTamanoTraza);
    propiaRT_ = std::make_unique<vqdes20::ClaveTextos>(t.texto());
    claveRT_.store(propiaRT_.get(), std::memory_order_release);
    return *propiaRT_;
}

TEncriptacion::ClaveTexto TEncriptacion::claveGuardada() const
{
    // Called for its effect: it makes sure textoBBDD_ and nTextoBBDD_ are filled before they are
    // read.
    claveBBDD();
    return ClaveTexto(textoBBDD_.data(), nTextoBBDD_);
}

bool TEncriptacion::esClaveBBDD(const ClaveTexto& clave) const
{
    claveBBDD();
    const QString& t = clave.texto();
    if (static_cast<size_t>(t.size()) != nTextoBBDD_)
        return false;
    // Differences are collected over the whole length and not ended at the first one, so the time
    // taken does not show where the keys part. The shift catches characters above 255: 0x0141
    // against 0x41 leaves zero in the low byte, but 1 after the shift.
    uint8_t diferencia = 0;
    for (qsizetype i = 0; i < t.size(); ++i)
        diferencia |= static_cast<uint8_t>(t.at(i).unicode() ^ textoBBDD_[static_cast<size_t>(i)]) |
                      static_cast<uint8_t>(t.at(i).unicode() >> 8);
    return diferencia == 0;
}

// Gives out a derivation input: the four tick bytes through m and the block computed with them as
// the result. On failure the result is empty and m stays as it was.
QByteArray TEncriptacion::getOchenta(QByteArray& m) const
{
    try {
        const std::array<uint8_t, 4> n1 = ticks();
        std::array<uint8_t, 32> a1 = getA1();
        QByteArray salida(zovo::kTamanoSalida, '\0');
        uint16_t n = 0;
        AccesoDLL::a(n1.data(), 4, reinterpret_cast<uint8_t*>(salida.data()), &n, a1.data(), 32);
        OPENSSL_cleanse(a1.data(), a1.size());
        if (n == 0) {
            aviso(QStringLiteral("getOchenta: key derivation failed"));
            return QByteArray();
        }
        m = QByteArray(reinterpret_cast<const char*>(n1.data()), 4);
        return salida;
    } catch (const std::exception& e) {
        aviso(QStringLiteral("getOchenta: ") + que(e));
        return QByteArray();
    }
}

// Only the cipher's own exception is handled here; a failed key setup happens before the call and
// is caught by the callers. The log line is the only sign that the returned text was not
// enciphered.
template <class Clave>
QString TEncriptacion::cifrarConClave(const QString& valor, const Clave& clave, const char* operacion) const
{
    try {
        return AccesoDLL::es(valor, clave);
    } catch (const vqdes20::ECifrado& e) {
        aviso(QStringLiteral("%1: enciphering failed (%2); the value is kept as given")
                  .arg(QLatin1String(operacion), QLatin1String(motivoTexto(e.motivo()))));
    }
    return valor;
}

namespace {

void avisoNoDescifra(const char* operacion, const QString& valor, const vqdes20::ECifrado& e)
{
    // A text that was never enciphered is an ordinary case and is not logged. For the other
    // reasons the log gets the length of the value, not its content.
    if (e.motivo() != vqdes20::ECifrado::Motivo::NoCifrado)
        aviso(QStringLiteral("%1: a value of %2 characters does not decipher (%3); it is kept as stored")
                  .arg(QLatin1String(operacion))
                  .arg(valor.size())
                  .arg(QLatin1String(motivoTexto(e.motivo()))));
}

} // namespace

template <class Clave>
QString TEncriptacion::descifrarConClave(const QString& valor, const Clave& clave, bool filtro,
                                         const char* operacion) const
{
    try {
        const QString plano = AccesoDLL::ds(valor, clave);
        // The filter sees only deciphered text; a value that comes back as stored does not pass
        // through it.
        return filtro ? filtrar(plano) : plano;
    } catch (const vqdes20::ECifrado& e) {
        avisoNoDescifra(operacion, valor, e);
    }
    return valor;
}

QString TEncriptacion::encriptarBBDD(const QString& valorDesencriptado) const
{
    try {
        // The key is fetched inside the try block, so a failed derivation is logged as well and
        // the text comes back as given.
        return cifrarConClave(valorDesencriptado, claveBBDD(), "encriptarBBDD");
    } catch (const std::exception& e) {
        aviso(QStringLiteral("encriptarBBDD: ") + que(e));
        return valorDesencriptado;
    }
}

QString TEncriptacion::desencriptarBBDD(const QString& valorEncriptado, bool filtro) const
{
    // Once the key is set up, the cache is asked first: a text it holds had the cipher-text form when it
    // went in, so its form need not be checked again.
    const vqdes20::ClaveTextos* puesta = claveBBDD_.load(std::memory_order_acquire);
    QString plano;
    // The key's id is part of the lookup, which ties an entry to the key it was deciphered with.
    // The cache holds texts before filtering, so a changed filter takes effect on cached texts
    // too.
    if (puesta && cacheBBDD_.buscar(puesta->id(), valorEncriptado, plano))
        return filtro ? filtrar(plano) : plano;
    return desencriptarNoHallado(valorEncriptado, filtro, puesta != nullptr);
}

QString TEncriptacion::desencriptarNoHallado(const QString& valorEncriptado, bool filtro, bool preguntado) const
{
    // A value without the cipher-text form is returned as it came, without a key or the cache.
    if (!vqdes20::formaCifrada(valorEncriptado))
        return valorEncriptado;
    try {
        const vqdes20::ClaveTextos& clave = claveBBDD();
        QString plano;
        // Asked already unless the key was set up just now.
        if (preguntado || !cacheBBDD_.buscar(clave.id(), valorEncriptado, plano)) {
            try {
                plano = AccesoDLL::ds(valorEncriptado, clave);
            } catch (const vqdes20::ECifrado& e) {
                avisoNoDescifra("desencriptarBBDD", valorEncriptado, e);
                return valorEncriptado; // a text that does not authenticate is never kept
            }
            cacheBBDD_.guardar(clave.id(), valorEncriptado, plano);
        }
        return filtro ? filtrar(plano) : plano;
    } catch (const std::exception& e) {
        aviso(QStringLiteral("desencriptarBBDD: ") + que(e));
        return valorEncriptado;
    }
}

// Replaces the texts in place, in groups of at most TCacheTextos::kLote; the last group takes the
// rest, and n = 0 does nothing. With no key at the start, each text goes through
// desencriptarNoHallado, which sets the key up and asks the cache itself.
void TEncriptacion::desencriptarBBDDVarios(QString* textos, size_t n, bool filtro) const
{
    const vqdes20::ClaveTextos* puesta = claveBBDD_.load(std::memory_order_acquire);
    for (size_t base = 0; base < n; base += TCacheTextos::kLote) {
        const size_t m = std::min(TCacheTextos::kLote, n - base);
        QString* const t = textos + base;
        QString planos[TCacheTextos::kLote];
        bool hallados[TCacheTextos::kLote] = {};
        if (puesta)
            cacheBBDD_.buscarVarios(puesta->id(), t, m, planos, hallados);
        for (size_t i = 0; i < m; ++i)
            t[i] = hallados[i] ? (filtro ? filtrar(planos[i]) : std::move(planos[i]))
                               : desencriptarNoHallado(t[i], filtro, puesta != nullptr);
    }
}

QString TEncriptacion::encriptarBBDD(const QString& valorDesencriptado, const QByteArray& n1,
                                     const QByteArray& m) const
{
    try {
        const ClaveTexto clave = claveDerivada(n1, m);
        // If the input leads to the installation's own key, the prepared one is used; otherwise
        // the key text just derived goes to the library.
        if (esClaveBBDD(clave))
            return cifrarConClave(valorDesencriptado, claveBBDD(), "encriptarBBDD");
        return cifrarConClave(valorDesencriptado, clave.texto(), "encriptarBBDD");
    } catch (const std::exception& e) {
        aviso(QStringLiteral("encriptarBBDD: ") + que(e));
        return valorDesencriptado;
    }
}

QString TEncriptacion::desencriptarBBDD(const QString& valorEncriptado, bool filtro, const QByteArray& n1,
                                        const QByteArray& m) const
{
    // Tested first, so a plain value costs no key derivation.
    if (!vqdes20::formaCifrada(valorEncriptado))
        return valorEncriptado;
    try {
        const ClaveTexto clave = claveDerivada(n1, m);
        // Derivation input of this installation gives its own key: the cached way.
        if (esClaveBBDD(clave))
            return desencriptarBBDD(valorEncriptado, filtro);
        return descifrarConClave(valorEncriptado, clave.texto(), filtro, "desencriptarBBDD");
    } catch (const std::exception& e) {
        aviso(QStringLiteral("desencriptarBBDD: ") + que(e));
        return valorEncriptado;
    }
}

QString TEncriptacion::encriptarRT(const QString& valorDesencriptado) const
{
    try {
        // claveRT is called within the try block, so a failure to set up the key also ends in the
        // log and the unchanged text.
        return AccesoDLL::es2(valorDesencriptado, claveRT());
    } catch (const vqdes20::ECifrado& e) {
        aviso(QStringLiteral("encriptarRT: enciphering failed (%1)")
                  .arg(QLatin1String(motivoTexto(e.motivo()))));
    } catch (const std::exception& e) {
        aviso(QStringLiteral("encriptarRT: ") + que(e));
    }
    return valorDesencriptado;
}

QString TEncriptacion::desencriptarRT(const QString& valorEncriptado) const
{
    if (!vqdes20::formaCifrada(valorEncriptado))
        return valorEncriptado;
    try {
        return descifrarConClave(valorEncriptado, claveRT(), false, "desencriptarRT");
    } catch (const std::exception& e) {
        aviso(QStringLiteral("desencriptarRT: ") + que(e));
        return valorEncriptado;
    }
}

// Works on the UTF-8 bytes: each is combined by xor with one of ten table entries in turn and
// written as three decimal digits. Byte 65 with entry 700 gives 765; with entry 5 it gives 68,
// written 068. The padding matters because desencriptarCFG cuts the text into groups of three.
QString TEncriptacion::encriptarCFG(const QString& valorDesencriptado) const
{
    const QByteArray bytes = valorDesencriptado.toUtf8();
    QString salida;
    salida.reserve(bytes.size() * 3);
    for (qsizetype p = 0; p < bytes.size(); ++p) {
        const int v = static_cast<uint8_t>(bytes.at(p)) ^ tablaCFG_[static_cast<size_t>(p % 10)];
        salida += QStringLiteral("%1").arg(v, 3, 10, QLatin1Char('0'));
    }
    return salida;
}

QString TEncriptacion::desencriptarCFG(const QString& valorEncriptado, bool filtro) const
{
    QByteArray bytes;
    // One or two characters left over after the last full group are not read; encriptacionCFG is
    // the call that refuses such a length.
    const qsizetype grupos = valorEncriptado.size() / 3;
    bytes.reserve(grupos);
    for (qsizetype g = 0; g < grupos; ++g) {
        int v = 0;
        // A group that is not three digits means the value was not enciphered, so it is returned
        // whole and unfiltered.
        if (!grupoDecimal(valorEncriptado, g * 3, v))
            return valorEncriptado;
        // The same xor undoes the cipher, 765 with entry 700 giving 65 again; the mask keeps the
        // result within a byte for groups up to 999.
        bytes += static_cast<char>((v ^ tablaCFG_[static_cast<size_t>(g % 10)]) & 0xFF);
    }
    const QString texto = textoDeBytes(bytes);
    return filtro ? filtrar(texto) : texto;
}

// Tests the form alone: a plain number such as 123456 passes, and so does an empty text.
bool TEncriptacion::encriptacionCFG(const QString& valorEncriptado) const
{
    if (valorEncriptado.size() % 3 != 0)
        return false;
    int v = 0;
    for (qsizetype g = 0; g < valorEncriptado.size(); g += 3)
        if (!grupoDecimal(valorEncriptado, g, v))
            return false;
    return true;
}

std::optional<QByteArray> TEncriptacion::desencriptarArchivo(const QString& fileName) const
{
    // Tested before the library gets the name, so something other than a regular file is not
    // opened.
    if (const QString tipo = tipoNoRegular(fileName); !tipo.isEmpty()) {
        aviso(QStringLiteral("desencriptarArchivo: %1; not opened").arg(motivoNoRegular(fileName, tipo)));
        return std::nullopt;
    }
    try {
        QString error;
        // The temporary key text lives until the end of this statement, so the reference passed
        // stays valid during the call and the text is wiped right after it.
        auto r = AccesoDLL::dt(fileName, claveGuardada().texto(), &error);
        if (!r)
            aviso(QStringLiteral("desencriptarArchivo: %1: %2").arg(fileName, error));
        return r;
    } catch (const std::exception& e) {
        aviso(QStringLiteral("desencriptarArchivo: %1: %2").arg(fileName, que(e)));
        return std::nullopt;
    }
}

int32_t TEncriptacion::encriptarArchivo(const QByteArray& origen, const QString& destino) const
{
    try {
        const int32_t r = AccesoDLL::ettf(origen, destino, claveGuardada().texto());
        // -1 stands for failure, whether the library returned it or an exception led to the
        // handler below; other results pass through unchanged.
        if (r == -1)
            aviso(QStringLiteral("encriptarArchivo: cannot write %1").arg(destino));
        return r;
    } catch (const std::exception& e) {
        aviso(QStringLiteral("encriptarArchivo: %1: %2").arg(destino, que(e)));
        return -1;
    }
}

std::optional<QByteArray> TEncriptacion::desencriptarStream(const QByteArray&) const
{
    return std::nullopt;
}

std::optional<QByteArray> TEncriptacion::encriptarStream(const QByteArray&) const
{
    return std::nullopt;
}

QString TEncriptacion::encriptarComunicacion(const QString& valorDesencriptado, int32_t com) const
{
    const auto it = comunicacion_.find(com);
    // An unknown selector raises instead of returning the text unchanged, so the caller cannot
    // send it by mistake as if enciphered.
    if (it == comunicacion_.end())
        throw EKorvex(QStringLiteral("no communication table for selector %1").arg(com));
    const QByteArray& tabla = it->second;
    QString salida;
    salida.reserve(valorDesencriptado.size());
    for (qsizetype i = 0; i < valorDesencriptado.size(); ++i) {
        const int d = digitoHex(valorDesencriptado.at(i));
        if (d < 0)
            throw EKorvex(QStringLiteral("'%1' is not a valid integer value").arg(valorDesencriptado.at(i)));
        // The table repeats when the text is longer: with 19 bytes, character 19 uses byte 0
        // again. Both operands are below 16, so the result is one digit, A with 6 giving C.
        // Applying the call twice returns the original in upper case.
        const int v = d ^ static_cast<uint8_t>(tabla.at(i % tabla.size()));
        salida += QString::number(v, 16).toUpper();
    }
    return salida;
}

// The reference does not keep the object alive, so the instance must not be replaced while a
// caller is still using it.
TEncriptacion& encriptacion()
{
    TEncriptacion* p = gInstancia.load(std::memory_order_acquire);
    if (!p)
        throw EKorvex("the cipher front end has not been started");
    return *p;
}

bool hayEncriptacion()
{
    return gInstancia.load(std::memory_order_acquire) != nullptr;
}

void establecerEncriptacion(TEncriptacionPtr instancia)
{
    std::lock_guard lock(gMutexInstancia);
    // The pointer is switched before the previous owner is let go; in the other order readers
    // could pick up an object already destroyed. Setting an empty instance makes hayEncriptacion
    // false again.
    gInstancia.store(instancia.get(), std::memory_order_release);
    gPropietario = std::move(instancia);
}

} // namespace korvex
