#pragma once

#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/GUI/Core/LightWidgetAdapter.h"
#include "Platform/Events/Event.h"

#include "Support/GUI/LightWidgetTesting.h"
#include "Support/GUI/WidgetTesting.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::DataModel::GUIWidgets::Testing {

using Platform::Windows::CInputSource;

constexpr unsigned int Shift = Platform::Events::ShiftKeyMask;
constexpr unsigned int Option = Platform::Events::AlternateKeyMask;

// The function-key characters of the arrows and page keys, UTF-8.
constexpr const char* UpArrow = "\xef\x9c\x80";
constexpr const char* DownArrow = "\xef\x9c\x81";
constexpr const char* LeftArrow = "\xef\x9c\x82";
constexpr const char* RightArrow = "\xef\x9c\x83";
constexpr const char* PageUp = "\xef\x9c\xac";
constexpr const char* PageDown = "\xef\x9c\xad";

/// The entries of a log, oldest first.
using CLog = std::vector<std::string>;

/// A free-standing parameter from `min` to `max` of a type (0 on/off,
/// 1 integer, 2 continuous) that logs its captures, releases and value
/// changes as "capture", "release" and "=<value>".
class CLoggedParam : public Objects::CCaptureParam
{
public:
    CLoggedParam(float min, float max, float value, int type = 2, float defaultValue = 0.0f)
    {
        GetInfo().SetType(type);
        GetInfo().SetMin(min);
        GetInfo().SetMax(max);
        GetInfo().SetDefault(defaultValue);
        SetValue(value);
        GetCaptureEventProvider().AddListener(m_OnCapture);
        GetReleaseEventProvider().AddListener(m_OnRelease);
        GetValueChangedEventProvider().AddListener(m_OnValue);
    }
    ~CLoggedParam() override
    {
        GetCaptureEventProvider().RemoveListener(&m_OnCapture);
        GetReleaseEventProvider().RemoveListener(&m_OnRelease);
        GetValueChangedEventProvider().RemoveListener(&m_OnValue);
    }

    /// The log so far, emptied.
    CLog TakeLog() { return std::exchange(log, {}); }

    CLog log;

private:
    void LogCapture() { log.push_back("capture"); }
    void LogRelease() { log.push_back("release"); }
    void LogValue() { log.push_back("=" + std::to_string(GetValue())); }

    Core::TCommand<CLoggedParam> m_OnCapture{this, &CLoggedParam::LogCapture};
    Core::TCommand<CLoggedParam> m_OnRelease{this, &CLoggedParam::LogRelease};
    Core::TCommand<CLoggedParam> m_OnValue{this, &CLoggedParam::LogValue};
};

/// The colour of the hosts' white root where no widget draws, as `Pixel`
/// reads it.
constexpr std::uint32_t Background = 0xFFFFFFFFu;

/// A headless window 200 × 150 whose light widget adapter shows a white root
/// (never hit) with one widget of type W on it at `origin`; input goes in at
/// points of the widget's own coordinates.
template <class W>
class THostedWidget
{
public:
    template <class... Arguments>
    explicit THostedWidget(const Core::C2DPoint& at, Arguments&&... arguments)
        : origin(at), widget(new W(std::forward<Arguments>(arguments)...))
    {
        widget->SetPosition(at);
        root.SetHitTestEnabled(false);
        root.AddChild(*widget, true);
        created = adapter.Create(window.Content());
    }

    static Platform::Objects::SPoint At(const Core::C2DPoint& point)
    {
        return GUI::Testing::CTestWindow::At(point.x, point.y);
    }
    Platform::Objects::SPoint InWidget(int x, int y) const { return At(Core::C2DPoint(origin.x + x, origin.y + y)); }
    CInputSource& Input() { return window.Input(); }

    void Press(int x, int y, unsigned int modifiers = 0)
    {
        Input().MouseDown(CInputSource::LeftButton, InWidget(x, y), modifiers);
    }
    void DragTo(int x, int y, unsigned int modifiers = 0)
    {
        Input().MouseDrag(CInputSource::LeftButton, InWidget(x, y), modifiers);
    }
    void Release(int x, int y, unsigned int modifiers = 0)
    {
        Input().MouseUp(CInputSource::LeftButton, InWidget(x, y), modifiers);
    }
    void Click(int x, int y, unsigned int modifiers = 0)
    {
        Press(x, y, modifiers);
        Release(x, y, modifiers);
    }
    void Wheel(float delta, unsigned int modifiers = 0) { Input().ScrollWheel(InWidget(1, 1), delta, modifiers); }
    /// A press and release of a key typing `characters`.
    void Type(const char* characters, unsigned int modifiers = 0)
    {
        Input().KeyDown(characters, characters, modifiers);
        Input().KeyUp(characters, characters, modifiers);
    }
    /// The window's pixel at a point of the widget, 0xAARRGGBB, after a
    /// display of whatever needs it.
    std::uint32_t Pixel(int x, int y)
    {
        window.Window().DisplayIfNeeded();
        return window.Pixel(origin.x + x, origin.y + y);
    }

    GUI::Testing::CTestWindow window;
    GUI::Testing::CBoxWidget root{Core::C2DRectangle(0, 0, 200, 150), Graphics::CColor{255, 255, 255}};
    Core::C2DPoint origin;
    /// Ownership: the root's.
    W* widget;
    GUI::CLightWidgetAdapter adapter{root, false};
    bool created = false;
};

} // namespace Orvex::DataModel::GUIWidgets::Testing
