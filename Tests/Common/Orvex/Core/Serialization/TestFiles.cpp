/*
 * Prefixes a relative path with these tests' folder and passes it to the shared helper.
 */
#include "Common/Orvex/Core/Serialization/TestFiles.h"

#include "Support/TestFiles.h"

namespace Orvex::Serialization::Testing {

std::string TestFilePath(const std::string& relative)
{
    return Tests::TestFilePath("Common/Orvex/Core/Serialization/" + relative);
}

} // namespace Orvex::Serialization::Testing
