#pragma once

#include "Orvex/Core/Containers/NamedAttributes.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Orvex::SkinEngine {

/// What the attribute values of a played element are expanded against.
///
/// A recording played into a parser that records again (a collection inside
/// a collection's item) is not recorded a second time: the parser takes the
/// recorded elements over as they are, with the expansion they would have
/// gone through on the way, as a stage. A stage is what that parser did to
/// each element: the playback's references, then the parser's variables,
/// then its check of the values' lengths. The values are expanded through the
/// stages, oldest first, then against the references of the playback itself.
/// Thread: the parsing thread. Real-time safe: no (allocates).
/// Ownership: the sets are shared, read-only, by every playback and recording
/// that uses them.
class CPlaybackReferences
{
public:
    using CSet = std::shared_ptr<const Containers::CNamedAttributes>;

    struct SStage
    {
        CSet references;
        /// Null: the parser had none.
        CSet variables;
        /// The longest value the parser accepted, in characters.
        std::size_t maxLength;
    };

    /// Playback against `own` alone.
    explicit CPlaybackReferences(CSet own);
    CPlaybackReferences(std::vector<SStage> stages, CSet own);

    /// Sets into `target` the values of `source` expanded through every
    /// stage, then against the playback's own references. False (`target`
    /// then unspecified) when a stage made a value longer than it accepts:
    /// the parser of that stage refused the element.
    bool Expand(const Containers::CNamedAttributes& source, Containers::CNamedAttributes& target) const;

    /// These references closed by a stage of a parser holding `variables`
    /// (null: none) and accepting values of `maxLength` characters: what an
    /// element played now goes through before it would be recorded.
    std::vector<SStage> ToStages(CSet variables, std::size_t maxLength) const;

    /// `earlier` (the stages of a recording taken over) before these.
    CPlaybackReferences After(const std::vector<SStage>& earlier) const;

private:
    std::vector<SStage> m_Stages;
    CSet m_Own;
};

} // namespace Orvex::SkinEngine
