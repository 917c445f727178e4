#include "Orvex/SkinEngine/UI/SkinElementFamilies.h"

#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Orvex/SkinEngine/UI/SkinUICollectionItemFactory.h"

#include <memory>
#include <utility>

namespace Orvex::SkinEngine::UI {

namespace {

/// Hands the model factory's pending collection (`isPending`) the factory
/// of its recorded body through `handOver`, and lists that factory with the
/// handler.
bool CloseCollectionOf(CSkinUIElementsHandler& handler, bool (CSkinModelFactory::*isPending)() const,
                       bool (CSkinModelFactory::*handOver)(std::unique_ptr<ISkinCollectionItemFactory>))
{
    CSkinModelFactory& modelFactory = handler.GetModelFactory();
    std::unique_ptr<CSkinUICollectionItemFactory> factory = handler.MakeItemFactory();
    // An empty body builds nothing, but the collection stops waiting.
    if (factory == nullptr)
        return (modelFactory.*handOver)(nullptr);
    CSkinUICollectionItemFactory* listed = (modelFactory.*isPending)() ? factory.get() : nullptr;
    const bool result = (modelFactory.*handOver)(std::move(factory));
    if (listed != nullptr)
        handler.AddCollection(*listed);
    return result;
}

} // namespace

bool OpenCollection(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    return handler.GetModelFactory().OpenCollection(attributes);
}

bool OpenForeach(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    return handler.GetModelFactory().OpenForEach(attributes);
}

bool CloseCollection(CSkinUIElementsHandler& handler)
{
    return CloseCollectionOf(handler, &CSkinModelFactory::IsCollectionPending,
                             &CSkinModelFactory::SetCollectionItemFactory);
}

bool CloseForEach(CSkinUIElementsHandler& handler)
{
    return CloseCollectionOf(handler, &CSkinModelFactory::IsForEachPending,
                             &CSkinModelFactory::SetForEachItemFactory);
}

} // namespace Orvex::SkinEngine::UI
