/*
 * Turns COLLECTION and FOREACH elements, and the elements listing persistent and exposed
 * identifiers, into state of the model being built. Opening a collection starts recording its body
 * in the parser and leaves the new object pending; closing it stops the recording, wraps the body
 * in an item factory and hands that to the pending object. Open and close must therefore pair up,
 * even when the open step fails. Counts and FOREACH sources are queued here rather than applied,
 * so they take effect after the item factory has arrived.
 */
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"

#include "Orvex/Core/CharStringTokenizer.h"
#include "Orvex/Core/Containers/NamedAttributesReaders.h"
#include "Orvex/Core/Utilities/DestroyAdapter.h"
#include "Orvex/SkinEngine/Model/SkinModelCollectionItemFactory.h"

#include <climits>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {

// Recording starts before the id is checked, so the close that follows a failed open still has a
// recording to stop; with nothing pending, the factory made there is dropped. A missing id fails,
// while an empty one makes an anonymous collection.
bool CSkinModelFactory::OpenCollection(const CAttributes& attributes)
{
    m_HasCollections = true;
    m_Parser->StartRecording(nullptr);
    const char* id = attributes.GetValue("id");
    if (id == nullptr)
    {
        Log(Core::IMessageLog::Error, {"Cannot create collection, id field is empty."});
        return false;
    }
    auto* collection = new CSkinCollection(id);
    ListItemCollection(*collection);
    m_PendingCollection = collection;
    m_PendingForEach = nullptr;
    if (const char* itemName = attributes.GetValue("item_name"))
        collection->SetItemName(itemName);
    // An anonymous collection cannot be entered by name but still needs an owner, so the adapter
    // hands it to the model.
    if (*id != '\0')
        m_Model->AddCollection(id, static_cast<DataModel::ICollection*>(collection), true);
    else
        m_Model->TakeOwnership(new CoreUtilities::TDestroyAdapter<CSkinCollection>(collection));

    const int min = Containers::GetIntAttribute(attributes, "min_count", 0);
    const int max = Containers::GetIntAttribute(attributes, "max_count", INT_MAX);
    collection->SetCountRange(min, max);
    const int count = ClampCollectionCount(Containers::GetIntAttribute(attributes, "count", 0), min, max);
    // An anonymous collection publishes its count as ".count" too.
    const bool result = AddCountParam(id, *collection, min, max, count);
    ReadFlags(attributes, id);
    // The count has to wait: the item factory comes only with the end of the element. Without
    // count attributes the range is 0 to INT_MAX and the requested count is 0.
    m_CollectionCountCommands.emplace_back(new Core::TArgCommandWrapper<Core::TArgCommand<CSkinCollection, int>>(
        collection, &CSkinCollection::SetCount, count));
    return result;
}

// Here collection_id is the required attribute. Without an id, or with an empty one, the
// collection is neither named in the model nor given a count parameter.
bool CSkinModelFactory::OpenForEach(const CAttributes& attributes)
{
    m_HasCollections = true;
    m_Parser->StartRecording(nullptr);
    const char* sources = attributes.GetValue("collection_id");
    if (sources == nullptr)
    {
        Log(Core::IMessageLog::Error, {"Cannot create \"foreach\" collection, collection_id field is empty."});
        return false;
    }
    const char* id = attributes.GetValue("id");
    auto* collection = new CForEachSkinCollection(id);
    ListItemCollection(*collection);
    m_PendingForEach = collection;
    m_PendingCollection = nullptr;
    if (const char* itemName = attributes.GetValue("item_name"))
        collection->SetItemName(itemName);
    bool result = true;
    if (id != nullptr && *id != '\0')
    {
        m_Model->AddCollection(id, static_cast<DataModel::IConstCollection*>(collection), true);
        result = AddCountParam(id, *collection);
    }
    else
        m_Model->AddDisconnect(collection, true);

    Core::CCharString list(sources);
    Core::CCharStringTokenizer tokens(list, ';');
    std::vector<std::string> names;
    // For collection_id "a;b" this queues two commands, a before b. They look the names up when
    // the model closes, so a source may be defined further down.
    for (tokens.First(); !tokens.IsEnd(); tokens.Next())
    {
        names.emplace_back(tokens.GetToken().GetString());
        m_PreLinkCommands.emplace_back(
            new TConnectByRefWithIdCommand<CForEachSkinCollection, DataModel::IConstCollection>(
                GetDictionary(), collection, &CForEachSkinCollection::AddSourceCollection, names.back().c_str()));
    }
    // The source is dropped by name, not by object. The lambda holds a plain pointer, so the
    // collection must live as long as the watch can call it.
    WatchRemovals(std::move(names), [collection](const char* removed, Runtime::IDynamicObject&) {
        collection->RemoveSourceCollection(removed);
    });
    return result;
}

void CSkinModelFactory::ListItemCollection(CSkinCollectionBase& collection)
{
    if (m_ItemCollections != nullptr)
        m_ItemCollections->push_back(&collection);
}

bool CSkinModelFactory::CloseCollection()
{
    return SetCollectionItemFactory(NewItemFactory());
}

bool CSkinModelFactory::CloseForEach()
{
    return SetForEachItemFactory(NewItemFactory());
}

std::unique_ptr<ISkinCollectionItemFactory> CSkinModelFactory::NewItemFactory()
{
    std::unique_ptr<IParsedTemplate> body = m_Parser->StopRecording(nullptr);
    if (body == nullptr)
        return nullptr;
    // Items are built against the parent model when there is one, so those of a nested collection
    // use the same dictionary as this factory does.
    return std::make_unique<CSkinModelCollectionItemFactory>(m_ParentModel != nullptr ? *m_ParentModel : *m_Model,
                                                             std::move(body), m_Parser->GetPublicState(),
                                                             m_ItemBudget);
}

bool CSkinModelFactory::SetCollectionItemFactory(std::unique_ptr<ISkinCollectionItemFactory> factory)
{
    // Clearing the pending pointer first means each collection gets at most one factory through
    // this path.
    CSkinCollection* pending = m_PendingCollection;
    m_PendingCollection = nullptr;
    if (pending != nullptr && factory != nullptr)
        pending->SetItemFactory(std::move(factory));
    return true;
}

bool CSkinModelFactory::SetForEachItemFactory(std::unique_ptr<ISkinCollectionItemFactory> factory)
{
    CForEachSkinCollection* pending = m_PendingForEach;
    m_PendingForEach = nullptr;
    if (pending != nullptr && factory != nullptr)
        pending->SetItemFactory(std::move(factory));
    return true;
}

bool CSkinModelFactory::OpenPersistentObjects(const CAttributes& attributes)
{
    // A param_ids attribute that is present but empty still wins: object_ids is read only when
    // param_ids is missing.
    const char* ids = attributes.GetValue("param_ids");
    if (ids == nullptr)
        ids = attributes.GetValue("object_ids");
    if (ids != nullptr && *ids != '\0')
        AppendId(m_PersistentIds, ids);
    return true;
}

bool CSkinModelFactory::OpenExposedObjects(const CAttributes& attributes)
{
    const char* ids = attributes.GetValue("object_ids");
    if (ids != nullptr && *ids != '\0')
        AppendId(m_ExposedIds, ids);
    return true;
}

} // namespace Orvex::SkinEngine
