/*
 * Keeps the link commands and identifier lists of closed model sections until they can link
 * together. `Close` marks where a section's commands end in one shared list, and
 * `FailUnresolvedNow` then settles which of them may wait. `FailNamesDeclaredSinceClose` has to
 * run before `LinkAll`, so that a name does not link to something a later section declared.
 * `LinkAll` runs the commands in section order, building collections in between, and forgets the
 * sections.
 */
#include "Orvex/SkinEngine/Model/WaitingModelSections.h"

#include "Orvex/Core/CharStringTokenizer.h"
#include "Orvex/DataModel/PropagationStep.h"

#include <algorithm>
#include <iterator>

namespace Orvex::SkinEngine {

// The commands queued since the previous close become this section's, just by recording the
// present size as its end. The returned reference is into `m_Sections`, which `LinkAll` clears.
CWaitingModelSections::SSection& CWaitingModelSections::Close(
    const Core::CCharString& persistentIds, const Core::CCharString& exposedIds,
    std::vector<std::unique_ptr<Core::TIReturnCommand<bool>>> preLinkCommands,
    std::vector<std::unique_ptr<Core::ICommand>> collectionCountCommands)
{
    SSection& closing = m_Sections.emplace_back();
    closing.linkCommandsEnd = m_LinkCommands.size();
    closing.persistentIds.ids = persistentIds;
    closing.exposedIds.ids = exposedIds;
    closing.preLinkCommands = std::move(preLinkCommands);
    closing.collectionCountCommands = std::move(collectionCountCommands);
    return closing;
}

bool CWaitingModelSections::BuildCollections() const
{
    return std::any_of(m_Sections.begin(), m_Sections.end(),
                       [](const SSection& section) { return section.BuildsCollections(); });
}

// Sections lie back to back, so one starts where the one before it ends. With ends 4 and 9,
// section 1 covers commands 4 to 8.
std::size_t CWaitingModelSections::SectionStart(std::size_t section) const
{
    return section > 0 ? m_Sections[section - 1].linkCommandsEnd : 0;
}

// Works on the section closed last, so `Close` must come first. A command waits if it resolves, or
// if `mayBring` is set and its identifier is still absent. An identifier that is found but does
// not resolve fails now, as a later declaration would not help.
bool CWaitingModelSections::FailUnresolvedNow(ISkinDynamicObjectsDictionary& dictionary, bool mayBring)
{
    SSection& closing = m_Sections.back();
    bool result = true;
    const std::size_t start = SectionStart(m_Sections.size() - 1);
    std::size_t kept = start;
    for (std::size_t index = start; index < closing.linkCommandsEnd; ++index)
    {
        IDeferredConnection& command = *m_LinkCommands[index];
        const bool waits = command.Resolves() || (mayBring && dictionary.Get(command.GetId()) == nullptr);
        if (!waits)
        {
            result = command.Execute() && result;
            continue;
        }
        // Offsets count from the section's start and use the place after compaction. With start 4,
        // if command 4 resolves, 5 fails and 6 is absent, then 6 moves to place 5 and its offset
        // is 1.
        if (!command.Resolves())
            closing.absentAtClose.push_back(kept - start);
        m_LinkCommands[kept++] = std::move(m_LinkCommands[index]);
    }
    // Only the gap left by compaction goes; commands queued behind the section's old end while
    // others ran move down and stay.
    m_LinkCommands.erase(m_LinkCommands.begin() + static_cast<std::ptrdiff_t>(kept),
                         m_LinkCommands.begin() + static_cast<std::ptrdiff_t>(closing.linkCommandsEnd));
    closing.linkCommandsEnd = kept;
    const auto markMissing = [&dictionary, mayBring](SIdList& list) {
        Core::CCharStringTokenizer listed(list.ids, ';');
        // One flag for each listed name, in the tokenizer's order; the later pass relies on
        // walking the same list in the same way.
        for (listed.First(); !listed.IsEnd(); listed.Next())
            list.missingAtClose.push_back(dictionary.Get(listed.GetToken().GetString()) == nullptr);
        list.mayYetResolve = mayBring;
    };
    markMissing(closing.persistentIds);
    markMissing(closing.exposedIds);
    return result;
}

void CWaitingModelSections::FailNamesDeclaredSinceClose(ISkinDynamicObjectsDictionary& dictionary)
{
    // Nothing has linked since these sections closed: what their names find
    // now, a later section declared.
    for (std::size_t section = 0; section < m_Sections.size(); ++section)
    {
        SSection& waiting = m_Sections[section];
        const std::size_t start = SectionStart(section);
        for (const std::size_t offset : waiting.absentAtClose)
        {
            // The command is replaced in its slot rather than removed, so the offsets and section
            // ends stay valid.
            std::unique_ptr<IDeferredConnection>& command = m_LinkCommands[start + offset];
            if (dictionary.Get(command->GetId()) != nullptr)
                command = std::make_unique<CUnknownAtCloseConnection>(&dictionary, command->GetId());
        }
        waiting.absentAtClose.clear();
        const auto keepDeclaredSince = [&dictionary](SIdList& list) {
            if (!list.mayYetResolve)
                return;
            Core::CCharStringTokenizer listed(list.ids, ';');
            std::size_t place = 0;
            for (listed.First(); !listed.IsEnd(); listed.Next(), ++place)
            {
                // The flag changes its meaning here, from missing at close to missing then and
                // declared since. For "a;b;c" with only "a" known at close and "b" declared later,
                // false, true, true becomes false, true, false.
                if (list.missingAtClose[place])
                    list.missingAtClose[place] = dictionary.Get(listed.GetToken().GetString()) != nullptr;
            }
            // Keeps a second call from reading the changed flags as the original ones.
            list.mayYetResolve = false;
        };
        keepDeclaredSince(waiting.persistentIds);
        keepDeclaredSince(waiting.exposedIds);
    }
}

// Needs at least one closed section. With four sections of which only the third builds
// collections, sections 0 and 1 link, 2 builds, 3 gets its build call as the last, then 2 and 3
// link together. A failure lowers the result but does not stop the rest.
bool CWaitingModelSections::LinkAll(ILinker& linker)
{
    bool result = true;
    std::size_t linked = 0;
    for (std::size_t section = 0; section < m_Sections.size(); ++section)
    {
        // The last builds its collections, if any, as every close did.
        const bool builds = m_Sections[section].BuildsCollections();
        if (!builds && section + 1 < m_Sections.size())
            continue;
        // Its counts may read what the sections before it link.
        if (builds && section > linked)
        {
            result = LinkSections(linker, linked, section) && result;
            linked = section;
        }
        result = linker.BuildCollections(m_Sections[section]) && result;
    }
    // `linked` is the first section not linked yet, and the last section is never linked inside
    // the loop, so this range is not empty.
    result = LinkSections(linker, linked, m_Sections.size()) && result;
    // What the commands queued while they ran stays.
    m_LinkCommands.erase(m_LinkCommands.begin(),
                         m_LinkCommands.begin() + static_cast<std::ptrdiff_t>(m_Sections.back().linkCommandsEnd));
    m_Sections.clear();
    return result;
}

bool CWaitingModelSections::LinkSections(ILinker& linker, std::size_t first, std::size_t end)
{
    linker.JoinDeclarations();
    // A command may queue more (a collection's items): the sections' own
    // are taken before they run.
    const std::size_t commandsBegin = SectionStart(first);
    // Moving leaves empty slots in `m_LinkCommands` instead of shortening it, so the section ends
    // still fit for the next range; `LinkAll` erases the slots at the end.
    std::vector<std::unique_ptr<IDeferredConnection>> commands(
        std::make_move_iterator(m_LinkCommands.begin() + static_cast<std::ptrdiff_t>(commandsBegin)),
        std::make_move_iterator(m_LinkCommands.begin() +
                                static_cast<std::ptrdiff_t>(m_Sections[end - 1].linkCommandsEnd)));
    bool result = true;
    std::size_t from = 0;
    for (std::size_t section = first; section < end; ++section)
    {
        // Each section links as one action of its own, as it would have
        // at its own close; what they stop is told once, as one section's.
        const std::size_t to = m_Sections[section].linkCommandsEnd - commandsBegin;
        result = RunLinkCommands(commands, from, to) && result;
        from = to;
        linker.StoreObjectsInformation(m_Sections[section]);
    }
    linker.FinishLinking();
    return result;
}

bool CWaitingModelSections::RunLinkCommands(const std::vector<std::unique_ptr<IDeferredConnection>>& commands,
                                            std::size_t first, std::size_t end)
{
    // Lives until the return, so one hold spans all commands of the section.
    const DataModel::CPropagationHold hold;
    bool result = true;
    for (std::size_t index = first; index < end; ++index)
        result = commands[index]->Execute() && result;
    return result;
}

} // namespace Orvex::SkinEngine
