#include "Platform/Windows/ScreenInputPump.h"

#include "Platform/Presenter/Presenter.h"
#include "Platform/Windows/Application.h"
#include "Platform/Windows/InputSource.h"
#include "Platform/Windows/Screen.h"
#include "Platform/Windows/Window.h"

#include <map>
#include <memory>
#include <set>

namespace Platform::Windows {

using Objects::SPoint;
using Objects::SRect;
using Presenter::SScreenInput;

namespace {

// Shared so that a delivery keeps its source while a nested pump (a modal
// loop inside it) drops the window's entry.
std::map<int, std::shared_ptr<CInputSource>>& Sources()
{
    static std::map<int, std::shared_ptr<CInputSource>> sources;
    return sources;
}

CInputSource::EButton Button(int button)
{
    return button == 1 ? CInputSource::RightButton
                       : (button == 2 ? CInputSource::OtherButton : CInputSource::LeftButton);
}

// The display's place of the content, top-left origin, as the layer's frame.
void TakeMove(CWindow& window, const SScreenInput& input)
{
    const float screenHeight = CScreen::GetScreens().front()->GetFrame().size.height;
    const float height = static_cast<float>(input.height);
    const SRect content{{static_cast<float>(input.x), screenHeight - static_cast<float>(input.y) - height},
                        {static_cast<float>(input.width), height}};
    window.TakeFrameFromScreen(CWindow::FrameRectForContentRect(content, window.GetStyleMask()));
}

void Deliver(CWindow& window, CInputSource& source, const SScreenInput& input)
{
    const float height = window.ContentRectForFrameRect(window.GetFrame()).size.height;
    const SPoint location{static_cast<float>(input.x), height - static_cast<float>(input.y)};
    const unsigned int flags = input.modifierFlags;
    switch (input.kind)
    {
    case SScreenInput::ButtonDown:
        source.MouseDownAt(Button(input.button), location, flags, input.pressTime);
        break;
    case SScreenInput::ButtonUp:
        source.MouseUp(Button(input.button), location, flags);
        break;
    case SScreenInput::Motion:
        if (input.button < 0)
            source.MouseMove(location, flags);
        else
            source.MouseDrag(Button(input.button), location, flags);
        break;
    case SScreenInput::Wheel:
        source.ScrollWheel(location, input.wheelLines, flags);
        break;
    case SScreenInput::KeyDown:
        source.KeyDown(input.characters.c_str(), input.charactersIgnoringModifiers.c_str(), flags);
        break;
    case SScreenInput::KeyUp:
        source.KeyUp(input.characters.c_str(), input.charactersIgnoringModifiers.c_str(), flags);
        break;
    case SScreenInput::FlagsChanged:
        source.FlagsChanged(flags);
        break;
    case SScreenInput::Enter:
    case SScreenInput::Leave:
        source.MouseMove(location, flags);
        break;
    case SScreenInput::FocusGained:
        window.TakeDesktopFocus();
        break;
    case SScreenInput::FocusLost:
        window.LoseDesktopFocus();
        break;
    case SScreenInput::CloseRequest:
        window.Close();
        break;
    case SScreenInput::Exposed:
        window.Display();
        break;
    case SScreenInput::Moved:
        TakeMove(window, input);
        break;
    case SScreenInput::Gone:
        break;
    }
}

CScreenInputPump::FCapture& Capture()
{
    static CScreenInputPump::FCapture capture;
    return capture;
}

bool IsCapturable(SScreenInput::EKind kind)
{
    switch (kind)
    {
    case SScreenInput::ButtonDown:
    case SScreenInput::ButtonUp:
    case SScreenInput::Motion:
    case SScreenInput::Wheel:
    case SScreenInput::KeyDown:
    case SScreenInput::KeyUp:
        return true;
    default:
        return false;
    }
}

// While a window runs modally, a person reaches only it, its child windows
// and the windows above the normal level (its menus, tooltips); the others
// still lose focus, move and draw.
bool IsBlocked(const CWindow& window, SScreenInput::EKind kind)
{
    switch (kind)
    {
    case SScreenInput::FocusLost:
    case SScreenInput::Exposed:
    case SScreenInput::Moved:
    case SScreenInput::Gone:
        return false;
    default:
        break;
    }
    // A run whose window is gone is ending: what a person does after it
    // closed is meant for the windows still there, as the run around it
    // (if any) allows.
    const CWindow* modal = CApplication::GetShownModalWindow();
    return modal != nullptr && window.GetLevel() <= NormalWindowLevel && !window.IsWithin(*modal);
}

// A press that went anywhere but to `kept` ends the other sources' runs of
// clicks: a person who picks a menu item and at once clicks the button that
// opened the menu clicks it once, not twice. Null `kept` ends every run.
void EndClickRunsBesides(const CInputSource* kept)
{
    for (const auto& entry : Sources())
        if (entry.second != nullptr && entry.second.get() != kept)
            entry.second->EndClickRun();
}

// The windows whose close request came while a modal run blocked it, as a
// person who closed a window behind a dialog expects it to close once the
// dialog is done.
std::set<int>& DeferredCloses()
{
    static std::set<int> deferred;
    return deferred;
}

// Closes one window whose close was kept, once no modal run is on (the
// code that ran the last one has returned from it by then); answers how
// many it closed. One at a time: closing may start another run, which
// pumps in turn.
int CloseDeferred()
{
    std::set<int>& deferred = DeferredCloses();
    while (!deferred.empty() && !CApplication::IsRunningModal())
    {
        CWindow* window = CWindow::GetWindowWithNumber(*deferred.begin());
        deferred.erase(deferred.begin());
        if (window != nullptr && window->IsVisible())
        {
            window->Close();
            return 1;
        }
    }
    return 0;
}

SPoint ScreenLocation(const CWindow& window, const SScreenInput& input)
{
    const float height = window.ContentRectForFrameRect(window.GetFrame()).size.height;
    return window.ConvertBaseToScreen(SPoint{static_cast<float>(input.x), height - static_cast<float>(input.y)});
}

} // namespace

void CScreenInputPump::SetCapture(FCapture capture)
{
    Capture() = std::move(capture);
}

int CScreenInputPump::Pump()
{
    Presenter::CPresenter* presenter = Presenter::CPresenter::GetShared();
    if (presenter == nullptr)
        return 0;
    int delivered = 0;
    SScreenInput input;
    while (presenter->TakeInput(input))
    {
        auto& sources = Sources();
        if (input.kind == SScreenInput::Gone)
        {
            sources.erase(input.window);
            continue;
        }
        CWindow* window = CWindow::GetWindowWithNumber(input.window);
        if (window == nullptr)
            continue;
        const bool blocked = IsBlocked(*window, input.kind);
        const bool captured = !blocked && Capture() && IsCapturable(input.kind);
        if (input.kind == SScreenInput::ButtonDown)
        {
            const auto found = sources.find(input.window);
            EndClickRunsBesides(blocked || captured || found == sources.end() ? nullptr : found->second.get());
        }
        if (blocked)
        {
            if (input.kind == SScreenInput::CloseRequest)
                DeferredCloses().insert(input.window);
            else if (input.kind == SScreenInput::FocusGained)
                CApplication::GetShownModalWindow()->TakeBackDesktopFocus();
            continue;
        }
        if (captured)
        {
            // A copy: the capture may end itself while it runs.
            const FCapture capture = Capture();
            capture(input, ScreenLocation(*window, input));
            ++delivered;
            continue;
        }
        std::shared_ptr<CInputSource>& entry = sources[input.window];
        if (entry == nullptr)
            entry = std::make_shared<CInputSource>(*window);
        const std::shared_ptr<CInputSource> source = entry;
        Deliver(*window, *source, input);
        ++delivered;
    }
    delivered += CloseDeferred();
    CWindow::DisplayShownWindowsIfNeeded();
    return delivered;
}

} // namespace Platform::Windows
