#pragma once

#include "Orvex/Graphics/Core/Bitmap.h"

namespace Orvex::Graphics {

/// A bitmap view of a context someone else owns (a draw surface's context):
/// it takes no reference, and its owner detaches it before destroying it, so
/// that neither the context nor its memory is released by the adapter.
/// Thread: GUI. Real-time safe: no.
class CBitmapAdapter : public CBitmap
{
public:
    explicit CBitmapAdapter(Platform::Drawing::CContext* context);

    /// Forgets the context and returns it; the adapter then frees nothing.
    Platform::Drawing::CContext* DetachNativeContext();
};

} // namespace Orvex::Graphics
