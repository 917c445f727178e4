#include "Platform/Cursors/Cursor.h"

#include <array>
#include <atomic>

namespace Platform::Cursors {

using namespace Objects;

namespace {

constexpr int ShapeCount = CCursor::OpenHand + 1;

std::atomic<CCursor*> g_Current{nullptr};
std::atomic<int> g_SetCount{0};

} // namespace

Class CCursor::GetClass()
{
    static const Class cls = CreateDesktopClass(CObject::GetRootClass(), "NSCursor", &Construct);
    return cls;
}

CObject* CCursor::Construct()
{
    return new CCursor();
}

CCursor* CCursor::GetSystemCursor(EShape shape)
{
    // Made once; they live as long as the process.
    static const std::array<CCursor*, ShapeCount>* cursors = [] {
        auto* made = new std::array<CCursor*, ShapeCount>();
        for (int index = 0; index < ShapeCount; ++index)
        {
            (*made)[index] = static_cast<CCursor*>(CreateInstance(GetClass()));
            (*made)[index]->m_Shape = static_cast<EShape>(index);
        }
        return made;
    }();
    return (*cursors)[shape >= 0 && shape < ShapeCount ? shape : Arrow];
}

CCursor* CCursor::GetCurrentCursor()
{
    CCursor* current = g_Current.load();
    return current != nullptr ? current : GetSystemCursor(Arrow);
}

int CCursor::GetSetCount()
{
    return g_SetCount.load();
}

void CCursor::Set()
{
    g_Current.store(this);
    ++g_SetCount;
}

} // namespace Platform::Cursors
