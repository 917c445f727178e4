// Libraries of the desktop platform that lose blocks of their own, once per
// process, which the leak checker of sanitized builds would blame on every
// program that uses them: fontconfig 2.14 while it parses the machine's
// configuration (the fonts have it read with the checker passing over it;
// the rule is for when it reads it again, its files changed); OSMesa, which
// keeps a frame buffer per pixel format for good from the first
// make-current. Both are built without frame pointers, so the checker sees
// only the library, not the call that leaked: the rules name the libraries.
// The patterns this service makes are each destroyed in the function that
// made them. Read only by that checker, once per process: this is the only
// definition.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libOSMesa.so\n";
}
