#pragma once

namespace Platform::Text {

/// Font files registered for this process only, beside the installed fonts:
/// fonts created after a registration find its faces by family name.
/// Thread: GUI. Real-time safe: no.

/// Registers the font file at `path`; true when fontconfig could read a face
/// from it. Registering a registered file again changes nothing and is true.
bool RegisterFontFile(const char* path);

/// Forgets a file registered with `RegisterFontFile`; nothing for any other.
/// Fonts already created keep their faces.
void UnregisterFontFile(const char* path);

} // namespace Platform::Text
