#pragma once

#include <string>

namespace Platform::Controls {

/// The process-wide clipboard that text fields cut to, copy to and paste
/// from: one UTF-8 text, empty at first.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the clipboard lives as long as the process.
class CClipboard
{
public:
    static CClipboard& GetGeneral();

    CClipboard(const CClipboard&) = delete;
    CClipboard& operator=(const CClipboard&) = delete;

    void SetString(const std::string& text) { m_Text = text; }
    const std::string& GetString() const { return m_Text; }

private:
    CClipboard() = default;

    std::string m_Text;
};

} // namespace Platform::Controls
