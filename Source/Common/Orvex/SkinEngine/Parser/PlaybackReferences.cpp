/*
 * Runs attribute values through a chain of expansions: the stages in order, then the playback's
 * own references. `ToStages` and `After` build longer chains by copying the stage list; the
 * attribute sets themselves stay shared.
 */
#include "Orvex/SkinEngine/Parser/PlaybackReferences.h"

#include "Orvex/SkinEngine/Parser/ReferenceExpansion.h"

#include <utility>

namespace Orvex::SkinEngine {

CPlaybackReferences::CPlaybackReferences(CSet own) : m_Own(std::move(own))
{
}

CPlaybackReferences::CPlaybackReferences(std::vector<SStage> stages, CSet own)
    : m_Stages(std::move(stages)), m_Own(std::move(own))
{
}

bool CPlaybackReferences::Expand(const Containers::CNamedAttributes& source,
                                 Containers::CNamedAttributes& target) const
{
    const Containers::CNamedAttributes* current = &source;
    for (const SStage& stage : m_Stages)
    {
        // Expanding on past a refused value could multiply its length once
        // per stage.
        std::size_t longest = ExpandReferencesInto(*current, *stage.references, target);
        if (stage.variables != nullptr)
            longest = ExpandReferencesInto(target, *stage.variables, target);
        if (longest > stage.maxLength)
            return false;
        // The first stage reads `source`, later ones rewrite `target` in place. With two stages
        // the values go source to target, target to target, and then through `m_Own`.
        current = &target;
    }
    ExpandReferencesInto(*current, *m_Own, target);
    return true;
}

std::vector<CPlaybackReferences::SStage> CPlaybackReferences::ToStages(CSet variables, std::size_t maxLength) const
{
    std::vector<SStage> stages = m_Stages;
    // The playback's own references become those of the new last stage, because they were applied
    // after the earlier stages.
    stages.push_back(SStage{m_Own, std::move(variables), maxLength});
    return stages;
}

CPlaybackReferences CPlaybackReferences::After(const std::vector<SStage>& earlier) const
{
    std::vector<SStage> stages = earlier;
    stages.insert(stages.end(), m_Stages.begin(), m_Stages.end());
    return CPlaybackReferences(std::move(stages), m_Own);
}

} // namespace Orvex::SkinEngine
