#pragma once

#include "Orvex/Core/Serialization/Serializable.h"
#include "Platform/HostSDK/Interface/SDKTypes.h"

#include <cstdint>
#include <memory>

namespace OrvexExt::RTASPlugin {

/// The plug-in state in a host chunk record: the 56-byte header of the SDK,
/// then the XML text of a "Preset" document holding the state, then one zero
/// byte, so a record is text length + 57 bytes long. The state is written and
/// read exactly as a preset file.
///
/// The host measures a chunk, makes that much room and then asks for it; the
/// text of the measure is kept, so that a state grown in between still
/// arrives whole: the current text when it fits the room, else the measured
/// one. Nothing is ever written beyond the room the record's size field gives,
/// nor read beyond the length it gives.
/// Thread: the host's main thread, one operation at a time. Real-time safe: no.
/// Ownership: the state is borrowed and outlives this object; records are
/// borrowed for one call.
class CRTASStateChunk
{
public:
    explicit CRTASStateChunk(Orvex::Serialization::ISerializable& state);
    CRTASStateChunk(const CRTASStateChunk&) = delete;
    CRTASStateChunk& operator=(const CRTASStateChunk&) = delete;
    ~CRTASStateChunk();

    /// Bytes of the record the state needs now (kept for `Write`); 0 when the
    /// state cannot be written.
    std::int32_t Measure();
    /// Writes the state's text at byte 56 and sets the size field to the
    /// length used. kSDKErrorNoRoom, with the record untouched, when neither
    /// the current nor the measured text fits the room of the size field.
    SDKResult Write(SDKChunkHeader& chunk);
    /// Restores the state from the text of the record (the bytes from 56 to
    /// the size field). kSDKErrorBadChunk, with the state unchanged, for a
    /// record without text, a text that is not a "Preset" XML document, or a
    /// state the plug-in refuses.
    SDKResult Read(const SDKChunkHeader& chunk);
    /// Whether the record holds exactly the text the state writes now, ending
    /// with its zero within the record.
    bool Equals(const SDKChunkHeader& chunk) const;

private:
    /// The state's text now; false when it cannot be written.
    bool MakeText(std::unique_ptr<char[]>& text, std::int32_t& size) const;

    Orvex::Serialization::ISerializable& m_State;
    std::unique_ptr<char[]> m_MeasuredText;
    std::int32_t m_MeasuredSize = 0;
};

} // namespace OrvexExt::RTASPlugin
