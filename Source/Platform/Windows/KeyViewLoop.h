#pragma once

#include <vector>

namespace Platform::Views {
class CView;
}

namespace Platform::Windows {

/// The order in which Tab and Shift-Tab move the keyboard focus through the
/// views of one window (its key-view loop): every shown view that answers YES
/// to "canBecomeKeyView", in reading order. The views inside one view come
/// right after it and run in rows from the top (views whose heights overlap
/// share a row), each row from the left, as a person reads a dialog.
///
/// The loop is made by Recalculate and kept until the next one; one that
/// recalculates automatically is made anew from the views as they are each
/// time it is asked for, so views that come and go (the page of a tab view)
/// are always in it. A loop never made is made when first asked for.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: holds one reference to each view of the loop it keeps.
class CKeyViewLoop
{
public:
    CKeyViewLoop() = default;
    ~CKeyViewLoop();
    CKeyViewLoop(const CKeyViewLoop&) = delete;
    CKeyViewLoop& operator=(const CKeyViewLoop&) = delete;

    bool Autorecalculates() const { return m_Autorecalculates; }
    void SetAutorecalculates(bool autorecalculates) { m_Autorecalculates = autorecalculates; }
    /// Makes the loop from the views under `content` (null: none) as they are.
    void Recalculate(Views::CView* content);
    /// The loop of the window whose content view is `content`, made anew
    /// first when it recalculates automatically or was never made. The views
    /// stay alive until the next call (they may have left the window since
    /// the loop was made).
    const std::vector<Views::CView*>& Get(Views::CView* content);

private:
    void Forget();

    std::vector<Views::CView*> m_Views;
    bool m_Made = false;
    bool m_Autorecalculates = false;
};

} // namespace Platform::Windows
