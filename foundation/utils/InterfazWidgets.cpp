/*
 * Returns the one shared table of interface hooks, created empty on first use.
 */
#include "foundation/utils/InterfazWidgets.h"

namespace korvex {

TInterfazWidgets& interfazWidgets()
{
    static TInterfazWidgets interfaz;
    return interfaz;
}

} // namespace korvex
