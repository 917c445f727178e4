#pragma once

#include "Orvex/Core/Capture.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/Disconnect.h"

namespace Orvex::GUI {
class IChildCreate;
class ILightWidget;
} // namespace Orvex::GUI

namespace Orvex::Layout {
class ILayoutCell;
class ITableLayoutRow;
} // namespace Orvex::Layout

namespace Orvex::SkinEngine {

class CSkinModel;
class ISkinDynamicObjectsDictionary;

/// The data of one loaded skin: its model and everything the builder made that
/// must go when the skin goes. Captured while at least one recorded control is
/// being edited by the user.
/// Thread: the GUI thread of the skin window. Real-time safe: no.
/// Ownership: objects "handed over" belong to the skin data from then on.
class ISkinUI : public virtual Core::IConstCapture, public virtual Core::IDisconnect
{
public:
    /// A font file that LOAD_FONT registered; unregistered with the skin.
    virtual void AddFontFile(const char* path) = 0;
    /// A native widget or tooltip window, handed over.
    virtual void AddNativeWidget(GUI::IChildCreate* widget) = 0;
    /// Handed over.
    virtual void AddLightWidget(GUI::ILightWidget* widget) = 0;
    /// A cell inserted into the root cell, handed over.
    virtual void AddRootCell(Layout::ILayoutCell* cell) = 0;
    /// A row added to a table of an enclosing skin; removed with the skin.
    virtual void AddTableRow(Layout::ITableLayoutRow* row) = 0;
    /// A command that binds a widget back to its placeholder, handed over;
    /// it runs when the skin data is disconnected.
    virtual void AddResetCommand(Core::ICommand* command) = 0;
    /// The same for a widget bound to the object of `id` in `dictionary`:
    /// `reset` also runs when that entry leaves the dictionary, while the
    /// object is still alive, so that the widget lets go of it before it can
    /// be destroyed; `bind` runs when an entry `id` comes into the dictionary
    /// after that, so that the widget follows its identifier again. Both are
    /// handed over; the dictionary is borrowed until the skin data is
    /// disconnected.
    virtual void AddBinding(ISkinDynamicObjectsDictionary& dictionary, const char* id,
                            Core::TIReturnCommand<bool>* bind, Core::ICommand* reset) = 0;
    /// A control whose user edits the skin data follows; not owned.
    virtual void AddCapture(Core::IConstCapture* capture) = 0;
    virtual void RemoveCapture(Core::IConstCapture* capture) = 0;
    /// 0 default, 1 normal, 2 high.
    virtual int GetRefreshPriority() const = 0;
    virtual void SetRefreshPriority(int priority) = 0;
    virtual CSkinModel& GetModel() = 0;
};

} // namespace Orvex::SkinEngine
