#pragma once

#include <string>

namespace Orvex::Tests {

/// A new, empty folder in the system's temporary folder, removed with all it
/// holds when the object goes. The path is empty when no folder could be made.
class CTemporaryFolder
{
public:
    /// The folder's name starts with `prefix`.
    explicit CTemporaryFolder(const char* prefix = "orvex-tests");
    CTemporaryFolder(const CTemporaryFolder&) = delete;
    CTemporaryFolder& operator=(const CTemporaryFolder&) = delete;
    ~CTemporaryFolder();

    const std::string& GetPath() const { return m_Path; }
    /// The folder / `relative`.
    std::string Join(const std::string& relative) const { return m_Path + "/" + relative; }

private:
    std::string m_Path;
};

} // namespace Orvex::Tests
