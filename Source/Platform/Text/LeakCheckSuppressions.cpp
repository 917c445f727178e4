// fontconfig 2.14 loses a few small blocks of its own while it parses the
// machine's configuration, once per process, on the first font look-up. The
// leak checker of sanitized builds would blame every program that draws text
// for them. fontconfig is built without frame pointers, so the checker sees
// only the library, not the call that leaked: the rule names the library.
// The patterns this service makes are each destroyed in the function that
// made them. Read only by that checker.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
