#pragma once

#include "Orvex/Graphics/Core/SharedImage.h"

#include "Support/Graphics/TestImages.h"

#include <cstdint>
#include <memory>

namespace Orvex::DataModel::GUIWidgets::Testing {

/// The opaque colour of frame `frame` of the strip of state `state`.
inline std::uint32_t FrameColour(int state, int frame)
{
    return 0xFF000000u | static_cast<std::uint32_t>((frame * 2) << 16 | (state * 50) << 8 | 0x10);
}

/// A strip of `frames` frames of `frameSize`, stacked top to bottom, each of
/// one colour (`FrameColour`).
inline std::unique_ptr<Graphics::ISharedImage> MakeFilmStrip(int state, int frames, const Core::C2DSize& frameSize)
{
    return Graphics::Testing::MakeImage(
        Core::C2DSize(frameSize.width, frameSize.height * frames),
        [state, frameSize](int, int y) { return FrameColour(state, y / frameSize.height); });
}

} // namespace Orvex::DataModel::GUIWidgets::Testing
