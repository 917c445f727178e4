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

} // namespace Platform::Controls
