/*
 * Builds 3-D views and the colour surfaces, curves and grids shown in them, and publishes their
 * adjustable values to the skin model. A view makes a scene and pushes it as the open 3-D
 * container; each object then attaches itself to the open container and becomes the open one, so
 * an object opened inside another becomes its child. Objects opened with no container fail with a
 * logged error, as does a view opened while a container is open. The view's values are published
 * from tables that pair a name with member function pointers.
 */
#include "Orvex/SkinEngine/Model/SkinElementAttribute.h"
#include "Orvex/SkinEngine/UI/SkinElementCreators.h"
#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Orvex/Core/Connect.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/Containers/NamedAttributesReaders.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/DataModel/CaptureValueWrapper.h"
#include "Orvex/DataModel/Objects/StringInfo.h"
#include "Orvex/GUI/OpenGL/GUI3DObjectViewer.h"
#include "Orvex/Graphics/3D/3DColorSurface.h"
#include "Orvex/Graphics/3D/3DGrid.h"
#include "Orvex/Graphics/3D/3DObjectBase.h"
#include "Orvex/Graphics/3D/3DXYZCurves.h"
#include "Orvex/SkinEngine/Model/PropertyPublication.h"
#include "Orvex/SkinEngine/Model/SkinAttributeReaders.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Model/SkinModelExposure.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/Model/WidgetPropertyParams.h"
#include "Orvex/SkinEngine/UI/SkinUI.h"

#include <algorithm>
#include <string>

namespace Orvex::SkinEngine {

namespace {

using CAttributes = Containers::IConstNamedAttributes;

using Containers::GetFloatAttribute;
using Containers::IsAttributeEqual;

/// An axis ratio or a viewpoint component of a 3-D view; the viewpoint
/// components follow their change providers and the viewpoint's captures.
using CViewFloatParam = TWidgetParam<GUI::COpenGLWidget, float>;
/// The draw style of a colour surface and the sample count of 3-D curves; no
/// source.
using CColorSurfaceIntParam = TWidgetParam<Graphics::C3DColorSurface, int>;
using CXYZCurvesIntParam = TWidgetParam<Graphics::C3DXYZCurves, int>;
/// A text the view learns from its OpenGL context; no source.
using CViewStringParam =
    DataModel::TConstCaptureValueWrapper<GUI::COpenGLWidgetBase, DataModel::Objects::IConstStringInfo,
                                         DataModel::Objects::CStringInfo, const char*>;

using CRatioGetter = float (GUI::COpenGLWidget::*)() const;
using CRatioSetter = void (GUI::COpenGLWidget::*)(float);
using CProvider = Core::IEventProvider& (GUI::COpenGLWidget::*)();

// The axis ratios, one row each. There is no change provider in a row, because the ratios are
// published without any event source.
const struct
{
    const char* word;
    CRatioGetter get;
    CRatioSetter set;
} Ratios[] = {{"x_ratio", &GUI::COpenGLWidget::GetXRatio, &GUI::COpenGLWidget::SetXRatio},
              {"y_ratio", &GUI::COpenGLWidget::GetYRatio, &GUI::COpenGLWidget::SetYRatio},
              {"z_ratio", &GUI::COpenGLWidget::GetZRatio, &GUI::COpenGLWidget::SetZRatio}};

/// The viewpoint as published, with each component's range.
const struct
{
    // Serves as the published name's last part and as the attribute read by ReadViewSettings, so
    // the two spellings have to stay equal.
    const char* word;
    CRatioGetter get;
    CRatioSetter set;
    // Yields the provider for this component alone; the capture and release providers come from
    // the viewpoint object that all rows share.
    CProvider changed;
    // Published limits: -180 to 180 for rotations, -10 to 10 for x and y translation, -20 to 0 for
    // z translation. The default z translation of -2 lies inside its range.
    float min;
    float max;
} Viewpoint[] = {
    {"transform.rx", &GUI::COpenGLWidget::GetRotationX, &GUI::COpenGLWidget::SetRotationX,
     &GUI::COpenGLWidget::GetRotationXEventProvider, -180.0f, 180.0f},
    {"transform.ry", &GUI::COpenGLWidget::GetRotationY, &GUI::COpenGLWidget::SetRotationY,
     &GUI::COpenGLWidget::GetRotationYEventProvider, -180.0f, 180.0f},
    {"transform.rz", &GUI::COpenGLWidget::GetRotationZ, &GUI::COpenGLWidget::SetRotationZ,
     &GUI::COpenGLWidget::GetRotationZEventProvider, -180.0f, 180.0f},
    {"transform.tx", &GUI::COpenGLWidget::GetTranslationX, &GUI::COpenGLWidget::SetTranslationX,
     &GUI::COpenGLWidget::GetTranslationXEventProvider, -10.0f, 10.0f},
    {"transform.ty", &GUI::COpenGLWidget::GetTranslationY, &GUI::COpenGLWidget::SetTranslationY,
     &GUI::COpenGLWidget::GetTranslationYEventProvider, -10.0f, 10.0f},
    {"transform.tz", &GUI::COpenGLWidget::GetTranslationZ, &GUI::COpenGLWidget::SetTranslationZ,
     &GUI::COpenGLWidget::GetTranslationZEventProvider, -20.0f, 0.0f},
};

// Texts with a getter but no setter. The getters belong to COpenGLWidgetBase, not COpenGLWidget as
// in the tables above, so these rows need their own pointer type.
const struct
{
    const char* word;
    const char* (GUI::COpenGLWidgetBase::*get)() const;
} Strings[] = {{"vendor", &GUI::COpenGLWidgetBase::GetVendor},
               {"renderer", &GUI::COpenGLWidgetBase::GetRenderer},
               {"version", &GUI::COpenGLWidgetBase::GetVersion}};

/// A view's default viewpoint and axis ratios from the element.
void ReadViewSettings(GUI::COpenGLWidget& view, const CAttributes& attributes)
{
    // The ratios are set directly, while the six viewpoint values below are stored as defaults and
    // need the reset at the end to become current.
    view.SetXRatio(GetFloatAttribute(attributes, "x_ratio", 1.0f));
    view.SetYRatio(GetFloatAttribute(attributes, "y_ratio", 1.0f));
    view.SetZRatio(GetFloatAttribute(attributes, "z_ratio", 1.0f));
    view.SetDefaultTranslationX(GetFloatAttribute(attributes, "transform.tx", 0.0f));
    view.SetDefaultTranslationY(GetFloatAttribute(attributes, "transform.ty", 0.0f));
    view.SetDefaultTranslationZ(GetFloatAttribute(attributes, "transform.tz", -2.0f));
    view.SetDefaultRotationX(GetFloatAttribute(attributes, "transform.rx", 0.0f));
    view.SetDefaultRotationY(GetFloatAttribute(attributes, "transform.ry", 0.0f));
    view.SetDefaultRotationZ(GetFloatAttribute(attributes, "transform.rz", 0.0f));
    // Has to stay last: a reset before the setters would use the defaults from before the element
    // was read.
    view.ResetViewpoint();
}

/// A size attribute of the view: absent or -1 is 0 (the layout decides).
int ReadViewExtent(int extent)
{
    // Every negative extent becomes 0, not just -1, and anything above MaxSkinSize is cut to it.
    // An extent of 300 stays 300 as long as the maximum is not smaller.
    return std::clamp(extent, 0, MaxSkinSize);
}

/// The scene of a new 3-D view, pushed as the open 3-D container; null,
/// with an error logged, inside another view. Ownership: the view the
/// caller makes takes the scene.
Graphics::C3DCompositeObject* Open3DScene(CSkinUIElementsHandler& handler)
{
    // Tested before the allocation, so a refused view leaves no scene behind and the open
    // container as it was. Any open container causes the refusal, including an object nested in a
    // view.
    if (handler.GetCurrent3DContainer() != nullptr)
    {
        handler.LogError("Cannot instantiate a 3D viewer within another");
        return nullptr;
    }
    auto* scene = new Graphics::C3DCompositeObject();
    // Pushed here so that the elements nested in the view find the scene as their container.
    handler.Push3DContainer(*scene);
    return scene;
}

/// The open 3-D container, or null with an error logged.
Graphics::I3DObject* GetOpen3DContainer(CSkinUIElementsHandler& handler)
{
    // Logging here lets the three object callbacks simply return false. They ask before
    // allocating, so a refused object is not created at all.
    Graphics::I3DObject* container = handler.GetCurrent3DContainer();
    if (container == nullptr)
        handler.LogError("Cannot create 3D Object outside of a 3D Viewer");
    return container;
}

/// `object` becomes a child of `container` and the open container.
void Push3DObject(CSkinUIElementsHandler& handler, Graphics::I3DObject& container, Graphics::I3DObject& object)
{
    // The object joins the container that was open until now; after the push, the next nested
    // element attaches to the object instead.
    container.AddChild(object);
    handler.Push3DContainer(object);
}

} // namespace

std::vector<CSkinElementCreator> Element3DCreators()
{
    using H = CSkinUIElementsHandler;
    // VIEW_3D is the one native widget entry, and its callback ends in AddNativeWidget; the other
    // three add objects to an open view. Surfaces and grids repeat the axis attributes for x, y
    // and z. Curves repeat them for each curve and axis, so the prefix "x_curve.y_" stands for the
    // y axis of the x curve.
    return {
        CSkinElementCreator::NativeWidget(
            "VIEW_3D", &H::OpenView3D,
            {AttributeNames({"persistent_viewpoint", "transform.rx", "transform.ry", "transform.rz", "transform.tx",
                             "transform.ty", "transform.tz", "x_ratio", "y_ratio", "z_ratio"})}),
        CSkinElementCreator::Widget("COLOR_SURFACE_3D", &H::OpenColorSurface3D,
                                    {Object3DAttributes(), PrefixedNames({"x_", "y_", "z_"}, ViewerAxisAttributes()),
                                     AttributeNames({"draw_style", HighColor.name, LowColor.name, SurfaceId.name})}),
        CSkinElementCreator::Widget(
            "XY_CURVES_3D", &H::OpenXYCurves3D,
            {Object3DAttributes(),
             PrefixedNames({"x_curve.x_", "x_curve.y_", "y_curve.x_", "y_curve.y_"}, ViewerAxisAttributes()),
             AttributeNames({Color.name, Orientation.name, PositionsCount.name, "x_curve_id", "y_curve_id"})}),
        CSkinElementCreator::Widget("GRID_3D", &H::OpenGrid3D,
                                    {Object3DAttributes(), PrefixedNames({"x_", "y_", "z_"}, ViewerAxisAttributes()),
                                     AttributeNames({"x_param_info_id", "y_param_info_id", "z_param_info_id"})})};
}

bool CSkinUIElementsHandler::OpenView3D(const CAttributes& attributes)
{
    // Comes before the test for an open container, so the colour is pushed even when the view is
    // refused. OpenXYCurves3D falls back to the current text colour.
    PushTextColor(attributes);
    Graphics::C3DCompositeObject* scene = Open3DScene(*this);
    if (scene == nullptr)
        return false;
    auto* view = new GUI::CGUI3DObjectViewer(scene);
    ReadViewSettings(*view, attributes);
    // The unclamped sizes are kept because -1 is still needed at the end. With a width of -1 and a
    // height of 200, the view is sized 0 by 200 and AddNativeWidget gets true for the width and
    // false for the height.
    const int width = Width.Read(attributes);
    const int height = Height.Read(attributes);
    view->SetSize(Core::C2DSize(ReadViewExtent(width), ReadViewExtent(height)));
    const bool persistent = IsAttributeEqual(attributes, "persistent_viewpoint", "true");

    // Collected with `&=`, which evaluates its right side each time, so one failed publication
    // does not stop the ones after it.
    bool published = true;
    const char* id = attributes.GetValue("id");
    // Without an id there is no name to publish under; the view is still built and `published`
    // stays true.
    if (id != nullptr && *id != '\0')
    {
        // Ratios are published from 0 to 1 with null providers and are not added to the persistent
        // ids.
        for (const auto& ratio : Ratios)
            published &= Publish<CViewFloatParam>(GetModelFactory(), attributes, ratio.word,
                                                  Range(nullptr, 2, 0.0f, 1.0f, EPropertyTexts::Default), view,
                                                  ratio.get, ratio.set, nullptr, nullptr, nullptr, nullptr, nullptr);
        // One capture object stands for the whole viewpoint. All six components get its capture
        // and release providers, so taking hold of the viewpoint signals on each of them.
        Core::CCapture& viewpoint = view->GetViewpointObject();
        GetSkinUI()->AddCapture(&viewpoint);
        for (const auto& component : Viewpoint)
        {
            // The expression with `component.changed` calls the provider getter on this view
            // through its member pointer and passes the address of the provider it returns.
            published &= Publish<CViewFloatParam>(
                GetModelFactory(), attributes, component.word,
                Range(nullptr, 2, component.min, component.max, EPropertyTexts::Default), view, component.get,
                component.set, nullptr, nullptr, &(view->*component.changed)(), &viewpoint.GetCaptureEventProvider(),
                &viewpoint.GetReleaseEventProvider());
            // With the id "cam", the first row gives the persistent id "cam.transform.rx". The ids
            // are added even if publishing the component failed.
            if (persistent)
                GetModelFactory().AddPersistentId((std::string(id) + "." + component.word).c_str());
        }
        for (const auto& text : Strings)
        {
            const std::string name = std::string(id) + "." + text.word;
            // A text whose name has no recorded use gets no wrapper, and skipping it does not
            // count as a failure.
            if (GetModelFactory().GetExposure().GetUsage(name.c_str()) == 0)
                continue;
            // The wrapper is given the getter, not the text itself; the null arguments match a
            // value that has no event source.
            auto* wrapper = new CViewStringParam(view, text.get, nullptr, nullptr, nullptr);
            DataModel::Objects::CStringInfo info;
            info.SetName(name.c_str());
            // The name must be in the wrapper's own info before AddString registers it, so it is
            // set on a local info and copied across.
            wrapper->GetInfo().Copy(info);
            published &=
                GetSkinUI()->GetModel().AddString(name.c_str(), static_cast<ConstStringWrapper*>(wrapper), 7, true);
        }
    }
    // Applying and adding are kept in separate results so that `&&` cannot skip either. A view
    // with a failed publication or attribute is still added, and the callback then returns false.
    const bool applied = ApplyWidgetAttributes(*view, attributes);
    const bool added = AddNativeWidget(*view, attributes, view->GetSize(), width == -1, height == -1, true);
    return published && applied && added;
}

bool CSkinUIElementsHandler::OpenColorSurface3D(const CAttributes& attributes)
{
    Graphics::I3DObject* container = GetOpen3DContainer(*this);
    if (container == nullptr)
        return false;
    // The constructor needs a surface, so the model's placeholder stands in until BindSurface
    // deals with the one the element names.
    auto* surface = new Graphics::C3DColorSurface(GetSkinUI()->GetModel().GetPlaceholderSurface());
    // The surface is attached and open from here on, so a false result at the end does not take it
    // out of the scene.
    Push3DObject(*this, *container, *surface);
    const bool applied = Apply3DObjectAttributes(*surface, attributes);
    BindSurface(surface->GetViewer(), attributes);
    const bool viewer = ApplySurfaceViewerAttributes(surface->GetViewer(), attributes, "");
    surface->SetLowColor(LowColor.Read(attributes));
    surface->SetHighColor(HighColor.Read(attributes));
    // Set before the property is published, so the getter already returns the element's style at
    // that point.
    surface->SetDrawStyle(Read3DDrawStyle(attributes, ""));
    // The range 1 to 2 holds two whole values, matching the two texts in the list; a further style
    // would need both a larger maximum and another text.
    const bool published = Publish<CColorSurfaceIntParam>(
        GetModelFactory(), attributes, "draw_style",
        SProperty{nullptr, 1, 1.0f, 2.0f, EPropertyTexts::Enumerated, "wireframe;solid", false}, surface,
        &Graphics::C3DColorSurface::GetDrawStyle, &Graphics::C3DColorSurface::SetDrawStyle, nullptr, nullptr,
        nullptr, nullptr, nullptr);
    return applied && viewer && published;
}

bool CSkinUIElementsHandler::OpenXYCurves3D(const CAttributes& attributes)
{
    Graphics::I3DObject* container = GetOpen3DContainer(*this);
    if (container == nullptr)
        return false;
    auto& placeholder = GetSkinUI()->GetModel().GetPlaceholderCurve();
    // Both curves start on the same placeholder and are bound one by one below.
    auto* curves = new Graphics::C3DXYZCurves(placeholder, placeholder);
    Push3DObject(*this, *container, *curves);
    const bool applied = Apply3DObjectAttributes(*curves, attributes);
    // Two prefix forms are in use: "x_" for binding, which fits the attribute "x_curve_id", and
    // "x_curve." for the viewer attributes. Exchanging them would look up names that the element
    // does not list.
    BindCurve(curves->GetXCurveViewer(), attributes, "x_");
    BindCurve(curves->GetYCurveViewer(), attributes, "y_");
    const bool xViewer = ApplyCurveViewerAttributes(curves->GetXCurveViewer(), attributes, "x_curve.");
    const bool yViewer = ApplyCurveViewerAttributes(curves->GetYCurveViewer(), attributes, "y_curve.");
    // The element's own colour wins; without one the curves take the current text colour.
    curves->SetColor(Color.Read(attributes, GetCurrentTextColor()));
    curves->SetPositionsCount(PositionsCount.Read(attributes, 1024));
    // The same name constant serves reading and publishing, so the two cannot drift apart. An
    // element without the attribute starts at 1024, and the published range begins at 0.
    const bool published = Publish<CXYZCurvesIntParam>(
        GetModelFactory(), attributes, PositionsCount.name,
        Range(nullptr, 1, 0.0f, MaxIntProperty, EPropertyTexts::Default), curves,
        &Graphics::C3DXYZCurves::GetPositionsCount, &Graphics::C3DXYZCurves::SetPositionsCount, nullptr, nullptr,
        nullptr, nullptr, nullptr);
    return applied && xViewer && yViewer && published;
}

bool CSkinUIElementsHandler::OpenGrid3D(const CAttributes& attributes)
{
    Graphics::I3DObject* container = GetOpen3DContainer(*this);
    if (container == nullptr)
        return false;
    DataModel::Objects::IConstParamInfo& placeholder = GetSkinUI()->GetModel().GetPlaceholderParam().GetInfo();
    // All three axes begin with the placeholder parameter's info, which the loop below replaces
    // through BindParamInfo where the element names another.
    auto* grid = new Graphics::C3DGrid(&placeholder, &placeholder, &placeholder);
    Push3DObject(*this, *container, *grid);
    bool result = Apply3DObjectAttributes(*grid, attributes);
    const struct
    {
        const char* prefix;
        // A reference, so what the loop writes goes into the grid's own axis configuration and not
        // into a copy.
        DataModel::Controls::CParamViewerConfig& config;
    } axes[] = {{"x_", grid->GetXConfig()}, {"y_", grid->GetYConfig()}, {"z_", grid->GetZConfig()}};
    for (const auto& axis : axes)
    {
        // The prefix picks the axis: "x_" fits "x_param_info_id", which BindParamInfo handles. A
        // failure on one axis is remembered in `result` while the remaining axes are still set up;
        // binding reports nothing back here.
        result &= ApplyParamViewerAttributes(axis.config, attributes, axis.prefix);
        BindParamInfo(axis.config, attributes, axis.prefix);
    }
    return result;
}

} // namespace Orvex::SkinEngine
