/*
 * Saves, compares and restores the state of a hosted plug-in through the chunk calls of the SDK,
 * and checks the bytes that pass. The fixture gives each test a fresh instance; the usual path is
 * to edit controls, save a record, then change something or hand the record to another instance.
 * The serialized text of the core serves as the reference for what a record should hold.
 * Host-level calls cover the normal round trip, while malformed or tightly sized records go
 * straight to the process, so that the test sets the header itself.
 */
#include "OrvexExt/RTASPlugin/RTASEffectProcess.h"

#include "Orvex/Core/Serialization/XmlDataObject.h"
#include "OrvexExt/RTASPlugin/ControlValue.h"
#include "PluginsFilters/ZuroravoQuillon.h"

#include "OrvexExt/RTASPlugin/HostedProcess.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using OrvexExt::RTASPlugin::CRTASEffectProcess;
using OrvexExt::RTASPlugin::ToControl;
using OrvexExt::Tests::CHostedProcess;

namespace {

constexpr SDKFourCC StateChunk = MakeSDKFourCC("vlmx");
using CRecord = std::vector<unsigned char>;

// The header is a view into the record's own bytes, so a write through it changes the record. The
// record must hold at least a whole header, and the pointer dies with any reallocation of the
// vector.
SDKChunkHeader* Header(CRecord& record)
{
    return reinterpret_cast<SDKChunkHeader*>(record.data());
}

/// A record of the state chunk holding `data` after its header, as long as
/// that and no longer.
CRecord StateRecord(const std::string& data)
{
    // No zero is added after the data: "<Preset/>" has 9 characters and gives the 56 header bytes
    // plus 9, so 65 in both the vector and the header's size.
    CRecord record(static_cast<size_t>(kSDKChunkHeaderSize) + data.size(), 0);
    Header(record)->size = static_cast<std::int32_t>(record.size());
    Header(record)->chunkID = StateChunk;
    std::memcpy(record.data() + kSDKChunkHeaderSize, data.data(), data.size());
    return record;
}

/// The state text a record holds.
std::string Text(const CRecord& record)
{
    // Reads up to the first zero, so the record must contain one after its header. Records from
    // StateRecord have none unless the data brings it, and must not be passed here.
    return reinterpret_cast<const char*>(record.data() + kSDKChunkHeaderSize);
}

/// Instances of the product, which the host saves and restores.
class CChunkTest : public ::testing::Test
{
protected:
    static std::unique_ptr<CHostedProcess> NewInstance()
    {
        return std::make_unique<CHostedProcess>(new PluginsFilters::CZuroravoQuillon());
    }

    /// The state text the core writes now.
    static std::string StateText(CHostedProcess& hosted)
    {
        using Orvex::Serialization::CXmlDataObject;
        CXmlDataObject document("Preset", CXmlDataObject::ElementPerKey);
        EXPECT_TRUE(hosted.Process().GetCore().Serialize(document));
        char* text = nullptr;
        EXPECT_TRUE(document.SaveString(text));
        // SaveString hands over an array that the caller frees, hence the array form of
        // unique_ptr. The returned string is built before the owner is destroyed, and a failed
        // save that leaves the pointer null gives an empty text.
        const std::unique_ptr<char[]> owner(text);
        return text != nullptr ? text : "";
    }

    static CRecord SaveState(CHostedProcess& hosted)
    {
        CRecord record;
        EXPECT_EQ(hosted.Host().GetChunk(StateChunk, record), kSDKNoError);
        return record;
    }

    /// Moves some controls of `hosted` away from their defaults, as a user
    /// does: "Center", a band of each channel, the bypass.
    static void Edit(CHostedProcess& hosted)
    {
        const auto& inputs = hosted.Process().GetCore().GetInputParamsInfo();
        for (const int control : {2, 12, 45, 67})
        {
            // Host controls count from 1 and the core's inputs from 0, so control 2 is input 1.
            // With a range of 0 to 100 the value becomes 0 + 0.3 * 100 = 30.
            const auto& info = inputs.Get(control - 1);
            const float value = info.GetMin() + 0.3f * (info.GetMax() - info.GetMin());
            hosted.Host().EditControl(control, ToControl(value, info.GetMin(), info.GetMax()));
        }
        hosted.Host().EditControl(1, kSDKControlOn);
    }

    std::unique_ptr<CHostedProcess> hosted = NewInstance();
};

} // namespace

TEST_F(CChunkTest, TheStateChunkIsTheStatesXMLTextAfterTheHeaderWithItsZero)
{
    Edit(*hosted);
    const CRecord record = SaveState(*hosted);
    const std::string text = StateText(*hosted);
    // The 57 bytes are the 56 of the header and the closing zero, so the text begins at byte 56.
    // This has to be an assertion that stops the test, because the reads of byte 56 and of the
    // last byte rely on that length.
    ASSERT_EQ(record.size(), text.size() + 57);
    EXPECT_EQ(reinterpret_cast<const SDKChunkHeader*>(record.data())->size,
              static_cast<std::int32_t>(record.size()));
    EXPECT_EQ(record[56], '<');
    EXPECT_EQ(record.back(), 0);
    EXPECT_EQ(Text(record), text);
    EXPECT_NE(text.find("<Preset>"), std::string::npos) << text;

    char name[32] = {};
    SDKFourCC id = 0;
    IEffectInstance& instance = hosted->Host().GetInstance();
    ASSERT_EQ(instance.GetChunkCount(), 2);
    EXPECT_EQ(instance.GetChunkInfo(1, &id, name, sizeof name), kSDKNoError);
    EXPECT_EQ(id, StateChunk);
    EXPECT_STREQ(name, "Velmora Audio Plugin State");
}

TEST_F(CChunkTest, AFreshInstanceRestoresEveryControlFromTheChunk)
{
    Edit(*hosted);
    const CRecord record = SaveState(*hosted);

    std::unique_ptr<CHostedProcess> restored = NewInstance();
    EXPECT_EQ(restored->Host().SetChunk(record), kSDKNoError);
    // A block is rendered before the comparison, so the values checked are those that hold once
    // the restored instance is playing.
    restored->Render(64);
    auto& source = hosted->Process().GetInputAdapters();
    auto& target = restored->Process().GetInputAdapters();
    // Each input is checked twice: as the plug-in's own value, and as the host's control of number
    // i + 1, so a restore that reached only one side would fail.
    for (int i = 0; i < source.GetCount(); ++i)
    {
        const float value = source.Get(i).GetValue();
        const auto& info = source.Get(i).GetConstInfo();
        EXPECT_FLOAT_EQ(target.Get(i).GetValue(), value) << "input " << i;
        EXPECT_EQ(restored->Host().GetControlValue(i + 1), ToControl(value, info.GetMin(), info.GetMax()))
            << "control " << i + 1;
    }
    EXPECT_TRUE(restored->Process().IsBypassed()) << "the host's bypass follows the restored state";
    EXPECT_EQ(StateText(*restored), StateText(*hosted));
}

TEST_F(CChunkTest, AChunkComparesEqualUntilTheStateChanges)
{
    const CRecord record = SaveState(*hosted);
    bool equal = false;
    EXPECT_EQ(hosted->Host().CompareChunk(record, equal), kSDKNoError);
    EXPECT_TRUE(equal);

    hosted->Host().EditControl(2, ToControl(30.0f, 0.0f, 100.0f));
    EXPECT_EQ(hosted->Host().CompareChunk(record, equal), kSDKNoError);
    EXPECT_FALSE(equal);

    // A record saved after the edit matches again, which shows that the comparison is with the
    // current state and not with the one saved first.
    EXPECT_EQ(hosted->Host().CompareChunk(SaveState(*hosted), equal), kSDKNoError);
    EXPECT_TRUE(equal);
    CRecord current = SaveState(*hosted);
    // Only the closing zero is replaced; the length and the text before it still match, so the
    // missing zero alone must decide the result.
    current.back() = ' ';
    EXPECT_EQ(hosted->Host().CompareChunk(current, equal), kSDKNoError);
    EXPECT_FALSE(equal) << "a text without its zero never compares equal";
}

TEST_F(CChunkTest, OtherChunksAreTheSDKs)
{
    CRTASEffectProcess& process = hosted->Process();
    std::int32_t size = 0;
    EXPECT_EQ(process.GetChunkSize(CProcess::kControlsChunkID, &size), kSDKNoError);
    // After the header come 8 + 4 * 73 = 300 bytes, whatever the state text's length is.
    EXPECT_EQ(size, kSDKChunkHeaderSize + 8 + 4 * 73);
    EXPECT_EQ(process.GetChunkSize(MakeSDKFourCC("none"), &size), kSDKErrorUnknownChunk);

    CRecord controls;
    EXPECT_EQ(hosted->Host().GetChunk(CProcess::kControlsChunkID, controls), kSDKNoError);
    const std::int32_t saved = hosted->Host().GetControlValue(2);
    bool equal = false;
    EXPECT_EQ(hosted->Host().CompareChunk(controls, equal), kSDKNoError);
    EXPECT_TRUE(equal);
    hosted->Host().EditControl(2, ToControl(30.0f, 0.0f, 100.0f));
    EXPECT_EQ(hosted->Host().CompareChunk(controls, equal), kSDKNoError);
    EXPECT_FALSE(equal);
    EXPECT_EQ(hosted->Host().SetChunk(controls), kSDKNoError);
    EXPECT_EQ(hosted->Host().GetControlValue(2), saved) << "the SDK restores its controls";
}

TEST_F(CChunkTest, AChunkWithoutAReadableStateChangesNothingAndIsRefused)
{
    Edit(*hosted);
    const std::string before = StateText(*hosted);
    const std::string state = Text(SaveState(*hosted));
    // From a header with no data at all to well-formed XML under the wrong root element. The lone
    // zero needs the count constructor, since a "\0" literal would convert to an empty string and
    // repeat the first case. The halved text starts like a real state and breaks off, so a reader
    // that applied values as it went would show up in the comparison with the text before.
    const std::string cases[] = {
        "",
        std::string(1, '\0'),
        "not xml at all",
        state.substr(0, state.size() / 2),
        "<Other><version>2</version></Other>",
    };
    for (const std::string& data : cases)
    {
        CRecord record = StateRecord(data);
        EXPECT_EQ(hosted->Process().SetChunk(StateChunk, Header(record)), kSDKErrorBadChunk) << data;
        EXPECT_EQ(StateText(*hosted), before) << data;
    }

    // The buffer really holds "<Preset/>", but the declared size denies it: 55 is one byte short
    // of a header and 56 is a header with nothing after it. The declared size has to be honoured,
    // and the instance must stay as it was.
    for (const std::int32_t size : {-1, 0, 55, 56})
    {
        CRecord record = StateRecord("<Preset/>");
        Header(record)->size = size;
        EXPECT_NE(hosted->Process().SetChunk(StateChunk, Header(record)), kSDKNoError) << size;
        EXPECT_EQ(StateText(*hosted), before) << size;
    }
}

TEST_F(CChunkTest, TheTextIsReadWithinTheRecordEvenWithoutItsZero)
{
    const std::string state = Text(SaveState(*hosted));
    // The edit comes after the text is taken, so the restore has something to undo; without it a
    // SetChunk that did nothing would pass.
    Edit(*hosted);
    // Exactly as long as the text: a read beyond it leaves the heap block.
    CRecord record = StateRecord(state);
    record.shrink_to_fit();
    EXPECT_EQ(hosted->Process().SetChunk(StateChunk, Header(record)), kSDKNoError);
    EXPECT_EQ(StateText(*hosted), state);
    EXPECT_FLOAT_EQ(hosted->Process().GetInputAdapters().Get(0).GetValue(), 0.0f) << "bypass off, as saved";
}

// The header's size works both ways: going in it states the room the caller has, coming out the
// bytes used. The state grows between measuring and fetching, and three fetches follow: with the
// measured room, with too little and with plenty.
TEST_F(CChunkTest, AChunkNeverOutgrowsTheRoomTheHostMade)
{
    CRTASEffectProcess& process = hosted->Process();
    std::int32_t measured = 0;
    ASSERT_EQ(process.GetChunkSize(StateChunk, &measured), kSDKNoError);
    const std::string measuredText = StateText(*hosted);
    // The name must change after GetChunkSize and after the measured text is kept. The assertion
    // below confirms that the new state no longer fits, without which the fetch would prove
    // nothing.
    process.GetCore().SetProgramName("A program name that makes the state longer than it was when measured");
    ASSERT_GT(StateText(*hosted).size() + 57, static_cast<size_t>(measured));

    constexpr unsigned char Guard = 0xAB;
    // The 64 extra bytes lie outside the room declared in the header, so a write past the measured
    // size changes a guard byte instead of foreign memory.
    CRecord record(static_cast<size_t>(measured) + 64, Guard);
    Header(record)->size = measured;
    EXPECT_EQ(process.GetChunk(StateChunk, Header(record)), kSDKNoError);
    EXPECT_EQ(Header(record)->size, measured);
    EXPECT_EQ(Text(record), measuredText) << "the text the host made room for";
    for (size_t i = static_cast<size_t>(measured); i < record.size(); ++i)
        ASSERT_EQ(record[i], Guard) << "byte " << i << " lies beyond the room";

    // Of 200 bytes, 144 remain after the header, too few for either text. The guard check starts
    // behind the header, since the test itself wrote the size there.
    CRecord small(200, Guard);
    Header(small)->size = 200;
    EXPECT_EQ(process.GetChunk(StateChunk, Header(small)), kSDKErrorNoRoom);
    EXPECT_EQ(Header(small)->size, 200);
    for (size_t i = kSDKChunkHeaderSize; i < small.size(); ++i)
        ASSERT_EQ(small[i], Guard) << "a refused record stays untouched";

    // The earlier fetch returned the measured text, so this one shows that the older text is not
    // kept once the room suffices. The size must shrink from the declared room to the bytes used.
    CRecord large(4 * static_cast<size_t>(measured), 0);
    Header(large)->size = static_cast<std::int32_t>(large.size());
    EXPECT_EQ(process.GetChunk(StateChunk, Header(large)), kSDKNoError);
    EXPECT_EQ(Text(large), StateText(*hosted)) << "with room, the current state";
    EXPECT_EQ(Header(large)->size, static_cast<std::int32_t>(StateText(*hosted).size() + 57));
}
