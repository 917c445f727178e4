/*
 * Moves timer ticks from the provider's timing thread to the target thread. StartTimer hands the
 * provider an adapter in place of the user command; the adapter posts a delivery, and the delivery
 * calls OnTick, which checks the map and the serial before running the command. The adapter's
 * ready flag and drop count are shared by both threads under its lock, while the adapter map
 * belongs to the target thread.
 */
#include "Orvex/Core/System/TimerWithThreadSynchronization.h"

#include "Orvex/Core/AutoLock.h"

namespace Orvex::System {

namespace {

/// One delivered tick, queued on the target thread.
class CTickDelivery : public virtual Core::ICommand
{
public:
    CTickDelivery(std::weak_ptr<CTimerWithThreadSynchronization*> owner, Core::ICommand* command,
                  std::uint64_t serial)
        : m_Owner(std::move(owner)), m_Command(command), m_Serial(serial)
    {
    }

    void Execute() override
    {
        // Locking keeps the token alive, not the timer object; that is enough because the
        // destructor runs on this same thread.
        if (const std::shared_ptr<CTimerWithThreadSynchronization*> owner = m_Owner.lock())
            (*owner)->OnTick(m_Command, m_Serial);
    }

private:
    std::weak_ptr<CTimerWithThreadSynchronization*> m_Owner;
    Core::ICommand* m_Command;
    std::uint64_t m_Serial;
};

} // namespace

CTimerWithThreadSynchronization::CTimerWithThreadSynchronization(ITimerProvider* provider, IThreadInvoker* target)
    : m_Provider(provider), m_Target(target), m_Liveness(std::make_shared<CTimerWithThreadSynchronization*>(this))
{
}

CTimerWithThreadSynchronization::~CTimerWithThreadSynchronization()
{
    m_Liveness.reset();
    // Stopping them on the provider keeps it from ticking freed adapters.
    for (const auto& [command, adapter] : m_Adapters)
    {
        Core::ICommand* timed = adapter;
        m_Provider->StopTimer(timed, true);
    }
}

void CTimerWithThreadSynchronization::StartTimer(int periodMs, Core::ICommand* command)
{
    if (command == nullptr)
        return;
    // A new key starts as a null slot. A restarted timer keeps its adapter and serial, so a tick
    // already queued for it still runs.
    CThreadSyncCommandAdapter*& adapter = m_Adapters[command];
    if (adapter == nullptr)
        adapter = new CThreadSyncCommandAdapter(command, m_Target, m_Liveness, m_NextSerial++);
    m_Provider->StartTimer(periodMs, adapter);
}

void CTimerWithThreadSynchronization::StopTimer(Core::ICommand*& command, bool release)
{
    const auto found = m_Adapters.find(command);
    if (found != m_Adapters.end())
    {
        // Copied out before the erase invalidates the iterator.
        Core::ICommand* timed = found->second;
        m_Adapters.erase(found);
        m_Provider->StopTimer(timed, true);
    }
    if (release && command != nullptr)
    {
        delete command;
        command = nullptr;
    }
}

void CTimerWithThreadSynchronization::OnTick(Core::ICommand* command, std::uint64_t serial)
{
    // Stopping a command's timer and starting it again gives a new serial: a tick queued with
    // serial 1 is ignored once the map holds serial 2.
    const auto found = m_Adapters.find(command);
    if (found == m_Adapters.end() || found->second->GetSerial() != serial)
        return;
    found->second->SetReady();
    // The command may stop its own timer: the adapter is not used past this call.
    command->Execute();
}

CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::CThreadSyncCommandAdapter(
    Core::ICommand* command, IThreadInvoker* target, std::weak_ptr<CTimerWithThreadSynchronization*> owner,
    std::uint64_t serial)
    : m_Command(command), m_Target(target), m_Owner(std::move(owner)), m_Serial(serial)
{
}

void CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::Execute()
{
    {
        Core::CAutoLock guard(&m_Lock);
        // While a delivery waits, 16 ticks are dropped and the 17th is posted anyway, which
        // restarts the count.
        if (!m_Ready && m_Dropped < MaxDroppedTicks)
        {
            ++m_Dropped;
            return;
        }
        m_Ready = false;
        m_Dropped = 0;
    }
    // Posted outside the lock, so SetReady on the target thread does not wait for Post.
    if (!m_Target->Post(new CTickDelivery(m_Owner, m_Command, m_Serial), true))
        SetReady(); // the target takes no more commands: nothing waits there
}

void CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::SetReady()
{
    Core::CAutoLock guard(&m_Lock);
    m_Ready = true;
}

} // namespace Orvex::System
