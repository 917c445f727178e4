#pragma once

#include <cstddef>

namespace Orvex::GUI::OSXGUIUtils {

/// A scope around desktop calls that make temporary objects: what they
/// autorelease is given back when the scope ends. Scopes nest strictly.
/// Thread: the thread that made it. Real-time safe: no.
class CAutoreleasePool
{
public:
    CAutoreleasePool();
    CAutoreleasePool(const CAutoreleasePool&) = delete;
    CAutoreleasePool& operator=(const CAutoreleasePool&) = delete;
    ~CAutoreleasePool();

private:
    std::size_t m_Mark;
};

} // namespace Orvex::GUI::OSXGUIUtils
