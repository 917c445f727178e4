#include "OpenGLTesting.h"
#include "Orvex/DataModel/Objects/CaptureCurve.h"
#include "Orvex/DataModel/Objects/CaptureSurface.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/GUI/OpenGL/GUI3DObjectViewer.h"
#include "Orvex/Graphics/3D/3DColorSurface.h"
#include "Orvex/Graphics/3D/3DGrid.h"
#include "Orvex/Graphics/3D/3DXYZCurves.h"
#include "Orvex/Math/BinaryLibraryFunction.h"
#include "Orvex/Math/ConstantBinaryFunction.h"
#include "Orvex/Math/ConstantFunction.h"
#include "Platform/OpenGL/OpenGLContext.h"
#include "Platform/OpenGL/OpenGLPixelFormat.h"
#include "Support/GoldenPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

namespace Orvex::Graphics {
namespace {

using DataModel::Objects::CCaptureCurve;
using DataModel::Objects::CCaptureSurface;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using GUI::CGUI3DObjectViewer;
using GUI::Testing::CTestWindow;

CParamInfo UnitAxis()
{
    return CParamInfo(IConstParamInfo::Continuous, 0.0f, 1.0f, 0.0f, "axis", "", nullptr, nullptr, false);
}

// A surface over three unit axes.
class CUnitSurface : public CCaptureSurface
{
public:
    explicit CUnitSurface(const Math::IBinaryFunction& function)
    {
        GetInfo().SetXInfo(UnitAxis());
        GetInfo().SetYInfo(UnitAxis());
        GetInfo().SetZInfo(UnitAxis());
        SetValue(function);
    }
};

// A curve over two unit axes: the identity, or a constant.
class CUnitCurve : public CCaptureCurve
{
public:
    CUnitCurve()
    {
        GetInfo().SetXInfo(UnitAxis());
        GetInfo().SetYInfo(UnitAxis());
    }
    explicit CUnitCurve(float constant) : CUnitCurve() { SetValue(Math::CConstantFunction(constant)); }
};

// An object that counts its drawing and can report a change of its data.
class CRecordingObject : public C3DObjectBase
{
public:
    using C3DObjectBase::Invalidate;
    int m_Draws = 0;

protected:
    void DrawObject() override { ++m_Draws; }
};

struct SCounter : Core::ICommand
{
    void Execute() override { ++count; }
    int count = 0;
};

// A 3-D viewer of 80 × 60 at (20, 30) in a window, over a scene the test
// fills, looking down the z axis at the unit square from `distance` away.
struct SViewer
{
    static constexpr int Left = 20;
    static constexpr int Top = 30;

    CTestWindow window;
    CGUI3DObjectViewer viewer;

    explicit SViewer(float distance = 2.2f) : viewer(new C3DCompositeObject())
    {
        viewer.SetPosition(Core::C2DPoint(Left, Top));
        viewer.SetSize(Core::C2DSize(80, 60));
        EXPECT_TRUE(viewer.Create(window.Content()));
        viewer.SetDefaultTranslationX(-0.5f);
        viewer.SetDefaultTranslationY(-0.5f);
        viewer.SetDefaultTranslationZ(-distance);
        viewer.ResetViewpoint();
    }

    C3DCompositeObject& Scene() { return viewer.GetScene(); }
    void Display() { window.Window().Display(); }
    std::uint32_t PixelOf(double x, double y, double z)
    {
        const Core::C2DPoint pixel = GUI::Testing::ProjectToPixel(viewer, Core::C2DPoint(Left, Top), x, y, z);
        return window.Pixel(pixel.x, pixel.y);
    }
    // A smoothed line of one pixel may fall between pixel centres: the
    // brightest of the pixels next to a point of it.
    int BrightestRedAround(double x, double y, double z)
    {
        const Core::C2DPoint pixel = GUI::Testing::ProjectToPixel(viewer, Core::C2DPoint(Left, Top), x, y, z);
        int brightest = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                brightest = std::max(brightest, GUI::Testing::Red(window.Pixel(pixel.x + dx, pixel.y + dy)));
        return brightest;
    }
    bool NeedsDisplay() const
    {
        return !static_cast<Platform::Views::CView*>(viewer.GetNativeHandle())->GetRectsNeedingDisplay().empty();
    }
};

TEST(PlotObjects, ChangesTravelUpThroughVisibleParentsAndHiddenChildrenAreNotDrawn)
{
    C3DCompositeObject root;
    auto* group = new C3DCompositeObject();
    auto* shown = new CRecordingObject();
    auto* hidden = new CRecordingObject();
    root.AddChild(*group);
    group->AddChild(*shown);
    group->AddChild(*hidden);
    SCounter rootChanges, hiddenChanges;
    root.GetChangeEventProvider().AddListener(&rootChanges);
    hidden->GetChangeEventProvider().AddListener(&hiddenChanges);

    hidden->SetVisible(false);
    hidden->SetVisible(false);
    EXPECT_EQ(1, hiddenChanges.count) << "hiding notifies once";
    EXPECT_EQ(1, rootChanges.count) << "and the visible parents pass it on";
    hidden->SetOpacity(0.5f);
    hidden->Invalidate();
    EXPECT_EQ(1, hiddenChanges.count) << "a hidden object reports no change of opacity or data";
    hidden->SetPosition(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(2, hiddenChanges.count) << "but a move";
    EXPECT_EQ(2, rootChanges.count);

    shown->Invalidate();
    shown->SetOpacity(0.25f);
    EXPECT_EQ(4, rootChanges.count);
    group->SetVisible(false);
    EXPECT_EQ(5, rootChanges.count);
    shown->Invalidate();
    EXPECT_EQ(5, rootChanges.count) << "a hidden parent stops its children's changes";
    group->SetVisible(true);

    // Drawing needs a current context, drawing nowhere.
    const std::uint32_t attributes[] = {0};
    Platform::OpenGL::COpenGLPixelFormat* format = Platform::OpenGL::COpenGLPixelFormat::Create(attributes);
    Platform::OpenGL::COpenGLContext* context = Platform::OpenGL::COpenGLContext::Create(format, nullptr);
    Platform::Objects::Release(format);
    ASSERT_NE(nullptr, context);
    context->MakeCurrentContext();
    root.Draw();
    Platform::OpenGL::COpenGLContext::ClearCurrentContext();
    Platform::Objects::Release(context);
    EXPECT_EQ(1, shown->m_Draws);
    EXPECT_EQ(0, hidden->m_Draws);

    root.GetChangeEventProvider().RemoveListener(&rootChanges);
    hidden->GetChangeEventProvider().RemoveListener(&hiddenChanges);
}

TEST(PlotObjects, TheViewerRedrawsOnVisibleChangesOnly)
{
    SViewer view;
    auto* group = new C3DCompositeObject();
    auto* object = new CRecordingObject();
    view.Scene().AddChild(*group);
    group->AddChild(*object);
    view.Display();
    EXPECT_EQ(1, object->m_Draws);
    EXPECT_FALSE(view.NeedsDisplay());

    object->Invalidate();
    EXPECT_TRUE(view.NeedsDisplay());
    view.Display();
    group->SetVisible(false);
    EXPECT_TRUE(view.NeedsDisplay()) << "hiding redraws once";
    view.Display();
    object->Invalidate();
    EXPECT_FALSE(view.NeedsDisplay()) << "a change below a hidden parent";
    EXPECT_EQ(2, object->m_Draws);
}

TEST(PlotObjects, AColorSurfaceShowsItsHeightsAndColours)
{
    // z = x over a stepped x axis of three columns (x = 0, 0.5, 1) and a
    // continuous y axis, black to white: each quad of a column runs from the
    // previous column's heights to the next one's, so halfway between two
    // columns the grey is that of the height there.
    const CUnitSurface ramp(*Math::TBinaryFunction<&Math::FunctionsLibrary::X>::GetInstance());
    SViewer view;
    auto* surface = new C3DColorSurface(const_cast<CUnitSurface&>(ramp));
    surface->GetViewer().GetXConfig().SetFixedSteps(true);
    surface->GetViewer().GetXConfig().SetStepsCount(3);
    view.Scene().AddChild(*surface);
    view.Display();
    for (const double x : {0.25, 0.75})
    {
        SCOPED_TRACE(x);
        const std::uint32_t pixel = view.PixelOf(x, 0.5, x);
        EXPECT_NEAR(255.0 * x, GUI::Testing::Red(pixel), 8.0);
        EXPECT_EQ(GUI::Testing::Red(pixel), GUI::Testing::Blue(pixel));
    }

    // A height of 1.7 is drawn there but coloured as 1: the high colour.
    const CUnitSurface high(Math::CConstantBinaryFunction(1.7f));
    SViewer far(4.0f);
    auto* plane = new C3DColorSurface(const_cast<CUnitSurface&>(high));
    plane->SetLowColor(CColor{255, 0, 0});
    plane->SetHighColor(CColor{0, 255, 0});
    far.Scene().AddChild(*plane);
    far.Display();
    EXPECT_EQ(0xFF00FF00u, far.PixelOf(0.5, 0.5, 1.7));
    EXPECT_EQ(0xFF00FF00u, far.PixelOf(0.03, 0.03, 1.7)) << "inside the corner of the square at 1.7";
    EXPECT_EQ(0xFF000000u, far.PixelOf(-0.15, -0.15, 1.7)) << "outside it";

    // Wireframe leaves the inside of the quads (here a half by a half) empty.
    plane->SetDrawStyle(Wireframe3DDrawStyle);
    for (DataModel::Controls::IParamViewerConfig* axis :
         {&plane->GetViewer().GetXConfig(), &plane->GetViewer().GetYConfig()})
    {
        axis->SetFixedSteps(true);
        axis->SetStepsCount(3);
    }
    far.window.Window().DisplayIfNeeded();
    EXPECT_EQ(0xFF000000u, far.PixelOf(0.25, 0.25, 1.7));
}

TEST(PlotObjects, AGridDrawsItsLinesFromTheDefaultPoint)
{
    CParamInfo x = UnitAxis(), y = UnitAxis(), z = UnitAxis();
    SViewer view;
    view.Scene().AddChild(*new C3DGrid(&x, &y, &z));
    view.Display();
    // Continuous axes from 0 to 1 with their default at 0: lines at every
    // tenth, 1.0 included.
    for (const double line : {0.0, 0.3, 1.0})
    {
        SCOPED_TRACE(line);
        EXPECT_GT(GUI::Testing::Red(view.PixelOf(line, 0.55, 0.0)), 60);
        EXPECT_GT(GUI::Testing::Green(view.PixelOf(0.45, line, 0.0)), 60);
    }
    EXPECT_EQ(0xFF000000u, view.PixelOf(0.35, 0.55, 0.0)) << "between the lines";
}

TEST(PlotObjects, XYZCurvesDrawACurveAndItsCurtain)
{
    // x = s, y = 0.5 and z = s: a line up from (0, 0.5, 0) to (1, 0.5, 1);
    // its curtain hangs down to the z axis (both curves' defaults are 0).
    CUnitCurve identity;
    CUnitCurve half(0.5f);
    SViewer view;
    auto* curves = new C3DXYZCurves(identity, half);
    curves->SetColor(CColor{255, 0, 0});
    curves->SetPositionsCount(16);
    view.Scene().AddChild(*curves);
    view.Display();
    EXPECT_GT(view.BrightestRedAround(0.75, 0.5, 0.75), 160) << "on the curve, over its curtain";
    EXPECT_NEAR(128, GUI::Testing::Red(view.PixelOf(0.25, 0.25, 0.5)), 8) << "the curtain, half opaque";
    EXPECT_EQ(0xFF000000u, view.PixelOf(1.0, -0.1, 0.0)) << "beside the curtain";

    curves->SetPositionsCount(1);
    view.window.Window().DisplayIfNeeded();
    EXPECT_EQ(0xFF000000u, view.PixelOf(0.25, 0.25, 0.5)) << "one position draws nothing";

    // A count from a skin: drawn with at most the positions a view can show,
    // never a scratch of gigabytes.
    curves->SetPositionsCount(std::numeric_limits<int>::max());
    view.window.Window().DisplayIfNeeded();
    EXPECT_NEAR(128, GUI::Testing::Red(view.PixelOf(0.25, 0.25, 0.5)), 8) << "drawn all the same";
}

TEST(PlotObjects, AColorSurfaceLooksAsItDid)
{
    const CUnitSurface average(*Math::TBinaryFunction<&Math::FunctionsLibrary::Average>::GetInstance());
    SViewer view(2.2f);
    view.viewer.SetTranslationX(0.0f);
    view.viewer.SetTranslationY(0.0f);
    view.viewer.SetRotationX(-35.0f);
    view.viewer.SetRotationZ(30.0f);
    auto* surface = new C3DColorSurface(const_cast<CUnitSurface&>(average));
    surface->SetPosition(-0.5f, -0.5f, -0.5f);
    surface->SetLowColor(CColor{20, 40, 200});
    surface->SetHighColor(CColor{250, 220, 40});
    surface->GetViewer().GetXConfig().SetFixedSteps(true);
    surface->GetViewer().GetXConfig().SetStepsCount(12);
    surface->GetViewer().GetYConfig().SetFixedSteps(true);
    surface->GetViewer().GetYConfig().SetStepsCount(12);
    view.Scene().AddChild(*surface);
    view.Display();

    const std::string golden = "Common/Orvex/GUI/OpenGL/Golden/color_surface.png";
    const std::string actualPath = Tests::ActualPicturePath(golden);
    ASSERT_TRUE(view.window.Window().GetBackingStore().WriteToPNG(actualPath.c_str()));
    // Smoothed edges may shift a shade between renderer versions; anything
    // larger is a change of what is drawn.
    Tests::ExpectLooksLikeGolden(actualPath, golden, 8);
}

} // namespace
} // namespace Orvex::Graphics
