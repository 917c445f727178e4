// The renderer under OSMesa rasterises on threads of its own and waits for
// them with futexes that ThreadSanitizer does not see, so it takes the
// renderer's own hand-overs (a fence's mutex destroyed once its frame is done)
// for races. The library is not instrumented: the rules name it, for its
// accesses and for the calls it makes into the checker's own interceptors
// (the mutex and condition calls of those hand-overs). Read only by that
// checker, once per process: this is the only definition.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:libOSMesa.so\n"
           "called_from_lib:libOSMesa.so\n";
}
