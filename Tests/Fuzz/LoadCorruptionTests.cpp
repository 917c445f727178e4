#include "Fuzz/Entries/FuzzEntries.h"
#include "Fuzz/Entries/FuzzHostedInstance.h"
#include "Fuzz/Entries/FuzzPluginCore.h"

#include "Orvex/Audio/Plugin/Core/AudioPluginConfig.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginInternalsBase.h"
#include "OrvexExt/RTASPlugin/RTASEffectProcess.h"
#include "Platform/HostSDK/Interface/SDKTypes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

// Loading a corrupted preset or host chunk either works or fails cleanly: a
// failed load leaves the state byte for byte as it was, and a state that was
// loaded reads back as itself (the fuzz entries check both). Each case starts
// from a valid state that differs from the one the entry's instance holds, so
// a failed load that changed anything shows. Where the outcome is certain it
// is checked too.

namespace Orvex::Fuzz {
namespace {

enum class EOutcome
{
    Fails,
    Loads,
    Either
};

struct SCorruption
{
    std::string name;
    std::string text;
    EOutcome outcome;
};

/// Takes a connected core's state away from the entries' baseline as well.
void MakeDistinct(Audio::Plugin::CAudioPluginInternalsBase& core)
{
    CustomiseState(core);
    core.SetProgramName("Bright");
    Audio::Plugin::IInputParams& inputs = *core.GetInputParams();
    for (int i = 1; i < inputs.GetCount(); ++i)
    {
        const auto& info = inputs.Get(i).GetConstInfo();
        inputs.Get(i).SetValue(info.GetMin() + (info.GetMax() - info.GetMin()) * 0.8f);
    }
    core.GetMIDIController().GetMIDIInputSettings().Get(2).SetEnabled(true);
}

/// `text` with its first `from` replaced by `to`; a failure of the test when
/// there is none.
std::string Replace(const std::string& text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at == std::string::npos)
    {
        ADD_FAILURE() << "the valid state lacks " << from;
        return text;
    }
    return text.substr(0, at) + to + text.substr(at + from.size());
}

std::string Repeat(const std::string& part, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += part;
    return result;
}

/// Corruptions of the text of a valid state.
std::vector<SCorruption> Corruptions(const std::string& valid)
{
    std::vector<SCorruption> table;
    const size_t length = valid.size();
    for (int eighth = 0; eighth < 8; ++eighth)
        table.push_back({"truncated at " + std::to_string(eighth) + "/8", valid.substr(0, length * eighth / 8),
                         EOutcome::Fails});
    for (int i = 0; i < 64; ++i)
    {
        std::string flipped = valid;
        const size_t at = length * static_cast<size_t>(i) / 64;
        flipped[at] = static_cast<char>(flipped[at] ^ 0x5A);
        table.push_back({"byte " + std::to_string(at) + " flipped", flipped, EOutcome::Either});
    }

    for (const std::string count : {"-1", "-2147483648", "2147483647", "99999999999", "1e9"})
    {
        table.push_back({"parameter count " + count,
                         Replace(valid, "<paramCount>66</paramCount>", "<paramCount>" + count + "</paramCount>"),
                         EOutcome::Either});
        table.push_back(
            {"setting count " + count,
             Replace(valid, "<settingCount>67</settingCount>", "<settingCount>" + count + "</settingCount>"),
             EOutcome::Either});
    }

    // A damaged version keeps the value it would have replaced, a damaged
    // parameter is passed over to its default; the rest loads.
    table.push_back(
        {"version as text", Replace(valid, "<version>2</version>", "<version>two</version>"), EOutcome::Loads});
    table.push_back({"parameter as text", Replace(valid, "<param3>", "<param3>x"), EOutcome::Loads});
    table.push_back({"parameter not a number", Replace(valid, "<param3>", "<param3>nan"), EOutcome::Loads});
    table.push_back(
        {"bypass as a fraction", Replace(valid, "<bypass>1</bypass>", "<bypass>0.5</bypass>"), EOutcome::Either});
    table.push_back(
        {"parameters as a value", Replace(valid, "<inputParams>", "<inputParams>5<x>"), EOutcome::Either});
    table.push_back({"name as an object",
                     Replace(valid, "<progName>Bright</progName>", "<progName><a>1</a></progName>"),
                     EOutcome::Either});
    table.push_back(
        {"flag as an object",
         Replace(valid, "<MIDIInputDefault>0</MIDIInputDefault>", "<MIDIInputDefault><a>0</a></MIDIInputDefault>"),
         EOutcome::Either});
    table.push_back(
        {"settings as a value", Replace(valid, "<MIDIInputSettings>", "<MIDIInputSettings>7"), EOutcome::Either});
    table.push_back(
        {"channel as text", Replace(valid, "<channel>3</channel>", "<channel>three</channel>"), EOutcome::Either});

    const std::string deep = Repeat("<a>", 10000) + Repeat("</a>", 10000);
    table.push_back({"nested 10000 deep in the name",
                     Replace(valid, "Bright</progName>", "Bright" + deep + "</progName>"), EOutcome::Fails});
    table.push_back({"nested 10000 deep in the parameters", Replace(valid, "<inputParams>", "<inputParams>" + deep),
                     EOutcome::Fails});

    // 1.1 MB that TinyXML would take most of a minute over, comparing each
    // attribute with all before it.
    std::string attributes;
    for (int i = 0; i < 100000; ++i)
        attributes += " a" + std::to_string(i) + "=\"\"";
    table.push_back({"100000 attributes in the root", Replace(valid, "<Preset>", "<Preset" + attributes + ">"),
                     EOutcome::Fails});
    return table;
}

void ExpectOutcome(EOutcome outcome, bool loaded)
{
    if (outcome != EOutcome::Either)
    {
        EXPECT_EQ(outcome == EOutcome::Loads, loaded);
    }
}

const std::uint8_t* Bytes(const std::string& text)
{
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

/// A valid preset file text of the product.
std::string ValidPreset()
{
    Audio::Plugin::TAudioPluginConfig<CFuzzCorePaths> config;
    CFuzzPluginCore core(config);
    MakeDistinct(core.GetCore());
    return core.WriteState();
}

TEST(LoadCorruption, APresetLoadsOrFailsWithoutChangingTheState)
{
    const std::string valid = ValidPreset();
    bool loaded = false;
    ASSERT_EQ(nullptr, FuzzPresetLoad(Bytes(valid), valid.size(), loaded));
    ASSERT_TRUE(loaded) << valid;

    for (const SCorruption& corruption : Corruptions(valid))
    {
        SCOPED_TRACE(corruption.name);
        const char* fault = FuzzPresetLoad(Bytes(corruption.text), corruption.text.size(), loaded);
        EXPECT_EQ(nullptr, fault) << fault;
        ExpectOutcome(corruption.outcome, loaded);
    }
}

/// A host chunk record: the header of a valid record with the size field set
/// to `size`, then `data`.
std::string Record(const std::string& header, const std::string& data, std::int32_t size)
{
    std::string record = header + data;
    std::memcpy(record.data(), &size, sizeof size);
    return record;
}

/// `record` naming chunk `id`.
std::string WithChunkID(std::string record, SDKFourCC id)
{
    std::memcpy(record.data() + offsetof(SDKChunkHeader, chunkID), &id, sizeof id);
    return record;
}

/// A record of the state text `text` with its zero, its size field its length.
std::string StateRecord(const std::string& header, const std::string& text)
{
    const std::string data = text + '\0';
    return Record(header, data, static_cast<std::int32_t>(header.size() + data.size()));
}

TEST(LoadCorruption, AHostChunkRestoresOrIsRefusedWithoutChangingTheState)
{
    CFuzzHostedInstance instance;
    MakeDistinct(instance.GetProcess().GetCore());
    const std::vector<unsigned char> saved =
        instance.SaveChunk(OrvexExt::RTASPlugin::CRTASEffectProcess::StateChunkID);
    ASSERT_GT(saved.size(), static_cast<size_t>(kSDKChunkHeaderSize) + 1);
    const std::string header(saved.begin(), saved.begin() + kSDKChunkHeaderSize);
    const std::string text(saved.begin() + kSDKChunkHeaderSize, saved.end() - 1);
    const auto size = static_cast<std::int32_t>(saved.size());

    std::vector<SCorruption> table;
    for (const SCorruption& corruption : Corruptions(text))
        table.push_back({corruption.name, StateRecord(header, corruption.text), corruption.outcome});
    // The size field of an intact record: the host may under-report, claim
    // too much or nonsense.
    const std::string data = text + '\0';
    for (const std::int32_t field : {INT32_MIN, -1, 0, kSDKChunkHeaderSize - 1, kSDKChunkHeaderSize})
        table.push_back({"size field " + std::to_string(field), Record(header, data, field), EOutcome::Fails});
    table.push_back({"size field without the zero", Record(header, data, size - 1), EOutcome::Loads});
    table.push_back({"size field half the record", Record(header, data, size / 2), EOutcome::Fails});
    table.push_back({"size field beyond the record", Record(header, data, size + 1000), EOutcome::Loads});
    table.push_back({"the controls chunk's identifier",
                     WithChunkID(StateRecord(header, text), CProcess::kControlsChunkID), EOutcome::Fails});
    table.push_back(
        {"an unknown identifier", WithChunkID(StateRecord(header, text), MakeSDKFourCC("zzzz")), EOutcome::Fails});
    table.push_back({"the header alone", header.substr(0, kSDKChunkHeaderSize), EOutcome::Fails});

    bool restored = false;
    const std::string intact = StateRecord(header, text);
    ASSERT_EQ(nullptr, FuzzChunkRestore(Bytes(intact), intact.size(), restored));
    ASSERT_TRUE(restored);
    for (const SCorruption& corruption : table)
    {
        SCOPED_TRACE(corruption.name);
        const char* fault = FuzzChunkRestore(Bytes(corruption.text), corruption.text.size(), restored);
        EXPECT_EQ(nullptr, fault) << fault;
        ExpectOutcome(corruption.outcome, restored);
    }
}

} // namespace
} // namespace Orvex::Fuzz
