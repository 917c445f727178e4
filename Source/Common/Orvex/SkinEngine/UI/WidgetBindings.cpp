#include "Orvex/SkinEngine/UI/WidgetBindings.h"

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Utilities/CharStringHash.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Orvex::SkinEngine {

/// The identifiers bound in one dictionary, each binding's commands, and
/// which bindings let go.
class CWidgetBindings::CWatch
{
public:
    struct SBinding
    {
        Core::TIReturnCommand<bool>* bind;
        Core::ICommand* reset;
    };

    explicit CWatch(ISkinDynamicObjectsDictionary& dictionary) : m_Dictionary(dictionary)
    {
        m_Dictionary.GetRemovedEventProvider().AddListener(m_RemovedListener);
    }
    CWatch(const CWatch&) = delete;
    CWatch& operator=(const CWatch&) = delete;
    ~CWatch()
    {
        m_Dictionary.GetRemovedEventProvider().RemoveListener(&m_RemovedListener);
        if (!m_LetGo.empty())
            m_Dictionary.GetAddedEventProvider().RemoveListener(&m_AddedListener);
    }

    bool Watches(const ISkinDynamicObjectsDictionary& dictionary) const { return &m_Dictionary == &dictionary; }
    void Add(const char* id, SBinding binding) { m_Bound.emplace(Core::CCharString(id), binding); }

private:
    using CBindings = std::unordered_multimap<Core::CCharString, SBinding, CoreUtilities::CCharStringHash,
                                              CoreUtilities::CCharStringEquals>;

    void OnRemoved(ISkinDynamicObjectsDictionary::Entry& entry) { Move(entry, m_Bound, m_LetGo, false); }
    void OnAdded(ISkinDynamicObjectsDictionary::Entry& entry) { Move(entry, m_LetGo, m_Bound, true); }

    /// Moves the bindings of the entry's identifier from `from` to `to`, then
    /// binds or resets each. What a widget does when it is bound anew or let
    /// go may end this skin data (a link on its value changes a count): the
    /// walk stops when the watch went.
    void Move(const ISkinDynamicObjectsDictionary::Entry& entry, CBindings& from, CBindings& to, bool bind)
    {
        if (entry.id == nullptr)
            return;
        Core::CCharString id(entry.id);
        const bool listening = !m_LetGo.empty();
        const auto found = from.equal_range(id);
        std::vector<SBinding> moved;
        for (auto binding = found.first; binding != found.second; ++binding)
            moved.push_back(binding->second);
        from.erase(found.first, found.second);
        // Only a watch with widgets that let go listens for entries coming
        // in, so that building a skin of many objects costs no more.
        for (const SBinding& binding : moved)
            to.emplace(id, binding);
        if (listening != !m_LetGo.empty())
        {
            if (listening)
                m_Dictionary.GetAddedEventProvider().RemoveListener(&m_AddedListener);
            else
                m_Dictionary.GetAddedEventProvider().AddListener(m_AddedListener);
        }
        const std::weak_ptr<char> alive = m_Alive;
        for (const SBinding& binding : moved)
        {
            if (alive.expired())
                return;
            if (bind)
                binding.bind->Execute();
            else
                binding.reset->Execute();
        }
    }

    ISkinDynamicObjectsDictionary& m_Dictionary;
    CBindings m_Bound;
    CBindings m_LetGo;
    Core::TArgCommand<CWatch, ISkinDynamicObjectsDictionary::Entry&> m_RemovedListener{this, &CWatch::OnRemoved};
    Core::TArgCommand<CWatch, ISkinDynamicObjectsDictionary::Entry&> m_AddedListener{this, &CWatch::OnAdded};
    /// Expires with the watch.
    std::shared_ptr<char> m_Alive = std::make_shared<char>();
};

CWidgetBindings::CWidgetBindings() = default;

CWidgetBindings::~CWidgetBindings()
{
    Release();
}

void CWidgetBindings::Add(ISkinDynamicObjectsDictionary& dictionary, const char* id,
                          std::unique_ptr<Core::TIReturnCommand<bool>> bind, std::unique_ptr<Core::ICommand> reset)
{
    CWatch* watch = nullptr;
    for (const auto& existing : m_Watches)
    {
        if (existing->Watches(dictionary))
            watch = existing.get();
    }
    if (watch == nullptr)
        watch = m_Watches.emplace_back(std::make_unique<CWatch>(dictionary)).get();
    watch->Add(id, {bind.get(), reset.get()});
    m_Binds.push_back(std::move(bind));
    m_Resets.push_back(std::move(reset));
}

void CWidgetBindings::Add(std::unique_ptr<Core::ICommand> reset)
{
    m_Resets.push_back(std::move(reset));
}

void CWidgetBindings::Release()
{
    m_Watches.clear();
    for (const auto& reset : m_Resets)
        reset->Execute();
    m_Resets.clear();
    m_Binds.clear();
}

} // namespace Orvex::SkinEngine
