#include "Fuzz/Entries/FuzzEntries.h"

#include "Orvex/Core/Serialization/DataBuffer.h"
#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Core/Serialization/StreamItem.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::Fuzz {

namespace {

/// Names the program's own documents use, looked up in whatever was loaded.
const char* const ProbedNames[] = {"version", "progName", "bypass",    "inputParams", "paramCount", "param0",
                                   "type",    "value",    "isNull",    "content",     "ItemsCount", "ItemName0",
                                   "Item0",   "item0",    "itemCount", "PresetCount", "Preset0",    "a"};

int ClampedLength(std::size_t size)
{
    return static_cast<int>(std::min<std::size_t>(size, INT_MAX));
}

/// Equal numbers, or both not a number.
template <class T>
bool IsSameNumber(T a, T b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

/// What reading one item as every kind gives, for comparing two streams.
struct SItemReading
{
    bool boolRead = false, intRead = false, floatRead = false, doubleRead = false, textRead = false,
         bytesRead = false;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0.0f;
    double doubleValue = 0.0;
    std::string text;
    std::string bytes;

    bool operator==(const SItemReading& other) const
    {
        return boolRead == other.boolRead && intRead == other.intRead && floatRead == other.floatRead &&
               doubleRead == other.doubleRead && textRead == other.textRead && bytesRead == other.bytesRead &&
               boolValue == other.boolValue && intValue == other.intValue &&
               IsSameNumber(floatValue, other.floatValue) && IsSameNumber(doubleValue, other.doubleValue) &&
               text == other.text && bytes == other.bytes;
    }
};

bool ReadText(const Serialization::IReadDataStream& stream, const char* name, std::string& out)
{
    char* text = nullptr;
    if (!stream.Read(name, text))
        return false;
    const std::unique_ptr<char[]> owner(text);
    out = text != nullptr ? text : "";
    return true;
}

bool ReadBytes(const Serialization::IReadDataStream& stream, const char* name, std::string& out)
{
    void* bytes = nullptr;
    int length = 0;
    if (!stream.Read(name, bytes, length))
        return false;
    const std::unique_ptr<char[]> owner(static_cast<char*>(bytes));
    out.assign(bytes != nullptr && length > 0 ? static_cast<const char*>(bytes) : "",
               bytes != nullptr && length > 0 ? static_cast<size_t>(length) : 0);
    return true;
}

SItemReading ReadEveryKind(const Serialization::IReadDataStream& stream, const char* name)
{
    SItemReading reading;
    reading.boolRead = stream.Read(name, reading.boolValue);
    reading.intRead = stream.Read(name, reading.intValue);
    reading.floatRead = stream.Read(name, reading.floatValue);
    reading.doubleRead = stream.Read(name, reading.doubleValue);
    reading.textRead = ReadText(stream, name, reading.text);
    reading.bytesRead = ReadBytes(stream, name, reading.bytes);
    return reading;
}

/// The name under which a value of one kind read from `name` is written again.
std::string KindName(const char* name, const char* kind)
{
    return std::string(name) + "_" + kind;
}

/// Writes every kind that was read, each under a name of its own.
void WriteReading(Serialization::IWriteDataStream& stream, const char* name, const SItemReading& reading)
{
    if (reading.boolRead)
        stream.Write(KindName(name, "bool").c_str(), reading.boolValue);
    if (reading.intRead)
        stream.Write(KindName(name, "int").c_str(), reading.intValue);
    if (reading.floatRead)
        stream.Write(KindName(name, "float").c_str(), reading.floatValue);
    if (reading.doubleRead)
        stream.Write(KindName(name, "double").c_str(), reading.doubleValue);
    if (reading.textRead)
        stream.Write(KindName(name, "text").c_str(), reading.text.c_str());
    if (reading.bytesRead)
        stream.Write(KindName(name, "bytes").c_str(), reading.bytes.data(), ClampedLength(reading.bytes.size()));
}

/// Reads back what `WriteReading` wrote for `written`, each kind from its own name.
SItemReading ReadWritten(const Serialization::IReadDataStream& stream, const char* name, const SItemReading& written)
{
    SItemReading reading;
    if (written.boolRead)
        reading.boolRead = stream.Read(KindName(name, "bool").c_str(), reading.boolValue);
    if (written.intRead)
        reading.intRead = stream.Read(KindName(name, "int").c_str(), reading.intValue);
    if (written.floatRead)
        reading.floatRead = stream.Read(KindName(name, "float").c_str(), reading.floatValue);
    if (written.doubleRead)
        reading.doubleRead = stream.Read(KindName(name, "double").c_str(), reading.doubleValue);
    if (written.textRead)
        reading.textRead = ReadText(stream, KindName(name, "text").c_str(), reading.text);
    if (written.bytesRead)
        reading.bytesRead = ReadBytes(stream, KindName(name, "bytes").c_str(), reading.bytes);
    return reading;
}

/// The compact text of a document; "" when it could not be printed.
std::string DocumentText(const Serialization::CXmlDataObject& document)
{
    char* text = nullptr;
    if (!document.SaveString(text))
        return std::string();
    const std::unique_ptr<char[]> owner(text);
    return text;
}

bool Load(Serialization::CXmlDataObject& document, const std::string& text)
{
    return document.LoadStream(text.data(), ClampedLength(text.size()));
}

/// The item names a stored memory data object announces, as far as present.
std::vector<std::string> StoredItemNames(const Serialization::IReadDataStream& stream)
{
    std::vector<std::string> names;
    int count = 0;
    if (!stream.Read("ItemsCount", count))
        return names;
    for (int i = 0; i < count; ++i)
    {
        char* name = nullptr;
        if (!stream.Read(Serialization::MakeIndexedItemName("ItemName", i), name))
            break;
        const std::unique_ptr<char[]> owner(name);
        names.push_back(name != nullptr ? name : "");
    }
    return names;
}

/// Two memory data objects answer alike for every name in `names`, for every
/// kind, and hold nested objects of the same sizes.
bool AnswerAlike(const Serialization::CMemDataObject& a, const Serialization::CMemDataObject& b,
                 const std::vector<std::string>& names)
{
    for (const std::string& name : names)
    {
        if (!(ReadEveryKind(a, name.c_str()) == ReadEveryKind(b, name.c_str())))
            return false;
        Serialization::CMemDataObject nestedA;
        Serialization::CMemDataObject nestedB;
        if (a.Read(name.c_str(), nestedA) != b.Read(name.c_str(), nestedB) ||
            nestedA.GetCount() != nestedB.GetCount())
            return false;
    }
    return true;
}

/// A data buffer read from the document, written and read again, holds the
/// same value.
const char* CheckDataBuffer(const Serialization::CXmlDataObject& document)
{
    Serialization::CDataBuffer buffer;
    if (!buffer.DeSerialize(document))
        return nullptr;
    Serialization::CXmlDataObject written("DataBuffer", Serialization::CXmlBaseDataObject::ElementPerKey);
    if (!buffer.Serialize(written))
        return "a data buffer read could not be written";
    Serialization::CXmlDataObject reread("DataBuffer", Serialization::CXmlBaseDataObject::ElementPerKey);
    Serialization::CDataBuffer copy;
    if (!Load(reread, DocumentText(written)) || !copy.DeSerialize(reread))
        return "a data buffer written does not read back";
    if (copy.GetTypeCode() != buffer.GetTypeCode() || copy.GetLength() != buffer.GetLength())
        return "a data buffer read back holds another value";
    void* bytes = nullptr;
    int length = 0;
    void* copyBytes = nullptr;
    int copyLength = 0;
    const bool hasBytes = buffer.GetValue(bytes, length);
    const bool copyHasBytes = copy.GetValue(copyBytes, copyLength);
    const std::unique_ptr<char[]> owner(static_cast<char*>(bytes));
    const std::unique_ptr<char[]> copyOwner(static_cast<char*>(copyBytes));
    if (hasBytes != copyHasBytes || length != copyLength ||
        (length > 0 && std::memcmp(bytes, copyBytes, static_cast<size_t>(length)) != 0))
        return "a data buffer read back holds other bytes";
    return nullptr;
}

/// Whether `document` holds the items `FuzzXmlDataObject` writes into a
/// loaded document.
bool HoldsWrittenItems(const Serialization::CXmlDataObject& document, const std::string& fuzzBytes)
{
    std::string text;
    float tenth = 0.0f;
    std::string bytes;
    return ReadText(document, "fuzzText", text) && text == "<&\"'>" && document.Read("fuzzFloat", tenth) &&
           tenth == 0.1f && ReadBytes(document, "fuzzBytes", bytes) && bytes == fuzzBytes;
}

} // namespace

const char* FuzzXmlDataObject(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return nullptr;
    const int mode = data[0] % 3;
    Serialization::CXmlDataObject document("Root", mode);
    // Through a text of its own: a length of 0 would read the bytes up to a NUL.
    const bool loaded = Load(document, std::string(reinterpret_cast<const char*>(data + 1), size - 1));

    if (!loaded)
    {
        // Nothing of a failed load may be read, and nothing written into it.
        int value = 0;
        if (document.Read("a", value) || document.Exists("a") || document.Write("a", 1))
            return "a document that failed to load still answers";
        return nullptr;
    }

    // Whatever was read from the document is written into a new one of the
    // same mode (as a state read from a file is saved again) and reads back
    // the same from the new document's text.
    Serialization::CXmlDataObject copy("Root", mode);
    std::vector<std::pair<std::string, SItemReading>> readings;
    for (const char* name : ProbedNames)
    {
        const SItemReading reading = ReadEveryKind(document, name);
        WriteReading(copy, name, reading);
        readings.emplace_back(name, reading);
        Serialization::CMemDataObject nested;
        document.Read(name, nested);
    }
    Serialization::CXmlDataObject reread("Root", mode);
    if (!Load(reread, DocumentText(copy)))
        return "values read from a document, written into another, do not load again";
    for (const auto& [name, reading] : readings)
    {
        if (!(ReadWritten(reread, name.c_str(), reading) == reading))
            return "values read from a document, written into another, read back differently";
    }

    // Items written into a loaded document read back from it, and from the
    // text it saves (as a file read, edited and saved again is read next time).
    const std::string fuzzBytes(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 64));
    if (!document.Write("fuzzText", "<&\"'>") || !document.Write("fuzzFloat", 0.1f) ||
        !document.Write("fuzzBytes", fuzzBytes.data(), ClampedLength(fuzzBytes.size())))
        return "a loaded document refuses new items";
    if (!HoldsWrittenItems(document, fuzzBytes))
        return "items written into a loaded document read back differently";
    Serialization::CXmlDataObject saved("Root", mode);
    if (!Load(saved, DocumentText(document)))
        return "a loaded document with new items does not load again";
    if (!HoldsWrittenItems(saved, fuzzBytes))
        return "items written into a loaded document read back differently once saved";
    return nullptr;
}

const char* FuzzMemDataObject(const std::uint8_t* data, std::size_t size)
{
    Serialization::CXmlDataObject document("MemDataObject", Serialization::CXmlBaseDataObject::ElementPerKey);
    if (!Load(document, std::string(reinterpret_cast<const char*>(data), size)))
        return nullptr;
    if (const char* fault = CheckDataBuffer(document))
        return fault;

    Serialization::CMemDataObject object;
    object.DeSerialize(document);
    const std::vector<std::string> names = StoredItemNames(document);
    for (const std::string& name : names)
        ReadEveryKind(object, name.c_str());

    // What the object kept is written, and reads back to the same answers.
    Serialization::CXmlDataObject written("MemDataObject", Serialization::CXmlBaseDataObject::ElementPerKey);
    if (!object.Serialize(written))
        return "a memory data object read could not be written";
    Serialization::CXmlDataObject reread("MemDataObject", Serialization::CXmlBaseDataObject::ElementPerKey);
    Serialization::CMemDataObject copy;
    if (!Load(reread, DocumentText(written)) || !copy.DeSerialize(reread))
        return "a memory data object written does not read back";
    if (copy.GetCount() != object.GetCount() || !AnswerAlike(object, copy, names))
        return "a memory data object read back answers differently";
    return nullptr;
}

} // namespace Orvex::Fuzz
