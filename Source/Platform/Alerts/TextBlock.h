#pragma once

#include "Platform/Views/View.h"

#include <string>
#include <vector>

namespace Platform::Alerts {

/// A block of text in a dialog: lines in the user-interface font (plain or
/// bold) on the dialog's face, wrapped to the block's width or, for a single
/// line, cut from the front so that its end shows.
///
/// Wrapping keeps the text's own line breaks and breaks at spaces; a word
/// wider than the block is broken between characters (never inside one of
/// UTF-8). The block is as tall as its lines, `LineHeight` each.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: as every view.
class CTextBlock : public Views::CView
{
public:
    /// The height of one line, in pixels.
    static constexpr float LineHeight = 17.0f;

    /// The class "OrvexTextBlock", under "NSView".
    static Objects::Class GetClass();
    /// A block `width` pixels wide at the origin, holding `text` wrapped.
    static CTextBlock* CreateWrapped(float width, const std::string& text, bool bold);
    /// A block of one line in `frame` whose text is cut to its end.
    static CTextBlock* CreateLine(const Objects::SRect& frame);

    /// Replaces the text of a one-line block.
    void SetLine(const std::string& text);
    const std::vector<std::string>& GetLines() const { return m_Lines; }

    /// `text` as lines no wider than `width` pixels.
    static std::vector<std::string> Wrap(const std::string& text, double width, bool bold);
    /// `text` itself when it fits `width` pixels, else its longest end that
    /// fits behind an ellipsis, with the ellipsis.
    static std::string KeepEnd(const std::string& text, double width);

private:
    CTextBlock() = default;
    friend class Objects::CDesktopClassFactory;
    static void DrawRect(Objects::id self, Objects::SEL, Objects::SRect);

    std::vector<std::string> m_Lines;
    bool m_Bold = false;
};

} // namespace Platform::Alerts
