#pragma once

#include "Platform/Objects/Object.h"
#include "Platform/Objects/String.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Platform::Alerts {

/// The looks of an alert.
enum EAlertStyle : int
{
    WarningAlertStyle = 0,
    InformationalAlertStyle = 1,
    CriticalAlertStyle = 2,
};

/// What RunModal answers: the button that closed the alert, first from the
/// right.
enum EAlertResponse : int
{
    AlertFirstButtonReturn = 1000,
    AlertSecondButtonReturn = 1001,
    AlertThirdButtonReturn = 1002,
};

/// One alert as it was shown.
struct SShownAlert
{
    int style;
    std::string messageText;     // the headline
    std::string informativeText; // the explanation below it
};

/// An application-modal alert ("NSAlert") with a headline, an explanation, a
/// style and its buttons: "OK" alone unless buttons were added. Every run is
/// recorded. A run is answered at once from the answers tests queued; with
/// none queued, on a display (Presenter/Presenter.h) the alert shows in a
/// dialog window titled after its style ("Warning", "Information", "Error"):
/// the headline in bold, the explanation wrapped below it (scrolling when
/// long) and the buttons in a row from the right, the first the default
/// button, which Return presses. Escape and closing the window answer the
/// button titled "Cancel", else the first. Headless and with none queued,
/// the run answers the first button.
/// Thread: the GUI thread (the record and the answers take a lock).
/// Real-time safe: no.
/// Ownership: reference counted; Create hands the caller one reference. The
/// alert holds its texts.
class CAlert : public Objects::CObject
{
public:
    /// The class "NSAlert".
    static Objects::Class GetClass();
    /// A new alert with empty texts in the warning style.
    static CAlert* Create();

    /// Null sets an empty text.
    void SetMessageText(Objects::CString* text);
    void SetInformativeText(Objects::CString* text);
    void SetAlertStyle(int style) { m_Style = style; }
    /// Adds a button left of those added before; the first added is the
    /// default button, answered as AlertFirstButtonReturn, the next as
    /// AlertSecondButtonReturn and so on.
    void AddButton(const char* title) { m_Buttons.emplace_back(title != nullptr ? title : ""); }

    /// Shows the alert until a button closes it; returns that button.
    int RunModal();

    /// Tests: the answer of the next run that has none queued before it.
    static void QueueResponse(int response);
    /// The answers queued that no run has taken yet.
    static std::size_t CountQueuedResponses();
    /// The alerts run since the last call, oldest first.
    static std::vector<SShownAlert> TakeShownAlerts();

    /// Called with each alert as its run starts, whatever answers it: a host
    /// that shows nothing passes the texts on to its log. An empty function
    /// (the default) calls nothing. Thread: the GUI thread, while no alert
    /// runs; the observer is called on the thread that runs the alert.
    using ShowObserver = std::function<void(const SShownAlert& shown)>;
    static void SetShowObserver(ShowObserver observer);

private:
    CAlert() = default;
    ~CAlert() override;
    friend class Objects::CDesktopClassFactory;
    static void Replace(Objects::CString*& kept, Objects::CString* text);

    Objects::CString* m_MessageText = nullptr;
    Objects::CString* m_InformativeText = nullptr;
    std::vector<std::string> m_Buttons;
    int m_Style = WarningAlertStyle;
};

} // namespace Platform::Alerts
