// The class name of an exception as the log's error lines write it: the dynamic type, without namespace.
#pragma once

#include <QString>

#include <exception>

namespace korvex {

QString nombreClaseExcepcion(const std::exception& e);

} // namespace korvex
