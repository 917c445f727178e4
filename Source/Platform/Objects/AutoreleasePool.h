#pragma once

#include "Platform/Objects/Runtime.h"

#include <cstddef>

namespace Platform::Objects {

// Autorelease pools: references given back later, when the innermost pool of
// the thread is popped. Pools nest strictly per thread. A reference
// autoreleased while no pool is open is given back when the thread ends.
// Thread: each thread has its own pools. Real-time safe: no.

/// Opens a pool on the calling thread; returns the mark to pop it with.
std::size_t PushAutoreleasePool();
/// Gives back every reference autoreleased on this thread since the push that
/// returned `mark`, newest first (pools opened after it are popped too),
/// including references autoreleased while doing so.
void PopAutoreleasePool(std::size_t mark);
/// Hands one reference of `object` to the innermost pool; returns the object.
/// Nothing for null.
id Autorelease(id object);

} // namespace Platform::Objects
