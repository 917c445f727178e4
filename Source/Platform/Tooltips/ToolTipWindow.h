#pragma once

#include "Platform/Objects/Geometry.h"

#include <string>

namespace Platform::Views {
class CView;
}

namespace Platform::Tooltips {

/// The desktop's one tooltip window: the text it shows, where (the screen
/// position of the mouse when it appeared, bottom-left origin, y upwards) and
/// for which view. Headless it draws nothing; it records what a person would
/// see, and the presenter shows it on screen.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: process-wide; it holds a reference to the view it shows a tip of.
class CToolTipWindow
{
public:
    static CToolTipWindow& Get();

    CToolTipWindow(const CToolTipWindow&) = delete;
    CToolTipWindow& operator=(const CToolTipWindow&) = delete;

    /// Shows `text` (UTF-8) of the tooltip rectangle `tag` of `view` at
    /// `screenLocation`, in place of any tip shown before. A null view hides.
    void Show(Views::CView* view, int tag, const char* text, Objects::SPoint screenLocation);
    /// Hides the tip; nothing when none is shown.
    void Hide();
    /// Hides the tip when it is that of rectangle `tag`.
    void HideTag(int tag);

    bool IsVisible() const { return m_View != nullptr; }
    /// Empty while hidden.
    const std::string& GetText() const { return m_Text; }
    Objects::SPoint GetLocation() const { return m_Location; }
    /// Null while hidden.
    Views::CView* GetView() const { return m_View; }
    /// The tag of the rectangle whose tip is shown; 0 while hidden.
    int GetTag() const { return m_Tag; }
    /// How many times a tip was shown since the process started.
    int GetShowCount() const { return m_ShowCount; }

private:
    CToolTipWindow() = default;

    Views::CView* m_View = nullptr;
    int m_Tag = 0;
    std::string m_Text;
    Objects::SPoint m_Location{0.0f, 0.0f};
    int m_ShowCount = 0;
};

} // namespace Platform::Tooltips
