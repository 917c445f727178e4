#pragma once

#include "Orvex/GUI/Core/CreatableWindow.h"
#include "Orvex/GUI/Core/NativeKeyboardTarget.h"
#include "Orvex/GUI/Core/NativeWidgetEventsHandler.h"
#include "Orvex/GUI/Core/OSXThreadInvoker.h"
#include "Orvex/GUI/Core/OSXTimerProvider.h"
#include "Orvex/GUI/Core/WindowRoot.h"
#include "Platform/Objects/Runtime.h"

namespace Orvex::GUI {

class ILightWidget;

namespace Private {
class COSXNativeEvent;
class COSXNativeNSEvent;
class COSXNativeBoolReturnEvent;
} // namespace Private

/// A window root (WindowRoot.h) with a live native window of a run-time
/// class: the class's methods carry key-window changes, keys, closing and
/// the window's deallocation to this object, which also follows the native
/// window's resize and will-close notifications, and owns the run-loop
/// timers and the thread invoker of the thread that made it.
///
/// Windows and their objects meet through the native window's
/// "m_GUIWindowBaseMember"; a method that finds no object there answers NO
/// or does nothing ("dealloc" still reaches the superclass).
///
/// Thread: the GUI thread that made the window. Real-time safe: no.
/// Ownership: the native window is released when closed, by the desktop; the
/// object owns its timers and invoker.
class CWindowBase : public CWindowRoot
{
public:
    CWindowBase();
    /// Takes the object off its native window, then closes that.
    ~CWindowBase() override;

    System::ITimerProvider& GetTimerProvider() override { return m_TimerProvider; }
    System::IThreadInvoker& GetThreadInvoker() override { return m_ThreadInvoker; }
    /// The superclass's handling of the message; nothing while closed.
    void DefaultProcess(INativeEvent& event) override;
    /// Closes the native window: the close provider and OnClosing are told
    /// once, by the window's "dealloc" or after it closed.
    void Close() override;

protected:
    /// The class of native windows named with the module prefix, `name`, "_"
    /// and the superclass's name: found by name, or else built
    /// (BuildWindowClass) and registered. Records the superclass.
    Platform::Objects::Class GetWindowClass(Platform::Objects::Class superclass, const char* name);
    /// A new class under `superclass` with the window methods, not yet
    /// registered.
    virtual Platform::Objects::Class BuildWindowClass(Platform::Objects::Class superclass, const char* className);
    virtual void InstallNotifications();
    virtual void RemoveNotifications();
    /// The native window's "dealloc".
    virtual void OnNativeDestroy(Private::COSXNativeEvent& event);
    /// "keyDown:".
    virtual void OnKeyMessage(Private::COSXNativeNSEvent& event);
    /// The native window goes away: pending invocations are dropped.
    virtual void OnClosing(const IEvent& event);
    virtual void OnNativeEvent(const IEvent& event);
    /// After each native resize.
    virtual void OnResized() {}
    virtual void OnAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnCanBecomeKeyWindow(Private::COSXNativeBoolReturnEvent& event);
    /// The will-close notification.
    virtual void OnWillClose() {}
    /// Runs the invoker's commands on `thread` from now on.
    void SetThread(Platform::Objects::id thread);
    /// Stores the native window made by a derived window.
    void AttachNativeWindow(Platform::Objects::id window);

private:
    friend struct CWindowBaseMethods;

    void OnResize();
    void ForgetNativeWindow();

    Platform::Objects::Class m_Superclass = nullptr;
    COSXTimerProvider m_TimerProvider;
    COSXThreadInvoker m_ThreadInvoker;
    bool m_NotificationsInstalled = false;
};

/// The creatable window: makes its native window under a parent window (a
/// utility panel, a document window, or any class and style), shows a
/// content widget, runs modally until it closes, and closes on Escape when
/// its option is on. Opening and closing go to its events target.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: as CWindowBase; targets that derived windows return stay theirs.
class CWindow : public CWindowBase, public virtual ICreatableWindow
{
public:
    /// Style bits of the native frame.
    static constexpr unsigned int BorderlessStyle = 0;
    static constexpr unsigned int DocumentStyle = 3; // titled, closable
    static constexpr unsigned int PanelStyle = 17;   // titled, utility

    CWindow();
    ~CWindow() override;

    /// In the native window that shows the light widget's host, moved by the
    /// light widget's position; false without a host.
    bool Create(ILightWidget& parent) override;
    bool Create(IWindow& parent) override;
    /// In the native window that shows the widget.
    bool Create(IWidget& parent) override;

    IWidget* GetContentWidget() override;
    void SetContentWidget(IWidget* widget, bool owned) override;

    /// Makes a native window of `windowClass` (a window class) with
    /// `styleMask` at the stored position and size, attached above
    /// `parentWindow` (null: none); an open window is closed first. False,
    /// and closed, when the events target refuses the opening. Once open,
    /// Tab runs through its widgets in reading order and its default button
    /// (GetDefaultButtonManager) is the native window's again.
    bool CreateNativeWindow(Platform::Objects::id parentWindow, Platform::Objects::Class windowClass,
                            const char* name, unsigned int styleMask);
    /// A utility panel without zoom and miniaturise buttons.
    bool CreatePanel(Platform::Objects::id parentWindow);
    /// A titled, closable window.
    bool CreateDocumentWindow(Platform::Objects::id parentWindow);
    /// Runs the application's modal loop for the window until it closes;
    /// returns at once while closed.
    void RunModal();

protected:
    bool CreateNative(Platform::Objects::id parentWindow) { return OnCreateNative(parentWindow); }
    /// Each concrete window makes its native window here.
    virtual bool OnCreateNative(Platform::Objects::id parentWindow) = 0;
    virtual IWidgetEventsTarget& GetEventsTarget() { return m_EventsHandler; }
    virtual IKeyboardTarget& GetKeyboardTarget() { return m_KeyboardTarget; }

    Platform::Objects::Class BuildWindowClass(Platform::Objects::Class superclass, const char* className) override;
    void OnClosing(const IEvent& event) override;
    /// Escape closes the window when the option is on; everything else goes
    /// to the native superclass.
    void OnNativeEvent(const IEvent& event) override;
    void OnCanBecomeKeyWindow(Private::COSXNativeBoolReturnEvent& event) override;
    /// Ends a modal run.
    void OnWillClose() override;

private:
    CNativeWidgetEventsHandler m_EventsHandler;
    CNativeKeyboardTarget m_KeyboardTarget;
    bool m_InModalRun = false;
};

} // namespace Orvex::GUI
