/*
 * Shows the views of other widgets as the pages of a native tab view and keeps track of the
 * selected page. Open makes the tab view and hands it a delegate object; AddTab and RemoveAllTabs
 * do nothing without that view. When the tab view reports a selection, the delegate's method reads
 * a command pointer from an instance variable and executes it with the page's index, which ends up
 * in m_SelectedPage. GetSelectedTab prefers the view's own answer and falls back on that stored
 * index.
 */
#include "Orvex/GUI/Core/Widgets/TabWidget.h"

#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Orvex/GUI/Core/Private/OSXRuntimeClasses.h"
#include "Platform/Controls/AsInstance.h"
#include "Platform/Controls/TabView.h"
#include "Platform/Controls/TabViewItem.h"
#include "Platform/Objects/Message.h"

namespace Orvex::GUI::Widgets {

using namespace Platform::Objects;
using namespace OSXGUIUtils;
using Platform::Controls::CTabView;
using Platform::Controls::CTabViewItem;

namespace {

constexpr const char* TabSelectionIvar = "m_callbackMember";

CTabView* TabViewOf(void* handle)
{
    return Platform::Controls::AsInstance<CTabView>(ToNativeObject(handle));
}

} // namespace

// The class is looked up by name before it is made, because the Objective-C runtime accepts a
// class name only once. The instance variable has to be added before the class is registered.
Class CTabWidget::GetTargetClass()
{
    const Core::CCharString name = [] {
        Core::CCharString made;
        made.Attach(MakeUniqueClassName("CTabWidget_COSXTabWidgetTarget"));
        return made;
    }();
    if (Class existing = GetClass(name.GetString()))
        return existing;
    Class made = AllocateObjCClass(name.GetString(), GetClassName(CObject::GetRootClass()));
    AddTypedMethod(made, RegisterSelector("tabView:didSelectTabViewItem:"), &CTabWidget::DidSelectTabViewItem);
    AddPointerIvar(made, TabSelectionIvar, "^{TIArgCommand<int>=^^?}");
    RegisterObjCClass(made);
    return made;
}

void CTabWidget::DidSelectTabViewItem(id self, SEL, id tabView, id item)
{
    void* command = nullptr;
    GetInstanceVariable(self, TabSelectionIvar, &command);
    CTabView* view = Platform::Controls::AsInstance<CTabView>(tabView);
    if (command != nullptr && view != nullptr)
        static_cast<Core::TIArgCommand<int>*>(command)->Execute(
            view->IndexOfTabViewItem(Platform::Controls::AsInstance<CTabViewItem>(item)));
}

CTabWidget::CTabWidget()
    : m_Delegate(CreateInstance(GetTargetClass())), m_SelectionCommand(this, &CTabWidget::OnTabSelected)
{
    // The pointer travels through an untyped variable, so it is stored as exactly the base type
    // that DidSelectTabViewItem casts it back to.
    if (m_Delegate != nullptr)
        SetInstanceVariable(m_Delegate, TabSelectionIvar,
                            static_cast<Core::TIArgCommand<int>*>(&m_SelectionCommand));
    SetSize(Core::C2DSize(200, 200));
    SetCanBecomeKeyView(true);
}

CTabWidget::~CTabWidget()
{
    // A tab view does not own its delegate, so the link is cut before the delegate is released. A
    // view that lives on would otherwise message a freed object.
    if (CTabView* view = TabViewOf(GetNativeHandle()))
        view->SetDelegate(nullptr);
    Release(m_Delegate);
}

bool CTabWidget::Open(IWidget& parent)
{
    const bool opened =
        CreateNativeView(ToNativeObject(parent.GetNativeHandle()), CTabView::GetClass(), "CTabWidget");
    if (CTabView* view = TabViewOf(GetNativeHandle()))
    {
        view->SetDelegate(m_Delegate);
        view->SelectTabViewItemAtIndex(m_SelectedPage);
    }
    return opened;
}

void CTabWidget::AddTab(IWidget& page, const char* label)
{
    CTabView* view = TabViewOf(GetNativeHandle());
    if (view == nullptr)
        return;
    CTabViewItem* item = CTabViewItem::Create(nullptr);
    item->SetLabel(label);
    if (!page.IsOpen())
        if (auto* creatable = dynamic_cast<IChildCreate*>(&page))
            creatable->Create(static_cast<IWidget&>(*this));
    Platform::Views::CView* pageView = AsNSView(ToNativeObject(page.GetNativeHandle()));
    if (pageView != nullptr)
    {
        // The superview may hold the last reference to the page's view. The extra one keeps it
        // alive until the tab item has taken it.
        Retain(pageView);
        pageView->RemoveFromSuperview();
        item->SetView(pageView);
        Release(pageView);
    }
    view->AddTabViewItem(item);
    if (view->GetNumberOfTabViewItems() == 1)
        view->SelectTabViewItem(item);
    page.SetPosition(Core::C2DPoint(0, 0));
    Release(item);
}

void CTabWidget::SelectTab(int index)
{
    // Stored even without a view: SelectTab(2) on a closed widget makes GetSelectedTab return 2.
    m_SelectedPage = index;
    // A tab view selects only pages it has: another index stays a wish.
    if (CTabView* view = TabViewOf(GetNativeHandle()))
        view->SelectTabViewItemAtIndex(index);
}

int CTabWidget::GetSelectedTab() const
{
    CTabView* view = TabViewOf(GetNativeHandle());
    if (view != nullptr && view->GetSelectedTabViewItem() != nullptr)
        m_SelectedPage = view->IndexOfTabViewItem(view->GetSelectedTabViewItem());
    return m_SelectedPage;
}

void CTabWidget::RemoveAllTabs()
{
    CTabView* view = TabViewOf(GetNativeHandle());
    if (view == nullptr)
        return;
    // Without a delegate the removals report no selections, so m_SelectedPage keeps its value. The
    // loop takes out index 0 each time because the remaining pages move down.
    view->SetDelegate(nullptr);
    while (view->GetNumberOfTabViewItems() > 0)
        view->RemoveTabViewItem(view->GetTabViewItemAtIndex(0));
    view->SetDelegate(m_Delegate);
}

} // namespace Orvex::GUI::Widgets
