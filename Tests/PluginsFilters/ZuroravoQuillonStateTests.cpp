/*
 * Checks that the equaliser's state survives being written as XML text and read back through the
 * plug-in core. One test compares an untouched core with a stored document; the other edits
 * host-side parameters, connection defaults and MIDI records, then hands the text to a second
 * core. In both, a core that has read a text must write the same text again. CProductCore joins a
 * core to host-side parameters, so a value set by a test has to pass through the core to reach the
 * text.
 */
#include "PluginsFilters/ZuroravoQuillon.h"

#include "Orvex/Audio/Plugin/Core/AudioPluginInternals.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"
#include "PluginsFilters/QuillonParams.h"

#include "Support/Plugin/PluginCoreFixture.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace PluginsFilters {
namespace {

using Orvex::Serialization::CXmlBaseDataObject;
using Orvex::Serialization::CXmlDataObject;

/// The compact text of a golden state kept beside these tests (stored
/// indented, for reading).
std::string GoldenState(const char* name)
{
    const std::string path = Orvex::Tests::TestFilePath(std::string("PluginsFilters/Golden/") + name);
    CXmlDataObject document("Preset", CXmlBaseDataObject::ElementPerKey);
    // A failed load is reported with the path but does not end the test, so the caller still
    // compares against whatever the document holds by then.
    EXPECT_TRUE(document.LoadFile(path.c_str())) << path;
    return Orvex::Tests::DocumentText(document);
}

/// The plug-in core of the product around a new equaliser, over the process's
/// configuration (whose Preferences folder the test program keeps in a
/// temporary folder), with host-side parameters.
class CProductCore
{
public:
    CProductCore() : m_Core(new CZuroravoQuillon(), 50.0, nullptr, nullptr)
    {
        // The parameter sets are built from the core's own descriptions, so they have to wait
        // until m_Core exists. It is the last member constructed, which is why this happens in the
        // body and not in the initialiser list.
        m_Inputs = std::make_unique<Orvex::Tests::CTestInputParams>(m_Core.GetInputParamsInfo());
        m_Outputs = std::make_unique<Orvex::Tests::CTestOutputParams>(m_Core.GetOutputParamsInfo());
        m_Core.ConnectParams(m_Inputs.get(), m_Outputs.get());
    }

    std::string Write() const
    {
        CXmlDataObject document("Preset", CXmlBaseDataObject::ElementPerKey);
        EXPECT_TRUE(m_Core.Serialize(document));
        return Orvex::Tests::DocumentText(document);
    }

    bool Read(const std::string& xml)
    {
        CXmlDataObject document("Preset", CXmlBaseDataObject::ElementPerKey);
        EXPECT_TRUE(document.LoadStream(xml.data(), static_cast<int>(xml.size()))) << xml;
        // The result goes back to the caller, which asserts on it: comparing states after a failed
        // read would tell nothing.
        return m_Core.DeSerialize(document);
    }

    /// Host-side input parameter `index`: 0 is "Bypass", the filter's follow.
    Orvex::Audio::Plugin::CAudioPluginInternals& Core() { return m_Core; }
    float Input(int index) { return m_Inputs->Get(index).GetValue(); }
    void SetInput(int index, float value) { m_Inputs->Get(index).SetValue(value); }

private:
    // The core goes before the parameters it was connected to.
    std::unique_ptr<Orvex::Tests::CTestInputParams> m_Inputs;
    std::unique_ptr<Orvex::Tests::CTestOutputParams> m_Outputs;
    // Members are destroyed in reverse order of declaration. Kept last, the core goes first, while
    // the pointers it got in ConnectParams still point to live objects.
    Orvex::Audio::Plugin::CAudioPluginInternals m_Core;
};

TEST(ZuroravoQuillonState, AFreshInstanceWritesTheGoldenStateAndReadsItBackUnchanged)
{
    const std::string golden = GoldenState("ZuroravoQuillonFreshInstance.xml");
    CProductCore fresh;
    EXPECT_EQ(fresh.Write(), golden);

    CProductCore reader;
    ASSERT_TRUE(reader.Read(golden));
    EXPECT_EQ(reader.Write(), golden);
}

TEST(ZuroravoQuillonState, AnEditedStateWithItsOwnSettingsCarriesOverToAnotherInstance)
{
    using namespace QuillonParams;
    // Host-side input k is filter parameter k - 1, after "Bypass".
    const int center = CZuroravoQuillon::CenterParam + 1;
    const int preMid = CZuroravoQuillon::ChannelParam(0, Pre) + 1;
    const int bandSide = CZuroravoQuillon::ChannelParam(1, BandParam(2, BandActive)) + 1;
    const int postSide = CZuroravoQuillon::ChannelParam(1, Post) + 1;
    // Outputs have no "Bypass" in front of them, so nothing is added here; the side's outputs
    // follow the mid's OutputCount.
    const int compressionSide = OutputCount + Compression;

    CProductCore edited;
    edited.SetInput(0, 1.0f);
    // -35, -6.5 and 3.25 are exact in binary floating point, so the checks after the trip through
    // text can ask for equality.
    edited.SetInput(center, -35.0f);
    edited.SetInput(preMid, -6.5f);
    edited.SetInput(bandSide, 1.0f);
    edited.SetInput(postSide, 3.25f);
    // The three defaults have no expectation of their own further down; they are covered by
    // comparing the two texts.
    const auto& connections = edited.Core().GetGUIConnections();
    connections.GetMIDIInputDefault()->SetValue(false);
    connections.GetMIDIOutputDefault()->SetValue(false);
    connections.GetAutomationOutputDefault()->SetValue(false);
    auto& midi = edited.Core().GetMIDIController();
    midi.GetMIDIInputSettings().Get(center).SetEnabled(true);
    midi.GetMIDIInputSettings().Get(center).SetChannel(3);
    midi.GetMIDIInputSettings().Get(center).SetNumber(74);
    midi.GetAutomationOutputSettings().Get(compressionSide).SetEnabled(true);
    const std::string written = edited.Write();
    // One record per host-side input ("Bypass" and the 66) and per output.
    EXPECT_NE(written.find("<MIDIInputSettings><settingCount>67</settingCount>"), std::string::npos);
    EXPECT_NE(written.find("<MIDIOutputSettings><settingCount>6</settingCount>"), std::string::npos);
    EXPECT_NE(written.find("<AutomationOutputSettings><settingCount>6</settingCount>"), std::string::npos);

    CProductCore reader;
    ASSERT_TRUE(reader.Read(written));
    // Equal texts show that reading loses nothing that was written. The single values below cover
    // the other case: a setting left out of the text would be missing from both and the texts
    // would still agree.
    EXPECT_EQ(reader.Write(), written);
    EXPECT_EQ(reader.Input(0), 1.0f);
    EXPECT_EQ(reader.Input(center), -35.0f);
    EXPECT_EQ(reader.Input(preMid), -6.5f);
    EXPECT_EQ(reader.Input(bandSide), 1.0f);
    EXPECT_EQ(reader.Input(postSide), 3.25f);
    const auto& record = reader.Core().GetMIDIController().GetMIDIInputSettings().Get(center);
    EXPECT_TRUE(record.IsEnabled());
    EXPECT_EQ(record.GetChannel(), 3);
    EXPECT_EQ(record.GetNumber(), 74);
    // The record spans the "Center" range.
    EXPECT_EQ(record.GetMin(), -100.0f);
    EXPECT_EQ(record.GetMax(), 100.0f);
    EXPECT_TRUE(reader.Core().GetMIDIController().GetAutomationOutputSettings().Get(compressionSide).IsEnabled());
}

} // namespace
} // namespace PluginsFilters
