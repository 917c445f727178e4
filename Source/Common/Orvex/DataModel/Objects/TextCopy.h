#pragma once

#include <cstring>
#include <memory>
#include <utility>

namespace Orvex::DataModel::Objects {

/// A text kept as the description's own heap copy, where a null text stays null
/// (the parameter and product descriptions read null back for null). An empty
/// text, which most descriptions have as their comment or unit and every new
/// element of a collection as all three, is held without a copy.
/// Thread: one at a time. Real-time safe: Get yes; Set and copying allocate
/// unless the text is null or empty.
/// Ownership: the copy is the holder's; Get stays valid until the next Set.
class CTextCopy
{
public:
    explicit CTextCopy(const char* text = nullptr) { Set(text); }
    CTextCopy(const CTextCopy& other) { Set(other.Get()); }
    CTextCopy& operator=(const CTextCopy& other) // NOLINT(bugprone-unhandled-self-assignment): Set copes with it
    {
        Set(other.Get());
        return *this;
    }

    const char* Get() const { return m_Text; }

    /// Replaces the copy; `text` may be the current copy itself, since the new
    /// copy is made before the old one is freed.
    void Set(const char* text)
    {
        std::unique_ptr<char[]> copy = Duplicate(text);
        m_Text = copy != nullptr ? copy.get() : text == nullptr ? nullptr : "";
        m_Copy = std::move(copy);
    }

private:
    /// Null for a null or empty text.
    static std::unique_ptr<char[]> Duplicate(const char* text)
    {
        if (text == nullptr || *text == '\0')
            return nullptr;
        const size_t size = std::strlen(text) + 1;
        std::unique_ptr<char[]> copy(new char[size]);
        std::memcpy(copy.get(), text, size);
        return copy;
    }

    std::unique_ptr<char[]> m_Copy;
    const char* m_Text = nullptr;
};

} // namespace Orvex::DataModel::Objects
