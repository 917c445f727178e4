/*
 * Draws a prepared scene of response curves onto a canvas of the scene's own size and compares the
 * resulting bitmap with a stored picture, so changed rendering shows up.
 */
#include "Support/Graphics/Canvas.h"
#include "Support/Graphics/GoldenBitmap.h"
#include "Support/PluginsFilters/ResponseCurvesScene.h"

#include <gtest/gtest.h>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using Scene = Testing::CResponseCurvesScene;

TEST(ResponseCurvesPicture, LooksAsItDid)
{
    Scene scene;
    Graphics::Testing::CCanvas canvas(Scene::Width, Scene::Height);
    scene.Draw(canvas.Surface());
    Tests::ExpectLooksLikeGolden(canvas.Bitmap(), "Common/Orvex/SkinWidgets/Golden/response_curves.png", 8);
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
