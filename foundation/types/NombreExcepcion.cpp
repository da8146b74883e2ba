/*
 * Turns an exception's dynamic type into a bare class name, using the raw compiler name if
 * demangling fails.
 */
#include "foundation/types/NombreExcepcion.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace korvex {

QString nombreClaseExcepcion(const std::exception& e)
{
    const char* crudo = typeid(e).name();
    int estado = 0;
    // __cxa_demangle returns a buffer from malloc, so it must be released with free, not delete.
    std::unique_ptr<char, decltype(&std::free)> limpio(abi::__cxa_demangle(crudo, nullptr, nullptr, &estado),
                                                      &std::free);
    QString nombre = QString::fromLatin1(estado == 0 && limpio ? limpio.get() : crudo);
    const qsizetype corte = nombre.lastIndexOf(QLatin1String("::"));
    // "std::runtime_error" has its last "::" at 3, so the text from 5 on is "runtime_error".
    return corte < 0 ? nombre : nombre.mid(corte + 2);
}

} // namespace korvex
