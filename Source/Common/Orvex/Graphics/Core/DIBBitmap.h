#pragma once

#include "Orvex/Graphics/Core/SharedBitmap.h"

namespace Orvex::Graphics {

/// A shareable bitmap of its own zeroed memory, made from a size and a depth
/// code (BitmapContext.h), top row first with user y downwards.
/// Thread: GUI. Real-time safe: no.
class CDIBBitmap : public CSharedBitmap
{
public:
    /// Without a context (a dimension of 0 or less, an unknown code) the
    /// bitmap still reports the requested code as its bits per pixel.
    CDIBBitmap(const Core::C2DSize& size, int depthCode);

    /// The context's bits per pixel when there is a context (8 for a code-1
    /// request, 32 for 24), else the requested code.
    int GetBitsPerPixel() const override;

private:
    mutable int m_DepthCode;
};

} // namespace Orvex::Graphics
