#include "Orvex/SkinEngine/UI/WidgetBindings.h"

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Utilities/CharStringHash.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Orvex::SkinEngine {

/// The identifiers bound in one dictionary, and the reset of each binding.
class CWidgetBindings::CWatch
{
public:
    explicit CWatch(ISkinDynamicObjectsDictionary& dictionary) : m_Dictionary(dictionary)
    {
        m_Dictionary.GetRemovedEventProvider().AddListener(m_Listener);
    }
    CWatch(const CWatch&) = delete;
    CWatch& operator=(const CWatch&) = delete;
    ~CWatch() { m_Dictionary.GetRemovedEventProvider().RemoveListener(&m_Listener); }

    bool Watches(const ISkinDynamicObjectsDictionary& dictionary) const { return &m_Dictionary == &dictionary; }
    void Add(const char* id, Core::ICommand& reset) { m_Resets.emplace(Core::CCharString(id), &reset); }

private:
    /// A widget that let go has nothing left to watch for. What a widget does
    /// when it is bound anew may end this skin data (a link on its value
    /// changes a count): the walk stops when the watch went.
    void OnRemoved(ISkinDynamicObjectsDictionary::Entry& entry)
    {
        if (entry.id == nullptr)
            return;
        const auto bound = m_Resets.equal_range(Core::CCharString(entry.id));
        std::vector<Core::ICommand*> resets;
        for (auto binding = bound.first; binding != bound.second; ++binding)
            resets.push_back(binding->second);
        m_Resets.erase(bound.first, bound.second);
        const std::weak_ptr<char> alive = m_Alive;
        for (Core::ICommand* reset : resets)
        {
            if (alive.expired())
                return;
            reset->Execute();
        }
    }

    ISkinDynamicObjectsDictionary& m_Dictionary;
    std::unordered_multimap<Core::CCharString, Core::ICommand*, CoreUtilities::CCharStringHash,
                            CoreUtilities::CCharStringEquals>
        m_Resets;
    Core::TArgCommand<CWatch, ISkinDynamicObjectsDictionary::Entry&> m_Listener{this, &CWatch::OnRemoved};
    /// Expires with the watch.
    std::shared_ptr<char> m_Alive = std::make_shared<char>();
};

CWidgetBindings::CWidgetBindings() = default;

CWidgetBindings::~CWidgetBindings()
{
    Release();
}

void CWidgetBindings::Add(ISkinDynamicObjectsDictionary& dictionary, const char* id,
                          std::unique_ptr<Core::ICommand> reset)
{
    CWatch* watch = nullptr;
    for (const auto& existing : m_Watches)
    {
        if (existing->Watches(dictionary))
            watch = existing.get();
    }
    if (watch == nullptr)
        watch = m_Watches.emplace_back(std::make_unique<CWatch>(dictionary)).get();
    watch->Add(id, *reset);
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
}

} // namespace Orvex::SkinEngine
