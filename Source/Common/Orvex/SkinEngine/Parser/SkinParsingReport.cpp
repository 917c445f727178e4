#include "Orvex/SkinEngine/Parser/SkinParsingReport.h"

#include "Orvex/GUI/Core/PlatformUtils.h"

namespace Orvex::SkinEngine {

namespace {

/// The report text: `heading`, then "\n- " and each message of a level that
/// `levelWords` gives a word for ("" lists the message without one).
/// `levelWords` holds a word (or null: the level is left out) per level, from
/// the error level on.
Core::CCharString ListMessages(const CoreUtilities::CMemMessageLog& log, const char* heading,
                               const char* const (&levelWords)[3])
{
    Core::CCharString text(heading);
    const CoreUtilities::CMemMessageLog::CMessages& messages = log.GetMessages();
    for (int i = 0; i < messages.GetCount(); ++i)
    {
        const int level = messages[i].level;
        if (level < Core::IMessageLog::Error || level > Core::IMessageLog::Information ||
            levelWords[level] == nullptr)
            continue;
        text.Append("\n- ");
        text.Append(levelWords[level]);
        text.AppendString(messages[i].text);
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
