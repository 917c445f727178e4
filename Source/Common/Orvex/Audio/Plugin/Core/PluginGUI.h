#pragma once

#include "Orvex/Audio/Plugin/Core/PluginGUIConnections.h"
#include "Orvex/Core/2DSize.h"
#include "Orvex/Core/CharString.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/Core/System/IdleListener.h"

#include <vector>

namespace Orvex::Audio::Plugin {

/// The editor object of a plug-in instance, as the plug-in core and the host
/// adapter see it. The core owns it for the whole life of the instance, hands
/// it the instance's connections, and stores its part of the plug-in state
/// ("GUI": the skin choice and the skin's model state); a read from an empty
/// data object gives the editor's defaults. The host adapter opens it in a
/// native view each time the host shows the plug-in's window and closes it
/// when the window goes; the object itself stays.
/// Thread: the GUI thread, except `Serialize` and `DeSerialize`, which the
/// core may call from the thread of its state request (the editor keeps them
/// apart from attaching, opening and closing). Real-time safe: no.
class IPluginGUI : public virtual System::IIdleListener, public virtual Serialization::ISerializable
{
public:
    /// A rectangle by its edges, in pixels of the parent view.
    struct SBounds
    {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    /// Detaches from the previous connections, then attaches to `connections`;
    /// null only detaches. Ownership: the connections stay the caller's and
    /// must outlive the attachment.
    virtual void SetGUIConnections(const IPluginGUIConnections* connections) = 0;
    /// Places the editor in `parentView` (a native view of the desktop layer):
    /// the first time after construction or `Close` it loads the skin; while
    /// open it only moves under the new parent. False for a null parent.
    virtual bool Open(void* parentView) = 0;
    /// Takes the editor out of its parent view; the next `Open` loads the skin again.
    virtual void Close() = 0;
    virtual void SetVisible(bool visible) = 0;
    /// Position and size of the editor in its parent view.
    virtual void SetBounds(const SBounds& bounds) = 0;
    virtual void Redraw() = 0;
    /// Width and height of the editor in pixels.
    virtual Core::C2DSize GetSize() const = 0;
    /// Ownership: the editor's; valid until the next call.
    virtual const char* GetInfoText() const = 0;
    /// The editor's own native view, null while closed.
    virtual void* GetNativeHandle() const = 0;
    /// Told on the GUI thread after the editor changed its size.
    virtual Core::IEventProvider* GetSizeChangedEventProvider() = 0;
    /// Told on the GUI thread after the editor's size or content changed.
    virtual Core::IEventProvider* GetChangeEventProvider() = 0;
    /// The opacity the editor asks of its window, 0 to 1.
    virtual float GetOpacity() const = 0;
    virtual Core::IEventProvider* GetOpacityChangedEventProvider() = 0;
    /// Reads the editor's part of a state restored whole, as `DeSerialize`
    /// does, and tells what the rest of the state passed over (`passedOver`,
    /// each named so that it cannot be taken for another part's: a
    /// parameter by its name, a list's place or count by the list's path)
    /// with what its own part passed over, in one alert, also when its own
    /// part cannot be read. By default only reads.
    /// Thread: as `DeSerialize`. Ownership: the names stay the caller's.
    virtual bool DeSerializeRestored(const Serialization::IReadDataStream& stream,
                                     const std::vector<Core::CCharString>& passedOver)
    {
        static_cast<void>(passedOver);
        return DeSerialize(stream);
    }
};

} // namespace Orvex::Audio::Plugin
