/*
 * Owns the memory shared with the diagnosis runtime and the binding through which the runtime is
 * called. The constructor allocates the areas and links them into the blocks; inicializar then
 * fills in the connection data, hands the block addresses to a new binding and makes it current.
 * After that, a request goes out through binding() and its results are read back from the blocks,
 * with text passing through leerSlot and escribirSlot. The mutex covers the current binding and
 * the remembered system name, while the blocks rely on atomic words for ordering.
 */
#include "communication/runtime/SistemaIndividual.h"

#include "foundation/settings/GestionCFG.h"
#include "foundation/settings/Unit_Configuracion.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

namespace korvex {

namespace {
// inicializar copies at most 255 bytes of the MAC text, so the last byte stays zero and the text
// is terminated.
constexpr size_t kMacBytes = 256;
} // namespace

// The static local is initialised once even when several threads make the first call together.
TSistemaIndividual& TSistemaIndividual::instancia()
{
    // Never freed: the runtime keeps the addresses until the process ends.
    static TSistemaIndividual* s = new TSistemaIndividual();
    return *s;
}

// Builds a first binding with no path, so binding() returns an object even before inicializar has
// run.
TSistemaIndividual::TSistemaIndividual()
    : mac_(new char[kMacBytes]()), binding_(std::make_shared<TDataComSistemaIndividual>(QString()))
{
    // Allocates a zeroed area, keeps its ownership in areas_ and returns the bare address for a
    // block. Growing areas_ moves the owners but not the areas, so addresses given out earlier
    // stay valid.
    auto area = [&](size_t bytes) {
        areas_.emplace_back(new char[bytes]());
        return areas_.back().get();
    };
    // Storage from new char[] is aligned for an int32_t array that fits in it, which makes the
    // cast usable.
    auto enteros = [&](size_t n) { return reinterpret_cast<int32_t*>(area(n * sizeof(int32_t))); };

    interfaceData_.pn = area(KX_VCI_TEXTO_LARGO);
    interfaceData_.sn = area(KX_VCI_TEXTO_LARGO);
    interfaceData_.sn2 = area(KX_VCI_TEXTO_LARGO);
    interfaceData_.fw = area(KX_VCI_TEXTO_LARGO);
    interfaceData_.area36 = area(KX_VCI_TEXTO_LARGO);
    interfaceData_.area40 = area(KX_VCI_TEXTO_CORTO);
    interfaceData_.fwArm = area(KX_VCI_TEXTO_CORTO);

    // The size is given directly in bytes, but getVariable only checks its index against
    // KX_COM_VARIABLES_SLOTS. The byte count must therefore cover that many slots of
    // KX_COM_VARIABLE_ANCHO.
    com_.variables = area(KX_COM_VARIABLES_BYTES);
    com_.medidasPaso = enteros(KX_COM_MEDIDAS_PASO);
    com_.seleccionItems = area(size_t(KX_COM_CODIGOS_SLOTS) * KX_COM_CODIGOS_ANCHO);
    com_.filas = area(size_t(KX_COM_CODIGOS_SLOTS) * KX_COM_CODIGOS_ANCHO);
    com_.columnas = area(size_t(KX_COM_CODIGOS_SLOTS) * KX_COM_CODIGOS_ANCHO);

    // The runtime reaches the MAC through this pointer, so inicializar rewrites the buffer in
    // place and never replaces it.
    dataCom_.mac = mac_.get();

    dataProvider_.valores = area(size_t(KX_DP_VALORES_SLOTS) * KX_DP_ANCHO);
    dataProvider_.colecciones = area(size_t(KX_DP_COLECCIONES_SLOTS) * KX_DP_ANCHO);
    dataProvider_.peticiones = area(size_t(KX_DP_PETICIONES_SLOTS) * KX_DP_ANCHO);
    // Responses have a slot width of their own. The allocation here, getStringResponse and
    // setStringResponse must use the same one, or the offsets drift apart.
    dataProvider_.respuestas = area(size_t(KX_DP_RESPUESTAS_SLOTS) * KX_DP_RESPUESTA_ANCHO);
    dataProvider_.tabla = area(size_t(KX_DP_TABLA_SLOTS) * KX_DP_ANCHO);

    availableActions_.medidas = enteros(KX_AA_MEDIDAS);
    availableActions_.acciones = enteros(KX_AA_ACCIONES);
    availableActions_.deteccionMedidas.store(-1, std::memory_order_release);

    vss_.textos = area(size_t(KX_VSS_SLOTS) * KX_VSS_ANCHO);
    vss_.area8 = area(KX_VSS_AREA_BYTES);
    vss_.area12 = area(KX_VSS_AREA_BYTES);

    // getVariantEcuReference reads up to KX_VI_REFERENCIA_LECTURA bytes from here, so that limit
    // must not exceed the size allocated.
    variantInformation_.referenciaEcu = area(KX_VI_REFERENCIA_BYTES);
    variantInformation_.codigo = area(KX_VI_CODIGO_BYTES);
    variantInformation_.area20 = area(KX_VI_AREA_BYTES);
    variantInformation_.medidas = enteros(KX_VI_MEDIDAS);
    variantInformation_.acciones = enteros(KX_VI_ACCIONES);
    variantInformation_.direcciones = area(KX_VI_DIRECCIONES_BYTES);

    dataConsole_.texto = area(KX_DCD_TEXTO_BYTES);
}

// Prepares the connection data, starts a new binding on the same blocks and swaps it in last. If
// building or starting it throws, the previous binding stays current, although the channel and MAC
// in the block have already changed.
void TSistemaIndividual::inicializar(uint8_t canal, const QByteArray& mac, int32_t proyectoSetup,
                                     const QString& rutaBiblioteca, const TRutinasCanalRuntime& rutinas)
{
    dataCom_.canal.store(canal, std::memory_order_relaxed);
    dataCom_.cero.store(0, std::memory_order_relaxed);
    {
        // A MAC text of 17 bytes gives 17 copied and 239 zeroed; one of 300 bytes is cut to 255
        // with a single zero after it.
        const size_t n = std::min<size_t>(static_cast<size_t>(mac.size()), kMacBytes - 1);
        std::memcpy(mac_.get(), mac.constData(), n);
        // Clearing the whole tail removes what a longer MAC from an earlier initialisation left
        // behind.
        std::memset(mac_.get() + n, 0, kMacBytes - n);
    }
    // This release store comes after the channel and the MAC, so a thread that reads the zero with
    // acquire also sees them.
    dataCom_.puertoToshiba.store(0, std::memory_order_release);

    auto nuevo = std::make_shared<TDataComSistemaIndividual>(rutaBiblioteca, rutinas);
    // The runtime receives the addresses of the blocks, not copies, so the blocks must not move
    // afterwards. Setup project 12 is passed on as 5 and any other project as 0.
    nuevo->cInitializeConnectionAndTypeOfVCI(&com_, &interfaceData_, &dataProvider_, &dataCom_,
                                             &availableActions_, &vss_, proyectoSetup == 12 ? 5 : 0, nullptr);
    nuevo->cInitializeResponseFunction();
    // The lock is taken just for the swap, so other threads can go on using the old binding while
    // the new one starts. A caller that already holds the old one keeps it alive through its own
    // shared pointer.
    std::lock_guard<std::mutex> l(m_);
    binding_ = std::move(nuevo);
}

// Returns a shared copy rather than a reference, so the binding survives until the caller's
// runtime call ends even if inicializar replaces it meanwhile. It locks m_, which isn't recursive,
// so it must not be called with m_ held.
TDataComSistemaIndividualPtr TSistemaIndividual::binding() const
{
    std::lock_guard<std::mutex> l(m_);
    return binding_;
}

int32_t TSistemaIndividual::conexionVCI(const char* entrada, int32_t size)
{
    TConfiguracion* hub = TConfiguracion::instancia();
    TGestionCFG* cfg = hub ? hub->getGestionCFG() : nullptr;
    // The port has to be in the block before the connection call, because it isn't among the
    // call's arguments. Without a configuration it is 0.
    dataCom_.puertoToshiba.store(cfg ? cfg->leer_PuertoToshiba() : 0, std::memory_order_release);
    const int32_t r = binding()->cConnectVCI(entrada, size);
    // The block's value is read again after the call and handed to the configuration, whatever
    // result the connection gave.
    if (hub)
        hub->setPuertoToshiba(dataCom_.puertoToshiba.load(std::memory_order_acquire));
    // Drops any detection result left from before this connection, including after an attempt that
    // failed.
    availableActions_.deteccionMedidas.store(-1, std::memory_order_release);
    return r;
}

// Remembers the system and then connects. The name is kept whatever the runtime answers, so
// sistemaActual gives the last system asked for, not proof of a connection.
int32_t TSistemaIndividual::conexionSistema(const QByteArray& sistema)
{
    {
        // The inner block ends before binding() is called, since that method locks the same mutex
        // and would otherwise deadlock.
        std::lock_guard<std::mutex> l(m_);
        sistema_ = sistema;
    }
    return binding()->cConnectECU(sistema.constData());
}

int32_t TSistemaIndividual::setSystemConnection(const char* sistema, int32_t longitud)
{
    {
        std::lock_guard<std::mutex> l(m_);
        // A negative length given to QByteArray would make it look for the terminating zero
        // itself; the clamp to 0 gives an empty name instead.
        sistema_ = sistema ? QByteArray(sistema, std::max(longitud, 0)) : QByteArray();
    }
    return binding()->cSetSystemConnection(sistema, longitud);
}

QByteArray TSistemaIndividual::sistemaActual() const
{
    std::lock_guard<std::mutex> l(m_);
    return sistema_;
}

int32_t TSistemaIndividual::desconexionSistema(bool pulsoBajo)
{
    return binding()->cDisconnectECU(pulsoBajo ? 1 : 0);
}

QString TSistemaIndividual::getValue(int32_t id)
{
    binding()->cGetData(id);
    return getString(0);
}

// Collects the texts of the last request. The number comes from the block and not from the size
// asked for, so the list can be shorter or longer than the list of ids.
TStringArray TSistemaIndividual::leerValores()
{
    const int32_t n = contar(dataProvider_.numValores, KX_DP_VALORES_SLOTS);
    TStringArray r;
    r.reserve(n);
    for (int32_t i = 0; i < n; ++i)
        r << getString(i);
    return r;
}

TStringArray TSistemaIndividual::getMultipleValues(int32_t size, const int32_t* ids)
{
    binding()->cGetMultipleData(size, ids);
    return leerValores();
}

TStringArray TSistemaIndividual::getMultipleCacheValues(int32_t size, const int32_t* ids)
{
    binding()->cGetMultipleCacheData(size, ids);
    return leerValores();
}

TStringArray TSistemaIndividual::executeSystemDisplay(int32_t datasize, const int32_t* data, int32_t action)
{
    binding()->cExecuteSystemDisplay(datasize, data, action);
    return leerValores();
}

// Reads a text that ends at its first zero or, if there is none, at the full width. With a width
// of 4, the bytes A, B, 0, 0 give two characters and A, B, C, D give all four, without reading a
// fifth byte. A null pointer gives an empty array.
QByteArray TSistemaIndividual::leerTexto(const char* p, size_t ancho)
{
    if (!p)
        return {};
    const void* cero = std::memchr(p, 0, ancho);
    return QByteArray(p, cero ? static_cast<const char*>(cero) - p : static_cast<qsizetype>(ancho));
}

QByteArray TSistemaIndividual::leerSlot(const char* area, size_t ancho, int64_t numSlots, int64_t indice)
{
    // Valid indexes run from 0 to numSlots - 1. Anything else gives the same empty result as an
    // empty slot, so callers can't tell the two apart.
    if (indice < 0 || indice >= numSlots)
        return {};
    return leerTexto(area + static_cast<size_t>(indice) * ancho, ancho);
}

// The writing side of leerSlot. Null areas and indexes out of range are ignored without notice,
// and a text longer than the slot is cut by bytes.
void TSistemaIndividual::escribirSlot(char* area, size_t ancho, int64_t numSlots, int64_t indice,
                                      const QByteArray& texto)
{
    if (!area || indice < 0 || indice >= numSlots)
        return;
    char* slot = area + static_cast<size_t>(indice) * ancho;
    const size_t n = std::min<size_t>(static_cast<size_t>(texto.size()), ancho);
    std::memcpy(slot, texto.constData(), n);
    // Zeroing the remainder ends the text and erases the old one. A text that fills the slot has
    // no terminator, which leerTexto allows for.
    std::memset(slot + n, 0, ancho - n);
}

// Limits a count from the shared block to the capacity of its area: with a capacity of 100, -3
// becomes 0 and 250 becomes 100. The acquire load pairs with a release store of the count, so data
// written before it is visible.
int32_t TSistemaIndividual::contar(const kx_palabra& palabra, int32_t capacidad)
{
    return std::clamp(palabra.load(std::memory_order_acquire), 0, capacidad);
}

QString TSistemaIndividual::getString(int32_t indice) const
{
    // A copy taken while the runtime wrote the slots is taken again, so that a text is never half old
    // and half new; bounded, the last copy is kept when the runtime never rests.
    const kx_palabra& secuencia = dataProvider_.secuenciaValores;
    QByteArray t;
    for (int intento = 0; intento < kIntentosLecturaValor; ++intento) {
        const int32_t antes = secuencia.load(std::memory_order_acquire);
        // An odd number marks a write in progress, so the copy would be useless; this still uses
        // up one of the attempts.
        if (antes & 1) {
            std::this_thread::yield();
            continue;
        }
        t = leerSlot(dataProvider_.valores, KX_DP_ANCHO, KX_DP_VALORES_SLOTS, indice);
        // Keeps the slot's bytes from being read after the second load of the sequence, which
        // would defeat the comparison.
        std::atomic_thread_fence(std::memory_order_acquire);
        // The copy counts only if the number hasn't moved: 8 before and 8 after is accepted, while
        // 8 and then 10 means a whole write went by and the slot is read again.
        if (secuencia.load(std::memory_order_relaxed) == antes)
            return QString::fromUtf8(t);
    }
    // Once the attempts are used up, the slot is read one more time and returned without the
    // check, so the call ends even under constant writing.
    return QString::fromUtf8(leerSlot(dataProvider_.valores, KX_DP_ANCHO, KX_DP_VALORES_SLOTS, indice));
}

QString TSistemaIndividual::getStringCollection(int32_t indice) const
{
    return QString::fromUtf8(
        leerSlot(dataProvider_.colecciones, KX_DP_ANCHO, KX_DP_COLECCIONES_SLOTS, indice));
}

QString TSistemaIndividual::getStringTable(int32_t indice) const
{
    return QString::fromUtf8(leerSlot(dataProvider_.tabla, KX_DP_ANCHO, KX_DP_TABLA_SLOTS, indice));
}

QString TSistemaIndividual::getStringRequest(int32_t indice) const
{
    return QString::fromUtf8(leerSlot(dataProvider_.peticiones, KX_DP_ANCHO, KX_DP_PETICIONES_SLOTS, indice));
}

// The limit is in UTF-8 bytes, not characters: an accented letter such as é takes two bytes of the
// slot.
void TSistemaIndividual::setStringRequest(int32_t indice, const QString& texto)
{
    escribirSlot(dataProvider_.peticiones, KX_DP_ANCHO, KX_DP_PETICIONES_SLOTS, indice, texto.toUtf8());
}

QString TSistemaIndividual::getStringResponse(int32_t indice) const
{
    return QString::fromLatin1(
        leerSlot(dataProvider_.respuestas, KX_DP_RESPUESTA_ANCHO, KX_DP_RESPUESTAS_SLOTS, indice));
}

// Latin-1 uses one byte per character, so the slot width is also the limit in characters.
// Characters outside Latin-1 don't survive the conversion.
void TSistemaIndividual::setStringResponse(int32_t indice, const QString& texto)
{
    escribirSlot(dataProvider_.respuestas, KX_DP_RESPUESTA_ANCHO, KX_DP_RESPUESTAS_SLOTS, indice,
                 texto.toLatin1());
}

QString TSistemaIndividual::getStringVSS(int32_t indice) const
{
    return QString::fromLatin1(leerSlot(vss_.textos, KX_VSS_ANCHO, KX_VSS_SLOTS, indice));
}

void TSistemaIndividual::setStringVSS(int32_t indice, const QString& texto)
{
    escribirSlot(vss_.textos, KX_VSS_ANCHO, KX_VSS_SLOTS, indice, texto.toLatin1());
}

QString TSistemaIndividual::getVariable(int32_t indice) const
{
    return QString::fromLatin1(
        leerSlot(com_.variables, KX_COM_VARIABLE_ANCHO, KX_COM_VARIABLES_SLOTS, indice));
}

QString TSistemaIndividual::getVariableSelectionStepItems(int32_t indice) const
{
    return QString::fromLatin1(
        leerSlot(com_.seleccionItems, KX_COM_CODIGOS_ANCHO, KX_COM_CODIGOS_SLOTS, indice));
}

QString TSistemaIndividual::getDynamicTableStepRowCodes(int32_t indice) const
{
    return QString::fromLatin1(leerSlot(com_.filas, KX_COM_CODIGOS_ANCHO, KX_COM_CODIGOS_SLOTS, indice));
}

QString TSistemaIndividual::getDynamicTableStepColumnCodes(int32_t indice) const
{
    return QString::fromLatin1(leerSlot(com_.columnas, KX_COM_CODIGOS_ANCHO, KX_COM_CODIGOS_SLOTS, indice));
}

// Returns one window of the console text. With tamano 100, index 2 covers bytes 200 to 299; a
// window that starts past the end of the area gives an empty text.
QString TSistemaIndividual::getStringDataConsole(int32_t indice, int32_t tamano) const
{
    if (indice < 0 || tamano <= 0)
        return {};
    // The product is taken in 64 bits because two large int32_t values would overflow before the
    // bounds check could reject them.
    const int64_t inicio = int64_t(indice) * tamano;
    if (inicio >= KX_DCD_TEXTO_BYTES)
        return {};
    // The last window is shortened to what is left of the area when its size isn't a multiple of
    // tamano.
    const int64_t ancho = std::min<int64_t>(tamano, KX_DCD_TEXTO_BYTES - inicio);
    return QString::fromLatin1(leerTexto(dataConsole_.texto + inicio, static_cast<size_t>(ancho)));
}

QString TSistemaIndividual::getVariantEcuReference() const
{
    return QString::fromUtf8(leerTexto(variantInformation_.referenciaEcu, KX_VI_REFERENCIA_LECTURA));
}

// Sets the length the runtime reads, not the text itself. The clamp keeps it within the code area,
// so a larger size is lowered and a negative one becomes 0.
void TSistemaIndividual::setVariantSizeCode(int32_t size)
{
    variantInformation_.longitudCodigo.store(std::clamp<int32_t>(size, 0, KX_VI_CODIGO_BYTES),
                                             std::memory_order_relaxed);
}

// Treats the whole area as a single slot, which gives it the same cutting and zero filling as the
// other texts.
void TSistemaIndividual::setVariantCode(const QByteArray& codigo)
{
    escribirSlot(variantInformation_.codigo, KX_VI_CODIGO_BYTES, 1, 0, codigo);
}

void TSistemaIndividual::setVariantMeasuresSize(int32_t size)
{
    variantInformation_.numMedidas.store(std::clamp<int32_t>(size, 0, KX_VI_MEDIDAS),
                                         std::memory_order_relaxed);
}

void TSistemaIndividual::setVariantMeasuresString(const int32_t* medidas, int32_t n)
{
    // A null list counts as zero entries, so nothing is copied and the fill below clears the whole
    // area. With three entries, the first three are copied and the rest become 0.
    const int32_t c = medidas ? std::clamp<int32_t>(n, 0, KX_VI_MEDIDAS) : 0;
    std::copy_n(medidas, c, variantInformation_.medidas);
    std::fill(variantInformation_.medidas + c, variantInformation_.medidas + KX_VI_MEDIDAS, 0);
}

void TSistemaIndividual::setVariantActionsSize(int32_t size)
{
    variantInformation_.numAcciones.store(std::clamp<int32_t>(size, 0, KX_VI_ACCIONES),
                                          std::memory_order_relaxed);
}

void TSistemaIndividual::setVariantActionsString(const int32_t* acciones, int32_t n)
{
    // Same rule as for the measurements: null or a negative count empties the list, and entries
    // beyond KX_VI_ACCIONES are dropped.
    const int32_t c = acciones ? std::clamp<int32_t>(n, 0, KX_VI_ACCIONES) : 0;
    std::copy_n(acciones, c, variantInformation_.acciones);
    std::fill(variantInformation_.acciones + c, variantInformation_.acciones + KX_VI_ACCIONES, 0);
}

void TSistemaIndividual::setAddressStringSize(int32_t size)
{
    variantInformation_.longitudDirecciones.store(std::clamp<int32_t>(size, 0, KX_VI_DIRECCIONES_BYTES),
                                                  std::memory_order_relaxed);
}

void TSistemaIndividual::setAddressStringCode(const QByteArray& direcciones)
{
    escribirSlot(variantInformation_.direcciones, KX_VI_DIRECCIONES_BYTES, 1, 0, direcciones);
}

// Call it after the sizes, codes and lists have been set. Their stores are relaxed or plain, and
// only the release store of the status makes them visible, in order, to a thread that reads it
// with acquire.
void TSistemaIndividual::setVariantStatus(int32_t status)
{
    variantInformation_.cero.store(0, std::memory_order_relaxed);
    variantInformation_.estado.store(status, std::memory_order_release);
}

} // namespace korvex
