#pragma once

#include "Orvex/Graphics/Core/DIBBitmap.h"
#include "Orvex/Graphics/Core/DrawSurface.h"
#include "Orvex/Graphics/Core/RGBPixelAccess.h"

#include "Support/Core/GeometryPrinting.h"
#include "Support/Platform/Ink.h"

#include <memory>
#include <ostream>

namespace Orvex::Core {

inline void PrintTo(const CRGBColor& color, std::ostream* out)
{
    *out << "(" << int(color.red) << ", " << int(color.green) << ", " << int(color.blue) << ")";
}

} // namespace Orvex::Core

namespace Orvex::Graphics::Testing {

using Platform::Testing::SInk;

const CColor Black{0, 0, 0};
const CColor White{255, 255, 255};
const CColor Red{255, 0, 0};
const CColor Green{0, 255, 0};
const CColor Blue{0, 0, 255};

/// A bitmap of its own, top row first, with a draw surface and a pixel
/// accessor over it.
class CCanvas
{
public:
    CCanvas(int width, int height, int depthCode = 32)
        : m_Bitmap(Core::C2DSize(width, height), depthCode), m_Surface(m_Bitmap.CreateSurface(0)),
          m_Pixels(m_Bitmap.CreatePixelAccess())
    {
    }

    CDIBBitmap& Bitmap() { return m_Bitmap; }
    IDrawSurface& Surface() { return *m_Surface; }
    CColor At(int x, int y) const { return m_Pixels->GetPixel(Core::C2DPoint(x, y)); }

    /// The whole 32-bit word of a pixel of a 32-bit canvas.
    std::uint32_t Word(int x, int y) const
    {
        return static_cast<const std::uint32_t*>(m_Bitmap.GetData())[y * m_Bitmap.GetSize().width + x];
    }

    /// The box of the pixels that differ from the background.
    SInk Ink(const CColor& background = CColor{0, 0, 0}) const
    {
        const Core::C2DSize size = m_Bitmap.GetSize();
        return Platform::Testing::FindInk(size.width, size.height,
                                          [&](int x, int y) { return At(x, y) != background; });
    }

private:
    CDIBBitmap m_Bitmap;
    std::unique_ptr<IDrawSurface> m_Surface;
    std::unique_ptr<IRGBPixelAccess> m_Pixels;
};

} // namespace Orvex::Graphics::Testing
