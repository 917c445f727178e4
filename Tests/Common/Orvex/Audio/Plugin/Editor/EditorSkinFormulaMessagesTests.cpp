// What a person reads when the editor turns a skin down for a formula that
// does not build: the skin's own report names the element, the file, the
// line, the formula and why, before the editor's "Could not load skin".

#include "Common/Orvex/Audio/Plugin/Editor/EditorTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex::Audio::Plugin {
namespace {

using Platform::Panels::CSavePanel;
using Testing::CEditorBench;

struct SFormulaCase
{
    // Also becomes the suffix of the generated test's name, so it must be unique and made of
    // letters and digits, as gtest requires.
    const char* title;
    /// The skin's second line; the first is "<SKIN>".
    const char* element;
    /// The report's error line after "- error: ", with "<file>" for the
    /// skin's path.
    std::string error;
};

class EditorSkinFormulaMessages : public testing::TestWithParam<SFormulaCase>
{
};

TEST_P(EditorSkinFormulaMessages, TheReportSaysWhereTheFormulaIsAndWhyItFails)
{
    const SFormulaCase& formulaCase = GetParam();
    CEditorBench bench;
    // The bench switches the parse report off in its constructor. It has to be on again before
    // Open, or the alerts would hold the editor's message alone.
    bench.editor->GetSkinWindow().SetShowParsingReport(true);
    // The factory skin is what the editor can still load once the global one fails, so Open
    // succeeds and the last check can tell by the name "factory" which skin is in place.
    bench.Write(CEditorBench::FactorySkin(), R"(<SKIN name="factory" show_warnings="false"/>)");
    const std::string skin =
        bench.Write("Skins/global.xml", std::string("<SKIN>\n") + formulaCase.element + "\n</SKIN>\n");
    bench.Defaults().SetSkinFile(skin.c_str());
    // Queued before Open, because the file panel that follows the refusal runs inside that call
    // and needs its answer waiting.
    CSavePanel::QueueCancel();

    ASSERT_TRUE(bench.Open());
    std::string error = formulaCase.error;
    error.replace(error.find("<file>"), 6, skin);
    const std::string alerts = CEditorBench::Alerts();
    const std::string heading = "Skin Parsing Error|There were errors while parsing the skin:\n- error: ";
    // An rfind limited to position 0 is a "starts with" test: the report has to be the very first
    // alert, ahead of the editor's own.
    ASSERT_EQ(alerts.rfind(heading, 0), 0u) << alerts;
    // Cuts out the text between the end of the heading and the next line break, so the first error
    // must match in full while later lines of the report are left unchecked.
    EXPECT_EQ(alerts.substr(heading.size(), alerts.find('\n', heading.size()) - heading.size()), error);
    EXPECT_NE(alerts.find("\nError|Could not load skin. Please choose a valid skin file.\n"), std::string::npos)
        << alerts;
    EXPECT_STREQ(bench.editor->GetSkinWindow().GetName(), "factory");
}

// Character positions in the messages count from 1, and an early end is reported one past the last
// character: "(((" has three, so the end is at 4, and "(1" gives 3. In "x +* 2" the blank counts
// too, which puts the '*' at 4. The remainder and the division by zero parse correctly and fail
// later, when built or evaluated, so their messages name no character.
const SFormulaCase FormulaCases[] = {
    {"UnclosedParentheses", R"skin(<FORMULA_PARAM id="f" formula="((("/>)skin",
     "FORMULA_PARAM 'f' (<file>, line 2): Cannot create param, invalid formula \"(((\". Formula does not parse: at "
     "character 4: the formula ends too early."},
    {"AnIndexIsNoFormula", R"skin(<FORMULA_PARAM id="f" formula="rows[0].p * 2"/>)skin",
     "FORMULA_PARAM 'f' (<file>, line 2): Cannot create param, invalid formula \"rows[0].p * 2\". Formula does "
     "not parse: at character 1: unexpected 'rows'."},
    {"SurfaceOfARemainder", R"skin(<FORMULA_SURFACE id="s" formula="x % y"/>)skin",
     "FORMULA_SURFACE 's' (<file>, line 2): Cannot create surface, invalid formula \"x % y\". Formula does not "
     "build: '%' is not computed in formulas."},
    {"Variable", R"skin(<VARIABLE id="v" formula="1 +"/>)skin",
     "VARIABLE (<file>, line 2): v:'1 +' is an invalid formula. Formula does not parse: at character 4: the "
     "formula ends too early."},
    {"LocalVariable", R"skin(<LOCAL_VARIABLE id="v" formula="(1"/>)skin",
     "LOCAL_VARIABLE (<file>, line 2): v:'(1' is an invalid formula. Formula does not parse: at character 3: "
     "')' expected, found the end of the formula."},
    {"RepeatCount", R"(<REPEAT count="1/0"><ROW/></REPEAT>)",
     "REPEAT (<file>, line 2): Line 2:'1/0' is an invalid formula. Its value is infinite, not a number or beyond "
     "the range of an int."},
    {"LinkCurve", R"skin(<PARAM id="a"/><PARAM id="b"/><PARAM_LINK from="a" to="b" formula="x +* 2"/>)skin",
     "PARAM_LINK (<file>, line 2): Cannot create curve for link, invalid formula \"x +* 2\". Formula does not "
     "parse: at character 4: unexpected '*'."},
};

// Names each test after its case's title instead of its index, so a failure tells which element is
// concerned.
INSTANTIATE_TEST_SUITE_P(Cases, EditorSkinFormulaMessages, testing::ValuesIn(FormulaCases),
                         [](const testing::TestParamInfo<SFormulaCase>& tested) {
                             return std::string(tested.param.title);
                         });

} // namespace
} // namespace Orvex::Audio::Plugin
