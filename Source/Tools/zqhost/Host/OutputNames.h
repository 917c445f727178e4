#pragma once

#include <string>
#include <vector>

namespace ZQHost {

/// One file a run is asked to write, and what asked for it, as a message
/// names it ("--chunk-out", "the snapshot of line 4").
struct SOutputName
{
    std::string path;
    std::string use;
};

/// Checks that no two of `outputs` name one file, as the file system tells:
/// one file after the links are followed, or, where nothing is yet, one name
/// in one folder. Each output replaces its file whole, so of two on one file
/// only the last would be left. A device or a FIFO takes every output written
/// to it and may be named any number of times. False, with `error` naming
/// both uses, at the first file named twice.
/// Thread: any. Real-time safe: no (file system, allocates).
bool CheckOutputsDistinct(const std::vector<SOutputName>& outputs, std::string& error);

} // namespace ZQHost
