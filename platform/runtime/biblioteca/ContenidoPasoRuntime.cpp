#include "ContenidoPasoRuntime.h"

#include "platform/runtime/LineaRuntime.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>

namespace korvex::runtime {

namespace {

struct TCodigos {
    int32_t coleccion = 0;
    std::vector<std::string> codigos;
};

struct TContenido {
    std::vector<int32_t> medidas;
    bool conMedidas = false;
    TCodigos seleccion, filas, columnas;
    std::optional<std::vector<std::string>> slots;
};

// The step last posted brought value slots of its own.
std::atomic<bool> slotsDelPaso{false};

TContenido& pendiente()
{
    static TContenido* c = new TContenido();
    return *c;
}

void slot(char* area, size_t indice, size_t ancho, const std::string& t)
{
    if (!area)
        return;
    char* p = area + indice * ancho;
    const size_t n = std::min(t.size(), ancho);
    std::memcpy(p, t.data(), n);
    std::memset(p + n, 0, ancho - n);
}

int32_t entero(const std::vector<std::string>& c, size_t i)
{
    int32_t v = 0;
    return i < c.size() && leerEntero(c[i], v) ? v : 0;
}

TCodigos codigos(const std::vector<std::string>& c)
{
    TCodigos r;
    r.coleccion = entero(c, 1);
    r.codigos.assign(c.begin() + std::min<size_t>(2, c.size()), c.end());
    return r;
}

// Codes into their slots (as many as fit), then the collection code and the count.
void escribirCodigos(const TCodigos& t, char* area, kx_palabra& num, kx_palabra& coleccion)
{
    const size_t n = std::min<size_t>(t.codigos.size(), KX_COM_CODIGOS_SLOTS);
    for (size_t i = 0; i < n; ++i)
        slot(area, i, KX_COM_CODIGOS_ANCHO, t.codigos[i]);
    coleccion.store(t.coleccion, std::memory_order_relaxed);
    num.store(static_cast<int32_t>(n), std::memory_order_release);
}

// Texts from field `desde` on into `n` slots of an area.
void escribirTextos(const std::vector<std::string>& c, size_t desde, char* area, size_t slots)
{
    for (size_t i = desde; i < c.size() && i - desde < slots; ++i)
        slot(area, i - desde, KX_DP_ANCHO, c[i]);
}

} // namespace

bool esContenidoPaso(const std::string& verbo)
{
    return verbo == "STEPMEASIDS" || verbo == "STEPSEL" || verbo == "STEPROWS" || verbo == "STEPCOLS" ||
           verbo == "SLOTS";
}

void guardarContenidoPaso(const std::vector<std::string>& c)
{
    TContenido& p = pendiente();
    const std::string& verbo = c[0];
    if (verbo == "STEPMEASIDS") {
        p.medidas = leerEnteros(c.size() > 1 ? c[1] : std::string());
        p.conMedidas = true;
    } else if (verbo == "STEPSEL") {
        p.seleccion = codigos(c);
    } else if (verbo == "STEPROWS") {
        p.filas = codigos(c);
    } else if (verbo == "STEPCOLS") {
        p.columnas = codigos(c);
    } else if (verbo == "SLOTS") {
        p.slots = std::vector<std::string>(c.begin() + 1, c.end());
    }
}

void aplicarContenidoPaso(TBloqueCom* com, TBloqueDataProvider* dp)
{
    TContenido& p = pendiente();
    if (com) {
        const size_t n = std::min<size_t>(p.medidas.size(), KX_COM_MEDIDAS_PASO);
        if (com->medidasPaso)
            std::copy_n(p.medidas.begin(), n, com->medidasPaso);
        com->numMedidasPaso.store(static_cast<int32_t>(n), std::memory_order_relaxed);
        com->tieneMedidasPaso.store(p.conMedidas ? 1 : 0, std::memory_order_release);
        escribirCodigos(p.seleccion, com->seleccionItems, com->numSeleccion, com->coleccionSeleccion);
        escribirCodigos(p.filas, com->filas, com->numFilas, com->coleccionFilas);
        escribirCodigos(p.columnas, com->columnas, com->numColumnas, com->coleccionColumnas);
    }
    slotsDelPaso.store(p.slots.has_value(), std::memory_order_release);
    if (dp && p.slots) {
        escribirSlotsValores(dp, [&] {
            const size_t n = std::min<size_t>(p.slots->size(), KX_DP_VALORES_SLOTS);
            for (size_t i = 0; i < n; ++i)
                slot(dp->valores, i, KX_DP_ANCHO, (*p.slots)[i]);
            dp->numValores.store(static_cast<int32_t>(n), std::memory_order_release);
        });
    }
    p = TContenido();
}

void escribirSlotsValores(TBloqueDataProvider* dp, const std::function<void()>& escribir)
{
    static std::mutex m;
    std::lock_guard<std::mutex> l(m);
    dp->secuenciaValores.fetch_add(1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    escribir();
    dp->secuenciaValores.fetch_add(1, std::memory_order_release);
}

void valoresPendientesPaso(TBloqueDataProvider* dp, int32_t n)
{
    if (!dp || slotsDelPaso.load(std::memory_order_acquire))
        return;
    escribirSlotsValores(dp, [&] {
        const int32_t m = std::clamp(n, 0, static_cast<int32_t>(KX_DP_VALORES_SLOTS));
        for (int32_t i = 0; i < m; ++i)
            slot(dp->valores, static_cast<size_t>(i), KX_DP_ANCHO, "---");
        dp->numValores.store(m, std::memory_order_release);
    });
}

bool escribirValoresVCI(const std::vector<std::string>& c, TBloqueDataProvider* dp)
{
    const std::string& verbo = c[0];
    if (verbo == "VALS") {
        if (dp)
            escribirSlotsValores(dp, [&] {
                const int32_t n = std::clamp(entero(c, 1), 0, static_cast<int32_t>(KX_DP_VALORES_SLOTS));
                const size_t m = std::min<size_t>(static_cast<size_t>(n), c.size() - std::min<size_t>(2, c.size()));
                escribirTextos(c, 2, dp->valores, m);
                dp->numValores.store(static_cast<int32_t>(m), std::memory_order_release);
            });
        return true;
    }
    if (verbo == "COLLVALS") {
        if (dp)
            escribirTextos(c, 1, dp->colecciones, KX_DP_COLECCIONES_SLOTS);
        return true;
    }
    if (verbo == "TABLEVALS") {
        if (dp)
            escribirTextos(c, 1, dp->tabla, KX_DP_TABLA_SLOTS);
        return true;
    }
    return false;
}

} // namespace korvex::runtime
