/*
 * Shares one native cursor among clones through a counted record: cloning raises the count, and
 * destroying a cursor or giving it another native handle lowers it.
 */
#include "Orvex/GUI/Core/Cursor.h"

#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Platform/Objects/Object.h"

namespace Orvex::GUI {

CCursor::CCursor(void* native) : m_Shared(new SShared{native, 1})
{
}

CCursor::CCursor(SShared* shared) : m_Shared(shared)
{
    ++m_Shared->count;
}

CCursor::~CCursor()
{
    Drop();
}

void* CCursor::GetNativeHandle()
{
    return m_Shared != nullptr ? m_Shared->native : nullptr;
}

void* CCursor::GetNativeHandle() const
{
    return m_Shared != nullptr ? m_Shared->native : nullptr;
}

ICursor* CCursor::Clone()
{
    return new CCursor(m_Shared);
}

ICursor* CCursor::Clone() const
{
    return new CCursor(m_Shared);
}

void CCursor::SetNativeHandle(void* native)
{
    // Only this cursor moves to a new record; clones made earlier keep the old native cursor.
    Drop();
    m_Shared = new SShared{native, 1};
}

void CCursor::Drop()
{
    if (m_Shared == nullptr)
        return;
    // With two sharers the first drop leaves 1 and frees nothing; the second reaches 0 and
    // releases the native cursor.
    if (--m_Shared->count == 0)
    {
        Platform::Objects::Release(OSXGUIUtils::ToNativeObject(m_Shared->native));
        delete m_Shared;
    }
    m_Shared = nullptr;
}

} // namespace Orvex::GUI
