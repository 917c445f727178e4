#include "Tools/zqhost/Host/OutputNames.h"

#include "Tools/zqhost/Host/QuotedText.h"

#include "Platform/System/FileReplacement.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace ZQHost {

namespace {

/// What identifies the file a write to `path` ends in; "" for a device or a
/// FIFO, which never clash, and for a folder, which no output writes.
std::string IdentifyFile(const std::string& path)
{
    struct stat status;
    if (stat(path.c_str(), &status) == 0)
    {
        if (!S_ISREG(status.st_mode))
            return std::string();
        return "file " + std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
    }
    // Nothing there yet: the name the file would get, in its folder as the
    // system finds it ("out.png" and "./out.png" are one).
    std::string target = Platform::FollowLinks(path.c_str());
    if (target.empty())
        target = path;
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    char resolved[PATH_MAX];
    if (realpath(folder.c_str(), resolved) == nullptr)
        return "name " + target;
    return "name " + std::string(resolved) + "/" + name;
}

} // namespace

bool CheckOutputsDistinct(const std::vector<SOutputName>& outputs, std::string& error)
{
    std::vector<std::string> identities;
    identities.reserve(outputs.size());
    for (const SOutputName& output : outputs)
        identities.push_back(IdentifyFile(output.path));
    for (std::size_t later = 1; later < outputs.size(); ++later)
        for (std::size_t earlier = 0; earlier < later; ++earlier)
            if (!identities[later].empty() && identities[later] == identities[earlier])
            {
                error = outputs[earlier].use + " " + QuoteText(outputs[earlier].path) + " and " +
                        outputs[later].use + " " + QuoteText(outputs[later].path) +
                        " name the same file: one would replace the other";
                return false;
            }
    return true;
}

} // namespace ZQHost
