/*
 * Runs one plug-in instance as its host: it initializes it, renders blocks, sets controls, moves
 * chunks in and out, shows its view and answers the plug-in's calls back. Instances come from
 * Create, which sizes the table of pending edits once the plug-in is initialized. An edit the
 * plug-in makes through EditControlValue is parked in that table, and a later Render hands it back
 * through SetControlValue before its block. User edits through EditControl go to the plug-in at
 * once. Control events from both sides end in one log.
 */
#include "Platform/HostSDK/Host/HostInstance.h"

#include <algorithm>
#include <cstring>

namespace Platform::HostSDK {

namespace {

// Marks a slot as holding an edit, one bit above the 32-bit value, so that a pending value of 0
// (0x100000000) differs from an empty slot (0).
constexpr std::uint64_t kPendingFlag = std::uint64_t(1) << 32;

SDKChunkHeader* AsChunk(std::vector<unsigned char>& bytes)
{
    return reinterpret_cast<SDKChunkHeader*>(bytes.data());
}

} // namespace

std::unique_ptr<CHostInstance> CHostInstance::Create(IEffectInstance* instance,
                                                     const SHostInstanceSettings& settings, std::int32_t hostID,
                                                     const SHostInstanceIdentity& identity,
                                                     std::shared_ptr<void> keepAlive, SDKResult* result)
{
    if (instance == nullptr)
    {
        if (result != nullptr)
            *result = kSDKErrorBadArgument;
        return nullptr;
    }
    std::unique_ptr<CHostInstance> host(new CHostInstance(instance, settings, identity, std::move(keepAlive)));
    const SDKProcessSetup setup{hostID, settings.sampleRate, settings.inputChannels, settings.outputChannels};
    host->m_Initializing = true;
    const SDKResult initialized = instance->Initialize(host.get(), setup);
    // Lowered before the replay below, where EditControlValue must not append to the list being
    // walked.
    host->m_Initializing = false;
    if (result != nullptr)
        *result = initialized;
    if (initialized != kSDKNoError)
        return nullptr;

    // Controls count from 1, so slot 0 stays unused: 5 controls take 6 slots.
    host->m_PendingSlotCount = instance->GetControlCount() + 1;
    host->m_PendingEdits.reset(new std::atomic<std::uint64_t>[std::size_t(host->m_PendingSlotCount)]);
    for (std::int32_t index = 0; index < host->m_PendingSlotCount; ++index)
        host->m_PendingEdits[std::size_t(index)].store(0, std::memory_order_relaxed);
    // Edits made inside Initialize came before the slots existed; they are parked now for the
    // first Render to deliver. Of several for one control, the last wins.
    for (const auto& [index, value] : host->m_EditsWhileInitializing)
        host->EditControlValue(index, value);
    host->m_EditsWhileInitializing.clear();
    return host;
}

CHostInstance::CHostInstance(IEffectInstance* instance, const SHostInstanceSettings& settings,
                             const SHostInstanceIdentity& identity, std::shared_ptr<void> keepAlive)
    : m_KeepAlive(std::move(keepAlive)), m_Instance(instance), m_Settings(settings), m_Identity(identity),
      m_EventLog(settings.eventLogCapacity),
      m_InputPointers(std::size_t(std::max<std::int16_t>(settings.inputChannels, 0))),
      m_OutputPointers(std::size_t(std::max<std::int16_t>(settings.outputChannels, 0))),
      m_MIDIOutputEvents(std::size_t(kSDKMaxMIDIEventsPerBlock))
{
    // The plug-in writes its MIDI output through this pointer, so m_MIDIOutputEvents must not be
    // resized afterwards.
    m_MIDIOutput.events = m_MIDIOutputEvents.data();
    m_MIDIOutput.capacity = kSDKMaxMIDIEventsPerBlock;
}

// Closes an open view first, then lets go of the instance while the other members, such as
// m_KeepAlive and the event log, still exist.
CHostInstance::~CHostInstance()
{
    if (m_ViewOpen)
        CloseView();
    m_Instance.reset();
}

void CHostInstance::Render(float* const* inputs, float* const* outputs, std::int32_t frames,
                           const SDKMIDIEvent* midi, std::int32_t midiCount)
{
    // Parked edits go back first, so that this block already renders with them.
    DeliverPendingEdits();
    for (std::size_t channel = 0; channel < m_InputPointers.size(); ++channel)
        m_InputPointers[channel] = inputs != nullptr ? inputs[channel] : nullptr;
    for (std::size_t channel = 0; channel < m_OutputPointers.size(); ++channel)
        m_OutputPointers[channel] = outputs != nullptr ? outputs[channel] : nullptr;
    // A null list counts as empty. Events beyond the block's limit are cut from the end and
    // counted: 10 too many add 10 to m_DroppedMIDIInput.
    const std::int32_t given = midi != nullptr ? std::max(midiCount, 0) : 0;
    const std::int32_t delivered = std::min(given, kSDKMaxMIDIEventsPerBlock);
    m_DroppedMIDIInput += given - delivered;
    m_MIDIOutput.count = 0;
    m_MIDIOutput.dropped = 0;
    m_Instance->RenderBlock(m_InputPointers.data(), m_OutputPointers.data(), frames, midi, delivered, &m_MIDIOutput,
                            m_BlockPosition);
    m_DroppedMIDIOutput += m_MIDIOutput.dropped;
    // Advanced after the call, so the plug-in is given the position of the block's first frame; a
    // negative frame count moves nothing.
    m_BlockPosition += std::uint32_t(std::max(frames, 0));
}

SDKResult CHostInstance::SetSampleRate(std::int32_t sampleRate)
{
    return m_Instance->SetSampleRate(sampleRate);
}

SDKResult CHostInstance::EditControl(std::int32_t index, std::int32_t value)
{
    if (index < 1 || index > m_Instance->GetControlCount())
        return kSDKErrorBadIndex;
    // An older plug-in edit still parked would overwrite the user's value at the next Render, so
    // it is discarded first.
    if (IsPendingSlot(index))
        m_PendingEdits[std::size_t(index)].store(0, std::memory_order_release);
    Record(EHostEventKind::Touch, EHostEventOrigin::Host, index, 0);
    Record(EHostEventKind::Automation, EHostEventOrigin::Host, index, value);
    const SDKResult result = m_Instance->SetControlValue(index, value);
    Record(EHostEventKind::Release, EHostEventOrigin::Host, index, 0);
    return result;
}

// An index the plug-in refuses reads as 0, just like a control that stands at 0.
std::int32_t CHostInstance::GetControlValue(std::int32_t index) const
{
    std::int32_t value = 0;
    return m_Instance->GetControlValue(index, &value) == kSDKNoError ? value : 0;
}

SDKResult CHostInstance::GetChunk(SDKFourCC id, std::vector<unsigned char>& chunk)
{
    chunk.clear();
    std::int32_t size = 0;
    SDKResult result = m_Instance->GetChunkSize(id, &size);
    if (result != kSDKNoError)
        return result;
    if (size < kSDKChunkHeaderSize)
        return kSDKErrorBadChunk;

    std::vector<unsigned char> record(std::size_t(size), 0);
    SDKChunkHeader* header = AsChunk(record);
    // The host fills in the header before the plug-in writes, with the size set to the room
    // available.
    header->size = size;
    header->version = 1;
    header->manufacturerID = m_Identity.manufacturerID;
    header->productID = m_Identity.productID;
    header->typeNumber = m_Identity.typeNumber;
    header->chunkID = id;
    // Looks up the chunk's listed name; without a match the name stays zeroed.
    for (std::int32_t index = 0; index < m_Instance->GetChunkCount(); ++index)
    {
        SDKFourCC listed = 0;
        char name[sizeof header->name] = {};
        if (m_Instance->GetChunkInfo(index, &listed, name, std::int32_t(sizeof name)) == kSDKNoError && listed == id)
            std::memcpy(header->name, name, sizeof name);
    }

    result = m_Instance->GetChunk(id, header);
    if (result != kSDKNoError)
        return result;
    // The size may have been changed by the plug-in, so it must cover the header and fit the
    // buffer before the record is cut to it: 200 bytes offered and 150 reported give a chunk of
    // 150.
    if (header->size < kSDKChunkHeaderSize || header->size > size)
        return kSDKErrorBadChunk;
    record.resize(std::size_t(header->size));
    chunk = std::move(record);
    return kSDKNoError;
}

SDKResult CHostInstance::SetChunk(const std::vector<unsigned char>& chunk)
{
    if (chunk.size() < std::size_t(kSDKChunkHeaderSize) || chunk.size() > std::size_t(INT32_MAX))
        return kSDKErrorBadChunk;
    // The plug-in gets a writable copy, whose size field is set from the real length whatever the
    // stored header said.
    std::vector<unsigned char> record(chunk);
    SDKChunkHeader* header = AsChunk(record);
    header->size = std::int32_t(record.size());
    return m_Instance->SetChunk(header->chunkID, header);
}

SDKResult CHostInstance::CompareChunk(const std::vector<unsigned char>& chunk, bool& equal)
{
    equal = false;
    if (chunk.size() < std::size_t(kSDKChunkHeaderSize) || chunk.size() > std::size_t(INT32_MAX))
        return kSDKErrorBadChunk;
    std::vector<unsigned char> record(chunk);
    SDKChunkHeader* header = AsChunk(record);
    header->size = std::int32_t(record.size());
    return m_Instance->CompareChunk(header, &equal);
}

// Follows the plug-in's listing order and stops at the first error, leaving the chunks gathered
// before it in the list.
SDKResult CHostInstance::SaveChunks(std::vector<std::vector<unsigned char>>& chunks)
{
    chunks.clear();
    for (std::int32_t index = 0; index < m_Instance->GetChunkCount(); ++index)
    {
        SDKFourCC id = 0;
        SDKResult result = m_Instance->GetChunkInfo(index, &id, nullptr, 0);
        std::vector<unsigned char> chunk;
        if (result == kSDKNoError)
            result = GetChunk(id, chunk);
        if (result != kSDKNoError)
            return result;
        chunks.push_back(std::move(chunk));
    }
    return kSDKNoError;
}

// Stops at the first error; chunks set before it stay applied.
SDKResult CHostInstance::RestoreChunks(const std::vector<std::vector<unsigned char>>& chunks)
{
    for (const std::vector<unsigned char>& chunk : chunks)
    {
        const SDKResult result = SetChunk(chunk);
        if (result != kSDKNoError)
            return result;
    }
    return kSDKNoError;
}

SDKResult CHostInstance::OpenView()
{
    const SDKResult result = m_Instance->OpenView();
    // A failed further OpenView must not clear the flag of a view already open, or the destructor
    // would skip CloseView.
    m_ViewOpen = m_ViewOpen || result == kSDKNoError;
    return result;
}

SDKRect CHostInstance::GetViewRect()
{
    SDKRect rect{};
    m_Instance->GetViewRect(&rect);
    return rect;
}

SDKResult CHostInstance::AttachView(const char* title)
{
    const SDKResult result = OpenView();
    if (result != kSDKNoError)
        return result;
    const SDKRect rect = GetViewRect();
    // An existing window is resized and reused; a new one is shown only after the plug-in has its
    // port.
    const bool fresh = m_PluginWindow == nullptr;
    if (fresh)
        m_PluginWindow = std::make_unique<CHostPluginWindow>(title, rect);
    else
        m_PluginWindow->Resize(rect);
    m_Instance->SetViewPort(&m_PluginWindow->GetPort());
    if (fresh)
        m_PluginWindow->Show();
    return kSDKNoError;
}

void CHostInstance::DetachView()
{
    // The plug-in must let go of the port before the window that owns it is destroyed; the view
    // itself stays open.
    if (m_ViewOpen)
        m_Instance->SetViewPort(nullptr);
    m_PluginWindow.reset();
}

void CHostInstance::CloseView()
{
    m_Instance->CloseView();
    m_ViewOpen = false;
    m_PluginWindow.reset();
}

std::vector<std::vector<unsigned char>> CHostInstance::GetHostCommands() const
{
    std::lock_guard<std::mutex> lock(m_HostCommandsLock);
    return m_HostCommands;
}

void CHostInstance::TouchControl(std::int32_t index)
{
    Record(EHostEventKind::Touch, EHostEventOrigin::Plugin, index, 0);
}

void CHostInstance::ReleaseControl(std::int32_t index)
{
    Record(EHostEventKind::Release, EHostEventOrigin::Plugin, index, 0);
}

void CHostInstance::EditControlValue(std::int32_t index, std::int32_t value)
{
    Record(EHostEventKind::Automation, EHostEventOrigin::Plugin, index, value);
    if (IsPendingSlot(index))
    {
        // The slot is written before m_EditsPending is raised, so a Render that sees the flag
        // finds the edit. A newer edit replaces an undelivered one: 3 and then 7 are echoed as 7
        // alone.
        m_PendingEdits[std::size_t(index)].store(kPendingFlag | std::uint32_t(value), std::memory_order_release);
        m_EditsPending.store(true, std::memory_order_release);
    }
    else if (m_Initializing)
        m_EditsWhileInitializing.emplace_back(index, value);
}

bool CHostInstance::IsMIDIAvailable() const
{
    return m_Settings.midiAvailable;
}

SDKResult CHostInstance::HostCommand(const void* record, std::int32_t size)
{
    if (record == nullptr || size <= 0)
        return kSDKErrorBadArgument;
    const unsigned char* bytes = static_cast<const unsigned char*>(record);
    {
        // Held for the list only: the resize below calls into the plug-in, and a command sent from
        // there would deadlock on this mutex.
        std::lock_guard<std::mutex> lock(m_HostCommandsLock);
        m_HostCommands.emplace_back(bytes, bytes + size);
    }
    if (IsResizeRequest(record, size) && m_PluginWindow != nullptr)
    {
        m_PluginWindow->Resize(GetViewRect());
        ++m_ResizeCount;
    }
    return kSDKNoError;
}

bool CHostInstance::IsResizeRequest(const void* record, std::int32_t size)
{
    // A request needs at least 12 bytes, and its first field is not examined. The fields are
    // copied out because the record may not be aligned for 32-bit reads.
    std::uint32_t fields[3] = {};
    if (size < std::int32_t(sizeof fields))
        return false;
    std::memcpy(fields, record, sizeof fields);
    return fields[1] == ResizeRequestCommand && fields[2] == ResizeRequestSelector;
}

void CHostInstance::DeliverPendingEdits()
{
    // Lowered before the slots are read: a slot marked meanwhile raises it
    // again, and its edit goes with this block or the next.
    if (!m_EditsPending.load(std::memory_order_relaxed) ||
        !m_EditsPending.exchange(false, std::memory_order_acq_rel))
        return;
    for (std::int32_t index = 1; index < m_PendingSlotCount; ++index)
    {
        // Reads and empties the slot in one step, so that no edit is delivered twice.
        const std::uint64_t pending = m_PendingEdits[std::size_t(index)].exchange(0, std::memory_order_acq_rel);
        if ((pending & kPendingFlag) == 0)
            continue;
        // Keeping the low 32 bits drops the flag and restores the sign: 0x1FFFFFFFF gives -1.
        const std::int32_t value = std::int32_t(std::uint32_t(pending));
        Record(EHostEventKind::Echo, EHostEventOrigin::Plugin, index, value);
        m_Instance->SetControlValue(index, value);
    }
}

bool CHostInstance::IsPendingSlot(std::int32_t index) const
{
    return index >= 1 && index < m_PendingSlotCount;
}

void CHostInstance::Record(EHostEventKind kind, EHostEventOrigin origin, std::int32_t control, std::int32_t value)
{
    m_EventLog.Append(SHostEvent{kind, origin, control, value});
}

} // namespace Platform::HostSDK
