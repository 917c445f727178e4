/*
 * Turns a recorded template body into a factory that can build collection items later, with the
 * handler's and parser's state captured now, and cuts factories loose from the open list when the
 * handler lets go of them.
 */
#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Orvex/SkinEngine/Parser/SkinParser.h"
#include "Orvex/SkinEngine/UI/SkinUICollectionItemFactory.h"

namespace Orvex::SkinEngine {

std::unique_ptr<CSkinUICollectionItemFactory> CSkinUIElementsHandler::MakeItemFactory()
{
    std::unique_ptr<IParsedTemplate> body = m_Parser->StopRecording(nullptr);
    // No recording means no factory, so callers must test for null.
    if (body == nullptr)
        return nullptr;
    // Nested items hang from the outermost skin data: theirs goes with the
    // item that made them.
    ISkinUI& itemsParent = m_ParentSkinUI != nullptr ? *m_ParentSkinUI : *m_SkinUI;
    auto factory = std::make_unique<CSkinUICollectionItemFactory>(itemsParent, std::move(body), m_Resources,
                                                                  CaptureHandlerState(), m_Parser->GetPublicState(),
                                                                  m_ModelFactory.GetItemBudget(), m_WidgetBudget);
    factory->SetOpenList(m_TargetOpenList);
    return factory;
}

void CSkinUIElementsHandler::ReleaseCollections()
{
    // Clear each factory's list pointer first, because clear() drops the only references used here
    // to reach them.
    for (CSkinUICollectionItemFactory* factory : m_Collections)
        factory->SetOpenList(nullptr);
    m_Collections.clear();
}

} // namespace Orvex::SkinEngine
