/*
 * Pushes an autorelease pool on construction and pops back to the saved mark on destruction.
 */
#include "Orvex/GUI/Core/Private/AutoreleasePool.h"

#include "Platform/Objects/AutoreleasePool.h"

namespace Orvex::GUI::OSXGUIUtils {

CAutoreleasePool::CAutoreleasePool() : m_Mark(Platform::Objects::PushAutoreleasePool())
{
}

CAutoreleasePool::~CAutoreleasePool()
{
    Platform::Objects::PopAutoreleasePool(m_Mark);
}

} // namespace Orvex::GUI::OSXGUIUtils
