/*
 * Holds the one catalogue environment, built on the first instancia call.
 */
#include "catalogue/EntornoCatalogo.h"

namespace korvex {

TEntornoCatalogo& TEntornoCatalogo::instancia() {
    static TEntornoCatalogo entorno;
    return entorno;
}

} // namespace korvex
