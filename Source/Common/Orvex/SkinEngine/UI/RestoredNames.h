#pragma once

#include "Orvex/Core/CharString.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {

/// How many names a restore's alert lists; the rest are counted, so that a
/// state damaged throughout gives a page.
constexpr std::size_t RestoredNamesListed = 8;
/// How many bytes of one name an alert shows: enough to find the item in
/// the file, where a name edited by hand may run to megabytes.
constexpr std::size_t RestoredNameShown = 64;

/// `heading`, then the first `RestoredNamesListed` of `names`, one a line as
/// - "name", each cut to `RestoredNameShown` bytes (at a character's start,
/// followed by "...") when longer and followed by the text of `notes` at its
/// index when there is one, then "... and N more" for the rest.
/// Thread: any. Real-time safe: no (allocates).
std::string ListRestoredNames(const char* heading, const std::vector<Core::CCharString>& names,
                              const std::vector<std::string>& notes = {});

} // namespace Orvex::SkinEngine
