#pragma once

#include "Orvex/Core/MessageLog.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/SkinEngine/Model/SkinCollection.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Parser/ParsedTemplate.h"
#include "Orvex/SkinEngine/Parser/SkinParser.h"

#include <memory>
#include <vector>

namespace Orvex::SkinEngine {

/// Builds the items of a model collection: each item gets a skin model of its
/// own, child of the given model, into which the recorded body of the
/// COLLECTION or FOREACH is played as a MODEL section by a fresh parser
/// starting from the recording parser's folder and file. The item's objects
/// join the given model's dictionary, and leave it with the item.
///
/// Collections nest and their counts come from files, so the items one
/// collection may build, its nested collections' items included, are bounded
/// by a budget shared down the nesting (`MaxItems` items alive at once): a
/// count that needs more is refused whole, before any item is built, and an
/// error is logged once. An item whose parse would start past the parser's
/// nesting bound (`CSkinParser::MaxNesting`: a collection in an item's body,
/// or in a file it includes, nests one parse deeper) is not built either. The
/// bound met before or within an item is reported into the model's log, once
/// for the parse that recorded the outermost collection and all the items
/// built under it.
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
    static constexpr int MaxItems = 1024;

    /// The items a collection and the collections of its items may still
    /// build, and whether running out was reported.
    struct SItemBudget
    {
        int left = MaxItems;
        bool reported = false;

        /// Whether `count` more items fit; false, with an error logged into
        /// `log` the first time, when they do not.
        bool Has(int count, Core::IMessageLog* log);
        /// Takes a place for one more item; false as `Has` when none is left.
        bool Take(Core::IMessageLog* log);
        /// Whether an item's `parser` stands within the nesting bound and
        /// has not met it; false, with the bound reported into `log` unless
        /// it was already (`CSkinParser::ReportNestingBound`), when it does
        /// not or has.
        static bool IsNestable(CSkinParser& parser, Core::IMessageLog* log);
    };

    /// `itemBudget`: the items left to the outermost collection; null starts
    /// a budget of `MaxItems`.
    CSkinModelCollectionItemFactory(CSkinModel& model, std::unique_ptr<IParsedTemplate> body,
                                    const CSkinParser::CPublicState& parserState,
                                    std::shared_ptr<SItemBudget> itemBudget);

    bool CanBuild(int count) override;
    /// The places left in the budget.
    int GetRoom() const override { return m_ItemBudget->left; }
    std::unique_ptr<ISkinCollectionItem> CreateItem(const Containers::IConstNamedAttributes& variables) override;
    /// Posts the destruction to the model's thread invoker; without one the
    /// item is kept until the factory goes.
    void Discard(std::unique_ptr<ISkinCollectionItem> item) override;

private:
    CSkinModel& m_Model;
    std::unique_ptr<IParsedTemplate> m_Body;
    Serialization::CMemDataObject m_ParserState;
    std::shared_ptr<CSkinParser::SNestingReport> m_NestingReport;
    std::shared_ptr<SItemBudget> m_ItemBudget;
    std::vector<std::unique_ptr<ISkinCollectionItem>> m_Discarded;
};

} // namespace Orvex::SkinEngine
