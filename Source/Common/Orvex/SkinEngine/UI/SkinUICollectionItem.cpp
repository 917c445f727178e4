#include "Orvex/SkinEngine/UI/SkinUICollectionItem.h"

#include "Orvex/SkinEngine/Model/ModelImport.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/UI/SkinUI.h"

namespace Orvex::SkinEngine {

CSkinUICollectionItem::CSkinUICollectionItem(ISkinUI& enclosing,
                                             std::shared_ptr<CSkinModelCollectionItemFactory::SItemBudget> budget)
    : m_Enclosing(&enclosing), m_Budget(std::move(budget)),
      m_SkinData(enclosing.GetModel().GetTimerProvider(), enclosing.GetModel().GetThreadInvoker(), nullptr)
{
    m_SkinData.GetModel().SetDisposalInvoker(enclosing.GetModel().GetDisposalInvoker());
    enclosing.GetModel().AddItemModel(m_SkinData.GetModel());
    m_Enclosing->AddCapture(&m_SkinData);
}

CSkinUICollectionItem::~CSkinUICollectionItem()
{
    Disconnect();
    ++m_Budget->left;
    if (m_WidgetBudget != nullptr)
        m_WidgetBudget->GiveBack(m_WidgetPlaces);
}

void CSkinUICollectionItem::HoldWidgetPlaces(std::shared_ptr<CWidgetBudget> budget, int count)
{
    m_WidgetBudget = std::move(budget);
    m_WidgetPlaces = count;
}

void CSkinUICollectionItem::Disconnect()
{
    if (m_Enclosing != nullptr)
    {
        m_Enclosing->RemoveCapture(&m_SkinData);
        // An item of an item leaves with the item that made it and again
        // when it is destroyed later, by which time an item built anew in
        // its place may hold its identifiers.
        RemoveJoinedObjects(m_Enclosing->GetModel(), m_SkinData.GetModel());
        m_Enclosing->GetModel().RemoveItemModel(m_SkinData.GetModel());
    }
    m_SkinData.Disconnect();
}

void CSkinUICollectionItem::Retire()
{
    Disconnect();
    m_Enclosing = nullptr;
}

} // namespace Orvex::SkinEngine
