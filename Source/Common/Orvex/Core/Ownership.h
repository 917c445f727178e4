#pragma once

#include "Orvex/Core/Destroy.h"

namespace Orvex::Core {

/// An untyped holder of one object, used where commands and interfaces travel
/// without their static type (invokers, threads, dynamic objects).
class IVoid : public virtual IDestroy
{
public:
    virtual void* GetObject() = 0;
    virtual const void* GetObject() const = 0;
};

/// Holds a pointer to T and says whether the holder owns it.
/// Ownership: with `owned` set the destructor deletes the object; without it the
/// object is borrowed and left alone. Thread: one at a time. Real-time safe.
template <class T>
class TOwnership : public virtual IVoid
{
public:
    enum Flag : int
    {
        Borrowed = 0,
        Owned = 1
    };

    TOwnership(T* object, int owned) : m_Object(object), m_Owned(owned) {}
    TOwnership(const TOwnership&) = delete;
    TOwnership& operator=(const TOwnership&) = delete;
    ~TOwnership() override
    {
        if (m_Owned == Owned && m_Object != nullptr)
            delete m_Object;
    }

    void* GetObject() override { return const_cast<void*>(static_cast<const void*>(m_Object)); }
    const void* GetObject() const override { return m_Object; }

    T* Get() const { return m_Object; }
    bool IsOwned() const { return m_Owned == Owned; }

    /// Holds `object` with the flag `owned` from now on; the previous object is
    /// deleted first when it was owned and is not `object` itself.
    void Reset(T* object, int owned)
    {
        if (m_Owned == Owned && m_Object != nullptr && m_Object != object)
            delete m_Object;
        m_Object = object;
        m_Owned = owned;
    }

    /// Hands the object to the caller, who owns it from now on.
    T* Release()
    {
        T* object = m_Object;
        m_Object = nullptr;
        m_Owned = Borrowed;
        return object;
    }

private:
    T* m_Object;
    int m_Owned;
};

} // namespace Orvex::Core
