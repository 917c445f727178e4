#pragma once

#include "Common/Orvex/SkinEngine/Wiring/LoadedWiring.h"
#include "Common/Orvex/SkinEngine/Wiring/RandomWiring.h"
#include "Common/Orvex/SkinEngine/Wiring/WiringValues.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Orvex::SkinEngine::WiringReference {

/// What a wiring whose targets several links write may do otherwise than the
/// plain rule: a formula or a multiple link that one change reaches twice
/// answers once, after the change's other steps, so where another link
/// writes the same target, it writes last, directly or through the links its
/// write runs through. There the target holds what that
/// writer writes from the current values, and what the target feeds follows
/// its one writer from the current values. And a restore keeps the saved
/// value of a parameter or a text several links write, where resuming the
/// links first to last would move it: what the person saved wins, and what
/// it feeds follows it. Every other value is the plain rule's.
/// Thread: the test's. Ownership: the wiring is borrowed and must outlive
/// this.
class CLastWriterResidual
{
public:
    explicit CLastWriterResidual(const RandomWiring::SWiring& wiring);

    /// Of the objects `differing` from the plain rule in `loaded`, those the
    /// last writer does not explain, judged by `loaded`'s current values;
    /// right after a restore, `saved` holds the values the state saved, by
    /// identifier, else null.
    std::vector<std::string> Unexplained(const std::vector<std::string>& differing, CLoadedWiring& loaded,
                                         const std::map<std::string, SObjectValue>* saved) const;

private:
    /// A link writing an object, or a driver writing a property.
    struct SWrite
    {
        int writer = 0;
        /// -1 for the link itself.
        int driver = -1;
    };

    bool MayWriteLast(const SWrite& write) const;
    bool WroteLast(const std::string& id, CLoadedWiring& loaded) const;
    bool FollowsItsWriter(const std::string& id, CLoadedWiring& loaded) const;
    /// What `write` writes into `id` from `loaded`'s current values, or
    /// nothing when that depends on more than them (difference mode).
    std::optional<SObjectValue> Written(const SWrite& write, const std::string& id, CLoadedWiring& loaded) const;
    /// What the formula `object` reads as from `loaded`'s current values.
    SObjectValue Evaluated(int object, CLoadedWiring& loaded) const;
    /// `write`'s link as it stands in `loaded`, reading from it and writing
    /// only objects of its own.
    RandomWiring::SWiring Probe(const SWrite& write, CLoadedWiring& loaded) const;
    /// Everything `from` feeds, through formulas, links and links'
    /// properties, `from` included.
    std::set<std::string> Downstream(const std::set<std::string>& from) const;
    /// Whether a restore kept the saved value of `id`, which several links
    /// write.
    bool KeptSaved(const std::string& id, CLoadedWiring& loaded,
                   const std::map<std::string, SObjectValue>& saved) const;

    const RandomWiring::SWiring& m_Wiring;
    std::map<std::string, std::vector<SWrite>> m_Writes;
    /// What formulas and multiple links write, and what that feeds.
    std::set<std::string> m_AfterWaiting;
    /// Targets several links write, one of which may write last.
    std::set<std::string> m_Shared;
    /// What those feed.
    std::set<std::string> m_Downstream;
    /// Parameters and texts several links write, and what they feed.
    std::set<std::string> m_SeveralWriters;
    std::set<std::string> m_SeveralWritersDownstream;
};

} // namespace Orvex::SkinEngine::WiringReference
