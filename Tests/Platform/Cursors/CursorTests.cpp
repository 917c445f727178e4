/*
 * Checks that a system cursor is one shared object per shape, that an unlisted shape value gives
 * the arrow, and that setting a cursor makes it current.
 */
#include "Platform/Cursors/Cursor.h"

#include <gtest/gtest.h>

namespace Platform::Cursors {
namespace {

TEST(Cursor, SystemCursorsAreSharedAndTheSetOneIsCurrent)
{
    CCursor* hand = CCursor::GetSystemCursor(CCursor::PointingHand);
    EXPECT_EQ(hand, CCursor::GetSystemCursor(CCursor::PointingHand));
    EXPECT_EQ(CCursor::PointingHand, hand->GetShape());
    EXPECT_TRUE(Objects::IsKindOfClass(hand, CCursor::GetClass()));
    EXPECT_EQ(CCursor::Arrow, CCursor::GetSystemCursor(static_cast<CCursor::EShape>(42))->GetShape());

    // Compared by difference, since other code in the process may have set cursors already.
    const int sets = CCursor::GetSetCount();
    hand->Set();
    EXPECT_EQ(hand, CCursor::GetCurrentCursor());
    CCursor::GetSystemCursor(CCursor::Arrow)->Set();
    EXPECT_EQ(CCursor::Arrow, CCursor::GetCurrentCursor()->GetShape());
    EXPECT_EQ(sets + 2, CCursor::GetSetCount());
}

} // namespace
} // namespace Platform::Cursors
