#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Orvex/SkinEngine/Parser/SkinParser.h"
#include "Orvex/SkinEngine/UI/SkinUICollectionItemFactory.h"

namespace Orvex::SkinEngine {

bool CSkinUIElementsHandler::OpenCollection(const CAttributes& attributes)
{
    return m_ModelFactory.OpenCollection(attributes);
}

bool CSkinUIElementsHandler::OpenForeach(const CAttributes& attributes)
{
    return m_ModelFactory.OpenForEach(attributes);
}

bool CSkinUIElementsHandler::CloseCollection()
{
    return CloseCollectionOf(&CSkinModelFactory::IsCollectionPending, &CSkinModelFactory::SetCollectionItemFactory);
}

bool CSkinUIElementsHandler::CloseForEach()
{
    return CloseCollectionOf(&CSkinModelFactory::IsForEachPending, &CSkinModelFactory::SetForEachItemFactory);
}

bool CSkinUIElementsHandler::CloseCollectionOf(
    bool (CSkinModelFactory::*isPending)() const,
    bool (CSkinModelFactory::*handOver)(std::unique_ptr<ISkinCollectionItemFactory>))
{
    std::unique_ptr<IParsedTemplate> body = m_Parser->StopRecording(nullptr);
    // An empty body builds nothing, but the collection stops waiting.
    if (body == nullptr)
        return (m_ModelFactory.*handOver)(nullptr);
    // Nested items hang from the outermost skin data: theirs goes with the
    // item that made them.
    ISkinUI& itemsParent = m_ParentSkinUI != nullptr ? *m_ParentSkinUI : *m_SkinUI;
    auto factory = std::make_unique<CSkinUICollectionItemFactory>(itemsParent, std::move(body), m_Resources,
                                                                  CaptureHandlerState(), m_Parser->GetPublicState(),
                                                                  m_ModelFactory.GetItemBudget(), m_WidgetBudget);
    factory->SetOpenList(m_TargetOpenList);
    CSkinUICollectionItemFactory* listed = (m_ModelFactory.*isPending)() ? factory.get() : nullptr;
    const bool result = (m_ModelFactory.*handOver)(std::move(factory));
    if (listed != nullptr)
        m_Collections.push_back(listed);
    return result;
}

void CSkinUIElementsHandler::ReleaseCollections()
{
    for (CSkinUICollectionItemFactory* factory : m_Collections)
        factory->SetOpenList(nullptr);
    m_Collections.clear();
}

} // namespace Orvex::SkinEngine
