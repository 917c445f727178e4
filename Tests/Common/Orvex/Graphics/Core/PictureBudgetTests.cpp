// The graphic resources cache charging a skin's picture budget: once per
// picture, and the same whether the cache holds the picture or decodes it.
#include "Orvex/Graphics/Core/GraphicResourcesManager.h"
#include "Orvex/Graphics/Core/PictureBudget.h"
#include "Orvex/Graphics/Core/SharedImage.h"

#include "Support/CraftedPictures.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvex::Graphics {
namespace {

using Image = std::unique_ptr<ISharedImage>;

TEST(PictureBudget, ChargesEachPictureOnceWhetherTheCacheHoldsItOrNot)
{
    Tests::CTemporaryFolder folder("orvex-picture-budget");
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        Tests::WriteFileBytes(folder.Join(name), Tests::CraftJPEG(10, 10)); // 400 bytes decoded
    const std::string a = folder.Join("a.jpg");
    const std::string b = folder.Join("b.jpg");
    const std::string c = folder.Join("c.jpg");
    CGraphicResourcesManager cache;

    // Room for two: the first two pictures, one of them twice, then no more.
    CPictureBudget first(800);
    EXPECT_NE(Image(cache.GetImage(a.c_str(), nullptr, &first)), nullptr);
    EXPECT_NE(Image(cache.GetImage(a.c_str(), nullptr, &first)), nullptr);
    EXPECT_NE(Image(cache.GetImage(b.c_str(), nullptr, &first)), nullptr);
    EXPECT_EQ(Image(cache.GetImage(c.c_str(), nullptr, &first)), nullptr);
    EXPECT_EQ(first.GetRemainingBytes(), 0u);
    auto refusals = first.TakeRefusals();
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_STREQ(refusals[0].path.GetString(), c.c_str());
    EXPECT_EQ(refusals[0].cause, CPictureBudget::ERefusal::OverBudget);

    // Another skin may load the picture refused; the pictures the cache
    // holds cost it as much as those it decodes.
    CPictureBudget second(800);
    EXPECT_NE(Image(cache.GetImage(c.c_str(), nullptr, &second)), nullptr);
    EXPECT_NE(Image(cache.GetImage(a.c_str(), nullptr, &second)), nullptr);
    EXPECT_EQ(Image(cache.GetImage(b.c_str(), nullptr, &second)), nullptr);
    refusals = second.TakeRefusals();
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_STREQ(refusals[0].path.GetString(), b.c_str());

    // Without a budget nothing but the side bounds a picture.
    EXPECT_NE(Image(cache.GetImage(b.c_str(), nullptr)), nullptr);
}

} // namespace
} // namespace Orvex::Graphics
