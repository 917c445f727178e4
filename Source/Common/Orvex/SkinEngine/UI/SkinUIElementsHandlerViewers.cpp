/*
 * Gives pad widgets their size and layout placement, and logs warnings that start with the skin
 * file being read.
 */
#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/MessageLog.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/SkinEngine/Model/SkinElementAttribute.h"
#include "Orvex/SkinEngine/Parser/SkinParser.h"

namespace Orvex::SkinEngine {

Core::C2DSize CSkinUIElementsHandler::ApplyPadSize(GUI::ILightWidget& widget, const CAttributes& attributes)
{
    const int width = Width.Read(attributes);
    const int height = Height.Read(attributes);
    // -1 stands for no fixed size and becomes 0 here: width 120 without a height gives 120 by 0.
    const Core::C2DSize size(width == -1 ? 0 : width, height == -1 ? 0 : height);
    widget.GetGraphics().SetSize(size);
    return size;
}

bool CSkinUIElementsHandler::PlacePad(GUI::ILightWidget& widget, const CAttributes& attributes,
                                      const Core::C2DSize& size, bool mouseSensitive)
{
    SPlacement placement(size);
    placement.mouseSensitive = mouseSensitive;
    // Read from the attributes again, because a 0 in `size` may be a given 0 or a missing width.
    placement.autoWidth = Width.Read(attributes) == -1;
    placement.autoHeight = Height.Read(attributes) == -1;
    return PlaceLightWidget(widget, attributes, placement);
}

void CSkinUIElementsHandler::WarnUnconnected(const char* text)
{
    // Nothing is put between path and text, so `text` must bring its own separator.
    Log(Core::IMessageLog::Warning, (std::string(m_Parser->GetCurrentFile()) + text).c_str());
}

} // namespace Orvex::SkinEngine
