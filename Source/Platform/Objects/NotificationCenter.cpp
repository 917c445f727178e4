/*
 * Delivers named notifications to the observers registered for them. A post copies the matching
 * registrations under the lock and sends after letting it go, so an observer may add, remove or
 * post while it handles a message. Just before each send the registration's serial is looked up
 * again, which skips those removed meanwhile.
 */
#include "Platform/Objects/NotificationCenter.h"

#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/Objects/Message.h"

#include <algorithm>

namespace Platform::Objects {

Class CNotification::GetClass()
{
    static const Class cls = CDesktopClassFactory::Create<CNotification>(CObject::GetRootClass(), "NSNotification");
    return cls;
}

CNotification* CNotification::Create(const char* name, id object)
{
    if (name == nullptr)
        return nullptr;
    CNotification* notification = static_cast<CNotification*>(CreateInstance(GetClass()));
    notification->m_Name = name;
    notification->m_Object = object;
    return notification;
}

CNotificationCenter& CNotificationCenter::GetDefaultCenter()
{
    // Views remove themselves from it while the process exits.
    static CNotificationCenter* center = new CNotificationCenter();
    return *center;
}

void CNotificationCenter::AddObserver(id observer, SEL selector, const char* name, id object)
{
    if (observer == nullptr || selector == nullptr)
        return;
    const std::lock_guard<std::mutex> guard(m_Lock);
    // Nothing checks for duplicates: an observer added twice for the same name gets each
    // notification twice. An empty name is stored like a null one and so also asks for any.
    m_Observations.push_back(SObservation{m_NextSerial++, observer, selector, name != nullptr ? name : "", object});
}

void CNotificationCenter::RemoveObserver(id observer, const char* name, id object)
{
    const std::lock_guard<std::mutex> guard(m_Lock);
    m_Observations.erase(std::remove_if(m_Observations.begin(), m_Observations.end(),
                                        [&](const SObservation& observation) {
                                            // A removal for one name leaves a registration made
                                            // for any name in place, since its stored name is
                                            // empty; the object works the same way.
                                            return observation.observer == observer &&
                                                   (name == nullptr || observation.name == name) &&
                                                   (object == nullptr || observation.object == object);
                                        }),
                         m_Observations.end());
}

void CNotificationCenter::RemoveObserver(id observer)
{
    RemoveObserver(observer, nullptr, nullptr);
}

bool CNotificationCenter::IsRegistered(std::uint64_t serial)
{
    const std::lock_guard<std::mutex> guard(m_Lock);
    // Compares serials, not observers, so an observer removed and added again during a post does
    // not count as the old registration. The lock is not recursive: callers must not hold it.
    return std::any_of(m_Observations.begin(), m_Observations.end(),
                       [serial](const SObservation& observation) { return observation.serial == serial; });
}

void CNotificationCenter::PostNotification(const char* name, id object)
{
    if (name == nullptr)
        return;
    // Fixed before the first send, so an observer added during this post gets only later ones.
    std::vector<SObservation> receivers;
    {
        const std::lock_guard<std::mutex> guard(m_Lock);
        for (const SObservation& observation : m_Observations)
            if ((observation.name.empty() || observation.name == name) &&
                (observation.object == nullptr || observation.object == object))
                receivers.push_back(observation);
    }
    if (receivers.empty())
        return;
    CNotification* notification = CNotification::Create(name, object);
    for (const SObservation& receiver : receivers)
        if (IsRegistered(receiver.serial))
            Send<void(id)>(receiver.observer, receiver.selector, notification);
    // Gives back the reference from Create; an observer that keeps the notification beyond its
    // method has to retain it.
    Release(notification);
}

} // namespace Platform::Objects
