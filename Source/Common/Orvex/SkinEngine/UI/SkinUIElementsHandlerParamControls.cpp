/*
 * Reads the pictures that skin attributes name and puts them into numbered slots of a widget's
 * graphics. One template does this for several graphics classes, and ReadPushableImages calls it
 * once per button state before it has the size worked out again.
 */
#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Graphics/Core/ImageCatalog.h"
#include "Orvex/Graphics/Core/SharedBitmap.h"
#include "Orvex/Graphics/Core/SharedImage.h"
#include "Orvex/SkinEngine/Parser/SkinParser.h"
#include "Orvex/SkinWidgets/GUIImageParamMeterGraphics.h"
#include "Orvex/SkinWidgets/ImageGroupBoxGraphics.h"
#include "Orvex/SkinWidgets/ImageJoystickGraphics.h"
#include "Orvex/SkinWidgets/ParamKnobGraphics.h"
#include "Orvex/SkinWidgets/PushableImageWidgetGraphics.h"

namespace Orvex::SkinEngine {

template <class TGraphics>
bool CSkinUIElementsHandler::ReadStateImage(TGraphics& graphics, const CAttributes& attributes,
                                            const CSkinParser::CNameParts& nameParts, int slot)
{
    // ReadImage fills both pointers, and this method must delete them on each way out. Its result
    // picks between the alpha and the plain setter.
    Graphics::ISharedImage* image = nullptr;
    Graphics::ISharedBitmap* mask = nullptr;
    const bool withAlpha = ReadImage(attributes, nameParts, image, mask);
    if (image == nullptr)
    {
        // A mask can arrive without an image, so it is freed here too; deleting null does nothing.
        delete mask;
        return false;
    }
    if (withAlpha)
        graphics.SetAlphaImage(slot, *image, mask, 255);
    else
        graphics.SetImage(slot, *image, mask);
    // Both objects go once the setter has returned, so a graphics class used here must not hold on
    // to these very instances.
    delete image;
    delete mask;
    return true;
}

// The template's body is in this source file, so a further graphics class used from another one
// needs its own instantiation line here, or the link fails.
template bool CSkinUIElementsHandler::ReadStateImage(DataModel::GUIWidgets::CPushableImageWidgetGraphics&,
                                                     const CAttributes&, const CSkinParser::CNameParts&, int);
template bool CSkinUIElementsHandler::ReadStateImage(DataModel::GUIWidgets::CImageJoystickGraphics&,
                                                     const CAttributes&, const CSkinParser::CNameParts&, int);
template bool CSkinUIElementsHandler::ReadStateImage(Graphics::CImageCatalog&, const CAttributes&,
                                                     const CSkinParser::CNameParts&, int);
template bool CSkinUIElementsHandler::ReadStateImage(DataModel::GUIWidgets::CGUIImageParamMeterGraphics&,
                                                     const CAttributes&, const CSkinParser::CNameParts&, int);
template bool CSkinUIElementsHandler::ReadStateImage(DataModel::GUIWidgets::CParamKnobGraphics&, const CAttributes&,
                                                     const CSkinParser::CNameParts&, int);
template bool CSkinUIElementsHandler::ReadStateImage(DataModel::GUIWidgets::CImageGroupBoxGraphics&,
                                                     const CAttributes&, const CSkinParser::CNameParts&, int);

void CSkinUIElementsHandler::ReadPushableImages(DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                                                const CAttributes& attributes)
{
    // Results are ignored on purpose of optional states: a picture that is not found leaves its
    // slot untouched. Slots are 0 disabled, 1 normal, 2 focus, 3 hover and 4 pushed.
    ReadStateImage(graphics, attributes, {"image"}, 1);
    ReadStateImage(graphics, attributes, {"image", "_disabled"}, 0);
    ReadStateImage(graphics, attributes, {"image", "_hover"}, 3);
    ReadStateImage(graphics, attributes, {"image", "_focus"}, 2);
    ReadStateImage(graphics, attributes, {"image", "_pushed"}, 4);
    // Must follow the reads, so that the size takes in the images just set.
    graphics.UpdateSize();
}

} // namespace Orvex::SkinEngine
