#pragma once

#include "Orvex/Core/AutoLock.h"
#include "Orvex/Core/Containers/ValueVector.h"
#include "Orvex/Core/Lock.h"
#include "Orvex/Core/System/MTEventProvider.h"
#include "Orvex/Core/ValueFactory.h"
#include "Orvex/DataModel/CaptureObjectFactory.h"

#include <atomic>
#include <cassert>

namespace Orvex::Audio::Plugin {

/// The hand-over point of one filter output (a text, curve or surface) from the
/// audio thread to readers on other threads. The factory holds the latest value
/// as its own copy; every copy into or out of it is made under one lock shared
/// with its owner (the plug-in core's critical section), so a reader always
/// gets a whole value, the one before or the one after an update.
///
/// `SetValue` stores a copy (texts only when they changed, functions always)
/// and then notifies the value-changed listeners, on every call; `CreateValue`
/// hands a reader a fresh copy.
///
/// The audio thread copies nothing, since copies allocate: the owner gives the
/// factory the filter's value as its source, and after the filter changed it
/// marks the factory (`MarkSourceChanged`) under the lock it already holds and
/// notifies (`NotifyValueChanged`) once every changed factory is marked. The
/// next `CreateValue` then copies the source into the held copy first, on the
/// reader's thread and under the shared lock, while the filter changes its
/// values only under that lock too.
///
/// Thread: any; the providers take their own locks. Value-changed listeners run
/// on the writing thread (the audio thread for the owner's updates), so they
/// only take note and copy later on their own thread.
/// Real-time safe: the owner access yes; the rest no (copies allocate;
/// `CreateValue` and `SetValue` wait for the shared lock).
/// Ownership: the held copy is the factory's; copies handed out are the
/// caller's; the shared lock, the source and the description are borrowed from
/// the owner.
template <class T, class Info>
class TMTCaptureObjectFactory : public virtual DataModel::TICaptureObjectFactory<T, Info>, public virtual Core::ILock
{
public:
    using ValueMember = Core::TValueFactory<T>;
    using Copy = typename ValueMember::Copy;

    /// Empty, without description or shared lock, not captured.
    TMTCaptureObjectFactory() = default;
    TMTCaptureObjectFactory(const TMTCaptureObjectFactory&) = delete;
    /// Takes `other`'s description, its own copy of `other`'s value and the same
    /// shared lock (used when a collection moves its factories); listeners and
    /// the capture state stay this factory's.
    TMTCaptureObjectFactory& operator=(const TMTCaptureObjectFactory& other)
    {
        if (this == &other)
            return *this;
        m_Info = other.m_Info;
        m_Value = other.m_Value;
        m_SharedLock = other.m_SharedLock;
        m_Source = other.m_Source;
        m_SourceIndex = other.m_SourceIndex;
        m_SourceChanged = other.m_SourceChanged;
        return *this;
    }
    /// Notifies nobody and takes no lock.
    ~TMTCaptureObjectFactory() override = default;

    /// The thread-safe provider readers listen to.
    Core::IEventProvider& GetValueChangedEventProvider() override { return m_ValueChanged; }

    /// A new copy of the value, made under the shared lock; null while the
    /// factory holds nothing (or holds a null text). A source marked as changed
    /// is copied into the held value first.
    Copy CreateValue() override
    {
        Core::CAutoLock guard(this);
        if (m_SourceChanged)
        {
            m_SourceChanged = false;
            m_Value.SetValue(m_Source->GetValue(m_SourceIndex));
        }
        return m_Value.CreateValue();
    }

    /// The description given by the owner; only read once it is set.
    const Info& GetConstInfo() const override
    {
        assert(m_Info != nullptr);
        return *m_Info;
    }
    Info& GetInfo() override
    {
        assert(m_Info != nullptr);
        return *m_Info;
    }

    /// The shared lock; nothing while none is set.
    void Lock() override
    {
        if (m_SharedLock != nullptr)
            m_SharedLock->Lock();
    }
    void Unlock() override
    {
        if (m_SharedLock != nullptr)
            m_SharedLock->Unlock();
    }

    /// Stores a copy under the shared lock, then, with the lock released,
    /// notifies the value-changed listeners, also when an equal text stored
    /// nothing.
    void SetValue(T value) override
    {
        {
            Core::CAutoLock guard(this);
            m_Value.SetValue(value);
            m_SourceChanged = false;
        }
        m_ValueChanged.Notify();
    }

    /// Capture and Release notify only when the state changes; neither takes
    /// the shared lock.
    void Capture() override
    {
        if (!m_Captured.exchange(true))
            m_CaptureEvents.Notify();
    }
    void Release() override
    {
        if (m_Captured.exchange(false))
            m_ReleaseEvents.Notify();
    }
    bool IsCaptured() const override { return m_Captured.load(); }
    Core::IEventProvider& GetCaptureEventProvider() override { return m_CaptureEvents; }
    Core::IEventProvider& GetReleaseEventProvider() override { return m_ReleaseEvents; }

    // Owner access.

    /// Thread: the owner's, before readers can reach the factory.
    void SetInfo(Info* info) { m_Info = info; }
    /// Thread: the owner's, before readers can reach the factory.
    void SetSharedLock(Core::ILock* lock) { m_SharedLock = lock; }
    /// The held value itself, for updates made while the owner holds the shared
    /// lock; its own notifications reach no reader.
    ValueMember& GetValueMember() { return m_Value; }
    /// Value `index` of `values` becomes the source the held copy follows.
    /// Thread: the owner's, before readers can reach the factory.
    void SetSource(const Containers::IConstValueVector<T>* values, int index)
    {
        m_Source = values;
        m_SourceIndex = index;
    }
    /// The source changed: the next `CreateValue` copies it. Nothing without a
    /// source. The caller holds the shared lock. Real-time safe: yes.
    void MarkSourceChanged() { m_SourceChanged = m_Source != nullptr; }
    /// Whether a marked source still waits to be copied. The caller holds the
    /// shared lock. Real-time safe: yes.
    bool IsSourceChanged() const { return m_SourceChanged; }
    /// Raises the readers' value-changed notification without waiting for its
    /// provider's lock; when another thread holds it, the notification is owed.
    /// Real-time safe: yes.
    void NotifyValueChanged() { m_ValueChanged.NotifyWithoutWaiting(); }
    /// Raises an owed notification, when the provider's lock is free.
    /// Real-time safe: yes.
    void NotifyOwedChange() { m_ValueChanged.NotifyOwed(); }

private:
    ValueMember m_Value;
    const Containers::IConstValueVector<T>* m_Source = nullptr;
    int m_SourceIndex = 0;
    /// Guarded by the shared lock.
    bool m_SourceChanged = false;
    Core::ILock* m_SharedLock = nullptr;
    Info* m_Info = nullptr;
    System::CMTEventProvider m_ValueChanged;
    System::CMTEventProvider m_CaptureEvents;
    System::CMTEventProvider m_ReleaseEvents;
    // Captured by the editor's thread, read by others.
    std::atomic<bool> m_Captured{false};
};

} // namespace Orvex::Audio::Plugin
