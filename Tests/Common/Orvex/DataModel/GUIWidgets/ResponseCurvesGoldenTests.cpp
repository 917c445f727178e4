/*
 * Draws the response curves scene once on a canvas of the scene's own size and compares the result
 * with its golden picture, so an unintended change of the drawing fails here.
 */
#include "Common/Orvex/DataModel/GUIWidgets/GoldenPicture.h"
#include "Common/Orvex/DataModel/GUIWidgets/ResponseCurvesScene.h"
#include "Common/Orvex/Graphics/Canvas.h"

#include <gtest/gtest.h>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using Scene = Testing::CResponseCurvesScene;

TEST(ResponseCurvesPicture, LooksAsItDid)
{
    Scene scene;
    Graphics::Testing::CCanvas canvas(Scene::Width, Scene::Height);
    scene.Draw(canvas.Surface());
    Testing::ExpectLooksLikeGolden(canvas.Bitmap(), "response_curves.png");
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
