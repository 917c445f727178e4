#pragma once

// zqhost runs with a Preferences folder of the test's own, empty at the
// start, so that a test can put a "global.pref" there and read what the run
// left in it. Nothing of the user's is read or written.

#include "Support/Tools/ZQHostRun.h"

namespace ZQHostTests {

/// A test folder with a Preferences folder of its own in "preferences".
class ZQHostWithPreferencesTest : public ZQHostTest
{
protected:
    void SetUp() override
    {
        fs::create_directories(m_Preferences);
        ZQHostTest::SetUp();
    }

    SRun RunWithPreferences(const std::vector<std::string>& arguments)
    {
        return RunZQHost(m_Folder, arguments, m_Preferences);
    }

    /// The plug-in's "global.pref" in the test's Preferences folder.
    fs::path GlobalPref() const { return m_Preferences / "Velmora Audio/ZuroravoQuillon/global.pref"; }

    const fs::path m_Preferences{m_Folder / "preferences"};
};

} // namespace ZQHostTests
