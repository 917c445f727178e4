#pragma once

#include "Orvex/Core/EventProvider.h"

namespace Orvex::Graphics {

/// The shared holder of one native object of the platform (a bitmap context,
/// an image, a font): the object (may be null), a use count and an event
/// notified after every change of the count. Bitmaps, images and the font
/// manager's entries share native objects through it. T is a reference-counted
/// platform type (it has Release).
///
/// A new holder has one use. AddReference adds one; ReleaseReference gives one
/// back and, with the last, releases the native object and deletes the holder.
/// Thread: GUI. Real-time safe: no.
/// Ownership: the holder owns one reference to the object and itself.
template <class T>
class TNativeRefHolder
{
public:
    explicit TNativeRefHolder(T* native) : m_Native(native) {}
    TNativeRefHolder(const TNativeRefHolder&) = delete;
    TNativeRefHolder& operator=(const TNativeRefHolder&) = delete;

    T* GetNative() const { return m_Native; }
    /// Forgets the native object without releasing it; the caller takes over
    /// the holder's reference.
    T* DetachNative()
    {
        T* native = m_Native;
        m_Native = nullptr;
        return native;
    }

    int GetReferenceCount() const { return m_References; }
    Core::IEventProvider& GetChangeEventProvider() { return m_Changed; }

    void AddReference()
    {
        ++m_References;
        m_Changed.Notify();
    }

    /// After the last reference the holder is gone: the caller must not touch it.
    void ReleaseReference()
    {
        --m_References;
        m_Changed.Notify();
        if (m_References > 0)
            return;
        if (m_Native != nullptr)
            m_Native->Release();
        delete this;
    }

private:
    ~TNativeRefHolder() = default;

    T* m_Native;
    int m_References = 1;
    Core::CEventProvider m_Changed;
};

} // namespace Orvex::Graphics
