#include "Platform/Workspace/DocumentOpener.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/wait.h>

namespace Platform::Workspace {
namespace {

// No test of this program runs the opener unless it stands one in: every
// open is recorded.
class RecordOpens : public ::testing::Environment
{
public:
    void SetUp() override { RecordOpensInstead(true); }
};

const auto* const g_RecordOpens = ::testing::AddGlobalTestEnvironment(new RecordOpens());

TEST(DocumentOpener, RecordsTheOpenersArgumentsWithTheTextAsOne)
{
    TakeRecordedOpens();
    RecordOpensInstead(false);
    const char* text = "/home/me/My \"Docs\"/$(rm -rf ~)/`id`.pdf";
    EXPECT_FALSE(OpenWithDefaultApplication(text));
    RecordOpensInstead(true);
    EXPECT_TRUE(OpenWithDefaultApplication("https://example.com/?plugin"));
    EXPECT_FALSE(OpenWithDefaultApplication(nullptr));
    const std::vector<std::vector<std::string>> opens = TakeRecordedOpens();
    ASSERT_EQ(2u, opens.size());
    EXPECT_EQ((std::vector<std::string>{"xdg-open", text}), opens[0]);
    EXPECT_EQ((std::vector<std::string>{"xdg-open", "https://example.com/?plugin"}), opens[1]);
    EXPECT_TRUE(TakeRecordedOpens().empty());
}

/// Opens run, with the folder of a stand-in "xdg-open" first on the search
/// path, for the time of a test.
class StandInOpener : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* path = std::getenv("PATH");
        m_SearchPath = path != nullptr ? path : "";
        setenv("PATH", (m_Folder.GetPath() + ":" + m_SearchPath).c_str(), 1);
        RunOpens();
    }
    void TearDown() override
    {
        RecordOpensInstead(true);
        setenv("PATH", m_SearchPath.c_str(), 1);
        // The stand-in never outlives the test, whatever failed.
        Orvex::Tests::WriteFileBytes(m_Folder.Join("release"), "");
    }

    /// Writes the stand-in opener, a shell script with `body`, executable
    /// when `runnable`.
    void WriteOpener(const std::string& body, bool runnable = true) const
    {
        const std::string script = m_Folder.Join("xdg-open");
        Orvex::Tests::WriteFileBytes(script, "#!/bin/sh\n" + body);
        std::filesystem::permissions(script, runnable ? std::filesystem::perms(0755) : std::filesystem::perms(0644));
    }

    bool Exists(const char* name) const { return std::filesystem::exists(m_Folder.Join(name)); }

    /// Waits up to half a minute for the file `name`.
    bool WaitFor(const char* name) const
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!Exists(name))
        {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    const Orvex::Tests::CTemporaryFolder m_Folder{"orvex-opener"};
    std::string m_SearchPath;
};

// The opener keeps running (as xdg-open does while the viewer it started in
// the foreground is open) until the test lets it end, which it does only
// after the open returned: the open hands the text over without waiting. No
// process is left for this program to reap.
TEST_F(StandInOpener, TheOpenReturnsWhileTheOpenerStillRuns)
{
    const std::string folder = m_Folder.GetPath();
    WriteOpener("printf '%s' \"$1\" > '" + folder + "/opened.part' && mv '" + folder + "/opened.part' '" + folder +
                "/opened'\n"
                "i=0\n"
                "while [ ! -e '" +
                folder +
                "/release' ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done\n"
                ": > '" +
                folder + "/finished'\n");
    const char* text = "/home/me/My Manual $(id).pdf";
    ASSERT_TRUE(OpenWithDefaultApplication(text));
    EXPECT_FALSE(Exists("finished")) << "the open waited for the opener to end";
    ASSERT_TRUE(WaitFor("opened")) << "the opener never started";
    EXPECT_EQ(text, Orvex::Tests::ReadFileBytes(m_Folder.Join("opened")));
    Orvex::Tests::WriteFileBytes(m_Folder.Join("release"), "");
    EXPECT_TRUE(WaitFor("finished"));
    errno = 0;
    EXPECT_EQ(-1, waitpid(-1, nullptr, WNOHANG));
    EXPECT_EQ(ECHILD, errno) << "a process of the open was left to this program";
}

// What can be known at once is told: no opener on the search path, or one
// that cannot run.
TEST_F(StandInOpener, AnOpenerThatCannotStartIsAFailure)
{
    setenv("PATH", m_Folder.GetPath().c_str(), 1);
    EXPECT_FALSE(OpenWithDefaultApplication("/home/me/manual.pdf")) << "no opener at all";
    WriteOpener("exit 0\n", false);
    EXPECT_FALSE(OpenWithDefaultApplication("/home/me/manual.pdf")) << "an opener that is no program";
    WriteOpener("exit 0\n");
    EXPECT_TRUE(OpenWithDefaultApplication("/home/me/manual.pdf"));
}

} // namespace
} // namespace Platform::Workspace
