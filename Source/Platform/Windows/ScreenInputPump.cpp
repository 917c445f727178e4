#include "Platform/Windows/ScreenInputPump.h"

#include "Platform/Presenter/Presenter.h"
#include "Platform/Windows/InputSource.h"
#include "Platform/Windows/Window.h"

#include <map>
#include <memory>

namespace Platform::Windows {

using Objects::SPoint;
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

void Deliver(CWindow& window, CInputSource& source, const SScreenInput& input)
{
    const float height = window.ContentRectForFrameRect(window.GetFrame()).size.height;
    const SPoint location{static_cast<float>(input.x), height - static_cast<float>(input.y)};
    const unsigned int flags = input.modifierFlags;
    switch (input.kind)
    {
    case SScreenInput::ButtonDown:
        source.MouseDown(Button(input.button), location, flags);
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
    case SScreenInput::Enter:
    case SScreenInput::Leave:
        source.MouseMove(location, flags);
        break;
    case SScreenInput::FocusGained:
        window.MakeKeyWindow();
        break;
    case SScreenInput::CloseRequest:
        window.Close();
        break;
    case SScreenInput::Exposed:
        window.Display();
        break;
    case SScreenInput::FocusLost:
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
            // Taken out of the map first: the source's reference may be the
            // window's last, and freeing it reaches the presenter again.
            const auto found = sources.find(input.window);
            if (found != sources.end())
            {
                const std::shared_ptr<CInputSource> source = std::move(found->second);
                sources.erase(found);
            }
            continue;
        }
        CWindow* window = CWindow::GetWindowWithNumber(input.window);
        if (window == nullptr)
            continue;
        if (Capture() && IsCapturable(input.kind))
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
    return delivered;
}

} // namespace Platform::Windows
