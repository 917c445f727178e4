/*
 * Drives a plug-in host with a scripted effect process and checks both sides of the traffic
 * between them. Edits made by the plug-in are logged as automation and wait in the host until the
 * next block, when they return as SetControl calls ahead of the render; edits made by the host go
 * to the process at once. The process keeps a list of the calls it got, which FindCall and
 * CountCalls search. Other tests cover saved chunks, MIDI limits, rendering against edits from a
 * second thread, and module lifetime.
 */
#include "Platform/HostSDK/Host/HostInstance.h"
#include "Platform/HostSDK/Host/PluginModule.h"

#include "Platform/HostSDK/TestEffectProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

using namespace Platform::HostSDK;
using HostSDKTests::CTestEffectProcess;
using HostSDKTests::CTestProcessGroup;
using Call = CTestEffectProcess::SCall;

namespace {

constexpr int BufferFrames = 64;

/// A host running one CTestEffectProcess with stereo buffers of BufferFrames samples.
class HostInstanceTest : public ::testing::Test
{
protected:
    // Each test begins with a default host; one that needs other settings or a fresh process calls
    // Start again, which replaces both.
    void SetUp() override { Start(SHostInstanceSettings{}); }

    void Start(const SHostInstanceSettings& settings)
    {
        m_Process = new CTestEffectProcess();
        // Starts as an error so that a Create that never writes its result fails the check below.
        SDKResult result = kSDKErrorNotReady;
        m_Host = CHostInstance::Create(m_Process, settings, 7, {}, {}, &result);
        ASSERT_EQ(result, kSDKNoError);
        ASSERT_NE(m_Host, nullptr);
        // Forgets the calls made while the host was being set up, so tests can count from zero and
        // expect their first call at index 0.
        m_Process->ClearCalls();
    }

    void Render(const SDKMIDIEvent* midi = nullptr, int midiCount = 0)
    {
        m_Host->Render(m_InputPointers, m_OutputPointers, BufferFrames, midi, midiCount);
    }

    /// Index of the first call of `kind` (for Render) or for control `index`
    /// with `value` (for SetControl); -1 when there is none.
    int FindCall(Call::EKind kind, std::int32_t index = 0, std::int32_t value = 0) const
    {
        const std::vector<Call> calls = m_Process->GetCalls();
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].kind == kind &&
                (kind == Call::Render || (calls[i].index == index && calls[i].value == value)))
                return int(i);
        return -1;
    }

    // Ignores the value, so it counts deliveries to a control whatever they carried.
    int CountCalls(Call::EKind kind, std::int32_t index) const
    {
        int count = 0;
        for (const Call& call : m_Process->GetCalls())
            count += call.kind == kind && call.index == index;
        return count;
    }

    CTestEffectProcess* m_Process = nullptr;
    std::unique_ptr<CHostInstance> m_Host;
    float m_Inputs[2][BufferFrames] = {};
    float m_Outputs[2][BufferFrames] = {};
    // These point into this object's own arrays, in the per-channel form that Render takes.
    float* m_InputPointers[2] = {m_Inputs[0], m_Inputs[1]};
    float* m_OutputPointers[2] = {m_Outputs[0], m_Outputs[1]};
};

// Channels count from 1 here but from 0 in the status byte: channel 1 gives 0xB0 and channel 16
// gives 0xBF.
SDKMIDIEvent ControlChangeAt(std::uint32_t offset, int channel, int controller, int value)
{
    return SDKMIDIEvent{
        offset, 3, {std::uint8_t(0xB0 + channel - 1), std::uint8_t(controller), std::uint8_t(value)}};
}

} // namespace

TEST_F(HostInstanceTest, AnEditIsRecordedAsAutomationAndHandedBackBeforeTheNextBlock)
{
    EXPECT_EQ(m_Process->SetControlValueAsEdit(2, 1000), kSDKNoError);
    EXPECT_EQ(m_Host->GetControlValue(2), 1000);
    // The host knows the new value at once, yet the process has not been called back: that waits
    // for the next block.
    EXPECT_EQ(CountCalls(Call::SetControl, 2), 0);

    const std::vector<SHostEvent> events = m_Host->GetEventLog().GetEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, EHostEventKind::Touch);
    EXPECT_EQ(events[1].kind, EHostEventKind::Automation);
    EXPECT_EQ(events[1].value, 1000);
    EXPECT_EQ(events[2].kind, EHostEventKind::Release);
    for (const SHostEvent& event : events)
    {
        EXPECT_EQ(event.control, 2);
        EXPECT_EQ(event.origin, EHostEventOrigin::Plugin);
    }

    Render();
    const int echo = FindCall(Call::SetControl, 2, 1000);
    ASSERT_GE(echo, 0);
    // Compares positions in the call list: the value must arrive before the block is rendered, not
    // after.
    EXPECT_LT(echo, FindCall(Call::Render));
    EXPECT_EQ(m_Host->GetEventLog().GetEvents(EHostEventKind::Echo, 2).size(), 1u);

    Render();
    // Still one: an echo is delivered once and then forgotten.
    EXPECT_EQ(CountCalls(Call::SetControl, 2), 1);
}

TEST_F(HostInstanceTest, OnlyTheLastOfSeveralEditsComesBackAndAHostEditReplacesAPendingOne)
{
    m_Process->SetControlValueAsEdit(2, 10);
    m_Process->SetControlValueAsEdit(2, 20);
    m_Process->SetControlValueAsEdit(3, 30);
    m_Host->EditControl(3, 99);
    // Index 0 means this was the first call of all: the three plug-in edits made none, and the
    // host's edit went through without waiting for a block.
    EXPECT_EQ(FindCall(Call::SetControl, 3, 99), 0);
    Render();
    // The pending value 10 was overwritten by 20, so one call carries the newest value.
    EXPECT_EQ(CountCalls(Call::SetControl, 2), 1);
    EXPECT_GE(FindCall(Call::SetControl, 2, 20), 0);
    // The one call is the host's own 99; the waiting 30 was dropped, or it would have undone the
    // host's edit at this render.
    EXPECT_EQ(CountCalls(Call::SetControl, 3), 1);
    EXPECT_EQ(m_Host->GetControlValue(3), 99);

    // Only the echo is dropped. The log still holds both edits, the plug-in's 30 first and the
    // host's 99 second.
    const std::vector<SHostEvent> automation = m_Host->GetEventLog().GetEvents(EHostEventKind::Automation, 3);
    ASSERT_EQ(automation.size(), 2u);
    EXPECT_EQ(automation[1].origin, EHostEventOrigin::Host);
    EXPECT_EQ(automation[1].value, 99);
}

TEST_F(HostInstanceTest, EditsMadeInsideABlockComeBackBeforeTheFollowingBlock)
{
    m_Process->m_EditInBlock = 1;
    m_Process->m_EditValue = kSDKControlOn;
    Render();
    // Turned off so that the second block only takes in what the first one left behind.
    m_Process->m_EditInBlock = 0;
    EXPECT_FALSE(m_Process->IsBypassed());
    Render();
    EXPECT_TRUE(m_Process->IsBypassed());
}

TEST_F(HostInstanceTest, OnOffControlsSpanTheWholeControlRange)
{
    const CPluginControl& bypass = *m_Process->GetControl(1);
    // Off is the lowest 32-bit value and on the highest, not 0 and 1, so a host that treats the
    // range as continuous reaches both ends.
    EXPECT_EQ(bypass.GetDefaultValue(), INT32_MIN);
    EXPECT_EQ(bypass.TextToValue("On"), INT32_MAX);
    EXPECT_EQ(bypass.TextToValue("1"), INT32_MAX);
    EXPECT_EQ(bypass.TextToValue("off"), INT32_MIN);
    EXPECT_EQ(bypass.GetNumSteps(), 2);
    EXPECT_EQ(m_Host->GetInstance().GetMasterBypassControl(), 1);

    char text[32];
    m_Host->GetInstance().GetControlValueText(1, INT32_MAX, text, sizeof text);
    EXPECT_STREQ(text, "On");
    m_Host->GetInstance().GetControlName(1, text, sizeof text);
    EXPECT_STREQ(text, "Bypass");
    // The size includes the terminator: 4 leaves room for three characters and 3 for two.
    m_Host->GetInstance().GetControlName(1, text, 4);
    EXPECT_STREQ(text, "Byp");
    m_Host->GetInstance().GetControlName(1, text, 3);
    EXPECT_STREQ(text, "By");
}

TEST_F(HostInstanceTest, BypassSurvivesASaveAndAReload)
{
    m_Host->EditControl(1, kSDKControlOn);
    m_Host->EditControl(2, -12345);
    std::vector<std::vector<unsigned char>> chunks;
    ASSERT_EQ(m_Host->SaveChunks(chunks), kSDKNoError);
    ASSERT_EQ(chunks.size(), 1u);

    // A new process and host, so whatever state appears below can only have come from the chunks.
    Start(SHostInstanceSettings{});
    EXPECT_FALSE(m_Process->IsBypassed());
    ASSERT_EQ(m_Host->RestoreChunks(chunks), kSDKNoError);
    EXPECT_TRUE(m_Process->IsBypassed());
    EXPECT_EQ(m_Host->GetControlValue(1), kSDKControlOn);
    EXPECT_EQ(m_Host->GetControlValue(2), -12345);
    // Restored values reach the process through the same SetControl call as edits, so it needs no
    // separate path to take them up.
    EXPECT_GE(FindCall(Call::SetControl, 1, kSDKControlOn), 0);

    bool equal = false;
    // The return value says whether the comparison could be made; the answer itself is in the
    // flag.
    EXPECT_EQ(m_Host->CompareChunk(chunks[0], equal), kSDKNoError);
    EXPECT_TRUE(equal);
    m_Host->EditControl(2, 0);
    EXPECT_EQ(m_Host->CompareChunk(chunks[0], equal), kSDKNoError);
    EXPECT_FALSE(equal);
}

TEST_F(HostInstanceTest, ChunkRecordsCarryTheirRealLength)
{
    std::vector<unsigned char> chunk;
    ASSERT_EQ(m_Host->GetChunk(CProcess::kControlsChunkID, chunk), kSDKNoError);
    const auto* header = reinterpret_cast<const SDKChunkHeader*>(chunk.data());
    EXPECT_EQ(header->size, std::int32_t(chunk.size()));
    // After the header come 8 bytes and then 4 for each of the three controls, 20 in all.
    EXPECT_EQ(chunk.size(), std::size_t(kSDKChunkHeaderSize + 8 + 4 * 3));
    EXPECT_EQ(header->chunkID, CProcess::kControlsChunkID);
    EXPECT_STREQ(header->name, "Control Settings");

    // A stored size field is never trusted: the record handed over says how
    // long it really is, so values beyond it are refused.
    std::vector<unsigned char> cut(chunk.begin(), chunk.end() - 4);
    // The last 4 bytes are the third control's value, so the record ends before its contents do.
    EXPECT_EQ(m_Host->SetChunk(cut), kSDKErrorBadChunk);
    // Claims a gigabyte. The record is accepted because the length of the vector counts, not this
    // field.
    reinterpret_cast<SDKChunkHeader*>(chunk.data())->size = 1 << 30;
    EXPECT_EQ(m_Host->SetChunk(chunk), kSDKNoError);

    std::vector<unsigned char> headerOnly(chunk.begin(), chunk.begin() + kSDKChunkHeaderSize - 1);
    EXPECT_EQ(m_Host->SetChunk(headerOnly), kSDKErrorBadChunk);

    // Asks the process directly, with a size that promises room for the header alone. It must
    // refuse rather than write past the struct, and leave the size as it was.
    SDKChunkHeader small{};
    small.size = kSDKChunkHeaderSize;
    EXPECT_EQ(m_Process->GetChunk(CProcess::kControlsChunkID, &small), kSDKErrorNoRoom);
    EXPECT_EQ(small.size, kSDKChunkHeaderSize);
    EXPECT_EQ(m_Host->GetChunk(MakeSDKFourCC("none"), chunk), kSDKErrorUnknownChunk);
    // The vector still held the earlier record, so a failed request has to clear it, or the caller
    // could mistake old data for an answer.
    EXPECT_TRUE(chunk.empty());
}

TEST_F(HostInstanceTest, AtMost1024MIDIEventsABlockEachWay)
{
    std::vector<SDKMIDIEvent> events;
    // Offsets run from 0 to 63 and start over, channels cycle through 1 to 16, and the value is
    // masked to the seven bits a data byte can hold.
    for (int i = 0; i < 1500; ++i)
        events.push_back(ControlChangeAt(std::uint32_t(i % BufferFrames), 1 + i % 16, 7, i & 0x7F));
    m_Process->m_EventsToSend = 1100;
    Render(events.data(), int(events.size()));
    EXPECT_EQ(m_Process->m_LastReadResult, kSDKNoError);
    EXPECT_EQ(m_Process->m_EventsRead, kSDKMaxMIDIEventsPerBlock);
    // Of 1500 events 1024 get in and 476 are counted as dropped; on the way out 1100 leave 76
    // over.
    EXPECT_EQ(m_Host->GetDroppedMIDIInputCount(), 1500 - kSDKMaxMIDIEventsPerBlock);
    EXPECT_EQ(m_Host->GetMIDIOutputCount(), kSDKMaxMIDIEventsPerBlock);
    EXPECT_EQ(m_Host->GetDroppedMIDIOutputCount(), 1100 - kSDKMaxMIDIEventsPerBlock);
    // The last post was the 1100th, long after the room ran out, so the process is told of the
    // loss and not only the host.
    EXPECT_EQ(m_Process->m_LastPostResult, kSDKErrorNoRoom);
    EXPECT_EQ(m_Host->GetMIDIOutput()[5].bytes[2], 5);
}

TEST_F(HostInstanceTest, TheInputNodeKeepsTheBlocksEventsOnItsChannels)
{
    const SDKMIDIEvent events[] = {
        ControlChangeAt(0, 16, 1, 2), SDKMIDIEvent{1, 1, {0xF8}}, // clock: passed, the node takes system messages
        ControlChangeAt(BufferFrames, 1, 3, 4),                   // beyond the block
        SDKMIDIEvent{2, 0, {0x90}},                               // no bytes
    };
    Render(events, 4);
    // The first two pass. Offset 64 is outside a block of samples 0 to 63, and an event of length
    // 0 has nothing to deliver.
    ASSERT_EQ(m_Process->m_EventsRead, 2);
    EXPECT_EQ(m_Process->GetEventBuffer()[0].bytes[0], 0xBF);
    EXPECT_EQ(m_Process->GetEventBuffer()[1].bytes[0], 0xF8);

    // A node whose size value is out of date reads nothing until brought in line.
    m_Host->GetInstance().SetMIDIBufferSize(4096);
    Render(events, 4);
    EXPECT_EQ(m_Process->m_LastReadResult, kSDKErrorNotReady);
    // The size is held twice, by the process and by the node, and the node does not follow by
    // itself. Reading works again only after this copy.
    m_Process->GetInputNode()->SetBufferSize(m_Process->GetMIDIBufferSize());
    Render(events, 4);
    EXPECT_EQ(m_Process->m_LastReadResult, kSDKNoError);

    ASSERT_EQ(m_Host->GetInstance().GetMIDINodeCount(), 2);
    char name[16];
    // Starts with the wrong answer for node 0, so the check proves that the call wrote it.
    bool isOutput = true;
    m_Host->GetInstance().GetMIDINodeInfo(0, name, sizeof name, &isOutput);
    EXPECT_STREQ(name, "Test");
    EXPECT_FALSE(isOutput);
    m_Host->GetInstance().GetMIDINodeInfo(1, name, sizeof name, &isOutput);
    EXPECT_STREQ(name, "Test Out");
    EXPECT_TRUE(isOutput);
}

TEST_F(HostInstanceTest, WithoutMIDIFromTheHostNoNodeOpens)
{
    SHostInstanceSettings settings;
    settings.midiAvailable = false;
    Start(settings);
    EXPECT_FALSE(m_Process->IsMIDIInitialized());
    EXPECT_EQ(m_Host->GetInstance().GetMIDINodeCount(), 0);
    // Controls do not depend on MIDI: all three are there although no node is.
    EXPECT_EQ(m_Host->GetInstance().GetControlCount(), 3);
    EXPECT_EQ(m_Process->MIDIShutdown(), kSDKErrorNotReady);
}

TEST_F(HostInstanceTest, RendersOnItsOwnThreadWhileControlsChangeFromAnother)
{
    // Blocks run without limit here, and noting each one would make the call list grow for as long
    // as the thread runs.
    m_Process->m_NoteRenders = false;
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        while (!stop.load())
        {
            Render();
            blocks.fetch_add(1);
        }
    });
    // Both sides run a while together: wait (bounded) for blocks to flow
    // during and after the edits.
    const auto waitForBlocks = [&](int count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (blocks.load() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        return blocks.load() >= count;
    };
    // Waits until the second thread is really rendering, so that the edits overlap with blocks
    // instead of all coming before the first.
    ASSERT_TRUE(waitForBlocks(10));
    for (int i = 1; i <= 500; ++i)
    {
        m_Host->EditControl(2, i);
        m_Process->SetControlValueAsEdit(3, i);
    }
    const int seen = blocks.load();
    // The next block to finish may have begun before the last edit. Waiting for three makes sure a
    // whole block started after it and delivered the pending echo.
    EXPECT_TRUE(waitForBlocks(seen + 3));
    stop = true;
    // From here on one thread is left, and the checks see final values.
    audio.join();

    EXPECT_EQ(m_Host->GetControlValue(2), 500);
    EXPECT_EQ(m_Host->GetControlValue(3), 500);
    // Several edits may fall between two blocks and merge into one echo, so only the last value is
    // certain to have been delivered.
    EXPECT_GE(FindCall(Call::SetControl, 3, 500), 0);
    // Host edits do not wait or merge: 500 edits make 500 calls, however the blocks fell between
    // them.
    EXPECT_EQ(CountCalls(Call::SetControl, 2), 500);
    EXPECT_EQ(m_Host->GetEventLog().GetEvents(EHostEventKind::Automation, 3).size(), 500u);
}

TEST_F(HostInstanceTest, RecordsHostCommandsAndCountsEventsBeyondTheLogsRoom)
{
    const unsigned char record[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(m_Process->SendHostCommand(record, sizeof record), kSDKNoError);
    ASSERT_EQ(m_Host->GetHostCommands().size(), 1u);
    EXPECT_EQ(m_Host->GetHostCommands()[0], std::vector<unsigned char>(record, record + 6));

    SHostInstanceSettings settings;
    // Each edit logs three events, touch, automation and release. Two edits make 6, so 4 fit and 2
    // are counted as dropped.
    settings.eventLogCapacity = 4;
    Start(settings);
    m_Process->SetControlValueAsEdit(2, 1);
    m_Process->SetControlValueAsEdit(2, 2);
    EXPECT_EQ(m_Host->GetEventLog().GetEvents().size(), 4u);
    EXPECT_EQ(m_Host->GetEventLog().GetDroppedCount(), 2);
    // The controls are numbered 1 to 3, so 4 is the first index past the end.
    EXPECT_EQ(m_Process->SetControlValueAsEdit(4, 1), kSDKErrorBadIndex);
}

TEST(PluginModuleTests, TheLoaderReportsWhatItCannotLoad)
{
    std::string error;
    EXPECT_EQ(CPluginModule::Load("/nonexistent/Nothing.so", error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    EXPECT_EQ(CPluginModule::Adopt(nullptr, error), nullptr);
}

TEST(PluginModuleTests, InstancesKeepTheirGroupUntilTheLastOneIsGone)
{
    bool deleted = false;
    std::string error;
    // The flag is handed to the group so the test can see its deletion without touching the object
    // afterwards.
    std::unique_ptr<CPluginModule> module = CPluginModule::Adopt(new CTestProcessGroup(&deleted), error);
    ASSERT_NE(module, nullptr) << error;
    EXPECT_EQ(module->GetManufacturerNames(), "Test Maker\nTMK");
    EXPECT_EQ(module->GetManufacturerID(), MakeSDKFourCC("tmkr"));
    EXPECT_EQ(module->GetPluginVersion(), 3);
    EXPECT_TRUE(module->UsesMIDI());
    ASSERT_EQ(module->GetEffectTypes().size(), 1u);
    EXPECT_EQ(module->GetEffectTypes()[0].features, std::vector<std::int32_t>{CEffectTypeRTAS::kStemFormatsFeature});

    SDKResult result = kSDKNoError;
    // There is one effect type, at index 0, so 1 is out of range; the reason comes back through
    // the optional result.
    EXPECT_EQ(module->CreateInstance(1, SHostInstanceSettings{}, &result), nullptr);
    EXPECT_EQ(result, kSDKErrorBadIndex);
    std::unique_ptr<CHostInstance> first = module->CreateInstance(0, SHostInstanceSettings{});
    std::unique_ptr<CHostInstance> second = module->CreateInstance(0, SHostInstanceSettings{});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    std::vector<unsigned char> chunk;
    ASSERT_EQ(first->GetChunk(CProcess::kControlsChunkID, chunk), kSDKNoError);
    EXPECT_EQ(reinterpret_cast<const SDKChunkHeader*>(chunk.data())->productID, MakeSDKFourCC("tst1"));

    // The module goes first on purpose: the instances must keep the group alive without it. One
    // instance is still left after the next line, and only its end may delete the group.
    module.reset();
    first.reset();
    EXPECT_FALSE(deleted);
    second.reset();
    EXPECT_TRUE(deleted);
}
