#include "Orvex/GUI/Core/WidgetAdapter.h"

#include "Orvex/Core/System/LockedObjectList.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Orvex/GUI/Core/Private/OSXNativeEvent.h"
#include "Orvex/GUI/Core/Private/OSXWidgetObjects.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Window.h"

namespace Orvex::GUI {

using namespace Platform::Objects;
using namespace OSXGUIUtils;

namespace {

// The adapters still alive; the module's unload detaches and deletes them, so
// that every wrapped view has its own class back before the module's classes
// go.
System::CLockedObjectList& GetAdapters()
{
    static System::CLockedObjectList adapters;
    return adapters;
}

} // namespace

CWidgetAdapter::CWidgetAdapter(id view)
{
    Attach(view);
    SetLastSize(GetSize());
    GetAdapters().Add(this);
}

CWidgetAdapter::~CWidgetAdapter()
{
    if (GetView() != nullptr)
        Detach();
    GetAdapters().Remove(this);
}

void CWidgetAdapter::Attach(id view)
{
    if (GetWidgetBaseFromView(view) != nullptr)
        return;
    Platform::Views::CView* checked = AsNSView(view);
    if (checked == nullptr)
        return;
    SetView(checked);
    SetCanBecomeKeyView(checked->CanBecomeKeyView());
    SetObjectClass(checked, GetViewClass(GetObjectClass(checked), "GUIWidgetAdapter"));
    BindInvokerToCurrentThread();
    InstallNotifications();
    CViewAdapterMap::GetInstance().Insert(checked, this);
}

void CWidgetAdapter::Detach()
{
    id view = GetView();
    if (view == nullptr)
        return;
    RemoveNotifications();
    SetObjectClass(view, GetRecordedSuperclass());
    CViewAdapterMap::GetInstance().Erase(view);
    ForgetView();
}

void CWidgetAdapter::OnViewDestroyed(Private::COSXNativeEvent& event)
{
    id view = GetView();
    // The view's own "dealloc" runs with its own class, which DefaultProcess
    // then reaches as the recorded superclass.
    SetObjectClass(view, GetRecordedSuperclass());
    CViewAdapterMap::GetInstance().Erase(view);
    CWidgetBase::OnViewDestroyed(event);
    ForgetView();
    GetAdapters().Remove(this);
    delete this;
}

IWidget* WrapNativeView(id view)
{
    if (view == nullptr)
        return nullptr;
    if (CWidgetBase* widget = GetWidgetBaseFromView(view))
        return widget;
    return new CWidgetAdapter(view);
}

bool IsWidgetInKeyWindow(IWidget& widget)
{
    const Platform::Windows::CWindow* window = AsNSWindow(ToNativeObject(widget.GetNativeWindow()));
    return window != nullptr && window->IsKeyWindow();
}

} // namespace Orvex::GUI
