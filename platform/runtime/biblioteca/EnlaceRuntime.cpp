#include "EnlaceRuntime.h"

#include "platform/runtime/LineaRuntime.h"

#include <algorithm>
#include <chrono>

namespace korvex::runtime {

namespace {
// Replies that stay unclaimed (late replies of an abandoned transaction) are dropped beyond this.
constexpr size_t kMaxBuzon = 64;
// The biggest frame the runtime accepts from the VCI.
constexpr int32_t kMaxTrama = 4 * 1024 * 1024;
} // namespace

void TEnlace::setManejador(TManejador m)
{
    std::lock_guard<std::mutex> l(mBuzon_);
    manejador_ = std::move(m);
}

int32_t TEnlace::abrir(uint8_t canal, const char* puerto, const char* mac, int32_t& puertoToshiba)
{
    const TOpenCallBack f = rutinas_.abrir.load();
    if (!f)
        return -1;
    const int32_t r = f(canal, puerto ? puerto : "", mac ? mac : "", 0, &puertoToshiba);
    {
        std::lock_guard<std::mutex> l(mBuzon_);
        perdido_.store(false, std::memory_order_release);
    }
    abierto_.store(r >= 1, std::memory_order_release);
    return r;
}

void TEnlace::perder()
{
    std::lock_guard<std::mutex> l(mBuzon_);
    perdido_.store(true, std::memory_order_release);
    cvBuzon_.notify_all();
}

void TEnlace::cerrar()
{
    if (!abierto_.exchange(false))
        return;
    if (const TCloseCallBack f = rutinas_.cerrar.load())
        f();
}

bool TEnlace::enviar(const TCampos& campos)
{
    const TWriteCallBack f = rutinas_.escribir.load();
    if (!abierto() || perdido() || !f)
        return false;
    std::string trama(1, static_cast<char>(KX_CANAL_RUNTIME));
    trama += componerLinea(campos);
    if (const TRegistro r = registro_.load())
        r(true, trama.substr(1));
    return f(reinterpret_cast<const uint8_t*>(trama.data()), static_cast<int32_t>(trama.size())) >= 1;
}

std::optional<TEnlace::TCampos> TEnlace::transaccion(const TCampos& campos, int32_t limiteMs)
{
    if (campos.empty())
        return std::nullopt;
    const std::string esperado = campos[0] + "_R";
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(limiteMs, 0));
    std::unique_lock<std::mutex> l(mBuzon_);
    // One transaction per verb: a reply could not tell two of them apart.
    while (esperados_.count(esperado) && !perdido())
        if (cvBuzon_.wait_until(l, limite) == std::cv_status::timeout && esperados_.count(esperado))
            return std::nullopt;
    if (perdido())
        return std::nullopt;
    esperados_.insert(esperado);
    // Late replies of an abandoned transaction of this verb are not this one's.
    for (auto it = buzon_.begin(); it != buzon_.end();)
        it = (*it)[0] == esperado ? buzon_.erase(it) : it + 1;
    auto tomar = [&]() -> std::optional<TCampos> {
        for (auto it = buzon_.begin(); it != buzon_.end(); ++it)
            if ((*it)[0] == esperado) {
                TCampos r = std::move(*it);
                buzon_.erase(it);
                return r;
            }
        return std::nullopt;
    };
    std::optional<TCampos> respuesta;
    l.unlock();
    const bool enviada = enviar(campos);
    l.lock();
    if (enviada) {
        while (!(respuesta = tomar()) && !perdido())
            if (cvBuzon_.wait_until(l, limite) == std::cv_status::timeout) {
                respuesta = tomar();
                break;
            }
    }
    esperados_.erase(esperado);
    cvBuzon_.notify_all();
    return respuesta;
}

void TEnlace::recibir(const uint8_t* datos, int32_t cantidad)
{
    if (!datos || cantidad < 2 || cantidad > kMaxTrama || datos[0] != KX_CANAL_RUNTIME)
        return;
    const std::string_view linea(reinterpret_cast<const char*>(datos + 1), static_cast<size_t>(cantidad - 1));
    if (const TRegistro r = registro_.load())
        r(false, std::string(linea));
    TCampos campos = separarLinea(linea);
    const std::string& verbo = campos[0];
    std::lock_guard<std::mutex> l(mBuzon_);
    if (verbo.size() > 2 && verbo.compare(verbo.size() - 2, 2, "_R") == 0) {
        if (!esperados_.count(verbo))
            return; // nobody waits for it
        if (buzon_.size() >= kMaxBuzon)
            buzon_.pop_front();
        buzon_.push_back(std::move(campos));
        cvBuzon_.notify_all();
    } else if (manejador_) {
        manejador_(campos);
    }
}

} // namespace korvex::runtime
