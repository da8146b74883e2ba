/*
 * Stores the program's settings in an INI file whose section names, key names and values are
 * enciphered, and reads them back as text, integers, booleans or reals. The setting methods name a
 * value by section and number, and the typed helpers carry it to leerAlmacenado or escribirTexto.
 * Two lists stand in front of the file: retenidas_ holds writes made between retenerEscrituras and
 * confirmarEscrituras or descartarEscrituras, and memoria_ holds values the file did not accept.
 * Readers differ on a bad value: some throw, some return a fallback, and the "ConRespaldo" ones
 * also store that fallback.
 */
#include "foundation/settings/GestionCFG.h"

#include "foundation/utils/Unit_Utils.h"

#include "foundation/types/EKorvex.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/template/gXML.h"

#include <QFileInfo>
#include <QLocale>

#include <charconv>
#include <cmath>
#include <mutex>
#include <optional>

namespace korvex {

namespace {

using Clave = TGestionCFG::Clave;
using Cifra = TGestionCFG::Cifra;

// The three helpers below choose the value's cipher only; section and key names use the CFG cipher
// in all cases.
constexpr Clave cfg(int32_t seccion, int32_t numero)
{
    return {seccion, numero, Cifra::CFG};
}
constexpr Clave bbdd(int32_t seccion, int32_t numero)
{
    return {seccion, numero, Cifra::BBDD};
}
// Written with the BBDD cipher but readable in both forms, because leerTexto tests the stored text
// first. A value in the CFG form changes to the BBDD form at its next write.
constexpr Clave dosFormas(int32_t seccion, int32_t numero)
{
    return {seccion, numero, Cifra::DosFormas};
}

// leer_GruposUnidad relies on this number having two digits when it cuts the prefix "CFG_S12." off
// the key names.
constexpr int32_t kSeccionGrupos = 12;

// A whole number as the platform's integer conversion reads it: blanks before it, a sign, decimal or
// hexadecimal ("$" or "0x") digits, nothing after them; out of range is no number.
std::optional<int32_t> aEntero(const QString& texto)
{
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n && (texto[i] == u' ' || texto[i] == u'\t'))
        ++i;
    bool negativo = false;
    if (i < n && (texto[i] == u'+' || texto[i] == u'-')) {
        negativo = texto[i] == u'-';
        ++i;
    }
    // The base prefix is looked for after the sign, so "-$10" is read as -16.
    int base = 10;
    if (i < n && texto[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && texto[i] == u'0' && (texto[i + 1] == u'x' || texto[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Nothing is left to convert for "", "-", "$" or "0x", so these are no number instead of 0.
    if (i >= n)
        return std::nullopt;
    // Decimal text may go one further on the negative side: "-2147483648" is accepted and
    // "2147483648" is not. Hexadecimal text may use all 32 bits.
    const uint64_t limite = base == 16 ? 0xFFFFFFFFULL : (negativo ? 2147483648ULL : 2147483647ULL);
    uint64_t valor = 0;
    for (; i < n; ++i) {
        const char16_t c = texto[i].unicode();
        int digito = -1;
        if (c >= u'0' && c <= u'9')
            digito = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digito = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digito = c - u'A' + 10;
        // A blank after the digits ends here too, so "12 " is refused although leading blanks are
        // skipped.
        if (digito < 0)
            return std::nullopt;
        // Testing the limit after each digit keeps the 64-bit value from overflowing however long
        // the text is, since at most 0xFFFFFFFF enters the next multiplication.
        valor = valor * uint64_t(base) + uint64_t(digito);
        if (valor > limite)
            return std::nullopt;
    }
    // Hexadecimal digits are taken as a 32-bit pattern: "$7FFFFFFF" gives 2147483647 and
    // "$FFFFFFFF" gives -1. The sign is applied in unsigned arithmetic because negating the
    // pattern $80000000 as int32_t would overflow.
    if (base == 16) {
        const int32_t bits = static_cast<int32_t>(static_cast<uint32_t>(valor));
        return negativo ? static_cast<int32_t>(0u - static_cast<uint32_t>(bits)) : bits;
    }
    // The sign is applied in 64 bits, as 2147483648 fits int32_t only once it is negative.
    return static_cast<int32_t>(negativo ? -static_cast<int64_t>(valor) : static_cast<int64_t>(valor));
}

// The value of the text's leading digits (with a sign before them); 0 when there are none or they do
// not fit.
int32_t aEnteroLaxo(const QString& texto)
{
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n && (texto[i] == u' ' || texto[i] == u'\t'))
        ++i;
    bool negativo = false;
    if (i < n && (texto[i] == u'+' || texto[i] == u'-')) {
        negativo = texto[i] == u'-';
        ++i;
    }
    int64_t valor = 0;
    // Stops at the first character that is no digit instead of refusing the text: "12abc" gives
    // 12, "abc" gives 0, and "0x10" gives 0 because hexadecimal is not known here.
    for (; i < n && texto[i] >= u'0' && texto[i] <= u'9'; ++i) {
        valor = valor * 10 + (texto[i].unicode() - u'0');
        // 2147483648 itself passes because it is valid after a minus sign; the test after the loop
        // turns it into 0 when there was none.
        if (valor > 2147483648LL)
            return 0;
    }
    if (negativo)
        valor = -valor;
    if (valor > INT32_MAX)
        return 0;
    return static_cast<int32_t>(valor);
}

QLocale localeNumeros()
{
    QLocale locale;
    // With group separators rejected, "1,234" is no number in a locale that groups with commas;
    // otherwise it would be read as 1234.
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator |
                            QLocale::RejectGroupSeparator);
    return locale;
}

// A floating-point number in the user's locale; infinities and NaN are no number.
std::optional<double> aReal(const QString& texto)
{
    bool ok = false;
    const double valor = localeNumeros().toDouble(texto.trimmed(), &ok);
    if (!ok || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}

// True or false from a number (0 is false) or from the words "True" and "False" in any case.
std::optional<bool> aBooleano(const QString& texto)
{
    // Numbers are tried first, so the "-1" and "0" written by textoBooleano come back as true and
    // false. An empty text is neither number nor word and gives no value, which sends
    // leerBooleanoConRespaldo to its fallback.
    if (const std::optional<double> numero = aReal(texto))
        return *numero != 0;
    if (texto.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (texto.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

// Protects the pointer below, not the settings object it points to.
std::mutex g_mutexGestion;
TGestionCFGPtr g_gestion;

// Adapts TEncriptacion to the cipher interface used by TGestionCFG, passing false as the second
// argument of both decipher calls. It shares ownership of the instance it is given, so that
// instance lives at least as long as the adapter.
class CifradoFrontal : public ICifradoCFG {
public:
    explicit CifradoFrontal(std::shared_ptr<TEncriptacion> instancia) : instancia_(std::move(instancia)) {}

    QString encriptarCFG(const QString& valor) const override { return frontal().encriptarCFG(valor); }
    QString desencriptarCFG(const QString& valor) const override
    {
        return frontal().desencriptarCFG(valor, false);
    }
    bool encriptacionCFG(const QString& valor) const override { return frontal().encriptacionCFG(valor); }
    QString encriptarBBDD(const QString& valor) const override { return frontal().encriptarBBDD(valor); }
    QString desencriptarBBDD(const QString& valor) const override
    {
        return frontal().desencriptarBBDD(valor, false);
    }

private:
    // Without an instance of its own, the shared one is looked up again at each call and not
    // remembered.
    const TEncriptacion& frontal() const { return instancia_ ? *instancia_ : encriptacion(); }

    std::shared_ptr<TEncriptacion> instancia_;
};

} // namespace

ICifradoCFGPtr cifradoCFG(std::shared_ptr<TEncriptacion> instancia)
{
    return std::make_shared<CifradoFrontal>(std::move(instancia));
}

TGestionCFG::TGestionCFG(const QString& pathCFG, const QString& nombreCFG, bool guardarGrupo18EnCFG,
                         ICifradoCFGPtr cifrado)
    : pathCFG_(pathCFG), nombreCFG_(nombreCFG), cifrado_(cifrado ? std::move(cifrado) : cifradoCFG())
{
    // The result is not examined: with a missing or unreadable file the object still comes into
    // being, and the first access through fichero() throws.
    abrirCFG();
    idUnidad18_ = 0;
    guardarGrupo18EnCFG_ = guardarGrupo18EnCFG;
}

// Answers 1 when the file was opened, -2 when there is no such file and -1 when opening it threw.
// A failure leaves ficheroCFG_ as it was. Path and name are joined without a separator, so
// pathCFG_ has to end in one.
int32_t TGestionCFG::abrirCFG()
{
    const QString nombre = pathCFG_ + nombreCFG_;
    if (!QFileInfo(nombre).isFile())
        return -2;
    try {
        ficheroCFG_ = std::make_shared<IniFile>(nombre);
    } catch (const std::exception&) {
        return -1;
    }
    return 1;
}

void TGestionCFG::setFuenteConfiguracionUnidades(std::function<int32_t()> fuente)
{
    // While a source is set, leer_SistemaUnidadesMedidas takes its fallback from it and does not
    // touch the template; an empty function brings the template back.
    fuenteConfiguracionUnidades_ = std::move(fuente);
}

QString TGestionCFG::textoBooleano(bool valor)
{
    // "-1" stands for true, and aBooleano accepts every nonzero number as true.
    return valor ? QStringLiteral("-1") : QStringLiteral("0");
}

IniFile& TGestionCFG::fichero() const
{
    // Reads and writes come through here, so a file that never opened shows up as an exception and
    // not as a null pointer.
    if (!ficheroCFG_)
        throw EKorvex(QStringLiteral("The settings file %1 is not open").arg(pathCFG_ + nombreCFG_));
    return *ficheroCFG_;
}

QString TGestionCFG::seccionCifrada(const Clave& clave) const
{
    // Entries are found by enciphering the plain name again, so the cipher has to give the same
    // text for the same name each time.
    return cifrado_->encriptarCFG(QStringLiteral("CFG_S%1").arg(clave.seccion));
}

QString TGestionCFG::claveCifrada(const Clave& clave) const
{
    // Setting 21 of section 9, for example, has the plain key name "CFG_S9.21" before it is
    // enciphered; the section number is repeated in the key.
    return cifrado_->encriptarCFG(QStringLiteral("CFG_S%1.%2").arg(clave.seccion).arg(clave.numero));
}

// Finds the newest waiting entry of a key: held writes come before values kept in memory, and each
// list is searched from its end. Null means that the file decides. The pointer goes into a vector,
// so it must be used before either list changes.
const TGestionCFG::Pendiente* TGestionCFG::pendiente(const QString& seccion, const QString& clave) const
{
    for (const std::vector<Pendiente>* lista : {&retenidas_, &memoria_})
        for (auto it = lista->rbegin(); it != lista->rend(); ++it)
            if (it->seccion == seccion && it->clave == clave)
                return &*it;
    return nullptr;
}

QString TGestionCFG::leerAlmacenado(const Clave& clave) const
{
    // Asked for first, so a read without an open file throws even if a value is waiting in memory.
    IniFile& ini = fichero();
    const QString seccion = seccionCifrada(clave);
    const QString nombre = claveCifrada(clave);
    // A waiting entry hides the file's value; one without a value is a removal and reads as an
    // empty text.
    if (const Pendiente* p = pendiente(seccion, nombre))
        return p->valor.value_or(QString());
    return ini.readString(seccion, nombre);
}

namespace {

QString nombrePlano(int32_t seccion, int32_t numero)
{
    return QStringLiteral("CFG_S%1.%2").arg(seccion).arg(numero);
}

} // namespace

void TGestionCFG::borrarClave(const Clave& clave)
{
    IniFile& ini = fichero();
    const QString seccion = seccionCifrada(clave);
    const QString nombre = claveCifrada(clave);
    if (retener_) {
        // A held removal is an entry without a value, which pendiente and confirmarEscrituras tell
        // apart from a held empty text.
        retenidas_.push_back({seccion, nombre, std::nullopt, nombrePlano(clave.seccion, clave.numero)});
        return;
    }
    // The copy in memory goes only after the file reports the removal; otherwise it stays and
    // keeps answering reads.
    if (ini.deleteKey(seccion, nombre))
        quitar(memoria_, seccion, nombre);
}

void TGestionCFG::escribirTexto(const Clave& clave, const QString& texto)
{
    IniFile& ini = fichero();
    // Cifra::DosFormas shares the BBDD branch. The text is enciphered before it is held, so both
    // lists carry values in the same form as the file.
    const QString valor =
        clave.cifra == Cifra::CFG ? cifrado_->encriptarCFG(texto) : cifrado_->encriptarBBDD(texto);
    const QString seccion = seccionCifrada(clave);
    const QString nombre = claveCifrada(clave);
    // While writes are held nothing reaches the file, and a write error can appear only in
    // confirmarEscrituras.
    if (retener_) {
        retenidas_.push_back({seccion, nombre, valor, nombrePlano(clave.seccion, clave.numero)});
        return;
    }
    if (!ini.writeString(seccion, nombre, valor))
        throw EKorvex(ini.errorString());
    // Once the file has the new value, an older copy in memory must go, or pendiente would go on
    // returning it.
    quitar(memoria_, seccion, nombre);
}

void TGestionCFG::guardarRespaldo(const Clave& clave, const QString& texto)
{
    // Without a file there is nothing to keep a value for: the write's error reaches the caller.
    if (!ficheroCFG_) {
        escribirTexto(clave, texto);
        return;
    }
    try {
        escribirTexto(clave, texto);
        return;
    } catch (const std::exception& e) {
        // The value is enciphered again and kept in memory_, so later reads in this session find
        // the fallback there and don't repeat the failing write.
        const QString valor =
            clave.cifra == Cifra::CFG ? cifrado_->encriptarCFG(texto) : cifrado_->encriptarBBDD(texto);
        memoria_.push_back({seccionCifrada(clave), claveCifrada(clave), valor,
                            nombrePlano(clave.seccion, clave.numero)});
        // Logged once per object, as a file that can't be written would otherwise add a line for
        // each setting read.
        if (!avisoMemoriaDado_) {
            avisoMemoriaDado_ = true;
            escribirLog(QStringLiteral("ATTENTION --> %1; default values are used for this session only")
                            .arg(QString::fromLocal8Bit(e.what())));
        }
    } catch (...) {
    }
}

void TGestionCFG::quitar(std::vector<Pendiente>& lista, const QString& seccion, const QString& clave)
{
    std::erase_if(lista, [&](const Pendiente& p) { return p.seccion == seccion && p.clave == clave; });
}

// Opens a group of writes that is closed by confirmarEscrituras, which stores them together, or by
// descartarEscrituras, which drops them. Reads in between already see the held values through
// pendiente.
void TGestionCFG::retenerEscrituras()
{
    retener_ = true;
}

// Only the held writes are dropped; values in memory_ from earlier failed writes stay in use.
void TGestionCFG::descartarEscrituras()
{
    retener_ = false;
    retenidas_.clear();
}

// Ends the holding and returns an empty text on success, or a message with the file's error and
// the plain names of the settings that were not stored.
QString TGestionCFG::confirmarEscrituras()
{
    retener_ = false;
    std::vector<Pendiente> retenidas;
    // Taking the list over leaves retenidas_ empty, whichever way the method returns.
    retenidas.swap(retenidas_);
    if (retenidas.empty() || !ficheroCFG_)
        return QString();
    // What the file lacks, stored in one replacement of the file: a write-back cut short (a failing
    // write, the program killed) leaves the file wholly as it was or wholly written.
    std::vector<Pendiente> porGuardar;
    std::vector<IniFile::Change> cambios;
    for (const Pendiente& p : retenidas) {
        // A value the file holds already is not written again, nor an absent key removed (a read-only
        // file stays fine with them).
        const bool guardada = ficheroCFG_->valueExists(p.seccion, p.clave);
        if (p.valor ? guardada && ficheroCFG_->readString(p.seccion, p.clave) == *p.valor : !guardada) {
            // The file already agrees with this entry, so a copy in memory left by an earlier
            // failure is no longer needed.
            quitar(memoria_, p.seccion, p.clave);
            continue;
        }
        porGuardar.push_back(p);
        cambios.push_back({p.seccion, p.clave, p.valor});
    }
    if (cambios.empty() || ficheroCFG_->applyChanges(cambios)) {
        // Only after the file has accepted the whole set may the copies in memory go; they would
        // hide the new values.
        for (const Pendiente& p : porGuardar)
            quitar(memoria_, p.seccion, p.clave);
        return QString();
    }
    // Nothing was stored: every value stays in memory in its order.
    QStringList noGuardados;
    for (const Pendiente& p : porGuardar) {
        // Appending at the end in the same order lets pendiente, which searches backwards, meet
        // the newest of these entries first.
        memoria_.push_back(p);
        if (!noGuardados.contains(p.nombre))
            noGuardados << p.nombre;
    }
    // The caller gets this message, so guardarRespaldo need not log its own warning for the same
    // file afterwards.
    avisoMemoriaDado_ = true;
    return QStringLiteral("%1; not stored, used for this session only: %2")
        .arg(ficheroCFG_->errorString(), noGuardados.join(u' '));
}

void TGestionCFG::escribirEntero(const Clave& clave, int32_t valor)
{
    escribirTexto(clave, QString::number(valor));
}

void TGestionCFG::escribirBooleano(const Clave& clave, bool valor)
{
    escribirTexto(clave, textoBooleano(valor));
}

QString TGestionCFG::leerTexto(const Clave& clave) const
{
    const QString almacenado = leerAlmacenado(clave);
    switch (clave.cifra) {
    case Cifra::CFG:
        return cifrado_->desencriptarCFG(almacenado);
    case Cifra::BBDD:
        return cifrado_->desencriptarBBDD(almacenado);
    // The form is recognised from the stored text itself, as the key does not tell which cipher
    // wrote it.
    case Cifra::DosFormas:
        return cifrado_->encriptacionCFG(almacenado) ? cifrado_->desencriptarCFG(almacenado)
                                                     : cifrado_->desencriptarBBDD(almacenado);
    }
    return QString();
}

QString TGestionCFG::leerTextoVacioEnFallo(const Clave& clave) const
{
    // Turns a std::exception into an empty text and writes nothing, so a damaged value stays in
    // the file.
    try {
        return leerTexto(clave);
    } catch (const std::exception&) {
        return QString();
    }
}

QString TGestionCFG::leerTextoConRespaldo(const Clave& clave, const QString& respaldo)
{
    // Only an exception leads to the fallback: a text that deciphers to empty is returned as it
    // is. If no file is open, storing the fallback throws as well and the caller gets that error.
    try {
        return leerTexto(clave);
    } catch (const std::exception&) {
    }
    guardarRespaldo(clave, respaldo);
    return respaldo;
}

int32_t TGestionCFG::leerEntero(const Clave& clave, int32_t respaldo) const
{
    // Falls back on text that is no whole number as well as on a std::exception, and leaves the
    // stored value alone.
    try {
        if (const std::optional<int32_t> valor = aEntero(leerTexto(clave)))
            return *valor;
    } catch (const std::exception&) {
    }
    return respaldo;
}

int32_t TGestionCFG::leerEnteroConRespaldo(const Clave& clave, int32_t respaldo)
{
    // Unlike leerEntero, this read can change the file: the fallback replaces the unusable value,
    // so the next read finds a valid number.
    try {
        if (const std::optional<int32_t> valor = aEntero(leerTexto(clave)))
            return *valor;
    } catch (const std::exception&) {
    }
    guardarRespaldo(clave, QString::number(respaldo));
    return respaldo;
}

int32_t TGestionCFG::leerEnteroLaxo(const Clave& clave) const
{
    // Has no fallback of its own: text without leading digits gives 0, but an error while reading
    // or deciphering reaches the caller.
    return aEnteroLaxo(leerTexto(clave));
}

bool TGestionCFG::leerBooleanoConRespaldo(const Clave& clave, bool respaldo)
{
    // Text that is neither a number nor "True" or "False" is replaced in the file by the fallback,
    // written as "-1" or "0".
    try {
        if (const std::optional<bool> valor = aBooleano(leerTexto(clave)))
            return *valor;
    } catch (const std::exception&) {
    }
    guardarRespaldo(clave, textoBooleano(respaldo));
    return respaldo;
}

double TGestionCFG::leerReal(const Clave& clave) const
{
    // Text that is no number in the user's locale gives 0.0, while a failed read or decipher
    // throws.
    return aReal(leerTexto(clave)).value_or(0.0);
}

// ---- Section 1 ----

void TGestionCFG::escribir_Puerto(const QByteArray& puerto)
{
    // Latin-1 maps each byte to one character and back, so the port's bytes survive the way
    // through QString; leer_Puerto has to use the same encoding.
    escribirTexto(cfg(1, 1), QString::fromLatin1(puerto));
}

QByteArray TGestionCFG::leer_Puerto()
{
    const Clave clave = cfg(1, 1);
    return cifrado_->desencriptarCFG(leerAlmacenado(clave))
        .toLatin1();
}

void TGestionCFG::escribir_Modo(const QString& modo)
{
    escribirTexto(cfg(1, 2), modo);
}

QString TGestionCFG::leer_Modo()
{
    return leerTexto(cfg(1, 2));
}

void TGestionCFG::escribir_PuertoToshiba(int32_t puertoToshiba)
{
    escribirEntero(cfg(1, 3), puertoToshiba);
}

int32_t TGestionCFG::leer_PuertoToshiba()
{
    return leerEntero(cfg(1, 3), 0);
}

void TGestionCFG::escribir_ModoDemo(int32_t estado)
{
    escribirEntero(cfg(1, 4), estado);
}

int32_t TGestionCFG::leer_ModoDemo()
{
    // An unusable value is replaced by 0 in the file as well; leer_PuertoToshiba above returns its
    // 0 without storing it.
    return leerEnteroConRespaldo(cfg(1, 4), 0);
}

// ---- Section 2 ----

void TGestionCFG::escribir_Idioma(int32_t idioma)
{
    escribirEntero(cfg(2, 1), idioma);
}

int32_t TGestionCFG::leer_Idioma()
{
    // -1 tells the caller that no usable language is stored; it is not written to the file.
    return leerEntero(cfg(2, 1), -1);
}

void TGestionCFG::escribir_SubIdioma(int32_t subIdioma)
{
    escribirEntero(cfg(2, 2), subIdioma);
}

int32_t TGestionCFG::leer_SubIdioma()
{
    // Reads leading digits only, and a failure to read or decipher is passed on, unlike in
    // leer_Idioma.
    return leerEnteroLaxo(cfg(2, 2));
}

// ---- Section 3 ----

void TGestionCFG::escribir_PN(const QString& PN)
{
    escribirTexto(cfg(3, 1), PN);
}

QString TGestionCFG::leer_PN()
{
    return leerTexto(cfg(3, 1));
}

void TGestionCFG::escribir_FW(const QString& FW)
{
    escribirTexto(cfg(3, 2), FW);
}

QString TGestionCFG::leer_FW()
{
    return leerTexto(cfg(3, 2));
}

void TGestionCFG::escribir_SN(const QString& SN)
{
    escribirTexto(cfg(3, 3), SN);
}

QString TGestionCFG::leer_SN()
{
    return leerTexto(cfg(3, 3));
}

void TGestionCFG::escribir_NI(const QString& NI)
{
    escribirTexto(cfg(3, 4), NI);
}

QString TGestionCFG::leer_NI()
{
    return leerTexto(cfg(3, 4));
}

void TGestionCFG::escribir_MAC_Dispositivo(const QString& MAC)
{
    escribirTexto(cfg(3, 5), MAC);
}

QString TGestionCFG::leer_MAC_Dispositivo()
{
    return leerTexto(cfg(3, 5));
}

void TGestionCFG::escribir_FWChipBT(const QString& fwChipBT)
{
    escribirTexto(cfg(3, 7), fwChipBT);
}

QString TGestionCFG::leer_FWChipBT()
{
    return leerTexto(cfg(3, 7));
}

void TGestionCFG::escribir_FWARM(const QString& FWARM)
{
    escribirTexto(cfg(3, 8), FWARM);
}

QString TGestionCFG::leer_FWARM()
{
    return leerTexto(cfg(3, 8));
}

void TGestionCFG::escribir_TipoFW(const QString& tipoFW)
{
    escribirTexto(cfg(3, 9), tipoFW);
}

// ---- Section 9 ----

void TGestionCFG::escribir_Ordenacion(const QString& ordenacion)
{
    escribirTexto(cfg(9, 1), ordenacion);
}

QString TGestionCFG::leer_Ordenacion()
{
    return leerTexto(cfg(9, 1));
}

void TGestionCFG::escribir_GeneracionInformes(bool generacionInformes)
{
    escribirBooleano(cfg(9, 2), generacionInformes);
}

bool TGestionCFG::leer_GeneracionInformes()
{
    // Counts as switched on until a usable value says otherwise, and that default is then stored.
    return leerBooleanoConRespaldo(cfg(9, 2), true);
}

void TGestionCFG::escribir_IncluirCliente(int32_t incluirCliente)
{
    escribirEntero(cfg(9, 3), incluirCliente);
}

int32_t TGestionCFG::leer_IncluirCliente()
{
    // The 0 is returned only; leer_IncluirClienteMant, by contrast, also writes its 0 back.
    return leerEntero(cfg(9, 3), 0);
}

void TGestionCFG::escribir_IncluirCoste(int32_t incluirCoste)
{
    escribirEntero(cfg(9, 4), incluirCoste);
}

int32_t TGestionCFG::leer_IncluirCoste()
{
    return leerEntero(cfg(9, 4), 0);
}

void TGestionCFG::escribir_TiempoAuto(int32_t tiempoAuto)
{
    escribirEntero(cfg(9, 5), tiempoAuto);
}

int32_t TGestionCFG::leer_TiempoAuto()
{
    return leerEntero(cfg(9, 5), 0);
}

void TGestionCFG::escribir_TasaAuto(int32_t tiempoAuto)
{
    escribirEntero(cfg(9, 6), tiempoAuto);
}

int32_t TGestionCFG::leer_TasaAuto()
{
    return leerEntero(cfg(9, 6), 0);
}

void TGestionCFG::escribir_ConversionMedidas(int32_t conversionMedidas)
{
    escribirEntero(cfg(9, 8), conversionMedidas);
}

int32_t TGestionCFG::leer_ConversionMedidas()
{
    // The fallback is 1 here, not the 0 of the neighbouring integer settings, and it is not
    // written back.
    return leerEntero(cfg(9, 8), 1);
}

void TGestionCFG::escribir_IncluirClienteMant(int32_t incluirClienteMant)
{
    escribirEntero(cfg(9, 9), incluirClienteMant);
}

int32_t TGestionCFG::leer_IncluirClienteMant()
{
    return leerEnteroConRespaldo(cfg(9, 9), 0);
}

void TGestionCFG::escribir_AsignClienteFicheroParametros(int32_t asignCliente)
{
    escribirEntero(cfg(9, 10), asignCliente);
}

int32_t TGestionCFG::leer_AsignClienteFicheroParametros()
{
    return leerEnteroLaxo(cfg(9, 10));
}

void TGestionCFG::escribir_ExisteNuevaVersion(int32_t nuevaVersion)
{
    escribirEntero(cfg(9, 11), nuevaVersion);
}

int32_t TGestionCFG::leer_ExisteNuevaVersion()
{
    return leerEnteroLaxo(cfg(9, 11));
}

void TGestionCFG::escribir_EstadoDescarga(int32_t estado)
{
    escribirEntero(cfg(1, 3), estado);
}

int32_t TGestionCFG::leer_EstadoDescarga()
{
    return leerEnteroConRespaldo(cfg(1, 3), -1);
}

void TGestionCFG::escribir_VersionDescarga(const QString& version)
{
    escribirTexto(cfg(1, 6), version);
}

QString TGestionCFG::leer_VersionDescarga()
{
    const Clave clave = cfg(1, 6);
    // Reading can write here: when the file lacks the key, an empty text is stored under it first.
    if (!fichero().valueExists(seccionCifrada(clave), claveCifrada(clave))) {
        escribirTexto(clave, QString());
        return QString();
    }
    return leerTexto(clave);
}

void TGestionCFG::escribir_MensajeModoExpertoModf(int32_t mostrarMensaje)
{
    escribirEntero(cfg(9, 12), mostrarMensaje);
}

int32_t TGestionCFG::leer_MensajeModoExpertoModf()
{
    return leerEnteroConRespaldo(cfg(9, 12), 0);
}

void TGestionCFG::escribir_mostrarCheckQuorvinFeedback(int32_t mostrarCheck)
{
    escribirEntero(cfg(9, 13), mostrarCheck);
}

int32_t TGestionCFG::leer_mostrarCheckQuorvinFeedback()
{
    return leerEnteroConRespaldo(cfg(9, 13), 0);
}

void TGestionCFG::escribir_visualizacionAcciones(int32_t visualizacionAcciones)
{
    escribirEntero(cfg(9, 14), visualizacionAcciones);
}

int32_t TGestionCFG::leer_visualizacionAcciones()
{
    return leerEnteroConRespaldo(cfg(9, 14), 0);
}

void TGestionCFG::escribir_visualizacionGrafica(const QString& visualizacionGrafica)
{
    escribirTexto(bbdd(9, 15), visualizacionGrafica);
}

QString TGestionCFG::leer_visualizacionGrafica()
{
    // Settings 15 and 16 of this section use the BBDD cipher for their values, so reader and
    // writer must both keep bbdd().
    return leerTextoConRespaldo(bbdd(9, 15), QString());
}

void TGestionCFG::escribir_VINEU(bool VINEU)
{
    escribirBooleano(bbdd(9, 16), VINEU);
}

bool TGestionCFG::leer_VINEU()
{
    return leerBooleanoConRespaldo(bbdd(9, 16), false);
}

void TGestionCFG::escribir_MostrarMensaje_GrupoMedidas(const QString& mostrar)
{
    escribirTexto(cfg(9, 17), mostrar);
}

QString TGestionCFG::leer_MostrarMensaje_GrupoMedidas()
{
    // The flag is kept as text, so the caller gets the stored characters unchecked; "1" is
    // returned and stored only when reading throws.
    return leerTextoConRespaldo(cfg(9, 17), QStringLiteral("1"));
}

void TGestionCFG::escribir_MostrarMensaje_VehicleConfiguration(const QString& mostrar)
{
    escribirTexto(cfg(9, 18), mostrar);
}

QString TGestionCFG::leer_MostrarMensaje_VehicleConfiguration()
{
    return leerTextoConRespaldo(cfg(9, 18), QStringLiteral("1"));
}

void TGestionCFG::escribir_MostrarMensajeBluetooth(const QString& mostrar)
{
    escribirTexto(cfg(9, 19), mostrar);
}

QString TGestionCFG::leer_MostrarMensajeBluetooth()
{
    return leerTextoConRespaldo(cfg(9, 19), QStringLiteral("1"));
}

void TGestionCFG::escribir_HZTSynchro(bool value)
{
    escribirBooleano(cfg(9, 20), value);
}

bool TGestionCFG::leer_HZTSynchro()
{
    return leerBooleanoConRespaldo(cfg(9, 20), false);
}

void TGestionCFG::escribir_SistemaUnidadesMedidas(int32_t sistema)
{
    escribirEntero(cfg(9, 21), sistema);
}

// The template's unit configuration stands in for an empty or unreadable value and is written back.
int32_t TGestionCFG::leer_SistemaUnidadesMedidas()
{
    int32_t respaldo = 0;
    // The fallback is worked out before the stored value is read, so without a source the template
    // must be loaded even when the file holds a valid number.
    if (fuenteConfiguracionUnidades_) {
        respaldo = fuenteConfiguracionUnidades_();
    } else {
        const TPlantillaXMLPtr plantilla = gXML().getPlantillaXML();
        if (!plantilla)
            throw EKorvex("The application template is not loaded");
        respaldo = plantilla->getInforAplicacion().configuracionUnidades;
    }
    try {
        const QString texto = leerTexto(cfg(9, 21));
        // An empty text, an unusable number and a std::exception all end at the write-back below;
        // a valid number returns at once and leaves the file untouched.
        if (!texto.isEmpty()) {
            if (const std::optional<int32_t> valor = aEntero(texto))
                return *valor;
        }
    } catch (const std::exception&) {
    }
    guardarRespaldo(cfg(9, 21), QString::number(respaldo));
    return respaldo;
}

void TGestionCFG::escribir_MostrarOpcionesDatosTecnicos(int32_t mostrarOpciones)
{
    escribirEntero(cfg(9, 22), mostrarOpciones);
}

int32_t TGestionCFG::leer_MostrarOpcionesDatosTecnicos()
{
    // The fallback is 2, and it is stored, so it also becomes the value that later reads find in
    // the file.
    return leerEnteroConRespaldo(cfg(9, 22), 2);
}

void TGestionCFG::escribir_MostrarOpcVSS(bool mostrarOpcVSS)
{
    escribirBooleano(cfg(9, 23), mostrarOpcVSS);
}

bool TGestionCFG::leer_MostrarOpcVSS()
{
    return leerBooleanoConRespaldo(cfg(9, 23), true);
}

void TGestionCFG::escribir_OpcVSS(int32_t opcVSS)
{
    escribirEntero(cfg(9, 24), opcVSS);
}

int32_t TGestionCFG::leer_OpcVSS()
{
    return leerEnteroConRespaldo(cfg(9, 24), 0);
}

void TGestionCFG::escribir_MostrarOpcOBD2(bool mostrarOpcOBD2)
{
    escribirBooleano(cfg(9, 25), mostrarOpcOBD2);
}

bool TGestionCFG::leer_MostrarOpcOBD2()
{
    return leerBooleanoConRespaldo(cfg(9, 25), true);
}

void TGestionCFG::escribir_OpcOBD2(int32_t opcOBD2)
{
    escribirEntero(cfg(9, 26), opcOBD2);
}

int32_t TGestionCFG::leer_OpcOBD2()
{
    return leerEnteroConRespaldo(cfg(9, 26), 0);
}

void TGestionCFG::escribir_MantenerModoDemo(int32_t value)
{
    escribirEntero(cfg(9, 27), value);
}

int32_t TGestionCFG::leer_MantenerModoDemo()
{
    return leerEnteroConRespaldo(cfg(9, 27), 0);
}

void TGestionCFG::escribir_IncluirClienteTReparacion(int32_t incluirClienteTReparacion)
{
    escribirEntero(cfg(9, 28), incluirClienteTReparacion);
}

int32_t TGestionCFG::leer_IncluirClienteTReparacion()
{
    return leerEnteroConRespaldo(cfg(9, 28), 0);
}

void TGestionCFG::escribir_GCU(bool activar)
{
    escribirBooleano(cfg(9, 29), activar);
}

bool TGestionCFG::leer_GCU()
{
    return leerBooleanoConRespaldo(cfg(9, 29), false);
}

void TGestionCFG::escribir_DeshabilitarGCU(bool deshabilitar)
{
    escribirBooleano(cfg(9, 30), deshabilitar);
}

bool TGestionCFG::leer_DeshabilitarGCU()
{
    return leerBooleanoConRespaldo(cfg(9, 30), false);
}

void TGestionCFG::escribir_MensajeModExpUsuario(bool mostrarMensaje)
{
    escribirBooleano(cfg(9, 31), mostrarMensaje);
}

bool TGestionCFG::leer_MensajeModExpUsuario()
{
    return leerBooleanoConRespaldo(cfg(9, 31), true);
}

void TGestionCFG::escribir_MostrarMensaje_ModulosInfoOnline(bool mostrar)
{
    escribirBooleano(cfg(9, 32), mostrar);
}

bool TGestionCFG::leer_ModulosInfoOnline()
{
    return leerBooleanoConRespaldo(cfg(9, 32), true);
}

void TGestionCFG::escribir_mostrarEnlaceSinIdentif(bool mostrar)
{
    escribirBooleano(cfg(9, 33), mostrar);
}

bool TGestionCFG::leer_mostrarEnlaceSinIdentif()
{
    return leerBooleanoConRespaldo(cfg(9, 33), true);
}

void TGestionCFG::escribir_OBD2_TipoDeteccion(int32_t nuevo)
{
    escribirEntero(cfg(9, 34), nuevo);
}

int32_t TGestionCFG::leer_OBD2_TipoDeteccion()
{
    // The stored fallback is 0, while the companion flag that follows falls back to true.
    return leerEnteroConRespaldo(cfg(9, 34), 0);
}

void TGestionCFG::escribir_MostrarOBD2_TipoDeteccion(bool nuevo)
{
    escribirBooleano(cfg(9, 35), nuevo);
}

bool TGestionCFG::leer_MostrarOBD2_TipoDeteccion()
{
    return leerBooleanoConRespaldo(cfg(9, 35), true);
}

void TGestionCFG::escribir_MostrarMensaje_AvisoInfoOnline(const QString& mostrar)
{
    escribirTexto(cfg(9, 36), mostrar);
}

QString TGestionCFG::leer_AvisoInfoOnline()
{
    return leerTextoConRespaldo(cfg(9, 36), QStringLiteral("1"));
}

void TGestionCFG::escribir_TasaAutoOrdenRep(int32_t tiempoAuto)
{
    escribirEntero(cfg(9, 37), tiempoAuto);
}

int32_t TGestionCFG::leer_TasaAutoOrdenRep()
{
    return leerEnteroConRespaldo(cfg(9, 37), 0);
}

void TGestionCFG::escribir_IncluirCosteOrdenRep(int32_t tiempoAuto)
{
    escribirEntero(cfg(9, 38), tiempoAuto);
}

int32_t TGestionCFG::leer_IncluirCosteOrdenRep()
{
    return leerEnteroConRespaldo(cfg(9, 38), 0);
}

// ---- Section 10 ----

void TGestionCFG::escribir_Temp_PN(const QString& PN)
{
    escribirTexto(cfg(10, 1), PN);
}

QString TGestionCFG::leer_Temp_PN()
{
    return leerTexto(cfg(10, 1));
}

void TGestionCFG::escribir_Temp_FW(const QString& FW)
{
    escribirTexto(cfg(10, 2), FW);
}

QString TGestionCFG::leer_Temp_FW()
{
    return leerTexto(cfg(10, 2));
}

void TGestionCFG::escribir_Temp_SN(const QString& SN)
{
    escribirTexto(cfg(10, 3), SN);
}

QString TGestionCFG::leer_Temp_SN()
{
    return leerTexto(cfg(10, 3));
}

// ---- Section 11 ----

void TGestionCFG::escribir_NombreEmpresa(const QString& nombre)
{
    escribirTexto(dosFormas(11, 1), nombre);
}

QString TGestionCFG::leer_NombreEmpresa()
{
    // The company data accept both value forms on reading, and each write stores the BBDD form.
    return leerTexto(dosFormas(11, 1));
}

void TGestionCFG::escribir_DireccionEmpresa(const QString& direccion)
{
    escribirTexto(dosFormas(11, 2), direccion);
}

QString TGestionCFG::leer_DireccionEmpresa()
{
    return leerTexto(dosFormas(11, 2));
}

void TGestionCFG::escribir_CIFEmpresa(const QString& CIF)
{
    escribirTexto(dosFormas(11, 3), CIF);
}

QString TGestionCFG::leer_CIFEmpresa()
{
    return leerTexto(dosFormas(11, 3));
}

void TGestionCFG::escribir_TelefonoEmpresa(const QString& telefono)
{
    escribirTexto(dosFormas(11, 4), telefono);
}

QString TGestionCFG::leer_TelefonoEmpresa()
{
    return leerTexto(dosFormas(11, 4));
}

void TGestionCFG::escribir_LogoEmpresa(const QString& logo)
{
    escribirTexto(dosFormas(11, 5), logo);
}

QString TGestionCFG::leer_LogoEmpresa()
{
    return leerTexto(dosFormas(11, 5));
}

void TGestionCFG::escribir_TasaEmpresa(double tasa)
{
    escribirTexto(dosFormas(11, 6), TUtils::realATexto(tasa));
}

double TGestionCFG::leer_TasaEmpresa()
{
    // An unusable rate counts as 0.0 and is not corrected in the file; leer_ImpuestosEmpresa
    // behaves the same way.
    return leerReal(dosFormas(11, 6));
}

void TGestionCFG::escribir_MonedaEmpresa(const QString& moneda)
{
    escribirTexto(dosFormas(11, 7), moneda);
}

QString TGestionCFG::leer_MonedaEmpresa()
{
    return leerTexto(dosFormas(11, 7));
}

void TGestionCFG::escribir_ImpuestosEmpresa(double impuestos)
{
    escribirTexto(dosFormas(11, 8), TUtils::realATexto(impuestos));
}

double TGestionCFG::leer_ImpuestosEmpresa()
{
    return leerReal(dosFormas(11, 8));
}

// ---- Section 12 ----

void TGestionCFG::escribir_GrupoUnidad(int32_t idGrupo, int32_t idUnidad)
{
    const Clave clave = dosFormas(kSeccionGrupos, idGrupo);
    // With guardarGrupo18EnCFG_ off, this one group lives in idUnidad18_ only: the unit lasts as
    // long as the object, and the key is removed so that the file keeps no older unit.
    if (idGrupo == kGrupoEnMemoria && !guardarGrupo18EnCFG_) {
        idUnidad18_ = idUnidad;
        borrarClave(clave);
        return;
    }
    escribirEntero(clave, idUnidad);
}

int32_t TGestionCFG::leer_GrupoUnidad(int32_t idGrupo)
{
    const Clave clave = dosFormas(kSeccionGrupos, idGrupo);
    // Even this read removes the key, so it can change the file and needs it open. The unit is 0
    // until escribir_GrupoUnidad sets another one.
    if (idGrupo == kGrupoEnMemoria && !guardarGrupo18EnCFG_) {
        borrarClave(clave);
        return idUnidad18_;
    }
    return leerEntero(clave, 0);
}

QStringList TGestionCFG::leer_GruposUnidad()
{
    QStringList grupos;
    // Only the section name is wanted, so the number 0 in the key plays no part.
    const QString seccion = seccionCifrada(dosFormas(kSeccionGrupos, 0));
    QStringList claves = fichero().readSection(seccion);
    // Held writes and removals of the section count as stored.
    for (const std::vector<Pendiente>* lista : {&memoria_, &retenidas_})
        for (const Pendiente& p : *lista) {
            // Going through memoria_ before retenidas_, each from oldest to newest, lets a held
            // entry act on what the earlier ones left, in line with the priority pendiente gives.
            if (p.seccion != seccion)
                continue;
            const bool esta = claves.contains(p.clave, Qt::CaseInsensitive);
            if (p.valor && !esta)
                claves << p.clave;
            else if (!p.valor)
                claves.removeAll(p.clave);
        }
    // "CFG_S12." has eight characters, so the deciphered key "CFG_S12.5" leaves the group "5".
    for (const QString& clave : claves)
        grupos.append(cifrado_->desencriptarCFG(clave).mid(8));
    // The group kept in memory has its key removed from the file, so it has to be added by hand.
    if (!guardarGrupo18EnCFG_)
        grupos.append(QString::number(kGrupoEnMemoria));
    return grupos;
}

// ---- Section 14 ----

void TGestionCFG::escribir_NombreContactoFeedback(const QString& nombre)
{
    escribirTexto(cfg(14, 1), nombre);
}

QString TGestionCFG::leer_NombreContactoFeedback()
{
    // The contact texts are optional for the caller: a std::exception while reading gives an empty
    // field, and nothing is written back.
    return leerTextoVacioEnFallo(cfg(14, 1));
}

void TGestionCFG::escribir_EmailContactoFeedback(const QString& email)
{
    escribirTexto(cfg(14, 2), email);
}

QString TGestionCFG::leer_EmailContactoFeedback()
{
    return leerTextoVacioEnFallo(cfg(14, 2));
}

void TGestionCFG::escribir_TlfnContactoFeedback(const QString& tlfn)
{
    escribirTexto(cfg(14, 3), tlfn);
}

QString TGestionCFG::leer_TlfnContactoFeedback()
{
    return leerTextoVacioEnFallo(cfg(14, 3));
}

void TGestionCFG::escribir_EnvioPersonalizado(bool envio)
{
    escribirBooleano(cfg(14, 4), envio);
}

bool TGestionCFG::leer_EnvioPersonalizado()
{
    // Falls back to false and stores it, unlike the text settings of this section, which leave the
    // file alone.
    return leerBooleanoConRespaldo(cfg(14, 4), false);
}

void TGestionCFG::escribir_CuentasPara(const QString& para)
{
    escribirTexto(cfg(14, 5), para);
}

QString TGestionCFG::leer_CuentasPara()
{
    return leerTextoVacioEnFallo(cfg(14, 5));
}

void TGestionCFG::escribir_CuentasCC(const QString& cc)
{
    escribirTexto(cfg(14, 6), cc);
}

QString TGestionCFG::leer_CuentasCC()
{
    return leerTextoVacioEnFallo(cfg(14, 6));
}

// ---- The running control's instance ----

TGestionCFGPtr gestionCFG()
{
    // The pointer is copied under the lock, so the caller's copy keeps the object alive even if
    // another thread installs a new one meanwhile. It is null until establecerGestionCFG has been
    // given an instance.
    std::lock_guard<std::mutex> lock(g_mutexGestion);
    return g_gestion;
}

void establecerGestionCFG(TGestionCFGPtr gestion)
{
    // Replaces the shared instance for later callers of gestionCFG; those already holding the
    // former one go on using it, along with its own held and in-memory values.
    std::lock_guard<std::mutex> lock(g_mutexGestion);
    g_gestion = std::move(gestion);
}

} // namespace korvex
