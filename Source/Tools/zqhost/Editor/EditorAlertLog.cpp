#include "Tools/zqhost/Editor/EditorAlertLog.h"

#include "Tools/zqhost/Host/QuotedText.h"
#include "Tools/zqhost/Host/UnreadableStateAlert.h"

#include "Platform/Alerts/Alert.h"

#include <cstdio>
#include <string>

namespace ZQHost {

namespace {

/// How the editor's messages begin that fail a run, and what zqhost says then.
struct SFailingAlert
{
    const char* start;
    const char* failure;
};
constexpr SFailingAlert FailingAlerts[] = {
    {"Could not save", "the editor could not save a file, as its alert says"},
    {"Could not load factory default skin", "the editor could build no skin, as its alerts say"},
    {UnreadableStateAlert, UnreadableStateFailure}};

/// What an alert of a save that the editor tries again says: the try that
/// ends it decides, and the editor's close shows its failure in an alert of
/// its own.
constexpr const char* SaveTriedAgain = "saving is tried again";

} // namespace

CEditorAlertLog::CEditorAlertLog(bool print)
{
    Platform::Alerts::CAlert::SetShowObserver([this, print](const Platform::Alerts::SShownAlert& shown) {
        if (print)
        {
            const char* const separator = shown.messageText.empty() || shown.informativeText.empty() ? "" : ": ";
            std::fprintf(stderr, "zqhost editor: %s\n",
                         IndentLines(shown.messageText + separator + shown.informativeText).c_str());
        }
        if (shown.informativeText.find(SaveTriedAgain) != std::string::npos)
            return;
        for (const SFailingAlert& failing : FailingAlerts)
            if (m_Failure.empty() && shown.informativeText.rfind(failing.start, 0) == 0)
                m_Failure = failing.failure;
    });
}

CEditorAlertLog::~CEditorAlertLog()
{
    Platform::Alerts::CAlert::SetShowObserver(nullptr);
}

} // namespace ZQHost
