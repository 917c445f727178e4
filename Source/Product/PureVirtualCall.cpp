// The module's own handler of a call to a pure virtual function, which the C++
// run-time library also provides. The framework's interfaces put it in some
// 20000 slots of their vtables; bound to the library's, each slot was a
// symbolic relocation that the dynamic loader resolved at every load of the
// module (about a million instructions). Bound here, where the version script
// keeps it local, each slot is a plain relative address.
#include <cstdio>
#include <exception>

extern "C" [[noreturn]] void __cxa_pure_virtual()
{
    std::fputs("pure virtual method called\n", stderr);
    std::terminate();
}
