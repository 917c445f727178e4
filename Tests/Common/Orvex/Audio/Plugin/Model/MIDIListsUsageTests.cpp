// Whole MIDI settings lists are passed over when a skin uses none of their
// identifiers, and published when an identifier or a pattern reaches them.
#include "Orvex/Audio/Plugin/Model/MIDIObjectsExposure.h"

#include "Common/Orvex/Audio/Plugin/Model/TestPluginObjects.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Model/SkinModelExposure.h"
#include "Support/Core/FakeTimerProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex;
using namespace Orvex::SkinEngine;
using DataModel::ParamObject;
using Orvex::Tests::CountIds;
using Orvex::Tests::CTestPluginObjects;
using Orvex::Tests::FindObject;

namespace {

// Checks the quick test that lets a whole list be skipped. A wrong "no" would lose objects the
// skin uses, while a "yes" only means the list has to be looked through.
TEST(MIDIListsUsage, APrefixMayBeUsedWhenAnIdentifierOrAPatternCanBeginWithIt)
{
    struct SCase
    {
        std::vector<const char*> used;
        const char* prefix;
        bool mayBeUsed;
    };
    // A pattern counts up to its first '*': "midi.*" can grow into "midi.input", "*.cc" can begin
    // with anything, but "midi.outp*" already differs from it. A plain identifier cannot grow, so
    // "midi.inp" does not reach "midi.input". Case matters, and an empty prefix fits whatever is
    // used.
    const SCase cases[] = {
        {{}, "midi.input", false},
        {{"midi.input3.cc"}, "midi.input", true},
        {{"midi.input3.cc"}, "midi.output", false},
        {{"midi.inp"}, "midi.input", false},
        {{"midi.*"}, "midi.input", true},
        {{"midi.input1*"}, "midi.input", true},
        {{"*.cc"}, "midi.output", true},
        {{"midi.outp*"}, "midi.input", false},
        {{"Midi.*"}, "midi.input", false},
        {{"dsp.input0", "midi.output2.enabled"}, "midi.output", true},
        {{"dsp.input0"}, "", true},
    };
    for (const SCase& c : cases)
    {
        // A fresh exposure for each case, since used identifiers add up.
        CSkinModelExposure exposure;
        for (const char* id : c.used)
            exposure.AddUsedId(id);
        EXPECT_EQ(exposure.MayUseIdsStartingWith(c.prefix), c.mayBeUsed)
            << c.prefix << " with " << (c.used.empty() ? "nothing" : c.used.front());
    }
}

TEST(MIDIListsUsage, APatternPublishesWhatItMatchesInOneListAndNothingOfTheOther)
{
    CTestPluginObjects plugin(3, 2);
    Orvex::Tests::CFakeTimerProvider timer;
    CSkinModel model(&timer, nullptr, nullptr);
    model.GetExposure().AddUsedId("midi.out*.cc");
    ExposeMIDIObjects(plugin.connections, model, &model.GetExposure(), nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(0, CountIds(model, "midi.input"));
    for (const std::string id : {"midi.output0.cc", "midi.output1.cc"})
        EXPECT_NE(nullptr, FindObject<ParamObject>(model, id)) << id;
    // Two outputs with one match each give exactly 2, so neither the other settings nor the
    // ".info" and ".default" companions were published.
    EXPECT_EQ(2, CountIds(model, "midi.output"));
}

} // namespace
