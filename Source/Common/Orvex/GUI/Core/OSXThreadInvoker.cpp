/*
 * Carries commands to another thread by putting each in a record, hanging the record on a
 * runtime-built callback object and having that object perform a selector on the target thread.
 * Perform enters the record in the pending set, OnCallback takes it out and executes the command,
 * and DeallocCallback frees the record with its object. CancelAll empties the records but leaves
 * the callbacks queued. Locks and set live in a block that each record shares, so they last until
 * the final callback is gone.
 */
#include "Orvex/GUI/Core/OSXThreadInvoker.h"

#include "Orvex/Core/AutoLock.h"
#include "Orvex/Core/Ownership.h"
#include "Orvex/Core/System/CriticalSection.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Orvex/GUI/Core/Private/OSXRuntimeClasses.h"
#include "Platform/Objects/Message.h"
#include "Platform/Objects/Object.h"
#include "Platform/RunLoops/Thread.h"

#include <set>

namespace Orvex::GUI {

using namespace Platform::Objects;
using Platform::RunLoops::CThread;

namespace {

constexpr const char* CallbackDataIvar = "ObjCCallbackClass_callbackData";

} // namespace

/// What the invoker and its queued callbacks share: the locks, the commands
/// posted and not yet run or dropped (by address), and the thread.
struct COSXThreadInvoker::SShared
{
    // Held while a command executes, which makes CancelAll on another thread wait for it. A
    // command that destroys its own invoker enters CancelAll on the same thread, so the lock must
    // let its holder in again.
    System::CCriticalSection runLock; // taken before setLock, everywhere
    System::CCriticalSection setLock;
    std::set<SCallbackRecord*> pending;
    id thread = nullptr; // retained
};

/// One command handed over: owned by its callback object, freed with it.
struct COSXThreadInvoker::SCallbackRecord
{
    SCallbackRecord(Core::ICommand* posted, bool owned, std::shared_ptr<SShared> sharedState)
        : command(posted,
                  owned ? Core::TOwnership<Core::ICommand>::Owned : Core::TOwnership<Core::ICommand>::Borrowed),
          shared(std::move(sharedState))
    {
    }

    Core::TOwnership<Core::ICommand> command; // null once run or dropped
    std::shared_ptr<SShared> shared;
};

COSXThreadInvoker::COSXThreadInvoker(id thread) : m_Shared(std::make_shared<SShared>())
{
    SetThread(thread);
}

COSXThreadInvoker::~COSXThreadInvoker()
{
    CancelAll();
    SetThread(nullptr);
}

bool COSXThreadInvoker::Invoke(Core::ICommand* command, bool owned)
{
    return Perform(command, owned, true);
}

bool COSXThreadInvoker::Post(Core::ICommand* command, bool owned)
{
    return Perform(command, owned, false);
}

void COSXThreadInvoker::SetThread(id thread)
{
    Core::CAutoLock guard(&m_Shared->setLock);
    // Retaining before releasing keeps the object alive when the same thread is set again.
    Retain(thread);
    Release(m_Shared->thread);
    m_Shared->thread = thread;
}

void COSXThreadInvoker::CancelAll()
{
    Core::CAutoLock run(&m_Shared->runLock);
    Core::CAutoLock set(&m_Shared->setLock);
    // Only the commands go here; the records stay allocated, because their callback objects still
    // point to them and delete them in DeallocCallback.
    for (SCallbackRecord* record : m_Shared->pending)
        record->command.Reset(nullptr, Core::TOwnership<Core::ICommand>::Borrowed);
    m_Shared->pending.clear();
}

bool COSXThreadInvoker::Perform(Core::ICommand* command, bool owned, bool wait)
{
    id thread = nullptr;
    id callback = nullptr;
    {
        // The lock covers the preparation only. PerformSelector may run OnCallback before it
        // returns, and that takes runLock and then setLock, so holding setLock across the call
        // would break the lock order.
        Core::CAutoLock guard(&m_Shared->setLock);
        thread = OSXGUIUtils::CastNativeObject(m_Shared->thread, CThread::GetClass());
        callback = thread != nullptr ? CreateInstance(GetCallbackClass()) : nullptr;
        if (callback != nullptr)
        {
            // Keeps the thread object alive once the lock is dropped, when SetThread may release
            // the shared reference.
            Retain(thread);
            auto* record = new SCallbackRecord(command, owned, m_Shared);
            SetInstanceVariable(callback, CallbackDataIvar, record);
            m_Shared->pending.insert(record);
        }
    }
    if (callback == nullptr)
    {
        if (owned)
            delete command;
        return false;
    }
    Platform::RunLoops::PerformSelector(callback, RegisterSelector("OnCallback"), static_cast<CThread*>(thread),
                                        nullptr, wait);
    // The thread's queue holds the callback until it ran or was dropped.
    Release(callback);
    Release(thread);
    return true;
}

Class COSXThreadInvoker::GetCallbackClass()
{
    static const Class cls = [] {
        Core::CCharString name;
        name.Attach(OSXGUIUtils::MakeUniqueClassName("COSXThreadInvoker_ObjCCallback"));
        if (Class existing = GetClass(name))
            return existing;
        Class made = OSXGUIUtils::AllocateObjCClass(name, nullptr);
        // The runtime accepts new instance variables only between allocation and registration of a
        // class.
        OSXGUIUtils::AddPointerIvar(made, CallbackDataIvar, "^{SCallbackRecord}");
        OSXGUIUtils::AddVoidMethod(made, RegisterSelector("OnCallback"), &OnCallback);
        OSXGUIUtils::AddVoidMethod(made, RegisterSelector("dealloc"), &DeallocCallback);
        OSXGUIUtils::RegisterObjCClass(made);
        return made;
    }();
    return cls;
}

void COSXThreadInvoker::OnCallback(id self, SEL)
{
    void* data = nullptr;
    GetInstanceVariable(self, CallbackDataIvar, &data);
    auto* record = static_cast<SCallbackRecord*>(data);
    if (record == nullptr)
        return;
    // Held here, the locks outlive an invoker that the command destroys.
    const std::shared_ptr<SShared> shared = record->shared;
    // Taken before the pending check, so CancelAll either empties the set first or waits until the
    // command is done.
    Core::CAutoLock run(&shared->runLock);
    {
        Core::CAutoLock set(&shared->setLock);
        // Zero means that CancelAll has already dropped this command. The scope ends before
        // Execute, so the command may itself call Post or SetThread, which take setLock.
        if (shared->pending.erase(record) == 0)
            return;
    }
    // Read before Release empties the holder; the deletion below relies on this copy.
    const bool owned = record->command.IsOwned();
    Core::ICommand* command = record->command.Release();
    if (command != nullptr)
        command->Execute();
    if (owned)
        delete command;
}

void COSXThreadInvoker::DeallocCallback(id self, SEL selector)
{
    void* data = nullptr;
    GetInstanceVariable(self, CallbackDataIvar, &data);
    if (auto* record = static_cast<SCallbackRecord*>(data))
    {
        // Still pending: the thread ended before it could run.
        {
            Core::CAutoLock set(&record->shared->setLock);
            record->shared->pending.erase(record);
        }
        // Stays outside the guard's scope: the record may hold the last reference to the block
        // that contains the lock.
        delete record;
    }
    SendSuper<void()>(self, CObject::GetRootClass(), selector);
}

} // namespace Orvex::GUI
