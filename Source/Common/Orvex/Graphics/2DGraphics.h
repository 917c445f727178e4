#pragma once

namespace Orvex::Graphics {

/// A drawable graphics object: a drawer with a size. Objects that only keep an
/// image for others to draw (action descriptions) hold it through this
/// interface and delete it through the virtual destructor when they own it.
/// Thread: GUI. Real-time safe: no.
class I2DGraphics
{
public:
    virtual ~I2DGraphics() = default;
};

} // namespace Orvex::Graphics
