#pragma once

namespace Orvex::Graphics {

class IFont;
class IFontDescription;

/// The process-wide default font: a shared font of the platform's
/// user-interface font (family, height and style read from it), built on the
/// first call, its native font borrowed from the process-wide font manager at
/// once and held until exit. Never to be deleted.
/// Thread: GUI. Real-time safe: no.
IFont& GetDefaultFont();

/// The same object seen as a description.
IFontDescription& GetDefaultFontDescription();

} // namespace Orvex::Graphics
