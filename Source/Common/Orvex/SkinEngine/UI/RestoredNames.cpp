/*
 * Builds the text of an alert that lists names, limiting both how many are shown and how long each
 * may be.
 */
#include "Orvex/SkinEngine/UI/RestoredNames.h"

#include <algorithm>
#include <string_view>

namespace Orvex::SkinEngine {

namespace {

/// Whether `byte` continues a UTF-8 character rather than starting one.
bool ContinuesCharacter(char byte)
{
    // UTF-8 continuation bytes have the form 10xxxxxx: in "é" (C3 A9), A9 matches and C3 does not.
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

} // namespace

std::string ListRestoredNames(const char* heading, const std::vector<Core::CCharString>& names,
                              const std::vector<std::string>& notes)
{
    std::string text = heading;
    const std::size_t listed = std::min(RestoredNamesListed, names.size());
    for (std::size_t index = 0; index < listed; ++index)
    {
        std::string_view name(names[index].GetString());
        text += "\n- \"";
        if (name.size() <= RestoredNameShown)
            text.append(name);
        else
        {
            std::size_t shown = RestoredNameShown;
            // name[shown] exists because the name is longer than the limit. If a two-byte
            // character fills bytes 63 and 64, the cut moves back from 64 to 63 and drops it
            // whole.
            while (shown > 0 && ContinuesCharacter(name[shown]))
                --shown;
            text.append(name.substr(0, shown));
            text += "...";
        }
        text += "\"";
        if (index < notes.size())
            text += notes[index];
    }
    if (names.size() > listed)
        text += "\n... and " + std::to_string(names.size() - listed) + " more";
    return text;
}

} // namespace Orvex::SkinEngine
