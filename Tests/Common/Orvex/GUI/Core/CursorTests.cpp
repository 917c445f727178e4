/*
 * Checks who owns native cursors and cached pictures. The cursor tests read the retain count of
 * system cursors, which the whole process shares, and so compare it with the count taken
 * beforehand and not with fixed numbers. The picture test deletes the files behind the cache, so
 * that a later request can succeed only from memory.
 */
#include "Orvex/GUI/Core/Cursor.h"
#include "Orvex/GUI/Core/CursorKind.h"
#include "Orvex/GUI/Core/ResourcesManager.h"
#include "Orvex/Graphics/Core/SharedImage.h"
#include "Platform/Cursors/Cursor.h"
#include "Platform/Windows/BackingStore.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace Orvex::GUI {
namespace {

using Platform::Cursors::CCursor;
using Platform::Objects::GetRetainCount;
using Platform::Objects::id;
using Platform::Objects::Retain;

// A native cursor with one reference for the framework cursor to take over.
void* TakeNative(CCursor::EShape shape)
{
    // The extra reference is the one the framework cursor gives back at its end; without it, that
    // release would take away a reference it never owned.
    return static_cast<id>(Retain(CCursor::GetSystemCursor(shape)));
}

int References(CCursor::EShape shape)
{
    return GetRetainCount(CCursor::GetSystemCursor(shape));
}

TEST(Cursor, CopiesShareTheNativeCursorAndTheLastGivesItBack)
{
    const int before = References(CCursor::Crosshair);
    // A raw pointer lets the original be deleted before its clones, which shows that they do not
    // depend on it.
    auto* original = new GUI::CCursor(TakeNative(CCursor::Crosshair));
    EXPECT_EQ(before + 1, References(CCursor::Crosshair));
    std::unique_ptr<ICursor> first(original->Clone());
    // Cloning through the const interface has to share the native cursor in the same way.
    std::unique_ptr<ICursor> second(static_cast<const ICursor*>(original)->Clone());
    EXPECT_EQ(original->GetNativeHandle(), first->GetNativeHandle());
    EXPECT_EQ(before + 1, References(CCursor::Crosshair)) << "one reference, shared";
    delete original;
    EXPECT_EQ(before + 1, References(CCursor::Crosshair));
    first.reset();
    EXPECT_EQ(before + 1, References(CCursor::Crosshair));
    second.reset();
    EXPECT_EQ(before, References(CCursor::Crosshair));
}

TEST(Cursor, ANewNativeCursorLeavesTheClonesAlone)
{
    GUI::CCursor cursor(TakeNative(CCursor::Crosshair));
    std::unique_ptr<ICursor> clone(cursor.Clone());
    // The new handle must replace only this cursor's link to the shared native one. Were the
    // shared part changed in place, the clone would turn into an open hand too.
    cursor.SetNativeHandle(TakeNative(CCursor::OpenHand));
    EXPECT_EQ(static_cast<id>(CCursor::GetSystemCursor(CCursor::Crosshair)), clone->GetNativeHandle());
    EXPECT_EQ(static_cast<id>(CCursor::GetSystemCursor(CCursor::OpenHand)), cursor.GetNativeHandle());
}

TEST(ResourcesManager, MakesCursorsOfEveryKind)
{
    EXPECT_EQ(&CResourcesManager::GetInstance(), &CResourcesManager::GetInstance());
    std::unique_ptr<ICursor> wait(CResourcesManager::CreateCursor(WaitCursor));
    ASSERT_NE(nullptr, wait);
    // The wait cursor comes out as the plain arrow.
    EXPECT_EQ(static_cast<id>(CCursor::GetSystemCursor(CCursor::Arrow)), wait->GetNativeHandle());
    std::unique_ptr<ICursor> beam(CResourcesManager::CreateCursor(IBeamCursor));
    EXPECT_EQ(static_cast<id>(CCursor::GetSystemCursor(CCursor::IBeam)), beam->GetNativeHandle());
    EXPECT_EQ(nullptr, CResourcesManager::CreateCursorFromFile("cursor.png"));
    EXPECT_EQ(&Graphics::CFontManager::GetInstance(), &CResourcesManager::GetFontManager());
}

TEST(ResourcesManager, ClearingDropsThePicturesThatNobodyElseHolds)
{
    Tests::CTemporaryFolder folder;
    const std::string held = folder.Join("held.png");
    const std::string dropped = folder.Join("dropped.png");
    Platform::Windows::CBackingStore pixels;
    pixels.Resize(2, 2);
    ASSERT_TRUE(pixels.WriteToPNG(held.c_str()));
    ASSERT_TRUE(pixels.WriteToPNG(dropped.c_str()));

    Graphics::CGraphicResourcesManager& cache = CResourcesManager::GetInstance().GetGraphicResources();
    std::unique_ptr<Graphics::ISharedImage> kept(cache.GetImage(held.c_str(), nullptr));
    ASSERT_NE(nullptr, kept);
    // The caller owns the returned object; deleting it at once leaves the cache as the only holder
    // of this picture.
    delete cache.GetImage(dropped.c_str(), nullptr);
    std::remove(held.c_str());
    std::remove(dropped.c_str());

    // With false, pictures still in use stay cached.
    CResourcesManager::GetInstance().Clear(false);
    std::unique_ptr<Graphics::ISharedImage> again(cache.GetImage(held.c_str(), nullptr));
    EXPECT_NE(nullptr, again) << "still cached: its user holds it";
    // The temporary owner frees the picture should the cache still return one.
    EXPECT_EQ(nullptr, std::unique_ptr<Graphics::ISharedImage>(cache.GetImage(dropped.c_str(), nullptr)))
        << "dropped, and its file is gone";

    // With true, even a picture in use leaves the cache: kept and again still hold it, but a new
    // request finds neither an entry nor a file.
    CResourcesManager::GetInstance().Clear(true);
    EXPECT_EQ(nullptr, std::unique_ptr<Graphics::ISharedImage>(cache.GetImage(held.c_str(), nullptr)));
}

} // namespace
} // namespace Orvex::GUI
