// The companion program's side of "LQT": holds the named lock while it wants the VCI. Prints "LQT held"
// once it holds it and keeps it until its input ends (or it is killed). Exit 1 when the lock is taken.
#include "platform/namedlock/NamedLock.h"

#include <cstdio>

int main()
{
    korvex::platform::NamedLock lqt("LQT");
    if (!lqt.tryLock()) {
        std::puts("LQT busy");
        return 1;
    }
    std::puts("LQT held");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
