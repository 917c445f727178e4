// The SKIN root element: the skin described to its window, the window's
// background and root cell, the mode of the widgets, and the window's opacity
// and loaded state published to the skin.

#include "Orvex/Core/Containers/NamedAttributesReaders.h"
#include "Orvex/DataModel/CaptureValueWrapper.h"
#include "Orvex/DataModel/Objects/EnumToText.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Objects/ParamValueToText.h"
#include "Orvex/GUI/LayoutCells/WidgetLayoutCell.h"
#include "Orvex/GUI/LightWidgets/GraphicsLightWidget.h"
#include "Orvex/Graphics/Core/ColorDrawer.h"
#include "Orvex/Graphics/Core/ImageGraphics.h"
#include "Orvex/Graphics/Core/SharedBitmap.h"
#include "Orvex/Graphics/Core/SharedImage.h"
#include "Orvex/SkinEngine/Model/SkinAttributeReaders.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/UI/SkinUI.h"
#include "Orvex/SkinEngine/UI/SkinUIFactory.h"
#include "Orvex/SkinEngine/UI/SkinWindow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace Orvex::SkinEngine {

namespace {

using CWindowOpacityParam = DataModel::TCaptureValueWrapper<ISkinWindow, DataModel::Objects::IConstParamInfo,
                                                            DataModel::Objects::CParamInfo, float, float>;
using CWindowLoadedParam = DataModel::TConstCaptureValueWrapper<ISkinWindow, DataModel::Objects::IConstParamInfo,
                                                                DataModel::Objects::CParamInfo, bool>;

/// The drawing behind the skin and how the root may size with it.
struct SBackground
{
    std::unique_ptr<Graphics::C2DGraphicsBase> graphics;
    Core::C2DSize size{0, 0};
    // False only for a picture that does not repeat: it has a natural size, so the root must not
    // follow the layout.
    bool resizable = true;
};

// Chooses between a picture and a plain colour. A repeated picture and a colour can fill any area,
// so they keep size 0 by 0 and stay resizable; any other picture reports its own size. With no
// image the colour falls back to black.
SBackground MakeBackground(CSkinUIElementsHandler& handler, const Containers::IConstNamedAttributes& attributes)
{
    SBackground background;
    Graphics::ISharedImage* image = nullptr;
    Graphics::ISharedBitmap* mask = nullptr;
    handler.ReadSingleImage(attributes, "background_image", image, mask);
    if (image != nullptr)
    {
        auto graphics = std::make_unique<Graphics::CImageGraphics>();
        graphics->SetImage(*image, mask);
        const bool repeat = Containers::IsAttributeEqual(attributes, "repeat", "true");
        if (repeat)
            graphics->SetDrawMode(Graphics::CImageGraphics::RepeatDrawMode);
        // Tested after "repeat", so stretch decides the draw mode when both are set; `repeat`
        // still decides the size.
        if (Containers::IsAttributeEqual(attributes, "stretch", "true"))
            graphics->SetDrawMode(Graphics::CImageGraphics::StretchDrawMode);
        if (!repeat)
            background.size = graphics->GetImageSize();
        background.resizable = repeat;
        background.graphics = std::move(graphics);
    }
    else
    {
        background.graphics = std::make_unique<Graphics::CColorDrawer>(
            Containers::GetColorAttribute(attributes, "background_color", Core::CRGBColor{0, 0, 0}), true);
    }
    // ReadSingleImage hands both objects to this function. They are released only after SetImage
    // has used them, and deleting null is harmless when nothing was read.
    delete image;
    delete mask;
    return background;
}

/// "window.opacity": a fraction, or a percentage when the text has "%";
/// 1 when absent, empty or not a number; clamped to 0..1.
float ReadWindowOpacity(const Containers::IConstNamedAttributes& attributes)
{
    const char* text = attributes.GetValue("window.opacity");
    if (text == nullptr || *text == '\0')
        return 1.0f;
    // "50%" is read as 50 and scaled to 0.5, while "0.5" is used as it is. The fallback differs
    // for the same reason: 100 percent and 1 are the same opacity.
    float opacity = std::strchr(text, '%') != nullptr
                        ? Containers::GetFloatAttribute(attributes, "window.opacity", 100.0f) * 0.01f
                        : Containers::GetFloatAttribute(attributes, "window.opacity", 1.0f);
    // This has to come before the clamp, because comparisons with NaN are false and std::clamp
    // would hand it back unchanged.
    if (std::isnan(opacity))
        opacity = 1.0f;
    return std::clamp(opacity, 0.0f, 1.0f);
}

// Maps the text to the levels of SetRefreshPriority; text other than "normal" or "high" gives the
// default, 0. The comparison is case-sensitive and `text` must not be null.
int ReadRefreshPriority(const char* text)
{
    if (std::strcmp(text, "normal") == 0)
        return 1;
    if (std::strcmp(text, "high") == 0)
        return 2;
    return 0;
}

// Shared by both window parameters, since a range of 0 to 1 suits an opacity as well as a
// two-state flag.
DataModel::Objects::CParamInfo MakeWindowParamInfo(const char* name,
                                                   DataModel::Objects::IParamValueToText* valueToText,
                                                   float defaultValue, int type)
{
    DataModel::Objects::CParamInfo info(2, 0.0f, 0.0f, 0.0f, "", "", "", nullptr, false);
    info.SetName(name);
    info.SetMin(0.0f);
    info.SetMax(1.0f);
    info.SetValueToText(valueToText, true);
    info.SetDefault(defaultValue);
    info.SetType(type);
    return info;
}

} // namespace

// Runs when the SKIN element opens, before the elements inside it. It describes the skin to the
// window, builds the background and root cell, then installs the handler state the nested elements
// are placed with. A failing step does not stop the others: each outcome is collected and the
// combined result returned at the end.
bool CSkinUIFactory::OpenSkin(const Containers::IConstNamedAttributes& attributes)
{
    bool result = m_Handler.GetModelFactory().OpenModel(attributes);
    // Opens the scope that CloseSkin ends. It must precede the first cell, because
    // GetFirstCellOfElement below looks for the root within this element.
    m_Handler.BeginElement();
    m_Handler.PushTextColor(attributes);

    m_Window->SetShowInfo(Containers::IsAttributeEqual(attributes, "show_info", "true"));
    m_Window->SetShowWarnings(!Containers::IsAttributeEqual(attributes, "show_warnings", "false"));
    // Absent attributes become empty text, so the window setters are not given null and a previous
    // skin's text is replaced.
    const auto text = [&attributes](const char* name) {
        const char* value = attributes.GetValue(name);
        return value != nullptr ? value : "";
    };
    m_Window->SetName(text("name"));
    m_Window->SetAuthor(text("author"));
    m_Window->SetComment(text("comment"));
    m_Window->SetEngineVersion(EngineVersion);
    m_Window->SetLanguageVersion(text("language_version"));
    // Without the attribute the window keeps the priority it has; an unknown text, by contrast,
    // sets 0.
    if (const char* priority = attributes.GetValue("refresh_priority"))
        m_Window->SetRefreshPriority(ReadRefreshPriority(priority));

    SBackground background = MakeBackground(m_Handler, attributes);
    const int width = ReadFixedSize(attributes, "width", -1);
    const int height = ReadFixedSize(attributes, "height", -1);
    Core::C2DSize size = background.size;
    if (width != -1 || height != -1)
    {
        const Core::C2DSize current = m_Window->GetSize();
        // One given side is enough to drop the background's size: with width 300 in a window of
        // 640 by 480 the result is 300 by 480, whatever the picture measures.
        size = Core::C2DSize(width != -1 ? width : current.width, height != -1 ? height : current.height);
    }
    // A side follows the layout only when it has no fixed value and the background can fill any
    // size. A single 800 by 600 picture without width or height therefore gives a fixed 800 by
    // 600.
    const bool autoWidth = width == -1 && background.resizable;
    const bool autoHeight = height == -1 && background.resizable;

    CSkinUIElementsHandler::CHandlerState state = m_Handler.MakeDefaultState();
    // Light mode is on unless switched off by "false". "system_widget" changes only how the root
    // is built below; the nested elements still get the light mode stored here.
    state.lightMode = !Containers::IsAttributeEqual(attributes, "light_mode", "false");
    if (!state.lightMode || Containers::IsAttributeEqual(attributes, "system_widget", "true"))
    {
        // The window itself draws the background and its cell takes the SKIN attributes. The
        // window owns the graphics from here on, hence the release.
        m_Window->SetBackgroundGraphics(background.graphics.release());
        // Stored before being combined, so that a failure here does not keep the cell from being
        // created.
        const bool applied = m_Handler.ApplyWidgetAttributes(*m_Window, attributes);
        const bool created =
            m_Handler.CreateWidgetCell(*m_Window, attributes, size, autoWidth, autoHeight, true) != nullptr;
        m_Handler.PushWidgetParents({m_Window, nullptr});
        result = result && applied && created;
    }
    else
    {
        // The window's cell gets no attributes and sizes automatically, because the SKIN
        // attributes go to the background widget placed inside it.
        const Containers::CNamedAttributes none{};
        const bool created =
            m_Handler.CreateWidgetCell(*m_Window, none, Core::C2DSize(0, 0), true, true, false) != nullptr;
        m_Handler.PushWidgetParents({m_Window, nullptr});
        // The release hands the drawing over to the widget, so SBackground no longer deletes it.
        auto* widget = new GUI::LightWidgets::CGraphicsLightWidget(background.graphics.release(), true);
        // The background takes no press, so that a press beside the controls
        // reaches the skin window, whose context click opens the menu.
        CSkinUIElementsHandler::SPlacement placement(size);
        placement.autoWidth = autoWidth;
        placement.autoHeight = autoHeight;
        const bool placed = m_Handler.PlaceLightWidget(*widget, attributes, placement);
        result = result && placed && created;
    }
    // The root cell is the first cell pushed, whether or not it took its
    // attributes; the skin data owns it from now on.
    Layout::IGroupLayoutCell* root = m_Handler.GetFirstCellOfElement();
    // Null when no cell was pushed; the state then carries a null cell as well.
    if (root != nullptr)
    {
        m_Window->GetSkinUI().AddRootCell(root);
        root->SetAutoUpdate(false);
    }
    // Installed last because it needs the finished root. Until then the background is placed with
    // the state that was there before this element.
    state.cell = root;
    m_Handler.SetHandlerState(state);

    const float opacity = ReadWindowOpacity(attributes);
    // The window is touched only when the skin gives a value. Otherwise it keeps its own opacity,
    // and the 1 from ReadWindowOpacity serves just as the default of the published parameter.
    if (attributes.GetValue("window.opacity") != nullptr && *attributes.GetValue("window.opacity") != '\0')
        m_Window->SetWindowOpacity(opacity);
    // Publishing comes first in the expression, so the parameters are registered even if an
    // earlier step failed.
    return PublishWindowParams(opacity) && result;
}

// Relies on the usage recorded by the pre-parse: a usage of 0 means the skin never names the
// parameter, and nothing is created for it.
bool CSkinUIFactory::PublishWindowParams(float opacity)
{
    CSkinModelFactory& factory = m_Handler.GetModelFactory();
    ISkinModelExposure& exposure = factory.GetExposure();
    bool result = true;
    if (const std::uint32_t usage = exposure.GetParamUsage("window.opacity"))
    {
        // This wrapper has a setter, so a control bound to the parameter can change the window;
        // "window.loaded" below gets a getter and a change event, and is read-only.
        auto* param =
            new CWindowOpacityParam(m_Window, &ISkinWindow::GetWindowOpacity, &ISkinWindow::SetWindowOpacity,
                                    nullptr, nullptr, nullptr, nullptr, nullptr);
        result = factory.AddPropertyParam(
            "window.opacity", usage, param,
            MakeWindowParamInfo("Window Opacity",
                                new DataModel::Objects::CParamValueToText("%.2f", false, "{value}"), opacity, 2));
    }
    if (const std::uint32_t usage = exposure.GetParamUsage("window.loaded"))
    {
        auto* param = new CWindowLoadedParam(m_Window, &ISkinWindow::IsLoaded,
                                             &m_Window->GetLoadedChangedEventProvider(), nullptr, nullptr);
        // The registration stands before `result`, so it takes place even when the opacity could
        // not be registered.
        result = factory.AddPropertyParam(
                     "window.loaded", usage, param,
                     MakeWindowParamInfo("Window Loaded",
                                         new DataModel::Objects::CEnumToText("Not loaded;Loaded", 0), 0.0f, 0)) &&
                 result;
    }
    return result;
}

bool CSkinUIFactory::CloseSkin()
{
    // The root scope has to be closed before the widgets are built from what was collected.
    m_Handler.EndElement();
    return m_Handler.BuildWidgets();
}

} // namespace Orvex::SkinEngine
