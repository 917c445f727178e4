/*
 * Turns the COLLECTION and FOREACH elements of a skin into item factories instead of building
 * their bodies on the spot. The opening callbacks pass the attributes to the model factory; the
 * closing ones stop the parser's recording, wrap the recorded body in a factory and hand that to
 * the collection waiting in the model factory. Both closing callbacks run through one helper and
 * differ in the pair of model factory methods they give it. An element therefore has to be opened
 * before it is closed, as the close works on the recording and the pending collection.
 */
#include "Orvex/SkinEngine/UI/SkinElementCreators.h"
#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/Parser/SkinParser.h"
#include "Orvex/SkinEngine/UI/SkinUICollectionItemFactory.h"
#include "Orvex/SkinEngine/UI/WidgetBudget.h"

#include <memory>
#include <utility>

namespace Orvex::SkinEngine {

namespace {

using CAttributes = Containers::IConstNamedAttributes;

/// Hands the model factory's pending collection (`isPending`) the factory
/// of its recorded body through `handOver`, and lists that factory with the
/// handler.
bool CloseCollectionOf(CSkinUIElementsHandler& handler, bool (CSkinModelFactory::*isPending)() const,
                       bool (CSkinModelFactory::*handOver)(std::unique_ptr<ISkinCollectionItemFactory>))
{
    CSkinModelFactory& modelFactory = handler.GetModelFactory();
    // Made before the pending test, so the parser's recording is ended even when no collection is
    // waiting.
    std::unique_ptr<CSkinUICollectionItemFactory> factory = handler.MakeItemFactory();
    // An empty body builds nothing, but the collection stops waiting.
    if (factory == nullptr)
        return (modelFactory.*handOver)(nullptr);
    // Both the test and the raw pointer have to be taken before the hand-over: the move below
    // empties `factory`, and the question is whether the collection was waiting until now.
    CSkinUICollectionItemFactory* listed = (modelFactory.*isPending)() ? factory.get() : nullptr;
    const bool result = (modelFactory.*handOver)(std::move(factory));
    // `listed` owns nothing; it relies on the model factory keeping the object it was just given.
    // The earlier pending test decides the listing, not `result`.
    if (listed != nullptr)
        handler.AddCollection(*listed);
    return result;
}

} // namespace

std::vector<CSkinElementCreator> CollectionElementCreators()
{
    using H = CSkinUIElementsHandler;
    // Each entry pairs an opening with a closing callback, because the body is dealt with when the
    // element closes.
    return {CSkinElementCreator::Recording(
                "COLLECTION", &H::OpenCollection, &H::CloseCollection,
                {AttributeNames({"count", "exposed", "id", "item_name", "max_count", "min_count", "persistent"})}),
            CSkinElementCreator::Recording("FOREACH", &H::OpenForeach, &H::CloseForEach,
                                           {AttributeNames({"collection_id", "id", "item_name"})})};
}

std::unique_ptr<CSkinUICollectionItemFactory> CSkinUIElementsHandler::MakeItemFactory()
{
    // Ownership of the body moves from the parser to this function and then into the factory. A
    // null body is how an empty element shows, and it gives a null factory that CloseCollectionOf
    // passes on.
    std::unique_ptr<IParsedTemplate> body = m_Parser->StopRecording(nullptr);
    if (body == nullptr)
        return nullptr;
    // Nested items hang from the outermost skin data: theirs goes with the
    // item that made them.
    ISkinUI& itemsParent = m_ParentSkinUI != nullptr ? *m_ParentSkinUI : *m_SkinUI;
    // The handler state and the parser's public state are read as the element closes, after
    // StopRecording has run, so moving that call would change the moment they describe.
    auto factory = std::make_unique<CSkinUICollectionItemFactory>(itemsParent, std::move(body), m_Resources,
                                                                  CaptureHandlerState(), m_Parser->GetPublicState(),
                                                                  m_ModelFactory->GetItemBudget(), m_WidgetBudget);
    // Set before the factory is returned, so it is in place when CloseCollectionOf hands the
    // factory over.
    factory->SetOpenList(m_TargetOpenList);
    return factory;
}

bool CSkinUIElementsHandler::OpenCollection(const CAttributes& attributes)
{
    return GetModelFactory().OpenCollection(attributes);
}

bool CSkinUIElementsHandler::OpenForeach(const CAttributes& attributes)
{
    return GetModelFactory().OpenForEach(attributes);
}

// The test and the setter must name the same kind of collection. The FOREACH pair has the same
// pointer types, so a mixed pair would compile and list the factory by the wrong test.
bool CSkinUIElementsHandler::CloseCollection()
{
    return CloseCollectionOf(*this, &CSkinModelFactory::IsCollectionPending,
                             &CSkinModelFactory::SetCollectionItemFactory);
}

bool CSkinUIElementsHandler::CloseForEach()
{
    return CloseCollectionOf(*this, &CSkinModelFactory::IsForEachPending, &CSkinModelFactory::SetForEachItemFactory);
}

} // namespace Orvex::SkinEngine
