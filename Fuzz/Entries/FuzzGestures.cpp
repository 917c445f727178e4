/*
 * Turns clicks, drags, wheel turns and key strokes into events of an input source on one window,
 * and settles after each event so that the next one meets a window that has reacted and drawn.
 * Points arrive measured from the top-left corner and pass through ToBase, which flips them to a
 * bottom-left origin. Click and Drag start a fresh input source, while Wheel and Key go on with
 * the one already held.
 */
#include "Fuzz/Entries/FuzzGestures.h"

#include "Platform/Events/Event.h"
#include "Platform/Objects/Object.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Platform/Windows/Application.h"
#include "Platform/Windows/Window.h"

#include <algorithm>

namespace Orvex::Fuzz {

using Platform::Windows::CInputSource;
using Platform::Windows::CWindow;

CFuzzGestures::CFuzzGestures(CWindow& window) : m_Window(window)
{
    NewInput();
}

CFuzzGestures::~CFuzzGestures() = default;

CInputSource& CFuzzGestures::NewInput()
{
    // The old source is destroyed here, so a reference returned by an earlier call must not be
    // used any more.
    m_Input = std::make_unique<CInputSource>(m_Window);
    return *m_Input;
}

Platform::Objects::SPoint CFuzzGestures::ToBase(float x, float y) const
{
    // With a content height of 100, y = 0 becomes 99 and y = 99 becomes 0.
    const float height = m_Window.ContentRectForFrameRect(m_Window.GetFrame()).size.height;
    return Platform::Objects::SPoint{x, height - 1.0f - y};
}

void CFuzzGestures::Settle()
{
    Platform::RunLoops::CRunLoop::GetCurrent()->RunUntilIdle(Platform::RunLoops::DefaultRunLoopMode);
    // The host's window has no use for the keys the editor hands on.
    while (Platform::Events::CEvent* event = Platform::Windows::CApplication::TakeNextEvent())
        Platform::Objects::Release(event);
    m_Window.DisplayIfNeeded();
    for (CWindow* child : m_Window.GetChildWindows())
        if (child->IsVisible())
            child->DisplayIfNeeded();
}

void CFuzzGestures::Click(float x, float y, CInputSource::EButton button, int clicks, unsigned int flags)
{
    const Platform::Objects::SPoint at = ToBase(x, y);
    CInputSource& input = NewInput();
    input.MouseMove(at, flags);
    Settle();
    // With `clicks` at 0 or below, only the move is sent.
    for (int click = 0; click < clicks; ++click)
    {
        input.MouseDown(button, at, flags);
        Settle();
        input.MouseUp(button, at, flags);
        Settle();
    }
}

void CFuzzGestures::Drag(float x, float y, float toX, float toY, int moves, unsigned int flags)
{
    // Keeps the divisor of `part` above zero and guarantees a drag event at the end point.
    moves = std::max(moves, 1);
    CInputSource& input = NewInput();
    input.MouseMove(ToBase(x, y), flags);
    Settle();
    input.MouseDown(CInputSource::LeftButton, ToBase(x, y), flags);
    Settle();
    for (int move = 1; move <= moves; ++move)
    {
        // Four moves from x = 0 to 100 land on 25, 50, 75 and 100.
        const float part = static_cast<float>(move) / static_cast<float>(moves);
        input.MouseDrag(CInputSource::LeftButton, ToBase(x + (toX - x) * part, y + (toY - y) * part), flags);
        Settle();
    }
    input.MouseUp(CInputSource::LeftButton, ToBase(toX, toY), flags);
    Settle();
}

void CFuzzGestures::Wheel(float x, float y, float lines, unsigned int flags)
{
    m_Input->MouseMove(ToBase(x, y), flags);
    Settle();
    m_Input->ScrollWheel(ToBase(x, y), lines, flags);
    Settle();
}

void CFuzzGestures::Key(const char* characters, unsigned int flags)
{
    // As on the desktop: the key window takes the keys, unless a modal run
    // holds the input (headless, none outlasts the gesture that began it).
    CWindow* key = CWindow::GetKeyWindow();
    const bool other =
        key != nullptr && key != &m_Window && key->IsVisible() && !Platform::Windows::CApplication::IsRunningModal();
    // Held until the method ends, so that the press and the release come from the same source.
    std::unique_ptr<CInputSource> keyInput = other ? std::make_unique<CInputSource>(*key) : nullptr;
    CInputSource& input = other ? *keyInput : *m_Input;
    input.KeyDown(characters, characters, flags);
    Settle();
    input.KeyUp(characters, characters, flags);
    Settle();
}

} // namespace Orvex::Fuzz
