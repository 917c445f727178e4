/*
 * Sorts values that differ from the plain rule into explained and unexplained ones. The
 * constructor works on the wiring description alone: it lists who writes what and derives the ids
 * a late write can reach. Unexplained then checks differing ids against those sets and against
 * live values, rebuilding one link, driver or formula as a small wiring whose inputs come from the
 * loaded model. The sets are not refreshed later, so the borrowed wiring must not change while
 * this object is in use.
 */
#include "Common/Orvex/SkinEngine/Wiring/LastWriterResidual.h"

#include "Common/Orvex/SkinEngine/Wiring/PlainRuleWiring.h"

namespace Orvex::SkinEngine::WiringReference {

using RandomWiring::EProperty;
using RandomWiring::SDriver;
using RandomWiring::SObject;
using RandomWiring::SWiring;
using RandomWiring::SWriter;

// The order of steps matters: MayWriteLast reads m_AfterWaiting, so that set must be complete
// before m_Shared is filled, and the two downstream sets need the finished m_Shared and
// m_SeveralWriters.
CLastWriterResidual::CLastWriterResidual(const SWiring& wiring) : m_Wiring(wiring)
{
    for (std::size_t k = 0; k < wiring.writers.size(); ++k)
    {
        const SWriter& writer = wiring.writers[k];
        if (writer.removed)
            continue;
        for (const int target : writer.targets)
            m_Writes[wiring.objects[target].id].push_back({static_cast<int>(k), -1});
        for (std::size_t d = 0; d < writer.drivers.size(); ++d)
        {
            if (!writer.drivers[d].removed)
                m_Writes[writer.PropertyId(writer.drivers[d].property)].push_back(
                    {static_cast<int>(k), static_cast<int>(d)});
        }
    }
    // A formula or a multiple link that waits writes last, and so does every
    // link its write runs through.
    std::set<std::string> waiting;
    for (const SObject& object : wiring.objects)
    {
        if (!object.removed && object.IsFormula())
            waiting.insert(object.id);
    }
    for (const SWriter& writer : wiring.writers)
    {
        for (const int target : writer.targets)
        {
            if (!writer.removed && writer.Multiple())
                waiting.insert(wiring.objects[target].id);
        }
    }
    m_AfterWaiting = Downstream(waiting);
    // Counts writes, not distinct links: two drivers on one property of one link make two. A
    // target written by a single and a multiple link enters both sets; one written by two single
    // links whose first sources nothing waiting feeds enters m_SeveralWriters only.
    for (const auto& [id, writes] : m_Writes)
    {
        if (writes.size() < 2)
            continue;
        m_SeveralWriters.insert(id);
        for (const SWrite& write : writes)
        {
            if (MayWriteLast(write))
                m_Shared.insert(id);
        }
    }
    m_Downstream = Downstream(m_Shared);
    m_SeveralWritersDownstream = Downstream(m_SeveralWriters);
}

// A multiple link's own write waits, but its drivers are judged by the object they read from. For
// a link's own write the first source is looked up, so the sources must not be empty.
bool CLastWriterResidual::MayWriteLast(const SWrite& write) const
{
    const SWriter& writer = m_Wiring.writers[write.writer];
    const int from = write.driver >= 0 ? writer.drivers[write.driver].from : writer.sources.front();
    return (write.driver < 0 && writer.Multiple()) || m_AfterWaiting.count(m_Wiring.objects[from].id) != 0;
}

// Repeats passes until one adds nothing, since a later entry may feed an earlier one. Ids are only
// added, so loops in the wiring still end. From S, with a link S to X and a formula F reading X,
// the first pass adds X, the second F, and the third ends the search.
std::set<std::string> CLastWriterResidual::Downstream(const std::set<std::string>& from) const
{
    std::set<std::string> downstream = from;
    const auto reached = [&downstream, this](int object) {
        return downstream.count(m_Wiring.objects[object].id) != 0;
    };
    for (bool grew = true; grew;)
    {
        const std::size_t before = downstream.size();
        for (const SObject& object : m_Wiring.objects)
        {
            if (object.removed)
                continue;
            for (const int read : object.reads)
            {
                if (reached(read))
                    downstream.insert(object.id);
            }
        }
        for (const SWriter& writer : m_Wiring.writers)
        {
            if (writer.removed)
                continue;
            bool fed = false;
            for (const int source : writer.sources)
                fed = fed || reached(source);
            for (const EProperty property : SWiring::PublishedProperties(writer))
                fed = fed || downstream.count(writer.PropertyId(property)) != 0;
            for (const int target : writer.targets)
            {
                if (fed)
                    downstream.insert(m_Wiring.objects[target].id);
            }
            // This link's targets were already looked at in this pass; a property newly added here
            // makes the set grow, which forces another pass that reaches them.
            for (const SDriver& driver : writer.drivers)
            {
                if (!driver.removed && reached(driver.from))
                    downstream.insert(writer.PropertyId(driver.property));
            }
        }
        grew = downstream.size() != before;
    }
    return downstream;
}

std::vector<std::string> CLastWriterResidual::Unexplained(const std::vector<std::string>& differing,
                                                          CLoadedWiring& loaded,
                                                          const std::map<std::string, SObjectValue>* saved) const
{
    std::vector<std::string> unexplained;
    for (const std::string& id : differing)
    {
        // The set is tested first because WroteLast looks the id up with at(), which throws for an
        // id without writes.
        if (m_Shared.count(id) != 0 && WroteLast(id, loaded))
            continue;
        if (saved != nullptr && KeptSaved(id, loaded, *saved))
            continue;
        // The wider set counts only right after a restore, when a kept saved value can have moved
        // what hangs on it without a late writer.
        const bool fed =
            m_Downstream.count(id) != 0 || (saved != nullptr && m_SeveralWritersDownstream.count(id) != 0);
        if (fed && FollowsItsWriter(id, loaded))
            continue;
        unexplained.push_back(id);
    }
    return unexplained;
}

bool CLastWriterResidual::KeptSaved(const std::string& id, CLoadedWiring& loaded,
                                    const std::map<std::string, SObjectValue>& saved) const
{
    const auto kept = saved.find(id);
    const SObjectFaces faces = loaded.Find(id);
    // A curve never counts as kept, so it needs one of the other explanations.
    const bool restorable = faces.curve == nullptr;
    return m_SeveralWriters.count(id) != 0 && restorable && kept != saved.end() &&
           kept->second.SameAs(faces.Value());
}

bool CLastWriterResidual::WroteLast(const std::string& id, CLoadedWiring& loaded) const
{
    const SObjectValue value = loaded.Find(id).Value();
    for (const SWrite& write : m_Writes.at(id))
    {
        if (!MayWriteLast(write))
            continue;
        const std::optional<SObjectValue> written = Written(write, id, loaded);
        if (written.has_value() && written->SameAs(value))
            return true;
    }
    return false;
}

bool CLastWriterResidual::FollowsItsWriter(const std::string& id, CLoadedWiring& loaded) const
{
    const SObjectValue value = loaded.Find(id).Value();
    for (std::size_t k = 0; k < m_Wiring.objects.size(); ++k)
    {
        const SObject& object = m_Wiring.objects[k];
        // A formula is judged by its own evaluation alone; links writing the same id are not
        // consulted.
        if (!object.removed && object.id == id && object.IsFormula())
            return Evaluated(static_cast<int>(k), loaded).SameAs(value);
    }
    // Where several links write what such a target feeds, the one that
    // heard the target's last change wrote last, whichever it is.
    const auto writes = m_Writes.find(id);
    if (writes == m_Writes.end())
        return false;
    for (const SWrite& write : writes->second)
    {
        const std::optional<SObjectValue> written = Written(write, id, loaded);
        if (written.has_value() && written->SameAs(value))
            return true;
    }
    return false;
}

SWiring CLastWriterResidual::Probe(const SWrite& write, CLoadedWiring& loaded) const
{
    // Entries are marked removed rather than erased, so that the indices held by writes, targets,
    // sources and drivers stay valid in the copy.
    SWiring probe = m_Wiring;
    for (SObject& object : probe.objects)
        object.removed = true;
    for (SWriter& writer : probe.writers)
        writer.removed = true;
    SWriter& writer = probe.writers[write.writer];
    // The live property wins over the declared one: reverse declared true whose parameter now
    // reads 0 becomes false. Without such a parameter the declaration stands.
    const auto current = [&](EProperty property, bool declared) {
        const SObjectFaces published = loaded.Find(writer.PropertyId(property));
        return published.param != nullptr ? published.Value().number != 0.0f : declared;
    };
    writer.removed = false;
    writer.reverse = current(EProperty::Reverse, writer.reverse);
    writer.diff = current(EProperty::Mode, writer.diff);
    // What it writes, not whether it may now or which changes it hears.
    writer.disabled = false;
    writer.modify = false;
    writer.triggerMin.clear();
    writer.triggerMax.clear();
    // For the link's own write the driver is -1, which matches no index, so all drivers go; with
    // driver 1 only the second stays.
    for (std::size_t d = 0; d < writer.drivers.size(); ++d)
        writer.drivers[d].removed = static_cast<int>(d) != write.driver;
    for (const int target : writer.targets)
        probe.objects[target].removed = false;
    for (const int source : writer.sources)
    {
        probe.objects[source].removed = false;
        probe.objects[source].outside = true;
    }
    if (write.driver >= 0)
    {
        SObject& from = probe.objects[writer.drivers[write.driver].from];
        from.removed = false;
        from.outside = true;
    }
    return probe;
}

std::optional<SObjectValue> CLastWriterResidual::Written(const SWrite& write, const std::string& id,
                                                         CLoadedWiring& loaded) const
{
    const SWiring probe = Probe(write, loaded);
    // The mode is read from the probe because that holds the live setting. A driver's write is
    // worked out even in this mode.
    if (write.driver < 0 && probe.writers[write.writer].diff)
        return std::nullopt;
    const CPlainRuleWiring built(probe, [&loaded](const std::string& outside) { return loaded.Reach(outside); });
    // Callers take an empty result as no match, so a probe with a problem explains nothing.
    if (!built.Problem().empty())
        return std::nullopt;
    return built.Find(id).Value();
}

SObjectValue CLastWriterResidual::Evaluated(int object, CLoadedWiring& loaded) const
{
    SWiring probe = m_Wiring;
    for (SObject& each : probe.objects)
        each.removed = true;
    for (SWriter& writer : probe.writers)
        writer.removed = true;
    probe.objects[object].removed = false;
    // What the formula reads is marked outside, so a formula among its inputs enters with the
    // value it holds now instead of being evaluated again.
    for (const int read : m_Wiring.objects[object].reads)
    {
        probe.objects[read].removed = false;
        probe.objects[read].outside = true;
    }
    const CPlainRuleWiring built(probe, [&loaded](const std::string& outside) { return loaded.Reach(outside); });
    return built.Find(m_Wiring.objects[object].id).Value();
}

} // namespace Orvex::SkinEngine::WiringReference
