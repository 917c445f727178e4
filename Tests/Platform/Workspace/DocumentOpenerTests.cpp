#include "Platform/Workspace/DocumentOpener.h"

#include <gtest/gtest.h>

namespace Platform::Workspace {
namespace {

// No test of this program runs the opener: every open is recorded.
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

} // namespace
} // namespace Platform::Workspace
