#pragma once

#include <string>

namespace Orvex::Serialization::Testing {

/// The path of a file kept beside these tests, e.g. "Golden/PresetMode0.xml".
std::string TestFilePath(const std::string& relative);

} // namespace Orvex::Serialization::Testing
