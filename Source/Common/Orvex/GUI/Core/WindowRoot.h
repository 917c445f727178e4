#pragma once

#include "Orvex/Core/ArgEventProvider.h"
#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/Ownership.h"
#include "Orvex/GUI/Core/DefaultButtonManager.h"
#include "Orvex/GUI/Core/ObjectRoot.h"
#include "Orvex/GUI/Core/Widget.h"
#include "Orvex/GUI/Core/Window.h"
#include "Platform/Objects/Runtime.h"

namespace Orvex::GUI {

/// The state of a framework window and its mapping onto the native window:
/// title, visibility, enabled flag, position and size (top-left origin on the
/// main screen, whole pixels), opacity, content widget, default buttons and
/// option. Every
/// setter stores; while a native window exists it is changed as well, and
/// getters that need it read it back. The window follows its content
/// widget's size: when that changes, the frame grows or shrinks by the same
/// amount, keeping its top-left corner.
///
/// The root makes no native window: the layers above (NativeWindow.h) make
/// it and store it here.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the content widget when set with `owned`; the providers and the
/// default-button manager. The native window is not retained here.
class CWindowRoot : public TObjectRoot<IWindow>
{
public:
    CWindowRoot();
    /// Notifies the destroy provider, forgets the native window, stops
    /// following the content widget and deletes it when owned.
    ~CWindowRoot() override;

    // IEnable: the native window itself stays enabled.
    void SetEnabled(bool enabled) override;

    // IObject
    /// The parent of the native window; null without one.
    void* GetNativeWindow() const override;
    void SetVisible(bool visible) override;
    bool IsReallyVisible() const override;
    void SetPosition(const Core::C2DPoint& position) override;
    /// Right and down by `offset`.
    void Move(const Core::C2DPoint& offset) override;
    Core::C2DPoint GetPosition() const override;
    void BringToFront() override;
    /// True unless the native window's alpha is exactly 1 (so while closed).
    bool IsTransparent() const override;
    /// True makes the window the key window; false changes nothing.
    void SetFocus(bool focus) override;
    bool HasFocus() const override;
    /// Clamped to 0..1.
    void SetOpacity(float opacity) override;

    // I2DSize: the frame size.
    void SetSize(const Core::C2DSize& size) override;
    /// (0, 0) while closed.
    Core::C2DSize GetSize() const override;

    // ISystemObject
    /// Detaches the native window from its parent and closes it.
    void Close() override;
    bool IsOpen() const override { return m_NativeWindow != nullptr; }
    /// The content size, (0, 0) while closed.
    Core::C2DSize GetNativeSize() const override;
    /// The content rectangle with its origin in the desktop's screen
    /// coordinates (bottom-left origin); empty while closed.
    Core::C2DRectangle GetClientRect() const override;

    // IWindow
    void* GetNativeHandle() const override { return m_NativeWindow; }
    void SetTopMost() override;
    void SetTitle(const char* title) override;
    const char* GetTitle() override;
    CDefaultButtonManager& GetDefaultButtonManager() override { return m_DefaultButtons; }
    void SetOption(bool option) override { m_Option = option; }

    /// Centres the native window on the screen.
    void Center();

protected:
    Platform::Objects::id GetNativeWindowObject() const { return m_NativeWindow; }
    void SetNativeWindowObject(Platform::Objects::id window) { m_NativeWindow = window; }
    bool GetOption() const { return m_Option; }
    /// The stored frame rectangle, in screen coordinates.
    Core::C2DRectangle GetStoredFrame() const { return Core::C2DRectangle(m_Position, m_Size); }
    const char* GetStoredTitle() const { return m_Title.GetString(); }
    /// Stores the size the native window has now.
    void StoreSize(const Core::C2DSize& size) { m_Size = size; }
    /// The content widget held and whether the window owns it.
    Core::TOwnership<IWidget>& GetContent() { return m_Content; }
    /// Follows the size of the widget held as content (after holding it) or
    /// stops following it (before letting go of it).
    void FollowContentSize(bool follow);

private:
    void ResizeToContent();

    Platform::Objects::id m_NativeWindow = nullptr;
    Core::CCharString m_Title;
    Core::TOwnership<IWidget> m_Content{nullptr, Core::TOwnership<IWidget>::Borrowed};
    Core::TCommand<CWindowRoot> m_ResizeCommand;
    CDefaultButtonManager m_DefaultButtons;
    bool m_Option = false;
};

} // namespace Orvex::GUI
