// The recorder build of the runtime ("libXELN_X0S_SGL_grabadora.so"): every entry point first appends one
// line with its name and its arguments, in order, to "grabacion.txt" beside the library. Texts are written
// as the bytes the length gives (escaped as on the link), integer arrays as "a,b,c", block and routine
// addresses as "0x..", the capacity of an out buffer as a number. The expert key is never written: only its
// length. In the normal build the calls vanish.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace korvex::runtime::grabadora {

struct Texto {
    const char* p;
    int32_t n;
};
struct Bytes {
    const uint8_t* p;
    int32_t n;
};
struct Enteros {
    const int32_t* p;
    int32_t n;
};
struct Direccion {
    const void* p;
};
struct TextoZ {
    const char* p;
};

std::string f(int32_t v);
std::string f(Texto t);
std::string f(Bytes b);
std::string f(Enteros e);
std::string f(Direccion d);
std::string f(TextoZ t);
// A buffer the runtime fills: "(buffer)", or "(null)".
std::string buffer(const void* p);
// The capacity an in-out length holds on entry.
std::string capacidad(const int32_t* p);

void grabar(const char* nombre, std::initializer_list<std::string> argumentos);

} // namespace korvex::runtime::grabadora

#ifdef KORVEX_RUNTIME_GRABADORA
#define KX_GRABAR(...) ::korvex::runtime::grabadora::grabar(__VA_ARGS__)
#else
#define KX_GRABAR(...) ((void)0)
#endif
