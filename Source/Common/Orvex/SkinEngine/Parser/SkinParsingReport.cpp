#include "Orvex/SkinEngine/Parser/SkinParsingReport.h"

#include "Orvex/GUI/Core/PlatformUtils.h"

#include <string>

namespace Orvex::SkinEngine {

namespace {

/// `count` in decimal with a comma between groups of three digits.
std::string GroupedDigits(long long count)
{
    std::string digits = std::to_string(count);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

/// How one level is listed: the word before each message (null: the level is
/// left out, "": no word) and what one and several of its messages are
/// called.
struct SLevelListing
{
    const char* word;
    const char* singular;
    const char* plural;
};

/// Past this many different messages a level's messages are only counted: a
/// skin that warns about a hundred thousand names, or a loop that makes an
/// error at each pass, still fits on one screen. The first errors, as a rule
/// the cause of those that follow, stay in view.
constexpr int ShownMessagesPerLevel = 20;

/// The report text: `heading`, then for errors, warnings and information in
/// turn "\n- ", the level's word and each message the log kept, in logging
/// order. A message logged more than once says how often on the next line;
/// what a level does not list (past its shown messages, or not kept by the
/// log) is counted on a last line.
Core::CCharString ListMessages(const CoreUtilities::CMemMessageLog& log, const char* heading,
                               const SLevelListing (&levels)[3])
{
    const CoreUtilities::CMemMessageLog::CMessages& messages = log.GetMessages();
    Core::CCharString text(heading);
    for (int level = Core::IMessageLog::Error; level <= Core::IMessageLog::Information; ++level)
    {
        const SLevelListing& listing = levels[level];
        if (listing.word == nullptr)
            continue;
        int listed = 0;
        long long listedCopies = 0;
        for (int i = 0; i < messages.GetCount() && listed < ShownMessagesPerLevel; ++i)
        {
            if (messages[i].level != level)
                continue;
            text.Append("\n- ");
            text.Append(listing.word);
            text.AppendString(messages[i].text);
            if (messages[i].count > 1)
                text.Append(("\n  ... and " + GroupedDigits(messages[i].count - 1) + " more like it").c_str());
            ++listed;
            listedCopies += messages[i].count;
        }
        const long long unlisted = log.GetMessagesCount(level) - listedCopies;
        if (unlisted > 0)
            text.Append(("\n... and " + GroupedDigits(unlisted) + " more " +
                         (unlisted == 1 ? listing.singular : listing.plural))
                            .c_str());
    }
    return text;
}

} // namespace

void ShowSkinParsingReport(CoreUtilities::CMemMessageLog& log, void* parentView, bool showWarnings,
                           bool showInformation)
{
    const SLevelListing errors{"error: ", "error", "errors"};
    const SLevelListing warnings{showWarnings ? "warning: " : nullptr, "warning", "warnings"};
    const SLevelListing information{showInformation ? "info: " : nullptr, "information message",
                                    "information messages"};
    const SLevelListing leftOut{nullptr, "", ""};
    if (log.GetMessagesCount(Core::IMessageLog::Error) > 0)
    {
        const SLevelListing levels[] = {errors, warnings, information};
        GUI::ShowErrorMessage(parentView, ListMessages(log, "There were errors while parsing the skin:", levels),
                              "Skin Parsing Error");
        return;
    }
    if (showWarnings && log.GetMessagesCount(Core::IMessageLog::Warning) > 0)
    {
        const SLevelListing levels[] = {leftOut, warnings, information};
        GUI::ShowWarningMessage(parentView, ListMessages(log, "There were warnings while parsing the skin:", levels),
                                "Skin Parsing Warning");
        return;
    }
    log.Log(Core::IMessageLog::Information, "Skin parsing successful", 0);
    if (!showInformation)
        return;
    const SLevelListing levels[] = {leftOut, leftOut, {"", information.singular, information.plural}};
    GUI::ShowInformationMessage(parentView, ListMessages(log, "Information logged during skin parsing:", levels),
                                "Skin Parsing Info");
}

} // namespace Orvex::SkinEngine
