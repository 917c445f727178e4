/*
 * Links native views and windows to their framework objects through pointers kept in instance
 * variables, with a locked map as the second route for views that carry none. Setters and readers
 * use the same variable name and pointer type, which the casts back from void* depend on.
 */
#include "Orvex/GUI/Core/Private/OSXWidgetObjects.h"

#include "Orvex/Core/AutoLock.h"

namespace Orvex::GUI::OSXGUIUtils {

using namespace Platform::Objects;

void* GetPointerVariable(id object, const char* name)
{
    // Starts as null so that a lookup that writes nothing still returns null.
    void* value = nullptr;
    GetInstanceVariable(object, name, &value);
    return value;
}

void SetWidgetObject(id view, CWidgetBase* widget)
{
    SetInstanceVariable(view, WidgetBaseIvar, widget);
}

void SetWindowObject(id window, CWindowBase* windowObject)
{
    SetInstanceVariable(window, WindowBaseIvar, windowObject);
}

CWindowBase* GetWindowObject(id window)
{
    return static_cast<CWindowBase*>(GetPointerVariable(window, WindowBaseIvar));
}

CWidgetBase* GetWidgetBaseFromView(id view)
{
    void* value = GetPointerVariable(view, WidgetBaseIvar);
    if (value != nullptr)
        return static_cast<CWidgetBase*>(value);
    // Reached for null views too, hence the test before the map is asked.
    return view != nullptr ? CViewAdapterMap::GetInstance().Find(view) : nullptr;
}

CViewAdapterMap& CViewAdapterMap::GetInstance()
{
    static CViewAdapterMap map;
    return map;
}

CWidgetBase* CViewAdapterMap::Find(id view)
{
    Core::CAutoLock guard(&m_Lock);
    const auto found = m_Adapters.find(view);
    return found != m_Adapters.end() ? found->second : nullptr;
}

void CViewAdapterMap::Insert(id view, CWidgetBase* adapter)
{
    Core::CAutoLock guard(&m_Lock);
    // emplace leaves an existing entry untouched, so giving a view another adapter takes an Erase
    // first.
    m_Adapters.emplace(view, adapter);
}

void CViewAdapterMap::Erase(id view)
{
    Core::CAutoLock guard(&m_Lock);
    m_Adapters.erase(view);
}

} // namespace Orvex::GUI::OSXGUIUtils
