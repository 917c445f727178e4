#pragma once

#include "Platform/System/PreferencesFolder.h"

#include "Support/TemporaryFolder.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace Orvex::Tests {

/// A copy of the built module under a name of its own in a temporary folder,
/// with the data folder beside it. The module keeps its user folder under its
/// file name, so the copy's settings never mix with a real installation's; the
/// copy, its data folder and its user folder go when the test ends.
class CModuleCopy
{
public:
    CModuleCopy()
    {
        const std::filesystem::path built(ZURORAVO_QUILLON_MODULE_PATH);
        m_Name = "ZuroravoQuillonModuleTest" + std::to_string(getpid());
        m_Path = m_Folder.Join(m_Name + ".so");
        std::filesystem::copy_file(built, m_Path, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::create_directory_symlink(built.parent_path() / "ZuroravoQuillon data",
                                                  m_Folder.Join(m_Name + " data"));
    }

    ~CModuleCopy()
    {
        std::error_code ignored;
        const std::filesystem::path makerFolder =
            std::filesystem::path(Platform::GetPreferencesFolder()) / "Velmora Audio";
        std::filesystem::remove_all(makerFolder / m_Name, ignored);
        std::filesystem::remove(makerFolder, ignored);
    }

    std::string GetPath() const { return m_Path; }

private:
    CTemporaryFolder m_Folder{"zuroravo-quillon-module"};
    std::string m_Name;
    std::string m_Path;
};

} // namespace Orvex::Tests
