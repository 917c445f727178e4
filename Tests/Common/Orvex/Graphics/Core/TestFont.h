#pragma once

#include "Orvex/Graphics/Core/Font.h"

namespace Orvex::Graphics::Testing {

/// DejaVu Sans of a height in pixels (points: height × 0.75).
inline CFont MakeFont(int height)
{
    CFont font;
    font.SetFaceName("DejaVu Sans");
    font.SetHeight(height);
    return font;
}

} // namespace Orvex::Graphics::Testing
