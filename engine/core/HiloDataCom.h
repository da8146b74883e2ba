// Blocking runtime calls of the session engine run on a worker thread while the user-interface thread
// keeps processing events and timers. Each call waits for its worker at most a bound of the clock
// service; a worker that passes it is abandoned (it finishes on its own, its result is dropped) and the
// wait ends with an error. While an abandoned worker still runs, no new call starts: the runtime is
// never asked twice at once after it stopped answering.
#pragma once

#include "foundation/types/EKorvex.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

namespace korvex {

class THilosDataCom {
public:
    // Default bound of a wait for a worker: longer than any blocking call of the runtime.
    static constexpr int64_t kLimiteHiloMs = 120000;

    // `enProceso` reads true from the start of a worker of this set until the last of its workers has
    // ended, abandoned ones included, and every wait for one has returned; nothing else of the engine
    // writes it.
    explicit THilosDataCom(std::atomic<bool>& enProceso);
    // Waits (at most kLimiteHiloMs of real time) for abandoned workers still running.
    ~THilosDataCom();
    THilosDataCom(const THilosDataCom&) = delete;
    THilosDataCom& operator=(const THilosDataCom&) = delete;

    // Runs `cuerpo` on a new worker thread and pumps the user-interface thread's events until it is done.
    // Its result is returned and its exception thrown here; a worker still running after `limiteMs`
    // throws EKorvex, and so does a call made while an abandoned worker still runs (nothing is started). `cuerpo` must own what it uses (capture by value): after a time-out it outlives
    // the caller's stack.
    template <class F> auto ejecutar(F cuerpo, int64_t limiteMs = kLimiteHiloMs) -> std::invoke_result_t<F>
    {
        using R = std::invoke_result_t<F>;
        if constexpr (std::is_void_v<R>) {
            lanzarYEsperar([c = std::move(cuerpo)]() mutable { c(); }, limiteMs);
        } else {
            auto resultado = std::make_shared<std::optional<R>>();
            lanzarYEsperar([c = std::move(cuerpo), resultado]() mutable { *resultado = c(); }, limiteMs);
            return std::move(**resultado);
        }
    }

    // The same for the operations whose failures never leave them: an exception or a time-out gives -1.
    template <class F> int32_t ejecutarOMenosUno(F cuerpo, int64_t limiteMs = kLimiteHiloMs) noexcept
    {
        try {
            return ejecutar(std::move(cuerpo), limiteMs);
        } catch (...) {
            return -1;
        }
    }

    // Workers started and not yet ended (abandoned ones included), and the abandoned ones among them.
    int32_t activos() const;
    int32_t abandonados() const;

private:
    // Shared with the workers, which outlive a wait that gave up. `enProceso` is cleared when the last
    // worker has ended and the last wait returned; the destructor takes it away so that a worker ending
    // later writes nothing.
    struct TEstado {
        std::mutex m;
        std::condition_variable cv;
        int32_t activos = 0;
        int32_t abandonados = 0;
        int32_t esperando = 0; // waits not yet returned to their callers
        std::atomic<bool>* enProceso = nullptr;
        // Under `m`.
        void actualizarEnProceso()
        {
            if (enProceso)
                enProceso->store(activos > 0 || esperando > 0);
        }
    };

    void lanzarYEsperar(std::function<void()> cuerpo, int64_t limiteMs);

    std::shared_ptr<TEstado> estado_ = std::make_shared<TEstado>();
};

} // namespace korvex
