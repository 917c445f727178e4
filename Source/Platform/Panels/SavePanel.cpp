/*
 * Runs the open and save panels and turns each run into a response code and a chosen path. Both
 * kinds go through one routine, which takes a queued answer first, shows the dialog when there is
 * a presenter, and otherwise cancels. The queue and the record of shown panels sit in one script
 * object shared by both classes, so a queued answer goes to whichever panel runs next.
 */
#include "Platform/Panels/SavePanel.h"

#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/Objects/ModalScript.h"
#include "Platform/Panels/FilePanelDialog.h"
#include "Platform/Presenter/Presenter.h"

#include <optional>

namespace Platform::Panels {

using namespace Objects;

namespace {

// An answer of no value is a cancel.
using CScript = TModalScript<std::optional<std::string>, SShownPanel>;

} // namespace

Class CSavePanel::GetClass()
{
    static const Class cls = CDesktopClassFactory::Create<CSavePanel>(CObject::GetRootClass(), "NSSavePanel");
    return cls;
}

CSavePanel* CSavePanel::Create()
{
    return static_cast<CSavePanel*>(CreateInstance(GetClass()));
}

int CSavePanel::RunModalForDirectory(const char* directory, const char* file)
{
    return Run(false, directory, file);
}

int CSavePanel::Run(bool open, const char* directory, const char* file)
{
    const SShownPanel shown{open, m_Title, directory != nullptr ? directory : "", file != nullptr ? file : "",
                            m_FileTypes};
    std::optional<std::string> answer;
    // The outer optional tells whether an answer was queued, the inner one whether it is a path: a
    // queued cancel ends here and does not open the dialog.
    if (std::optional<std::optional<std::string>> queued = CScript::GetInstance().Show(shown))
        answer = std::move(*queued);
    else if (Presenter::CPresenter::GetShared() != nullptr)
        answer = CFilePanelDialog(shown).Run();
    // Written on a cancel too, so that the path of an earlier run does not linger.
    m_Filename = answer.value_or("");
    return answer.has_value() ? OKResponse : CancelResponse;
}

void CSavePanel::QueueFilename(const std::string& path)
{
    CScript::GetInstance().Queue(path);
}

void CSavePanel::QueueCancel()
{
    CScript::GetInstance().Queue(std::nullopt);
}

std::size_t CSavePanel::CountQueuedAnswers()
{
    return CScript::GetInstance().CountQueued();
}

std::vector<SShownPanel> CSavePanel::TakeShownPanels()
{
    return CScript::GetInstance().TakeShown();
}

Class COpenPanel::GetClass()
{
    static const Class cls = CDesktopClassFactory::Create<COpenPanel>(CSavePanel::GetClass(), "NSOpenPanel");
    return cls;
}

COpenPanel* COpenPanel::Create()
{
    return static_cast<COpenPanel*>(CreateInstance(GetClass()));
}

int COpenPanel::RunModalForDirectory(const char* directory, const char* file, std::vector<std::string> types)
{
    // Stored before the run, which copies them into the shown panel; they stay set afterwards.
    SetAllowedFileTypes(std::move(types));
    return Run(true, directory, file);
}

} // namespace Platform::Panels
