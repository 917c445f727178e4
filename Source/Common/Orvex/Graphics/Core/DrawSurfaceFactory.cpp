/*
 * Chooses a surface class for a drawing context and measures text on a surface that is either
 * given or lent for the call. CreateDrawSurface passes contexts with pixel memory on to
 * CreateBitmapContextSurface, which goes by the depth. MeasureText wraps its format and width into
 * a callback for MeasureOnSurface, which sets the font and runs the callback between SaveState and
 * RestoreState.
 */
#include "Orvex/Graphics/Core/DrawSurfaceFactory.h"

#include "Orvex/Graphics/Core/BitmapContext.h"
#include "Orvex/Graphics/Core/DIBBitmap.h"
#include "Orvex/Graphics/Core/DIBSurface.h"
#include "Platform/Drawing/Context.h"

#include <memory>

namespace Orvex::Graphics {

using Platform::Drawing::CContext;

CBitmapSurface* CreateBitmapContextSurface(CContext* context)
{
    if (AsBitmapContext(context) == nullptr)
        return nullptr;
    // The depth selects the iterator type the surface is built with: 24 bits give
    // CDIB24BGRIterator, while 1 bit falls through to the plain CBitmapSurface.
    switch (GetBitmapContextBitsPerPixel(context))
    {
    case 8:
        return new TDIBSurface<CDIB8MonoIterator>(context);
    case 16:
        return new TDIBSurface<CDIB16BGRIterator>(context);
    case 24:
        return new TDIBSurface<CDIB24BGRIterator>(context);
    case 32:
        return new TDIBSurface<CDIB32BGRIterator>(context);
    default:
        return new CBitmapSurface(context);
    }
}

IAdaptedDrawSurface* CreateDrawSurface(CContext* context)
{
    if (context == nullptr)
        return nullptr;
    if (AsBitmapContext(context) != nullptr)
        return CreateBitmapContextSurface(context);
    return new CDrawSurface(context);
}

Core::C2DSize MeasureText(const char* text, const CTextFormat& format, int width, IFont* font, IDrawSurface* surface)
{
    // Capturing by reference holds because MeasureOnSurface calls the lambda before it returns.
    return MeasureOnSurface(
        font, surface, [&](IDrawSurface& measuring) { return measuring.GetFormattedTextSize(text, format, width); });
}

Core::C2DSize MeasureOnSurface(IFont* font, IDrawSurface* surface,
                               const std::function<Core::C2DSize(IDrawSurface&)>& measure)
{
    // Declared before the surface made from it, because locals are destroyed in reverse order and
    // the bitmap must go last.
    std::unique_ptr<CDIBBitmap> lentBitmap;
    std::unique_ptr<IDrawSurface> lentSurface;
    if (surface == nullptr)
    {
        lentBitmap = std::make_unique<CDIBBitmap>(Core::C2DSize(2, 2), 32);
        lentSurface.reset(lentBitmap->CreateSurface(0));
        surface = lentSurface.get();
        if (surface == nullptr)
            return Core::C2DSize(0, 0);
    }
    surface->SaveState();
    if (font != nullptr)
        surface->SetFont(font);
    const Core::C2DSize size = measure(*surface);
    surface->RestoreState();
    return size;
}

} // namespace Orvex::Graphics
