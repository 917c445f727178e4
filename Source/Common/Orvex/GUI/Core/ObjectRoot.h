#pragma once

#include "Orvex/Core/2DPoint.h"
#include "Orvex/Core/2DSize.h"
#include "Orvex/Core/ArgEventProvider.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/GUI/Core/Event.h"
#include "Orvex/GUI/Core/WindowProc.h"

namespace Orvex::GUI {

/// What the root of a native widget and the root of a window keep alike: the
/// enabled and visible flags, position, size and opacity as last stored, and
/// the providers of the framework object `Interface` (`IWidget` or `IWindow`),
/// with the getters that hand them out. Each root maps the rest onto its
/// native object.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the providers are the root's.
template <class Interface>
class TObjectRoot : public virtual Interface, public virtual IWindowProc
{
public:
    TObjectRoot(const TObjectRoot&) = delete;
    TObjectRoot& operator=(const TObjectRoot&) = delete;

    // IEnable
    bool IsEnabled() const override { return m_Enabled; }
    Core::IEventProvider& GetEnableChangedEventProvider() override { return m_EnableProvider; }

    // IObject
    bool IsVisible() const override { return m_Visible; }
    Core::IEventProvider& GetVisibilityEventProvider() override { return m_VisibilityProvider; }
    Core::IEventProvider& GetFocusEventProvider() override { return m_FocusProvider; }
    float GetOpacity() const override { return m_Opacity; }
    Core::IEventProvider& GetOpacityEventProvider() override { return m_OpacityProvider; }
    Core::TIArgEventProvider<const IEvent&>& GetEventsProvider() override { return m_EventsProvider; }

    // I2DSize and ISystemObject
    Core::IEventProvider& GetSizeEventProvider() override { return m_SizeProvider; }
    Core::IEventProvider& GetCloseEventProvider() override { return m_CloseProvider; }

    /// Told when the framework object is destroyed.
    virtual Core::IEventProvider& GetDestroyEventProvider() { return m_DestroyProvider; }

protected:
    TObjectRoot() = default;

    Core::CEventProvider& GetCloseProvider() { return m_CloseProvider; }
    Core::CEventProvider& GetSizeProvider() { return m_SizeProvider; }
    Core::CEventProvider& GetFocusProvider() { return m_FocusProvider; }
    Core::TArgEventProvider<const IEvent&>& GetEvents() { return m_EventsProvider; }

    Core::CEventProvider m_DestroyProvider;
    Core::CEventProvider m_CloseProvider;
    Core::CEventProvider m_SizeProvider;
    Core::CEventProvider m_FocusProvider;
    Core::CEventProvider m_OpacityProvider;
    Core::CEventProvider m_EnableProvider;
    Core::CEventProvider m_VisibilityProvider;
    Core::TArgEventProvider<const IEvent&> m_EventsProvider;
    bool m_Enabled = true;
    /// Refreshed from the native object by the size and position getters.
    mutable Core::C2DSize m_Size{0, 0};
    bool m_Visible = true;
    mutable Core::C2DPoint m_Position{0, 0};
    float m_Opacity = 1.0f;
};

} // namespace Orvex::GUI
