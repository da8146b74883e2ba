/*
 * Imitates a connection without touching hardware. The open, close, write, command, USB and stack
 * calls are logged under m_ and answered from the public result fields, which a test sets before
 * making the calls. The getters return copies of the logs, so a test can look at them while other
 * threads go on calling. Frames travel the opposite way, from recibir to the read callback, and
 * leave no entry in the logs.
 */
#include "platform/maker/vci_connection/FakeConexionVCI.h"

namespace korvex::vci {

int8_t FakeConexionVCI::openConnectionEx(uint8_t canal, uint8_t puerto, const char* macDevice,
                                         uint8_t* puertoToshiba, uint8_t typeCOM, const char* pin,
                                         const int32_t* productIds, int32_t numProductIds)
{
    Apertura a;
    a.canal = canal;
    a.puerto = puerto;
    a.mac = macDevice ? macDevice : "";
    // Read before the answer is written to the same byte further down, or the log would show the
    // answer instead.
    a.puertoToshiba = puertoToshiba ? *puertoToshiba : 0;
    a.typeCOM = typeCOM;
    a.pin = pin ? pin : "";
    for (int32_t i = 0; productIds && i < numProductIds; ++i)
        a.productos.push_back(productIds[i]);
    std::lock_guard<std::mutex> l(m_);
    aperturas_.push_back(std::move(a));
    // Zero is a valid answer, so only a negative setting leaves the caller's byte as it was.
    if (puertoToshiba && puertoToshibaDevuelto >= 0)
        *puertoToshiba = static_cast<uint8_t>(puertoToshibaDevuelto);
    return resultadoApertura;
}

int8_t FakeConexionVCI::closeConnection()
{
    std::lock_guard<std::mutex> l(m_);
    ++cierres_;
    return resultadoCierre;
}

int8_t FakeConexionVCI::writeData(const uint8_t* trama, int32_t longitud)
{
    std::lock_guard<std::mutex> l(m_);
    // A zero or negative length is logged as an empty frame, so the call still shows in the log.
    // The explicit size keeps zero bytes inside a frame.
    escritas_.emplace_back(reinterpret_cast<const char*>(trama), longitud > 0 ? static_cast<size_t>(longitud) : 0);
    return resultadoEscritura;
}

uint8_t FakeConexionVCI::directCommand(const uint8_t* comando, int32_t longitud)
{
    std::lock_guard<std::mutex> l(m_);
    comandos_.emplace_back(reinterpret_cast<const char*>(comando),
                           longitud > 0 ? static_cast<size_t>(longitud) : 0);
    return resultadoComando;
}

bool FakeConexionVCI::presentByUSBEx(const int32_t* productIds, int32_t numProductIds)
{
    std::vector<int32_t> p;
    for (int32_t i = 0; productIds && i < numProductIds; ++i)
        p.push_back(productIds[i]);
    std::lock_guard<std::mutex> l(m_);
    consultasUSB_.push_back(std::move(p));
    return presenteUSB;
}

uint8_t FakeConexionVCI::getAPIBluetooth(uint8_t* microsoft, uint8_t* hp, uint8_t* bluesoleil, uint8_t* toshiba)
{
    for (uint8_t* f : {microsoft, hp, bluesoleil, toshiba})
        if (f)
            *f = 0;
    return 1;
}

uint8_t FakeConexionVCI::setStack(uint8_t stack)
{
    std::lock_guard<std::mutex> l(m_);
    pilas_.push_back(stack);
    return resultadoPila;
}

void FakeConexionVCI::recibir(const std::string& trama)
{
    // Runs without m_, which is not recursive: a callback that replies through writeData on this
    // same object would otherwise deadlock.
    entregarTrama(reinterpret_cast<const uint8_t*>(trama.data()), static_cast<int32_t>(trama.size()));
}

void FakeConexionVCI::recibirDesdeHilo(const std::vector<std::string>& tramas)
{
    // Capturing by reference holds because the join comes before the return. A caller must not
    // hold a lock that the callback needs, since the join would then never end.
    std::thread h([&] {
        for (const std::string& t : tramas)
            recibir(t);
    });
    h.join();
}

std::vector<FakeConexionVCI::Apertura> FakeConexionVCI::aperturas() const
{
    std::lock_guard<std::mutex> l(m_);
    return aperturas_;
}
std::vector<std::string> FakeConexionVCI::escritas() const
{
    std::lock_guard<std::mutex> l(m_);
    return escritas_;
}
std::vector<std::string> FakeConexionVCI::comandos() const
{
    std::lock_guard<std::mutex> l(m_);
    return comandos_;
}
std::vector<std::vector<int32_t>> FakeConexionVCI::consultasUSB() const
{
    std::lock_guard<std::mutex> l(m_);
    return consultasUSB_;
}
std::vector<uint8_t> FakeConexionVCI::pilas() const
{
    std::lock_guard<std::mutex> l(m_);
    return pilas_;
}
int FakeConexionVCI::cierres() const
{
    std::lock_guard<std::mutex> l(m_);
    return cierres_;
}

} // namespace korvex::vci
