/*
 * Exercises the framework's public helpers for message boxes, opening files and links, the
 * preferences folder, cursors and colours. The platform layer keeps records of alerts and opens,
 * and the tests fetch these to see what a call handed over. Those records and the preferences
 * folder are shared state, so the tests empty or set them before relying on them. Cursors come
 * back as untyped pointers that carry a reference for the caller to release.
 */
#include "Orvex/GUI/Core/CursorKind.h"
#include "Orvex/GUI/Core/PlatformUtils.h"
#include "Platform/Alerts/Alert.h"
#include "Platform/Cursors/Cursor.h"
#include "Platform/System/PreferencesFolder.h"
#include "Platform/Workspace/DocumentOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex::GUI {
namespace {

using Platform::Alerts::CAlert;
using Platform::Alerts::SShownAlert;

TEST(PlatformUtils, MessageBoxesShowTheirKindTextAndTitle)
{
    // Drops alerts left by earlier code, so that the count below covers only these three calls.
    CAlert::TakeShownAlerts();
    ShowErrorMessage(nullptr, "Could not load preset file. Invalid preset file.", "Load Preset Error");
    ShowWarningMessage(nullptr, "There were warnings while parsing the skin:", "Skin Parsing Warning");
    ShowInformationMessage(nullptr, nullptr, nullptr);
    const std::vector<SShownAlert> shown = CAlert::TakeShownAlerts();
    // ASSERT stops the test here, because the lines below index the vector up to 2.
    ASSERT_EQ(3u, shown.size());
    EXPECT_EQ(Platform::Alerts::CriticalAlertStyle, shown[0].style);
    // The box's title becomes the alert's main text and the message its smaller informative text.
    // Null for either becomes an empty string.
    EXPECT_EQ("Load Preset Error", shown[0].messageText);
    EXPECT_EQ("Could not load preset file. Invalid preset file.", shown[0].informativeText);
    EXPECT_EQ(Platform::Alerts::WarningAlertStyle, shown[1].style);
    EXPECT_EQ("Skin Parsing Warning", shown[1].messageText);
    EXPECT_EQ(Platform::Alerts::InformationalAlertStyle, shown[2].style);
    EXPECT_EQ("", shown[2].messageText);
    EXPECT_EQ("", shown[2].informativeText);
}

TEST(PlatformUtils, OpenFileOrURLHandsTheTextToTheOpenerAsOneArgument)
{
    Platform::Workspace::TakeRecordedOpens();
    // Spaces, quotes and shell characters would be split or expanded if a shell parsed them. Each
    // text has to arrive unchanged as a single argument.
    const char* const texts[] = {
        "/home/me/Zuroravo Quillon data/manual.pdf",
        "\"/home/me/quoted.pdf\"",
        "/tmp/$(touch /tmp/pwned)/`id`; rm -rf ~ && echo 'x'",
        "https://example.com/Skins/?plugin&x=\"1\"",
    };
    Platform::Workspace::RecordOpensInstead(true);
    for (const char* text : texts)
        EXPECT_TRUE(OpenFileOrURL(text));
    Platform::Workspace::RecordOpensInstead(false);
    EXPECT_FALSE(OpenFileOrURL(texts[0])) << "a failed open says so";
    EXPECT_FALSE(OpenFileOrURL(nullptr));

    const std::vector<std::vector<std::string>> opens = Platform::Workspace::TakeRecordedOpens();
    // Four opens from the loop and the failed one make five; the null text leaves no record.
    ASSERT_EQ(5u, opens.size());
    for (std::size_t index = 0; index < 4; ++index)
        EXPECT_EQ((std::vector<std::string>{"xdg-open", texts[index]}), opens[index]);
}

TEST(PlatformUtils, ThePreferencesFolderIsTheUsersOwn)
{
    Platform::SetPreferencesFolder("/tmp/orvex-gui-preferences");
    char unset = '\0';
    // Starting from a non-null pointer shows that the call really writes null when there is no
    // folder.
    char* folder = &unset;
    GetPreferencesFolder(&folder);
    ASSERT_NE(nullptr, folder);
    EXPECT_STREQ("/tmp/orvex-gui-preferences", folder);
    // The caller owns the returned text and frees it with delete[].
    delete[] folder;
    Platform::SetPreferencesFolder("");
    folder = &unset;
    GetPreferencesFolder(&folder);
    EXPECT_EQ(nullptr, folder) << "none: null";
    Platform::SetPreferencesFolder(nullptr);
    // A null output pointer has to be tolerated; the test passes if the call returns.
    GetPreferencesFolder(nullptr);
}

TEST(PlatformUtils, CursorsAndColours)
{
    using Platform::Cursors::CCursor;
    void* beam = GetNativeCursor(IBeamCursor);
    // The void pointer was made from an id, so it has to go back through id before the cast down
    // to CCursor.
    auto* cursor = static_cast<CCursor*>(static_cast<Platform::Objects::id>(beam));
    EXPECT_EQ(CCursor::IBeam, cursor->GetShape());
    SetNativeCursor(beam);
    EXPECT_EQ(beam, GetCurrentNativeCursor());
    SetNativeCursor(nullptr);
    EXPECT_EQ(beam, GetCurrentNativeCursor()) << "no cursor: nothing changes";
    // The normal cursor takes over before the beam is released. Its pointer isn't kept, so the
    // last Release fetches it again as the current cursor.
    SetNativeCursor(GetNativeCursor(NormalCursor));
    Platform::Objects::Release(cursor);
    Platform::Objects::Release(static_cast<Platform::Objects::id>(GetCurrentNativeCursor()));
    EXPECT_EQ(nullptr, GetNativeCursorFromFile("/tmp/cursor.png"));

    EXPECT_EQ((Graphics::CColor{0, 0, 0}), GetSystemColor(0));
    EXPECT_EQ((Graphics::CColor{255, 255, 255}), GetSystemColor(2));
    EXPECT_EQ((Graphics::CColor{0, 0, 0}), GetSystemColor(7));

    Core::C2DPoint point(4, 5);
    // Without a view there is nothing to convert against, and the point stays as it is.
    ScreenToNativeView(nullptr, point);
    EXPECT_EQ(Core::C2DPoint(4, 5), point);
}

} // namespace
} // namespace Orvex::GUI
