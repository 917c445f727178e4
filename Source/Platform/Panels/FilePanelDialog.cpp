#include "Platform/Panels/FilePanelDialog.h"

#include "Platform/Alerts/Alert.h"
#include "Platform/Alerts/DialogWindow.h"
#include "Platform/Alerts/TextBlock.h"
#include "Platform/Controls/Button.h"
#include "Platform/Controls/ClipView.h"
#include "Platform/Controls/ScrollView.h"
#include "Platform/Controls/TextField.h"
#include "Platform/Objects/String.h"
#include "Platform/Panels/FileList.h"
#include "Platform/Panels/SavePanel.h"

#include <cstring>
#include <filesystem>
#include <vector>

namespace Platform::Panels {

using namespace Objects;
using Alerts::CTextBlock;

namespace {

constexpr float Width = 480.0f;
constexpr float Height = 400.0f;
constexpr float Margin = 16.0f;
constexpr float Gap = 12.0f;
constexpr float ButtonWidth = 90.0f;
constexpr float ButtonHeight = 28.0f;
constexpr float FieldHeight = 24.0f;
constexpr float LabelWidth = 80.0f;
constexpr float NameTop = Margin + ButtonHeight + Gap + FieldHeight;
constexpr float ListBottom = NameTop + Gap;
constexpr float ListTop = Height - Margin - CTextBlock::LineHeight - Gap / 2.0f;

// Runs a warning with `headline`, `explanation` and `buttons` (none: "OK"
// alone) over the panel; the button that answered it.
int RunAlert(const std::string& headline, const std::string& explanation, const std::vector<std::string>& buttons)
{
    Alerts::CAlert* alert = Alerts::CAlert::Create();
    CString* message = CString::Create(headline.c_str());
    CString* information = CString::Create(explanation.c_str());
    alert->SetMessageText(message);
    alert->SetInformativeText(information);
    Release(message);
    Release(information);
    for (const std::string& button : buttons)
        alert->AddButton(button.c_str());
    const int answer = alert->RunModal();
    Release(alert);
    return answer;
}

} // namespace

CFilePanelDialog::CFilePanelDialog(const SShownPanel& panel)
    : m_Browser(panel.directory, panel.fileTypes, !panel.open)
{
    const char* verb = panel.open ? "Open" : "Save";
    m_Dialog = Alerts::CDialogWindow::Create(panel.title.empty() ? verb : panel.title.c_str(), SSize{Width, Height});
    m_Dialog->SetCloseCode(CancelResponse);

    m_Path = CTextBlock::CreateLine(
        SRect{{Margin, Height - Margin - CTextBlock::LineHeight}, {Width - 2.0f * Margin, CTextBlock::LineHeight}});
    m_Dialog->AddView(m_Path);
    Release(m_Path);

    // As wide as the list's place: a scroller, when it shows, covers its right.
    m_List = CFileList::Create(Width - 2.0f * Margin);
    m_List->SetFunctions([this](const std::string& entry) { Select(entry); },
                         [this](const std::string& entry) { Open(entry); });
    m_Scroll = m_Dialog->AddScrollView(SRect{{Margin, ListBottom}, {Width - 2.0f * Margin, ListTop - ListBottom}},
                                       m_List, CFileList::RowHeight);
    Release(m_List);

    CTextBlock* label =
        CTextBlock::CreateLine(SRect{{Margin, NameTop - FieldHeight + (FieldHeight - CTextBlock::LineHeight) / 2.0f},
                                     {LabelWidth, CTextBlock::LineHeight}});
    label->SetLine("File name:");
    m_Dialog->AddView(label);
    Release(label);
    m_Name = m_Dialog->AddTextField(SRect{{Margin + LabelWidth + Gap / 2.0f, NameTop - FieldHeight},
                                          {Width - 2.0f * Margin - LabelWidth - Gap / 2.0f, FieldHeight}});
    m_Name->SetStringValue(panel.file.c_str());

    const SRect defaultFrame{{Width - Margin - ButtonWidth, Margin}, {ButtonWidth, ButtonHeight}};
    Controls::CButton* cancel = m_Dialog->AddButton(
        "Cancel", SRect{{defaultFrame.origin.x - Gap / 2.0f - ButtonWidth, Margin}, {ButtonWidth, ButtonHeight}},
        [this] { m_Dialog->Finish(CancelResponse); });
    Controls::CButton* choose = m_Dialog->AddButton(verb, defaultFrame, [this] { Choose(); });
    m_Dialog->SetCancelButton(cancel);
    m_Dialog->SetDefaultButton(choose);
    ShowFolder();
}

CFilePanelDialog::~CFilePanelDialog()
{
    // Input already on its way may still reach the window after this object
    // is gone: the list no longer calls back into it.
    m_List->SetFunctions(nullptr, nullptr);
    Release(m_Dialog);
}

std::optional<std::string> CFilePanelDialog::Run()
{
    TakeKeysInName();
    if (m_Dialog->RunModal() != OKResponse)
        return std::nullopt;
    return m_Chosen;
}

void CFilePanelDialog::ShowFolder()
{
    m_Path->SetLine(m_Browser.GetFolder());
    m_List->SetEntries(m_Browser.GetEntries(), m_Scroll->GetFrame().size.height);
    m_Scroll->ScrollClipViewToPoint(SPoint{0.0f, 0.0f});
    m_Scroll->SetNeedsDisplay(true);
}

void CFilePanelDialog::Select(const std::string& entry)
{
    if (!CFileBrowser::IsFolderEntry(entry))
        m_Name->SetStringValue(entry.c_str());
}

void CFilePanelDialog::Open(const std::string& entry)
{
    if (m_Browser.Enter(entry))
        ShowFolder();
    else if (!CFileBrowser::IsFolderEntry(entry))
    {
        m_Name->SetStringValue(entry.c_str());
        Choose();
    }
}

void CFilePanelDialog::TakeKeysInName()
{
    // The name is selected whole, so that what a person types replaces it.
    m_Dialog->MakeFirstResponder(m_Name);
    m_Name->SetSelectedRange(0, std::strlen(m_Name->GetStringValue()));
}

void CFilePanelDialog::Choose()
{
    const CFileBrowser::SChoice choice = m_Browser.Choose(m_Name->GetStringValue());
    bool chosen = choice.problem.empty() && !choice.existing;
    if (!chosen)
    {
        // The name is selected for another one before the alert runs: keys
        // typed as soon as the alert goes reach the field while the alert's
        // run ends, and must replace the name, not follow it. A click on the
        // default button took the keys from the field; they go back to it too.
        TakeKeysInName();
        if (!choice.problem.empty())
            Tell(choice.problem);
        else
            chosen = AskToReplace(choice.path);
    }
    if (!chosen)
        return;
    m_Chosen = choice.path;
    m_Dialog->Finish(OKResponse);
}

void CFilePanelDialog::Tell(const std::string& problem) const
{
    RunAlert(problem, "", {});
}

bool CFilePanelDialog::AskToReplace(const std::string& path) const
{
    const std::filesystem::path file(path);
    const std::string headline = "\"" + file.filename().string() + "\" already exists. Do you want to replace it?";
    const std::string explanation = "A file of that name is already in the folder \"" + file.parent_path().string() +
                                    "\". Replacing it writes over what it holds now.";
    // Cancel is the default: Return alone never writes over a file.
    return RunAlert(headline, explanation, {"Cancel", "Replace"}) == Alerts::AlertSecondButtonReturn;
}

} // namespace Platform::Panels
