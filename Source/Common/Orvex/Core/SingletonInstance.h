#pragma once

#include "Orvex/Core/AutoLock.h"

namespace Orvex::Core {

/// One share of a process-wide object of type T. The first share of the process
/// creates the object, the last share given back destroys it; whatever is left
/// at exit (or when the module unloads) is destroyed by an exit handler.
///
/// Lock is the recursive lock type (an `ILock`) that guards the shared state.
/// The object is destroyed outside that lock, so that its destructor may wait
/// for threads that take a share themselves.
/// Thread: any (one holder is used by one thread at a time). Real-time safe: no.
/// Ownership: the shared state owns the object; holders borrow it.
template <class T, class Lock>
class TSingletonInstance
{
public:
    TSingletonInstance() = default;
    TSingletonInstance(const TSingletonInstance&) = delete;
    TSingletonInstance& operator=(const TSingletonInstance&) = delete;

    /// Gives this holder's share back.
    virtual ~TSingletonInstance()
    {
        SShared* shared = SharedSlot();
        if (!m_Acquired || shared == nullptr)
            return;
        T* released = nullptr;
        {
            CAutoLock guard(&shared->lock);
            if (shared->useCount > 0 && --shared->useCount == 0)
            {
                released = shared->instance;
                shared->instance = nullptr;
            }
        }
        delete released;
    }

    /// The process-wide object. The first call takes this holder's share and,
    /// when it is the first share of the process, creates the object. Null once
    /// the exit handler ran.
    T* GetInstance()
    {
        SShared* shared = SharedSlot();
        if (shared == nullptr)
            return nullptr;
        CAutoLock guard(&shared->lock);
        if (!m_Acquired)
        {
            m_Acquired = true;
            if (shared->useCount++ == 0)
                shared->instance = Create();
        }
        return shared->instance;
    }

protected:
    /// Makes the object for the first share. Ownership: passed to the shared state.
    virtual T* Create() { return new T(); }

private:
    struct SShared
    {
        Lock lock;
        T* instance = nullptr;
        int useCount = 0;
    };

    // Built once, thread-safely; the exit handler (which runs at exit, or when
    // the module that holds this code is unloaded) destroys it with what the
    // holders left, and empties the slot: holders that outlive it give their
    // share back harmlessly.
    static SShared*& SharedSlot()
    {
        static SShared* shared = CreateShared();
        return shared;
    }

    /// Runs the exit handler when static objects are destroyed. A static
    /// object, unlike `std::atexit`, is tied to the module that holds this
    /// code everywhere (sanitizers included), so the handler never runs after
    /// its module was unloaded.
    struct SExitHandler
    {
        SExitHandler() = default;
        SExitHandler(const SExitHandler&) = delete;
        SExitHandler& operator=(const SExitHandler&) = delete;
        ~SExitHandler() { DestroyLeftInstance(); }
    };

    static SShared* CreateShared()
    {
        static SExitHandler exitHandler;
        return new SShared();
    }

    static void DestroyLeftInstance()
    {
        SShared*& slot = SharedSlot();
        SShared* shared = slot;
        T* left = nullptr;
        {
            CAutoLock guard(&shared->lock);
            left = shared->instance;
            shared->instance = nullptr;
            shared->useCount = 0;
            slot = nullptr;
        }
        delete left;
        delete shared;
    }

    bool m_Acquired = false;
};

} // namespace Orvex::Core
