#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/SkinEngine/Model/DynamicObjectsDictionary.h"

#include <memory>
#include <vector>

namespace Orvex::SkinEngine {

/// The bindings of one skin data's widgets to model objects, each kept as the
/// command that binds the widget back to its placeholder. A widget lets go of
/// its object when the object leaves the model, that is when its identifier
/// is taken out of the dictionary it was found in (the object is still alive
/// then), and every widget lets go when the skin data goes: no widget reaches
/// an object after it was destroyed, wherever the object lived (an item of a
/// collection elsewhere in the skin, say). A widget that let go stays on its
/// placeholder until an object comes back under the same identifier (the
/// item is added again): it is then bound to that object, as at the start.
/// Each dictionary is watched by one listener per event that looks the
/// identifier up, so adding or removing an entry costs the widgets bound to
/// it, not all.
/// Thread: the GUI thread of the skin window. Real-time safe: no.
/// Ownership: the commands are handed over; the dictionaries are borrowed
/// until `Release`, which the skin data calls before they can go.
class CWidgetBindings
{
public:
    CWidgetBindings();
    CWidgetBindings(const CWidgetBindings&) = delete;
    CWidgetBindings& operator=(const CWidgetBindings&) = delete;
    /// Release.
    ~CWidgetBindings();

    /// `reset` runs when the entry `id` leaves `dictionary`, and at `Release`;
    /// `bind` (which looks `id` up again) when an entry `id` comes into
    /// `dictionary` after the widget let go.
    void Add(ISkinDynamicObjectsDictionary& dictionary, const char* id,
             std::unique_ptr<Core::TIReturnCommand<bool>> bind, std::unique_ptr<Core::ICommand> reset);
    /// `reset` runs at `Release` only.
    void Add(std::unique_ptr<Core::ICommand> reset);
    /// Binds every widget back to its placeholder, in the order they were
    /// added, then stops watching and forgets the bindings.
    void Release();

private:
    class CWatch;

    std::vector<std::unique_ptr<Core::ICommand>> m_Resets;
    std::vector<std::unique_ptr<Core::TIReturnCommand<bool>>> m_Binds;
    std::vector<std::unique_ptr<CWatch>> m_Watches;
};

} // namespace Orvex::SkinEngine
