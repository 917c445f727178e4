#pragma once

#include <cstddef>
#include <cstdint>

// The plain types that cross the boundary between the host and a plug-in
// module: result codes, four-character codes, control values, the chunk record,
// the MIDI event record and the view rectangle. Both sides of the host SDK
// (the class library linked into the plug-in, the loader linked into the host)
// build on these and on nothing else of each other.

/// Result of every SDK operation: kSDKNoError, or one of the negative codes below.
using SDKResult = std::int32_t;

constexpr SDKResult kSDKNoError = 0;
/// A control, chunk, effect type or node index that does not exist.
constexpr SDKResult kSDKErrorBadIndex = -20001;
/// A chunk identifier the instance never registered.
constexpr SDKResult kSDKErrorUnknownChunk = -20002;
/// A chunk record whose size field or contents cannot be right.
constexpr SDKResult kSDKErrorBadChunk = -20003;
/// The caller's buffer is smaller than what had to be written into it.
constexpr SDKResult kSDKErrorNoRoom = -20004;
/// The operation needs a state the object is not in (no host attached yet,
/// called outside an audio block, MIDI not initialised...).
constexpr SDKResult kSDKErrorNotReady = -20005;
/// A null pointer or a value out of its documented range.
constexpr SDKResult kSDKErrorBadArgument = -20006;
/// The host offers no MIDI to this instance.
constexpr SDKResult kSDKErrorMIDIUnavailable = -20007;

/// A four-character code, first character in the most significant byte.
using SDKFourCC = std::uint32_t;

/// The four-character code of `code` ("vk02" gives 0x766B3032).
constexpr SDKFourCC MakeSDKFourCC(const char (&code)[5])
{
    return (SDKFourCC(std::uint8_t(code[0])) << 24) | (SDKFourCC(std::uint8_t(code[1])) << 16) |
           (SDKFourCC(std::uint8_t(code[2])) << 8) | SDKFourCC(std::uint8_t(code[3]));
}

/// Control values span a control's whole range over the signed 32-bit integers.
/// An on/off control is off at the minimum and on at the maximum, so a stored
/// value means the same thing to every plug-in parameter mapping.
constexpr std::int32_t kSDKControlMinimum = INT32_MIN;
constexpr std::int32_t kSDKControlMaximum = INT32_MAX;
constexpr std::int32_t kSDKControlOff = kSDKControlMinimum;
constexpr std::int32_t kSDKControlOn = kSDKControlMaximum;

/// The header of every chunk record. The record is one contiguous block: this
/// header, then `size` - kSDKChunkHeaderSize bytes of data. `size` always
/// tells the real length of the block the record lives in: the host sets it to
/// the room it made before asking for a chunk, a plug-in that writes a chunk sets
/// it to the length it used (never more than the room), and a record handed to a
/// plug-in to restore carries the exact length the host holds.
/// Integers are in the host's byte order.
struct SDKChunkHeader
{
    std::int32_t size;        ///< bytes 0-3: the whole record, header included
    std::uint32_t version;    ///< bytes 4-7: format version of the SDK's header (1)
    SDKFourCC manufacturerID; ///< bytes 8-11: set by the host
    SDKFourCC productID;      ///< bytes 12-15: set by the host
    std::int32_t typeNumber;  ///< bytes 16-19: effect type of the instance, set by the host
    SDKFourCC chunkID;        ///< bytes 20-23: which chunk of the instance this is
    char name[32];            ///< bytes 24-55: the chunk's name, NUL-terminated
};

constexpr std::int32_t kSDKChunkHeaderSize = 56;
static_assert(sizeof(SDKChunkHeader) == kSDKChunkHeaderSize, "the chunk header is 56 bytes");
static_assert(offsetof(SDKChunkHeader, chunkID) == 20, "the chunk identifier sits at byte 20");

/// The first data byte of a chunk record (byte 56).
inline unsigned char* GetSDKChunkData(SDKChunkHeader* chunk)
{
    return reinterpret_cast<unsigned char*>(chunk) + kSDKChunkHeaderSize;
}

inline const unsigned char* GetSDKChunkData(const SDKChunkHeader* chunk)
{
    return reinterpret_cast<const unsigned char*>(chunk) + kSDKChunkHeaderSize;
}

/// One MIDI event, 16 bytes. Incoming events carry their position in the block;
/// an outgoing event is sent at the block position where it is posted.
struct SDKMIDIEvent
{
    std::uint32_t sampleOffset; ///< bytes 0-3: samples from the start of the block
    std::uint32_t length;       ///< bytes 4-7: used bytes of `bytes` (3 for a control change)
    std::uint8_t bytes[8];      ///< bytes 8-15: status byte, then the data bytes
};

static_assert(sizeof(SDKMIDIEvent) == 16, "a MIDI event record is 16 bytes");
static_assert(offsetof(SDKMIDIEvent, bytes) == 8, "the status byte sits at byte 8");

/// The most MIDI events a block carries in either direction. An input node's
/// event buffer must hold this many entries; the host hands no more to a block
/// and refuses further output events of a block.
constexpr std::int32_t kSDKMaxMIDIEventsPerBlock = 1024;

/// The size value the host gives MIDI nodes unless it is told otherwise.
constexpr std::int32_t kSDKDefaultMIDIBufferSize = 8192;

/// A place for outgoing MIDI events that the host lends to one block.
struct SDKMIDIOutputBuffer
{
    SDKMIDIEvent* events; ///< room for `capacity` events
    std::int32_t capacity;
    std::int32_t count;   ///< events written so far
    std::int32_t dropped; ///< events refused for want of room
};

/// A rectangle of the host's views, in pixels.
struct SDKRect
{
    std::int16_t top;
    std::int16_t left;
    std::int16_t bottom;
    std::int16_t right;
};

/// The host's drawing port of a plug-in window (opaque to the SDK); null means
/// that the window goes away.
using SDKPort = void*;

/// What the host tells an instance before its first block.
struct SDKProcessSetup
{
    std::int32_t hostID;         ///< the host's number for the instance (host commands carry it)
    std::int32_t sampleRate;     ///< samples per second
    std::int16_t inputChannels;  ///< host audio channels into the instance
    std::int16_t outputChannels; ///< host audio channels out of the instance
};
