/*
 * Makes immutable strings from UTF-8 or UTF-16 input and keeps both encodings in each object.
 * UTF-8 input is decoded to code points and stored as UTF-16 units; `SetCharacters` then derives
 * the UTF-8 copy from those units, whichever way the string was made. Malformed UTF-8 is replaced
 * on the way in, while a lone surrogate stays in the UTF-16 text and is replaced only in the UTF-8
 * copy.
 */
#include "Platform/Objects/String.h"

#include "Platform/Objects/DesktopClassFactory.h"

#include <utility>

namespace Platform::Objects {

namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

// The code point of the UTF-8 sequence at `text`, moving `text` past it; an
// invalid, overlong or cut sequence gives U+FFFD and moves one byte.
char32_t DecodeUTF8(const unsigned char*& text)
{
    const unsigned char lead = *text++;
    if (lead < 0x80)
        return lead;
    int length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0)
    {
        length = 1;
        codePoint = lead & 0x1F;
        // The least value that needs this many bytes; C0 80 decodes to 0, below 0x80, and is
        // refused as overlong.
        smallest = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 2;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 3;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    }
    else
        return ReplacementCharacter;
    const unsigned char* next = text;
    for (int index = 0; index < length; ++index, ++next)
    {
        // The terminating zero is no continuation byte either, so a sequence cut off by the end of
        // the text stops here and nothing past it is read.
        if ((*next & 0xC0) != 0x80)
            return ReplacementCharacter;
        codePoint = (codePoint << 6) | (*next & 0x3F);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return ReplacementCharacter;
    // Only a valid sequence moves `text` past its continuation bytes. For E2 82 41 the bytes E2
    // and 82 each give U+FFFD, and 41 is still read as "A".
    text = next;
    return codePoint;
}

void AppendUTF16(std::u16string& text, char32_t codePoint)
{
    if (codePoint < 0x10000)
    {
        text += static_cast<char16_t>(codePoint);
        return;
    }
    // Splits the remaining 20 bits into two halves of 10: U+1F600 leaves 0xF600, which gives D83D
    // and DE00.
    codePoint -= 0x10000;
    text += static_cast<char16_t>(0xD800 + (codePoint >> 10));
    text += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
}

// UTF-16 to UTF-8; a surrogate without its partner becomes U+FFFD.
std::string ToUTF8(const std::u16string& characters)
{
    std::string text;
    for (std::size_t index = 0; index < characters.size(); ++index)
    {
        char32_t codePoint = characters[index];
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF && index + 1 < characters.size() &&
            characters[index + 1] >= 0xDC00 && characters[index + 1] <= 0xDFFF)
        {
            // The reverse of `AppendUTF16`: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            // The low half is then skipped so that it is not taken for a lone surrogate.
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (characters[index + 1] - 0xDC00);
            ++index;
        }
        else if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
            codePoint = ReplacementCharacter;
        AppendUTF8(text, codePoint);
    }
    return text;
}

} // namespace

Class CString::GetClass()
{
    static const Class cls = CDesktopClassFactory::Create<CString>(CObject::GetRootClass(), "NSString");
    return cls;
}

CString* CString::Create(const char* utf8)
{
    std::u16string characters;
    if (utf8 != nullptr)
        for (const unsigned char* text = reinterpret_cast<const unsigned char*>(utf8); *text != '\0';)
            AppendUTF16(characters, DecodeUTF8(text));
    CString* string = static_cast<CString*>(CreateInstance(GetClass()));
    string->SetCharacters(std::move(characters));
    return string;
}

CString* CString::Create(const char16_t* characters, std::size_t length)
{
    CString* string = static_cast<CString*>(CreateInstance(GetClass()));
    string->SetCharacters(characters != nullptr ? std::u16string(characters, length) : std::u16string());
    return string;
}

char16_t CString::GetCharacterAt(std::size_t index) const
{
    return index < m_Characters.size() ? m_Characters[index] : u'\0';
}

// Sets both encodings together, as `GetUTF8String` returns the stored copy without converting.
void CString::SetCharacters(std::u16string characters)
{
    m_Characters = std::move(characters);
    m_UTF8 = ToUTF8(m_Characters);
}

// The lead byte tells the length and each later byte carries 6 bits: U+20AC becomes E2 82 AC.
// Surrogate values are not filtered here; `ToUTF8` replaces them before calling.
void AppendUTF8(std::string& text, char32_t codePoint)
{
    if (codePoint < 0x80)
        text += static_cast<char>(codePoint);
    else if (codePoint < 0x800)
    {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x110000)
    {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

} // namespace Platform::Objects
