/*
 * Drives an OpenGL view widget inside a test window and checks its pictures, its camera values and
 * the notices it sends. SOpenWidget builds window and widget in a known state, synthetic mouse and
 * wheel input goes in through the window, and results come back as window pixels, projected points
 * or camera values. CCameraLog turns notices into letters, so one string comparison checks both
 * which notices came and in what order. The last test needs no widget: it takes rotation matrices
 * apart into angles and rebuilds them.
 */
#include "OpenGLTesting.h"
#include "Orvex/GUI/OpenGL/ViewpointRotation.h"
#include "Platform/Events/Event.h"
#include "Platform/OpenGL/OpenGLContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Orvex::GUI {
namespace {

using Platform::Windows::CInputSource;
using Testing::CTestWindow;

// Alpha stands in the top byte, then red, green and blue, so this is opaque black and differs from
// an untouched zero word.
constexpr std::uint32_t Black = 0xFF000000u;

// The widget with its test figure, counting the frames it draws and showing
// its context.
class CTestOpenGLWidget : public COpenGLWidget
{
public:
    using COpenGLWidget::GetContext;

    // Counts first and then hands on to the base class, so the figure is still drawn and the pixel
    // checks see the real scene.
    void DrawScene() override
    {
        ++m_Frames;
        COpenGLWidget::DrawScene();
    }

    int m_Frames = 0;
};

// What a widget's providers and viewpoint object told, one letter each.
class CCameraLog
{
public:
    // The two arrays run in parallel: m_Commands[i] listens to m_Providers[i]. Small letters stand
    // for translations, capitals for rotations, and the brackets for the capture and release of
    // the viewpoint object.
    explicit CCameraLog(COpenGLWidget& widget)
        : m_Commands{{this, 'x'}, {this, 'y'}, {this, 'z'}, {this, 'X'},
                     {this, 'Y'}, {this, 'Z'}, {this, '['}, {this, ']'}},
          m_Providers{&widget.GetTranslationXEventProvider(),
                      &widget.GetTranslationYEventProvider(),
                      &widget.GetTranslationZEventProvider(),
                      &widget.GetRotationXEventProvider(),
                      &widget.GetRotationYEventProvider(),
                      &widget.GetRotationZEventProvider(),
                      &widget.GetViewpointObject().GetCaptureEventProvider(),
                      &widget.GetViewpointObject().GetReleaseEventProvider()}
    {
        for (int i = 0; i < 8; ++i)
            m_Providers[i]->AddListener(&m_Commands[i]);
    }
    // The providers were given pointers to members of this object, so these are taken off before
    // the log goes. The widget has to outlive its log, which the tests ensure by declaring the
    // widget first.
    ~CCameraLog()
    {
        for (int i = 0; i < 8; ++i)
            m_Providers[i]->RemoveListener(&m_Commands[i]);
    }
    // The commands point back to the log they were built for and are registered by address, so a
    // copy would write into the wrong log and remove listeners it had not added.
    CCameraLog(const CCameraLog&) = delete;
    CCameraLog& operator=(const CCameraLog&) = delete;

    // Returns what was told since the last call and leaves the log empty, because the swap puts
    // the fresh string in place of the old text. A caller drops the letters of its own
    // preparations by ignoring the result.
    std::string Take()
    {
        std::string text;
        text.swap(m_Text);
        return text;
    }

private:
    // Execute gets no argument that names its source, so a separate command for each provider is
    // what tells them apart.
    struct SLetter : Core::ICommand
    {
        SLetter(CCameraLog* log, char letter) : m_Log(log), m_Letter(letter) {}
        void Execute() override { m_Log->m_Text += m_Letter; }
        CCameraLog* m_Log;
        char m_Letter;
    };

    std::string m_Text;
    SLetter m_Commands[8];
    Core::IEventProvider* m_Providers[8];
};

// A widget of 80 × 60 at (20, 30) in the window, opened, drawn once, looking
// at its figure from 6 units away.
struct SOpenWidget
{
    static constexpr int Left = 20;
    static constexpr int Top = 30;

    // Declared before the widget, so that the widget is destroyed first, while the window it was
    // created in still exists.
    CTestWindow window;
    CTestOpenGLWidget widget;

    SOpenWidget()
    {
        widget.SetPosition(Core::C2DPoint(Left, Top));
        widget.SetSize(Core::C2DSize(80, 60));
        EXPECT_TRUE(widget.Create(window.Content()));
        // A default alone moves nothing; ResetViewpoint makes it the current translation. Only
        // then does Display draw, which accounts for the one frame the first test expects.
        widget.SetDefaultTranslationZ(-6.0f);
        widget.ResetViewpoint();
        window.Window().Display();
    }

    // Input at a point of the widget.
    static Platform::Objects::SPoint At(int x, int y) { return CTestWindow::At(Left + x, Top + y); }
    CInputSource& Input() { return window.Input(); }
    // Projects a scene point through the widget's camera to a window pixel and reads the colour
    // there. After a change of the camera the window has to be redrawn first, or the projection
    // and the picture do not belong together.
    std::uint32_t PixelOf(double x, double y, double z)
    {
        const Core::C2DPoint pixel = Testing::ProjectToPixel(widget, Core::C2DPoint(Left, Top), x, y, z);
        return window.Pixel(pixel.x, pixel.y);
    }
};

TEST(OpenGLWidget, RendersItsSceneIntoItsView)
{
    SOpenWidget open;
    EXPECT_EQ(1, open.widget.m_Frames);
    EXPECT_NE(std::string(), open.widget.GetRenderer());
    EXPECT_NE(std::string(), open.widget.GetVendor());
    EXPECT_NE(std::string(), open.widget.GetVersion());

    // The cube's front face (z = 1) is red, its right face (x = 2.5) magenta;
    // the pyramid's apex red. The view is opaque black around them.
    EXPECT_EQ(0xFFFF0000u, open.PixelOf(1.5, 0.0, 1.0));
    // In a view of 80 × 60 the points (1, 1) and (78, 58) lie just inside two opposite corners,
    // clear of the figure. The pixel one column left of the view must still show the window's
    // white.
    EXPECT_EQ(Black, open.window.Pixel(SOpenWidget::Left + 1, SOpenWidget::Top + 1));
    EXPECT_EQ(Black, open.window.Pixel(SOpenWidget::Left + 78, SOpenWidget::Top + 58));
    EXPECT_EQ(0xFFFFFFFFu, open.window.Pixel(SOpenWidget::Left - 1, SOpenWidget::Top)) << "outside the view";

    // Turned a quarter about y, the right face looks at the camera.
    open.widget.SetRotationY(90.0f);
    // The frame count of 2 afterwards shows that the setter itself asked for a redraw, and for
    // just one.
    open.window.Window().DisplayIfNeeded();
    EXPECT_EQ(2, open.widget.m_Frames);
    EXPECT_EQ(0xFFFF00FFu, open.PixelOf(2.5, 0.0, 0.0));

    // A new size reaches the drawable and the projection.
    open.widget.SetSize(Core::C2DSize(60, 40));
    open.window.Window().DisplayIfNeeded();
    EXPECT_EQ(60, open.widget.GetContext()->GetDrawableWidth());
    EXPECT_EQ(0xFFFF00FFu, open.PixelOf(2.5, 0.0, 0.0));
}

TEST(OpenGLWidget, AViewWithoutHeightKeepsAFiniteProjection)
{
    CTestWindow window;
    CTestOpenGLWidget widget;
    widget.SetSize(Core::C2DSize(50, 0));
    ASSERT_TRUE(widget.Create(window.Content()));
    ASSERT_NE(nullptr, widget.GetContext());
    // glGetDoublev reads from the context that is current on the calling thread, so the widget's
    // context is made current before the query and let go after it.
    widget.GetContext()->MakeCurrentContext();
    double projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    Platform::OpenGL::COpenGLContext::ClearCurrentContext();
    for (const double value : projection)
        EXPECT_TRUE(std::isfinite(value));
    // Element 0 is the horizontal scale, the focal factor divided by the aspect ratio. With 50 / 0
    // taken as infinite it would become 0, which still counts as finite, hence this check of its
    // own.
    EXPECT_NE(0.0, projection[0]);
}

TEST(OpenGLWidget, CameraSettersStoreChangesAndNotifyThem)
{
    // Not created in a window: the camera is plain state of the widget and already notifies
    // without a view.
    COpenGLWidget widget;
    CCameraLog log(widget);
    widget.SetRotationX(90.0f);
    EXPECT_FLOAT_EQ(90.0f, widget.GetRotationX());
    EXPECT_EQ("X", log.Take());
    widget.SetRotationX(90.0f);
    // NaN compares unequal even to itself, so a bare test for a difference would take it as a
    // change and report it.
    widget.SetTranslationY(std::nanf(""));
    EXPECT_EQ("", log.Take()) << "the same value, or NaN, changes nothing";
    widget.SetTranslationY(0.5f);
    widget.SetRotationZ(-30.0f);
    EXPECT_EQ("yZ", log.Take());
    EXPECT_FLOAT_EQ(0.5f, widget.GetTranslationY());
    EXPECT_FLOAT_EQ(-30.0f, widget.GetRotationZ());

    widget.SetXRatio(2.0f);
    widget.SetDefaultRotationY(45.0f);
    widget.SetDefaultTranslationZ(-3.0f);
    EXPECT_EQ("", log.Take()) << "ratios and defaults notify nobody";
    // The reset puts all six defaults in place, translations told before rotations. Those not set
    // here are 0, so the x turn of 90 and the y shift of 0.5 disappear. The ratio of 2 stays,
    // being no part of the viewpoint.
    widget.ResetViewpoint();
    EXPECT_EQ("xyzXYZ", log.Take());
    EXPECT_FLOAT_EQ(45.0f, widget.GetRotationY());
    EXPECT_FLOAT_EQ(0.0f, widget.GetRotationX());
    EXPECT_FLOAT_EQ(0.0f, widget.GetTranslationY());
    EXPECT_FLOAT_EQ(-3.0f, widget.GetTranslationZ());
    EXPECT_FLOAT_EQ(2.0f, widget.GetXRatio());
    widget.ResetViewpoint();
    EXPECT_EQ("xyzXYZ", log.Take()) << "also when nothing changed";
}

TEST(OpenGLWidget, TheWheelMovesTheSceneNearerOrFarther)
{
    SOpenWidget open;
    COpenGLWidget& widget = open.widget;
    CCameraLog log(widget);
    struct SCase
    {
        float from;
        float delta;
        unsigned int modifiers;
        float to;
        // The whole gesture as CCameraLog spells it: capture, the change of z if there is one,
        // release.
        const char* told;
    };
    // The first row moves z by 0.3 per unit of delta, -2 - 2 × 0.3 = -2.6, and Shift makes that a
    // tenth, -2.06. At the same step -9.8 would reach -10.4 and -0.2 would reach 0.7, so these
    // rows show the range ending at -10 and at 0. The last row starts at the limit: capture and
    // release are told, but no z.
    const SCase cases[] = {
        {-2.0f, 2.0f, 0, -2.6f, "[z]"},  {-2.0f, 2.0f, Platform::Events::ShiftKeyMask, -2.06f, "[z]"},
        {-9.8f, 2.0f, 0, -10.0f, "[z]"}, {-0.2f, -3.0f, 0, 0.0f, "[z]"},
        {-10.0f, 1.0f, 0, -10.0f, "[]"},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.from);
        widget.SetTranslationZ(test.from);
        // Placing the scene may send a z of its own, which must not be mixed up with what the
        // wheel causes.
        log.Take();
        open.Input().ScrollWheel(SOpenWidget::At(40, 30), test.delta, test.modifiers);
        EXPECT_NEAR(test.to, widget.GetTranslationZ(), 1e-5f);
        EXPECT_EQ(test.told, log.Take());
    }
}

// Works out by separate arithmetic where one vertex must land, then performs the drag and
// compares. Positions are compared instead of angles, because different triples of angles can
// describe the same rotation.
TEST(OpenGLWidget, ALeftDragTurnsTheSceneOnTheTrackball)
{
    SOpenWidget open;
    COpenGLWidget& widget = open.widget;
    // Starts from a turned view: with no rotation yet, it would make no difference on which side
    // of the camera's rotation the drag's turn is multiplied.
    widget.SetRotationX(20.0f);
    widget.SetRotationY(-35.0f);
    CCameraLog log(widget);
    const double vertex[3] = {2.5, 1.0, 1.0};
    const Core::C2DPoint from(30, 20);
    const Core::C2DPoint to(47, 36);

    // The turn the trackball makes of the drag (angle and axis from the two
    // trackball points around the projected translation), put in front of
    // the camera's rotation: where the vertex must land.
    double projection[16];
    Testing::PerspectiveMatrix(80, 60, projection);
    // Stands in for the model view matrix, since the points given to gluProject here are already
    // in camera space.
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const int viewport[4] = {0, 0, 80, 60};
    double wx = 0.0, wy = 0.0, wz = 0.0;
    gluProject(widget.GetTranslationX(), widget.GetTranslationY(), widget.GetTranslationZ(), identity, projection,
               viewport, &wx, &wy, &wz);
    // Maps a view point to a unit vector on a ball around the projected centre. gluProject counts
    // y from the bottom, hence 60 - wy and the minus sign. With the centre at (40, 30), the point
    // (30, 20) gives x = -20 / 79 and y = 20 / 59, left of it and above. Beyond the unit circle
    // the maximum keeps the root real, z is 0, and the division by the length brings the point
    // back to the rim.
    auto ball = [&](const Core::C2DPoint& point, double v[3]) {
        const double x = 2.0 * (point.x - wx) / 79.0;
        const double y = -2.0 * (point.y - (60.0 - wy)) / 59.0;
        const double z = std::sqrt(std::max(0.0, 1.0 - x * x - y * y));
        const double length = std::sqrt(x * x + y * y + z * z);
        v[0] = x / length, v[1] = y / length, v[2] = z / length;
    };
    double u[3], v[3];
    ball(from, u);
    ball(to, v);
    // Both vectors have length 1, so their dot product is the cosine of the angle. Their cross
    // product gives the axis, but with the sine as its length, so it is normalised before use.
    const double angle = std::acos(u[0] * v[0] + u[1] * v[1] + u[2] * v[2]);
    double axis[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double axisLength = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    // Rodrigues' rotation of the vertex as the camera's rotation leaves it.
    double camera[16];
    Testing::CameraMatrix(widget, camera);
    double p[3], turned[3];
    // The matrix is stored by columns, so row r of column c is element 4 * c + r. Only its 3 × 3
    // part is applied here; the translation in elements 12 to 14 is added after the turn, which
    // makes the scene turn about its own origin and not about the camera.
    for (int row = 0; row < 3; ++row)
        p[row] = camera[row] * vertex[0] + camera[4 + row] * vertex[1] + camera[8 + row] * vertex[2];
    for (double& component : axis)
        component /= axisLength;
    const double dot = axis[0] * p[0] + axis[1] * p[1] + axis[2] * p[2];
    const double cross[3] = {axis[1] * p[2] - axis[2] * p[1], axis[2] * p[0] - axis[0] * p[2],
                             axis[0] * p[1] - axis[1] * p[0]};
    for (int i = 0; i < 3; ++i)
        turned[i] = p[i] * std::cos(angle) + cross[i] * std::sin(angle) + axis[i] * dot * (1.0 - std::cos(angle)) +
                    camera[12 + i];
    double expectedX = 0.0, expectedY = 0.0, expectedZ = 0.0;
    gluProject(turned[0], turned[1], turned[2], identity, projection, viewport, &expectedX, &expectedY, &expectedZ);

    double beforeX = 0.0, beforeY = 0.0;
    Testing::ProjectPoint(widget, vertex[0], vertex[1], vertex[2], beforeX, beforeY);
    open.Input().MouseDown(CInputSource::LeftButton, SOpenWidget::At(from.x, from.y));
    EXPECT_TRUE(widget.GetViewpointObject().IsCaptured());
    open.Input().MouseDrag(CInputSource::LeftButton, SOpenWidget::At(to.x, to.y));
    double afterX = 0.0, afterY = 0.0;
    Testing::ProjectPoint(widget, vertex[0], vertex[1], vertex[2], afterX, afterY);
    EXPECT_GT(std::hypot(afterX - beforeX, afterY - beforeY), 5.0) << "the vertex moved";
    EXPECT_NEAR(expectedX, afterX, 0.05);
    EXPECT_NEAR(expectedY, afterY, 0.05);
    // One turn about a slanted axis changes all three angles. The closing bracket is missing
    // because the button is still down.
    EXPECT_EQ("[XYZ", log.Take());

    // The same position again turns nothing; the release ends the gesture.
    open.Input().MouseDrag(CInputSource::LeftButton, SOpenWidget::At(to.x, to.y));
    open.Input().MouseUp(CInputSource::LeftButton, SOpenWidget::At(to.x, to.y));
    EXPECT_EQ("]", log.Take());
    EXPECT_FALSE(widget.GetViewpointObject().IsCaptured());
}

// Runs the same drag twice, with Control held and then with the right button down as well, since
// both ways must lead to a pan.
TEST(OpenGLWidget, APanMovesTheSceneWithTheMouse)
{
    for (const bool bothButtons : {false, true})
    {
        SCOPED_TRACE(bothButtons);
        SOpenWidget open;
        COpenGLWidget& widget = open.widget;
        // A turned scene shows that the pan follows the axes of the screen and not those of the
        // scene.
        widget.SetRotationY(30.0f);
        CCameraLog log(widget);
        double beforeX = 0.0, beforeY = 0.0;
        Testing::ProjectPoint(widget, 0.0, 0.0, 0.0, beforeX, beforeY);
        open.Input().MouseDown(CInputSource::LeftButton, SOpenWidget::At(40, 30));
        unsigned int modifiers = Platform::Events::ControlKeyMask;
        if (bothButtons)
        {
            // The right press resets the view, and the left drag pans.
            widget.SetRotationY(30.0f);
            open.Input().MouseDown(CInputSource::RightButton, SOpenWidget::At(40, 30));
            EXPECT_FLOAT_EQ(0.0f, widget.GetRotationY());
            // The reset rewrote the whole viewpoint, so the starting place is measured again.
            Testing::ProjectPoint(widget, 0.0, 0.0, 0.0, beforeX, beforeY);
            // No Control in this round: the second button alone has to make the drag a pan.
            modifiers = 0;
        }
        log.Take();
        // From (40, 30) to (52, 21) is 12 pixels right and 9 up, and the scene's origin must move
        // by just as much.
        open.Input().MouseDrag(CInputSource::LeftButton, SOpenWidget::At(52, 21), modifiers);
        double afterX = 0.0, afterY = 0.0;
        Testing::ProjectPoint(widget, 0.0, 0.0, 0.0, afterX, afterY);
        EXPECT_NEAR(12.0, afterX - beforeX, 0.01);
        EXPECT_NEAR(9.0, afterY - beforeY, 0.01) << "window y grows upwards";
        EXPECT_EQ("xy", log.Take());
        EXPECT_FLOAT_EQ(bothButtons ? 0.0f : 30.0f, widget.GetRotationY()) << "a pan turns nothing";
    }
}

TEST(OpenGLWidget, OnlyALeftPressStartsADrag)
{
    SOpenWidget open;
    COpenGLWidget& widget = open.widget;
    widget.SetRotationX(10.0f);
    // With the default equal to the present angle the reset changes no value, so an angle other
    // than 10 at the end could only come from the drag.
    widget.SetDefaultRotationX(10.0f);
    CCameraLog log(widget);
    open.Input().MouseDown(CInputSource::RightButton, SOpenWidget::At(40, 30));
    EXPECT_EQ("[xyzXYZ]", log.Take()) << "a right press resets the viewpoint inside a capture";
    open.Input().MouseDrag(CInputSource::RightButton, SOpenWidget::At(60, 50));
    open.Input().MouseUp(CInputSource::RightButton, SOpenWidget::At(60, 50));
    EXPECT_EQ("", log.Take()) << "a right drag turns nothing";
    EXPECT_FLOAT_EQ(10.0f, widget.GetRotationX());
}

// Compares matrices and not angles: the angles found may differ from those put in, as long as they
// rebuild the same rotation.
TEST(ViewpointRotation, AnglesComeBackFromTheirMatrix)
{
    // Among them quarter turns about y, where the turns about x and z fall on
    // one axis and the matrix alone cannot tell them apart.
    const float angles[][3] = {{0.3f, -0.7f, 1.1f},      {-2.0f, 0.2f, 0.4f},        {0.5f, 1.5707964f, 0.0f},
                               {0.5f, 1.5707964f, 0.3f}, {-1.0f, -1.5707964f, 0.6f}, {0.0f, -1.5707964f, 0.0f}};
    for (const auto& angle : angles)
    {
        SCOPED_TRACE(std::to_string(angle[0]) + " " + std::to_string(angle[1]) + " " + std::to_string(angle[2]));
        float matrix[16];
        MakeRotationMatrix(angle[0], angle[1], angle[2], matrix);
        // For a quarter turn about y element 8 lies at 1 or -1, give or take rounding. Setting it
        // to the exact limit makes sure that the degenerate case itself is put to
        // GetRotationAngles.
        if (std::fabs(angle[1]) > 1.57f)
            matrix[8] = matrix[8] > 0.0f ? 1.0f : -1.0f;
        float rx = 0.0f, ry = 0.0f, rz = 0.0f;
        GetRotationAngles(matrix, rx, ry, rz);
        ASSERT_TRUE(std::isfinite(rx) && std::isfinite(ry) && std::isfinite(rz));
        float again[16];
        MakeRotationMatrix(rx, ry, rz, again);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(matrix[i], again[i], 1e-5f) << i;
    }
}

} // namespace
} // namespace Orvex::GUI
