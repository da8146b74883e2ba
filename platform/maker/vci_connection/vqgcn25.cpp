// The calls of the connection library, forwarded to the installed implementation.
#include "platform/maker/vci_connection/ConexionVCI.h"
#include "platform/maker/vci_connection/LineaSerie.h"

#include <atomic>
#include <mutex>

namespace korvex::vci {

namespace {

// Null until setCallBackRead stores a receiver; atomic because the storing thread and the thread
// in entregarTrama may differ.
std::atomic<vqgcn25::TCallbackRead> callbackLectura{nullptr};

// A function-local static is built on first use, so static initialisers elsewhere can already call
// in, whatever their order.
std::mutex& mImpl()
{
    static std::mutex m;
    return m;
}

std::shared_ptr<Implementacion>& implActual()
{
    static std::shared_ptr<Implementacion> i;
    return i;
}

} // namespace

// The swap happens under the mutex, but the old implementation is closed after its release: a slow
// close does not hold up implementacion(), and one that calls back into it cannot deadlock.
// Installing null makes the next implementacion() fall back to lineaSerie().
void instalarImplementacion(std::shared_ptr<Implementacion> impl)
{
    std::shared_ptr<Implementacion> anterior;
    {
        std::lock_guard<std::mutex> l(mImpl());
        anterior = implActual();
        implActual() = std::move(impl);
    }
    if (anterior)
        anterior->closeConnection();
}

// Returns its own shared_ptr, so an implementation replaced in mid-call stays alive until the
// forwarding call that uses it has finished.
std::shared_ptr<Implementacion> implementacion()
{
    std::lock_guard<std::mutex> l(mImpl());
    if (!implActual())
        implActual() = lineaSerie();
    return implActual();
}

void entregarTrama(const uint8_t* datos, int32_t cantidad)
{
    // Loaded once, so the null test and the call see the same pointer; without a receiver the
    // bytes are dropped.
    if (const vqgcn25::TCallbackRead cb = callbackLectura.load(std::memory_order_acquire))
        cb(datos, cantidad);
}

} // namespace korvex::vci

namespace korvex::vqgcn25 {

using vci::implementacion;

int8_t openConnectionEx(uint8_t canal, uint8_t puerto, const char* macDevice, uint8_t* puertoToshiba,
                        uint8_t typeCOM, const char* pin, const int32_t* productIds, int32_t numProductIds)
{
    return implementacion()->openConnectionEx(canal, puerto, macDevice, puertoToshiba, typeCOM, pin, productIds,
                                              numProductIds);
}

int8_t closeConnection()
{
    return implementacion()->closeConnection();
}

int8_t writeData(const uint8_t* trama, int32_t longitud)
{
    return implementacion()->writeData(trama, longitud);
}

uint8_t directCommand(const uint8_t* comando, int32_t longitud)
{
    return implementacion()->directCommand(comando, longitud);
}

bool presentByUSBEx(const int32_t* productIds, int32_t numProductIds)
{
    return implementacion()->presentByUSBEx(productIds, numProductIds);
}

uint8_t getAPIBluetooth(uint8_t* microsoft, uint8_t* hp, uint8_t* bluesoleil, uint8_t* toshiba)
{
    return implementacion()->getAPIBluetooth(microsoft, hp, bluesoleil, toshiba);
}

void setCallBackRead(TCallbackRead callback)
{
    // Kept outside the implementation, so the receiver survives instalarImplementacion.
    vci::callbackLectura.store(callback, std::memory_order_release);
}

uint8_t setStack(uint8_t stack)
{
    return implementacion()->setStack(stack);
}

} // namespace korvex::vqgcn25
