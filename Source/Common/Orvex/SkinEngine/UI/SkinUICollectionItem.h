#pragma once

#include "Orvex/SkinEngine/Model/SkinCollection.h"
#include "Orvex/SkinEngine/Model/SkinModelCollectionItemFactory.h"
#include "Orvex/SkinEngine/UI/GUISkinData.h"
#include "Orvex/SkinEngine/UI/WidgetBudget.h"

#include <memory>

namespace Orvex::SkinEngine {

class ISkinUI;

/// One item of a collection written among a skin's widgets: skin data of its
/// own (its widgets, cells and model objects), followed by the enclosing skin
/// data as a capture; its model objects are also entered in the enclosing
/// model, which pauses the item's links with its own while a state is
/// restored (`CSkinModel::AddItemModel`). The item gives its place in the
/// item budget of its outermost collection, and the places its widgets took
/// in the widget budget, back when it is destroyed.
/// Thread: the GUI thread of the skin window. Real-time safe: no.
/// Ownership: the item's skin data is the item's; the enclosing skin data is
/// borrowed and must outlive the item.
class CSkinUICollectionItem : public ISkinCollectionItem
{
public:
    /// Skin data running on the enclosing model's timers and invoker, with
    /// no log of its own.
    CSkinUICollectionItem(ISkinUI& enclosing, std::shared_ptr<CSkinModelCollectionItemFactory::SItemBudget> budget);
    CSkinUICollectionItem(const CSkinUICollectionItem&) = delete;
    CSkinUICollectionItem& operator=(const CSkinUICollectionItem&) = delete;
    /// Retires the item, then its skin data goes (widgets and cells).
    ~CSkinUICollectionItem() override;

    /// The enclosing skin data stops following the item's captures and its
    /// model forgets the item's objects (not those that took their
    /// identifiers since); the item's cells and light widgets
    /// leave the layout and its bound widgets go back to their placeholders.
    void Disconnect() override;
    /// Disconnect, and the item no longer touches the enclosing skin data,
    /// which may go before the retired item is destroyed.
    void Retire() override;

    /// The places the item's widget elements took from `budget`, given back
    /// when the item is destroyed.
    void HoldWidgetPlaces(std::shared_ptr<CWidgetBudget> budget, int count);

    CGUISkinData& GetSkinData() { return m_SkinData; }

private:
    /// Null once retired.
    ISkinUI* m_Enclosing;
    std::shared_ptr<CSkinModelCollectionItemFactory::SItemBudget> m_Budget;
    std::shared_ptr<CWidgetBudget> m_WidgetBudget;
    int m_WidgetPlaces = 0;
    CGUISkinData m_SkinData;
};

} // namespace Orvex::SkinEngine
