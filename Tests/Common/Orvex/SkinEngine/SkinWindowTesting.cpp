#include "Common/Orvex/SkinEngine/SkinWindowTesting.h"

#include "Common/Orvex/Graphics/GoldenPicture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Orvex::SkinEngine::Testing {

void ExpectLooksAsBefore(GUI::Testing::CTestWindow& host, const std::string& name)
{
    host.Window().Display();
    const std::string actualPath = (std::filesystem::temp_directory_path() / ("orvex_skin_" + name + ".png")).string();
    ASSERT_TRUE(host.Window().GetBackingStore().WriteToPNG(actualPath.c_str()));
    // Edges may shift a shade between library versions; anything larger is a
    // change of what is drawn.
    Graphics::Testing::ExpectPicturesAlike(
        actualPath, Tests::TestFilePath("Common/Orvex/SkinEngine/Golden/" + name + ".png"), 8);
}

} // namespace Orvex::SkinEngine::Testing
