#pragma once

namespace Orvex::Graphics {

/// A count of samples, cells or lines along one axis of a 3-D object as its
/// drawing may use it: skins and writable parameters set the counts, so a
/// count is held to 4 per pixel of the larger side of the current OpenGL
/// viewport (the view being drawn) and to 16384, as the 2-D viewers hold
/// theirs; a count that is not a positive number (NaN included) gives 0.
/// Thread: the GUI thread, with a current OpenGL context. Real-time safe: yes.
int ClampGLSampleCount(double count);

} // namespace Orvex::Graphics
