#pragma once

#include "Orvex/Core/System/CriticalSection.h"
#include "Platform/Objects/Runtime.h"

#include <unordered_map>

namespace Orvex::GUI {
class CWidgetBase;
class CWindowBase;
} // namespace Orvex::GUI

namespace Orvex::GUI::OSXGUIUtils {

// The framework objects that desktop objects of this module's run-time
// classes carry in an instance variable, so that every method added to those
// classes finds its framework object: "m_GUIWidgetBaseMember" of a view,
// "m_GUIWindowBaseMember" of a window. The desktop object does not own it.
// Foreign views that a widget adapter wraps carry none; the view-to-adapter
// map finds their adapter.
// Thread: the GUI thread (the map takes its own lock). Real-time safe: no.

/// The names of those instance variables.
constexpr const char* WidgetBaseIvar = "m_GUIWidgetBaseMember";
constexpr const char* WindowBaseIvar = "m_GUIWindowBaseMember";

/// The pointer an object's instance variable `name` holds; null for null, an
/// object without the variable, or a variable never set.
void* GetPointerVariable(Platform::Objects::id object, const char* name);
/// Nothing for null or an object without the variable.
void SetWidgetObject(Platform::Objects::id view, CWidgetBase* widget);
void SetWindowObject(Platform::Objects::id window, CWindowBase* windowObject);
/// Null when the window carries none.
CWindowBase* GetWindowObject(Platform::Objects::id window);
/// The widget a view carries, or else the adapter that wraps it; null for
/// neither.
CWidgetBase* GetWidgetBaseFromView(Platform::Objects::id view);

/// Which foreign view each widget adapter wraps: one entry per wrapped view.
/// Process-wide, made on first use.
class CViewAdapterMap
{
public:
    static CViewAdapterMap& GetInstance();

    CViewAdapterMap(const CViewAdapterMap&) = delete;
    CViewAdapterMap& operator=(const CViewAdapterMap&) = delete;

    /// Null when the view is not wrapped.
    CWidgetBase* Find(Platform::Objects::id view);
    /// A view entered already keeps its adapter.
    void Insert(Platform::Objects::id view, CWidgetBase* adapter);
    /// Nothing when the view is not entered.
    void Erase(Platform::Objects::id view);

private:
    CViewAdapterMap() = default;

    System::CCriticalSection m_Lock;
    std::unordered_map<Platform::Objects::id, CWidgetBase*> m_Adapters;
};

} // namespace Orvex::GUI::OSXGUIUtils
