/*
 * Turns the plug-in state into the body of a host chunk record and back. Measuring, writing and
 * comparing share one text builder, which serialises the borrowed state into an XML document,
 * prints it and works out the record size. A measured text stays in the object until the next
 * write consumes it or the next measure replaces it. Reading parses the record's bytes and checks
 * the root element before the state is touched.
 */
#include "OrvexExt/RTASPlugin/RTASStateChunk.h"

#include "Orvex/Core/Serialization/XmlDataObject.h"

#include <cstring>
#include <limits>

namespace OrvexExt::RTASPlugin {

namespace {

constexpr const char* StateRootName = "Preset";

/// The record bytes beside the header: the text and its zero.
constexpr std::int32_t TextOverhead = kSDKChunkHeaderSize + 1;

/// A document read from a chunk, which can tell whether it is a state at all.
class CStateDocument : public Orvex::Serialization::CXmlDataObject
{
public:
    CStateDocument() : CXmlDataObject(StateRootName, ElementPerKey) {}

    /// Whether the loaded document's root element is the state's.
    bool IsState() const
    {
        const TiXmlElement* root = GetCurrentElement();
        return root != nullptr && std::strcmp(root->Value(), StateRootName) == 0;
    }
};

} // namespace

CRTASStateChunk::CRTASStateChunk(Orvex::Serialization::ISerializable& state) : m_State(state)
{
}

CRTASStateChunk::~CRTASStateChunk() = default;

bool CRTASStateChunk::MakeText(std::unique_ptr<char[]>& text, std::int32_t& size) const
{
    Orvex::Serialization::CXmlDataObject document(StateRootName,
                                                  Orvex::Serialization::CXmlBaseDataObject::ElementPerKey);
    if (!m_State.Serialize(document))
        return false;
    char* printed = nullptr;
    if (!document.SaveString(printed))
        return false;
    // Ownership passes to `text` before the length check, so the buffer is freed even when the
    // return below reports failure.
    text.reset(printed);
    const size_t length = std::strlen(printed);
    // Compared before the cast, because text plus overhead must fit a signed 32-bit size. A text
    // of 100 characters gives 157.
    if (length > static_cast<size_t>(std::numeric_limits<std::int32_t>::max() - TextOverhead))
        return false;
    size = static_cast<std::int32_t>(length) + TextOverhead;
    return true;
}

std::int32_t CRTASStateChunk::Measure()
{
    m_MeasuredSize = 0;
    if (!MakeText(m_MeasuredText, m_MeasuredSize))
    {
        // A text that proved too long is already in the pointer although the call failed, so
        // pointer and size are cleared together.
        m_MeasuredText.reset();
        m_MeasuredSize = 0;
    }
    return m_MeasuredSize;
}

SDKResult CRTASStateChunk::Write(SDKChunkHeader& chunk)
{
    std::unique_ptr<char[]> text;
    std::int32_t size = 0;
    // On entry the size field is the room. With room for 157 bytes and a text grown to 120
    // characters (177 bytes), the measured 157-byte record goes out instead.
    if (!MakeText(text, size) || size > chunk.size)
    {
        text = std::move(m_MeasuredText);
        size = m_MeasuredSize;
    }
    // The measured text is used up even when the write fails, so a repeated write has no fallback
    // until the next measure.
    m_MeasuredText.reset();
    m_MeasuredSize = 0;
    if (text == nullptr || size > chunk.size)
        return kSDKErrorNoRoom;
    std::memcpy(GetSDKChunkData(&chunk), text.get(), static_cast<size_t>(size - kSDKChunkHeaderSize));
    chunk.size = size;
    return kSDKNoError;
}

SDKResult CRTASStateChunk::Read(const SDKChunkHeader& chunk)
{
    if (chunk.size <= kSDKChunkHeaderSize)
        return kSDKErrorBadChunk;
    const std::int32_t length = chunk.size - kSDKChunkHeaderSize;
    CStateDocument document;
    if (!document.LoadStream(reinterpret_cast<const char*>(GetSDKChunkData(&chunk)), length) || !document.IsState())
        return kSDKErrorBadChunk;
    return m_State.DeSerialize(document) ? kSDKNoError : kSDKErrorBadChunk;
}

bool CRTASStateChunk::Equals(const SDKChunkHeader& chunk) const
{
    if (chunk.size <= kSDKChunkHeaderSize)
        return false;
    std::unique_ptr<char[]> text;
    std::int32_t size = 0;
    if (!MakeText(text, size))
        return false;
    const unsigned char* data = GetSDKChunkData(&chunk);
    // The last data byte of a 157-byte record has index 157 - 56 - 1 = 100.
    if (data[chunk.size - kSDKChunkHeaderSize - 1] != 0)
        return false;
    // The stored text ends at its first zero: it must be the current text and
    // its zero, and lie within the record.
    return size <= chunk.size && std::memcmp(data, text.get(), static_cast<size_t>(size - kSDKChunkHeaderSize)) == 0;
}

} // namespace OrvexExt::RTASPlugin
