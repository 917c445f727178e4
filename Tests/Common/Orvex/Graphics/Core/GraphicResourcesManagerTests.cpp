/*
 * Exercises the cache of images and masks with 4 × 4 pictures written to a temporary folder. Each
 * successful request returns a copy that the caller owns, while the picture behind it is shared,
 * so equal native pointers mean a cache hit. Deleting a file after loading it separates the two
 * outcomes: a later success must come from the cache, and a null means the entry was gone.
 * Clear(false) drops only entries that nobody else holds, whereas Clear(true) drops everything,
 * remembered failures included.
 */
#include "Orvex/Graphics/Core/GraphicResourcesManager.h"
#include "Orvex/Graphics/Core/ImageCatalog.h"
#include "Orvex/Graphics/Core/RGBPixelAccess.h"
#include "Orvex/Graphics/Core/SharedBitmap.h"
#include "Orvex/Graphics/Core/SharedImage.h"

#include "Support/Graphics/Canvas.h"
#include "Support/Graphics/PNGFile.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace Orvex::Graphics {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using Image = std::unique_ptr<ISharedImage>;
using Mask = std::unique_ptr<ISharedBitmap>;

/// A 4 × 4 PNG of one colour and alpha (colour type RGBA).
std::string SolidPNG(unsigned char red, unsigned char green, unsigned char blue, unsigned char alpha)
{
    Testing::SPNGPicture picture;
    picture.width = 4;
    picture.height = 4;
    picture.colorType = PNG_COLOR_TYPE_RGBA;
    std::vector<unsigned char> row;
    // Four pixels of four bytes make a row of 16 bytes, which is then repeated for all four rows.
    for (int x = 0; x < 4; ++x)
        row.insert(row.end(), {red, green, blue, alpha});
    picture.rows.assign(4, row);
    return Testing::EncodePNG(picture);
}

// Every test gets a new folder and a new cache, so no entry or remembered failure carries over.
// The cache is declared after the folder and is therefore destroyed before it.
class GraphicResourcesManager : public testing::Test
{
protected:
    /// Writes a picture file into the test's folder and returns its path.
    std::string Write(const char* name, const std::string& bytes)
    {
        const std::string path = m_Folder.Join(name);
        Tests::WriteFileBytes(path, bytes);
        return path;
    }
    void Remove(const std::string& path) { std::filesystem::remove(path); }

    Tests::CTemporaryFolder m_Folder{"orvex-graphics"};
    CGraphicResourcesManager m_Cache;
};

TEST_F(GraphicResourcesManager, EachFileIsLoadedOnceAndShared)
{
    const std::string path = Write("red.png", SolidPNG(255, 0, 0, 255));
    // Starting from the opposite value proves that the call writes the flag. The file has an alpha
    // channel, but with every pixel at 255 the image counts as having no alpha.
    bool hasAlpha = true;
    Image first(m_Cache.GetImage(path.c_str(), &hasAlpha));
    ASSERT_TRUE(first);
    EXPECT_FALSE(hasAlpha);
    // With the file gone, the second request can only be answered from the cache.
    Remove(path);
    Image second(m_Cache.GetImage(path.c_str(), nullptr));
    ASSERT_TRUE(second);
    EXPECT_EQ(first->GetNativeImage(), second->GetNativeImage());
    EXPECT_EQ(3, second->GetReferenceCount()); // the cache's copy and the two returned

    // An entry that a user still holds survives a partial clear.
    second.reset();
    m_Cache.Clear(false);
    Image third(m_Cache.GetImage(path.c_str(), nullptr));
    ASSERT_TRUE(third);
    EXPECT_EQ(first->GetNativeImage(), third->GetNativeImage());

    // Once the last user's copy goes, so does the entry: the file is read again.
    first.reset();
    third.reset();
    m_Cache.Clear(false);
    // The partial clear dropped the entry, and the new attempt to read the deleted file fails.
    EXPECT_EQ(nullptr, m_Cache.GetImage(path.c_str(), nullptr));
}

TEST_F(GraphicResourcesManager, AFailedLoadIsNotRetriedUntilEverythingIsCleared)
{
    const std::string path = m_Folder.Join("late.png");
    bool hasAlpha = true;
    EXPECT_EQ(nullptr, m_Cache.GetImage(path.c_str(), &hasAlpha));
    EXPECT_FALSE(hasAlpha);
    // The file exists from here on, but the failure is remembered under its path. A partial clear
    // does not forget it; only the full clear lets the file be read.
    Write("late.png", SolidPNG(0, 0, 255, 100));
    EXPECT_EQ(nullptr, m_Cache.GetImage(path.c_str(), nullptr));
    m_Cache.Clear(false);
    EXPECT_EQ(nullptr, m_Cache.GetImage(path.c_str(), nullptr));
    m_Cache.Clear(true);
    const Image image(m_Cache.GetImage(path.c_str(), &hasAlpha));
    EXPECT_TRUE(image);
    EXPECT_TRUE(hasAlpha);

    // An empty or null path gives null for every kind of request. A composite needs its colour
    // path, even when an alpha path is given.
    EXPECT_EQ(nullptr, m_Cache.GetImage("", &hasAlpha));
    EXPECT_EQ(nullptr, m_Cache.GetImage(nullptr, nullptr));
    EXPECT_EQ(nullptr, m_Cache.GetImageMask(""));
    EXPECT_EQ(nullptr, m_Cache.GetAlphaMask(nullptr));
    EXPECT_EQ(nullptr, m_Cache.GetCompositeImage("", "alpha.png", nullptr));
}

TEST_F(GraphicResourcesManager, CompositesAreCachedUnderBothPathsJoined)
{
    const std::string path = Write("colour.png", SolidPNG(0, 255, 0, 255));
    const std::string alphaPath = Write("alpha.png", SolidPNG(128, 128, 128, 255));
    const std::string missingPath = m_Folder.Join("missing.png");
    const Image plain(m_Cache.GetImage(path.c_str(), nullptr));

    // Without an alpha path, or with one that cannot be loaded: the plain
    // picture, with its own flag, and nothing cached for the composite.
    bool hasAlpha = true;
    Image image(m_Cache.GetCompositeImage(path.c_str(), "", &hasAlpha));
    EXPECT_EQ(plain->GetNativeImage(), image->GetNativeImage());
    EXPECT_FALSE(hasAlpha);
    hasAlpha = true;
    image.reset(m_Cache.GetCompositeImage(path.c_str(), missingPath.c_str(), &hasAlpha));
    EXPECT_EQ(plain->GetNativeImage(), image->GetNativeImage());
    EXPECT_FALSE(hasAlpha);
    // The joined key finds nothing, which shows that the fallback to the plain picture was not
    // stored as a composite.
    EXPECT_EQ(nullptr, m_Cache.GetImage((path + "<+>" + missingPath).c_str(), nullptr));

    image.reset(m_Cache.GetCompositeImage(path.c_str(), alphaPath.c_str(), &hasAlpha));
    ASSERT_TRUE(image);
    EXPECT_NE(plain->GetNativeImage(), image->GetNativeImage());
    EXPECT_TRUE(hasAlpha);
    Testing::CCanvas canvas(4, 4);
    canvas.Surface().DrawImage(*image, C2DPoint(0, 0), C2DPoint(0, 0), C2DSize(4, 4));
    // The grey level 128 becomes the alpha byte 0x80, and green 255 scaled by 128/255 is 128,
    // again 0x80; red and blue stay 0.
    EXPECT_EQ(0x80008000u, canvas.Word(1, 1)); // green at the grey's opacity, premultiplied

    // The composite's key is the two paths joined by "<+>".
    const std::string key = path + "<+>" + alphaPath;
    // Set to false first, so that true can only come from the flag kept with the cached composite.
    hasAlpha = false;
    const Image byKey(m_Cache.GetImage(key.c_str(), &hasAlpha));
    ASSERT_TRUE(byKey);
    EXPECT_EQ(image->GetNativeImage(), byKey->GetNativeImage());
    EXPECT_TRUE(hasAlpha);
}

TEST_F(GraphicResourcesManager, MasksComeFromBrightnessOrFromAlpha)
{
    const std::string opaque = Write("opaque.png", SolidPNG(255, 255, 255, 255));
    const std::string translucent = Write("translucent.png", SolidPNG(0, 0, 0, 102));

    // An opaque picture has no alpha worth a mask, so the answer is null, the same as for a
    // missing file.
    EXPECT_EQ(nullptr, m_Cache.GetAlphaMask(opaque.c_str()));
    EXPECT_EQ(nullptr, m_Cache.GetImageMask((opaque + ":alpha").c_str())); // nothing was cached
    EXPECT_EQ(nullptr, m_Cache.GetAlphaMask(m_Folder.Join("missing.png").c_str()));

    const Mask alpha(m_Cache.GetAlphaMask(translucent.c_str()));
    ASSERT_TRUE(alpha);
    // One reference is the cache's own copy, the other the copy returned here.
    EXPECT_EQ(2, alpha->GetReferenceCount());
    const std::unique_ptr<IRGBPixelAccess> alphaLevels(alpha->CreatePixelAccess());
    // The mask stores the alpha as a grey level, so any pixel's red component reads back the 102
    // given to the picture.
    EXPECT_EQ(102, alphaLevels->GetPixel(C2DPoint(2, 2)).red);
    // Cached under the path and ":alpha", apart from the brightness mask.
    const Mask byKey(m_Cache.GetImageMask((translucent + ":alpha").c_str()));
    ASSERT_TRUE(byKey);
    EXPECT_EQ(alpha->GetData(), byKey->GetData());
    // The same file gives a second, separate mask under its bare path, because levels taken from
    // brightness differ from those taken from alpha: 0 here against 102.
    const Mask brightness(m_Cache.GetImageMask(translucent.c_str()));
    ASSERT_TRUE(brightness);
    EXPECT_NE(alpha->GetData(), brightness->GetData());
    const std::unique_ptr<IRGBPixelAccess> brightnessLevels(brightness->CreatePixelAccess());
    EXPECT_EQ(0, brightnessLevels->GetPixel(C2DPoint(2, 2)).red); // black over black

    const Mask white(m_Cache.GetImageMask(opaque.c_str()));
    ASSERT_TRUE(white);
    EXPECT_EQ(C2DSize(4, 4), white->GetSize());
    // A mask has one byte per pixel, whatever the format of the picture it was made from.
    EXPECT_EQ(8, white->GetBitsPerPixel());
    const std::unique_ptr<IRGBPixelAccess> whiteLevels(white->CreatePixelAccess());
    EXPECT_EQ(255, whiteLevels->GetPixel(C2DPoint(3, 3)).red);
}

TEST_F(GraphicResourcesManager, APartialClearKeepsWhatAnotherUserHolds)
{
    const std::string kept = Write("kept.png", SolidPNG(1, 2, 3, 255));
    const std::string dropped = Write("dropped.png", SolidPNG(4, 5, 6, 255));
    CImageCatalog catalog(1);
    {
        const Image image(m_Cache.GetImage(kept.c_str(), nullptr));
        // The catalog keeps its own hold on the picture, which outlasts the local copies released
        // at the end of this block. The image and the mask of the other file are left with the
        // cache alone.
        catalog.SetImage(0, *image, nullptr);
        const Image other(m_Cache.GetImage(dropped.c_str(), nullptr));
        const Mask mask(m_Cache.GetImageMask(dropped.c_str()));
    }
    // Both files go before the clear, so neither picture could be loaded a second time.
    Remove(kept);
    Remove(dropped);
    m_Cache.Clear(false);
    const Image image(m_Cache.GetImage(kept.c_str(), nullptr));
    ASSERT_TRUE(image);
    // The cache and the catalog still share one native image, so the entry survived and was not
    // rebuilt.
    EXPECT_EQ(catalog.GetImage(0)->GetNativeImage(), image->GetNativeImage());
    EXPECT_EQ(nullptr, m_Cache.GetImage(dropped.c_str(), nullptr));
    // Masks follow the same rule as images: with no other holder the partial clear removes them.
    EXPECT_EQ(nullptr, m_Cache.GetImageMask(dropped.c_str()));

    // Everything goes with a full clear; the users' copies stay good.
    m_Cache.Clear(true);
    EXPECT_EQ(nullptr, m_Cache.GetImage(kept.c_str(), nullptr));
    EXPECT_EQ(C2DSize(4, 4), image->GetSize());
}

} // namespace
} // namespace Orvex::Graphics
