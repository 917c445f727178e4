// What a host pays to load the plug-in module and make one instance, each
// start in a process of its own (ModuleStart/ModuleStartProbe.cpp), split
// into the dynamic loader's share, xerces-c's, the plug-in model's files'
// (which the instance reads at creation) and the plug-in's own:
//   loader_ms       opening the module with what it links, its static
//                   initialisers included
//   xerces_ms       opening xerces-c with the libraries under it, and
//                   initialising it (ModuleStart/ModelFilesProbe.cpp)
//   model_files_ms  reading the model's files, as cold as at a first start
//                   (ModuleStart/ModelFilesProbe.cpp)
//   own_ms          the entry and the instance, less xerces-c's
//                   initialisation and the model's files
//   start_faults    the minor page faults of the entry and the instance
//                   (each costs some 20 microseconds on a virtual machine)
// The time of an iteration is the whole start (the process's own start and
// end left out).
#include "Support/ProgramOutput.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

using Orvex::Tests::RunForOutput;

void ModuleLoadAndInstance(benchmark::State& state)
{
    const std::string dataFolder = std::string(ZURORAVO_QUILLON_MODULE_DIRECTORY) + "/ZuroravoQuillon data/Model/";
    double xerces = 0.0;
    double loader = 0.0;
    double own = 0.0;
    double modelFiles = 0.0;
    double startFaults = 0.0;
    for (auto _ : state)
    {
        int startStatus = -1;
        int readingStatus = -1;
        std::istringstream start(RunForOutput({MODULE_START_PROBE, ZURORAVO_QUILLON_MODULE_PATH}, startStatus));
        std::istringstream reading(RunForOutput(
            {MODEL_FILES_PROBE, dataFolder + "shared.model", dataFolder + "model.model"}, readingStatus));
        double steps[4] = {};
        double faults[4] = {};
        double initialise = 0.0;
        double files = 0.0;
        if (startStatus != 0 || readingStatus != 0 || !(start >> steps[0] >> steps[1] >> steps[2] >> steps[3]) ||
            !(start >> faults[0] >> faults[1] >> faults[2] >> faults[3]) || !(reading >> initialise >> files))
        {
            state.SkipWithError("the module does not start, or its model's files do not read");
            return;
        }
        xerces += steps[0] + initialise;
        loader += steps[1];
        modelFiles += files;
        own += steps[2] + steps[3] - initialise - files;
        startFaults += faults[2] + faults[3];
        state.SetIterationTime((steps[0] + steps[1] + steps[2] + steps[3]) / 1000.0);
    }
    const double starts = static_cast<double>(state.iterations());
    state.counters["loader_ms"] = loader / starts;
    state.counters["xerces_ms"] = xerces / starts;
    state.counters["model_files_ms"] = modelFiles / starts;
    state.counters["own_ms"] = own / starts;
    state.counters["start_faults"] = startFaults / starts;
}
BENCHMARK(ModuleLoadAndInstance)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace
