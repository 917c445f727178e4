#include "Orvex/SkinEngine/Parser/SkinParsingReport.h"

#include "Orvex/GUI/Core/PlatformUtils.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Orvex::SkinEngine {

namespace {

/// `count` in decimal with a comma between groups of three digits.
std::string GroupedDigits(int count)
{
    std::string digits = std::to_string(count);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

/// One line of the report: a message text of one level and how often the
/// log holds it.
struct SReportLine
{
    const char* text;
    int count;
};

/// The distinct messages of one level, in the order each first appears.
/// A skin that repeats one mistake in a loop logs it thousands of times; one
/// line with its count keeps the other messages in sight.
std::vector<SReportLine> CollapseLevel(const CoreUtilities::CMemMessageLog::CMessages& messages, int level)
{
    std::vector<SReportLine> lines;
    std::unordered_map<std::string_view, std::size_t> lineOfText;
    for (int i = 0; i < messages.GetCount(); ++i)
    {
        if (messages[i].level != level)
            continue;
        const char* text = messages[i].text.GetString();
        const auto found = lineOfText.try_emplace(std::string_view(text), lines.size());
        if (found.second)
            lines.push_back(SReportLine{text, 1});
        else
            ++lines[found.first->second].count;
    }
    return lines;
}

/// The report text: `heading`, then "\n- ", a level's word and each distinct
/// message of the levels that `levelWords` gives a word for ("" lists the
/// message without one), errors first, then warnings, then information; a
/// message logged more than once says how often on the next line.
/// `levelWords` holds a word (or null: the level is left out) per level, from
/// the error level on.
Core::CCharString ListMessages(const CoreUtilities::CMemMessageLog& log, const char* heading,
                               const char* const (&levelWords)[3])
{
    Core::CCharString text(heading);
    for (int level = Core::IMessageLog::Error; level <= Core::IMessageLog::Information; ++level)
    {
        if (levelWords[level] == nullptr)
            continue;
        for (const SReportLine& line : CollapseLevel(log.GetMessages(), level))
        {
            text.Append("\n- ");
            text.Append(levelWords[level]);
            text.Append(line.text);
            if (line.count > 1)
                text.Append(("\n  ... and " + GroupedDigits(line.count - 1) + " more like it").c_str());
        }
    }
    return text;
}

} // namespace

void ShowSkinParsingReport(CoreUtilities::CMemMessageLog& log, void* parentView, bool showWarnings,
                           bool showInformation)
{
    const char* const warning = showWarnings ? "warning: " : nullptr;
    const char* const information = showInformation ? "info: " : nullptr;
    if (log.GetMessagesCount(Core::IMessageLog::Error) > 0)
    {
        const char* const words[] = {"error: ", warning, information};
        GUI::ShowErrorMessage(parentView, ListMessages(log, "There were errors while parsing the skin:", words),
                              "Skin Parsing Error");
        return;
    }
    if (showWarnings && log.GetMessagesCount(Core::IMessageLog::Warning) > 0)
    {
        const char* const words[] = {nullptr, warning, information};
        GUI::ShowWarningMessage(parentView, ListMessages(log, "There were warnings while parsing the skin:", words),
                                "Skin Parsing Warning");
        return;
    }
    log.Log(Core::IMessageLog::Information, "Skin parsing successful", 0);
    if (!showInformation)
        return;
    const char* const words[] = {nullptr, nullptr, ""};
    GUI::ShowInformationMessage(parentView, ListMessages(log, "Information logged during skin parsing:", words),
                                "Skin Parsing Info");
}

} // namespace Orvex::SkinEngine
