/*
 * Runs a modal alert by one of three routes, tried in order: a queued answer, the first button's
 * code when there is no presenter, or a real dialog window. A run first copies the style and texts
 * into a plain record, which goes to the observer and then to the script that all alerts share for
 * queued answers and the history of runs. On a display, the record and the button titles are laid
 * out in a dialog whose buttons finish the run with 1000 plus their index.
 */
#include "Platform/Alerts/Alert.h"

#include "Platform/Alerts/DialogWindow.h"
#include "Platform/Alerts/TextBlock.h"
#include "Platform/Controls/Button.h"
#include "Platform/Controls/ScrollView.h"
#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/Objects/ModalScript.h"
#include "Platform/Presenter/Presenter.h"

#include <algorithm>
#include <utility>

namespace Platform::Alerts {

using namespace Objects;

namespace {

using CScript = TModalScript<int, SShownAlert>;

/// Alive for the whole process, as the script is: an alert run from an exit
/// handler still finds it.
CAlert::ShowObserver& GetShowObserver()
{
    static CAlert::ShowObserver* observer = new CAlert::ShowObserver();
    return *observer;
}

constexpr float Width = 420.0f;
constexpr float Margin = 20.0f;
constexpr float Gap = 8.0f;
constexpr float ButtonWidth = 80.0f;
constexpr float ButtonHeight = 28.0f;
// Taller explanations (a long list of messages) scroll.
constexpr float MostTextHeight = 360.0f;

const char* TitleOfStyle(int style)
{
    switch (style)
    {
    case InformationalAlertStyle:
        return "Information";
    case CriticalAlertStyle:
        return "Error";
    default:
        return "Warning";
    }
}

constexpr const char* CancelTitle = "Cancel";

// The headline in bold, the explanation below it, the buttons at the bottom
// from the right.
int RunOnScreen(const SShownAlert& shown, const std::vector<std::string>& buttons)
{
    const float textWidth = Width - 2.0f * Margin;
    CTextBlock* headline = CTextBlock::CreateWrapped(textWidth, shown.messageText, true);
    CTextBlock* explanation = nullptr;
    float explanationHeight = 0.0f;
    if (!shown.informativeText.empty())
    {
        // The height is known only after wrapping, so the scroller's width is left free in
        // advance; the text then fits whether or not it has to scroll.
        explanation = CTextBlock::CreateWrapped(textWidth - Controls::CScrollView::ScrollerWidth,
                                                shown.informativeText, false);
        // The gap is counted with the explanation, so both vanish from the layout when there is
        // none. A text 500 high counts as 360 + 8 = 368.
        explanationHeight = std::min(explanation->GetFrame().size.height, MostTextHeight) + Gap;
    }
    const float headlineHeight = headline->GetFrame().size.height;
    // The margins lie above the headline, between texts and buttons, and below the buttons. A
    // headline 20 high without an explanation gives 20 + 20 + 0 + 20 + 28 + 20 = 108.
    const float height = Margin + headlineHeight + explanationHeight + Margin + ButtonHeight + Margin;
    CDialogWindow* dialog = CDialogWindow::Create(TitleOfStyle(shown.style), SSize{Width, height});
    headline->SetFrameOrigin(SPoint{Margin, height - Margin - headlineHeight});
    dialog->AddView(headline);
    Release(headline);
    if (explanation != nullptr)
    {
        // The bottom edge always comes out at 20 + 28 + 20 = 68, just above the button row and its
        // margin. Taking the gap off the height leaves it free between headline and explanation.
        const SRect frame{{Margin, height - Margin - headlineHeight - explanationHeight},
                          {textWidth, explanationHeight - Gap}};
        if (explanation->GetFrame().size.height > frame.size.height)
            dialog->AddScrollView(frame, explanation, CTextBlock::LineHeight);
        else
        {
            explanation->SetFrameOrigin(frame.origin);
            dialog->AddView(explanation);
        }
        Release(explanation);
    }
    const auto cancel = std::find(buttons.begin(), buttons.end(), CancelTitle);
    // Without a button titled exactly "Cancel" the index is 0, so closing the window answers the
    // first button. For "Save" and "Cancel" the close code is 1001.
    const int cancelAnswer =
        AlertFirstButtonReturn + static_cast<int>(cancel != buttons.end() ? cancel - buttons.begin() : 0);
    dialog->SetCloseCode(cancelAnswer);
    float right = Width - Margin;
    for (std::size_t index = 0; index < buttons.size(); ++index)
    {
        const int answer = AlertFirstButtonReturn + static_cast<int>(index);
        // The row grows leftwards: the first button starts at 400 - 80 = 320, the second at 312 -
        // 80 = 232.
        Controls::CButton* button = dialog->AddButton(
            buttons[index].c_str(), SRect{{right - ButtonWidth, Margin}, {ButtonWidth, ButtonHeight}},
            [dialog, answer] { dialog->Finish(answer); });
        right -= ButtonWidth + Gap;
        if (index == 0)
            dialog->SetDefaultButton(button);
        // A lone "OK" is both default and cancel button, so Return and Escape both press it.
        if (answer == cancelAnswer)
            dialog->SetCancelButton(button);
    }
    const int answer = dialog->RunModal();
    Release(dialog);
    return answer;
}

} // namespace

Class CAlert::GetClass()
{
    static const Class cls = CDesktopClassFactory::Create<CAlert>(CObject::GetRootClass(), "NSAlert");
    return cls;
}

CAlert* CAlert::Create()
{
    return static_cast<CAlert*>(CreateInstance(GetClass()));
}

CAlert::~CAlert()
{
    Release(m_MessageText);
    Release(m_InformativeText);
}

void CAlert::Replace(CString*& kept, CString* text)
{
    // Retained before the old text is released: when the same text is set again, releasing first
    // could destroy it while it is still needed.
    Retain(text);
    Release(kept);
    kept = text;
}

void CAlert::SetMessageText(CString* text)
{
    Replace(m_MessageText, text);
}

void CAlert::SetInformativeText(CString* text)
{
    Replace(m_InformativeText, text);
}

int CAlert::RunModal()
{
    const SShownAlert shown{m_Style, m_MessageText != nullptr ? m_MessageText->GetUTF8String() : "",
                            m_InformativeText != nullptr ? m_InformativeText->GetUTF8String() : ""};
    if (const ShowObserver& observer = GetShowObserver())
        observer(shown);
    // Asked on every run, even on a display, because the script also keeps the history that
    // TakeShownAlerts hands out. A queued answer therefore keeps the dialog from appearing.
    if (const std::optional<int> queued = CScript::GetInstance().Show(shown))
        return *queued;
    if (Presenter::CPresenter::GetShared() == nullptr)
        return AlertFirstButtonReturn;
    return RunOnScreen(shown, m_Buttons.empty() ? std::vector<std::string>{"OK"} : m_Buttons);
}

void CAlert::QueueResponse(int response)
{
    CScript::GetInstance().Queue(response);
}

std::size_t CAlert::CountQueuedResponses()
{
    return CScript::GetInstance().CountQueued();
}

void CAlert::SetShowObserver(ShowObserver observer)
{
    GetShowObserver() = std::move(observer);
}

std::vector<SShownAlert> CAlert::TakeShownAlerts()
{
    return CScript::GetInstance().TakeShown();
}

} // namespace Platform::Alerts
