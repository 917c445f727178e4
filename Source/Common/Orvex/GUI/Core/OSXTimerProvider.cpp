/*
 * Keeps one run-loop timer per command. The timer carries the bare command pointer, which OnTimer
 * casts back and executes, so a command must stay alive until StopTimer or the destructor has
 * removed its timer.
 */
#include "Orvex/GUI/Core/OSXTimerProvider.h"

#include "Platform/RunLoops/Clock.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Platform/RunLoops/Timer.h"

namespace Orvex::GUI {

using namespace Platform::RunLoops;

COSXTimerProvider::~COSXTimerProvider()
{
    // Entries exist only if StartTimer found a run loop, so the loop pointer needs no null check
    // here.
    for (const auto& entry : m_Timers)
    {
        m_RunLoop->RemoveTimer(entry.second, DefaultRunLoopMode);
        entry.second->Release();
    }
}

void COSXTimerProvider::StartTimer(int periodMs, Core::ICommand* command)
{
    if (m_RunLoop == nullptr || command == nullptr)
        return;
    Core::ICommand* previous = command;
    StopTimer(previous, false);
    // Milliseconds to seconds: a period of 250 gives 0.25, which is both the delay to the first
    // tick and the spacing after it.
    const double interval = periodMs * 0.001;
    CRunLoopTimer* timer = CRunLoopTimer::Create(GetAbsoluteTime() + interval, interval, &OnTimer, command);
    m_RunLoop->AddTimer(timer, DefaultRunLoopMode);
    m_Timers[command] = timer;
}

void COSXTimerProvider::StopTimer(Core::ICommand*& command, bool deleteCommand)
{
    const auto found = m_Timers.find(command);
    if (m_RunLoop != nullptr && found != m_Timers.end())
    {
        CRunLoopTimer* timer = found->second;
        m_Timers.erase(found);
        m_RunLoop->RemoveTimer(timer, DefaultRunLoopMode);
        timer->Release();
    }
    if (deleteCommand && command != nullptr)
    {
        delete command;
        command = nullptr;
    }
}

void COSXTimerProvider::OnTimer(CRunLoopTimer*, void* info)
{
    if (info != nullptr)
        static_cast<Core::ICommand*>(info)->Execute();
}

} // namespace Orvex::GUI
