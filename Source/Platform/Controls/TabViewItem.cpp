/*
 * Stores what one tab page needs and manages the references to its identifier and view. The back
 * pointer to the tab view is not retained, so the destructor leaves it alone.
 */
#include "Platform/Controls/TabViewItem.h"

#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/Views/View.h"

namespace Platform::Controls {

using namespace Objects;

Class CTabViewItem::GetClass()
{
    static const Class cls = CDesktopClassFactory::Create<CTabViewItem>(CObject::GetRootClass(), "NSTabViewItem");
    return cls;
}

CTabViewItem* CTabViewItem::Create(id identifier)
{
    auto* item = static_cast<CTabViewItem*>(CreateInstance(GetClass()));
    item->InitWithIdentifier(identifier);
    return item;
}

void CTabViewItem::InitWithIdentifier(id identifier)
{
    // Retained before the old one is released, so that passing the same object again cannot
    // destroy it in between; SetView keeps the same order.
    Retain(identifier);
    Release(m_Identifier);
    m_Identifier = identifier;
}

CTabViewItem::~CTabViewItem()
{
    Release(m_Identifier);
    Release(m_View);
}

void CTabViewItem::SetView(Views::CView* view)
{
    Retain(view);
    Release(m_View);
    m_View = view;
}

} // namespace Platform::Controls
