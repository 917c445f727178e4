// One start of the plug-in as a host makes it, in a process of its own (the
// dynamic loader's work is done once per process): prints the milliseconds
// of each step, then the minor page faults of each (every page the process
// touches for the first time costs some 20 microseconds on a virtual
// machine), on one line, "XERCES MODULE ENTRY INSTANCE" twice:
//   XERCES    opening xerces-c, with the libraries under it and their
//             initialisers: the module needs it for its model files;
//   MODULE    opening the module: mapping and relocating it and the rest of
//             what it links, and its static initialisers;
//   ENTRY     the entry, the process group and its effect types;
//   INSTANCE  one instance, with its plug-in model's files.
// Usage: module_start_probe MODULE
#include "Platform/HostSDK/Host/HostInstance.h"
#include "Platform/HostSDK/Host/PluginModule.h"

#include <dlfcn.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point& start)
{
    const auto now = std::chrono::steady_clock::now();
    const double milliseconds = std::chrono::duration<double, std::milli>(now - start).count();
    start = now;
    return milliseconds;
}

/// Minor page faults of the whole process (every thread) since the last call.
long FaultsSince(long& before)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long faults = usage.ru_minflt - before;
    before = usage.ru_minflt;
    return faults;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: module_start_probe MODULE\n");
        return 2;
    }
    long faultsBefore = 0;
    FaultsSince(faultsBefore);
    auto start = std::chrono::steady_clock::now();
    void* xerces = dlopen("libxerces-c-3.2.so", RTLD_NOW | RTLD_LOCAL);
    const double xercesMilliseconds = MillisecondsSince(start);
    const long xercesFaults = FaultsSince(faultsBefore);
    void* opened = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    const double moduleMilliseconds = MillisecondsSince(start);
    const long moduleFaults = FaultsSince(faultsBefore);
    std::string error;
    std::unique_ptr<Platform::HostSDK::CPluginModule> module =
        Platform::HostSDK::CPluginModule::Load(argv[1], error);
    const double entryMilliseconds = MillisecondsSince(start);
    const long entryFaults = FaultsSince(faultsBefore);
    std::unique_ptr<Platform::HostSDK::CHostInstance> instance =
        module != nullptr ? module->CreateInstance(0, Platform::HostSDK::SHostInstanceSettings{}) : nullptr;
    const double instanceMilliseconds = MillisecondsSince(start);
    const long instanceFaults = FaultsSince(faultsBefore);
    if (xerces == nullptr || opened == nullptr || instance == nullptr)
    {
        std::fprintf(stderr, "module_start_probe: the module does not start: %s\n", error.c_str());
        return 1;
    }
    std::printf("%.3f %.3f %.3f %.3f %ld %ld %ld %ld\n", xercesMilliseconds, moduleMilliseconds, entryMilliseconds,
                instanceMilliseconds, xercesFaults, moduleFaults, entryFaults, instanceFaults);
    instance.reset();
    module.reset();
    dlclose(opened);
    dlclose(xerces);
    return 0;
}
