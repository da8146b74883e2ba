// Lines of the runtime's traffic with the VCI: after the channel byte 0x01 one line "VERB|field|field...",
// no terminator. A field may hold any byte: '%', '|' and control bytes travel as "%XX" (two upper-case
// hexadecimal digits). The runtime library and the simulator both speak it through these helpers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvex::runtime {

inline std::string escaparCampo(std::string_view campo)
{
    static const char* hex = "0123456789ABCDEF";
    std::string r;
    r.reserve(campo.size());
    for (const char c : campo) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '%' || b == '|' || b < 0x20 || b == 0x7F) {
            r += '%';
            r += hex[b >> 4];
            r += hex[b & 0x0F];
        } else {
            r += c;
        }
    }
    return r;
}

inline int valorHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// A malformed escape is kept as it stands.
inline std::string desescaparCampo(std::string_view campo)
{
    std::string r;
    r.reserve(campo.size());
    for (size_t i = 0; i < campo.size(); ++i) {
        if (campo[i] == '%' && i + 2 < campo.size()) {
            const int a = valorHex(campo[i + 1]);
            const int b = valorHex(campo[i + 2]);
            if (a >= 0 && b >= 0) {
                r += static_cast<char>((a << 4) | b);
                i += 2;
                continue;
            }
        }
        r += campo[i];
    }
    return r;
}

inline std::string componerLinea(const std::vector<std::string>& campos)
{
    std::string r;
    for (size_t i = 0; i < campos.size(); ++i) {
        if (i)
            r += '|';
        r += escaparCampo(campos[i]);
    }
    return r;
}

inline std::vector<std::string> separarLinea(std::string_view linea)
{
    std::vector<std::string> campos;
    size_t inicio = 0;
    for (;;) {
        const size_t fin = linea.find('|', inicio);
        campos.push_back(
            desescaparCampo(linea.substr(inicio, fin == std::string_view::npos ? fin : fin - inicio)));
        if (fin == std::string_view::npos)
            break;
        inicio = fin + 1;
    }
    return campos;
}

// Whole decimal number with an optional sign; false for anything else or out of range.
inline bool leerEntero(std::string_view texto, int32_t& valor)
{
    if (texto.empty() || texto.size() > 11)
        return false;
    size_t i = 0;
    bool negativo = false;
    if (texto[0] == '-' || texto[0] == '+') {
        negativo = texto[0] == '-';
        i = 1;
    }
    if (i == texto.size())
        return false;
    int64_t v = 0;
    for (; i < texto.size(); ++i) {
        if (texto[i] < '0' || texto[i] > '9')
            return false;
        v = v * 10 + (texto[i] - '0');
    }
    if (negativo)
        v = -v;
    if (v < INT32_MIN || v > INT32_MAX)
        return false;
    valor = static_cast<int32_t>(v);
    return true;
}

// "a,b,c" -> the numbers; pieces that are not numbers are left out.
inline std::vector<int32_t> leerEnteros(std::string_view texto, char separador = ',')
{
    std::vector<int32_t> r;
    size_t inicio = 0;
    while (inicio <= texto.size() && !texto.empty()) {
        const size_t fin = texto.find(separador, inicio);
        int32_t v = 0;
        if (leerEntero(texto.substr(inicio, fin == std::string_view::npos ? fin : fin - inicio), v))
            r.push_back(v);
        if (fin == std::string_view::npos)
            break;
        inicio = fin + 1;
    }
    return r;
}

inline std::string unirEnteros(const int32_t* valores, int32_t n, char separador = ',')
{
    std::string r;
    for (int32_t i = 0; valores && i < n; ++i) {
        if (i)
            r += separador;
        r += std::to_string(valores[i]);
    }
    return r;
}

} // namespace korvex::runtime
