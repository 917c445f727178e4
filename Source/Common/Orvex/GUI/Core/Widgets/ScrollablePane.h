#pragma once

#include "Orvex/Core/Ownership.h"
#include "Orvex/GUI/Core/KeyboardTarget.h"
#include "Orvex/GUI/Core/MouseTarget.h"
#include "Orvex/GUI/Core/NativeWidget.h"

namespace Orvex::GUI::Widgets {

/// A native scroll view ("NSScrollView") that shows one content widget as its
/// document, with the content's first row at the top (its clip view is
/// flipped) and scroll bars that hide while the content fits. As a mouse and
/// keyboard target it passes every event on to the widget's own targets.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the pane owns its content when SetContent says so.
class CScrollablePane : public CWidget, public CMouseTarget, public CKeyboardTarget
{
public:
    CScrollablePane();
    ~CScrollablePane() override = default;
    CScrollablePane(const CScrollablePane&) = delete;
    CScrollablePane& operator=(const CScrollablePane&) = delete;

    /// Pixels per line step; 1 at first. Kept for a view made later.
    void SetHorizontalLineScroll(int pixels);
    void SetVerticalLineScroll(int pixels);
    void SetHasHorizontalScroller(bool has);
    void SetHasVerticalScroller(bool has);
    /// Shows `content` (whose view must exist) as the document; null removes
    /// it. Owned content that is replaced is destroyed; the content already
    /// shown, passed again, only takes the new flag.
    void SetContent(IWidget* content, bool owned);
    IWidget* GetContent() const { return m_Content.Get(); }

    bool Open(IWidget& parent) override;

private:
    int m_HorizontalLineScroll = 1;
    int m_VerticalLineScroll = 1;
    Core::TOwnership<IWidget> m_Content{nullptr, Core::TOwnership<IWidget>::Borrowed};
};

} // namespace Orvex::GUI::Widgets
