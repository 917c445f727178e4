/*
 * Exercises how a plug-in core writes its state as XML and restores it from complete, partial,
 * damaged and in-memory states. A test builds an instance through the fixture, often customised so
 * that it differs from the fallbacks, reads a state into it, and compares the name, parameters,
 * flags and settings lists, or the text written next. Two tests drive the parameter list's
 * serializer directly: DeSerialize reads the list and names what it passes over, then Apply sets
 * the parameters. A structural fault must leave the instance as it was, while a damaged value
 * costs only itself.
 */
#include "Orvex/Audio/Plugin/Core/AudioPluginInternalsBase.h"
#include "Orvex/Audio/Plugin/Core/SettingsLists.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"

#include "Support/Plugin/PluginCoreFixture.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

using Orvex::Audio::Plugin::CAudioPluginInternalsBase;
using Orvex::Audio::Plugin::CAutomationSettings;
using Orvex::Audio::Plugin::CMIDICCSettings;
using Orvex::Serialization::CXmlBaseDataObject;
using Orvex::Serialization::CXmlDataObject;
using Orvex::Tests::CPluginCoreTest;
using Orvex::Tests::CTestFilter;

namespace {

/// The compact text of a golden state kept beside these tests (stored
/// indented, for reading).
std::string GoldenState(const char* name)
{
    const std::string path =
        Orvex::Tests::TestFilePath(std::string("Common/Orvex/Audio/Plugin/Core/Golden/") + name);
    CXmlDataObject document("Preset", CXmlBaseDataObject::ElementPerKey);
    // This helper returns a string, so it cannot use an ASSERT macro, which needs a void function.
    // A file that does not load is recorded as a failure here, and the caller's comparison still
    // runs.
    EXPECT_TRUE(document.LoadFile(path.c_str())) << path;
    return Orvex::Tests::DocumentText(document);
}

} // namespace

/// The filter parameters of `CTestFilter` are "Gain" (-24 to 24, default 0),
/// "Mode" (0 to 3, default 1) and "Active" (0 to 1, default 1): input
/// parameters 1 to 3.
class CAudioPluginStateTest : public CPluginCoreTest
{
protected:
    /// An instance whose state differs from every fallback: its own program
    /// name, bypass on, parameters away from their defaults, its own MIDI and
    /// automation settings, an editor and a model with their own choices.
    void BuildCustomised()
    {
        // WithBoth supplies the editor and the model whose choices are set at the end; without
        // them those two pointers could not be used.
        Build(new CTestFilter(), WithBoth);
        core->SetProgramName("Warm");
        // Input 0 is the bypass; the filter's own parameters follow it, so input 1 is Gain, 2 is
        // Mode and 3 is Active.
        SetInput(0, 1.0f);
        SetInput(1, -6.5f);
        SetInput(2, 3.0f);
        SetInput(3, 0.0f);

        const auto& connections = core->GetGUIConnections();
        // A flag of false means that the instance uses its own settings instead of the global
        // ones. All three are cleared so that a read that restores the defaults shows up as a
        // change back to true.
        connections.GetMIDIInputDefault()->SetValue(false);
        connections.GetMIDIOutputDefault()->SetValue(false);
        connections.GetAutomationOutputDefault()->SetValue(false);
        auto& midi = core->GetMIDIController();
        auto& input = midi.GetMIDIInputSettings().Get(1);
        // Entry 1 is the one MissingKeysFallBack looks at: it is disabled in the global settings,
        // so finding it disabled after a read proves that this customised value was replaced.
        input.SetEnabled(true);
        input.SetChannel(2);
        input.SetNumber(7);
        // Curve 11 is the one a state stores as the text Exp2, as the test of stored MIDI settings
        // shows.
        input.SetCurve(11);
        input.SetMin(-12.0f);
        input.SetMax(12.0f);
        midi.GetMIDIOutputSettings().Get(0).SetEnabled(true);
        midi.GetAutomationOutputSettings().Get(1).SetEnabled(true);
        editor->choice = "dark";
        model->choice = "zoomed";
    }

    // Leaves out input 0, the bypass, so index 0 here matches param0 in a stored inputParams list.
    std::vector<float> FilterParams() { return {Input(1), Input(2), Input(3)}; }
};

TEST_F(CAudioPluginStateTest, AFreshInstanceWritesTheKeysInOrderAsTheGoldenState)
{
    Build(new CTestFilter());
    // Comparing the whole text checks the order of the keys as well as their values, so moving a
    // key in the writer fails here even if reading still works.
    EXPECT_EQ(WriteState(), GoldenState("FreshInstance.xml"));
}

TEST_F(CAudioPluginStateTest, OwnSettingsEditorAndModelFollowTheirFlagsAsTheGoldenState)
{
    BuildCustomised();
    EXPECT_EQ(WriteState(), GoldenState("OwnSettings.xml"));
}

// Reads a golden state into a new instance and writes it out again. A value that is written but
// not restored, or restored but written differently, makes the two texts differ.
TEST_F(CAudioPluginStateTest, WritingWhatWasReadGivesTheSameText)
{
    struct SCase
    {
        const char* golden;
        int parts;
    };
    // Each golden state is paired with the parts its text needs: the one with own settings also
    // holds the choices of an editor and a model, so it is read with both present.
    for (const SCase& c : {SCase{"FreshInstance.xml", NoParts}, SCase{"OwnSettings.xml", WithBoth}})
    {
        Build(new CTestFilter(), c.parts);
        const std::string golden = GoldenState(c.golden);
        // Stops at a failed read, since comparing the text of an instance that took nothing from
        // the state would say little.
        ASSERT_TRUE(ReadState(golden)) << c.golden;
        EXPECT_EQ(WriteState(), golden) << c.golden;
    }
}

// Each pass starts from the customised instance, so a default found after the read must have been
// set by that read and cannot be left over from construction.
TEST_F(CAudioPluginStateTest, MissingKeysFallBack)
{
    struct SCase
    {
        const char* what;
        const char* xml;
        const char* programName;
        float bypass;
        std::vector<float> params;
    };
    // Stored paramN belongs to input N + 1. With a count of 50 and only param0, param2 and param7
    // held, Gain takes 5, Mode falls back to 1, Active takes 0 and param7 has no parameter to go
    // to. Without any paramCount the held items are ignored and all three parameters fall back.
    // Values outside a range are clamped: 100 becomes 24 for Gain, -5 becomes 0 for Mode, and a
    // bypass of 7 becomes 1.
    const SCase cases[] = {
        {"an empty root", "<Preset/>", "Default", 0.0f, {0.0f, 1.0f, 1.0f}},
        {"no program name",
         "<Preset><version>2</version><bypass>1</bypass></Preset>",
         "Default",
         1.0f,
         {0.0f, 1.0f, 1.0f}},
        {"no inputParams",
         "<Preset><progName>P</progName><bypass>1</bypass></Preset>",
         "P",
         1.0f,
         {0.0f, 1.0f, 1.0f}},
        {"inputParams without paramCount",
         "<Preset><progName>P</progName><inputParams><param0>5</param0><param1>2</param1></inputParams></Preset>",
         "P",
         0.0f,
         {0.0f, 1.0f, 1.0f}},
        {"a paramCount beyond the stored params, and params beyond the filter's",
         "<Preset><progName>P</progName><inputParams><paramCount>50</paramCount><param0>5</param0>"
         "<param2>0</param2><param7>3</param7></inputParams></Preset>",
         "P",
         0.0f,
         {5.0f, 1.0f, 0.0f}},
        {"values beyond the parameters' ranges",
         "<Preset><progName>P</progName><bypass>7</bypass><inputParams><paramCount>3</paramCount>"
         "<param0>100</param0><param1>-5</param1><param2>1</param2></inputParams></Preset>",
         "P",
         1.0f,
         {24.0f, 0.0f, 1.0f}},
    };

    for (const SCase& c : cases)
    {
        BuildCustomised();
        // A missing key is no error: even an empty root reads successfully.
        ASSERT_TRUE(ReadState(c.xml)) << c.what;
        EXPECT_STREQ(core->GetProgramName(), c.programName) << c.what;
        EXPECT_EQ(Input(0), c.bypass) << c.what;
        EXPECT_EQ(FilterParams(), c.params) << c.what;
        const auto& connections = core->GetGUIConnections();
        // None of the cases holds a flag, so all three must return to true from the false that
        // BuildCustomised gave them.
        EXPECT_TRUE(connections.GetMIDIInputDefault()->GetValue()) << c.what;
        EXPECT_TRUE(connections.GetMIDIOutputDefault()->GetValue()) << c.what;
        EXPECT_TRUE(connections.GetAutomationOutputDefault()->GetValue()) << c.what;
        EXPECT_FALSE(core->GetMIDIController().GetMIDIInputSettings().Get(1).IsEnabled())
            << c.what << ": the global settings are back";
        // The editor and the model are reset too when the state holds nothing for them; otherwise
        // they would keep "dark" and "zoomed" from before the read.
        EXPECT_EQ(editor->choice, "default") << c.what;
        EXPECT_EQ(model->choice, "default") << c.what;
    }
}

TEST_F(CAudioPluginStateTest, AutomationKeysCountFromVersion2On)
{
    // The text starts after the root's opening tag, so that the loop can put a version element, or
    // none, in front of the same automation keys.
    const char* const state = "<AutomationOutputDefault>0</AutomationOutputDefault>"
                              "<AutomationOutputSettings><settingCount>2</settingCount>"
                              "<setting0><version>1</version><enabled>1</enabled></setting0>"
                              "<setting1><version>1</version><enabled>0</enabled></setting1>"
                              "</AutomationOutputSettings></Preset>";
    struct SCase
    {
        const char* version;
        bool ownSettings;
    };
    // A state without a version is treated like version 1: its automation keys are passed over and
    // the default flag stays true. From version 2 on, the stored 0 clears the flag and the stored
    // entries apply.
    for (const SCase& c : {SCase{"", false}, SCase{"<version>1</version>", false},
                           SCase{"<version>2</version>", true}, SCase{"<version>3</version>", true}})
    {
        // A new instance for each version keeps the entries applied by one pass from showing in
        // the next.
        Build(new CTestFilter());
        ASSERT_TRUE(ReadState(std::string("<Preset>") + c.version + state)) << c.version;
        EXPECT_EQ(core->GetGUIConnections().GetAutomationOutputDefault()->GetValue(), !c.ownSettings) << c.version;
        // The global default disables automation; the stored entry 0 enables it.
        EXPECT_EQ(core->GetMIDIController().GetAutomationOutputSettings().Get(0).IsEnabled(), c.ownSettings)
            << c.version;
    }
}

TEST_F(CAudioPluginStateTest, StoredMIDISettingsCountOnlyWithoutTheDefaultFlagAndOnlyAsFarAsTheListGoes)
{
    // The count of 1000 goes far past the one entry that is held. That entry also has its keys out
    // of the usual order, with channel ahead of version, and must still be read in full.
    const std::string settings = "<MIDIInputSettings><settingCount>1000</settingCount>"
                                 "<setting0><channel>5</channel><version>1</version><number>9</number>"
                                 "<enabled>1</enabled><curve>Exp2</curve><min>0</min><max>1</max></setting0>"
                                 "</MIDIInputSettings>";
    Build(new CTestFilter());
    // The reference is taken once and used after both reads, so it relies on a read changing the
    // list in place and not replacing it.
    auto& list = core->GetMIDIController().GetMIDIInputSettings();
    const int count = list.GetCount();

    ASSERT_TRUE(ReadState("<Preset><MIDIInputDefault>1</MIDIInputDefault>" + settings + "</Preset>"));
    EXPECT_EQ(list.Get(0).GetChannel(), 0) << "the flag set: the global settings";

    // The same settings with the flag at 0 now count: channel 5 and curve Exp2, number 11, reach
    // entry 0.
    ASSERT_TRUE(ReadState("<Preset><MIDIInputDefault>0</MIDIInputDefault>" + settings + "</Preset>"));
    EXPECT_FALSE(core->GetGUIConnections().GetMIDIInputDefault()->GetValue());
    EXPECT_EQ(list.GetCount(), count) << "a stored count never sizes the list";
    EXPECT_EQ(list.Get(0).GetChannel(), 5);
    EXPECT_EQ(list.Get(0).GetCurve(), 11);
    // Builds a list of the same length filled with the global settings, to compare the entries
    // that the state did not hold. The loop starts at 1 because entry 0 came from the state.
    CMIDICCSettings global(count);
    Defaults().GetInputCCSettings(global);
    for (int i = 1; i < count; ++i)
        EXPECT_EQ(list.Get(i).GetNumber(), global.Get(i).GetNumber()) << "entry " << i << " keeps the global value";
}

// A count that is no number, an empty count, or a flag that holds an element where a value belongs
// makes the read fail as a whole. Each state also carries the name X, so applying even its first
// part would change the text written afterwards.
TEST_F(CAudioPluginStateTest, AStateWithAStructuralFaultChangesNothing)
{
    const char* const corrupt[] = {
        "<Preset><progName>X</progName><inputParams><paramCount>many</paramCount></inputParams></Preset>",
        "<Preset><progName>X</progName><inputParams><paramCount>nan</paramCount><param0>5</param0></inputParams>"
        "</Preset>",
        "<Preset><progName>X</progName><inputParams><paramCount/><param0>5</param0></inputParams></Preset>",
        "<Preset><progName>X</progName><MIDIInputDefault><on>1</on></MIDIInputDefault></Preset>",
    };
    for (const char* xml : corrupt)
    {
        BuildCustomised();
        const std::string before = WriteState();
        // The read counters are noted before the attempt because equal text alone would not show
        // that the editor or the model had been asked to read and had happened to keep its values.
        const int editorReads = editor->reads;
        const int modelReads = model->reads;
        EXPECT_FALSE(ReadState(xml)) << xml;
        EXPECT_EQ(WriteState(), before) << xml;
        EXPECT_EQ(editor->reads, editorReads) << xml;
        EXPECT_EQ(model->reads, modelReads) << xml;
    }
}

// A value that is no whole finite number costs only its own value, which
// is passed over as if the state did not hold it: a parameter takes its
// default, and a user's preset with one bad number keeps the rest of their
// settings.
TEST_F(CAudioPluginStateTest, ADamagedValueGivesItsDefaultAndTheRestOfTheStateApplies)
{
    struct SCase
    {
        const char* xml;
        float bypass;
        std::vector<float> params;
        // True where the three default flags must end up false, as BuildCustomised left them;
        // false where they must return to true.
        bool ownSettingsKept;
    };
    // In the second case nan and inf are not finite, so Gain and Active take their defaults, while
    // 1e39 is a finite number, though too large for a float, and is clamped to Mode's top of 3. In
    // the third, a bypass holding an element costs only the bypass, unlike the same fault in a
    // default flag, which fails the whole read. In the last, flags that are present but unreadable
    // stay false, whereas missing flags would become true; its version of 2 is what makes the
    // automation flag count at all.
    const SCase cases[] = {
        {"<Preset><version>2</version><progName>X</progName><bypass>0</bypass><inputParams><paramCount>3</"
         "paramCount>"
         "<param0>abc</param0><param1>3</param1><param2>0</param2></inputParams></Preset>",
         0.0f,
         {0.0f, 3.0f, 0.0f},
         false},
        {"<Preset><version>two</version><progName>X</progName><bypass>half</bypass><inputParams>"
         "<paramCount>3</paramCount><param0>nan</param0><param1>1e39</param1><param2>inf</param2></inputParams>"
         "</Preset>",
         0.0f,
         {0.0f, 3.0f, 1.0f},
         false},
        {"<Preset><progName>X</progName><bypass><value>1</value></bypass><inputParams><paramCount>3</paramCount>"
         "<param0>5abc</param0><param1/><param2>0</param2></inputParams></Preset>",
         0.0f,
         {0.0f, 1.0f, 0.0f},
         false},
        {"<Preset><version>2</version><progName>X</progName><MIDIInputDefault>maybe</MIDIInputDefault>"
         "<MIDIOutputDefault>2</MIDIOutputDefault><AutomationOutputDefault>yes</AutomationOutputDefault></Preset>",
         0.0f,
         {0.0f, 1.0f, 1.0f},
         true},
    };
    for (const SCase& c : cases)
    {
        BuildCustomised();
        EXPECT_TRUE(ReadState(c.xml)) << c.xml;
        EXPECT_STREQ("X", core->GetProgramName()) << c.xml;
        // BuildCustomised turned the bypass on, so 0 here shows that a damaged bypass takes its
        // default and does not keep the earlier value.
        EXPECT_EQ(c.bypass, Input(0)) << c.xml;
        EXPECT_EQ(c.params, FilterParams()) << c.xml;
        const auto& connections = core->GetGUIConnections();
        EXPECT_EQ(!c.ownSettingsKept, connections.GetMIDIInputDefault()->GetValue()) << c.xml;
        EXPECT_EQ(!c.ownSettingsKept, connections.GetMIDIOutputDefault()->GetValue()) << c.xml;
        EXPECT_EQ(!c.ownSettingsKept, connections.GetAutomationOutputDefault()->GetValue()) << c.xml;
    }
}

// The parameter list reads as every list of a state does: each item it
// holds for a parameter restores, wherever its gaps are and whatever its
// count says, if only the count reads as a number. Each parameter without a
// value is named by its own name, at the list's end too; the places past
// the parameters, held or not, by the list and one run; a count that
// differs from the items held by its text as written and the items held.
// A count that is no number makes the list, and so the state, unreadable
// (the test above).
TEST_F(CAudioPluginStateTest, TheParameterListRestoresWhatItHoldsAndNamesWhatItPassesOver)
{
    struct SCase
    {
        const char* what;
        const char* items;
        std::vector<float> params;
        // The names expected from GetPassedOver, in the order they must come: the count first,
        // then parameters by name, then the run of places past the parameters.
        std::vector<const char*> passedOver;
    };
    const char* const all = "<param0>5</param0><param1>2</param1><param2>0</param2>";
    // These strings must outlive the cases below, which keep only pointers to their text.
    const std::string withCount[] = {
        std::string("<paramCount>-3</paramCount>") + all,
        std::string("<paramCount>2.5</paramCount>") + all,
        std::string("<paramCount> 2147483648 </paramCount>") + all,
        std::string("<paramCount>9223372036854775808</paramCount>") + all,
        std::string("<paramCount>1e3</paramCount>") + all,
        std::string("<paramCount>3.0</paramCount>") + all,
    };
    // An item counts as held even if its value is damaged: param0 with nan, param4 and param6 make
    // 3, which agrees with the count, so only the names and the run are reported. That run, 3 to
    // 6, includes the absent places 3 and 5. Keys such as param01 and param-1 are not items at
    // all, so the list with them holds 1. A count is compared as a number but reported as written:
    // 3.0 agrees with three items, while -0 is reported with its sign.
    const SCase cases[] = {
        {"a gap",
         "<paramCount>3</paramCount><param0>5</param0><param2>0</param2>",
         {5.0f, 1.0f, 0.0f},
         {"inputParams count 3 (holds 2 items)", "Mode"}},
        {"the last parameter missing",
         "<paramCount>3</paramCount><param0>5</param0><param1>2</param1>",
         {5.0f, 2.0f, 1.0f},
         {"inputParams count 3 (holds 2 items)", "Active"}},
        {"a count of 0",
         "<paramCount>0</paramCount><param0>5</param0><param1>2</param1><param2>0</param2>",
         {5.0f, 2.0f, 0.0f},
         {"inputParams count 0 (holds 3 items)"}},
        {"a count of -0",
         "<paramCount>-0</paramCount><param0>5</param0><param1>2</param1><param2>0</param2>",
         {5.0f, 2.0f, 0.0f},
         {"inputParams count -0 (holds 3 items)"}},
        {"a count of -3", withCount[0].c_str(), {5.0f, 2.0f, 0.0f}, {"inputParams count -3 (holds 3 items)"}},
        {"a count of 2.5", withCount[1].c_str(), {5.0f, 2.0f, 0.0f}, {"inputParams count 2.5 (holds 3 items)"}},
        {"a count of 2^31 between spaces",
         withCount[2].c_str(),
         {5.0f, 2.0f, 0.0f},
         {"inputParams count 2147483648 (holds 3 items)"}},
        {"a count of 2^63",
         withCount[3].c_str(),
         {5.0f, 2.0f, 0.0f},
         {"inputParams count 9223372036854775808 (holds 3 items)"}},
        {"a count of 1e3", withCount[4].c_str(), {5.0f, 2.0f, 0.0f}, {"inputParams count 1e3 (holds 3 items)"}},
        {"a count of the items held, as a fraction", withCount[5].c_str(), {5.0f, 2.0f, 0.0f}, {}},
        {"an item past the parameters",
         "<paramCount>3</paramCount><param0>5</param0><param1>2</param1><param2>0</param2><param5>1</param5>",
         {5.0f, 2.0f, 0.0f},
         {"inputParams count 3 (holds 4 items)", "inputParams items 3 to 5"}},
        {"items past the parameters, one after the other",
         "<paramCount>5</paramCount><param0>5</param0><param1>2</param1><param2>0</param2><param3>1</param3>"
         "<param4>1</param4>",
         {5.0f, 2.0f, 0.0f},
         {"inputParams items 3 to 4"}},
        {"a gap across the end of the parameters, a damaged value",
         "<paramCount>3</paramCount><param0>nan</param0><param4>1</param4><param6>2</param6>",
         {0.0f, 1.0f, 1.0f},
         {"Gain", "Mode", "Active", "inputParams items 3 to 6"}},
        {"keys that are no plain index",
         "<paramCount>1</paramCount><param0>5</param0><param01>2</param01><param-1>0</param-1>",
         {5.0f, 1.0f, 1.0f},
         {"Mode", "Active"}},
        {"no item", "<paramCount>0</paramCount>", {0.0f, 1.0f, 1.0f}, {"Gain", "Mode", "Active"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Build(new CTestFilter(), NoParts);
        // The list itself is the root here, because the serializer is run alone and not through a
        // whole state.
        CXmlDataObject document("inputParams", CXmlBaseDataObject::ElementPerKey);
        ASSERT_TRUE(document.LoadStream((std::string("<inputParams>") + c.items + "</inputParams>").c_str(), 0));
        CAudioPluginInternalsBase::CInputParamsSerializer reader(*core->GetInputParams());
        EXPECT_TRUE(reader.DeSerialize(document));
        // Passing items over is not corruption; only a count that cannot be read as a number is.
        EXPECT_FALSE(reader.IsCorrupt());
        std::vector<std::string> passedOver;
        for (const Orvex::Core::CCharString& name : reader.GetPassedOver())
            passedOver.emplace_back(name.GetString());
        EXPECT_EQ(passedOver, std::vector<std::string>(c.passedOver.begin(), c.passedOver.end()));
        // The parameters are compared only after Apply, the step that hands them the values read.
        reader.Apply();
        EXPECT_EQ(FilterParams(), c.params);
    }
}

// A count of the state the plug-in wrote, edited to one that reads as a
// number, costs the state nothing: the whole state applies.
TEST_F(CAudioPluginStateTest, AStateWhoseCountIsAnyNumberAppliesWhole)
{
    for (const char* count : {"-3", "2.5", "9223372036854775808"})
    {
        SCOPED_TRACE(count);
        BuildCustomised();
        std::string state = WriteState();
        // The exact text the writer gives for the three filter parameters. If the writer's form
        // changes, the search fails and the test stops before it edits the wrong place.
        const std::string written = "<paramCount>3</paramCount>";
        const std::size_t at = state.find(written);
        ASSERT_NE(at, std::string::npos) << state;
        // Copied before the edit, since the instance must write the correct count of 3 again and
        // not the one it read.
        const std::string expected = state;
        state.replace(at, written.size(), std::string("<paramCount>") + count + "</paramCount>");
        // A new instance with default values, so that everything in the text written next must
        // have come from the edited state. It needs both parts to take up the stored choices.
        Build(new CTestFilter(), WithBoth);
        ASSERT_TRUE(ReadState(state));
        EXPECT_EQ(WriteState(), expected);
    }
}

// The same rule over random damage: places left out at the head, in the
// middle or at the end of the list, past the parameters or far past them,
// an item holding no number anywhere, and a count of the items held, fewer,
// more, 0, below 0, a fraction or past any list, as a person may write it.
// The reference is the list as written: a parameter whose item the list
// holds with a number takes it, and writes it back, every other keeps its
// default.
TEST_F(CAudioPluginStateTest, TheParameterListRestoresWhatItHoldsWhereverItIsDamaged)
{
    const char* const names[] = {"Gain", "Mode", "Active"};
    // Each saved value differs from the default at the same index, so a restored parameter cannot
    // be mistaken for one that fell back.
    const float saved[] = {5.0f, 2.0f, 0.0f};
    const std::vector<float> defaults = {0.0f, 1.0f, 1.0f};
    for (unsigned seed = 0; seed < 300; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The pass number is the seed, so a failure can be repeated from the number in its trace.
        std::mt19937 random(seed);
        // The upper bound is included: upTo(2) gives 0, 1 or 2.
        auto upTo = [&random](long long most) { return std::uniform_int_distribution<long long>(0, most)(random); };
        std::vector<long long> places;
        for (long long place = 0; place < 6; ++place)
        {
            // Each of the places 0 to 5 is held with a chance of two in three; 0 to 2 belong to
            // parameters and 3 to 5 lie past them.
            if (upTo(2) != 0)
                places.push_back(place);
        }
        // One pass in four adds a place far past the rest. It is added last, which keeps the
        // places in ascending order; the last one is later taken as the highest.
        if (upTo(3) == 0)
            places.push_back(upTo(1) == 0 ? 1000 : 2147483646);
        // At least half the passes have no damaged item, marked by -1. The test for an empty list
        // must come before the index is drawn, because size() - 1 would wrap around when there are
        // no places.
        const long long badAt = upTo(1) == 0 || places.empty() ? -1 : places[upTo(places.size() - 1)];
        // Includes the damaged item, since the reader counts what the list holds and not what can
        // be used.
        const long long held = static_cast<long long>(places.size());
        const std::string heldText = std::to_string(held);
        // The count as written, and whether it says the items held.
        const std::pair<std::string, bool> counts[] = {
            {heldText, true},
            {std::to_string(held + 1 + upTo(2)), false},
            {std::to_string(std::max(0LL, held - 1 - upTo(2))), held == 0},
            {"0", held == 0},
            {"-0", held == 0},
            {"-" + std::to_string(1 + upTo(5)), false},
            {std::to_string(upTo(5)) + ".5", false},
            {"2147483648", false},
            {"9223372036854775808", false},
            {"1e30", false},
            {" " + heldText + " ", true},
            {heldText + ".0", true},
        };
        const auto& [countText, countSaysHeld] = counts[upTo(std::size(counts) - 1)];

        std::string items = "<paramCount>" + countText + "</paramCount>";
        std::vector<float> expected = defaults;
        std::vector<std::string> passedOver;
        // Only a count that disagrees is reported. With 2 items held and a count written as
        // 2147483648, the name is "inputParams count 2147483648 (holds 2 items)".
        if (!countSaysHeld)
        {
            const std::size_t first = countText.find_first_not_of(' ');
            const std::string trimmed = countText.substr(first, countText.find_last_not_of(' ') + 1 - first);
            passedOver.push_back("inputParams count " + trimmed + " (holds " + heldText +
                                 (held == 1 ? " item)" : " items)"));
        }
        std::vector<bool> given(3, false);
        for (const long long place : places)
        {
            const std::string key = "param" + std::to_string(place);
            const bool bad = place == badAt;
            // Places past the parameters reuse the three saved values in turn, so place 4 holds 2.
            // They are good numbers and must still be passed over for their position alone.
            items +=
                "<" + key + ">" + (bad ? std::string("nan") : std::to_string(saved[place % 3])) + "</" + key + ">";
            if (place < 3 && !bad)
            {
                expected[place] = saved[place];
                given[place] = true;
            }
        }
        // Each parameter without a value by its name; every place past the
        // parameters up to the last held, held or not, gives none: one run.
        for (int param = 0; param < 3; ++param)
        {
            if (!given[param])
                passedOver.emplace_back(names[param]);
        }
        // With places 0, 2 and 5 held, the run reads "items 3 to 5" although 3 and 4 are absent. A
        // last place of 3 uses the singular form, and one below 3 gives no run.
        const long long last = places.empty() ? -1 : places.back();
        if (last == 3)
            passedOver.emplace_back("inputParams item 3");
        else if (last > 3)
            passedOver.push_back("inputParams items 3 to " + std::to_string(last));
        SCOPED_TRACE(items);

        Build(new CTestFilter(), NoParts);
        CXmlDataObject document("inputParams", CXmlBaseDataObject::ElementPerKey);
        ASSERT_TRUE(document.LoadStream(("<inputParams>" + items + "</inputParams>").c_str(), 0));
        CAudioPluginInternalsBase::CInputParamsSerializer reader(*core->GetInputParams());
        EXPECT_TRUE(reader.DeSerialize(document));
        EXPECT_FALSE(reader.IsCorrupt());
        std::vector<std::string> named;
        for (const Orvex::Core::CCharString& name : reader.GetPassedOver())
            named.emplace_back(name.GetString());
        // Sorting both sides means that only the names and how often they occur are compared here;
        // their order is checked by the table test above.
        std::sort(named.begin(), named.end());
        std::sort(passedOver.begin(), passedOver.end());
        EXPECT_EQ(named, passedOver);
        reader.Apply();
        EXPECT_EQ(FilterParams(), expected);
        // Writes the parameters back to a new document, to check that what was restored is also
        // what the next saved state holds.
        CXmlDataObject written("inputParams", CXmlBaseDataObject::ElementPerKey);
        ASSERT_TRUE(CAudioPluginInternalsBase::CInputParamsSerializer(*core->GetInputParams()).Serialize(written));
        for (int param = 0; param < 3; ++param)
        {
            // Lies outside the range of all three parameters, so a read that leaves the variable
            // untouched cannot pass as a stored value.
            float value = -100.0f;
            EXPECT_TRUE(written.Read(("param" + std::to_string(param)).c_str(), value));
            EXPECT_EQ(value, given[param] ? saved[param] : defaults[param]) << names[param];
        }
    }
}

TEST_F(CAudioPluginStateTest, BeforeTheParametersAreConnectedTheirValuesAreLeftOut)
{
    // The last argument keeps the parameters unconnected, so there are no values to write, and the
    // bypass and the list are left out instead of being written as defaults.
    Build(new CTestFilter(), NoParts, false);
    const std::string state = WriteState();
    EXPECT_EQ(state.find("<bypass>"), std::string::npos) << state;
    EXPECT_EQ(state.find("<inputParams>"), std::string::npos) << state;
    // A full state still reads successfully at this stage, and what does not depend on the
    // parameters, such as the program name, applies.
    EXPECT_TRUE(ReadState(GoldenState("OwnSettings.xml")));
    EXPECT_STREQ(core->GetProgramName(), "Warm");
}

TEST_F(CAudioPluginStateTest, ASnapshotHoldingAValueThatIsNotANumberGivesItsDefault)
{
    BuildCustomised();
    // Writes a list with a count of 3 but only two items. The first is a NaN passed as a float,
    // which tests the number check without any text being parsed; the third is left out to fall
    // back as well.
    class CParamsWithNaN : public Orvex::Serialization::ISerialize
    {
    public:
        bool Serialize(Orvex::Serialization::IWriteDataStream& stream) const override
        {
            return stream.Write("paramCount", 3) &&
                   stream.Write("param0", std::numeric_limits<float>::quiet_NaN()) && stream.Write("param1", 2.0f);
        }
    };
    Orvex::Serialization::CMemDataObject snapshot;
    snapshot.Write("progName", "X");
    snapshot.Write("inputParams", CParamsWithNaN());
    // Calls the core directly with the in-memory object, as there is no XML text for ReadState to
    // load.
    EXPECT_TRUE(core->DeSerialize(snapshot));
    EXPECT_STREQ("X", core->GetProgramName());
    // Gain takes its default of 0 for the NaN, Mode the stored 2, and Active its default of 1 for
    // the missing item.
    EXPECT_EQ((std::vector<float>{0.0f, 2.0f, 1.0f}), FilterParams());
}
