/*
 * Works out the size of a text element from its width and height attributes, measuring the text
 * for a side that has none.
 */
#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Graphics/Core/TextDrawer.h"
#include "Orvex/Graphics/Core/TextFormat.h"
#include "Orvex/SkinEngine/Model/SkinElementAttribute.h"

#include <algorithm>

namespace Orvex::SkinEngine {

// The drawer needs its text format beforehand, since the text is measured with it. Width 200
// without a height gives 200 by the height measured within 200.
Core::C2DSize CSkinUIElementsHandler::SizeText(Graphics::CTextDrawer& drawer, const CAttributes& attributes)
{
    const int width = Width.Read(attributes);
    const int height = Height.Read(attributes);
    drawer.SetAutoWidthHeight(width == -1, height == -1);
    Core::C2DSize size;
    if (width == -1)
    {
        Graphics::CTextFormat format = drawer.GetTextFormat();
        // Without a width there is no edge to break lines at; the changed format stays in the
        // drawer.
        format.flags &= ~Graphics::CTextFormat::WordBreak;
        drawer.SetTextFormat(format);
        size = drawer.MeasureText(0, nullptr);
    }
    else
    {
        // 0 measures without a limit, and so does a width no text fits in.
        size = drawer.MeasureText(std::max(width, 0), nullptr);
        size.width = width;
    }
    if (height != -1)
        size.height = height;
    return size;
}

} // namespace Orvex::SkinEngine
