#include "Fuzz/Entries/FuzzEntries.h"
#include "Fuzz/Entries/FuzzHostedInstance.h"
#include "Fuzz/Entries/FuzzPluginCore.h"

#include "Orvex/Audio/Plugin/Core/MIDICCSetting.h"
#include "OrvexExt/RTASPlugin/RTASEffectProcess.h"
#include "Platform/HostSDK/Interface/SDKTypes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace Orvex::Fuzz {

namespace {

using OrvexExt::RTASPlugin::CRTASEffectProcess;

/// Samples of the block that lets the host hand the instance's edits back.
constexpr int SettleFrames = 16;
/// How far a host's size field may claim more than the bytes it gave: the
/// record is padded that far (with bytes that are no text's end), beyond it
/// the host tells the real length.
constexpr std::size_t MaximumOverclaim = 1 << 16;

/// A chunk record in memory aligned for its header: the 56 header bytes, then
/// the data, and the size field as the host set it.
class CChunkRecord
{
public:
    /// The input's first 56 bytes are the header (missing ones zero), the rest
    /// the data. A size field claiming more than the bytes present pads the
    /// record to that size when the claim is within MaximumOverclaim.
    CChunkRecord(const std::uint8_t* data, std::size_t size)
    {
        std::size_t length = std::max<std::size_t>(size, kSDKChunkHeaderSize);
        SDKChunkHeader header{};
        if (size > 0)
            std::memcpy(&header, data, std::min<std::size_t>(size, kSDKChunkHeaderSize));
        if (header.size > 0 && static_cast<std::size_t>(header.size) > length)
        {
            if (static_cast<std::size_t>(header.size) - length <= MaximumOverclaim)
                length = static_cast<std::size_t>(header.size);
            else
                header.size = static_cast<std::int32_t>(std::min<std::size_t>(length, INT32_MAX));
        }
        m_Words.assign((length + 3) / 4, 0x78787878u);
        if (size > 0)
            std::memcpy(m_Words.data(), data, size);
        std::memcpy(m_Words.data(), &header, sizeof header);
    }

    SDKChunkHeader* Get() { return reinterpret_cast<SDKChunkHeader*>(m_Words.data()); }

private:
    std::vector<std::uint32_t> m_Words;
};

/// A new instance whose state is away from every default, with the host's
/// controls following it.
std::unique_ptr<CFuzzHostedInstance> MakeCustomisedInstance()
{
    auto instance = std::make_unique<CFuzzHostedInstance>();
    CustomiseState(instance->GetProcess().GetCore());
    instance->Render(SettleFrames, nullptr, 0, 0.0f);
    return instance;
}

/// The state chunk the instance writes now restores it to exactly that state.
const char* CheckStateChunkReadsBack(CFuzzHostedInstance& instance)
{
    const std::vector<unsigned char> saved = instance.SaveChunk(CRTASEffectProcess::StateChunkID);
    if (saved.empty())
        return "the state chunk could not be saved";
    bool equal = false;
    if (instance.GetHost().CompareChunk(saved, equal) != kSDKNoError || !equal)
        return "a state chunk just saved compares unequal";
    if (instance.GetHost().SetChunk(saved) != kSDKNoError)
        return "the instance refuses the state chunk it saved";
    if (instance.SaveChunk(CRTASEffectProcess::StateChunkID) != saved)
        return "a state chunk restored saves differently";
    return nullptr;
}

/// Asks for chunk `id` into a record of `room` bytes as the size field says
/// (any value; the buffer holds at least the header): the instance writes
/// neither beyond the room nor a size outside it.
const char* CheckChunkIntoRoom(CFuzzHostedInstance& instance, SDKFourCC id, std::int32_t room)
{
    if (room > kSDKChunkHeaderSize + static_cast<std::int32_t>(MaximumOverclaim))
        room = kSDKChunkHeaderSize + static_cast<std::int32_t>(MaximumOverclaim);
    const std::size_t length = static_cast<std::size_t>(std::max(room, kSDKChunkHeaderSize));
    std::vector<std::uint32_t> words((length + 3) / 4, 0);
    auto* record = reinterpret_cast<SDKChunkHeader*>(words.data());
    record->size = room;
    record->chunkID = id;
    const SDKResult result = instance.GetHost().GetInstance().GetChunk(id, record);
    if (result == kSDKNoError && (record->size < kSDKChunkHeaderSize || record->size > room))
        return "a chunk was written with a size outside the room";
    return nullptr;
}

/// Whether every input parameter holds a finite value within its range.
bool AreParamsInRange(CFuzzHostedInstance& instance)
{
    auto& adapters = instance.GetProcess().GetInputAdapters();
    for (int i = 0; i < adapters.GetCount(); ++i)
    {
        const float value = adapters.Get(i).GetValue();
        const auto& info = adapters.Get(i).GetConstInfo();
        if (!std::isfinite(value) || value < info.GetMin() || value > info.GetMax())
            return false;
    }
    return true;
}

/// Whether every MIDI event the last block sent is a well-formed control change.
bool AreMIDIOutputsControlChanges(CFuzzHostedInstance& instance)
{
    const SDKMIDIEvent* events = instance.GetHost().GetMIDIOutput();
    for (int e = 0; e < instance.GetHost().GetMIDIOutputCount(); ++e)
    {
        if ((events[e].bytes[0] & 0xF0) != 0xB0 || events[e].bytes[1] > 0x7F || events[e].bytes[2] > 0x7F)
            return false;
    }
    return true;
}

/// Reads the input from the front.
class CInputReader
{
public:
    CInputReader(const std::uint8_t* data, std::size_t size) : m_Data(data), m_Size(size) {}

    std::size_t GetRemaining() const { return m_Size - m_Position; }

    /// The next `size` bytes into `out`; zeros past the end.
    void Read(void* out, std::size_t size)
    {
        const std::size_t taken = std::min(size, GetRemaining());
        std::memset(out, 0, size);
        if (taken > 0)
            std::memcpy(out, m_Data + m_Position, taken);
        m_Position += taken;
    }

    template <class T>
    T Read()
    {
        T value{};
        Read(&value, sizeof value);
        return value;
    }

private:
    const std::uint8_t* m_Data;
    std::size_t m_Size;
    std::size_t m_Position = 0;
};

/// A MIDI input mapping as a stored state could carry it: any channel and
/// controller number, a known curve, a finite range.
void MapFromInput(CInputReader& input, Audio::Plugin::IMIDICCSetting& setting)
{
    setting.SetChannel(input.Read<std::int8_t>());
    setting.SetNumber(input.Read<std::int8_t>());
    setting.SetCurve(input.Read<std::uint8_t>() % Audio::Plugin::CMIDICCSetting::CurveCount);
    const float min = input.Read<float>();
    const float max = input.Read<float>();
    setting.SetMin(std::isfinite(min) ? min : 0.0f);
    setting.SetMax(std::isfinite(max) ? max : 0.0f);
    setting.SetEnabled(true);
}

} // namespace

const char* FuzzChunk(const std::uint8_t* data, std::size_t size)
{
    bool restored = false;
    return FuzzChunkRestore(data, size, restored);
}

const char* FuzzChunkRestore(const std::uint8_t* data, std::size_t size, bool& restored)
{
    restored = false;
    const std::unique_ptr<CFuzzHostedInstance> instance = MakeCustomisedInstance();
    IEffectInstance& effect = instance->GetHost().GetInstance();
    const std::vector<unsigned char> before = instance->SaveState();

    CChunkRecord compared(data, size);
    bool equal = false;
    effect.CompareChunk(compared.Get(), &equal);

    CChunkRecord record(data, size);
    const SDKFourCC id = record.Get()->chunkID;
    restored = effect.SetChunk(id, record.Get()) == kSDKNoError;
    instance->Render(SettleFrames, nullptr, 0, 0.0f);
    const std::vector<unsigned char> after = instance->SaveState();
    if (!restored && after != before)
        return "a chunk the instance refused changed its state";
    if (equal && id == CRTASEffectProcess::StateChunkID && (!restored || after != before))
        return "a chunk that compared equal did not restore the same state";
    if (restored)
    {
        if (const char* fault = CheckStateChunkReadsBack(*instance))
            return fault;
    }
    return CheckChunkIntoRoom(*instance, id, CChunkRecord(data, size).Get()->size);
}

const char* FuzzMIDI(const std::uint8_t* data, std::size_t size)
{
    constexpr int MaximumBlocks = 64;
    constexpr int MaximumEvents = kSDKMaxMIDIEventsPerBlock + 64;

    CInputReader input(data, size);
    CFuzzHostedInstance instance;
    Audio::Plugin::CMIDIController& midi = instance.GetProcess().GetCore().GetMIDIController();
    instance.GetProcess().GetCore().GetGUIConnections().GetMIDIInputDefault()->SetValue(false);
    instance.GetProcess().GetCore().GetGUIConnections().GetMIDIOutputDefault()->SetValue(false);
    auto& inputs = midi.GetMIDIInputSettings();
    auto& outputs = midi.GetMIDIOutputSettings();
    // Every parameter listens to its default controller, every output sends.
    for (int i = 0; i < inputs.GetCount(); ++i)
        inputs.Get(i).SetEnabled(true);
    for (int j = 0; j < outputs.GetCount(); ++j)
        outputs.Get(j).SetEnabled(true);
    for (int edits = input.Read<std::uint8_t>() % 9; edits > 0; --edits)
        MapFromInput(input, inputs.Get(input.Read<std::uint8_t>() % inputs.GetCount()));

    std::vector<SDKMIDIEvent> events(MaximumEvents);
    for (int block = 0; block < MaximumBlocks && input.GetRemaining() > 0; ++block)
    {
        const int frames = input.Read<std::uint16_t>() % (CFuzzHostedInstance::MaxFrames + 1);
        const float level = static_cast<float>(input.Read<std::uint8_t>()) / 255.0f;
        const int wanted = input.Read<std::uint16_t>() % (MaximumEvents + 1);
        const int count = std::min<int>(wanted, static_cast<int>(input.GetRemaining() / sizeof(SDKMIDIEvent)));
        for (int e = 0; e < count; ++e)
            input.Read(&events[static_cast<size_t>(e)], sizeof(SDKMIDIEvent));

        instance.Render(frames, events.data(), count, level);
        if (!AreParamsInRange(instance))
            return "a parameter left its range or became no number";
        for (int channel = 0; channel < CFuzzHostedInstance::Channels; ++channel)
        {
            const std::vector<float>& output = instance.GetOutput(channel);
            if (!std::all_of(output.begin(), output.begin() + frames, [](float x) { return std::isfinite(x); }))
                return "the output holds a sample that is no finite number";
        }
        if (!AreMIDIOutputsControlChanges(instance))
            return "the instance sent a MIDI event that is no well-formed control change";
    }
    return nullptr;
}

} // namespace Orvex::Fuzz
