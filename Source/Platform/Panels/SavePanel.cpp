#include "Platform/Panels/SavePanel.h"

#include <deque>
#include <mutex>
#include <optional>

namespace Platform::Panels {

using namespace Objects;

namespace {

struct SScript
{
    std::mutex lock;
    std::deque<std::optional<std::string>> answers; // empty optional: cancel
    std::vector<SShownPanel> shown;
};

SScript& GetScript()
{
    static SScript* script = new SScript();
    return *script;
}

void QueueAnswer(std::optional<std::string> answer)
{
    SScript& script = GetScript();
    const std::lock_guard<std::mutex> guard(script.lock);
    script.answers.push_back(std::move(answer));
}

} // namespace

Class CSavePanel::GetClass()
{
    static const Class cls = CreateDesktopClass(CObject::GetRootClass(), "NSSavePanel", &Construct);
    return cls;
}

CObject* CSavePanel::Construct()
{
    return new CSavePanel();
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
    SScript& script = GetScript();
    const std::lock_guard<std::mutex> guard(script.lock);
    script.shown.push_back(
        SShownPanel{open, m_Title, directory != nullptr ? directory : "", file != nullptr ? file : "", m_FileTypes});
    std::optional<std::string> answer;
    if (!script.answers.empty())
    {
        answer = std::move(script.answers.front());
        script.answers.pop_front();
    }
    m_Filename = answer.value_or("");
    return answer.has_value() ? OKResponse : CancelResponse;
}

void CSavePanel::QueueFilename(const std::string& path)
{
    QueueAnswer(path);
}

void CSavePanel::QueueCancel()
{
    QueueAnswer(std::nullopt);
}

std::vector<SShownPanel> CSavePanel::TakeShownPanels()
{
    SScript& script = GetScript();
    const std::lock_guard<std::mutex> guard(script.lock);
    std::vector<SShownPanel> shown;
    shown.swap(script.shown);
    return shown;
}

Class COpenPanel::GetClass()
{
    static const Class cls = CreateDesktopClass(CSavePanel::GetClass(), "NSOpenPanel", &Construct);
    return cls;
}

CObject* COpenPanel::Construct()
{
    return new COpenPanel();
}

COpenPanel* COpenPanel::Create()
{
    return static_cast<COpenPanel*>(CreateInstance(GetClass()));
}

int COpenPanel::RunModalForDirectory(const char* directory, const char* file, std::vector<std::string> types)
{
    SetAllowedFileTypes(std::move(types));
    return Run(true, directory, file);
}

} // namespace Platform::Panels
