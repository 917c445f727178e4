/*
 * Watches a dictionary for the removal of named entries and passes each one to an unbind callback.
 * If rebind commands were given, a removal also notes the identifier in m_LetGo, and the added
 * listener stays attached while that list is not empty. A returning identifier then runs its own
 * commands or, when the watch rebinds as a whole, every command once all rebind identifiers
 * resolve again.
 */
#include "Orvex/SkinEngine/Model/RemovalWatch.h"

#include <algorithm>
#include <utility>

namespace Orvex::SkinEngine {

CRemovalWatch::CRemovalWatch(ISkinDynamicObjectsDictionary& dictionary, std::vector<std::string> ids, CUnbind unbind)
    : m_Dictionary(&dictionary), m_Ids(std::move(ids)), m_Unbind(std::move(unbind))
{
    m_Dictionary->GetRemovedEventProvider().AddListener(m_Listener);
}

void CRemovalWatch::RebindWith(const char* id, std::unique_ptr<Core::TIReturnCommand<bool>> connect)
{
    m_Rebinds.push_back({id, std::move(connect)});
}

void CRemovalWatch::Disconnect()
{
    // A null dictionary marks a watch already disconnected, so the destructor may call this again
    // without effect.
    if (m_Dictionary != nullptr)
    {
        m_Dictionary->GetRemovedEventProvider().RemoveListener(&m_Listener);
        if (!m_LetGo.empty())
            m_Dictionary->GetAddedEventProvider().RemoveListener(&m_AddedListener);
    }
    m_Dictionary = nullptr;
    m_LetGo.clear();
}

bool CRemovalWatch::IsWatched(const char* id) const
{
    return std::find(m_Ids.begin(), m_Ids.end(), id) != m_Ids.end();
}

bool CRemovalWatch::AreAllPresent() const
{
    return std::all_of(m_Rebinds.begin(), m_Rebinds.end(),
                       [this](const SRebind& rebind) { return m_Dictionary->Get(rebind.id.c_str()) != nullptr; });
}

void CRemovalWatch::OnRemoved(ISkinDynamicObjectsDictionary::Entry& entry)
{
    if (entry.object == nullptr || entry.id == nullptr || !IsWatched(entry.id))
        return;
    // Only an object that let go listens for entries coming in, so that
    // building a model of many objects and links costs no more.
    if (!m_Rebinds.empty() && std::find(m_LetGo.begin(), m_LetGo.end(), entry.id) == m_LetGo.end())
    {
        if (m_LetGo.empty())
            m_Dictionary->GetAddedEventProvider().AddListener(m_AddedListener);
        m_LetGo.emplace_back(entry.id);
    }
    m_Unbind(entry.id, *entry.object);
}

void CRemovalWatch::OnAdded(ISkinDynamicObjectsDictionary::Entry& entry)
{
    if (entry.id == nullptr)
        return;
    const auto letGo = std::find(m_LetGo.begin(), m_LetGo.end(), entry.id);
    if (letGo == m_LetGo.end())
        return;
    // Leaving m_LetGo untouched lets a later entry try again: if a and b both left, the return of
    // a stops here, and the return of b runs the commands of both.
    if (m_Whole && !AreAllPresent())
        return;
    const std::string id = entry.id;
    if (m_Whole)
        m_LetGo.clear();
    else
        m_LetGo.erase(letGo);
    if (m_LetGo.empty())
        m_Dictionary->GetAddedEventProvider().RemoveListener(&m_AddedListener);
    // What a connection sets may take away the item that holds this watch:
    // the walk stops when the watch went.
    std::vector<Core::TIReturnCommand<bool>*> connects;
    for (const SRebind& rebind : m_Rebinds)
    {
        if (m_Whole || rebind.id == id)
            connects.push_back(rebind.connect.get());
    }
    // The commands belong to m_Rebinds and die with the watch, so both this weak pointer and the
    // list of commands are locals that can still be read after a command has destroyed it.
    const std::weak_ptr<char> alive = m_Alive;
    for (Core::TIReturnCommand<bool>* connect : connects)
    {
        if (alive.expired())
            return;
        connect->Execute();
    }
}

} // namespace Orvex::SkinEngine
