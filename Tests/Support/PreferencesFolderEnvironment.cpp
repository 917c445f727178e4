#include "Platform/System/PreferencesFolder.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace Orvex::Tests {

namespace {

/// Every plug-in core of this program, the process-wide configuration
/// included, keeps its user folder in a temporary Preferences folder, never in
/// the real home folder; so do the programs it starts and the modules it
/// loads, which find the folder through the environment.
class CPreferencesFolderEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_Folder = std::make_unique<CTemporaryFolder>("orvex-plugin-preferences");
        ASSERT_FALSE(m_Folder->GetPath().empty());
        Platform::SetPreferencesFolder(m_Folder->GetPath().c_str());
        setenv("XDG_CONFIG_HOME", m_Folder->GetPath().c_str(), 1);
    }

    void TearDown() override
    {
        Platform::SetPreferencesFolder(nullptr);
        unsetenv("XDG_CONFIG_HOME");
        m_Folder.reset();
    }

private:
    std::unique_ptr<CTemporaryFolder> m_Folder;
};

::testing::Environment* const s_PreferencesFolder =
    ::testing::AddGlobalTestEnvironment(new CPreferencesFolderEnvironment());

} // namespace

} // namespace Orvex::Tests
