// Our diagnosis runtime: the 46 entry points the control binds by name. A thin client: it keeps the blocks
// and routines the control hands over, reaches the VCI through those routines on its own channel byte, and
// puts what the VCI answers into the blocks, payload first and the status word or count last.
#include "ContenidoPasoRuntime.h"
#include "EnlaceRuntime.h"
#include "GrabadoraRuntime.h"

#include "platform/runtime/EntradasRuntime.h"
#include "platform/runtime/LineaRuntime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>

#define KX_EXPORTAR extern "C" __attribute__((visibility("default")))

namespace korvex::runtime {
namespace {

using grabadora::buffer;
using grabadora::Bytes;
using grabadora::capacidad;
using grabadora::Direccion;
using grabadora::Enteros;
using grabadora::f;
using grabadora::Texto;

// Limits of the waits for the VCI: identification, calls of the user-interface thread, blocking calls.
constexpr int32_t kLimiteRapidoMs = 2000;
// The blocking calls wait 10 s and the identification half of that. A test bench that injects silences
// may shorten the blocking limit with KORVEX_RUNTIME_BLOCK_LIMIT_MS (taken between 2000 and 10000 ms), so
// that each silent VCI it plays does not cost the full 10 s of real time.
int32_t limiteBloqueoMs()
{
    static const int32_t limite = [] {
        const char* v = std::getenv("KORVEX_RUNTIME_BLOCK_LIMIT_MS");
        if (!v || !*v)
            return 10000;
        char* fin = nullptr;
        const long n = std::strtol(v, &fin, 10);
        if (*fin != '\0')
            return 10000;
        return static_cast<int32_t>(std::clamp<long>(n, kLimiteRapidoMs, 10000));
    }();
    return limite;
}

int32_t limiteIdentificacionMs()
{
    return limiteBloqueoMs() / 2;
}

// Texts and arrays the control passes are never taken beyond this.
constexpr int32_t kMaxArgumentoRuntime = 1 << 20;

struct TEstado {
    std::atomic<TBloqueCom*> com{nullptr};
    std::atomic<TBloqueInterfaceData*> interfaceData{nullptr};
    std::atomic<TBloqueDataProvider*> dataProvider{nullptr};
    std::atomic<TBloqueDataCom*> dataCom{nullptr};
    std::atomic<TBloqueAvailableActions*> availableActions{nullptr};
    std::atomic<TBloqueVSSDataProvider*> vss{nullptr};
    std::atomic<TBloqueVariantInformation*> variantInformation{nullptr};
    std::atomic<TBloqueDataConsoleDisplay*> dataConsole{nullptr};
    std::atomic<int32_t> typeVCI{0};
    std::atomic<int32_t> idioma{0};
    std::atomic<int32_t> overview{0};
    std::atomic<int32_t> avanzado{0};
    std::atomic<int32_t> expertoActivo{0};
    std::atomic<int32_t> expertoVersion{0};
    std::atomic<int32_t> codigoUsuario{0};
    std::mutex mTextos;
    std::string params;
    std::string rutaGenerica;
    std::string rutaAbrir;
    std::string rutaGuardar;
    std::string rutaGuardarCopia;
    std::string rutaSnapshot;
    std::string cabeceraSnapshot;
    TEnlace enlace;
    std::mutex mHilo;
    std::thread hiloConexion;
    std::atomic<bool> conectando{false};
    // A system is connected (its link connection answered 0) and not disconnected since: a line lost now
    // ends what it does with the lost-connection error.
    std::atomic<bool> sistemaConectado{false};
    // The last error raised is the lost-connection error of a line that went away.
    std::atomic<bool> errorPorCorte{false};

    // The state machine's items from the VCI (steps, errors, what the unit offers, requests), posted in
    // order by the machine's thread: a step only once the control has acknowledged the one before, an
    // error only then too, and a request once the one before has been answered.
    std::mutex mMaquina;
    std::condition_variable cvMaquina;
    std::deque<std::vector<std::string>> cola;
    std::thread hiloMaquina;
    // Raised by a new connection or action: the items waiting are dropped and a wait in progress ends.
    std::atomic<uint32_t> generacion{0};
    std::atomic<bool> pasoPendiente{false};
    // While an action waits for the unit's first item: when the wait ends (under mMaquina).
    std::optional<std::chrono::steady_clock::time_point> plazoInicioAccion;

    // The snapshot being recorded (command 0 starts one at its path; 2 pauses, 1 continues, 3 empties
    // it, 4 stops): every line of the link, never the expert key (which never travels).
    std::mutex mSnapshot;
    std::FILE* snapshot = nullptr;
    bool grabando = false;

    // The vehicle system scan: the VCI's records go into the scan's string area as they come; a record
    // the control hands back (state "2") is sent to the VCI once by the scan's thread, which runs from the
    // start of a scan or second identification until it is stopped or the VCI disconnected.
    std::mutex mVSS;
    std::condition_variable cvVSS;
    bool vssActivo = false;
    std::vector<bool> vssEnviado;
    std::thread hiloVSS;
};

// Never destroyed: the control may still call in while the process ends, and a connection thread may
// still be running then.
TEstado& estado()
{
    static TEstado* e = new TEstado();
    return *e;
}

std::string texto(const char* p, int32_t n)
{
    if (!p || n <= 0)
        return {};
    return std::string(p, static_cast<size_t>(std::min(n, kMaxArgumentoRuntime)));
}

std::string enteros(const int32_t* p, int32_t n)
{
    return unirEnteros(p, std::clamp(n, 0, kMaxArgumentoRuntime));
}

int32_t enteroRuntime(const std::vector<std::string>& campos, size_t i, int32_t siFalta)
{
    int32_t v = siFalta;
    if (i < campos.size() && leerEntero(campos[i], v))
        return v;
    return siFalta;
}

std::string campo(const std::vector<std::string>& campos, size_t i)
{
    return i < campos.size() ? campos[i] : std::string();
}

// Copies a text into a slot of `ancho` bytes, cut to the slot, and zero-fills the rest.
void escribirSlot(char* slot, size_t ancho, const std::string& t)
{
    if (!slot)
        return;
    const size_t n = std::min(t.size(), ancho);
    std::memcpy(slot, t.data(), n);
    std::memset(slot + n, 0, ancho - n);
}

// Fills a caller's buffer of the capacity in *longitud (never more) and sets the bytes written.
void llenarBuffer(char* buffer, int32_t* longitud, const std::string& t)
{
    if (!longitud)
        return;
    const int32_t capacidadBuffer = buffer ? std::max(*longitud, 0) : 0;
    const int32_t n =
        std::min<int32_t>(static_cast<int32_t>(std::min<size_t>(t.size(), kMaxArgumentoRuntime)), capacidadBuffer);
    if (n > 0)
        std::memcpy(buffer, t.data(), static_cast<size_t>(n));
    *longitud = n;
}

int32_t llenarEnteros(int32_t* buffer, int32_t capacidadBuffer, const std::vector<int32_t>& v)
{
    const int32_t n =
        buffer ? std::min<int32_t>(static_cast<int32_t>(v.size()), std::max(capacidadBuffer, 0)) : 0;
    std::copy_n(v.begin(), n, buffer);
    return n;
}

// Value texts of a "..._R|count|v0|v1..." reply into the value slots, then the count.
int32_t escribirValores(const std::optional<std::vector<std::string>>& r)
{
    TBloqueDataProvider* dp = estado().dataProvider.load();
    if (!dp)
        return -1;
    escribirSlotsValores(dp, [&] {
        int32_t n = 0;
        if (r) {
            n = std::clamp(enteroRuntime(*r, 1, 0), 0, static_cast<int32_t>(KX_DP_VALORES_SLOTS));
            n = std::min<int32_t>(n, static_cast<int32_t>(r->size()) - 2);
            n = std::max(n, 0);
            for (int32_t i = 0; i < n; ++i)
                escribirSlot(dp->valores + static_cast<size_t>(i) * KX_DP_ANCHO, KX_DP_ANCHO, (*r)[2 + i]);
        }
        dp->numValores.store(n, std::memory_order_release);
    });
    return r ? 0 : -1;
}

// Result code of a "..._R|rc" reply, -1 without a reply.
int32_t resultado(const std::optional<std::vector<std::string>>& r)
{
    return r ? enteroRuntime(*r, 1, -1) : -1;
}

// Waits, polling the blocks, until `hecho` holds; false when the machine was reset meanwhile.
template <class F> bool esperarBloque(uint32_t generacion, F hecho)
{
    TEstado& e = estado();
    while (!hecho()) {
        if (e.generacion.load() != generacion)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool anteriorReconocido(uint32_t generacion, TBloqueCom* com)
{
    TEstado& e = estado();
    if (!e.pasoPendiente)
        return true;
    return esperarBloque(generacion, [com] { return com->estadoPaso.load(std::memory_order_acquire) == 1; });
}

std::string leerSlot(const char* area, size_t slot, size_t ancho)
{
    const char* p = area + slot * ancho;
    return std::string(p, strnlen(p, ancho));
}

// The machine's own item that closes the link after the line went away (never a line of the VCI: those
// have no control characters in their verb).
const char* const kCerrarEnlace = "\x01close";

void ejecutarItem(const std::vector<std::string>& c, uint32_t generacion)
{
    TEstado& e = estado();
    TBloqueCom* com = e.com.load();
    const std::string& verbo = c[0];
    if (verbo == kCerrarEnlace) {
        e.enlace.cerrar();
    } else if (verbo == "STEP" && com) {
        if (!anteriorReconocido(generacion, com))
            return;
        aplicarContenidoPaso(com, e.dataProvider.load());
        for (size_t i = 2; i < c.size() && i - 2 < KX_COM_VARIABLES_SLOTS; ++i)
            escribirSlot(com->variables + (i - 2) * KX_COM_VARIABLE_ANCHO, KX_COM_VARIABLE_ANCHO, c[i]);
        com->paso.store(enteroRuntime(c, 1, 0), std::memory_order_relaxed);
        com->estadoPaso.store(0, std::memory_order_release);
        e.pasoPendiente = true;
    } else if (esContenidoPaso(verbo)) {
        guardarContenidoPaso(c);
    } else if (verbo == "ERR" && com) {
        if (!anteriorReconocido(generacion, com))
            return;
        com->subError.store(enteroRuntime(c, 2, 0), std::memory_order_relaxed);
        com->error.store(enteroRuntime(c, 1, 0), std::memory_order_release);
        esperarBloque(generacion, [com] { return com->error.load(std::memory_order_acquire) == 0; });
    } else if (verbo == "AVAIL") {
        if (TBloqueAvailableActions* aa = e.availableActions.load()) {
            const std::vector<int32_t> acciones = leerEnteros(campo(c, 1));
            const std::vector<int32_t> medidas = leerEnteros(campo(c, 2));
            const int32_t na = llenarEnteros(aa->acciones, KX_AA_ACCIONES, acciones);
            const int32_t nm = llenarEnteros(aa->medidas, KX_AA_MEDIDAS, medidas);
            aa->numAcciones.store(na, std::memory_order_release);
            aa->numMedidas.store(nm, std::memory_order_release);
        }
    } else if (verbo == "DATASET") {
        TBloqueDataProvider* dp = e.dataProvider.load();
        if (!dp)
            return;
        const int32_t n = std::clamp(enteroRuntime(c, 1, 0), 0, static_cast<int32_t>((KX_DP_PETICIONES_SLOTS - 2) / 2));
        escribirSlot(dp->peticiones + 1 * KX_DP_ANCHO, KX_DP_ANCHO, std::to_string(n));
        for (int32_t k = 1; k <= n; ++k) {
            escribirSlot(dp->peticiones + static_cast<size_t>(2 * k) * KX_DP_ANCHO, KX_DP_ANCHO, campo(c, 2 * k));
            escribirSlot(dp->peticiones + static_cast<size_t>(2 * k + 1) * KX_DP_ANCHO, KX_DP_ANCHO,
                         campo(c, 2 * k + 1));
        }
        escribirSlot(dp->peticiones, KX_DP_ANCHO, "1");
        if (!esperarBloque(generacion, [dp] {
                return leerSlot(dp->respuestas, 0, KX_DP_RESPUESTA_ANCHO) == "1" &&
                       leerSlot(dp->peticiones, 0, KX_DP_ANCHO) == "0";
            }))
            return;
        std::vector<std::string> r{"DATASET_R"};
        for (int32_t k = 1; k <= n && k < KX_DP_RESPUESTAS_SLOTS; ++k)
            r.push_back(leerSlot(dp->respuestas, static_cast<size_t>(k), KX_DP_RESPUESTA_ANCHO));
        escribirSlot(dp->respuestas, KX_DP_RESPUESTA_ANCHO, "0");
        e.enlace.enviar(r);
    } else if (verbo == "VARREQ") {
        TBloqueVariantInformation* vi = e.variantInformation.load();
        if (!vi)
            return;
        escribirSlot(vi->referenciaEcu, KX_VI_REFERENCIA_LECTURA, campo(c, 1));
        vi->estado.store(1, std::memory_order_release);
        if (!esperarBloque(generacion, [vi] { return vi->estado.load(std::memory_order_acquire) == 0; }))
            return;
        const auto n = [](const kx_palabra& w, int32_t cap) { return std::clamp(w.load(), 0, cap); };
        const std::string codigo(vi->codigo, static_cast<size_t>(n(vi->longitudCodigo, KX_VI_CODIGO_BYTES)));
        const std::string direcciones(vi->direcciones,
                                      static_cast<size_t>(n(vi->longitudDirecciones, KX_VI_DIRECCIONES_BYTES)));
        e.enlace.enviar({"VARREQ_R", codigo, direcciones, unirEnteros(vi->medidas, n(vi->numMedidas, KX_VI_MEDIDAS)),
                         unirEnteros(vi->acciones, n(vi->numAcciones, KX_VI_ACCIONES))});
    } else if (verbo == "CONSOLE") {
        TBloqueDataConsoleDisplay* dcd = e.dataConsole.load();
        if (!dcd)
            return;
        const std::string texto = campo(c, 1).substr(0, KX_DCD_TEXTO_BYTES);
        escribirSlot(dcd->texto, KX_DCD_TEXTO_BYTES, texto);
        dcd->longitud.store(static_cast<int32_t>(texto.size()), std::memory_order_relaxed);
        dcd->estado.store(1, std::memory_order_release);
        esperarBloque(generacion, [dcd] { return dcd->estado.load(std::memory_order_acquire) == 0; });
    }
}

void maquina()
{
    TEstado& e = estado();
    for (;;) {
        std::vector<std::string> item;
        uint32_t generacion = 0;
        {
            std::unique_lock<std::mutex> l(e.mMaquina);
            while (e.cola.empty()) {
                if (!e.plazoInicioAccion) {
                    e.cvMaquina.wait(l);
                } else if (std::chrono::steady_clock::now() < *e.plazoInicioAccion) {
                    e.cvMaquina.wait_until(l, *e.plazoInicioAccion);
                } else {
                    // The unit never started the action.
                    e.plazoInicioAccion.reset();
                    e.cola.push_back({"ERR", "15", "0"});
                }
            }
            item = std::move(e.cola.front());
            e.cola.pop_front();
            generacion = e.generacion.load();
        }
        ejecutarItem(item, generacion);
    }
}

// A new connection or action: what the machine still had to post is not for it.
void reiniciarMaquina()
{
    TEstado& e = estado();
    std::lock_guard<std::mutex> l(e.mMaquina);
    e.cola.clear();
    e.generacion.fetch_add(1);
    e.pasoPendiente = false;
    e.plazoInicioAccion.reset();
}

// The control stops the machine or leaves the VCI: an action's start is no longer awaited.
void olvidarInicioAccion()
{
    TEstado& e = estado();
    std::lock_guard<std::mutex> l(e.mMaquina);
    e.plazoInicioAccion.reset();
}

// A new action: reiniciarMaquina, and its start watched.
void iniciarAccion()
{
    reiniciarMaquina();
    TEstado& e = estado();
    std::lock_guard<std::mutex> l(e.mMaquina);
    // An action's start: the unit's first item (a step, an error, what it offers) comes within the blocking
    // limit, or the runtime raises its error 15 (no frame received), as for a scan start the VCI does not
    // answer. Once the action has started, its steps may wait for the user as long as they need.
    e.plazoInicioAccion = std::chrono::steady_clock::now() + std::chrono::milliseconds(limiteBloqueoMs());
    if (!e.hiloMaquina.joinable())
        e.hiloMaquina = std::thread(&maquina);
    e.cvMaquina.notify_all();
}

constexpr int32_t kSlotsRegistroVSS = 10;
constexpr int32_t kRegistrosVSS = KX_VSS_SLOTS / kSlotsRegistroVSS;

// "VSSREC|i|state|MID/SA|protocol|VIN|make|model|distance|parameter": the record's texts, its state last
// (the reference and file slots 7 and 8 are the control's); "VSSEND": the scan is over.
void registroVSS(const std::vector<std::string>& c)
{
    TBloqueVSSDataProvider* v = estado().vss.load();
    if (!v || !v->textos)
        return;
    if (c[0] == "VSSEND") {
        v->estado.store(1, std::memory_order_release);
        return;
    }
    const int32_t i = enteroRuntime(c, 1, -1);
    if (i < 0 || i >= kRegistrosVSS)
        return;
    const auto slot = [v, i](int32_t k) {
        return v->textos + static_cast<size_t>(kSlotsRegistroVSS * i + k) * KX_VSS_ANCHO;
    };
    for (int32_t k = 1; k <= 6; ++k)
        escribirSlot(slot(k), KX_VSS_ANCHO, campo(c, static_cast<size_t>(k) + 2));
    escribirSlot(slot(9), KX_VSS_ANCHO, campo(c, 9));
    escribirSlot(slot(0), KX_VSS_ANCHO, campo(c, 2));
    if (v->numSistemas.load(std::memory_order_acquire) < i + 1)
        v->numSistemas.store(i + 1, std::memory_order_release);
}

void vigilarVSS()
{
    TEstado& e = estado();
    for (;;) {
        {
            std::unique_lock<std::mutex> l(e.mVSS);
            e.cvVSS.wait(l, [&e] { return e.vssActivo; });
        }
        std::vector<std::vector<std::string>> envios;
        TBloqueVSSDataProvider* v = e.vss.load();
        if (v && v->textos) {
            const int32_t n = std::clamp(v->numSistemas.load(std::memory_order_acquire), 0, kRegistrosVSS);
            std::lock_guard<std::mutex> l(e.mVSS);
            for (int32_t i = 0; i < n && static_cast<size_t>(i) < e.vssEnviado.size(); ++i) {
                const auto texto = [v, i](int32_t k) {
                    return leerSlot(v->textos, static_cast<size_t>(kSlotsRegistroVSS * i + k), KX_VSS_ANCHO);
                };
                if (texto(0) != "2") {
                    e.vssEnviado[static_cast<size_t>(i)] = false;
                } else if (!e.vssEnviado[static_cast<size_t>(i)]) {
                    e.vssEnviado[static_cast<size_t>(i)] = true;
                    envios.push_back({"VSSID", std::to_string(i), texto(7), texto(8), texto(1), texto(2)});
                }
            }
        }
        for (const auto& l : envios)
            e.enlace.enviar(l);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// A new scan: the area emptied, then the records as the VCI reports them.
void iniciarVSS()
{
    TEstado& e = estado();
    if (TBloqueVSSDataProvider* v = e.vss.load()) {
        v->numSistemas.store(0, std::memory_order_release);
        v->estado.store(0, std::memory_order_release);
        if (v->textos)
            std::memset(v->textos, 0, static_cast<size_t>(KX_VSS_SLOTS) * KX_VSS_ANCHO);
    }
    std::lock_guard<std::mutex> l(e.mVSS);
    e.vssEnviado.assign(static_cast<size_t>(kRegistrosVSS), false);
    e.vssActivo = true;
    if (!e.hiloVSS.joinable())
        e.hiloVSS = std::thread(&vigilarVSS);
    e.cvVSS.notify_all();
}

void pararVSS()
{
    TEstado& e = estado();
    std::lock_guard<std::mutex> l(e.mVSS);
    e.vssActivo = false;
}

// Lines the VCI sends on its own: the state machine's items and the scan's records.
void manejarLinea(const std::vector<std::string>& campos)
{
    if (campos[0] == "VSSREC" || campos[0] == "VSSEND") {
        registroVSS(campos);
        return;
    }
    TEstado& e = estado();
    // Values while they are shown go straight into their slots, ahead of any step still waiting.
    if (escribirValoresVCI(campos, e.dataProvider.load()))
        return;
    static const char* const verbos[] = {"STEP", "ERR", "AVAIL", "DATASET", "VARREQ", "CONSOLE"};
    if (std::none_of(std::begin(verbos), std::end(verbos), [&](const char* v) { return campos[0] == v; }) &&
        !esContenidoPaso(campos[0]))
        return;
    std::lock_guard<std::mutex> l(e.mMaquina);
    e.plazoInicioAccion.reset(); // the unit speaks: the action, if one is starting, has started
    e.cola.push_back(campos);
    if (!e.hiloMaquina.joinable())
        e.hiloMaquina = std::thread(&maquina);
    e.cvMaquina.notify_all();
}

void registrar(bool enviada, const std::string& linea)
{
    TEstado& e = estado();
    std::lock_guard<std::mutex> l(e.mSnapshot);
    if (!e.snapshot || !e.grabando)
        return;
    std::fprintf(e.snapshot, "%s %s\n", enviada ? "TX" : "RX", escaparCampo(linea).c_str());
    std::fflush(e.snapshot);
}

void snapshot(int32_t comando, const std::string& ruta, const std::string& cabecera)
{
    TEstado& e = estado();
    std::lock_guard<std::mutex> l(e.mSnapshot);
    switch (comando) {
    case 0:
        if (e.snapshot)
            std::fclose(e.snapshot);
        e.snapshot = ruta.empty() ? nullptr : std::fopen(ruta.c_str(), "w");
        e.grabando = e.snapshot != nullptr;
        if (e.snapshot) {
            std::fprintf(e.snapshot, "SNAPSHOT %s\n", escaparCampo(cabecera).c_str());
            std::fflush(e.snapshot);
        }
        break;
    case 1:
        e.grabando = e.snapshot != nullptr;
        break;
    case 2:
        e.grabando = false;
        break;
    case 3:
        if (e.snapshot) {
            std::fflush(e.snapshot);
            if (std::FILE* f = std::freopen(nullptr, "w", e.snapshot))
                e.snapshot = f;
            else
                e.snapshot = nullptr;
        }
        break;
    case 4:
        if (e.snapshot)
            std::fclose(e.snapshot);
        e.snapshot = nullptr;
        e.grabando = false;
        break;
    default:
        break;
    }
}

// The line went away under the link (on the library's thread, so nothing here waits). Transactions end
// at once; while a system is connected, what it was doing (an action's steps, its faults, live values)
// is dropped, the machine closes the link and then raises error 15 (no frame received, connection lost),
// ahead of any step the control has not acknowledged yet. A connection or a scan start in progress
// reports the failure itself.
void lineaPerdida()
{
    TEstado& e = estado();
    const bool abierto = e.enlace.abierto();
    e.enlace.perder();
    if (!e.sistemaConectado.exchange(false) || !abierto)
        return;
    pararVSS();
    reiniciarMaquina();
    e.errorPorCorte.store(true);
    std::lock_guard<std::mutex> l(e.mMaquina);
    e.cola.push_back({kCerrarEnlace});
    e.cola.push_back({"ERR", "15", "0"});
    if (!e.hiloMaquina.joinable())
        e.hiloMaquina = std::thread(&maquina);
    e.cvMaquina.notify_all();
}

void receptor(const uint8_t* datos, int32_t cantidad)
{
    if (!datos && cantidad == 0) {
        lineaPerdida();
        return;
    }
    estado().enlace.recibir(datos, cantidad);
}

// One VCI identification: open the link, ask for the identity, fill the block. Returns the outcome.
int32_t identificar(const std::string& entrada)
{
    TEstado& e = estado();
    TBloqueInterfaceData* vci = e.interfaceData.load();
    TBloqueDataCom* dc = e.dataCom.load();
    if (!vci || !dc)
        return -1;
    e.enlace.cerrar();
    const auto canal = static_cast<uint8_t>(dc->canal.load() & 0xFF);
    int32_t toshiba = dc->puertoToshiba.load();
    // The connection text may begin with the port name of a serial line, up to a ';'.
    const size_t separador = entrada.find(';');
    const std::string puerto = separador == std::string::npos ? std::string() : entrada.substr(0, separador);
    const int32_t abierto = e.enlace.abrir(canal, puerto.c_str(), dc->mac, toshiba);
    dc->puertoToshiba.store(toshiba);
    if (abierto < 1)
        return (abierto == -100 || abierto == -7 || abierto == -1) ? abierto : -2;

    const auto r = e.enlace.transaccion({"CIF", entrada}, limiteIdentificacionMs());
    if (!r) {
        e.enlace.cerrar();
        return -99; // no frame from the VCI
    }
    int32_t outcome = -3;
    if (!leerEntero(campo(*r, 1), outcome))
        outcome = -3; // an identity the runtime cannot read
    if (outcome == 0) {
        escribirSlot(vci->pn, KX_VCI_TEXTO_LARGO, campo(*r, 2));
        escribirSlot(vci->sn, KX_VCI_TEXTO_LARGO, campo(*r, 3));
        escribirSlot(vci->sn2, KX_VCI_TEXTO_LARGO, campo(*r, 4));
        escribirSlot(vci->fw, KX_VCI_TEXTO_LARGO, campo(*r, 5));
        escribirSlot(vci->fwArm, KX_VCI_TEXTO_CORTO, campo(*r, 6));
        vci->experto.store(enteroRuntime(*r, 7, 0), std::memory_order_relaxed);
    }
    // The overview goes on with waitIdentification on the same link.
    if (outcome != 0 && outcome != -5)
        e.enlace.cerrar();
    return outcome;
}

void esperarConexion()
{
    TEstado& e = estado();
    std::lock_guard<std::mutex> l(e.mHilo);
    if (e.hiloConexion.joinable())
        e.hiloConexion.join();
}

// A system connection's result: 0 marks the system connected.
int32_t sistemaConectadoSi(int32_t rc)
{
    if (rc == 0)
        estado().sistemaConectado.store(true);
    return rc;
}

int32_t notificar(const std::vector<std::string>& campos)
{
    return estado().enlace.enviar(campos) ? 0 : -1;
}

} // namespace
} // namespace korvex::runtime

using namespace korvex::runtime;

KX_EXPORTAR int32_t initializeConnectionAndTypeOfVCI(
    TBloqueCom* com, TBloqueInterfaceData* interfaceData, TBloqueDataProvider* dataProvider,
    TBloqueDataCom* dataCom, TBloqueAvailableActions* availableActions,
    TBloqueVSSDataProvider* vssDataProvider, TOpenCallBack openCallBack, TCloseCallBack closeCallBack,
    TWriteCallBack writeCallBack, TReadCallBack readCallBack, TDirectCommandCallBack directCommand,
    TClearBufferCallBack clearBuffer, int32_t typeVCI, const char* params)
{
    KX_GRABAR("initializeConnectionAndTypeOfVCI",
              {f(Direccion{com}), f(Direccion{interfaceData}), f(Direccion{dataProvider}),
               f(Direccion{dataCom}), f(Direccion{availableActions}), f(Direccion{vssDataProvider}),
               f(Direccion{reinterpret_cast<const void*>(openCallBack)}),
               f(Direccion{reinterpret_cast<const void*>(closeCallBack)}),
               f(Direccion{reinterpret_cast<const void*>(writeCallBack)}),
               f(Direccion{reinterpret_cast<const void*>(readCallBack)}),
               f(Direccion{reinterpret_cast<const void*>(directCommand)}),
               f(Direccion{reinterpret_cast<const void*>(clearBuffer)}), f(typeVCI),
               f(grabadora::TextoZ{params})});
    TEstado& e = estado();
    // New blocks: a session of its own, with no system connected yet.
    e.sistemaConectado.store(false);
    e.errorPorCorte.store(false);
    e.com.store(com);
    e.interfaceData.store(interfaceData);
    e.dataProvider.store(dataProvider);
    e.dataCom.store(dataCom);
    e.availableActions.store(availableActions);
    e.vss.store(vssDataProvider);
    e.enlace.rutinas().abrir.store(openCallBack);
    e.enlace.rutinas().cerrar.store(closeCallBack);
    e.enlace.rutinas().escribir.store(writeCallBack);
    e.enlace.rutinas().leer.store(readCallBack);
    e.enlace.rutinas().directo.store(directCommand);
    e.enlace.rutinas().limpiar.store(clearBuffer);
    e.enlace.setManejador(&manejarLinea);
    e.enlace.setRegistro(&registrar);
    e.typeVCI.store(typeVCI);
    std::lock_guard<std::mutex> l(e.mTextos);
    e.params = params ? params : "";
    return 0;
}

KX_EXPORTAR int32_t connectInterface(const char* entrada, int32_t size)
{
    KX_GRABAR("connectInterface", {f(Texto{entrada, size}), f(size)});
    TEstado& e = estado();
    TBloqueInterfaceData* vci = e.interfaceData.load();
    if (!vci)
        return -1;
    // One attempt at a time: a second call while one runs leaves that one to finish.
    if (e.conectando.exchange(true))
        return -1;
    esperarConexion();
    // A new connection of the VCI: no system is connected on it yet, and the lost-connection error of a
    // line that is gone (if the control has not cleared it) is not this connection's.
    e.sistemaConectado.store(false);
    if (e.errorPorCorte.exchange(false)) {
        reiniciarMaquina();
        if (TBloqueCom* com = e.com.load(); com && com->error.load() == 15)
            com->error.store(0, std::memory_order_release);
    }
    vci->estadoConexion.store(0, std::memory_order_release);
    std::lock_guard<std::mutex> l(e.mHilo);
    e.hiloConexion = std::thread([entrada = texto(entrada, size), vci] {
        const int32_t outcome = identificar(entrada);
        vci->resultado.store(outcome, std::memory_order_relaxed);
        vci->estadoConexion.store(2, std::memory_order_release);
        estado().conectando.store(false);
    });
    return 0;
}

KX_EXPORTAR int32_t disconnectInterface()
{
    KX_GRABAR("disconnectInterface", {});
    esperarConexion();
    pararVSS();
    olvidarInicioAccion();
    estado().sistemaConectado.store(false);
    notificar({"DIF"});
    estado().enlace.cerrar();
    return 0;
}

KX_EXPORTAR int32_t connectSystem(const char* sistema)
{
    KX_GRABAR("connectSystem", {f(grabadora::TextoZ{sistema})});
    return sistemaConectadoSi(resultado(estado().enlace.transaccion({"CONSYS", sistema ? sistema : ""}, limiteBloqueoMs())));
}

KX_EXPORTAR int32_t connectSystemLink()
{
    KX_GRABAR("connectSystemLink", {});
    reiniciarMaquina();
    return sistemaConectadoSi(resultado(estado().enlace.transaccion({"LINK"}, limiteBloqueoMs())));
}

KX_EXPORTAR int32_t setSystemConnection(const char* sistema, int32_t longitud)
{
    KX_GRABAR("setSystemConnection", {f(Texto{sistema, longitud}), f(longitud)});
    // No answer from the VCI is -2; -1 is the VCI's refusal of the system.
    const auto r = estado().enlace.transaccion({"SYSCONN", texto(sistema, longitud)}, kLimiteRapidoMs);
    return r ? resultado(r) : -2;
}

KX_EXPORTAR int32_t disconnectSystem(int32_t pulsoBajo)
{
    KX_GRABAR("disconnectSystem", {f(pulsoBajo)});
    reiniciarMaquina();
    estado().sistemaConectado.store(false);
    return resultado(estado().enlace.transaccion({"DISSYS", std::to_string(pulsoBajo)}, limiteBloqueoMs()));
}

KX_EXPORTAR int32_t setMeasuresToActuation(int32_t actuationId, int32_t measureSize, const int32_t* measures)
{
    KX_GRABAR("setMeasuresToActuation", {f(actuationId), f(measureSize), f(Enteros{measures, measureSize})});
    valoresPendientesPaso(estado().dataProvider.load(), measures ? measureSize : 0);
    return notificar({"STEPMEAS", std::to_string(actuationId), enteros(measures, measureSize)});
}

KX_EXPORTAR int32_t getData(int32_t data)
{
    KX_GRABAR("getData", {f(data)});
    return escribirValores(estado().enlace.transaccion({"GET", std::to_string(data)}, kLimiteRapidoMs));
}

KX_EXPORTAR int32_t getMultipleData(int32_t dataSize, const int32_t* data)
{
    KX_GRABAR("getMultipleData", {f(dataSize), f(Enteros{data, dataSize})});
    return escribirValores(estado().enlace.transaccion({"GET", enteros(data, dataSize)}, kLimiteRapidoMs));
}

KX_EXPORTAR int32_t getMultipleCachedData(int32_t dataSize, const int32_t* data)
{
    KX_GRABAR("getMultipleCachedData", {f(dataSize), f(Enteros{data, dataSize})});
    return escribirValores(estado().enlace.transaccion({"GETC", enteros(data, dataSize)}, limiteBloqueoMs()));
}

// A new action has no step yet: the step of the one before is not left in the block for it.
void vaciarPaso()
{
    if (TBloqueCom* com = estado().com.load()) {
        com->paso.store(0, std::memory_order_relaxed);
        com->estadoPaso.store(1, std::memory_order_release);
    }
}

KX_EXPORTAR int32_t doAction(int32_t action)
{
    KX_GRABAR("doAction", {f(action)});
    iniciarAccion();
    vaciarPaso();
    return notificar({"ACT", std::to_string(action)});
}

KX_EXPORTAR int32_t doActionWithFP(int32_t action, int32_t typeFingerPrint, const uint8_t* fingerPrint,
                                   int32_t sizeFingerPrint)
{
    KX_GRABAR("doActionWithFP",
              {f(action), f(typeFingerPrint), f(Bytes{fingerPrint, sizeFingerPrint}), f(sizeFingerPrint)});
    iniciarAccion();
    vaciarPaso();
    return notificar({"ACTFP", std::to_string(action), std::to_string(typeFingerPrint),
                      texto(reinterpret_cast<const char*>(fingerPrint), sizeFingerPrint)});
}

KX_EXPORTAR int32_t sendEvent(int32_t event, int32_t paramSize, const char* param)
{
    KX_GRABAR("sendEvent", {f(event), f(paramSize), f(Texto{param, paramSize})});
    return notificar({"EVT", std::to_string(event), texto(param, paramSize)});
}

KX_EXPORTAR int32_t setMUX(const char* muxString, int32_t size)
{
    KX_GRABAR("setMUX", {f(Texto{muxString, size}), f(size)});
    notificar({"MUX", texto(muxString, size)});
    return 0;
}

KX_EXPORTAR int32_t setCodigoVarianteContenido(const char* code, int32_t longitud)
{
    KX_GRABAR("setCodigoVarianteContenido", {f(Texto{code, longitud}), f(longitud)});
    notificar({"VARCODE", "C", texto(code, longitud)});
    return 0;
}

KX_EXPORTAR int32_t setCodigoVarianteFirmware(const char* code, int32_t longitud)
{
    KX_GRABAR("setCodigoVarianteFirmware", {f(Texto{code, longitud}), f(longitud)});
    notificar({"VARCODE", "F", texto(code, longitud)});
    return 0;
}

KX_EXPORTAR int32_t setCodigoVarianteEdicion(const char* code, int32_t longitud)
{
    KX_GRABAR("setCodigoVarianteEdicion", {f(Texto{code, longitud}), f(longitud)});
    notificar({"VARCODE", "E", texto(code, longitud)});
    return 0;
}

KX_EXPORTAR int32_t getValorVarianteFirmware(char* code, int32_t* longitud)
{
    KX_GRABAR("getValorVarianteFirmware", {buffer(code), capacidad(longitud)});
    const auto r = estado().enlace.transaccion({"FWVAL"}, kLimiteRapidoMs);
    llenarBuffer(code, longitud, r ? campo(*r, 2) : std::string());
    return resultado(r);
}

KX_EXPORTAR int32_t setCadenaDeDireccionesContenido(const char* cadena, int32_t longitud)
{
    KX_GRABAR("setCadenaDeDireccionesContenido", {f(Texto{cadena, longitud}), f(longitud)});
    notificar({"VARADDR", "C", texto(cadena, longitud)});
    return 0;
}

KX_EXPORTAR int32_t setCadenaDeDireccionesFirmware(const char* cadena, int32_t longitud)
{
    KX_GRABAR("setCadenaDeDireccionesFirmware", {f(Texto{cadena, longitud}), f(longitud)});
    notificar({"VARADDR", "F", texto(cadena, longitud)});
    return 0;
}

KX_EXPORTAR int32_t setCadenaDeDireccionesEdicion(const char* cadena, int32_t longitud)
{
    KX_GRABAR("setCadenaDeDireccionesEdicion", {f(Texto{cadena, longitud}), f(longitud)});
    notificar({"VARADDR", "E", texto(cadena, longitud)});
    return 0;
}

KX_EXPORTAR int32_t setOpenPath(const char* openPathUser, int32_t size)
{
    KX_GRABAR("setOpenPath", {f(Texto{openPathUser, size}), f(size)});
    std::lock_guard<std::mutex> l(estado().mTextos);
    estado().rutaAbrir = texto(openPathUser, size);
    return 0;
}

KX_EXPORTAR int32_t setSavePath(const char* savePathUser, int32_t sizePathUser, const char* savePathBackup,
                                int32_t sizePathBackup)
{
    KX_GRABAR("setSavePath", {f(Texto{savePathUser, sizePathUser}), f(sizePathUser),
                              f(Texto{savePathBackup, sizePathBackup}), f(sizePathBackup)});
    std::lock_guard<std::mutex> l(estado().mTextos);
    estado().rutaGuardar = texto(savePathUser, sizePathUser);
    estado().rutaGuardarCopia = texto(savePathBackup, sizePathBackup);
    return 0;
}

KX_EXPORTAR int32_t setCollectionToActuation(int32_t stepId, int32_t actuationId, int32_t collectionSize,
                                             const int32_t* collections)
{
    KX_GRABAR("setCollectionToActuation",
              {f(stepId), f(actuationId), f(collectionSize), f(Enteros{collections, collectionSize})});
    return notificar({"STEPCOLL", std::to_string(stepId), std::to_string(actuationId),
                      enteros(collections, collectionSize)});
}

KX_EXPORTAR int32_t setTableToActuation(int32_t sizeRows, const char* rowCodes, int32_t sizeColumns,
                                        const char* columnsCodes)
{
    KX_GRABAR("setTableToActuation", {f(sizeRows), f(grabadora::TextoZ{rowCodes}), f(sizeColumns),
                                      f(grabadora::TextoZ{columnsCodes})});
    // The codes are zero-terminated texts; the sizes are the numbers of rows and columns.
    (void)sizeRows;
    (void)sizeColumns;
    const auto codigos = [](const char* p) { return p ? std::string(p, strnlen(p, kMaxArgumentoRuntime)) : std::string(); };
    return notificar({"STEPTABLE", codigos(rowCodes), codigos(columnsCodes)});
}

KX_EXPORTAR int32_t commandSnapshot(int32_t command, const char* path, int32_t sizePath, const char* header,
                                    int32_t sizeHeader)
{
    KX_GRABAR("commandSnapshot", {f(command), f(Texto{path, sizePath}), f(sizePath),
                                  f(Texto{header, sizeHeader}), f(sizeHeader)});
    if (command == 0) {
        std::lock_guard<std::mutex> l(estado().mTextos);
        estado().rutaSnapshot = texto(path, sizePath);
        estado().cabeceraSnapshot = texto(header, sizeHeader);
    }
    const int32_t r = notificar({"SNAP", std::to_string(command)});
    snapshot(command, texto(path, sizePath), texto(header, sizeHeader));
    return r;
}

KX_EXPORTAR int32_t waitIdentification()
{
    KX_GRABAR("waitIdentification", {});
    return resultado(estado().enlace.transaccion({"WID"}, limiteBloqueoMs()));
}

// The start of a scan or second identification the VCI did not answer: no record and no end will come,
// so the runtime raises its error 15 (no frame received, connection lost), as for a unit gone silent.
static int32_t iniciarBusqueda(const char* verbo)
{
    iniciarVSS();
    const auto r = estado().enlace.transaccion({verbo}, limiteBloqueoMs());
    if (!r) {
        pararVSS();
        manejarLinea({"ERR", "15", "0"});
    }
    return resultado(r);
}

KX_EXPORTAR int32_t startVSS()
{
    KX_GRABAR("startVSS", {});
    return iniciarBusqueda("VSS");
}

KX_EXPORTAR int32_t stopVSS()
{
    KX_GRABAR("stopVSS", {});
    pararVSS();
    return notificar({"VSSSTOP"});
}

KX_EXPORTAR int32_t startSystemIdentification()
{
    KX_GRABAR("startSystemIdentification", {});
    return iniciarBusqueda("SID");
}

KX_EXPORTAR int32_t stopSystemIdentification()
{
    KX_GRABAR("stopSystemIdentification", {});
    pararVSS();
    return notificar({"SIDSTOP"});
}

KX_EXPORTAR int32_t setGenericPathParameterFiles(const char* path, int32_t sizePath)
{
    KX_GRABAR("setGenericPathParameterFiles", {f(Texto{path, sizePath}), f(sizePath)});
    std::lock_guard<std::mutex> l(estado().mTextos);
    estado().rutaGenerica = texto(path, sizePath);
    return 0;
}

KX_EXPORTAR int32_t setVariantInformation(TBloqueVariantInformation* variantInformation)
{
    KX_GRABAR("setVariantInformation", {f(Direccion{variantInformation})});
    estado().variantInformation.store(variantInformation);
    return 0;
}

KX_EXPORTAR int32_t setDataConsoleDisplay(TBloqueDataConsoleDisplay* dataConsoleDisplay)
{
    KX_GRABAR("setDataConsoleDisplay", {f(Direccion{dataConsoleDisplay})});
    estado().dataConsole.store(dataConsoleDisplay);
    return 0;
}

KX_EXPORTAR int32_t stopSM()
{
    KX_GRABAR("stopSM", {});
    if (TBloqueCom* com = estado().com.load())
        com->maquinaActiva.store(0, std::memory_order_release);
    olvidarInicioAccion();
    notificar({"STOPSM"});
    return 0;
}

KX_EXPORTAR int32_t setStatusSystemOverview(int32_t statusSystemOverview)
{
    KX_GRABAR("setStatusSystemOverview", {f(statusSystemOverview)});
    estado().overview.store(statusSystemOverview);
    notificar({"SOSTATUS", std::to_string(statusSystemOverview)});
    return 0;
}

KX_EXPORTAR int32_t initializeResponseFunction(TSetCallbackReadData setCallbackReadData)
{
    KX_GRABAR("initializeResponseFunction",
              {f(Direccion{reinterpret_cast<const void*>(setCallbackReadData)})});
    if (setCallbackReadData)
        setCallbackReadData(&receptor);
    return 0;
}

KX_EXPORTAR int32_t setLanguage(int32_t language)
{
    KX_GRABAR("setLanguage", {f(language)});
    estado().idioma.store(language);
    notificar({"LANG", std::to_string(language)});
    return 0;
}

KX_EXPORTAR int32_t setStatusAdvancedMode(int32_t statusAdvancedMode)
{
    KX_GRABAR("setStatusAdvancedMode", {f(statusAdvancedMode)});
    estado().avanzado.store(statusAdvancedMode);
    notificar({"ADV", std::to_string(statusAdvancedMode)});
    return 0;
}

KX_EXPORTAR int32_t setExpertMode(const char* expertMode, int32_t size, int32_t version, int32_t active)
{
    // The key itself is never recorded, logged or sent.
    KX_GRABAR("setExpertMode", {expertMode ? "(" + std::to_string(std::max(size, 0)) + " bytes)" : "(null)",
                                f(size), f(version), f(active)});
    // Our VCI needs only whether the mode is on and the content version; the key stays with the control.
    (void)expertMode;
    (void)size;
    estado().expertoActivo.store(active);
    estado().expertoVersion.store(version);
    notificar({"EXPERT", std::to_string(active), std::to_string(version)});
    return 0;
}

KX_EXPORTAR int32_t setUserCode(int32_t userCode)
{
    KX_GRABAR("setUserCode", {f(userCode)});
    estado().codigoUsuario.store(userCode);
    notificar({"USER", std::to_string(userCode)});
    return 0;
}

KX_EXPORTAR int32_t getVIN(char* code, int32_t* size)
{
    KX_GRABAR("getVIN", {buffer(code), capacidad(size)});
    const auto r = estado().enlace.transaccion({"VIN"}, kLimiteRapidoMs);
    llenarBuffer(code, size, r ? campo(*r, 2) : std::string());
    return resultado(r);
}

KX_EXPORTAR int32_t getECUAddressesDetected(int32_t* code, int32_t* size)
{
    KX_GRABAR("getECUAddressesDetected", {buffer(code), capacidad(size)});
    const auto r = estado().enlace.transaccion({"ECU"}, kLimiteRapidoMs);
    if (size)
        *size = llenarEnteros(code, *size, r ? leerEnteros(campo(*r, 2)) : std::vector<int32_t>());
    return resultado(r);
}

KX_EXPORTAR int32_t getECUAddressesDetectedAndErrors(int32_t* code, int32_t* errors, int32_t* size)
{
    KX_GRABAR("getECUAddressesDetectedAndErrors", {buffer(code), buffer(errors), capacidad(size)});
    const auto r = estado().enlace.transaccion({"ECUERR"}, kLimiteRapidoMs);
    if (size) {
        const int32_t cap = *size;
        const int32_t n = llenarEnteros(code, cap, r ? leerEnteros(campo(*r, 2)) : std::vector<int32_t>());
        const int32_t m = llenarEnteros(errors, cap, r ? leerEnteros(campo(*r, 3)) : std::vector<int32_t>());
        // Addresses without an error value get 0.
        for (int32_t i = m; errors && i < n; ++i)
            errors[i] = 0;
        *size = n;
    }
    return resultado(r);
}

KX_EXPORTAR int32_t executeSystemDisplay(int32_t datasize, const int32_t* data, int32_t action)
{
    KX_GRABAR("executeSystemDisplay", {f(datasize), f(Enteros{data, datasize}), f(action)});
    return escribirValores(estado().enlace.transaccion(
        {"SD", std::to_string(action), enteros(data, datasize)}, kLimiteRapidoMs));
}

// Every export has exactly the type the control binds it with.
#define KX_TIPO(nombre, tipo) static_assert(std::is_same_v<decltype(&nombre), tipo>, #nombre)
KX_TIPO(initializeConnectionAndTypeOfVCI, TInitializeAndType);
KX_TIPO(connectInterface, TConnectInterface);
KX_TIPO(disconnectInterface, TDisconnectInterface);
KX_TIPO(connectSystem, TConnectSystem);
KX_TIPO(connectSystemLink, TConnectSystemLink);
KX_TIPO(setSystemConnection, TSystemConnection);
KX_TIPO(disconnectSystem, TDisconnectSystem);
KX_TIPO(setMeasuresToActuation, TMeasures);
KX_TIPO(getData, TData);
KX_TIPO(getMultipleData, TMultipleData);
KX_TIPO(getMultipleCachedData, TMultipleCacheData);
KX_TIPO(doAction, TDoAction);
KX_TIPO(doActionWithFP, TDoActionFingerPrint);
KX_TIPO(sendEvent, TSendEvent);
KX_TIPO(setMUX, TMux);
KX_TIPO(setCodigoVarianteContenido, TCodVarCont);
KX_TIPO(setCodigoVarianteFirmware, TCodVarFW);
KX_TIPO(setCodigoVarianteEdicion, TCodVarEdicion);
KX_TIPO(getValorVarianteFirmware, TValorFW);
KX_TIPO(setCadenaDeDireccionesContenido, TDirecContenido);
KX_TIPO(setCadenaDeDireccionesFirmware, TDirecFW);
KX_TIPO(setCadenaDeDireccionesEdicion, TDirecEdicion);
KX_TIPO(setOpenPath, TOpenPath);
KX_TIPO(setSavePath, TSavePath);
KX_TIPO(setCollectionToActuation, TColecciones);
KX_TIPO(setTableToActuation, TTablas);
KX_TIPO(commandSnapshot, TSnapshot);
KX_TIPO(waitIdentification, TWaitIdentification);
KX_TIPO(startVSS, TStartVSS);
KX_TIPO(stopVSS, TStopVSS);
KX_TIPO(startSystemIdentification, TStartSystemIdentification);
KX_TIPO(stopSystemIdentification, TStopSystemIdentification);
KX_TIPO(setGenericPathParameterFiles, TGenericPath);
KX_TIPO(setVariantInformation, TVariantInformation);
KX_TIPO(setDataConsoleDisplay, TDataConsoleDisplay);
KX_TIPO(stopSM, TStopStateMachine);
KX_TIPO(setStatusSystemOverview, TSetStatusSystemOverview);
KX_TIPO(initializeResponseFunction, TInitializeResponseFunction);
KX_TIPO(setLanguage, TLanguage);
KX_TIPO(setStatusAdvancedMode, TSetStatusAdvancedMode);
KX_TIPO(setExpertMode, TSetExpertMode);
KX_TIPO(setUserCode, TSetUserCode);
KX_TIPO(getVIN, TGetVin);
KX_TIPO(getECUAddressesDetected, TEcuAddressesDetected);
KX_TIPO(getECUAddressesDetectedAndErrors, TEcuAddressesDetectedAndErrors);
KX_TIPO(executeSystemDisplay, TExecuteSystemDisplay);
