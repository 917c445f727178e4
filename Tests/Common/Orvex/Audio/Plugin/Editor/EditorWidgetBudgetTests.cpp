// A preset naming a skin of more widgets than a skin may build: the editor
// reports it once, refuses it as any skin that fails, and goes back to the
// global skin.
#include "Common/Orvex/Audio/Plugin/Editor/EditorTesting.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/SkinEngine/UI/WidgetBudget.h"
#include "Support/Occurrences.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex::Audio::Plugin {
namespace {

using Testing::CEditorBench;

TEST(EditorWidgetBudget, APresetSkinPastTheWidgetBudgetFallsBackToTheGlobalSkin)
{
    CEditorBench bench;
    const std::string global = bench.Write("Skins/global.xml", R"(<SKIN name="global"/>)");
    bench.Defaults().SetSkinFile(global.c_str());
    const std::string crowded =
        bench.Write("Skins/crowded.xml", "<SKIN name=\"crowded\"><REPEAT count=\"" +
                                             std::to_string(SkinEngine::CWidgetBudget::MaxWidgets + 1) +
                                             "\"><ROW/></REPEAT></SKIN>");
    Serialization::CMemDataObject preset;
    preset.Write("useDefault", false);
    preset.Write("skinFile", crowded.c_str());
    ASSERT_TRUE(bench.editor->DeSerialize(preset));
    bench.editor->GetSkinWindow().SetShowParsingReport(true);
    Platform::Panels::CSavePanel::QueueCancel();

    ASSERT_TRUE(bench.Open());
    const std::string alerts = bench.Alerts();
    EXPECT_EQ(Orvex::Tests::CountOccurrences(alerts, "Too many widgets: no more are built."), 1)
        << alerts.substr(0, 2000);
    EXPECT_NE(alerts.find("Error|Could not load skin. Please choose a valid skin file.\n"), std::string::npos)
        << alerts.substr(0, 2000);
    EXPECT_STREQ(bench.editor->GetSkinWindow().GetName(), "global");
    EXPECT_FALSE(bench.editor->GetUseDefault()) << "the global skin stands in for this opening only";
    EXPECT_EQ(bench.editor->GetSkinFile(), crowded);
}

} // namespace
} // namespace Orvex::Audio::Plugin
