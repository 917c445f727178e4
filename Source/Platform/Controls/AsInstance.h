#pragma once

#include "Platform/Objects/Runtime.h"

namespace Platform::Controls {

/// `self` as an instance of T, the desktop class T stands for, or of a
/// subclass of it; null when it is none (or null). Every method of the
/// controls checks its receiver with it.
/// Thread: any. Real-time safe: no (the runtime takes its lock).
template <class T>
T* AsInstance(Objects::id self)
{
    return Objects::IsKindOfClass(self, T::GetClass()) ? static_cast<T*>(self) : nullptr;
}

/// A method implementation that calls `Member` (a member function of T that
/// takes nothing) on a receiver of kind T and leaves any other receiver alone;
/// the message's own arguments, of the types `Unused`, are not passed on.
/// Thread: any. Real-time safe: as the member.
template <class T, auto Member, class... Unused>
void CallOnInstance(Objects::id self, Objects::SEL, Unused...)
{
    if (T* instance = AsInstance<T>(self))
        (instance->*Member)();
}

} // namespace Platform::Controls
