/*
 * Builds a top-down bitmap and remembers its last known depth, so that a depth is still reported
 * while there is no context.
 */
#include "Orvex/Graphics/Core/DIBBitmap.h"

namespace Orvex::Graphics {

CDIBBitmap::CDIBBitmap(const Core::C2DSize& size, int depthCode)
    : CSharedBitmap(CreateTopDownBitmapContext(size, depthCode)), m_DepthCode(depthCode)
{
}

int CDIBBitmap::GetBitsPerPixel() const
{
    if (GetNativeContext() != nullptr)
        m_DepthCode = CSharedBitmap::GetBitsPerPixel();
    return m_DepthCode;
}

} // namespace Orvex::Graphics
