#include "GrabadoraRuntime.h"

#include "platform/runtime/LineaRuntime.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>

namespace korvex::runtime::grabadora {

namespace {
// Arguments longer than this are cut in the record (the control never passes such texts).
constexpr int32_t kMaxArgumento = 1 << 20;

int32_t acotar(int32_t n)
{
    return n < 0 ? 0 : (n > kMaxArgumento ? kMaxArgumento : n);
}

std::string ficheroGrabacion()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&grabar), &info) == 0 || !info.dli_fname)
        return {};
    std::string ruta = info.dli_fname;
    const size_t barra = ruta.rfind('/');
    return (barra == std::string::npos ? std::string() : ruta.substr(0, barra + 1)) + "grabacion.txt";
}
} // namespace

std::string f(int32_t v)
{
    return std::to_string(v);
}

std::string f(Texto t)
{
    if (!t.p)
        return "(null)";
    return std::string(t.p, static_cast<size_t>(acotar(t.n)));
}

std::string f(Bytes b)
{
    if (!b.p)
        return "(null)";
    return std::string(reinterpret_cast<const char*>(b.p), static_cast<size_t>(acotar(b.n)));
}

std::string f(Enteros e)
{
    if (!e.p)
        return "(null)";
    return unirEnteros(e.p, acotar(e.n));
}

std::string f(Direccion d)
{
    char texto[32];
    std::snprintf(texto, sizeof texto, "0x%llx",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(d.p)));
    return texto;
}

std::string f(TextoZ t)
{
    return t.p ? std::string(t.p) : std::string("(null)");
}

std::string buffer(const void* p)
{
    return p ? "(buffer)" : "(null)";
}

std::string capacidad(const int32_t* p)
{
    return p ? std::to_string(*p) : std::string("(null)");
}

void grabar(const char* nombre, std::initializer_list<std::string> argumentos)
{
    static std::mutex m;
    static const std::string fichero = ficheroGrabacion();
    std::vector<std::string> campos{nombre};
    campos.insert(campos.end(), argumentos.begin(), argumentos.end());
    const std::string linea = componerLinea(campos) + "\n";
    std::lock_guard<std::mutex> l(m);
    if (FILE* out = std::fopen(fichero.c_str(), "ab")) {
        std::fwrite(linea.data(), 1, linea.size(), out);
        std::fclose(out);
    }
}

} // namespace korvex::runtime::grabadora
