#pragma once

#include <cstring>
#include <memory>

namespace Orvex::DataModel::Objects {

/// A text kept as the description's own heap copy, where a null text stays null
/// (the parameter and product descriptions read null back for null).
/// Thread: one at a time. Real-time safe: Get yes; Set and copying allocate.
/// Ownership: the copy is the holder's; Get stays valid until the next Set.
class CTextCopy
{
public:
    explicit CTextCopy(const char* text = nullptr) : m_Text(Duplicate(text)) {}
    CTextCopy(const CTextCopy& other) : m_Text(Duplicate(other.Get())) {}
    CTextCopy& operator=(const CTextCopy& other)
    {
        Set(other.Get());
        return *this;
    }

    const char* Get() const { return m_Text.get(); }

    /// Replaces the copy; `text` may be the current copy itself, since the new
    /// copy is made before the old one is freed.
    void Set(const char* text) { m_Text = Duplicate(text); }

private:
    static std::unique_ptr<char[]> Duplicate(const char* text)
    {
        if (text == nullptr)
            return nullptr;
        const size_t size = std::strlen(text) + 1;
        std::unique_ptr<char[]> copy(new char[size]);
        std::memcpy(copy.get(), text, size);
        return copy;
    }

    std::unique_ptr<char[]> m_Text;
};

} // namespace Orvex::DataModel::Objects
