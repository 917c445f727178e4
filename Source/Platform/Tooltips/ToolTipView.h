#pragma once

#include "Platform/Views/View.h"

#include <string>

namespace Platform::Tooltips {

/// What the tooltip window shows on screen: one line of text in the
/// user-interface font on a pale background inside a thin frame, with a
/// margin of `Padding` pixels around the text.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: as every view.
class CToolTipView : public Views::CView
{
public:
    /// Pixels between the frame and the text.
    static constexpr float Padding = 4.0f;

    static Objects::Class GetClass();
    static CToolTipView* Create();

    /// Shows `text` (UTF-8) and takes the size that fits it, whole pixels.
    void SetText(const std::string& text);
    const std::string& GetText() const { return m_Text; }

private:
    CToolTipView() = default;
    friend class Objects::CDesktopClassFactory;
    static void DrawRect(Objects::id self, Objects::SEL, Objects::SRect);

    std::string m_Text;
};

} // namespace Platform::Tooltips
