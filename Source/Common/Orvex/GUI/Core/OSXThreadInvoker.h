#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/System/ThreadInvoker.h"
#include "Platform/Objects/Runtime.h"

#include <memory>

namespace Orvex::GUI {

/// Runs commands on one GUI thread for any thread, through the desktop's
/// perform-on-thread: Invoke waits for the command (and runs it at once when
/// called on that thread), Post hands it over for a later turn of the thread's
/// run loop. Commands run one at a time under the invoker's run lock.
///
/// Without a thread (a widget before its view exists, or after it closed)
/// nothing is handed over: Invoke and Post return false and delete an owned
/// command. CancelAll drops every command posted and not yet run (owned ones
/// are deleted); what is still queued for them on the thread then runs
/// nothing.
///
/// Thread: Invoke and Post from any thread; SetThread and CancelAll from any
/// thread too (CancelAll waits for a running command). The commands run on the
/// invoker's thread. Real-time safe: no.
/// Ownership: with `owned` the invoker deletes the command after it ran or was
/// dropped. It holds a reference to its thread object. The bookkeeping of the
/// posted commands outlives the invoker while some are still queued, so a
/// command may destroy its own invoker.
class COSXThreadInvoker : public virtual System::IThreadInvoker
{
public:
    /// `thread`: the desktop thread object to run commands on, or null.
    explicit COSXThreadInvoker(Platform::Objects::id thread);
    COSXThreadInvoker(const COSXThreadInvoker&) = delete;
    COSXThreadInvoker& operator=(const COSXThreadInvoker&) = delete;
    /// Runs CancelAll.
    ~COSXThreadInvoker() override;

    bool Invoke(Core::ICommand* command, bool owned) override;
    bool Post(Core::ICommand* command, bool owned) override;

    /// Runs the commands handed over from now on on `thread` (null: none).
    void SetThread(Platform::Objects::id thread);
    void CancelAll();

private:
    struct SShared;
    struct SCallbackRecord;

    bool Perform(Core::ICommand* command, bool owned, bool wait);
    static Platform::Objects::Class GetCallbackClass();
    static void OnCallback(Platform::Objects::id self, Platform::Objects::SEL selector);
    static void DeallocCallback(Platform::Objects::id self, Platform::Objects::SEL selector);

    std::shared_ptr<SShared> m_Shared;
};

} // namespace Orvex::GUI
