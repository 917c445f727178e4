#include "Platform/Alerts/Alert.h"
#include "Platform/Objects/String.h"
#include "Platform/Windows/Window.h"
#include "Support/GoldenPictures.h"
#include "Support/Screen/ModalAnswer.h"
#include "Support/Screen/ScreenUser.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <string>

// These tests run on a virtual X server of their own (scripts/xvfb-test).
namespace Platform::Alerts {
namespace {

using namespace Objects;
using Testing::CScreenUser;
using Windows::CWindow;

// Anti-aliased text may land a little differently with another Cairo or
// FreeType release; a box in place of a glyph, or letters in the wrong order,
// is far off.
constexpr int ChannelTolerance = 48;

// A file name in Japanese and a preset name in Arabic, as a person may have
// named them: the Japanese glyphs come from a fallback face, and the Arabic
// letters join and run from right to left.
TEST(ScriptsOnScreen, AnAlertShowsJapaneseAndArabicTextAsTheDesktopSetsIt)
{
    CScreenUser user;
    if (!user.IsReady())
        GTEST_SKIP() << "no X display with XTest opens here";
    CAlert* alert = CAlert::Create();
    CString* headline = CString::Create("日本.zqskin");
    alert->SetMessageText(headline);
    Release(headline);
    CString* explanation = CString::Create("مرحبا بالعالم");
    alert->SetInformativeText(explanation);
    Release(explanation);
    CAlert::TakeShownAlerts();

    const std::string golden = "Platform/Alerts/OnScreen/Golden/alert_scripts.png";
    const std::string actualPath = Orvex::Tests::ActualPicturePath(golden);
    EXPECT_EQ(AlertFirstButtonReturn,
              Testing::RunAnswering([alert] { return alert->RunModal(); },
                                    [&](CWindow& window) {
                                        const Testing::SShownDifference shown = user.CompareShown(window);
                                        EXPECT_EQ(0, shown.wrongChannels) << "the display shows what the alert drew";
                                        EXPECT_TRUE(window.GetBackingStore().WriteToPNG(actualPath.c_str()));
                                        user.MoveTo(window, SPoint{10.0f, 10.0f});
                                        user.Type(XK_Return);
                                    }));
    Orvex::Tests::ExpectLooksLikeGolden(actualPath, golden, ChannelTolerance);
    Release(alert);
}

} // namespace
} // namespace Platform::Alerts
