#pragma once

#include "Orvex/Core/2DRectangle.h"

#include <ostream>

namespace Orvex::Core {

// How GoogleTest shows the geometry types in failure messages.

inline void PrintTo(const C2DPoint& p, std::ostream* out)
{
    *out << "(" << p.x << ", " << p.y << ")";
}

inline void PrintTo(const C2DSize& s, std::ostream* out)
{
    *out << "(" << s.width << " x " << s.height << ")";
}

inline void PrintTo(const C2DRectangle& r, std::ostream* out)
{
    *out << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

} // namespace Orvex::Core
