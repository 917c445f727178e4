#include "Orvex/Audio/Plugin/Core/AudioPluginInternalsBase.h"

#include "Support/Plugin/PluginCoreFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <utility>
#include <vector>

using Orvex::Tests::CPluginCoreTest;
using Orvex::Tests::CTestFilter;

namespace {

// While the host renders on one thread, a debug build stops any other thread
// that reaches the core's audio-thread operations; once the block is over,
// nobody is stopped.
TEST_F(CPluginCoreTest, AudioOperationsFromAThreadThatDoesNotRenderFailTheCheck)
{
    Build(new CTestFilter());
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"GetOutputDataSync", [this] { core->GetOutputDataSync(); }},
        {"AddProcessedSamples", [this] { core->AddProcessedSamples(64); }},
        {"UpdateOutputs", [this] { core->UpdateOutputs(); }},
        {"SyncOutputs", [this] { core->SyncOutputs(); }}};

    // A thread that is in the middle of a block, as far as the core knows.
    std::thread([this] { core->GetAudioThread().Take(); }).join();
    for (const auto& [name, operation] : operations)
        EXPECT_DEBUG_DEATH(operation(), "AdmitsCaller") << name;

    core->GetAudioThread().Drop();
    for (const auto& operation : operations)
        operation.second();
}

} // namespace
