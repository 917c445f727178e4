// What a person sees of the keyboard in plain controls: the button that has
// the focus shows a ring, and a text field whose text is wider than it keeps
// the caret in view.

#include "Platform/Controls/Button.h"
#include "Platform/Controls/TextField.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Window.h"
#include "Support/Platform/TestRects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Platform::Controls {
namespace {

using Objects::Rect;
using Windows::CWindow;

constexpr int Width = 120;
constexpr int Height = 24;

/// A borderless window of one control's size, drawn on demand.
class ControlPicture : public ::testing::Test
{
protected:
    void SetUp() override { m_Window = CWindow::Create(Rect(0, 0, Width, Height), Windows::BorderlessWindowMask); }
    void TearDown() override { Objects::Release(m_Window); }

    template <class Control>
    Control* Add(Control* control)
    {
        m_Window->GetContentView()->AddSubview(control);
        Objects::Release(control);
        return control;
    }

    /// How many pixels of columns [left, right) and rows [top, bottom) are
    /// dark, after a display pass.
    long DarkPixels(int left, int right, int top = 0, int bottom = Height)
    {
        m_Window->Display();
        long dark = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                dark += ((m_Window->GetBackingStore().GetPixel(x, y) >> 8) & 0xFFu) < 128u ? 1 : 0;
        return dark;
    }

    CWindow* m_Window = nullptr;
};

// A long text just set shows its end, where the caret is; moving the caret to
// the start shows the start again. The text is underscores, which leave the
// middle rows blank, then letters: the middle of the field's right half
// tells which part shows.
TEST_F(ControlPicture, ATextFieldKeepsItsCaretInView)
{
    constexpr int MiddleTop = Height / 2 - 4;
    constexpr int MiddleBottom = Height / 2 + 2;
    CTextField* field = Add(CTextField::Create(Rect(0, 0, Width, Height)));
    field->SetStringValue((std::string(60, '_') + "WWWWWW").c_str());
    EXPECT_GT(DarkPixels(Width / 2, Width - 2, MiddleTop, MiddleBottom), Width / 4)
        << "the end of the text is not in view";
    field->SetSelectedRange(0, 0);
    EXPECT_EQ(0, DarkPixels(Width / 2, Width - 2, MiddleTop, MiddleBottom))
        << "the start of the text is not in view";

    // A text that fits stays where it starts.
    field->SetStringValue("WW");
    EXPECT_GT(DarkPixels(2, 14, MiddleTop, MiddleBottom), 0);
}

// The focus ring lies inside the frame, where an unfocused button shows the
// plain face: it comes with the keyboard focus and goes with it.
TEST_F(ControlPicture, AButtonShowsTheKeyboardFocusWithARing)
{
    CButton* button = Add(CButton::Create(Rect(0, 0, Width, Height)));
    button->SetTitle("Ok");
    const auto ring = [this] { return DarkPixels(3, Width - 3, 3, 4); };
    EXPECT_EQ(0, ring());
    ASSERT_TRUE(m_Window->MakeFirstResponder(button));
    EXPECT_GT(ring(), Width / 4);
    m_Window->MakeFirstResponder(nullptr);
    EXPECT_EQ(0, ring());
}

} // namespace
} // namespace Platform::Controls
