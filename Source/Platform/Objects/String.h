#pragma once

#include "Platform/Objects/Object.h"

#include <cstddef>
#include <string>

namespace Platform::Objects {

/// The desktop's immutable text ("NSString"): UTF-16 code units.
/// Thread: any, once made. Real-time safe: no.
/// Ownership: reference counted; Create... hands the caller one reference.
class CString : public CObject
{
public:
    /// The class "NSString".
    static Class GetClass();

    /// The text of `utf8` (null gives ""). Bytes that are no valid UTF-8 each
    /// become U+FFFD, so any text read from outside makes a string.
    static CString* Create(const char* utf8);
    /// The text of `length` UTF-16 code units (none when `characters` is null).
    static CString* Create(const char16_t* characters, std::size_t length);

    /// The number of UTF-16 code units.
    std::size_t GetLength() const { return m_Characters.size(); }
    /// The code unit at `index`; 0 past the end.
    char16_t GetCharacterAt(std::size_t index) const;
    /// The text in UTF-8, valid as long as the string.
    const char* GetUTF8String() const { return m_UTF8.c_str(); }

private:
    CString() = default;
    friend class CDesktopClassFactory;
    void SetCharacters(std::u16string characters);

    std::u16string m_Characters;
    std::string m_UTF8;
};

/// Appends the UTF-8 bytes of `codePoint` to `text`; nothing for a value
/// past U+10FFFF. Thread: any. Real-time safe: no.
void AppendUTF8(std::string& text, char32_t codePoint);

} // namespace Platform::Objects
