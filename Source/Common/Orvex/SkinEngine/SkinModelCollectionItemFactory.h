#pragma once

#include "Orvex/Serialization/MemDataObject.h"
#include "Orvex/SkinEngine/ParsedTemplate.h"
#include "Orvex/SkinEngine/SkinCollection.h"
#include "Orvex/SkinEngine/SkinModel.h"
#include "Orvex/SkinEngine/SkinParser.h"

#include <memory>

namespace Orvex::SkinEngine {

/// Builds the items of a model collection: each item gets a skin model of its
/// own, child of the given model, into which the recorded body of the
/// COLLECTION or FOREACH is played as a MODEL section by a fresh parser
/// starting from the recording parser's folder and file. The item's objects
/// join the given model's dictionary, and leave it with the item.
///
/// An item is built like a parse: with the XML library initialised and the
/// thread in the "C" locale, whenever it happens (a count written later, a
/// restored state).
/// Thread: the model's. Real-time safe: no.
/// Ownership: the body is the factory's; the model is borrowed and must
/// outlive the factory and its items.
class CSkinModelCollectionItemFactory : public ISkinCollectionItemFactory
{
public:
    CSkinModelCollectionItemFactory(CSkinModel& model, std::unique_ptr<IParsedTemplate> body,
                                    const CSkinParser::CPublicState& parserState);

    std::unique_ptr<ISkinCollectionItem> CreateItem(const Containers::IConstNamedAttributes& variables) override;

private:
    CSkinModel& m_Model;
    std::unique_ptr<IParsedTemplate> m_Body;
    Serialization::CMemDataObject m_ParserState;
};

} // namespace Orvex::SkinEngine
