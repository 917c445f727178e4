/*
 * Keeps the state of one plug-in instance and answers the host's calls from it. Controls are added
 * during construction or from `InitializeProcess`, which `Initialize` runs after storing host and
 * setup. Control queries go through two helpers that settle bad indices and null outputs before
 * the control is asked. For audio, `RenderBlock` lends the block's MIDI through members while
 * `Render` runs and then withdraws it. Saved settings travel as a record of control values, which
 * `SetChunk` feeds one by one into the virtual `SetControlValue`, so a plug-in's override sees
 * restored values as it sees host changes.
 */
#include "Platform/HostSDK/Plugin/Process.h"

#include "Platform/HostSDK/Plugin/EffectMIDINode.h"
#include "Platform/HostSDK/Plugin/PluginControl.h"
#include "Platform/HostSDK/Plugin/SDKText.h"

#include <algorithm>
#include <cstring>

namespace {

// Data of the controls chunk: a format version, the number of values, then one
// control value per control in control order.
constexpr std::int32_t kControlsChunkVersion = 1;
// Bytes before the first value: the version at offset 0 and the count at offset 4.
constexpr std::int32_t kControlsChunkPrefix = 8;

std::int32_t ReadInt32(const unsigned char* bytes)
{
    // Copied bytewise because the record's data need not be aligned for an int32; the byte order
    // is the machine's own, as in `WriteInt32`.
    std::int32_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

void WriteInt32(unsigned char* bytes, std::int32_t value)
{
    std::memcpy(bytes, &value, sizeof value);
}

/// The number of stored values of a controls chunk record, or -1 when the record
/// is malformed (its values would reach past its size).
std::int32_t StoredControlCount(const SDKChunkHeader& chunk)
{
    // Checked before the data is touched, so that version and count are known to lie inside the
    // record.
    if (chunk.size < kSDKChunkHeaderSize + kControlsChunkPrefix)
        return -1;
    const unsigned char* data = GetSDKChunkData(&chunk);
    const std::int32_t count = ReadInt32(data + 4);
    // Whole values that fit behind the prefix. With 10 bytes left there, room is 2, and a stored
    // count of 3 is rejected. Dividing the size, rather than multiplying the untrusted count by 4,
    // keeps a huge count from overflowing.
    const std::int32_t room = (chunk.size - kSDKChunkHeaderSize - kControlsChunkPrefix) / 4;
    if (ReadInt32(data) != kControlsChunkVersion || count < 0 || count > room)
        return -1;
    return count;
}

/// Reads an answer of control `index` into `out` with `read`: kSDKErrorBadIndex
/// without such a control, kSDKErrorBadArgument for a null `out`.
template <typename T, typename TRead>
SDKResult ReadControl(const CProcess& process, std::int32_t index, T* out, TRead read)
{
    // The index is judged before `out`, so a call wrong in both reports kSDKErrorBadIndex.
    const CPluginControl* control = process.GetControl(index);
    if (control == nullptr)
        return kSDKErrorBadIndex;
    if (out == nullptr)
        return kSDKErrorBadArgument;
    *out = read(*control);
    return kSDKNoError;
}

/// Has control `index` write a text into the host's `buffer` with `write`; the
/// buffer holds a NUL-terminated text afterwards whatever the control wrote.
template <typename TWrite>
SDKResult WriteControlText(const CProcess& process, std::int32_t index, char* buffer, std::int32_t maxLength,
                           TWrite write)
{
    const CPluginControl* control = process.GetControl(index);
    if (control == nullptr)
        return kSDKErrorBadIndex;
    if (buffer == nullptr || maxLength <= 0)
        return kSDKErrorBadArgument;
    // Gives an empty text if the control writes nothing; the NUL in the last byte afterwards ends
    // a text that filled the whole buffer.
    buffer[0] = '\0';
    write(*control);
    buffer[maxLength - 1] = '\0';
    return kSDKNoError;
}

} // namespace

CProcess::CProcess()
{
    // Registered first, so a derived class that adds a chunk with the same identifier is ignored
    // by `AddChunk`.
    AddChunk(kControlsChunkID, kControlsChunkName, kSDKChunkAttribute);
}

// Defined here, where `CPluginControl` is complete, because the owning pointers delete the
// controls. The host and the MIDI nodes are held by bare pointers and are not deleted.
CProcess::~CProcess() = default;

SDKResult CProcess::Initialize(IProcessHost* host, const SDKProcessSetup& setup)
{
    // `m_Initializing` turns away a nested call from within `InitializeProcess`, and
    // `m_Initialized` a later second one.
    if (m_Initializing || m_Initialized)
        return kSDKErrorNotReady;
    if (host == nullptr || setup.sampleRate <= 0 || setup.inputChannels < 0 || setup.outputChannels < 0)
        return kSDKErrorBadArgument;
    m_Host = host;
    m_Setup = setup;
    // `GetSampleRate` reads this atomic; `m_Setup.sampleRate` keeps the initial rate even after
    // `SetSampleRate`.
    m_SampleRate.store(setup.sampleRate, std::memory_order_release);
    m_Initializing = true;
    const SDKResult result = InitializeProcess();
    m_Initializing = false;
    // Set whatever `InitializeProcess` returned, and only after it, since `AddControl` refuses
    // controls from here on. A failed initialisation therefore cannot be repeated on the same
    // instance, but a call with bad arguments returned earlier and can.
    m_Initialized = true;
    return result;
}

SDKResult CProcess::SetSampleRate(std::int32_t sampleRate)
{
    if (sampleRate <= 0)
        return kSDKErrorBadArgument;
    m_SampleRate.store(sampleRate, std::memory_order_release);
    return kSDKNoError;
}

SDKResult CProcess::GetLatency(std::int32_t* samples)
{
    if (samples == nullptr)
        return kSDKErrorBadArgument;
    *samples = 0;
    return kSDKNoError;
}

std::int32_t CProcess::GetControlCount() const
{
    return std::int32_t(m_Controls.size());
}

std::int32_t CProcess::GetMasterBypassControl() const
{
    return m_MasterBypassControl;
}

SDKResult CProcess::SetControlValue(std::int32_t index, std::int32_t value)
{
    if (!IsControl(index))
        return kSDKErrorBadIndex;
    GetControl(index)->SetValue(value);
    return kSDKNoError;
}

SDKResult CProcess::GetControlValue(std::int32_t index, std::int32_t* value) const
{
    return ReadControl(*this, index, value, [](const CPluginControl& control) { return control.GetValue(); });
}

SDKResult CProcess::GetControlID(std::int32_t index, std::uint32_t* id) const
{
    return ReadControl(*this, index, id, [](const CPluginControl& control) { return control.GetID(); });
}

SDKResult CProcess::GetControlName(std::int32_t index, char* buffer, std::int32_t maxLength) const
{
    return WriteControlText(*this, index, buffer, maxLength,
                            [&](const CPluginControl& control) { control.GetName(buffer, maxLength); });
}

SDKResult CProcess::GetControlValueText(std::int32_t index, std::int32_t value, char* buffer,
                                        std::int32_t maxLength) const
{
    return WriteControlText(*this, index, buffer, maxLength,
                            [&](const CPluginControl& control) { control.ValueToText(buffer, maxLength, value); });
}

SDKResult CProcess::GetControlUnit(std::int32_t index, char* buffer, std::int32_t maxLength) const
{
    return WriteControlText(*this, index, buffer, maxLength,
                            [&](const CPluginControl& control) { control.GetUnit(buffer, maxLength); });
}

SDKResult CProcess::ControlTextToValue(std::int32_t index, const char* text, std::int32_t* value) const
{
    // A null text is passed on as a null output, so `ReadControl` answers kSDKErrorBadArgument and
    // the lambda never sees it.
    return ReadControl(*this, index, text != nullptr ? value : nullptr,
                       [text](const CPluginControl& control) { return control.TextToValue(text); });
}

SDKResult CProcess::GetControlNumSteps(std::int32_t index, std::int32_t* steps) const
{
    return ReadControl(*this, index, steps, [](const CPluginControl& control) { return control.GetNumSteps(); });
}

SDKResult CProcess::GetControlDefaultValue(std::int32_t index, std::int32_t* value) const
{
    return ReadControl(*this, index, value, [](const CPluginControl& control) { return control.GetDefaultValue(); });
}

SDKResult CProcess::IsControlAutomatable(std::int32_t index, bool* automatable) const
{
    return ReadControl(*this, index, automatable,
                       [](const CPluginControl& control) { return control.IsAutomatable(); });
}

void CProcess::RenderBlock(float** inputs, float** outputs, std::int32_t frames, const SDKMIDIEvent* midiIn,
                           std::int32_t midiInCount, SDKMIDIOutputBuffer* midiOut, std::uint32_t blockPosition)
{
    if (!m_Initialized || frames < 0)
        return;
    m_BlockPosition = blockPosition;
    m_BlockFrames = frames;
    // Pointer and count are made to agree: a count of 0 or below drops the pointer, and a null
    // pointer makes the count 0. A longer list is cut to kSDKMaxMIDIEventsPerBlock.
    m_BlockMIDIIn = midiInCount > 0 ? midiIn : nullptr;
    m_BlockMIDIInCount = m_BlockMIDIIn != nullptr ? std::min(midiInCount, kSDKMaxMIDIEventsPerBlock) : 0;
    m_BlockMIDIOut = midiOut;
    m_InBlock = true;
    Render(inputs, outputs, frames);
    // The lent MIDI pointers are cleared after the block so that nothing reaches the host's
    // buffers later. Position and frame count keep the last block's values.
    m_InBlock = false;
    m_BlockMIDIIn = nullptr;
    m_BlockMIDIInCount = 0;
    m_BlockMIDIOut = nullptr;
}

void CProcess::SetMIDIBufferSize(std::int32_t size)
{
    m_MIDIBufferSize.store(size, std::memory_order_release);
}

std::int32_t CProcess::GetMIDINodeCount() const
{
    return std::int32_t(m_MIDINodes.size());
}

SDKResult CProcess::GetMIDINodeInfo(std::int32_t index, char* name, std::int32_t maxLength, bool* isOutput) const
{
    if (index < 0 || index >= GetMIDINodeCount())
        return kSDKErrorBadIndex;
    CopySDKText(name, maxLength, m_MIDINodes[std::size_t(index)]->GetName());
    if (isOutput != nullptr)
        *isOutput = m_MIDINodes[std::size_t(index)]->IsOutput();
    return kSDKNoError;
}

std::int32_t CProcess::GetChunkCount() const
{
    return std::int32_t(m_Chunks.size());
}

SDKResult CProcess::GetChunkInfo(std::int32_t index, SDKFourCC* id, char* name, std::int32_t maxLength) const
{
    if (index < 0 || index >= GetChunkCount())
        return kSDKErrorBadIndex;
    const SChunk& chunk = m_Chunks[std::size_t(index)];
    if (id != nullptr)
        *id = chunk.id;
    CopySDKText(name, maxLength, chunk.name.c_str());
    return kSDKNoError;
}

SDKResult CProcess::GetChunkSize(SDKFourCC id, std::int32_t* size)
{
    if (size == nullptr)
        return kSDKErrorBadArgument;
    if (FindChunk(id) == nullptr)
        return kSDKErrorUnknownChunk;
    *size = id == kControlsChunkID ? GetControlsChunkSize() : kSDKChunkHeaderSize;
    return kSDKNoError;
}

SDKResult CProcess::GetChunk(SDKFourCC id, SDKChunkHeader* chunk)
{
    if (chunk == nullptr)
        return kSDKErrorBadArgument;
    if (FindChunk(id) == nullptr)
        return kSDKErrorUnknownChunk;
    // Computed here rather than through the virtual `GetChunkSize`, so an override of that does
    // not change what this base operation writes.
    const std::int32_t size = id == kControlsChunkID ? GetControlsChunkSize() : kSDKChunkHeaderSize;
    // On entry the size field tells the room the caller offers; on success it is replaced by the
    // size used. The test precedes every write, which leaves a record that is too small unchanged.
    if (chunk->size < size)
        return kSDKErrorNoRoom;
    chunk->size = size;
    chunk->chunkID = id;
    if (id == kControlsChunkID)
    {
        unsigned char* data = GetSDKChunkData(chunk);
        WriteInt32(data, kControlsChunkVersion);
        WriteInt32(data + 4, GetControlCount());
        unsigned char* values = data + kControlsChunkPrefix;
        for (const std::unique_ptr<CPluginControl>& control : m_Controls)
        {
            WriteInt32(values, control->GetValue());
            values += 4;
        }
    }
    return kSDKNoError;
}

SDKResult CProcess::SetChunk(SDKFourCC id, SDKChunkHeader* chunk)
{
    if (chunk == nullptr)
        return kSDKErrorBadArgument;
    if (FindChunk(id) == nullptr)
        return kSDKErrorUnknownChunk;
    if (chunk->size < kSDKChunkHeaderSize)
        return kSDKErrorBadChunk;
    if (id != kControlsChunkID)
        return kSDKNoError;
    // The whole record is checked before the first value is applied, so a malformed one cannot
    // leave the controls half restored.
    const std::int32_t stored = StoredControlCount(*chunk);
    if (stored < 0)
        return kSDKErrorBadChunk;
    const unsigned char* values = GetSDKChunkData(chunk) + kControlsChunkPrefix;
    // Controls count from 1 and stored values from 0, so control 3 reads at byte offset 8. With 2
    // values stored for 5 controls, controls 3 to 5 keep their values; with 7 stored, the last two
    // are ignored.
    for (std::int32_t index = 1; index <= std::min(stored, GetControlCount()); ++index)
        SetControlValue(index, ReadInt32(values + 4 * (index - 1)));
    return kSDKNoError;
}

SDKResult CProcess::CompareChunk(SDKChunkHeader* chunk, bool* equal)
{
    if (chunk == nullptr)
        return kSDKErrorBadArgument;
    // The chunk is identified by the record's own header here, not by a separate argument.
    if (FindChunk(chunk->chunkID) == nullptr)
    {
        if (equal != nullptr)
            *equal = false;
        return kSDKErrorUnknownChunk;
    }
    if (equal == nullptr)
        return kSDKNoError;
    if (chunk->chunkID != kControlsChunkID)
    {
        *equal = true;
        return kSDKNoError;
    }
    const std::int32_t stored = StoredControlCount(*chunk);
    // A malformed record gives -1, which matches no control count, so it compares as different
    // without its values being read. A record with fewer or more values than there are controls
    // also differs.
    bool same = stored == GetControlCount();
    const unsigned char* values = GetSDKChunkData(chunk) + kControlsChunkPrefix;
    for (std::size_t index = 0; same && index < m_Controls.size(); ++index)
        same = ReadInt32(values + 4 * index) == m_Controls[index]->GetValue();
    *equal = same;
    return kSDKNoError;
}

std::int32_t CProcess::GetPresetCount()
{
    return 0;
}

SDKResult CProcess::GetPresetName(std::int32_t, char*, std::int32_t)
{
    return kSDKErrorBadIndex;
}

SDKResult CProcess::ApplyPreset(std::int32_t)
{
    return kSDKErrorBadIndex;
}

SDKResult CProcess::InitializeProcess()
{
    return kSDKNoError;
}

std::int32_t CProcess::AddControl(CPluginControl* control)
{
    // Takes ownership before the checks, so a refused control is deleted on return and the caller
    // must not use it again.
    std::unique_ptr<CPluginControl> owned(control);
    if (owned == nullptr || m_Initialized)
        return 0;
    m_Controls.push_back(std::move(owned));
    return GetControlCount();
}

CPluginControl* CProcess::GetControl(std::int32_t index) const
{
    // Control 1 sits at position 0 of the list. Index 0 never names a control, which lets
    // `AddControl` return it for a refusal.
    return IsControl(index) ? m_Controls[std::size_t(index - 1)].get() : nullptr;
}

void CProcess::DefineMasterBypassControl(std::int32_t index)
{
    m_MasterBypassControl = index;
}

void CProcess::TouchControl(std::int32_t index)
{
    if (IsControl(index) && m_Host != nullptr)
        m_Host->TouchControl(index);
}

void CProcess::ReleaseControl(std::int32_t index)
{
    if (IsControl(index) && m_Host != nullptr)
        m_Host->ReleaseControl(index);
}

SDKResult CProcess::SetControlValueAsEdit(std::int32_t index, std::int32_t value)
{
    if (!IsControl(index))
        return kSDKErrorBadIndex;
    // Stored directly, not through the virtual `SetControlValue`, and before the host is told, so
    // a host that reads the control during these calls finds the new value. Without a host the
    // value is still stored.
    GetControl(index)->SetValue(value);
    if (m_Host != nullptr)
    {
        // The edit must lie between touch and release, which mark the beginning and end of the
        // user's gesture.
        m_Host->TouchControl(index);
        m_Host->EditControlValue(index, value);
        m_Host->ReleaseControl(index);
    }
    return kSDKNoError;
}

void CProcess::AddChunk(SDKFourCC id, const char* name, std::int32_t attribute)
{
    if (FindChunk(id) != nullptr)
        return;
    // Sized like the name field of a chunk header, so the stored name is already cut to what such
    // a field holds.
    char fitted[sizeof(SDKChunkHeader::name)];
    CopySDKText(fitted, std::int32_t(sizeof fitted), name);
    m_Chunks.push_back(SChunk{id, fitted, attribute});
}

std::int32_t CProcess::GetChunkAttribute(SDKFourCC id) const
{
    const SChunk* chunk = FindChunk(id);
    return chunk != nullptr ? chunk->attribute : 0;
}

SDKResult CProcess::SendHostCommand(const void* record, std::int32_t size)
{
    // Tested before the record, so a call without a host reports kSDKErrorNotReady even when the
    // record is null.
    if (m_Host == nullptr)
        return kSDKErrorNotReady;
    if (record == nullptr || size <= 0)
        return kSDKErrorBadArgument;
    return m_Host->HostCommand(record, size);
}

void CProcess::RegisterMIDINode(CEffectMIDINode* node)
{
    // Registering a node twice keeps one entry, so the node count and indices stay right.
    if (node != nullptr && std::find(m_MIDINodes.begin(), m_MIDINodes.end(), node) == m_MIDINodes.end())
        m_MIDINodes.push_back(node);
}

void CProcess::UnregisterMIDINode(CEffectMIDINode* node)
{
    // The list does not own its nodes, so a node has to be removed before it is destroyed, or
    // `GetMIDINodeInfo` would follow a dangling pointer. Removal moves later nodes down one index;
    // an unknown node changes nothing.
    m_MIDINodes.erase(std::remove(m_MIDINodes.begin(), m_MIDINodes.end(), node), m_MIDINodes.end());
}

bool CProcess::IsControl(std::int32_t index) const
{
    return index >= 1 && index <= GetControlCount();
}

const CProcess::SChunk* CProcess::FindChunk(SDKFourCC id) const
{
    // The returned pointer leads into `m_Chunks` and may dangle once `AddChunk` appends another
    // entry.
    for (const SChunk& chunk : m_Chunks)
        if (chunk.id == id)
            return &chunk;
    return nullptr;
}

std::int32_t CProcess::GetControlsChunkSize() const
{
    // Three controls give the header plus 8 + 12 = 20 bytes. `GetChunk` writes by this same
    // measure, so a change to the layout must be made in both.
    return kSDKChunkHeaderSize + kControlsChunkPrefix + 4 * GetControlCount();
}
