#pragma once

#include "Orvex/Audio/Plugin/Core/AudioPluginDataPath.h"

#include <string>

namespace Orvex::Fuzz {

/// The data folder of the editor entry, made on first use inside the fuzz
/// folder: "Model" holds the product's own model files, "Skins" a fixed set
/// of small pictures under the names the factory skin uses (strips of 2, 25
/// and 65 frames among them) and the plain pictures "a.png" (8 × 8) and
/// "strip.png" (8 × 8 frames, 4 of them). "Skins/default.xml", the factory
/// skin's place, and "Skins/a.xml" are the input's to write.
/// Thread: one at a time. Ownership: the text is static.
const std::string& GetFuzzEditorDataFolder();

/// The paths of the editor entry's cores: the data folder above, the user
/// folder "editor-user" of the fuzz folder.
class CFuzzEditorPaths : public Audio::Plugin::CAudioPluginFilePathsBase
{
public:
    CFuzzEditorPaths();
};

} // namespace Orvex::Fuzz
