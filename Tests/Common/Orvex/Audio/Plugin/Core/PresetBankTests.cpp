/*
 * Checks where the plug-in core takes its presets from and what applying one does. A bank file in
 * the data folder comes first, even when it turns out to hold nothing usable; without a file the
 * filter's built-in presets are offered. Tests that need a bank write it before they build the
 * core around a CPresetFilter, then read names, apply entries and look at the inputs and the
 * program name.
 */
#include "Orvex/Audio/DSP/LegacyPresets.h"
#include "Orvex/Audio/DSP/ParamsValues.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginLegacyPresets.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginXMLPresets.h"

#include "Support/Plugin/PluginCoreFixture.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Orvex::Tests {
namespace {

using Audio::DSP::CLegacyPreset;
using Audio::DSP::CLegacyPresets;
using Audio::DSP::CParamsValues;
using Audio::Plugin::CAudioPluginLegacyPreset;
using Audio::Plugin::CAudioPluginXMLPreset;
using Audio::Plugin::IPreset;

/// The test filter with built-in presets: "Flat" (every parameter at its
/// default) and "Shake" (a random "Gain").
class CPresetFilter : public CTestFilter
{
public:
    // A new filter builds the same presets in its member initializer, so there is nothing to copy.
    Audio::DSP::IFilter* Clone() const override { return new CPresetFilter(); }
    const Audio::DSP::ILegacyPresets& GetLegacyPresets() const override { return m_Presets; }

private:
    static CLegacyPresets MakePresets()
    {
        // The three values land in inputs 1, 2 and 3; input 0 is not among them.
        const float flat[] = {0.0f, 1.0f, 1.0f};
        // In a random preset these are marks, not values: 1 has the parameter drawn at random and
        // 0 leaves it as it is.
        const float shake[] = {1.0f, 0.0f, 0.0f};
        const CLegacyPreset presets[] = {
            CLegacyPreset(CLegacyPreset::FixedValues, CParamsValues(3, flat), "Flat", nullptr),
            CLegacyPreset(CLegacyPreset::RandomValues, CParamsValues(3, shake), "Shake", nullptr),
        };
        return CLegacyPresets(2, presets);
    }

    CLegacyPresets m_Presets = MakePresets();
};

/// A stored state with the given items.
std::string StoredState(int index, const std::string& items)
{
    // The index is part of the element name, so index 1 gives an element called "Preset1".
    const std::string name = "Preset" + std::to_string(index);
    return "<" + name + "><version>2</version>" + items + "</" + name + ">";
}

/// Cores whose data folder holds the factory bank file a test writes.
class PresetBanks : public CPluginCoreTest
{
protected:
    /// Removes the bank file and the folders made for it, when nothing else
    /// is left in them.
    ~PresetBanks() override
    {
        // The overloads with an error code do not throw, which matters in a destructor. The
        // folders go from the innermost outwards, because remove only deletes an empty one.
        std::error_code ignored;
        std::filesystem::remove_all(PresetsFolder(), ignored);
        std::filesystem::remove(CTestPaths::GetDataFolder(), ignored);
        std::filesystem::remove(CTestPaths::GetRoot(), ignored);
    }

    static std::string PresetsFolder() { return CTestPaths::GetDataFolder() + "/Presets"; }
    static void WriteBank(const std::string& items)
    {
        WriteFileBytes(PresetsFolder() + "/factory.presets", "<Presets>" + items + "</Presets>");
    }

    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        Audio::Plugin::CAudioPluginInternalsBase& plugin = *core;
        for (int i = 0; i < plugin.GetPresets().GetCount(); ++i)
            names.push_back(plugin.GetPresets().Get(i).GetName());
        return names;
    }
    IPreset& Preset(int index) { return core->GetPresets().Get(index); }
};

TEST_F(PresetBanks, FactoryPresetsAreNamedAfterTheirProgramNames)
{
    // The third state has no program name: it still counts as a preset and shows an empty name.
    WriteBank("<PresetCount>3</PresetCount>" + StoredState(0, "<progName>Warm</progName>") +
              StoredState(1, "<progName>Bright</progName>") + StoredState(2, ""));
    Build(new CPresetFilter());
    EXPECT_EQ((std::vector<std::string>{"Warm", "Bright", ""}), Names());
}

TEST_F(PresetBanks, ApplyingAFactoryPresetReadsItsWholeState)
{
    WriteBank("<PresetCount>2</PresetCount>" +
              StoredState(0, "<progName>Warm</progName><bypass>0</bypass><inputParams><paramCount>3</paramCount>"
                             "<param0>6</param0><param1>2</param1><param2>0</param2></inputParams>") +
              StoredState(1, "<progName>Air</progName>"));
    Build(new CPresetFilter());
    SetInput(0, 1.0f);

    Preset(0).Apply();
    EXPECT_STREQ("Warm", core->GetProgramName());
    EXPECT_EQ(0.0f, Input(0));
    // The first stored parameter belongs to input 1, not to input 0.
    EXPECT_EQ(6.0f, Input(1));
    EXPECT_EQ(2.0f, Input(2));

    // Only a name: the parameters go to their defaults.
    SetInput(0, 1.0f);
    // Inputs 1 and 2 still hold 6 and 2 from the first preset, so the defaults expected below show
    // that nothing of it is left.
    Preset(1).Apply();
    EXPECT_STREQ("Air", core->GetProgramName());
    EXPECT_EQ(0.0f, Input(0));
    EXPECT_EQ(0.0f, Input(1));
    EXPECT_EQ(1.0f, Input(2));
}

// The stored count is believed only as far as the stored presets go; a bank
// file without a usable count is an empty bank, not the built-in one.
TEST_F(PresetBanks, TheBankHoldsOnlyStoredPresets)
{
    const std::string two = StoredState(0, "<progName>A</progName>") + StoredState(1, "<progName>B</progName>");
    struct Case
    {
        std::string count;
        std::vector<std::string> names;
    };
    // Every row stores the same two presets, and the smaller of the count and the number stored
    // decides. A count of 1 hides "B", while 5 and the largest 32-bit integer both stop at two. A
    // count that is negative, zero, unreadable or missing gives no presets at all.
    const Case cases[] = {
        {"<PresetCount>2</PresetCount>", {"A", "B"}}, {"<PresetCount>1</PresetCount>", {"A"}},
        {"<PresetCount>5</PresetCount>", {"A", "B"}}, {"<PresetCount>2147483647</PresetCount>", {"A", "B"}},
        {"<PresetCount>-4</PresetCount>", {}},        {"<PresetCount>0</PresetCount>", {}},
        {"<PresetCount>two</PresetCount>", {}},       {"", {}},
    };
    for (const Case& c : cases)
    {
        WriteBank(c.count + two);
        Build(new CPresetFilter());
        EXPECT_EQ(c.names, Names()) << c.count;
        // Lets go of the core before the next row replaces the bank file, so that each row is read
        // by a core of its own.
        core.reset();
    }
}

TEST_F(PresetBanks, WithoutABankFileTheBuiltInPresetsAreOffered)
{
    // No bank is written here, so this relies on the fixture's destructor having removed the file
    // of an earlier test.
    Build(new CPresetFilter());
    ASSERT_EQ((std::vector<std::string>{"Flat", "Shake"}), Names());
    // Inputs 0 to 2 are moved away from the values expected below, so that the preset has to bring
    // them back.
    SetInput(0, 1.0f);
    SetInput(1, 12.0f);
    SetInput(2, 0.0f);

    Preset(0).Apply();
    EXPECT_STREQ("Flat", core->GetProgramName());
    EXPECT_EQ(0.0f, Input(0));
    EXPECT_EQ(0.0f, Input(1));
    EXPECT_EQ(1.0f, Input(2));
    EXPECT_EQ(1.0f, Input(3));
}

// A random preset changes only the parameters it marks, within their ranges.
TEST_F(PresetBanks, ARandomBuiltInPresetChangesOnlyItsParameters)
{
    Build(new CPresetFilter());
    SetInput(0, 1.0f);
    SetInput(2, 3.0f);
    std::vector<float> gains;
    for (int i = 0; i < 2; ++i)
    {
        Preset(1).Apply();
        // Input 0 was 1 and returns to 0 although the preset has no mark for it; inputs 2 and 3
        // keep their values.
        EXPECT_EQ(0.0f, Input(0));
        EXPECT_EQ(3.0f, Input(2));
        EXPECT_EQ(1.0f, Input(3));
        EXPECT_GE(Input(1), -24.0f);
        EXPECT_LE(Input(1), 24.0f);
        gains.push_back(Input(1));
    }
    // The second Apply has to draw anew: restarting the same random sequence each time would
    // repeat the gain.
    EXPECT_NE(gains[0], gains[1]);
    EXPECT_STREQ("Shake", core->GetProgramName());
}

// Entries without a core or beyond their list name nothing and change nothing.
TEST_F(PresetBanks, EntriesWithoutPresetChangeNothing)
{
    WriteBank("<PresetCount>1</PresetCount>" + StoredState(0, "<progName>A</progName>"));
    Build(new CPresetFilter());
    SetInput(1, 5.0f);

    CAudioPluginXMLPreset beyondBank(core.get(), 7);
    CAudioPluginXMLPreset unbound;
    // The filter has two built-in presets, so 2 is the first index past the end.
    CAudioPluginLegacyPreset beyondList(core.get(), 2);
    // The unbound entries have no core at all, so GetName and Apply must do without one.
    CAudioPluginLegacyPreset unboundLegacy;
    for (IPreset* preset : std::vector<IPreset*>{&beyondBank, &unbound, &beyondList, &unboundLegacy})
    {
        EXPECT_STREQ("", preset->GetName());
        preset->Apply();
    }
    EXPECT_EQ(5.0f, Input(1));
    // Applying a real preset changes the program name too, so "User" shows that none of the four
    // calls took effect.
    EXPECT_STREQ("User", core->GetProgramName());
}

} // namespace
} // namespace Orvex::Tests
