// Tiny skin files parsed with recording handlers: what the handlers receive
// and what the log holds, for every keyword of the skin language.
#include "Common/Orvex/SkinEngine/Parser/RecordingElementHandler.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/Core/Utilities/StringFunctions.h"
#include "Orvex/SkinEngine/Parser/SkinParser.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using Testing::CElementTrace;

// One row of the table below: the files to write, then the three results to compare, namely the
// trace, the log and the return value. Rows are filled by position, so a field inserted in the
// middle shifts the values of every row.
struct SSkinCase
{
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores only.
    const char* title;
    /// The files of the skin folder; the first is the one parsed.
    std::vector<std::pair<std::string, std::string>> files;
    // Holds the elements that reach a recording handler. Attributes stand in name order, not in
    // file order: a KNOB written with v before g is expected as KNOB(g=changed,v=$x$). A defined
    // element appears under the name at the end of its base_type chain, and the values nearest to
    // the use win: A with x=1, based on B with x=2 and y=3, gives PARAM with x=1 and y=3, and
    // writing x="own" on the element beats both.
    const char* trace;
    /// Log lines ("E ", "W ", "I " and the text); "*" matches any run of
    /// characters, "<folder>" stands for the skin folder.
    std::vector<std::string> log;
    // Does not follow from the log alone. A start handler that fails gives false with an empty
    // log, while the cases with a fatal XML error expect true beside their "E" line. Warnings and
    // skipped tags by themselves leave it true.
    bool parsed;
};

// GoogleTest finds this through the namespace of SSkinCase, so both must stay in the same one.
// Without it a failing case would be shown as the raw bytes of the struct instead of its title.
void PrintTo(const SSkinCase& skinCase, std::ostream* out)
{
    *out << skinCase.title;
}

/// A skin folder, a parser with the root element "SKIN" and recording handlers
/// for SKIN, KNOB, ROW, PARAM and FAIL (whose start fails).
class CSkinBench
{
public:
    // All members exist by the time this body runs, so the handlers can be bound to the trace
    // although it is declared after the parser.
    CSkinBench()
    {
        // The name is both required and reserved: a file starting with MODEL logs an error but
        // still has its KNOB handled, and a SKIN nested in the file or found in an included one is
        // refused.
        parser.SetRootElement("SKIN");
        // A tag that is neither registered, nor a parser keyword, nor defined by the skin is
        // logged as skipped, but its content is still handled: a KNOB inside an unknown FOO is
        // traced. DEFINE cannot give a registered name a new meaning, though a TEMPLATE may take
        // one, as the case with a ROW template expects.
        Testing::RegisterRecordingHandlers(parser, trace, {"SKIN", "KNOB", "ROW", "PARAM", "FAIL"});
    }

    // The name may hold a subfolder: "parts/part.xml" also provides the folder that the same case
    // then tries to include as a file.
    void Write(const std::string& name, const std::string& text) { Tests::WriteFileBytes(folder.Join(name), text); }

    // Passes the full path, so messages carry the temporary folder, which TakeLog has to replace.
    bool Parse(const std::string& name) { return parser.Parse(folder.Join(name).c_str()); }

    /// The log lines with the folder's path written "<folder>".
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> lines = Testing::LogLines(log);
        for (std::string& line : lines)
        {
            // Searches from the start again after each replacement until no copy of the path is
            // left, so a line naming the folder twice is handled too. With the folder at /tmp/s,
            // "E /tmp/s/none.xml: file does not exist" becomes "E <folder>/none.xml: file does not
            // exist".
            for (size_t at = line.find(folder.GetPath()); at != std::string::npos; at = line.find(folder.GetPath()))
                line.replace(at, folder.GetPath().size(), "<folder>");
        }
        // The lines are copies, so the log can be emptied; a later call returns only what was
        // logged since.
        log.Clear();
        return lines;
    }

    Tests::CTemporaryFolder folder{"orvex-skin"};
    // Declared before the parser, which is given its address: members are built in this order and
    // destroyed in reverse, so the log is there for the parser's whole life.
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser{&log};
    CElementTrace trace;
};

// Compares in order, so the expected list also fixes which problem is reported first. The expected
// line is the pattern: "E Fatal error line *: * (skin.xml)" leaves the line number and the wording
// open, and a "*" meant literally would match other text as well.
void ExpectLog(const std::vector<std::string>& expected, const std::vector<std::string>& actual)
{
    // Leaves the function on a different count, because the loop uses one index for both lists and
    // would read past a shorter actual one. The whole log is printed to show the extra or missing
    // line.
    ASSERT_EQ(expected.size(), actual.size()) << testing::PrintToString(actual);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(CoreUtilities::StrMatchWildcard(actual[i].c_str(), expected[i].c_str(), true, '\0'))
            << "expected " << expected[i] << "\n  actual " << actual[i];
}

// Carries nothing but the parameter; the bench is built in the test body, so each case has its own
// folder, log and parser.
class SkinFiles : public testing::TestWithParam<SSkinCase>
{
};

TEST_P(SkinFiles, HandleTheirElementsAndLogTheirProblems)
{
    const SSkinCase& skinCase = GetParam();
    CSkinBench bench;
    // The files have to be on disk before the parse, which looks for the included ones while it
    // runs. Those named by a DOCTYPE are written too, although they must not be read: if
    // secret.dtd were, the trace would show KNOB(leaked=dtd).
    for (const auto& file : skinCase.files)
        bench.Write(file.first, file.second);
    // Needs at least one file, since front() has no meaning on an empty list. The parse comes
    // first because it fills the trace and the log; a wrong result here does not stop the two
    // checks that follow.
    EXPECT_EQ(skinCase.parsed, bench.Parse(skinCase.files.front().first));
    EXPECT_EQ(skinCase.trace, bench.trace.Take());
    ExpectLog(skinCase.log, bench.TakeLog());
}

// Shared by two cases. With INCLUDE_ONCE it is expected once although none.xml is asked for twice.
const char* const FileMissing = "E <folder>/none.xml: file does not exist";

// Line numbers in messages count from the opening of the raw string, so moving a line break inside
// one changes the expected log. Some values traced: "$n$w$" with n=knob gives "knobw$", since the
// "$" that closes n does not open another name; 1/3 gives 0.33333334327, the digits of a float; a
// REPEAT with count 2 and the bad start 1/0 logs an error and still runs from 0; the entity i
// grows from ten characters tenfold over eight steps, 10 * 10^8 or a billion, so parsing must stop
// before ROW starts.
const SSkinCase SkinCases[] = {
    {"VariablesExpandInLaterValues",
     {{"skin.xml", R"(<SKIN><VARIABLE id="w" value="10"/><VARIABLE id="n" value="knob"/>
<KNOB a="$w$" b="x$w$y" c="$n$_$w$.png" d="5$ and $w$" e="$missing$" f="$n$w$" g="$$"/></SKIN>)"}},
     "SKIN() KNOB(a=10,b=x10y,c=knob_10.png,d=5$ and 10,e=$missing$,f=knobw$,g=$$) /KNOB /SKIN",
     {},
     true},
    {"VariableFormulasBecomeTexts",
     {{"skin.xml", R"(<SKIN><VARIABLE id="w" value="10"/>
<VARIABLE id="a" formula="2.5"/><VARIABLE id="b" formula="3"/><VARIABLE id="c" formula="1/4"/>
<VARIABLE id="d" formula="1/3"/><VARIABLE id="e" formula="0.1"/><VARIABLE id="f" formula="$w$ * 2"/>
<VARIABLE id="g" formula="2^31"/><VARIABLE id="h" formula="-2^31"/><VARIABLE id="i" formula="1/0"/>
<KNOB a="$a$" b="$b$" c="$c$" d="$d$" e="$e$" f="$f$" g="$g$" h="$h$" i="$i$"/></SKIN>)"}},
     "SKIN() KNOB(a=2.5,b=3,c=0.25,d=0.33333334327,e=0.10000000149,f=20,g=2147483648,h=-2147483648,i=inf) "
     "/KNOB /SKIN",
     {},
     true},
    {"VariableMessages",
     {{"skin.xml", R"(<SKIN><VARIABLE id="w" value="1"/><VARIABLE id="w" value="2"/>
<VARIABLE id="w" value="3" override="true"/><VARIABLE id="w" value="4" override="yes"/>
<VARIABLE value="5"/><VARIABLE id=""/><VARIABLE id="w" formula="1+" override="true"/><VARIABLE id="e"/>
<KNOB w="$w$" e="[$e$]"/></SKIN>)"}},
     "SKIN() KNOB(e=[],w=4) /KNOB /SKIN",
     {"W w variable already in use. New definition will overwrite previous one.",
      "W w variable already in use. New definition will overwrite previous one.",
      "E mandatory id for VARIABLE attribute empty or missing",
      "E mandatory id for VARIABLE attribute empty or missing",
      "E VARIABLE (<folder>/skin.xml, line 3): w:'1+' is an invalid formula. Formula does not parse: at character "
      "3: the formula ends too early."},
     false},
    {"LocalVariablesEndWithTheirElement",
     {{"skin.xml", R"(<SKIN><VARIABLE id="g" value="global"/>
<ROW><LOCAL_VARIABLE id="x" value="1"/><KNOB v="$x$"/><ROW><KNOB v="$x$"/></ROW>
<LOCAL_VARIABLE id="x" value="2"/><LOCAL_VARIABLE id="g" value="changed"/></ROW>
<KNOB v="$x$" g="$g$"/></SKIN>)"}},
     "SKIN() ROW() KNOB(v=1) /KNOB ROW() KNOB(v=1) /KNOB /ROW /ROW KNOB(g=changed,v=$x$) /KNOB /SKIN",
     {"W x variable already in use. New definition will overwrite previous one.",
      "W g variable already in use. New definition will overwrite previous one."},
     true},
    {"IncludedFilesShareVariablesAndResolveAgainstTheSkinFolder",
     {{"skin.xml", R"(<SKIN><INCLUDE file="parts/part.xml"/><KNOB v="$p$"/><INCLUDE file="none.xml"/><INCLUDE/>
<INCLUDE file=""/><INCLUDE file="parts"/></SKIN>)"},
      {"parts/part.xml", R"(<PART><VARIABLE id="p" value="from part"/><KNOB/><INCLUDE file="other.xml"/></PART>)"},
      {"other.xml", "<OTHER><PARAM/></OTHER>"}},
     "SKIN() KNOB() /KNOB PARAM() /PARAM KNOB(v=from part) /KNOB /SKIN",
     {"I Skipping 'PART': unknown tag", "I Skipping 'OTHER': unknown tag", FileMissing, "E : file does not exist",
      "E <folder>/: file does not exist", "E <folder>/parts: file does not exist"},
     false},
    {"IncludeOnceReadsAFileOncePerParse",
     {{"skin.xml", R"(<SKIN><INCLUDE_ONCE file="part.xml"/><INCLUDE_ONCE file="part.xml"/><INCLUDE file="part.xml"/>
<INCLUDE_ONCE file="none.xml"/><INCLUDE_ONCE file="none.xml"/></SKIN>)"},
      {"part.xml", "<KNOB/>"}},
     "SKIN() KNOB() /KNOB KNOB() /KNOB /SKIN",
     {FileMissing},
     false},
    {"FirstElementMustBeTheRoot",
     {{"skin.xml", "<MODEL><KNOB/></MODEL>"}},
     "KNOB() /KNOB",
     {"E Invalid file: root element must be 'SKIN'"},
     false},
    {"RootNameIsReservedInsideTheFileAndItsIncludes",
     {{"skin.xml", R"(<SKIN><SKIN><KNOB/></SKIN><INCLUDE file="part.xml"/></SKIN>)"}, {"part.xml", "<SKIN/>"}},
     "SKIN() KNOB() /KNOB /SKIN",
     {"E Invalid file: 'SKIN' is reserved for root element", "E Invalid file: 'SKIN' is reserved for root element"},
     false},
    {"UnknownElementsAreSkippedWithTheirContentHandled",
     {{"skin.xml", R"(<SKIN>text <FOO a="1"><KNOB/></FOO> more text</SKIN>)"}},
     "SKIN() KNOB() /KNOB /SKIN",
     {"I Skipping 'FOO': unknown tag"},
     true},
    {"FailingHandlerFailsTheParseWhichGoesOn",
     {{"skin.xml", "<SKIN><FAIL><KNOB/></FAIL><KNOB/></SKIN>"}},
     "SKIN() FAIL() KNOB() /KNOB /FAIL KNOB() /KNOB /SKIN",
     {},
     false},
    {"RepeatCountStartAndIndexList",
     {{"skin.xml", R"(<SKIN><REPEAT count="3" start="1"><KNOB i="$index$"/></REPEAT>
<REPEAT index_list="a;b" count="5"><KNOB i="$index$"/></REPEAT>
<REPEAT count="2" index_name="k"><KNOB i="$k$" j="$index$"/></REPEAT></SKIN>)"}},
     "SKIN() KNOB(i=1) /KNOB KNOB(i=2) /KNOB KNOB(i=3) /KNOB KNOB(i=a) /KNOB KNOB(i=b) /KNOB "
     "KNOB(i=0,j=$index$) /KNOB KNOB(i=1,j=$index$) /KNOB /SKIN",
     {"W REPEAT: index_list attribute overrides count attribute"},
     true},
    {"RepeatCountsAreIntegersOrFormulas",
     {{"skin.xml", R"(<SKIN>
<REPEAT count="2*2"><KNOB i="$index$"/></REPEAT>
<REPEAT count="x"><KNOB/></REPEAT>
<REPEAT count="2" start="1/0"><KNOB i="$index$"/></REPEAT>
<REPEAT count="99999999999"><KNOB/></REPEAT>
<REPEAT count="-3"><KNOB/></REPEAT>
<REPEAT count=" 1" start="2147483647"><KNOB i="$index$"/></REPEAT>
</SKIN>)"}},
     "SKIN() KNOB(i=0) /KNOB KNOB(i=1) /KNOB KNOB(i=2) /KNOB KNOB(i=3) /KNOB KNOB(i=0) /KNOB KNOB(i=1) /KNOB "
     "KNOB(i=2147483647) /KNOB /SKIN",
     {"E REPEAT (<folder>/skin.xml, line 3): Line 3:'x' is an invalid formula. Formula does not build: a name, a "
      "call or an operation in it means nothing here.",
      "E REPEAT (<folder>/skin.xml, line 4): Line 4:'1/0' is an invalid formula. Its value is infinite, not a "
      "number "
      "or beyond the range of an int.",
      "E REPEAT (<folder>/skin.xml, line 5): Line 5:'99999999999' is an invalid formula. Its value is infinite, not "
      "a number or beyond the range of an int."},
     false},
    {"NestedRepeatsReplayPerOuterIndex",
     {{"skin.xml",
       R"(<SKIN><REPEAT count="2" index_name="i"><REPEAT count="2" index_name="j"><KNOB v="$i$$j$"/></REPEAT></REPEAT></SKIN>)"}},
     "SKIN() KNOB(v=00) /KNOB KNOB(v=01) /KNOB KNOB(v=10) /KNOB KNOB(v=11) /KNOB /SKIN",
     {},
     true},
    {"ScriptsAreNotRun",
     {{"skin.xml", R"(<SKIN><SCRIPT/><SCRIPT src="a.js"><KNOB/></SCRIPT></SKIN>)"}},
     "SKIN() KNOB() /KNOB /SKIN",
     {"E SCRIPT: missing mandatory src attribute.", "W SCRIPT: current engine does not supports scripts."},
     false},
    {"DefinitionsChainTheirDefaults",
     {{"skin.xml", R"(<SKIN><VARIABLE id="v" value="var"/>
<DEFINE><A base_type="B" x="1" from="$v$"/><B base_type="PARAM" x="2" y="3"/><F base_type="FAIL"/></DEFINE>
<A/><A x="own"/><B/><F/>
<UNDEFINE><A/><NEVER/></UNDEFINE><A/></SKIN>)"}},
     "SKIN() PARAM(base_type=B,from=var,x=1,y=3) /PARAM PARAM(base_type=B,from=var,x=own,y=3) /PARAM "
     "PARAM(base_type=PARAM,x=2,y=3) /PARAM FAIL(base_type=FAIL) /FAIL /SKIN",
     {"I Skipping 'A': unknown tag"},
     false},
    {"DefinitionMessages",
     {{"skin.xml", R"(<SKIN><DEFINE><A base_type="KNOB"/><A base_type="ROW"/><N/><S base_type="S"/>
<INCLUDE base_type="KNOB"/><KNOB base_type="ROW"/><C base_type="D"/><D base_type="C"/></DEFINE>
<A/><C><KNOB/></C></SKIN>)"}},
     "SKIN() ROW(base_type=ROW) /ROW KNOB() /KNOB /SKIN",
     {"W A: this element has already been defined. The new definition overrides the previous one.",
      "E N: invalid definition, the mandatory 'base_type' attribute is not defined",
      "E S: base_type cannot be the same as the defined element name.",
      "E INCLUDE: you cannot redefine reserved elements. Please choose another name for your definition",
      "E KNOB: you cannot redefine reserved elements. Please choose another name for your definition",
      "E C: invalid definition, its base_type chain comes back to 'C'"},
     false},
    {"DefineInsideDefineLeavesTheOuterOneOpen",
     {{"skin.xml",
       R"(<SKIN><DEFINE><DEFINE><X base_type="KNOB"/></DEFINE><Y base_type="ROW"/></DEFINE><X/><Y/></SKIN>)"}},
     "SKIN() KNOB(base_type=KNOB) /KNOB ROW(base_type=ROW) /ROW /SKIN",
     {"E DEFINE: you cannot redefine reserved elements. Please choose another name for your definition"},
     false},
    {"TemplatesTakeParametersOverDefaultsAndVariables",
     {{"skin.xml", R"(<SKIN><VARIABLE id="size" value="99"/>
<TEMPLATE id="knob" size="10"><KNOB size="$size$" name="$id$" free="$nothing$"/></TEMPLATE>
<knob id="k1"/><knob id="k2" size="20"/>
<TEMPLATE id="knob"><PARAM/></TEMPLATE><TEMPLATE><PARAM/></TEMPLATE><knob id="k3"/></SKIN>)"}},
     "SKIN() KNOB(free=$nothing$,name=k1,size=10) /KNOB KNOB(free=$nothing$,name=k2,size=20) /KNOB "
     "KNOB(free=$nothing$,name=k3,size=10) /KNOB /SKIN",
     {"E 'knob': template already defined.", "E id attribute missing in template definition."},
     false},
    {"TemplateInnerContentTakesTheElementsContent",
     {{"skin.xml",
       R"(<SKIN><TEMPLATE id="frame"><ROW a="$a$"><TEMPLATE_INNER_CONTENT><KNOB never="1"/></TEMPLATE_INNER_CONTENT>
<TEMPLATE_INNER_CONTENT/><KNOB last="1"/></ROW></TEMPLATE><frame a="x"><PARAM/></frame><frame/></SKIN>)"}},
     "SKIN() ROW(a=x) PARAM() /PARAM KNOB(last=1) /KNOB /ROW ROW(a=$a$) KNOB(last=1) /KNOB /ROW /SKIN",
     {"W TEMPLATE_INNER_CONTENT: cannot be used multiple times within a TEMPLATE",
      "I Skipping 'TEMPLATE_INNER_CONTENT': unknown tag", "I Skipping 'TEMPLATE_INNER_CONTENT': unknown tag"},
     true},
    {"TemplateInsideATemplateIsDefinedWhenTheOuterIsPlayed",
     {{"skin.xml", R"(<SKIN><TEMPLATE id="outer"><TEMPLATE id="inner"><KNOB v="$v$"/></TEMPLATE></TEMPLATE>
<inner/><outer/><inner v="1"/></SKIN>)"}},
     "SKIN() KNOB(v=1) /KNOB /SKIN",
     {"I Skipping 'inner': unknown tag"},
     true},
    {"FatalErrorInAnIncludeEndsItsOpenElements",
     {{"skin.xml", R"(<SKIN>
<INCLUDE file="part.xml"/>
<KNOB v="[$x$]"/><A/>
</SKIN>)"},
      {"part.xml", R"(<PART>
<ROW><LOCAL_VARIABLE id="x" value="1"/><DEFINE><A base_type="KNOB"/>
<KNOB<)"}},
     "SKIN() ROW() /ROW KNOB(v=[$x$]) /KNOB KNOB(base_type=KNOB) /KNOB /SKIN",
     {"I Skipping 'PART': unknown tag", "E Fatal error line 3: * (part.xml)"},
     true},
    {"FatalErrorEndsAnOpenTemplateInstance",
     {{"skin.xml", R"(<SKIN><TEMPLATE id="frame"><ROW><TEMPLATE_INNER_CONTENT/><KNOB last="1"/></ROW></TEMPLATE>
<INCLUDE file="part.xml"/></SKIN>)"},
      {"part.xml", "<frame><PARAM/>"}},
     "SKIN() ROW() PARAM() /PARAM KNOB(last=1) /KNOB /ROW /SKIN",
     {"E Fatal error line 1: * (part.xml)"},
     true},
    {"EndsFollowTheirStartsWhateverIsDefinedInside",
     {{"skin.xml", R"(<SKIN><ROW><TEMPLATE id="ROW"><PARAM/></TEMPLATE></ROW>
<BOX><DEFINE><BOX base_type="KNOB"/></DEFINE></BOX><BOX/><ROW/></SKIN>)"}},
     "SKIN() ROW() /ROW KNOB(base_type=KNOB) /KNOB PARAM() /PARAM /SKIN",
     {"I Skipping 'BOX': unknown tag"},
     true},
    {"FilesBeingReadAreNotIncludedAgain",
     {{"skin.xml", R"(<SKIN><INCLUDE file="skin.xml"/><INCLUDE file="a.xml"/><KNOB/></SKIN>)"},
      {"a.xml", R"(<A><INCLUDE file="b.xml"/></A>)"},
      {"b.xml", R"(<B><INCLUDE file="./a.xml"/><PARAM/></B>)"}},
     "SKIN() PARAM() /PARAM KNOB() /KNOB /SKIN",
     {"E <folder>/skin.xml: file includes itself", "I Skipping 'A': unknown tag", "I Skipping 'B': unknown tag",
      "E <folder>/./a.xml: file includes itself"},
     false},
    {"DoctypeNamingFilesReadsNone",
     {{"skin.xml", R"(<!DOCTYPE SKIN SYSTEM "secret.dtd" [
<!ENTITY file SYSTEM "secret.xml">
<!ENTITY web SYSTEM "http://127.0.0.1:9/secret.xml">
]>
<SKIN><KNOB/><ROW>&file;&web;</ROW></SKIN>)"},
      {"secret.dtd", R"(<!ATTLIST KNOB leaked CDATA "dtd">)"},
      {"secret.xml", R"(<KNOB leaked="entity"/>)"}},
     "SKIN() KNOB() /KNOB ROW() /ROW /SKIN",
     {},
     true},
    {"EntityExpansionBombStops",
     {{"skin.xml", R"(<!DOCTYPE SKIN [
<!ENTITY a "aaaaaaaaaa">
<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">
<!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">
<!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;">
<!ENTITY f "&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;">
<!ENTITY g "&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;">
<!ENTITY h "&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;">
<!ENTITY i "&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;">
]>
<SKIN><ROW v="&i;"/></SKIN>)"}},
     "SKIN() /SKIN",
     {"E Fatal error line *: * (skin.xml)"},
     true},
};

// Makes one test of each row, so a new row in the table needs no other registration.
INSTANTIATE_TEST_SUITE_P(Cases, SkinFiles, testing::ValuesIn(SkinCases),
                         [](const testing::TestParamInfo<SSkinCase>& tested) {
                             // GoogleTest would number the cases by default; with the title a
                             // filter can pick one, and its name stays the same when rows are
                             // moved.
                             return std::string(tested.param.title);
                         });

} // namespace
} // namespace Orvex::SkinEngine
