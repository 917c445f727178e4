#include "Orvex/SkinEngine/Model/SkinModelCollectionItemFactory.h"

#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/SkinEngine/Model/DiscardItemCommand.h"
#include "Orvex/SkinEngine/Model/ModelImport.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/Parser/LogMessage.h"

#include <vector>

namespace Orvex::SkinEngine {

namespace {

/// An item's model, whose objects are also entered in the parent model's
/// dictionary: they are taken out of it when the item retires, so that
/// whatever was bound to them is told (the dictionary's removed event). The
/// items of the collections its body built joined the parent model too, not
/// this one: they retire with it, rather than when the item is destroyed
/// later, so that an item built again under the same identifier before then
/// finds their identifiers free. The item gives its place in the budget back
/// when it goes. Its links are the parent's to pause while a state is
/// restored, until it retires.
class CSkinModelCollectionItem : public ISkinCollectionItem
{
public:
    CSkinModelCollectionItem(CSkinModel& parent,
                             std::shared_ptr<CSkinModelCollectionItemFactory::SItemBudget> budget)
        : m_Parent(&parent), m_Budget(std::move(budget)),
          m_Model(parent.GetTimerProvider(), parent.GetThreadInvoker(),
                  parent.GetObjectsDictionary().GetMessageLog())
    {
        m_Model.SetDisposalInvoker(parent.GetDisposalInvoker());
        parent.AddItemModel(m_Model);
    }

    ~CSkinModelCollectionItem() override
    {
        Retire();
        ++m_Budget->left;
    }

    void Disconnect() override { m_Model.Clear(); }

    void Retire() override
    {
        if (m_Parent == nullptr)
            return;
        for (CSkinCollectionBase* collection : m_Collections)
            collection->RetireItems();
        // Only the parent's entries that are this item's objects: a refused
        // duplicate belongs to somebody else.
        RemoveJoinedObjects(*m_Parent, m_Model);
        m_Parent->RemoveItemModel(m_Model);
        m_Parent = nullptr;
        m_Model.Clear();
    }

    CSkinModel& GetModel() { return m_Model; }
    /// Where the parse of the item's body lists the collections it builds.
    std::vector<CSkinCollectionBase*>& GetCollections() { return m_Collections; }

private:
    CSkinModel* m_Parent;
    std::shared_ptr<CSkinModelCollectionItemFactory::SItemBudget> m_Budget;
    CSkinModel m_Model;
    /// Owned by the model.
    std::vector<CSkinCollectionBase*> m_Collections;
};

} // namespace

bool CSkinModelCollectionItemFactory::SItemBudget::Has(int count, Core::IMessageLog* log)
{
    if (count <= left)
        return true;
    if (!reported)
        LogMessage(log, Core::IMessageLog::Error, {"Too many collection items: no more are built."});
    reported = true;
    return false;
}

bool CSkinModelCollectionItemFactory::SItemBudget::Take(Core::IMessageLog* log)
{
    if (!Has(1, log))
        return false;
    --left;
    return true;
}

bool CSkinModelCollectionItemFactory::SItemBudget::IsNestable(CSkinParser& parser, Core::IMessageLog* log)
{
    if (parser.GetNesting() < CSkinParser::MaxNesting && !parser.HasMetNestingBound())
        return true;
    parser.ReportNestingBound(log);
    return false;
}

CSkinModelCollectionItemFactory::CSkinModelCollectionItemFactory(
    CSkinModel& model, std::unique_ptr<IParsedTemplate> body, const CSkinParser::CPublicState& parserState,
    std::shared_ptr<CSkinModelCollectionItemFactory::SItemBudget> itemBudget)
    : m_Model(model), m_Body(std::move(body)), m_NestingReport(parserState.GetNestingReport()),
      m_ItemBudget(itemBudget != nullptr ? std::move(itemBudget) : std::make_shared<SItemBudget>())
{
    parserState.Serialize(m_ParserState);
}

bool CSkinModelCollectionItemFactory::CanBuild(int count)
{
    return m_ItemBudget->Has(count, m_Model.GetObjectsDictionary().GetMessageLog());
}

std::unique_ptr<ISkinCollectionItem> CSkinModelCollectionItemFactory::CreateItem(
    const Containers::IConstNamedAttributes& variables)
{
    if (m_Body == nullptr)
        return nullptr;
    Core::IMessageLog* modelLog = m_Model.GetObjectsDictionary().GetMessageLog();
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    parser.GetPublicState().DeSerialize(m_ParserState);
    parser.JoinNestingReport(m_NestingReport);
    if (!SItemBudget::IsNestable(parser, modelLog) || !m_ItemBudget->Take(modelLog))
        return nullptr;
    auto item = std::make_unique<CSkinModelCollectionItem>(m_Model, m_ItemBudget);
    parser.BeginParse();
    {
        CSkinModelFactory factory(&log, &parser, &item->GetModel(), &m_Model);
        factory.SetItemBudget(m_ItemBudget);
        factory.SetItemCollections(&item->GetCollections());
        factory.OpenModel(Containers::CNamedAttributes());
        m_Body->Instantiate(variables, parser);
        factory.CloseModel();
    }
    // The item's own messages are dropped; the nesting bound, met anywhere
    // down the item, is reported once, where the parse stood.
    SItemBudget::IsNestable(parser, modelLog);
    parser.EndParse();
    return item;
}

void CSkinModelCollectionItemFactory::Discard(std::unique_ptr<ISkinCollectionItem> item)
{
    // An invoker that takes no more commands (its thread is ending) drops
    // the item at once.
    if (System::IThreadInvoker* invoker = m_Model.GetDisposalInvoker())
        invoker->Post(new CDiscardItemCommand(std::move(item)), true);
    else
        m_Discarded.push_back(std::move(item));
}

} // namespace Orvex::SkinEngine
