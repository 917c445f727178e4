#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Command.h"
#include "Orvex/SkinEngine/Model/ConnectCommand.h"
#include "Orvex/SkinEngine/Model/DynamicObjectsDictionary.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Orvex::SkinEngine {

/// The MODEL sections of one skin whose linking waits for the skin's close,
/// in the order they closed, with the connections they queued: what each
/// fails at its own close, and what each links at the skin's, in its place.
/// A section that builds collections has the sections before it linked
/// first, so that its counts read what they link; the rest link after the
/// last such section, each as an action of its own. The model factory builds
/// what the sections declare and does the joining, building and storing
/// these steps ask of it (`ILinker`).
/// Thread: the parsing thread. Real-time safe: no.
/// Ownership: owns the queued connections and each section's collection
/// commands; the dictionaries and linkers given are borrowed for the call.
class CWaitingModelSections
{
public:
    /// The identifiers a section makes persistent or exposes, ";" between
    /// them, and by place those that named nothing when it closed: they fail
    /// as they did there, whatever a later section declares.
    struct SIdList
    {
        Core::CCharString ids;
        std::vector<bool> missingAtClose;
        /// Whether `missingAtClose` marks every name absent at close, some
        /// of which linking may still bring: `FailNamesDeclaredSinceClose`
        /// keeps only those a later section declared.
        bool mayYetResolve = false;
    };

    /// A MODEL section closed whose linking waits.
    struct SSection
    {
        bool BuildsCollections() const { return !preLinkCommands.empty() || !collectionCountCommands.empty(); }

        /// Where its connections end in the queue.
        std::size_t linkCommandsEnd = 0;
        /// Its connections whose identifier named nothing at its close while
        /// linking may still bring it, by place from its first.
        std::vector<std::size_t> absentAtClose;
        SIdList persistentIds;
        SIdList exposedIds;
        std::vector<std::unique_ptr<Core::TIReturnCommand<bool>>> preLinkCommands;
        std::vector<std::unique_ptr<Core::ICommand>> collectionCountCommands;
    };

    /// What the sections ask of the model as they link.
    class ILinker
    {
    public:
        /// Before a run of sections links: joins every declaration so far.
        virtual void JoinDeclarations() = 0;
        /// Makes `section`'s collection items and counts.
        virtual bool BuildCollections(SSection& section) = 0;
        /// After `section`'s connections ran: applies its persistent and
        /// exposed identifiers.
        virtual void StoreObjectsInformation(const SSection& section) = 0;
        /// After a run of sections linked.
        virtual void FinishLinking() = 0;
        virtual ~ILinker() = default;
    };

    /// Queues a connection of the section open now. Ownership: taken.
    void Queue(IDeferredConnection* command) { m_LinkCommands.emplace_back(command); }

    /// The section open now closes, with what it queued since the last
    /// close and the identifiers and collection commands it hands over.
    SSection& Close(const Core::CCharString& persistentIds, const Core::CCharString& exposedIds,
                    std::vector<std::unique_ptr<Core::TIReturnCommand<bool>>> preLinkCommands,
                    std::vector<std::unique_ptr<Core::ICommand>> collectionCountCommands);

    /// Whether a section waiting builds collections.
    bool BuildCollections() const;

    /// Fails at once, as at its own close, what the section closed last
    /// names and nothing can bring (with `mayBring`, linking may bring any
    /// name `dictionary` lacks): runs those connections (each logs what it
    /// lacks) and marks the identifiers it would make persistent or expose
    /// that name nothing yet, which fail in their place among the rest when
    /// the section links. What linking may bring waits with the rest, noted
    /// as absent at close. False when a connection failed.
    bool FailUnresolvedNow(ISkinDynamicObjectsDictionary& dictionary, bool mayBring);

    /// Before the sections link: fails, in its place, each name that was
    /// absent when its section closed and that a later section has declared
    /// since, as the section's own close would have failed it. Names still
    /// absent are looked up in their place, after the sections before them
    /// linked.
    void FailNamesDeclaredSinceClose(ISkinDynamicObjectsDictionary& dictionary);

    /// Links every section waiting, in the order they closed, as their
    /// closes would have, and forgets them; the connections queued while
    /// they ran stay. False when one failed.
    bool LinkAll(ILinker& linker);

    /// Forgets the sections waiting and every connection queued, unrun.
    void Clear()
    {
        m_Sections.clear();
        m_LinkCommands.clear();
    }

    /// Forgets the connections queued that no section waiting holds, unrun.
    void ForgetUnclosed()
    {
        const std::size_t kept = m_Sections.empty() ? 0 : m_Sections.back().linkCommandsEnd;
        m_LinkCommands.erase(m_LinkCommands.begin() + static_cast<std::ptrdiff_t>(kept), m_LinkCommands.end());
    }

private:
    /// Where section `section`'s connections start in the queue.
    std::size_t SectionStart(std::size_t section) const;
    /// Links the sections from `first` up to `end`, each as an action of its
    /// own, after one join; their connections are taken from the queue.
    bool LinkSections(ILinker& linker, std::size_t first, std::size_t end);
    /// Runs `commands` from `first` up to `end` in the order queued, which is
    /// the order declared, under one hold: an object that may wait anywhere
    /// answers once, when all it reads is joined and holds its value, and
    /// every other answers as it is asked. False when one failed.
    static bool RunLinkCommands(const std::vector<std::unique_ptr<IDeferredConnection>>& commands, std::size_t first,
                                std::size_t end);

    std::vector<std::unique_ptr<IDeferredConnection>> m_LinkCommands;
    std::vector<SSection> m_Sections;
};

} // namespace Orvex::SkinEngine
