#pragma once

#include <string>
#include <vector>

namespace Platform::Text {

/// Font files registered for this process only, beside the installed fonts:
/// fonts created and lines laid out after a registration find its faces by
/// family name, and as fallbacks for characters other faces lack.
/// Registrations are counted per file, so that each user (a skin) registers
/// and lets go of its files independently of the others.
/// Thread: GUI. Real-time safe: no.

/// Registers the font file at `path` once more; true when fontconfig could
/// read a face from it. A file already registered is not read again: the
/// registration is counted and true.
bool RegisterFontFile(const char* path);

/// Gives back one registration of a file registered with `RegisterFontFile`;
/// the file is forgotten when its last registration is given back. Nothing
/// for a file that is not registered. Fonts and lines already created keep
/// their faces.
void UnregisterFontFile(const char* path);

/// Gives back one registration of each file of `paths`, as
/// `UnregisterFontFile` does for each in turn, but reads the files still
/// registered again only once for the whole list: a skin lets go of all its
/// files at once when it closes.
void UnregisterFontFiles(const std::vector<std::string>& paths);

} // namespace Platform::Text
