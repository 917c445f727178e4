/*
 * Replays a recorded template body once per collection item and lets items be taken back newest
 * first. A chain of handler states links them: each replay starts from the last state and appends
 * the one it ends with, and a discard drops that last one. Changes can nest; the outermost pair
 * suspends the cell's automatic layout, and its end disposes of discarded items and shows the
 * gathered errors. Outside a change both happen at once.
 */
#include "Orvex/SkinEngine/UI/SkinUICollectionItemFactory.h"

#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/System/ThreadInvoker.h"
#include "Orvex/Layout/GroupLayoutCell.h"
#include "Orvex/SkinEngine/Model/DiscardItemCommand.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/Parser/SkinParsingReport.h"
#include "Orvex/SkinEngine/UI/SkinUI.h"
#include "Orvex/SkinEngine/UI/SkinUICollectionItem.h"
#include "Orvex/SkinEngine/UI/SkinWidgetOpenList.h"

namespace Orvex::SkinEngine {

CSkinUICollectionItemFactory::CSkinUICollectionItemFactory(
    ISkinUI& enclosing, std::unique_ptr<IParsedTemplate> body, GUI::CResourcesManager* resources,
    const CSkinUIElementsHandler::CHandlerState& state, const CSkinParser::CPublicState& parserState,
    std::shared_ptr<CSkinModelCollectionItemFactory::SItemBudget> itemBudget,
    std::shared_ptr<CWidgetBudget> widgetBudget)
    : m_Enclosing(enclosing), m_Body(std::move(body)), m_Resources(resources),
      m_NestingReport(parserState.GetNestingReport()),
      m_ItemBudget(itemBudget != nullptr ? std::move(itemBudget)
                                         : std::make_shared<CSkinModelCollectionItemFactory::SItemBudget>()),
      m_WidgetBudget(widgetBudget != nullptr ? std::move(widgetBudget) : std::make_shared<CWidgetBudget>()),
      m_States{state}
{
    // A serialized copy lets every item's parser start from the same state, whatever earlier
    // replays did to theirs.
    parserState.Serialize(m_ParserState);
}

CSkinUICollectionItemFactory::~CSkinUICollectionItemFactory()
{
    m_Discarded.clear();
}

std::unique_ptr<ISkinCollectionItem> CSkinUICollectionItemFactory::CreateItem(
    const Containers::IConstNamedAttributes& variables)
{
    if (m_Body == nullptr)
        return nullptr;
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    parser.GetPublicState().DeSerialize(m_ParserState);
    parser.JoinNestingReport(m_NestingReport);
    // The nesting test runs first, so a refusal there takes no place from the budget. Once a place
    // is taken, the item's destructor is what returns it.
    if (!CSkinModelCollectionItemFactory::SItemBudget::IsNestable(parser, &m_Report) ||
        !m_ItemBudget->Take(&m_Report))
    {
        if (m_ChangeDepth == 0)
            ShowReport();
        return nullptr;
    }
    auto item = std::make_unique<CSkinUICollectionItem>(m_Enclosing, m_ItemBudget);
    parser.BeginParse();
    {
        CSkinUIElementsHandler handler(&log, &parser, &item->GetSkinData(), m_Resources, &m_Enclosing);
        handler.GetModelFactory().SetItemBudget(m_ItemBudget);
        handler.SetWidgetBudget(m_WidgetBudget);
        handler.SetOpenList(m_OpenList);
        // With two items built, the list holds states 0, 1 and 2, and the third item starts from
        // state 2.
        handler.SetHandlerState(m_States.back());
        handler.SetAutoLayout(false);
        handler.OpenItemModel(Containers::CNamedAttributes());
        m_Body->Instantiate(variables, parser);
        handler.BuildWidgets();
        // The count is read after the widgets are built, and the item then holds those places
        // until its destruction.
        item->HoldWidgetPlaces(m_WidgetBudget, handler.GetWidgetsTaken());
        m_States.push_back(handler.GetHandlerState());
    }
    CSkinModelCollectionItemFactory::SItemBudget::IsNestable(parser, &m_Report);
    parser.EndParse();
    const CoreUtilities::CMemMessageLog::CMessages& messages = log.GetMessages();
    for (int i = 0; i < messages.GetCount(); ++i)
    {
        // Only the first message with a given text is copied, so ten items with the same error add
        // one line.
        if (m_Reported.emplace(messages[i].text.GetString()).second)
            m_Report.Log(messages[i].level, messages[i].text.GetString(), 0);
    }
    if (m_ChangeDepth == 0)
        ShowReport();
    return item;
}

bool CSkinUICollectionItemFactory::CanBuild(int count)
{
    if (m_ItemBudget->Has(count, &m_Report))
        return true;
    if (m_ChangeDepth == 0)
        ShowReport();
    return false;
}

void CSkinUICollectionItemFactory::Discard(std::unique_ptr<ISkinCollectionItem> item)
{
    // Entry 0 must stay: it is the start of the first item and the source of the enclosing cell.
    // With states 0, 1 and 2, a discard leaves 0 and 1.
    if (m_States.size() > 1)
        m_States.pop_back();
    // Queued opens are cancelled now because the item itself may be destroyed much later. The cast
    // requires an item made by this factory.
    if (m_OpenList != nullptr)
        static_cast<CSkinUICollectionItem&>(*item).GetSkinData().CancelPendingOpens(*m_OpenList);
    m_Discarded.push_back(std::move(item));
    if (m_ChangeDepth == 0)
        DestroyDiscarded();
}

void CSkinUICollectionItemFactory::BeginChange()
{
    Layout::IGroupLayoutCell* cell = m_States.front().cell;
    // Only the step from depth 0 to 1 saves the setting; a nested change would otherwise save the
    // value already switched off.
    if (m_ChangeDepth++ == 0 && cell != nullptr)
    {
        m_SavedAutoLayout = cell->GetAutoUpdate();
        cell->SetAutoUpdate(false);
    }
}

void CSkinUICollectionItemFactory::EndChange()
{
    // An unmatched end is ignored, and an inner one only lowers the depth.
    if (m_ChangeDepth == 0 || --m_ChangeDepth > 0)
        return;
    if (Layout::IGroupLayoutCell* cell = m_States.front().cell)
        cell->SetAutoUpdate(m_SavedAutoLayout);
    DestroyDiscarded();
    ShowReport();
}

void CSkinUICollectionItemFactory::DestroyDiscarded()
{
    System::IThreadInvoker* invoker = m_Enclosing.GetModel().GetDisposalInvoker();
    for (std::unique_ptr<ISkinCollectionItem>& item : m_Discarded)
    {
        // An invoker that takes no more commands (its thread is ending)
        // drops the item at once.
        if (invoker != nullptr)
            invoker->Post(new CDiscardItemCommand(std::move(item)), true);
    }
    // Posted items have left null pointers behind; without an invoker, this destroys the items
    // here.
    m_Discarded.clear();
}

void CSkinUICollectionItemFactory::ShowReport()
{
    // Without an error, lesser messages are dropped unseen. Clearing the seen texts too lets the
    // next change report the same error again.
    if (m_Report.GetMessagesCount(Core::IMessageLog::Error) > 0)
        ShowSkinParsingReport(m_Report, nullptr, true, true);
    m_Report.Clear();
    m_Reported.clear();
}

} // namespace Orvex::SkinEngine
