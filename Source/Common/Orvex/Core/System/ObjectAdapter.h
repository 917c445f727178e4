#pragma once

namespace Orvex::GUI {

/// A wrapper around a foreign native view. The adapter enters itself in the
/// process-wide `Orvex::System::CLockedObjectList` when it wraps a view and takes
/// itself out when it is detached or destroyed, so that adapters still alive when
/// the module unloads are detached and freed together.
///
/// The widget framework implements it, and the name is the widget framework's;
/// it is declared here, beside the list that detaches and deletes adapters,
/// since the core stands below the widget framework and may not include it.
/// Thread: GUI. Real-time safe: no.
class IObjectAdapter
{
public:
    /// Gives the native view back its own behaviour and forgets it; the adapter
    /// holds no native object afterwards.
    virtual void Detach() = 0;
    virtual ~IObjectAdapter() = default;
};

} // namespace Orvex::GUI
