/*
 * Keeps one shared cursor object for each desktop shape and remembers which one is current.
 * GetSystemCursor() builds the whole set on its first call and hands out borrowed pointers. Set()
 * records the cursor and counts the call, then passes the shape to the presenter if there is one,
 * so the two getters for the current state work without a display.
 */
#include "Platform/Cursors/Cursor.h"

#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/Presenter/Presenter.h"

#include <array>
#include <atomic>

namespace Platform::Cursors {

using namespace Objects;

namespace {

// Holds while the shapes count up from 0 without gaps and OpenHand stays last: 8 + 1 gives 9.
constexpr int ShapeCount = CCursor::OpenHand + 1;

// Null until the first Set(); GetCurrentCursor() then answers with the arrow.
std::atomic<CCursor*> g_Current{nullptr};
std::atomic<int> g_SetCount{0};

Presenter::CPresenter::ECursor ScreenCursor(CCursor::EShape shape)
{
    using Presenter::CPresenter;
    switch (shape)
    {
    case CCursor::PointingHand:
        return CPresenter::PointingHandCursor;
    case CCursor::Crosshair:
        return CPresenter::CrosshairCursor;
    case CCursor::ResizeUp:
        return CPresenter::ResizeUpCursor;
    case CCursor::ResizeLeftRight:
        return CPresenter::ResizeLeftRightCursor;
    case CCursor::ResizeUpDown:
        return CPresenter::ResizeUpDownCursor;
    case CCursor::OperationNotAllowed:
        return CPresenter::NotAllowedCursor;
    case CCursor::IBeam:
        return CPresenter::IBeamCursor;
    case CCursor::OpenHand:
        return CPresenter::OpenHandCursor;
    case CCursor::Arrow:
        // Leaves the switch for the return below, which also serves a value outside the enum.
        break;
    }
    return CPresenter::ArrowCursor;
}

} // namespace

Class CCursor::GetClass()
{
    static const Class cls = CDesktopClassFactory::Create<CCursor>(CObject::GetRootClass(), "NSCursor");
    return cls;
}

CCursor* CCursor::GetSystemCursor(EShape shape)
{
    // Made once; they go when the image that made them is unloaded (a host
    // unloads a plug-in module and goes on running).
    struct SSystemCursors
    {
        SSystemCursors()
        {
            for (int index = 0; index < ShapeCount; ++index)
            {
                // The reference made here is the one the destructor releases.
                cursors[index] = static_cast<CCursor*>(CreateInstance(GetClass()));
                cursors[index]->m_Shape = static_cast<EShape>(index);
            }
        }
        SSystemCursors(const SSystemCursors&) = delete;
        SSystemCursors& operator=(const SSystemCursors&) = delete;
        ~SSystemCursors()
        {
            for (CCursor* cursor : cursors)
                Release(cursor);
        }
        std::array<CCursor*, ShapeCount> cursors{};
    };
    static const SSystemCursors made;
    // Checked before indexing: -1 or 9 yields the arrow.
    return made.cursors[shape >= 0 && shape < ShapeCount ? shape : Arrow];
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
    // Recorded ahead of the presenter test, so a headless process keeps it too.
    g_Current.store(this);
    ++g_SetCount;
    if (Presenter::CPresenter* presenter = Presenter::CPresenter::GetShared())
        presenter->SetCursor(ScreenCursor(m_Shape));
}

} // namespace Platform::Cursors
