#include "Common/Orvex/SkinEngine/UI/SkinWindowTesting.h"

#include "Support/GoldenPictures.h"

#include <gtest/gtest.h>

namespace Orvex::SkinEngine::Testing {

void ExpectLooksAsBefore(GUI::Testing::CTestWindow& host, const std::string& name)
{
    host.Window().Display();
    const std::string golden = "Common/Orvex/SkinEngine/UI/Golden/" + name + ".png";
    const std::string actualPath = Tests::ActualPicturePath(golden);
    ASSERT_TRUE(host.Window().GetBackingStore().WriteToPNG(actualPath.c_str()));
    // Edges may shift a shade between library versions; anything larger is a
    // change of what is drawn.
    Tests::ExpectLooksLikeGolden(actualPath, golden, 8);
}

} // namespace Orvex::SkinEngine::Testing
