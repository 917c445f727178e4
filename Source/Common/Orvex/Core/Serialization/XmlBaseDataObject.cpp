#include "Orvex/Core/Serialization/XmlBaseDataObject.h"

#include "Orvex/Core/Serialization/XmlItemName.h"
#include "Orvex/Core/Utilities/Base64.h"

#include <strings.h>
#include <tinyxml.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>

namespace Orvex::Serialization {

namespace {

constexpr int FloatDigits = 11;
constexpr int DoubleDigits = 20;

/// General notation with `digits` significant digits (as printf's %.<digits>g),
/// or the shortest form for integers when `digits` is 0.
template <class T>
bool FormatNumber(T value, int digits, std::string& text)
{
    // Whatever sign or payload a NaN has, it is written one way.
    if constexpr (std::is_floating_point_v<T>)
    {
        if (std::isnan(value))
        {
            text = "nan";
            return true;
        }
    }
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    if (digits > 0)
        stream.precision(digits);
    stream << value;
    if (stream.fail())
        return false;
    text = stream.str();
    return true;
}

/// Reads the "nan" and "inf" that numbers which are not finite are written
/// as (with a sign, in any case, as the C library also writes and reads them),
/// which the stream extraction does not know.
template <class T>
bool ParseNonFinite(const char* text, T& value)
{
    while (IsXmlSpace(*text))
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    if (strncasecmp(text, "nan", 3) == 0)
        value = std::numeric_limits<T>::quiet_NaN();
    else if (strncasecmp(text, "inf", 3) == 0)
        value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    else
        return false;
    return true;
}

/// Whether `c` is white space to a stream in the classic locale.
bool IsClassicSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/// Reads a signed integer as a stream in the classic locale does (leading
/// white space, then an optional sign, then decimal digits; a value out of
/// range fails), without a stream: a settings file holds hundreds of them,
/// and a stream with its locale costs some thousand instructions a number.
template <class T>
bool ParseInteger(const char* text, T& value)
{
    while (IsClassicSpace(*text))
        ++text;
    if (*text == '+' && text[1] >= '0' && text[1] <= '9')
        ++text;
    T parsed{};
    const std::from_chars_result result = std::from_chars(text, text + std::strlen(text), parsed);
    if (result.ec != std::errc{})
        return false;
    value = parsed;
    return true;
}

/// Reads a plain decimal number (leading white space, an optional sign, then
/// digits with an optional point and exponent) without a stream, where the
/// result is sure to be the one a stream in the classic locale gives: both
/// round the same decimal text correctly. Declines, leaving `value` alone, an
/// exponent without digits (which a stream takes in and then fails on), a
/// value out of range (which a stream may take as 0) and anything that is not
/// such a number. A settings file holds a hundred and more of them.
template <class T>
bool ParseDecimal(const char* text, T& value)
{
    while (IsClassicSpace(*text))
        ++text;
    if (*text == '+' && (text[1] == '.' || (text[1] >= '0' && text[1] <= '9')))
        ++text;
    const char* mantissa = *text == '-' ? text + 1 : text;
    if (*mantissa != '.' && !(*mantissa >= '0' && *mantissa <= '9'))
        return false;
    T parsed{};
    const std::from_chars_result result = std::from_chars(text, text + std::strlen(text), parsed);
    if (result.ec != std::errc{} || *result.ptr == 'e' || *result.ptr == 'E')
        return false;
    value = parsed;
    return true;
}

/// Parses a number at the start of `text` (leading white space skipped,
/// trailing characters ignored). `value` changes only on success: a failed
/// stream extraction would store 0 or the type's limit.
template <class T>
bool ParseNumber(const char* text, T& value)
{
    if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
        return ParseInteger(text, value);
    if constexpr (std::is_floating_point_v<T>)
    {
        if (ParseDecimal(text, value))
            return true;
    }
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    T parsed{};
    stream >> parsed;
    if (!stream.fail())
    {
        value = parsed;
        return true;
    }
    if constexpr (std::is_floating_point_v<T>)
        return ParseNonFinite(text, value);
    return false;
}

/// Whether every character of `text` is one TinyXML takes for white space.
bool IsWhiteSpaceOnly(const char* text)
{
    for (; *text != '\0'; ++text)
    {
        if (!IsXmlSpace(*text))
            return false;
    }
    return true;
}

} // namespace

CXmlBaseDataObject::CXmlBaseDataObject(TiXmlElement* element, int mode)
    : m_Element(element), m_Mode(mode == TypedElements || mode == Attributes ? mode : ElementPerKey),
      m_Children(m_Mode == TypedElements)
{
}

// --- Finding items -------------------------------------------------------------

std::string CXmlBaseDataObject::MakeKey(const char* name) const
{
    return m_Mode == TypedElements ? std::string(name) : MakeXmlItemName(name);
}

TiXmlElement* CXmlBaseDataObject::FindChild(const std::string& key) const
{
    return m_Children.Find(*m_Element, key);
}

TiXmlElement* CXmlBaseDataObject::FindChild(const char* name) const
{
    if (m_Element == nullptr || name == nullptr)
        return nullptr;
    return FindChild(MakeKey(name));
}

const char* CXmlBaseDataObject::FindText(const char* name) const
{
    if (m_Element == nullptr || name == nullptr)
        return nullptr;
    const std::string key = MakeKey(name);
    if (m_Mode == Attributes)
        return m_Element->Attribute(key.c_str());
    const TiXmlElement* child = FindChild(key);
    return child != nullptr ? child->GetText() : nullptr;
}

bool CXmlBaseDataObject::Exists(const char* name) const
{
    if (m_Element == nullptr || name == nullptr)
        return false;
    const std::string key = MakeKey(name);
    if (m_Mode == Attributes && m_Element->Attribute(key.c_str()) != nullptr)
        return true;
    return FindChild(key) != nullptr;
}

// --- Reading -----------------------------------------------------------------

template <class T>
bool CXmlBaseDataObject::ReadNumber(const char* name, T& value) const
{
    const char* text = FindText(name);
    if (text == nullptr || *text == '\0')
        return false;
    ParseNumber(text, value);
    return true;
}

bool CXmlBaseDataObject::Read(const char* name, bool& value) const
{
    int number = -1;
    if (!ReadNumber(name, number))
        return false;
    if (number == 0 || number == 1)
        value = number == 1;
    return true;
}

bool CXmlBaseDataObject::Read(const char* name, int& value) const
{
    return ReadNumber(name, value);
}

bool CXmlBaseDataObject::Read(const char* name, float& value) const
{
    return ReadNumber(name, value);
}

bool CXmlBaseDataObject::Read(const char* name, double& value) const
{
    return ReadNumber(name, value);
}

bool CXmlBaseDataObject::Read(const char* name, char*& text) const
{
    if (!Exists(name))
        return false;
    const char* found = FindText(name);
    if (found == nullptr)
        found = "";
    const size_t size = std::strlen(found) + 1;
    text = new char[size];
    std::memcpy(text, found, size);
    return true;
}

bool CXmlBaseDataObject::Read(const char* name, void*& bytes, int& length) const
{
    if (!Exists(name))
        return false;
    const char* text = FindText(name);
    int count = 0;
    unsigned char* decoded = CoreUtilities::Base64Decode(text != nullptr ? text : "", count);
    if (decoded == nullptr)
        return false;
    bytes = decoded;
    length = count;
    return true;
}

bool CXmlBaseDataObject::Read(const char* name, IDeSerialize& object) const
{
    TiXmlElement* child = FindChild(name);
    if (child == nullptr)
        return false;
    CXmlBaseDataObject nested(child, m_Mode);
    return object.DeSerialize(nested);
}

void CXmlBaseDataObject::ForEachItemName(const std::function<void(const char* name)>& visit) const
{
    if (m_Element == nullptr)
        return;
    std::string name;
    if (m_Mode == Attributes)
    {
        for (const TiXmlAttribute* attribute = m_Element->FirstAttribute(); attribute != nullptr;
             attribute = attribute->Next())
        {
            if (ReadXmlItemName(attribute->Name(), name))
                visit(name.c_str());
        }
    }
    for (const TiXmlElement* child = m_Element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        if (m_Mode == TypedElements)
        {
            if (const char* key = child->Attribute("name"))
                visit(key);
        }
        else if (ReadXmlItemName(child->Value(), name))
            visit(name.c_str());
    }
}

// --- Writing -----------------------------------------------------------------

TiXmlElement* CXmlBaseDataObject::AppendChild(const char* name, const char* kind)
{
    if (m_Element == nullptr || name == nullptr)
        return nullptr;
    const std::string key = MakeKey(name);
    RemoveItems(key);
    auto* child = new TiXmlElement(m_Mode == TypedElements ? kind : key.c_str());
    if (m_Mode == TypedElements)
        child->SetAttribute("name", name);
    m_Children.Append(*m_Element, child);
    return child;
}

bool CXmlBaseDataObject::WriteText(const char* name, const char* kind, const char* text)
{
    if (text == nullptr)
        text = "";
    if (m_Mode == Attributes)
    {
        if (m_Element == nullptr || name == nullptr)
            return false;
        const std::string key = MakeKey(name);
        if (!HasRoomForAttribute(key))
            return false;
        RemoveItems(key);
        m_Element->SetAttribute(key.c_str(), text);
        return true;
    }
    TiXmlElement* child = AppendChild(name, kind);
    if (child == nullptr)
        return false;
    auto* node = new TiXmlText(text);
    // TinyXML reads a text of white space alone as no text at all, but keeps
    // the content of a CDATA section.
    node->SetCDATA(*text != '\0' && IsWhiteSpaceOnly(text));
    child->LinkEndChild(node);
    return true;
}

bool CXmlBaseDataObject::Write(const char* name, const bool& value)
{
    return WriteText(name, "BOOL", value ? "1" : "0");
}

bool CXmlBaseDataObject::Write(const char* name, const int& value)
{
    std::string text;
    return FormatNumber(value, 0, text) && WriteText(name, "INTEGER", text.c_str());
}

bool CXmlBaseDataObject::Write(const char* name, const float& value)
{
    std::string text;
    return FormatNumber(static_cast<double>(value), FloatDigits, text) && WriteText(name, "FLOAT", text.c_str());
}

bool CXmlBaseDataObject::Write(const char* name, const double& value)
{
    std::string text;
    return FormatNumber(value, DoubleDigits, text) && WriteText(name, "DOUBLE", text.c_str());
}

bool CXmlBaseDataObject::Write(const char* name, const char* text)
{
    return WriteText(name, "STRING", text);
}

bool CXmlBaseDataObject::Write(const char* name, const void* bytes, int length)
{
    if (length < 0 || (bytes == nullptr && length > 0))
        return false;
    const std::unique_ptr<char[]> text(CoreUtilities::Base64Encode(bytes, static_cast<unsigned>(length)));
    return text != nullptr && WriteText(name, "DATA", text.get());
}

bool CXmlBaseDataObject::Write(const char* name, const ISerialize& object)
{
    TiXmlElement* child = AppendChild(name, "OBJECT");
    if (child == nullptr)
        return false;
    CXmlBaseDataObject nested(child, m_Mode);
    return object.Serialize(nested);
}

// --- Removing ----------------------------------------------------------------

void CXmlBaseDataObject::RemoveItems(const std::string& key)
{
    if (m_Mode == Attributes)
        m_Element->RemoveAttribute(key.c_str());
    m_Children.RemoveAll(*m_Element, key);
}

bool CXmlBaseDataObject::HasRoomForAttribute(const std::string& key) const
{
    if (m_Element->Attribute(key.c_str()) != nullptr)
        return true;
    int count = 0;
    for (const TiXmlAttribute* attribute = m_Element->FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next())
        ++count;
    return count < MaximumAttributes;
}

bool CXmlBaseDataObject::Remove(const char* name)
{
    if (m_Element == nullptr || name == nullptr)
        return false;
    RemoveItems(MakeKey(name));
    return true;
}

bool CXmlBaseDataObject::Clear()
{
    if (m_Element == nullptr)
        return false;
    m_Element->Clear();
    m_Children.Reset();
    if (m_Mode == Attributes)
        while (const TiXmlAttribute* attribute = m_Element->FirstAttribute())
            m_Element->RemoveAttribute(attribute->Name());
    return true;
}

} // namespace Orvex::Serialization
