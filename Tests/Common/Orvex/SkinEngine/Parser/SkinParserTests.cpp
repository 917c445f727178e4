/*
 * Drives CSkinParser over small skins written to a temporary folder and checks three things:
 * whether the parse succeeds, which elements reach the handlers, and what is logged. Much of it
 * pins the limits that keep a skin from exhausting stack, time or log: recursion, nesting depth,
 * include depth, played-back elements, value length and message length. The rest covers recording,
 * handler ownership, locale, threads, public state and file lookup. Recording handlers write each
 * element they see into a trace. A test parses, takes the trace and counts log lines, and it
 * clears the log before another parse whenever the totals matter.
 */
#include "Orvex/SkinEngine/Parser/SkinParser.h"

#include "Common/Orvex/SkinEngine/Parser/RecordingElementHandler.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Support/Occurrences.h"
#include "Support/StackUse.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using Testing::CElementTrace;

/// A start handler that runs a test's function.
class CFunctionStart : public CSkinParser::CStartHandler
{
public:
    using CFunction = std::function<bool(const Containers::IConstNamedAttributes&)>;

    // `destroyed` may be null. Otherwise it must outlive the handler, because the destructor
    // writes through it; tests use it to see when the parser lets go of a handler it owns.
    explicit CFunctionStart(CFunction function, bool* destroyed = nullptr)
        : m_Function(std::move(function)), m_Destroyed(destroyed)
    {
    }
    ~CFunctionStart() override
    {
        if (m_Destroyed != nullptr)
            *m_Destroyed = true;
    }

    // The function's result is returned unchanged, so a test decides what the parser is told about
    // the element.
    bool Execute(const Containers::IConstNamedAttributes& attributes) override { return m_Function(attributes); }

private:
    CFunction m_Function;
    bool* m_Destroyed;
};

/// An end handler that runs a test's function.
class CFunctionEnd : public CSkinParser::CEndHandler
{
public:
    explicit CFunctionEnd(std::function<bool()> function) : m_Function(std::move(function)) {}

    bool Execute() override { return m_Function(); }

private:
    std::function<bool()> m_Function;
};

// GoogleTest builds a new fixture for each test, so folder, log, parser and trace start empty
// every time. Within one test they carry over from one parse to the next.
class SkinParser : public testing::Test
{
protected:
    // The body runs once all members exist, so the handlers can be given `trace` although it is
    // declared after `parser`. Elements other than these three count as unknown unless a test
    // registers them or the skin defines them.
    SkinParser()
    {
        parser.SetRootElement("SKIN");
        Testing::RegisterRecordingHandlers(parser, trace, {"SKIN", "KNOB", "ROW"});
    }

    // Every call overwrites the same skin.xml, so messages that carry a place name it as
    // "skin.xml, line n". Neither the log nor the trace is cleared here; a second call in the same
    // test adds to both.
    bool ParseSkin(const std::string& text)
    {
        Tests::WriteFileBytes(folder.Join("skin.xml"), text);
        return parser.Parse(folder.Join("skin.xml").c_str());
    }

    // Counts lines equal to `text` as a whole, not lines containing it, so a changed word or line
    // number gives 0. Level 1 selects warnings, and a level that is neither Error nor 1 selects
    // the "I " lines.
    int CountLog(int level, const std::string& text) const
    {
        const std::vector<std::string> lines = Testing::LogLines(log);
        const std::string prefix = level == Core::IMessageLog::Error ? "E " : level == 1 ? "W " : "I ";
        return static_cast<int>(std::count(lines.begin(), lines.end(), prefix + text));
    }

    Tests::CTemporaryFolder folder{"orvex-skin"};
    // Must stay above `parser`, which is constructed with its address; in this order the parser is
    // also destroyed before the log it writes to.
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser{&log};
    CElementTrace trace;
};

/// The error of the nesting bound met at `where` ("file, line n").
std::string NestingBoundError(const std::string& where)
{
    return where +
           ": elements are nested more than 512 levels deep; the deeper ones are skipped. An element counts 1 "
           "level, a template or a REPEAT played back 4, an included file 8 and a collection item 16, each "
           "item of a nested collection adding its own.";
}

TEST_F(SkinParser, TemplateRunsAtMost256NestedInstantiationsOfItself)
{
    // T plays itself with no end condition, so only the limit stops it. The message is logged as a
    // warning, yet the parse still reports failure.
    EXPECT_FALSE(ParseSkin(R"(<SKIN><TEMPLATE id="T"><KNOB/><T/></TEMPLATE><T/><KNOB i="after"/></SKIN>)"));
    const std::string handled = trace.Take();
    // 256 playbacks handle one KNOB each, and the KNOB after the template makes 257. The opening
    // parenthesis keeps "/KNOB" out of the count.
    EXPECT_EQ(257, Orvex::Tests::CountOccurrences(handled, "KNOB("));
    EXPECT_NE(std::string::npos, handled.find("KNOB(i=after) /KNOB /SKIN"));
    EXPECT_EQ(1, CountLog(1, "Recursion detected: 'T has been recursively instantiated more than 256 times."));
    EXPECT_EQ(1, log.GetCount());
}

// A template that plays itself from inside a REPEAT until the count runs
// out: the REPEAT's repetitions wait on the parser's stack as templates do,
// so such a recursion meets the template's own limit, not the nesting bound,
// on the stack a host gives its threads.
TEST_F(SkinParser, ATemplateRepeatingItselfStopsAtItsOwnLimit)
{
    struct SCase
    {
        int depth;
        bool parsed;
    };
    // Each playback lowers c by one and repeats itself only while c is above 0, so a start value
    // of n asks for n playbacks. 255 and 256 fit; 257 asks for one too many and is refused at the
    // last.
    for (const SCase c : {SCase{255, true}, SCase{256, true}, SCase{257, false}})
    {
        SCOPED_TRACE(c.depth);
        // Starts as the opposite of the expected result, so the check fails if the function never
        // gets to run.
        bool parsed = !c.parsed;
        Tests::RunOnStackOf(Tests::HostThreadStackBytes, [this, &c, &parsed] {
            // The middle piece uses the delimiter x because min($c$,1) is followed by a quote, and
            // )" would end a plain raw string there.
            parsed = ParseSkin(R"(<SKIN><TEMPLATE id="T"><VARIABLE id="c" formula="$c$-1"/>)"
                               R"x(<ROW><KNOB d="$c$"/></ROW><REPEAT count="min($c$,1)"><T/></REPEAT></TEMPLATE>)x"
                               R"(<VARIABLE id="c" value=")" +
                               std::to_string(c.depth) + R"("/><T/><KNOB i="after"/></SKIN>)");
        });
        EXPECT_EQ(c.parsed, parsed);
        const std::string handled = trace.Take();
        // One KNOB per playback that ran: 255, 256, and 256 again for the case that asks for 257.
        EXPECT_EQ(std::min(c.depth, 256), Orvex::Tests::CountOccurrences(handled, "KNOB(d="));
        EXPECT_NE(std::string::npos, handled.find("KNOB(i=after) /KNOB /SKIN"));
        EXPECT_EQ(c.parsed ? 0 : 1,
                  CountLog(1, "Recursion detected: 'T has been recursively instantiated more than 256 times."));
        EXPECT_EQ(Testing::LogTexts(log, 'E'), Testing::CStrings{});
        log.Clear();
    }
}

// Templates played inside a template's playback wait for it on the parser's
// own stack: what they nest costs the thread's stack nothing more, whereas
// elements they leave open still count.
TEST_F(SkinParser, TemplatesPlayedInsideTemplatesAddNoNesting)
{
    // Templates T0 .. T599, each playing `element` around the next.
    auto chain = [](const std::string& open, const std::string& close) {
        std::string text;
        for (int i = 0; i < 600; ++i)
            text += "<TEMPLATE id=\"T" + std::to_string(i) + "\">" + open + "<T" + std::to_string(i + 1) + "/>" +
                    close + "</TEMPLATE>";
        return text + "\n<T0/>";
    };
    // 600 playbacks at 4 levels each would make 2400, far past 512, so success shows that
    // playbacks inside a playback are not added up. The only message is the one about the unknown
    // T600.
    EXPECT_TRUE(ParseSkin("<SKIN>" + chain("<KNOB/>", "") + "</SKIN>"));
    EXPECT_EQ(600, Orvex::Tests::CountOccurrences(trace.Take(), "KNOB()"));
    EXPECT_EQ(1, CountLog(2, "Skipping 'T600': unknown tag"));
    EXPECT_EQ(1, log.GetCount());

    // Here each template leaves a ROW open around the next one, and those open elements do count,
    // one level each.
    EXPECT_FALSE(ParseSkin("<SKIN>" + chain("<ROW>", "</ROW>") + "</SKIN>"));
    const std::string handled = trace.Take();
    // The root element, the file and the first playback take 13 levels.
    EXPECT_EQ(512 - 13, Orvex::Tests::CountOccurrences(handled, "ROW()"));
    // Every ROW that was opened is also closed, even though the chain was cut in the middle.
    EXPECT_EQ(Orvex::Tests::CountOccurrences(handled, "ROW()"), Orvex::Tests::CountOccurrences(handled, "/ROW"));
    EXPECT_EQ(1, CountLog(0, NestingBoundError("skin.xml, line 2")));
}

// A template suspended at its inner content inside another template's
// playback, and a REPEAT around it, resume in document order.
TEST_F(SkinParser, TemplatesNestedInPlaybacksKeepDocumentOrder)
{
    EXPECT_TRUE(ParseSkin(
        R"(<SKIN><TEMPLATE id="FRAME"><ROW a="$a$"><TEMPLATE_INNER_CONTENT/></ROW><KNOB a="end $a$"/></TEMPLATE>)"
        R"(<TEMPLATE id="PAIR"><FRAME a="$a$"><KNOB a="in $a$"/><FRAME a="inner $a$"/></FRAME></TEMPLATE>)"
        R"(<REPEAT count="2"><PAIR a="$index$"/></REPEAT></SKIN>)"));
    // The inner FRAME, played with a="inner 0", ends completely before the outer one closes its
    // ROW. The outer one then still writes "end 0", so its own value of `a` survived the nested
    // playback.
    EXPECT_EQ("SKIN() ROW(a=0) KNOB(a=in 0) /KNOB ROW(a=inner 0) /ROW KNOB(a=end inner 0) /KNOB /ROW KNOB(a=end 0) "
              "/KNOB ROW(a=1) KNOB(a=in 1) /KNOB ROW(a=inner 1) /ROW KNOB(a=end inner 1) /KNOB /ROW KNOB(a=end 1) "
              "/KNOB /SKIN",
              trace.Take());
}

TEST_F(SkinParser, ReplayBudgetEndsRunawayTemplatesRepeatsIncludesAndFormulas)
{
    // A second parser is needed because the budget, here 2000, is given at construction. It shares
    // the fixture's log and trace.
    CSkinParser budgeted(&log, 2000);
    Testing::RegisterRecordingHandlers(budgeted, trace, {"SKIN"});
    Tests::WriteFileBytes(folder.Join("twice.xml"),
                          R"(<I><INCLUDE file="once.xml"/><INCLUDE file="once.xml"/></I>)");
    Tests::WriteFileBytes(folder.Join("once.xml"), R"(<I><REPEAT count="999"><E/></REPEAT></I>)");
    Tests::WriteFileBytes(folder.Join("empty.xml"), "<E/>");
    // Each skin runs past the budget in its own way: doubling recursion, a huge empty REPEAT, 100
    // * 100 * 100 nested passes, includes that repeat, a hundred small includes, and formulas
    // evaluated a thousand times. The fifth makes only 100 passes over a one-element file, so each
    // pass has to cost more than 20 on average to exceed 2000.
    const char* const skins[] = {
        R"(<SKIN><TEMPLATE id="T"><T/><T/></TEMPLATE><T/></SKIN>)",
        R"(<SKIN><REPEAT count="2000000000"/></SKIN>)",
        R"(<SKIN><REPEAT count="100"><REPEAT count="100"><REPEAT count="100"/></REPEAT></REPEAT></SKIN>)",
        R"(<SKIN><INCLUDE file="twice.xml"/></SKIN>)",
        R"(<SKIN><REPEAT count="100"><INCLUDE file="empty.xml"/></REPEAT></SKIN>)",
        R"(<SKIN><REPEAT count="1000"><REPEAT count="0*1"/></REPEAT></SKIN>)",
    };
    for (const char* skin : skins)
    {
        // ParseSkin would use the fixture's parser, which was not given this budget, so the file
        // is written and parsed by hand.
        Tests::WriteFileBytes(folder.Join("skin.xml"), skin);
        EXPECT_FALSE(budgeted.Parse(folder.Join("skin.xml").c_str())) << skin;
        EXPECT_EQ(1, CountLog(Core::IMessageLog::Error,
                              "Line 1: more than 2000 elements are played back or included; the remaining ones are "
                              "skipped"))
            << skin;
        // The root is still closed after the budget has run out. Taking the trace also empties it,
        // which lets the next skin be compared with the same text.
        EXPECT_EQ("SKIN() /SKIN", trace.Take()) << skin;
        log.Clear();
    }
}

// A loop that warns at every pass leaves a log of the size of its different
// messages, not of its passes: a name doubled to 61,440 characters and
// redefined at each pass, and a new name redefined at each pass.
TEST_F(SkinParser, WarningsOfALoopKeepTheLogBounded)
{
    // A few copies of a huge warning show whether each is kept; distinct
    // warnings must run past what the log keeps of a level.
    const int hugePasses = 50;
    // Taken from the log's own constant so that the second loop always passes the limit, by 100
    // messages, even if that constant changes.
    const int kept = CoreUtilities::CMemMessageLog::MaxMessagesPerLevel;
    const int passes = kept + 100;
    std::string huge = "<SKIN><VARIABLE id=\"n\" value=\"abcdefghijklmno\"/>";
    // 15 characters doubled 12 times give 15 * 4096 = 61,440, which stays under the parser's limit
    // of 65,536 for a value; one more doubling would exceed it. The override keeps these
    // redefinitions from adding warnings of their own.
    for (int i = 0; i < 12; ++i)
        huge += "<VARIABLE id=\"n\" value=\"$n$$n$\" override=\"true\"/>";
    struct SLoop
    {
        std::string skin;
        int warnings;
        int keptWarnings;
    };
    // In the first loop, pass one defines the variable and the other 49 repeat one identical
    // warning, of which one copy is kept. In the second, each pass defines a new name twice and
    // warns once, so every text differs and the log keeps only its maximum.
    const SLoop loops[] = {
        {huge + "<REPEAT count=\"" + std::to_string(hugePasses) + "\"><VARIABLE id=\"$n$\"/></REPEAT></SKIN>",
         hugePasses - 1, 1},
        {"<SKIN><REPEAT count=\"" + std::to_string(passes) +
             "\"><VARIABLE id=\"v$index$\"/><VARIABLE id=\"v$index$\"/></REPEAT></SKIN>",
         passes, kept},
    };
    for (const SLoop& loop : loops)
    {
        EXPECT_TRUE(ParseSkin(loop.skin));
        // This count covers every warning issued, including those not kept; GetMessages below
        // holds only the kept ones.
        EXPECT_EQ(loop.warnings, log.GetMessagesCount(Core::IMessageLog::Warning));
        const CoreUtilities::CMemMessageLog::CMessages& messages = log.GetMessages();
        std::size_t bytesKept = 0;
        for (int i = 0; i < messages.GetCount(); ++i)
            bytesKept += static_cast<std::size_t>(messages[i].text.GetLength());
        EXPECT_EQ(loop.keptWarnings, messages.GetCount());
        EXPECT_LE(bytesKept, static_cast<std::size_t>(loop.keptWarnings) * Core::IMessageLog::MaxTextLength);
        log.Clear();
    }
}

/// Remembers the length of the longest text it was handed.
class CLongestTextLog : public Core::IMessageLog
{
public:
    // Keeps just the length, with a null text counted as 0. It sees texts as the parser hands them
    // over, before any log could shorten them.
    void Log(int, const char* text, std::uint32_t) override
    {
        longest = std::max(longest, std::strlen(text != nullptr ? text : ""));
    }
    void Clear() override {}
    void RemoveMessages(int) override {}
    int GetCount() const override { return 0; }
    int GetMessagesCount(int) const override { return 0; }

    std::size_t longest = 0;
};

// A message naming a huge value is cut where the log would cut it, not copied
// whole at every pass of a loop only to be cut there.
TEST_F(SkinParser, MessagesAreComposedNoLongerThanALogKeeps)
{
    std::string skin = "<SKIN><VARIABLE id=\"n\" value=\"abcdefghijklmno\"/>";
    for (int i = 0; i < 12; ++i)
        skin += "<VARIABLE id=\"n\" value=\"$n$$n$\" override=\"true\"/>";
    // The second definition of the same name has no override, so it draws a warning that carries
    // the 61,440-character name.
    Tests::WriteFileBytes(folder.Join("skin.xml"), skin + "<VARIABLE id=\"$n$\"/><VARIABLE id=\"$n$\"/></SKIN>");
    CLongestTextLog longestText;
    CSkinParser huge(&longestText);
    huge.SetRootElement("SKIN");
    EXPECT_TRUE(huge.Parse(folder.Join("skin.xml").c_str()));
    // The exact value matters: a message copied whole would be longer than the name itself, while
    // this one stops a single character past what a log keeps.
    EXPECT_EQ(static_cast<std::size_t>(Core::IMessageLog::MaxTextLength + 1), longestText.longest);
}

TEST_F(SkinParser, GrowingValuesAndDeepNestingAreCut)
{
    // Each nested instantiation doubles the value.
    EXPECT_FALSE(ParseSkin(R"(<SKIN><TEMPLATE id="T" v="ab"><T v="$v$$v$"/></TEMPLATE><T/></SKIN>)"));
    EXPECT_EQ(1, CountLog(Core::IMessageLog::Error,
                          "Line 1: T: a value is longer than 65536 characters; the element is skipped"));
    log.Clear();

    std::string deep = "<SKIN><TEMPLATE id=\"T\">";
    for (int i = 0; i < 1500; ++i)
        deep += "<ROW>";
    for (int i = 0; i < 1500; ++i)
        deep += "</ROW>";
    deep += "</TEMPLATE><T/><KNOB/></SKIN>";
    EXPECT_FALSE(ParseSkin(deep));
    EXPECT_EQ(1, CountLog(Core::IMessageLog::Error, NestingBoundError("skin.xml, line 1")));
    const std::string handled = trace.Take();
    EXPECT_EQ(Orvex::Tests::CountOccurrences(handled, "ROW()"), Orvex::Tests::CountOccurrences(handled, "/ROW"));
    // Skipping the deep elements does not lose the place in the document: the KNOB after the
    // template and the end of the root are still handled.
    EXPECT_NE(std::string::npos, handled.find("KNOB() /KNOB /SKIN"));
}

// A long base_type chain costs its length once, not at every use: each use
// takes every default down the chain, the nearest definition's value first,
// and is handled under the chain's base. A chain through the root's name or
// back into itself is refused at each use, with the first element's name.
TEST_F(SkinParser, LongDefinitionChainsResolveOnceForAllTheirUses)
{
    const int links = 3000;
    std::string skin = "<SKIN>\n<DEFINE>";
    // D0 rests on D1 and so on down to D2999, which rests on KNOB. The defaults rotate through a0,
    // a1 and a2, so each name is set a thousand times along the chain and the order of precedence
    // shows in the result.
    for (int i = 0; i < links; ++i)
    {
        const std::string base = i + 1 < links ? "D" + std::to_string(i + 1) : "KNOB";
        skin += "<D" + std::to_string(i) + " base_type=\"" + base + "\" a" + std::to_string(i % 3) + "=\"" +
                std::to_string(i) + "\"/>";
    }
    skin += "<LOOP base_type=\"AROUND\"/><AROUND base_type=\"LOOP\"/><TOP base_type=\"SKIN\"/></DEFINE>\n";
    // Walking the chain anew at each use would take 1000 * 3000 steps.
    for (int i = 0; i < 1000; ++i)
        skin += "<D0/>";
    skin += "<D2998 a1=\"own\"/><LOOP/><TOP/></SKIN>";
    EXPECT_FALSE(ParseSkin(skin));
    const std::string handled = trace.Take();
    // D0, D1 and D2 are the nearest to set a0, a1 and a2, hence 0, 1 and 2. base_type stays the
    // one D0 itself wrote, although the element is handled as a KNOB.
    EXPECT_EQ(1000, Orvex::Tests::CountOccurrences(handled, "KNOB(a0=0,a1=1,a2=2,base_type=D1) /KNOB"));
    // D2998 would supply a1=2998, but the attribute written at the use wins; a2=2999 comes from
    // D2999.
    EXPECT_EQ(1, Orvex::Tests::CountOccurrences(handled, "KNOB(a1=own,a2=2999,base_type=D2999) /KNOB"));
    EXPECT_EQ(1, CountLog(0, "LOOP: invalid definition, its base_type chain comes back to 'LOOP'"));
    EXPECT_EQ(1, CountLog(0, "Invalid file: 'SKIN' is reserved for root element"));
    EXPECT_EQ(2, log.GetCount());
}

// Past the nesting bound a file is still read to its end, at a cost that
// grows with its length alone.
TEST_F(SkinParser, ElementsNestedFarPastTheBoundAreReadInLinearTime)
{
    const int depth = 200000;
    std::string skin = "<SKIN>\n";
    // An opening and a closing ROW take 5 + 6 = 11 characters, and 40 more leave room for the
    // ends.
    skin.reserve(static_cast<std::size_t>(depth) * 11 + 40);
    for (int i = 0; i < depth; ++i)
        skin += "<ROW>";
    for (int i = 0; i < depth; ++i)
        skin += "</ROW>";
    EXPECT_FALSE(ParseSkin(skin + "<KNOB/></SKIN>"));
    const std::string handled = trace.Take();
    // The file takes 8 levels and the root 1, which leaves 503 for ROW; the remaining elements are
    // read but not handled.
    EXPECT_EQ(512 - 9, Orvex::Tests::CountOccurrences(handled, "ROW()"));
    EXPECT_NE(std::string::npos, handled.find("/ROW KNOB() /KNOB /SKIN"));
    EXPECT_EQ(1, CountLog(0, NestingBoundError("skin.xml, line 2")));
}

TEST_F(SkinParser, IncludesNestAtMost32FilesDeep)
{
    // Each file includes the next before its own KNOB, so a KNOB is handled only once the deeper
    // files are done, and the count shows how many files were really entered.
    for (int i = 1; i <= 40; ++i)
        Tests::WriteFileBytes(folder.Join("f" + std::to_string(i) + ".xml"),
                              "<F><INCLUDE file=\"f" + std::to_string(i + 1) + ".xml\"/><KNOB/></F>");
    EXPECT_FALSE(ParseSkin(R"(<SKIN><INCLUDE file="f1.xml"/></SKIN>)"));
    // skin.xml is the first file, so f31 is the 32nd and f32 is the one refused. The files f1 to
    // f31 still handle their KNOB, which makes 31.
    EXPECT_EQ(1, CountLog(Core::IMessageLog::Error,
                          folder.Join("f32.xml") + ": includes are nested more than 32 files deep"));
    EXPECT_EQ(31, Orvex::Tests::CountOccurrences(trace.Take(), "KNOB()"));
}

TEST_F(SkinParser, MissingFileFailsAndEndsTheParse)
{
    parser.SetVariable("v", "1");
    EXPECT_FALSE(parser.Parse(folder.Join("none.xml").c_str()));
    EXPECT_EQ(1, CountLog(Core::IMessageLog::Error, folder.Join("none.xml") + ": file does not exist"));
    // The variable set before went with the parse.
    EXPECT_TRUE(ParseSkin(R"(<SKIN><KNOB v="$v$"/></SKIN>)"));
    // A reference to a variable that is not defined stays in the value as written.
    EXPECT_EQ("SKIN() KNOB(v=$v$) /KNOB /SKIN", trace.Take());
}

TEST_F(SkinParser, ParseSwitchesOnlyItsOwnThreadToTheCLocale)
{
    // Copied into a string at once, since a later setlocale call may overwrite the buffer it
    // returns. With a null argument the call only asks for the locale.
    const std::string processLocale = std::setlocale(LC_ALL, nullptr);
    const locale_t own = newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(0));
    ASSERT_NE(static_cast<locale_t>(0), own);
    const locale_t before = uselocale(own);
    // Starts as `own`, so the check below fails if the probe never runs.
    locale_t during = own;
    parser.SetElementStartHandler("PROBE", std::make_unique<CFunctionStart>([&](const auto&) {
                                      during = uselocale(static_cast<locale_t>(0));
                                      return true;
                                  }));
    EXPECT_TRUE(ParseSkin("<SKIN><PROBE/></SKIN>"));
    EXPECT_NE(own, during);
    // This check also does work: uselocale(before) returns the locale in force, which must be
    // `own` again after the parse, and switches the thread back. That has to happen before
    // freelocale, because a locale still in use must not be freed.
    EXPECT_EQ(own, uselocale(before));
    EXPECT_EQ(processLocale, std::setlocale(LC_ALL, nullptr));
    freelocale(own);
}

TEST_F(SkinParser, ParsersOnTwoThreadsRunSideBySide)
{
    Tests::WriteFileBytes(folder.Join("skin.xml"),
                          R"(<SKIN><REPEAT count="20"><KNOB i="$index$"/></REPEAT></SKIN>)");
    const std::string path = folder.Join("skin.xml");
    // Each round has its own log, parser and trace, and the threads share only the path and the
    // file, so a difference could only come from state inside the parser. The first round's trace
    // is the result, and a failure in any round replaces it for good.
    auto parseMany = [&path](std::string& result) {
        for (int i = 0; i < 20; ++i)
        {
            CoreUtilities::CMemMessageLog threadLog;
            CSkinParser threadParser(&threadLog);
            CElementTrace threadTrace;
            Testing::RegisterRecordingHandlers(threadParser, threadTrace, {"SKIN", "KNOB"});
            if (!threadParser.Parse(path.c_str()) || threadLog.GetCount() != 0)
                result = "failed";
            else if (i == 0)
                result = threadTrace.Take();
        }
    };
    std::string first;
    std::string second;
    std::thread other(parseMany, std::ref(second));
    parseMany(first);
    // `second` belongs to the other thread until this join, so it is read only afterwards.
    other.join();
    // The end marks match too: 20 "KNOB(" and 20 "/KNOB".
    EXPECT_EQ(40, Orvex::Tests::CountOccurrences(first, "KNOB"));
    EXPECT_EQ(first, second);
}

TEST_F(SkinParser, RecordsContentAfterDefinitionsVariablesAndTemplates)
{
    Containers::CNamedAttributes collection;
    std::unique_ptr<IParsedTemplate> recorded;
    Containers::CNamedAttributes* givenBack = nullptr;
    parser.SetElementStartHandler("COLLECTION", std::make_unique<CFunctionStart>([&](const auto&) {
                                      // The second call comes while a recording is running and
                                      // changes nothing: StopRecording still hands back
                                      // `collection`, and a single stop ends it.
                                      parser.StartRecording(&collection);
                                      parser.StartRecording(nullptr);
                                      return true;
                                  }));
    parser.SetElementEndHandler("COLLECTION", std::make_unique<CFunctionEnd>([&] {
                                    recorded = parser.StopRecording(&givenBack);
                                    return true;
                                }));
    EXPECT_TRUE(ParseSkin(R"(<SKIN><VARIABLE id="v" value="1"/><DEFINE><BIG base_type="KNOB" size="9"/></DEFINE>
<TEMPLATE id="pair"><KNOB n="$n$a"/><KNOB n="$n$b"/></TEMPLATE>
<COLLECTION><ROW v="$v$"><BIG/><pair n="x"/><VARIABLE id="w" value="2"/></ROW></COLLECTION><KNOB v="$w$"/></SKIN>)"));
    // The VARIABLE inside the collection was recorded, not carried out, so $w$ stays unresolved
    // after it.
    EXPECT_EQ("SKIN() KNOB(v=$w$) /KNOB /SKIN", trace.Take()) << "recorded elements are not handled";
    EXPECT_EQ(&collection, givenBack);
    ASSERT_NE(nullptr, recorded);

    Testing::CRecordingElementHandler replayed;
    Containers::CNamedAttributes none;
    EXPECT_EQ(nullptr, recorded->Instantiate(none, replayed));
    // The recording holds resolved content: $v$ is already 1, BIG has become a KNOB with its
    // default, and the template has turned into its two KNOBs. Only the VARIABLE is still an
    // element of its own.
    EXPECT_EQ("ROW(v=1) KNOB(base_type=KNOB,size=9) /KNOB KNOB(n=xa) /KNOB KNOB(n=xb) /KNOB VARIABLE(id=w,value=2) "
              "/VARIABLE /ROW",
              replayed.trace.Take());

    // Set to something other than null so that the reset by StopRecording can be seen. Without a
    // recording it returns null and clears the pointer.
    givenBack = &collection;
    EXPECT_EQ(nullptr, parser.StopRecording(&givenBack));
    EXPECT_EQ(nullptr, givenBack);
}

TEST_F(SkinParser, ContentPlayedIntoAFreshParserResolvesAndIncludesAsInItsParse)
{
    Serialization::CMemDataObject state;
    std::unique_ptr<IParsedTemplate> recorded;
    parser.SetElementStartHandler("COLLECTION", std::make_unique<CFunctionStart>([&](const auto&) {
                                      parser.StartRecording(nullptr);
                                      // Saved from inside the handler, while the parse runs, so
                                      // that the state holds the folder in which item.xml is found
                                      // later.
                                      return parser.GetPublicState().Serialize(state);
                                  }));
    parser.SetElementEndHandler("COLLECTION", std::make_unique<CFunctionEnd>([&] {
                                    recorded = parser.StopRecording(nullptr);
                                    return true;
                                }));
    Tests::WriteFileBytes(folder.Join("item.xml"), R"(<ITEM><KNOB n="$n$"/></ITEM>)");
    EXPECT_TRUE(ParseSkin(R"(<SKIN><COLLECTION><INCLUDE file="item.xml"/><ROW/></COLLECTION></SKIN>)"));
    ASSERT_NE(nullptr, recorded);

    // As a collection builds an item: a fresh parser, the recording parser's
    // state, the content played in, no parse running.
    CoreUtilities::CMemMessageLog itemLog;
    CSkinParser item(&itemLog);
    CElementTrace itemTrace;
    Testing::RegisterRecordingHandlers(item, itemTrace, {"ITEM", "KNOB", "ROW"});
    EXPECT_TRUE(item.GetPublicState().DeSerialize(state));
    Containers::CNamedAttributes index;
    index.SetValue("n", "3");
    EXPECT_EQ(nullptr, recorded->Instantiate(index, item));
    // The value n=3 given to Instantiate does not reach the text of the included file, whose $n$
    // stays as written.
    EXPECT_EQ("ITEM() KNOB(n=$n$) /KNOB /ITEM ROW() /ROW", itemTrace.Take());
    EXPECT_EQ(0, itemLog.GetCount());
}

TEST_F(SkinParser, HandlersAreOwnedAndReplaced)
{
    bool nullNameDestroyed = false;
    // A null name is refused, but ownership has already passed with the call, so the handler is
    // destroyed all the same.
    EXPECT_FALSE(parser.SetElementStartHandler(
        nullptr, std::make_unique<CFunctionStart>([](const auto&) { return true; }, &nullNameDestroyed)));
    EXPECT_TRUE(nullNameDestroyed);

    bool firstDestroyed = false;
    std::string calls;
    parser.SetElementStartHandler("X", std::make_unique<CFunctionStart>(
                                           [&](const auto&) {
                                               calls += "first ";
                                               return true;
                                           },
                                           &firstDestroyed));
    parser.SetElementStartHandler("X", std::make_unique<CFunctionStart>([&](const auto&) {
                                      calls += "second ";
                                      return true;
                                  }));
    // The replaced handler is destroyed during the second call, not when the parser goes.
    EXPECT_TRUE(firstDestroyed);
    EXPECT_TRUE(ParseSkin("<SKIN><X/></SKIN>"));
    EXPECT_EQ("second ", calls);
    EXPECT_EQ("SKIN() /SKIN", trace.Take());

    // Only the keywords are left.
    parser.ClearElementHandlers();
    // SKIN has lost its handler too, yet its children are still read, and unknown tags do not make
    // the parse fail.
    EXPECT_TRUE(ParseSkin(R"(<SKIN><X/><VARIABLE id="v" value="kept"/><KNOB v="$v$"/></SKIN>)"));
    EXPECT_EQ("second ", calls);
    EXPECT_EQ("", trace.Take());
    for (const char* name : {"SKIN", "X", "KNOB"})
        EXPECT_EQ(1, CountLog(2, std::string("Skipping '") + name + "': unknown tag")) << name;
}

TEST_F(SkinParser, CurrentElementIsTheLastReadFromAFile)
{
    EXPECT_STREQ("", parser.GetCurrentElementName());
    EXPECT_TRUE(ParseSkin(R"(<SKIN><TEMPLATE id="T"><KNOB/></TEMPLATE><ROW/><T/></SKIN>)"));
    // Playing T back handles its KNOB after <T/> was read, but only reading from the file moves
    // the name. It also remains available after the parse.
    EXPECT_STREQ("T", parser.GetCurrentElementName());
}

TEST_F(SkinParser, PublicStateCarriesTheFolderToAnotherParser)
{
    Serialization::CMemDataObject state;
    parser.SetElementStartHandler("SAVE", std::make_unique<CFunctionStart>([&](const auto&) {
                                      return parser.GetPublicState().Serialize(state);
                                  }));
    EXPECT_TRUE(ParseSkin("<SKIN><SAVE/></SKIN>"));

    CoreUtilities::CMemMessageLog itemLog;
    CSkinParser item(&itemLog);
    EXPECT_TRUE(item.GetPublicState().DeSerialize(state));
    Containers::CNamedAttributes attributes;
    attributes.SetValue("file", "images/a.png");
    // No such image was written, so the path is put together from the folder without asking the
    // disk.
    EXPECT_EQ(folder.Join("images/a.png"), item.GetFileAttribute(attributes, "file", nullptr, nullptr).get());

    Serialization::CMemDataObject empty;
    // A failed load does not leave the old folder in place: the same attribute now comes back as
    // the bare relative name.
    EXPECT_FALSE(item.GetPublicState().DeSerialize(empty));
    EXPECT_STREQ("images/a.png", item.GetFileAttribute(attributes, "file", nullptr, nullptr).get());
}

TEST_F(SkinParser, FileAttributesFindImageVariants)
{
    // Empty files are enough, since the lookup only asks whether they exist.
    for (const char* file : {"knob.png", "knob_pushed.png", "knob_mask.png"})
        Tests::WriteFileBytes(folder.Join(file), "");
    Serialization::CMemDataObject state;
    // Sets the folder directly, without a parse. The slash at the end is part of the stored value.
    state.Write("rootFilePath", (folder.GetPath() + "/").c_str());
    state.Write("currentFile", "");
    parser.GetPublicState().DeSerialize(state);

    Containers::CNamedAttributes attributes;
    attributes.SetValue("image", "knob.png");
    // Cuts off the folder and the separator after it, leaving the bare file name; a null result
    // becomes "(none)".
    auto path = [this](std::unique_ptr<char[]> found) {
        return found == nullptr ? std::string("(none)")
                                : std::string(found.get()).substr(folder.GetPath().size() + 1);
    };
    // Suffixes are dropped from the end until a file exists: knob_pushed_hover.png is missing, so
    // knob_pushed.png is taken. With "_hover" alone the search ends at knob.png.
    EXPECT_EQ("knob_pushed.png", path(parser.GetImageFileAttribute(attributes, {"image", "_pushed", "_hover"})));
    EXPECT_EQ("knob.png", path(parser.GetImageFileAttribute(attributes, {"image", "_hover"})));
    // knob_pushed_mask.png does not exist, so the mask of the plain image is used. When no derived
    // file is found at all, as in the next check, the result is null and not the image itself.
    EXPECT_EQ("knob_mask.png",
              path(parser.GetDerivedImageFileAttribute(attributes, {"image", "_pushed"}, {"_mask"})));
    EXPECT_EQ("(none)", path(parser.GetDerivedImageFileAttribute(attributes, {"image"}, {"_mouse", "_glow"})));
    // There is no image_pushed attribute, so the name is built from `image` with "_down" added,
    // and it is returned although no such file exists.
    EXPECT_EQ("knob_down.png", path(parser.GetFileAttribute(attributes, "image", "_pushed", "_down")));

    // A name present as a whole is taken without looking at the disk.
    attributes.SetValue("image_pushed_hover", "missing.png");
    attributes.SetValue("image_mask", "missing_mask.png");
    EXPECT_EQ("missing.png", path(parser.GetImageFileAttribute(attributes, {"image", "_pushed", "_hover"})));
    EXPECT_EQ("missing_mask.png", path(parser.GetDerivedImageFileAttribute(attributes, {"image"}, {"_mask"})));
    EXPECT_EQ("(none)", path(parser.GetFileAttribute(attributes, "cursor", nullptr, nullptr)));
}

} // namespace
} // namespace Orvex::SkinEngine
