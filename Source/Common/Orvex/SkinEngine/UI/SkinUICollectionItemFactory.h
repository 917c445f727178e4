#pragma once

#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/SkinEngine/Model/SkinCollection.h"
#include "Orvex/SkinEngine/Model/SkinModelCollectionItemFactory.h"
#include "Orvex/SkinEngine/Parser/ParsedTemplate.h"
#include "Orvex/SkinEngine/Parser/SkinParser.h"
#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace Orvex::GUI {
class CResourcesManager;
}

namespace Orvex::SkinEngine {

class ISkinUI;
class ISkinWidgetOpenList;

/// Builds the items of a collection written among a skin's widgets: each
/// item replays the recorded body into a fresh parser and element handler of
/// its own, starting where the previous item ended (the first where the
/// element stood), so items follow each other in the enclosing cell.
///
/// While an open list is set (the enclosing skin is still being built) new
/// items queue their native widgets there, to be created with the skin's own;
/// afterwards each item creates its own. The enclosing cell is laid out once
/// per count change, at its end. The errors of the items built during one
/// change are shown in one report. Items count against the item budget of
/// the outermost collection, shared with the collections of their
/// fragments: past it no item is built and an error is reported once. Their
/// widget elements take their places in the widget budget of the skin the
/// collection is written in.
/// Thread: the GUI thread of the skin window. Real-time safe: no.
/// Ownership: the body is the factory's; the enclosing skin data, the
/// resources manager and the open list are borrowed; the skin data must
/// outlive the factory and its items.
class CSkinUICollectionItemFactory : public ISkinCollectionItemFactory
{
public:
    /// `itemBudget`: the items left to the outermost collection; null starts
    /// a budget of `CSkinModelCollectionItemFactory::MaxItems`.
    /// `widgetBudget`: that of the skin; null starts a budget of its own.
    CSkinUICollectionItemFactory(ISkinUI& enclosing, std::unique_ptr<IParsedTemplate> body,
                                 GUI::CResourcesManager* resources,
                                 const CSkinUIElementsHandler::CHandlerState& state,
                                 const CSkinParser::CPublicState& parserState,
                                 std::shared_ptr<CSkinModelCollectionItemFactory::SItemBudget> itemBudget,
                                 std::shared_ptr<CWidgetBudget> widgetBudget);
    CSkinUICollectionItemFactory(const CSkinUICollectionItemFactory&) = delete;
    CSkinUICollectionItemFactory& operator=(const CSkinUICollectionItemFactory&) = delete;
    /// Destroys the discarded items not yet destroyed.
    ~CSkinUICollectionItemFactory() override;

    /// Null: items create their own widgets.
    void SetOpenList(ISkinWidgetOpenList* openList) { m_OpenList = openList; }

    /// Refusals are shown at once outside a change, else at its end.
    bool CanBuild(int count) override;
    /// The places left in the budget.
    int GetRoom() const override { return m_ItemBudget->left; }
    /// Item i (i: the items built and not discarded so far) starts where item
    /// i - 1 ended.
    std::unique_ptr<ISkinCollectionItem> CreateItem(const Containers::IConstNamedAttributes& variables) override;
    /// The newest item: its queued widgets are dropped unrun and the next
    /// item starts where it started. It is destroyed at the end of the
    /// change, on the model's thread invoker when there is one, so that a
    /// link of the item writing its own collection's count finishes first.
    void Discard(std::unique_ptr<ISkinCollectionItem> item) override;
    /// Switches the automatic layout of the enclosing cell off.
    void BeginChange() override;
    /// Gives the cell its automatic layout back, destroys the items
    /// discarded and shows the errors of the items built, if any.
    void EndChange() override;

private:
    void DestroyDiscarded();
    void ShowReport();

    ISkinUI& m_Enclosing;
    std::unique_ptr<IParsedTemplate> m_Body;
    GUI::CResourcesManager* m_Resources;
    Serialization::CMemDataObject m_ParserState;
    std::shared_ptr<CSkinParser::SNestingReport> m_NestingReport;
    ISkinWidgetOpenList* m_OpenList = nullptr;
    std::shared_ptr<CSkinModelCollectionItemFactory::SItemBudget> m_ItemBudget;
    std::shared_ptr<CWidgetBudget> m_WidgetBudget;
    /// Entry i: where item i starts; one more than the items.
    std::vector<CSkinUIElementsHandler::CHandlerState> m_States;
    std::vector<std::unique_ptr<ISkinCollectionItem>> m_Discarded;
    /// The messages of the items built since the change began, each text
    /// once: items of one body tend to report the same.
    CoreUtilities::CMemMessageLog m_Report;
    std::unordered_set<std::string> m_Reported;
    bool m_SavedAutoLayout = false;
    int m_ChangeDepth = 0;
};

} // namespace Orvex::SkinEngine
