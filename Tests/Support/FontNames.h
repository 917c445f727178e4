#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <utility>

namespace Orvex::Tests {

/// `name` spelled as a skin author might, and as fontconfig compares it
/// equal to `name`: its letters in upper or lower case by the bits of `n`,
/// a blank or two between some of them (two for every other 512 `n`).
inline std::string FamilySpelling(const std::string& name, int n)
{
    std::string spelling;
    int letter = 0;
    for (const char c : name)
    {
        if (c == ' ')
            continue;
        const bool upper = ((n >> (letter % 10)) & 1) != 0;
        spelling += static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                            : std::tolower(static_cast<unsigned char>(c)));
        if ((n + letter) % 4 == 0)
            spelling.append(static_cast<std::size_t>(1 + (n / 512) % 2), ' ');
        ++letter;
    }
    return spelling;
}

/// The CFF face of "Nimbus Sans Narrow", as Debian's URW fonts install it
/// beside the family's Type 1 face.
inline constexpr const char* NarrowCFFFile = "/usr/share/fonts/opentype/urw-base35/NimbusSansNarrow-Regular.otf";

/// The bytes of a font file (`bytes`, the narrow CFF face's) with its family
/// renamed "Nimbus Copy Narrow" in its 8-bit and 16-bit names: a name as
/// long as the installed one, so its tables keep their layout.
inline std::string RenamedNarrowCopy(std::string bytes)
{
    const auto wide = [](const std::string& text) {
        std::string big;
        for (const char c : text)
            big += std::string(1, '\0') + c;
        return big;
    };
    for (const auto& [from, to] :
         {std::make_pair(std::string("Nimbus Sans Narrow"), std::string("Nimbus Copy Narrow")),
          std::make_pair(wide("Nimbus Sans Narrow"), wide("Nimbus Copy Narrow"))})
        for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at))
            bytes.replace(at, from.size(), to);
    return bytes;
}

} // namespace Orvex::Tests
