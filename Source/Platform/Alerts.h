#pragma once

#include <string>
#include <vector>

namespace Platform {

// The desktop's modal alert: a headline, an explanation and one button. This
// layer runs headless: nobody can close an alert, so each one is recorded and
// closed at once, as if the user had pressed its button. Tests read back what
// was shown.
// Thread: any (alerts are recorded under a lock). Real-time safe: no.

/// The alert styles of the desktop.
enum EAlertStyle : int
{
    WarningAlertStyle = 0,
    InformationalAlertStyle = 1,
    CriticalAlertStyle = 2,
};

/// One alert as it was shown.
struct SShownAlert
{
    int style;
    std::string messageText;
    std::string informativeText;
};

/// Shows an application-modal alert of `style` with `messageText` as its
/// headline and `informativeText` below it (null texts show as ""), and
/// returns when it is closed.
void RunAlert(int style, const char* messageText, const char* informativeText);

/// The alerts shown since the last call, oldest first.
std::vector<SShownAlert> TakeShownAlerts();

} // namespace Platform
