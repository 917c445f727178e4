/*
 * Records which identifiers the links and formulas of a model read and write, joins them into a
 * propagation graph and hands waiting objects their order. Order first tries to grow the graph it
 * already has by what is new and, where Grow fails, joins everything again from the declarations.
 * Identifiers that name nothing yet are kept until NoteAdded reports them. When a change would
 * take more steps than the caller's bound, Order tries a second graph in which some
 * order-sensitive links hear only ends.
 */
#include "Orvex/SkinEngine/Model/DeclaredPropagation.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

namespace Orvex::SkinEngine {

// The index returned stays valid because declarations are only appended; `placed`, `links`,
// `hearsEnds` and m_Named all use it.
CDeclaredPropagation::Declaration CDeclaredPropagation::AddLink(const std::vector<std::string>& from,
                                                                const DataModel::IDisconnectAndPause* link,
                                                                const std::vector<std::string>& to, bool bothWays,
                                                                DataModel::IPropagationOrder* waiting)
{
    m_Declarations.push_back(SDeclaration{from, link, to, bothWays, waiting, false, EOrderJudgement::Moves, {}});
    return m_Declarations.size() - 1;
}

// A null link is what marks a declaration as a formula in the other methods. The formula's own
// identifier is the single entry of `to`, so Join may call front() on it unchecked.
CDeclaredPropagation::Declaration CDeclaredPropagation::AddFormula(const std::vector<std::string>& names,
                                                                   const std::string& id,
                                                                   DataModel::IPropagationOrder& formula)
{
    m_Declarations.push_back(SDeclaration{names, nullptr, {id}, false, &formula, false, EOrderJudgement::Moves, {}});
    return m_Declarations.size() - 1;
}

// A declaration may be marked repeatedly: settings accumulate and the greatest judgement by
// enumerator order wins. The Moves stored by AddLink is a placeholder, so the first mark replaces
// it instead of being compared with it.
void CDeclaredPropagation::AddOrderSensitive(Declaration declaration, EOrderJudgement judgement,
                                             const std::vector<std::string>& settings)
{
    SDeclaration& declared = m_Declarations[declaration];
    declared.judgement = declared.orderSensitive ? std::max(declared.judgement, judgement) : judgement;
    declared.orderSensitive = true;
    declared.settings.insert(declared.settings.end(), settings.begin(), settings.end());
}

// Readers of one source form a chain: A, B and C joined in that order add the orderings A to B and
// B to C. A reader joined twice in a row adds no ordering to itself.
void CDeclaredPropagation::Read(SJoined& joined, const void* source, const void* reader)
{
    joined.graph.AddPath(source, reader, true);
    // An object tells its readers in the order they were joined, which
    // waiting objects keep.
    const void*& last = joined.lastReaders[source];
    if (last != nullptr && last != reader)
        joined.graph.AddOrdering(last, reader);
    last = reader;
}

void CDeclaredPropagation::Write(SJoined& joined, const void* link, const void* target,
                                 std::vector<const void*>& several)
{
    joined.graph.AddPath(link, target, false);
    // Testing for exactly 2 reports a target once, when its second writer joins; a third finds the
    // count at 3. The count lives in `joined`, so growth can still supply the second writer.
    if (++joined.writers[target] == 2)
    {
        joined.graph.AddWrittenBySeveral(target);
        several.push_back(target);
    }
}

// Starts after the declarations already placed, so an empty SJoined is filled from the beginning
// and a grown one continues. Each declaration pushes one entry to `placed` and one to `links`,
// null or not, which keeps both parallel to m_Declarations.
std::vector<const void*> CDeclaredPropagation::Join(SJoined& joined,
                                                    const Runtime::IDynamicObjectsDictionary& objects,
                                                    const std::vector<bool>& hearsEnds,
                                                    std::vector<SUnresolved>* unresolved) const
{
    DataModel::CPropagationGraph& graph = joined.graph;
    Declaration index = joined.placed.size();
    const auto join = [&](EPart part, const std::vector<std::string>& ids, auto&& add) {
        for (const std::string& id : ids)
        {
            if (const Runtime::IDynamicObject* object = objects.Get(id.c_str()))
            {
                ++joined.parts;
                add(object);
            }
            else if (unresolved != nullptr && part != EPart::None)
                unresolved->push_back({index, part, id});
        }
    };
    std::vector<const void*> several;
    for (; index < m_Declarations.size(); ++index)
    {
        const SDeclaration& declared = m_Declarations[index];
        if (declared.link == nullptr)
        {
            const Runtime::IDynamicObject* formula = objects.Get(declared.to.front().c_str());
            joined.placed.push_back(formula);
            joined.links.push_back(nullptr);
            // Without its object the formula has no node to read into, so its sources are not
            // looked up. The single Formula entry makes JoinResolved ask for a full join once the
            // object arrives.
            if (formula == nullptr)
            {
                if (unresolved != nullptr)
                    unresolved->push_back({index, EPart::Formula, declared.to.front()});
                continue;
            }
            join(EPart::From, declared.from, [&](const void* source) { Read(joined, source, formula); });
            graph.AddWaiting(formula, true);
            continue;
        }
        // Place hands an order to whatever is non-null here, so a link without a waiting object is
        // stored as null, though `links` still holds it.
        joined.placed.push_back(declared.waiting != nullptr ? declared.link : nullptr);
        joined.links.push_back(declared.link);
        join(EPart::From, declared.from, [&](const void* source) { Read(joined, source, declared.link); });
        graph.AddObject(declared.link);
        // A multiple link can wait for a change, but forwards a capture at
        // once: a gesture nests through it.
        if (declared.waiting != nullptr)
            graph.AddWaiting(declared.link, false);
        // A flag set in `hearsEnds` leaves the link unmarked in the graph; the size test lets
        // callers pass an empty vector to mark every order-sensitive link.
        if (declared.orderSensitive && !(index < hearsEnds.size() && hearsEnds[index]))
            graph.AddOrderSensitive(declared.link);
        // A change of a link's own parameter makes it write at once.
        join(EPart::Setting, declared.settings,
             [&](const void* setting) { graph.AddPath(setting, declared.link, false); });
        join(EPart::To, declared.to, [&](const void* target) { Write(joined, declared.link, target, several); });
        if (!declared.bothWays)
            continue;
        // The ways back of a connection: its parts were told unresolved once.
        join(EPart::None, declared.to, [&](const void* target) { Read(joined, target, declared.link); });
        join(EPart::None, declared.from, [&](const void* source) { Write(joined, declared.link, source, several); });
    }
    return several;
}

void CDeclaredPropagation::NoteAdded(const char* id)
{
    if (!m_Unresolved.empty() && m_Unresolved.count(id) != 0)
        m_Arrived.emplace_back(id);
}

void CDeclaredPropagation::KeepUnresolved(std::vector<SUnresolved>& unresolved)
{
    for (SUnresolved& each : unresolved)
    {
        // The number grows across calls and lets JoinResolved restore the order of discovery after
        // the map has grouped entries by identifier.
        each.sequence = m_UnresolvedFound++;
        m_Unresolved[each.id].push_back(std::move(each));
    }
    unresolved.clear();
}

// Adds newly resolved parts to m_Joined in place. False means a formula's own object arrived; by
// then entries have left m_Unresolved and some parts may be joined, so the caller has to join
// anew, as Order does.
bool CDeclaredPropagation::JoinResolved(const Runtime::IDynamicObjectsDictionary& objects,
                                        std::vector<const void*>& several)
{
    // Only what came into the dictionary since can have resolved: a skin
    // whose sections name many objects that never come costs nothing more.
    std::vector<SUnresolved> resolved;
    for (const std::string& id : m_Arrived)
    {
        const auto found = m_Unresolved.find(id);
        // An identifier listed twice finds its entry already erased the second time. An object
        // that came and left again keeps its entry, so another NoteAdded can bring it back.
        if (found == m_Unresolved.end() || objects.Get(id.c_str()) == nullptr)
            continue;
        std::move(found->second.begin(), found->second.end(), std::back_inserter(resolved));
        m_Unresolved.erase(found);
    }
    m_Arrived.clear();
    std::sort(resolved.begin(), resolved.end(),
              [](const SUnresolved& a, const SUnresolved& b) { return a.sequence < b.sequence; });
    for (const SUnresolved& each : resolved)
    {
        const Runtime::IDynamicObject* object = objects.Get(each.id.c_str());
        // A formula whose own object came late has no place yet.
        if (each.part == EPart::Formula)
            return false;
        const SDeclaration& declared = m_Declarations[each.declaration];
        ++m_Joined.parts;
        if (declared.link == nullptr)
        {
            // A formula's sources are noted as unresolved only after its object was found, so
            // `placed` is not null here.
            Read(m_Joined, object, m_Joined.placed[each.declaration]);
            continue;
        }
        switch (each.part)
        {
        case EPart::From:
            Read(m_Joined, object, declared.link);
            // Join notes each part of a two-way link once, under its forward direction, so both
            // directions have to be added here.
            if (declared.bothWays)
                Write(m_Joined, declared.link, object, several);
            break;
        case EPart::To:
            Write(m_Joined, declared.link, object, several);
            if (declared.bothWays)
                Read(m_Joined, object, declared.link);
            break;
        default:
            m_Joined.graph.AddPath(object, declared.link, false);
            break;
        }
    }
    return true;
}

// Returns the relaxed links reached from an object whose waiting differs between the two orders.
// Both must come from the same declarations and dictionary, since strict.at throws for an object
// the strict order lacks.
std::vector<CDeclaredPropagation::Declaration> CDeclaredPropagation::LinksReachedByChanges(
    const SJoined& relaxed, const std::vector<bool>& hearsEnds,
    const std::unordered_map<const void*, DataModel::SPropagationOrder>& strict,
    const std::unordered_map<const void*, DataModel::SPropagationOrder>& relaxedOrder) const
{
    std::vector<const void*> changed;
    for (const auto& [object, order] : relaxedOrder)
    {
        if (order.waitsWhenReachedAgain != strict.at(object).waitsWhenReachedAgain)
            changed.push_back(object);
    }
    std::vector<Declaration> relaxedLinks;
    std::vector<const void*> links;
    for (Declaration declaration = 0; declaration < hearsEnds.size(); ++declaration)
    {
        if (hearsEnds[declaration])
        {
            relaxedLinks.push_back(declaration);
            links.push_back(relaxed.links[declaration]);
        }
    }
    const std::vector<bool> reached = relaxed.graph.Reaches(changed, links);
    std::vector<Declaration> reachedLinks;
    for (std::size_t index = 0; index < relaxedLinks.size(); ++index)
    {
        if (reached[index])
            reachedLinks.push_back(relaxedLinks[index]);
    }
    return reachedLinks;
}

// `first` is the first declaration this pass joined, 0 for a full join. m_Joined must already be
// the graph `order` came from, and `order` must cover `several` and the newly placed objects, or
// at() throws.
void CDeclaredPropagation::Place(Declaration first, const std::vector<const void*>& several,
                                 const std::unordered_map<const void*, DataModel::SPropagationOrder>& order)
{
    for (const void* target : several)
        m_WrittenBySeveral[target] = order.at(target).rank;
    // Growing may rank earlier targets anew.
    if (first != 0)
    {
        for (const auto& [object, placed] : order)
        {
            const auto ranked = m_WrittenBySeveral.find(object);
            if (ranked != m_WrittenBySeveral.end())
                ranked->second = placed.rank;
        }
    }
    for (Declaration index = first; index < m_Declarations.size(); ++index)
    {
        if (m_Joined.placed[index] != nullptr)
            m_Declarations[index].waiting->SetPropagationOrder(order.at(m_Joined.placed[index]));
    }
}

// Extends m_Joined by late arrivals, then by new declarations, then orders it. After a failure
// m_Joined may be half extended, which is harmless only because Order replaces it; m_Reach changes
// on success alone.
bool CDeclaredPropagation::Grow(const Runtime::IDynamicObjectsDictionary& objects)
{
    const Declaration first = m_Joined.placed.size();
    if (first == 0)
        return false;
    // Identifiers that resolve now join what their declarations name first,
    // in the order declared.
    std::vector<const void*> several;
    if (!JoinResolved(objects, several))
        return false;
    std::vector<SUnresolved> unresolved;
    const std::vector<const void*> added = Join(m_Joined, objects, {}, &unresolved);
    KeepUnresolved(unresolved);
    several.insert(several.end(), added.begin(), added.end());
    std::unordered_map<const void*, DataModel::SPropagationOrder> order;
    DataModel::SPropagationReach reach;
    using EPastBound = DataModel::CPropagationGraph::EPastBound;
    // Once Order has found that a long change cannot be shortened, refusing growth past the bound
    // would bring on a full join with the same outcome, so the graph is told to keep it.
    if (!m_Joined.graph.Grow(reach, order, m_LongChangeStands ? EPastBound::Keep : EPastBound::Refuse))
        return false;
    m_Reach = reach;
    Place(first, several, order);
    return true;
}

DataModel::SPropagationReach CDeclaredPropagation::Order(const Runtime::IDynamicObjectsDictionary& objects,
                                                         int mostSteps)
{
    const long long partsBefore = m_Joined.parts + m_Joined.graph.Work();
    const bool grown = Grow(objects);
    // Charges the attempt to m_Work whether or not it succeeded.
    m_Work += m_Joined.parts + m_Joined.graph.Work() - partsBefore;
    if (grown)
        return m_Reach;
    m_Unresolved.clear();
    m_Arrived.clear();
    SJoined joined;
    std::vector<SUnresolved> unresolved;
    const std::vector<const void*> several = Join(joined, objects, {}, &unresolved);
    KeepUnresolved(unresolved);
    std::unordered_map<const void*, DataModel::SPropagationOrder> order;
    m_Reach = joined.graph.Settle(mostSteps, order);
    // A change that would run once a path through what feeds a link that
    // judges moves or has a trigger bound would stop at the bound with every
    // value after it lost; waiting instead keeps every value but those the
    // link would have seen in between. Only the links such a change reaches
    // give up what they would see.
    std::vector<bool> hearsEnds(m_Declarations.size(), false);
    std::vector<Declaration> judging;
    if (m_Reach.steps > mostSteps)
    {
        std::vector<const void*> links;
        for (Declaration declaration = 0; declaration < m_Declarations.size(); ++declaration)
        {
            const SDeclaration& declared = m_Declarations[declaration];
            // Formulas, whose entry in `links` is null, and links judged by Setting are no
            // candidates for hearing only ends.
            if (declared.orderSensitive && declared.judgement != EOrderJudgement::Setting &&
                joined.links[declaration] != nullptr)
            {
                judging.push_back(declaration);
                links.push_back(joined.links[declaration]);
            }
        }
        const std::vector<bool> reached = joined.graph.ReachedByLongChanges(links);
        for (std::size_t index = 0; index < judging.size(); ++index)
            hearsEnds[judging[index]] = reached[index];
    }
    const bool relaxedJoined = std::find(hearsEnds.begin(), hearsEnds.end(), true) != hearsEnds.end();
    bool strictKept = true;
    int relaxedSteps = 0;
    if (relaxedJoined)
    {
        SJoined relaxed;
        // No unresolved list is passed, as the first join noted them. The returned targets are
        // dropped because both joins add the same writes, so `several` still fits.
        Join(relaxed, objects, hearsEnds, nullptr);
        m_Work += relaxed.parts + static_cast<long long>(m_Declarations.size());
        const DataModel::SPropagationReach relaxedReach = relaxed.graph.Measure(mostSteps);
        relaxedSteps = relaxedReach.steps;
        // Any gain is enough, even one that stays over the bound: with a bound of 1000 and 5000
        // strict steps, 1200 relaxed steps are adopted, while 5000 relaxed steps keep the strict
        // graph.
        if (relaxedReach.steps < m_Reach.steps)
        {
            strictKept = false;
            std::unordered_map<const void*, DataModel::SPropagationOrder> relaxedOrder = relaxed.graph.Order();
            // Has to run before the moves below, since it reads both orders and the relaxed graph.
            for (const Declaration link : LinksReachedByChanges(relaxed, hearsEnds, order, relaxedOrder))
                m_HearingEnds.push_back(link);
            joined = std::move(relaxed);
            order = std::move(relaxedOrder);
            m_Reach = relaxedReach;
        }
    }
    // True where the strict graph was kept, is over the bound, and would stay over it with all
    // judging links hearing only ends. That last test may join another graph, so it is evaluated
    // last.
    m_LongChangeStands = strictKept && m_Reach.steps > mostSteps &&
                         PassesBoundHearingEnds(objects, mostSteps, judging, hearsEnds, relaxedJoined, relaxedSteps);
    m_Work += joined.parts + joined.graph.Work();
    m_Joined = std::move(joined);
    m_WrittenBySeveral.clear();
    Place(0, several, order);
    return m_Reach;
}

bool CDeclaredPropagation::PassesBoundHearingEnds(const Runtime::IDynamicObjectsDictionary& objects, int mostSteps,
                                                  const std::vector<Declaration>& judging,
                                                  const std::vector<bool>& hearsEnds, bool relaxedJoined,
                                                  int relaxedSteps)
{
    // Hearing only ends lets what feeds a link wait when reached again,
    // which can only shorten a change: with no link that judges, nothing
    // shortens it.
    if (judging.empty())
        return true;
    const bool allHearEnds = std::all_of(judging.begin(), judging.end(),
                                         [&hearsEnds](Declaration declaration) { return hearsEnds[declaration]; });
    // The relaxed graph was already the case asked about, so its measured steps are reused.
    // Otherwise a temporary graph is joined below with all the judging links relaxed.
    if (allHearEnds && relaxedJoined)
        return relaxedSteps > mostSteps;
    std::vector<bool> everyJudging(m_Declarations.size(), false);
    for (const Declaration declaration : judging)
        everyJudging[declaration] = true;
    SJoined least;
    Join(least, objects, everyJudging, nullptr);
    m_Work += least.parts + static_cast<long long>(m_Declarations.size());
    return least.graph.Measure(mostSteps).steps > mostSteps;
}

// Gives one flag per entry of `objects`, in the same order, from the graph of the last Order; with
// no target written by several, all are false without a search.
std::vector<bool> CDeclaredPropagation::ReachedFromSeveral(const std::vector<const void*>& objects) const
{
    std::vector<const void*> several;
    several.reserve(m_WrittenBySeveral.size());
    for (const auto& [target, rank] : m_WrittenBySeveral)
        several.push_back(target);
    if (several.empty())
        return std::vector<bool>(objects.size(), false);
    return m_Joined.graph.Reaches(several, objects);
}

// A link is named once in the life of this object: resize keeps the flags of earlier calls, while
// m_HearingEnds gathers over successive Orders and may repeat a link.
std::vector<CDeclaredPropagation::SLinkHearingEnds> CDeclaredPropagation::TakeLinksHearingEnds()
{
    m_Named.resize(m_Declarations.size(), false);
    std::vector<SLinkHearingEnds> links;
    for (const Declaration link : m_HearingEnds)
    {
        if (m_Named[link])
            continue;
        m_Named[link] = true;
        const SDeclaration& declared = m_Declarations[link];
        // Just the first identifier on either side is used: sources "volume" and "pan" with target
        // "gain" give "from volume to gain".
        links.push_back({"from " + (declared.from.empty() ? std::string() : declared.from.front()) + " to " +
                             (declared.to.empty() ? std::string() : declared.to.front()),
                         declared.judgement});
    }
    m_HearingEnds.clear();
    return links;
}

} // namespace Orvex::SkinEngine
