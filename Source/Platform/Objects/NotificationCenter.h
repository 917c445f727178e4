#pragma once

#include "Platform/Objects/Object.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Platform::Objects {

/// One posted notification ("NSNotification"): its name and the object that
/// it is about. Immutable.
/// Thread: any, once made. Real-time safe: no.
/// Ownership: reference counted; Create hands the caller one reference. The
/// notification does not hold its object.
class CNotification : public CObject
{
public:
    /// The class "NSNotification".
    static Class GetClass();
    /// Null for a null name.
    static CNotification* Create(const char* name, id object);

    const char* GetName() const { return m_Name.c_str(); }
    id GetObject() const { return m_Object; }

private:
    CNotification() = default;
    friend class CDesktopClassFactory;

    std::string m_Name;
    id m_Object = nullptr;
};

/// The desktop's notification centre ("NSNotificationCenter"): observers ask
/// for the notifications of a name about an object (a null name or object
/// stands for any), and each posted notification is sent to every observer
/// that asked for it, in the order they asked, as the message `selector` with
/// the notification as its one argument ("v@:@").
///
/// An observer removed while a notification is being sent (by an observer
/// that runs before it, or by its own deallocation) receives nothing more.
///
/// Thread: any; the centre takes its own lock, and sends on the posting thread
/// without holding it. Real-time safe: no.
/// Ownership: the centre holds neither observers nor objects: an observer
/// removes itself before it goes away (views do so when they are freed).
class CNotificationCenter
{
public:
    /// The process's centre, made on first use; it lives as long as the process.
    static CNotificationCenter& GetDefaultCenter();

    CNotificationCenter(const CNotificationCenter&) = delete;
    CNotificationCenter& operator=(const CNotificationCenter&) = delete;

    /// Nothing for a null observer or selector.
    void AddObserver(id observer, SEL selector, const char* name, id object);
    /// Removes the observer's registrations for `name` about `object` (null for
    /// any name or any object).
    void RemoveObserver(id observer, const char* name, id object);
    /// Removes every registration of the observer.
    void RemoveObserver(id observer);
    /// Sends a notification of `name` about `object` to the observers that
    /// asked for it. Nothing for a null name.
    void PostNotification(const char* name, id object);

private:
    struct SObservation
    {
        std::uint64_t serial;
        id observer;
        SEL selector;
        std::string name; // empty: any
        id object;        // null: any
    };

    CNotificationCenter() = default;
    bool IsRegistered(std::uint64_t serial);

    std::mutex m_Lock;
    std::vector<SObservation> m_Observations; // in the order they were added
    std::uint64_t m_NextSerial = 1;
};

} // namespace Platform::Objects
