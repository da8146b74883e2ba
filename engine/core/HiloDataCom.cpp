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
};

} // namespace

THilosDataCom::~THilosDataCom()
{
    std::unique_lock<std::mutex> g(estado_->m);
    if (!estado_->cv.wait_for(g, std::chrono::milliseconds(kLimiteHiloMs),
                              [this] { return estado_->activos == 0; }))
        qWarning() << "session engine:" << estado_->activos << "worker thread(s) still running at the end";
}

int32_t THilosDataCom::activos() const
{
    std::lock_guard<std::mutex> g(estado_->m);
    return estado_->activos;
}

void THilosDataCom::lanzarYEsperar(std::function<void()> cuerpo, int64_t limiteMs)
{
    auto cierre = std::make_shared<TCierre>();
    cierre->cuerpo = std::move(cuerpo);
    {
        std::lock_guard<std::mutex> g(estado_->m);
        ++estado_->activos;
    }
    // Set before the worker starts, so that the poll never misses it and a worker that starts late
    // cannot set it again after the wait has given up. Cleared when the outermost of nested waits ends.
    struct TEspera {
        THilosDataCom& h;
        explicit TEspera(THilosDataCom& hilos) : h(hilos)
        {
            ++h.esperas_;
            h.enProceso_.store(true);
        }
        ~TEspera()
        {
            if (--h.esperas_ == 0)
                h.enProceso_.store(false);
        }
    } espera(*this);
    std::thread([cierre, estado = estado_] {
        try {
            cierre->cuerpo();
        } catch (...) {
            cierre->error = std::current_exception();
        }
        cierre->cuerpo = nullptr; // what the body captured goes on the worker, not on the waiting thread
        cierre->hecho.store(true, std::memory_order_release);
        std::lock_guard<std::mutex> g(estado->m);
        --estado->activos;
        estado->cv.notify_all();
    }).detach();

    const bool hecho = MessagePump::esperarHasta(
        [&cierre] { return cierre->hecho.load(std::memory_order_acquire); }, limiteMs, 1);
    if (!hecho)
        throw EKorvex(
            QStringLiteral("A blocking call of the session did not end within %1 ms").arg(limiteMs));
    if (cierre->error)
        std::rethrow_exception(cierre->error);
}

} // namespace korvex
