// zqhost editor on skins whose changes run too long to pass every value on,
// or which declare their wiring over several MODEL sections: the values a
// click leaves and what the skin's report says of them, through the real
// module.

#include "Support/Tools/ZQHostRun.h"

#include <optional>

namespace {

using namespace ZQHostTests;

/// The value the skin state of `chunk` holds for the persistent parameter
/// `id`, if it holds one.
std::optional<float> SavedValue(const std::string& chunk, const std::string& id)
{
    const std::string name = "<name>" + id + "</name><value>";
    const std::size_t at = chunk.find(name);
    if (at == std::string::npos)
        return std::nullopt;
    return std::stof(chunk.substr(at + name.size(), chunk.find('<', at + name.size()) - at - name.size()));
}

/// A button at the editor's top-left corner that a click switches `id` with.
std::string ClickedButton(const std::string& id)
{
    return "<ROW><INVISIBLE_PARAM_BUTTON param_id=\"" + id + "\" width=\"20\" height=\"20\"/></ROW>";
}

/// A parameter from 0 to `max`.
std::string JoinedParam(const std::string& id, const std::string& more = "", const char* max = "1")
{
    return "<PARAM id=\"" + id + "\" max=\"" + max + "\"" + more + "/>";
}

std::string JoinedLink(const std::string& from, const std::string& to, const std::string& more = "")
{
    return "<PARAM_LINK from=\"" + from + "\" to=\"" + to + "\"" + more + "/>";
}

/// `x` follows the button `b`; u1 and u4 follow x, u2 and u3 follow 1 - x;
/// `s` is their mean. A click moves s by +0.25, -0.25, -0.25, +0.25 under the
/// plain rule, and not at all between the values each change ends with.
std::string FourMovesOfAMean(const std::string& b, const std::string& x, const std::string& u, const std::string& s)
{
    std::string text = JoinedParam(b, R"( type="boolean")") + JoinedParam(x) + JoinedLink(b, x);
    for (int k = 1; k <= 4; ++k)
        text += JoinedParam(u + std::to_string(k)) +
                JoinedLink(x, u + std::to_string(k), k == 2 || k == 3 ? R"( formula="1-x")" : "");
    return text + JoinedParam(s) + "<PARAM_MULTI_LINK from=\"" + u + "1;" + u + "2;" + u + "3;" + u + "4\" to=\"" +
           s + "\" mux_function=\"mean\"/>";
}

/// `count` parameters `name`0.. that follow `from`, through `more`, and the
/// list of their identifiers.
std::string JoinedReaders(const std::string& from, const std::string& name, int count, const std::string& more,
                          std::string& ids)
{
    std::string text;
    for (int k = 0; k < count; ++k)
    {
        const std::string id = name + std::to_string(k);
        text += JoinedParam(id) + JoinedLink(from, id, more);
        ids += (ids.empty() ? "" : ";") + id;
    }
    return text;
}

/// A change of `start` that runs 200 × 101 steps through a mean of 200
/// parameters read by 100 plain links and `reader`, the one that judges
/// order.
std::string LongFan(const std::string& start, const std::string& reader)
{
    std::string ids;
    std::string text = JoinedParam(start, R"( type="boolean")") + JoinedParam("fx") + JoinedLink(start, "fx") +
                       JoinedReaders("fx", "fa", 100, "", ids) +
                       JoinedReaders("fx", "fz", 100, R"( formula="1-x")", ids) + JoinedParam("fs") +
                       "<PARAM_MULTI_LINK from=\"" + ids + "\" to=\"fs\" mux_function=\"mean\"/>";
    std::string plain;
    return text + JoinedReaders("fs", "fr", 100, "", plain) + JoinedParam("ft", R"( persistent="true")") + reader;
}

const char* const HearingEndsTold =
    ", on changes too long to pass it every value: it hears the values each change ends "
    "with and may miss those in between.";

class ZQHostSecondJoinTest : public ZQHostTest
{
protected:
    struct SRow
    {
        std::string name;
        std::string skin;
        /// The warnings the run gives, each once; none besides them.
        std::vector<std::string> told;
        std::vector<std::pair<std::string, float>> values;
    };

    /// Loads each row's skin, clicks its button and checks what it says and
    /// leaves.
    void Check(const std::vector<SRow>& rows)
    {
        WriteText(File("click.txt"), "click 10 10\n");
        for (const SRow& row : rows)
        {
            WriteSkinAndPreset(row.skin);
            const SRun run =
                Run({"editor", "--preset", "skin.preset", "--script", "click.txt", "--chunk-out", "out.chunk"});
            EXPECT_EQ(run.status, 0) << row.name << run.err;
            if (row.told.empty())
            {
                EXPECT_EQ(run.err.find("Skin Parsing"), std::string::npos) << row.name << run.err;
            }
            for (const std::string& told : row.told)
            {
                const std::size_t at = run.err.find(told);
                EXPECT_NE(at, std::string::npos) << row.name << ": " << told << run.err;
                EXPECT_EQ(run.err.find(told, at + 1), std::string::npos) << row.name << ": " << told << run.err;
            }
            const std::string chunk = ReadText(File("out.chunk"));
            for (const auto& [id, expected] : row.values)
            {
                const std::optional<float> value = SavedValue(chunk, id);
                ASSERT_TRUE(value.has_value()) << row.name << ": " << id;
                EXPECT_NEAR(*value, expected, 1e-5f) << row.name << ": " << id;
            }
        }
    }
};

// A difference link after a mean whose sources a click moves one by one: on
// its own it sees every move (0.6 + 0.75 clamped to 1, then 0.25, 0, 0.75).
// Beside a fan whose change is too long to pass every value, whose own
// reader is let hear only the ends and is named for it, it still sees every
// move. Where the long change feeds a difference link whose target clamps
// between the ends, the link is named.
TEST_F(ZQHostSecondJoinTest, OnlyTheReadersALongChangeReachesHearItsEndsAndEachIsNamed)
{
    const std::string small = FourMovesOfAMean("b", "x", "u", "s") +
                              JoinedParam("t", R"( default="0.6" persistent="true")") +
                              JoinedLink("s", "t", R"( mode="diff" formula="x*3")");
    const std::string fan = LongFan("b1", JoinedLink("fs", "ft", R"( trigger_condition="modify" formula="x*0.5")"));
    // 65 readers of cp and 65 of 1 - cp, all in the change of the button's
    // one listener: their mean passes 130 × 127 steps on. Under the plain
    // rule ct climbs to 1 and falls to 0; between the ends, cs does not move.
    std::string ids;
    std::string clamping = JoinedParam("c", R"( type="boolean")") + JoinedParam("cp") + JoinedLink("c", "cp") +
                           JoinedReaders("cp", "cx", 65, "", ids) +
                           JoinedReaders("cp", "cy", 65, R"( formula="1-x")", ids) + JoinedParam("cs") +
                           "<PARAM_MULTI_LINK from=\"" + ids + "\" to=\"cs\" mux_function=\"mean\"/>";
    std::string plain;
    clamping += JoinedReaders("cs", "cr", 126, "", plain) +
                JoinedParam("ct", R"( default="0.5" persistent="true")") +
                JoinedLink("cs", "ct", R"( mode="diff" formula="x*3")");
    const std::string skin = R"(<SKIN background_color="#FFFFFF">)";
    Check({
        {"the difference link alone", skin + small + ClickedButton("b") + "</SKIN>", {}, {{"t", 0.75f}}},
        {"the difference link beside a fan",
         skin + small + fan + ClickedButton("b") + "</SKIN>",
         {std::string("The link from fs to ft judges what it hears by its moves") + HearingEndsTold},
         {{"t", 0.75f}}},
        {"a difference link whose target clamps between the ends",
         skin + clamping + ClickedButton("c") + "</SKIN>",
         {std::string("The link from cs to ct judges what it hears by its moves") + HearingEndsTold},
         {{"ct", 0.5f}}},
    });
}

// Three MODEL sections, each reading what the ones before declared: plain
// links, a formula and a multiple link hung on the first section's objects,
// and in the last a difference link that reads the first section's mean, so
// that the mean answers every move (t 0.75, not 0.25 as between the ends).
TEST_F(ZQHostSecondJoinTest, SectionsThatReadEarlierSectionsGiveThePlainRulesValues)
{
    const std::string first = FourMovesOfAMean("b", "x", "u", "m");
    const std::string second = R"(<FORMULA_PARAM id="h" formula="x*0.5+m" max="1e9"/>)" +
                               JoinedParam("y", R"( persistent="true")", "1e9") + JoinedLink("h", "y") +
                               JoinedParam("v", R"( persistent="true")") +
                               R"(<PARAM_MULTI_LINK from="u1;u4" to="v" mux_function="mean"/>)" +
                               JoinedParam("w", R"( persistent="true")") + JoinedLink("m", "w");
    const std::string third = R"(<FORMULA_PARAM id="g" formula="y+v" max="1e9"/>)" +
                              JoinedParam("gv", R"( persistent="true")", "1e9") + JoinedLink("g", "gv") +
                              JoinedParam("t", R"( default="0.6" persistent="true")") +
                              JoinedLink("m", "t", R"( mode="diff" formula="x*3")");
    Check({{"three sections",
            R"(<SKIN background_color="#FFFFFF"><MODEL>)" + first + "</MODEL><MODEL>" + second + "</MODEL><MODEL>" +
                third + "</MODEL>" + ClickedButton("b") + "</SKIN>",
            {},
            {{"y", 1.0f}, {"v", 1.0f}, {"w", 0.5f}, {"gv", 2.0f}, {"t", 0.75f}}}});
}

} // namespace
