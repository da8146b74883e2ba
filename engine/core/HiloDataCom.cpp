#include "engine/core/HiloDataCom.h"

#include "foundation/utils/MessagePump.h"

#include <QDebug>

#include <chrono>
#include <thread>

namespace korvex {

namespace {

// What the waiting thread and its worker share: the done flag is set last, after the result or the error.
struct TCierre {
    std::function<void()> cuerpo;
    std::exception_ptr error;
    std::atomic<bool> hecho{false};
    bool abandonado = false; // under the state's mutex
};

} // namespace

THilosDataCom::THilosDataCom(std::atomic<bool>& enProceso)
{
    estado_->enProceso = &enProceso;
}

THilosDataCom::~THilosDataCom()
{
    std::unique_lock<std::mutex> g(estado_->m);
    if (!estado_->cv.wait_for(g, std::chrono::milliseconds(kLimiteHiloMs),
                              [this] { return estado_->activos == 0; }))
        qWarning() << "session engine:" << estado_->activos << "worker thread(s) still running at the end";
    estado_->enProceso = nullptr;
}

int32_t THilosDataCom::activos() const
{
    std::lock_guard<std::mutex> g(estado_->m);
    return estado_->activos;
}

int32_t THilosDataCom::abandonados() const
{
    std::lock_guard<std::mutex> g(estado_->m);
    return estado_->abandonados;
}

void THilosDataCom::lanzarYEsperar(std::function<void()> cuerpo, int64_t limiteMs)
{
    auto cierre = std::make_shared<TCierre>();
    cierre->cuerpo = std::move(cuerpo);
    {
        // Set before the worker starts, so that the poll never misses it; cleared only once every worker
        // has ended and every wait has returned to its caller: a tick that the wait lets in after its
        // worker ended still sees the call running, since what follows the call (the scan's flags) has
        // not been set yet; a call nested in another's wait leaves it set while the outer one runs.
        std::lock_guard<std::mutex> g(estado_->m);
        if (estado_->abandonados > 0)
            throw EKorvex(QStringLiteral("A blocking call of the session that gave up is still running"));
        ++estado_->activos;
        ++estado_->esperando;
        estado_->enProceso->store(true);
    }
    std::thread([cierre, estado = estado_] {
        try {
            cierre->cuerpo();
        } catch (...) {
            cierre->error = std::current_exception();
        }
        cierre->cuerpo = nullptr; // what the body captured goes on the worker, not on the waiting thread
        std::lock_guard<std::mutex> g(estado->m);
        if (cierre->abandonado)
            --estado->abandonados;
        --estado->activos;
        estado->actualizarEnProceso();
        cierre->hecho.store(true, std::memory_order_release);
        estado->cv.notify_all();
    }).detach();

    const bool hecho = MessagePump::esperarHasta(
        [&cierre] { return cierre->hecho.load(std::memory_order_acquire); }, limiteMs, 1);
    std::lock_guard<std::mutex> g(estado_->m);
    --estado_->esperando;
    // The worker may have ended between the last look and the lock.
    if (!hecho && !cierre->hecho.load(std::memory_order_acquire)) {
        cierre->abandonado = true;
        ++estado_->abandonados;
        estado_->actualizarEnProceso();
        throw EKorvex(QStringLiteral("A blocking call of the session did not end within %1 ms").arg(limiteMs));
    }
    estado_->actualizarEnProceso();
    if (cierre->error)
        std::rethrow_exception(cierre->error);
}

} // namespace korvex
